// Dense linear algebra of the numeric foundation: solving a linear system,
// inverting a matrix, the symmetric eigen decomposition by threshold Jacobi
// rotations and the singular value decomposition. Matrices are [row][col]
// from 0 and sized by the caller (at least n x n where n is passed).
//
// The elimination routines each have their own singularity rule, and the
// callers (LogDet distances, variances, stationary frequencies) decide from
// the result whether a quantity can be computed:
//   GaussSolve   - a pivot of exactly 0;
//   drinv        - a pivot p with 1 + p == 1 (|p| <= 2^-53, whatever the
//                  scale of the matrix);
//   Graphics::MatDeterminant - a pivot not above 1e-34.
// Singular input is reported by the result only. Overflow that would leave
// an infinity or a NaN in a result raises error 6 instead.
#pragma once

#include <cstdint>
#include <vector>

#include "numeric/MatB.h"

class Progress;

namespace KeNumRec {

using MatB::DblMatrix;

// Solves Mat * x = Rhs by Gaussian elimination with full pivoting. Mat is
// destroyed; on success Rhs holds x in the order of the caller's variables.
// False when a pivot is exactly 0 (Mat and Rhs are then undefined).
bool GaussSolve(DblMatrix &Mat, std::vector<double> &Rhs, int32_t lN);

// Replaces Mat (lN x lN) by its inverse by Gauss-Jordan exchange steps with
// full pivoting. False, with Mat partly transformed, when the largest
// remaining pivot p satisfies 1 + p == 1.
bool drinv(DblMatrix &Mat, int32_t lN);

// Threshold Jacobi diagonalisation of the symmetric matrix Mat (lN x lN).
// On return Mat's diagonal holds the eigenvalues (unsorted) and column k of
// EigenVec the unit eigenvector of Mat[k][k]; the off-diagonal elements are
// small but not all zero. dTolerance must be positive (error 1 otherwise);
// a matrix holding an infinity or a NaN raises error 6 or 5 (it would never
// converge).
void JacobiEigen(DblMatrix &Mat, int32_t lN, DblMatrix &EigenVec, double dTolerance);

// The same, with the progress bar's maximum set to 10000 and its value to
// (scan number mod 10000) at every scan. ProgressBar may be null.
void JacobiEigenProgress(DblMatrix &Mat, int32_t lN, DblMatrix &EigenVec, double dTolerance,
                         Progress *ProgressBar);

// Continues the diagonalisation of a symmetric positive semidefinite Mat
// (covariances, correlations) by cyclic Jacobi sweeps, rotating every pair
// whose element exceeds 1e-15 sqrt(|Mat[i][i]| |Mat[j][j]|), until a sweep
// finds none (at most 60 sweeps); EigenVec (as JacobiEigen leaves it, or
// the identity) takes the rotations. The stop is relative to each pair's
// own diagonal, not absolute: the eigenvalue of a variable in small units
// beside ones in large units keeps its digits (a threshold of 1E-5 leaves
// covariances near 1E-7 unrotated). The matrix must be finite.
void JacobiRelativeSweeps(DblMatrix &Mat, int32_t lN, DblMatrix &EigenVec);

// Plane rotation generator: in dA = a, dB = b; out dA = r, dCos = c,
// dSin = s with c*a + s*b = r and -s*a + c*b = 0. r carries the sign of b
// when |b| >= |a|, else that of a. dB is left as it came.
void MakeGivensRotation(double &dA, double &dB, double &dCos, double &dSin);

// Singular value decomposition X = U * diag(sigma) * V' of the lNumRow x
// lNumCol matrix Mat (LINPACK-style: Householder bidiagonalisation, then
// implicit-shift QR on the bidiagonal).
//  - Mat is consumed: on return its diagonal holds sigma (descending, >= 0
//    after success) and its first superdiagonal the remaining off-diagonal
//    of the bidiagonal (all 0 after success); every other element is 0.
//  - U: at least lNumRow x min(lNumRow, lNumCol); column k is the left
//    singular vector of sigma(k).
//  - Vt: lNumCol x lNumCol; row k is the right singular vector of sigma(k)
//    (V comes back transposed: X = U * diag(sigma) * Vt).
//  - dTolerance: relative tolerance of the negligibility tests.
//  - lMaxIter (in/out): QR steps allowed per singular value; on return it
//    is lMaxIter minus the steps left for the value in work: 0 after
//    success, unchanged after a failure.
// False when one singular value did not converge within lMaxIter steps
// (Mat, U and Vt then hold the unfinished work).
bool SVDecompose(DblMatrix &Mat, int32_t lNumRow, int32_t lNumCol, DblMatrix &U, DblMatrix &Vt,
                 double dTolerance, int32_t &lMaxIter);

} // namespace KeNumRec
