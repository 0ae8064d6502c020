// Anchor selection and the alignment of a pair around fixed anchors.
#include "alignment/mBlastAnchoredPairwiseAlign.h"

#include "alignment/UnalignedPairs.h"
#include "seqdata/mAACod.h"

#include <gtest/gtest.h>

namespace {

using mBlastAnchoredPairwiseAlign::BlastAnchorData;

// Identity +5, mismatch -4 over the letters ACGU (codes 0..3).
SubMatrix Simple() {
  SubMatrix m(4);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) m(r, c) = r == c ? 5 : -4;
  return m;
}

ByteArr Codes(const std::string &s) {
  ByteArr b;
  for (char c : s) b.push_back(static_cast<std::uint8_t>(std::string("ACGU").find(c)));
  return b;
}

std::string Letters(const ByteArr &b) {
  std::string s;
  for (auto c : b) s += c == 45 ? '-' : "ACGU"[c];
  return s;
}

struct Rows {
  std::string a, b;
};

Rows Align(const std::string &x, const std::string &y, const BlastAnchorData &an) {
  ByteArr A = Codes(x), B = Codes(y);
  std::int32_t L = 0, score = 0;
  EXPECT_TRUE(mBlastAnchoredPairwiseAlign::AlignPairAnchored(A, B, static_cast<std::int32_t>(x.size()),
                                                             static_cast<std::int32_t>(y.size()), 10, 1, Simple(), an,
                                                             L, score, 45));
  EXPECT_EQ(static_cast<std::size_t>(L), A.size());
  return {Letters(A), Letters(B)};
}

BlastAnchorData Anchors(std::initializer_list<std::array<std::int32_t, 4>> hits) {
  BlastAnchorData d;
  for (const auto &h : hits) d.Add(h[0], h[1], h[2], h[3]);
  return d;
}

TEST(AnchorSelection, TrimsDropsAndChains) {
  // b ends three positions inside the longer a: it loses its last four.
  auto d = Anchors({{10, 29, 10, 29}, {3, 13, 3, 13}});
  mBlastAnchoredPairwiseAlign::SelectAnchors(d);
  ASSERT_EQ(d.lNumHSP, 2);
  EXPECT_EQ(d.QStart, (std::vector<std::int32_t>{3, 10}));
  EXPECT_EQ(d.QEnd, (std::vector<std::int32_t>{9, 29}));
  EXPECT_EQ(d.SEnd, (std::vector<std::int32_t>{9, 29}));
  EXPECT_EQ(d.HSPLen, (std::vector<std::int32_t>{7, 20}));
  // j = 5: b is dropped.
  d = Anchors({{10, 29, 10, 29}, {1, 15, 1, 15}});
  mBlastAnchoredPairwiseAlign::SelectAnchors(d);
  EXPECT_EQ(d.lNumHSP, 1);
  // b starts two positions before a ends and reaches beyond: its first
  // three go, on both sequences.
  d = Anchors({{0, 19, 0, 19}, {17, 26, 39, 48}});
  mBlastAnchoredPairwiseAlign::SelectAnchors(d);
  ASSERT_EQ(d.lNumHSP, 2);
  EXPECT_EQ(d.QStart[1], 20);
  EXPECT_EQ(d.SStart[1], 42);
  EXPECT_EQ(d.HSPLen[1], 7);
  // Crossed order: the later one on the first sequence lies earlier on the
  // second and is dropped by the chain.
  d = Anchors({{0, 19, 50, 69}, {30, 39, 0, 9}});
  mBlastAnchoredPairwiseAlign::SelectAnchors(d);
  ASSERT_EQ(d.lNumHSP, 1);
  EXPECT_EQ(d.QStart[0], 0);
  // One hit stays as it is.
  d = Anchors({{5, 9, 7, 11}});
  mBlastAnchoredPairwiseAlign::SelectAnchors(d);
  EXPECT_EQ(d.QStart, std::vector<std::int32_t>{5});
}

