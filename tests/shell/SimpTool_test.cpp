#include "shell/SimpTool.h"

#include "TestSupport.h"
#include "platform/ScriptedUi.h"
#include "shell/TextBoxPort.h"

#include <gtest/gtest.h>

namespace {

TEST(SimpToolTest, FindAndFindNextMayOverlapAndFallBackToTheCaret) {
  Ui::ScopedScriptedUi ui;
  MemoryTextBox box("AAAA");
  SimpTool::FindText(box, "AA");
  EXPECT_EQ(box.SelStart(), 0);
  EXPECT_EQ(box.SelLength(), 2);
  EXPECT_EQ(box.Tag(), "AA.2");
  std::vector<std::int64_t> starts;
  for (int k = 0; k < 3; ++k) {
    SimpTool::FindNextText(box);
    starts.push_back(box.SelStart());
  }
  EXPECT_EQ(starts, (std::vector<std::int64_t>{1, 2, 2}));
  EXPECT_TRUE(ui->messages.empty());
  EXPECT_EQ(box.iFocusCount, 2); // the first find and the fallback give the focus back
}

TEST(SimpToolTest, SearchTextWithDotIsFoundAgain) {
  Ui::ScopedScriptedUi ui;
  MemoryTextBox box("v1.2 and v1.2");
  SimpTool::FindText(box, "v1.2");
  SimpTool::FindNextText(box);
  EXPECT_EQ(box.SelStart(), 9);
  EXPECT_EQ(box.Tag(), "v1.2.11");
}

TEST(SimpToolTest, NotFoundTellsAndChangesNothing) {
  Ui::ScopedScriptedUi ui;
  MemoryTextBox box("GATTACA");
  box.SetSelection(3, 1);
  box.SetTag("T.4");
  SimpTool::FindText(box, "GG");
  SimpTool::FindWildText(box, "G?G", 0);
  ASSERT_EQ(ui->messages.size(), 2u);
  EXPECT_EQ(ui->messages[0].sPrompt, "String not found.");
  EXPECT_EQ(ui->messages[0].iFlags, Ui::vbOKOnly);
  EXPECT_EQ(box.SelStart(), 3);
  EXPECT_EQ(box.SelLength(), 1);
  EXPECT_EQ(box.Tag(), "T.4");
  box.SetTag("no number");
  EXPECT_EQ(TestSupport::ErrNum([&] { SimpTool::FindNextText(box); }), ErrHandler::errTypeMismatch);
}

TEST(SimpToolTest, WildcardPatterns) {
  struct Case {
    std::string sText, sPattern;
    std::int64_t lStart, lPos, lLen;
  } cases[] = {
      {"xxGTAAGAGx", "GT???AG", 0, 2, 7},
      {"GTAG", "GT*AG", 0, 0, 4},         // the segments touch
      {"GTAAG", "GT*AG", 0, 0, 5},
      {"GTA", "GT*TA", 0, -1, 0},         // TA must follow GT
      {"xGTxxTA", "GT*TA", 0, 1, 6},
      {"a?c abc", "?bc", 0, 4, 3},        // a leading wildcard is a wildcard
      {"GTCAG GTTAG", "GT[AT]AG", 0, 6, 5},
      {"GTTAG GTCAG", "GT[!AT]AG", 0, 6, 5},
      {"GTCAG", "GT[A-C]AG", 0, 0, 5},
      {"ab12", "b##", 0, 1, 3},
      {"GTAG", "GT*AG*  ", 0, 0, 4},     // trailing blank segments are dropped
      {"xxAG", "*AG", 1, 1, 3},          // a leading star starts at the start index
      {"gtag", "GT*AG", 0, -1, 0},       // exact case
      {"GTAGGTAG", "GT?G", 1, 4, 4},
      {"GTAG", "GT?G", 4, -1, 0},        // start at the end finds nothing
      {"GT*AG", "GT[*]AG", 0, 0, 5},     // a star inside a list is a character
  };
  for (const auto &c : cases) {
    std::int64_t lLen = -1;
    EXPECT_EQ(SimpTool::WildFind(c.sText, c.sPattern, c.lStart, lLen), c.lPos) << c.sPattern << " in " << c.sText;
    EXPECT_EQ(lLen, c.lLen) << c.sPattern << " in " << c.sText;
  }
}

TEST(SimpToolTest, WildcardFindNextResumesTwoAfterTheMatchStart) {
  Ui::ScopedScriptedUi ui;
  MemoryTextBox box("xxxxAGAGAxx");
  SimpTool::FindWildText(box, "A?A", 0);
  EXPECT_EQ(box.SelStart(), 4);
  EXPECT_EQ(box.Tag(), std::string("A?A\0" "6", 5));
  SimpTool::FindNextWildText(box);
  EXPECT_EQ(box.SelStart(), 6);
  EXPECT_EQ(box.SelLength(), 3);
  SimpTool::FindNextWildText(box);
  EXPECT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(box.SelStart(), 6);
}

TEST(SimpToolTest, EditMenuFlows) {
  Ui::ScopedScriptedUi ui;
  MemoryTextBox box("GTAAGAG GTCAG");
  // Find Next with no search yet asks like Find; an empty answer is refused.
  ui->QueueInput("");
  SimpTool::MenuFindNext(box);
  ASSERT_EQ(ui->inputPrompts.size(), 1u);
  EXPECT_EQ(ui->inputPrompts[0], "Enter text to be found (case-sensitive):");
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt, "You specified an empty search string.");
  EXPECT_EQ(ui->messages[0].iFlags, Ui::vbInformation);

