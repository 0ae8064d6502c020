// The symmetric eigen decomposition driven panel by panel over LAPACK.
// Oracle: numpy.linalg.eigh (tests/data/numeric/symeigen_numpy.py).
#include "numeric/SymEigen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "NumericFixture.h"
#include "RecordingProgress.h"
#include "platform/Progress.h"

using SymEigen::Matrix;
using SymEigen::Outcome;

namespace {

// The matrix of the oracle: 100 x 100, so that panels of the reduction
// run before its last columns are reduced one by one.
Matrix OracleMatrix() {
  const int n = 100;
  Matrix A(n, std::vector<double>(n));
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      A[i][j] = std::cos(0.37 * (i + 1) * (j + 1)) + 2.0 / (1.0 + std::abs(i - j));
  return A;
}

using CountingProgress = TestSupport::RecordingProgress;

} // namespace

TEST(SymEigen, MatchesNumpyEigh) {
  const NumericFixture R("symeigen_numpy.txt");
  const Matrix A = OracleMatrix();
  std::vector<double> val;
  Matrix vec;
  std::string err;
  ASSERT_EQ(SymEigen::Decompose(A, 100, 100, val, vec, nullptr, err), Outcome::Done) << err;
  const auto &want = R("eigen");
  ASSERT_EQ(val.size(), 100u);
  for (int k = 0; k < 100; ++k)
    EXPECT_NEAR(val[k], want[k], 1e-11) << k;
  // The three largest with numpy's sign rule (largest element positive).
  for (int k = 0; k < 3; ++k) {
    const auto &v = R("vec" + std::to_string(k + 1));
    for (int i = 0; i < 100; ++i)
      EXPECT_NEAR(vec[i][k], v[i], 1e-10) << "vector " << k + 1 << " element " << i;
  }
  // Every vector: A v = lambda v, and the vectors orthonormal.
  double res = 0, orth = 0;
  for (int k = 0; k < 100; ++k) {
    for (int i = 0; i < 100; ++i) {
      double s = 0;
      for (int j = 0; j < 100; ++j)
        s += A[i][j] * vec[j][k];
      res = std::max(res, std::fabs(s - val[k] * vec[i][k]));
    }
    for (int m = 0; m <= k; ++m) {
      double d = 0;
      for (int i = 0; i < 100; ++i)
        d += vec[i][k] * vec[i][m];
      orth = std::max(orth, std::fabs(d - (k == m ? 1.0 : 0.0)));
    }
  }
  EXPECT_LT(res, 1e-12);
  EXPECT_LT(orth, 1e-11);
}

// Only the lower triangle is read; the first lNumVec vectors are the same
// whether or not the others are made; the count is clamped to 0 .. n.
TEST(SymEigen, LowerTriangleAndNumberOfVectors) {
  Matrix A = OracleMatrix();
  std::vector<double> all, some, none;
  Matrix vAll, vSome, vNone;
  std::string err;
  ASSERT_EQ(SymEigen::Decompose(A, 100, 100, all, vAll, nullptr, err), Outcome::Done);
  for (int i = 0; i < 100; ++i)
    for (int j = i + 1; j < 100; ++j)
      A[i][j] = 1e300; // the upper triangle is not read
  ASSERT_EQ(SymEigen::Decompose(A, 100, 3, some, vSome, nullptr, err), Outcome::Done);
  ASSERT_EQ(SymEigen::Decompose(A, 100, -4, none, vNone, nullptr, err), Outcome::Done);
  EXPECT_EQ(some, all);
  EXPECT_EQ(none, all);
  ASSERT_EQ(vSome.size(), 100u);
  ASSERT_EQ(vSome[0].size(), 3u);
  EXPECT_EQ(vNone[0].size(), 0u);
  for (int i = 0; i < 100; ++i)
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(vSome[i][k], vAll[i][k], 1e-12);
  Matrix vMore;
  ASSERT_EQ(SymEigen::Decompose(A, 100, 500, some, vMore, nullptr, err), Outcome::Done);
  EXPECT_EQ(vMore[0].size(), 100u);
}

