#include "structure/RnaFold.h"

#include "structure/RnaEnergy.h"

#include <algorithm>
#include <memory>
#include <queue>

namespace RnaFold {

using namespace RnaParams;
using RnaEnergy::ExteriorBranch;
using RnaEnergy::MultiBranch;

namespace {
inline int32_t Add(int32_t a, int32_t b) { return (a >= kInf || b >= kInf) ? kInf : a + b; }
// Stored values are below kInf / 2 or exactly kInf (impossible).
inline int32_t Cap(int32_t v) { return v < kInf / 2 ? v : kInf; }
} // namespace

bool Folder::EndAllowed(int32_t i, int32_t j) const {
  if (!flags_.bNoGUClosing)
    return true;
  const int t = PairType(S_[static_cast<size_t>(i)], S_[static_cast<size_t>(j)]);
  return t != 3 && t != 4;
}

int32_t Folder::Stack(int32_t i, int32_t j) const {
  const uint8_t *S = S_.data();
  return P_.stack[PairType(S[i], S[j])][PairType(S[j - 1], S[i + 1])];
}

bool Folder::Motif(int32_t i, int32_t j) const {
  return RnaEnergy::GGUCAt(S_.data(), n_, i, j) && CanPair(i + 1, j - 1) && CanPair(i + 2, j - 2) &&
         CanPair(i + 3, j - 3);
}

int32_t Folder::NS(int32_t i, int32_t j) const {
  const auto it = ns_.find(Idx(i, j));
  return it == ns_.end() ? kInf : it->second;
}

int32_t Folder::Value(const Seg &s) const {
  switch (s.kind) {
  case kNone: return 0;
  case kF5: return s.j < 0 ? 0 : F5_[static_cast<size_t>(s.j + 1)];
  case kCM: return s.j <= s.i ? kInf : CM_[Idx(s.i, s.j)];
  case kCS: return s.j <= s.i ? kInf : CS_[Idx(s.i, s.j)];
  case kFM: return s.j <= s.i ? kInf : FMr_[IdxR(s.i, s.j)];
  case kFM1: return s.j <= s.i ? kInf : FM1_[Idx(s.i, s.j)];
  case kNS: return NS(s.i, s.j);
  case kStNS: return Add(Stack(s.i, s.j), NS(s.i + 1, s.j - 1));
  case kGG1: return CM_[Idx(s.i + 2, s.j - 2)];
  case kGG2: return CM_[Idx(s.i + 1, s.j - 1)];
  }
  return kInf;
}

// The pair (i, j) stacked on (i + 1, j - 1). In the GGUC context the stack
// continues in three exclusive ways: the inner pair closes a loop, the next
// pair does, or all four pairs of the motif form (with its own energy).
template <class F> void Folder::StackOptions(int32_t i, int32_t j, F &&fn) const {
  if (!CanPair(i + 1, j - 1))
    return;
  const int32_t s1 = Stack(i, j);
  if (!Motif(i, j)) {
    fn(s1, true, Seg{kCM, i + 1, j - 1}, Seg{});
    return;
  }
  fn(s1, true, Seg{kNS, i + 1, j - 1}, Seg{});
  fn(s1, true, Seg{kStNS, i + 1, j - 1}, Seg{});
  fn(s1 + Stack(i + 1, j - 1) + Stack(i + 2, j - 2) + P_.ggucDelta, true, Seg{kGG1, i + 1, j - 1}, Seg{});
}

// The pair (i, j) closing a hairpin, a bulge or interior loop, or a
// multibranch loop.
template <class F> void Folder::LoopOptions(int32_t i, int32_t j, F &&fn) const {
  const uint8_t *S = S_.data();
  fn(RnaEnergy::Hairpin(P_, S, i, j), true, Seg{}, Seg{});
  for (int32_t k = i + 1; k <= i + kMaxLoop + 1 && k + 4 < j; ++k) {
    const int32_t u1 = k - i - 1;
    const int32_t lMin = std::max(k + 4, j - 1 - (kMaxLoop - u1));
    for (int32_t l = j - 1; l >= lMin; --l) {
      if ((u1 == 0 && l == j - 1) || !CanPair(k, l) || !EndAllowed(k, l))
        continue;
      fn(RnaEnergy::Interior(P_, S, i, j, k, l), true, Seg{Cb(), k, l}, Seg{});
    }
  }
  const int32_t eClose = RnaEnergy::MultiClosing(P_, S, i, j);
  for (int32_t u = i + 6; u + 4 < j; ++u)
    fn(eClose, true, Seg{kFM, i + 1, u - 1}, Seg{kFM1, u, j - 1});
}

// The best of bases a..j in the exterior loop of the piece a..b: base j
// unpaired, or a helix (k, j) after the best of a..k-1.
template <class F>
void Folder::ExteriorOptions(int32_t a, int32_t b, int32_t j, const int32_t *F5, F &&fn) const {
  (void)F5;
  const uint8_t *S = S_.data();
  fn(0, false, j > a ? Seg{kF5, a, j - 1} : Seg{}, Seg{});
  for (int32_t k = a; k + 4 <= j; ++k) {
    if (!CanPair(k, j) || !EndAllowed(k, j))
      continue;
    const int t = PairType(S[k], S[j]);
    int32_t e = RnaEnergy::TerminalAU(P_, t);
    if (k > a)
      e += P_.dangle5[t][S[k - 1]];
    if (j < b)
      e += P_.dangle3[Reversed(t)][S[j + 1]];
    fn(e, false, k > a ? Seg{kF5, a, k - 1} : Seg{}, Seg{Cb(), k, j});
  }
}

// Calls fn(local energy, whether the segment's own pair (i, j) is formed,
// child a, child b) for every way of building segment s from smaller ones.
template <class F> void Folder::Decompose(const Seg &s, F &&fn) const {
  const int32_t i = s.i, j = s.j;
  const int32_t b = P_.misc[kMultiUnpaired];
  switch (s.kind) {
  case kNone: return;
  case kF5:
    if (j >= 0)
      ExteriorOptions(0, n_ - 1, j, F5_.data(), fn);
    return;
  case kCS:
  case kCM:
    if (!CanPair(i, j))
      return;
    StackOptions(i, j, fn);
    if (s.kind == kCS || !EndAllowed(i, j))
      return;
    LoopOptions(i, j, fn);
    return;
  case kNS:
    if (CanPair(i, j) && EndAllowed(i, j))
      LoopOptions(i, j, fn);
    return;
  case kStNS: fn(Stack(i, j), true, Seg{kNS, i + 1, j - 1}, Seg{}); return;
  case kGG1: fn(0, true, Seg{kGG2, i + 1, j - 1}, Seg{}); return;
  case kGG2: fn(0, true, Seg{kCM, i + 1, j - 1}, Seg{}); return;
  case kFM1:
    if (j <= i)
      return;
    fn(b, false, Seg{kFM1, i, j - 1}, Seg{});
    if (i > 0 && j < n_ - 1 && CanPair(i, j) && EndAllowed(i, j))
      fn(MultiBranch(P_, S_.data(), i, j), false, Seg{Cb(), i, j}, Seg{});
    return;
  case kFM:
    if (j <= i)
      return;
    fn(b, false, Seg{kFM, i, j - 1}, Seg{});
    if (j >= n_ - 1)
      return;
    for (int32_t k = std::max(i, 1); k + 4 <= j; ++k) {
      if (!CanPair(k, j) || !EndAllowed(k, j))
        continue;
      const int32_t e = MultiBranch(P_, S_.data(), k, j);
      fn(e + b * (k - i), false, Seg{Cb(), k, j}, Seg{});
      if (k - 1 > i)
        fn(e, false, Seg{kFM, i, k - 1}, Seg{Cb(), k, j});
    }
    return;
  }
}

Folder::Folder(std::string_view sSeq, const EnergySet &P, Flags f)
    : P_(P), flags_(f), S_(RnaEnergy::Encode(sSeq)), n_(static_cast<int32_t>(sSeq.size())) {
  const size_t n = static_cast<size_t>(n_);
  off_.resize(n + 1);
  offR_.resize(n + 1);
  for (size_t j = 0; j <= n; ++j) {
    off_[j] = j * (j + 1) / 2;
    offR_[j] = j == 0 ? 0 : offR_[j - 1] + (n - (j - 1));
  }
  const size_t cells = n * (n + 1) / 2;
  CM_.assign(cells, kInf);
  CS_.assign(cells, kInf);
  FM1_.assign(cells, kInf);
  FMr_.assign(cells, kInf);
  F5_.assign(n + 1, 0);
  ptype_.assign(cells, 0);
  Bm_.assign(cells, kInf);
  CI_.assign(cells, kInf);
  CI1n_.assign(cells, kInf);
  for (size_t u2 = 0; u2 <= kMaxLoop; ++u2)
    for (size_t u1 = 0; u1 + u2 <= kMaxLoop; ++u1)
      W_[u2][u1] = P_.interior[u1 + u2] + P_.asym[u1 > u2 ? u1 - u2 : u2 - u1];
  for (int32_t j = 0; j < n_; ++j)
    for (int32_t i = 0; i + 4 <= j; ++i) {
      const int t = PairType(S_[static_cast<size_t>(i)], S_[static_cast<size_t>(j)]);
      if (t != 0 && !(flags_.bNoGU && (t == 3 || t == 4)))
        ptype_[Idx(i, j)] = static_cast<uint8_t>(t);
    }
  Fill();
}

// min over x < n of a[x] + b[x] (stored values: no overflow), compiled
// for AVX2 as well where the processor has it.
__attribute__((target_clones("avx2", "default"))) int32_t MinPlus(const int32_t *a, const int32_t *b, int32_t n) {
  int32_t m = kInf;
  for (int32_t x = 0; x < n; ++x)
    m = std::min(m, a[x] + b[x]);
  return m;
}

// min over x < n of min(c + d x, f[x]) + g[x]: a multiloop prefix (all
// unpaired, or a multiloop part) before a branch.
__attribute__((target_clones("avx2", "default"))) int32_t MinPrefixPlus(const int32_t *f, const int32_t *g, int32_t n,
                                                                       int32_t c, int32_t d) {
  int32_t m = kInf;
  for (int32_t x = 0; x < n; ++x)
    m = std::min(m, std::min(c + d * x, f[x]) + g[x]);
  return m;
}

// What the interior-loop search reads of a Folder's tables.
struct LoopTables {
  const EnergySet *P;
  const uint8_t *S, *ptype;
  const int32_t *CB, *CI, *CI1n;
  const size_t *off;
  const std::array<std::array<int32_t, kMaxLoop + 1>, kMaxLoop + 1> *W;
  bool noGUC;
};

// The best bulge or interior loop closed by (i, j) of type t over every
// inner pair (k, l): the loop energies of RnaEnergy::LoopT, spelled out
// class by class. The generic loops read CI or CI1n (an inner pair's value
// with its mismatch) along one column of cells, where a loop's initiation
// and asymmetry depend on u1 alone (W). Cells that cannot be an inner pair
// hold kInf, and so do their sums. Compiled for AVX2 as well: the generic
// runs are the folding's hottest loop.
__attribute__((target_clones("avx2", "default"))) int32_t InteriorMinOf(const LoopTables &tb, int32_t i, int32_t j,
                                                                       int t) {
  const uint8_t *S = tb.S;
  const EnergySet &P = *tb.P;
  const bool noGUC = tb.noGUC;
  const int32_t *CB = tb.CB;
  const int32_t au1 = RnaEnergy::TerminalAU(P, t);
  // The inner pair's value, kInf when it may not close the loop.
  auto inner = [&](size_t idx, int &t2) {
    const int tk = tb.ptype[idx];
    t2 = Reversed(tk);
    return (noGUC && (tk == 3 || tk == 4)) ? kInf : CB[idx];
  };
  int32_t best = kInf;
  const int32_t span = j - i - 1; // bases inside (i, j)
  // Bulges on the 5' side: l = j - 1, k = i + 1 + u1.
  {
    const int32_t l = j - 1;
    const size_t base = tb.off[l] + static_cast<size_t>(i + 1);
    const int32_t u1max = std::min(kMaxLoop, span - 1 - 4);
    for (int32_t u1 = 1; u1 <= u1max; ++u1) {
      int t2 = 0;
      const int32_t v = inner(base + static_cast<size_t>(u1), t2);
      const int32_t e = u1 == 1 ? P.bulge[1] + P.stack[t][t2] : P.bulge[u1] + au1 + RnaEnergy::TerminalAU(P, t2);
      best = std::min(best, e + v);
    }
  }
  const int32_t mo = P.tstacki[t][S[i + 1]][S[j - 1]];
  const int32_t mo1n = P.tstacki1n[t][S[i + 1]][S[j - 1]];
  const int32_t mo23 = P.tstacki23[t][S[i + 1]][S[j - 1]];
  for (int32_t u2 = 1; u2 <= kMaxLoop; ++u2) {
    const int32_t l = j - 1 - u2;
    const int32_t u1max = std::min(kMaxLoop - u2, span - u2 - 1 - 4);
    if (u1max < 0)
      break;
    const size_t base = tb.off[l] + static_cast<size_t>(i + 1); // cell (i + 1 + u1, l)
    const uint8_t sl1 = S[l + 1];
    const int32_t *w = (*tb.W)[static_cast<size_t>(u2)].data();
    int t2 = 0;
    // Bulge on the 3' side: k = i + 1.
    {
      const int32_t v = inner(base, t2);
      const int32_t e = u2 == 1 ? P.bulge[1] + P.stack[t][t2] : P.bulge[u2] + au1 + RnaEnergy::TerminalAU(P, t2);
      best = std::min(best, e + v);
    }
    if (u1max < 1)
      continue;
    // One base on the 5' side: k = i + 2.
    if (u2 == 1) {
      const int32_t v = inner(base + 1, t2);
      best = std::min(best, P.int11[t][t2][S[i + 1]][S[j - 1]] + v);
    } else if (u2 == 2) {
      const int32_t v = inner(base + 1, t2);
      best = std::min(best, P.int21[t][t2][S[i + 1]][S[j - 1]][S[j - 2]] + v);
    } else {
      best = std::min(best, w[1] + mo1n + tb.CI1n[base + 1]);
    }
    if (u1max < 2)
      continue;
    // Two bases on the 5' side: k = i + 3.
    if (u2 == 1) {
      const int32_t v = inner(base + 2, t2);
      best = std::min(best, P.int21[t2][t][sl1][S[i + 2]][S[i + 1]] + v);
    } else if (u2 == 2) {
      const int32_t v = inner(base + 2, t2);
      best = std::min(best, P.int22[t][t2][S[i + 1]][S[i + 2]][S[j - 1]][S[j - 2]] + v);
    } else if (u2 == 3) {
      const int32_t v = inner(base + 2, t2);
      best = std::min(best, w[2] + mo23 + P.tstacki23[t2][sl1][S[i + 2]] + v);
    } else {
      best = std::min(best, w[2] + mo + tb.CI[base + 2]);
    }
    // Three or more bases on the 5' side: k = i + 1 + u1.
    int32_t u1 = 3;
    if (u2 == 2 && u1 <= u1max) {
      const int32_t v = inner(base + 3, t2);
      best = std::min(best, w[3] + mo23 + P.tstacki23[t2][sl1][S[i + 3]] + v);
      u1 = 4;
    }
    if (u1 <= u1max) {
      const int32_t *ci = (u2 == 1 ? tb.CI1n : tb.CI) + base;
      int32_t m = kInf;
      for (int32_t x = u1; x <= u1max; ++x)
        m = std::min(m, w[x] + ci[x]);
      best = std::min(best, m + (u2 == 1 ? mo1n : mo));
    }
  }
  return best < kInf / 2 ? best : kInf;
}

int32_t Folder::InteriorMin(int32_t i, int32_t j, int t, const int32_t *CB) const {
  const LoopTables tb{&P_, S_.data(), ptype_.data(), CB, CI_.data(), CI1n_.data(), off_.data(), &W_,
                      flags_.bNoGUClosing};
  return InteriorMinOf(tb, i, j, t);
}

// The tables by the same recursions as Decompose spells out (the exhaustive
// tests hold the two together), written as tight loops: the inner pairs of
// interior loops are visited column by column, so that the cells read lie
// side by side in memory.
void Folder::Fill() {
  const uint8_t *S = S_.data();
  const int32_t b = P_.misc[kMultiUnpaired];
  const int32_t *CB = flags_.bNoLP ? CS_.data() : CM_.data();
  for (int32_t j = 0; j < n_; ++j) {
    for (int32_t i = j - 1; i >= 0; --i) {
      const size_t ij = Idx(i, j);
      const int t = ptype_[ij];
      if (t != 0) {
        int32_t cn = kInf;
        if (EndAllowed(i, j)) {
          cn = std::min(RnaEnergy::Hairpin(P_, S, i, j), InteriorMin(i, j, t, CB));
          if (j - i - 1 >= 10) {
            // (i, j) closing a multiloop: FM of i+1..u-1 and FM1 of u..j-1.
            // FM(i+1, u-1) lies at u - 1 - (i + 1) of row i + 1, FM1(u, j-1)
            // at u of column j - 1, for u from i + 6 to j - 5.
            const int32_t *fmr = &FMr_[offR_[static_cast<size_t>(i + 1)]] + 4;
            const int32_t *fm1 = &FM1_[off_[static_cast<size_t>(j - 1)]] + (i + 6);
            const int32_t ml = MinPlus(fmr, fm1, j - 5 - (i + 6) + 1);
            cn = std::min(cn, Add(RnaEnergy::MultiClosing(P_, S, i, j), Cap(ml)));
          }
        }
        int32_t cs = kInf;
        if (CanPair(i + 1, j - 1)) {
          const int32_t s1 = P_.stack[t][Reversed(ptype_[Idx(i + 1, j - 1)])];
          if (Motif(i, j)) {
            const int32_t s2 = Stack(i + 1, j - 1), s3 = Stack(i + 2, j - 2);
            cs = std::min({Add(s1, NS(i + 1, j - 1)), Add(s1 + s2, NS(i + 2, j - 2)),
                           Add(s1 + s2 + s3 + P_.ggucDelta, CM_[Idx(i + 3, j - 3)])});
          } else {
            cs = Add(s1, CM_[Idx(i + 1, j - 1)]);
          }
        }
        cn = Cap(cn);
        CS_[ij] = Cap(cs);
        CM_[ij] = std::min(CS_[ij], cn);
        if (RnaEnergy::GGUCAt(S, n_, i - 1, j + 1) || RnaEnergy::GGUCAt(S, n_, i - 2, j + 2))
          ns_[ij] = cn;
        if (i > 0 && j < n_ - 1 && EndAllowed(i, j)) {
          Bm_[ij] = Cap(Add(CB[ij], MultiBranch(P_, S, i, j)));
          // As the inner pair of a loop, read from inside: 5' base j.
          const int rt = Reversed(t);
          CI_[ij] = Cap(Add(CB[ij], P_.tstacki[rt][S[j + 1]][S[i - 1]]));
          CI1n_[ij] = Cap(Add(CB[ij], P_.tstacki1n[rt][S[j + 1]][S[i - 1]]));
        }
      }
      FM1_[ij] = Cap(std::min(j - 1 > i ? Add(FM1_[Idx(i, j - 1)], b) : kInf, Bm_[ij]));
      int32_t fm = j - 1 > i ? Add(FMr_[IdxR(i, j - 1)], b) : kInf;
      if (j < n_ - 1) {
        const int32_t *bm = &Bm_[off_[static_cast<size_t>(j)]];     // Bm(k, j) at k
        const int32_t *fmr = &FMr_[offR_[static_cast<size_t>(i)]]; // FM(i, x) at x - i
        int32_t k = std::max(i, 1);
        for (; k + 4 <= j && k - 1 <= i; ++k)
          fm = std::min(fm, b * (k - i) + bm[k]);
        if (k + 4 <= j) // from here FM(i, k - 1) may stand before the branch
          fm = std::min(fm, MinPrefixPlus(fmr + (k - 1 - i), bm + k, j - 4 - k + 1, b * (k - i), b));
      }
      FMr_[IdxR(i, j)] = Cap(fm);
    }
    int32_t f5 = kInf;
    ExteriorOptions(0, n_ - 1, j, F5_.data(), [&](int32_t e, bool, const Seg &a, const Seg &c) {
      f5 = std::min(f5, Add(Add(e, Value(a)), Value(c)));
    });
    F5_[static_cast<size_t>(j + 1)] = f5;
  }
}

void Folder::FillExterior(int32_t a, int32_t b, std::vector<int32_t> &F5) const {
  F5.assign(static_cast<size_t>(b - a + 2), 0);
  auto val = [&](const Seg &s) { return s.kind == kF5 ? F5[static_cast<size_t>(s.j - a + 1)] : Value(s); };
  for (int32_t j = a; j <= b; ++j) {
    int32_t f = kInf;
    ExteriorOptions(a, b, j, F5.data(), [&](int32_t e, bool, const Seg &x, const Seg &y) {
      f = std::min(f, Add(Add(e, val(x)), val(y)));
    });
    F5[static_cast<size_t>(j - a + 1)] = f;
  }
}

void Folder::Trace(std::vector<Seg> todo, std::vector<std::pair<int32_t, int32_t>> &pairs, int32_t a, int32_t b,
                   const int32_t *F5) const {
  auto val = [&](const Seg &s) { return s.kind == kF5 ? F5[static_cast<size_t>(s.j - a + 1)] : Value(s); };
  while (!todo.empty()) {
    const Seg s = todo.back();
    todo.pop_back();
    const int32_t target = val(s);
    bool done = false;
    auto pick = [&](int32_t e, bool pair, const Seg &x, const Seg &y) {
      if (done || Add(Add(e, val(x)), val(y)) != target)
        return;
      done = true;
      if (pair)
        pairs.emplace_back(s.i, s.j);
      if (x.kind != kNone)
        todo.push_back(x);
      if (y.kind != kNone)
        todo.push_back(y);
    };
    if (s.kind == kF5)
      ExteriorOptions(a, b, s.j, F5, pick);
    else
      Decompose(s, pick);
  }
}

std::string Folder::Dots(const std::vector<std::pair<int32_t, int32_t>> &pairs, int32_t a, int32_t b) const {
  std::string s(static_cast<size_t>(b - a + 1), '.');
  for (const auto &p : pairs) {
    s[static_cast<size_t>(p.first - a)] = '(';
    s[static_cast<size_t>(p.second - a)] = ')';
  }
  return s;
}

std::string Folder::MfeStructure() const {
  std::vector<std::pair<int32_t, int32_t>> pairs;
  if (n_ > 0)
    Trace({Seg{kF5, 0, n_ - 1}}, pairs, 0, n_ - 1, F5_.data());
  return Dots(pairs, 0, n_ - 1);
}

bool Folder::FoldPiece(int32_t a, int32_t b, int32_t &lEnergy, std::string &sStruct) const {
  if (a < 0 || b >= n_ || b < a)
    return false;
  // A G-U pair at a or a + 1 closing a hairpin takes the special G-U closure
  // here when the Gs before it lie outside the piece; on its own it would not.
  // Where that term is a bonus (it is at usual temperatures), these tables
  // can only be lower than the piece's own, so a traced structure that uses
  // no such hairpin has the same energy alone, is optimal there, and is the
  // one the piece's own trace takes (every option tried before it is still
  // dearer). Only a structure that uses one needs the piece folded itself.
  constexpr uint8_t G = 3;
  auto g = [&](int32_t p) { return p >= 0 && p < n_ && S_[static_cast<size_t>(p)] == G; };
  const bool at0 = g(a) && g(a - 1) && g(a - 2), at1 = g(a + 1) && g(a) && g(a - 1);
  if ((at0 || at1) && P_.misc[kHairpinSpecialGU] > 0)
    return false;
  std::vector<int32_t> F5;
  FillExterior(a, b, F5);
  std::vector<std::pair<int32_t, int32_t>> pairs;
  Trace({Seg{kF5, a, b}}, pairs, a, b, F5.data());
  for (const auto &pq : pairs) {
    const int32_t p = pq.first, q = pq.second;
    if (!((p == a && at0) || (p == a + 1 && at1)))
      continue;
    const bool inner = std::any_of(pairs.begin(), pairs.end(), [p, q](const auto &r) { return r.first > p && r.first < q; });
    if (!inner)
      return false; // a hairpin closed where the bases before it count
  }
  lEnergy = F5.back();
  sStruct = Dots(pairs, a, b);
  return true;
}

std::vector<SubOpt> Folder::Subopt(int32_t lDelta, int32_t lMaxCount) const {
  // A partial structure is its segments still to decompose (a stack) and
  // the pairs fixed so far (a list); both are chains of nodes shared with
  // the state they came from, so a new state costs a node or two instead of
  // copies of both (long sequences have thousands of each).
  struct SegNode {
    Seg seg;
    int32_t below;
  };
  struct PairNode {
    int32_t i, j, before;
  };
  struct State {
    int32_t bound, fixed, todo, pairs;
  };
  std::vector<SegNode> segs;
  std::vector<PairNode> pairNodes;
  std::vector<State> states;
  // Lowest bound first; among equal bounds the newest state, so that a
  // partial structure is finished before its equals are widened.
  auto later = [&](int32_t a, int32_t b) {
    const State &x = states[static_cast<size_t>(a)], &y = states[static_cast<size_t>(b)];
    return x.bound != y.bound ? x.bound > y.bound : a < b;
  };
  std::priority_queue<int32_t, std::vector<int32_t>, decltype(later)> queue(later);
  std::vector<SubOpt> out;
  if (lMaxCount <= 0)
    return out;
  const int32_t limit = Mfe() + std::max(lDelta, 0);
  segs.push_back(SegNode{Seg{kF5, 0, n_ - 1}, -1});
  states.push_back(State{Mfe(), 0, 0, -1});
  queue.push(0);
  constexpr size_t kMaxStates = 4000000; // guards memory on huge ranges
  // A segment's ways of being built that stay within the range, each with
  // its slack over the segment's best (the same in every state that holds
  // the segment), in the order Decompose gives them. A long sequence's
  // suboptimals share most segments, so each is decomposed once.
  struct Option {
    int32_t slack, e;
    bool pair;
    Seg a, c;
  };
  std::unordered_map<uint64_t, std::vector<Option>> known;
  size_t kept = 0; // options held in known; past the budget it starts afresh
  constexpr size_t kMaxKept = 2000000;
  auto OptionsOf = [&](const Seg &s) -> const std::vector<Option> & {
    if (kept > kMaxKept) {
      known.clear();
      kept = 0;
    }
    const uint64_t key = (static_cast<uint64_t>(s.kind) << 56) | (static_cast<uint64_t>(static_cast<uint32_t>(s.i)) << 28) |
                         static_cast<uint64_t>(static_cast<uint32_t>(s.j) + 1);
    const auto found = known.try_emplace(key);
    std::vector<Option> &opts = found.first->second;
    if (found.second) {
      const int32_t best = Value(s);
      Decompose(s, [&](int32_t e, bool pair, const Seg &a, const Seg &c) {
        const int32_t v = Add(Add(e, Value(a)), Value(c));
        if (v < kInf && v - best <= limit - Mfe())
          opts.push_back(Option{v - best, e, pair, a, c});
      });
      kept += opts.size() + 1;
    }
    return opts;
  };
  std::vector<std::pair<int32_t, int32_t>> pairs;
  while (!queue.empty()) {
    const int32_t top = queue.top();
    const State st = states[static_cast<size_t>(top)];
    if (static_cast<int32_t>(out.size()) >= lMaxCount && st.bound > out.back().lEnergy)
      break;
    queue.pop();
    if (st.todo < 0) {
      pairs.clear();
      for (int32_t p = st.pairs; p >= 0; p = pairNodes[static_cast<size_t>(p)].before)
        pairs.emplace_back(pairNodes[static_cast<size_t>(p)].i, pairNodes[static_cast<size_t>(p)].j);
      out.push_back(SubOpt{st.fixed, Dots(pairs, 0, n_ - 1)});
      continue;
    }
    const Seg s = segs[static_cast<size_t>(st.todo)].seg;
    const int32_t below = segs[static_cast<size_t>(st.todo)].below;
    for (const Option &o : OptionsOf(s)) {
      const int32_t bound = st.bound + o.slack;
      if (bound > limit || states.size() >= kMaxStates)
        continue;
      State next{bound, st.fixed + o.e, below, st.pairs};
      if (o.pair) {
        pairNodes.push_back(PairNode{s.i, s.j, st.pairs});
        next.pairs = static_cast<int32_t>(pairNodes.size() - 1);
      }
      for (const Seg &g : {o.a, o.c})
        if (g.kind != kNone) {
          segs.push_back(SegNode{g, next.todo});
          next.todo = static_cast<int32_t>(segs.size() - 1);
        }
      states.push_back(next);
      queue.push(static_cast<int32_t>(states.size() - 1));
    }
  }
  std::stable_sort(out.begin(), out.end(), [](const SubOpt &a, const SubOpt &b) {
    return a.lEnergy != b.lEnergy ? a.lEnergy < b.lEnergy : a.sStruct < b.sStruct;
  });
  if (static_cast<int32_t>(out.size()) > lMaxCount)
    out.resize(static_cast<size_t>(lMaxCount));
  return out;
}

} // namespace RnaFold
