// Codon degeneration (synonymous codons written as one IUPAC codon) and the
// mixed serine codon sites.
#include "editing/SeqManipulate.h"

#include "seqdata/mAACod.h"
#include "util/ErrHandler.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <utility>

namespace SeqManipulate {

namespace {

// Site sets: A = 1, C = 2, G = 4, U = 8; the letter of a set is its IUPAC
// code in bit order.
constexpr char kSetLetter[] = "-ACMGRSVUWYHKDBN";
constexpr std::uint8_t kBit[4] = {1, 2, 4, 8}; // A C G U by codon-index base

struct Entry {
  int idx;
  char aa;
  std::array<std::uint8_t, 3> s;
};

void MergeThird(std::vector<Entry *> g) {
  std::uint8_t u = 0;
  for (auto *e : g) u |= e->s[2];
  for (auto *e : g) e->s[2] = u;
}
void FourFold(std::vector<Entry *> g) {
  for (auto *e : g) e->s[2] = 15;
}

void Group(Entry *c, std::size_t n, bool bP) {
  auto s1 = [&](std::size_t k) -> std::uint8_t & { return c[k].s[0]; };
  auto s2 = [&](std::size_t k) -> std::uint8_t & { return c[k].s[1]; };
  auto s3 = [&](std::size_t k) -> std::uint8_t & { return c[k].s[2]; };
  Entry *e = c;
  switch (n) {
  case 2: MergeThird({e, e + 1}); break;
  case 3:
    if (s2(0) == s2(2)) {
      MergeThird({e, e + 1, e + 2});
    } else if (s3(1) == s3(0) && s3(2) == s3(0)) {
      const std::uint8_t u = s2(0) | s2(1) | s2(2);
      s2(0) = s2(1) = s2(2) = u;
    } else if (s2(1) == s2(0)) {
      MergeThird({e, e + 1});
      if (bP) s2(2) |= s2(0);
    } else {
      MergeThird({e + 1, e + 2});
      if (bP) s2(0) |= s2(1);
    }
    break;
  case 4:
    if (s2(3) == s2(0) && s1(3) == s1(0)) {
      FourFold({e, e + 1, e + 2, e + 3});
    } else if (s2(3) == s2(0)) {
      MergeThird({e, e + 1});
      MergeThird({e + 2, e + 3});
      if (bP && s3(3) == s3(0)) {
        const std::uint8_t u = s1(0) | s1(2);
        for (std::size_t k = 0; k < 4; ++k) s1(k) = u;
      }
    } else if (s2(3) == s2(2)) {
      MergeThird({e, e + 1});
      MergeThird({e + 2, e + 3});
      if (bP && s1(2) == s1(0) && s3(2) == s3(0)) {
        const std::uint8_t u = s2(0) | s2(2);
        for (std::size_t k = 0; k < 4; ++k) s2(k) = u;
      }
    } else {
      MergeThird({e, e + 1});
      if (bP) s2(2) = s2(3) = s2(0) | s2(2) | s2(3);
    }
    break;
  case 5:
    if (s1(1) != s1(0) || s1(4) != s1(3)) {
      if (s1(3) == s1(0)) {
        FourFold({e, e + 1, e + 2, e + 3});
        if (bP) s1(4) |= s1(0);
      } else {
        FourFold({e + 1, e + 2, e + 3, e + 4});
        if (bP) s1(0) |= s1(4);
      }
    } else if (s1(2) == s1(0)) {
      MergeThird({e, e + 1, e + 2});
      MergeThird({e + 3, e + 4});
    } else {
      MergeThird({e, e + 1});
      MergeThird({e + 2, e + 3, e + 4});
    }
    break;
  case 6:
    if (s2(5) != s2(0)) {
      if (s2(3) == s2(0)) {
        FourFold({e, e + 1, e + 2, e + 3});
        MergeThird({e + 4, e + 5});
      } else {
        FourFold({e + 2, e + 3, e + 4, e + 5});
        MergeThird({e, e + 1});
      }
    } else if (s1(3) == s1(0)) {
      FourFold({e, e + 1, e + 2, e + 3});
      MergeThird({e + 4, e + 5});
      if (bP) s1(4) = s1(5) = s1(0) | s1(5);
    } else {
      FourFold({e + 2, e + 3, e + 4, e + 5});
      MergeThird({e, e + 1});
      if (bP) s1(0) = s1(1) = s1(0) | s1(5);
    }
    break;
  case 7:
    if (c[0].aa == 'L') {
      FourFold({e, e + 1, e + 2, e + 3});
      MergeThird({e + 5, e + 6});
      if (bP) s2(4) |= s2(5);
    } else {
      if (s1(2) == s1(0))
        MergeThird({e, e + 1, e + 2});
      else
        MergeThird({e, e + 1});
      FourFold({e + 3, e + 4, e + 5, e + 6});
    }
    break;
  case 8: FourFold({e, e + 1, e + 2, e + 3, e + 4, e + 5, e + 6, e + 7}); break;
  default: break; // one codon, or nine and more: unchanged
  }
}

// True when the codon at p of s is UCN (1) or AGY (2); 0 otherwise. Sites
// past the end of a shorter sequence read as gaps.
int SerineKind(const std::string &s, std::size_t p) {
  auto at = [&](std::size_t k) { return k < s.size() ? s[k] : '-'; };
  if (at(p) == 'U' && at(p + 1) == 'C') return 1;
  if (at(p) == 'A' && at(p + 1) == 'G' && (at(p + 2) == 'C' || at(p + 2) == 'U')) return 2;
  return 0;
}

// The codon sites from `start` (by their first site, below L) at which some
// sequences hold UCN and others AGY. The sequences are read row by row, each
// marking the kinds it holds: on thousands of long sequences a column-wise
// scan spends its time on cache misses.
std::vector<bool> MixedSerineSites(const std::vector<std::string> &sSeq, std::int32_t n, std::size_t L,
                                   std::size_t start) {
  std::vector<std::uint8_t> seen(L, 0);
  for (std::int32_t i = 0; i < n; ++i) {
    const std::string &s = sSeq[static_cast<std::size_t>(i)];
    for (std::size_t p = start; p + 3 <= L && p < s.size(); p += 3)
      seen[p] = static_cast<std::uint8_t>(seen[p] | SerineKind(s, p));
  }
  std::vector<bool> mixed(L, false);
  for (std::size_t p = start; p + 3 <= L; p += 3) mixed[p] = seen[p] == 3;
  return mixed;
}

// True when every codon the three site sets stand for codes `aa`.
bool Synonymous(const std::string &sAA, const std::array<std::uint8_t, 3> &s, char aa) {
  for (int a = 0; a < 4; ++a)
    for (int b = 0; b < 4; ++b)
      for (int c = 0; c < 4; ++c)
        if ((s[0] & kBit[a]) && (s[1] & kBit[b]) && (s[2] & kBit[c]) &&
            sAA[static_cast<std::size_t>(16 * a + 4 * b + c)] != aa)
          return false;
  return true;
}

std::size_t FrameStart(std::int16_t iFrame) { return iFrame >= 1 && iFrame <= 3 ? static_cast<std::size_t>(iFrame - 1) : 0; }

} // namespace

std::vector<std::string> BuildDegenerationTable(const std::string &sAA, bool bPrincipled) {
  if (sAA.size() < 64) ErrHandler::Raise(9, "DegenerateCodSeq", "No genetic code");
  std::vector<Entry> list(64);
  for (int k = 0; k < 64; ++k)
    list[static_cast<std::size_t>(k)] = {k, sAA[static_cast<std::size_t>(k)],
                                         {kBit[k / 16], kBit[(k / 4) % 4], kBit[k % 4]}};
  // Letter first ('*' before every amino acid), then codon text, which is
  // the index order since A < C < G < U.
  std::stable_sort(list.begin(), list.end(), [](const Entry &a, const Entry &b) { return a.aa < b.aa; });
  std::size_t a = 0;
  while (a < list.size()) {
    std::size_t b = a;
    while (b < list.size() && list[b].aa == list[a].aa) ++b;
    const std::size_t n = b - a;
    if (b < list.size()) {
      Group(&list[a], n, bPrincipled);
    } else {
      const std::uint8_t third = n >= 4 ? 15 : n == 3 ? 11 : n == 2 ? 10 : list[a].s[2];
      for (std::size_t k = a; k < b; ++k) list[k].s[2] = third;
    }
    a = b;
  }
  // A few group rules join codons of another amino acid or a stop into the
  // degenerate codon (Gln UAG with the stop UAA in the Blepharisma code;
  // Ala CUG with Val GUG in the Pachysolen code). Such a codon is written
  // with only its synonymous third-site neighbours instead, so a degenerate
  // codon never stands for a residue its codon did not code.
  for (auto &e : list) {
    if (Synonymous(sAA, e.s, e.aa)) continue;
    std::uint8_t third = 0;
    for (int b = 0; b < 4; ++b)
      if (sAA[static_cast<std::size_t>(e.idx - e.idx % 4 + b)] == e.aa) third |= kBit[b];
    e.s = {kBit[e.idx / 16], kBit[(e.idx / 4) % 4], third};
  }
  std::vector<std::string> table(64);
  for (const auto &e : list)
    table[static_cast<std::size_t>(e.idx)] = {kSetLetter[e.s[0]], kSetLetter[e.s[1]], kSetLetter[e.s[2]]};
  return table;
}

void DegenerateCodSeq(std::vector<std::string> &sSeq, std::int32_t n, std::int32_t L, bool bAligned,
                      bool bPrincipled, std::int16_t iFrame) {
  const auto table = BuildDegenerationTable(tGenCode.AA, bPrincipled);
  auto code = [](char c) -> int { return c == 'A' ? 0 : c == 'C' ? 1 : c == 'G' ? 2 : c == 'U' ? 3 : 10; };
  for (std::int32_t k = 0; k < n; ++k) {
    std::string &s = sSeq[static_cast<std::size_t>(k)];
    const std::size_t len = bAligned ? std::min(static_cast<std::size_t>(std::max(L, 0)), s.size()) : s.size();
    for (std::size_t i = FrameStart(iFrame); i + 3 <= len; i += 3) {
      const int c1 = code(s[i]), c2 = code(s[i + 1]), c3 = code(s[i + 2]);
      if (c1 + c2 + c3 >= 10) continue;
      s.replace(i, 3, table[static_cast<std::size_t>(16 * c1 + 4 * c2 + c3)]);
    }
  }
  for (std::int32_t k = 0; k < n; ++k) std::replace(sSeq[static_cast<std::size_t>(k)].begin(), sSeq[static_cast<std::size_t>(k)].end(), 'N', '?');
}

void RemoveSerineSites(std::vector<std::string> &sSeq, std::int32_t n, std::int32_t &L, std::int16_t iFrame) {
  const std::size_t len = static_cast<std::size_t>(std::max(L, 0));
  const auto mixed = MixedSerineSites(sSeq, n, len, FrameStart(iFrame));
  // The stretches kept, [a, b), then everything past L.
  std::vector<std::pair<std::size_t, std::size_t>> kept;
  std::size_t a = 0;
  for (std::size_t p = 0; p < len; ++p)
    if (mixed[p]) {
      if (p > a) kept.emplace_back(a, p);
      a = p + 3;
      p += 2;
    }
  kept.emplace_back(a, std::string::npos);
  std::size_t longest = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    std::string &s = sSeq[static_cast<std::size_t>(i)];
    std::string out;
    out.reserve(s.size());
    for (const auto &[from, to] : kept) {
      if (from >= s.size()) break;
      out.append(s, from, to == std::string::npos ? std::string::npos : to - from);
    }
    s = std::move(out);
    longest = std::max(longest, s.size());
  }
  L = static_cast<std::int32_t>(longest);
}

void KeepSerineSites(std::vector<std::string> &sSeq, std::int32_t n, std::int32_t &L, std::int16_t iFrame) {
  const std::size_t len = static_cast<std::size_t>(std::max(L, 0));
  const auto mixed = MixedSerineSites(sSeq, n, len, FrameStart(iFrame));
  std::vector<std::size_t> keep;
  for (std::size_t p = 0; p < len; ++p)
    if (mixed[p]) keep.push_back(p);
  for (std::int32_t i = 0; i < n; ++i) {
    std::string &s = sSeq[static_cast<std::size_t>(i)];
    std::string out;
    out.reserve(3 * keep.size());
    for (std::size_t p : keep)
      for (std::size_t k = p; k < p + 3; ++k) out += k < s.size() ? s[k] : '-';
    s = std::move(out);
  }
  L = static_cast<std::int32_t>(3 * keep.size());
}

} // namespace SeqManipulate
