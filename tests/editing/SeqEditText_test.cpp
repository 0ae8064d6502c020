#include "editing/SeqEditText.h"

#include <gtest/gtest.h>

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

} // namespace
