// Nonlinear least-squares regression of y on one x for the model functions
// of the statistics window, fitted by a downhill simplex from the user's
// initial values; and the window's report for the two sigmoid models it
// reports (equation, RSS, log-likelihood and AICu).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace StatProcNLIN {

// The model functions, by the index of the window's list:
//  0 Holling's disk equation  P1 x - P2 / (1 + P3 x)
//  1 Hill function            P1 x^P2 / (P2^P3 + x^P2)
//  2 Sigmoidal 1              P1 / (1 + e^x)
//  3 Sigmoidal 2              P1 / (1 + e^(-P2 x))
//  4 Sigmoidal 3              P1 / (P2 + e^(-P3 x))
//  5 Sigmoidal 4              P1 / (1 + e^(-P2 (x - P3)))
//  6 Sigmoidal 5              P1 / (P2 + e^(-P3 (x - P4)))
inline constexpr int kNumModels = 7;
const char *ModelName(int iModel);
int ModelParamCount(int iModel);

// Fitted value of model iModel at x with parameters P (0-based); 0 for an
// index outside 0..6.
double ModelValue(int iModel, const std::vector<double> &P, double x);

// Residual sum of squares, each squared residual weighted by w[i] when
// bFreq. A model value that overflows (or is not a number) makes the RSS
// +infinity, which the simplex treats as the worst possible point.
double ModelRSS(const std::vector<double> &x, const std::vector<double> &y, std::int32_t n, bool bFreq, int iModel,
                const std::vector<double> &P, const std::vector<std::int32_t> &w);

// What the data determine at the point a fit reached, from the derivatives
// of the fitted values by the parameters there (each by a change of its
// own size). flat: the parameters the curve does not change with (its
// rise lies far from every x, or an exponential overflows). tied: the
// others whose changes other parameters can offset, so that the fitted
// values stay the same (a rise so steep that it moves only the one x it
// passes through: R's nls "singular gradient"). lost: the number of
// directions the data do not determine beyond the model's own: Sigmoidal 5
// has one of its own, as A/(B + exp(-C (x - D))) is (A/B)/(1 + exp(-C (x -
// D + ln(B)/C))), so A, B and D are always tied there. With flat or lost
// the point is no fit.
struct Determination {
  std::vector<int> flat, tied; // 0-based parameter indices, ascending
  int lost = 0;
  bool IsFit() const { return flat.empty() && lost == 0; }
};

// The fit: the simplex starts at the k parameters of dParam and at k points
// each with one parameter halved (a parameter of 0 moves to 0.5 instead, so
// that every parameter can change); tolerance 1e-10 on the spread of the
// vertex values, at most 500 steps, reflection 1.1, contraction 0.5,
// expansion 2. The search runs on x and y divided by the powers of two
// that bring their largest magnitudes to 0.5..1 (x as it is for the Hill
// function and Sigmoidal 1), the parameters scaled to match, so that it
// does not depend on the units of the data; for the sigmoids with a
// midpoint (Sigmoidal 4 and 5) on x less the middle of its range, so that
// it does not depend on where x lies either (at x near 1E+8 the first
// steps, half of each parameter, threw the curve far from every x).
// dParam receives the best vertex, dRSS its RSS and lIter the steps made
// (500 means the limit stopped the search). With pRSSExp2 the RSS is dRSS 2^*pRSSExp2, which
// does not underflow for data near 1E-200. With pDet, what the data
// determine at the point reached (Determination).
bool NLINFreq(const std::vector<double> &x, const std::vector<double> &y, bool bFreq, std::int32_t n, std::int32_t k,
              std::vector<double> &dParam, int iModel, double &dRSS, const std::vector<std::int32_t> &w,
              std::int32_t &lIter, int *pRSSExp2 = nullptr, Determination *pDet = nullptr);

inline constexpr std::int32_t kMaxIter = 500;

// The window's report of a fit of model 5 or 6 (k = 3 or 4) to n
// observations: the equation with the fitted parameters (4 decimals), two
// empty lines, then "RSS = ", "lnL = " (-n ln(RSS/n) / 2) and "AICu = "
// (ln(RSS/(n-k)) + (n+k)/(n-k-2)); no final line break. The RSS is dRSS
// 2^iRSSExp2. A parameter, RSS, lnL or AICu that 4 decimals would show as
// 0.0000 (or with 15 digits or more) is written in exponent form; one of
// 1E+11 or more with the decimals that 15 significant digits hold (a
// midpoint near 1E+12 with 2), never with zeros for digits it does not
// have. A value that is not defined (RSS = 0, or n <= k + 2 for AICu)
// says so instead of a number; a search stopped by the step limit adds a
// line saying so. With parameters the data do not determine (det, from
// NLINFreq: flat or lost) the report says that the fit did not converge,
// naming them by the window's letters, and shows the point reached and its
// RSS as no fit. A fit of Sigmoidal 5 whose only tie is the model's own
// says that A, B and D are not determined apart, and gives the curve with
// its three determined parameters (in the form of Sigmoidal 4) when B > 0.
std::string NLINReport(int iModel, const std::vector<double> &P, double dRSS, std::int32_t n, std::int32_t lIter,
                       const std::string &sDV, const std::string &sIV, int iRSSExp2 = 0,
                       const Determination &det = {});

} // namespace StatProcNLIN
