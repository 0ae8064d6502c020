#include "clock/ClockLS.h"

#include "clock/ClockLSInternal.h"
#include "trees/FigureText.h"
#include "util/ErrHandler.h"
#include "util/FormatMatrix.h"
#include "util/StrUtil.h"
#include "util/mORVAK.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ClockLS {

using ClockCommon::kCrLf;

void Thresholds(std::int32_t n, double &t10, double &t05, double &t01) {
  const double x = static_cast<double>(n);
  t10 = 1.138828383 * std::pow(x, 1.995);
  t05 = 1.269978537 * std::pow(x, 1.981);
  t01 = 1.521961556 * std::pow(x, 1.956);
}

namespace {

double LnLRSS(double RSS, std::int32_t N) {
  if (RSS <= 0)
    return std::numeric_limits<double>::infinity();
  return -(static_cast<double>(N) / 2.0) * std::log(RSS / N);
}

double AICu(double RSS, std::int32_t N, std::int32_t k) {
  // Below six OTUs the small-sample term has no value for one of the models.
  if (N - k - 2 <= 0)
    return std::numeric_limits<double>::quiet_NaN();
  const double dN = N, dk = k;
  return std::log(RSS / (dN - dk)) + (dN + dk) / (dN - dk - 2.0);
}

// A cell of the result table: its figure in its own value (FigureText),
// "n/a" for a value the model has not.
std::string Num(double v, int w, int d, int minSig) {
  if (std::isnan(v))
    return StrUtil::PadStr("n/a", w, false);
  return FigureText::Column(v, w, d, minSig);
}

} // namespace

Stats ComputeStats(std::int32_t n, double RSSc, double RSSu) {
  Stats s;
  s.n = n;
  s.N = n * (n - 1) / 2;
  s.RSSc = RSSc;
  s.RSSu = RSSu;
  s.kc = n;
  s.ku = 2 * n - 2;
  s.AICc = AICu(RSSc, s.N, s.kc);
  s.AICu = AICu(RSSu, s.N, s.ku);
  s.lnLc = LnLRSS(RSSc, s.N);
  s.lnLu = LnLRSS(RSSu, s.N);
  if (std::isinf(s.lnLu) && std::isinf(s.lnLc))
    s.TwoDelta = 0; // both fits perfect: nothing speaks against the clock
  else
    s.TwoDelta = 2.0 * (s.lnLu - s.lnLc);
  Thresholds(n, s.T10, s.T05, s.T01);
  return s;
}

int Level(double d, const Stats &s) {
  if (d > s.T01)
    return 3;
  if (d > s.T05)
    return 2;
  if (d > s.T10)
    return 1;
  return 0;
}

std::string Decision(const Stats &s) {
  if (s.TwoDelta > s.T01)
    return "The molecular clock hypothesis is rejected at the 0.01 level.";
  if (s.TwoDelta > s.T05)
    return "The molecular clock hypothesis is rejected at the 0.05 level.";
  return "The molecular clock hypothesis is not rejected.";
}

std::string ResultBlock(const Stats &s) {
  const std::string eq(61, '='), dash(61, '-');
  std::string r = eq + kCrLf;
  r += "Clock             RSS  NumParam          AICu          lnLRSS" + std::string(kCrLf);
  r += dash + kCrLf;
  r += "Yes  " + Num(s.RSSc, 16, 6, 3) + Num(s.kc, 10, 0, 1) + Num(s.AICc, 14, 4, 1) + Num(s.lnLc, 16, 4, 1) + kCrLf;
  r += "No   " + Num(s.RSSu, 16, 6, 3) + Num(s.ku, 10, 0, 1) + Num(s.AICu, 14, 4, 1) + Num(s.lnLu, 16, 4, 1) + kCrLf;
  r += eq + kCrLf + kCrLf;
  const std::string sn = std::to_string(s.n);
  r += "TwoDeltaLnLRSS = " + FigureText::Fixed(s.TwoDelta, 4, 1) + kCrLf;
  r += "Threshold TwoDeltaLnLRSS (0.10, " + sn + ") = " + StrUtil::FormatDecimals(s.T10, 4) + kCrLf;
  r += "Threshold TwoDeltaLnLRSS (0.05, " + sn + ") = " + StrUtil::FormatDecimals(s.T05, 4) + kCrLf;
  r += "Threshold TwoDeltaLnLRSS (0.01, " + sn + ") = " + StrUtil::FormatDecimals(s.T01, 4) + kCrLf;
  r += Decision(s) + kCrLf;
  r += "The two values within the parentheses are (1) the significance level, and (2) the number of OTUs." +
       std::string(kCrLf);
  r += "AICu may be used to choose the clock or the non-clock model when the tree is too short for the "
       "significance test to reject the clock. The smaller the AICu value, the better the model is." +
       std::string(kCrLf) + kCrLf;
  if (std::isnan(s.AICc) || std::isnan(s.AICu))
    r += "AICu needs at least six OTUs for both models (n/a: not defined for this number of OTUs)." +
         std::string(kCrLf) + kCrLf;
  return r;
}

