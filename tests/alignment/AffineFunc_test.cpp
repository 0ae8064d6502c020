// The affine-gap pairwise aligner: scores and alignments against EMBOSS
// needle, the tie and border rules, the short path and its failures.
#include "alignment/AffineFunc.h"

#include "AlignTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using AffineFunc::AlignPairAffine;

// A small matrix over four codes.
SubMatrix Small(std::int32_t diag, std::int32_t off) {
  SubMatrix m(4);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) m(r, c) = r == c ? diag : off;
  return m;
}

struct Result {
  ByteArr a, b;
  std::int32_t len = -1, score = 0;
};

Result Align(ByteArr a, ByteArr b, std::int32_t go, std::int32_t ge, const SubMatrix &m, bool bEndGap = true,
             bool bOut = true) {
  Result r;
  AlignPairAffine(a, b, static_cast<std::int32_t>(a.size()), static_cast<std::int32_t>(b.size()), go, ge, m, bEndGap,
                  bOut, r.len, r.score, '-');
  r.a = a;
  r.b = b;
  return r;
}

std::string ToU(std::string s) {
  for (char &c : s)
    if (c == 'T') c = 'U';
  return s;
}

TEST(AffineAlignment, MatchesNeedleScoresAndUniqueAlignments) {
  const std::map<std::string, std::string> kMatrix = {
      {"EBLOSUM62", "Blosum62"}, {"EPAM250", "Pam250"}, {"EBLOSUM45", "Blosum45"}, {"EDNAFULL", "Standard IUB"}};
  const auto rows = AlignTest::ReadTsv(AlignTest::DataPath("needle_cases.tsv"));
  ASSERT_GE(rows.size(), 5u);
  for (const auto &f : rows) {
    SCOPED_TRACE(f[0]);
    std::string sCode;
    const SubMatrix m = AlignTest::ShippedMatrix(kMatrix.at(f[1]), sCode);
    ASSERT_GT(m.n, 0);
    const std::int32_t go = std::stoi(f[2]), ge = std::stoi(f[3]);
    const ByteArr a = AffineFunc::CodeSeq(f[4], sCode), b = AffineFunc::CodeSeq(f[5], sCode);
    const auto r = Align(a, b, go, ge, m);
    EXPECT_EQ(r.score, static_cast<std::int32_t>(std::stod(f[6])));
    EXPECT_EQ(AffineFunc::ScoreAlignedPair(r.a, r.b, go, ge, m, true, '-'), r.score);
    EXPECT_EQ(Align(a, b, go, ge, m, true, false).score, r.score);
    if (f[7] == "1") {
      EXPECT_EQ(AffineFunc::DecodeSeq(r.a, sCode, '-'), ToU(f[8]));
      EXPECT_EQ(AffineFunc::DecodeSeq(r.b, sCode, '-'), ToU(f[9]));
    }
  }
}

TEST(AffineAlignment, GapRunsCostOpenPlusExtensions) {
  const SubMatrix m = Small(10, -100);
  // A run of 4 inside: 8 matches and 13 for the run.
  EXPECT_EQ(Align({0, 1, 2, 3, 0, 1, 2, 3}, {0, 1, 2, 3, 3, 3, 3, 3, 0, 1, 2, 3}, 10, 1, m).score, 80 - 13);
  // A leading run of 4: charged with end gaps, free without.
  EXPECT_EQ(Align({0, 1, 2}, {3, 3, 3, 3, 0, 1, 2}, 10, 1, m).score, 30 - 13);
  EXPECT_EQ(Align({0, 1, 2}, {3, 3, 3, 3, 0, 1, 2}, 10, 1, m, false).score, 30);
  // A trailing run of 4 is always charged.
  EXPECT_EQ(Align({0, 1, 2}, {0, 1, 2, 3, 3, 3, 3}, 10, 1, m, false).score, 30 - 13);
  EXPECT_EQ(Align({0, 1, 2}, {0, 1, 2, 3, 3, 3, 3}, 10, 1, m, true).score, 30 - 13);
}

