// Codon-frame gap shifting of pairwise codon alignments: which runs move,
// which way, and which stay, on rows whose answer can be seen by hand.
#include "alignment/mRefineAlign.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

using mRefineAlign::CodonGapShiftMatrix;
using mRefineAlign::ShiftCodonGaps;

std::string Shift(std::string r, const std::string &s) {
  ShiftCodonGaps(r, s, static_cast<std::int32_t>(r.size()), CodonGapShiftMatrix());
  return r;
}

TEST(CodonGapShift, MatrixScoresMatchesTransitionsAndTransversions) {
  const SubMatrix &M = CodonGapShiftMatrix();
  EXPECT_EQ(M.n, 86);
  EXPECT_EQ(M('U', 'U'), 1);
  EXPECT_EQ(M('A', 'G'), -1);
  EXPECT_EQ(M('U', 'C'), -1);
  EXPECT_EQ(M('A', 'C'), -2);
  EXPECT_EQ(M('G', 'U'), -2);
  EXPECT_EQ(M('-', 'A'), 0);
  EXPECT_EQ(M('T', 'T'), 0);
}

struct ShiftCase {
  const char *what, *r, *s, *want;
};

TEST(CodonGapShift, RunsSlideWhereTheMovedResiduesScoreBetter) {
  const ShiftCase cases[] = {
      // Flanked by two identical columns on both sides: stays.
      {"identical flanks", "ACG---UUA", "ACGAAGUUA", "ACG---UUA"},
      // X = 0, Y = 2: only the residues before may move; one of them
      // (the C) gains 2 at the run's last site.
      {"one from before", "GAC---UUC", "GAUCGCUUC", "GA---CUUC"},
      // X = 2, Y = -4: only the residues after may move; two gain 6.
      {"two from after", "AUG---CAC", "AUGCAUGCA", "AUGCA---C"},
      // All gains 0 or negative: stays.
      {"no gain", "GAC---UUC", "GAUGGGUUC", "GAC---UUC"},
      // No run of three gaps: nothing moves, however the scores look.
      {"short gaps", "AU--GCAC-", "AUGCAUGCA", "AU--GCAC-"},
      // Too near the start, or without two sites after the run.
      {"run at site 1", "A---GCAC", "AAUGCAUG", "A---GCAC"},
      {"run at the end", "AUGCA---", "AUGCAUGC", "AUGCA---"},
      {"one site after", "AUGCA---C", "AUGCAUGCA", "AUGCA---C"},
      // Equal positive gains after and before: the run slides right by two.
      {"tie goes right", "AC---CA", "CCAACGC", "ACCA---"},
  };
  for (const auto &c : cases) EXPECT_EQ(Shift(c.r, c.s), c.want) << c.what;
}

TEST(CodonGapShift, LongRunIsWeighedOnceAndLaterRunsSeeEarlierMoves) {
  // A run of six moves once (two from after), not once per triplet.
  EXPECT_EQ(Shift("AUG------CAC", "AUGCAUUUUGCA"), "AUGCA------C");
  // Two runs three residues apart: the first slides right by two, so the
  // site before the C that precedes the second run is now a gap and scores
  // 0 there (X = 0 - 2); the C's column then favours moving the two sites
  // before the run (the gap and the C) to its end.
  EXPECT_EQ(Shift("AUG---CAC---UUAA", "AUGCAUGCAUACUUAA"), "AUGCA------CUUAA");
}

TEST(CodonGapShift, SecondCallShiftsThePartnerAgainstTheShiftedFirst) {
  // The callers shift the first row against the second, then the second
  // against the shifted first.
  std::string a = "AUG---CAC", b = "AUGCAUGCA";
  const auto &M = CodonGapShiftMatrix();
  ShiftCodonGaps(a, b, 9, M);
  ShiftCodonGaps(b, a, 9, M);
  EXPECT_EQ(a, "AUGCA---C");
  EXPECT_EQ(b, "AUGCAUGCA");
}

TEST(CodonGapShift, MovesWriteTheBytesTheyName) {
  const std::string s(12, 'A');
  std::string r = "ABC---DEFGHI";
  mRefineAlign::PullTwoFromAfter(r, s, 3, 5);
  EXPECT_EQ(r, "ABCDE---FGHI");
  r = "ABC---DEFGHI";
  mRefineAlign::PullOneFromAfter(r, s, 3, 5);
  EXPECT_EQ(r, "ABCD---EFGHI");
  r = "ABC---DEFGHI";
  mRefineAlign::PullTwoFromBefore(r, s, 3, 5);
  EXPECT_EQ(r, "A---BCDEFGHI");
  r = "ABC---DEFGHI";
  mRefineAlign::PullOneFromBefore(r, s, 3, 5);
  EXPECT_EQ(r, "AB---CDEFGHI");
}

TEST(CodonGapShift, BytesOutsideTheMatrixAndShortRowsAreRefused) {
  std::string r = "AUG---CAC";
  const std::string low = "aug---cac";
  EXPECT_EQ(TestSupport::ErrNum([&] { ShiftCodonGaps(r, low, 9, CodonGapShiftMatrix()); }), 9);
  EXPECT_EQ(TestSupport::ErrNum([&] { ShiftCodonGaps(r, "AUG", 9, CodonGapShiftMatrix()); }), 9);
}

} // namespace
