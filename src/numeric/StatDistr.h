// Special functions and the probabilities built on them (log gamma,
// incomplete gamma and beta ratios, chi-square, F, t, normal and binomial
// tails), the contingency-table tests, the exact Mann-Whitney U
// distribution and the approximate critical values of t.
//
// Tail conventions callers rely on: ChiSqd is the LOWER tail (a P value is
// 1 - ChiSqd), FProb the upper tail, TProb one tail (double it for a
// two-tailed test), NormalTailProb one or both tails by its flag.
// No routine returns an infinity or NaN: arithmetic faults raise error 6
// (overflow, 0/0), 11 (division by zero) or 5 (logarithm of 0 or less).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace StatDistr {

// ---- Special functions and probabilities --------------------------------

// ln Gamma(dAlpha) by the Stirling series after a shift by five. dAlpha <= 0
// or > 1E8 goes through ErrHandler::AddErrInfo ("LnGamma"); 0 when the error
// chain returns.
double LnGamma(double dAlpha);

// Regularized lower incomplete gamma ratio P(dP, dY) by its power series
// (terms until one falls below 1e-7 of the sum). No value after a rejected
// input (dP <= 0, dY <= 0 or a leading factor that underflows to 0), which
// is reported through AddErrInfo ("IncGammaRatio").
std::optional<double> IncGammaRatio(double dP, double dY);

// Regularized incomplete beta ratio I_dX(dP, dQ) (AS 63, tolerance 1e-7).
// Needs 0 < dX < 1: dX = 0 or 1 raises error 5 (logarithm of 0).
double IncBetaRatio(double dP, double dQ, const double &dX);

// Lower-tail chi-square probability P(chi2 <= dChiSq) with lDF degrees of
// freedom, to full double precision. lDF < 1 or dChiSq < 0 goes through
// AddErrInfo ("ChiSqd"), 0 when the chain returns. Far in the lower tail the
// probability underflows to 0 (not 1), so 1 - ChiSqd stays 1; far in the
// upper tail 1 - ChiSqd is 0 where ChiSqUpper still has the digits.
double ChiSqd(int32_t lDF, double dChiSq);

// Upper-tail chi-square probability P(chi2 >= dChiSq) to full double
// precision however small it is. lDF < 1 or dChiSq < 0 raises error 5.
double ChiSqUpper(int32_t lDF, double dChiSq);

// The P value of a chi-square statistic as reports print it: ChiSqUpper,
// 1 for a statistic of 0 or below (a G a rounding below 0), and for lDF
// < 1 (no test) what 1 - ChiSqd gives (reported through the error chain,
// 1 when it returns).
double ChiSqP(int32_t lDF, double dChiSq);

// Upper-tail F probability P(F >= dF) for (lDF1, lDF2) degrees of freedom
// (AS 63 with its 1e-7 tolerance).
double FProb(int32_t lDF1, int32_t lDF2, double dF);

// The same to full double precision however small it is (a large F of a
// report printed in exponent form keeps its digits), for any positive
// degrees of freedom; an infinite F gives 0. dDF1, dDF2 > 0 and dF >= 0,
// else error 5.
double FUpper(double dDF1, double dDF2, double dF);

// One-tailed t probability P(T >= |dT|) with lDF degrees of freedom, to
// full double precision also far in the tail. lDF < 1 gives 0.5 for t = 0
// and 0 otherwise; a NaN t raises error 5.
double TProb(double dT, int32_t lDF);

// Regularized incomplete beta ratio I_dX(dA, dB) (bLower) or its complement
// 1 - I_dX(dA, dB), to about 1e-14 relative in either tail; dY = 1 - dX is
// passed apart so that a caller who has it without cancellation keeps its
// digits. dA, dB > 0 and dX, dY >= 0, else error 5; error 6 if the
// continued fraction does not converge.
double IncBetaFull(double dA, double dB, double dX, double dY, bool bLower);

// Regularized incomplete gamma ratio P(dA, dX) (bLower) or Q(dA, dX) =
// 1 - P, to about 1e-14 relative in either tail. dA > 0 and dX >= 0, else
// error 5.
double IncGammaFull(double dA, double dX, bool bLower);

// Standard normal area beyond |dZ| (AS 66): one tail when bOneTail, else
// both tails.
double NormalTailProb(double dZ, bool bOneTail);

