#include "shell/rtfUtil.h"

#include "TestSupport.h"
#include "platform/Progress.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "seqdata/SeqData.h"
#include "shell/SeqViews.h"
#include "shell/TextBoxPort.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

const std::string kNucHead = "{\\rtf1{\\fonttbl{\\f0\\fmodern Courier;}}{\\colortbl"
                             "\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red0\\green0\\blue255;"
                             "\\red0\\green255\\blue0;\\red255\\green0\\blue255;}"
                             "\\deflang1033\\pard\\plain\\f0\\fs22 ";

TEST(rtfUtilTest, HeadsCarryPaletteAndSize) {
  EXPECT_EQ(rtfUtil::GetRTFHeader(false), kNucHead);
  const std::string aa = rtfUtil::GetRTFHeader(true);
  EXPECT_NE(aa.find("\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green100\\blue255;"),
            std::string::npos);
  EXPECT_NE(aa.find("\\red100\\green10\\blue200;}\\deflang1033"), std::string::npos);
  EXPECT_EQ(std::count(aa.begin(), aa.end(), ';'), 21); // 20 colours and the font entry
  EXPECT_EQ(rtfUtil::GetRTFHeaderStyled(false, 10, true, false), kNucHead.substr(0, kNucHead.size() - 3) + "20\\b ");
  EXPECT_EQ(rtfUtil::GetRTFHeaderStyled(true, 9, true, true).substr(aa.size() - 3), "18\\b\\i ");
}

TEST(rtfUtilTest, LetterColouring) {
  // T and U are one base in one colour: T as DNA is shown, U as RNA is.
  EXPECT_EQ(rtfUtil::ColorNucRTF("ACGT"), "\\cf1 A\\cf2 C\\cf4 G\\cf3 T");
  EXPECT_EQ(rtfUtil::ColorNucRTF("-AUu\\par "), "-\\cf1 A\\cf3 Uu\\par ");
  EXPECT_EQ(rtfUtil::ColorAARTF("VAY-*X"), "\\cf0 V\\cf1 A\\cf19 Y-*X");
  EXPECT_EQ(rtfUtil::ColorAARTF("CTGRWe"), "\\cf2 C\\cf3 T\\cf4 G\\cf5 R\\cf18 We");
}

TEST(rtfUtilTest, ColourCodeSwitches) {
  EXPECT_EQ(rtfUtil::rtfConv("abc", rtfUtil::Black), "\\cf0 abc");
  EXPECT_EQ(rtfUtil::rtfConv("x", 4), "\\cf4 x");
  try {
    rtfUtil::rtfConv("x", 5);
    FAIL() << "no error";
  } catch (const OrvakError &e) {
    EXPECT_EQ(e.Number, 1);
    EXPECT_EQ(e.Source, "rtfConv");
    EXPECT_EQ(e.Description, "Color code not specified in Enum Color");
  }
}

TEST(rtfUtilTest, Rulers) {
  EXPECT_EQ(rtfUtil::RulerNumberLine(9), std::string(9, ' '));
  EXPECT_EQ(rtfUtil::RulerTickLine(4), "----");
  EXPECT_EQ(rtfUtil::RulerNumberLine(12), "        10  ");
  EXPECT_EQ(rtfUtil::RulerTickLine(12), "----|----|--");
  const std::string n100 = rtfUtil::RulerNumberLine(100);
  EXPECT_EQ(n100.substr(86), "  90       100");
}

TEST(rtfUtilTest, AlignedLayoutByteForByte) {
  NullProgress pb;
  const std::vector<std::string> seq{"AC-G", "AU-G"}, name{"s1", "seq2"};
  const std::string doc = rtfUtil::AlignToRTF(seq, name, true, 4, 2, 4, pb, "", false, "");
  EXPECT_EQ(doc, kNucHead + "         \\par " + "     \\cf0 ----\\par " + "\\cf0 s1   \\cf1 A\\cf2 C-\\cf4 G\\par " +
                     "\\cf0 seq2 \\cf1 A\\cf3 U-\\cf4 G\\par " + "\\cf0      * **" + "\\par \\cf0 \\par }");
  EXPECT_EQ(pb.lMax, 2);
  EXPECT_EQ(pb.lValue, 0);
  // Right-aligned names; opening and closing texts with line breaks and
  // characters that would otherwise be read as RTF.
  const std::string doc2 = rtfUtil::AlignToRTF(seq, {"a{", "b\\"}, false, 4, 2, 3, pb, "end}", false, "top\r\nx");
  EXPECT_NE(doc2.find("\\fs22 top\\par x    "), std::string::npos);
  EXPECT_NE(doc2.find("\\cf0  a\\{ \\cf1 A"), std::string::npos);
  EXPECT_NE(doc2.find("\\cf0  b\\\\ \\cf1 A"), std::string::npos);
  EXPECT_TRUE(doc2.ends_with("\\par \\cf0 end\\}\\par }"));
}

