#include "likelihood/PhylipRun.h"

#include "formats/PhylipNames.h"
#include "likelihood/PrintedLengths.h"

#include "trees/MyNode.h"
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
  // The one way names are cut to PHYLIP's 10 characters and kept apart,
  // which the files the user writes in strict PHYLIP share.
  PhylipNames::ShortNames p = PhylipNames::Make(sFullName, true);
  ShortNames r;
  r.sShortName = std::move(p.sShortName);
  r.bNameShortened = p.bNameShortened;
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

namespace {


std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> w;
  std::istringstream in{std::string(line)};
  for (std::string t; in >> t;) w.push_back(t);
  return w;
}

// The sum of the lengths of each table of branches of an outfile, and
// half a unit of the last printed decimal of each length.
std::vector<PrintedLengths::Sum> BranchTableSums(std::string_view sOutFile) {
  std::vector<PrintedLengths::Sum> out;
  std::vector<std::string_view> lines;
  for (std::size_t a = 0; a <= sOutFile.size();) {
    std::size_t b = sOutFile.find('\n', a);
    if (b == std::string_view::npos) b = sOutFile.size();
    std::string_view l = sOutFile.substr(a, b - a);
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    lines.push_back(l);
    a = b + 1;
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto head = Words(lines[i]);
    if (head.empty() || std::find(head.begin(), head.end(), "Length") == head.end()) continue;
    // dnaml and proml: "Between And Length ..." with the length third;
    // dnamlk: "Ancestor Node Node Height Length" with it fourth.
    std::size_t col;
    if (head[0] == "Between") col = 2;
    else if (head[0] == "Ancestor") col = 3;
    else continue;
    PrintedLengths::Sum t;
    std::size_t k = i + 1;
    while (k < lines.size() && (Words(lines[k]).empty() || lines[k].find("---") != std::string_view::npos)) ++k;
    for (; k < lines.size(); ++k) {
      const auto w = Words(lines[k]);
      if (w.empty()) break;
      if (w.size() <= col) continue; // dnamlk's root line
      double d = 0;
      const auto r = std::from_chars(w[col].data(), w[col].data() + w[col].size(), d);
      if (r.ec != std::errc() || r.ptr != w[col].data() + w[col].size()) continue;
      t.dSum += d;
      t.dRounding += PrintedLengths::HalfUnit(w[col]);
    }
    out.push_back(t);
    i = k;
  }
  return out;
}

} // namespace

