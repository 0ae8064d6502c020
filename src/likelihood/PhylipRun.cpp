#include "likelihood/PhylipRun.h"

#include "trees/NHTreeRead.h"
#include "trees/NarySupport.h"
#include "trees/NewickLabel.h"
#include "trees/UserTreeTips.h"
#include "trees/Phylogeny.h"

#include "util/FileUtil.h"
#include "platform/ProcessRunner.h"
#include "platform/Random.h"
#include "platform/TempDir.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <charconv>
#include <filesystem>
#include <sstream>
#include <system_error>

#include <unistd.h>

namespace fs = std::filesystem;

namespace PhylipRun {

const char *const kPromlkNotOffered =
    "ProMLK (protein maximum likelihood with a molecular clock) is not offered: the promlk program of this "
    "system's PHYLIP package fails on small data sets (\"inappropriate amount of memory\") and reports wrong "
    "log likelihoods on larger ones. Use ProML, or PhyML for amino-acid data.";

std::string ProgramName(Program p) {
  switch (p) {
  case Program::DNAML: return "dnaml";
  case Program::DNAMLK: return "dnamlk";
  case Program::ProML: return "proml";
  }
  return "dnaml";
}

namespace {

bool IsExecutableFile(const std::string &sPath) {
  std::error_code ec;
  return !sPath.empty() && fs::is_regular_file(sPath, ec) && ::access(sPath.c_str(), X_OK) == 0;
}

bool IsBadNameChar(char c) {
  return c == ' ' || c == '\t' || c == '(' || c == ')' || c == '[' || c == ']' || c == ':' || c == ';' || c == ',' ||
         c == '\'';
}

std::string SafeLabel(const std::string &s) {
  std::string r = s;
  for (char &c : r)
    if (IsBadNameChar(c)) c = '_';
  return r;
}

} // namespace

std::string FindProgram(Program p, const std::string &sPhylipDir) {
  const std::string sName = ProgramName(p);
  if (!sPhylipDir.empty()) {
    std::string s = sPhylipDir;
    if (s.back() != '/') s += '/';
    if (IsExecutableFile(s + sName)) return s + sName;
  }
  if (IsExecutableFile("/usr/lib/phylip/bin/" + sName)) return "/usr/lib/phylip/bin/" + sName;
  // The /usr/bin "phylip" wrapper takes the program as its first argument;
  // a plain program of that name on the search path is taken as it is.
  return ProcessRunner::FindProgram(sName);
}

ShortNames MakeShortNames(const std::vector<std::string> &sFullName) {
  ShortNames r;
  r.sShortName.reserve(sFullName.size());
  bool bCut = false;
  for (const auto &s : sFullName) {
    std::string t = s;
    if (t.size() > 10) {
      t.resize(10);
      bCut = true;
    }
    t = SafeLabel(t);
    if (t != s) r.bNameShortened = true;
    r.sShortName.push_back(t);
  }
  if (bCut) {
    auto &v = r.sShortName;
    for (std::size_t i = 0; i + 1 < v.size(); ++i) {
      int k = 1;
      for (std::size_t j = i + 1; j < v.size(); ++j)
        if (v[j] == v[i]) {
          v[j] = v[j].substr(0, 8) + "_" + std::to_string(k);
          ++k;
        }
    }
  }
  return r;
}

std::string OptionKeys(const KeyOptions &o) {
  std::string s;
  auto line = [&s](const std::string &t) { s += t + "\n"; };
  const bool bClock = o.program == Program::DNAMLK;
  if (o.bUserTree) {
    line("U");
    if (o.bUseBranch) line("L");
  } else {
    // dnamlk searches by default and has no "S" (speedier) choice: the
    // letter would switch its tree file off.
    if (!o.bSpeedy && !bClock) line("S");
    if (o.bGlobal) line("G");
    if (o.bJumble) {
      line("J");
      line(std::to_string(o.iSeed));
      line(std::to_string(o.lNumJumble));
    }
  }
  if (o.program == Program::ProML) {
    if (o.iModel >= 1) line("P");
    if (o.iModel >= 2) line("P");
  }
  if (o.bAncestral) line("5");
  // A clock tree has a root of its own; dnamlk has no outgroup choice.
  if (o.iOutgroup > 0 && !bClock) {
    line("O");
    line(std::to_string(o.iOutgroup + 1));
  }
  if (o.bGamma) line("R");
  return s;
}

std::string Num(double d) { return fmt::format("{:.15g}", d); }

std::string ClosingKeys(Program p, double dTTRatio, bool bGamma, double dCV, int iNumCat, bool bSeed, int iSeed) {
  std::string s;
  if (p != Program::ProML) s += "T\n" + Num(dTTRatio) + "\n";
  s += "Y\n";
  if (bGamma) s += Num(dCV) + "\n" + std::to_string(iNumCat) + "\n";
  if (bSeed) s += std::to_string(iSeed) + "\n";
  return s;
}

int NewSeed() {
  double r = Random::Rnd();
  return 4 * static_cast<int>(std::floor(r * 1000.0 + 0.6)) + 1;
}

namespace {

// The value of the "Ln Likelihood" line at p, when the line is whole: a
// number and then the end of the line (a line cut short gives none).
std::optional<double> LnLAt(std::string_view s, std::size_t p) {
  p += 13;
  while (p < s.size() && (s[p] == ' ' || s[p] == '=' || s[p] == '\t')) ++p;
  const char *b = s.data() + p;
  const char *e = s.data() + s.size();
  double d = 0;
  auto res = std::from_chars(b, e, d);
  if (res.ec != std::errc() || res.ptr == b || !std::isfinite(d)) return std::nullopt;
  const char *q = res.ptr;
  while (q < e && (*q == ' ' || *q == '\t')) ++q;
  if (q == e || (*q != '\n' && *q != '\r')) return std::nullopt;
  return d;
}

} // namespace

std::optional<double> ReadNegLnL(std::string_view sOutFile) {
  auto p = sOutFile.find("Ln Likelihood");
  if (p == std::string_view::npos) return std::nullopt;
  const auto d = LnLAt(sOutFile, p);
  if (!d) return std::nullopt;
  return -*d;
}

std::string IncompleteOutput(std::string_view sOutFile, std::string_view sOutTree) {
  std::size_t nLnL = 0;
  for (auto p = sOutFile.find("Ln Likelihood"); p != std::string_view::npos;
       p = sOutFile.find("Ln Likelihood", p + 13)) {
    if (!LnLAt(sOutFile, p)) return "a likelihood line of its outfile is cut short.";
    ++nLnL;
  }
  if (nLnL == 0) return "its outfile holds no likelihood.";
  const std::size_t last = sOutTree.find_last_not_of(" \t\r\n");
  if (last == std::string_view::npos) return "it wrote no tree.";
  if (sOutTree[last] != ';') return "the tree text of its outtree is cut short (no closing \";\").";
  const auto nTree = static_cast<std::size_t>(std::count(sOutTree.begin(), sOutTree.end(), ';'));
  if (nTree != nLnL)
    return fmt::format("its outtree holds {} trees for {} likelihoods in its outfile.", nTree, nLnL);
  return "";
}

std::string Runner::ProgramLabel() const {
  const std::size_t slash = sExePath_.find_last_of('/');
  return slash == std::string::npos ? sExePath_ : sExePath_.substr(slash + 1);
}

Runner::Runner(std::string sExePath, std::function<void(std::string_view)> onOutput,
               std::function<bool()> cancelRequested)
    : sExePath_(std::move(sExePath)), onOutput_(std::move(onOutput)), cancel_(std::move(cancelRequested)) {
  sRunDir_ = TempDir::NewRunFolder("phylip");
}

Runner::~Runner() {
  std::error_code ec;
  fs::remove_all(sRunDir_, ec);
}

void Runner::WriteInfile(const std::string &sText) {
  FileUtil::WriteTextFile(sRunDir_ + "/infile", sText);
  // The size of the data ("n L" on the first line) sets the time limit.
  std::istringstream head(sText.substr(0, sText.find('\n')));
  double n = 0, L = 0;
  head >> n >> L;
  dWorkMs_ = n > 0 && L > 0 ? n * n * L : 0;
}
void Runner::WriteIntree(const std::string &sText) { FileUtil::WriteTextFile(sRunDir_ + "/intree", sText); }
void Runner::RemoveIntree() {
  std::error_code ec;
  fs::remove(sRunDir_ + "/intree", ec);
}

RunResult Runner::Run(const std::string &sKeys) {
  RunResult r;
  ++iRuns_;
  keysSent_.push_back(sKeys);
  std::error_code ec;
  const std::string sOut = sRunDir_ + "/outfile", sTree = sRunDir_ + "/outtree";
  fs::remove(sOut, ec);
  fs::remove(sTree, ec);
  if (sExePath_.empty()) {
    r.sError = "File or command not found";
    return r;
  }
  ProcessRunner::Request req;
  req.args = {sExePath_};
  req.sWorkDir = sRunDir_;
  req.sStdin = sKeys;
  req.timeout = timeoutMs_ > 0 ? std::chrono::milliseconds(timeoutMs_) : ProcessRunner::LimitForWork(dWorkMs_);
  req.onOutput = onOutput_;
  req.cancelRequested = cancel_;
  req.bCollect = true;
  ProcessRunner::Result res = ProcessRunner::Run(req);
  using O = ProcessRunner::Outcome;
  switch (res.outcome) {
  case O::NotFound: r.sError = "File or command not found"; break;
  case O::StartFailed: r.sError = "The program could not be started: " + res.sError; break;
  case O::TimedOut:
    r.sError = fmt::format("{} did not finish in the time allowed for this data ({} minutes) and was stopped.",
                           ProgramLabel(), std::chrono::duration_cast<std::chrono::minutes>(req.timeout).count());
    break;
  case O::Cancelled: r.sError = "The program was cancelled."; break;
  case O::Crashed: r.sError = fmt::format("The program ended abnormally (signal {}).", res.iSignal); break;
  case O::Exited:
    if (res.iExitCode != 0) r.sError = fmt::format("The program ended with exit code {}.", res.iExitCode);
    break;
  }
  if (r.sError.empty()) {
    if (!fs::exists(sOut, ec)) {
      r.sError = "The program wrote no outfile.";
    } else {
      r.sOutFile = FileUtil::GetFileText(sOut);
      r.sOutTree = FileUtil::GetFileText(sTree);
      // Exit code 0 is not enough: a program stopped half way (a full disk,
      // a killed run) leaves its files cut short.
      const std::string sWhy = IncompleteOutput(r.sOutFile, r.sOutTree);
      if (sWhy.empty()) {
        r.bOK = true;
      } else {
        r.sError = ProgramLabel() + " ended without complete results: " + sWhy;
        r.sOutFile.clear();
        r.sOutTree.clear();
      }
    }
  }
  if (!r.bOK && !res.sOutput.empty()) {
    // The program's last words usually say what went wrong.
    std::string sTail = res.sOutput.size() > 600 ? res.sOutput.substr(res.sOutput.size() - 600) : res.sOutput;
    r.sError += "\nLast output of the program:\n" + sTail;
  }
  fs::remove(sOut, ec);
  fs::remove(sTree, ec);
  return r;
}

std::string TreeOfReport(const std::string &sReport) {
  std::string sTree;
  auto p = sReport.rfind("\n\n(");
  if (p == std::string::npos) {
    auto q = sReport.rfind("\r\n\r\n(");
    if (q != std::string::npos) p = q + 2;
  }
  if (p != std::string::npos) {
    sTree = sReport.substr(p + 2);
  } else if (sReport.size() > 3) {
    sTree = sReport.substr(3);
  }
  std::string s;
  s.reserve(sTree.size());
  for (char c : sTree)
    if (c != '\r' && c != '\n') s += c;
  auto semi = s.find(';');
  if (semi != std::string::npos) s.resize(semi + 1);
  return s;
}

std::string NamesBack(const std::string &sTree, const std::vector<std::string> &sShortName,
                      const std::vector<std::string> &sFullName) {
  return Phylogeny::RenameTipLabels(sTree, sShortName, sFullName);
}

std::string NamesToShort(const std::string &sTree, const std::vector<std::string> &sFullName,
                         const std::vector<std::string> &sShortName) {
  // The full names first (as they are, or quoted), then the forms a file
  // may hold them in: blanks dropped or written "_".
  const std::size_t n = std::min(sShortName.size(), sFullName.size());
  std::vector<std::string> from(sFullName.begin(), sFullName.begin() + static_cast<std::ptrdiff_t>(n));
  std::vector<std::string> to(sShortName.begin(), sShortName.begin() + static_cast<std::ptrdiff_t>(n));
  for (std::size_t i = 0; i < n; ++i) {
    std::string noBlank, under = sFullName[i];
    for (char c : sFullName[i])
      if (c != ' ') noBlank += c;
    for (char &c : under)
      if (c == ' ') c = '_';
    for (const std::string &form : {noBlank, under}) {
      from.push_back(form);
      to.push_back(sShortName[i]);
    }
  }
  return Phylogeny::RenameTipLabels(sTree, from, to);
}

std::string NameTable(const std::vector<std::string> &sShortName, const std::vector<std::string> &sFullName,
                      int iHyphens) {
  std::string s = "\n\nThe shortened sequence names used in the output correspond to the following original "
                  "sequence names:\n\nShortName   OriginalName\n" +
                  std::string(static_cast<std::size_t>(iHyphens), '-') + "\n";
  for (std::size_t i = 0; i < sShortName.size() && i < sFullName.size(); ++i) {
    std::string t = sShortName[i];
    if (t.size() < 12) t.append(12 - t.size(), ' ');
    s += t + sFullName[i] + "\n";
  }
  return s;
}

bool ParseUserTrees(const std::string &sFileTextIn, std::vector<std::string> &sTrees, std::string *sWhy) {
  // A comment that never closes, a "]" that closes none and a tree nested
  // too deeply are told first, with their place in the file; a NEXUS file
  // gives its trees with their names translated.
  std::string sFileText;
  if (std::string why; !NHTreeRead::CheckTreesBranchLengths(sFileTextIn, why) ||
                       !NarySupport::NewickText(sFileTextIn, sFileText, why)) {
    if (sWhy) *sWhy = why;
    return false;
  }
  // Blanks and line breaks go, except inside quoted names; the tree
  // characters are sought outside such names.
  const std::string t = NewickLabel::RemoveBlanks(sFileText);
  const std::string m = NewickLabel::Mask(t);
  if (t.empty() || m[0] != '(') return false;
  auto last = m.rfind(')');
  if (last == std::string::npos || last + 1 >= m.size() || m[last + 1] != ';') return false;
  // A typo in a length ("D:x") would reach the program as a tree it reads
  // otherwise, or not at all. It is told with its tree of the file and its
  // place in that tree as the file writes it.
  if (std::string why; !NHTreeRead::CheckTreesBranchLengths(sFileText, why)) {
    if (sWhy) *sWhy = why;
    return false;
  }
  std::vector<std::string> v;
  std::size_t start = 0;
  for (std::size_t i = 0; i < t.size(); ++i)
    if (m[i] == ';') {
      v.push_back(t.substr(start, i + 1 - start));
      start = i + 1;
    }
  sTrees = std::move(v);
  return true;
}

bool UserTreesOfFile(const std::string &sPath, const std::string &sText, const std::vector<std::string> &names,
                     const std::vector<std::string> &shown,
                     const std::function<std::string(const std::string &)> &toProgram,
                     std::vector<std::string> &sTrees, std::string &sMsg) {
  const std::string sReset = " Runmode is reset to 'Search for best tree'";
  std::vector<std::string> v;
  std::string sWhy;
  if (!ParseUserTrees(sText, v, &sWhy) || v.empty()) {
    sMsg = "The tree file " + sPath + " does not contain a valid tree" + (sWhy.empty() ? "." : ": " + sWhy) + sReset;
    return false;
  }
  for (std::size_t k = 0; k < v.size(); ++k) {
    if (toProgram) v[k] = toProgram(v[k]);
    if (const std::string why = UserTreeTips::NameProblem(v[k], names, shown); !why.empty()) {
      sMsg = "Tree " + std::to_string(k + 1) + " of the tree file " + sPath + " does not fit the sequences: " + why +
             sReset;
      return false;
    }
  }
  sTrees = std::move(v);
  return true;
}

std::string IntreeInfo(std::size_t n) {
  return n == 1 ? std::string("User tree file has 1 user tree") : fmt::format("User tree file has {} user trees", n);
}

} // namespace PhylipRun
