#include "sitevar/mSteel93Test.h"

#include "numeric/StatDistr.h"

#include <cmath>
#include <limits>

namespace mSteel93Test {

namespace {

// Sum over x of a(x) b(x) times sum over y != x of c(y) d(y).
double NullWeight(const std::vector<double> &a, const std::vector<double> &b, const std::vector<double> &c,
                  const std::vector<double> &d) {
  double cdAll = 0;
  for (std::size_t y = 0; y < c.size(); ++y) cdAll += c[y] * d[y];
  double w = 0;
  for (std::size_t x = 0; x < a.size(); ++x) w += a[x] * b[x] * (cdAll - c[x] * d[x]);
  return w;
}

double BinomUpperTail(std::int64_t k, std::int64_t c, double p) {
  double fact[51];
  fact[0] = 1;
  for (int i = 1; i <= 50; ++i) fact[i] = fact[i - 1] * i;
  double sum = 0;
  for (std::int64_t j = k; j <= c; ++j)
    sum += fact[c] / (fact[j] * fact[c - j]) * std::pow(p, static_cast<double>(j)) *
           std::pow(1.0 - p, static_cast<double>(c - j));
  return sum;
}

} // namespace

void CountQuartetSites(const std::string &I, const std::string &J, const std::string &K, const std::string &L,
                       std::int32_t lSeqLen, QuartetResult &r) {
  for (std::int32_t i = 0; i < lSeqLen; ++i) {
    const char a = I[static_cast<std::size_t>(i)], b = J[static_cast<std::size_t>(i)],
               c = K[static_cast<std::size_t>(i)], d = L[static_cast<std::size_t>(i)];
    if (a == b) {
      if (a != c && c == d) ++r.n[0];
    } else if (a == c) {
      if (b == d) ++r.n[1];
    } else if (a == d) {
      if (b == c) ++r.n[2];
    }
  }
  r.c = r.n[0] + r.n[1] + r.n[2];
}

void NullTreeProbs(const std::vector<double> &pI, const std::vector<double> &pJ, const std::vector<double> &pK,
                   const std::vector<double> &pL, QuartetResult &r) {
  const double w1 = NullWeight(pI, pJ, pK, pL), w2 = NullWeight(pI, pK, pJ, pL), w3 = NullWeight(pI, pL, pJ, pK);
  const double sum = w1 + w2 + w3;
  // No tree has a chance when the four members share one state (or their
  // states allow no pair of pairs): the quartet then has no informative
  // site of states either, and is reported as such rather than stopping
  // the test.
  if (!(sum > 0)) {
    r.s = {0, 0, 0};
    return;
  }
  r.s = {w1 / sum, w2 / sum, w3 / sum};
}

void QuartetChiSquare(QuartetResult &r) {
  r.bLimit = r.bNoTest = false;
  if (r.c == 0) {
    r.X2 = 9999;
    r.Prob = 1;
    r.phi = 0;
    r.Prob3 = {0, 0, 0};
    return;
  }
  const double c = static_cast<double>(r.c);
  r.X2 = 0;
  for (int i = 0; i < 3; ++i) {
    const auto u = static_cast<std::size_t>(i);
    const double s = r.s[u];
    const std::int64_t n = r.n[u];
    if (!(s > 0) || !(s < 1)) {
      // A share of 0 or 1 makes the count certain (0 or all c sites); its
      // upper tail is exact. A count of 0 at a share of 0 adds nothing
      // to X2 in the limit; a site at a share of 0 is outside the model.
      const bool bZero = !(s > 0);
      r.Prob3[u] = bZero && n > 0 ? 0.0 : 1.0;
      r.bNoTest = r.bNoTest || (bZero && n > 0);
      r.bLimit = true;
      if (bZero)
        continue;
    }
    const double e = c * s, dev = static_cast<double>(n) - e;
    r.X2 += dev * dev / e;
    if (!(s > 0) || !(s < 1))
      continue;
    if (r.c <= 50) {
      r.Prob3[u] = BinomUpperTail(n, r.c, s);
    } else {
      // The same upper tail as the exact test: a count below its
      // expectation gets a probability above one half.
      const double z = dev / std::sqrt(c * s * (1 - s));
      const double tail = StatDistr::NormalTailFull(z, true);
      r.Prob3[u] = z >= 0 ? tail : 1.0 - tail;
    }
  }
  if (r.bNoTest) {
    r.bLimit = false;
    r.X2 = std::numeric_limits<double>::infinity();
    r.Prob = 0;
    r.phi = 0;
    return;
  }
  // The upper tails themselves: 1 less the lower one is 0 below 1E-16.
  r.Prob = StatDistr::ChiSqP(2, r.X2);
  r.phi = std::sqrt(r.X2 / (2.0 * c));
}

} // namespace mSteel93Test
