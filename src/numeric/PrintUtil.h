// The first four moments of a sample, as the statistics reports print them,
// and the number cells of their tables.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "numeric/StatDescriptive.h"

namespace PrintUtil {

namespace detail {
bool MomentsCore(std::span<const double> x, double &dMean, double &dSD, double &dSkew, double &dKurt);
}

// Mean, sample SD (divisor n - 1), skewness n / ((n-1)(n-2)) S3 / SD^3 and
// excess kurtosis n(n+1) / ((n-1)(n-2)(n-3)) S4 / v^2 - 3 (n-1)^2 /
// ((n-2)(n-3)) of x[0..n-1], the same estimators as SAS and Excel. Without
// spread, or with fewer than 3 items (skewness) or 4 (kurtosis), they are 0:
// undefined, which reports print as NA. A skewness within the rounding
// error of the values (each stored to half a unit in the last place) is 0
// too: an evenly spaced sample is symmetric whatever its decimals. One
// item gives that item,
// SD 0; n = 0 raises error 11. Counts are multiplied in 64 bits, so no
// sample size overflows. Always true.
template <class Arr> bool Moments(const Arr &vX, int32_t lN, double &dMean, double &dSD, double &dSkew, double &dKurt) {
  return detail::MomentsCore(StatDescriptive::detail::Doubles(vX, lN, "Moments"), dMean, dSD, dSkew, dKurt);
}

// A number of a table column lWidth characters wide: lNumDec decimals
// right-aligned, as StrUtil::FormatNumWidth, while that leaves at least one
// blank before it; a value too wide for that (1E+12 with 4 decimals in 14
// characters) in exponent form ("1.0000E+12"), with fewer decimals if need
// be, so that neighbouring columns never run together.
std::string NumCell(double dValue, int lWidth, int lNumDec);

// dValue with lNumDec decimals (StrUtil::FormatDecimals), unless that would
// hide it: a value that is not 0 but rounds to 0 at lNumDec decimals, or
// one of 1E+15 or more in magnitude, in exponent form with lNumDec
// decimals ("3.0993E-09", "1.2000E+100"). Fitted parameters of data in
// small or large units keep their digits.
std::string DecimalsOrExponent(double dValue, int lNumDec);

// A table cell of a figure in the units of the data (a mean, a coefficient,
// a sum of squares), or of any figure that must not print as 0 while it is
// not (a test statistic, a P value, a proportion): as NumCell, and in
// exponent form also where lNumDec decimals would hide it (the rule of
// DecimalsOrExponent), so that data in small units do not print as 0
// ("3.0993E-09" rather than "0.00000"). Exponent decimals are reduced
// while the cell leaves no blank before it.
std::string ScaledCell(double dValue, int lWidth, int lNumDec);

// The same for a figure of a column whose size is dRef (residuals against
// the size of the data, a residual sum of squares against the total): the
// decimals while they show dRef, so that a residual that is 0 but for
// rounding prints as 0; every figure in exponent form where they would
// hide dRef.
std::string ScaledCellOf(double dValue, double dRef, int lWidth, int lNumDec);

// Both for the value dMant 2^iExp2 (and the size dRefMant 2^iExp2), which
// may lie beyond the range of a double: sums of squares of values near
// 1E-200 are near 1E-400, and are then written from their logarithm
// ("1.2346E-397").
std::string ScaledCell(double dMant, int iExp2, int lWidth, int lNumDec);
std::string ScaledCellOf(double dMant, double dRefMant, int iExp2, int lWidth, int lNumDec);

// The same for a figure that must show at least lMinSig significant digits
// (a sum of squares, an F ratio): in exponent form also where lNumDec
// decimals would show fewer of them, so that a small figure is not written
// as a neighbour of its own value (an F of 0.00135 as "1.35E-03" in 9
// characters rather than "0.001").
std::string DigitsCell(double dValue, int lWidth, int lNumDec, int lMinSig);

// A P value below the smallest normal double, 2.2E-308 (0 among them: the
// P of a statistic far enough in the tail underflows): its digits are
// lost, so reports say where it lies, as R writes a P below its bound,
// rather than print 0.
bool PBelowRange(double dP);

// A table cell of a P value: ScaledCell, or for one below that range
// "< 2.2E-308" right-aligned, "<2.2E-308" or "<2E-308" where the cell is
// narrower (one blank before it at least).
std::string PCell(double dP, int lWidth, int lNumDec);

// A figure in a field of lWidth characters that widens rather than cut its
// digits: DecimalsOrExponent, right-aligned (an R-squared of 3.2E-07 as
// "3.2000E-07" rather than 0.0000).
std::string Field(double dValue, int lWidth, int lNumDec);

// As Field, in exponent form also where lNumDec decimals would show fewer
// than lMinSig significant digits (an R-square of 0.00046 as "4.6000E-04"
// rather than 0.0005).
std::string DigitsField(double dValue, int lWidth, int lNumDec, int lMinSig);

// A P value in a field of lWidth characters that widens rather than cut
// its digits: DecimalsOrExponent (lNumDec decimals, in exponent form where
// they would show it as 0), or "< 2.2E-308" below that range,
// right-aligned ("  0.4998", "5.2849E-07").
std::string PField(double dP, int lWidth, int lNumDec);

// A P value after its name in a line of text: sName + " = " and the
// figure (DecimalsOrExponent; with lWidth > 0, ScaledCell in lWidth
// characters), or sName + " < 2.2E-308" (the bound in lWidth characters).
std::string PClause(const std::string &sName, double dP, int lNumDec, int lWidth = 0);

// The figures of one column of a table, printed so that the column tells
// its values apart. Each figure is first written as ScaledCell (with pRef,
// ScaledCellOf against *pRef) would write it alone in lWidth characters.
// Where that gives two values one text although their lNumDec decimals
// differ (values that share a large mean: 100000000.75 and 100000002.33
// both 1.0000E+08), or in exponent form although their first 15
// significant digits differ (1.00000001E-09 and 1.00000002E-09 both
// 1.0000E-09), the column is written again: every figure the decimals
// show keeps them, the others take the fewest exponent decimals (at least
// lNumDec, at most 14) that tell them apart, and the column widens to
// leave one blank before its longest text.
struct Column {
  std::vector<std::string> text; // the figures, without blanks
  int width = 0;                 // at least lWidth
  // Figure i right-aligned in width characters, one blank at least.
  std::string Cell(std::size_t i) const;
};
Column FigureColumn(std::span<const double> v, int lWidth, int lNumDec, const double *pRef = nullptr);

// As FigureColumn, but a figure in exponent form keeps its lNumDec
// decimals: the column widens to hold it rather than cutting its digits
// (loadings of 4 decimals in 8 characters, "5.3594E-10" rather than
// "5.4E-10"). A column that needs no exponent form is FigureColumn's.
Column FullFigureColumn(std::span<const double> v, int lWidth, int lNumDec, const double *pRef = nullptr);

} // namespace PrintUtil