TEST(rtfUtilTest, UnalignedLayoutHasNoConservationLine) {
  NullProgress pb;
  const std::string doc = rtfUtil::SeqToRTF({"AC", "ACGUA"}, {"a", "b"}, true, 2, 1, pb, "", false, "");
  EXPECT_EQ(doc, kNucHead + "       \\par " + "  \\cf0 ----|\\par " + "\\cf0 a \\cf1 A\\cf2 C\\par " +
                     "\\cf0 b \\cf1 A\\cf2 C\\cf4 G\\cf3 U\\cf1 A\\par " + "\\par \\cf0 \\par }");
}

TEST(rtfUtilTest, PagedLayoutBlocksAndLastBlock) {
  NullProgress pb;
  const std::vector<std::string> seq{"ACGUA", "ACGUU"}, name{"x", "y"};
  const std::string doc = rtfUtil::AlignToRTFPaged(seq, name, true, 5, 2, 1, 2, pb, "", false, "");
  const std::string block0 = "\\cf0      \\par   -- \\par \\cf0 x \\cf1 A\\cf2 C \\par \\cf0 y \\cf1 A\\cf2 C \\par "
                             "\\cf0   ** \\par \\par";
  const std::string block1 = "\\cf0      \\par   -- \\par \\cf0 x \\cf4 G\\cf3 U \\par \\cf0 y \\cf4 G\\cf3 U \\par "
                             "\\cf0   ** \\par \\par";
  const std::string last = "     \\par   | \\par \\cf0 x \\cf1 A\\par \\cf0 y \\cf3 U\\par \\cf0     ";
  EXPECT_EQ(doc, kNucHead + block0 + block1 + last + "\\par \\par \\cf0 \\par }");

  // L a multiple of P: no last block; L below P: only the last block,
  // indented by W + 1 blanks.
  const std::string even = rtfUtil::AlignToRTFPaged({"AC", "AC"}, name, true, 2, 2, 1, 2, pb, "", false, "");
  EXPECT_TRUE(even.ends_with("\\cf0   ** \\par \\par\\par \\par \\cf0 \\par }"));
  const std::string shortDoc = rtfUtil::AlignToRTFPaged({"AC", "AG"}, name, true, 2, 2, 1, 60, pb, "", false, "");
  EXPECT_EQ(shortDoc, kNucHead + "     \\par   -- \\par \\cf0 x \\cf1 A\\cf2 C\\par \\cf0 y \\cf1 A\\cf4 G\\par "
                                 "\\cf0   *  \\par \\par \\cf0 \\par }");
  EXPECT_EQ(TestSupport::ErrNum([&] { rtfUtil::AlignToRTFPaged(seq, name, true, 5, 2, 1, 0, pb, "", false, ""); }),
            ErrHandler::errInvalidArgument);
}

