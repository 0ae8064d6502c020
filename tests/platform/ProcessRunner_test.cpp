#include "platform/ProcessRunner.h"

#include "platform/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using ProcessRunner::Outcome;

namespace {

// The small fake program of these tests is /bin/sh with a script.
ProcessRunner::Result Sh(const std::string &sScript, ProcessRunner::Request req = {}) {
  req.args = {"/bin/sh", "-c", sScript};
  return ProcessRunner::Run(req);
}

} // namespace

TEST(ProcessRunnerTest, ExitCodesAndMergedOutput) {
  struct Case {
    const char *script;
    int code;
    const char *output;
  } cases[] = {
      {"exit 0", 0, ""},
      {"printf 'a b\\n'; exit 3", 3, "a b\n"},
      {"printf out; printf err >&2; printf more", 0, "outerrmore"},
      {"printf 'x\\r\\ny'; exit 255", 255, "x\r\ny"},
  };
  for (const auto &c : cases) {
    auto res = Sh(c.script);
    EXPECT_EQ(res.outcome, Outcome::Exited) << c.script;
    EXPECT_EQ(res.iExitCode, c.code) << c.script;
    EXPECT_EQ(res.sOutput, c.output) << c.script;
    EXPECT_EQ(res.Succeeded(), c.code == 0) << c.script;
  }
}

TEST(ProcessRunnerTest, ArgumentsAreNotInterpretedByAShell) {
  ProcessRunner::Request req;
  req.args = {"/bin/sh", "-c", "printf '[%s]' \"$@\"", "sh", "a b", "$HOME", "; rm -rf x", ""};
  auto res = ProcessRunner::Run(req);
  EXPECT_EQ(res.sOutput, "[a b][$HOME][; rm -rf x][]");
}

TEST(ProcessRunnerTest, StandardOutputIntoAFile) {
  const std::string dir = TempDir::NewRunFolder("stdout-file");
  ProcessRunner::Request req;
  req.sStdoutFile = dir + "/out.txt";
  // An existing file is emptied first; standard error still comes back.
  std::ofstream(req.sStdoutFile) << "old text that is longer";
  auto res = Sh("printf result; printf chatter >&2; exit 2", req);
  EXPECT_EQ(res.iExitCode, 2);
  EXPECT_EQ(res.sOutput, "chatter");
  std::ifstream f(req.sStdoutFile);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), "result");
  // A new file is the user's alone.
  req.sStdoutFile = dir + "/new.txt";
  Sh("printf x", req);
  EXPECT_EQ(fs::status(req.sStdoutFile).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  // A file that cannot be made: the program is not started.
  req.sStdoutFile = dir + "/missing/out.txt";
  res = Sh("exit 0", req);
  EXPECT_FALSE(res.Started());
  EXPECT_NE(res.sError.find("cannot create"), std::string::npos);
  fs::remove_all(dir);
}

TEST(ProcessRunnerTest, LargeStdinAndOutputDoNotDeadlock) {
  // More than a pipe buffer in both directions at once.
  std::string sIn;
  for (int i = 0; i < 20000; ++i) sIn += "line " + std::to_string(i) + "\n";
  ProcessRunner::Request req;
  req.sStdin = sIn;
  std::size_t nChunks = 0, nBytes = 0;
  req.onOutput = [&](std::string_view s) {
    ++nChunks;
    nBytes += s.size();
  };
  auto res = Sh("cat", req);
  EXPECT_TRUE(res.Succeeded());
  EXPECT_EQ(res.sOutput, sIn);
  EXPECT_EQ(nBytes, sIn.size());
  EXPECT_GT(nChunks, 1u);

  ProcessRunner::Request empty;
  empty.sStdin = "";
  EXPECT_EQ(Sh("cat; echo done", empty).sOutput, "done\n");
  // Without stdin text the program reads an empty input, it doesn't hang.
  EXPECT_EQ(Sh("cat; echo done").sOutput, "done\n");
}

