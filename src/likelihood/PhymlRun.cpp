#include "likelihood/PhymlRun.h"
#include "likelihood/ProgramLetters.h"

#include "likelihood/PrintedLengths.h"

#include "trees/MyNode.h"
#include "trees/NHTreeRead.h"
#include "trees/NewickLabel.h"
#include "trees/Phylogeny.h"
#include "trees/UserTreeTips.h"
#include "util/FileUtil.h"
#include "util/PendingFiles.h"
#include "formats/WriteSeq.h"
#include "treebuild/MultSetCheck.h"
#include "platform/ProcessRunner.h"
#include "platform/TempDir.h"
#include "platform/Ui.h"
#include "util/StrUtil.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>

#include <unistd.h>

namespace fs = std::filesystem;

namespace PhymlRun {

namespace {

bool Info(const std::string &s) {
  Ui::MsgBox(s, Ui::vbInformation, "ORVAK");
  return false;
}

// A positive number typed in a box (sBox names it for the focus). A value
// below dUnusual is used only when the user confirms sQuestion, which shows
// the value in place of {}.
bool PositiveValue(const std::string &sText, const char *sCaption, const char *sBox, double dUnusual,
                   const char *sQuestion, double &d, std::string &sField) {
  if (!StrUtil::ReadNumber(sText, d) || d <= 0) {
    sField = sBox;
    return Info(std::string("Please enter a positive value for '") + sCaption + "'");
  }
  if (d < dUnusual &&
      Ui::MsgBox(fmt::format(fmt::runtime(sQuestion), d), Ui::vbYesNo + Ui::vbQuestion, "ORVAK") ==
          Ui::vbNo) {
    sField = sBox;
    return false;
  }
  return true;
}

bool WholeNumber(const std::string &s, long long &v) {
  double d = 0;
  if (!StrUtil::ReadNumber(s, d)) return false;
  d = std::nearbyint(d);
  if (d < -32768.0 || d > 32767.0) return false;
  v = static_cast<long long>(d);
  return true;
}

std::string Trim(const std::string &s) {
  auto b = s.find_first_not_of(' ');
  auto e = s.find_last_not_of(' ');
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// The part of a statistics text from ". Sequence filename" up to the next
// run of 13 "o".
std::string StatsPart(const std::string &s) {
  auto b = s.find(". Sequence filename");
  if (b == std::string::npos) return s;
  auto e = s.find("ooooooooooooo", b);
  return s.substr(b, e == std::string::npos ? std::string::npos : e - b);
}

} // namespace

const std::vector<std::string> &AAModels() {
  static const std::vector<std::string> v = {" LG",  " WAG", " JTT",      " MtREV", " Dayhoff", " DCMut", " RtREV",
                                             " CpREV", " VT", " Blosum62", " MtMam", " MtArt",   " HIVw",  " HIVb"};
  return v;
}
const std::vector<std::string> &NucModels() {
  static const std::vector<std::string> v = {" JC69", " K80", " F81", " F84", " HKY85", " TN93", " GTR"};
  return v;
}
const std::vector<std::string> &Optimizations() {
  static const std::vector<std::string> v = {
      " tlr - tree topology, branch length and rates", " tl  - tree topology and branch length",
      " lr  - branch length and rates",                " l   - branch length",
      " r   - rates",                                  " n   - no parameter optimization"};
  return v;
}
const std::vector<std::string> &Searches() {
  static const std::vector<std::string> v = {"NNI", "SPR", "BEST"};
  return v;
}

bool ModelHasRatio(int iModel) { return iModel == 1 || iModel == 3 || iModel == 4 || iModel == 5; }

std::string FindPhyml() {
  const char *kPath = "/usr/lib/phyml/bin/phyml";
  std::error_code ec;
  if (fs::is_regular_file(kPath, ec) && ::access(kPath, X_OK) == 0) return kPath;
  return ProcessRunner::FindProgram("phyml");
}

bool BuildArgs(const FormInput &in, bool bOneSet, int iSeed, std::vector<std::string> &args, std::string &sField) {
  std::vector<std::string> a;
  const auto &models = in.bAA ? AAModels() : NucModels();
  if (in.iModel < 0 || in.iModel >= static_cast<int>(models.size())) {
    sField = "cboModel";
    return Info("Please choose a model from the list.");
  }
  // PhyML wants the data type and the model before the ratio.
  a.push_back("-d");
  a.push_back(in.bAA ? "aa" : "nt");
  a.push_back("-m");
  a.push_back(Trim(models[in.iModel]));
  if (!in.bAA && ModelHasRatio(in.iModel)) {
    if (in.bEstRatio) {
      a.push_back("-t");
      a.push_back("e");
    } else {
      double t = 0;
      if (!PositiveValue(in.sT, "Transition/transversion ratio", "txtT", 0.5,
                         "Are you sure that you want to set 'Transition/transversion ratio' to {} (which is "
                         "unusually small)?",
                         t, sField))
        return false;
      a.push_back("-t");
      a.push_back(fmt::format("{}", t));
    }
  }
  a.push_back("-f");
  a.push_back("e");
  if (in.bGamma) {
    a.push_back("-a");
    if (in.bEstAlpha) {
      a.push_back("e");
    } else {
      double al = 0;
      if (!PositiveValue(in.sAlpha, "Alpha parameter", "txtAlpha", 0.1,
                         "Are you sure that you want to set the alpha parameter to {} (which means unusually high "
                         "rate heterogeneity over sites)?",
                         al, sField))
        return false;
      a.push_back(fmt::format("{}", al));
    }
    long long n = 0;
    if (!WholeNumber(in.sNumCat, n) || n < 2) {
      sField = "txtNumCat";
      return Info("You have chosen to estimate the shape parameter Alpha in the gamma distribution and need to input "
                  "an integer greater than 1 in 'Number of categories' (usually 4-8)");
    }
    a.push_back("-c");
    a.push_back(std::to_string(n));
  } else {
    a.push_back("-c");
    a.push_back("1");
  }
  if (!in.bUserTree) {
    a.push_back("-s");
    a.push_back(Searches().at(static_cast<std::size_t>(in.iSearch)));
  }
  a.push_back("-o");
  a.push_back(Trim(Optimizations().at(static_cast<std::size_t>(in.iOptimization)).substr(0, 5)));
  if (in.bPrintSiteL) a.push_back("--print_site_lnl");
  a.push_back("--r_seed");
  a.push_back(std::to_string(iSeed));
  a.push_back("--no_memory_check");
  a.push_back("--quiet");
  if (bOneSet && in.bBootstrap) {
    long long n = 0;
    if (!WholeNumber(in.sNumResample, n) || n < 2) {
      sField = "txtNumResample";
      return Info("You have chosen to do bootstrapping. Please enter an integer greater than 1 in 'Num. samples'");
    }
    a.push_back("-b");
    a.push_back(std::to_string(n));
  }
  args = std::move(a);
  return true;
}

bool NeedsCodedNames(const std::vector<std::string> &sSeqName) {
  // PhyML ends a name at a blank and Newick gives ( ) , : ; [ ] a meaning
  // of their own: such names are coded too.
  for (const auto &s : sSeqName)
    if (s.size() > 10 || s.find_first_of(" \t(),:;[]'") != std::string::npos) return true;
  // Names PhyML would take for one (two equal names) are coded too, so that
  // each sequence is found by its own.
  std::vector<std::string> sorted(sSeqName);
  std::sort(sorted.begin(), sorted.end());
  return std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end();
}

std::string DecodeNames(std::string sText, const std::vector<std::string> &sSeqName) {
  // One pass over the text: a restored name that looks like a code
  // ("XZ_0") is never replaced again, and names go back quoted where
  // tree text needs it.
  std::vector<std::string> names(sSeqName);
  Phylogeny::DecodeOTUNames(static_cast<int32_t>(names.size()), sText, names, true, -1, kCodePrefix);
  return sText;
}

namespace {

// The number of trees in a tree file that ends whole (its last tree closed
// by ";"), -1 when it does not.
int WholeTrees(std::string_view s) {
  const std::size_t last = s.find_last_not_of(" \t\r\n");
  if (last == std::string_view::npos || s[last] != ';') return -1;
  return static_cast<int>(std::count(s.begin(), s.end(), ';'));
}

} // namespace

int BootstrapCount(const std::vector<std::string> &args) {
  for (std::size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == "-b") return std::atoi(args[i + 1].c_str());
  return 0;
}

std::string IncompleteOutput(std::string_view sStats, std::string_view sTree, int iBootstrap,
                             std::string_view sBootTrees) {
  const auto p = sStats.find(". Log-likelihood:");
  if (p == std::string_view::npos) return "its statistics hold no log-likelihood.";
  std::size_t q = p + 17;
  while (q < sStats.size() && (sStats[q] == ' ' || sStats[q] == '\t')) ++q;
  double d = 0;
  const auto res = std::from_chars(sStats.data() + q, sStats.data() + sStats.size(), d);
  if (res.ec != std::errc() || res.ptr == sStats.data() + q || res.ptr == sStats.data() + sStats.size() ||
      (*res.ptr != '\n' && *res.ptr != '\r' && *res.ptr != ' ' && *res.ptr != '\t'))
    return "the log-likelihood line of its statistics is cut short.";
  if (sStats.find("Suggested citations", p) == std::string_view::npos)
    return "its statistics file is cut short.";
  if (WholeTrees(sTree) != 1) return "its tree file does not hold one whole tree (cut short, no closing \";\").";
  if (iBootstrap > 0 && WholeTrees(sBootTrees) != iBootstrap)
    return fmt::format("its bootstrap tree file does not hold the {} whole trees asked for.", iBootstrap);
  return "";
}

std::string TreeStatsProblem(std::string_view sStats, std::string_view sTree, const std::vector<std::string> &names,
                             const std::vector<std::string> &shown) {
  const std::string sFirst(sTree.substr(0, NewickLabel::Mask(sTree).find(';') + 1));
  std::string sErr;
  const std::unique_ptr<MyNode> root = NHTreeRead::ParseNHTree(sFirst, sErr);
  if (!root) return "PhyML's tree file cannot be read as a tree: " + sErr.substr(0, sErr.find_first_of("\r\n"));
  if (const std::string why = UserTreeTips::NameProblem(sFirst, names, shown); !why.empty())
    return "PhyML's tree file does not hold each sequence once: " + why;
  const auto p = sStats.find(". Tree size:");
  if (p == std::string_view::npos) return "";
  std::size_t q = p + 12;
  while (q < sStats.size() && (sStats[q] == ' ' || sStats[q] == '\t')) ++q;
  std::size_t e = q;
  while (e < sStats.size() && (std::isdigit(static_cast<unsigned char>(sStats[e])) || sStats[e] == '.')) ++e;
  const std::string sSize(sStats.substr(q, e - q));
  double dSize = 0;
  if (!StrUtil::ReadNumber(sSize, dSize)) return "";
  // The size is printed rounded, and so is every length.
  const PrintedLengths::Sum sum = PrintedLengths::OfTree(*root);
  const double dSum = sum.dSum, dRounding = sum.dRounding + PrintedLengths::HalfUnit(sSize);
  if (std::fabs(dSum - dSize) <= dRounding + 1e-12 * std::max(1.0, std::fabs(dSize))) return "";
  std::string sLnL;
  if (const auto l = sStats.find(". Log-likelihood:"); l != std::string_view::npos) {
    std::size_t a = l + 17;
    while (a < sStats.size() && (sStats[a] == ' ' || sStats[a] == '\t')) ++a;
    std::size_t b = a;
    while (b < sStats.size() && !std::isspace(static_cast<unsigned char>(sStats[b]))) ++b;
    sLnL = std::string(sStats.substr(a, b - a));
  }
  const std::size_t dot = sSize.find('.');
  const int nDec = dot == std::string::npos ? 0 : static_cast<int>(sSize.size() - dot - 1);
  return fmt::format("PhyML's tree file does not match its own statistics: the branch lengths of its tree add up to "
                     "{:.{}f}, but its statistics give a tree size of {}{}. The tree in the file is not the tree "
                     "PhyML scored; run PhyML again for a tree that matches.",
                     dSum, nDec, sSize, sLnL.empty() ? "" : " for the tree of log-likelihood " + sLnL);
}

std::string TimeStamp() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  static const char *const kMon[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  return fmt::format("{}_{:02}_{:04}_{:02}_{:02}_{:02}", kMon[tm.tm_mon], tm.tm_mday, tm.tm_year + 1900, tm.tm_hour,
                     tm.tm_min, tm.tm_sec);
}

std::string OutFolderProblem(const std::string &sFolder) {
  std::error_code ec;
  if (sFolder.empty()) return "no output folder is given.";
  if (!fs::is_directory(sFolder, ec)) return "the output folder " + sFolder + " does not exist.";
  std::string sProbe = (fs::path(sFolder) / ".orvak_write_test_XXXXXX").string();
  const int fd = ::mkstemp(sProbe.data());
  if (fd < 0) {
    const std::error_code why(errno, std::generic_category());
    return "no file can be made in the output folder " + sFolder + " (" + why.message() + ").";
  }
  ::close(fd);
  fs::remove(sProbe, ec);
  return "";
}

std::string DefaultOutFolder(const std::string &sDataFile, const std::string &sProgramFolder,
                             const std::string &sFallback) {
  if (sDataFile.empty()) return sFallback;
  std::error_code ec;
  const fs::path dir = fs::weakly_canonical(fs::absolute(fs::path(sDataFile), ec).parent_path(), ec);
  if (ec || dir.empty()) return sFallback;
  if (!sProgramFolder.empty()) {
    const fs::path prog = fs::weakly_canonical(fs::path(sProgramFolder), ec);
    if (!ec && !prog.empty()) {
      // A folder inside the program's own (an installed copy's samples).
      const auto rel = dir.lexically_relative(prog);
      if (!rel.empty() && *rel.begin() != "..") return sFallback;
    }
  }
  return OutFolderProblem(dir.string()).empty() ? dir.string() : sFallback;
}

std::string OutBase(const std::string &sFolder, const std::string &sDataFile, const std::string &sStamp) {
  std::string d = sFolder;
  if (!d.empty() && d.back() != '/') d += '/';
  const std::string sName = sDataFile.empty() ? std::string("orvak") : fs::path(sDataFile).filename().string();
  return d + sName + sStamp + "_phyml";
}

RunResult Run(const RunRequest &req, const Data &given) {
  RunResult rr;
  // The letters as PhyML is to read them (below).
  Data coded = given;
  const Data &data = coded;
  const std::size_t nSet = data.vSeqSet.size();
  if (nSet == 0 || data.lNumSeq < 1) {
    rr.sError = "There are no sequences to analyze.";
    return rr;
  }
  // PhyML stops abnormally on fewer than three sequences.
  if (data.lNumSeq < 3) {
    rr.sError = "PhyML needs at least three sequences to build a tree; there " +
                std::string(data.lNumSeq == 1 ? "is 1." : "are " + std::to_string(data.lNumSeq) + ".");
    return rr;
  }
  // Letters PhyML cannot take are refused before it runs (with several data
  // sets, such a set is not run and its line says why), or given to it as
  // its unknown and said in the report.
  std::vector<std::string> sSetRefusal(nSet);
  std::string sLetterNote;
  for (std::size_t k = 0; k < nSet; ++k) {
    const ProgramLetters::Outcome lo =
        ProgramLetters::Prepare(data.bAA ? ProgramLetters::Target::PhymlAA : ProgramLetters::Target::PhymlNuc,
                                coded.vSeqSet[k], data.sSeqName, data.lNumSeq,
                                k < data.lSeqLen.size() ? data.lSeqLen[k] : 0);
    if (!lo.sRefusal.empty() && nSet == 1) {
      rr.sError = lo.sRefusal + ProgramLetters::kNothingRun;
      return rr;
    }
    sSetRefusal[k] = lo.sRefusal;
    if (!lo.sNote.empty())
      sLetterNote += (nSet > 1 ? fmt::format("Data set {}: ", k + 1) : std::string()) + lo.sNote + "\n";
  }
  // The kept files' folder is checked before PhyML runs, not after a long
  // run whose results could then not be kept.
  {
    const std::string sOutDir = fs::path(req.sOutBase).parent_path().string();
    const std::string sWhy = OutFolderProblem(sOutDir.empty() ? std::string(".") : sOutDir);
    if (!sWhy.empty()) {
      rr.sError = "The output files cannot be saved: " + sWhy;
      return rr;
    }
  }
  const std::string sRun = TempDir::NewRunFolder("phyml");
  struct Cleanup {
    std::string d;
    ~Cleanup() {
      std::error_code ec;
      fs::remove_all(d, ec);
    }
  } cleanup{sRun};
  const std::string sInName = "infile.phy", sTreeInName = "usertree.txt";
  const std::string sIn = sRun + "/" + sInName, sTreeIn = sRun + "/" + sTreeInName;
  const bool bCoded = NeedsCodedNames(data.sSeqName);
  std::vector<std::string> names = data.sSeqName;
  if (bCoded)
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = kCodePrefix + std::to_string(i);
  // PhyML is given the names inside its working folder: it keeps file
  // names in buffers of fixed size and stops on a long temporary path.
  std::vector<std::string> args = {req.sExePath, "-i", sInName};
  if (!req.sUserTree.empty()) {
    std::string s;
    if (req.sUserTree.size() == 1 || nSet > 1) s = req.sUserTree[0];
    else
      for (std::size_t i = 0; i < req.sUserTree.size(); ++i) s += (i ? "\n" : "") + req.sUserTree[i];
    if (bCoded) {
      // The user trees carry the names as read (quoted, or bare with "_"
      // or nothing for a blank): every form of a name becomes its code,
      // in one pass over the tip labels.
      // The exact names come first, so they win over a look-alike form.
      std::vector<std::string> from(data.sSeqName), to(names);
      for (std::size_t i = 0; i < data.sSeqName.size(); ++i) {
        std::string under = data.sSeqName[i], squeezed;
        for (char &c : under)
          if (c == ' ') c = '_';
        for (char c : data.sSeqName[i])
          if (c != ' ') squeezed += c;
        for (const std::string &form : {under, squeezed}) {
          from.push_back(form);
          to.push_back(names[i]);
        }
      }
      s = Phylogeny::RenameTipLabels(s, from, to);
    }
    FileUtil::WriteTextFile(sTreeIn, s + "\n");
    args.push_back("-u");
    args.push_back(sTreeInName);
  }
  args.insert(args.end(), req.args.begin(), req.args.end());

  rr.sStatsFile = req.sOutBase + "_stats.txt";
  rr.sTreeFile = req.sOutBase + "_tree.txt";
  if (req.bBootstrap) {
    rr.sBootTreeFile = req.sOutBase + "_boot_tree.txt";
    rr.sBootStatsFile = req.sOutBase + "_boot_stats.txt";
  }

  // sProblem: why the tree PhyML wrote is not the one it scored.
  auto runOnce = [&](std::size_t k, std::string &sErr, std::string &sProblem) -> bool {
    std::string sText;
    ReadSeq::WritePHYLIP(sText, data.vSeqSet[k], names, data.lNumSeq, data.lSeqLen[k], 10, true);
    FileUtil::WriteTextFile(sIn, StrUtil::RemoveSubstr(sText, "\r"));
    std::error_code ec;
    fs::remove(sIn + "_phyml_stats.txt", ec);
    fs::remove(sIn + "_phyml_tree.txt", ec);
    ProcessRunner::Request pr;
    pr.args = args;
    pr.sWorkDir = sRun;
    pr.onOutput = req.onOutput;
    pr.cancelRequested = req.cancelRequested;
    // No limit given: one from the size of the data (and the bootstrap).
    pr.timeout = req.timeoutMs > 0
                     ? std::chrono::milliseconds(req.timeoutMs)
                     : ProcessRunner::LimitForWork(static_cast<double>(data.lNumSeq) * data.lNumSeq *
                                                   std::max(data.lSeqLen[k], 1) * (1 + BootstrapCount(args)));
    auto res = ProcessRunner::Run(pr);
    using O = ProcessRunner::Outcome;
    switch (res.outcome) {
    case O::NotFound: sErr = "File or command not found"; return false;
    case O::StartFailed: sErr = "The program could not be started: " + res.sError; return false;
    case O::TimedOut:
      sErr = fmt::format("PhyML did not finish in the time allowed for this data ({} minutes) and was stopped.",
                         std::chrono::duration_cast<std::chrono::minutes>(pr.timeout).count());
      return false;
    case O::Cancelled:
      sErr = "PhyML was cancelled.";
      rr.bCancelled = true;
      return false;
    case O::Crashed: sErr = fmt::format("PhyML ended abnormally (signal {}).", res.iSignal); return false;
    case O::Exited: break;
    }
    if (res.iExitCode != 0) {
      std::string sTail = res.sOutput.size() > 600 ? res.sOutput.substr(res.sOutput.size() - 600) : res.sOutput;
      sErr = fmt::format("PhyML ended with exit code {}.", res.iExitCode) +
             (sTail.empty() ? "" : "\nLast output of PhyML:\n" + sTail);
      return false;
    }
    if (fs::file_size(sIn + "_phyml_stats.txt", ec) < 2 || ec || fs::file_size(sIn + "_phyml_tree.txt", ec) < 2 ||
        ec) {
      sErr = "Running PhyML not successful: PhyML wrote no statistics or tree.";
      return false;
    }
    // Exit code 0 is not enough: a run stopped half way leaves its files
    // cut short.
    const std::string sWhy = IncompleteOutput(FileUtil::GetFileText(sIn + "_phyml_stats.txt"),
                                              FileUtil::GetFileText(sIn + "_phyml_tree.txt"),
                                              req.bBootstrap ? BootstrapCount(args) : 0,
                                              req.bBootstrap ? FileUtil::GetFileText(sIn + "_phyml_boot_trees.txt")
                                                             : std::string());
    if (!sWhy.empty()) {
      sErr = "PhyML ended without complete results: " + sWhy;
      return false;
    }
    sProblem = TreeStatsProblem(FileUtil::GetFileText(sIn + "_phyml_stats.txt"),
                                FileUtil::GetFileText(sIn + "_phyml_tree.txt"), names, data.sSeqName);
    return true;
  };
  // A tree PhyML did not score is kept with its words before it, as a
  // comment that tree readers pass over.
  auto marked = [&](const std::string &sTree, const std::string &sProblem) {
    const std::string t = bCoded ? DecodeNames(sTree, data.sSeqName) : sTree;
    if (sProblem.empty()) return t;
    std::string c = sProblem; // a name's brackets would end the comment
    for (char &ch : c)
      if (ch == '[' || ch == ']') ch = ch == '[' ? '(' : ')';
    return "[" + c + "]\n" + t;
  };

  std::string sStats, sTrees;
  if (nSet == 1) {
    std::string sErr, sProblem;
    if (!runOnce(0, sErr, sProblem)) {
      rr.sError = sErr;
      return rr;
    }
    sStats = FileUtil::GetFileText(sIn + "_phyml_stats.txt");
    sTrees = marked(FileUtil::GetFileText(sIn + "_phyml_tree.txt"), sProblem);
    rr.sTreeProblem = sProblem;
    rr.bTreeNotScored = !sProblem.empty();
  } else {
    std::string sLast;
    bool bFirstTree = true;
    for (std::size_t k = 0; k < nSet; ++k) {
      std::string sErr, sProblem;
      // A set of gaps, or of letters of another kind, is not given to
      // PhyML (which would make a tree of nothing): its line says why.
      std::string sWhy = MultSetCheck::SetProblem(data.vSeqSet[k], data.lNumSeq, data.lSeqLen[k],
                                                  data.bAA ? MultSetCheck::kAA : MultSetCheck::kNuc);
      if (sWhy.empty()) sWhy = sSetRefusal[k];
      if (!sWhy.empty()) {
        sStats += fmt::format("\n. Data set: {}\n", k + 1) + "Not analyzed: " + sWhy + "\n";
      } else if (runOnce(k, sErr, sProblem)) {
        sLast = FileUtil::GetFileText(sIn + "_phyml_stats.txt");
        sStats += fmt::format("\n. Data Set: \t{}\n", k + 1) + StatsPart(sLast);
        if (!sProblem.empty()) {
          sProblem = fmt::format("Data set {}: ", k + 1) + sProblem;
          rr.sTreeProblem += (rr.sTreeProblem.empty() ? "" : "\n") + sProblem;
          rr.bTreeNotScored = rr.bTreeNotScored || bFirstTree;
        }
        bFirstTree = false;
        sTrees += marked(FileUtil::GetFileText(sIn + "_phyml_tree.txt"), sProblem);
      } else if (rr.bCancelled) {
        // Cancel stops the series: no later set runs, no file is written.
        rr.sError = sErr;
        return rr;
      } else {
        sStats += fmt::format("\n. Data set: {}\n", k + 1) + sErr + "\n";
      }
    }
    if (sTrees.empty()) {
      rr.sError = "PhyML gave no tree for any data set.\n" + sStats;
      return rr;
    }
    auto b = sLast.find(". Sequence filename");
    if (b != std::string::npos) {
      auto e = sLast.find("oooooooooooooo", b);
      sStats = sLast.substr(0, b) + sStats + "\n" + (e == std::string::npos ? "" : " " + sLast.substr(e));
    }
  }
  std::string sBootTrees, sBootStats;
  if (req.bBootstrap) {
    sBootTrees = FileUtil::GetFileText(sIn + "_phyml_boot_trees.txt");
    sBootStats = FileUtil::GetFileText(sIn + "_phyml_boot_stats.txt");
  }
  if (bCoded) sBootTrees = DecodeNames(sBootTrees, data.sSeqName);
  // The result files are replaced together or not at all: a file that
  // cannot be written or replaced is told (Retry or Cancel), and Cancel
  // leaves every one of them as it was, as a stopped run does.
  {
    PendingFiles pending;
    const auto put = [&](const std::string &sPath, const std::string &sText) {
      return pending.Write(sPath, [&](const std::string &sWritten) { FileUtil::WriteTextFile(sWritten, sText); });
    };
    if (!put(rr.sStatsFile, sStats) || !put(rr.sTreeFile, sTrees) ||
        (req.bBootstrap && (!put(rr.sBootTreeFile, sBootTrees) || !put(rr.sBootStatsFile, sBootStats))) ||
        !pending.Place()) {
      rr.bCancelled = true;
      return rr;
    }
  }
  rr.sOutText = (sLetterNote.empty() ? std::string() : sLetterNote + "\n") +
                (rr.sTreeProblem.empty() ? std::string() : "Warning: " + rr.sTreeProblem + "\n\n") + rr.sStatsFile +
                "\n" + sStats + "\n" + rr.sTreeFile + "\n" + sTrees;
  if (req.bBootstrap)
    rr.sOutText += "\n" + rr.sBootStatsFile + "\n" + sBootStats + "\n" + rr.sBootTreeFile + "\n" + sBootTrees;
  rr.sTreeText = sTrees;
  rr.bOK = true;
  return rr;
}

char RecodeAA(char c) {
  switch (c) {
  case 'S': case 'C': case 'T': case 'N': case 'D': return 'A';
  case 'Q': case 'E': case 'K': case 'R': case 'H': case 'Y': return 'G';
  case 'P': case 'A': case 'G': case 'V': return 'C';
  case 'I': case 'L': case 'M': case 'F': case 'W': return 'U';
  default: return '-';
  }
}

void RecodeAAToFourGroups(std::vector<std::string> &sSeq, std::int32_t lSeqLen) {
  for (auto &s : sSeq) {
    const std::size_t n = std::min(s.size(), static_cast<std::size_t>(std::max(lSeqLen, 0)));
    for (std::size_t i = 0; i < n; ++i) s[i] = RecodeAA(s[i]);
  }
}

} // namespace PhymlRun
