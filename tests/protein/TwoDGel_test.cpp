// In-silico 2-D gel: the expression index from codon families, the grid
// pI, the migration distance, the gel layout (order, dot sizes, places,
// clicks, one protein and equal values) and the command.
#include "protein/TwoDGel.h"

#include "protein/ProteinIE.h"
#include "platform/Progress.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "seqdata/mAACod.h"

#include "ProteinTestData.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <optional>

#include <cmath>

using namespace TwoDGel;

namespace {


double E(const std::string &coding) {
  NullProgress progress;
  return GetExpressionIndex({coding}, 1, progress).at(0);
}

GelData Gel(std::vector<double> pI, std::vector<double> D, std::vector<double> w) {
  std::vector<std::string> names;
  std::vector<double> kDa;
  for (std::size_t i = 0; i < pI.size(); ++i) {
    names.push_back("P" + std::to_string(i + 1));
    kDa.push_back(45.31);
  }
  return PrepareGel(pI, D, w, names, kDa, static_cast<std::int32_t>(pI.size()));
}

} // namespace

TEST(GetExpressionIndex, FamilyTermsOfTheStandardCode) {
  ProteinTestData::StandardCode();
  struct Case {
    const char *seq;
    double E;
  } cases[] = {
      {"GCUGCU", 1.0},          // Ala: third base U/C only
      {"GCUGCA", 0.0},          // balanced
      {"GCUGCAGCU", 1.0 / 9},   // term (2 - 1)^2 / 3, over 3 codons
      {"UUAUUG", 0.0},          // Leu: UUA against UUG
      {"AGAAGACGU", 1.0},       // Arg: AGA against AGG, and the CGN block
      {"AUGAUGUGG", 0.0},       // one-codon families only: no term
      {"GCUGC", 1.0},           // a partial codon is not counted
  };
  for (const auto &c : cases) EXPECT_NEAR(E(c.seq), c.E, 1e-12) << c.seq;
  double term = -1, sum = 0, n = 0;
  AddChiTerm(0, 0, term, sum, n);
  EXPECT_EQ(term, 0);
  EXPECT_EQ(n, 0);
}

TEST(GetProteinPI, GridInterpolationIsCloseToTheBisection) {
  NullProgress progress;
  const std::vector<std::string> prot = {"MQIFVKTLTGKTITLEVEPSDTIENVKAKIQDKEGIPPDQQRLIFAGKQLEDGRTLSDYNIQKESTLHLVLRLRGG",
                                         "GGGG", std::string(50, 'R'), "DDDDDDDDDDDDE"};
  const auto pI = AASeqUtil::GetProteinPI(prot, 4, progress);
  EXPECT_NEAR(pI[0], AASeqUtil::ProteinPI(AASeqUtil::CountChargeGroups(prot[0], true, true)).pI, 0.1);
  EXPECT_NEAR(pI[1], 6.06, 0.1);
  EXPECT_GT(pI[2], 13.0); // from the three highest grid points
  EXPECT_LT(pI[3], 3.5);
  std::vector<std::vector<double>> frac;
  AASeqUtil::GetProtonatedFraction({7.0}, 1, 9, AASeqUtil::PKValues(), frac);
  EXPECT_NEAR(frac[2][0], 1 / (1 + std::pow(10.0, 0.5)), 1e-12); // His at pH 7
}

TEST(MigrationDistance, FallsByAFactorPerKilodalton) {
  EXPECT_DOUBLE_EQ(MigrationDistance(0), 16.573);
  EXPECT_NEAR(MigrationDistance(50), 4.03, 0.005);
}

TEST(PrepareGel, SortsByPIAndSizesDotsByTheIndex) {
  const GelData g = Gel({7.0, 5.0, 9.0}, {3, 2, 1}, {1.0, 0.0, 0.95});
  EXPECT_EQ(g.Name, (std::vector<std::string>{"P2", "P1", "P3"}));
  EXPECT_EQ(g.Image, (std::vector<int>{1, 10, 10})); // an index of 1 takes the largest dot
  EXPECT_EQ(g.Label[0], "P2, 5.0, 45.3kDa");
  EXPECT_EQ(g.pI, (std::vector<double>{0, 2, 4}));
  EXPECT_EQ(g.rangeD, 2);
}

