// Phylogenetics | Distance Methods | Phylogenetics by pairwise alignment:
// the questions, what the run receives (gaps, stop codons, anchors by
// length), the report lines of the scoring, and the buffer left as the
// user loaded it.
#include "platform/ScriptedUi.h"
#include "seqdata/SeqData.h"
#include "seqdata/mAACod.h"
#include "treebuild/DistTreeCommand.h"

#include <gtest/gtest.h>

using namespace DistTree;

namespace {

// What the distance dialog received, and what it answers.
struct FakeRun {
  bool bCalled = false;
  std::int16_t kind = -1;
  std::vector<std::string> seqs;
  bool bAnchor = false;
  std::int16_t status = 0;
  RunDistUnalignedFn Fn() {
    return [this](std::int16_t k, std::int32_t, std::int32_t, const std::string &, std::int32_t, const ScoreMatrix &,
                  std::int16_t &st, bool, const std::vector<std::string> &s, const std::vector<std::string> &,
                  std::int32_t, std::string &sOut, std::string &sError, std::string &, bool anchor) {
      bCalled = true;
      kind = k;
      seqs = s;
      bAnchor = anchor;
      st = status;
      sOut = "REPORT";
      sError = "WHY";
      return status == 0;
    };
  }
};

GetAlnParamFn Scoring(bool bGo = true) {
  return [bGo](std::int16_t, AlnScoring &sc) {
    sc.GapOpen = 10;
    sc.GapExtend = 1;
    sc.sScoreMatName = "BLOSUM62";
    return bGo;
  };
}

class PairwiseCommand : public ::testing::Test {
protected:
  void SetUp() override {
    saved_ = tSeq;
    savedCode_ = tGenCode;
    std::string sName;
    mAACod::SetGeneticCode(1, tGenCode, sName); // standard code
  }
  void TearDown() override {
    tSeq = saved_;
    tGenCode = savedCode_;
  }
  void Load(std::vector<std::string> seqs, const std::string &type, bool bAligned) {
    tSeq = SeqData{};
    tSeq.sSeq = std::move(seqs);
    tSeq.lNumSeq = static_cast<std::int32_t>(tSeq.sSeq.size());
    for (std::int32_t k = 0; k < tSeq.lNumSeq; ++k)
      tSeq.sSeqName.push_back("s" + std::to_string(k));
    tSeq.sSeqType = type;
    tSeq.bAligned = bAligned;
    tSeq.lSeqLen = static_cast<std::int32_t>(tSeq.sSeq[0].size());
  }
  SeqData saved_;
  GenCodeData savedCode_;
};

} // namespace

TEST_F(PairwiseCommand, EmptyBufferOnlyTellsSo) {
  tSeq = SeqData{};
  Ui::ScopedScriptedUi ui;
  FakeRun run;
  EXPECT_FALSE(PhylPairwiseCommand(Scoring(), run.Fn()));
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt, "There is no sequence in ORVAK. Read in a sequence file first.");
  EXPECT_FALSE(run.bCalled);
}

TEST_F(PairwiseCommand, BinaryDataAreRefused) {
  Load({"0101", "0110", "1100"}, "Binary", false);
  Ui::ScopedScriptedUi ui;
  FakeRun run;
  EXPECT_FALSE(PhylPairwiseCommand(Scoring(), run.Fn()));
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_FALSE(run.bCalled);
}

TEST_F(PairwiseCommand, AlignedDataAnsweredNoStopsAndKeepsTheBuffer) {
  Load({"AC-GU", "ACAGU", "AC-GA"}, "NonProtein", true);
  Ui::ScopedScriptedUi ui;
  ui->QueueAnswer(Ui::vbNo);
  FakeRun run;
  EXPECT_FALSE(PhylPairwiseCommand(Scoring(), run.Fn()));
  EXPECT_FALSE(run.bCalled);
  EXPECT_NE(ui->messages[0].sPrompt.find("for nucleotide sequences and then"), std::string::npos);
  EXPECT_EQ(tSeq.sSeq[0], "AC-GU");
}

