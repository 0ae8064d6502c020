// Per-pair distance formulas. Every guard answers with a value; none of
// these shows a message or raises an error.
#include "distance/mGenDist.h"
#include "distance/mGenDist_AA.h"

#include <cmath>

#include "distance/mAAProperty.h"
#include "distance/mMLK80Dis.h"
#include "numeric/KeNumRec.h"

namespace mGenDist {

namespace {

// -ln w, or its gamma form alpha (w^(-1/alpha) - 1).
double Lg(double w, double alpha) { return alpha > 0 ? alpha * (std::pow(w, -1.0 / alpha) - 1.0) : -std::log(w); }

// Quantities that F84 and TN93 take from a pair table (A,G,C,U order).
struct PairQuant {
  double pA, pG, pC, pU, pR, pY;
  double P1, P2, P, Q;
};

PairQuant Derive(const Table4 &S, const Table4 &T, int32_t n) {
  const double cA = NucDiff::RoundHalfEven(2 * T[0][0] + S[1][0] + S[2][0] + S[3][0]);
  const double cG = NucDiff::RoundHalfEven(2 * T[1][1] + S[1][0] + S[2][1] + S[3][1]);
  const double cC = NucDiff::RoundHalfEven(2 * T[2][2] + S[2][0] + S[2][1] + S[3][2]);
  const double cU = NucDiff::RoundHalfEven(2 * T[3][3] + S[3][0] + S[3][1] + S[3][2]);
  PairQuant q;
  const double two_n = 2.0 * n;
  q.pA = cA / two_n;
  q.pG = cG / two_n;
  q.pC = cC / two_n;
  q.pU = cU / two_n;
  q.pR = q.pA + q.pG;
  q.pY = q.pC + q.pU;
  q.P1 = S[1][0] / n;
  q.P2 = S[3][2] / n;
  q.P = q.P1 + q.P2;
  q.Q = (S[2][0] + S[3][0] + S[2][1] + S[3][1]) / n;
  return q;
}

double JC69Of(double p, int32_t n) {
  double d, v;
  CalcJC69DistVar(p, n, d, v);
  return d;
}

// Shared part of the two F84 forms. Returns true with d set when a guard
// answers (no differences, or the fallback).
bool F84Guards(PairQuant &q, int32_t n, double &d) {
  if (n <= 0) {
    d = kSaturated;
    return true;
  }
  if (q.Q == 0) {
    if (q.P == 0) {
      d = 0;
      return true;
    }
    q.Q = q.P / 1000;
  }
  // Purines or pyrimidines absent from both sequences: the F84 constants
  // are undefined; answer as the logarithm guard does.
  const double A = q.pR > 0 && q.pY > 0 ? q.pC * q.pU / q.pY + q.pA * q.pG / q.pR : 0;
  if (q.pR <= 0 || q.pY <= 0 || A <= 0) {
    d = JC69Of(q.P + q.Q, n);
    return true;
  }
  return false;
}

} // namespace

void CalcJC69Dist(double p, int32_t, double &d) {
  if (p >= 0.75) {
    d = kSaturated;
    return;
  }
  d = -0.75 * std::log(1 - p * 4.0 / 3.0);
}

void CalcJC69DistVar(double p, int32_t n, double &d, double &var) {
  if (p >= 0.75) {
    d = kSaturated;
    var = 0;
    return;
  }
  const double a = 1 - p * 4.0 / 3.0;
  d = -0.75 * std::log(a);
  var = n > 0 ? p * (1 - p) / (a * a * n) : 0;
}

double CalcK80Dist(double P, double Q, int32_t) {
  if (P == 0 && Q == 0)
    return 0;
  const double w1 = 1 - 2 * P - Q, w2 = 1 - 2 * Q;
  if (w1 >= 1e-7 && w2 >= 1e-7)
    return -std::log(w1) / 2 - std::log(w2) / 4;
  double kappa = 4, tol = 1e-6, eP = 0, eQ = 0;
  return mMLK80Dis::CalcMLK80Dist(P, Q, 1.0, kappa, tol, false, eP, eQ);
}

void CalcK80DistVar(double P, double Q, int32_t n, double &d, double &var, double &kappa) {
  if (P + Q == 0) {
    d = 0;
    var = 0;
    return;
  }
  const double w1 = 1 - 2 * P - Q, w2 = 1 - 2 * Q;
  if (w1 < 1e-7 || w2 < 1e-7) {
    CalcJC69DistVar(P + Q, n, d, var);
    return;
  }
  d = -std::log(w1) / 2 - std::log(w2) / 4;
  const double c1 = 1 / w1, c2 = 1 / w2, c3 = (c1 + c2) / 2;
  const double m = c1 * P + c3 * Q;
  var = n > 0 ? (c1 * c1 * P + c3 * c3 * Q - m * m) / n : 0;
  if (Q > 0)
    kappa = 2 * std::log(w1) / std::log(w2) - 1;
}

void CalcTN84DistVar(double p, const Counts4 &counts1, const Counts4 &counts2, int32_t n, const Table4 &S,
                     double &d, double &var) {
  if (n <= 0) {
    d = kSaturated;
    var = 0;
    return;
  }
  double pi[4];
  for (int k = 0; k < 4; ++k) {
    pi[k] = (counts1[k] + counts2[k]) / (2.0 * n);
    if (pi[k] == 0) {
      CalcJC69DistVar(p, n, d, var);
      return;
    }
  }
  double h = 0;
  for (int i = 1; i < 4; ++i)
    for (int j = 0; j < i; ++j) {
      const double x = S[i][j] / n;
      h += x * x / (2 * pi[i] * pi[j]);
    }
  if (h == 0) {
    d = 0;
    var = 0;
    return;
  }
  double sum2 = 0;
  for (double v : pi)
    sum2 += v * v;
  const double b = (1 - sum2 + p * p / h) / 2;
  if (p / b >= 1) {
    d = kSaturated;
    var = 0;
    return;
  }
  d = -b * std::log(1 - p / b);
  var = b * b * p * (1 - p) / ((b - p) * (b - p) * n);
}

void CalcTN84Dist(double p, const Counts4 &counts1, const Counts4 &counts2, int32_t n, const Table4 &S, double &d) {
  double var = 0;
  CalcTN84DistVar(p, counts1, counts2, n, S, d, var);
}

double CalcF84Dist(const Table4 &S, const Table4 &T, int32_t n, double alpha, double &kappa) {
  PairQuant q = n > 0 ? Derive(S, T, n) : PairQuant{};
  double d;
  if (F84Guards(q, n, d))
    return d;
  const double A = q.pC * q.pU / q.pY + q.pA * q.pG / q.pR;
  const double B = q.pC * q.pU + q.pA * q.pG;
  const double C = q.pR * q.pY;
  const double w2 = 1 - q.Q / (2 * C);
  const double w1 = 1 - q.P / (2 * A) -
                    q.Q * (q.pR * q.pC * q.pU / q.pY + q.pY * q.pA * q.pG / q.pR) /
                        (2 * (q.pR * q.pC * q.pU + q.pY * q.pA * q.pG));
  if (w2 <= 0 || w1 <= 0)
    return JC69Of(q.P + q.Q, n);
  const double L1 = Lg(w1, alpha), L2 = Lg(w2, alpha);
  kappa = L1 / L2 - 1;
  return 2 * A * L1 - 2 * (A - B - C) * L2;
}

double CalcF84DistFromPairTable(const Table4 &S, const Table4 &T, double alpha, double &kappa, int32_t n) {
  PairQuant q = n > 0 ? Derive(S, T, n) : PairQuant{};
  double d;
  if (F84Guards(q, n, d))
    return d;
  const double A = q.pC * q.pU / q.pY + q.pA * q.pG / q.pR;
  const double B = q.pC * q.pU + q.pA * q.pG;
  const double C = q.pR * q.pY;
  const double w2 = 1 - q.Q / (2 * C);
  if (w2 <= 0)
    return JC69Of(q.P + q.Q, n);
  const double X = 2 * w2 * (q.pR * q.pC * q.pU / q.pY + q.pY * q.pA * q.pG / q.pR) - q.P + 2 * B;
  if (X <= 0)
    return JC69Of(q.P + q.Q, n);
  const double w1 = X / (2 * A);
  const double L1 = Lg(w1, alpha), L2 = Lg(w2, alpha);
  kappa = L1 / L2 - 1;
  return 2 * L2 * (C + q.pC * q.pU * (1 + kappa / q.pY) + q.pA * q.pG * (1 + kappa / q.pR));
}

double CalcF84DistFromProp(double P, double Q, double piR, double piY, double AG, double CU, double RY, double R2,
                           double Y2, double RY2) {
  const double den = AG * piY + piR * CU;
  double w1 = -1, w2 = -1;
  if (RY > 0 && den > 0) {
    w1 = (2 * (AG + CU) * RY2 + 2 * CU * R2 * RY - CU * R2 * Q + 2 * AG * Y2 * RY - AG * Y2 * Q - P * RY2) / RY /
         den / 2;
    w2 = 1 - Q / (2 * piY * piR);
  }
  if (!(w1 > 0 && w2 > 0)) {
    double d;
    CalcJC69Dist(P + Q, 100, d);
    return d;
  }
  if (w2 == 1)
    w2 -= 6e-6;
  const double a = -std::log(w1) / 2, b = -std::log(w2) / 2;
  double kappa = a / b - 1;
  if (kappa < -0.5)
    kappa = -0.5;
  return 4 * b * ((kappa / piY + 1) * CU + (kappa / piR + 1) * AG + piR * piY);
}

namespace {

double TN93Core(const Table4 &S, const Table4 &T, int32_t n, double alpha, double &ratio, double dQStep) {
  if (n <= 0)
    return kSaturated;
  const PairQuant q = Derive(S, T, n);
  // Identical sequences: no substitution, distance 0 (the step taken off
  // an exactly-1 transversion argument would otherwise leave a few 1e-7).
  if (q.P1 == 0 && q.P2 == 0 && q.Q == 0)
    return 0;
  const double AG = q.pA * q.pG, CU = q.pC * q.pU;
  // A purine or pyrimidine base absent from both sequences leaves the
  // TN93 terms undefined; F84 of the same table still holds.
  if (AG == 0 || CU == 0)
    return CalcF84DistFromPairTable(S, T, alpha, ratio, n);
  const double wR = 1 - q.pR * q.P1 / (2 * AG) - q.Q / (2 * q.pR);
  const double wY = 1 - q.pY * q.P2 / (2 * CU) - q.Q / (2 * q.pY);
  double wQ = 1 - q.Q / (2 * q.pY * q.pR);
  if (wQ == 1)
    wQ -= dQStep;
  if (wR <= 0 || wY <= 0 || wQ <= 0)
    return CalcF84DistFromProp(q.P1 + q.P2, q.Q, q.pR, q.pY, AG, CU, q.pR * q.pY, q.pR * q.pR, q.pY * q.pY,
                               q.pR * q.pY * q.pR * q.pY);
  const double LR = Lg(wR, alpha), LY = Lg(wY, alpha), LQ = Lg(wQ, alpha);
  const double aR = (LR - q.pY * LQ) / (2 * q.pR);
  const double aY = (LY - q.pR * LQ) / (2 * q.pY);
  const double b = LQ / 2;
  double r = ((aR + aY) / 2) / b;
  if (b > 0 && r > 999)
    r = 999;
  ratio = r;
  return 4 * AG * aR + 4 * CU * aY + 4 * q.pR * q.pY * b;
}

} // namespace

double CalcTN93Dist(const Table4 &S, const Table4 &T, int32_t n, double alpha, double &ratio) {
  return TN93Core(S, T, n, alpha, ratio, 1e-6);
}

double CalcTN93DistFromPairTable(const Table4 &S, const Table4 &T, double alpha, double &ratio, int32_t n) {
  return TN93Core(S, T, n, alpha, ratio, 6e-6);
}

double LogAbsDet(const MatB::DblMatrix &F, int32_t k, int &sign) {
  if (k <= 0 || F.size() < static_cast<size_t>(k))
    ErrHandler::Raise(ErrHandler::errSubscript, "LogAbsDet");
  MatB::DblMatrix a(static_cast<size_t>(k));
  double dMax = 0;
  for (int32_t i = 0; i < k; ++i) {
    if (F[i].size() < static_cast<size_t>(k))
      ErrHandler::Raise(ErrHandler::errSubscript, "LogAbsDet");
    a[i].assign(F[i].begin(), F[i].begin() + k);
    for (double v : a[i])
      dMax = std::max(dMax, std::fabs(v));
  }
  sign = 1;
  if (!(dMax > 0) || !std::isfinite(dMax)) {
    sign = 0;
    return 0;
  }
  const double dTiny = 1e-13 * dMax;
  double logDet = 0;
  for (int32_t c = 0; c < k; ++c) {
    int32_t p = c;
    for (int32_t r = c + 1; r < k; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[p][c]))
        p = r;
    if (std::fabs(a[p][c]) <= dTiny) {
      sign = 0;
      return 0;
    }
    if (p != c) {
      std::swap(a[p], a[c]);
      sign = -sign;
    }
    const double piv = a[c][c];
    if (piv < 0)
      sign = -sign;
    logDet += std::log(std::fabs(piv));
    for (int32_t r = c + 1; r < k; ++r) {
      const double f = a[r][c] / piv;
      if (f == 0)
        continue;
      for (int32_t j = c + 1; j < k; ++j)
        a[r][j] -= f * a[c][j];
    }
  }
  return logDet;
}