TEST(AffineAlignment, IdenticalSequencesAlignWithoutGaps) {
  const SubMatrix m = Small(7, -3);
  const auto r = Align({0, 1, 2, 3, 3, 2}, {0, 1, 2, 3, 3, 2}, 10, 1, m);
  EXPECT_EQ(r.score, 42);
  EXPECT_EQ(r.a, (ByteArr{0, 1, 2, 3, 3, 2}));
  EXPECT_EQ(r.b, r.a);
}

TEST(AffineAlignment, TiesPreferGapInFirstSequenceAndExtendRuns) {
  // Everything scores 0: every cell ties, the gap in A is taken and every
  // run is extended, so B ends up wholly after A.
  const auto r = Align({0, 1, 2}, {3, 2, 1, 0}, 0, 0, Small(0, 0));
  EXPECT_EQ(r.score, 0);
  EXPECT_EQ(r.a, (ByteArr{0, 1, 2, '-', '-', '-', '-'}));
  EXPECT_EQ(r.b, (ByteArr{'-', '-', '-', 3, 2, 1, 0}));
}

TEST(AffineAlignment, GapAfterLeadingGapOfOtherSequencePaysOpen) {
  // 111---000 against ---222000: the second run opens a gap of its own.
  SubMatrix m = Small(10, -100);
  const auto r = Align({1, 1, 1, 0, 0, 0}, {2, 2, 2, 0, 0, 0}, 10, 1, m);
  EXPECT_EQ(r.score, 30 - 12 - 12);
  EXPECT_EQ(AffineFunc::ScoreAlignedPair(r.a, r.b, 10, 1, m, true, '-'), r.score);
}

TEST(AffineAlignment, ReturnedScoreIsScoreOfReturnedAlignment) {
  std::mt19937 rng(7);
  const SubMatrix m = Small(5, -4);
  for (int t = 0; t < 300; ++t) {
    ByteArr a(3 + rng() % 12), b(3 + rng() % 12);
    for (auto &x : a) x = rng() % 4;
    for (auto &x : b) x = rng() % 4;
    const std::int32_t go = rng() % 12, ge = rng() % 4;
    const bool bEnd = rng() % 2;
    const auto r = Align(a, b, go, ge, m, bEnd);
    auto Show = [](const ByteArr &x) {
      std::string s;
      for (auto c : x) s += c == '-' ? '-' : static_cast<char>('0' + c);
      return s;
    };
    ASSERT_EQ(AffineFunc::ScoreAlignedPair(r.a, r.b, go, ge, m, bEnd, '-'), r.score)
        << Show(r.a) << " / " << Show(r.b) << " go " << go << " ge " << ge << " end " << bEnd;
    ASSERT_EQ(r.len, static_cast<std::int32_t>(r.a.size()));
    ByteArr ra, rb;
    for (auto x : r.a)
      if (x != '-') ra.push_back(x);
    for (auto x : r.b)
      if (x != '-') rb.push_back(x);
    ASSERT_EQ(ra, a);
    ASSERT_EQ(rb, b);
  }
}

TEST(AffineAlignment, WithoutAlignmentArraysStayAsTheyWere) {
  ByteArr a{0, 1, 2, 3}, b{0, 2, 3};
  std::int32_t len = -7, score = 0;
  AlignPairAffine(a, b, 4, 3, 10, 1, Small(5, -4), true, false, len, score, '-');
  EXPECT_EQ(len, -7);
  EXPECT_EQ(a, (ByteArr{0, 1, 2, 3}));
  EXPECT_EQ(b, (ByteArr{0, 2, 3}));
}

struct ShortCase {
  const char *what;
  ByteArr s, l;
  ByteArr wantS, wantL;
  std::int32_t score;
};

