// Profile-against-profile alignment with gap costs that stop growing at a
// given length.
//
// A gap cost of min(open + (k-1) extend, open + (cap-1) extend) is the
// smaller of two affine costs, so each direction has two gap states: one
// with (open, extend) and one with (open + (cap-1) extend, 0). The best of
// the five states in every cell is the optimum under that cost.
//
// Between profiles, a column set against a gap pays the first state's
// costs times the weighted share of its rows that hold a residue (the
// residue-gap pairs it adds, as the column scores count gap rows as 0);
// the capped state keeps its full cost, so it only bounds a long run and
// never makes one cheap because it starts at a thin column. A run at
// either end of the alignment pays the share dEndOpen of the opening.
//
// With bOpenByRows an opening pays only for the rows it opens a gap in: a
// run set in between columns c and c + 1 of a profile is a new gap for the
// rows that hold a residue in both; a row with a gap on either side only
// has its gap made longer. So gaps are cheap to put where the profile has
// them already, and the indels of a family come to lie in few columns
// (divergent coding DNA). Proteins pay whole openings: on simulated
// families that recovered more true pairs, most of all in large and
// divergent ones.
//
// The cap holds between two single sequences. A join in which either side
// is a group has none unless bCapGroups: a run of columns there stands for
// gaps of many lengths in many rows, and a cap on the run would let a
// whole divergent group be set against gaps at the price of two gaps (the
// nucleotides' case). Proteins keep it: their long indels are set against
// whole groups rightly, and without it they lost true pairs.
#include "alignment/KPZAligner.h"

#include <algorithm>
#include <limits>

