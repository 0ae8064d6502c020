// Functions of square matrices for the substitution models: exponential and
// logarithm through the eigen decomposition, M * diag(v), integer powers.
// Matrices are [row][col] from 0.
#pragma once

#include <complex>
#include <cstdint>
#include <string>
#include <vector>

#include "numeric/MatB.h"

namespace Matrix {

using MatB::DblMatrix;

// R = exp(M) (bExp) or ln(M) (otherwise), as V f(L) V^-1 from the eigen
// decomposition M = V L V^-1 of the matrix M itself.
//  - bSymmetric: threshold Jacobi with dTolerance (M must be symmetric).
//  - otherwise: LAPACK dgeev in double precision on M (not on M'), so a
//    non-symmetric rate matrix Q gives exp(Q) itself, rows summing to 1.
//    Complex eigenvalue pairs are carried through in complex arithmetic;
//    the result is real.
// On return M holds a diagonal matrix: the real parts of f(eigenvalues).
// False, with a text in sMsg, when the decomposition fails (sMsg becomes
// "Error in MatExpLog when calling dgeev: " + the library's text), when the
// logarithm meets real eigenvalues <= 0 (the count and " negative
// eigenvalue(s). Can't take matrix logarithm." are appended) or when the
// eigenvector matrix is singular (CR LF + "Error in MatExpLog when calling
// drinv for matrix inverse" appended); R is then not written. When the
// eigenvectors of a general matrix are nearly dependent (condition number
// above 1e10: a defective or nearly defective matrix, where V f(L) V^-1
// would silently lose its digits), the exponential is computed by scaling
// and squaring of its series instead, and the logarithm fails with CR LF +
// "Error in MatExpLog: the eigenvectors are nearly dependent (defective
// matrix); can't take matrix logarithm." appended. R is sized by the
// caller (n x n). A result too large for a double raises error 6.
bool MatExpLog(DblMatrix &M, int32_t n, bool bExp, bool bSymmetric, std::string &sMsg, DblMatrix &R,
               double dTolerance);

// exp(A) by scaling and squaring of its Taylor series: for any A, as it
// needs no eigenvectors (the way out for matrices whose eigen decomposition
// is unusable). A result too large for a double raises error 6.
DblMatrix ExpSeries(const DblMatrix &A, int32_t n);

// exp(Q t) of one general matrix Q for many t (the branches of a tree under
// one rate matrix): Set decomposes Q once (LAPACK dgeev, complex pairs
// carried through), At gives V exp(L t) V^-1 (real, sized by the caller).
// Set is false, with the text MatExpLog would give, when dgeev fails; when
// the eigenvectors are nearly dependent (defective Q), At uses scaling and
// squaring of the series of Q t instead, as MatExpLog does.
class ExpFamily {
public:
  bool Set(const DblMatrix &Q, int32_t n, std::string &sMsg);
  void At(double t, DblMatrix &R) const;

private:
  int32_t n_ = 0;
  bool bSeries_ = false;
  DblMatrix Q_;
  std::vector<std::complex<double>> lambda_;
  std::vector<std::vector<std::complex<double>>> V_, Vinv_;
  mutable std::vector<std::complex<double>> f_; // exp(lambda t), kept to spare allocations
};

// R(i, j) = M(i, j) * v(j): M times diag(v). R is sized by the caller.
void MatTimesDiag(const DblMatrix &M, const std::vector<double> &v, int32_t n, DblMatrix &R);

// M^k by binary decomposition of k (place values 512 ... 1; a power of
// 1024 or more raises M^512 to k div 512 by repeated products). k = 0
// gives the identity; a negative k is reported through the error chain
// (the identity is returned when an error is being handled). A result too
// large for a double raises error 6.
DblMatrix MatPowerInt(const DblMatrix &M, int32_t n, int32_t k);

// M^d by d - 1 successive products P = P * M, starting from P = M (d >= 2).
DblMatrix MatPowerSmall(const DblMatrix &M, int32_t n, int32_t d);

// R = A * A (R sized by the caller, also returned as a new matrix).
DblMatrix MatSquare(const DblMatrix &A, int32_t n, DblMatrix &R);

} // namespace Matrix
