// Fixed-window skews, the report block they share with the optimised
// engines, and the Z-curve's table.
#include "genome/Genome.h"
#include "genome/SkewCount.h"
#include "genome/SkewOptimise.h"

#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cmath>

namespace Genome {

using SkewCount::Counts;

namespace {

// Letters of the sites [from, to) of the sequence repeated endlessly.
void TallyWrapped(std::string_view s, std::int64_t from, std::int64_t to, Counts &c, int sign) {
  const std::int64_t L = static_cast<std::int64_t>(s.size());
  Counts t{};
  while (from < to) {
    const std::int64_t a = from % L;
    const std::int64_t n = std::min(to - from, L - a);
    SkewCount::Tally(s, a, a + n, t, "GetSkew");
    from += n;
  }
  for (int k = 0; k < 4; ++k) c[k] += sign * t[k];
}

} // namespace

std::string SkewCell(double d, int w, int nDec) {
  return std::isnan(d) ? StrUtil::PadStr("NA", w, false) : StrUtil::FormatNumWidth(d, w, nDec);
}

std::string WindowProblem(std::int64_t L, std::int64_t W, std::int64_t S) {
  if (L <= 0) return "The sequence is empty.";
  if (W > L)
    return "The window size (" + std::to_string(W) + ") is larger than the sequence (" + std::to_string(L) +
           " sites). Choose a smaller window.";
  if (W < 1 || S < 1) return "Window and step sizes need to be at least 1.";
  return "";
}

std::int64_t WindowCount(std::int64_t L, std::int64_t W, std::int64_t S, bool bCircular) {
  if (L < 1 || S < 1 || W < 0) return 0;
  if (bCircular) return (L + S - 1) / S;
  return W > L ? 0 : (L - W) / S + 1;
}

void GetSkew(std::string_view seq, std::int32_t lWinSize, std::int32_t lStepSize, SkewResult &r, bool bCircular,
             bool bMidWinForX, Progress *pb) {
  const std::int64_t L = static_cast<std::int64_t>(seq.size());
  const std::int64_t W = lWinSize, S = lStepSize;
  if (const std::string why = WindowProblem(L, W, S); !why.empty())
    ErrHandler::Raise(ErrHandler::errOwnCheck, "GetSkew", why);
  const std::int64_t N = WindowCount(L, W, S, bCircular);
  r = SkewResult{};
  r.lNumWin = static_cast<std::int32_t>(N);
  r.dGCSkew.assign(static_cast<std::size_t>(N), 0.0);
  r.dATSkew.assign(static_cast<std::size_t>(N), 0.0);
  r.lXPos.assign(static_cast<std::size_t>(N), 0);
  if (pb) pb->SetRange(0, N);
  // Overlapping windows carry their counts over: the next window drops the
  // first S sites and adds S new ones; others are tallied afresh.
  Counts c{};
  for (std::int64_t j = 0; j < N; ++j) {
    const std::int64_t st = j * S;
    if (j == 0 || S >= W) {
      c = Counts{};
      TallyWrapped(seq, st, st + W, c, 1);
    } else {
      TallyWrapped(seq, st - S, st, c, -1);
      TallyWrapped(seq, st - S + W, st + W, c, 1);
    }
    SkewOptimise::SkewPair(c, r.dGCSkew[j], r.dATSkew[j]);
    r.lXPos[j] = static_cast<std::int32_t>(st);
    if (pb && (j & 1023) == 0) pb->SetValue(j);
  }
  if (bMidWinForX) {
    const std::int32_t add = static_cast<std::int32_t>(std::nearbyint(static_cast<double>(W) / 2.0));
    for (auto &x : r.lXPos) x += add;
  }
  if (pb) pb->SetValue(0);
  r.sOut = SkewBlock(r, W, S, bCircular, bMidWinForX);
}

std::string SkewBlock(const SkewResult &r, std::int64_t W, std::int64_t S, bool bCircular, bool bMidWinForX) {
  const std::int64_t N = r.lNumWin;
  const int w = std::max<int>(6, static_cast<int>(std::to_string(N).size()));
  const std::string crlf = "\r\n";
  std::string s;
  s.reserve(static_cast<std::size_t>((N + 6) * (w + 40) + 200));
  s += "Window size = " + std::to_string(W) + "; stepsize = " + std::to_string(S) + crlf;
  s += std::string("Circular genome: ") + (bCircular ? "Yes" : "No") + crlf;
  s += std::string(static_cast<std::size_t>(w + 38), '=') + crlf;
  s += StrUtil::PadStr("Window", w + 1, false);
  s += bMidWinForX ? "  Mid-window" : "      Start";
  s += "  (G-C)/(G+C)  (A-T)/(A+T)" + crlf;
  s += std::string(static_cast<std::size_t>(w + 38), '-') + crlf;
  for (std::int64_t j = 0; j < N; ++j) {
    s += StrUtil::FormatIntWidth(j, w);
    s += StrUtil::FormatIntWidth(r.lXPos[static_cast<std::size_t>(j)], 12);
    s += SkewCell(r.dGCSkew[static_cast<std::size_t>(j)], 13, 4);
    s += SkewCell(r.dATSkew[static_cast<std::size_t>(j)], 13, 4);
    s += crlf;
  }
  s += std::string(static_cast<std::size_t>(w + 40), '=') + crlf;
  return s;
}

void CheckZStart(std::int64_t L, std::int64_t lStart) {
  if (lStart < 1 || (L > 0 && lStart > L) || (L == 0 && lStart != 1))
    ErrHandler::Raise(ErrHandler::errSubscript, "GetZCurve",
                      "The start site " + std::to_string(lStart) + " lies outside the sequence (" +
                          std::to_string(L) + " sites).");
}

std::vector<ZPoint> ZPointsAt(std::string_view seq, std::int64_t lStart, const std::vector<std::int64_t> &rows) {
  const std::int64_t L = static_cast<std::int64_t>(seq.size());
  CheckZStart(L, lStart);
  std::vector<ZPoint> out;
  out.reserve(rows.size());
  Counts c{};
  std::int64_t done = 0; // letters counted so far, in reading order
  // Reading order: sites lStart .. L, then 1 .. lStart - 1.
  auto count = [&](std::int64_t from, std::int64_t to) {
    const std::int64_t first = L - (lStart - 1); // letters before the wrap
    if (from < first) SkewCount::Tally(seq, lStart - 1 + from, lStart - 1 + std::min(to, first), c, "GetZCurve");
    if (to > first) SkewCount::Tally(seq, std::max(from, first) - first, to - first, c, "GetZCurve");
  };
  for (std::int64_t r : rows) {
    count(done, r);
    done = r;
    const std::int64_t A = c[SkewCount::kA], C = c[SkewCount::kC], G = c[SkewCount::kG], U = c[SkewCount::kU];
    out.push_back({(A + G) - (C + U), (A + C) - (G + U), (A + U) - (G + C)});
  }
  return out;
}

std::vector<ZPoint> GetZCurve(std::string_view seq, std::int64_t lStart) {
  std::vector<ZPoint> dZ(seq.size() + 1);
  ForEachZPoint(seq, lStart, [&](std::int64_t i, const ZPoint &p) { dZ[static_cast<std::size_t>(i)] = p; });
  return dZ;
}

} // namespace Genome
