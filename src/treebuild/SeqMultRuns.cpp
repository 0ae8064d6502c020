#include "treebuild/SeqMultRuns.h"

#include "platform/Ui.h"
#include "seqdata/SeqData.h"
#include "treebuild/ConsensusCaption.h"
#include "treebuild/MultSetTreesInternal.h"
#include "trees/TreePlotPort.h"
#include "util/FileUtil.h"
#include "util/FormatMatrix.h"
#include "util/StrUtil.h"
#include "util/mORVAK.h"

#include <clocale>
#include <cstdio>
#include <utility>

namespace SeqMultRuns {

using namespace DistTree;

namespace {

constexpr const char *kCrLf = "\r\n";

const char *kLogDetNote =
    "(Please read 'Gu, X. and W.-H. Li. 1996. Bias-corrected paralinear and LogDet distances and tests of molecular "
    "clocks and phylogenies under nonstationary nucleotide frequencies. Mol. Biol. Evol. 13:1375-1383' for subtle "
    "differences in computation between LogDet and Lake94 distances among different programs.)";

TreeMethodData ToMethod(const MultTreeMethodData &m) {
  TreeMethodData t;
  t.bNJJumble = m.bNJJumble;
  t.lInitialTree = m.lInitialTree;
  t.lBranchSwap = m.lBranchSwap;
  t.lTreeEval = m.lTreeEval;
  t.bFitchJumble = m.bFitchJumble;
  t.iNumJumble = m.iNumJumble;
  t.bFitchGlobal = m.bFitchGlobal;
  t.bUPGMAJumble = m.bUPGMAJumble;
  t.lOutgroup = m.lOutgroup;
  t.iMethod = m.iMethod;
  t.sMethod = MethodName(m.iMethod);
  return t;
}

DistParamData ToDist(const DistChoiceData &d) {
  DistParamData p;
  p.iDistIndex = d.iDistIndex;
  p.dAlpha = d.dAlpha > 0 ? d.dAlpha : 0;
  p.dKsKaWeight = d.dKsKaWeight;
  p.sDistName = d.sDistName;
  p.bExcludeAmbi = true; // '?' left out, the other ambiguity codes used
  return p;
}

bool HasDistances(std::int16_t iReqKind) { return iReqKind == kNuc || iReqKind == kAA || iReqKind == kCod; }

bool DataReady(std::string &sWhy) {
  if (tSeqMult.lNumSeq < 3 || tSeqMult.NumSet < 1 ||
      static_cast<std::int32_t>(tSeqMult.vSeqSet.size()) < tSeqMult.NumSet) {
    sWhy = "There are no data sets of three or more sequences.";
    return false;
  }
  return true;
}

std::string Failures(const std::vector<MultSetTrees::SetOutcome> &sets, const char *sWhat) {
  std::string s;
  for (std::size_t k = 0; k < sets.size(); ++k)
    if (!sets[k].bOk)
      s += "Data set " + std::to_string(k + 1) + " gave no " + sWhat + ": " + sets[k].sErr + kCrLf;
  return s;
}

// Where the matrices go: beside the data file when nothing is there or
// the user agrees to replace it, otherwise where the user says.
std::string MatrixFile() {
  if (!mORVAK::sCurFile.empty()) {
    const std::string sPath = FileUtil::StripFileExt(mORVAK::sCurFile, true) + ".dis";
    if (!FileUtil::FileExists(sPath))
      return sPath;
    if (Ui::MsgBox("The file " + sPath + " already exists. Do you want to replace it?", Ui::vbYesNo + Ui::vbQuestion) ==
        Ui::vbYes)
      return sPath;
  }
  return FileUtil::GetFileNameDlg("Distance matrix file", "dis", 2, mORVAK::objIni().GetDefaultSaveDir(), "");
}

} // namespace

std::string ShortNum(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", v);
  std::string s = buf;
  // The C library's decimal point, whatever the locale.
  const char *dp = std::localeconv()->decimal_point;
  if (dp && *dp && *dp != '.')
    for (char &c : s)
      if (c == *dp)
        c = '.';
  return s;
}

std::string TreeReport(const MultTreeMethodData &m, const DistChoiceData &d, const std::string &sOutgroup,
                       const std::string &sTrees, std::int32_t NumSet, const std::string &sConsensus,
                       const std::string &sFailed) {
  std::string s = std::string("Phylogenetics with ORVAK") + kCrLf + kCrLf + "I. Distance options:" + kCrLf;
  s += "Genetic distance: " + d.sDistName + kCrLf;
  if (d.sDistName == "Li93Weighted")
    s += "  Ks/Ka weight = " + ShortNum(d.dKsKaWeight) + kCrLf + kCrLf;
  else if (d.sDistName == "LogDet" || d.sDistName == "Lake94")
    s += std::string(kLogDetNote) + kCrLf + kCrLf;
  else
    s += kCrLf;
  if (d.dAlpha > 0)
    s += "  Shape parameter alpha: " + ShortNum(d.dAlpha) + kCrLf;
  s += std::string(kCrLf) + kCrLf + "II. Tree options: " + kCrLf;
  // UPGMA trees are rooted by the clustering itself, not by an outgroup.
  s += m.iMethod == kUPGMA ? std::string("Root: by UPGMA clustering (no outgroup)") + kCrLf
                           : "Outgroup: " + sOutgroup + kCrLf;
  switch (m.iMethod) {
  case kNJ: s += std::string("Input order randomized: ") + (m.bNJJumble ? "Yes" : "No") + kCrLf; break;
  case kFastME:
    s += std::string("Initial tree generation: ") +
         (m.lInitialTree == 0 ? "user tree." : m.lInitialTree == 1 ? "GME." : "BME.") + kCrLf;
    s += std::string("Tree swapping: ") + (m.lBranchSwap == 0 ? "None." : "Yes.") + kCrLf;
    break;
  case kFitch:
    s += "Input order randomized: " +
         (m.bFitchJumble ? "Yes. Randomized for " + std::to_string(m.iNumJumble) + " times." : std::string("No.")) +
         kCrLf;
    s += std::string("Global optimization: ") + (m.bFitchGlobal ? "Yes." : "No.") + kCrLf;
    break;
  default: s += std::string("Input order randomized: ") + (m.bUPGMAJumble ? "Yes" : "No") + kCrLf; break;
  }
  s += std::string(kCrLf) + kCrLf + "Trees:" + kCrLf + sTrees;
  if (!sFailed.empty())
    s += kCrLf + sFailed;
  s += std::string(kCrLf) + kCrLf + "Majority-rule consensus tree from " + std::to_string(NumSet) + " data sets." +
       kCrLf + StrUtil::WrapText(ConsensusCaption::Holds("trees of the data sets"), 80) + kCrLf + kCrLf + sConsensus;
  s += std::string(kCrLf) + "(The values next to nodes are percentage values.)";
  return s;
}

bool DoDistTreeMult(const MultTreeMethodData &m, const DistChoiceData &d, std::int16_t iReqKind,
                    const UserTreeStore &trees, std::string &sOut, std::string &sError, Progress *pb1, bool bEstimateK,
                    Progress *pb2) {
  (void)bEstimateK; // the window shows the second bar with it
  (void)pb2;
  if (!HasDistances(iReqKind)) {
    sError = "No distance is computed for this kind of data.";
    return false;
  }
  if (!DataReady(sError))
    return false;
  const std::int32_t n = tSeqMult.lNumSeq, N = tSeqMult.NumSet;
  if (m.lOutgroup < 0 || m.lOutgroup >= n) {
    sError = "The outgroup is not one of the data sets' sequences.";
    return false;
  }
  Request req;
  req.iReqKind = iReqKind;
  req.bReqMultSet = true;
  const TreeMethodData method = ToMethod(m);
  const MultSetTrees::SetPlan p = MultSetTrees::MakePlan(tSeqMult.sSeqName, n, method, trees);
  const auto sets = MultSetTrees::RunSets(req, p, ToDist(d), tSeqMult.vSeqSet, tSeqMult.lSeqLen, pb1);
  std::int32_t lNumTree = 0;
  const std::string sCoded = MultSetTrees::TreesText(sets, "\n", lNumTree);
  const std::string sFailed = Failures(sets, "tree");
  if (lNumTree == 0) {
    sError = "None of the " + std::to_string(N) + " data sets gave a tree." + kCrLf + sFailed;
    return false;
  }
  const std::string sCons = MultSetTrees::ConsensusOf(sCoded, lNumTree, p);
  TreePlotPort::PlotTree(TreePlotPort::kConsensus, sCons, true, true, false, nullptr, false, false);
  const std::string sTrees = MultSetTrees::DecodedTrees(sCoded, lNumTree, p);
  sOut = TreeReport(m, d, p.sOutgroup, sTrees, N, sCons, sFailed);
  return true;
}

bool DoDistMatMult(const DistChoiceData &d, std::int16_t iReqKind, std::string &sOut, Progress *pb1, Progress *pb2,
                   std::int16_t iNumDec) {
  (void)pb2;
  if (!HasDistances(iReqKind)) {
    sOut = "No distance is computed for this kind of data.";
    return false;
  }
  if (!DataReady(sOut))
    return false;
  const std::int32_t n = tSeqMult.lNumSeq;
  Request req;
  req.iReqKind = iReqKind;
  req.bReqMultSet = true;
  // Each data set also gets a neighbour-joining tree, which costs little
  // beside its distances; only the matrices are kept.
  const std::vector<std::string> names(tSeqMult.sSeqName.begin(), tSeqMult.sSeqName.begin() + n);
  TreeMethodData none;
  none.iMethod = kNJ;
  const MultSetTrees::SetPlan p = MultSetTrees::MakePlan(names, n, none, {});
  const auto sets = MultSetTrees::RunSets(req, p, ToDist(d), tSeqMult.vSeqSet, tSeqMult.lSeqLen, pb1);
  std::string sMatrices;
  std::int32_t lNum = 0;
  for (const auto &o : sets)
    if (o.bOk) {
      sMatrices += FormatMatrix::FormatDistMatrix(o.D, n, names, iNumDec, false);
      ++lNum;
    }
  if (lNum == 0) {
    sOut = "None of the data sets gave a distance matrix." + std::string(kCrLf) + Failures(sets, "matrix");
    return false;
  }
  const std::string sPath = MatrixFile();
  if (sPath.empty()) {
    sOut = "The distance matrices were not saved.";
    return false;
  }
  // A write that fails names the file, says why and keeps the old one.
  // Its lines end in LF, as Linux tools expect.
  const std::string sFileText = StrUtil::UnifyToLF(sMatrices);
  if (!ErrHandler::SaveStep(sPath, [&] { FileUtil::WriteTextFile(sPath, sFileText); })) {
    sOut = "The distance matrices were not saved.";
    return false;
  }
  sOut = "Distance matrices have been saved to " + sPath;
  if (lNum < tSeqMult.NumSet)
    sOut += std::string(kCrLf) + Failures(sets, "matrix");
  return true;
}

} // namespace SeqMultRuns
