#include "platform/TempDir.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace TempDir {

namespace {

// mkdtemp needs a writable buffer ending in XXXXXX.
std::string MakeUniqueFolder(const std::string &sTemplate) {
  std::vector<char> buf(sTemplate.begin(), sTemplate.end());
  buf.push_back('\0');
  if (::mkdtemp(buf.data()) == nullptr)
    throw std::system_error(errno, std::generic_category(), "cannot create temporary folder " + sTemplate);
  return std::string(buf.data());
}

// Owns the folder for the lifetime of the process. Only the process that
// made it removes it: a forked child that happens to run exit handlers must
// not delete its parent's files.
struct Holder {
  std::string sPath;
  pid_t owner;

  Holder() : sPath(MakeUniqueFolder(SystemTempDir() + "/orvak-XXXXXX")), owner(::getpid()) {
    ::chmod(sPath.c_str(), 0700); // mkdtemp already uses 0700; be explicit
  }
  ~Holder() {
    if (::getpid() != owner) return;
    std::error_code ec;
    std::filesystem::remove_all(sPath, ec);
  }
};

} // namespace

std::string SystemTempDir() {
  const char *env = std::getenv("TMPDIR");
  std::string s = (env != nullptr && *env != '\0') ? std::string(env) : std::string("/tmp");
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

const std::string &Root() {
  static Holder holder;
  return holder.sPath;
}

std::string NewRunFolder(const std::string &sPrefix) {
  std::string sName;
  for (char c : sPrefix) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    sName += ok ? c : '_';
  }
  if (sName.empty()) sName = "run";
  return MakeUniqueFolder(Root() + "/" + sName + "-XXXXXX");
}

} // namespace TempDir
