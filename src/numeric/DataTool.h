// Small data tools on caller-owned arrays: standardisation of the rows or
// columns of a matrix (with or without a missing-value code), random
// permutations of integer ranges, rescaling of a vector to a given mean and
// standard deviation, and the thinning of a large point set before drawing.
//
// Matrices are std::vector<std::vector<double>> indexed [row][col] from 0.
// Counts passed with an array must not exceed it (error 9 otherwise).
// Arithmetic faults are raised, never returned: a variable with no spread
// cannot be standardised (error 11) and no inf or NaN leaves a routine.
#pragma once

#include <cstdint>
#include <vector>

class Progress;

namespace DataTool {

using Matrix = std::vector<std::vector<double>>;

// Standardises every variable of Mat in place to mean 0 and sample standard
// deviation 1 (divisor n - 1): with bByColumn each of the lNumCol columns is
// one variable over lNumRow values, otherwise each of the lNumRow rows over
// lNumCol values. A variable with fewer than two values or no spread raises
// error 11 (division by zero) before anything is changed.
void StandardizeMatrix(Matrix &Mat, int32_t lNumRow, int32_t lNumCol, bool bByColumn);

// The same with the cells equal to dMissing left out of the sums and left
// unchanged. A variable with at most one non-missing value is left as it
// is; one whose non-missing values do not vary raises error 11 (variables
// before it have been standardised). ProgressBar may be null; otherwise it
// runs over the variables and ends at 0.
void StandardizeMatrixMissing(Matrix &Mat, int32_t lNumRow, int32_t lNumCol, bool bByColumn, double dMissing,
                              Progress *ProgressBar);

// A random permutation of lLow..lHigh (lHigh - lLow + 1 items), drawn after
// re-seeding the process-wide generator from the clock. lHigh < lLow gives
// an empty permutation.
std::vector<int32_t> RandomPermRange(int32_t lLow, int32_t lHigh);

// A random permutation of 0..lMax (lMax + 1 items).
std::vector<int32_t> RandomPerm(int32_t lMax);

// Rescales Vec[0..lN-1] linearly to mean dMean and sample standard
// deviation dSD. Returns true. A constant vector (standard deviation 0,
// also every single-item vector) raises error 11 and leaves Vec unchanged.
bool RescaleMeanSD(std::vector<double> &Vec, int32_t lN, double dMean, double dSD);

// Reduces the lNumPoint points (X[i], Z[i][0..lNumZ-1]) to at most
// lMaxPoint points that differ on screen, keeping the first point of each
// group that coincides when every coordinate is rounded to the decimals that
// its range allows on a screen of the graph port's size (x across the
// width, z down the height). Kept points move to the front in input order
// and lNumPoint becomes their count. When more than lMaxPoint remain, the
// kept points are keyed again with one decimal fewer per coordinate (below
// 0 decimals: to tens, hundreds, ...); what still exceeds lMaxPoint is cut
// from the end. A coordinate whose range is 0 is keyed at 0 decimals.
// ProgressBar may be null.
void ThinPlotPoints(std::vector<double> &X, Matrix &Z, int32_t &lNumPoint, int32_t lNumZ, Progress *ProgressBar,
                    int32_t lMaxPoint);

// The decimals that keep a coordinate with the given range distinct in a
// screen extent of dScreenTwips twips: 0 when one twip spans more than one
// unit or the range is 0, else one less than the smallest i >= 1 with
// 10^i x range / extent >= 1 (in single precision).
int32_t ThinDecimals(double dRange, double dScreenTwips);

} // namespace DataTool
