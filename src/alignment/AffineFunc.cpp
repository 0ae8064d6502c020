// The affine-gap pairwise aligner: the dynamic programme, its traceback and
// the short path for sequences of one or two residues.
//
// Scores are kept in 64 bits during the programme and checked against the
// 32-bit range row by row, so an overflow is reported instead of wrapping.
// Only two rows of scores are kept; the traceback codes of all cells take
// one byte each (S code in bits 0-1, G code in bit 2, H code in bit 3), and
// only when the alignment itself is asked for.
#include "alignment/AffineFunc.h"

#include "platform/SysInfo.h"
#include "util/ErrHandler.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace AffineFunc {

namespace {


std::int32_t CheckedScore(std::int64_t v, const char *sProc) {
  if (v > std::numeric_limits<std::int32_t>::max() || v < std::numeric_limits<std::int32_t>::min())
    ErrHandler::Raise(ErrHandler::errOverflow, sProc);
  return static_cast<std::int32_t>(v);
}

void CheckCodes(const ByteArr &s, std::int32_t len, const SubMatrix &M, const char *sProc) {
  if (len < 0 || static_cast<std::size_t>(len) > s.size()) ErrHandler::Raise(ErrHandler::errSubscript, sProc);
  for (std::int32_t i = 0; i < len; ++i)
    if (s[i] >= M.n) ErrHandler::Raise(ErrHandler::errSubscript, sProc, "Residue code outside the score matrix.");
}

// Cost of a gap run of k >= 1 positions, as a negative score.
std::int64_t W(std::int64_t k, std::int32_t GapOpen, std::int32_t GapExtend) {
  return -(GapOpen + (k - 1) * static_cast<std::int64_t>(GapExtend));
}

// The last-column tidy-up: an alignment that ends (X, gap) (gap, Y) has Y
// pulled into the first position of B's final gap run (or the mirror).
// Returns false when the shape does not apply.
bool MergeLastColumn(ByteArr &a, ByteArr &b, std::uint8_t GapChar) {
  const std::size_t L = a.size();
  if (L < 3) return false;
  auto Pull = [&](ByteArr &x, ByteArr &y) {
    // x ends with a gap, y's second-last is a gap.
    if (y[L - 2] != GapChar) return false;
    for (std::size_t k = L - 3 + 1; k-- > 0;) {
      if (y[k] != GapChar) {
        y[k + 1] = y[L - 1];
        x.pop_back();
        y.pop_back();
        return true;
      }
    }
    return false;
  };
  if (a[L - 1] == GapChar) return Pull(a, b);
  if (b[L - 1] == GapChar && a[L - 2] == GapChar) return Pull(b, a);
  return false;
}

// One cell: D the diagonal score, G the gap-in-A state of the cell to the
// left (updated), Sleft and Sup the S scores left and above, H the
// gap-in-B state above (updated). Returns S and the cell's codes.
template <class T>
inline __attribute__((always_inline)) T Cell(T D, T &G, T Sleft, T &H, T Sup, T GO, T GE,
                                             std::uint8_t *__restrict code) {
  // Gap in A (B's residue against a gap): a tie extends.
  const T gExt = G - GE, gOpen = Sleft - GO;
  const bool bGExt = !(gExt < gOpen);
  G = bGExt ? gExt : gOpen;
  // Gap in B.
  const T hExt = H - GE, hOpen = Sup - GO;
  const bool bHExt = !(hExt < hOpen);
  H = bHExt ? hExt : hOpen;
  // Ties prefer G, then H, then D.
  const bool bDG = D > G, bDH = D > H, bGH = G < H;
  const std::uint8_t sc = bDG ? (bDH ? 0 : 2) : (bGH ? 2 : 1);
  *code = static_cast<std::uint8_t>(sc | (bGExt << 2) | (bHExt << 3));
  return bDG ? (bDH ? D : H) : (bGH ? H : G);
}

// The programme over all cells with the aligner's tie rules; returns
// S(n, m). T is the score type: 32 bits when the caller has made sure no
// score can leave a safe range, 64 bits otherwise (then every row is
// checked against the 32-bit range). The codes of cell (i, j) go to
// codes[(i-1) m + j-1] when asked for. Rows are taken in pairs, the second
// one column behind the first, so that the two chains of dependent cells
// run side by side.
template <class T>
std::int64_t FillMatrices(const std::uint8_t *A, const std::uint8_t *B, std::int32_t n, std::int32_t m,
                          std::int32_t GapOpen, std::int32_t GapExtend, const SubMatrix &M, bool bEndGap,
                          std::uint8_t *codes, const char *sProc) {
  constexpr T kLow = std::numeric_limits<T>::min() / 4;
  const T GO = GapOpen, GE = GapExtend;
  std::vector<T> r0(m + 1), r1(m + 1), r2(m + 1), Hcol(m + 1, kLow);
  T *Sprev = r0.data(), *SA = r1.data(), *SB = r2.data();
  T *__restrict Hc = Hcol.data();
  std::vector<std::uint8_t> scratch(codes ? 0 : 2 * static_cast<std::size_t>(m));
  Sprev[0] = 0;
  for (std::int32_t j = 1; j <= m; ++j) Sprev[j] = bEndGap ? static_cast<T>(W(j, GapOpen, GapExtend)) : 0;
  auto Border = [&](std::int32_t i) { return bEndGap ? static_cast<T>(W(i, GapOpen, GapExtend)) : T(0); };
  auto CheckRow = [&](const T *row) {
    if constexpr (sizeof(T) > 4) {
      T lo = row[0], hi = row[0];
      for (std::int32_t j = 1; j <= m; ++j) {
        lo = std::min(lo, row[j]);
        hi = std::max(hi, row[j]);
      }
      CheckedScore(lo, sProc);
      CheckedScore(hi, sProc);
    }
  };
  auto CodeRow = [&](std::int32_t i, int k) {
    return codes ? codes + static_cast<std::size_t>(i - 1) * m : scratch.data() + static_cast<std::size_t>(k) * m;
  };
  std::int32_t i = 1;
  for (; i + 1 <= n; i += 2) {
    const std::int32_t *__restrict MA = M.Row(A[i - 1]), *__restrict MB = M.Row(A[i]);
    std::uint8_t *__restrict cA = CodeRow(i, 0), *__restrict cB = CodeRow(i + 1, 1);
    T *__restrict Sp = Sprev, *__restrict Sa = SA, *__restrict Sb = SB;
    Sa[0] = Border(i);
    Sb[0] = Border(i + 1);
    T GA = kLow, GB = kLow;
    // Column 1 of the first row, then both rows with the second one behind.
    Sa[1] = Cell<T>(Sp[0] + MA[B[0]], GA, Sa[0], Hc[1], Sp[1], GO, GE, cA + 0);
    for (std::int32_t j = 2; j <= m; ++j) {
      Sa[j] = Cell<T>(Sp[j - 1] + MA[B[j - 1]], GA, Sa[j - 1], Hc[j], Sp[j], GO, GE, cA + (j - 1));
      Sb[j - 1] = Cell<T>(Sa[j - 2] + MB[B[j - 2]], GB, Sb[j - 2], Hc[j - 1], Sa[j - 1], GO, GE, cB + (j - 2));
    }
    Sb[m] = Cell<T>(Sa[m - 1] + MB[B[m - 1]], GB, Sb[m - 1], Hc[m], Sa[m], GO, GE, cB + (m - 1));
    CheckRow(SA);
    CheckRow(SB);
    std::swap(Sprev, SB);
  }
  if (i == n) {
    const std::int32_t *MA = M.Row(A[i - 1]);
    std::uint8_t *cA = CodeRow(i, 0);
    SA[0] = Border(i);
    T GA = kLow;
    for (std::int32_t j = 1; j <= m; ++j)
      SA[j] = Cell<T>(Sprev[j - 1] + MA[B[j - 1]], GA, SA[j - 1], Hc[j], Sprev[j], GO, GE, cA + (j - 1));
    CheckRow(SA);
    std::swap(Sprev, SA);
  }
  return Sprev[m];
}

} // namespace

