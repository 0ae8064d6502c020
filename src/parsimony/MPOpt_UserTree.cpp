// User trees: the work file of the trees from a file or of every rooted
// tree, their evaluation with the tests of their lengths, and EvalOne for
// the tree editor. Work files live in private folders of the program's own
// temporary folder and are removed once read.
#include "parsimony/MPOpt.h"
#include "parsimony/MPOptInternal.h"

#include "parsimony/DNAPars.h"
#include "parsimony/ParsEval.h"
#include "platform/Progress.h"
#include "platform/TempDir.h"
#include "platform/Ui.h"
#include "trees/ListTree.h"
#include "trees/NHTreeRead.h"
#include "trees/NarySupport.h"
#include "trees/NewickLabel.h"
#include "trees/Phylogeny.h"
#include "trees/Topology.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>

namespace MPOpt {

using namespace detail;

namespace {

// The listing of every rooted tree measures its progress in characters
// written, against a guess of 10n - 4 a tree; a tree of n tips takes
// exactly n tips, 2(n - 1) parentheses, a comma between siblings from 10
// tips on, and ";" with a line break. The bar is given that total, so that
// it runs to its end (and a Cancel past its middle is a Cancel in the
// middle of the work).
class TreeListBar : public Progress {
public:
  TreeListBar(Progress &outer, std::int32_t n, double dNumTree)
      : outer_(outer), lTotal_(static_cast<std::int64_t>(dNumTree * (n + 2.0 * (n - 1) + (n >= 10 ? n - 1 : 0) + 2))) {}
  void SetMin(std::int64_t v) override { outer_.SetMin(v); }
  void SetMax(std::int64_t) override { outer_.SetMax(lTotal_); }
  void SetValue(std::int64_t v) override { outer_.SetValue(v); }
  bool Cancelled() override { return outer_.Cancelled(); }

private:
  Progress &outer_;
  std::int64_t lTotal_;
};

// A new work file "<folder>/usertrees.nhm" holding the count and the trees.
std::string WriteWorkFile(const std::string &sPrefix, std::int64_t lCount, const std::string &sTrees) {
  const std::string sFile = TempDir::NewRunFolder(sPrefix) + "/usertrees.nhm";
  FileUtil::WriteTextFile(sFile, std::to_string(lCount) + CRLF + sTrees);
  return sFile;
}

void RemoveWorkFile(const std::string &sFile) {
  std::error_code ec;
  std::filesystem::remove_all(std::filesystem::path(sFile).parent_path(), ec);
}

std::string CountText(double d) { return StrUtil::FormatGeneral(d); }

// The evaluation call on a work file.
struct EvalCall {
  std::vector<double> se, z, minus, step;
  std::vector<std::int32_t> SiteStep;
  double dSteps = 0;
  std::int32_t N = 0;
  bool bCancelled = false;
};

EvalCall Evaluate(const std::vector<std::string> &sSeq, std::int32_t n, std::int32_t L, const Options &o,
                  const std::string &sFile, const char *sWho, Progress *progress = nullptr) {
  EvalCall c;
  const std::string sNameBlock = MakeNameBlock(PlaceholderNames(n), n, DNAPars::kNameWidth);
  std::string sBlock = MakeSeqBlockFromBytes(sSeq, n, L);
  if (L < 10)
    sBlock.append(static_cast<std::size_t>(10) * n, ' ');
  DNAPars::Settings st;
  st.progress = progress;
  if (progress)
    st.cancelled = [progress] { return progress->Cancelled(); };
  std::int32_t lTextLen = 0;
  const std::int32_t status =
      DNAPars::DNAParsDLLWithProgress(o.OutGroupOpt, o.OutGroupNum, 0, 1, sBlock, sNameBlock, n, L, 1, sFile, c.se,
                                      c.z, c.minus, c.step, 1, c.SiteStep, c.dSteps, c.N, lTextLen,
                                      progress ? 1 : 0, &st);
  if (status == DNAPars::kCancelled) {
    c.bCancelled = true;
  } else if (status != DNAPars::kOK) {
    RemoveWorkFile(sFile);
    ErrHandler::Raise(ErrHandler::errOwnCheck, sWho, st.sError);
  }
  return c;
}

// The listed trees of a long work file: the trees of the given numbers
// (0-based), in the order asked, one a line with its number and steps.
std::string ShortestTrees(const std::string &sText, const std::vector<std::int32_t> &shown,
                          const std::vector<double> &step, std::int32_t n, const std::vector<std::string> &sNames) {
  std::vector<std::pair<std::int32_t, std::size_t>> want; // tree number, line of the listing
  for (std::size_t r = 0; r < shown.size(); ++r)
    want.emplace_back(shown[r], r);
  std::sort(want.begin(), want.end());
  std::vector<std::string> trees(shown.size());
  std::size_t from = sText.find_first_of("\r\n"), next = 0;
  for (std::int32_t t = 0; from != std::string::npos && next < want.size(); ++t) {
    const std::size_t semi = sText.find(';', from);
    if (semi == std::string::npos)
      break;
    if (want[next].first == t) {
      const std::size_t b = sText.find_first_not_of(" \t\r\n", from);
      trees[want[next].second] = sText.substr(b, semi + 1 - b);
      ++next;
    }
    from = semi + 1;
  }
  std::string sList;
  for (const std::string &t : trees)
    sList += t + "\n";
  std::vector<std::string> names = sNames;
  Phylogeny::DecodeOTUNames(n, sList, names, true, static_cast<std::int32_t>(shown.size()), kOTUPrefix);
  std::string s = "The " + std::to_string(shown.size()) + " shortest trees (numbered in the order of the list):" + CRLF +
                  "    Tree   Steps" + CRLF;
  std::size_t at = 0;
  for (std::size_t r = 0; r < shown.size(); ++r) {
    const std::size_t eol = sList.find('\n', at);
    const auto t = static_cast<std::size_t>(shown[r]);
    s += StrUtil::FormatNumWidth(static_cast<double>(t + 1), 8, 0) + StrUtil::FormatNumWidth(step[t], 8, 0) + "  " +
         sList.substr(at, eol - at) + CRLF;
    at = eol + 1;
  }
  return s;
}

// How many trees have each length.
std::string LengthCounts(const std::vector<double> &step) {
  std::map<double, std::int64_t> counts;
  for (double d : step)
    ++counts[d];
  std::string s = "Number of trees of each length:" + CRLF + "   Steps      Trees" + CRLF;
  for (const auto &[d, k] : counts)
    s += StrUtil::FormatNumWidth(d, 8, 0) + StrUtil::FormatNumWidth(static_cast<double>(k), 11, 0) + CRLF;
  return s;
}

} // namespace

std::int32_t PrepareTreesFromFile(const SeqData &tSeqMP, const std::string &sPath, std::int32_t &NumUserTree,
                                  std::string &sUserTreeFile) {
  const std::string sText = FileUtil::GetFileText(sPath);
  std::string sWhy;
  // The whole file first: a comment that never closes (a tree after its
  // "[" is inside it), a "]" that closes none, a tree nested too deeply; a
  // NEXUS file gives its trees with their names translated.
  std::string s;
  if (std::int32_t k = 0; !NHTreeRead::CheckTreesBranchLengths(sText, sWhy, &k) ||
                          !NarySupport::NewickText(sText, s, sWhy)) {
    Ui::MsgBox("Tree " + std::to_string(std::max(k, 1)) + " in the file " + sPath + " cannot be evaluated: " + sWhy,
               Ui::vbOKOnly, "Error!");
    return 1;
  }
  const std::size_t open = NewickLabel::Mask(s).find('(');
  const std::string sNoTree = "There is no valid tree in the file: " + sPath + ". Please check.";
  if (open == std::string::npos) {
    Ui::MsgBox(sNoTree, Ui::vbOKOnly, "Error!");
    return 1;
  }
  s = s.substr(open);
  // The lengths are not used, but a typo in one says the file is not the
  // tree it seems: told with its place in the tree as the file writes it.
  if (std::int32_t k = 0; !NHTreeRead::CheckTreesBranchLengths(s, sWhy, &k)) {
    Ui::MsgBox("Tree " + std::to_string(k) + " in the file " + sPath + " cannot be evaluated: " + sWhy,
               Ui::vbOKOnly, "Error!");
    return 1;
  }
  // Blanks go, except those of quoted names ('Homo sapiens' is the
  // sequence Homo sapiens, not Homosapiens).
  const std::size_t bracket = NewickLabel::Mask(s).find('[');
  if (bracket != std::string::npos)
    s = NHTreeRead::RemoveTreeComments(s, bracket + 1);
  else
    s = NewickLabel::RemoveBlanks(s);
  const std::string mask = NewickLabel::Mask(s);
  if (mask.find(';') == std::string::npos) {
    Ui::MsgBox(sNoTree, Ui::vbOKOnly, "Error!");
    return 1;
  }
  // Every tree is checked: rooted, and each sequence a tip exactly once.
  const std::int32_t n = tSeqMP.lNumSeq;
  const ParsEval::NameIndex index = ParsEval::IndexNames(tSeqMP.sSeqName, n);
  std::int32_t N = 0;
  std::size_t from = 0;
  std::string sTrees; // one tree a line
  for (std::size_t semi = mask.find(';'); semi != std::string::npos; semi = mask.find(';', from)) {
    const std::string sTree = s.substr(from, semi + 1 - from);
    sTrees += sTree + CRLF;
    from = semi + 1;
    ++N;
    if (!NHTreeRead::IsRootedTree(sTree)) {
      Ui::MsgBox(N == 1 ? "The trees are unrooted. DNAMP takes only rooted trees."
                        : "Tree " + std::to_string(N) + " in the file is unrooted. DNAMP takes only rooted trees.",
                 Ui::vbInformation);
      return 1;
    }
    ParsEval::Shape shape;
    std::string sErr;
    if (!ParsEval::ReadShape(sTree, index, n, shape, sErr)) {
      Ui::MsgBox("Tree " + std::to_string(N) + " in the file " + sPath + " cannot be evaluated: " + sErr,
                 Ui::vbOKOnly, "Error!");
      return 1;
    }
  }
  if (from < s.size()) {
    Ui::MsgBox("The text after tree " + std::to_string(N) + " in the file " + sPath + " does not end with \";\".",
               Ui::vbOKOnly, "Error!");
    return 1;
  }
  Phylogeny::CodeOTUNames(sTrees, tSeqMP.sSeqName, n, true, kOTUPrefix);
  NumUserTree = N;
  sUserTreeFile = WriteWorkFile("mp_usertrees", N, sTrees);
  return 0;
}

bool PrepareAllTrees(const SeqData &tSeqMP, std::int32_t &NumUserTree, std::string &sUserTreeFile,
                     Progress *progress) {
  const std::int32_t n = tSeqMP.lNumSeq;
  const double R = Topology::GetNumRootedTree(n);
  const std::string sHead = "You have " + std::to_string(n) + " OTUs and " + CountText(R) + " rooted trees.";
  if (n >= 10) {
    Ui::MsgBox(sHead + " It is impossible for ORVAK to evaluate so many trees within a reasonable period. Please "
                       "delete a few species that are not particularly important to your phylogenetic analysis.",
               Ui::vbOKOnly, "Sorry");
    return false;
  }
  if (n >= 8 && Ui::MsgBox(sHead + " Evaluating all of them takes a while. Do you wish to evaluate all " +
                               CountText(R) + " rooted trees?",
                           Ui::vbYesNo | Ui::vbQuestion, "Warning!") != Ui::vbYes)
    return false;
  std::string sTrees;
  std::optional<TreeListBar> bar;
  if (progress)
    bar.emplace(*progress, n, R);
  ListTree::ListTrees(n, 1, R, sTrees, bar ? &*bar : nullptr);
  if (sTrees.empty())
    return false;
  ListTree::TreeCodeToNewick(sTrees);
  // The listing names tip i "S" + i; the entry knows the sequences by their
  // placeholder names.
  std::vector<std::string> sTips(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i)
    sTips[static_cast<std::size_t>(i)] = "S" + std::to_string(i);
  Phylogeny::CodeOTUNames(sTrees, sTips, n, true, kOTUPrefix);
  NumUserTree = static_cast<std::int32_t>(R);
  sUserTreeFile = WriteWorkFile("mp_alltrees", NumUserTree, sTrees);
  return true;
}

void RunMPUserTree(const SeqData &tSeqMP, const Options &o, std::string &sUserTreeFile, Result &res,
                   const Hooks &hooks) {
  if (sUserTreeFile.empty() || !FileUtil::FileExists(sUserTreeFile))
    ErrHandler::Raise(ErrHandler::errOwnCheck, "RunMPUserTree", "No user trees have been chosen.");
  const std::int32_t n = tSeqMP.lNumSeq, L = tSeqMP.lSeqLen;
  EvalCall c = Evaluate(tSeqMP.sSeq, n, L, o, sUserTreeFile, "RunMPUserTree", hooks.progress);
  if (c.bCancelled) {
    RemoveWorkFile(sUserTreeFile);
    sUserTreeFile.clear();
    return;
  }
  std::string sText = FileUtil::GetFileText(sUserTreeFile);
  RemoveWorkFile(sUserTreeFile);
  sUserTreeFile.clear();
  if (c.N <= kMaxSNKTrees) {
    std::vector<std::string> names = tSeqMP.sSeqName;
    Phylogeny::DecodeOTUNames(n, sText, names, true, c.N, kOTUPrefix);
    sText.erase(sText.find_last_not_of(" \t\r\n") + 1);
  } else {
    // Every tree was evaluated; the report names the shortest ones.
    std::vector<std::int32_t> shown = RankTrees(c.step);
    shown.resize(static_cast<std::size_t>(kMaxSNKTrees));
    sText = ShortestTrees(sText, shown, c.step, n, tSeqMP.sSeqName) + CRLF + LengthCounts(c.step);
    sText.erase(sText.find_last_not_of(" \t\r\n") + 1);
  }
  if (hooks.hide)
    hooks.hide();
  const std::string sN = std::to_string(c.N);
  std::string sOut = "Phylogenetic analysis using the maximum-parsimony method" + CRLF + CRLF + "Evaluating " + sN +
                     " user trees." + CRLF + sN + " ROOTED trees evaluated:" + CRLF + sText + CRLF + CRLF;
  if (c.N == 1) {
    sOut += "Tree length = " + StrUtil::FormatGeneral(c.dSteps) + CRLF;
  } else {
    std::string sTest;
    if (c.N == 2)
      TempletonTest(c.step, c.minus, c.se, c.z, c.N, sTest);
    else
      SNKTest(c.step, c.se, c.N, sTest);
    sOut += sTest;
  }
  res.sOut = sOut;
  res.bHasMultTree = c.N > 1;
  res.bDone = true;
}

bool EvalOne(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName, std::int32_t lNumSeq,
             std::int32_t lSeqLen, std::int32_t OutGroupOpt, std::int32_t OutGroupNum, const std::string &sTree,
             double &NumStep, double &CI, double &RI, double &RC) {
  const std::int32_t n = lNumSeq, L = lSeqLen;
  std::string sCoded = sTree;
  Phylogeny::CodeOTUNames(sCoded, sName, n, true, kOTUPrefix);
  const std::string sFile = WriteWorkFile("mp_evalone", 1, sCoded);
  Options o;
  o.OutGroupOpt = OutGroupOpt;
  o.OutGroupNum = OutGroupNum;
  const EvalCall c = Evaluate(sSeq, n, L, o, sFile, "EvalOne");
  RemoveWorkFile(sFile);
  NumStep = c.dSteps;
  std::int32_t lInf = 0;
  if (!GetCIRI(SiteTable(sSeq, n, L), n, L, c.SiteStep, CI, RI, RC, lInf)) {
    Ui::MsgBox("The tree has " + StrUtil::FormatGeneral(NumStep) +
                   " steps. No site is parsimony-informative: CI, RI and RC are not defined.",
               Ui::vbInformation);
    return false;
  }
  return true;
}

} // namespace MPOpt
