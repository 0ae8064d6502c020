// Small helpers shared by the engine tests.
#pragma once

#include "util/ErrHandler.h"
#include "util/mORVAK.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace TestSupport {

// The number of the OrvakError that fn throws; 0 when it throws none.
inline long ErrNum(const std::function<void()> &fn) {
  try {
    fn();
  } catch (const OrvakError &e) {
    return e.Number;
  }
  return 0;
}

// A scratch folder removed at the end of the test, files written into it,
// and a private settings folder so that tests never read or write the
// user's settings.
class ScratchDir {
public:
  ScratchDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("orvak_test_" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir &) = delete;
  ScratchDir &operator=(const ScratchDir &) = delete;

  std::string str() const { return path_.string(); }
  std::string operator/(const std::string &name) const { return (path_ / name).string(); }

  std::string Write(const std::string &name, const std::string &bytes) const {
    const std::string p = *this / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }

private:
  std::filesystem::path path_;
};

inline std::string ReadAll(const std::string &path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The blank-separated words of a report or fixture line.
inline std::vector<std::string> Words(const std::string &line) {
  std::istringstream in(line);
  std::vector<std::string> v;
  for (std::string w; in >> w;) v.push_back(w);
  return v;
}

// The lines of a report, each without its line end (CR LF or LF).
inline std::vector<std::string> SplitLines(const std::string &s) {
  std::vector<std::string> v;
  std::istringstream in(s);
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    v.push_back(l);
  }
  return v;
}

// Points the settings object at a fresh folder for the lifetime of the
// object and drops it afterwards.
class ScopedSettings {
public:
  ScopedSettings() {
    const char *old = std::getenv("XDG_CONFIG_HOME");
    if (old) saved_ = old;
    ::setenv("XDG_CONFIG_HOME", dir_.str().c_str(), 1);
    mORVAK::ReleaseIni();
  }
  ~ScopedSettings() {
    mORVAK::ReleaseIni();
    if (saved_) ::setenv("XDG_CONFIG_HOME", saved_->c_str(), 1);
    else ::unsetenv("XDG_CONFIG_HOME");
  }
  clsIni &ini() { return mORVAK::objIni(); }

private:
  ScratchDir dir_;
  std::optional<std::string> saved_;
};

// File dialogs move the current folder to the chosen file's; a test puts
// it back before its scratch folder goes (a folder that is gone already
// counts as the temporary folder).
struct KeepCwd {
  KeepCwd() {
    std::error_code ec;
    p = std::filesystem::current_path(ec);
    if (ec || !std::filesystem::exists(p))
      p = std::filesystem::temp_directory_path();
  }
  ~KeepCwd() {
    std::error_code ec;
    std::filesystem::current_path(p, ec);
  }
  std::filesystem::path p;
};

// Runs fn in a child process whose files may not grow past lBytes, as if
// the disk filled up there (writes beyond it fail with EFBIG instead of
// ending the process), and returns what fn returned, or "no result" when
// the child did not end normally. Only the child's own changes to files
// are seen by the caller afterwards.
inline std::string WithFileSizeLimit(std::size_t lBytes, const std::function<std::string()> &fn) {
  int fds[2];
  if (::pipe(fds) != 0)
    return "no pipe";
  const pid_t pid = ::fork();
  if (pid < 0)
    return "no fork";
  if (pid == 0) {
    ::close(fds[0]);
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit lim{static_cast<rlim_t>(lBytes), static_cast<rlim_t>(lBytes)};
    ::setrlimit(RLIMIT_FSIZE, &lim);
    std::string sOut;
    try {
      sOut = fn();
    } catch (const OrvakError &e) {
      sOut = "OrvakError " + std::to_string(e.Number) + " " + e.Description;
    } catch (...) {
      sOut = "exception";
    }
    (void)!::write(fds[1], sOut.data(), sOut.size());
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string sOut;
  char buf[512];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
    sOut.append(buf, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? sOut : std::string("no result");
}

// The names in a folder (not "." and ".."), sorted.
inline std::vector<std::string> FolderEntries(const std::string &sFolder) {
  std::vector<std::string> v;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(sFolder, ec), end; !ec && it != end; it.increment(ec))
    v.push_back(it->path().filename().string());
  std::sort(v.begin(), v.end());
  return v;
}

// Sequence names that tree text gives a meaning of its own (genome
// coordinates, NCBI headers, blanks, quotes, brackets, semicolons,
// parentheses), names that look like the placeholders outside programs
// get, and one plain name. Every tree builder must give them back as they
// are.
inline const std::vector<std::string> &AwkwardNames() {
  static const std::vector<std::string> k = {
      "chrM:1-16569", "NC_012920.1:577-647", "gi|5,6",  "Homo sapiens", "O'Brien's (strain 2)",
      "x[1];y",       "'quoted'",            "xzxz0",   "XZ_1",         "Pan_troglodytes"};
  return k;
}

// The significant digits a printed figure shows ("0.00000037": 2,
// "3.23848E-10": 6, "0.00000": 0); the exponent does not count.
inline int SignificantDigits(const std::string &sFigure) {
  const std::string m = sFigure.substr(0, sFigure.find_first_of("Ee"));
  const std::size_t first = m.find_first_of("123456789");
  int n = 0;
  for (std::size_t i = first; first != std::string::npos && i < m.size(); ++i)
    n += m[i] >= '0' && m[i] <= '9';
  return n;
}

} // namespace TestSupport