void AlignPairShort(ByteArr &SeqS, ByteArr &SeqL, std::int32_t lLenS, std::int32_t lLenL, std::int32_t GapOpen,
                    std::int32_t GapExtendIn, const SubMatrix &M, std::uint8_t GapChar, std::int32_t &lAlnLen,
                    std::int32_t &lScore) {
  const char *kProc = "AlignPairShort";
  const std::int32_t GapExtend = std::min(GapExtendIn, GapOpen);
  CheckCodes(SeqS, lLenS, M, kProc);
  CheckCodes(SeqL, lLenL, M, kProc);
  const std::int32_t n = lLenL;
  if (lLenS < 1 || lLenS > 2 || n < 1) ErrHandler::Raise(ErrHandler::errSubscript, kProc);
  const std::uint8_t S1 = SeqS[0];
  if (lLenS == 1) {
    if (n == 1) {
      lScore = M(S1, SeqL[0]);
      lAlnLen = 1;
      SeqS.resize(1);
      SeqL.resize(1);
      return;
    }
    const std::int32_t first = M(S1, SeqL[0]), last = M(S1, SeqL[n - 1]);
    SeqS.assign(n, GapChar);
    std::int32_t chosen;
    if (first > last) {
      SeqS[0] = S1;
      chosen = first;
    } else {
      SeqS[n - 1] = S1;
      chosen = last;
    }
    SeqL.resize(n);
    lScore = CheckedScore(chosen + W(n - 1, GapOpen, GapExtend), kProc);
    lAlnLen = n;
    return;
  }
  const std::uint8_t S2 = SeqS[1];
  if (n == 1) {
    const std::uint8_t L1 = SeqL[0];
    const std::int32_t p1 = M(S1, L1), p2 = M(S2, L1);
    SeqS.resize(2);
    std::int32_t chosen;
    if (p1 > p2) {
      SeqL = {L1, GapChar};
      chosen = p1;
    } else {
      SeqL = {GapChar, L1};
      chosen = p2;
    }
    lScore = CheckedScore(static_cast<std::int64_t>(chosen) - GapOpen, kProc);
    lAlnLen = 2;
    return;
  }
  if (n == 2) {
    lScore = CheckedScore(static_cast<std::int64_t>(M(S1, SeqL[0])) + M(S2, SeqL[1]), kProc);
    lAlnLen = 2;
    SeqS.resize(2);
    SeqL.resize(2);
    return;
  }
  const std::int64_t P = static_cast<std::int64_t>(M(S1, SeqL[0])) + M(S2, SeqL[1]);
  const std::int64_t Q = static_cast<std::int64_t>(M(S1, SeqL[n - 2])) + M(S2, SeqL[n - 1]);
  const std::int64_t R = static_cast<std::int64_t>(M(S1, SeqL[0])) + M(S2, SeqL[n - 1]);
  SeqS.assign(n, GapChar);
  SeqL.resize(n);
  std::int64_t chosen;
  if (P > Q && P > R) {
    SeqS[0] = S1;
    SeqS[1] = S2;
    chosen = P;
  } else if (Q >= P && Q > R) {
    SeqS[n - 2] = S1;
    SeqS[n - 1] = S2;
    chosen = Q;
  } else {
    SeqS[0] = S1;
    SeqS[n - 1] = S2;
    chosen = R;
  }
  lScore = CheckedScore(chosen + W(n - 2, GapOpen, GapExtend), kProc);
  lAlnLen = n;
}

