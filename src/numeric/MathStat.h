// The shared computational routines of the MathStat module: factorials and
// combinatorics, array helpers and a randomised quicksort, covariance
// matrices, tallies, distinct values, ranks and histograms, regression,
// smoothing and the runs test, and one-way analysis of variance with t
// tests. (The critical-value tables and the report-writing tests of the
// module live in MathStat_Crit.h and MathStat_Tests.h.)
//
// Arrays are indexed from 0 and come with a separate count n of the items
// used; a count or index beyond an input array raises error 9. Output
// arrays sized by the caller are grown when they are too short. Counts and
// their products are formed in 64 bits, so no sample size overflows.
// Nothing returns an infinity or a NaN: a zero divisor the input makes
// raises error 11 (division by zero), an overflow error 6, both with the
// routine's name as source, unless the routine documents a neutral result.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "numeric/StatDescriptive.h"
#include "platform/Random.h"
#include "util/ErrHandler.h"

namespace MathStat {

using Matrix = std::vector<std::vector<double>>;

// ---- Factorials, sums and array helpers -------------------------------------

// n! as a double: 1 below 2, a stored value from 2 to 40, exp(LnGamma(n+1))
// above (error 6 beyond 170, where it leaves the double range).
double Factorial(int32_t n);

// a! / (b! c! d! e!) through LnGamma; error 6 when it leaves the double range.
double Multinomial4Coef(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e);

// Expected counts E[i][j] = C[j] R[i] / total of an r x c table with its row
// sums R, column sums C and total (outputs grown as needed). A one-row or
// one-column table shows "The input is an array, not an matrix" (stop icon,
// OK) and changes nothing. A zero total raises error 11.
void ExpectedCounts(const Matrix &T, int32_t r, int32_t c, Matrix &E, std::vector<double> &R, std::vector<double> &C,
                    double &total);

// P[i] = x[i] / sum when sum > 0, else 0; dSum receives the sum.
template <class Arr> void ToProportions(const Arr &vX, int32_t n, std::vector<double> &P, double &dSum) {
  StatDescriptive::detail::Doubles x(vX, n, "ToProportions");
  if (P.size() < static_cast<std::size_t>(n))
    P.resize(static_cast<std::size_t>(n));
  double s = 0;
  for (int32_t i = 0; i < n; ++i) {
    P[i] = 0;
    s += x.span()[i];
  }
  dSum = s;
  if (s > 0)
    for (int32_t i = 0; i < n; ++i)
      P[i] = x.span()[i] / s;
}

// Sum of x[0..n-1]: an integer sum (64-bit, error 6 on overflow) for integer
// items, a double for floating items; no value when n = 0.
template <class Arr> auto SumArray(const Arr &vX, int32_t n) {
  using T = std::remove_cvref_t<decltype(vX[0])>;
  using S = std::conditional_t<std::is_integral_v<T>, int64_t, double>;
  if (n < 0 || static_cast<std::size_t>(n) > vX.size())
    ErrHandler::Raise(ErrHandler::errSubscript, "SumArray");
  std::optional<S> res;
  if (n == 0)
    return res;
  S s = 0;
  for (int32_t i = 0; i < n; ++i) {
    if constexpr (std::is_integral_v<T>) {
      if (__builtin_add_overflow(s, static_cast<int64_t>(vX[i]), &s))
        ErrHandler::Raise(ErrHandler::errOverflow, "SumArray");
    } else {
      s += static_cast<double>(vX[i]);
    }
  }
  res = s;
  return res;
}

// Sum of W[i] x[i] as a double; no value when n = 0.
template <class Arr>
std::optional<double> WeightedSum(const Arr &vX, int32_t n, const std::vector<int32_t> &W) {
  StatDescriptive::detail::Doubles x(vX, n, "WeightedSum");
  if (static_cast<std::size_t>(n) > W.size())
    ErrHandler::Raise(ErrHandler::errSubscript, "WeightedSum");
  if (n == 0)
    return std::nullopt;
  double s = 0;
  for (int32_t i = 0; i < n; ++i)
    s += W[i] * x.span()[i];
  return s;
}

// a + (a + 1) + ... + b = (a + b)(b - a + 1) / 2, in 64 bits (never
// overflows for 32-bit arguments).
int64_t SumIntRange(int32_t a, int32_t b);

// Number of non-overlapping, case-sensitive occurrences of sFind in sText,
// counted from the left. An empty sFind raises error 5.
int32_t CountSubstr(const std::string &sText, const std::string &sFind);

// When the last index of A is below n + need, A grows to indices 0..n+grow.
template <class T> void EnsureCapacity(std::vector<T> &A, int32_t n, int32_t need, int32_t grow) {
  const int64_t ub = static_cast<int64_t>(A.size()) - 1;
  if (ub < static_cast<int64_t>(n) + need)
    A.resize(static_cast<std::size_t>(static_cast<int64_t>(n) + grow + 1));
}

// When m > 0: A becomes indices 0..n+m-1 with B[0..m-1] after A[0..n-1],
// and n grows by m. Otherwise nothing happens.
template <class T, class ArrB> void AppendArray(std::vector<T> &A, int32_t &n, const ArrB &B, int32_t m) {
  if (m <= 0)
    return;
  if (n < 0 || static_cast<std::size_t>(m) > B.size())
    ErrHandler::Raise(ErrHandler::errSubscript, "AppendArray");
  A.resize(static_cast<std::size_t>(n) + static_cast<std::size_t>(m));
  for (int32_t t = 0; t < m; ++t)
    A[static_cast<std::size_t>(n) + t] = static_cast<T>(B[t]);
  n += m;
}
// The same operation under its second name.
template <class T, class ArrB> void AppendArray2(std::vector<T> &A, int32_t &n, const ArrB &B, int32_t m) {
  AppendArray(A, n, B, m);
}

// C[0..n-1] = A[0..n-1], C[n..n+m-1] = B[0..m-1] (C grown when short).
template <class ArrA, class ArrB, class T>
void ConcatArrays(const ArrA &A, int32_t n, const ArrB &B, int32_t m, std::vector<T> &C) {
  if (n < 0 || m < 0 || static_cast<std::size_t>(n) > A.size() || static_cast<std::size_t>(m) > B.size())
    ErrHandler::Raise(ErrHandler::errSubscript, "ConcatArrays");
  if (C.size() < static_cast<std::size_t>(n) + static_cast<std::size_t>(m))
    C.resize(static_cast<std::size_t>(n) + static_cast<std::size_t>(m));
  for (int32_t i = 0; i < n; ++i)
    C[i] = static_cast<T>(A[i]);
  for (int32_t t = 0; t < m; ++t)
    C[static_cast<std::size_t>(n) + t] = static_cast<T>(B[t]);
}

// V = the strict lower triangle of the n x n matrix M row by row:
// M[1][0], M[2][0], M[2][1], ... (n (n - 1) / 2 items; V grown when short).
void PackTriangle(const Matrix &M, int32_t n, std::vector<double> &V);

// Sorts A[lo..hi] ascending in place with pivots drawn from the process-wide
// generator (not reseeded). Items equal to a pivot gather right beside it
// and are not sorted again, so long runs of equal items cost linear time;
// the larger part is sorted in a loop, so the stack stays shallow. hi < lo
// is an empty range; an index outside A raises error 9.
template <class T> void QuickSortRnd(std::vector<T> &A, int32_t lo, int32_t hi) {
  if (hi < lo)
    return;
  if (lo < 0 || static_cast<std::size_t>(hi) >= A.size())
    ErrHandler::Raise(ErrHandler::errSubscript, "QuickSortRnd");
  while (lo < hi) {
    const float u = static_cast<float>(Random::Rnd());
    int32_t p = static_cast<int32_t>(static_cast<double>(u) * (static_cast<double>(hi) - lo + 1)) + lo;
    if (p > hi) // a float can round up to 1.0
      p = hi;
    const T v = A[p];
    A[p] = A[lo];
    int32_t i = lo, j = hi;
    for (;;) {
      while (j > i && A[j] >= v)
        --j;
      if (j <= i)
        break; // hole at i
      A[i] = A[j];
      ++i;
      while (i < j && A[i] < v)
        ++i;
      if (i >= j) {
        i = j;
        break; // hole at j
      }
      A[j] = A[i];
    }
    A[i] = v;
    // Everything right of i is >= v; bring the items equal to v next to the
    // pivot so that they need no further sorting.
    int32_t e = i;
    for (int32_t k = i + 1; k <= hi; ++k) {
      if (!(v < A[k]) && !(A[k] < v)) {
        ++e;
        if (k != e) {
          const T t = A[e];
          A[e] = A[k];
          A[k] = t;
        }
      }
    }
    if (i - 1 - lo < hi - (e + 1)) {
      QuickSortRnd(A, lo, i - 1);
      lo = e + 1;
    } else {
      QuickSortRnd(A, e + 1, hi);
      hi = i - 1;
    }
  }
}

// Sorts A[lo..hi] ascending: each position in turn receives the first
// smallest item of the rest. An index outside A raises error 9.
template <class T> void SelectionSort(std::vector<T> &A, const int32_t &lo, const int32_t &hi) {
  if (hi <= lo)
    return;
  if (lo < 0 || static_cast<std::size_t>(hi) >= A.size())
    ErrHandler::Raise(ErrHandler::errSubscript, "SelectionSort");
  for (int32_t a = lo; a < hi; ++a) {
    int32_t m = a;
    for (int32_t k = a + 1; k <= hi; ++k)
      if (A[k] < A[m])
        m = k;
    if (m != a) {
      const T t = A[a];
      A[a] = A[m];
      A[m] = t;
    }
  }
}

// ---- Covariance ------------------------------------------------------------

// Sums of cross-products of deviations from the means into the strict lower
// triangle of vSSCP (diagonal and upper triangle untouched); the means go
// to *vMeans when given (grown to lNumVar). bVarInColumns false: the rows
// are the variables. Always true.
bool CrossProducts(const Matrix &vData, Matrix &vSSCP, int32_t lNumObs, int32_t lNumVar,
                   std::vector<double> *vMeans, bool bVarInColumns);

// Covariance of columns lVar1 and lVar2 over the rows where neither holds
// dMissing (divisor c - 1); 0 with fewer than two such rows. lNumVar is not
// used.
double CovarPairwiseMissing(const Matrix &vData, int32_t lNumObs, int32_t lNumVar, int32_t lVar1, int32_t lVar2,
                            double dMissing);

// The pairwise-deletion covariance matrix: strict lower triangle and the
// diagonal (each column's variance over its own non-missing rows).
void CovarMatrixMissing(const Matrix &vData, Matrix &vCov, const int32_t &lNumObs, int32_t lNumVar, double dMissing);

// ---- Tallies, distinct values, ranks, histograms -----------------------------

// Windows anchored at events: a window starts at the first position not yet
// counted and holds the positions up to start + iWidth - 1. vTally[count]
// counts the windows holding count positions; at the end vTally has
// lLargest entries, lLargest being the largest count + 1 (entry 0 is never
// increased). vPos must be ascending.
void CountPerWindowCore(std::span<const double> pos, int32_t iWidth, std::vector<int32_t> &vTally, int32_t &lLargest);
template <class Arr>
void CountPerWindow(const Arr &vPos, int32_t n, int32_t iWidth, std::vector<int32_t> &vTally, int32_t &lLargest) {
  StatDescriptive::detail::Doubles pos(vPos, n, "CountPerWindow");
  CountPerWindowCore(pos, iWidth, vTally, lLargest);
}

// F[v] counts the items equal to v of the ascending non-negative integers
// x[0..n-1]; entries between the values met are set to 0. F grows when a
// value lies beyond its end; a negative value raises error 9.
void TallySortedValuesCore(std::span<const double> x, std::vector<int32_t> &F);
template <class Arr> void TallySortedValues(const Arr &vX, int32_t n, std::vector<int32_t> &F) {
  TallySortedValuesCore(StatDescriptive::detail::Doubles(vX, n, "TallySortedValues"), F);
}

// G[t] += 1 for each fixed window of iWidth entries of F[0..n-1] (only whole
// windows) whose sum is t; lLargest = the largest sum + 1. G grows as
// needed. iWidth < 1 raises error 5.
void CountPerFixedWindow(const std::vector<int32_t> &F, const int32_t &n, int32_t iWidth, std::vector<int32_t> &G,
                         int32_t &lLargest);

// The distinct values of x[0..n-1] ascending with their counts and
// proportions (lNumDistinct entries each); x[0..n-1] is left sorted. n = 0
// gives no values.
void UniqueWithCounts(std::vector<double> &vX, int32_t n, std::vector<double> &vValues, std::vector<int32_t> &vCounts,
                      std::vector<double> &vProps, int32_t &lNumDistinct);

// The distinct values with their summed weights and their shares of the
// total weight (0 when the total is not positive); x[0..n-1] is left sorted
// with the weights carried along.
void UniqueWithWeights(std::vector<double> &vX, std::vector<double> &vW, int32_t n, std::vector<double> &vValues,
                       std::vector<double> &vSumW, std::vector<double> &vProps, int32_t &lNumDistinct);

// Replaces the ascending values A[0..n-1] by their ranks 1..n; a run of
// values each equal to its predecessor, or closer to it than dTol, shares
// the mean rank, and t^3 - t of each run of t >= 2 is added to dTieSum.
// dTol = 0 ties equal values only: ranks then do not depend on the units
// of the values, where any absolute tolerance ties all values of a column
// in small enough units.
void RankSortedWithTies(std::vector<double> &vA, int32_t n, double &dTieSum, double dTol);

// Frequencies of x[0..n-1] in lNumClass equal classes from the smallest to
// the largest value: class j holds [min + j w, min + (j+1) w), w = (max -
// min) / lNumClass, and the last class also holds the largest value, so
// every value is counted and classes without values count 0. vMids gets
// the class centres. All values equal: one class with that value as its
// centre. n = 0: no class. lNumClass < 1 raises error 5.
template <class Arr>
void Histogram(const Arr &vX, int32_t n, int32_t &lNumClass, std::vector<int32_t> &vCounts, std::vector<double> &vMids);
void HistogramCore(std::vector<double> x, int32_t &lNumClass, std::vector<int32_t> &vCounts, std::vector<double> &vMids);
template <class Arr>
void Histogram(const Arr &vX, int32_t n, int32_t &lNumClass, std::vector<int32_t> &vCounts, std::vector<double> &vMids) {
  StatDescriptive::detail::Doubles x(vX, n, "Histogram");
  HistogramCore(std::vector<double>(x.span().begin(), x.span().end()), lNumClass, vCounts, vMids);
}

// ---- Regression, smoothing, runs ---------------------------------------------

// The P of the t of a fitted coefficient on lDF degrees of freedom, one
// tail or both (iTails 1 or 2): 0 only for an exact fit (bExact; its t is
// infinite and dT is not read); a P that underflows is the smallest
// positive double (4.9E-324), below the double range all the same, so that
// reports print 0 for an exact fit and "< 2.2E-308" (PrintUtil::PField)
// for a fit far in the tail.
double CoefficientP(double dT, int32_t lDF, int32_t iTails, bool bExact);

// Least-squares line y = a + b x with standard errors, r and the one-tailed
// P of the t test of the slope (n - 2 df, CoefficientP). A perfect fit
// gives SE 0, an infinite t with the slope's sign (reports print Inf or
// -Inf) and P 0. Fewer than three points or a series without spread raise
// 11.
template <class ArrX, class ArrY>
void LinearRegression(const ArrX &vX, const ArrY &vY, int32_t lNumPoint, double &dIntercept, double &dSlope,
                      double &dSESlope, double &dSEIntercept, double &dR, double &dT, double &dP);
void LinearRegressionCore(std::span<const double> x, std::span<const double> y, double &dIntercept, double &dSlope,
                          double &dSESlope, double &dSEIntercept, double &dR, double &dT, double &dP);
template <class ArrX, class ArrY>
void LinearRegression(const ArrX &vX, const ArrY &vY, int32_t lNumPoint, double &dIntercept, double &dSlope,
                      double &dSESlope, double &dSEIntercept, double &dR, double &dT, double &dP) {
  StatDescriptive::detail::Doubles x(vX, lNumPoint, "LinearRegression"), y(vY, lNumPoint, "LinearRegression");
  LinearRegressionCore(x, y, dIntercept, dSlope, dSESlope, dSEIntercept, dR, dT, dP);
}

// Regression through the origin for every pair (k, i), k > i, of the
// columns of vData (n observations): dSlopeMat[k][i] = slope of i on k,
// dSlopeMat[i][k] = slope of k on i, dRMat[k][i] = the uncentred
// correlation with the sign of the slopes, dPMat[k][i] = two-tailed P of
// the slope (n - 1 df) from the residual sum of squares, the same in any
// units (CoefficientP: 0 only for an exact fit).
// Only those entries are written. A pair needing a residual variance with one
// observation raises error 11.
void OriginRegressionMat(const Matrix &vData, int32_t lNumObs, int32_t lNumVar, Matrix &dSlopeMat, Matrix &dPMat,
                         Matrix &dRMat);

// Centred moving average over w positions (i - w/2 .. i + w - w/2 - 1); with
// bFillEnds the ends repeat the first and last values, otherwise outside
// positions add nothing (the sum is still divided by w). vSmooth is resized
// to n. w < 1 raises error 5.
template <class Arr>
void MovingAverage(const Arr &vX, std::vector<double> &vSmooth, int32_t vNum, int32_t vWindow, bool bFillEnds);
void MovingAverageCore(std::span<const double> x, std::vector<double> &vSmooth, int32_t w, bool bFillEnds);
template <class Arr>
void MovingAverage(const Arr &vX, std::vector<double> &vSmooth, int32_t vNum, int32_t vWindow, bool bFillEnds) {
  StatDescriptive::detail::Doubles x(vX, vNum, "MovingAverage");
  MovingAverageCore(x, vSmooth, vWindow, bFillEnds);
}

// Replaces both series by the means of their n - w + 1 windows of w items
// (lY's means rounded half to even) and shortens them to that length; a
// series shorter than the window leaves both empty. w < 1 raises error 5.
void WindowMeans(std::vector<double> &dX, std::vector<int32_t> &lY, int32_t lNum, int32_t lWindow);

// Wald-Wolfowitz runs statistic of A ones, B zeros and R runs: expected
// runs, their SD, Z and the one-tailed normal P to full precision however
// far in the tail (StatDistr::NormalTailFull). A series of one kind only
// (or of one item) raises error 11.
void RunsStatistic(int32_t lNum1, int32_t lNum0, int32_t lNumRuns, double &dExpRuns, double &dSDRuns, double &dZ,
                   double &dP);

// Counts the ones, zeros and runs of a 0/1 series and tests them.
void RunsTest(const std::vector<uint8_t> &vSeries, int32_t &lNum1, int32_t &lNum0, int32_t &lNumRuns, double &dExpRuns,
              double &dSDRuns, double &dZ, double &dP);

// ---- One-way ANOVA and t tests ------------------------------------------------

// One-way analysis of variance of iNumGroup groups, group i being the first
// vGroupSize[i] items of vData[i]. An empty group reports "Group <i+1> is
// empty." through AddErrInfo ("OneWayANOVA") and writes nothing. One group,
// one value per group or no variation within groups raise error 11. dP is
// the upper tail of F to full precision however far out (0 only below the
// double range).
void OneWayANOVA(const Matrix &vData, int16_t iNumGroup, const std::vector<int32_t> &vGroupSize, double &dSSTotal,
                 double &dSSBetween, double &dSSWithin, double &dMSBetween, double &dMSWithin, int32_t &lDFBetween,
                 int32_t &lDFWithin, double &dF, double &dP);

// The same, also giving each group's mean and SD (a group of one value has
// SD 0). dGroupMean and dGroupSD grow to iNumGroup items when short.
void OneWayANOVAMeanSD(const Matrix &vData, int16_t iNumGroup, const std::vector<int32_t> &vGroupSize,
                       double &dSSTotal, double &dSSBetween, double &dSSWithin, double &dMSBetween, double &dMSWithin,
                       int16_t &lDFBetween, int32_t &lDFWithin, double &dF, double &dP, std::vector<double> &dGroupMean,
                       std::vector<double> &dGroupSD);

// Welch's two-sample t: vT = |m1 - m2| / SE, SE = sqrt(v1/n1 + v2/n2), and
// the Welch-Satterthwaite df (not rounded). No probability. A zero SE or a
// sample of one raises error 11.
void WelchTTest(double vMean1, double vVar1, double vN1, double vMean2, double vVar2, double vN2, double &vT,
                double &vWelchDF, double &vSE);

// One-sample t test of dMean (variance dVar, size lN) against dExpMean: SE,
// |t|, df = n - 1, P (one tail, doubled when bTwoTailed) and the 95%
// interval of the mean from the critical-t table. lN < 2 or a zero SE
// raise an error (9 for df 0, 11 for a zero divisor). True otherwise.
bool TTestExpMean(double dMean, double dVar, int32_t lN, double dExpMean, double &dSE, double &dT, int32_t &lDF,
                  double &dP, double &dLower, double &dUpper, bool bTwoTailed);

} // namespace MathStat
