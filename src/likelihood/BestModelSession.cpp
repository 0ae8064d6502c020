#include "likelihood/BestModelSession.h"

#include "likelihood/GammaShape.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "distance/mMLComposite.h"
#include "likelihood/ModelTreeText.h"
#include "platform/Progress.h"
#include "platform/SpanProgress.h"
#include "platform/Ui.h"
#include "seqdata/SeqUtil.h"
#include "treebuild/MultSetCheck.h"
#include "trees/NarySupport.h"
#include "trees/Phylogeny.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"
#include "util/mORVAK.h"

namespace BestModel {

namespace {

const char *const kCrLf = "\r\n";

void Info(const std::string &s) { Ui::MsgBox(s, Ui::vbInformation); }

std::string Trim(const std::string &s) {
  const size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

} // namespace

std::int32_t KeepResolvedSites(const std::vector<std::string> &seq, std::int32_t n, std::int32_t L,
                               std::vector<std::string> &out) {
  std::vector<SeqUtil::ByteSeq> bytes(n);
  for (std::int32_t i = 0; i < n; ++i) {
    std::string s = seq[i].substr(0, L);
    for (char &c : s) {
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (c == 'T') c = 'U';
    }
    bytes[i].assign(s.begin(), s.end());
  }
  std::int32_t newLen = L;
  SeqUtil::DeleteAmbigSites(bytes, newLen, n, true, true);
  out.clear();
  for (auto &b : bytes) out.emplace_back(b.begin(), b.begin() + std::min<size_t>(b.size(), newLen));
  return newLen;
}

const char *const kIndelQuestion =
    "This function does not use information in indels: sites with gaps are left out, so sequences that differ "
    "only in indels become identical, and an analysis of such sequences gives unpredictable output. You are "
    "advised to check first whether some of your sequences differ only in indels and, if so, to keep one of each "
    "such set (Sequences|Delete duplicate sequences removes sequences that are identical) before running this "
    "function.";

bool GoOnDespiteIndels() {
  return Ui::Choose(kIndelQuestion, "Indels", {"Go on", "Stop and check the sequences"}, 0, 1, Ui::vbQuestion) == 0;
}

bool CheckBuffer(const SeqData &seq) {
  if (seq.lNumSeq == 0) {
    Info("There is no sequence to test the molecular clock hypothesis.");
    return false;
  }
  if (seq.sSeqType == "AA") {
    Info("This test is used only for nucleotide sequences, but the sequences in the buffer are amino acid "
         "sequences.");
    return false;
  }
  if (!seq.bAligned) {
    Info(std::string("Please align the sequences first by clicking") + kCrLf + kCrLf +
         "  Alignment|MAFFT (nuc, AA, and codon alignment)");
    return false;
  }
  if (seq.lNumSeq < 3) {
    // Three sequences make the smallest unrooted tree.
    Info("You must have at least three sequences to make a tree.");
    return false;
  }
  return GoOnDespiteIndels();
}

std::optional<std::string> CommandResult(bool bOk, const std::string &sOut, const std::string &sErr) {
  if (bOk)
    return sOut + kCrLf + kCrLf +
           "The models were fitted by baseml of the PAML package (Ziheng Yang, Mol. Biol. Evol. 24:1586-1591, "
           "2007)." +
           kCrLf;
  if (!sErr.empty()) Ui::MsgBox(sErr, Ui::vbExclamation);
  return std::nullopt;
}

Session::Session(Services services) : svc_(std::move(services)) {
  if (!svc_.estimateAlpha)
    svc_.estimateAlpha = [this](const std::vector<std::string> &seq, const std::vector<std::string> &coded,
                                const std::string &sTree, double dKappa) {
      Progress *const p = pAlphaProgress;
      try {
        return mMLComposite::EstimateGammaAlphaOnTree(seq, coded, sTree, dKappa, mMLComposite::CancellableRunner(p));
      } catch (const OrvakError &) {
        // A run stopped by Cancel is no failed estimate.
        if (p && p->Cancelled()) ErrHandler::Raise(ErrHandler::errCancel, "BestModel", "Cancelled by the user.");
        throw;
      }
    };
  if (!svc_.testNucModels)
    svc_.testNucModels = [](const std::vector<std::string> &seq, const std::vector<std::string> &coded,
                            const std::vector<std::string> &names, std::int32_t n, std::int32_t L, double dKappa,
                            double dAlpha, std::string &sTree, std::string &sOut, std::string &sErr,
                            bool bKeep, Progress *progress) {
      BestNucModel::RunOptions opt;
      opt.progress = progress;
      return BestNucModel::TestNucModels(seq, coded, names, n, L, dKappa, dAlpha, sTree, sOut, sErr, bKeep, &opt);
    };
}

void Session::LoadSingle(const std::vector<std::string> &seq, const std::vector<std::string> &names, std::int32_t n,
                         std::int32_t L, Progress *progress) {
  bMult = false;
  lNumSeq = n;
  sSeqName.assign(names.begin(), names.begin() + n);
  sCodedName.clear();
  for (std::int32_t i = 0; i < n; ++i) sCodedName.push_back(kOTUPrefix + std::to_string(i + 1));
  lSeqLen = KeepResolvedSites(seq, n, L, sSeq);
  // Starting kappa: the F84 expected transition/transversion ratio of the
  // composite likelihood distances; 2 when that cannot be had.
  dKappa = 2;
  if (lSeqLen > 0) {
    std::vector<double> dist, param;
    std::string sRep;
    std::int32_t lNoOverlap = 0;
    try {
      if (mMLComposite::GetMLCompositeDist(sSeq, n, lSeqLen, 0, dist, true, sRep, progress, 100, 100, &param,
                                           lNoOverlap, false) &&
          !param.empty() && param[0] > 0)
        dKappa = param[0];
    } catch (const OrvakError &e) {
      if (e.Number == ErrHandler::errCancel) throw; // the user stopped the opening
      dKappa = 2;
    } catch (const std::exception &) {
      dKappa = 2;
    }
  }
}

void Session::LoadMult(const SeqMultData &mult) {
  bMult = true;
  mult_ = &mult;
  lNumSeq = mult.lNumSeq;
  sSeqName = mult.sSeqName;
  sCodedName.clear();
  for (std::int32_t i = 0; i < lNumSeq; ++i) sCodedName.push_back(kOTUPrefix + std::to_string(i + 1));
  dKappa = 3;
}

std::vector<std::string> Session::SetTrees() const {
  // A tree from a file serves every set.
  if (bUserTreeSelected) {
    const auto all = ModelTreeText::SplitTrees(sNHTree);
    const std::size_t nSet = mult_ ? static_cast<std::size_t>(std::max(mult_->NumSet, 0)) : 0;
    return std::vector<std::string>(nSet, all.empty() ? sNHTree : all[0]);
  }
  return ModelTreeText::TreeLines(sNHTree);
}

void Session::CodeNames(std::string &sTree) const {
  // The names as they are (bare or quoted), or as older files wrote them;
  // whole tip names only, in one pass.
  std::map<std::string, std::string> toCoded;
  for (std::int32_t i = lNumSeq; i-- > 0;)
    toCoded[ModelTreeText::SafeTipName(sSeqName[i])] = sCodedName[i];
  for (std::int32_t i = lNumSeq; i-- > 0;)
    toCoded[sSeqName[i]] = sCodedName[i];
  sTree = ModelTreeText::RenameTips(sTree, toCoded);
}

void Session::NewTree() {
  std::int16_t status = 1;
  std::string sRep, sErrText, sTree;
  if (bMult) {
    if (svc_.runDistAlignMult) svc_.runDistAlignMult(status, sRep, sErrText, sTree);
  } else if (svc_.runDistAligned) {
    svc_.runDistAligned(status, sSeq, sSeqName, lNumSeq, lSeqLen, sRep, sErrText, sTree);
  }
  bEvalBranchEnabled = true;
  bNewTreeSelected = true;
  if (status == 0) {
    if (bMult) {
      // One line per data set, in their order; a set that gave no tree
      // keeps its empty line, so that every other set meets its own tree.
      std::string coded;
      for (std::string t : ModelTreeText::TreeLines(sTree)) {
        if (!t.empty()) CodeNames(t);
        coded += t + kCrLf;
      }
      sNHTree = coded;
    } else {
      CodeNames(sTree);
      sNHTree = sTree;
    }
  } else if (status == 1) {
    Info("Tree construction is cancelled");
  } else {
    Info(std::string("Error:") + kCrLf + sRep + (sErrText.empty() ? "" : kCrLf + sErrText));
  }
}

bool Session::UserTree() {
  bEvalBranchEnabled = true;
  bUserTreeSelected = true;
  const std::string sPath =
      FileUtil::GetFileNameDlg("Open tree file", "dnd,tre,mrc,nhm", 1, mORVAK::objIni().GetDefaultOpenDir(), "");
  std::string sText = sPath.empty() ? std::string() : FileUtil::GetFileText(sPath);
  sText = Trim(sText);
  std::uint8_t kind = 0;
  std::string sTree, sErrText;
  bool bNoLen = false, bLabels = false;
  if (!NarySupport::GetNHTreeFromText(kind, sText, sTree, bNoLen, sErrText, true, bLabels)) {
    Info(sErrText.empty() ? "No tree found in the file." : sErrText);
    bUserTreeSelected = false;
    return false;
  }
  if (bNoLen) bEvalBranchChecked = true;
  // Every sequence once, nothing else: the file's tree is checked before the
  // editor opens, and the edited tree again, so that the user learns which
  // names do not match before anything runs. The check is made on the coded
  // tree (so that every form of a name counts) and told with the names.
  const auto tipProblem = [&](const std::string &sCheckTree) {
    std::string sCoded = sCheckTree;
    CodeNames(sCoded);
    std::string sMsg = ModelTreeText::CheckTips(sCoded, sCodedName, "The tree");
    if (!sMsg.empty()) {
      std::vector<std::string> names(sSeqName.begin(), sSeqName.begin() + lNumSeq);
      Phylogeny::DecodeOTUNames(lNumSeq, sMsg, names, false, -1, kOTUPrefix, false);
    }
    return sMsg;
  };
  if (const std::string sMsg = tipProblem(sTree); !sMsg.empty()) {
    Info(sMsg + kCrLf + kCrLf + "The tree in " + sPath + " must name each sequence of the data once.");
    bUserTreeSelected = false;
    return false;
  }
  std::string sOutTree;
  bool bRooted = false;
  if (!svc_.drawUserTree || !svc_.drawUserTree(sTree, sOutTree, bRooted)) {
    Info("Tree not exported.");
    bUserTreeSelected = false;
    return false;
  }
  if (bRooted || ModelTreeText::IsRooted(sOutTree)) {
    Info("The tree is rooted. For evaluating substitution models you should use an unrooted tree.");
    bUserTreeSelected = false;
    return false;
  }
  if (const std::string sMsg = tipProblem(sOutTree); !sMsg.empty()) {
    Info(sMsg);
    bUserTreeSelected = false;
    return false;
  }
  std::string sCoded = sOutTree;
  CodeNames(sCoded);
  sNHTree = sCoded;
  bTreeOptionsEnabled = false;
  return true;
}

bool Session::VarRateChecked() {
  if (dAlpha == 0) {
    if (sNHTree.find(';') == std::string::npos) {
      Info("You need to first create or retrieve a tree in the dialog");
      return false;
    }
    sInfo = "Building a tree for estimating alpha. Please wait ......";
    std::vector<std::string> seq = sSeq;
    std::string sTree = sNHTree;
    if (bMult && mult_ && !mult_->vSeqSet.empty()) {
      // A batch holds no sequences of its own: the first data set that has
      // a tree (all of them, for a tree from a file) stands for all, on
      // its own tree.
      const auto lines = SetTrees();
      std::size_t k = 0;
      while (k < lines.size() && k + 1 < mult_->vSeqSet.size() && lines[k].empty()) ++k;
      seq = mult_->vSeqSet[k];
      if (k < lines.size() && !lines[k].empty()) sTree = lines[k];
    }
    try {
      dAlpha = svc_.estimateAlpha(seq, sCodedName, ModelTreeText::SplitTrees(sTree).empty()
                                                        ? sTree
                                                        : ModelTreeText::SplitTrees(sTree)[0],
                                  dKappa);
    } catch (const OrvakError &e) {
      // Data whose sites do not vary in rate are told in words.
      if (e.Number == ErrHandler::errCancel) throw;
      dAlpha = 0;
      sInfo = "Ready.";
      Info(mMLComposite::AlphaNotEstimated(e.Description));
      return false;
    }
    sInfo = "Ready.";
  }
  return true;
}

std::string Session::AlphaText() const { return StrUtil::FormatDecimals(dAlpha, 4); }

bool Session::Go(bool bEvalBranch, bool bVarRate, const std::string &sAlphaText, Progress *progress) {
  if (Trim(sNHTree).empty()) {
    Info("You should select 'New tree' or 'Tree from tree file' to obtain an unrooted tree first.");
    return false;
  }
  bool bKeep = false;
  if (!bEvalBranch) {
    if (sNHTree.find(':') == std::string::npos) {
      Info("The tree(s) in ORVAK has no branch lengths");
      return false;
    }
    bKeep = true;
  }
  double alpha = 0;
  if (bVarRate) {
    if (!StrUtil::ReadNumber(sAlphaText, alpha)) {
      Info("The value for alpha is not a number.");
      return false;
    }
    if (alpha < 0) {
      Info("Input value for alpha is smaller than 0 which is invalid.");
      return false;
    }
  }
  sOut.clear();
  sErr.clear();
  if (!bMult) {
    std::string sTree = ModelTreeText::SplitTrees(sNHTree).empty() ? sNHTree : ModelTreeText::SplitTrees(sNHTree)[0];
    bDone = svc_.testNucModels(sSeq, sCodedName, sSeqName, lNumSeq, lSeqLen, dKappa, alpha, sTree, sOut, sErr,
                               bKeep, progress);
    return true;
  }
  // Several data sets: one tree for all (from a file) or one per set.
  const auto trees = SetTrees();
  const std::int32_t nSet = mult_ ? mult_->NumSet : 0;
  if (progress) progress->SetRange(0, nSet);
  std::string all;
  std::int32_t nDone = 0;
  for (std::int32_t i = 0; i < nSet; ++i) {
    std::string sTree = static_cast<size_t>(i) < trees.size() ? trees[i] : std::string();
    std::string out, err;
    all += "Output for data set #" + std::to_string(i + 1) + kCrLf + kCrLf;
    const auto &set = mult_->vSeqSet[i];
    const std::int32_t L0 = i < static_cast<std::int32_t>(mult_->lSeqLen.size()) ? mult_->lSeqLen[i] : 0;
    // A set of gaps, or one whose sequences never all hold a base at one
    // site, is named with its reason; the others go on.
    std::vector<std::string> seqs;
    std::int32_t L = 0;
    std::string sWhy = MultSetCheck::SetProblem(set, lNumSeq, L0, MultSetCheck::kNuc);
    if (sWhy.empty()) {
      // baseml leaves out every site with a gap or an ambiguous base, so
      // the sample size of AICc and BIC is the number of the other sites.
      L = KeepResolvedSites(set, lNumSeq, L0, seqs);
      if (L == 0) sWhy = "No site of the data set has A, C, G or U in every sequence.";
    }
    if (!sWhy.empty()) {
      all += "Not analysed: " + sWhy + kCrLf + kCrLf;
    } else if (sTree.empty()) {
      all += std::string("No tree for this data set.") + kCrLf + kCrLf;
    } else {
      bool ok = false;
      try {
        // The set's fits fill its share of the bar; Cancel stops them all.
        std::optional<SpanProgress> share;
        if (progress) share.emplace(*progress, i, 1);
        ok = svc_.testNucModels(seqs, sCodedName, sSeqName, lNumSeq, L, dKappa, alpha, sTree, out, err, bKeep,
                                share ? &*share : nullptr);
      } catch (const OrvakError &e) {
        if (e.Number == ErrHandler::errCancel) throw;
        err = e.Description;
      }
      // The reason stands under the heading, so a failed set is not taken
      // for an empty one.
      all += ok ? out : "Not analysed: " + err + kCrLf + kCrLf;
      nDone += ok ? 1 : 0;
    }
    if (progress) progress->SetValue(i + 1);
  }
  if (nDone == 0 && nSet > 0) {
    // Nothing to show but the reasons: they are told, the dialog stays.
    if (progress) progress->SetValue(0);
    Info("No data set could be analysed." + std::string(kCrLf) + kCrLf + all);
    return false;
  }
  if (progress) progress->SetValue(0);
  sOut = all;
  bDone = true;
  return true;
}

} // namespace BestModel
