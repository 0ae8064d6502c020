#include "distance/cLSComposite.h"

#include <cmath>

#include "util/ErrHandler.h"

void cLSComposite::Initialize(uint8_t ModelID, const std::vector<double> &dPropTs, const std::vector<double> &dPropTv,
                              const std::vector<double> &vPropTsCU, double dPiA, double dPiC, double dPiG,
                              double dPiU) {
  const size_t N = dPropTs.size();
  if (ModelID <= 1 && (N == 0 || dPropTv.size() < N || (ModelID == 1 && vPropTsCU.size() < N)))
    ErrHandler::Raise(ErrHandler::errSubscript, "cLSComposite::Initialize");
  ModelID_ = ModelID;
  dPropTs_ = dPropTs;
  dPropTv_.assign(dPropTv.begin(), dPropTv.begin() + static_cast<long>(std::min(N, dPropTv.size())));
  R_ = dPiA + dPiG;
  Y_ = dPiC + dPiU;
  g_ = dPiA * dPiG;
  h_ = dPiC * dPiU;
  RY_ = R_ * Y_;
  R2Y2_ = RY_ * RY_;
  if (ModelID == 0) {
    dPropTsSq_.resize(N);
    dPropTvSq_.resize(N);
    for (size_t i = 0; i < N; ++i) {
      dPropTsSq_[i] = dPropTs[i] * dPropTs[i];
      dPropTvSq_[i] = dPropTv[i] * dPropTv[i];
    }
  } else if (ModelID == 1) {
    dPropTsCU_.assign(vPropTsCU.begin(), vPropTsCU.begin() + static_cast<long>(N));
    dPairCoefE_.resize(N);
    dPairCoefR_.resize(N);
    dPairCoefY_.resize(N);
    const double R = R_, Y = Y_, g = g_, h = h_;
    const double R3Y3 = RY_ * R2Y2_;
    double S = 0;
    for (size_t i = 0; i < N; ++i) {
      const double P1 = dPropTs[i], P2 = vPropTsCU[i], Q = dPropTv[i];
      dPairCoefE_[i] = 4 * (R3Y3 * Q - R * R * R * Y * h * P2 - R * Y * Y * Y * g * P1);
      dPairCoefR_[i] = 4 * R * Y * Y * g * P1;
      dPairCoefY_[i] = 4 * R * R * Y * h * P2;
      S += R2Y2_ * (P1 * P1 + P2 * P2 + Q * Q) - 4 * R2Y2_ * g * P1 - 4 * R2Y2_ * h * P2 - 4 * R3Y3 * Q;
    }
    dSSConst_ = S + static_cast<double>(N) * 4 * (R2Y2_ * R2Y2_ + R2Y2_ * g * g + R2Y2_ * h * h);
  }
}

double cLSComposite::GetSS(std::vector<double> &dParam, int32_t lNumPair) const {
  if (ModelID_ == 0)
    return SSF84(dParam, lNumPair);
  if (ModelID_ == 1)
    return SSTN93(dParam, lNumPair);
  return 0;
}

namespace {
double &Shared(std::vector<double> &p, int32_t k) {
  if (k < 0 || static_cast<size_t>(k) >= p.size())
    ErrHandler::Raise(ErrHandler::errSubscript, "cLSComposite::GetSS");
  double &v = p[static_cast<size_t>(k)];
  if (!(v >= 0))
    v = 5;
  return v;
}
} // namespace

double cLSComposite::SSF84(std::vector<double> &dParam, int32_t n) const {
  if (n < 0 || static_cast<size_t>(n) > dPropTs_.size())
    ErrHandler::Raise(ErrHandler::errSubscript, "cLSComposite::SSF84");
  const double K = Shared(dParam, n);
  const double R = R_, Y = Y_, g = g_, h = h_, RY = RY_, R2Y2 = R2Y2_;
  const double D = K * (h * R + g * Y) + RY * (g + h + RY);
  double sP2 = 0, sQ2 = 0, sP = 0, sQ = 0, se = 0, se2 = 0, sf = 0, sf2 = 0, sef = 0, seP = 0, sfP = 0, seQ = 0;
  for (int32_t i = 0; i < n; ++i) {
    const double t = dParam[static_cast<size_t>(i)] * RY / D;
    const double e = std::exp(-t / 2), f = std::exp(-(K + 1) * t / 2);
    const double P = dPropTs_[i], Q = dPropTv_[i];
    sP2 += dPropTsSq_[i], sQ2 += dPropTvSq_[i], sP += P, sQ += Q;
    se += e, se2 += e * e, sf += f, sf2 += f * f, sef += e * f;
    seP += e * P, sfP += f * P, seQ += e * Q;
  }
  const double a = h * R * R + g * Y * Y, b = h * R + g * Y;
  const double sum = R2Y2 * sP2 + R2Y2 * sQ2 - 4 * R2Y2 * (g + h) * sP - 4 * R2Y2 * RY * sQ +
                     (4 * R2Y2 * (g + h) * (g + h) + 4 * R2Y2 * R2Y2) * n +
                     (8 * RY * (g + h) * a - 8 * R2Y2 * R2Y2) * se + (4 * a * a + 4 * R2Y2 * R2Y2) * se2 -
                     8 * RY * (g + h) * b * sf + 4 * b * b * sf2 - 8 * a * b * sef - 4 * RY * a * seP +
                     4 * RY * b * sfP + 4 * R2Y2 * RY * seQ;
  return sum / R2Y2;
}

double cLSComposite::SSTN93(std::vector<double> &dParam, int32_t n) const {
  if (n < 0 || static_cast<size_t>(n) > dPropTs_.size())
    ErrHandler::Raise(ErrHandler::errSubscript, "cLSComposite::SSTN93");
  const double k1 = Shared(dParam, n), k2 = Shared(dParam, n + 1);
  const double R = R_, Y = Y_, g = g_, h = h_, RY = RY_;
  const double D = h * k2 + g * k1 + RY, rR = R * k1 + Y, rY = Y * k2 + R;
  double se = 0, se2 = 0, seR = 0, seR2 = 0, seeR = 0, seY = 0, seY2 = 0, seeY = 0, sPair = 0;
  for (int32_t i = 0; i < n; ++i) {
    const double s = dParam[static_cast<size_t>(i)] / (2 * D);
    const double e = std::exp(-s), eR = std::exp(-rR * s), eY = std::exp(-rY * s);
    se += e, se2 += e * e, seR += eR, seR2 += eR * eR, seeR += e * eR;
    seY += eY, seY2 += eY * eY, seeY += e * eY;
    sPair += dPairCoefE_[i] * e + dPairCoefR_[i] * eR + dPairCoefY_[i] * eY;
  }
  const double sum = 8 * RY * (g * g * Y * Y + h * h * R * R - RY * RY * RY) * se +
                     4 * (g * g * Y * Y * Y * Y + h * h * R * R * R * R + RY * RY * RY * RY) * se2 -
                     8 * g * g * R * Y * Y * seR + 4 * g * g * Y * Y * seR2 - 8 * g * g * Y * Y * Y * seeR -
                     8 * h * h * R * R * Y * seY + 4 * h * h * R * R * seY2 - 8 * h * h * R * R * R * seeY + sPair;
  return (dSSConst_ + sum) / R2Y2_;
}
