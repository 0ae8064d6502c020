// Tests of independence of an r x c table of counts: Pearson's X2 and the
// likelihood-ratio G, plain or with Yates' correction of 0.5 on every cell.
#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "numeric/MathOnly.h"
#include "numeric/MathStat.h"
#include "numeric/StatDistr.h"
#include "util/ErrHandler.h"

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

  // A row or column without counts is no category of the data: its cells
  // have no expected count and add nothing to either statistic, so the
  // degrees of freedom and the coefficient are those of the table without
  // it (as a test of the reduced table gives them).
  int32_t rUsed = r, cUsed = c;
  if (r > 1 && c > 1) {
    NonEmptyShape(dObs, r, c, rUsed, cUsed);
    if (rUsed < 2 || cUsed < 2) {
      ErrHandler::AddErrInfo(kSrc, "The table has " + std::to_string(rUsed) + " row(s) and " + std::to_string(cUsed) +
                                       " column(s) with counts: a test of independence needs at least two of each.");
      dCoef = dPChiSq = dPG = 0.0;
      return;
    }
  }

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

  if (rUsed == 2 && cUsed == 2) {
    dCoef = MathOnly::Sqrt(MathOnly::Div(x2, dTotal, kSrc), kSrc); // phi
  } else if (rUsed == cUsed) {
    const double k = rUsed;
    dCoef = MathOnly::Div(MathOnly::Sqrt(MathOnly::Div(x2, x2 + dTotal, kSrc), kSrc),
                          std::sqrt((k - 1.0) / k), kSrc); // corrected contingency coefficient
  } else {
    dCoef = MathOnly::Sqrt(
        MathOnly::Div(MathOnly::Div(x2, dTotal, kSrc), std::min(rUsed, cUsed) - 1.0, kSrc), kSrc); // Cramer's V
  }
  const int32_t df = ContingencyDF(rUsed, cUsed);
  // The upper tails themselves: 1 less the lower ones is 0 below 1E-16.
  dPChiSq = ChiSqP(df, x2);
  dPG = ChiSqP(df, g);
}

} // namespace

void NonEmptyShape(const std::vector<std::vector<double>> &dObs, int32_t lNumRow, int32_t lNumCol,
                   int32_t &lRowsUsed, int32_t &lColsUsed) {
  if (lNumRow < 0 || lNumCol < 0 || dObs.size() < static_cast<size_t>(lNumRow))
    ErrHandler::Raise(ErrHandler::errSubscript, "NonEmptyShape");
  std::vector<double> colSum(static_cast<size_t>(lNumCol), 0.0);
  lRowsUsed = 0;
  for (int32_t i = 0; i < lNumRow; ++i) {
    if (dObs[i].size() < static_cast<size_t>(lNumCol))
      ErrHandler::Raise(ErrHandler::errSubscript, "NonEmptyShape");
    double s = 0.0;
    for (int32_t j = 0; j < lNumCol; ++j) {
      s += dObs[i][j];
      colSum[j] += dObs[i][j];
    }
    if (s > 0.0)
      ++lRowsUsed;
  }
  lColsUsed = static_cast<int32_t>(std::count_if(colSum.begin(), colSum.end(), [](double s) { return s > 0.0; }));
}

int32_t ContingencyDF(int32_t lRowsUsed, int32_t lColsUsed) {
  if (lRowsUsed < 2 || lColsUsed < 2)
    return 0;
  const int64_t df = static_cast<int64_t>(lRowsUsed - 1) * (lColsUsed - 1);
  if (df > INT32_MAX)
    ErrHandler::Raise(ErrHandler::errOverflow, "ContingencyDF");
  return static_cast<int32_t>(df);
}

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
