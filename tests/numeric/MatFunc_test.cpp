// Matrix exponential, logarithm and powers. Oracles: scipy.linalg.expm /
// logm and numpy.linalg.matrix_power (tests/data/numeric/linalg_oracles.py,
// /usr/bin/python3).
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "numeric/Matrix.h"
#include "util/ErrHandler.h"

using MatB::DblMatrix;

namespace {

const DblMatrix kQ = {{-1.0, 0.6, 0.3, 0.1}, {0.2, -0.9, 0.4, 0.3}, {0.5, 0.1, -0.8, 0.2}, {0.1, 0.7, 0.4, -1.2}};

void ExpectMatNear(const DblMatrix &got, const DblMatrix &want, double tol) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i)
    for (std::size_t j = 0; j < want[i].size(); ++j)
      EXPECT_NEAR(got[i][j], want[i][j], tol) << "at (" << i << ", " << j << ")";
}

DblMatrix Scaled(const DblMatrix &M, double f) {
  DblMatrix R = M;
  for (auto &r : R)
    for (double &v : r)
      v *= f;
  return R;
}

} // namespace

TEST(MatFunc, ExpOfNonSymmetricRateMatrixIsThatOfTheMatrixItself) {
  DblMatrix M = Scaled(kQ, 0.5);
  DblMatrix R = MatB::NewMatrix(4, 4);
  std::string msg;
  ASSERT_TRUE(Matrix::MatExpLog(M, 4, true, false, msg, R, 1e-8)) << msg;
  ExpectMatNear(R, {{0.6310027963710574, 0.19927527849072438, 0.1211527915885292, 0.04856913354968899},
                    {0.08295413339026371, 0.6696091049237327, 0.1485809702545392, 0.09885579143146439},
                    {0.1658914835954715, 0.0693153414396302, 0.6953240048209772, 0.06946917014392102},
                    {0.057484397345787114, 0.22082812929213425, 0.14923378446171703, 0.5724536889003615}},
                1e-13);
  // A transition matrix: rows sum to 1 (they would not for exp(Q')).
  for (const auto &row : R)
    EXPECT_NEAR(row[0] + row[1] + row[2] + row[3], 1.0, 1e-13);
  // M is left as the diagonal of exp(eigenvalues).
  EXPECT_EQ(M[0][1], 0.0);
}

TEST(MatFunc, LogInvertsExpOnTheGeneralPath) {
  DblMatrix P = {{0.6310027963710574, 0.19927527849072438, 0.1211527915885292, 0.04856913354968899},
                 {0.08295413339026371, 0.6696091049237327, 0.1485809702545392, 0.09885579143146439},
                 {0.1658914835954715, 0.0693153414396302, 0.6953240048209772, 0.06946917014392102},
                 {0.057484397345787114, 0.22082812929213425, 0.14923378446171703, 0.5724536889003615}};
  DblMatrix R = MatB::NewMatrix(4, 4);
  std::string msg;
  ASSERT_TRUE(Matrix::MatExpLog(P, 4, false, false, msg, R, 1e-8)) << msg;
  ExpectMatNear(R, Scaled(kQ, 0.5), 1e-12);
}

TEST(MatFunc, SmallNonSymmetricExampleAndComplexEigenvalues) {
  // M = ((0, 1), (0, 2)): exp(M) = ((1, (e^2 - 1)/2), (0, e^2)).
  DblMatrix M = {{0, 1}, {0, 2}};
  DblMatrix R = MatB::NewMatrix(2, 2);
  std::string msg;
  ASSERT_TRUE(Matrix::MatExpLog(M, 2, true, false, msg, R, 1e-8));
  const double e2 = std::exp(2.0);
  ExpectMatNear(R, {{1, (e2 - 1) / 2}, {0, e2}}, 1e-13);

  // A cyclic rate matrix has a complex conjugate pair of eigenvalues.
  const DblMatrix C = {{-1.0, 1.0, 0.0}, {0.0, -1.0, 1.0}, {1.0, 0.0, -1.0}};
  DblMatrix Mc = C;
  DblMatrix Rc = MatB::NewMatrix(3, 3);
  ASSERT_TRUE(Matrix::MatExpLog(Mc, 3, true, false, msg, Rc, 1e-8)) << msg;
  const DblMatrix expC = {{0.4297046395803904, 0.38328084460967327, 0.18701451580993633},
                          {0.18701451580993636, 0.4297046395803904, 0.3832808446096732},
                          {0.38328084460967327, 0.18701451580993642, 0.4297046395803904}};
  ExpectMatNear(Rc, expC, 1e-13);
  DblMatrix P = expC;
  ASSERT_TRUE(Matrix::MatExpLog(P, 3, false, false, msg, Rc, 1e-8)) << msg;
  ExpectMatNear(Rc, C, 1e-12);
}

