// The F84 site-pattern estimator: the patterns it forms, the slopes of its
// two likelihoods, and that the alternation of site times and K ends at
// the joint optimum (checked against a profile likelihood over K made
// here with a derivative-free search).
#include "sitevar/mGamma.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace mGamma;

namespace {

// Site counts on n = 17 branches drawn under F84 itself (K = 3, the
// frequencies below, branch length 0.08 times the site's rate; rates
// 0 to 4 in turn), with a fixed pseudo-random stream.
void Counts(std::vector<std::int32_t> &Ns, std::vector<std::int32_t> &Nv) {
  Ns.clear();
  Nv.clear();
  const Estimator e(0.3, 0.2, 0.15, 0.35);
  std::uint32_t x = 2026;
  auto u = [&x] {
    x = x * 1664525u + 1013904223u;
    return (x >> 8) / 16777216.0;
  };
  const double rates[] = {0, 0.2, 0.5, 1, 2, 4};
  for (int s = 0; s < 600; ++s) {
    const double t = 0.08 * rates[s % 6], K = 3;
    const double e1 = std::exp(-t), e2 = std::exp(-(K + 1) * t);
    const double pTs = e.A2 + e.H * e1 - e.O * e2, pTv = e.B * (1 - e1);
    int ts = 0, tv = 0;
    for (int b = 0; b < 17; ++b) {
      const double v = u();
      if (v < pTs) ++ts;
      else if (v < pTs + pTv) ++tv;
    }
    Ns.push_back(ts);
    Nv.push_back(tv);
  }
}

double Golden(const std::function<double(double)> &f, double a, double b) {
  const double g = 0.3819660112501051;
  double x1 = a + g * (b - a), x2 = b - g * (b - a), f1 = f(x1), f2 = f(x2);
  for (int i = 0; i < 200 && b - a > 1e-12 * (1 + std::fabs(a)); ++i) {
    if (f1 < f2) {
      b = x2, x2 = x1, f2 = f1, x1 = a + g * (b - a), f1 = f(x1);
    } else {
      a = x1, x1 = x2, f1 = f2, x2 = b - g * (b - a), f2 = f(x2);
    }
  }
  return 0.5 * (a + b);
}

} // namespace

TEST(F84SitePatterns, PatternsInvariantFirstAndCountsKept) {
  const std::vector<std::int32_t> Ns = {2, 0, 1, 0, 2, 0, 1}, Nv = {1, 0, 0, 0, 1, 1, 0};
  PatternTable t;
  std::string sErr;
  ASSERT_TRUE(EstimateSubstPerSite(Ns, Nv, 7, 0.3, 0.2, 0.25, 0.25, 100, 100, t, sErr)) << sErr;
  ASSERT_EQ(t.N.size(), 4u);
  EXPECT_EQ(t.Ns, (std::vector<std::int32_t>{0, 0, 1, 2}));
  EXPECT_EQ(t.Nv, (std::vector<std::int32_t>{0, 1, 0, 1}));
  EXPECT_EQ(t.N, (std::vector<std::int32_t>{2, 1, 2, 2}));
  EXPECT_EQ(t.k[0], 0.0);
  // A pattern without transversions is still estimated; more changes
  // give more substitutions.
  EXPECT_GT(t.k[2], 0.0);
  EXPECT_GT(t.k[3], t.k[1]);
  EXPECT_GT(t.k[3], t.k[2]);
}

