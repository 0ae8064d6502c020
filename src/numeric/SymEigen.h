// Eigenvalues and eigenvectors of a real symmetric matrix through LAPACK's
// symmetric routines: the reduction to tridiagonal form is driven panel by
// panel here (as the library's dsytrd does it) so that a large matrix
// reports its progress and stops on Cancel between panels; the
// eigenvalues then come from the tridiagonal matrix (dsterf), the wanted
// eigenvectors from it by relatively robust representations (dstemr), and
// are turned back into eigenvectors of the matrix (dormtr) in blocks of
// columns, again with progress and Cancel between blocks.
//
// A 1,170 x 1,170 matrix (all eigenvalues, three vectors) takes about 0.6 s
// of one core with Debian's reference LAPACK, where the threshold Jacobi
// rotations took minutes. The accuracy is that of any backward-stable solver: each
// eigenvalue within a small multiple of n eps max|lambda| (Roundoff below);
// the Jacobi solver remains for callers that need the small eigenvalues of
// a graded matrix to their own relative accuracy.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Progress;

namespace SymEigen {

using Matrix = std::vector<std::vector<double>>;

enum class Outcome { Done, Cancelled, Failed };

// A (n x n, [row][col]) is symmetric; only its lower triangle (row >= col)
// is read and A is not changed. On Done: Val holds all n eigenvalues in
// descending order and Vec (n x lNumVec) the unit eigenvectors of the first
// lNumVec of them as its columns (lNumVec is clamped to 0 .. n; each
// vector's element of largest magnitude, the first of equals, positive, so
// that a matrix and one that differs in its last bits give the same
// signs). With a progress sink the work is
// reported over the range 0 .. 1000 and Cancelled() is asked between
// panels and blocks: Cancelled, with Val and Vec unchanged. Failed (sErr
// says why, Val and Vec unchanged) for n < 1, a matrix smaller than n, an
// element that is not a finite number, or a failure of the library.
Outcome Decompose(const Matrix &A, std::int32_t n, std::int32_t lNumVec, std::vector<double> &Val, Matrix &Vec,
                  Progress *pb, std::string &sErr);

// The size below which an eigenvalue of a matrix of order n whose largest
// eigenvalue magnitude is dMaxAbs is zero but for the rounding of the
// solver and of the matrix's own entries (each a sum of lNumTerm rounded
// products): max(n, lNumTerm) eps dMaxAbs.
double Roundoff(std::int32_t n, std::int64_t lNumTerm, double dMaxAbs);

} // namespace SymEigen
