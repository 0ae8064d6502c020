// The matrix data files and their readers, the expansion and scaling of
// the scoring dialog, custom matrix files and the codon matrix.
#include "alignment/PairwiseAlnParam.h"
#include "alignment/mKPZ.h"

#include "AlignTestSupport.h"
#include "TestSupport.h"
#include "seqdata/mAACod.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

namespace {

TEST(MatrixFiles, RecordsHoldThePublishedMatrices) {
  AlignTest::UseShippedMatrices();
  std::string sCode;
  std::vector<std::int32_t> v;
  // Record 8 (position 7) is BLOSUM62: A-A 4, R-A -1, R-R 5; W-W 11.
  ASSERT_TRUE(mKPZ::GetAASubMatCol(7, false, sCode, v));
  EXPECT_EQ(sCode, "ARNDCQEGHILKMFPSTWYVBZX");
  ASSERT_EQ(v.size(), 300u);
  EXPECT_EQ(v[0], 4);
  EXPECT_EQ(v[1], -1);
  EXPECT_EQ(v[2], 5);
  const int w = 17; // W
  EXPECT_EQ(v[w * (w + 1) / 2 + w], 11);
  // With the stop flag the alphabet has '*', the values are the same.
  std::vector<std::int32_t> v2;
  ASSERT_TRUE(mKPZ::GetAASubMatCol(7, true, sCode, v2));
  EXPECT_EQ(sCode, "ARNDCQEGHILKMFPSTWYVBZX*");
  EXPECT_EQ(v2, v);
  // Nucleotides: value 1 is C-A, value 2 C-C (IUB: -4 and 5).
  ASSERT_TRUE(mKPZ::GetNucSubMatCol(0, sCode, v));
  EXPECT_EQ(sCode, "ACGURYMWSKDHVBN");
  ASSERT_EQ(v.size(), 120u);
  EXPECT_EQ(v[1], -4);
  EXPECT_EQ(v[2], 5);
  // Transition bias: A-G (a transition) scores above A-C.
  ASSERT_TRUE(mKPZ::GetNucSubMatCol(1, sCode, v));
  EXPECT_GT(v[3], v[1]);
  // Every shipped amino-acid matrix is symmetric by construction and has
  // its largest values on the diagonal of the twenty.
  for (std::int32_t k = 0; k < mKPZ::kNumAAMatrices; ++k) {
    if (!mKPZ::GetAASubMatCol(k, false, sCode, v)) continue;
    const SubMatrix m = AlignTest::Square(v, 20);
    for (int a = 0; a < 20; ++a)
      for (int b = 0; b < 20; ++b) EXPECT_LE(m(a, b), m(a, a)) << mKPZ::AAMatrixNames()[k] << " " << a << " " << b;
  }
}

// Started from any folder, the program reads its own matrix files: the
// default folder is found from where the program lies, not from the
// current folder.
TEST(MatrixFiles, ProgramMatricesAreFoundFromAnyCurrentFolder) {
  mKPZ::SetMatrixFolder("");
  TestSupport::ScratchDir dir;
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir.str());
  std::string sCode;
  std::vector<std::int32_t> aa, nuc;
  bool bAA = false, bNuc = false;
  try {
    bAA = mKPZ::GetAASubMatCol(7, false, sCode, aa);
    bNuc = mKPZ::GetNucSubMatCol(1, sCode, nuc);
  } catch (const OrvakError &e) {
    ADD_FAILURE() << e.Description;
  }
  std::filesystem::current_path(before);
  EXPECT_TRUE(bAA);
  EXPECT_TRUE(bNuc);
  EXPECT_EQ(aa.size(), 300u);
  EXPECT_TRUE(std::filesystem::path(mKPZ::MatrixFolder()).is_absolute()) << mKPZ::MatrixFolder();
  AlignTest::UseShippedMatrices();
}

