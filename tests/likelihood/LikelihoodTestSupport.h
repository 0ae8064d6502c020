// Helpers of the outside-program tests: fixture paths, stand-in programs.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace LikTest {

inline std::string DataDir() { return std::string(ORVAK_TEST_DATA) + "/likelihood/"; }

inline std::string ReadFile(const std::string &p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline bool Exists(const std::string &p) { return ::access(p.c_str(), X_OK) == 0; }

// A folder for stand-in programs, removed at the end of the test.
class StandIns {
public:
  StandIns() {
    char tmpl[] = "/tmp/orvak_standin_XXXXXX";
    dir_ = ::mkdtemp(tmpl);
  }
  ~StandIns() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // Writes an executable shell script and returns its path.
  std::string Script(const std::string &name, const std::string &body) {
    const std::string p = dir_ + "/" + name;
    std::ofstream(p) << "#!/bin/sh\n" << body << "\n";
    ::chmod(p.c_str(), 0755);
    return p;
  }
  // A link to the shared stand-in program in one of its modes
  // (tests/outside/StandIn.cpp: "truncated", "garbage", "hang"...).
  std::string StandIn(const std::string &mode) {
    const std::string p = dir_ + "/standin_" + mode;
    std::filesystem::create_symlink(ORVAK_STANDIN, p);
    return p;
  }
  const std::string &Dir() const { return dir_; }

private:
  std::string dir_;
};

} // namespace LikTest