// One decomposition, many times: the cyclic matrix (a complex pair) at
// t = 1 against the values above, the nearly defective 2 x 2 matrix by its
// series, and t = 0 as the identity.
TEST(MatFunc, ExpFamilyGivesExpOfQTimesT) {
  const DblMatrix C = {{-1.0, 1.0, 0.0}, {0.0, -1.0, 1.0}, {1.0, 0.0, -1.0}};
  Matrix::ExpFamily f;
  std::string msg;
  ASSERT_TRUE(f.Set(C, 3, msg)) << msg;
  DblMatrix R = MatB::NewMatrix(3, 3);
  f.At(1.0, R);
  ExpectMatNear(R,
                {{0.4297046395803904, 0.38328084460967327, 0.18701451580993633},
                 {0.18701451580993636, 0.4297046395803904, 0.3832808446096732},
                 {0.38328084460967327, 0.18701451580993642, 0.4297046395803904}},
                1e-13);
  f.At(0.0, R);
  ExpectMatNear(R, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, 1e-14);
  for (double t : {0.05, 0.7, 3.0}) {
    DblMatrix M = C, E = MatB::NewMatrix(3, 3);
    for (auto &row : M)
      for (double &x : row)
        x *= t;
    ASSERT_TRUE(Matrix::MatExpLog(M, 3, true, false, msg, E, 1e-8));
    f.At(t, R);
    ExpectMatNear(R, E, 1e-13);
  }
  // A Jordan block: no usable eigenvectors; exp(J t) = e^-t ((1, t), (0, 1)).
  const DblMatrix J = {{-1, 1}, {0, -1}};
  ASSERT_TRUE(f.Set(J, 2, msg));
  DblMatrix R2 = MatB::NewMatrix(2, 2);
  f.At(2.0, R2);
  ExpectMatNear(R2, {{std::exp(-2.0), 2 * std::exp(-2.0)}, {0, std::exp(-2.0)}}, 1e-13);
}

TEST(MatFunc, SymmetricPathAndFailures) {
  DblMatrix Z = MatB::NewMatrix(2, 2);
  DblMatrix R = MatB::NewMatrix(2, 2);
  std::string msg;
  ASSERT_TRUE(Matrix::MatExpLog(Z, 2, true, false, msg, R, 1e-8));
  ExpectMatNear(R, {{1, 0}, {0, 1}}, 0);

  DblMatrix D = {{2, 0}, {0, 3}};
  ASSERT_TRUE(Matrix::MatExpLog(D, 2, false, true, msg, R, 1e-8));
  ExpectMatNear(R, {{std::log(2.0), 0}, {0, std::log(3.0)}}, 1e-15);

  DblMatrix S = {{2, 1}, {1, 2}}; // eigenvalues 3, 1
  ASSERT_TRUE(Matrix::MatExpLog(S, 2, true, true, msg, R, 1e-10));
  const double a = (std::exp(3.0) + std::exp(1.0)) / 2, b = (std::exp(3.0) - std::exp(1.0)) / 2;
  ExpectMatNear(R, {{a, b}, {b, a}}, 1e-12);

  // Eigenvalues <= 0 refuse the logarithm; R is not written.
  for (bool bSym : {true, false}) {
    DblMatrix N = {{1, 0}, {0, -1}};
    DblMatrix Rn = {{7, 7}, {7, 7}};
    std::string m = "prev: ";
    EXPECT_FALSE(Matrix::MatExpLog(N, 2, false, bSym, m, Rn, 1e-8));
    EXPECT_EQ(m, "prev: 1 negative eigenvalue(s). Can't take matrix logarithm.");
    EXPECT_EQ(Rn, (DblMatrix{{7, 7}, {7, 7}}));
    DblMatrix Zero = {{0, 0}, {0, 4}};
    m.clear();
    EXPECT_FALSE(Matrix::MatExpLog(Zero, 2, false, bSym, m, Rn, 1e-8));
    EXPECT_EQ(m, "1 negative eigenvalue(s). Can't take matrix logarithm.");
  }

  // A defective matrix has no basis of eigenvectors: the library returns
  // two nearly parallel ones. The exponential is still right; the
  // logarithm is refused rather than computed from them.
  DblMatrix J = {{1, 1}, {0, 1}};
  msg.clear();
  ASSERT_TRUE(Matrix::MatExpLog(J, 2, true, false, msg, R, 1e-8));
  const double e = std::exp(1.0);
  ExpectMatNear(R, {{e, e}, {0, e}}, 1e-14);
  J = {{1, 1}, {0, 1}};
  EXPECT_FALSE(Matrix::MatExpLog(J, 2, false, false, msg, R, 1e-8));
  EXPECT_EQ(msg, "\r\nError in MatExpLog: the eigenvectors are nearly dependent (defective matrix); "
                 "can't take matrix logarithm.");
  // A singular eigenvector matrix on the symmetric path (a non-symmetric
  // input there is the caller's mistake, but must not pass silently).
  DblMatrix Zs = MatB::NewMatrix(2, 2);
  Zs[0][1] = 1.0;
  msg.clear();
  EXPECT_TRUE(Matrix::MatExpLog(Zs, 2, true, true, msg, R, 1e-8));

  // exp of a huge eigenvalue overflows: error 6, not an infinity.
  DblMatrix H = {{800, 0}, {0, 1}};
  try {
    Matrix::MatExpLog(H, 2, true, false, msg, R, 1e-8);
    FAIL() << "no error";
  } catch (const OrvakError &e) {
    EXPECT_EQ(e.Number, ErrHandler::errOverflow);
  }
}