std::string TreeProblem(std::string_view sOutFile, std::string_view sOutTree, const std::vector<std::string> &names) {
  const std::string m = NewickLabel::Mask(sOutTree);
  std::vector<std::string> trees;
  for (std::size_t a = 0, b; (b = m.find(';', a)) != std::string::npos; a = b + 1)
    trees.emplace_back(sOutTree.substr(a, b + 1 - a));
  const std::vector<PrintedLengths::Sum> sums = BranchTableSums(sOutFile);
  for (std::size_t k = 0; k < trees.size(); ++k) {
    const std::string sWhich = trees.size() == 1 ? "its tree" : "its tree " + std::to_string(k + 1);
    std::string sErr;
    const std::unique_ptr<MyNode> root = NHTreeRead::ParseNHTree(trees[k], sErr);
    if (!root)
      return "The outtree cannot be read as a tree (" + sWhich + "): " + sErr.substr(0, sErr.find_first_of("\r\n"));
    if (const std::string why = UserTreeTips::NameProblem(trees[k], names, names); !why.empty())
      return "The outtree does not hold each sequence once (" + sWhich + "): " + why;
    if (sums.size() != trees.size()) continue;
    const PrintedLengths::Sum tree = PrintedLengths::OfTree(*root);
    const double dSum = tree.dSum, dRounding = tree.dRounding + sums[k].dRounding;
    if (std::fabs(dSum - sums[k].dSum) > dRounding + 1e-9)
      return fmt::format("The outtree does not match the outfile: the branch lengths of {} add up to {:.5f}, but "
                         "the outfile lists branches of length {:.5f} in all for it.",
                         sWhich, dSum, sums[k].dSum);
  }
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
  // The names, the first 10 characters of the lines after the first, are
  // what the program's trees must hold.
  infileNames_.clear();
  std::istringstream in(sText);
  std::string line;
  std::getline(in, line);
  for (int i = 0; i < static_cast<int>(n) && std::getline(in, line); ++i) {
    std::string name = line.substr(0, std::min<std::size_t>(10, line.size()));
    name.erase(name.find_last_not_of(" \t\r") + 1);
    infileNames_.push_back(name);
  }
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
        if (!infileNames_.empty()) r.sTreeProblem = TreeProblem(r.sOutFile, r.sOutTree, infileNames_);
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

namespace {

// One tree as an outside program is to get it, from what the tree reader
// made of it: the tips (quoted where tree text needs it) and the lengths the
// text gave, nothing else. Comments, node labels and support values, and a
// length given to the root, which the programs read as names or refuse,
// are left out; lengths are written as they were read, in plain decimals
// (PHYLIP reads no exponent).
std::string ProgramTreeText(const MyNode &root) {
  const NHTreeRead::NumberStyle style = NHTreeRead::NumberStyleOf(root, 8);
  auto length = [&style](const MyNode &n, std::string &s) {
    if (n.LenDecimals >= 0) s += ":" + NHTreeRead::LengthText(n, style);
  };
  std::string s;
  NHTreeRead::WriteLayout(
      root, s,
      [&](const MyNode &c, std::string &t) {
        t += NewickLabel::Quote(c.Caption);
        length(c, t);
      },
      length);
  return s + ";";
}

} // namespace

bool ParseUserTrees(const std::string &sFileTextIn, std::vector<std::string> &sTrees, std::string *sWhy) {
  // A NEXUS file gives its trees with their names translated.
  std::string sFileText;
  if (std::string why; !NarySupport::NewickText(sFileTextIn, sFileText, why)) {
    if (sWhy) *sWhy = why;
    return false;
  }
  // A typo in a length ("D:x") would reach the program as a tree it reads
  // otherwise, or not at all. It is told with its tree of the file and its
  // place in that tree as the file writes it.
  if (std::string why; !NHTreeRead::CheckTreesBranchLengths(sFileText, why)) {
    if (sWhy) *sWhy = why;
    return false;
  }
  // Comments stand anywhere (before the tree as [&R], after a length as
  // [&rate=1.0]): they are passed over. Blanks and line breaks go, except
  // inside quoted names; the tree characters are sought outside such names.
  const std::string t = NewickLabel::RemoveBlanks(NHTreeRead::StripComments(sFileText, false));
  const std::string m = NewickLabel::Mask(t);
  if (t.empty() || m[0] != '(') return false;
  auto last = m.rfind(')');
  if (last == std::string::npos || last + 1 >= m.size() || m[last + 1] != ';') return false;
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t i = 0; i < t.size(); ++i)
    if (m[i] == ';') {
      pieces.push_back(t.substr(start, i + 1 - start));
      start = i + 1;
    }
  // Each tree is read by the tree reader and written afresh for the
  // program.
  std::vector<std::string> v;
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    std::string sErr;
    const std::unique_ptr<MyNode> root = NHTreeRead::ParseNHTree(pieces[k], sErr);
    if (!root) {
      if (sWhy) {
        std::string why = sErr.substr(0, sErr.find_first_of("\r\n"));
        const std::string kHead = "Error in input tree: ";
        if (why.rfind(kHead, 0) == 0) why.erase(0, kHead.size());
        *sWhy = (pieces.size() > 1 ? "tree " + std::to_string(k + 1) + ": " : std::string()) + why;
      }
      return false;
    }
    v.push_back(ProgramTreeText(*root));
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
