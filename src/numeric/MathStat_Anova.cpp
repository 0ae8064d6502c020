// One-way analysis of variance, Welch's two-sample t and the one-sample t
// test against an expected mean.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "numeric/MathStat.h"
#include "numeric/MathStat_Crit.h"
#include "numeric/StatDistr.h"

namespace MathStat {

namespace {

struct AnovaResult {
  double ssTotal = 0, ssBetween = 0, ssWithin = 0, msBetween = 0, msWithin = 0, f = 0, p = 0;
  int32_t dfBetween = 0, dfWithin = 0;
  std::vector<double> mean, sd;
};

// The computation both forms share; false when an empty group was reported
// to an error already being handled (nothing may then be written).
bool Anova(const Matrix &vData, int16_t iNumGroup, const std::vector<int32_t> &vGroupSize, AnovaResult &res) {
  const int32_t k = iNumGroup;
  if (k < 0 || static_cast<std::size_t>(k) > vData.size() || static_cast<std::size_t>(k) > vGroupSize.size())
    ErrHandler::Raise(ErrHandler::errSubscript, "OneWayANOVA");
  int64_t total = 0;
  res.mean.assign(static_cast<std::size_t>(k), 0.0);
  res.sd.assign(static_cast<std::size_t>(k), 0.0);
  for (int32_t i = 0; i < k; ++i) {
    const int32_t ni = vGroupSize[i];
    if (ni == 0) {
      ErrHandler::AddErrInfo("OneWayANOVA", "Group " + std::to_string(i + 1) + " is empty.");
      return false;
    }
    if (ni < 0 || static_cast<std::size_t>(ni) > vData[i].size())
      ErrHandler::Raise(ErrHandler::errSubscript, "OneWayANOVA");
    total += ni;
  }
  if (total - k > std::numeric_limits<int32_t>::max())
    ErrHandler::Raise(ErrHandler::errOverflow, "OneWayANOVA");
  // Every sum of squares is formed from deviations (StatDescriptive::Centre):
  // the within-group one from each group's mean, the total and the
  // between-group one from the grand mean. Sums of raw squares would lose
  // the digits that values sharing a large offset have in common.
  std::vector<double> all;
  all.reserve(static_cast<std::size_t>(total));
  for (int32_t i = 0; i < k; ++i)
    all.insert(all.end(), vData[i].begin(), vData[i].begin() + vGroupSize[i]);
  const StatDescriptive::Centre grand = StatDescriptive::detail::CentreCore(all);
  double ssTotal = 0, ssBetween = 0, ssWithin = 0;
  for (int32_t i = 0; i < k; ++i) {
    const int32_t ni = vGroupSize[i];
    const StatDescriptive::Centre c = StatDescriptive::CentreOf(vData[i], ni);
    double w = 0, b = 0;
    for (int32_t j = 0; j < ni; ++j) {
      const double d = c.Dev(vData[i][j]), e = grand.Dev(vData[i][j]);
      w += d * d;
      b += e;
      ssTotal += e * e;
    }
    b /= ni; // the group mean less the grand mean
    ssBetween += ni * b * b;
    ssWithin += w;
    res.mean[i] = c.Mean();
    // A single value has no spread.
    res.sd[i] = ni > 1 ? std::sqrt(w / (ni - 1)) : 0;
  }
  // Group means within the rounding of the values are equal ({1.1, 1.3},
  // {1.2, 1.2} and {0.7, 1.7}): each value stored to half a unit in its
  // last place, each mean off by about as much again. The F is then 0 and
  // its P 1, not an F of 1E-31.
  double big = 0;
  for (double x : all)
    big = std::max(big, std::fabs(x));
  const double dRound = 3 * std::numeric_limits<double>::epsilon() * big;
  if (ssBetween <= static_cast<double>(total) * dRound * dRound)
    ssBetween = 0;
  res.dfBetween = k - 1;
  res.dfWithin = static_cast<int32_t>(total - k);
  if (res.dfBetween <= 0 || res.dfWithin <= 0)
    ErrHandler::Raise(ErrHandler::errDivisionByZero, "OneWayANOVA");
  res.ssTotal = ssTotal;
  res.ssBetween = ssBetween;
  res.ssWithin = ssWithin;
  res.msBetween = res.ssBetween / res.dfBetween;
  res.msWithin = res.ssWithin / res.dfWithin;
  if (!(res.msWithin > 0))
    ErrHandler::Raise(ErrHandler::errDivisionByZero, "OneWayANOVA");
  res.f = res.msBetween / res.msWithin;
  // The upper tail to full precision: the general F routine is exact to
  // 1E-7 only, and 0 beyond.
  res.p = StatDistr::FUpper(res.dfBetween, res.dfWithin, res.f);
  return true;
}

} // namespace

void OneWayANOVA(const Matrix &vData, int16_t iNumGroup, const std::vector<int32_t> &vGroupSize, double &dSSTotal,
                 double &dSSBetween, double &dSSWithin, double &dMSBetween, double &dMSWithin, int32_t &lDFBetween,
                 int32_t &lDFWithin, double &dF, double &dP) {
  AnovaResult r;
  if (!Anova(vData, iNumGroup, vGroupSize, r))
    return;
  dSSTotal = r.ssTotal;
  dSSBetween = r.ssBetween;
  dSSWithin = r.ssWithin;
  dMSBetween = r.msBetween;
  dMSWithin = r.msWithin;
  lDFBetween = r.dfBetween;
  lDFWithin = r.dfWithin;
  dF = r.f;
  dP = r.p;
}

void OneWayANOVAMeanSD(const Matrix &vData, int16_t iNumGroup, const std::vector<int32_t> &vGroupSize,
                       double &dSSTotal, double &dSSBetween, double &dSSWithin, double &dMSBetween, double &dMSWithin,
                       int16_t &lDFBetween, int32_t &lDFWithin, double &dF, double &dP, std::vector<double> &dGroupMean,
                       std::vector<double> &dGroupSD) {
  AnovaResult r;
  if (!Anova(vData, iNumGroup, vGroupSize, r))
    return;
  dSSTotal = r.ssTotal;
  dSSBetween = r.ssBetween;
  dSSWithin = r.ssWithin;
  dMSBetween = r.msBetween;
  dMSWithin = r.msWithin;
  lDFBetween = static_cast<int16_t>(r.dfBetween);
  lDFWithin = r.dfWithin;
  dF = r.f;
  dP = r.p;
  if (dGroupMean.size() < r.mean.size())
    dGroupMean.resize(r.mean.size());
  if (dGroupSD.size() < r.sd.size())
    dGroupSD.resize(r.sd.size());
  for (std::size_t i = 0; i < r.mean.size(); ++i) {
    dGroupMean[i] = r.mean[i];
    dGroupSD[i] = r.sd[i];
  }
}

void WelchTTest(double vMean1, double vVar1, double vN1, double vMean2, double vVar2, double vN2, double &vT,
                double &vWelchDF, double &vSE) {
  if (vN1 == 0 || vN2 == 0 || vN1 - 1 == 0 || vN2 - 1 == 0)
    ErrHandler::Raise(ErrHandler::errDivisionByZero, "WelchTTest");
  const double a = vVar1 / vN1, b = vVar2 / vN2;
  if (a + b < 0)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "WelchTTest");
  if (a + b == 0)
    ErrHandler::Raise(ErrHandler::errDivisionByZero, "WelchTTest");
  const double den = a * a / (vN1 - 1) + b * b / (vN2 - 1);
  if (den == 0)
    ErrHandler::Raise(ErrHandler::errDivisionByZero, "WelchTTest");
  vSE = std::sqrt(a + b);
  vT = std::fabs(vMean1 - vMean2) / vSE;
  vWelchDF = (a + b) * (a + b) / den;
}

bool TTestExpMean(double dMean, double dVar, int32_t lN, double dExpMean, double &dSE, double &dT, int32_t &lDF,
                  double &dP, double &dLower, double &dUpper, bool bTwoTailed) {
  if (lN == 0)
    ErrHandler::Raise(ErrHandler::errDivisionByZero, "TTestExpMean");
  const double v = dVar / lN;
  if (v < 0)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "TTestExpMean");
  const double se = std::sqrt(v);
  const int32_t df = lN - 1;
  const double c = TCritValue05(df);
  if (se == 0)
    ErrHandler::Raise(ErrHandler::errDivisionByZero, "TTestExpMean");
  const double t = std::fabs(dMean - dExpMean) / se;
  double p = StatDistr::TProb(t, df);
  if (bTwoTailed)
    p *= 2;
  dSE = se;
  lDF = df;
  dT = t;
  dP = p;
  dLower = dMean - se * c;
  dUpper = dMean + se * c;
  return true;
}

} // namespace MathStat