TEST(MatrixFiles, MissingFileAndUnsuppliedRecords) {
  TestSupport::ScratchDir dir;
  mKPZ::SetMatrixFolder(dir.str());
  std::string sCode = "unchanged";
  std::vector<std::int32_t> v;
  // A missing file raises the reader's error when none is being handled.
  try {
    mKPZ::GetAASubMatCol(7, false, sCode, v);
    FAIL() << "no error";
  } catch (const OrvakError &e) {
    EXPECT_EQ(e.Number, 1);
    EXPECT_EQ(e.Source, "GetAASubMatCol");
    EXPECT_NE(e.Description.find(dir.str() + "/AASubMat.Bin not found."), std::string::npos);
  }
  // Inside a handled error it appends and returns false.
  OrvakError outer(5, "caller", "first");
  {
    ErrHandler::Handling h(outer);
    EXPECT_FALSE(mKPZ::GetNucSubMatCol(1, sCode, v));
  }
  EXPECT_NE(outer.Source.find("GetNucSubMatCol"), std::string::npos);
  EXPECT_EQ(sCode, "unchanged");
  // Beyond the file, and the records this version does not supply.
  AlignTest::UseShippedMatrices();
  EXPECT_FALSE(mKPZ::GetAASubMatCol(25, false, sCode, v));
  EXPECT_FALSE(mKPZ::GetNucSubMatCol(3, sCode, v));
  for (const char *name : {"Blosum100", "StadenPep1", "StadenPep2"}) {
    const auto &l = mKPZ::AAMatrixNames();
    const auto pos = std::find(l.begin(), l.end(), name) - l.begin();
    EXPECT_FALSE(mKPZ::GetAASubMatCol(static_cast<std::int32_t>(pos), false, sCode, v)) << name;
    EXPECT_NE(mKPZ::LastMatrixFailure().find("not supplied"), std::string::npos);
  }
}

TEST(ScoringParam, DefaultsScalingAndExpansion) {
  const auto go = PairwiseAlnParam::DefaultGapOpen(true), ge = PairwiseAlnParam::DefaultGapExtend(true);
  ASSERT_EQ(go.size(), PairwiseAlnParam::AAList().size());
  EXPECT_EQ(go[7], 20);
  EXPECT_EQ(ge[7], 2);
  EXPECT_EQ(go[24], 280);
  EXPECT_EQ(PairwiseAlnParam::AAList()[25], "Custom");
  EXPECT_EQ(PairwiseAlnParam::DefaultGapOpen(false), (std::vector<std::int32_t>{12, 90, 90}));
  // High divergence: the largest whole number not above 0.9 v.
  std::vector<std::int32_t> v = {5, 1, 0, -1, -4, -10, 20, 2, 280, 47};
  PairwiseAlnParam::ScaleHiDiverge(v);
  EXPECT_EQ(v, (std::vector<std::int32_t>{4, 0, 0, -1, -4, -9, 18, 1, 252, 42}));
  // The triangle (0,0) (1,0) (1,1) (2,0) (2,1) (2,2) mirrored.
  const SubMatrix m = PairwiseAlnParam::ExpandTriangle({1, 2, 3, 4, 5, 6, 99}, 3);
  EXPECT_EQ(m.v, (std::vector<std::int32_t>{1, 2, 4, 2, 3, 5, 4, 5, 6}));
  EXPECT_EQ(TestSupport::ErrNum([] { PairwiseAlnParam::ExpandTriangle({1, 2}, 3); }), ErrHandler::errSubscript);
}

TEST(ScoringParam, WholeNumbersFromBoxes) {
  struct Case {
    const char *text;
    bool ok;
    std::int32_t v;
  };
  // Taken exactly, never rounded: 2.5 was 2 and 3.5 was 4.
  for (const Case &c : {Case{"20", true, 20}, Case{" 0 ", true, 0}, Case{"-1", true, -1}, Case{"2.5", false, 0},
                        Case{"3.5", false, 0}, Case{"1e1", true, 10}, Case{"abc", false, 0}, Case{"", false, 0},
                        Case{"12x", false, 0}, Case{"3000000000", false, 0}, Case{"99999999999", false, 0},
                        Case{"1e308", false, 0}}) {
    std::int32_t v = -99;
    EXPECT_EQ(PairwiseAlnParam::ReadWholeNumber(c.text, v), c.ok) << c.text;
    if (c.ok) EXPECT_EQ(v, c.v) << c.text;
  }
}

