// Amino-acid substitution pattern: pooled pair counts over all, the
// non-redundant or chosen pairs, Exp and ISP checked by hand on a small
// alignment, the graph, the report and the save of the chosen-pairs run.
#include "protein/AASubPattern.h"

#include "TestSupport.h"
#include "platform/GraphPort.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"

#include "ProteinTestData.h"

#include <gtest/gtest.h>

using namespace AASubPattern;

namespace {

SeqData Buffer(std::vector<std::string> seqs) { return ProteinTestData::Buffer(std::move(seqs), "AA", "s"); }


// The row of a pair in Table 2.
std::string Table2Row(const std::string &s, const std::string &sPair) {
  const auto t2 = s.find("Table 2.");
  const auto at = s.find("\r\n" + sPair, t2);
  return at == std::string::npos ? "" : s.substr(at + 2, s.find("\r\n", at + 2) - at - 2);
}

} // namespace

TEST(GetAASubPattern, PooledCountsExpAndISPOfAHandCheckedAlignment) {
  GraphPort::ScopedRecordingPort graph;
  NullProgress progress;
  // Pairs 2-1, 3-1, 3-2. Conserved: A 4, K 3, L 1, V 3; changes: R/A twice,
  // I/L twice; W/-, X/- and X/W count nothing.
  const std::string s = GetAASubPattern(Buffer({"AAKLV-", "AAKLVW", "ARKIVX"}), false, progress);
  // Exp of Lys-Ala = SumObs x Prod / SumProd = 4 x 12 / 43, ISP = -sqrt(Exp / 12).
  EXPECT_EQ(Table2Row(s, "Lys - Ala"), "Lys - Ala         0      1.12     2.949  -0.30500");
  // Arg has no conserved site: Prod and Exp 0, ISP 0, though Obs is 2.
  EXPECT_EQ(Table2Row(s, "Arg - Ala"), "Arg - Ala         2      0.00     2.915   0.00000");
  const auto t1 = s.find("AA1 - AA2         N         G         M         N\r\n");
  ASSERT_NE(t1, std::string::npos);
  EXPECT_NE(s.find("\r\nArg - Ala         2", t1), std::string::npos);
  EXPECT_NE(s.find("\r\nLeu - Ile         2", t1), std::string::npos);
  EXPECT_EQ(s.substr(t1, s.find("Table 2.") - t1).find("Lys - Ala"), std::string::npos); // Obs 0
  EXPECT_NE(s.find("Matrix output\r\n\r\n    "), std::string::npos);
  EXPECT_NE(s.find("\r\nAla            4\r\nArg            2           0\r\n"), std::string::npos);
  EXPECT_NE(s.find("based on all pairwise comparisons."), std::string::npos);
  ASSERT_EQ(graph->calls.size(), 1u);
  EXPECT_EQ(graph->calls[0].XCount, 190);
  EXPECT_EQ(graph->calls[0].GraphType, 9);
  EXPECT_TRUE(graph->calls[0].ZAllowNeg);
  EXPECT_FALSE(graph->calls[0].XAllowNeg);
}

TEST(GetAASubPattern, NonRedundantPairsLeaveAnOddLastSequenceOut) {
  GraphPort::ScopedRecordingPort graph;
  NullProgress progress;
  const std::string s =
      GetAASubPattern(Buffer({"AA", "AA", "KK", "KK", "LL", "LL", "AK"}), true, progress);
  EXPECT_EQ(progress.lMax, 3);
  EXPECT_EQ(progress.lValue, 0);
  EXPECT_NE(s.find("non-redundant sequence pairs, i.e., Seq1..Seq2,"), std::string::npos);
  // Identical pairs: nothing observed, Table 1 is empty and every ISP 0.
  EXPECT_NE(s.find(std::string(49, '-') + "\r\n" + std::string(49, '=')), std::string::npos);
  EXPECT_EQ(Table2Row(s, "Lys - Ala"), "Lys - Ala         0      0.00     2.949   0.00000");
}

TEST(GetAASubPatternPairs, DetailsHoldOneBlockPerChosenPair) {
  GraphPort::ScopedRecordingPort graph;
  const SeqData d = Buffer({"AAK", "AAR", "RAK"});
  const std::string s = GetAASubPatternPairs(d, {1}, {0}, false, false);
  EXPECT_NE(s.find("based on 1 sequence pairs."), std::string::npos);
  EXPECT_EQ(s.find("Matrix output"), std::string::npos);
  const auto det = s.find("Detailed output for each sequence pair\r\n\r\ns2..s1\r\n\r\nLys - Arg         1");
  ASSERT_NE(det, std::string::npos);
  EXPECT_EQ(s.find("s2..s1", det + 50), std::string::npos);
}

