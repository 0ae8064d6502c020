#include "editing/SeqEditCommand.h"
#include "editing/SeqEditText.h"

#include "formats/SeqUtilDepend.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "seqdata/SeqData.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Pos = SeqEditText::Pos;

SeqEditText Text(std::vector<std::string> lines) {
  SeqEditText t;
  t.SetLines(std::move(lines));
  return t;
}

TEST(SeqEditText, EditsStayOnTheirLineAndUndo) {
  SeqEditText t = Text({"ruler", "tick", "ACGU", "AC", ""});
  t.SetCaret({2, 4});
  EXPECT_FALSE(t.Delete()); // at a line end: never joins two lines
  EXPECT_EQ(t.LineCount(), 5);
  t.SetCaret({3, 0});
  EXPECT_FALSE(t.Backspace());
  ASSERT_TRUE(t.ReplaceSelection("G"));
  EXPECT_EQ(t.Line(3), "GAC");
  EXPECT_EQ(t.MaxLen(), 5u);
  EXPECT_FALSE(t.ReplaceSelection("A\nC")); // no line break goes in
  // A selection over two lines can be read but not removed.
  t.SetCaret({2, 2});
  t.SetCaret({3, 1}, true);
  EXPECT_EQ(t.SelectedText(), "GU\nG");
  EXPECT_FALSE(t.Delete());
  EXPECT_FALSE(t.ReplaceSelection("x"));
  EXPECT_EQ(t.Line(2), "ACGU");
  // One-line selection removed, then every edit taken back in turn.
  t.SetCaret({2, 1});
  t.SetCaret({2, 3}, true);
  EXPECT_EQ(t.After(), 'C');
  ASSERT_TRUE(t.Delete());
  EXPECT_EQ(t.Line(2), "AU");
  EXPECT_EQ(t.Before(), 'A');
  ASSERT_TRUE(t.Undo());
  EXPECT_EQ(t.Line(2), "ACGU");
  ASSERT_TRUE(t.Undo());
  EXPECT_EQ(t.Line(3), "AC");
  EXPECT_FALSE(t.Undo());
  // The longest length follows a shrinking longest line.
  t.SetCaret({0, 0});
  t.SetCaret({0, 5}, true);
  ASSERT_TRUE(t.Delete());
  EXPECT_EQ(t.MaxLen(), 4u);
}

TEST(SeqEditText, FindCountsLineBreaksAsOneCharacter) {
  const SeqEditText t = Text({"ab", "xACGx", "ACG"});
  EXPECT_EQ(t.Find("ACG", 0), 4);
  EXPECT_EQ(t.Find("ACG", 5), 9);
  EXPECT_EQ(t.Find("ACG", 10), -1);
  EXPECT_EQ(t.Find("acg", 0), -1); // case-sensitive
  EXPECT_EQ(t.Find("b\nx", 0), -1); // never across lines
  EXPECT_EQ(t.PosOf(9), (Pos{2, 0}));
  EXPECT_EQ(t.Index({2, 0}), 9);
  SeqEditText u = t;
  u.Select(9, 3);
  EXPECT_EQ(u.SelectedText(), "ACG");
}

// The buffer and its saved copies, restored after each test.
class SeqEditCommandTest : public ::testing::Test {
protected:
  void SetUp() override {
    saved_ = {tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3};
    nSaved_ = iNumSaved;
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    iNumSaved = 0;
    tSeq.sSeq = {"ACGUACGUAC", "ACGUACGU"};
    tSeq.sSeqName = {"a", "b"};
    tSeq.lNumSeq = 2;
    tSeq.lSeqLen = 10;
    tSeq.bIsDNA = true;
    tSeq.sSeqType = "NonProtein";
    SeqUtilDepend::PushSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
  }
  void TearDown() override {
    tSeq = saved_[0];
    tSeqSaved1 = saved_[1];
    tSeqSaved2 = saved_[2];
    tSeqSaved3 = saved_[3];
    iNumSaved = nSaved_;
  }
  std::array<SeqData, 4> saved_;
  std::int16_t nSaved_ = 0;
};

TEST_F(SeqEditCommandTest, KeptEditsAreRegistered) {
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  SeqEditCommand::SeqEdit(*shell, [](SeqEditCommand::Exchange &ex) {
    EXPECT_EQ(ex.lNumSeq, 2);
    EXPECT_EQ(ex.sSeq[1], "ACGUACGU");
    ex.sSeq = {"ACGUACGUAC", "ACGUACGU--", "ACG-------"};
    ex.sSeqName = {"a", "b", "c"};
    ex.lNumSeq = 3;
    ex.lSeqLen = 10;
    ex.bAligned = true;
    return true;
  });
  EXPECT_EQ(tSeq.lNumSeq, 3);
  EXPECT_EQ(tSeq.sSeqName[2], "c");
  EXPECT_TRUE(tSeq.bAligned);
  EXPECT_EQ(iNumSaved, 0); // the registration drops the saved copies
  EXPECT_EQ(shell->iSeqTypeAsked, 1);
  EXPECT_EQ(shell->panels[3], "10");
  EXPECT_EQ(shell->panels[4], "3");
}

TEST_F(SeqEditCommandTest, KeepingTheOriginalOrFailingLeavesTheBuffer) {
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  // The user keeps the sequences of the opening: nothing asked, nothing
  // registered, the saved copies stay.
  SeqEditCommand::SeqEdit(*shell, [](SeqEditCommand::Exchange &ex) {
    ex.sSeq[0] = "UUUU";
    return false;
  });
  EXPECT_EQ(tSeq.sSeq[0], "ACGUACGUAC");
  EXPECT_EQ(iNumSaved, 1);
  EXPECT_EQ(shell->iSeqTypeAsked, 0);
  EXPECT_EQ(shell->panels[4], "2");
  // A kept edit that the registration refuses (an empty sequence): the
  // buffer of the opening comes back, with a message.
  SeqEditCommand::SeqEdit(*shell, [](SeqEditCommand::Exchange &ex) {
    ex.sSeq = {"ACGU", ""};
    ex.lSeqLen = 4;
    return true;
  });
  EXPECT_EQ(tSeq.sSeq, (std::vector<std::string>{"ACGUACGUAC", "ACGUACGU"}));
  EXPECT_EQ(tSeq.lSeqLen, 10);
  ASSERT_FALSE(ui->messages.empty());
  EXPECT_EQ(ui->messages.back().sPrompt, SeqEditCommand::kNotRegistered);
  // A failing editor changes nothing either.
  SeqEditCommand::SeqEdit(*shell, [](SeqEditCommand::Exchange &) -> bool { throw std::runtime_error("x"); });
  EXPECT_EQ(tSeq.lNumSeq, 2);
}

} // namespace