// The same to full double precision however far in the tail (AS 66 is
// good to about 1E-7 and gives 0 beyond |z| = 12, where the area is still
// 1.8E-33): P values printed in exponent form keep their digits. A NaN z
// raises error 5.
double NormalTailFull(double dZ, bool bOneTail);

// Binomial P(X <= lNumSuccess) for lNumTrial trials with success
// probability dP, as R's pbinom to about 1E-13 relative in either tail
// (2E-12 at ten million trials):
// (1 - dP)^n for no success, the incomplete beta ratio I_(1-p)(n - k, k + 1)
// otherwise. Exact at the ends: 0 for lNumSuccess < 0, 1 for lNumSuccess >=
// lNumTrial (X never exceeds n) and for dP = 0, 0 for dP = 1 below n. A dP
// outside 0..1 (or not a number) or a negative number of trials raises
// error 5 with a message naming it.
double BinomCDF(int32_t lNumTrial, int32_t lNumSuccess, double dP);

// The upper tail P(X > lNumSuccess) to the same precision however small
// (R's pbinom with lower.tail = FALSE), where 1 - BinomCDF keeps no digit
// below 1E-16; the same ends and errors.
double BinomUpper(int32_t lNumTrial, int32_t lNumSuccess, double dP);

// ---- Contingency tables ---------------------------------------------------

// The rows and columns of an r x c table that hold counts (a sum above 0).
// A row or column without counts adds nothing to the contingency tests, and
// their degrees of freedom and coefficient are those of the table without
// it; callers that print the degrees of freedom print these.
void NonEmptyShape(const std::vector<std::vector<double>> &dObs, int32_t lNumRow, int32_t lNumCol,
                   int32_t &lRowsUsed, int32_t &lColsUsed);

// (rows - 1)(columns - 1) of the table with counts, as NonEmptyShape gives
// it; 0 when fewer than two rows or columns hold counts (no test).
int32_t ContingencyDF(int32_t lRowsUsed, int32_t lColsUsed);

// Test of independence of an r x c table of counts dObs[row][col]: expected
// counts, margins and total; Pearson's X2, the likelihood-ratio G and their
// P values. Rows and columns without counts are left out: the P values are
// on ContingencyDF of the table's NonEmptyShape, and dCoef, by that shape,
// is phi (2 x 2), the corrected contingency coefficient (other square
// tables) or Cramer's V (others). dExp, dRowSum and dColSum are resized and
// cover the whole table. A one-row or one-column table, or a zero total,
// raises an arithmetic error (after the margins routine's message); a table
// of at least 2 x 2 with fewer than two rows or columns holding counts is
// reported through AddErrInfo ("ContingencyTest"), the outputs then 0.
void ContingencyTest(const std::vector<std::vector<double>> &dObs, int32_t lNumRow, int32_t lNumCol,
                     double &dCoef, double &dChiSq, double &dG, double &dPChiSq, double &dPG,
                     std::vector<std::vector<double>> &dExp, std::vector<double> &dRowSum,
                     std::vector<double> &dColSum, double &dTotal);

// The same with Yates' continuity correction of 0.5 on every cell.
void ContingencyTestYates(const std::vector<std::vector<double>> &dObs, int32_t lNumRow, int32_t lNumCol,
                          double &dCoef, double &dChiSq, double &dG, double &dPChiSq, double &dPG,
                          std::vector<std::vector<double>> &dExp, std::vector<double> &dRowSum,
                          std::vector<double> &dColSum, double &dTotal);

// ---- Mann-Whitney U and approximate critical t -----------------------------

// Exact null distribution of U for sample sizes lM and lN2 (AS 62). dFreq is
// resized to lM*lN2 + 2 items; dFreq[u + 1] holds the frequency of U = u
// (u = 0..lM*lN2), or P(U <= u) when bCumulative; dFreq[0] is unused (0).
// A size below 1 raises error 9; frequencies beyond the double range raise 6.
void MannWhitneyUDistr(int32_t lM, int32_t lN2, std::vector<double> &dFreq, bool bCumulative);

// Approximate two-sided critical t at 5%, 1% and 0.1% from fitted
// polynomials in lDF (ranges up to 30, 31-100, 101-1000, constant above).
// These are the polynomial's values, not exact quantiles (df 1 gives 3.3824
// at 5%); the motif scanners were tuned with them, so they stay as they are.
double TCritApprox05(int32_t lDF);
double TCritApprox01(int32_t lDF);
double TCritApprox001(int32_t lDF);

} // namespace StatDistr