TEST(ParsePairLabel, ReadsBothNumbersOfALabel) {
  std::int32_t a = -1, b = -1;
  EXPECT_TRUE(ParsePairLabel("03..12", a, b));
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 11);
  EXPECT_FALSE(ParsePairLabel("..", a, b));
  EXPECT_TRUE(KeepsReaderPairs("/data/run.rst"));
  EXPECT_FALSE(KeepsReaderPairs("/data/mp.fas"));
}

TEST(AnaAADiff, SavesTheChosenPairsReportOnlyWhenAFileIsChosen) {
  TestSupport::ScopedSettings settings;
  TestSupport::ScratchDir dir;
  Ui::ScopedScriptedUi ui;
  GraphPort::ScopedRecordingPort graph;
  RecordingShell shell;
  const SeqData d = Buffer({"AAK", "AAR", "RAK"});
  auto choose = [](const std::vector<std::string> &labels, PairChoice &c) {
    EXPECT_EQ(labels, (std::vector<std::string>{"1..2", "1..3", "2..3"}));
    c.lSeq1Ind = {1};
    c.lSeq2Ind = {0};
    return true;
  };
  // Cancel in the save dialog: no file, no error, the report still shown.
  AnaAADiff(d, shell, {"1..2", "1..3", "2..3"}, choose);
  EXPECT_TRUE(ui->messages.empty());
  EXPECT_NE(shell.DisplayText().find("Table 1."), std::string::npos);
  ui->QueueFile(dir / "pattern");
  AnaAADiff(d, shell, {"1..2", "1..3", "2..3"}, choose);
  const std::string sFile = TestSupport::ReadAll(dir / "pattern.out");
  EXPECT_NE(sFile.find("Table 2."), std::string::npos);
  EXPECT_EQ(sFile.find('\r'), std::string::npos);
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt, "File has been written as " + (dir / "pattern.out"));
}

TEST(AnaAADiff, RefusesDataItCannotCompare) {
  Ui::ScopedScriptedUi ui;
  RecordingShell shell;
  SeqData d = Buffer({"AAK", "AAR"});
  auto never = [](const std::vector<std::string> &, PairChoice &) {
    ADD_FAILURE() << "the dialog was shown";
    return false;
  };
  d.bAligned = false;
  AnaAADiff(d, shell, {}, never);
  d.bAligned = true;
  d.sSeqType = "NonProtein";
  AnaAADiff(d, shell, {}, never);
  d = Buffer({"AAK"});
  AnaAADiff(d, shell, {}, never);
  ASSERT_EQ(ui->messages.size(), 3u);
  EXPECT_EQ(ui->messages[0].sPrompt, "The sequences are not aligned. Operation aborted.");
  // More than 180 sequences: the kind of comparison is asked first; Cancel ends.
  d = Buffer(std::vector<std::string>(181, "AK"));
  AnaAADiff(d, shell, {}, never);
  ASSERT_EQ(ui->inputPrompts.size(), 1u);
  EXPECT_EQ(shell.DisplayText(), "");
  // An answer that is not 1, 2 or 3 as typed is refused in words and asked
  // again: never nothing said, never its first digit taken.
  for (const std::string &typed : {std::string("abc"), std::string(""), std::string("0"), std::string("2.5"),
                                   std::string("1e9"), std::string("2 pairs"), std::string("32768")}) {
    const std::size_t nSaid = ui->messages.size(), nAsked = ui->inputPrompts.size();
    ui->QueueInput(typed);
    AnaAADiff(d, shell, {}, never);
    EXPECT_EQ(ui->inputPrompts.size(), nAsked + 2) << typed;
    ASSERT_EQ(ui->messages.size(), nSaid + 1) << typed;
    EXPECT_EQ(ui->messages.back().sPrompt.rfind("The kind of comparison must be a whole number from 1 to 3; ", 0), 0u)
        << ui->messages.back().sPrompt;
    EXPECT_EQ(shell.DisplayText(), "");
  }
  ui->QueueInput("2");
  GraphPort::ScopedRecordingPort graph;
  AnaAADiff(d, shell, {}, never);
  EXPECT_NE(shell.DisplayText().find("non-redundant"), std::string::npos);
}
