// Every adapter of an outside program against a stand-in that is missing,
// not executable, fails, is killed, hangs, writes nothing or writes
// garbage: each must raise a clear error that names the program, leave
// nothing behind in the user's (current) folder and remove its private run
// folder. A new adapter joins by adding a row to kAdapters.
#include "TestSupport.h"

#include "outside/Consense.h"
#include "platform/TempDir.h"
#include "util/ErrHandler.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Adapter {
  const char *sName;           // the program's name, as messages must show it
  const char *sFilesItReads;   // the files the adapter reads back after a run
  std::function<void(const std::string &sProgram, std::chrono::milliseconds timeout)> run;
};

const Adapter kAdapters[] = {
    {"consense", "outtree,outfile",
     [](const std::string &sProgram, std::chrono::milliseconds timeout) {
       Consense::Options opt;
       opt.timeout = timeout;
       Consense::Descriptor prog;
       prog.sProgram = sProgram;
       Consense::Run("((A,B),(C,D));\n((A,C),(B,D));\n", opt, prog);
     }},
};

std::set<std::string> Entries(const std::string &sDir) {
  std::set<std::string> out;
  for (const auto &e : fs::directory_iterator(sDir)) out.insert(e.path().filename().string());
  return out;
}

class OutsideFaults : public ::testing::Test {
protected:
  void SetUp() override {
    scratch_ = TempDir::NewRunFolder("faults");
    fs::create_directories(scratch_ + "/user");
    fs::create_directories(scratch_ + "/bin");
    for (const char *mode : {"exit3", "signal", "hang", "silent", "garbage", "truncated"})
      fs::create_symlink(ORVAK_STANDIN, scratch_ + "/bin/standin_" + mode);
    std::ofstream(scratch_ + "/bin/not_executable") << "#!/bin/sh\nexit 0\n";
    fs::permissions(scratch_ + "/bin/not_executable", fs::perms::owner_read | fs::perms::owner_write);
    cwd_ = fs::current_path();
    fs::current_path(scratch_ + "/user");
  }
  void TearDown() override {
    fs::current_path(cwd_);
    unsetenv("ORVAK_STANDIN_FILES");
    fs::remove_all(scratch_);
  }
  std::string scratch_;
  fs::path cwd_;
};

TEST_F(OutsideFaults, EveryFaultIsAClearErrorAndLeavesNothingBehind) {
  // A stand-in that ends by itself is given a minute, far more than it
  // takes even on a loaded machine (a sanitizer build's process may take
  // seconds to start there): its own outcome, not the time limit, must
  // make the message. Only the one that never ends meets a short limit.
  using std::chrono::milliseconds;
  const milliseconds kEnds(60000), kHangs(1500);
  struct Fault {
    const char *sProgram;  // under bin/
    const char *sWhy;      // a word the message must hold (beside the name)
    milliseconds timeout;  // the time allowed
  } faults[] = {
      {"no_such_program", "not found", kEnds},
      {"not_executable", "not found", kEnds},
      {"standin_exit3", "exit code 3", kEnds},
      {"standin_signal", "signal", kEnds},
      {"standin_hang", "time", kHangs},
      {"standin_silent", "exit code 0", kEnds},
      {"standin_garbage", "exit code 0", kEnds},
      {"standin_truncated", "exit code 0", kEnds},
  };
  for (const Adapter &a : kAdapters) {
    setenv("ORVAK_STANDIN_FILES", a.sFilesItReads, 1);
    for (const Fault &f : faults) {
      SCOPED_TRACE(std::string(a.sName) + " with " + f.sProgram);
      const auto runFoldersBefore = Entries(TempDir::Root());
      try {
        a.run(scratch_ + "/bin/" + f.sProgram, f.timeout);
        ADD_FAILURE() << "no error";
      } catch (const OrvakError &e) {
        EXPECT_NE(e.Description.find(a.sName), std::string::npos) << e.Description;
        EXPECT_NE(e.Description.find(f.sWhy), std::string::npos) << e.Description;
      }
      EXPECT_TRUE(Entries(".").empty()) << "files left in the user's folder";
      EXPECT_EQ(Entries(TempDir::Root()), runFoldersBefore) << "run folder not removed";
    }
  }
}

} // namespace