TEST(ProcessRunnerTest, ChildThatIgnoresStdinDoesNotKillUs) {
  ProcessRunner::Request req;
  req.sStdin = std::string(1 << 20, 'x');
  auto res = Sh("exec 0<&-; echo bye", req);
  EXPECT_TRUE(res.Succeeded());
  EXPECT_EQ(res.sOutput, "bye\n");
}

TEST(ProcessRunnerTest, OutputIsDeliveredWhileTheProgramRuns) {
  // The program goes on only after the runner has handed its first line to
  // the callback (which then makes the file the program waits for).
  std::string sDir = TempDir::NewRunFolder("live");
  ProcessRunner::Request req;
  req.sWorkDir = sDir;
  req.timeout = std::chrono::seconds(120);
  req.bCollect = false;
  std::string sSeen;
  req.onOutput = [&](std::string_view s) {
    sSeen.append(s);
    if (sSeen.find("first\n") != std::string::npos) std::ofstream(sDir + "/go");
  };
  auto res = Sh("echo first; while [ ! -e go ]; do sleep 0.01; done; echo second", req);
  EXPECT_TRUE(res.Succeeded());
  EXPECT_TRUE(res.sOutput.empty());
  EXPECT_EQ(sSeen, "first\nsecond\n");
}

TEST(ProcessRunnerTest, WorkingFolder) {
  std::string sDir = TempDir::NewRunFolder("wd");
  ProcessRunner::Request req;
  req.sWorkDir = sDir;
  auto res = Sh("pwd; echo data > outfile", req);
  EXPECT_EQ(res.sOutput, sDir + "\n");
  EXPECT_TRUE(fs::exists(sDir + "/outfile"));
  EXPECT_NE(fs::current_path().string(), sDir);

  req.sWorkDir = sDir + "/missing";
  res = Sh("true", req);
  EXPECT_EQ(res.outcome, Outcome::StartFailed);
  EXPECT_NE(res.sError.find("missing"), std::string::npos);
}

namespace {
// Gone, or a zombie waiting for init: either way no longer running.
bool ProcessEnded(const std::string &sPid) {
  std::ifstream in("/proc/" + sPid + "/stat");
  if (!in) return true;
  std::string sStat;
  std::getline(in, sStat);
  std::size_t p = sStat.rfind(')');
  return p != std::string::npos && p + 2 < sStat.size() && (sStat[p + 2] == 'Z' || sStat[p + 2] == 'X');
}
} // namespace

TEST(ProcessRunnerTest, TimeoutKillsTheWholeGroup) {
  // A background grandchild must die with its parent. A loaded machine may
  // not start the shell before a short limit is up: the limit then grows
  // until the shell has had the time to start the grandchild and say so.
  ProcessRunner::Result res;
  for (const int ms : {200, 2000, 20000, 60000}) {
    ProcessRunner::Request req;
    req.timeout = std::chrono::milliseconds(ms);
    res = Sh("sleep 90 & echo $!; sleep 90", req);
    EXPECT_EQ(res.outcome, Outcome::TimedOut);
    if (!res.sOutput.empty())
      break;
  }
  ASSERT_FALSE(res.sOutput.empty());
  std::string sPid = res.sOutput.substr(0, res.sOutput.find('\n'));
  bool bEnded = false;
  for (int i = 0; i < 6000 && !(bEnded = ProcessEnded(sPid)); ++i) // a minute at most
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(bEnded) << sPid;
}

TEST(ProcessRunnerTest, CancelStopsTheProgram) {
  ProcessRunner::Request req;
  int nAsked = 0;
  req.cancelRequested = [&] { return ++nAsked >= 3; };
  auto res = Sh("sleep 30", req);
  EXPECT_EQ(res.outcome, Outcome::Cancelled);
  EXPECT_FALSE(res.Succeeded());
}

TEST(ProcessRunnerTest, ThrowingCallbackLeavesNoProcessBehind) {
  ProcessRunner::Request req;
  req.onOutput = [](std::string_view) { throw std::runtime_error("stop"); };
  EXPECT_THROW(Sh("echo x; sleep 30", req), std::runtime_error);
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1); // reaped, nothing left
}