namespace {

// ln of prod r_i c_i; false when a marginal is not positive.
bool LogMargins(const std::vector<double> &r, const std::vector<double> &c, int32_t k, double &logM) {
  if (r.size() < static_cast<size_t>(k) || c.size() < static_cast<size_t>(k))
    ErrHandler::Raise(ErrHandler::errSubscript, "CalcParalinearDist");
  logM = 0;
  for (int32_t i = 0; i < k; ++i) {
    if (!(r[i] > 0 && c[i] > 0))
      return false;
    logM += std::log(r[i]) + std::log(c[i]);
  }
  return true;
}

} // namespace

double CalcParalinearDist(const MatB::DblMatrix &F, const std::vector<double> &r, const std::vector<double> &c,
                          int32_t k) {
  int sign = 0;
  const double logD = LogAbsDet(F, k, sign);
  double logM = 0;
  if (sign <= 0 || !LogMargins(r, c, k, logM))
    return kSaturated;
  return -(logD - 0.5 * logM) / k;
}

bool CalcParalinearDistVar(const MatB::DblMatrix &F, const std::vector<double> &r, const std::vector<double> &c,
                           int32_t n, double &d, double &var, int32_t k) {
  int sign = 0;
  const double logD = LogAbsDet(F, k, sign);
  double logM = 0;
  if (sign <= 0 || !LogMargins(r, c, k, logM)) {
    d = kSaturated;
    return false;
  }
  d = -(logD - 0.5 * logM) / k;
  if (n <= 0)
    return false;
  // The variance is the multinomial delta-method variance of the
  // paralinear distance of the table, so it is taken on proportions
  // J = F / sum(F) with the table's own margins fx, fy, whatever scale F
  // comes in. With g_ij = (J^-1)_ji - 1/(2 fx_i) - 1/(2 fy_j), the gradient
  // is -g / k, its J-weighted mean is 0, and
  //   var = sum_ij J_ij g_ij^2 / (k^2 n).
  double dTotal = 0;
  for (int32_t i = 0; i < k; ++i)
    for (int32_t j = 0; j < k; ++j)
      dTotal += F[i][j];
  if (!(dTotal > 0))
    return false;
  MatB::DblMatrix J(static_cast<size_t>(k)), inv(static_cast<size_t>(k));
  std::vector<double> fx(static_cast<size_t>(k), 0.0), fy(static_cast<size_t>(k), 0.0);
  for (int32_t i = 0; i < k; ++i) {
    J[i].resize(static_cast<size_t>(k));
    for (int32_t j = 0; j < k; ++j) {
      J[i][j] = F[i][j] / dTotal;
      fx[i] += J[i][j];
      fy[j] += J[i][j];
    }
    inv[i] = J[i];
  }
  if (!KeNumRec::drinv(inv, k))
    return false;
  double V = 0;
  for (int32_t i = 0; i < k; ++i)
    for (int32_t j = 0; j < k; ++j) {
      if (J[i][j] == 0)
        continue;
      const double g = inv[j][i] - 0.5 / fx[i] - 0.5 / fy[j];
      V += J[i][j] * g * g;
    }
  var = V / (static_cast<double>(k) * k * n);
  return true;
}

