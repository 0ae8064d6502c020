#include "comparative/BinaryTreeEval.h"

#include "ComparativeFixtures.h"
#include "TestSupport.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "seqdata/SeqData.h"

#include <gtest/gtest.h>

using namespace ComparativeFixtures;

namespace {

SeqData Buffer8() {
  const auto d = ReadBinary8();
  SeqData s;
  s.sSeq = d.sSeq;
  s.sSeqName = d.sName;
  s.lNumSeq = 8;
  s.lSeqLen = 12;
  s.bAligned = true;
  s.sSeqType = "Binary";
  return s;
}

TEST(BinarySymbols, SecondSymbolIsTheFirstOtherNonGapCharacter) {
  EXPECT_EQ(BinaryTreeEval::FindSymbols({"00001", "1"}, 2), "01");
  EXPECT_EQ(BinaryTreeEval::FindSymbols({"0000", "0-01"}, 2), "01");
  EXPECT_EQ(BinaryTreeEval::FindSymbols({"-0", "1"}, 2), "-0");
  EXPECT_EQ(BinaryTreeEval::FindSymbols({"aaa", "aa"}, 2), "a");
}

// The checks before the tree file, in order, each ending the command.
TEST(BinaryTreeCommand, RefusesUnfitBuffers) {
  struct Case {
    const char *sWhat;
    std::function<void(SeqData &)> change;
    std::string sMessage;
    bool bRedisplay;
  };
  const std::vector<Case> cases = {
      {"empty", [](SeqData &s) { s = SeqData{}; }, "Please read a sequence file first.", false},
      {"nucleotides", [](SeqData &s) { s.sSeqType = "NonProtein"; }, "This function is for binary data only.", true},
      {"two sequences",
       [](SeqData &s) {
         s.lNumSeq = 2;
         s.sSeq.resize(2);
         s.sSeqName.resize(2);
       },
       "You must have at least three sequences to make a tree.", true},
      {"unaligned", [](SeqData &s) { s.bAligned = false; }, "The sequences are not aligned. Operation aborted.", false},
      {"duplicate name", [](SeqData &s) { s.sSeqName[5] = "B"; },
       "The name B occurs more than once in the data. Each OTU needs a name of its own.", false},
  };
  for (const auto &c : cases) {
    Ui::ScopedScriptedUi ui;
    RecordingShell shell;
    shell.sDisplay = "untouched";
    SeqData s = Buffer8();
    c.change(s);
    BinaryTreeEval::PhylMLBinaryCommand(s, shell);
    ASSERT_EQ(ui->messages.size(), 1u) << c.sWhat;
    EXPECT_EQ(ui->messages[0].sPrompt, c.sMessage) << c.sWhat;
    EXPECT_EQ(shell.sDisplay != "untouched", c.bRedisplay) << c.sWhat;
    EXPECT_TRUE(ui->fileRequests.empty()) << c.sWhat;
  }
}

TEST(BinaryTreeCommand, CancelledFileDialogEndsSilently) {
  Ui::ScopedScriptedUi ui;
  RecordingShell shell;
  BinaryTreeEval::PhylMLBinaryCommand(Buffer8(), shell);
  ASSERT_EQ(ui->fileRequests.size(), 1u);
  EXPECT_EQ(ui->fileRequests[0].sTitle, "Open tree file");
  EXPECT_EQ(ui->messages.size(), 1u); // the introduction only
  EXPECT_EQ(shell.sDisplay, "");
}

TEST(BinaryTreeCommand, OneTreeReportWithPatternTables) {
  Ui::ScopedScriptedUi ui;
  ui->QueueFile(DataPath("tree8.nwk"));
  RecordingShell shell;
  BinaryTreeEval::PhylMLBinaryCommand(Buffer8(), shell);
  const std::string &r = shell.sDisplay;
  ASSERT_EQ(r.rfind("Fitting the two-parameter model:\r\nAlpha = 2.52", 0), 0u) << r;
  EXPECT_NE(r.find("\r\nlnL = -62.4225"), std::string::npos);
  EXPECT_NE(r.find("Number of site pattern = 11\r\n\r\nPatternInd  PatternFreq           lnL\r\n"),
            std::string::npos);
  // Pattern 1 is sites 1 and 9 (the same column): two sites.
  EXPECT_NE(r.find("PatternInd  PatternFreq           lnL\r\n         1            2"), std::string::npos);
  EXPECT_NE(r.find("\r\n\r\n\r\nFitting the one-parameter model:\r\nAlpha = 2.36"), std::string::npos);
  EXPECT_EQ(r.find("Beta", r.find("one-parameter")), std::string::npos);
  // 37 characters a pattern row.
  const std::size_t p = r.find("\r\n", r.find("PatternInd")) + 2;
  EXPECT_EQ(r.find("\r\n", p) - p, 37u);
}

TEST(BinaryTreeCommand, SeveralTreesMarkTheOnesThatCannotBeUsed) {
  TestSupport::ScratchDir dir;
  const std::string t = ReadText("tree8.nwk");
  const std::string sBad = "((A:0.1,B:0.1):0.1,(C:0.1,D:0.1,E:0.1,F:0.1,G:0.1,A:0.1):0.2);\n";
  const std::string sMissing = "((A:0.1,B:0.1):0.1,(C:0.1,D:0.1,E:0.1,F:0.1,G:0.1):0.2);\n";
  const std::string sFile = dir.Write("three.nwk", t + sBad + t + sMissing);
  Ui::ScopedScriptedUi ui;
  ui->QueueFile(sFile);
  RecordingShell shell;
  BinaryTreeEval::PhylMLBinaryCommand(Buffer8(), shell);
  const std::string &r = shell.sDisplay;
  EXPECT_EQ(r.rfind("Fitting the two-parameter model:\r\nTree          Alpha          Beta             lnL\r\n"
                    "1           2.52",
                    0),
            0u)
      << r;
  EXPECT_NE(r.find("\r\n2*   \r\n3           2.52"), std::string::npos);
  EXPECT_NE(r.find("\r\n4*   \r\n\r\n\r\nFitting the one-parameter model:\r\nTree          Alpha             lnL\r\n1"),
            std::string::npos);
  EXPECT_NE(r.find("* Problem with tree reading.\r\nTree 2: The tree holds the name A more than once.\r\n"
                   "Tree 4: The tree lacks H of the data.\r\n"),
            std::string::npos);
  // Row widths: 49 and 35 characters.
  const std::size_t p = r.find("1    ");
  EXPECT_EQ(r.find("\r\n", p) - p, 49u);
  const std::size_t q = r.find("1    ", r.find("one-parameter"));
  EXPECT_EQ(r.find("\r\n", q) - q, 35u);
}

// A third symbol in the data is named in a plain message, not the error
// dialog; nothing is shown.
TEST(BinaryTreeCommand, ThirdSymbolIsNamed) {
  Ui::ScopedScriptedUi ui;
  ui->QueueFile(DataPath("tree8.nwk"));
  RecordingShell shell;
  SeqData s = Buffer8();
  s.sSeq[3][4] = '?';
  BinaryTreeEval::PhylMLBinaryCommand(s, shell);
  ASSERT_EQ(ui->messages.size(), 2u);
  EXPECT_EQ(ui->messages[1].sPrompt, "Sequence D holds a third symbol \"?\" at site 5; only two states are allowed.");
  EXPECT_EQ(ui->messages[1].iFlags, Ui::vbInformation);
  EXPECT_EQ(shell.sDisplay, "");
}

TEST(BinaryTreeCommand, TreeFileChecks) {
  TestSupport::ScratchDir dir;
  struct Case {
    std::string sText, sMessageStart;
  };
  const std::vector<Case> cases = {
      {"((A,B),C)", "Error in "},
      {"((A,B),(C,D),(E,F),(G,H));", "This function requires a tree with branch lengths."},
      {"((A:0.1,B:0.2):0.1,(C:0.1,D:0.1,E:0.1,F:0.1,G:0.1,H:0.1,X:0.1):0.2);",
       "Error in reading tree in "},
  };
  for (const auto &c : cases) {
    Ui::ScopedScriptedUi ui;
    ui->QueueFile(dir.Write("t.nwk", c.sText));
    RecordingShell shell;
    BinaryTreeEval::PhylMLBinaryCommand(Buffer8(), shell);
    ASSERT_EQ(ui->messages.size(), 2u) << c.sText;
    EXPECT_EQ(ui->messages[1].sPrompt.rfind(c.sMessageStart, 0), 0u) << ui->messages[1].sPrompt;
    EXPECT_EQ(shell.sDisplay, "");
  }
  Ui::ScopedScriptedUi ui;
  ui->QueueFile(dir.Write("t.nwk", cases[2].sText));
  RecordingShell shell;
  BinaryTreeEval::PhylMLBinaryCommand(Buffer8(), shell);
  EXPECT_NE(ui->messages[1].sPrompt.find("The tree's tip X is not a name of the data."), std::string::npos);
}

} // namespace