TEST(ProcessRunnerTest, CrashIsReported) {
  auto res = Sh("echo before; kill -SEGV $$");
  EXPECT_EQ(res.outcome, Outcome::Crashed);
  EXPECT_EQ(res.iSignal, SIGSEGV);
  EXPECT_EQ(res.sOutput, "before\n");
  EXPECT_FALSE(res.Succeeded());
}

TEST(ProcessRunnerTest, MissingOrUnstartableProgram) {
  ProcessRunner::Request req;
  for (auto args : {std::vector<std::string>{"orvak-no-such-program-xyz"},
                    std::vector<std::string>{"/nonexistent/dir/prog", "-x"}, std::vector<std::string>{}}) {
    req.args = args;
    auto res = ProcessRunner::Run(req);
    EXPECT_EQ(res.outcome, Outcome::NotFound);
    EXPECT_FALSE(res.Started());
    EXPECT_FALSE(res.sError.empty());
  }
  // Exists but may not be executed.
  std::string sFile = TempDir::NewRunFolder("nx") + "/script";
  std::ofstream(sFile) << "#!/bin/sh\necho hi\n";
  req.args = {sFile};
  auto res = ProcessRunner::Run(req);
  EXPECT_EQ(res.outcome, Outcome::StartFailed);
  // A script whose interpreter is missing is a program not found.
  std::ofstream(sFile) << "#!/nonexistent/interp\n";
  fs::permissions(sFile, fs::perms::owner_all);
  res = ProcessRunner::Run(req);
  EXPECT_EQ(res.outcome, Outcome::NotFound);
}

TEST(ProcessRunnerTest, PathLookupAndDisplayText) {
  EXPECT_FALSE(ProcessRunner::FindProgram("sh").empty());
  EXPECT_EQ(ProcessRunner::FindProgram("orvak-no-such-program-xyz"), "");
  ProcessRunner::Request req;
  req.args = {"sh", "-c", "exit 7"};
  EXPECT_EQ(ProcessRunner::Run(req).iExitCode, 7);
  EXPECT_EQ(ProcessRunner::JoinForDisplay({"dnadist", "a b", "c"}), "dnadist a b c");
}

TEST(ProcessRunnerTest, ChildSeesNoStrayDescriptors) {
  int fd0 = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(fd0, 0);
  int fd = ::fcntl(fd0, F_DUPFD, 57); // inheritable, at a number nothing else uses
  ::close(fd0);
  ASSERT_EQ(fd, 57);
  auto res = Sh("ls /proc/self/fd");
  ::close(fd);
  // 0, 1, 2 and the one ls opens to read the folder.
  EXPECT_EQ(res.sOutput, "0\n1\n2\n3\n");
}

TEST(ProcessRunnerTest, DetachedStart) {
  std::string sDir = TempDir::NewRunFolder("det");
  auto res = ProcessRunner::StartDetached({"/bin/sh", "-c", "sleep 0.1; echo x > done"}, sDir);
  EXPECT_TRUE(res.Started());
  for (int i = 0; i < 1200 && !fs::exists(sDir + "/done"); ++i) // a minute at most
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(fs::exists(sDir + "/done"));
  // Nothing of ours is left to reap.
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);

  EXPECT_EQ(ProcessRunner::StartDetached({"orvak-no-such-program-xyz"}).outcome, Outcome::NotFound);
  EXPECT_EQ(ProcessRunner::StartDetached({"/bin/sh"}, sDir + "/missing").outcome, Outcome::StartFailed);
}

TEST(ProcessRunnerLimit, TenMinutesMoreThanTheWorkAndAtMostADay) {
  using std::chrono::milliseconds;
  EXPECT_EQ(ProcessRunner::LimitForWork(0), milliseconds(600000));
  EXPECT_EQ(ProcessRunner::LimitForWork(-5), milliseconds(600000));
  EXPECT_EQ(ProcessRunner::LimitForWork(std::nan("")), milliseconds(600000));
  EXPECT_EQ(ProcessRunner::LimitForWork(3840), milliseconds(603840));
  EXPECT_EQ(ProcessRunner::LimitForWork(1e12), milliseconds(86400000));
}
