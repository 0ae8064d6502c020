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

} // namespace mORVAK