void AlignPairAffine(ByteArr &SeqA, ByteArr &SeqB, std::int32_t lLenA, std::int32_t lLenB, std::int32_t GapOpen,
                     std::int32_t GapExtendIn, const SubMatrix &M, bool bEndGap, bool bOutAln, std::int32_t &lAlnLen,
                     std::int32_t &lScore, std::uint8_t GapChar) {
  const char *kProc = "AlignPairAffine";
  // A further gap position never costs more than opening a new run.
  const std::int32_t GapExtend = std::min(GapExtendIn, GapOpen);
  CheckCodes(SeqA, lLenA, M, kProc);
  CheckCodes(SeqB, lLenB, M, kProc);
  if (lLenA == 0 || lLenB == 0) {
    // Nothing to pair: the other sequence is one gap run.
    const std::int32_t k = lLenA + lLenB;
    lScore = k == 0 ? 0 : CheckedScore(W(k, GapOpen, GapExtend), kProc);
    if (bOutAln) {
      ByteArr a(SeqA.begin(), SeqA.begin() + lLenA), b(SeqB.begin(), SeqB.begin() + lLenB);
      if (lLenA == 0) a.assign(k, GapChar);
      else b.assign(k, GapChar);
      SeqA = std::move(a);
      SeqB = std::move(b);
      lAlnLen = k;
    }
    return;
  }
  if (lLenA <= 2) {
    AlignPairShort(SeqA, SeqB, lLenA, lLenB, GapOpen, GapExtend, M, GapChar, lAlnLen, lScore);
    return;
  }
  if (lLenB <= 2) {
    AlignPairShort(SeqB, SeqA, lLenB, lLenA, GapOpen, GapExtend, M, GapChar, lAlnLen, lScore);
    return;
  }

  const std::int32_t n = lLenA, m = lLenB;
  // The codes are all written before they are read: no need to clear them.
  std::unique_ptr<std::uint8_t[]> codes;
  if (bOutAln) {
    const std::size_t lCells = static_cast<std::size_t>(n) * m;
    codes = std::make_unique_for_overwrite<std::uint8_t[]>(lCells);
    // Large pages: a few hundred page faults instead of tens of thousands
    // for long sequences.
    SysInfo::AdviseLargePages(codes.get(), lCells);
  }
  // 32-bit scores when no cell can leave a safe range: every column adds at
  // most the largest matrix entry or costs at most an opening.
  std::int64_t maxAbs = std::max<std::int64_t>(GapOpen, GapExtend);
  for (std::int32_t v : M.v) maxAbs = std::max<std::int64_t>(maxAbs, v < 0 ? -static_cast<std::int64_t>(v) : v);
  const std::int64_t bound = (static_cast<std::int64_t>(n) + m + 2) * (maxAbs + 1);
  const std::int64_t S = bound < (std::int64_t{1} << 28)
                             ? FillMatrices<std::int32_t>(SeqA.data(), SeqB.data(), n, m, GapOpen, GapExtend, M, bEndGap,
                                                          bOutAln ? codes.get() : nullptr, kProc)
                             : FillMatrices<std::int64_t>(SeqA.data(), SeqB.data(), n, m, GapOpen, GapExtend, M,
                                                          bEndGap, bOutAln ? codes.get() : nullptr, kProc);
  lScore = CheckedScore(S, kProc);
  if (!bOutAln) return;

  // Traceback from the last cell, columns produced from the back.
  const std::size_t cap = static_cast<std::size_t>(n) + m;
  ByteArr ra(cap), rb(cap);
  std::size_t pos = cap;
  std::int32_t i = n, j = m;
  auto Code = [&](std::int32_t ci, std::int32_t cj) { return codes[static_cast<std::size_t>(ci - 1) * m + cj - 1]; };
  int state = 0; // 0 S, 1 G, 2 H
  while (i > 0 && j > 0) {
    if (state == 0) {
      const int sc = Code(i, j) & 3;
      if (sc == 0) {
        --pos;
        ra[pos] = SeqA[i - 1];
        rb[pos] = SeqB[j - 1];
        --i;
        --j;
      } else {
        state = sc;
      }
    } else if (state == 1) {
      const bool bExtend = (Code(i, j) >> 2) & 1;
      --pos;
      ra[pos] = GapChar;
      rb[pos] = SeqB[j - 1];
      --j;
      if (!(bExtend && j > 0)) state = 0;
    } else {
      const bool bExtend = (Code(i, j) >> 3) & 1;
      --pos;
      ra[pos] = SeqA[i - 1];
      rb[pos] = GapChar;
      --i;
      if (!(bExtend && i > 0)) state = 0;
    }
  }
  for (; i > 0; --i) {
    --pos;
    ra[pos] = SeqA[i - 1];
    rb[pos] = GapChar;
  }
  for (; j > 0; --j) {
    --pos;
    ra[pos] = GapChar;
    rb[pos] = SeqB[j - 1];
  }
  ByteArr a(ra.begin() + pos, ra.end()), b(rb.begin() + pos, rb.end());

  // The tidy-up of the last two columns is kept only when it costs nothing,
  // so that the score returned is the score of the alignment returned.
  ByteArr ma = a, mb = b;
  if (MergeLastColumn(ma, mb, GapChar) &&
      ScoreAlignedPair(ma, mb, GapOpen, GapExtend, M, bEndGap, GapChar) == lScore) {
    a = std::move(ma);
    b = std::move(mb);
  }
  lAlnLen = static_cast<std::int32_t>(a.size());
  SeqA = std::move(a);
  SeqB = std::move(b);
}

std::int64_t ScoreAlignedPair(const ByteArr &a, const ByteArr &b, std::int32_t GapOpen, std::int32_t GapExtend,
                              const SubMatrix &M, bool bEndGap, std::uint8_t GapChar) {
  const std::size_t L = std::min(a.size(), b.size());
  std::int64_t score = 0;
  int run = 0; // 0 none, 1 gap in a, 2 gap in b
  bool bSeenA = false, bSeenB = false;
  for (std::size_t c = 0; c < L; ++c) {
    const bool ga = a[c] == GapChar, gb = b[c] == GapChar;
    if (ga && gb) continue;
    if (!ga && !gb) {
      score += M(a[c], b[c]);
      run = 0;
    } else {
      const int kind = ga ? 1 : 2;
      // A leading gap run (before the row's first residue) is free without
      // end-gap charges.
      const bool bFree = !bEndGap && (ga ? !bSeenA : !bSeenB);
      if (!bFree) score -= run == kind ? std::min(GapExtend, GapOpen) : GapOpen;
      run = kind;
    }
    bSeenA = bSeenA || !ga;
    bSeenB = bSeenB || !gb;
  }
  return score;
}

} // namespace AffineFunc
