#include "numeric/mNumRec.h"

#include <algorithm>
#include <cmath>

#include "numeric/MathOnly.h"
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
                        int32_t lNumPred, int32_t lNumObs, const std::vector<std::string> & /*sPredName*/,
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

  std::vector<std::vector<double>> M(m + 1, std::vector<double>(m + 1, 0.0));
  std::vector<std::vector<double>> c(m + 1, std::vector<double>(1, 0.0));
  for (int32_t i = 0; i < m; ++i) {
    for (int32_t j = i; j < m; ++j) {
      double s = 0.0;
      for (int32_t k = 0; k < N; ++k)
        s += dPred[k][i] * dPred[k][j];
      M[i][j] = M[j][i] = s;
    }
    double s = 0.0, sy = 0.0;
    for (int32_t k = 0; k < N; ++k) {
      s += dPred[k][i];
      sy += dPred[k][i] * dResp[k];
    }
    M[m][i] = M[i][m] = s;
    c[i][0] = sy;
  }
  M[m][m] = N;
  double sumY = 0.0;
  for (int32_t k = 0; k < N; ++k)
    sumY += dResp[k];
  c[m][0] = sumY;

  if (CholeskySolve(M, m + 1, 1, c) != 2) {
    // Coefficients from a failed factorisation mean nothing; say so rather
    // than report them.
    ErrHandler::AddErrInfo(kSrc, "The predictors are linearly dependent (for example a constant predictor or two "
                                 "equal ones): the regression has no unique solution.");
    std::fill(dCoef.begin(), dCoef.begin() + m + 1, 0.0);
    std::fill(dFitted.begin(), dFitted.begin() + N, 0.0);
    std::fill(dResid.begin(), dResid.begin() + N, 0.0);
    dR2 = 0.0;
    return;
  }
  for (int32_t i = 0; i <= m; ++i)
    dCoef[i] = c[i][0];
  const double yBar = sumY / N;
  double sse = 0.0, sst = 0.0;
  for (int32_t k = 0; k < N; ++k) {
    double f = dCoef[m];
    for (int32_t i = 0; i < m; ++i)
      f += dPred[k][i] * dCoef[i];
    dFitted[k] = f;
    dResid[k] = dResp[k] - f;
    sse += dResid[k] * dResid[k];
    sst += (dResp[k] - yBar) * (dResp[k] - yBar);
  }
  dR2 = 1.0 - MathOnly::Div(sse, sst, kSrc);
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
