// Anchor store, anchor selection and the anchored alignment of a pair.
#include "alignment/mBlastAnchoredPairwiseAlign.h"

#include <algorithm>
#include <numeric>

namespace mBlastAnchoredPairwiseAlign {

std::vector<BlastAnchorData> tBlastAnchor;
std::int64_t lNumAnchorPair = 0;

namespace {

std::mutex gStoreMutex;

struct Hit {
  std::int32_t len, qs, qe, ss, se;
};

std::vector<Hit> Hits(const BlastAnchorData &d) {
  std::vector<Hit> h(static_cast<std::size_t>(d.lNumHSP));
  for (std::size_t i = 0; i < h.size(); ++i) h[i] = {d.HSPLen[i], d.QStart[i], d.QEnd[i], d.SStart[i], d.SEnd[i]};
  return h;
}

void Store(const std::vector<Hit> &h, BlastAnchorData &d) {
  d = BlastAnchorData();
  for (const Hit &x : h) {
    d.HSPLen.push_back(x.len);
    d.QStart.push_back(x.qs);
    d.QEnd.push_back(x.qe);
    d.SStart.push_back(x.ss);
    d.SEnd.push_back(x.se);
  }
  d.lNumHSP = static_cast<std::int32_t>(h.size());
}

// One trimming pass over the first (bSecond false) or the second sequence.
void TrimPass(std::vector<Hit> &h, bool bSecond) {
  auto st = [bSecond](Hit &x) -> std::int32_t & { return bSecond ? x.ss : x.qs; };
  auto en = [bSecond](Hit &x) -> std::int32_t & { return bSecond ? x.se : x.qe; };
  const std::size_t c = h.size();
  for (std::size_t a = 0; a + 1 < c; ++a) {
    if (h[a].len <= 0) continue;
    for (std::size_t b = a + 1; b < c; ++b) {
      if (h[b].len <= 0) continue;
      const std::int32_t j = en(h[b]) - st(h[a]);
      if (j < 0) continue;
      if (j <= 4) {
        h[b].qe -= j + 1;
        h[b].se -= j + 1;
        h[b].len -= j + 1;
      } else if (en(h[a]) < en(h[b])) {
        const std::int32_t m = en(h[a]) - st(h[b]);
        if (m < 0) continue;
        if (m <= 4) {
          h[b].qs += m + 1;
          h[b].ss += m + 1;
          h[b].len -= m + 1;
        } else {
          h[b].len = 0;
        }
      } else {
        h[b].len = 0;
      }
    }
  }
}

void Compact(std::vector<Hit> &h) {
  std::vector<Hit> out;
  for (std::size_t i = 0; i < h.size(); ++i)
    if (i == 0 || h[i].len > 0) out.push_back(h[i]);
  h.swap(out);
}

// Appends bytes of s from `from` (count n) to row r at column p.
void Put(ByteArr &row, std::int32_t p, const ByteArr &s, std::int32_t from, std::int32_t n) {
  std::copy(s.begin() + from, s.begin() + from + n, row.begin() + p);
}

} // namespace

void BlastAnchorData::Add(std::int32_t qs, std::int32_t qe, std::int32_t ss, std::int32_t se) {
  HSPLen.push_back(qe - qs + 1);
  QStart.push_back(qs);
  QEnd.push_back(qe);
  SStart.push_back(ss);
  SEnd.push_back(se);
  lNumHSP = static_cast<std::int32_t>(HSPLen.size());
}

void SetAnchors(std::vector<BlastAnchorData> store) {
  std::lock_guard<std::mutex> lock(gStoreMutex);
  tBlastAnchor = std::move(store);
  lNumAnchorPair = static_cast<std::int64_t>(tBlastAnchor.size());
}

const std::vector<BlastAnchorData> *AnchorsFor(std::int32_t n) {
  std::lock_guard<std::mutex> lock(gStoreMutex);
  const std::int64_t want = n < 2 ? 0 : static_cast<std::int64_t>(n) * (n - 1) / 2;
  return want > 0 && lNumAnchorPair == want && static_cast<std::int64_t>(tBlastAnchor.size()) == want ? &tBlastAnchor
                                                                                                       : nullptr;
}

void ReleaseAnchors() {
  std::lock_guard<std::mutex> lock(gStoreMutex);
  tBlastAnchor.clear();
  tBlastAnchor.shrink_to_fit();
  lNumAnchorPair = 0;
}

void SelectAnchors(BlastAnchorData &d) {
  if (d.lNumHSP < 2) return;
  std::vector<Hit> h = Hits(d);
  std::stable_sort(h.begin(), h.end(), [](const Hit &a, const Hit &b) { return a.len > b.len; });
  TrimPass(h, false);
  Compact(h);
  TrimPass(h, true);
  Compact(h);
  std::stable_sort(h.begin(), h.end(), [](const Hit &a, const Hit &b) { return a.qs < b.qs; });
  std::vector<Hit> chain;
  for (const Hit &x : h)
    if (chain.empty() || x.ss > chain.back().se) chain.push_back(x);
  Store(chain, d);
}

bool AlignPairAnchored(ByteArr &A, ByteArr &B, std::int32_t lLenA, std::int32_t lLenB, std::int32_t GapOpen,
                       std::int32_t GapExtend, const SubMatrix &SubMat, const BlastAnchorData &an,
                       std::int32_t &lAlnLen, std::int32_t &lScore, std::uint8_t GapChar) {
  const std::int32_t c = an.lNumHSP;
  // Anchors that do not fit the pair (another set of sequences) are not
  // used: the pair is then aligned whole.
  bool bFit = c > 0;
  for (std::int32_t i = 0; bFit && i < c; ++i)
    bFit = an.HSPLen[i] > 0 && an.QStart[i] >= 0 && an.SStart[i] >= 0 && an.QEnd[i] < lLenA && an.SEnd[i] < lLenB &&
           an.QEnd[i] - an.QStart[i] + 1 == an.HSPLen[i] && an.SEnd[i] - an.SStart[i] + 1 == an.HSPLen[i] &&
           (i == 0 || (an.QStart[i] > an.QEnd[i - 1] && an.SStart[i] > an.SEnd[i - 1]));
  if (!bFit) {
    AffineFunc::AlignPairAffine(A, B, lLenA, lLenB, GapOpen, GapExtend, SubMat, true, true, lAlnLen, lScore, GapChar);
    return true;
  }
  ByteArr r1(static_cast<std::size_t>(lLenA + lLenB + 20), GapChar), r2(r1);
  std::int32_t p = 0;
  // A stretch of x residues of A from a0 against y of B from b0, aligned
  // globally with its ends charged: the stretch starts right at the anchor
  // before it, as the anchors fix the alignment there.
  auto Stretch = [&](std::int32_t a0, std::int32_t x, std::int32_t b0, std::int32_t y) {
    ByteArr sa(A.begin() + a0, A.begin() + a0 + x), sb(B.begin() + b0, B.begin() + b0 + y);
    std::int32_t L = 0;
    AffineFunc::AlignPairAffine(sa, sb, x, y, GapOpen, GapExtend, SubMat, true, true, L, lScore, GapChar);
    Put(r1, p, sa, 0, L);
    Put(r2, p, sb, 0, L);
    p += L;
  };
  auto Anchor = [&](std::int32_t i) {
    Put(r1, p, A, an.QStart[i], an.HSPLen[i]);
    Put(r2, p, B, an.SStart[i], an.HSPLen[i]);
    p += an.HSPLen[i];
  };
  // Leading part.
  const std::int32_t a = an.QStart[0], b = an.SStart[0];
  if (a > 0 && b > 0) {
    Stretch(0, a, 0, b);
  } else if (a > 0) {
    Put(r1, 0, A, 0, a);
    p = a;
  } else if (b > 0) {
    Put(r2, 0, B, 0, b);
    p = b;
  }
  Anchor(0);
  // Between anchors.
  for (std::int32_t i = 1; i < c; ++i) {
    const std::int32_t d = an.QStart[i] - an.QEnd[i - 1] - 1, e = an.SStart[i] - an.SEnd[i - 1] - 1;
    if (d > 0 && e > 0) {
      Stretch(an.QEnd[i - 1] + 1, d, an.SEnd[i - 1] + 1, e);
    } else if (d > 0) {
      Put(r1, p, A, an.QEnd[i - 1] + 1, d);
      p += d;
    } else if (e > 0) {
      Put(r2, p, B, an.SEnd[i - 1] + 1, e);
      p += e;
    }
    Anchor(i);
  }
  // Trailing part.
  const std::int32_t ta = lLenA - an.QEnd[c - 1] - 1, tb = lLenB - an.SEnd[c - 1] - 1;
  if (ta > 0 && tb > 0) {
    Stretch(an.QEnd[c - 1] + 1, ta, an.SEnd[c - 1] + 1, tb);
  } else if (ta > 0) {
    Put(r1, p, A, an.QEnd[c - 1] + 1, ta);
    p += ta;
  } else if (tb > 0) {
    Put(r2, p, B, an.SEnd[c - 1] + 1, tb);
    p += tb;
  }
  r1.resize(static_cast<std::size_t>(p));
  r2.resize(static_cast<std::size_t>(p));
  A.swap(r1);
  B.swap(r2);
  lAlnLen = p;
  return true;
}

} // namespace mBlastAnchoredPairwiseAlign