  box.SetSelection(5, 0); // the wildcard find starts at the beginning whatever the caret
  ui->QueueInput("GT*AG");
  SimpTool::MenuWildcardFind(box);
  EXPECT_EQ(ui->inputPrompts.back(), "Enter text to be found (e.g., GT???AG, GT*AG, case-sensitive):");
  EXPECT_EQ(box.SelStart(), 0);
  EXPECT_EQ(box.SelLength(), 5);
  SimpTool::MenuFindNext(box); // continues the wildcard search
  EXPECT_EQ(box.SelStart(), 8);

  ui->QueueInput("AG");
  SimpTool::MenuFindAll(box);
  EXPECT_EQ(ui->inputPrompts.back(), "Enter the search string: ");
  EXPECT_EQ(ui->messages.back().sPrompt, "3 occurrences of AG found.");
  EXPECT_EQ(box.CharColor(3), 255);
}

TEST(SimpToolTest, NumberedEntriesArePaddedToTheCountsDigits) {
  const std::vector<std::string> items{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
  auto nine = SimpTool::NumberedEntries(items, 9);
  EXPECT_EQ(nine.front(), "1. a");
  EXPECT_EQ(nine.back(), "9. i");
  auto ten = SimpTool::NumberedEntries(items, 10);
  EXPECT_EQ(ten.front(), "01. a");
  EXPECT_EQ(ten.back(), "10. j");
  auto hundred = SimpTool::NumberedEntries(items, 100);
  EXPECT_EQ(hundred.front(), "001. a");
  EXPECT_EQ(hundred.back(), "100. ");
  EXPECT_TRUE(SimpTool::NumberedEntries(items, 0).empty());
}

TEST(SimpToolTest, CentringPagesAndCollections) {
  EXPECT_EQ(SimpTool::CenteredTop(100, 50, 20), 115);
  EXPECT_EQ(SimpTool::CenteredTop(100, 51, 20), 116); // 15.5 -> 16
  EXPECT_EQ(SimpTool::CenteredTop(100, 53, 20), 116); // 16.5 -> 16
  EXPECT_EQ(SimpTool::CenteredTop(10, 20, 40), 0);

  EXPECT_EQ(SimpTool::PrintPageCount(15840, 15840), 1);
  EXPECT_EQ(SimpTool::PrintPageCount(15841, 15840), 2);
  EXPECT_EQ(TestSupport::ErrNum([] { SimpTool::PrintPageCount(256.5, 1); }), ErrHandler::errOverflow);
  EXPECT_EQ(TestSupport::ErrNum([] { SimpTool::PrintPageCount(10, 0); }), ErrHandler::errDivisionByZero);

  EXPECT_TRUE(SimpTool::CollectionsEqual(std::vector<std::string>{}, std::vector<std::string>{}));
  EXPECT_TRUE(SimpTool::CollectionsEqual(std::vector<std::string>{"a", "b"}, std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(SimpTool::CollectionsEqual(std::vector<std::string>{"a", "b"}, std::vector<std::string>{"b", "a"}));
  EXPECT_FALSE(SimpTool::CollectionsEqual(std::vector<int>{1}, std::vector<int>{1, 2}));
}

} // namespace
