#include "util/RtfReader.h"

#include "platform/Progress.h"
#include "shell/rtfUtil.h"

#include <gtest/gtest.h>

namespace {

using RtfReader::Parse;

constexpr std::int32_t kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x00FF00, kMagenta = 0xFF00FF;

// The colour of every character of a paragraph, in order.
std::vector<std::int32_t> Colours(const RtfReader::RtfParagraph &p) {
  std::vector<std::int32_t> v;
  for (const auto &r : p.runs)
    v.insert(v.end(), r.sText.size(), r.fmt.lColor);
  return v;
}

TEST(RtfReaderTest, ReadsTheColouredAlignedLayout) {
  NullProgress pb;
  const std::string doc = rtfUtil::AlignToRTF({"-ACGT", "-ACGU"}, {"s1", "s2"}, true, 5, 2, 2, pb, "", false, "");
  const auto d = Parse(doc);
  EXPECT_EQ(d.PlainText(), "        \n   ----|\ns1 -ACGT\ns2 -ACGU\n   **** \n\n");
  ASSERT_EQ(d.paragraphs.size(), 7u);
  // The gap at the line start is black; T is green, as U is.
  EXPECT_EQ(Colours(d.paragraphs[2]), (std::vector<std::int32_t>{0, 0, 0, 0, kRed, kBlue, kMagenta, kGreen}));
  EXPECT_EQ(Colours(d.paragraphs[3]).back(), kGreen);
  const auto &f = d.paragraphs[2].runs[0].fmt;
  EXPECT_EQ(f.iHalfPoints, 22);
  EXPECT_TRUE(d.FontOf(f).IsFixedPitch());
  EXPECT_EQ(d.FontOf(f).sName, "Courier");
}

TEST(RtfReaderTest, ReadsTheWelcomeTextConstructs) {
  const std::string doc =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033\\deflangfe1033{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New "
      "Roman;}{\\f1\\froman\\fprq2\\fcharset2 Symbol;}}\r\n"
      "{\\colortbl ;\\red255\\green51\\blue0;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
      "\\viewkind4\\uc1\\pard\\cf1\\f0\\fs28 ORVAK\\cf0  is a workbench.\r\n"
      "\\par \\pard\\fi-357\\li357\\tx357\\f1\\fs24\\'de\\tab\\cf2\\f0 New Citation: \\cf0 \r\n"
      "\\par \\pard\\fi-357\\li714\\f1\\'a8\\tab\\f0 Journal \\b\\i Mol Biol\\b0\\i0 .\r\n"
      "\\par \\pard\\fi-358\\li1072\\tx1072\\f1\\'e0\\tab\\f0 Distance \r\n"
      "\\par       pairs; \\cf2 red part.\\cf0 \r\n"
      "\\par \\pard\\tx357\\f1\\'de\\tab\\f0 Get it at: \\cf3\\b https://x.y/\\cf0\\b0 \r\n"
      "\\par }";
  const auto d = Parse(doc);
  ASSERT_EQ(d.paragraphs.size(), 7u);
  EXPECT_EQ(d.paragraphs[0].Text(), "ORVAK is a workbench.");
  EXPECT_EQ(d.paragraphs[0].runs[0].fmt.lColor, 0x0033FF);
  EXPECT_EQ(d.paragraphs[0].runs[0].fmt.iHalfPoints, 28);
  EXPECT_EQ(d.paragraphs[0].runs[1].fmt.lColor, 0); // the automatic colour

  const auto &p1 = d.paragraphs[1];
  EXPECT_EQ(p1.Text(), "\u21D2\tNew Citation: ");
  EXPECT_EQ(p1.para.iFirstIndent, -357);
  EXPECT_EQ(p1.para.iLeftIndent, 357);
  EXPECT_EQ(p1.para.tabs, std::vector<int>{357});
  EXPECT_TRUE(d.FontOf(p1.runs[0].fmt).IsSymbol());
  EXPECT_EQ(p1.runs[1].fmt.lColor, kRed);
  EXPECT_EQ(p1.runs[1].fmt.iHalfPoints, 24);

  EXPECT_EQ(d.paragraphs[2].Text(), "\u2666\tJournal Mol Biol.");
  EXPECT_EQ(d.paragraphs[2].para.tabs, std::vector<int>{});
  const auto &mol = d.paragraphs[2].runs[2];
  EXPECT_EQ(mol.sText, "Mol Biol");
  EXPECT_TRUE(mol.fmt.bBold && mol.fmt.bItalic);
  EXPECT_FALSE(d.paragraphs[2].runs[3].fmt.bBold);

  EXPECT_EQ(d.paragraphs[3].Text(), "\u25CA\tDistance ");
  EXPECT_EQ(d.paragraphs[3].para.iFirstIndent, -358);
  // A continuation keeps the indents of the item above.
  EXPECT_EQ(d.paragraphs[4].Text(), "      pairs; red part.");
  EXPECT_EQ(d.paragraphs[4].para.iLeftIndent, 1072);
  EXPECT_EQ(d.paragraphs[4].runs[1].fmt.lColor, kRed);

  const auto &link = d.paragraphs[5].runs[2];
  EXPECT_EQ(link.sText, "https://x.y/");
  EXPECT_EQ(link.fmt.lColor, kBlue);
  EXPECT_TRUE(link.fmt.bBold);
  EXPECT_EQ(d.paragraphs[5].para.iFirstIndent, 0);
  EXPECT_EQ(d.paragraphs[6].Text(), "");
}

TEST(RtfReaderTest, EscapesBytesUnicodeAndSkippedGroups) {
  struct Case {
    std::string sRtf, sText;
  } cases[] = {
      {"{\\rtf1 a\\\\b\\{c\\}}", "a\\b{c}"},
      {"{\\rtf1 caf\\'e9 \\'80}", "caf\u00e9 \u20ac"},
      {"{\\rtf1\\uc1 x\\u8364?y\\u-3913?z}", "x\u20acy\uf0b7z"},
      {"{\\rtf1{\\*\\generator Writer 1.0;}{\\stylesheet{\\s0 Normal;}}ok}", "ok"},
      {"{\\rtf1 line\\line two\\tab t}", "line\u2028two\tt"},
      {"{\\rtf1 raw \xc2\xb1 and \xb1}", "raw \u00b1 and \u00b1"},
      {"{\\rtf1 unclosed {\\b group", "unclosed group"},
      {"{\\rtf1 a\r\nb}", "ab"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(Parse(c.sRtf).PlainText(), c.sText) << c.sRtf;
}

TEST(RtfReaderTest, WrittenDocumentsReadBackTheSame) {
  const std::string src =
      "{\\rtf1{\\fonttbl{\\f0\\fmodern Courier;}{\\f1\\fcharset2 Symbol;}}{\\colortbl;\\red0\\green0\\blue255;"
      "\\red255\\green0\\blue0;}\\pard\\fi-357\\li357\\tx357\\f1\\'de\\tab\\f0\\fs20 a\\{b\\cf1\\b\\i\\ul link\\cf2"
      "\\b0\\i0\\ulnone  caf\\'e9\\par\\pard plain}";
  const auto d1 = Parse(src);
  const auto d2 = Parse(RtfReader::Write(d1));
  EXPECT_EQ(d2.PlainText(), d1.PlainText());
  ASSERT_EQ(d2.paragraphs.size(), d1.paragraphs.size());
  for (std::size_t k = 0; k < d1.paragraphs.size(); ++k) {
    EXPECT_EQ(d2.paragraphs[k].para, d1.paragraphs[k].para);
    ASSERT_EQ(d2.paragraphs[k].runs.size(), d1.paragraphs[k].runs.size());
    for (std::size_t r = 0; r < d1.paragraphs[k].runs.size(); ++r) {
      EXPECT_EQ(d2.paragraphs[k].runs[r].sText, d1.paragraphs[k].runs[r].sText);
      EXPECT_EQ(d2.paragraphs[k].runs[r].fmt, d1.paragraphs[k].runs[r].fmt);
    }
  }
  EXPECT_TRUE(d2.FontOf(d2.paragraphs[0].runs[0].fmt).IsSymbol());
}

} // namespace
