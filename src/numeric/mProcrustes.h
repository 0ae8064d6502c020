// Orthogonal Procrustes fit of one landmark configuration onto another, and
// the residual sum of squares that the facial-configuration command uses as
// a distance. A configuration is n landmarks (rows) by m coordinates
// (columns), [row][col] from 0.
#pragma once

#include <cstdint>

#include "numeric/MatB.h"

namespace mProcrustes {

using MatB::DblMatrix;

// Standardises each coordinate (column) of copies of X and Y to mean 0 and
// sample standard deviation 1, rotates the copy of Y onto the copy of X by
// R = V U' from the SVD X'Y = U S V' (R may be a reflection), and adds the
// residual sum of squares to dSumSq. FitX / FitY receive the standardised X
// and the standardised, rotated Y (n x m). lMaxIter is handed to the SVD
// (the caller sets it, e.g. 60, before every call) and comes back as the
// SVD leaves it. X and Y are not changed. A coordinate without spread
// raises error 11. Always returns true.
bool Procrustes(const DblMatrix &X, const DblMatrix &Y, int32_t n, int32_t m, DblMatrix &FitX, DblMatrix &FitY,
                double &dSumSq, int32_t &lMaxIter);

// Adds the sum over i < n, j < m of (X(i, j) - Y(i, j))^2 to dSum.
void SumSqDiff(const DblMatrix &X, const DblMatrix &Y, int32_t n, int32_t m, double &dSum);

} // namespace mProcrustes
