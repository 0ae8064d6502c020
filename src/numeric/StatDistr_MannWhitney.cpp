// Exact null distribution of the Mann-Whitney U statistic (AS 62): the
// frequencies for sample sizes (i, hi) are generated from those for
// (i - 1, hi), filling the table from both ends inwards.
#include <algorithm>
#include <cmath>

#include "numeric/StatDistr.h"
#include "util/ErrHandler.h"

namespace StatDistr {

void MannWhitneyUDistr(int32_t lM, int32_t lN2, std::vector<double> &dFreq, bool bCumulative) {
  static const char *kSrc = "MannWhitneyUDistr";
  if (lM < 1 || lN2 < 1)
    ErrHandler::Raise(ErrHandler::errSubscript, kSrc);
  const int64_t lo = std::min(lM, lN2);
  const int64_t hi = std::max(lM, lN2);
  const int64_t total = static_cast<int64_t>(lM) * lN2 + 1; // the number of U values
  // 1-based as in the published algorithm: freq[u + 1] is U = u.
  dFreq.assign(static_cast<size_t>(total + 1), 0.0);
  std::vector<double> &freq = dFreq;
  for (int64_t j = 1; j <= hi + 1; ++j)
    freq[j] = 1.0;
  if (lo > 1) {
    std::vector<double> work(static_cast<size_t>((total + 1) / 2 + lo + 3), 0.0);
    int64_t s = hi;
    for (int64_t i = 2; i <= lo; ++i) {
      work[i] = 0.0;
      s += hi;
      int64_t back = s + 2;
      const int64_t last = 1 + s / 2;
      int64_t k = i;
      for (int64_t j = 1; j <= last; ++j) {
        ++k;
        --back;
        const double t = freq[j] + work[j];
        freq[j] = t;
        work[k] = t - freq[back];
        freq[back] = t;
      }
    }
  }
  if (bCumulative) {
    for (int64_t u = 2; u <= total; ++u)
      freq[u] += freq[u - 1];
    const double all = freq[total]; // C(m + n, m)
    if (!std::isfinite(all))
      ErrHandler::Raise(ErrHandler::errOverflow, kSrc);
    for (int64_t u = 1; u <= total; ++u)
      freq[u] /= all;
  } else if (!std::isfinite(freq[(total + 1) / 2])) {
    ErrHandler::Raise(ErrHandler::errOverflow, kSrc);
  }
}

} // namespace StatDistr
