// Nucleotide skews along genomes and the Z-curve. Sequences are the
// buffer's text (upper case, U for thymine); only A, C, G and U count.
// Every engine reads the sequence in place and keeps no table per site, so
// chromosomes of any size fit in little memory; circular genomes wrap from
// their end to their start. Errors (letters outside the upper-case table,
// windows that do not fit) are raised as OrvakError for the caller's error
// dialog. A window without G and C has no GC skew (and one without A and U
// no AT skew): it is NaN, reported as "NA".
#pragma once

#include "platform/Progress.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Genome {

// What the three skew engines return.
struct SkewResult {
  std::vector<double> dGCSkew, dATSkew; // one per window, from 0
  std::vector<std::int32_t> lXPos;      // x position of each window
  std::int32_t lNumWin = 0;
  std::string sOut; // the report block
};

// Why a window of W sites moved by S does not fit a sequence of L sites
// ("" when it does): an empty sequence, a window longer than the
// sequence, or a window or step below 1.
std::string WindowProblem(std::int64_t L, std::int64_t W, std::int64_t S);

// The number of windows of W units moved by S along L units (sites or
// CDSs): every window that fits is formed. On a linear sequence the
// windows start at 0, S, 2S, ... as long as they end within it,
// (L - W) \ S + 1 of them (none when W > L), so a window that ends on
// the last site is formed; on a circular one a window starts at every
// multiple of S below L (L / S rounded up), so every site starts or lies
// in some window and none is formed twice.
std::int64_t WindowCount(std::int64_t L, std::int64_t W, std::int64_t S, bool bCircular);

// Skews in windows of W sites moved by S sites, WindowCount windows
// starting at 0, S, ...
// x is the window start, or start + round(W / 2) with bMidWinForX.
void GetSkew(std::string_view seq, std::int32_t lWinSize, std::int32_t lStepSize, SkewResult &r, bool bCircular,
             bool bMidWinForX, Progress *pb = nullptr);

// Skews with the window size chosen among candidates from L/200 to L/3 by
// the widest range of run-summed deviations of the driving skew (AT when
// bByATSkew, else GC) from its global value. The chosen size comes back in
// lWinSize.
void GetBestSkew(std::string_view seq, std::int32_t &lWinSize, std::int32_t lStepSize, SkewResult &r,
                 bool bCircular, bool bMidWinForX, bool bByATSkew, Progress *pb = nullptr);

// Skews in windows counted in CDSs (names SeqName|[C]start...), at the
// codon positions CP1234 (1, 2, 3 or 4 = positions 1 and 2), complementary
// CDSs counted on the direct strand. WinSize012 0 keeps lWinSize, 1 or 2
// optimise it on the GC skew.
void GetBestCDSSkew(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
                    std::int32_t lNumSeq, std::int32_t &lWinSize, std::int32_t lStepSize, int WinSize012,
                    int CP1234, SkewResult &r, bool bCircular, bool bMidWinForX, Progress *pb = nullptr);

// A skew right-aligned in w characters with nDec decimals, or "NA" for a
// window without the skew's two letters (NaN).
std::string SkewCell(double d, int w, int nDec);

// The report block of the windows (window size, step, circular flag, the
// table of windows).
std::string SkewBlock(const SkewResult &r, std::int64_t W, std::int64_t S, bool bCircular, bool bMidWinForX);

// The Z-curve point after each of the first i letters (x purine-pyrimidine,
// y amino-keto, z weak-strong), i = 0 .. L, reading the sequence from site
// lStart (1-based) round to the site before it. OnPoint is called with i
// and the point, for every i from 0 to L in order.
using ZPoint = std::array<std::int64_t, 3>;
template <class F> void ForEachZPoint(std::string_view seq, std::int64_t lStart, F &&OnPoint);

// Raises when lStart lies outside 1 .. L.
void CheckZStart(std::int64_t L, std::int64_t lStart);

// The points after i letters for the given i (ascending, each 0 .. L), in
// one pass that counts letters between them.
std::vector<ZPoint> ZPointsAt(std::string_view seq, std::int64_t lStart, const std::vector<std::int64_t> &rows);

// The whole table, rows 0 .. L (row i after i letters).
std::vector<ZPoint> GetZCurve(std::string_view seq, std::int64_t lStart);

// ---- template body ----
namespace detail {
// The step of each letter code: A (+1, +1, +1), C (-1, +1, -1),
// G (+1, -1, -1), U (-1, -1, +1), every other code none. A table rather
// than a switch: random letters defeat branch prediction.
inline constexpr std::array<std::array<std::int8_t, 3>, 256> kZDelta = [] {
  std::array<std::array<std::int8_t, 3>, 256> t{};
  t['A'] = {1, 1, 1};
  t['C'] = {-1, 1, -1};
  t['G'] = {1, -1, -1};
  t['U'] = {-1, -1, 1};
  return t;
}();
inline void ZStep(unsigned char c, ZPoint &p) {
  const auto &d = kZDelta[c];
  p[0] += d[0];
  p[1] += d[1];
  p[2] += d[2];
}
} // namespace detail

template <class F> void ForEachZPoint(std::string_view seq, std::int64_t lStart, F &&OnPoint) {
  const std::int64_t L = static_cast<std::int64_t>(seq.size());
  CheckZStart(L, lStart);
  ZPoint p{0, 0, 0};
  OnPoint(std::int64_t{0}, p);
  std::int64_t i = 0;
  for (std::int64_t k = lStart - 1; k < L; ++k) {
    detail::ZStep(static_cast<unsigned char>(seq[k]), p);
    OnPoint(++i, p);
  }
  for (std::int64_t k = 0; k < lStart - 1; ++k) {
    detail::ZStep(static_cast<unsigned char>(seq[k]), p);
    OnPoint(++i, p);
  }
}

} // namespace Genome
