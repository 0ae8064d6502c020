// Spearman's rank-order correlation with tie correction (mNumRec module).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mNumRec {

// Spearman's rank-order correlation of the lNum (>= 3) pairs (vX[i], vY[i]).
// Both arrays are replaced by the ranks (equal values, and only they, tie
// and get their mean rank, so rho does not depend on the units of either
// variable) and end sorted by the rank of y. dRS is corrected for ties; lDF = lNum - 2; dP is the two-sided
// significance from the t approximation through the incomplete beta
// function, 0 when |dRS| = 1. With bReport the short report replaces sOut;
// otherwise sOut is not touched.
// Fewer than two pairs raise error 11, two pairs (no degrees of freedom)
// error 5, and a sample whose x or y values are all equal error 11 with a
// description that names the variable.
void SpearmanRankCorr(std::vector<double> &vX, std::vector<double> &vY, int32_t lNum, int32_t &lDF, double &dRS,
                      double &dP, bool bReport, std::string &sOut);

} // namespace mNumRec
