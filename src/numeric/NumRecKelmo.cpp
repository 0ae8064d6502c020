#include "numeric/NumRecKelmo.h"

#include <algorithm>

#include "platform/Progress.h"

namespace NumRecKelmo {

bool FloydShortestPaths(bool bFull, int32_t lN, std::vector<double> &Dist, bool bProgress, Progress *ProgressBar) {
  const std::int64_t n = lN;
  Progress *bar = bProgress ? ProgressBar : nullptr;
  if (bar) {
    bar->SetMin(0);
    bar->SetMax(n);
  }
  std::vector<double> W(static_cast<std::size_t>(n * n), 0.0);
  for (std::int64_t i = 0; i < n; ++i) {
    for (std::int64_t j = 0; j < (bFull ? n : n - 1); ++j) {
      const double dji = Dist[j * n + i];
      for (std::int64_t k = bFull ? 0 : j + 1; k < n; ++k) {
        const double cand = dji + Dist[i * n + k];
        const double cur = Dist[j * n + k];
        const double v = cand < cur ? cand : cur;
        W[j * n + k] = v;
        if (!bFull)
          W[k * n + j] = v;
      }
    }
    std::copy(W.begin(), W.end(), Dist.begin());
    if (bar)
      bar->SetValue(i);
  }
  if (bar)
    bar->SetValue(0);
  return true;
}

} // namespace NumRecKelmo