TEST(ScoringParam, CustomMatrixFiles) {
  std::string body = "my matrix\r\n";
  for (int i = 0; i < 276; ++i) body += std::to_string(i % 7 - 3) + (i % 10 == 9 ? "\n" : "\t");
  std::vector<std::int32_t> v;
  std::int32_t n = 0;
  std::string letters, bad;
  ASSERT_TRUE(PairwiseAlnParam::ParseCustomMatrix(body, v, n, letters, bad));
  EXPECT_EQ(n, 276);
  EXPECT_EQ(letters, "ARNDCQEGHILKMFPSTWYVBZX");
  EXPECT_EQ(PairwiseAlnParam::CustomConfirmText(n, letters),
            "Your file contains a 23x23 matrix. ORVAK assumes that the values are in the order of "
            "ARNDCQEGHILKMFPSTWYVBZX, and will fail if your aa sequences contain codes not in the aa string. OK to "
            "proceed?");
  // 275 values: no alphabet, and the count message.
  std::string body275 = "my matrix\n";
  for (int i = 0; i < 275; ++i) body275 += "1 ";
  ASSERT_TRUE(PairwiseAlnParam::ParseCustomMatrix(body275, v, n, letters, bad));
  EXPECT_EQ(n, 275);
  EXPECT_EQ(letters, "");
  EXPECT_EQ(PairwiseAlnParam::CustomCountText("/x/m.txt", 275),
            "Your file: /x/m.txt contains 275 values, and does not seem to have the format specified in "
            "CustomSubMatAA.txt.");
  // An item that is no number is refused.
  EXPECT_FALSE(PairwiseAlnParam::ParseCustomMatrix("head\n1 2 x 4", v, n, letters, bad));
  EXPECT_EQ(bad, "x");
  // The shipped sample reads as a 20-letter matrix.
  const std::string sample = TestSupport::ReadAll(std::string(ORVAK_TEST_DATA) + "/../../data/matrices/CustomSubMatAA.txt");
  ASSERT_TRUE(PairwiseAlnParam::ParseCustomMatrix(sample, v, n, letters, bad));
  EXPECT_EQ(n, 210);
  EXPECT_EQ(letters, "ARNDCQEGHILKMFPSTWYV");
}

