// Tests of independence of an r x c table of counts: Pearson's X2 and the
// likelihood-ratio G, plain or with Yates' correction of 0.5 on every cell.
#include <algorithm>
#include <cmath>

#include "numeric/MathOnly.h"
#include "numeric/MathStat.h"
#include "numeric/StatDistr.h"

namespace StatDistr {

namespace {

void Contingency(bool bYates, const std::vector<std::vector<double>> &dObs, int32_t r, int32_t c, double &dCoef,
                 double &dChiSq, double &dG, double &dPChiSq, double &dPG, std::vector<std::vector<double>> &dExp,
                 std::vector<double> &dRowSum, std::vector<double> &dColSum, double &dTotal) {
  const char *kSrc = bYates ? "ContingencyTestYates" : "ContingencyTest";
  if (r < 1 || c < 1)
    ErrHandler::Raise(ErrHandler::errSubscript, kSrc);
  dExp.assign(static_cast<size_t>(r), std::vector<double>(static_cast<size_t>(c), 0.0));
  dRowSum.assign(static_cast<size_t>(r), 0.0);
  dColSum.assign(static_cast<size_t>(c), 0.0);
  dTotal = 0.0;
  dChiSq = 0.0;
  dG = 0.0;
  // A one-row or one-column table is refused there with a message and
  // leaves everything at 0; the coefficient below then fails on 0 / 0.
  MathStat::ExpectedCounts(dObs, r, c, dExp, dRowSum, dColSum, dTotal);

  double x2 = 0.0, g = 0.0;
  for (int32_t i = 0; i < r; ++i) {
    for (int32_t j = 0; j < c; ++j) {
      const double e = dExp[i][j];
      if (!(e > 0.0))
        continue; // an empty row or column adds nothing to either statistic
      const double o = dObs[i][j];
      if (!bYates) {
        x2 += (o - e) * (o - e) / e;
        if (o > 0.0)
          g += o * MathOnly::Ln(o / e, kSrc);
        else
          g += o * MathOnly::Ln((o + 0.5) / (e + 0.5), kSrc); // 0 for an empty cell
      } else {
        const double d = std::fabs(o - e) - 0.5;
        x2 += d * d / e;
        const double oc = o > e ? o - 0.5 : o + 0.5;
        g += oc * MathOnly::Ln(oc / e, kSrc);
      }
    }
  }
  g *= 2.0;
  dChiSq = x2;
  dG = g;

  if (r == 2 && c == 2) {
    dCoef = MathOnly::Sqrt(MathOnly::Div(x2, dTotal, kSrc), kSrc); // phi
  } else if (r == c) {
    const double k = r;
    dCoef = MathOnly::Div(MathOnly::Sqrt(MathOnly::Div(x2, x2 + dTotal, kSrc), kSrc),
                          std::sqrt((k - 1.0) / k), kSrc); // corrected contingency coefficient
  } else {
    dCoef = MathOnly::Sqrt(
        MathOnly::Div(MathOnly::Div(x2, dTotal, kSrc), std::min(r, c) - 1.0, kSrc), kSrc); // Cramer's V
  }
  const auto df = static_cast<int32_t>(static_cast<int64_t>(r - 1) * (c - 1));
  dPChiSq = 1.0 - ChiSqd(df, x2);
  dPG = 1.0 - ChiSqd(df, g);
}

} // namespace

void ContingencyTest(const std::vector<std::vector<double>> &dObs, int32_t lNumRow, int32_t lNumCol, double &dCoef,
                     double &dChiSq, double &dG, double &dPChiSq, double &dPG, std::vector<std::vector<double>> &dExp,
                     std::vector<double> &dRowSum, std::vector<double> &dColSum, double &dTotal) {
  Contingency(false, dObs, lNumRow, lNumCol, dCoef, dChiSq, dG, dPChiSq, dPG, dExp, dRowSum, dColSum, dTotal);
}

void ContingencyTestYates(const std::vector<std::vector<double>> &dObs, int32_t lNumRow, int32_t lNumCol,
                          double &dCoef, double &dChiSq, double &dG, double &dPChiSq, double &dPG,
                          std::vector<std::vector<double>> &dExp, std::vector<double> &dRowSum,
                          std::vector<double> &dColSum, double &dTotal) {
  Contingency(true, dObs, lNumRow, lNumCol, dCoef, dChiSq, dG, dPChiSq, dPG, dExp, dRowSum, dColSum, dTotal);
}

} // namespace StatDistr
