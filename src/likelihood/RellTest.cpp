#include "likelihood/RellTest.h"

#include "util/ErrHandler.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <numeric>

namespace RellTest {

namespace {

[[noreturn]] void Bad(const std::string &s) { ErrHandler::Raise(ErrHandler::errInvalidArgument, "RellTest", s); }

double NormalUpper(double z) { return 0.5 * std::erfc(z / std::sqrt(2.0)); }

} // namespace

Result Compute(int32_t lNumBoot, const std::vector<double> &dPatLnL, const std::vector<int32_t> &lWeight,
               int32_t lNumPattern, int32_t lNumSite, int32_t lNumTree, std::mt19937_64 &rng) {
  if (lNumTree < 2 || lNumPattern < 1 || lNumSite < 2 || lNumBoot < 1)
    Bad("The RELL test needs at least two trees, two sites and one resampling.");
  if (dPatLnL.size() < static_cast<size_t>(lNumPattern) * lNumTree || lWeight.size() < static_cast<size_t>(lNumPattern))
    Bad("The RELL test was given fewer site log-likelihoods than trees times patterns.");
  const size_t P = static_cast<size_t>(lNumPattern);
  int64_t wsum = 0;
  for (size_t p = 0; p < P; ++p) {
    if (lWeight[p] < 0)
      Bad("A site pattern has a negative count.");
    wsum += lWeight[p];
  }
  if (wsum != lNumSite)
    Bad("The pattern counts do not add up to the number of sites.");
  for (size_t q = 0; q < P * lNumTree; ++q)
    if (!std::isfinite(dPatLnL[q]))
      Bad("A site log-likelihood is not a finite number.");

  auto lnl = [&](int32_t t, size_t p) { return dPatLnL[p + P * t]; };
  std::vector<double> total(lNumTree, 0.0);
  for (int32_t t = 0; t < lNumTree; ++t)
    for (size_t p = 0; p < P; ++p)
      total[t] += lWeight[p] * lnl(t, p);
  const int32_t best = static_cast<int32_t>(std::max_element(total.begin(), total.end()) - total.begin());
  const double N = lNumSite;

  Result r;
  r.lNumBoot = lNumBoot;
  r.rows.resize(lNumTree);
  for (int32_t t = 0; t < lNumTree; ++t) {
    TreeRow &row = r.rows[t];
    row.iTree = t + 1;
    row.dLnL = total[t];
    row.dDiff = total[t] - total[best];
    if (t != best) {
      double s = 0;
      for (size_t p = 0; p < P; ++p)
        s += lWeight[p] * (lnl(t, p) - lnl(best, p));
      // The sum of squares about the mean difference, from the deviations.
      const double mean = s / N;
      double q = 0;
      for (size_t p = 0; p < P; ++p) {
        const double e = (lnl(t, p) - lnl(best, p)) - mean;
        q += lWeight[p] * e * e;
      }
      const double var = N / (N - 1) * q;
      row.dSD = var > 0 ? std::sqrt(var) : 0;
      row.bKHWorse = -row.dDiff > 1.96 * row.dSD;
      row.dPKH = row.dSD > 0 ? std::min(1.0, 2 * NormalUpper(-row.dDiff / row.dSD)) : (row.dDiff < 0 ? 0 : 1);
    }
  }

  // Resampled totals: every replicate draws N sites with replacement.
  std::vector<int32_t> siteToPattern;
  siteToPattern.reserve(lNumSite);
  for (size_t p = 0; p < P; ++p)
    siteToPattern.insert(siteToPattern.end(), lWeight[p], static_cast<int32_t>(p));
  std::uniform_int_distribution<int32_t> pick(0, lNumSite - 1);
  std::vector<double> boot(static_cast<size_t>(lNumBoot) * lNumTree);
  std::vector<int32_t> counts(P);
  std::vector<double> bpWins(lNumTree, 0.0);
  for (int32_t b = 0; b < lNumBoot; ++b) {
    std::fill(counts.begin(), counts.end(), 0);
    for (int32_t s = 0; s < lNumSite; ++s)
      ++counts[siteToPattern[pick(rng)]];
    double mx = -INFINITY;
    for (int32_t t = 0; t < lNumTree; ++t) {
      double v = 0;
      for (size_t p = 0; p < P; ++p)
        if (counts[p])
          v += counts[p] * lnl(t, p);
      boot[static_cast<size_t>(b) * lNumTree + t] = v;
      mx = std::max(mx, v);
    }
    int32_t nTop = 0;
    for (int32_t t = 0; t < lNumTree; ++t)
      nTop += boot[static_cast<size_t>(b) * lNumTree + t] == mx;
    for (int32_t t = 0; t < lNumTree; ++t)
      if (boot[static_cast<size_t>(b) * lNumTree + t] == mx)
        bpWins[t] += 1.0 / nTop;
  }
  // SH: centre every tree's resampled totals on their expectation under
  // resampling (the observed total), then compare each tree's shortfall
  // from the best in every replicate with the observed one.
  const std::vector<double> &mean = total;
  std::vector<int32_t> shCount(lNumTree, 0);
  for (int32_t b = 0; b < lNumBoot; ++b) {
    double mx = -INFINITY;
    for (int32_t t = 0; t < lNumTree; ++t)
      mx = std::max(mx, boot[static_cast<size_t>(b) * lNumTree + t] - mean[t]);
    for (int32_t t = 0; t < lNumTree; ++t) {
      const double stat = mx - (boot[static_cast<size_t>(b) * lNumTree + t] - mean[t]);
      if (stat >= -r.rows[t].dDiff - 1e-9)
        ++shCount[t];
    }
  }
  for (int32_t t = 0; t < lNumTree; ++t) {
    r.rows[t].dRELLBP = bpWins[t] / lNumBoot;
    r.rows[t].dPSH = static_cast<double>(shCount[t]) / lNumBoot;
  }
  std::stable_sort(r.rows.begin(), r.rows.end(), [](const TreeRow &a, const TreeRow &b) { return a.dLnL > b.dLnL; });
  return r;
}

std::string ReportText(const Result &r) {
  std::string s = "\r\n\r\nComparison of trees by their site log-likelihoods (RELL, " + std::to_string(r.lNumBoot) +
                  " resamplings)\r\n";
  const std::string rule(78, '=');
  s += rule + "\r\n";
  s += "Tree           lnL    Diff lnL    S.D.  Worse(KH)     p-KH     p-SH  RELL-BP\r\n";
  s += std::string(78, '-') + "\r\n";
  for (const TreeRow &t : r.rows) {
    s += fmt::format("{:<4}{:>14.5f}", t.iTree, t.dLnL);
    if (t.dDiff == 0 && t.dSD == 0)
      s += fmt::format("{:>12}{:>8}{:>11}{:>9}", "best", "", "", "");
    else
      s += fmt::format("{:>12.5f}{:>8.4f}{:>11}{:>9.4f}", t.dDiff, t.dSD, t.bKHWorse ? "Yes" : "No", t.dPKH);
    s += fmt::format("{:>9.4f}{:>9.4f}\r\n", t.dPSH, t.dRELLBP);
  }
  s += rule + "\r\n";
  s += "Trees are ranked by their log-likelihood. Diff lnL and its S.D. compare each tree\r\n"
       "with the best one (Kishino-Hasegawa test; Worse = the difference exceeds 1.96\r\n"
       "S.D.; p-KH two-sided). p-SH is the Shimodaira-Hasegawa test, which allows for\r\n"
       "the comparison of several trees. RELL-BP is the share of resampled data sets in\r\n"
       "which the tree has the highest likelihood.\r\n";
  return s;
}

} // namespace RellTest
