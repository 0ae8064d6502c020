#include "shell/mStartup.h"

#include "formats/mMain.h"
#include "util/mORVAK.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

namespace mMain {

std::string sOTUPrefix = "xzxz";

void InitGlobals() {
  sOTUPrefix = "xzxz";
  sDownloadPage = kDownloadPage;
}

bool InIDE() { return false; }

std::string CommandLineFile(const std::vector<std::string> &args, const std::string &sCurrentDir) {
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i].empty()) continue;
    std::filesystem::path p(args[i]);
    if (p.is_relative() && !sCurrentDir.empty()) p = std::filesystem::path(sCurrentDir) / p;
    return p.lexically_normal().string();
  }
  return "";
}

std::int32_t SplashStartTime(double dClock) {
  double fl = std::floor(dClock);
  double frac = dClock - fl;
  double r;
  if (frac > 0.5)
    r = fl + 1.0;
  else if (frac < 0.5)
    r = fl;
  else
    r = (std::fmod(fl, 2.0) == 0.0) ? fl : fl + 1.0;
  return static_cast<std::int32_t>(r);
}

double SplashWaitSeconds(double dClock) {
  return static_cast<double>(SplashStartTime(dClock)) + 2.0 - dClock;
}

std::string VersionText(int iMajor, int iMinor, int iRevision) {
  return fmt::format("Version {}.{}.{}", iMajor, iMinor, iRevision);
}

// The program has no journal article of its own yet; these two lines are
// the project's technical notes and are what reports cite until then.
std::string NewerReference() {
  return "ORVAK Project. 2025. ORVAK 1: a workbench for sequence analysis, phylogenetics and genomics. "
         "ORVAK Technical Notes 2: 1-24.";
}

std::string OlderReference() {
  return "ORVAK Project. 2024. ORVAK: an integrated software workbench for molecular biology and "
         "evolution. ORVAK Technical Notes 1: 1-16.";
}

std::string CitationText() { return OlderReference() + "\r\n\r\n" + NewerReference(); }

std::string SecondCopyText(const std::string &sExeName) {
  std::string stem = std::filesystem::path(sExeName).stem().string();
  return stem + " is already running.";
}

std::string SecondCopyTitle(const std::string &sExeName) {
  return sExeName + " is running. Multiple copies of ORVAK may write each other's output.";
}

void SetProgramFolder(const std::string &sFolder) { mORVAK::SetProgramFolder(sFolder); }

std::string ProgramFolder() { return mORVAK::ProgramFolder(); }

} // namespace mMain
