// The dgeev / sgeev wrappers. They decompose the transpose of the caller's
// matrix (row-major buffer read as column-major). Oracle: numpy.linalg.eig
// on N' (tests/data/numeric/linalg_oracles.py, /usr/bin/python3).
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "numeric/LAPACK.h"

using MatB::DblMatrix;

TEST(LAPACK, DgeevDecomposesTheTranspose) {
  const DblMatrix N = {{1., 2., 0.}, {0., 3., 1.}, {0., 0., 5.}};
  std::vector<double> ev;
  DblMatrix vec;
  std::string err;
  ASSERT_TRUE(LAPACK::dgeevGetEigenValEigenVec(N, 3, ev, vec, err, false, true));
  EXPECT_EQ(err, "");
  ASSERT_EQ(ev.size(), 3u);
  ASSERT_EQ(vec.size(), 3u);
  const std::vector<double> wantVal = {5.0, 3.0, 1.0};
  const DblMatrix wantVec = {{0.0, 0.0, 0.6963106238227914},
                             {0.0, 0.8944271909999159, -0.6963106238227914},
                             {1.0, -0.4472135954999579, 0.17407765595569785}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(ev[i], wantVal[i], 1e-13);
    for (int j = 0; j < 3; ++j)
      EXPECT_NEAR(vec[i][j], wantVec[i][j], 1e-13);
  }
  // Column i is an eigenvector of N' for eigenvalue i.
  for (int i = 0; i < 3; ++i)
    for (int r = 0; r < 3; ++r) {
      double s = 0;
      for (int k = 0; k < 3; ++k)
        s += N[k][r] * vec[k][i];
      EXPECT_NEAR(s, ev[i] * vec[r][i], 1e-12);
    }
  EXPECT_EQ(N[0][1], 2.0); // not changed

  // Right vectors off: zeros.
  ASSERT_TRUE(LAPACK::dgeevGetEigenValEigenVec(N, 3, ev, vec, err, false, false));
  for (const auto &row : vec)
    for (double v : row)
      EXPECT_EQ(v, 0.0);
}

TEST(LAPACK, OneByOneAndSymmetric) {
  std::vector<double> ev;
  DblMatrix vec;
  std::string err;
  ASSERT_TRUE(LAPACK::dgeevGetEigenValEigenVec({{-4.5}}, 1, ev, vec, err, false, true));
  EXPECT_EQ(ev, std::vector<double>{-4.5});
  EXPECT_EQ(vec, (DblMatrix{{1.0}}));

  DblMatrix A = {{-4.5}};
  DblMatrix v1 = {{0.0}};
  ASSERT_TRUE(LAPACK2::sgeevGetEigenValEigenVec(false, 1, A, 1, v1, 1, err));
  EXPECT_EQ(A[0][0], -4.5);
  EXPECT_EQ(v1[0][0], 1.0);

  // Symmetric 2 x 2: eigenvalues 3 and 1 in single precision; only the
  // diagonal of A is overwritten.
  DblMatrix S = {{2, 1}, {1, 2}};
  DblMatrix V = MatB::NewMatrix(2, 2);
  ASSERT_TRUE(LAPACK2::sgeevGetEigenValEigenVec(false, 2, S, 2, V, 2, err));
  EXPECT_NEAR(std::max(S[0][0], S[1][1]), 3.0, 1e-6);
  EXPECT_NEAR(std::min(S[0][0], S[1][1]), 1.0, 1e-6);
  EXPECT_EQ(S[0][1], 1.0);
  EXPECT_NEAR(std::fabs(V[0][0]), 1 / std::sqrt(2.0), 1e-6);
}

TEST(LAPACK, Messages) {
  EXPECT_EQ(LAPACK::InfoMessage(-4), "The 4th argument had an illegal value");
  EXPECT_EQ(LAPACK::InfoMessage(2),
            "The QR algorithm failed to compute all eigenvalues and no eigenvectors have been computed.");
  // n = 0 is refused by the library itself (its work size 10n is 0).
  std::vector<double> ev = {7};
  DblMatrix vec;
  std::string err;
  EXPECT_FALSE(LAPACK::dgeevGetEigenValEigenVec({}, 0, ev, vec, err, false, true));
  EXPECT_EQ(err, "The 13th argument had an illegal value");
  EXPECT_EQ(ev, std::vector<double>{7});
  // A NaN is refused before the library sees it.
  EXPECT_FALSE(LAPACK::dgeevGetEigenValEigenVec({{1, NAN}, {0, 1}}, 2, ev, vec, err, false, true));
  EXPECT_FALSE(err.empty());
}