std::string TooFewOTUs(std::int32_t n) {
  if (n >= 4)
    return "";
  return "The least-squares clock test needs at least four sequences. With " + std::to_string(n) +
         ", the tree without the clock has as many branch lengths as there are distances and fits any of them "
         "exactly, so there is nothing to compare the clock tree's fit against (TwoDeltaLnLRSS would be infinite "
         "whatever the data). On three nucleotide sequences the likelihood-ratio test and the relative-rate test "
         "test the clock.";
}

std::string NothingToTest(const std::vector<double> &D, std::int32_t n) {
  const std::size_t N = std::min(ClockCommon::NumPairs(n), D.size());
  for (std::size_t k = 0; k < N; ++k)
    if (D[k] != 0)
      return "";
  return "Every distance is 0: the sequences do not differ, and both trees fit the distances exactly, so there is "
         "nothing to test.";
}

std::string TreeProblem(const Options &opt, const ClockCommon::ClockDataSet &data) {
  const std::string sWhat = "least-squares clock test";
  std::string why = ClockCommon::TopologyProblem(opt.sRootedTree, data.lNumSeq, data.sSeqName,
                                                 ClockCommon::Shape::kBifurcatingRooted, sWhat);
  if (why.empty())
    why = ClockCommon::TopologyProblem(opt.sUnrootedTree, data.lNumSeq, data.sSeqName,
                                          ClockCommon::Shape::kBifurcatingUnrooted, sWhat);
  return why;
}

namespace {

// The trees are refused in words before any distance or fit.
void CheckTrees(const Options &opt, const ClockCommon::ClockDataSet &data) {
  if (const std::string why = TreeProblem(opt, data); !why.empty())
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "ClockLS", why);
}

} // namespace

std::string Head() {
  return "Testing the molecular clock hypothesis with the distance-based method (Vek, 2009), implemented in" +
         std::string(kCrLf) + "ORVAK (Vek 2013)" + kCrLf + kCrLf;
}

std::string DistanceLine(const ClockCommon::DistChoiceData &dist, bool &bLogDetRef) {
  std::string s = "Genetic distance: " + dist.sDist;
  bLogDetRef = false;
  if (dist.sDist == "Li93Weighted") {
    s += "  Ks/Ka weight = " + StrUtil::FormatGeneral(dist.dKsKaWt) + kCrLf + kCrLf;
  } else if (ClockCommon::IsLogDetOrLake(dist.sDist)) {
    s += "[Please note the subtle differences between LogDet and Lake94 distances as implemented in ORVAK (Vek et "
         "al. 2003)]" +
         std::string(kCrLf) + kCrLf;
    bLogDetRef = true;
  } else if (dist.sDist == "MLCompositeF84" || dist.sDist == "MLCompositeTN93" || dist.sDist == "LSCompositeF84" ||
             dist.sDist == "LSCompositeTN93") {
    s += "(Vek 2009)" + std::string(kCrLf);
  } else {
    s += kCrLf;
  }
  return s;
}

std::string MethodReference() {
  return "Vek, X. 2009. A distance-based significance test of the molecular clock hypothesis." + std::string(kCrLf) +
         kCrLf;
}

std::string LogDetReference() {
  return "Vek, X., Z. Xie and K. M. Kjer. 2003. LogDet and Lake94 distances in a study of deep phylogeny." +
         std::string(kCrLf) + kCrLf;
}

