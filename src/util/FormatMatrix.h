// Report text of matrices: the distance-matrix text (the lower-triangular
// PHYLIP layout with the count first, also written to .dis files and read
// back by the distance-matrix reader), a named lower-triangular matrix and
// three labelled count tables. Numbers go through StrUtil::FormatNumWidth,
// labels through StrUtil::PadStr; every line ends with CR LF. The
// functions only build text; they change nothing.
//
// Square matrices are std::vector<std::vector<double>> indexed [row][col]
// from 0. A packed distance vector holds the n(n-1)/2 entries below the
// diagonal row by row: (1,0), (2,0), (2,1), (3,0), ...
// Arrays shorter than the counts passed with them raise error 9.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace FormatMatrix {

using Matrix = std::vector<std::vector<double>>;

// The distance-matrix text: an empty line, n, then for i = 0 .. n-1 name i
// left-aligned in W = max(10, longest name) characters followed by its
// iNumDec-decimal distances to names 0 .. i-1 (none for the first). With
// names of at most 10 characters this is PHYLIP's lower-triangular
// layout, which its distance programs (neighbor, fitch, kitsch) read;
// they read no longer names.
// Where iNumDec decimals would show a non-zero distance as 0, the whole
// matrix takes the decimals that show the smallest such one with iNumDec
// significant digits (at least one; at most 40 decimals).
// Each distance column is as wide as the integer part of the largest
// distance in the general number format, + iNumDec + 2 (+ 3 with bWide).
// A distance of 1E+15 or more (an undefined one given as 1E+308) prints in
// exponent form with iNumDec decimals, and its column is wide enough for
// it. The square form reads only the entries below the diagonal. n < 2 raises
// error 9.
std::string FormatDistMatrix(const Matrix &vDist, int32_t lNum, const std::vector<std::string> &sName,
                             int iNumDec, bool bWide = false);
std::string FormatDistMatrix(const std::vector<double> &vPacked, int32_t lNum,
                             const std::vector<std::string> &sName, int iNumDec, bool bWide = false);

// The decimals of a table of figures by the same rule: iNumDec, or, where
// iNumDec decimals would show a non-zero value of v as 0, those that show
// the smallest such value with iNumDec significant digits (at least one;
// at most 40).
int TableDecimals(const std::vector<double> &v, int iNumDec);
// The width of a column of those figures with iNumDec decimals: iMinWidth,
// or one more than the longest, so that a blank always stands before each.
int TableWidth(const std::vector<double> &v, int iNumDec, int iMinWidth);

// Rows 0 .. n-1: name i left-aligned in (longest name + 1) characters,
// then dMat[i][0..i] (diagonal included) in columns as wide as iNumDec +
// the digits of the largest lower-triangle value rounded down + 3. No
// count line, no header.
std::string FormatNamedTriMatrix(const Matrix &dMat, int32_t lNum, const std::vector<std::string> &sName,
                                 int iNumDec);

// The margins of a square count table: row and column subtotals and
// proportions (n items each) and the grand total.
struct CountMargins {
  std::vector<double> vRowSub, vRowProp, vColSub, vColProp;
  double vTotal = 0.0;
};

// A square n x n count table under a header of the column labels; with
// margins a SubTotal and a Prop column on the right and S and P rows below
// an empty line. Whole numbers unless iNumDec says otherwise.
std::string FormatCountTable(const std::vector<std::string> &sLabel, int32_t lNum, const Matrix &vCount,
                             const std::optional<CountMargins> &margins = std::nullopt, int iNumDec = 0);

// A square count table with a row of expected values ("Exp") under each
// row of counts.
std::string FormatCountTableExp(const std::vector<std::string> &sLabel, int32_t lNum, const Matrix &vCount,
                                const Matrix &vExp, int iNumDec);

// An r x c count table: a header of right-aligned column labels, then each
// row label left-aligned followed by its counts.
std::string FormatRectCountTable(const std::vector<std::string> &sRowLabel,
                                 const std::vector<std::string> &sColLabel, int32_t lNumRow, int32_t lNumCol,
                                 const Matrix &vCount, int iNumDec);

} // namespace FormatMatrix