TEST(MatFunc, TimesDiagAndPowers) {
  DblMatrix R = MatB::NewMatrix(2, 2);
  Matrix::MatTimesDiag({{1, 2}, {3, 4}}, {10, 100}, 2, R);
  EXPECT_EQ(R, (DblMatrix{{10, 200}, {30, 400}}));

  const DblMatrix M = {{1, 1}, {1, 0}}; // Fibonacci: M^k = ((F(k+1), F(k)), (F(k), F(k-1)))
  EXPECT_EQ(Matrix::MatPowerInt(M, 2, 0), (DblMatrix{{1, 0}, {0, 1}}));
  EXPECT_EQ(Matrix::MatPowerInt(M, 2, 1), M);
  EXPECT_EQ(Matrix::MatPowerInt(M, 2, 2), (DblMatrix{{2, 1}, {1, 1}}));
  EXPECT_EQ(Matrix::MatPowerInt(M, 2, 10), (DblMatrix{{89, 55}, {55, 34}}));
  EXPECT_EQ(Matrix::MatPowerInt(M, 2, 13), (DblMatrix{{377, 233}, {233, 144}}));
  EXPECT_EQ(Matrix::MatPowerSmall(M, 2, 5), (DblMatrix{{8, 5}, {5, 3}}));

  // k >= 1024 takes M^512 to the power k div 512: check with a matrix
  // whose powers stay exact, ((1, 1), (0, 1))^k = ((1, k), (0, 1)).
  const DblMatrix T = {{1, 1}, {0, 1}};
  for (int k : {511, 1024, 1536, 2049})
    EXPECT_EQ(Matrix::MatPowerInt(T, 2, k), (DblMatrix{{1, double(k)}, {0, 1}})) << k;

  // A transition matrix to the 10th power (numpy.linalg.matrix_power).
  const DblMatrix P01 = [] {
    DblMatrix Q = {{-0.1, 0.06, 0.03, 0.01}, {0.02, -0.09, 0.04, 0.03}, {0.05, 0.01, -0.08, 0.02},
                   {0.01, 0.07, 0.04, -0.12}};
    DblMatrix R4 = MatB::NewMatrix(4, 4);
    std::string m;
    Matrix::MatExpLog(Q, 4, true, false, m, R4, 1e-8);
    return R4;
  }();
  ExpectMatNear(Matrix::MatPowerInt(P01, 4, 10),
                {{0.4375854207714606, 0.27830297685731076, 0.19754486435664123, 0.08656673801458747},
                 {0.1382221163331313, 0.4970361416061927, 0.2276058344837278, 0.13713590757694855},
                 {0.2297697082417926, 0.1430096230232969, 0.5242397758672538, 0.10298089286765683},
                 {0.11225519078824985, 0.2960818132377818, 0.2289705160111295, 0.36269247996283893}},
                1e-13);

  DblMatrix scratch = MatB::NewMatrix(2, 2);
  EXPECT_EQ(Matrix::MatSquare(M, 2, scratch), (DblMatrix{{2, 1}, {1, 1}}));
  EXPECT_EQ(scratch, (DblMatrix{{2, 1}, {1, 1}}));

  try {
    Matrix::MatPowerInt(M, 2, -1);
    FAIL() << "no error";
  } catch (const OrvakError &e) {
    EXPECT_EQ(e.Source, "MatPowerInt");
  }
}