TEST(PlaceDots, EdgesOfThePictureAndGelsWithoutSpread) {
  std::vector<int> x, y;
  PlaceDots(Gel({7.0, 5.0, 9.0}, {3, 2, 1}, {0, 0, 0}), 500, 300, 100, 20, x, y);
  EXPECT_EQ(x, (std::vector<int>{0, 200, 400}));  // the last at the width less one label
  EXPECT_EQ(y, (std::vector<int>{140, 280, 0}));   // the smallest distance on top
  PlaceDots(Gel({6.5}, {4}, {0.5}), 500, 300, 100, 20, x, y);
  EXPECT_EQ(x, (std::vector<int>{200}));
  EXPECT_EQ(y, (std::vector<int>{140}));
  PlaceDots(Gel({6.5, 6.5}, {4, 4}, {0, 0}), 500, 300, 100, 20, x, y);
  EXPECT_EQ(x, (std::vector<int>{200, 200}));
}

TEST(DotsUnderClick, DotsUpToFifteenPixelsLeftAndAbove) {
  const std::vector<int> x = {100, 105, 300}, y = {100, 103, 100};
  EXPECT_EQ(DotsUnderClick(x, y, 110, 110), (std::vector<std::int32_t>{0, 1}));
  EXPECT_EQ(DotsUnderClick(x, y, 103, 102), (std::vector<std::int32_t>{0}));
  EXPECT_TRUE(DotsUnderClick(x, y, 120, 110).empty());
  EXPECT_TRUE(DotsUnderClick(x, y, 110, 130).empty());
}

TEST(Graph2DGel, ProteinsOfCodingSequencesGoToTheGelAndTheTable) {
  ProteinTestData::StandardCode();
  Ui::ScopedScriptedUi ui;
  RecordingShell shell;
  SeqData d;
  d.sSeq = {"AUGAAAAAAAAAUAA", "AUGGAUGAU", "AUG"};
  d.sSeqName = {"lysrich", "asp", "m"};
  d.lNumSeq = 3;
  d.sSeqType = "Standard";
  d.bIsDNA = true;
  std::int32_t nPlotted = -1;
  std::vector<double> pI;
  ui->QueueInput("6");
  Graph2DGel(d, shell, [&](const std::vector<double> &X, const std::vector<double> &, const std::vector<double> &,
                           const std::vector<std::string> &names, const std::vector<double> &M, std::int32_t N) {
    nPlotted = N;
    pI = X;
    EXPECT_EQ(names, (std::vector<std::string>{"lysrich", "asp"}));
    EXPECT_NEAR(M[1], (18 + 131.198 + 2 * 115.089) / 1000, 1e-12);
  });
  EXPECT_EQ(nPlotted, 2);
  EXPECT_GT(pI[0], 9);
  EXPECT_LT(pI[1], 4.5);
  const std::string s = shell.DisplayText();
  EXPECT_NE(s.find("\r\nSeqName       pI           M           D  Expression\r\n"), std::string::npos);
  EXPECT_NE(s.find("\r\n" + std::string(54, '=') + "\r\n"), std::string::npos);
  // Refused: amino acids, and a minimum length no sequence reaches.
  d.sSeqType = "AA";
  Graph2DGel(d, shell, [](auto &&...) { ADD_FAILURE(); });
  d.sSeqType = "Standard";
  ui->QueueInput("100");
  Graph2DGel(d, shell, [](auto &&...) { ADD_FAILURE(); });
  EXPECT_NE(ui->messages.back().sPrompt.find("No sequence is at least 100"), std::string::npos);
  // Cancel ends the command without a word; an answer that is no whole
  // number in range (an empty one included) is refused in words naming the
  // range and asked again: nothing is drawn, the report stays.
  shell.SetDisplayText("KEEP");
  ui->QueueInput(std::nullopt);
  Graph2DGel(d, shell, [](auto &&...) { ADD_FAILURE(); });
  const std::size_t nSaid = ui->messages.size();
  for (const std::string &sAns : {std::string("  "), std::string("abc"), std::string("-1"), std::string("3.5"),
                                  std::string("12abc"), std::string("99999999999"), std::string("1e308"),
                                  std::string(10000, '9')}) {
    const std::size_t nAsked = ui->inputPrompts.size();
    ui->QueueInput(sAns);
    ui->QueueInput(std::nullopt);
    Graph2DGel(d, shell, [](auto &&...) { ADD_FAILURE(); });
    EXPECT_EQ(ui->inputPrompts.size(), nAsked + 2) << sAns.substr(0, 20);
    EXPECT_EQ(ui->messages.back().sPrompt.rfind(
                  "The minimum sequence length must be a whole number from 0 to 2147483647; ", 0),
              0u)
        << ui->messages.back().sPrompt;
  }
  EXPECT_EQ(ui->messages.size(), nSaid + 8);
  EXPECT_EQ(shell.DisplayText(), "KEEP");
  // Read exactly: 1e9 is a thousand million, not 1.
  ui->QueueInput("1e9");
  Graph2DGel(d, shell, [](auto &&...) { ADD_FAILURE(); });
  EXPECT_EQ(ui->messages.back().sPrompt, "No sequence is at least 1000000000 bases long.");
}

