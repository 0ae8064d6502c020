// The nucleotide code matrix and the dinucleotide substitution table.
#include "composition/mDinucSubst.h"

#include "NucCompTestData.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"

#include <gtest/gtest.h>

using NucCompTest::Fields;
using NucCompTest::LineStarting;

TEST(DinucSubst, CodeMatrixCodesAndRefusals) {
  const auto m = SeqUtilDepend::SeqToNucCodeMat({"ACGU-NT?R", "AAAAAAAAA"}, 2, 9);
  ASSERT_EQ(m.size(), 9u);
  const std::vector<uint8_t> first = {0, 1, 2, 3, 4, 4, 4, 4, 4};
  for (size_t j = 0; j < 9; ++j) {
    EXPECT_EQ(m[j][0], first[j]) << j;
    EXPECT_EQ(m[j][1], 0) << j;
  }
  EXPECT_EQ(TestSupport::ErrNum([] { SeqUtilDepend::SeqToNucCodeMat({"ACa"}, 1, 3); }), 9);
  EXPECT_EQ(TestSupport::ErrNum([] { SeqUtilDepend::SeqToNucCodeMat({"AC"}, 1, 3); }), 9);
}

namespace {

std::string RunPairs(const SeqData &d, std::vector<std::array<int32_t, 2>> pairs, std::vector<int32_t> involved) {
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  NucComp::AnaDiNucSubCommand(d, *shell, [&](const SeqData &, NucComp::SeqPairChoice &c) {
    c.pairs = pairs;
    c.seqInvolved = involved;
    return true;
  });
  return shell->sDisplay;
}

double Cell(const std::string &table, const std::string &row, int col) {
  return std::stod(Fields(LineStarting(table, row)).at(static_cast<size_t>(col) + 1));
}

} // namespace

TEST(DinucSubst, TableOfChosenPairs) {
  const std::string t = RunPairs(NucCompTest::MakeSeqs({"ACG", "ACU"}), {{0, 1}}, {0, 1});
  EXPECT_EQ(t.substr(0, 5), "DiNuc");
  EXPECT_EQ(LineStarting(t, "AC").substr(0, 13), "AC   0.0  2.0");
  EXPECT_EQ(Cell(t, "AC", 1), 2.0);
  EXPECT_EQ(Cell(t, "CG", 7), 1.0); // CG against CT (U written T)
  EXPECT_EQ(Cell(t, "CT", 6), 1.0);
  EXPECT_EQ(Cell(t, "CG", 6), 0.0);
  // Identical sequences: the diagonal holds 2(L-1).
  const std::string id = RunPairs(NucCompTest::MakeSeqs({"AAAA", "AAAA"}), {{0, 1}}, {0, 1});
  EXPECT_EQ(Cell(id, "AA", 0), 6.0);
  // A gap removes both windows that hold it; pairs 1..2 and 2..3 count 2 twice.
  const std::string gap = RunPairs(NucCompTest::MakeSeqs({"AA-AA", "AAAAA", "AAAAA"}), {{0, 1}, {1, 2}}, {0, 1, 2});
  EXPECT_EQ(Cell(gap, "AA", 0), 2 * 2 + 2 * 4);
}

TEST(DinucSubst, RefusesUnalignedDataAndSingleSequences) {
  for (const SeqData &d : {NucCompTest::MakeSeqs({"ACG", "AC"}, {}, false), NucCompTest::MakeSeqs({"ACG"})}) {
    Ui::ScopedScriptedUi ui;
    ScopedRecordingShell shell;
    shell->sDisplay = "old";
    bool bAsked = false;
    NucComp::AnaDiNucSubCommand(d, *shell, [&](const SeqData &, NucComp::SeqPairChoice &) { return bAsked = true; });
    EXPECT_FALSE(bAsked);
    EXPECT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(shell->sDisplay, "old");
  }
}