TEST(CodonMatrix, AminoAcidScoreLessDifferingBases) {
  std::string sCode;
  const SubMatrix b = AlignTest::ShippedMatrix("Blosum62", sCode);
  GenCodeData gc = tGenCode;
  std::string sShort;
  mAACod::SetGeneticCode(1, gc, sShort);
  SubMatrix c;
  ASSERT_TRUE(PairwiseAlnParam::GetCodonSubMat(c, gc, b, sCode));
  ASSERT_EQ(c.n, 64);
  auto P = [&](char a) { return static_cast<std::int32_t>(sCode.find(a)); };
  const int AAA = 0, AAG = 2, CAA = 16, UUU = 63, UAA = 48, UAG = 50, UGG = 58;
  EXPECT_EQ(c(AAA, AAA), b(P('K'), P('K')));
  EXPECT_EQ(c(AAA, AAG), b(P('K'), P('K')) - 1);
  EXPECT_EQ(c(AAA, CAA), b(P('K'), P('Q')) - 1);
  EXPECT_EQ(c(AAG, CAA), b(P('K'), P('Q')) - 2);
  EXPECT_EQ(c(AAA, UUU), b(P('K'), P('F')) - 3);
  // A stop codon scores as X, never as A.
  EXPECT_EQ(c(UAG, UGG), b(P('X'), P('W')) - 1);
  EXPECT_EQ(c(UAA, UAA), b(P('X'), P('X')));
  std::array<int, 4> tally{};
  for (int i = 0; i < 64; ++i)
    for (int j = 0; j < 64; ++j) {
      EXPECT_EQ(c(i, j), c(j, i));
      ++tally[PairwiseAlnParam::CodonDiff(i, j)];
    }
  EXPECT_EQ(tally, (std::array<int, 4>{64, 576, 1728, 1728}));
  // Without X or '*' in the alphabet the stop codons can't be scored.
  std::string sMissing;
  SubMatrix keep(3);
  EXPECT_FALSE(PairwiseAlnParam::GetCodonSubMat(keep, gc, AlignTest::Square(std::vector<std::int32_t>(210, 1), 20),
                                                "ARNDCQEGHILKMFPSTWYV", &sMissing));
  EXPECT_EQ(sMissing, "*");
  EXPECT_EQ(keep.n, 3);
  // Under the vertebrate mitochondrial code UGA is W, not a stop.
  GenCodeData mt = gc;
  mAACod::SetGeneticCode(2, mt, sShort);
  ASSERT_TRUE(PairwiseAlnParam::GetCodonSubMat(c, mt, b, sCode));
  const int UGA = 56;
  EXPECT_EQ(c(UGA, UGG), b(P('W'), P('W')) - 1);
}

// Every cell of the codon matrix, plain and scaled for highly diverged
// sequences, under three genetic codes, against Biopython's amino-acid
// matrices and codon tables (stop codons scored as X):
//   cd tests/data/alignment && /usr/bin/python3 make_codon_submat.py > codon_submat.tsv
TEST(CodonMatrix, EveryCellIsTheBiopythonScoreLessDifferingBases) {
  std::ifstream in(AlignTest::DataPath("codon_submat.tsv"));
  ASSERT_TRUE(in);
  const std::map<std::string, std::string> kShipped = {{"BLOSUM62", "Blosum62"}, {"PAM250", "Pam250"}};
  std::string line;
  int nCases = 0;
  while (std::getline(in, line)) {
    const auto head = AlignTest::SplitTabs(line);
    ASSERT_EQ(head.size(), 5u);
    ASSERT_EQ(head[0], "case");
    SCOPED_TRACE(head[1]);
    ++nCases;
    PairwiseAlnParam::AlnParam p;
    std::vector<std::int32_t> tri;
    const auto &names = mKPZ::AAMatrixNames();
    const auto k = std::find(names.begin(), names.end(), kShipped.at(head[2])) - names.begin();
    AlignTest::UseShippedMatrices();
    ASSERT_TRUE(mKPZ::GetAASubMatCol(static_cast<std::int32_t>(k), false, p.sCode, tri));
    p.bHiDiverge = head[4] == "hi";
    GenCodeData gc = tGenCode;
    std::string sShort, sErr;
    mAACod::SetGeneticCode(static_cast<std::int16_t>(std::stoi(head[3])), gc, sShort);
    ASSERT_TRUE(PairwiseAlnParam::FinishParam(tri, true, gc, p, sErr)) << sErr;
    ASSERT_EQ(p.SubMat.n, 64);
    int nWrong = 0;
    for (int i = 0; i < 64; ++i) {
      ASSERT_TRUE(std::getline(in, line));
      const auto row = AlignTest::SplitTabs(line);
      ASSERT_EQ(row.size(), 64u);
      for (int j = 0; j < 64; ++j)
        if (std::to_string(p.SubMat(i, j)) != row[j] && ++nWrong <= 5)
          ADD_FAILURE() << "codon " << i << " against " << j << ": " << p.SubMat(i, j) << ", want " << row[j];
    }
    EXPECT_EQ(nWrong, 0);
  }
  EXPECT_EQ(nCases, 3);
}

} // namespace
