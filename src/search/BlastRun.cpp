// Shared pieces of the BLAST+ runs.
#include "search/BlastRun.h"

#include "platform/ProcessRunner.h"
#include "seqdata/LetterRoundTrip.h"
#include "util/FileUtil.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace BlastRun {

namespace {
std::mutex gFolderMutex;
std::string gFolder;
} // namespace

std::string ProgramPath(const std::string &sName) {
  std::string folder;
  {
    std::lock_guard<std::mutex> lock(gFolderMutex);
    folder = gFolder;
  }
  if (!folder.empty()) {
    const std::string p = folder + "/" + sName;
    return FileUtil::FileExists(p) ? p : "";
  }
  std::string s = ProcessRunner::FindProgram(sName);
  if (s.empty() && FileUtil::FileExists("/usr/bin/" + sName)) s = "/usr/bin/" + sName;
  return s;
}

void SetProgramFolder(const std::string &sFolder) {
  std::lock_guard<std::mutex> lock(gFolderMutex);
  gFolder = sFolder;
}

std::string MissingProgram(const std::string &sName) {
  return "The BLAST+ program " + sName +
         " was not found. Install the package ncbi-blast+ (scripts/deps installs it) and try again.";
}

std::string NumberText(double d) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof(buf), d);
  return std::string(buf, r.ptr);
}

std::string Placeholder(std::int32_t i) { return "S" + std::to_string(i); }

std::int32_t PlaceholderIndex(std::string_view s, std::int32_t n) {
  if (s.size() < 2 || s[0] != 'S' || s.size() > 11) return -1;
  std::int64_t v = 0;
  for (std::size_t k = 1; k < s.size(); ++k) {
    if (s[k] < '0' || s[k] > '9') return -1;
    v = v * 10 + (s[k] - '0');
  }
  return v < n ? static_cast<std::int32_t>(v) : -1;
}

void WritePlaceholderFASTA(const std::string &sPath, const std::vector<std::string> &sSeq, std::int32_t n,
                           bool bIsAA) {
  const LetterRoundTrip::Coding coding =
      bIsAA ? LetterRoundTrip::BlastAminoCoding() : LetterRoundTrip::NucleotideCoding();
  std::ofstream f(sPath, std::ios::binary);
  for (std::int32_t i = 0; i < n; ++i)
    f << '>' << Placeholder(i) << '\n' << coding.Code(sSeq[static_cast<std::size_t>(i)]) << '\n';
  if (!f) throw std::runtime_error("cannot write " + sPath);
}

bool ForEachHit(const std::string &sPath, const std::function<void(const std::vector<std::string_view> &)> &fn) {
  std::ifstream f(sPath, std::ios::binary);
  if (!f) return false;
  std::string line;
  std::vector<std::string_view> fields;
  while (std::getline(f, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    fields.clear();
    std::size_t a = 0;
    for (;;) {
      const std::size_t b = line.find(',', a);
      fields.emplace_back(std::string_view(line).substr(a, b == std::string::npos ? std::string::npos : b - a));
      if (b == std::string::npos) break;
      a = b + 1;
    }
    if (fields.size() >= 12) fn(fields);
  }
  return true;
}

std::int64_t FieldNumber(std::string_view s) {
  std::size_t k = 0;
  while (k < s.size() && s[k] == ' ') ++k;
  std::int64_t v = 0;
  const auto r = std::from_chars(s.data() + k, s.data() + s.size(), v);
  return r.ec == std::errc() ? v : 0;
}

std::string RunFailure(const std::string &sProgram, const ProcessRunner::Result &r) {
  if (!r.Started()) return sProgram + " could not be started: " + r.sError;
  if (r.Succeeded()) return "";
  std::string s;
  switch (r.outcome) {
  case ProcessRunner::Outcome::Crashed: s = sProgram + " was killed by signal " + std::to_string(r.iSignal); break;
  case ProcessRunner::Outcome::TimedOut: s = sProgram + " took too long and was stopped"; break;
  case ProcessRunner::Outcome::Cancelled: s = sProgram + " was stopped: cancelled by the user"; break;
  default: s = sProgram + " ended with exit code " + std::to_string(r.iExitCode); break;
  }
  constexpr std::size_t kKeep = 2000;
  const std::string out = r.sOutput.size() <= kKeep ? r.sOutput : "..." + r.sOutput.substr(r.sOutput.size() - kKeep);
  return out.empty() ? s + "." : s + ":\r\n" + out;
}

std::int64_t FileSize(const std::string &sPath) {
  std::error_code ec;
  const auto n = std::filesystem::file_size(sPath, ec);
  return ec ? -1 : static_cast<std::int64_t>(n);
}

} // namespace BlastRun