bool CalcPDistVar(std::string_view s1, std::string_view s2, double &d, double &var, bool bPoisson) {
  auto nSite = static_cast<int32_t>(s1.size());
  const int32_t lDiff = NucDiff::CountDiffNoGap(s1, s2, nSite);
  if (nSite <= 0) {
    d = kSaturated;
    var = 0;
    return true;
  }
  const double p = static_cast<double>(lDiff) / nSite;
  if (!bPoisson) {
    d = p;
    var = p * (1 - p) / nSite;
    return true;
  }
  if (p >= 1) {
    d = kSaturated;
    var = 0;
    return true;
  }
  // Delta-method variance of -ln(1 - p); never negative, unlike
  // d (1 - d) / n once d passes 1.
  d = -std::log(1 - p);
  var = p / ((1 - p) * nSite);
  return true;
}

bool CalcAAPropDist(std::string_view s1, std::string_view s2, double &d, int32_t, int32_t L, int32_t iProp) {
  if (L < 0 || s1.size() < static_cast<size_t>(L) || s2.size() < static_cast<size_t>(L) || iProp < 0)
    ErrHandler::Raise(ErrHandler::errSubscript, "CalcAAPropDist");
  const auto val = mAAProperty::GetAAPropVal(static_cast<uint8_t>(iProp));
  static const auto index = [] {
    std::array<int8_t, 256> t;
    t.fill(-1);
    const char *aa = "ARNDCQEGHILKMFPSTWYV";
    for (int k = 0; k < 20; ++k)
      t[static_cast<uint8_t>(aa[k])] = static_cast<int8_t>(k);
    return t;
  }();
  // The values were single precision: the correlation is of those.
  d = 1 - CorrelKnown(s1, s2, L, [&](char ch) {
        const int a = index[static_cast<uint8_t>(ch)];
        return static_cast<double>(a >= 0 ? static_cast<float>(val[a]) : 0.0f);
      });
  return true;
}

} // namespace mGenDist
