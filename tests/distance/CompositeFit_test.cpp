// The composite fit on many pairs whose proportions are exactly those that
// the model expects at known shared parameters and branch lengths: the fit
// must give them back, on one thread and on four with the same digits
// (large sets first settle the shared parameters on a sample of pairs).
#include <gtest/gtest.h>

#include <cmath>

#include "distance/CompositeFit.h"
#include "platform/TaskPool.h"

namespace {

const double kPiA = 0.3, kPiG = 0.2, kPiC = 0.22, kPiU = 0.28;

// The model's expected proportions at b and theta, in PairObs order.
CompositeFit::PairObs Expected(uint8_t model, double b, double t0, double t1) {
  const double R = kPiA + kPiG, Y = kPiC + kPiU, g = kPiA * kPiG, h = kPiC * kPiU;
  CompositeFit::PairObs o;
  if (model == 0) {
    const double A = 2 * (g + h), B = 2 * (h * R / Y + g * Y / R), C = 2 * (h / Y + g / R);
    const double e = std::exp(-b), f = std::exp(-b * (t0 + 1));
    o.w = {A + B * e - C * f, 2 * R * Y * (1 - e), 0, 0};
    o.w[2] = 1 - o.w[0] - o.w[1];
  } else {
    const double e = std::exp(-2 * b), eR = std::exp(-2 * b * (R * t0 + Y)), eY = std::exp(-2 * b * (Y * t1 + R));
    o.w = {2 * g / R * (R + Y * e - eR), 2 * h / Y * (Y + R * e - eY), 2 * R * Y * (1 - e), 0};
    o.w[3] = 1 - o.w[0] - o.w[1] - o.w[2];
  }
  return o;
}

TEST(CompositeFit, ManyExactPairsGiveBackTheirParameters) {
  const int nPair = 70000; // above the size that starts from a sample
  for (auto crit : {CompositeFit::Criterion::Likelihood, CompositeFit::Criterion::LeastSquares})
    for (uint8_t model : {0, 1}) {
      const std::array<double, 2> truth = {model == 0 ? 2.5 : 4.0, model == 0 ? 0.0 : 2.0};
      CompositeFit::Problem p;
      p.byteModel = model, p.crit = crit;
      p.dPiA = kPiA, p.dPiG = kPiG, p.dPiC = kPiC, p.dPiU = kPiU;
      std::vector<double> bTrue(nPair);
      for (int i = 0; i < nPair; ++i) {
        bTrue[i] = 0.002 + 0.4 * ((i * 7919) % nPair) / nPair;
        p.obs.push_back(Expected(model, bTrue[i], truth[0], truth[1]));
      }
      std::vector<double> b[2];
      std::array<double, 2> th[2];
      for (int t = 0; t < 2; ++t) {
        TaskPool::SetNumThreads(t == 0 ? 1 : 4);
        th[t] = {1.0, 1.0};
        b[t].assign(nPair, 0.05);
        const auto oc = CompositeFit::Fit(p, b[t], th[t], 100, 100);
        EXPECT_FALSE(oc.bCapped);
        EXPECT_EQ(oc.lPairsNotFitted, 0);
        EXPECT_LE(oc.lCycles, 5);
      }
      TaskPool::SetNumThreads(0);
      const std::string what = std::string(crit == CompositeFit::Criterion::Likelihood ? "ML " : "LS ") +
                               (model == 0 ? "F84" : "TN93");
      EXPECT_EQ(b[0], b[1]) << what;
      EXPECT_EQ(th[0], th[1]) << what;
      EXPECT_NEAR(th[0][0], truth[0], 1e-8 * truth[0]) << what;
      if (model == 1) {
        EXPECT_NEAR(th[0][1], truth[1], 1e-8 * truth[1]) << what;
      }
      double worst = 0;
      for (int i = 0; i < nPair; ++i) worst = std::max(worst, std::fabs(b[0][i] / bTrue[i] - 1));
      EXPECT_LT(worst, 1e-8) << what;
    }
}

} // namespace