TEST_F(PairwiseCommand, CodingDataLoseGapTripletsOnlyOnACopyAndTheReportNamesTheScoring) {
  Load({"AUG---AAA-CC???", "AUGAAAAAA-CCGGG", "AUGCCC---ACCUUU"}, "Standard", true);
  Ui::ScopedScriptedUi ui;
  ui->QueueAnswer(Ui::vbYes); // delete gaps
  ui->QueueAnswer(Ui::vbYes); // ready
  ui->QueueAnswer(Ui::vbNo);  // align as nucleotides
  FakeRun run;
  const auto out = PhylPairwiseCommand(Scoring(), run.Fn());
  ASSERT_TRUE(out);
  EXPECT_EQ(run.kind, 0);
  EXPECT_EQ(run.seqs, (std::vector<std::string>{"AUGAAA-CC", "AUGAAAAAA-CCGGG", "AUGCCCACCUUU"}));
  EXPECT_EQ(*out, "REPORT\r\n\r\n[1] Scoring scheme: \r\nGap open penalty      = 10\r\nGap extension penalty = 1\r\n"
                  "Match-mismatch matrix = BLOSUM62\r\n\r\n");
  EXPECT_EQ(tSeq.sSeq[0], "AUG---AAA-CC???");
  EXPECT_TRUE(tSeq.bAligned);
}

TEST_F(PairwiseCommand, AnchorsByLengthOnlyWithResiduesAndNeverForCodons) {
  struct Case {
    std::string type;
    std::size_t len;
    int codonAnswer; // 0: no question
    bool bWantAnchor;
  };
  const Case cases[] = {{"AA", 100, 0, false},        {"AA", 101, 0, true},
                        {"NonProtein", 300, 0, false}, {"NonProtein", 301, 0, true},
                        {"Standard", 600, Ui::vbNo, true}, {"Standard", 600, Ui::vbYes, false}};
  for (const Case &c : cases) {
    const std::string fill = c.type == "AA" ? "W" : "C";
    Load({std::string(c.len - 1, fill[0]) + "X", std::string(10, fill[0]), std::string(12, fill[0])}, c.type, false);
    Ui::ScopedScriptedUi ui;
    ui->QueueAnswer(Ui::vbYes);
    if (c.codonAnswer)
      ui->QueueAnswer(c.codonAnswer);
    FakeRun run;
    std::vector<std::string> anchored;
    BlastAnchorFn anchors = [&](bool, const std::vector<std::string> &s, const std::vector<std::string> &,
                                std::int32_t, double) {
      anchored = s;
      return true;
    };
    ASSERT_TRUE(PhylPairwiseCommand(Scoring(), run.Fn(), anchors)) << c.type << c.len;
    EXPECT_EQ(run.bAnchor, c.bWantAnchor) << c.type << c.len;
    // Anchored runs see plain residues only; others keep every letter.
    EXPECT_EQ(run.seqs[0].back(), c.bWantAnchor ? fill[0] : 'X') << c.type << c.len;
    // Without a BLAST step nothing is anchored and nothing reduced.
    Ui::ScopedScriptedUi ui2;
    ui2->QueueAnswer(Ui::vbYes);
    if (c.codonAnswer)
      ui2->QueueAnswer(c.codonAnswer);
    FakeRun plain;
    ASSERT_TRUE(PhylPairwiseCommand(Scoring(), plain.Fn()));
    EXPECT_FALSE(plain.bAnchor);
    EXPECT_EQ(plain.seqs[0].back(), 'X');
  }
}

TEST_F(PairwiseCommand, CodonAlignmentCutsTerminalStopCodonsOnly) {
  Load({"AUGAAAUAA", "AUGAAACCC", "AUGUGA"}, "Standard", false);
  Ui::ScopedScriptedUi ui;
  ui->QueueAnswer(Ui::vbYes);
  ui->QueueAnswer(Ui::vbYes);
  FakeRun run;
  ASSERT_TRUE(PhylPairwiseCommand(Scoring(), run.Fn()));
  EXPECT_EQ(run.kind, 2);
  EXPECT_EQ(run.seqs, (std::vector<std::string>{"AUGAAA", "AUGAAACCC", "AUG"}));
  EXPECT_EQ(tSeq.sSeq[0], "AUGAAAUAA");
}

TEST_F(PairwiseCommand, CancelledScoringOrDialogLeavesThePanelAndErrorsShowTheReason) {
  Load({"ACGU", "ACGA", "ACCA"}, "NonProtein", false);
  {
    Ui::ScopedScriptedUi ui;
    FakeRun run;
    EXPECT_FALSE(PhylPairwiseCommand(Scoring(false), run.Fn()));
    EXPECT_FALSE(run.bCalled);
  }
  {
    Ui::ScopedScriptedUi ui;
    FakeRun run;
    run.status = 1;
    EXPECT_FALSE(PhylPairwiseCommand(Scoring(), run.Fn()));
  }
  Ui::ScopedScriptedUi ui;
  FakeRun run;
  run.status = 2;
  EXPECT_EQ(PhylPairwiseCommand(Scoring(), run.Fn()), std::optional<std::string>("REPORT\r\n\r\nWHY"));
  EXPECT_EQ(ui->messages.back().sPrompt, "The distance analysis ended without a result.\r\n\r\nWHY");
}
