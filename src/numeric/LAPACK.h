// Thin wrappers of the general (non-symmetric) eigenproblem of LAPACK:
// dgeev in double precision (module LAPACK) and sgeev in single precision
// (module LAPACK2).
//
// Both fill the library's column-major buffer row after row from the
// caller's matrix, so the library decomposes the TRANSPOSE of the matrix:
// the eigenvalues are those of the matrix, the eigenvectors those of its
// transpose (the same thing for the symmetric matrices of the multivariate
// analyses). Column i of the returned vector matrix is the library's vector
// i, in the library's order and normalisation. Only the real parts of the
// eigenvalues are kept. Callers that need the eigenvectors of a general
// matrix itself use Matrix::MatExpLog's own decomposition, not these.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "numeric/MatB.h"

namespace LAPACK {

// Eigenvalues (real parts, resized to n) and right eigenvectors (n x n,
// column i belongs to eigenvalue i; zeros when bRight is false) of the
// transpose of A (n x n, not changed). False when the library reports an
// illegal argument (INFO < 0) or a failed QR algorithm (INFO > 0), with the
// library's text in sErr; also false, with a text, when A holds an infinity
// or a NaN. The outputs are changed only on success.
bool dgeevGetEigenValEigenVec(const MatB::DblMatrix &A, int32_t n, std::vector<double> &EigenVal,
                              MatB::DblMatrix &EigenVec, std::string &sErr, bool bLeft, bool bRight);

// The message for a non-zero INFO of the library.
std::string InfoMessage(int iInfo);

// The INFO the library would give for the order n alone (0 when n >= 1).
// The wrappers check it before the call because the system's LAPACK stops
// the program on an illegal argument instead of returning INFO < 0.
int OrderStatus(int32_t n);

// The symmetric eigenproblem (dsyev): A is n x n symmetric (row-major, at
// least n * n values). On success EigenVal receives the eigenvalues in
// ascending order and A the orthonormal eigenvectors: element (i, k) is
// component i of the vector of eigenvalue k. False, with the library's
// text in sErr and A unchanged, otherwise (also for a non-finite element).
bool dsyevSymmetric(int32_t n, std::vector<double> &A, std::vector<double> &EigenVal, std::string &sErr);

} // namespace LAPACK

namespace LAPACK2 {

// Single-precision twin: decomposes the transpose of A (n x n, rounded to
// float). On success A's diagonal receives the eigenvalues (real parts; the
// other elements of A keep their values) and EigenVec (sized by the caller)
// the left vectors when bLeft, else the right vectors, column i for
// eigenvalue i. On failure (INFO != 0) sErr gets the library's text and A
// and EigenVec are unchanged. The leading-dimension arguments are not used.
bool sgeevGetEigenValEigenVec(bool bLeft, int32_t n, MatB::DblMatrix &A, int32_t lda, MatB::DblMatrix &EigenVec,
                              int32_t ldv, std::string &sErr);

} // namespace LAPACK2
