// The least-squares tree fit behind the imputation and the report on
// distance-matrix files with missing values.
#include "alignment/ImputeDistFile.h"

#include "distance/ImputeDist.h"
#include "distance/mGenDist_MatRead.h"
#include "platform/Ui.h"
#include "treebuild/DistTreeQuick.h"
#include "treebuild/LSQImpute.h"
#include "treebuild/LSQTree.h"
#include "treebuild/mFitchDll.h"
#include "util/FormatMatrix.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <algorithm>

namespace ImputeDist {

namespace {
constexpr const char *kCRLF = "\r\n";
}

double FitchSumSq(int32_t n, const std::vector<double> &packed) {
  // The name block depends on n only; a run evaluates the objective many
  // times for one n.
  thread_local int32_t lBlockN = -1;
  thread_local std::string sNameBlock;
  if (lBlockN != n) {
    std::string sTreeBuf, sMsgBuf;
    mFitchDll::MakeOTUNameBlock(n, sNameBlock, sTreeBuf, sMsgBuf);
    lBlockN = n;
  }
  int32_t lNumRun = 1, lTreeLen = 0, lNumFitted = 0;
  double dSumSq = 0, dTreeLen = 0;
  std::string sTree, sMsg;
  // One search, global rearrangements, no shuffling, negative lengths
  // allowed, power 0; no tree text is wanted back.
  LSQTree::fitchDLL(n, sNameBlock, packed, 0, lNumRun, 1, 0, 0, 1, 1, 0.0, 0, 0, 0, dSumSq, sTree, "", lTreeLen,
                    sMsg, lNumFitted, dTreeLen);
  return dSumSq;
}

MissingFit LeastSquaresFit(int32_t n, const std::vector<double> &packed, const std::vector<int32_t> &lMissInd) {
  const LSQImpute::Result r = LSQImpute::FitMissing(n, packed, lMissInd);
  return MissingFit{r.Imputed, r.bDetermined};
}

bool ImputeMissingDistFM(int32_t n, const std::vector<int32_t> &Missing, int32_t lCount, std::vector<double> &Dist,
                         std::string &sMsg, double /*dTol*/, int32_t /*lLimit*/) {
  return ImputeMissingDist(n, Missing, lCount, Dist, MissingFitFn(&LeastSquaresFit), sMsg);
}

bool ImputeDistMatFile(const std::string &sFileText, std::string &sOut) {
  std::string sText = sFileText;
  std::vector<std::vector<double>> MatArray;
  std::vector<std::vector<int32_t>> MissingPos;
  std::vector<int32_t> NumMissing;
  std::vector<std::string> sNames;
  int32_t NumMat = 0, n = 0;
  std::string sErr;
  if (!mGenDist::GetMatFromFileStrWithMissingD(sText, MatArray, NumMat, n, sNames, MissingPos, NumMissing, sErr)) {
    Ui::MsgBox(std::string("No distance matrix could be read from the text:") + kCRLF + sErr,
               Ui::vbOKOnly + Ui::vbExclamation);
    return false;
  }
  const auto g = static_cast<size_t>(n) * (n - 1) / 2;
  std::string sBody;
  for (int32_t m = 0; m < NumMat; ++m) {
    std::vector<double> packed(g);
    for (size_t k = 0; k < g; ++k)
      packed[k] = MatArray.at(k).at(static_cast<size_t>(m));
    const int32_t lMiss = NumMissing.at(static_cast<size_t>(m));
    if (lMiss > 0) {
      std::vector<int32_t> lInd(static_cast<size_t>(lMiss));
      for (int32_t q = 0; q < lMiss; ++q)
        lInd[q] = MissingPos.at(static_cast<size_t>(q)).at(static_cast<size_t>(m));
      std::string sMsg;
      ImputeMissingDist(n, lInd, lMiss, packed, MissingFitFn(&LeastSquaresFit), sMsg);
      sBody += sMsg;
    }
    sBody += "Distance matrix " + std::to_string(m + 1) + kCRLF + kCRLF;
    sBody += FormatMatrix::FormatDistMatrix(packed, n, sNames, 5, false) + kCRLF;
    std::string sTreeErr, sTree, sUserTree;
    if (DistTree::GetQuickTreeDistMat(n, packed, sNames, sTreeErr, sTree, false, sUserTree))
      sBody += sTree;
    else
      sBody += sTreeErr.empty() ? std::string("No tree was built from this matrix.") : sTreeErr; // says why
    sBody += std::string(kCRLF) + kCRLF;
  }
  std::string s = "ORVAK function for estimating the missing distance(s) in the input distance matrix";
  s += std::string(kCRLF) + kCRLF;
  s += std::string("Results are in two parts: ") + kCRLF;
  s += std::string("  1) the distance matrix with missing value estimated, and") + kCRLF;
  s += std::string("  2) phylogenetic tree based on the new distance matrix.") + kCRLF + kCRLF;
  s += sBody;
  s += kCRLF;
  if (NumMat == 1) {
    s += "Number of missing distances in matrix: " + std::to_string(NumMissing.at(0));
  } else {
    s += std::string("Number of missing distances in matrices:") + kCRLF + "Matrix    N" + kCRLF;
    for (int32_t m = 0; m < NumMat; ++m)
      s += StrUtil::PadStr(std::to_string(m + 1), 6, true) +
           StrUtil::FormatNumWidth(NumMissing.at(static_cast<size_t>(m)), 5, 0) + kCRLF;
  }
  sOut = std::move(s);
  return true;
}

} // namespace ImputeDist
