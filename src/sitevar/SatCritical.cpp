#include "sitevar/SatCritical.h"

#include "numeric/KeInterpol.h"
#include "numeric/MathOnly.h"
#include "numeric/MathStat.h"

#include <cmath>

namespace SatCritical {

namespace {

constexpr double kNumOTU[4] = {4, 8, 16, 32};
constexpr double kSeqLen[10] = {500, 1500, 2500, 3500, 4500, 5500, 50000, 100000, 5000000, 10000000};
constexpr double kASym[4] = {1.112294402, 0.604898549, 0.367432721, 0.224672899};
constexpr double kAAsym[4] = {0.995785793, 0.507540788, 0.268369589, 0.137910302};
constexpr double kRawSym[4][10] = {
    {3.5, 4.5, 4.9, 5.05, 5.09, 5.14, 5.45, 5.52, 5.62, 5.65},
    {5.0, 7.0, 8.1, 8.7, 9.0, 9.1, 9.8, 9.91, 10.15, 10.2},
    {7.0, 10.4, 12.0, 12.9, 13.3, 13.7, 14.7, 14.88, 15.05, 15.1},
    {10.5, 15.3, 17.7, 18.7, 19.0, 19.2, 20.0, 20.2, 20.5, 20.6},
};
constexpr double kRawAsym[4][10] = {
    {3.2, 4.1, 4.7, 5.1, 5.3, 5.4, 5.88, 5.95, 6.01, 6.025},
    {3.5, 4.8, 5.6, 6.1, 6.4, 6.5, 7.0, 7.09, 7.18, 7.21},
    {3.9, 5.8, 6.8, 7.4, 7.8, 7.95, 8.8, 8.91, 9.05, 9.1},
    {4.4, 7.0, 8.3, 8.9, 9.3, 9.5, 10.8, 11.0, 11.3, 11.4},
};

std::vector<std::vector<double>> Critical(const double (&raw)[4][10], const double (&a)[4]) {
  std::vector<std::vector<double>> t(4, std::vector<double>(10));
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 10; ++j) {
      const double aT = a[i] * raw[i][j];
      t[i][j] = aT / (aT + 1.0);
    }
  return t;
}

} // namespace

CritHPTables LoadCritHPTables() {
  CritHPTables t;
  t.NumOTU.assign(std::begin(kNumOTU), std::end(kNumOTU));
  for (double L : kSeqLen) t.SeqLen.push_back(std::log(std::log(L)));
  t.CritSym = Critical(kRawSym, kASym);
  t.CritAsym = Critical(kRawAsym, kAAsym);
  return t;
}

bool GetCriticalHP(double lNumSeq, double lSeqLen, double &CritHPSym, double &CritHPAsym) {
  // ln(ln L) needs L > e; shorter alignments lie outside anything the
  // tables can say.
  if (!(lSeqLen > 2.0) || !(lNumSeq > 0.0)) return false;
  const CritHPTables t = LoadCritHPTables();
  const double y = std::log(std::log(lSeqLen));
  double sym = KeInterpol::Interp2D(t.NumOTU, t.SeqLen, t.CritSym, 4, 10, lNumSeq, y);
  double asym = KeInterpol::Interp2D(t.NumOTU, t.SeqLen, t.CritAsym, 4, 10, lNumSeq, y);
  if (lNumSeq != 4 && lNumSeq != 8 && lNumSeq != 16 && lNumSeq != 32) {
    sym *= 0.99;
    asym *= 0.99;
  }
  if (!std::isfinite(sym) || !std::isfinite(asym)) return false;
  CritHPSym = sym;
  CritHPAsym = asym;
  return true;
}

} // namespace SatCritical

namespace SeqUtilDepend {

void GetHmaxNuc(std::int32_t N, const std::array<double, 4> &Freq, double &Hmax) {
  Hmax = 0.0;
  if (N < 1) return;
  const double dN = N;
  const double NLog2N = dN * MathOnly::Log2(dN);
  // c log2 c for every count, so that the inner loop only adds.
  std::vector<double> cLog(static_cast<std::size_t>(N) + 1, 0.0);
  for (std::int32_t c = 2; c <= N; ++c) cLog[static_cast<std::size_t>(c)] = c * MathOnly::Log2(c);
  for (std::int32_t i = 0; i <= N; ++i)
    for (std::int32_t j = 0; i + j <= N; ++j)
      for (std::int32_t k = 0; i + j + k <= N; ++k) {
        const std::int32_t l = N - i - j - k;
        const double p = MathStat::Multinomial4Coef(N, i, j, k, l) * std::pow(Freq[0], i) * std::pow(Freq[1], j) *
                         std::pow(Freq[2], k) * std::pow(Freq[3], l);
        if (p == 0.0) continue;
        const double H = (NLog2N - cLog[static_cast<std::size_t>(i)] - cLog[static_cast<std::size_t>(j)] -
                          cLog[static_cast<std::size_t>(k)] - cLog[static_cast<std::size_t>(l)]) /
                         dN;
        Hmax += p * H;
      }
}

} // namespace SeqUtilDepend
