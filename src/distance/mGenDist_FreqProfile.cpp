#include "distance/mGenDist_FreqProfile.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "util/ErrHandler.h"

namespace mGenDist {
namespace {

double Divide(double num, double den, const char *sSource) {
  if (den == 0.0) ErrHandler::Raise(ErrHandler::errDivisionByZero, sSource);
  return num / den;
}

void ProfileDist(const std::vector<std::vector<double>> &F, std::int32_t a, std::int32_t b, std::int32_t c,
                 std::uint8_t mode, std::vector<std::vector<double>> &D, bool bExclSelf) {
  const char *sSource = bExclSelf ? "GetFreqProfileDistExclSelf" : "GetFreqProfileDist";
  if (!bExclSelf && mode > 2) return;
  std::vector<std::pair<std::int32_t, std::int32_t>> unshared;
  for (std::int32_t i = 0; i < a; ++i) {
    const auto &p = F[static_cast<std::size_t>(i)];
    for (std::int32_t j = 0; j <= i; ++j) {
      const auto &q = F[static_cast<std::size_t>(j)];
      double sRoot = 0.0, sDiff2 = 0.0, jxy = 0.0, jx = 0.0, jy = 0.0;
      for (std::int32_t k = 0; k < b; ++k) {
        if (bExclSelf && (k == i || k == j)) continue;
        const double x = p[static_cast<std::size_t>(k)], y = q[static_cast<std::size_t>(k)];
        const double xy = x * y;
        if (xy > 0.0) sRoot += std::sqrt(xy);
        sDiff2 += (x - y) * (x - y);
        jxy += xy;
        jx += x * x;
        jy += y * y;
      }
      double d = 0.0;
      if (mode == 1) {
        d = Divide(4.0 * (c - sRoot), static_cast<double>(b - c), sSource);
      } else if (mode == 0) {
        if (jxy == 0.0) {
          unshared.emplace_back(i, j);
          continue;
        }
        d = -std::log(jxy / std::sqrt(jx * jy));
      } else {
        d = Divide(sDiff2, 2.0 * c - 2.0 * jxy, sSource);
      }
      D[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = d;
    }
  }
  if (!unshared.empty()) {
    double M = 0.0;
    for (std::int32_t i = 0; i < a; ++i)
      for (std::int32_t j = 0; j <= i; ++j) M = std::max(M, D[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]);
    for (auto [i, j] : unshared) D[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = 2.0 * M;
  }
  for (std::int32_t i = 0; i < a; ++i)
    for (std::int32_t j = 0; j < i; ++j)
      D[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)] = D[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
}

} // namespace

void GetFreqProfileDist(const std::vector<std::vector<double>> &F, std::int32_t a, std::int32_t b, std::int32_t c,
                        std::uint8_t mode, std::vector<std::vector<double>> &D) {
  ProfileDist(F, a, b, c, mode, D, false);
}

void GetFreqProfileDistExclSelf(const std::vector<std::vector<double>> &F, std::int32_t a, std::int32_t b,
                                std::int32_t c, std::uint8_t mode, std::vector<std::vector<double>> &D) {
  ProfileDist(F, a, b, c, mode, D, true);
}

} // namespace mGenDist
