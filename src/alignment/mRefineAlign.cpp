// Codon-frame gap shifting of pairwise codon alignments.
#include "alignment/mRefineAlign.h"

#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <array>

namespace mRefineAlign {

namespace {

constexpr char kGap = '-';

SubMatrix MakeCodonGapShiftMatrix() {
  SubMatrix m(86);
  const std::array<char, 4> bases{'A', 'C', 'G', 'U'};
  for (char a : bases)
    for (char b : bases) {
      const bool bTransition = (a == 'A' && b == 'G') || (a == 'G' && b == 'A') || (a == 'C' && b == 'U') ||
                               (a == 'U' && b == 'C');
      m(a, b) = a == b ? 1 : bTransition ? -1 : -2;
    }
  return m;
}

// The score of residue byte x against partner byte y.
std::int32_t Score(const SubMatrix &M, char x, char y) {
  const auto ix = static_cast<unsigned char>(x), iy = static_cast<unsigned char>(y);
  if (ix >= static_cast<unsigned>(M.n) || iy >= static_cast<unsigned>(M.n))
    ErrHandler::Raise(ErrHandler::errSubscript, "ShiftCodonGaps", "A residue lies outside the score matrix.");
  return M(ix, iy);
}

} // namespace

const SubMatrix &CodonGapShiftMatrix() {
  static const SubMatrix m = MakeCodonGapShiftMatrix();
  return m;
}

void PullTwoFromAfter(std::string &r, const std::string &, std::int32_t b, std::int32_t g) {
  r[b] = r[g + 1];
  r[b + 1] = r[g + 2];
  r[g + 1] = kGap;
  r[g + 2] = kGap;
}

void PullOneFromAfter(std::string &r, const std::string &, std::int32_t b, std::int32_t g) {
  r[b] = r[g + 1];
  r[g + 1] = kGap;
}

void PullTwoFromBefore(std::string &r, const std::string &, std::int32_t b, std::int32_t g) {
  r[g - 1] = r[b - 2];
  r[g] = r[b - 1];
  r[b - 2] = kGap;
  r[b - 1] = kGap;
}

void PullOneFromBefore(std::string &r, const std::string &, std::int32_t b, std::int32_t g) {
  r[g] = r[b - 1];
  r[b - 1] = kGap;
}

void ShiftCodonGaps(std::string &r, const std::string &s, std::int32_t L, const SubMatrix &M) {
  if (L <= 0) return;
  if (r.size() < static_cast<std::size_t>(L) || s.size() < static_cast<std::size_t>(L))
    ErrHandler::Raise(ErrHandler::errSubscript, "ShiftCodonGaps", "A row is shorter than the alignment.");
  std::int32_t lCount = 0;
  std::vector<std::int32_t> starts;
  StrUtil::KMPSearchAll(r, "---", 3, L, lCount, starts);
  // The extent of each run is that of the row before any move: a listed
  // start inside the run just weighed is passed over, and the next run's
  // first start never is.
  const std::string r0 = r.substr(0, L);
  std::int32_t lPassUpTo = -1;
  for (std::int32_t m = 0; m < lCount; ++m) {
    const std::int32_t b = starts[m];
    if (b <= lPassUpTo) continue;
    std::int32_t g0 = b + 3;
    while (g0 < L && r0[g0] == kGap) ++g0;
    lPassUpTo = g0 - 1;

    std::int32_t g = b + 3;
    while (g < L && r[g] == kGap) ++g;
    --g;
    // Two sites on each side are read: a run too near either end stays.
    if (b < 2 || g + 2 > L - 1) continue;

    const std::int32_t X = Score(M, r[b - 2], s[b - 2]) + Score(M, r[b - 1], s[b - 1]);
    const std::int32_t Y = Score(M, r[g + 1], s[g + 1]) + Score(M, r[g + 2], s[g + 2]);
    if (X == 2 && Y >= 2) continue;
    // Two identical columns on one side keep that side's residues in place.
    const bool bMoveAfter = Y != 2, bMoveBefore = X != 2;

    enum Move { kNone, kTwoAfter, kOneAfter, kTwoBefore, kOneBefore };
    Move best = kNone;
    std::int32_t lBestGain = 0;
    auto Weigh = [&](Move mv, std::int32_t gain) {
      if (best == kNone || gain > lBestGain) {
        best = mv;
        lBestGain = gain;
      }
    };
    if (bMoveAfter) {
      Weigh(kTwoAfter, Score(M, r[g + 1], s[b]) + Score(M, r[g + 2], s[b + 1]) - Y);
      Weigh(kOneAfter, Score(M, r[g + 1], s[b]) - Score(M, r[g + 1], s[g + 1]));
    }
    if (bMoveBefore) {
      Weigh(kTwoBefore, Score(M, r[b - 2], s[g - 1]) + Score(M, r[b - 1], s[g]) - X);
      Weigh(kOneBefore, Score(M, r[b - 1], s[g]) - Score(M, r[b - 1], s[b - 1]));
    }
    if (lBestGain <= 0) continue;
    switch (best) {
    case kTwoAfter: PullTwoFromAfter(r, s, b, g); break;
    case kOneAfter: PullOneFromAfter(r, s, b, g); break;
    case kTwoBefore: PullTwoFromBefore(r, s, b, g); break;
    case kOneBefore: PullOneFromBefore(r, s, b, g); break;
    case kNone: break;
    }
  }
}

} // namespace mRefineAlign
