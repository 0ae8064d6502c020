#include "util/mORVAK.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mORVAK {

std::string sCurFile;
std::string sVersion;
std::string sCitation;

namespace {

std::unique_ptr<clsIni> &IniSlot() {
  static std::unique_ptr<clsIni> ini;
  return ini;
}

std::string &ProgramFolderSlot() {
  static std::string folder;
  return folder;
}

bool HoldsData(const std::filesystem::path &dir) {
  std::error_code ec;
  return std::filesystem::is_directory(dir / "data" / "matrices", ec);
}

} // namespace

std::string HomeFolder() {
  const char *home = std::getenv("HOME");
  if (home && *home) return home;
  if (const passwd *pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
  return "/";
}

std::string SettingsFolder() {
  namespace fs = std::filesystem;
  fs::path base;
  const char *xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && *xdg == '/')
    base = xdg;
  else
    base = fs::path(HomeFolder()) / ".config";
  fs::path dir = base / "orvak";
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    fs::create_directories(base, ec);
    // The folder holds the user's settings only; nobody else needs to read it.
    if (::mkdir(dir.c_str(), 0700) == 0) ::chmod(dir.c_str(), 0700);
  }
  return dir.string();
}

clsIni &objIni() {
  auto &ini = IniSlot();
  if (!ini) ini = std::make_unique<clsIni>(SettingsFolder(), HomeFolder());
  return *ini;
}

void ReleaseIni() { IniSlot().reset(); }

std::string FindProgramFolder(const std::string &sExePath) {
  namespace fs = std::filesystem;
  if (sExePath.empty()) return "";
  const fs::path bin = fs::path(sExePath).lexically_normal().parent_path();
  const fs::path share = bin.parent_path() / "share" / "orvak";
  if (HoldsData(share)) return share.string();
  for (fs::path dir = bin; !dir.empty(); dir = dir.parent_path()) {
    if (HoldsData(dir)) return dir.string();
    if (dir == dir.root_path()) break;
  }
  return "";
}

std::string ProgramFolder() {
  std::string &slot = ProgramFolderSlot();
  if (slot.empty()) {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) slot = FindProgramFolder(exe.string());
  }
  return slot;
}

void SetProgramFolder(const std::string &sFolder) {
  std::string s = sFolder;
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  ProgramFolderSlot() = s;
}

std::string DataFolder() { return ProgramFolder() + "/data"; }

} // namespace mORVAK
