// Substitution distance against CpG and GC differences: the rows, their
// order and labels, CpG across removed gaps, sequences without C or G, the
// correlation section and the refusals.
#include "composition/mDistCpGGC.h"

#include "NucCompTestData.h"
#include "distance/mGenDist.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "util/StrUtil.h"

#include <gtest/gtest.h>

using NucCompTest::Fields;
using NucCompTest::LineStarting;
using NucCompTest::Lines;

TEST(DistCpGGC, CpGAbundanceOfOneSequence) {
  // C-G across a removed gap counts; L is the alignment length.
  const NucComp::CpGGC c = NucComp::SeqCpGGC("AC-GUA", 6);
  ASSERT_TRUE(c.bICpG);
  EXPECT_DOUBLE_EQ(c.dICpG, 6.0 * 1 / (1 * 1));
  EXPECT_DOUBLE_EQ(c.dGC, 40.0);
  EXPECT_FALSE(NucComp::SeqCpGGC("AAUU", 4).bICpG);
  EXPECT_FALSE(NucComp::SeqCpGGC("----", 4).bGC);
}

TEST(DistCpGGC, RowsOfTwoAndFourSequences) {
  {
    Ui::ScopedScriptedUi ui;
    ScopedRecordingShell shell;
    const SeqData d = NucCompTest::MakeSeqs({"ACGUACGU", "ACGAAAGU"}, {"abc", "abcde"});
    NucComp::AnaNucDiffSimpleCommand(d, *shell, "f.fas");
    const auto lines = Lines(shell->sDisplay);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Output from pairwise comparisons for sequences in file:f.fas");
    // w = 5 + 3 + 2.
    EXPECT_EQ(lines[2], "Pair              TN93    D_ICpG     D_GC%");
    std::vector<double> tn;
    mGenDist::GetTN93Dist(d.sSeq, 2, 8, tn, 0.0, true, nullptr, true);
    EXPECT_EQ(lines[3], "abcde~abc " + StrUtil::FormatNumWidth(tn[0], 12, 8) + "   0.00000  12.50000");
  }
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  const SeqData d = NucCompTest::MakeSeqs({"ACGUACGUAA", "ACGAACGUAA", "ACGAACGAAA", "AAUUAAUUAA"}, {"s1", "s2", "s3", "s4"});
  const SeqData before = d;
  NucComp::AnaNucDiffSimpleCommand(d, *shell, "f.fas");
  const auto lines = Lines(shell->sDisplay);
  std::vector<std::string> labels;
  for (size_t i = 3; i < 9; ++i) labels.push_back(Fields(lines[i])[0]);
  EXPECT_EQ(labels, (std::vector<std::string>{"s2~s1", "s3~s1", "s3~s2", "s4~s1", "s4~s2", "s4~s3"}));
  // s4 has no C or G: its CpG differences are NA, the others are numbers.
  EXPECT_EQ(Fields(lines[6])[2], "NA");
  EXPECT_NE(Fields(lines[3])[2], "NA");
  EXPECT_NE(shell->sDisplay.find("              Pearson_r   BootMeanR         SE       95%LL       95%UL"), std::string::npos);
  EXPECT_EQ(Fields(LineStarting(shell->sDisplay, "TN93~D_ICpG")).size(), 6u);
  EXPECT_EQ(Fields(LineStarting(shell->sDisplay, "TN93~D_GC% ")).size(), 6u);
  EXPECT_EQ(d.sSeq, before.sSeq);
}

TEST(DistCpGGC, Refusals) {
  struct Case {
    SeqData d;
    std::string msg;
  };
  SeqData aa = NucCompTest::MakeSeqs({"MKV", "MKL"});
  aa.sSeqType = "AA";
  for (const Case &c : {Case{NucCompTest::MakeSeqs({"ACG", "AC"}, {}, false), "The sequences are not aligned. Operation aborted."},
                        Case{aa, "The sequences are AA. Operation aborted."},
                        Case{NucCompTest::MakeSeqs({"ACG"}), "At least two sequences are needed"}}) {
    Ui::ScopedScriptedUi ui;
    ScopedRecordingShell shell;
    shell->sDisplay = "old";
    NucComp::AnaNucDiffSimpleCommand(c.d, *shell, "f.fas");
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].sPrompt.rfind(c.msg, 0), 0u);
    EXPECT_EQ(shell->sDisplay, "old");
  }
}
