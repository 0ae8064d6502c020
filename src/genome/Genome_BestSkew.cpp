// Skews with an optimised window size: over the sites of one sequence, and
// over windows counted in the CDSs of a genome.
#include "genome/Genome.h"
#include "genome/SkewCount.h"
#include "genome/SkewOptimise.h"

#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <cmath>
#include <cstdlib>

namespace Genome {

using SkewCount::Counts;
using SkewOptimise::RoundEven;

namespace {

std::string GlobalLines(double gc, double at) {
  auto Val = [](double d) { return std::isnan(d) ? std::string("NA") : StrUtil::FormatDecimals(d, 5); };
  return "Global GC Skew = " + Val(gc) + "\r\nGlobal AT Skew = " + Val(at) + "\r\n";
}

// How many windows ahead the counts are fetched into the cache.
constexpr std::int64_t kAhead = 8;

void SizeResult(SkewResult &r, std::int64_t N) {
  r.lNumWin = static_cast<std::int32_t>(N);
  r.dGCSkew.assign(static_cast<std::size_t>(N), 0.0);
  r.dATSkew.assign(static_cast<std::size_t>(N), 0.0);
  r.lXPos.assign(static_cast<std::size_t>(N), 0);
}

} // namespace

void GetBestSkew(std::string_view seq, std::int32_t &lWinSize, std::int32_t lStepSize, SkewResult &r,
                 bool bCircular, bool bMidWinForX, bool bByATSkew, Progress *pb) {
  const std::int64_t L = static_cast<std::int64_t>(seq.size());
  const std::int64_t S = lStepSize;
  if (L < 1 || S < 1) ErrHandler::Raise(ErrHandler::errSubscript, "GetBestSkew", WindowProblem(L, 1, S));
  const SkewCount::PrefixCounts pc(seq, "GetBestSkew", pb);
  double gc = 0, at = 0;
  SkewOptimise::SkewPair(pc.Total(), gc, at);
  const int cx = bByATSkew ? SkewCount::kA : SkewCount::kG;
  const int cy = bByATSkew ? SkewCount::kU : SkewCount::kC;
  const auto choice = SkewOptimise::Search(
      L, S, bCircular, bByATSkew ? at : gc,
      [&](std::int64_t st, std::int64_t w, std::int64_t &x, std::int64_t &y) {
        // The search asks for windows start by start; fetch a few ahead.
        pc.Prefetch(st + kAhead * S);
        pc.Prefetch(st + w + kAhead * S);
        const Counts c = pc.Window(st, w);
        x = c[cx];
        y = c[cy];
      },
      pb);
  const std::int64_t W = choice.W, N = choice.nWin;
  if (W < 1 || N < 1 || W > L)
    ErrHandler::Raise(ErrHandler::errOwnCheck, "GetBestSkew",
                      "No window size fits the sequence of " + std::to_string(L) + " sites with a step of " +
                          std::to_string(S) + ".");
  lWinSize = static_cast<std::int32_t>(W);
  r = SkewResult{};
  SizeResult(r, N);
  if (pb) pb->SetRange(0, N);
  for (std::int64_t i = 0; i < N; ++i) {
    pc.Prefetch((i + kAhead) * S);
    pc.Prefetch((i + kAhead) * S + W);
    SkewOptimise::SkewPair(pc.Window(i * S, W), r.dGCSkew[i], r.dATSkew[i]);
    r.lXPos[i] = static_cast<std::int32_t>(i * S + (bMidWinForX ? W / 2 : 0));
    if (pb && (i & 1023) == 0) pb->SetValue(i);
  }
  if (pb) pb->SetValue(0);
  r.sOut = GlobalLines(gc, at) + "Sliding window size optimized " +
           (bByATSkew ? "with AT skew." : "with GC skew.") + "\r\n" + SkewBlock(r, W, S, bCircular, bMidWinForX);
}

namespace {

// The start site in a CDS name: the leading number after the first "|"
// (and its strand mark "C").
void ReadLocationID(const std::string &sName, bool &bComp, std::int64_t &lStart) {
  const auto bar = sName.find('|');
  std::string t = bar == std::string::npos ? sName : sName.substr(bar + 1);
  bComp = !t.empty() && t[0] == 'C';
  if (bComp) t.erase(0, 1);
  lStart = 0;
  std::size_t k = 0;
  while (k < t.size() && t[k] >= '0' && t[k] <= '9') lStart = lStart * 10 + (t[k++] - '0');
}

} // namespace

void GetBestCDSSkew(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
                    std::int32_t lNumSeq, std::int32_t &lWinSize, std::int32_t lStepSize, int WinSize012,
                    int CP1234, SkewResult &r, bool bCircular, bool bMidWinForX, Progress *pb) {
  const std::int64_t n = lNumSeq, s = lStepSize;
  if (n < 1 || s < 1)
    ErrHandler::Raise(ErrHandler::errSubscript, "GetBestCDSSkew", "There are no CDSs, or the step is below 1.");
  // A circular list goes on with its first CDSs again, far enough for a
  // window of every CDS starting at the last one.
  const std::int64_t R = bCircular ? 2 * n : n;
  std::vector<std::int64_t> len(static_cast<std::size_t>(R + 1), 0), start(static_cast<std::size_t>(R + 1), 0);
  std::vector<Counts> row(static_cast<std::size_t>(R + 1), Counts{});
  if (pb) pb->SetRange(0, n);
  for (std::int64_t i = 1; i <= n; ++i) {
    const std::string &q = sSeq[static_cast<std::size_t>(i - 1)];
    const std::int64_t Lc = static_cast<std::int64_t>(q.size());
    len[i - 1] = Lc;
    bool bComp = false;
    ReadLocationID(sSeqName[static_cast<std::size_t>(i - 1)], bComp, start[i - 1]);
    Counts t{};
    auto take = [&](std::int64_t j) {
      const int col = SkewCount::LetterColumn(static_cast<unsigned char>(q[j]));
      if (col == 5) SkewCount::Tally(q, j, j + 1, t, "GetBestCDSSkew"); // raises
      if (col < 4) ++t[col];
    };
    if (CP1234 == 4) {
      for (std::int64_t j = 0; j <= Lc - 3; j += 3) {
        take(j);
        take(j + 1);
      }
    } else {
      for (std::int64_t j = CP1234 - 1; j <= Lc - 3; j += 3) take(j);
    }
    Counts &rw = row[i];
    rw = row[i - 1];
    if (bComp) {
      rw[SkewCount::kA] += t[SkewCount::kU];
      rw[SkewCount::kC] += t[SkewCount::kG];
      rw[SkewCount::kG] += t[SkewCount::kC];
      rw[SkewCount::kU] += t[SkewCount::kA];
    } else {
      for (int k = 0; k < 4; ++k) rw[k] += t[k];
    }
    if (pb) pb->SetValue(i);
  }
  double gc = 0, at = 0;
  SkewOptimise::SkewPair(row[n], gc, at);
  for (std::int64_t i = n + 1; i <= R; ++i) {
    len[i - 1] = len[i - n - 1];
    start[i - 1] = start[i - 2] + len[i - 1];
    for (int k = 0; k < 4; ++k) row[i][k] = row[i - 1][k] + row[i - n][k] - row[i - n - 1][k];
  }
  auto window = [&](std::int64_t st, std::int64_t w) {
    if (st < 0 || w < 0 || st + w > R)
      ErrHandler::Raise(ErrHandler::errSubscript, "GetBestCDSSkew",
                        "A window of " + std::to_string(w) + " CDSs from CDS " + std::to_string(st + 1) +
                            " runs past the list of CDSs. Choose a smaller window or step.");
    Counts c{};
    for (int k = 0; k < 4; ++k) c[k] = row[st + w][k] - row[st][k];
    return c;
  };
  std::int64_t W = lWinSize, N = 0;
  if (WinSize012 == 0) {
    N = WindowCount(n, W, s, bCircular);
  } else {
    const auto choice = SkewOptimise::Search(
        n, s, bCircular, gc,
        [&](std::int64_t st, std::int64_t w, std::int64_t &x, std::int64_t &y) {
          if (st + w > R) return; // such a window has no counts
          const Counts c = window(st, w);
          x = c[SkewCount::kG];
          y = c[SkewCount::kC];
        },
        pb);
    W = choice.W;
    N = choice.nWin;
  }
  // An optimised size the user never chose is not named: too few CDSs
  // leave no candidate size at all.
  if (WinSize012 != 0 && (N < 1 || W < 1))
    ErrHandler::Raise(ErrHandler::errOwnCheck, "GetBestCDSSkew",
                      "No window size fits the " + std::to_string(n) + " CDSs with a step of " + std::to_string(s) +
                          ".");
  if (N < 1 || W < 1 || (WinSize012 == 0 && W > n))
    ErrHandler::Raise(ErrHandler::errOwnCheck, "GetBestCDSSkew",
                      "A window of " + std::to_string(W) + " CDSs gives no window over the " + std::to_string(n) +
                          " CDSs. Choose a smaller window or step.");
  lWinSize = static_cast<std::int32_t>(W);
  r = SkewResult{};
  SizeResult(r, N);
  if (pb) pb->SetRange(0, N);
  for (std::int64_t i = 0; i < N; ++i) {
    const std::int64_t st = i * s;
    SkewOptimise::SkewPair(window(st, W), r.dGCSkew[i], r.dATSkew[i]);
    if (bMidWinForX) {
      double num = 0, den = 0;
      for (std::int64_t e = st; e < st + W; ++e) {
        num += (static_cast<double>(start[e]) + static_cast<double>(len[e]) / 2.0) * static_cast<double>(len[e]);
        den += static_cast<double>(len[e]);
      }
      r.lXPos[i] = den > 0 ? static_cast<std::int32_t>(RoundEven(num / den)) : 0;
    } else {
      r.lXPos[i] = static_cast<std::int32_t>(st);
    }
    if (pb) pb->SetValue(i);
  }
  if (pb) pb->SetValue(0);
  r.sOut = GlobalLines(gc, at) + "Sliding window size optimized.\r\n" + SkewBlock(r, W, s, bCircular, bMidWinForX);
}

} // namespace Genome
