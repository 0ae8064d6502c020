#include "numeric/mNumRec_Rank.h"

#include <cmath>

#include "util/KeSortRank.h"
#include "numeric/MathStat.h"
#include "numeric/PrintUtil.h"
#include "numeric/mNumRec.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

namespace mNumRec {

void SpearmanRankCorr(std::vector<double> &vX, std::vector<double> &vY, int32_t lNum, int32_t &lDF, double &dRS,
                      double &dP, bool bReport, std::string &sOut) {
  const char *kProc = "SpearmanRankCorr";
  const int32_t n = lNum;
  // e = n^3 - n is 0 below two pairs; two pairs leave no degree of freedom.
  if (n < 2)
    ErrHandler::Raise(ErrHandler::errDivisionByZero, kProc);
  if (n == 2)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, kProc);
  if (vX.size() < static_cast<std::size_t>(n) || vY.size() < static_cast<std::size_t>(n))
    ErrHandler::Raise(ErrHandler::errSubscript, kProc);

  // Equal values tie, and only they: a tolerance on the differences would
  // make the ranks depend on the units of a column (x in units of 1E-8
  // would be all one tie).
  double sf = 0, sg = 0;
  KeSortRank::QSortAscWith1(vX, vY, 0, n - 1);
  MathStat::RankSortedWithTies(vX, n, sf, 0.0);
  KeSortRank::QSortAscWith1(vY, vX, 0, n - 1);
  MathStat::RankSortedWithTies(vY, n, sg, 0.0);

  double D = 0;
  for (int32_t i = 0; i < n; ++i) {
    const double d = vX[i] - vY[i];
    D += d * d;
  }
  const double dn = n;
  const double e = dn * dn * dn - dn;
  const double fac = (1 - sf / e) * (1 - sg / e);
  // All x (or all y) tied: no ranking to correlate.
  if (!(1 - sf / e > 0) || !(1 - sg / e > 0))
    ErrHandler::Raise(ErrHandler::errDivisionByZero, kProc,
                      std::string("Every ") + (1 - sf / e > 0 ? "y" : "x") +
                          " value is the same: values that do not vary have no rank correlation.");
  dRS = (1 - (6 / e) * (D + (sf + sg) / 12)) / std::sqrt(fac);

  // The degrees of freedom do not depend on the outcome, so they are set
  // even for a perfect correlation (the report would otherwise show
  // whatever the caller's variable held).
  lDF = n - 2;
  const double f = (1 - dRS) * (1 + dRS);
  if (f > 0) {
    const double t = dRS * std::sqrt((n - 2) / f);
    dP = BetaI(0.5 * lDF, 0.5, lDF / (lDF + t * t));
  } else {
    dP = 0;
  }

  if (bReport) {
    const std::string rule(56, '-');
    std::string s = "Significance of Spearman's rank-order correlation coefficient\r\n";
    s += rule + "\r\n";
    // A coefficient near 0 and a P far in the tail in exponent form where 4
    // decimals would show them as 0.
    s += "SpearmanR    " + PrintUtil::ScaledCell(dRS, 12, 4) + "\r\n";
    s += "DF           " + StrUtil::FormatNumWidth(lDF, 7, 0) + "\r\n";
    s += "Prob(RS)     " + PrintUtil::PCell(dP, 12, 4) + "\r\n";
    s += rule + "\r\n";
    sOut = s;
  }
}

} // namespace mNumRec