// Every column of the table for six E. coli genes and two short made-up
// ones (an inner stop and a partial codon; a basic peptide) against
// Biopython and numpy (twodgel_gbbct1.py, with its command): the grid pI,
// the average mass, the migration distance and the expression index.
TEST(Graph2DGel, TableColumnsAgreeWithBiopythonAndNumpy) {
  ProteinTestData::StandardCode();
  Ui::ScopedScriptedUi ui;
  RecordingShell shell;
  SeqData d;
  std::vector<std::vector<double>> want;
  for (const auto &l : TestSupport::SplitLines(TestSupport::ReadAll(ProteinTestData::kDir + "twodgel_gbbct1.txt"))) {
    const auto w = TestSupport::Words(l);
    d.sSeqName.push_back(w.at(0));
    d.sSeq.push_back(w.at(1));
    want.push_back({std::stod(w.at(2)), std::stod(w.at(3)), std::stod(w.at(4)), std::stod(w.at(5))});
  }
  d.lNumSeq = static_cast<std::int32_t>(d.sSeq.size());
  d.sSeqType = "Standard";
  d.bIsDNA = true;
  ui->QueueInput("0");
  Graph2DGel(d, shell, [](auto &&...) {});
  const auto lines = TestSupport::SplitLines(shell.DisplayText());
  std::size_t row = 0;
  for (const auto &l : lines) {
    const auto w = TestSupport::Words(l);
    if (w.size() != 5 || row >= want.size() || w[0] != d.sSeqName[row]) continue;
    SCOPED_TRACE(w[0]);
    // Printed with 4, 3, 4 and 4 decimals. The masses are Biopython's
    // atom-based ones, a few parts in 10^5 from the residue masses.
    const double tol[4] = {0.00005, 0.001, 0.0003, 0.00005};
    for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(std::stod(w[k + 1]), want[row][k], tol[k] + 1e-9) << "column " << k;
    ++row;
  }
  EXPECT_EQ(row, want.size());
}

// The minimum length counts the bases of an aligned row, its gaps left out:
// a row of 9 bases among 15 columns is short of a minimum of 10, and the
// refusal names the minimum in bases.
TEST(Graph2DGel, MinimumLengthCountsBasesNotGaps) {
  ProteinTestData::StandardCode();
  Ui::ScopedScriptedUi ui;
  RecordingShell shell;
  SeqData d;
  d.sSeq = {"AUG---AAA---AAA", "AUGGAUGAUGAUAAA"};
  d.sSeqName = {"gappy", "full"};
  d.lNumSeq = 2;
  d.lSeqLen = 15;
  d.sSeqType = "Standard";
  d.bIsDNA = true;
  std::vector<std::string> drawn;
  ui->QueueInput("10");
  Graph2DGel(d, shell, [&](const std::vector<double> &, const std::vector<double> &, const std::vector<double> &,
                           const std::vector<std::string> &names, const std::vector<double> &,
                           std::int32_t) { drawn = names; });
  EXPECT_EQ(drawn, (std::vector<std::string>{"full"}));
  ui->QueueInput("9");
  Graph2DGel(d, shell, [&](const std::vector<double> &, const std::vector<double> &, const std::vector<double> &,
                           const std::vector<std::string> &names, const std::vector<double> &,
                           std::int32_t) { drawn = names; });
  EXPECT_EQ(drawn, (std::vector<std::string>{"gappy", "full"}));
  d.sSeq = {"AUG---AAA---AAA"};
  d.sSeqName = {"gappy"};
  d.lNumSeq = 1;
  ui->QueueInput("10");
  Graph2DGel(d, shell, [](auto &&...) { ADD_FAILURE(); });
  ASSERT_FALSE(ui->messages.empty());
  EXPECT_EQ(ui->messages.back().sPrompt, "No sequence is at least 10 bases long.");
  // The gene is read from its bases: gaps of one or two columns do not
  // shift its frame, so the aligned row lands where its gene does.
  auto Gel = [&](const std::string &sRow) {
    d.sSeq = {sRow};
    ui->QueueInput("0");
    std::vector<double> pI, M;
    Graph2DGel(d, shell, [&](const std::vector<double> &X, const std::vector<double> &, const std::vector<double> &,
                             const std::vector<std::string> &, const std::vector<double> &Mass,
                             std::int32_t) { pI = X, M = Mass; });
    return std::make_pair(pI, M);
  };
  EXPECT_EQ(Gel("AU-GAAAG--AUAAA"), Gel("AUGAAAGAUAAA"));
}
