// Descriptive statistics over numeric arrays: means (plain, weighted, of the
// rows or columns of a table), variances and standard deviations, the
// extremes, the Pearson correlation with its bootstrap, and the correlation
// and covariance matrices of a data table.
//
// Arrays are indexed from 0 and come with a separate count n; items 0..n-1
// are used, n may be smaller than the array, and a count beyond the array
// raises error 9. Items may be of any numeric type; they are combined as
// doubles, added in index order. Tables are std::vector<std::vector<double>>
// indexed [row][column].
//
// Nothing here returns an infinity or a NaN: divisions that the input can
// make zero are either given a neutral result (documented at the routine)
// or raise error 11 (division by zero) with the routine's name as source.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

#include "platform/Progress.h"
#include "util/ErrHandler.h"

namespace StatDescriptive {

using Matrix = std::vector<std::vector<double>>;

// Where the deviations of a sample are taken from. A sum of squares formed
// from raw sums, n S2 - S1^2, loses the digits that the items share: of
// values near 1E+8 (genome positions) that differ by 0.1 it keeps none.
// Deviations from the mean keep them. The mean is rounded in the items'
// last digit, so each deviation from it is taken again from the mean of
// those deviations (dShift): Dev(x) is then as accurate as the items, 0 for
// equal items (whose rounded mean may differ from them in the last bit),
// and the deviations sum to 0 but for rounding. Mean() is the mean so
// corrected.
struct Centre {
  double dMean0 = 0; // the rounded mean
  double dShift = 0; // the mean of the deviations from dMean0
  double Dev(double x) const { return (x - dMean0) - dShift; }
  double Mean() const { return dMean0 + dShift; }
};

namespace detail {
template <class Arr>
void CheckCount(const Arr &x, int32_t n, const char *sRoutine) {
  // Both extremes start from x[0], so an array without items has nothing to
  // start from; a count beyond the array would read past its end.
  if (n < 1 || static_cast<std::size_t>(n) > x.size())
    ErrHandler::Raise(ErrHandler::errSubscript, sRoutine);
}

// The first n items of an array as doubles: a view when the array already
// holds doubles, a converted copy otherwise. A negative n or one beyond the
// array raises error 9 with the routine's name.
class Doubles {
public:
  template <class Arr> Doubles(const Arr &x, int64_t n, const char *sRoutine) {
    if (n < 0 || static_cast<uint64_t>(n) > static_cast<uint64_t>(x.size()))
      ErrHandler::Raise(ErrHandler::errSubscript, sRoutine);
    using T = std::remove_cvref_t<decltype(x[0])>;
    if constexpr (std::is_same_v<T, double> && requires { x.data(); }) {
      view_ = std::span<const double>(x.data(), static_cast<std::size_t>(n));
    } else {
      copy_.reserve(static_cast<std::size_t>(n));
      for (int64_t i = 0; i < n; ++i)
        copy_.push_back(static_cast<double>(x[static_cast<std::size_t>(i)]));
      view_ = copy_;
    }
  }
  Doubles(const Doubles &) = delete;
  Doubles &operator=(const Doubles &) = delete;
  std::span<const double> span() const { return view_; }
  operator std::span<const double>() const { return view_; }

private:
  std::vector<double> copy_;
  std::span<const double> view_;
};

// Cores on doubles; the templates below only convert their arrays.
Centre CentreCore(std::span<const double> x);
double AMeanCore(std::span<const double> x, std::span<const double> w, double &dSumW);
double WeightedVarianceCore(std::span<const double> x, std::span<const double> w, double &dMean, double &dSumW);
double SimpleMeanCore(std::span<const double> x);
double SampleVarianceCore(std::span<const double> x);
void MeanAndSDCore(std::span<const double> x, double &dMean, double &dSD);
double CorrelCore(std::span<const double> x, std::span<const double> y);
void CorrelBootstrapCore(std::span<const double> x, std::span<const double> y, int32_t lNumBoot, double &dR,
                         double &dMeanR, double &dSDR, Progress *pProgress);
// The number of pairs drawn for each bootstrap resample of n pairs.
int32_t BootstrapSampleSize(int32_t n);
} // namespace detail

// The centre of x[0..n-1]; that of no item is 0.
template <class Arr> Centre CentreOf(const Arr &vX, int32_t lN) {
  return detail::CentreCore(detail::Doubles(vX, lN, "CentreOf"));
}

// Weighted mean (sum of w x) / (sum of w); dSumW receives the weight sum.
// n = 0 shows the "Error!" box (Abort/Retry/Ignore) first: Abort and Retry
// report "The input array is empty." through AddErrInfo (which throws
// unless an error is already being handled); in every case that returns,
// the result and dSumW are 0. A zero weight sum raises error 11.
template <class ArrX, class ArrW> double AMean(const ArrX &vX, int32_t lN, const ArrW &vW, double &dSumW) {
  detail::Doubles x(vX, lN, "AMean"), w(vW, lN, "AMean");
  return detail::AMeanCore(x, w, dSumW);
}

// Weighted variance (sum of w (x - mean)^2) / (sum of w - 1). For n up to 1
// there is no spread: the result is 0, dMean the single item (0 for n = 0)
// and dSumW its weight (0 for n = 0). A weight sum of exactly 1 raises
// error 11.
template <class ArrX, class ArrW>
double WeightedVariance(const ArrX &vX, int32_t lN, const ArrW &vW, double &dMean, double &dSumW) {
  detail::Doubles x(vX, lN, "WeightedVariance"), w(vW, lN, "WeightedVariance");
  return detail::WeightedVarianceCore(x, w, dMean, dSumW);
}

// (sum of x) / n; 0 for n = 0.
template <class Arr> double SimpleMean(const Arr &vX, int32_t lN) {
  return detail::SimpleMeanCore(detail::Doubles(vX, lN, "SimpleMean"));
}

// Sample variance: the sum of the squared deviations from the mean (taken
// as Centre does) over n - 1; 0 for n up to 1 and for equal items.
template <class Arr> double SampleVariance(const Arr &vX, int32_t lN) {
  return detail::SampleVarianceCore(detail::Doubles(vX, lN, "SampleVariance"));
}

// Mean and sample standard deviation, from the deviations as Centre takes
// them, so that items sharing a large offset keep their spread. One item:
// that item and 0. A variance below 1e-12 (equal items, or items equal but
// for rounding) gives SD 0; for items all below 1 in size, below 1e-12 of
// the largest one's square. n = 0 raises error 11.
template <class Arr> void MeanAndSD(const Arr &vX, const int32_t &lN, double &dMean, double &dSD) {
  detail::MeanAndSDCore(detail::Doubles(vX, lN, "MeanAndSD"), dMean, dSD);
}

// The largest of x[0..n-1], returned in the item's own type. Only a strictly
// greater item replaces the running maximum, so on ties *lIndex (when given)
// receives the first position. n < 1 or n beyond the array raises error 9.
template <class Arr>
auto MaxOfArray(const Arr &x, int32_t n, int32_t *lIndex = nullptr) -> std::remove_cvref_t<decltype(x[0])> {
  detail::CheckCount(x, n, "MaxOfArray");
  std::remove_cvref_t<decltype(x[0])> m = x[0];
  int32_t pos = 0;
  for (int32_t i = 0; i < n; ++i) {
    if (x[i] > m) {
      m = x[i];
      pos = i;
    }
  }
  if (lIndex)
    *lIndex = pos;
  return m;
}

// The smallest of x[0..n-1] as a double (the running minimum is held as a
// double from the start); ties keep the first position.
template <class Arr> double MinOfArray(const Arr &x, int32_t n, int32_t *lIndex = nullptr) {
  detail::CheckCount(x, n, "MinOfArray");
  double m = static_cast<double>(x[0]);
  int32_t pos = 0;
  for (int32_t i = 0; i < n; ++i) {
    if (static_cast<double>(x[i]) < m) {
      m = static_cast<double>(x[i]);
      pos = i;
    }
  }
  if (lIndex)
    *lIndex = pos;
  return m;
}

// Pearson correlation of x and y over n pairs, from their deviations (as
// Centre takes them). n up to 1 shows the "Error!" box naming "Correl:" and
// returns 0 whatever the answer. A co-deviation of exactly 0 gives 0; so
// does a series without spread (Cxx Cyy not positive), where no
// correlation can be measured.
template <class ArrX, class ArrY> double Correl(const ArrX &vX, const ArrY &vY, int32_t lN) {
  detail::Doubles x(vX, lN, "Correl"), y(vY, lN, "Correl");
  return detail::CorrelCore(x, y);
}

// dR = the correlation of all n pairs; dMeanR and dSDR = mean and SD of the
// correlations of lNumBoot resamples of min(n, 2000) pairs drawn with
// replacement. Reseeds the process-wide generator from the clock. The
// progress sink (may be null) runs from 0 to lNumBoot and returns to 0.
// n up to 1 shows the "Error!" box naming "CorrelBootstrap:" and returns
// without writing anything. lNumBoot < 1 raises error 11 (no resample to
// average).
template <class ArrX, class ArrY>
void CorrelBootstrap(const ArrX &vX, const ArrY &vY, int32_t lN, int32_t lNumBoot, double &dR, double &dMeanR,
                     double &dSDR, Progress *pProgress) {
  detail::Doubles x(vX, lN, "CorrelBootstrap"), y(vY, lN, "CorrelBootstrap");
  detail::CorrelBootstrapCore(x, y, lNumBoot, dR, dMeanR, dSDR, pProgress);
}

// Means of the first lNumMean columns over the first lNumItem rows
// (bColumns true) or of the first lNumMean rows over the first lNumItem
// columns (bColumns false). vMeans grows to lNumMean items when shorter.
// lNumItem = 0 reports "The input array is empty." through AddErrInfo and
// writes no mean.
void GetMultMean(const Matrix &vMat, std::vector<double> &vMeans, int32_t lNumMean, int32_t lNumItem, bool bColumns);

// ---- Correlation and covariance matrices. Every builder writes only the
// strict lower triangle [i][j], i > j (the covariance builders also the
// diagonal); the rest of the caller's matrix is left as it was. The result
// matrix must already be lNumVar by lNumVar (error 9 otherwise).
// A correlation whose denominator is not positive (a variable without
// spread over the rows used) is written as 0; a covariance over fewer than
// two rows is written as 0.

// Pearson correlations of the variables; bVarInColumns false: the rows are
// the variables. Computed from each variable's deviations from its mean
// scaled by a power of two, so a variable and 1E-200 times it have the same
// correlations. With a progress sink the rows of the triangle are reported
// over the range 0 .. lNumVar and Cancelled() is asked as the work goes
// (about every million products): false when it stopped there, with vR
// partly written. True otherwise.
bool CorrelMatrix(const Matrix &vData, Matrix &vR, int32_t lNumObs, int32_t lNumVar, bool bVarInColumns,
                  Progress *pb = nullptr);

// Covariances with divisor n - 1. With bVarInColumns true the table has
// lNumRow observations of lNumCol variables, otherwise lNumCol observations
// of lNumRow variables. Always true.
bool CovarMatrix(const Matrix &vData, Matrix &vCov, int32_t lNumRow, int32_t lNumCol, bool bVarInColumns);

// Correlation of columns lVar1 and lVar2 over the rows where neither holds
// dMissing (exact comparison). lNumVar is not used.
double CorrelPairwiseMissing(const Matrix &vData, int32_t lNumObs, int32_t lNumVar, int32_t lVar1, int32_t lVar2,
                             double dMissing);

// The pairwise-deletion correlation matrix of the columns.
void CorrelMatrixMissing(const Matrix &vData, Matrix &vR, int32_t lNumObs, int32_t lNumVar, double dMissing);

} // namespace StatDescriptive