namespace KPZAligner {

namespace {

constexpr double kNegInf = -1e300;

struct Entry {
  std::uint8_t code;
  double w;
};

// The weighted residue fractions of each column (gap rows count as
// nothing) and the share of the weight whose rows hold a residue.
struct Columns {
  std::vector<std::vector<Entry>> f;
  std::vector<double> occ;
  // inner[c]: the weighted share of the rows with a residue in columns c
  // and c + 1 (the rows a run set in between opens a gap in).
  std::vector<double> inner;
};

Columns Summarise(const Profile &P, std::int32_t K, bool bOpenByRows) {
  const std::int32_t L = P.Length();
  const std::size_t R = P.cols.size();
  double total = 0;
  for (std::size_t r = 0; r < R; ++r) total += P.w.empty() ? 1.0 : P.w[r];
  const double inv = total > 0 ? 1.0 / total : 0.0;
  Columns out;
  out.f.resize(L);
  out.occ.assign(L, 0.0);
  std::vector<double> count(K);
  for (std::int32_t c = 0; c < L; ++c) {
    std::fill(count.begin(), count.end(), 0.0);
    double occ = 0;
    for (std::size_t r = 0; r < R; ++r) {
      const std::uint8_t b = P.cols[r][c];
      if (b == kGap) continue;
      const double w = P.w.empty() ? 1.0 : P.w[r];
      count[b] += w;
      occ += w;
    }
    for (std::int32_t k = 0; k < K; ++k)
      if (count[k] > 0) out.f[c].push_back({static_cast<std::uint8_t>(k), count[k] * inv});
    out.occ[c] = occ * inv;
  }
  out.inner.assign(static_cast<std::size_t>(std::max<std::int32_t>(L, 1)), 1.0);
  for (std::int32_t c = 0; bOpenByRows && c + 1 < L; ++c) {
    double both = 0;
    for (std::size_t r = 0; r < R; ++r)
      if (P.cols[r][c] != kGap && P.cols[r][c + 1] != kGap) both += P.w.empty() ? 1.0 : P.w[r];
    out.inner[c] = both * inv;
  }
  return out;
}

// Traceback bits: source state of S in bits 0-2 (0 D, 1 G1, 2 G2, 3 H1,
// 4 H2), then one "extended" bit per gap state.
enum : std::uint8_t { kG1Ext = 8, kG2Ext = 16, kH1Ext = 32, kH2Ext = 64 };

} // namespace

Profile AlignProfiles(const Profile &X, const Profile &Y, const SubMatrix &M, std::int32_t K, const GapCost &gap) {
  const std::int32_t n = X.Length(), m = Y.Length();
  const Columns cx = Summarise(X, K, gap.bOpenByRows), cy = Summarise(Y, K, gap.bOpenByRows);
  // sy[j][a]: the mean score of letter a against column j of Y.
  std::vector<double> sy(static_cast<std::size_t>(m) * K, 0.0);
  for (std::int32_t j = 0; j < m; ++j)
    for (std::int32_t a = 0; a < K; ++a) {
      double s = 0;
      for (const Entry &e : cy.f[j]) s += e.w * M(a, e.code);
      sy[static_cast<std::size_t>(j) * K + a] = s;
    }
  const bool bGroup = !gap.bCapGroups && (X.rows.size() > 1 || Y.rows.size() > 1);
  const double O = gap.open, E = gap.extend;
  const std::int32_t cap = std::max<std::int32_t>(gap.lCap, 1);
  const double Oend = O * gap.dEndOpen;
  // In a join with a group (bCapGroups aside) the capped states are out of reach.
  const double Ccap = bGroup ? -kNegInf : O + (cap - 1) * E, CcapEnd = bGroup ? -kNegInf : Oend + (cap - 1) * E;

  std::vector<double> Sprev(m + 1), Scur(m + 1), H1(m + 1, kNegInf), H2(m + 1, kNegInf);
  std::vector<std::uint8_t> tb(static_cast<std::size_t>(n) * m);
  // Row 0 and column 0: runs at the start.
  Sprev[0] = 0;
  double G1 = kNegInf, G2 = kNegInf;
  for (std::int32_t j = 1; j <= m; ++j) {
    const double oy = cy.occ[j - 1];
    G1 = std::max(G1 - E * oy, Sprev[j - 1] - Oend * oy);
    G2 = std::max(G2, Sprev[j - 1] - CcapEnd);
    Sprev[j] = std::max(G1, G2);
  }
  double V1 = kNegInf, V2 = kNegInf;
  for (std::int32_t i = 1; i <= n; ++i) {
    const double ox = cx.occ[i - 1];
    V1 = std::max(V1 - E * ox, Sprev[0] - Oend * ox);
    V2 = std::max(V2, Sprev[0] - CcapEnd);
    Scur[0] = std::max(V1, V2);
    // Runs along the last row end the alignment.
    const double Oh = i == n ? Oend : O * cx.inner[i - 1], Ch = i == n ? CcapEnd : Ccap;
    G1 = kNegInf;
    G2 = kNegInf;
    const auto &col = cx.f[i - 1];
    std::uint8_t *row = tb.data() + static_cast<std::size_t>(i - 1) * m;
    for (std::int32_t j = 1; j <= m; ++j) {
      const double *s = sy.data() + static_cast<std::size_t>(j - 1) * K;
      double pair = 0;
      for (const Entry &e : col) pair += e.w * s[e.code];
      const double D = Sprev[j - 1] + pair;
      const double oy = cy.occ[j - 1];
      std::uint8_t bits = 0;
      double v = G1 - E * oy, o = Scur[j - 1] - Oh * oy;
      if (v >= o) bits |= kG1Ext; else v = o;
      G1 = v;
      v = G2;
      o = Scur[j - 1] - Ch;
      if (v >= o) bits |= kG2Ext; else v = o;
      G2 = v;
      // Runs down the last column end the alignment.
      const bool last = j == m;
      v = H1[j] - E * ox;
      o = Sprev[j] - (last ? Oend : O * cy.inner[j - 1]) * ox;
      if (v >= o) bits |= kH1Ext; else v = o;
      H1[j] = v;
      v = H2[j];
      o = Sprev[j] - (last ? CcapEnd : Ccap);
      if (v >= o) bits |= kH2Ext; else v = o;
      H2[j] = v;
      double best = D;
      std::uint8_t src = 0;
      if (G1 > best) { best = G1; src = 1; }
      if (G2 > best) { best = G2; src = 2; }
      if (H1[j] > best) { best = H1[j]; src = 3; }
      if (H2[j] > best) { best = H2[j]; src = 4; }
      Scur[j] = best;
      row[j - 1] = static_cast<std::uint8_t>(bits | src);
    }
    std::swap(Sprev, Scur);
  }

  // Traceback: each step is one column, (i, j) pair, (i, gap) or (gap, j).
  std::vector<std::int8_t> ops; // 0 pair, 1 X column only, 2 Y column only
  ops.reserve(static_cast<std::size_t>(n) + m);
  std::int32_t i = n, j = m;
  int state = 0;
  auto Bits = [&](std::int32_t ci, std::int32_t cj) { return tb[static_cast<std::size_t>(ci - 1) * m + cj - 1]; };
  while (i > 0 && j > 0) {
    const std::uint8_t b = Bits(i, j);
    if (state == 0) {
      const int src = b & 7;
      if (src == 0) {
        ops.push_back(0);
        --i;
        --j;
      } else {
        state = src;
      }
    } else if (state == 1 || state == 2) {
      const bool ext = b & (state == 1 ? kG1Ext : kG2Ext);
      ops.push_back(2);
      --j;
      if (!ext) state = 0;
    } else {
      const bool ext = b & (state == 3 ? kH1Ext : kH2Ext);
      ops.push_back(1);
      --i;
      if (!ext) state = 0;
    }
  }
  for (; i > 0; --i) ops.push_back(1);
  for (; j > 0; --j) ops.push_back(2);
  std::reverse(ops.begin(), ops.end());

  Profile out;
  out.rows = X.rows;
  out.rows.insert(out.rows.end(), Y.rows.begin(), Y.rows.end());
  out.w = X.w.empty() ? std::vector<double>(X.rows.size(), 1.0) : X.w;
  if (Y.w.empty()) out.w.insert(out.w.end(), Y.rows.size(), 1.0);
  else out.w.insert(out.w.end(), Y.w.begin(), Y.w.end());
  const std::size_t L = ops.size();
  out.cols.assign(out.rows.size(), ByteArr(L, kGap));
  std::int32_t xi = 0, yj = 0;
  const std::size_t nx = X.rows.size();
  for (std::size_t c = 0; c < L; ++c) {
    if (ops[c] != 2) {
      for (std::size_t r = 0; r < nx; ++r) out.cols[r][c] = X.cols[r][xi];
      ++xi;
    }
    if (ops[c] != 1) {
      for (std::size_t r = 0; r < Y.rows.size(); ++r) out.cols[nx + r][c] = Y.cols[r][yj];
      ++yj;
    }
  }
  return out;
}

} // namespace KPZAligner
