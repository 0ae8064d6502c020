// Sum-of-pairs scores of existing alignments, with the scores worked out by
// hand under the shipped IUB matrix (match 5, mismatch -4) and BLOSUM62.
#include "alignment/AffineFunc.h"

#include "AlignTestSupport.h"
#include "TestSupport.h"
#include "platform/Progress.h"
#include "util/StrUtil.h"

#include <gtest/gtest.h>

#include <map>
#include <numeric>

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

// A pair row of a two-row alignment with end gaps counted is the score
// EMBOSS needle printed for that alignment (needle_cases.tsv, end gaps
// charged like internal ones; the commands are in the fixture).
TEST(SumOfPairs, PairRowOfANeedleAlignmentIsTheNeedleScore) {
  const std::map<std::string, std::string> kMatrix = {
      {"EBLOSUM62", "Blosum62"}, {"EPAM250", "Pam250"}, {"EBLOSUM45", "Blosum45"}, {"EDNAFULL", "Standard IUB"}};
  const auto rows = AlignTest::ReadTsv(AlignTest::DataPath("needle_cases.tsv"));
  ASSERT_GE(rows.size(), 7u);
  for (const auto &f : rows) {
    SCOPED_TRACE(f[0]);
    std::string sCode, sOut;
    const SubMatrix m = AlignTest::ShippedMatrix(kMatrix.at(f[1]), sCode);
    const std::vector<std::string> seqs = {f[8], f[9]};
    ASSERT_EQ(f[8].size(), f[9].size());
    const auto total = AffineFunc::EvalMSA1Set(seqs, {"A", "B"}, 2, static_cast<std::int32_t>(f[8].size()), true,
                                               std::stoi(f[2]), std::stoi(f[3]), sCode,
                                               static_cast<std::int32_t>(sCode.size()), m, "", false, sOut, false);
    const std::string want = std::to_string(static_cast<std::int32_t>(std::stod(f[6])));
    EXPECT_EQ(std::to_string(total), want);
    const auto lines = TestSupport::SplitLines(sOut);
    ASSERT_GT(lines.size(), 2u);
    EXPECT_EQ(TestSupport::Words(lines[2]),
              (std::vector<std::string>{"B", "A", std::to_string(f[5].size()), std::to_string(f[4].size()), want}));
  }
}

