// What the random-sequence commands refuse before they allocate: counts
// and lengths beyond the 32-bit range typed into their dialogs, and
// sequences the free memory cannot hold.
#include "simulation/RandCodCommand.h"
#include "simulation/TypedCount.h"

#include "platform/ScriptedUi.h"
#include "seqdata/CodSeqUtil.h"
#include "seqdata/RecordingShell.h"
#include "seqdata/SeqAnaCommands.h"
#include "seqdata/mAACod.h"

#include <gtest/gtest.h>

TEST(RandomSeqLimits, TypedCountsAreWholeNumbersFromOneToTheLargest32BitValue) {
  const std::string sNone = "Please type in an integer for the length of sequences. The length of sequences must be "
                            "a whole number from 1 to 2147483647; ";
  const std::string sLarge = ") is too large: it can be at most 2147483647.";
  struct Case {
    const char *text;
    std::int32_t v; // 0: refused
    std::string sWhy;
  };
  // Taken exactly or refused: 12.5 and 13.5 were rounded, "12abc" read as
  // 12.
  for (const Case &c : {Case{"1000", 1000, ""}, Case{" 12.5 ", 0, sNone + "\"12.5\" is not."},
                        Case{"13.5", 0, sNone + "\"13.5\" is not."}, Case{"12abc", 0, sNone + "\"12abc\" is not."},
                        Case{"1e3", 1000, ""}, Case{"2147483647", 2147483647, ""}, Case{"1", 1, ""},
                        Case{"2147483648", 0, "The length of sequences (2147483648" + sLarge},
                        Case{"1e12", 0, "The length of sequences (1e12" + sLarge},
                        Case{"0.4", 0, sNone + "\"0.4\" is not."}, Case{"0", 0, sNone + "\"0\" is not."},
                        Case{"-3", 0, sNone + "\"-3\" is not."}, Case{"many", 0, sNone + "\"many\" is not."},
                        Case{"", 0, sNone + "Nothing was typed."}}) {
    std::int32_t v = 0;
    EXPECT_EQ(TypedCount::Read(c.text, "length of sequences", v), c.sWhy) << c.text;
    if (c.v > 0) EXPECT_EQ(v, c.v) << c.text;
  }
}

TEST(RandomSeqLimits, MemoryNeedsTwoBytesALetterAndAHundredAndSixtyASequence) {
  struct Case {
    std::int64_t n;
    double dLetters;
    std::int64_t lFree;
    std::string sWhy;
  };
  const std::string sTail = " Make fewer or shorter sequences (or close other programs); the buffer is unchanged.";
  for (const Case &c :
       {Case{10, 1000, 1000000, ""}, Case{1000, 1000, 2000 + 160000, ""}, Case{1000, 1000, 0, ""},
        Case{1000, 1000, 2000 + 159999,
             "1000 sequences of 1000 letters in all need about 0.2 MB of memory while they are made, and 0.2 MB "
             "are free." + sTail},
        Case{1000000, 1000000, 100000000,
             "1000000 sequences of 1000000 letters in all need about 162.0 MB of memory while they are made, and "
             "100.0 MB are free." + sTail},
        Case{2147483647, 2147483647000.0, 8000000000,
             "2147483647 sequences of 2147483647000 letters in all need about 4638.6 GB of memory while they are "
             "made, and 8.0 GB are free." + sTail}}) {
    EXPECT_EQ(SeqUtil::RandomSeqMemoryProblem(c.n, c.dLetters, c.lFree), c.sWhy) << c.n << " " << c.lFree;
  }
}

// 2147483647 sequences are refused in words at once, on every road that
// makes them (the lengths typed, or taken from the buffer), and the
// buffer is kept; no machine holds the 4.6 TB they would take.
TEST(RandomSeqLimits, TheCommandsRefuseWhatMemoryCannotHoldBeforeAllocating) {
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  SeqData d;
  d.sSeq = {"ACGUACGUA", "ACG"};
  d.sSeqName = {"a", "b"};
  d.lNumSeq = 2;
  d.lSeqLen = 9;
  d.sSeqType = "NonProtein";
  const SeqData before = d;
  SeqUtil::SeqRandomSeqCommand(d, *shell, [](SeqUtil::RndSeqParams &p) {
    p.lNumSeq = 2147483647;
    p.lSeqLen = 1000;
    p.dFreq = {0.25, 0.25, 0.25, 0.25};
    return true;
  });
  EXPECT_EQ(d.sSeq, before.sSeq);
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt.rfind("2147483647 sequences of 2147483647000 letters in all need about 4638.6 GB "
                                          "of memory while they are made, and ",
                                          0),
            0u)
      << ui->messages[0].sPrompt;

  CodSeqUtil::InitCodonTables();
  std::string name;
  mAACod::SetGeneticCode(1, tGenCode, name);
  d.sSeqType = "Standard";
  for (const bool bSame : {false, true}) {
    RandCod::SeqRandomCodSeqCommand(d, *shell, [bSame](RandCod::Params &p) {
      p.lNumSeq = 2147483647;
      p.lSeqLen = 999;
      p.bSeqLenSameAsInput = bSame;
      p.EqualFreq0CPSite1Codon2 = RandCod::kEqual;
      return true;
    });
    EXPECT_EQ(d.sSeq, before.sSeq);
    // Lengths from the buffer: 3 and 1 codons, taken in turn.
    const std::string sWant = bSame ? "2147483647 sequences of 12884901885 letters in all need about "
                                    : "2147483647 sequences of 2145336163353 letters in all need about ";
    EXPECT_EQ(ui->messages.back().sPrompt.rfind(sWant, 0), 0u) << ui->messages.back().sPrompt;
  }
  EXPECT_EQ(ui->messages.size(), 3u);
}
