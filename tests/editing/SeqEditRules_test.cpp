#include "editing/SeqEditRules.h"

#include <gtest/gtest.h>

namespace {

using namespace SeqEditRules;

TEST(SeqEditRulers, NumbersEndInTheirColumn) {
  EXPECT_EQ(MakeNumberRuler(12), "        10  ");
  EXPECT_EQ(MakeTickRuler(12), "----|----|--");
  EXPECT_EQ(MakeNumberRuler(9), "         ");
  EXPECT_EQ(MakeNumberRuler(100).substr(97), "100");
  EXPECT_EQ(MakeNumberRuler(0), "");
}

TEST(SeqEditTyping, SequencePanelByDataTypeAndMode) {
  struct Case {
    char c;
    int line;
    bool bAA, bAlign;
    char before;
    bool bAccept;
    char out;
    Colour colour;
    const char *msg;
  } cases[] = {
      {'t', 3, false, false, 0, true, 'u', Colour::Magenta, ""},
      {'G', 4, false, false, 0, true, 'G', Colour::Green, ""},
      {'x', 3, false, false, 0, false, 0, Colour::Black, ""},
      {'B', 3, false, false, 0, false, 0, Colour::Black, ""},
      {'n', 3, false, false, 0, true, 'n', Colour::Black, ""},
      {'t', 3, true, false, 0, true, 'T', Colour::Black, ""},
      {'-', 3, true, false, 0, false, 0, Colour::Black, ""},
      {'\r', 3, false, false, 0, false, 0, Colour::Black, ""},
      {'A', 2, false, false, 0, false, 0, Colour::Black, ""}, // ruler line
      {'A', 6, false, false, 0, false, 0, Colour::Black, ""}, // below the last sequence
      {'-', 5, false, true, 'A', true, '-', Colour::Black, ""},
      {'A', 3, false, true, 0, false, 0, Colour::Black, kAlignOnlyB},
      {8, 3, false, true, 'A', false, 0, Colour::Black, kAlignOnlyA},
      {8, 3, false, true, '-', true, 8, Colour::Black, ""},
      {8, 3, false, false, 'A', false, 0, Colour::Black, ""},
  };
  for (const auto &c : cases) {
    const Typed t = SeqPanelChar(c.c, c.line, 3, c.bAA, c.bAlign, c.before);
    EXPECT_EQ(t.bAccept, c.bAccept) << int(c.c) << " line " << c.line;
    if (c.bAccept) {
      EXPECT_EQ(t.c, c.out);
      EXPECT_EQ(t.colour, c.colour) << c.c;
    }
    EXPECT_EQ(t.sMessage, c.msg);
  }
  EXPECT_FALSE(SeqPanelDelete(false, 0).bAccept); // never joins two lines
  EXPECT_TRUE(SeqPanelDelete(false, 'A').bAccept);
  EXPECT_EQ(SeqPanelDelete(true, 'A').sMessage, kAlignOnlyA);
  EXPECT_TRUE(SeqPanelDelete(true, '-').bAccept);
  EXPECT_TRUE(NamePanelChar('_', 3, 1).bAccept);
  EXPECT_FALSE(NamePanelChar(' ', 3, 1).bAccept);
  EXPECT_FALSE(NamePanelChar('a', 1, 1).bAccept);
}

TEST(SeqEditReadBack, LinesToSequencesAndPadding) {
  std::vector<std::string> seq, name;
  ASSERT_TRUE(ReadBack({"ruler", "ticks", " acgt ", "AC-T"}, {"", "", " s1 ", "s2"}, 2, false, seq, name));
  EXPECT_EQ(seq, (std::vector<std::string>{"ACGU", "AC-U"}));
  EXPECT_EQ(name, (std::vector<std::string>{"s1", "s2"}));
  ASSERT_TRUE(ReadBack({"", "", "mkt"}, {"", "", "p"}, 1, true, seq, name));
  EXPECT_EQ(seq[0], "MKT");
  EXPECT_FALSE(ReadBack({"", "", "A"}, {"", "", "a", "b"}, 2, false, seq, name));
  EXPECT_EQ(seq[0], "MKT"); // untouched
  std::vector<std::string> p{"ACGUACGUAC", "ACGUACGU"};
  EXPECT_EQ(PadWithGaps(p), 10);
  EXPECT_EQ(p[1], "ACGUACGU--");
}

} // namespace
