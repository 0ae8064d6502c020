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

// bShowT: nucleotides shown with T (DNA), else with U (read as RNA); T and
// U are one base, typed in either letter and shown in the editor's.
TEST(SeqEditTyping, SequencePanelByDataTypeAndMode) {
  struct Case {
    char c;
    int line;
    bool bAA, bAlign, bShowT;
    char before;
    bool bAccept;
    char out;
    Colour colour;
    const char *msg;
  } cases[] = {
      {'t', 3, false, false, false, 0, true, 'u', Colour::Magenta, ""},
      {'T', 3, false, false, false, 0, true, 'U', Colour::Magenta, ""},
      {'t', 3, false, false, true, 0, true, 't', Colour::Magenta, ""},
      {'U', 3, false, false, true, 0, true, 'T', Colour::Magenta, ""},
      {'u', 3, false, false, true, 0, true, 't', Colour::Magenta, ""},
      {'G', 4, false, false, false, 0, true, 'G', Colour::Green, ""},
      {'x', 3, false, false, true, 0, false, 0, Colour::Black, ""},
      {'B', 3, false, false, false, 0, false, 0, Colour::Black, ""},
      {'n', 3, false, false, true, 0, true, 'n', Colour::Black, ""},
      {'t', 3, true, false, false, 0, true, 'T', Colour::Black, ""},
      {'u', 3, true, false, true, 0, true, 'U', Colour::Magenta, ""},
      {'-', 3, true, false, false, 0, false, 0, Colour::Black, ""},
      {'\r', 3, false, false, false, 0, false, 0, Colour::Black, ""},
      {'A', 2, false, false, false, 0, false, 0, Colour::Black, ""}, // ruler line
      {'A', 6, false, false, false, 0, false, 0, Colour::Black, ""}, // below the last sequence
      {'-', 5, false, true, false, 'A', true, '-', Colour::Black, ""},
      {'A', 3, false, true, false, 0, false, 0, Colour::Black, kAlignOnlyB},
      {8, 3, false, true, false, 'A', false, 0, Colour::Black, kAlignOnlyA},
      {8, 3, false, true, false, '-', true, 8, Colour::Black, ""},
      {8, 3, false, false, false, 'A', false, 0, Colour::Black, ""},
  };
  for (const auto &c : cases) {
    const Typed t = SeqPanelChar(c.c, c.line, 3, c.bAA, c.bAlign, c.before, c.bShowT);
    EXPECT_EQ(t.bAccept, c.bAccept) << int(c.c) << " line " << c.line << " showT " << c.bShowT;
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

TEST(SeqEditNucleotides, PastedTextTakesTheEditorsLetters) {
  EXPECT_EQ(ShownNucleotides("AuGt-Un", true), "AtGt-Tn");
  EXPECT_EQ(ShownNucleotides("AuGt-Tn", false), "AuGu-Un");
}

// The letters come back as shown, upper-cased: the registration that
// follows settles T or U once the type is answered.
TEST(SeqEditReadBack, LinesToSequencesAndPadding) {
  std::vector<std::string> seq, name;
  ASSERT_TRUE(ReadBack({"ruler", "ticks", " acgt ", "AC-u"}, {"", "", " s1 ", "s2"}, 2, seq, name));
  EXPECT_EQ(seq, (std::vector<std::string>{"ACGT", "AC-U"}));
  EXPECT_EQ(name, (std::vector<std::string>{"s1", "s2"}));
  ASSERT_TRUE(ReadBack({"", "", "mkt"}, {"", "", "p"}, 1, seq, name));
  EXPECT_EQ(seq[0], "MKT");
  EXPECT_FALSE(ReadBack({"", "", "A"}, {"", "", "a", "b"}, 2, seq, name));
  EXPECT_EQ(seq[0], "MKT"); // untouched
  std::vector<std::string> p{"ACGUACGUAC", "ACGUACGU"};
  EXPECT_EQ(PadWithGaps(p), 10);
  EXPECT_EQ(p[1], "ACGUACGU--");
}

} // namespace