// Small orders, a zero matrix, a matrix near the ends of the double range,
// and a matrix that differs in its last bits: same signs.
TEST(SymEigen, SmallAndExtremeMatrices) {
  struct Case {
    Matrix A;
    std::vector<double> want;
  } cases[] = {
      {{{-4.5}}, {-4.5}},
      {{{2, 1}, {1, 2}}, {3, 1}},
      {{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {0, 0, 0}},
      {{{4, 1, 2}, {1, 3, 0.5}, {2, 0.5, 5}}, {}},
  };
  for (auto &c : cases) {
    const auto n = static_cast<std::int32_t>(c.A.size());
    std::vector<double> val;
    Matrix vec;
    std::string err;
    ASSERT_EQ(SymEigen::Decompose(c.A, n, n, val, vec, nullptr, err), Outcome::Done) << err;
    for (std::size_t k = 0; k < c.want.size(); ++k)
      EXPECT_NEAR(val[k], c.want[k], 1e-14) << n;
    for (std::size_t k = 0; k < val.size(); ++k) {
      // the element of largest magnitude is positive
      double big = 0;
      for (int i = 0; i < n; ++i)
        if (std::fabs(vec[i][k]) > std::fabs(big))
          big = vec[i][k];
      EXPECT_GT(big, 0) << n << " vector " << k;
    }
  }
  const Matrix A = OracleMatrix();
  std::vector<double> ref;
  Matrix refVec;
  std::string err;
  ASSERT_EQ(SymEigen::Decompose(A, 100, 3, ref, refVec, nullptr, err), Outcome::Done);
  for (double s : {1e-300, 1e300, 1e-305, 1.0 + 1e-15}) {
    Matrix B = A;
    for (auto &row : B)
      for (double &x : row)
        x *= s;
    std::vector<double> val;
    Matrix vec;
    ASSERT_EQ(SymEigen::Decompose(B, 100, 3, val, vec, nullptr, err), Outcome::Done) << s;
    for (int k = 0; k < 100; ++k)
      EXPECT_NEAR(val[k] / s, ref[k], 1e-11) << s << " " << k;
    for (int i = 0; i < 100; ++i)
      for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(vec[i][k], refVec[i][k], 1e-10) << s;
  }
}

TEST(SymEigen, RefusalsLeaveTheOutputs) {
  const struct {
    Matrix A;
    std::int32_t n;
    const char *why;
  } cases[] = {
      {{}, 0, "The matrix has no rows."},
      {{{1, 2}}, 2, "The matrix is smaller than its order."},
      {{{1}, {2}}, 2, "The matrix is smaller than its order."},
      {{{1, 0}, {std::numeric_limits<double>::quiet_NaN(), 1}}, 2,
       "The matrix holds a value that is not a finite number."},
      {{{std::numeric_limits<double>::infinity()}}, 1, "The matrix holds a value that is not a finite number."},
  };
  for (const auto &c : cases) {
    std::vector<double> val{7};
    Matrix vec{{7}};
    std::string err;
    EXPECT_EQ(SymEigen::Decompose(c.A, c.n, 1, val, vec, nullptr, err), Outcome::Failed);
    EXPECT_EQ(err, c.why);
    EXPECT_EQ(val, std::vector<double>{7});
    EXPECT_EQ(vec, Matrix{{7}});
  }
}

// The bar runs up over 0 .. 1000 to its end; Cancel at each question asked
// (before the work, after each panel of the reduction, after the back
// transformation) stops there with the outputs as they were.
TEST(SymEigen, ProgressAndCancelAtEveryQuestion) {
  const Matrix A = OracleMatrix();
  CountingProgress full;
  std::vector<double> val;
  Matrix vec;
  std::string err;
  ASSERT_EQ(SymEigen::Decompose(A, 100, 100, val, vec, &full, err), Outcome::Done);
  EXPECT_EQ(full.lMin, 0);
  EXPECT_EQ(full.lMax, 1000);
  ASSERT_GE(full.values.size(), 3u); // a panel, the last columns, the vectors
  for (std::size_t i = 1; i < full.values.size(); ++i)
    EXPECT_GE(full.values[i], full.values[i - 1]);
  EXPECT_EQ(full.values.back(), 1000);
  ASSERT_GE(full.iAsked, 4);
  for (int at = 1; at <= full.iAsked; ++at) {
    CountingProgress stop(at);
    std::vector<double> v2{7};
    Matrix vec2{{7}};
    EXPECT_EQ(SymEigen::Decompose(A, 100, 100, v2, vec2, &stop, err), Outcome::Cancelled) << at;
    EXPECT_EQ(v2, std::vector<double>{7});
    EXPECT_EQ(vec2, Matrix{{7}});
  }
}

TEST(SymEigen, RoundoffGrowsWithOrderAndTerms) {
  const double eps = std::numeric_limits<double>::epsilon();
  EXPECT_DOUBLE_EQ(SymEigen::Roundoff(10, 5, 2.0), 10 * eps * 2.0);
  EXPECT_DOUBLE_EQ(SymEigen::Roundoff(10, 500, -2.0), 500 * eps * 2.0);
  EXPECT_DOUBLE_EQ(SymEigen::Roundoff(0, 0, 1.0), eps);
}