TEST(AffineAlignment, ShortPathArrangements) {
  // Scores: equal codes 10, codes 0 and 1 score 6 together, others -5.
  SubMatrix m = Small(10, -5);
  m(0, 1) = m(1, 0) = 6;
  const std::uint8_t g = '-';
  const std::vector<ShortCase> cases = {
      {"1 against 1", {2}, {3}, {2}, {3}, -5},
      {"1 placed first when the first pair scores better", {0}, {0, 2, 3, 1}, {0, g, g, g}, {0, 2, 3, 1}, 10 - 12},
      {"1 placed last on a tie", {2}, {3, 0, 1}, {g, g, 2}, {3, 0, 1}, -5 - 11},
      {"2 against 1: the long one grows", {0, 3}, {0}, {0, 3}, {0, g}, 10 - 10},
      {"2 against 1: gap first on a tie", {2, 2}, {3}, {2, 2}, {g, 3}, -5 - 10},
      {"2 against 2 never gaps", {0, 2}, {2, 0}, {0, 2}, {2, 0}, -10},
      {"2 at the start", {0, 1}, {0, 1, 2, 3}, {0, 1, g, g}, {0, 1, 2, 3}, 20 - 11},
      {"2 at the end", {2, 3}, {0, 1, 2, 3}, {g, g, 2, 3}, {0, 1, 2, 3}, 20 - 11},
      {"split wins a tie with the start", {0, 3}, {0, 3, 2, 3}, {0, g, g, 3}, {0, 3, 2, 3}, 20 - 11},
      {"end wins a tie with the start", {0, 0}, {3, 0, 2, 2, 0, 3}, {g, g, g, g, 0, 0}, {3, 0, 2, 2, 0, 3}, 5 - 13},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    // Through the aligner: the short one may be either argument.
    const auto r = Align(c.s, c.l, 10, 1, m);
    EXPECT_EQ(r.a, c.wantS);
    EXPECT_EQ(r.b, c.wantL);
    EXPECT_EQ(r.score, c.score);
    const auto q = Align(c.l, c.s, 10, 1, m);
    if (c.l.size() > 2) {
      EXPECT_EQ(q.a, c.wantL);
      EXPECT_EQ(q.b, c.wantS);
    }
    EXPECT_EQ(q.score, c.score);
  }
  // The short path rewrites the arrays even without the alignment asked.
  ByteArr s{0}, l{0, 2, 3};
  std::int32_t len = 0, score = 0;
  AlignPairAffine(s, l, 1, 3, 10, 1, m, true, false, len, score, g);
  EXPECT_EQ(s, (ByteArr{0, g, g}));
  EXPECT_EQ(len, 3);
}

TEST(AffineAlignment, RefusesCodesOutsideMatrixAndScoreOverflow) {
  EXPECT_EQ(TestSupport::ErrNum([] { Align({0, 1, 7}, {0, 1, 2}, 1, 1, Small(1, 0)); }), ErrHandler::errSubscript);
  SubMatrix big = Small(1'000'000'000, 0);
  EXPECT_EQ(TestSupport::ErrNum([&] { Align({0, 0, 0}, {0, 0, 0}, 1, 1, big); }), ErrHandler::errOverflow);
}

TEST(LetterCoding, UnknownLettersScoreAsAlphabetUnknownNeverAsFirstLetter) {
  const std::string aa = mKPZ::kAACode, nuc = mKPZ::kNucCode;
  // J and O are no amino acids of the alphabet: they become X, not A.
  EXPECT_EQ(AffineFunc::CodeSeq("AJO*", aa), (ByteArr{0, 22, 22, 22}));
  // T scores as U; '?' as N; gaps are left out.
  EXPECT_EQ(AffineFunc::CodeSeq("AC-GT?u", nuc), (ByteArr{0, 1, 2, 3, 14, 3}));
  // Threonine stays threonine in protein data.
  EXPECT_EQ(AffineFunc::CodeSeq("T", aa), (ByteArr{16}));
  // An alphabet without an unknown letter refuses the letter.
  EXPECT_EQ(TestSupport::ErrNum([] { AffineFunc::CodeSeq("AB", "ARNDCQEGHILKMFPSTWYV"); }), ErrHandler::errOwnCheck);
}

} // namespace