namespace detail {

MatrixAnalysis AnalyseMatrix(const std::vector<double> &D, const ClockCommon::ClockDataSet &data,
                             const Options &opt) {
  MatrixAnalysis a;
  const std::int32_t n = data.lNumSeq;
  const std::string sBlock = ClockCommon::NameBlock(n);
  ClockCommon::LSFit u = ClockCommon::FitNoClock(D, n, sBlock, opt.sUnrootedTree, opt.bNegAllowed, opt.dPower, true);
  ClockCommon::LSFit c = ClockCommon::FitClock(D, n, sBlock, opt.sRootedTree, opt.bNegAllowed, opt.dPower, true);
  ClockCommon::DecodeNames(u.sTree, data.sSeqName);
  ClockCommon::DecodeNames(c.sTree, data.sSeqName);
  a.stats = ComputeStats(n, c.dRSS, u.dRSS);
  a.sMatrix = " Distance matrix used:" + std::string(kCrLf) + ClockCommon::MatrixText(D, data) + kCrLf + kCrLf;
  a.sTrees = "Re-evaluated rooted tree: " + std::string(kCrLf) + c.sTree + kCrLf + "Tree length = " +
             FigureText::Fixed(c.dTreeLen, 5, 3) + kCrLf + kCrLf;
  a.sTrees += "Re-evaluated unrooted tree: " + std::string(kCrLf) + u.sTree + kCrLf + "Tree length = " +
              FigureText::Fixed(u.dTreeLen, 5, 3) + kCrLf + kCrLf;
  return a;
}

double TwoDelta(const std::vector<double> &D, std::int32_t n, const std::string &sBlock, const Options &opt) {
  if (!NothingToTest(D, n).empty())
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "ClockLS", "every distance is 0: nothing to test");
  const ClockCommon::LSFit u =
      ClockCommon::FitNoClock(D, n, sBlock, opt.sUnrootedTree, opt.bNegAllowed, opt.dPower, false);
  const ClockCommon::LSFit c = ClockCommon::FitClock(D, n, sBlock, opt.sRootedTree, opt.bNegAllowed, opt.dPower, false);
  return ComputeStats(n, c.dRSS, u.dRSS).TwoDelta;
}

} // namespace detail

namespace {

// The matrix, then why there is nothing to test, instead of the fits and
// their statistics: figures of fits to no differences would be rounding
// noise (the library takes a distance below 1e-7 as 1e-7).
std::string NothingToTestPart(const std::vector<double> &D, const ClockCommon::ClockDataSet &data,
                              const std::string &sWhy) {
  return " Distance matrix used:" + std::string(kCrLf) + ClockCommon::MatrixText(D, data) + kCrLf + kCrLf + sWhy +
         kCrLf + kCrLf;
}

} // namespace

bool ClockLSOnSeq(std::int16_t iKind, const ClockCommon::DistChoiceData &dist, const Options &opt,
                  const ClockCommon::ClockDataSet &data, std::string &sOut, std::string &sError, Progress *pb) {
  if (sError = TooFewOTUs(data.lNumSeq); !sError.empty())
    return false;
  CheckTrees(opt, data);
  std::vector<double> D;
  std::string sFit, sErr;
  if (!ClockCommon::ComputeDist(iKind, data, dist, D, sFit, sErr, pb)) {
    sError = sErr;
    return false;
  }
  bool bLogDet = false;
  const std::string sDist = DistanceLine(dist, bLogDet);
  if (const std::string why = NothingToTest(D, data.lNumSeq); !why.empty()) {
    sOut = Head() + sDist + NothingToTestPart(D, data, why) + MethodReference() + mORVAK::sCitation + kCrLf + kCrLf;
  } else {
    const detail::MatrixAnalysis a = detail::AnalyseMatrix(D, data, opt);
    sOut = Head() + sDist + a.sMatrix + sFit + kCrLf + a.sTrees + ResultBlock(a.stats) + MethodReference() +
           mORVAK::sCitation + kCrLf + kCrLf;
  }
  if (bLogDet)
    sOut += LogDetReference();
  return true;
}

bool ClockLSOnMat(const ClockCommon::ClockDataSet &data, const std::vector<double> &packed, const Options &opt,
                  std::string &sOut, std::string &sError) {
  if (sError = TooFewOTUs(data.lNumSeq); !sError.empty())
    return false;
  CheckTrees(opt, data);
  if (const std::string why = NothingToTest(packed, data.lNumSeq); !why.empty()) {
    sOut = Head() + NothingToTestPart(packed, data, why) + MethodReference() + mORVAK::sCitation + kCrLf + kCrLf;
    return true;
  }
  const detail::MatrixAnalysis a = detail::AnalyseMatrix(packed, data, opt);
  sOut = Head() + a.sMatrix + a.sTrees + ResultBlock(a.stats) + MethodReference() + mORVAK::sCitation + kCrLf + kCrLf;
  return true;
}

} // namespace ClockLS