TEST(rtfUtilTest, ColouredViewPicksLayoutAndCutsLongData) {
  ScopedRecordingShell shell;
  Ui::ScopedScriptedUi ui;
  NullProgress pb;
  const std::vector<std::string> seq{"ACGU", "ACGA"}, name{"one", "three"};
  rtfUtil::DisplaySeqRTF(*shell, seq, name, 2, 4, true, false, "NonProtein", pb, "", "");
  EXPECT_TRUE(shell->bDisplayIsRtf);
  EXPECT_EQ(shell->sDisplay, rtfUtil::AlignToRTF(seq, name, true, 4, 2, 5, pb, "", false, ""));
  rtfUtil::DisplaySeqRTF(*shell, {"MKV", "MK"}, {"p", "q"}, 2, 3, false, false, "AA", pb, "", "");
  EXPECT_EQ(shell->sDisplay, rtfUtil::SeqToRTF({"MKV", "MK"}, {"p", "q"}, true, 2, 1, pb, "", true, ""));
  EXPECT_TRUE(ui->messages.empty());

  const std::vector<std::string> longSeq{std::string(3001, 'A'), std::string(3001, 'A')};
  rtfUtil::DisplaySeqRTF(*shell, longSeq, name, 2, 3001, true, true, "NonProtein", pb, "", "");
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt, "The longest sequence length = 3001.\r\nOnly the first 1000 bp are shown.\r\n\r\n"
                                     "To have a complete view, click 'Edit|Edit Sequences'");
  EXPECT_EQ(ui->messages[0].iFlags, Ui::vbInformation);
  const std::vector<std::string> cut{std::string(1000, 'A'), std::string(1000, 'A')};
  EXPECT_EQ(shell->sDisplay, rtfUtil::AlignToRTF(cut, name, true, 1000, 2, 5, pb, "", false, ""));
}

// The coloured views of the buffer show the letters Save writes and the
// plain view shows: T for DNA, U for a buffer read as RNA, amino acids as
// held (U is selenocysteine there).
TEST(rtfUtilTest, ColouredViewsShowTheLettersSaveWrites) {
  ScopedRecordingShell shell;
  Ui::ScopedScriptedUi ui;
  NullProgress pb;
  const SeqData saved = tSeq;
  using Strs = std::vector<std::string>;
  const Strs name{"one", "three"};
  const struct {
    const char *sType;
    bool bIsDNA, bRNA;
    Strs held, shown;
  } cases[] = {{"NonProtein", true, false, {"ACGU", "ACGA"}, {"ACGT", "ACGA"}},
               {"NonProtein", true, true, {"ACGU", "ACGA"}, {"ACGU", "ACGA"}},
               {"AA", false, false, {"MUTK", "MKTK"}, {"MUTK", "MKTK"}},
               {"Binary", false, false, {"0110", "01-?"}, {"0110", "01-?"}}};
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.sType) + (c.bRNA ? " RNA" : ""));
    const bool bAA = std::string(c.sType) == "AA";
    tSeq = SeqData{};
    tSeq.sSeq = c.held;
    tSeq.sSeqName = name;
    tSeq.lNumSeq = 2;
    tSeq.lSeqLen = 4;
    tSeq.bAligned = true;
    tSeq.sSeqType = c.sType;
    tSeq.bIsDNA = c.bIsDNA;
    tSeq.bRNA = c.bRNA;
    SeqViews::SeqViewBuffer();
    EXPECT_EQ(shell->sDisplay, rtfUtil::AlignToRTF(c.shown, name, true, 4, 2, 5, pb, "", bAA, ""));
    ui->QueueInput("60");
    SeqViews::SeqViewPretty();
    EXPECT_EQ(shell->sDisplay, rtfUtil::AlignToRTFPaged(c.shown, name, true, 4, 2, 5, 60, pb, "", bAA, ""));
    // The residues per line, named as what they are.
    const char *sPer = bAA ? "AA" : std::string(c.sType) == "Binary" ? "characters" : "nucleotides";
    EXPECT_EQ(ui->inputPrompts.back(), std::string("Number of ") + sPer + " per line?");
    tSeq.bAligned = false;
    SeqViews::SeqViewPretty();
    EXPECT_EQ(shell->sDisplay, rtfUtil::SeqToRTF(c.shown, name, true, 2, 5, pb, "", bAA, ""));
    EXPECT_EQ(tSeq.sSeq, c.held); // the buffer keeps its letters
  }
  tSeq = saved;
}

