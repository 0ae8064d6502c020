// Comparison of several trees of one data set from the log-likelihoods of
// their site patterns: RELL bootstrap proportions (Kishino, Miyata and
// Hasegawa 1990), the Kishino-Hasegawa test (1989) against the best tree
// and the Shimodaira-Hasegawa test (1999), all from one set of resampled
// site counts (no re-optimisation: the RELL approximation).
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace RellTest {

struct TreeRow {
  int32_t iTree = 0;      // 1-based, input order
  double dLnL = 0;        // sum of count x pattern log-likelihood
  double dDiff = 0;       // lnL - best lnL (0 for the best)
  double dSD = 0;         // standard deviation of the difference (KH)
  bool bKHWorse = false;  // |diff| > 1.96 SD
  double dPKH = 1;        // two-sided normal p of the KH difference
  double dPSH = 1;        // SH p-value
  double dRELLBP = 0;     // share of resamplings in which the tree is best
};

struct Result {
  int32_t lNumBoot = 0;
  std::vector<TreeRow> rows; // ranked by lnL, best first
};

// dPatLnL holds lNumTree blocks of lNumPattern values (tree t, pattern p at
// p + lNumPattern * t); lWeight the sites of each pattern, which sum to
// lNumSite. Raises error 5 when the arrays are too short, fewer than two
// trees or sites are given, or a value is not finite. Resamplings draw
// lNumSite sites with replacement from rng.
Result Compute(int32_t lNumBoot, const std::vector<double> &dPatLnL, const std::vector<int32_t> &lWeight,
               int32_t lNumPattern, int32_t lNumSite, int32_t lNumTree, std::mt19937_64 &rng);

// The report text (CR LF lines): a head, one row per tree in rank order,
// and a key to the columns.
std::string ReportText(const Result &r);

} // namespace RellTest