TEST(F84SitePatterns, SlopesMatchTheLikelihoods) {
  Estimator e(0.3, 0.2, 0.15, 0.35);
  e.AddPattern(3, 1, 17, 5);
  e.AddPattern(0, 2, 17, 3);
  e.AddPattern(5, 0, 17, 2);
  e.pat[2].Q = 0.000001;
  e.pat[0].t = 0.2, e.pat[1].t = 0.1, e.pat[2].t = 0.3;
  const double h = 1e-6;
  for (std::size_t p = 0; p < 3; ++p)
    for (double t : {0.05, 0.3, 1.2}) {
      const double num = (e.SiteNegLnL(t + h, 2.5, p, false) - e.SiteNegLnL(t - h, 2.5, p, false)) / (2 * h);
      EXPECT_NEAR(e.SiteNegLnL(t, 2.5, p, true), num, 1e-5 * (1 + std::fabs(num))) << p << " " << t;
    }
  for (double K : {0.5, 2.5, 10.0}) {
    const double num = (e.KappaNegLnL(K + h, false) - e.KappaNegLnL(K - h, false)) / (2 * h);
    EXPECT_NEAR(e.KappaNegLnL(K, true), num, 1e-5 * (1 + std::fabs(num))) << K;
  }
  // No change at time 0: the three probabilities start at 1, 0, 0.
  Estimator z(0.3, 0.2, 0.15, 0.35);
  EXPECT_NEAR(z.C0 - z.H + z.B + z.O, 1.0, 1e-14);
}

TEST(F84SitePatterns, AlternationEndsAtTheJointOptimum) {
  std::vector<std::int32_t> Ns, Nv;
  Counts(Ns, Nv);
  const double pA = 0.3, pG = 0.2, pC = 0.15, pU = 0.35;
  PatternTable t;
  std::string sErr;
  ASSERT_TRUE(EstimateSubstPerSite(Ns, Nv, 17, pA, pG, pC, pU, 100, 100, t, sErr)) << sErr;
  EXPECT_TRUE(t.bConverged);
  // One pass is not enough from the starting values: a stopping rule
  // that compares unlike sums ends after the first.
  EXPECT_GT(t.lPasses, 1);

  // The profile likelihood over K: every pattern's time optimised on its
  // own for each K, the weighted total minimised over K.
  Estimator e(pA, pG, pC, pU);
  for (std::size_t r = 1; r < t.N.size(); ++r) e.AddPattern(t.Ns[r], t.Nv[r], 17, t.N[r]);
  for (auto &p : e.pat)
    if (p.Q == 0) p.Q = 0.000001;
  auto profile = [&](double K) {
    double sum = 0;
    for (std::size_t i = 0; i < e.pat.size(); ++i) {
      const double tt = Golden([&](double x) { return e.SiteNegLnL(x, K, i, false); }, 1e-6, 5.0);
      sum += e.pat[i].N * e.SiteNegLnL(tt, K, i, false);
    }
    return sum;
  };
  const double Kbest = Golden(profile, 0.01, 50.0);
  EXPECT_NEAR(t.dK, Kbest, 1e-6 * Kbest);
  // The ratio from K under these frequencies.
  const double R = ((t.dK / (pC + pU) + 1) * pC * pU + (t.dK / (pA + pG) + 1) * pA * pG) / ((pA + pG) * (pC + pU));
  EXPECT_NEAR(t.dTTR, R, 1e-12);
  // k = t * Y at each pattern's own optimum under the final K.
  const double Y = (t.dK + 1) * e.O + e.B - e.H;
  for (std::size_t i = 0; i < e.pat.size(); ++i) {
    const double tt = Golden([&](double x) { return e.SiteNegLnL(x, t.dK, i, false); }, 1e-6, 5.0);
    EXPECT_NEAR(t.k[i + 1], tt * Y, 1e-5 * tt * Y) << i;
  }
}

TEST(F84SitePatterns, EqualFrequenciesGiveRatioKPlusHalf) {
  std::vector<std::int32_t> Ns, Nv;
  Counts(Ns, Nv);
  PatternTable t;
  std::string sErr;
  ASSERT_TRUE(EstimateSubstPerSite(Ns, Nv, 17, 0.25, 0.25, 0.25, 0.25, 100, 100, t, sErr)) << sErr;
  EXPECT_NEAR(t.dTTR, t.dK + 0.5, 1e-12);
}