// The pair rows (names, residue counts, score), the total, the pairwise
// matrix and the file table of two simulated true alignments, and the
// 20 x 20 block of the printed BLOSUM62, against the sum-of-pairs score
// written from its definition over Biopython's matrices:
//   cd tests/data/alignment && /usr/bin/python3 make_sum_of_pairs.py > sum_of_pairs.tsv
TEST(SumOfPairs, ReportColumnsMatchTheDefinitionOverBiopythonMatrices) {
  const auto rows = AlignTest::ReadTsv(AlignTest::DataPath("sum_of_pairs.tsv"));
  const struct {
    const char *file, *matrix;
    std::int32_t go, ge;
  } sets[] = {{"sim_aa12_true.fas", "Blosum62", 10, 1}, {"sim_nuc12_true.fas", "Standard IUB", 15, 2},
                {"ragged_aa12.fas", "Blosum62", 11, 2}};
  for (const auto &set : sets)
    for (const bool bIgnore : {false, true}) {
      const std::string mode = bIgnore ? "ignored" : "counted";
      SCOPED_TRACE(std::string(set.file) + " " + mode);
      std::vector<std::vector<std::string>> want;
      std::string wantTotal;
      for (const auto &r : rows) {
        if (r[1] != set.file || r[2] != mode) continue;
        if (r[0] == "pair") want.push_back({r[3], r[4], r[5], r[6], r[7]});
        if (r[0] == "total") wantTotal = r[3];
      }
      ASSERT_EQ(want.size(), 66u);
      const AlignTest::Fasta f = AlignTest::ReadFasta(AlignTest::DataPath(set.file));
      std::string sCode, sOut;
      const SubMatrix m = AlignTest::ShippedMatrix(set.matrix, sCode);
      const auto n = static_cast<std::int32_t>(f.seqs.size());
      const auto total = AffineFunc::EvalMSA1Set(f.seqs, f.names, n, static_cast<std::int32_t>(f.seqs[0].size()),
                                                 true, set.go, set.ge, sCode, static_cast<std::int32_t>(sCode.size()),
                                                 m, set.matrix, true, sOut, bIgnore);
      EXPECT_EQ(std::to_string(total), wantTotal);
      const auto lines = TestSupport::SplitLines(sOut);
      // The pairwise matrix comes first: an empty line, the count, the first
      // name, then row i holds the scores of the pairs (i, 0) ... (i, i - 1).
      ASSERT_GT(lines.size(), static_cast<std::size_t>(n + 3));
      EXPECT_EQ(lines[1], std::to_string(n));
      std::size_t k = 0;
      for (std::int32_t i = 1; i < n; ++i) {
        const auto w = TestSupport::Words(lines[2 + i]);
        ASSERT_EQ(w.size(), static_cast<std::size_t>(i + 1)) << lines[2 + i];
        EXPECT_EQ(w[0], f.names[i]);
        for (std::int32_t j = 0; j < i; ++j) {
          const auto &p = want[static_cast<std::size_t>(i * (i - 1) / 2 + j)];
          EXPECT_EQ(p[0] + " " + p[1], f.names[i] + " " + f.names[j]);
          EXPECT_EQ(w[1 + j], p[4] + ".00") << lines[2 + i];
        }
      }
      // Then the pair table in the order (1, 0), (2, 0), (2, 1) ...
      std::size_t at = static_cast<std::size_t>(n + 2);
      while (at < lines.size() && lines[at].rfind("OTU1", 0) != 0) ++at;
      ASSERT_LT(at + 2 + want.size(), lines.size());
      for (k = 0; k < want.size(); ++k) EXPECT_EQ(TestSupport::Words(lines[at + 2 + k]), want[k]);
      EXPECT_EQ(lines[at + 2 + want.size()].find_first_not_of('='), std::string::npos);
      const auto last = TestSupport::Words(lines[at + 3 + want.size()]);
      ASSERT_FALSE(last.empty());
      EXPECT_EQ(last.back(), wantTotal) << lines[at + 3 + want.size()];
    }

  // The many-file table scores with trailing gaps ignored.
  std::string sCode, sOut;
  const SubMatrix m = AlignTest::ShippedMatrix("Blosum62", sCode);
  NullProgress progress;
  const std::string path = AlignTest::DataPath("sim_aa12_true.fas");
  ASSERT_TRUE(AffineFunc::EvalMSAMult(0, {path}, 10, 1, sCode, static_cast<std::int32_t>(sCode.size()), m, "", sOut,
                                      progress, false));
  std::string wantTotal;
  for (const auto &r : rows)
    if (r[0] == "total" && r[1] == "sim_aa12_true.fas" && r[2] == "ignored") wantTotal = r[3];
  const AlignTest::Fasta f = AlignTest::ReadFasta(path);
  const auto lines = TestSupport::SplitLines(sOut);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(TestSupport::Words(lines[2]),
            (std::vector<std::string>{path, "12", std::to_string(f.seqs[0].size()), wantTotal}));

  // The scoring scheme prints the matrix it scored with.
  std::map<std::string, std::vector<std::string>> blosum;
  for (const auto &r : rows)
    if (r[0] == "matrix") blosum[r[2]] = std::vector<std::string>(r.begin() + 3, r.end());
  ASSERT_EQ(blosum.size(), 20u);
  AffineFunc::EvalMSA1Set({"ARND", "ARND"}, {"a", "b"}, 2, 4, true, 10, 1, sCode,
                          static_cast<std::int32_t>(sCode.size()), m, "", false, sOut, false);
  const auto scheme = TestSupport::SplitLines(sOut.substr(sOut.find("Match/Mismatch matrix:")));
  ASSERT_GT(scheme.size(), 3u + 20u);
  const auto head = TestSupport::Words(scheme[2]);
  ASSERT_GE(head.size(), 20u);
  EXPECT_EQ(std::accumulate(head.begin(), head.begin() + 20, std::string()), "ARNDCQEGHILKMFPSTWYV");
  for (int r = 0; r < 20; ++r) {
    const auto w = TestSupport::Words(scheme[3 + r]);
    ASSERT_GE(w.size(), 21u) << scheme[3 + r];
    const auto it = blosum.find(w[0]);
    ASSERT_NE(it, blosum.end()) << scheme[3 + r];
    EXPECT_EQ(std::vector<std::string>(w.begin() + 1, w.begin() + 21), it->second) << scheme[3 + r];
  }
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
