// The DNAML+ dialog's opening, option handlers and running modes.
#include "likelihood/DnamlPlusInternal.h"
#include "likelihood/DnamlPlusSession.h"
#include "likelihood/GammaShape.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <random>

#include "distance/NucFreq.h"
#include "distance/mMLComposite.h"
#include "likelihood/BestNucModel.h"
#include "likelihood/ModelTreeText.h"
#include "platform/Progress.h"
#include "platform/Random.h"
#include "platform/Ui.h"
#include "seqdata/SeqUtil.h"
#include "treebuild/MyNJ.h"
#include "trees/NHTreeRead.h"
#include "trees/NarySupport.h"
#include "trees/NewickLabel.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"
#include "util/mORVAK.h"

namespace DnamlPlus {

using namespace detail;

namespace {

// The gamma shape from baseml's reconstruction of changes on a
// neighbour-joining tree of the composite distances.
// progress (may be null) shows the distances and hears Cancel, which
// stops the baseml run too and raises errCancel.
double DefaultAlpha(const std::vector<std::string> &seq, const std::vector<std::string> &coded, double dTTR,
                    Progress *progress) {
  const auto n = static_cast<std::int32_t>(seq.size());
  const auto L = n ? static_cast<std::int32_t>(seq[0].size()) : 0;
  std::string sTree, sErr;
  std::vector<double> dist;
  double dAlpha = 0;
  const bool bOk = mMLComposite::EstimateGammaAlpha(seq, coded, n, L, dTTR, false, sTree, false, dist, dAlpha,
                                                    progress, sErr, mMLComposite::CancellableRunner(progress));
  if (progress && progress->Cancelled())
    ErrHandler::Raise(ErrHandler::errCancel, "DnamlPlus.EstimateAlpha", "Cancelled by the user.");
  if (!bOk) throw OrvakError(1, "DnamlPlus.EstimateAlpha", sErr);
  return dAlpha;
}

} // namespace

Session::Session(Services services) : svc_(std::move(services)) {
  if (!svc_.estimateAlpha)
    svc_.estimateAlpha = [this](const std::vector<std::string> &seq, const std::vector<std::string> &coded,
                                double dTTR) { return DefaultAlpha(seq, coded, dTTR, pAlphaProgress); };
  if (!svc_.fit) svc_.fit = [](const FitRequest &r, const std::string &s) { return RunBaseml(r, s); };
}

void Session::Load(const SeqData &buffer, Progress *progress) {
  sInfo = "Performing preliminary estimations......";
  tWorkSeq = buffer;
  const std::int32_t n = buffer.lNumSeq;
  std::vector<SeqUtil::ByteSeq> bytes(n);
  for (std::int32_t i = 0; i < n; ++i) {
    std::string s = buffer.sSeq[i].substr(0, buffer.lSeqLen);
    for (char &c : s) {
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (c == 'T') c = 'U';
    }
    bytes[i].assign(s.begin(), s.end());
  }
  std::int32_t L = buffer.lSeqLen;
  SeqUtil::DeleteAmbigSites(bytes, L, n, true, true);
  tWorkSeq.lSeqLen = L;
  sRealName.assign(buffer.sSeqName.begin(), buffer.sSeqName.begin() + n);
  for (std::int32_t i = 0; i < n; ++i) {
    tWorkSeq.sSeq[i].assign(bytes[i].begin(), bytes[i].begin() + std::min<size_t>(bytes[i].size(), L));
    tWorkSeq.sSeqName[i] = "S" + std::to_string(i + 1);
  }
  dPooledFreq.fill(0.25);
  if (L > 0) NucFreq::GetPooledNucFreq(tWorkSeq.sSeq, n, L, dPooledFreq, false); // order A, C, G, U
  bResample = false;
  bBootstrap = true;
  sNumResampleText = "100";
  dTTR = 2;
  bVarRateEnabled = false;
  if (L > 50) {
    std::vector<double> dist, param;
    std::string sRep;
    std::int32_t lNoOverlap = 0;
    try {
      if (mMLComposite::GetMLCompositeDist(tWorkSeq.sSeq, n, L, 0, dist, true, sRep, progress, 100, 100, &param,
                                           lNoOverlap, false) &&
          !param.empty() && param[0] > 0) {
        dTTR = param[0];
        bVarRateEnabled = true;
      }
    } catch (const OrvakError &e) {
      if (e.Number == ErrHandler::errCancel) throw; // the user stopped the opening
      dTTR = 2;
    } catch (const std::exception &) {
      dTTR = 2; // the ratio falls back to 2 and no gamma shape can be estimated
    }
  }
  iRunMode = 0;
  SetRunMode(0);
  bQuickAdd = true;
  bJumble = false;
  sJumbleCaption = "Randomize input order";
  bGlobal = false;
  lCrossGlobal = lCrossLocal = 1;
  NucFreqChosen(0);
  sInfo = "Ready.";
}

void Session::NucFreqChosen(int iPos) {
  if (iPos == 0) {
    for (int i = 0; i < 4; ++i) sFreqCell[i] = StrUtil::FormatDecimals(dPooledFreq[i], 5);
  } else {
    sFreqCell.fill("0.25");
    Info("Please input your own nucleotide frequencies into the list. The default has been set to 0.25 for all.");
  }
}

int Session::RunModeChosen(int iPos) {
  if (iPos == 1 && bJumble) {
    Info(std::string("Warning:  The User-Tree and Jumble options conflict:") + kCrLf +
         "          Jumble adds taxa to a tree in random order;" + kCrLf +
         "          User-tree does not use taxa addition." + kCrLf + "          User-Tree option not selected.");
    return RunModeChosen(0);
  }
  if (iPos == 1 && bResample) {
    Info("Warning:  The User-Tree and Resample options conflict: bootstrapping and jackknifing create new samples "
         "to build trees that should not be constrained by user trees.");
    return RunModeChosen(0);
  }
  if (iPos == 2 && bResample) {
    Info("Warning:  The Restart and Resample options conflict: bootstrapping and jackknifing create new samples to "
         "build trees that should not be constrained by preexisting user trees.");
    return RunModeChosen(0);
  }
  iRunMode = iPos;
  SetRunMode(iPos);
  return iRunMode;
}

bool Session::ResampleClicked(bool bChecked) {
  if (bChecked && tWorkSeq.lNumSeq == 3) {
    Info("You have only three OTUs, i.e., only one possible tree. So all resamplings will produce the same tree.");
    bResample = false;
    return false;
  }
  if (bChecked && iRunMode != 0) {
    Info("Bootstrapping or jackknifing will construct new trees based on resampled data. This conflict with the "
         "User-Tree and Restart options. Please change the Run Mode to 'Search for best tree' before select the "
         "Resampling option.");
    bResample = false;
    bGlobalEnabled = true;
    return false;
  }
  bResample = bChecked;
  if (bResample) {
    bBootstrap = true;
    sNumResampleText = "10";
    bGlobalEnabled = false;
    iNumTree2Keep = 1;
  } else {
    bGlobalEnabled = true;
  }
  return bResample;
}

bool Session::GlobalClicked(bool bChecked) {
  bGlobal = bChecked;
  return bGlobal;
}

bool Session::JumbleClicked(bool bChecked) {
  if (bChecked && bUserTree) {
    Info(std::string("Warning:  The Jumble and User-Tree options conflict:") + kCrLf +
         "          Jumble adds taxa to a tree in random order;" + kCrLf +
         "          User-tree does not use taxa addition." + kCrLf + "          Jumble option not selected.");
    bJumble = false;
    return false;
  }
  bJumble = bChecked;
  if (bJumble) {
    const double u = std::uniform_real_distribution<double>(0.0, 1.0)(Random::Generator());
    iJumbleSeed = 4 * static_cast<std::int32_t>(8191 * u + 1) + 1;
    sJumbleCaption = "Randomize input order with the random seed = " + std::to_string(iJumbleSeed);
  } else {
    sJumbleCaption = "Randomize input order";
  }
  return bJumble;
}

bool Session::UseBranchClicked(bool bChecked) {
  bUseBranch = bChecked;
  if (bChecked && bGlobal) {
    Info(std::string("The global and user-lengths options conflict") + kCrLf +
         "        Global optimizes a starting tree;" + kCrLf + kCrLf +
         "        User-lengths constrain the starting tree." + kCrLf +
         "        To force the use of branch lengths, unselect" + kCrLf + "        the global option.");
    bUseBranch = false;
  }
  return bUseBranch;
}

bool Session::GetAncClicked(bool bChecked) {
  if (bChecked && sUserTree.size() > 1) {
    Info("There are " + std::to_string(sUserTree.size()) +
         " user trees. Only the first tree will be used for reconstructing ancestral states.");
    sUserTree.resize(1);
    sTreeText = sUserTree[0];
  }
  return bChecked;
}

std::string Session::VarRateChecked() {
  if (dAlpha == 0) {
    sInfo = "Building a tree for estimating alpha. Please wait ......";
    try {
      dAlpha = svc_.estimateAlpha(tWorkSeq.sSeq, tWorkSeq.sSeqName, dTTR);
    } catch (const OrvakError &e) {
      // Data whose sites do not vary in rate are told in words.
      if (e.Number == ErrHandler::errCancel) throw;
      dAlpha = 0;
      sInfo = "Ready.";
      Info(mMLComposite::AlphaNotEstimated(e.Description));
      return "";
    }
    sInfo = "Ready.";
  }
  return StrUtil::FormatDecimals(dAlpha, 4);
}

void Session::SetRunMode(int iMode) {
  if (iMode == 0) {
    bTree2KeepVisible = true;
    iNumTree2Keep = 1;
    bUseBranch = false;
    bUseBranchVisible = false;
    bUserTree = false;
    bJumbleEnabled = bGlobalEnabled = bResampleEnabled = true;
    bGetAncVisible = false;
    return;
  }
  if (iMode == 1) {
    if (!ReadUserTreeFile()) {
      // A refused or missing file leaves no trees behind: back to a search.
      iRunMode = 0;
      sUserTree.clear();
      sTreeText.clear();
      SetRunMode(0);
      return;
    }
    bGlobal = false;
    bJumble = false;
    sJumbleCaption = "Randomize input order";
    bGlobalEnabled = bJumbleEnabled = bResampleEnabled = false;
    bGetAncVisible = true;
    bTree2KeepVisible = false;
    return;
  }
  // Mode 2: a partial tree drawn from the star of all sequences.
  bUseBranch = false;
  bUseBranchVisible = false;
  std::string star = "(";
  for (size_t i = 0; i < sRealName.size(); ++i)
    star += (i ? "," : "") + NewickLabel::Quote(sRealName[i]);
  star += ");";
  std::string edited;
  if (!svc_.drawUserTree || !svc_.drawUserTree(star, edited) || edited.find(';') == std::string::npos) {
    Info("No partial tree was drawn.");
    iRunMode = 0;
    SetRunMode(0);
    return;
  }
  std::map<std::string, std::string> toCoded;
  for (size_t i = 0; i < sRealName.size(); ++i) toCoded[sRealName[i]] = tWorkSeq.sSeqName[i];
  sTreeText = ModelTreeText::RenameTips(edited, toCoded);
  sUserTree = {sTreeText};
  bUserTree = false;
  bTree2KeepVisible = true;
  if (!bJumble) JumbleClicked(true);
  bJumbleEnabled = bGlobalEnabled = bResampleEnabled = true;
  bGetAncVisible = false;
}

bool Session::ReadUserTreeFile() {
  const std::string sPath = FileUtil::GetFileNameDlg("Get tree file name", "nhm,dnd,tre", 1,
                                                     mORVAK::objIni().GetDefaultOpenDir(), "");
  if (sPath.empty()) return false;
  // A NEXUS file gives its trees with their names translated.
  std::string text;
  if (std::string why; !NarySupport::NewickText(FileUtil::GetFileText(sPath), text, why)) {
    Ui::MsgBox("The file " + sPath + " does not contain a valid tree: " + why, Ui::vbOKOnly, "Warning");
    return false;
  }
  const std::string mask = NewickLabel::Mask(text);
  const size_t last = mask.rfind(';');
  if (last == std::string::npos) {
    Ui::MsgBox("The file " + sPath + " does not contain a valid tree. Please try another file.", Ui::vbOKOnly,
               "Warning");
    return false;
  }
  text = text.substr(0, last + 1);
  // A length that is no number is told with its tree of the file and its
  // place in that tree as the file writes it.
  if (std::string why; !NHTreeRead::CheckTreesBranchLengths(text, why)) {
    Ui::MsgBox("The file " + sPath + " does not contain a valid tree: " + why, Ui::vbOKOnly, "Warning");
    return false;
  }
  if (const size_t b = mask.find('['); b < last) {
    if (mask.find(']', b) > last) {
      Ui::MsgBox("The file " + sPath + " holds a comment \"[\" without its closing \"]\".", Ui::vbOKOnly, "Warning");
      return false;
    }
    text = NHTreeRead::RemoveTreeComments(text, b + 1);
  }
  auto trees = ModelTreeText::SplitTrees(text);
  // The first checks speak of the whole file and of the first tree; each
  // tree is then checked on its own below.
  {
    std::string all;
    for (const auto &t : trees) all += t;
    const auto tips = ModelTreeText::TipNames(all);
    for (const auto &name : sRealName)
      if (std::find(tips.begin(), tips.end(), name) == tips.end() &&
          all.find(ModelTreeText::SafeTipName(name)) == std::string::npos) {
        Info("Sequence name " + name + " not found in the tree");
        return false;
      }
    if (!trees.empty()) {
      const auto nOTU = static_cast<std::int32_t>(ModelTreeText::TipNames(trees[0]).size());
      if (nOTU != tWorkSeq.lNumSeq) {
        Info("Input tree has " + std::to_string(nOTU) + " OTUs, but there are " + std::to_string(tWorkSeq.lNumSeq) +
             " sequences. The two numbers do not match.");
        return false;
      }
    }
  }
  // Every tree must name every sequence once: a tree that does not would
  // make baseml stop or fit something else than the user meant.
  std::vector<std::string> safe;
  std::map<std::string, std::string> toCoded;
  for (size_t i = 0; i < sRealName.size(); ++i) {
    safe.push_back(ModelTreeText::SafeTipName(sRealName[i]));
    toCoded[safe.back()] = tWorkSeq.sSeqName[i];
    toCoded[sRealName[i]] = tWorkSeq.sSeqName[i];
  }
  std::vector<std::string> coded;
  for (size_t t = 0; t < trees.size(); ++t) {
    std::string c = ModelTreeText::RenameTips(trees[t], toCoded);
    const std::string sCheck = ModelTreeText::CheckTips(c, tWorkSeq.sSeqName, "Tree " + std::to_string(t + 1));
    if (!sCheck.empty()) {
      // Say it with the sequence names.
      std::string msg = ModelTreeText::CheckTips(trees[t], safe, "Tree " + std::to_string(t + 1));
      Info((msg.empty() ? sCheck : msg) + " The trees of the file were not taken.");
      return false;
    }
    // A length written as zero becomes a very short branch.
    c = [&] {
      std::string s = c;
      for (const char *z : {"0000,", "0000)"}) {
        size_t p = 0;
        while ((p = s.find(z, p)) != std::string::npos) {
          s[p + 3] = '1';
          p += 5;
        }
      }
      return s;
    }();
    coded.push_back(c);
  }
  if (coded.empty()) {
    Ui::MsgBox("The file " + sPath + " does not contain a valid tree. Please try another file.", Ui::vbOKOnly,
               "Warning");
    return false;
  }
  sUserTree = coded;
  sTreeText.clear();
  for (const auto &c : coded) sTreeText += c + kCrLf;
  bUserTree = true;
  bUseBranch = false;
  bUseBranchVisible = sTreeText.find(':') != std::string::npos;
  return true;
}

} // namespace DnamlPlus
