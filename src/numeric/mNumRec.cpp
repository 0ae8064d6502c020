#include "numeric/mNumRec.h"
#include "numeric/LSRefine.h"

#include <algorithm>
#include <cmath>

#include "numeric/MathOnly.h"
#include "numeric/StatDescriptive.h"
#include "numeric/StatDistr.h"
#include "util/ErrHandler.h"

namespace mNumRec {

namespace {

// A pivot fails when it is negative or negligible against 1.
bool PivotFails(double d) {
  volatile double onePlus = d + 1.0; // rounded to a double, as the test intends
  return onePlus == 1.0 || d < 0.0 || std::isnan(d);
}

void Require(bool bOk, const char *sSource) {
  if (!bOk)
    ErrHandler::Raise(ErrHandler::errSubscript, sSource);
}

} // namespace

int16_t CholeskySolve(std::vector<std::vector<double>> &dMat, int32_t lOrder, int32_t lNumRHS,
                      std::vector<std::vector<double>> &dRHS) {
  static const char *kSrc = "CholeskySolve";
  const int32_t n = lOrder;
  Require(n >= 1 && dMat.size() >= static_cast<size_t>(n) && dRHS.size() >= static_cast<size_t>(n), kSrc);
  for (int32_t i = 0; i < n; ++i)
    Require(dMat[i].size() >= static_cast<size_t>(n) && dRHS[i].size() >= static_cast<size_t>(std::max(lNumRHS, 0)),
            kSrc);
  auto &A = dMat;
  if (PivotFails(A[0][0]))
    return -2;
  A[0][0] = std::sqrt(A[0][0]);
  for (int32_t j = 1; j < n; ++j)
    A[0][j] = A[0][j] / A[0][0];
  for (int32_t i = 1; i < n; ++i) {
    double s = 0.0;
    for (int32_t p = 0; p < i; ++p)
      s += A[p][i] * A[p][i];
    A[i][i] -= s;
    if (PivotFails(A[i][i]))
      return -2;
    A[i][i] = std::sqrt(A[i][i]);
    for (int32_t j = i + 1; j < n; ++j) {
      double t = 0.0;
      for (int32_t p = 0; p < i; ++p)
        t += A[p][j] * A[p][i];
      A[i][j] = (A[i][j] - t) / A[i][i];
    }
  }
  auto &B = dRHS;
  for (int32_t c = 0; c < lNumRHS; ++c) {
    for (int32_t k = 0; k < n; ++k) {
      double t = 0.0;
      for (int32_t p = 0; p < k; ++p)
        t += A[p][k] * B[p][c];
      B[k][c] = (B[k][c] - t) / A[k][k];
    }
    for (int32_t k = n - 1; k >= 0; --k) {
      double t = 0.0;
      for (int32_t p = k + 1; p < n; ++p)
        t += A[k][p] * B[p][c];
      B[k][c] = (B[k][c] - t) / A[k][k];
    }
  }
  return 2;
}

void CholeskyRegression(const std::vector<std::vector<double>> &dPred, const std::vector<double> &dResp,
                        int32_t lNumPred, int32_t lNumObs, const std::vector<std::string> &sPredName,
                        const std::string & /*sRespName*/, std::vector<double> &dCoef, std::vector<double> &dFitted,
                        std::vector<double> &dResid, double &dR2) {
  static const char *kSrc = "CholeskyRegression";
  const int32_t m = lNumPred, N = lNumObs;
  Require(m >= 0 && N >= 1 && dPred.size() >= static_cast<size_t>(N) && dResp.size() >= static_cast<size_t>(N),
          kSrc);
  for (int32_t k = 0; k < N; ++k)
    Require(dPred[k].size() >= static_cast<size_t>(m), kSrc);
  if (dCoef.size() < static_cast<size_t>(m + 1))
    dCoef.resize(static_cast<size_t>(m + 1));
  if (dFitted.size() < static_cast<size_t>(N))
    dFitted.resize(static_cast<size_t>(N));
  if (dResid.size() < static_cast<size_t>(N))
    dResid.resize(static_cast<size_t>(N));
  auto fail = [&](const std::string &sWhy) {
    ErrHandler::AddErrInfo(kSrc, sWhy);
    std::fill(dCoef.begin(), dCoef.begin() + m + 1, 0.0);
    std::fill(dFitted.begin(), dFitted.begin() + N, 0.0);
    std::fill(dResid.begin(), dResid.begin() + N, 0.0);
    dR2 = 0.0;
  };

  // The normal equations are formed on the centred variables, each scaled
  // by a power of two to deviations below 1 and then to unit length: their
  // matrix is the correlation matrix, whatever the units of the data, so
  // the pivot test (d + 1 == 1) is relative, and products of values near
  // 1E-200 neither vanish nor make a small column look dependent. The
  // coefficients are scaled back exactly.
  struct Scaled {
    double mean = 0.0;
    int exp2 = 0;      // the variable's deviations are 2^exp2 times u
    double norm = 0.0; // length of the deviations over 2^exp2
    std::vector<double> d; // the deviations over 2^exp2
    std::vector<double> u; // the deviations scaled to unit length
  };
  // The deviations are taken from the mean corrected by the mean of the
  // deviations from the rounded one (StatDescriptive::Centre): the rounded
  // mean of values near 2E+15 is some units off, and deviations that do
  // not sum to 0 add n times its error squared to every cross product,
  // which left an intercept of 3457.8 for 1 after refinement.
  auto scale = [&](auto value) {
    Scaled v;
    std::vector<double> x(static_cast<size_t>(N));
    for (int32_t k = 0; k < N; ++k)
      x[k] = value(k);
    const StatDescriptive::Centre c = StatDescriptive::CentreOf(x, N);
    v.mean = c.Mean();
    double big = 0.0;
    for (int32_t k = 0; k < N; ++k)
      big = std::max(big, std::fabs(c.Dev(x[k])));
    v.u.assign(static_cast<size_t>(N), 0.0);
    v.d.assign(static_cast<size_t>(N), 0.0);
    if (!(big > 0.0))
      return v; // constant: norm 0
    std::frexp(big, &v.exp2);
    double q = 0.0;
    for (int32_t k = 0; k < N; ++k) {
      v.d[k] = std::ldexp(c.Dev(x[k]), -v.exp2);
      q += v.d[k] * v.d[k];
    }
    v.norm = std::sqrt(q);
    for (int32_t k = 0; k < N; ++k)
      v.u[k] = v.d[k] / v.norm;
    return v;
  };
  std::vector<Scaled> X;
  for (int32_t i = 0; i < m; ++i) {
    X.push_back(scale([&](int32_t k) { return dPred[k][i]; }));
    if (!(X.back().norm > 0.0)) {
      const std::string sName = static_cast<size_t>(i) < sPredName.size() && !sPredName[i].empty()
                                    ? sPredName[i]
                                    : "number " + std::to_string(i + 1);
      fail("The predictor " + sName + " is constant: the regression has no unique solution.");
      return;
    }
  }
  const Scaled Y = scale([&](int32_t k) { return dResp[k]; });

  if (m > 0) {
    std::vector<std::vector<double>> M(m, std::vector<double>(m, 0.0));
    std::vector<std::vector<double>> c(m, std::vector<double>(1, 0.0));
    for (int32_t i = 0; i < m; ++i) {
      for (int32_t j = i; j < m; ++j) {
        double s = 0.0;
        for (int32_t k = 0; k < N; ++k)
          s += X[i].u[k] * X[j].u[k];
        M[i][j] = M[j][i] = s;
      }
      double sy = 0.0;
      for (int32_t k = 0; k < N; ++k)
        sy += X[i].u[k] * Y.u[k];
      c[i][0] = sy;
    }
    const std::vector<std::vector<double>> M0 = M;
    if (CholeskySolve(M, m, 1, c) != 2) {
      // Coefficients from a failed factorisation mean nothing; say so rather
      // than report them.
      fail("The predictors are linearly dependent (for example two equal ones, or one a combination of others): "
           "the regression has no unique solution.");
      return;
    }
    for (int32_t i = 0; i < m; ++i)
      dCoef[i] = std::ldexp(c[i][0] * (Y.norm / X[i].norm), Y.exp2 - X[i].exp2);
    double b0 = Y.mean;
    for (int32_t i = 0; i < m; ++i)
      b0 -= dCoef[i] * X[i].mean;
    // Refined with residuals in extended precision: the intercept of a line
    // far from 0 keeps its digits. The corrections are the regression of
    // the residuals on the unit-length predictors, whose matrix is M.
    auto solve = [&](const std::vector<double> &e) {
      std::vector<std::vector<double>> A = M0, rhs(m, std::vector<double>(1, 0.0));
      for (int32_t i = 0; i < m; ++i)
        for (int32_t k = 0; k < N; ++k)
          rhs[i][0] += X[i].u[k] * e[k];
      std::vector<double> db(static_cast<size_t>(m), 0.0);
      if (CholeskySolve(A, m, 1, rhs) == 2)
        for (int32_t i = 0; i < m; ++i)
          db[i] = std::ldexp(rhs[i][0] / X[i].norm, -X[i].exp2);
      return db;
    };
    std::vector<double> b(dCoef.begin(), dCoef.begin() + m);
    LSRefine::Refine(
        N, m, [&](int32_t k, int32_t i) { return dPred[k][i]; }, [&](int32_t k) { return dResp[k]; },
        [&](int32_t i) { return X[i].mean; }, solve, b, b0);
    std::copy(b.begin(), b.end(), dCoef.begin());
    dCoef[m] = b0;
  } else {
    dCoef[m] = Y.mean;
  }
  // The residuals with every product split exactly (LSRefine::Residuals):
  // a product of a slope near 2 and x near 2E+15 rounded in extended
  // precision is some 2E-4 off, which the residual sum of squares of
  // residuals of a few units takes in. They are taken about their mean:
  // least squares with an intercept leaves residuals that sum to 0, and
  // their mean is the rounding of the intercept to a double, some 0.06 for
  // one near 1E+15, which residuals of a few units would carry into both
  // sums of squares (R-squared 0.004918 for 0.004754 with a predictor
  // spread over one unit at 1E+15).
  long double eMean = 0;
  const std::vector<long double> e = LSRefine::CentredResiduals(
      N, m, [&](int32_t k, int32_t i) { return dPred[k][i]; }, [&](int32_t k) { return dResp[k]; },
      std::vector<double>(dCoef.begin(), dCoef.begin() + m), dCoef[m], eMean);
  // R-squared as mss / (mss + rss), the sums of squares of the fitted
  // values about their mean and of the residuals (as R's summary.lm): 1 -
  // rss / sst keeps no digit of an R-squared near 1E-13. A fitted value's
  // deviation is y's own less the residual: fitted values near 4E+15 are
  // rounded to half a unit, which the explained sum of deviations of a few
  // units would take in (R-squared 0.945039 for 0.945212). The sums are
  // in the response's scaled units: their ratio is the same, and they do
  // not underflow for a response near 1E-200.
  double rss = 0.0, mss = 0.0;
  for (int32_t k = 0; k < N; ++k) {
    dResid[k] = static_cast<double>(e[k]);
    dFitted[k] = static_cast<double>(static_cast<long double>(dResp[k]) - e[k]);
    const double r = std::ldexp(dResid[k], -Y.exp2), f = Y.d[k] - r;
    rss += r * r;
    mss += f * f;
  }
  for (int32_t i = 0; i <= m; ++i)
    if (!std::isfinite(dCoef[i])) {
      fail("A coefficient passes the largest number a double holds (about 1.8E+308): the predictors' values are "
           "too small against the response's.");
      return;
    }
  dR2 = MathOnly::Div(mss, mss + rss, kSrc);
}

double BetaI(double dA, double dB, double dX) {
  if (dX < 0.0 || dX > 1.0 || std::isnan(dX)) {
    ErrHandler::AddErrInfo("BetaI", "bad argument X in BETAI");
    return 0.0;
  }
  double bt = 0.0;
  if (dX != 0.0 && dX != 1.0)
    bt = MathOnly::Exp(StatDistr::LnGamma(dA + dB) - StatDistr::LnGamma(dA) - StatDistr::LnGamma(dB) +
                           dA * std::log(dX) + dB * std::log(1.0 - dX),
                       "BetaI");
  if (dX < (dA + 1.0) / (dA + dB + 2.0))
    return MathOnly::Div(bt * BETACF(dA, dB, dX), dA, "BetaI");
  return 1.0 - MathOnly::Div(bt * BETACF(dB, dA, 1.0 - dX), dB, "BetaI");
}

double BETACF(double dA, double dB, double dX) {
  static const char *kSrc = "BETACF";
  const double a = dA, b = dB, x = dX;
  double am = 1.0, bm = 1.0, az = 1.0;
  const double qab = a + b, qap = a + 1.0, qam = a - 1.0;
  double bz = 1.0 - MathOnly::Div(qab * x, qap, kSrc);
  for (int m = 1; m <= 100; ++m) {
    const double em = m, tem = 2.0 * m;
    double d = MathOnly::Div(em * (b - em) * x, (qam + tem) * (a + tem), kSrc);
    const double ap = az + d * am;
    const double bp = bz + d * bm;
    d = MathOnly::Div(-(a + em) * (qab + em) * x, (a + tem) * (qap + tem), kSrc);
    const double app = ap + d * az;
    const double bpp = bp + d * bz;
    const double aold = az;
    am = MathOnly::Div(ap, bpp, kSrc);
    bm = MathOnly::Div(bp, bpp, kSrc);
    az = MathOnly::Div(app, bpp, kSrc);
    bz = 1.0;
    if (std::fabs(az - aold) < 3e-7 * std::fabs(az))
      return az;
  }
  ErrHandler::AddErrInfo(kSrc, "A or B too big, or ITMAX too small");
  return 0.0;
}

} // namespace mNumRec
