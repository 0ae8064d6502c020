// Sum-of-pairs scores of existing alignments, with the scores worked out by
// hand under the shipped IUB matrix (match 5, mismatch -4) and BLOSUM62.
#include "alignment/AffineFunc.h"

#include "AlignTestSupport.h"
#include "TestSupport.h"
#include "platform/Progress.h"
#include "util/StrUtil.h"

#include <gtest/gtest.h>

namespace {

struct SpCase {
  const char *what;
  std::vector<std::string> seqs;
  bool bIgnoreTrailing;
  std::int32_t total;
};

std::int32_t Eval(const std::vector<std::string> &seqs, bool bIgnore, const std::string &sMatrix = "Standard IUB",
                  std::int32_t go = 10, std::int32_t ge = 1, bool bStopLetter = false) {
  std::string sCode;
  SubMatrix m = AlignTest::ShippedMatrix(sMatrix, sCode);
  if (bStopLetter) {
    std::vector<std::int32_t> tri;
    mKPZ::GetAASubMatCol(7, true, sCode, tri);
    m = AlignTest::Square(tri, 24);
  }
  std::vector<std::string> names(seqs.size());
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = "s" + std::to_string(i);
  std::string sOut = "untouched";
  const auto t = AffineFunc::EvalMSA1Set(seqs, names, static_cast<std::int32_t>(seqs.size()),
                                         static_cast<std::int32_t>(seqs[0].size()), false, go, ge, sCode,
                                         static_cast<std::int32_t>(sCode.size()), m, sMatrix, false, sOut, bIgnore);
  EXPECT_EQ(sOut, "untouched");
  return t;
}

TEST(SumOfPairs, PairScoresWorkedOutByHand) {
  const std::vector<SpCase> cases = {
      {"one gap of 1", {"ACGU", "AC-U"}, false, 5 + 5 + 5 - 10},
      {"two-gap columns neither break nor lengthen a run", {"A--CU", "AG-CU"}, false, 5 - 10 + 5 + 5},
      {"three leading gaps counted", {"---ACG", "UUUACG"}, false, 15 - 12},
      {"T scores as U", {"ACGT", "ACGU"}, false, 20},
      {"? . and letters outside the alphabet are gaps", {"A?C", "AGC", "A.C"}, false, 0 + 10 + 0},
      {"X outside the nucleotide alphabet is a gap", {"AXC", "AGC"}, false, 0},
      {"trailing gaps ignored: only the shared span", {"--ACGU", "ACGU--"}, true, -4 - 4},
      {"trailing gaps ignored: spans that do not overlap", {"AC----", "----GU"}, true, 0},
      {"trailing gaps ignored: an open run at the end is free", {"ACGU-", "AC--A"}, true, 10},
      {"trailing gaps counted: both open runs charged", {"ACGU-", "AC--A"}, false, 10 - 11 - 10},
      {"an all-gap row takes part in no pair", {"ACGU", "----", "ACGU"}, false, 20},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Eval(c.seqs, c.bIgnoreTrailing), c.total);
  }
}

TEST(SumOfPairs, StopLetterScoredByRuleOrByMatrix) {
  // BLOSUM62 over 23 letters: A-A 4, C-C 9, '*' pairs +20 or -20.
  EXPECT_EQ(Eval({"A*C", "A*C"}, false, "Blosum62"), 4 + 20 + 9);
  EXPECT_EQ(Eval({"A*C", "AWC"}, false, "Blosum62"), 4 - 20 + 9);
  // With '*' in the alphabet the matrix scores it (*-* 1, *-W -4).
  EXPECT_EQ(Eval({"A*C", "A*C"}, false, "Blosum62", 10, 1, true), 4 + 1 + 9);
  EXPECT_EQ(Eval({"A*C", "AWC"}, false, "Blosum62", 10, 1, true), 4 - 4 + 9);
}

TEST(SumOfPairs, ReportTableAndScheme) {
  std::string sCode;
  const SubMatrix m = AlignTest::ShippedMatrix("Standard IUB", sCode);
  const std::vector<std::string> seqs = {"ACGU", "AC-U", "----"};
  const std::vector<std::string> names = {"seq1", "longname1", "s3"};
  std::string sOut;
  const auto total = AffineFunc::EvalMSA1Set(seqs, names, 3, 4, true, 10, 1, sCode, 15, m, "Standard IUB", false,
                                             sOut, false);
  EXPECT_EQ(total, 5);
  const std::string rule(44, '=');
  const std::string want = "OTU1      OTU2          L1    L2       Score\r\n" + rule + "\r\n" +
                           "longname1 seq1           3     4           5\r\n" + rule + "\r\n" +
                           "Sum of pairwise aln. score                 5\r\n" +
                           "\r\n\r\nScoring scheme used\r\n\r\nGap Open:      10\r\nGap Extension: 1\r\n\r\n"
                           "Match/Mismatch matrix:\r\n\r\n";
  ASSERT_GE(sOut.size(), want.size());
  EXPECT_EQ(sOut.substr(0, want.size()), want);
  EXPECT_NE(sOut.find("U"), std::string::npos);

  // With the pairwise matrix the distance-matrix text comes first.
  std::string sOut2;
  AffineFunc::EvalMSA1Set(seqs, names, 3, 4, true, 10, 1, sCode, 15, m, "", true, sOut2, false);
  EXPECT_EQ(sOut2.find("\r\n3\r\n"), 0u);
  EXPECT_NE(sOut2.find(want), std::string::npos);
}

TEST(SumOfPairs, ManyFilesTableListsUnreadableFiles) {
  TestSupport::ScratchDir dir;
  const std::string good = dir.Write("good.fas", ">a\nACGT\n>b\nAC-T\n>c\nAC?T\n");
  const std::string bad = dir / "missing.fas";
  std::string sCode;
  const SubMatrix m = AlignTest::ShippedMatrix("Standard IUB", sCode);
  std::string sOut;
  NullProgress progress;
  // With '?' as a gap, c scores like b: pairs (b,a) 5, (c,a) 5, (c,b) 15.
  EXPECT_TRUE(AffineFunc::EvalMSAMult(0, {good, bad}, 10, 1, sCode, 15, m, "", sOut, progress, true));
  const std::int32_t w = static_cast<std::int32_t>(std::max(good.size(), bad.size())) + 1;
  const std::string rule(w + 26, '=');
  const std::string want = StrUtil::PadStr("File", w, true) + "N_Seq  SeqLen Aln_ScoreSP\r\n" + rule + "\r\n" +
                           StrUtil::PadStr(good, w, true) + "     3       4          25\r\n" +
                           StrUtil::PadStr(bad, w, true) + "     0       0           0\r\n" + rule + "\r\n" +
                           "The following files were not read in correctly:\r\n" + bad + "\r\n";
  EXPECT_EQ(sOut, want);
  EXPECT_EQ(progress.lValue, 0);
}

TEST(SumOfPairs, ShortRowsAndOverflowGoToCaller) {
  std::string sCode, sOut;
  const SubMatrix m = AlignTest::ShippedMatrix("Standard IUB", sCode);
  EXPECT_EQ(TestSupport::ErrNum([&] {
              AffineFunc::EvalMSA1Set({"ACGU", "AC"}, {"a", "b"}, 2, 4, false, 1, 1, sCode, 15, m, "", false, sOut,
                                      false);
            }),
            ErrHandler::errSubscript);
}

} // namespace