TEST(F84SitePatterns, RefusedInputs) {
  PatternTable t;
  std::string sErr;
  // No variable site with a transversion: K has no starting value.
  EXPECT_FALSE(EstimateSubstPerSite({0, 1, 2}, {0, 0, 0}, 5, 0.25, 0.25, 0.25, 0.25, 100, 100, t, sErr));
  EXPECT_NE(sErr.find("transversion"), std::string::npos);
  // Nothing variable at all.
  EXPECT_FALSE(EstimateSubstPerSite({0, 0}, {0, 0}, 5, 0.25, 0.25, 0.25, 0.25, 100, 100, t, sErr));
  // More changes than comparisons.
  EXPECT_FALSE(EstimateSubstPerSite({4, 0}, {2, 1}, 5, 0.25, 0.25, 0.25, 0.25, 100, 100, t, sErr));
  EXPECT_NE(sErr.find("Site 1"), std::string::npos);
}

TEST(F84SitePatterns, FlatLikelihoodDoesNotStopEarly) {
  // Few variable sites: the likelihood is flat in K. A K search that ends
  // at its iteration cap must still hand on its best point; taking it as
  // "no gain" stopped the alternation at a point that moved with the last
  // bit of the frequencies.
  std::vector<std::int32_t> Ns, Nv;
  auto add = [&](int ts, int tv, int N) {
    for (int i = 0; i < N; ++i) Ns.push_back(ts), Nv.push_back(tv);
  };
  add(0, 0, 39);
  add(0, 1, 3);
  add(1, 0, 10);
  add(1, 1, 2);
  add(2, 0, 6);
  const double counts[4] = {73, 42, 99, 86}; // A G C U of 300 letters
  double f[4], g[4] = {0, 0, 0, 0};
  for (int b = 0; b < 4; ++b) {
    f[b] = counts[b] / 300;
    for (int i = 0; i < counts[b]; ++i) g[b] += 1.0 / 300;
  }
  PatternTable a, b;
  std::string sErr;
  ASSERT_TRUE(EstimateSubstPerSite(Ns, Nv, 7, f[0], f[1], f[2], f[3], 100, 100, a, sErr)) << sErr;
  ASSERT_TRUE(EstimateSubstPerSite(Ns, Nv, 7, g[0], g[1], g[2], g[3], 100, 100, b, sErr)) << sErr;
  EXPECT_TRUE(a.bConverged);
  EXPECT_NEAR(a.dTTR, b.dTTR, 1e-6);
  EXPECT_NEAR(a.dK, b.dK, 1e-6);
}

TEST(F84SitePatterns, PatternsBeyondSaturationStayBounded) {
  // Every branch a transversion at one site, every branch a transition at
  // another: no finite time fits them. Their times stay within 2 while K is
  // fitted and within five times that for k, as the alternation keeps them
  // (a time that ran off with every step of the search for K made k 75
  // times larger here).
  std::vector<std::int32_t> Ns = {0, 0, 0, 1, 1, 0, 2, 5}, Nv = {0, 0, 1, 0, 1, 5, 1, 0};
  PatternTable t;
  std::string sErr;
  ASSERT_TRUE(EstimateSubstPerSite(Ns, Nv, 5, 0.1, 0.2, 0.3, 0.4, 100, 100, t, sErr)) << sErr;
  EXPECT_TRUE(std::isfinite(t.dK));
  EXPECT_TRUE(std::isfinite(t.dTTR));
  const Estimator e(0.1, 0.2, 0.3, 0.4);
  const double Y = (t.dK + 1) * e.O + e.B - e.H;
  for (std::size_t i = 0; i < t.k.size(); ++i) {
    EXPECT_TRUE(std::isfinite(t.k[i])) << i;
    EXPECT_LE(t.k[i], 10 * Y * (1 + 1e-6)) << t.Ns[i] << " " << t.Nv[i];
  }
}
