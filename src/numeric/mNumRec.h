// Cholesky least squares and the incomplete beta function by the continued
// fraction of Numerical Recipes (betai/betacf, with their iteration limit,
// tolerance and messages), used for the significance of Spearman's
// correlation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mNumRec {

// Factorises the symmetric positive-definite dMat (order lOrder) as U'U in
// place, reading and writing only the diagonal and above, and solves
// dMat * X = dRHS for each of the lNumRHS columns of dRHS in place.
// Returns 2 when solved, -2 when a pivot d fails (d < 0 or d + 1 == 1): the
// matrix is then partly overwritten and dRHS unchanged. Arrays smaller
// than the order raise error 9.
int16_t CholeskySolve(std::vector<std::vector<double>> &dMat, int32_t lOrder, int32_t lNumRHS,
                      std::vector<std::vector<double>> &dRHS);

// Multiple linear regression with an intercept by the normal equations:
// dPred[obs][pred] (lNumObs x lNumPred), dResp[obs]. dCoef[0..m-1] are the
// slopes and dCoef[m] the intercept; dResid the residuals, taken about
// their mean (which is the rounding of the intercept to a double), dFitted
// the response less them, dR2 the explained sum of squares over the
// explained and residual sums.
// Outputs smaller than needed are enlarged. The equations are those of the
// centred variables scaled to unit length (the correlation matrix), so the
// result does not depend on the units of any variable: x and 1E-200 x give
// the same fit. A constant predictor (named by sPredName, or by its number)
// and predictors that are linearly dependent (two equal ones) are reported
// through AddErrInfo ("CholeskyRegression"), and so is a coefficient beyond
// the double range; when the chain returns, every output is 0. A constant
// response (SST = 0) raises error 6 or 11.
void CholeskyRegression(const std::vector<std::vector<double>> &dPred, const std::vector<double> &dResp,
                        int32_t lNumPred, int32_t lNumObs, const std::vector<std::string> &sPredName,
                        const std::string &sRespName, std::vector<double> &dCoef, std::vector<double> &dFitted,
                        std::vector<double> &dResid, double &dR2);

// I_x(a, b). x outside 0..1 goes through AddErrInfo ("BetaI", "bad argument
// X in BETAI"), 0 when the chain returns.
double BetaI(double dA, double dB, double dX);

// The continued fraction of BetaI (at most 100 iterations, tolerance 3e-7);
// without convergence AddErrInfo ("BETACF", "A or B too big, or ITMAX too
// small"), 0 when the chain returns.
double BETACF(double dA, double dB, double dX);

} // namespace mNumRec
