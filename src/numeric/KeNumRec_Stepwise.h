// Forward-backward stepwise multiple regression on the correlation matrix
// (the sweep operator), with fixed F values to enter and to remove derived
// from the user's probabilities.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace KeNumRec {

// Data: lNumObs rows x (lNumX + 1) columns; columns 0..lNumX-1 are the X
// variables, column lNumX is Y. sXName: the lNumX names (report only).
// dPEnter / dPRemove: probabilities whose F values (1 and lNumObs - 2 df)
// decide entry and removal; removal is tested before entry, and of equal
// candidates the lowest index wins.
// Outputs (grown when shorter): Coef[j] the coefficient of X j (0 when not
// in the equation), Coef[lNumX] the intercept; Fitted[i] and Residual[i]
// per observation. With bReport, sReport is replaced by the report (CR LF
// lines).
// The residual sum of squares is that of the residuals (centred), so that
// a near-exact fit keeps the digits of its standard errors, t and F; the
// explained sum that of the fitted values, and R-squared their share.
// Residuals of an equation that holds a variable, within the rounding of
// the values (a root mean square up to DBL_EPSILON times the largest |y|
// + sum |b x|) or of their spread, make an exact fit: residual sum 0, no
// standard errors, t or F. Deviations are taken from means corrected by
// the mean of the deviations from the rounded ones, so that values near
// 2E+15 that spread over a few units keep their correlations. A variable
// enters only while it leaves a residual degree of freedom. The coefficients
// of the equation are refined with residuals in extended precision, so
// that the intercept of a line far from 0 keeps its digits.
// The intercept's standard error is that of the intercept estimate,
// sY sqrt(1/n + m' C m) with C the inverse cross-product matrix of the
// centred variables in the equation, and its t and P follow from it. When
// no variable enters, the report shows the regression with 0 df and 0 sum
// of squares and the residual line holds the total sum of squares.
// Figures in the units of the data (values, coefficients, standard errors,
// sums of squares and mean squares, fitted values and residuals) are in
// exponent form where the decimals would show them as 0, so that an
// included variable never reads as excluded; sums of squares of Y near
// 1E-200 are written from their scaled value (PrintUtil::ScaledCell).
// Fewer than three observations are reported through the error chain
// ("StepwiseRegression"); a constant column (Y or any X) raises error 11.
void StepwiseRegression(int32_t lNumX, int32_t lNumObs, const std::vector<std::vector<double>> &Data,
                        const std::vector<std::string> &sXName, double dPEnter, double dPRemove,
                        std::vector<double> &Coef, std::vector<double> &Fitted, std::vector<double> &Residual,
                        bool bReport, std::string &sReport);

} // namespace KeNumRec