// The block width of the paged view: a whole number (0 for 72); Cancel and
// an empty answer end the command, any other answer is refused in words,
// and the panel is left as it was in both cases.
TEST(rtfUtilTest, PagedViewRefusesWidthsThatAreNoNumberInWords) {
  ScopedRecordingShell shell;
  Ui::ScopedScriptedUi ui;
  const SeqData saved = tSeq;
  tSeq = SeqData{};
  tSeq.sSeq = {"ACGU", "ACGA"};
  tSeq.sSeqName = {"a", "b"};
  tSeq.lNumSeq = 2;
  tSeq.lSeqLen = 4;
  tSeq.bAligned = true;
  tSeq.bIsDNA = true;
  tSeq.sSeqType = "NonProtein";
  const struct {
    std::optional<std::string> sAnswer;
    bool bSaid;
  } cases[] = {{std::nullopt, false}, {"", false},      {"  ", false},          {"abc", true}, {"-5", true},
               {"x60", true},         {"60x", true},    {"3.5", true},          {"1e308", true}};
  for (const auto &c : cases) {
    const std::string sWhat = c.sAnswer.value_or("<cancel>");
    shell->SetDisplayText("KEEP");
    ui->messages.clear();
    ui->QueueInput(c.sAnswer);
    SeqViews::SeqViewPretty();
    EXPECT_EQ(shell->sDisplay, "KEEP") << sWhat;
    ASSERT_EQ(ui->messages.size(), c.bSaid ? 1u : 0u) << sWhat;
    if (c.bSaid)
      EXPECT_EQ(ui->messages[0].sPrompt,
                "\"" + *c.sAnswer + "\" is no number of nucleotides per line: please enter a whole number (0 for 72).");
  }
  EXPECT_EQ(SeqViews::PagedWidth("0"), 72);
  EXPECT_EQ(SeqViews::PagedWidth(" 30"), 30);
  EXPECT_EQ(SeqViews::PagedWidth("3e1"), 30);
  // Taken exactly: 3.5 was 4 and "60x" 60.
  EXPECT_EQ(SeqViews::PagedWidth("3.5"), 0);
  EXPECT_EQ(SeqViews::PagedWidth("60x"), 0);
  tSeq = saved;
}

TEST(rtfUtilTest, HighlightAllMarksOccurrencesWithoutOverlap) {
  MemoryTextBox box("xAAAyAAzAA");
  std::int32_t lStart = 1;
  EXPECT_EQ(rtfUtil::HighlightAll(box, "AA", lStart), 3);
  EXPECT_EQ(lStart, 11);
  EXPECT_EQ(box.SelStart(), 8);
  EXPECT_EQ(box.SelLength(), 0);
  const std::string marked = "0110011011"; // the third A of AAA stays unmarked
  for (std::size_t i = 0; i < marked.size(); ++i) {
    EXPECT_EQ(box.CharColor(static_cast<std::int64_t>(i)), marked[i] == '1' ? 255 : 0) << i;
    EXPECT_EQ(box.CharBold(static_cast<std::int64_t>(i)), marked[i] == '1') << i;
  }
  // From a later start, not found, empty search.
  lStart = 0;
  MemoryTextBox box2("xAAAyAAzAA");
  box2.SetSelection(2, 1);
  EXPECT_EQ(rtfUtil::HighlightAll(box2, "Q", lStart), 0);
  EXPECT_EQ(box2.SelStart(), 2);
  EXPECT_EQ(box2.SelLength(), 1);
  EXPECT_EQ(rtfUtil::HighlightAll(box2, "", lStart), 0);
  lStart = 6;
  EXPECT_EQ(rtfUtil::HighlightAll(box2, "AA", lStart), 2);
}

TEST(rtfUtilTest, ColourRunUnderTheCaret) {
  constexpr std::int32_t kBlue = 0xFF0000;
  MemoryTextBox box;
  box.AddRun("Try ", 0);
  box.AddRun("SampleCOI.fas", kBlue);
  box.AddRun(": sample\n", 0);
  box.AddRun("https://a.b", kBlue);
  box.AddRun("\n", 0);
  box.AddRun("AB\nCD", kBlue);

  struct Case {
    std::int64_t lCaret;
    std::string sRun;
  } cases[] = {{7, "SampleCOI.fas"}, {17, "SampleCOI.fas"}, {27, "https://a.b"}, {26, "https://a.b"},
               {39, "AB"}, {41, "CD"}};
  for (const auto &c : cases) {
    box.SetSelection(c.lCaret, 0);
    EXPECT_EQ(rtfUtil::GetColorRunText(box, kBlue), c.sRun) << c.lCaret;
    EXPECT_EQ(box.SelText(), c.sRun) << c.lCaret;
  }
  // On black text: nothing, and the selection stays.
  box.SetSelection(1, 2);
  EXPECT_EQ(rtfUtil::GetColorRunText(box, kBlue), "");
  EXPECT_EQ(box.SelStart(), 1);
  EXPECT_EQ(box.SelLength(), 2);
}

} // namespace
