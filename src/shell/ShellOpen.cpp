#include "shell/ShellOpen.h"

#include "platform/ProcessRunner.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace ShellOpen {

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

bool IsWebAddress(const std::string &s) {
  const std::string sLow = Lower(s);
  std::size_t lHead = 0;
  if (sLow.rfind("http://", 0) == 0)
    lHead = 7;
  else if (sLow.rfind("https://", 0) == 0)
    lHead = 8;
  else
    return false;
  if (s.size() <= lHead)
    return false;
  return std::none_of(s.begin(), s.end(), [](unsigned char c) { return c <= ' ' || c == 127; });
}

// True when p lies inside folder (both already made canonical).
bool IsInside(const fs::path &p, const fs::path &folder) {
  auto itF = folder.begin();
  auto itP = p.begin();
  for (; itF != folder.end(); ++itF, ++itP) {
    if (itP == p.end() || *itF != *itP)
      return false;
  }
  return itP != p.end();
}

} // namespace

std::string SafeAddress(const std::string &sTarget, const std::string &sHelpFolder) {
  if (IsWebAddress(sTarget))
    return sTarget;
  std::string sPath = sTarget;
  if (Lower(sPath).rfind("file://", 0) == 0)
    sPath = sPath.substr(7);
  if (sPath.empty() || sHelpFolder.empty())
    return "";
  const std::string sExt = Lower(fs::path(sPath).extension().string());
  if (sExt != ".html" && sExt != ".htm")
    return "";
  std::error_code ec;
  const fs::path target = fs::canonical(sPath, ec);
  if (ec || !fs::is_regular_file(target, ec))
    return "";
  const fs::path folder = fs::canonical(sHelpFolder, ec);
  if (ec || !IsInside(target, folder))
    return "";
  return "file://" + target.string();
}

bool CanShow(const std::string &sAddress) {
  // xdg-open hands the address on and says nothing when no program takes it.
  if (ProcessRunner::FindProgram("xdg-open").empty()) return false;
  if (const char *b = std::getenv("BROWSER"); b != nullptr && *b != '\0') return true;
  // Debian's browser alternative and the usual browsers.
  for (const char *name : {"x-www-browser", "firefox", "firefox-esr", "chromium", "chromium-browser", "google-chrome",
                           "google-chrome-stable", "microsoft-edge", "brave-browser", "vivaldi", "opera",
                           "epiphany-browser", "epiphany", "konqueror", "falkon", "qutebrowser", "midori"})
    if (!ProcessRunner::FindProgram(name).empty()) return true;
  // A program the desktop registered for the kind of address (a browser
  // installed as a Flatpak or Snap, say).
  ProcessRunner::Request req;
  req.args = {"xdg-mime", "query", "default",
              Lower(sAddress).rfind("file://", 0) == 0 ? "text/html" : "x-scheme-handler/https"};
  req.timeout = std::chrono::seconds(5);
  const ProcessRunner::Result res = ProcessRunner::Run(req);
  return res.Succeeded() && res.sOutput.find(".desktop") != std::string::npos;
}

std::string NoBrowserText(const std::string &sAddress) {
  return "No web browser could be started to show the page\r\n\r\n" + sAddress +
         "\r\n\r\nPlease install a web browser, or open the page in one yourself.";
}

std::string HelpFolder(const std::string &sProgramFolder) { return sProgramFolder + "/data/help/"; }

std::string HelpIndex(const std::string &sProgramFolder) { return HelpFolder(sProgramFolder) + "index.html"; }

} // namespace ShellOpen