TEST(AnchoredAlignment, HandMadePair) {
  // No anchors: the affine aligner's alignment of the whole pair.
  Rows r = Align("ACGUACGU", "ACGACGU", BlastAnchorData());
  EXPECT_EQ(Letters(Codes(r.a)).size(), r.b.size());
  // One anchor over both sequences: the rows are the sequences.
  r = Align("ACGUAC", "ACGUAC", Anchors({{0, 5, 0, 5}}));
  EXPECT_EQ(r.a, "ACGUAC");
  EXPECT_EQ(r.b, "ACGUAC");
  // Anchor at 0 of the first, 3 of the second: three leading gaps face the
  // second sequence's first residues.
  r = Align("ACGUACG", "GGGACGUACG", Anchors({{0, 6, 3, 9}}));
  EXPECT_EQ(r.a, "---ACGUACG");
  EXPECT_EQ(r.b, "GGGACGUACG");
  // Adjacent anchors stand side by side; two residues between two anchors
  // in the first sequence only face two gaps right after the first anchor.
  r = Align("AAAACCCC", "AAAACCCC", Anchors({{0, 3, 0, 3}, {4, 7, 4, 7}}));
  EXPECT_EQ(r.a, "AAAACCCC");
  r = Align("AAAAGGCCCC", "AAAACCCC", Anchors({{0, 3, 0, 3}, {6, 9, 4, 7}}));
  EXPECT_EQ(r.a, "AAAAGGCCCC");
  EXPECT_EQ(r.b, "AAAA--CCCC");
  // A mismatched stretch of one residue against one between anchors is
  // aligned, not gapped; the anchors hold even where a free alignment would
  // shift them.
  r = Align("ACGUUGCA", "ACGUAGCA", Anchors({{0, 3, 0, 3}, {5, 7, 5, 7}}));
  EXPECT_EQ(r.a, "ACGUUGCA");
  EXPECT_EQ(r.b, "ACGUAGCA");
  r = Align("GGGGAAAACCCC", "AAAAGGGGCCCC", Anchors({{4, 7, 0, 3}}));
  EXPECT_EQ(r.a, "GGGGAAAA----CCCC");
  EXPECT_EQ(r.b, "----AAAAGGGGCCCC");
  // Trailing residues of one sequence only.
  r = Align("ACGUAAA", "ACGU", Anchors({{0, 3, 0, 3}}));
  EXPECT_EQ(r.a, "ACGUAAA");
  EXPECT_EQ(r.b, "ACGU---");
  // Anchors that do not fit the pair are not used.
  r = Align("ACGU", "ACGU", Anchors({{0, 9, 0, 9}}));
  EXPECT_EQ(r.a, "ACGU");
}

TEST(AnchoredAlignment, PairLoopUsesAndReleasesTheStore) {
  // Identical sequences, anchored out of register: the anchors win over
  // the identity the free alignment finds.
  const std::vector<std::string> seqs = {"ACGUACGU", "ACGUACGU"};
  const std::vector<std::int32_t> len = {8, 8};
  UnalignedPairs::Scoring sc{10, 1, "ACGU", Simple()};
  std::string rowI, rowJ;
  auto run = [&](bool bAnchored) {
    UnalignedPairs::ForEachPair(seqs, 2, len, UnalignedPairs::Mode::AminoAcid, sc, tGenCode, nullptr,
                                [&](std::int64_t, std::int32_t, std::int32_t, const std::string &a,
                                    const std::string &b) {
                                  rowI = a;
                                  rowJ = b;
                                },
                                bAnchored);
  };
  mBlastAnchoredPairwiseAlign::SetAnchors({Anchors({{0, 3, 4, 7}})});
  run(true);
  // Sequence 1 (the pair's second) comes first in the loop's rows.
  EXPECT_EQ(rowJ, "----ACGUACGU");
  EXPECT_EQ(rowI, "ACGUACGU----");
  EXPECT_EQ(mBlastAnchoredPairwiseAlign::AnchorsFor(2), nullptr); // released
  run(true);
  EXPECT_EQ(rowJ, "ACGUACGU"); // no store: aligned whole
}

} // namespace
