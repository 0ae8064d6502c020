#include "util/WinAPI.h"

#include "platform/ProcessRunner.h"
#include "platform/SysInfo.h"
#include "platform/TempDir.h"
#include "platform/Ui.h"
#include "util/ErrHandler.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include <fcntl.h>
#include <unistd.h>

namespace WinAPI {

namespace {

const char *const kCRLF = "\r\n";

// Start folder of the browser that is open; the browser reads it when it
// comes up.
std::string g_sBrowseStart;

std::string TrimBlanks(const std::string &s) {
  std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  std::size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

std::string ReadSmallFile(const std::string &sPath) {
  std::ifstream in(sPath, std::ios::binary);
  std::string s;
  if (in) std::getline(in, s);
  return s;
}

// Interface flags of <linux/if.h>.
constexpr unsigned long kIffUp = 0x1;
constexpr unsigned long kIffLoopback = 0x8;
constexpr unsigned long kIffRunning = 0x40;

} // namespace

std::string BrowseForFolder(const std::string &sTitle, const std::string &sStartFolder) {
  g_sBrowseStart = sStartFolder;
  return Ui::BrowseForFolder(sTitle, g_sBrowseStart);
}

std::string GetTempFolder() { return TempDir::Root() + "/"; }

std::string MakeTempFileName(std::string &sFolder, std::string &sPrefix) {
  sFolder = TrimBlanks(sFolder);
  sPrefix = TrimBlanks(sPrefix);
  if (sFolder.empty()) sFolder = GetTempFolder();
  if (sPrefix.empty()) sPrefix = "vek";

  std::string sBase = sFolder;
  if (sBase.back() != '/') sBase += '/';
  sBase += sPrefix.substr(0, 3);

  // Numbers 1..FFFF, starting at a random one so that concurrent runs
  // rarely collide; O_EXCL makes the final choice safe.
  static std::mt19937 rng(static_cast<unsigned>(std::random_device{}()) ^
                          static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
  unsigned uStart = std::uniform_int_distribution<unsigned>(1, 0xFFFF)(rng);
  int lastErr = EEXIST;
  for (unsigned i = 0; i < 0xFFFF; ++i) {
    unsigned u = (uStart - 1 + i) % 0xFFFF + 1;
    char hex[8];
    std::snprintf(hex, sizeof(hex), "%X", u);
    std::string sName = sBase + hex + ".TMP";
    int fd = ::open(sName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      return sName;
    }
    lastErr = errno;
    if (lastErr != EEXIST) break;
  }
  ErrHandler::Raise(ErrHandler::errInvalidArgument, "MakeTempFileName",
                    "Cannot create a temporary file in the folder " + sFolder + " (" + std::strerror(lastErr) +
                        ")");
}

std::int64_t GetFreeMemEX() { return SysInfo::FreePhysicalMemory(); }

bool IsNetworkPresent() { return IsNetworkPresent("/sys/class/net"); }

bool IsNetworkPresent(const std::string &sSysClassNet) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(sSysClassNet, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string sDir = it->path().string();
    unsigned long flags = 0;
    try {
      flags = std::stoul(ReadSmallFile(sDir + "/flags"), nullptr, 16);
    } catch (const std::exception &) {
      continue;
    }
    if ((flags & kIffLoopback) != 0 || (flags & kIffUp) == 0) continue;
    std::string sState = ReadSmallFile(sDir + "/operstate");
    // Some drivers (tunnels, a few wireless ones) never report "up"; the
    // running flag then tells.
    if (sState == "up" || (sState == "unknown" && (flags & kIffRunning) != 0)) return true;
  }
  return false;
}

bool ExecuteAndWait(const std::vector<std::string> &args, bool bWait, bool bHide, std::string &sErr,
                    const std::string &sWorkDir, std::string *psOutput) {
  const std::string sHead = std::string("The program could not be run:") + kCRLF + kCRLF;
  if (args.empty() || TrimBlanks(args[0]).empty()) {
    sErr = sHead + "no command was given.";
    return false;
  }
  const std::string sCmd = ProcessRunner::JoinForDisplay(args);

  ProcessRunner::Result res;
  if (!bWait) {
    res = ProcessRunner::StartDetached(args, sWorkDir);
  } else {
    ProcessRunner::Request req;
    req.args = args;
    req.sWorkDir = sWorkDir;
    res = ProcessRunner::Run(req);
  }
  if (!res.Started()) {
    sErr = sHead + "this command could not be started (the program is missing or cannot be run):" + kCRLF + kCRLF +
           sCmd;
    return false;
  }
  if (psOutput != nullptr) *psOutput = res.sOutput;
  if (res.Succeeded()) return true;

  sErr = sHead + "The following command " + kCRLF + kCRLF + sCmd + kCRLF + kCRLF + "did not exit correctly.";
  if (res.outcome == ProcessRunner::Outcome::Crashed)
    sErr += std::string(kCRLF) + "It was ended by signal " + std::to_string(res.iSignal) + ".";
  if (!res.sOutput.empty()) sErr += kCRLF + std::string(kCRLF) + res.sOutput;
  return false;
}

} // namespace WinAPI
