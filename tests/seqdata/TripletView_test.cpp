#include "seqdata/TripletView.h"

#include <gtest/gtest.h>

#include <optional>

#include <string>
#include <vector>

#include "../TestSupport.h"
#include "platform/Progress.h"
#include "platform/ScriptedUi.h"
#include "seqdata/CodSeqUtil.h"
#include "seqdata/RecordingShell.h"
#include "seqdata/SeqData.h"
#include "seqdata/SeqUtil.h"
#include "seqdata/mAACod.h"

namespace {

using TestSupport::ErrNum;

class TripletViewTest : public ::testing::Test {
protected:
  void SetUp() override {
    savedCode_ = tGenCode;
    savedSeq_ = tSeq;
    std::string sName;
    mAACod::SetGeneticCode(1, tGenCode, sName);
  }
  void TearDown() override {
    tGenCode = savedCode_;
    tSeq = savedSeq_;
  }
  std::string View(const std::vector<std::string> &seqs, std::int16_t frame, std::int32_t B, std::int32_t W = 4,
                   bool bThree = false) {
    return mAACod::FormatCodonView(seqs, names, W, B, progress, frame, bThree);
  }
  static std::string Lines(std::initializer_list<const char *> lines) {
    std::string s;
    for (const char *l : lines) s += std::string(l) + "\r\n";
    return s;
  }
  std::vector<std::string> names{"s1", "seq2"};
  NullProgress progress;
  GenCodeData savedCode_;
  SeqData savedSeq_;
};

TEST_F(TripletViewTest, TwoBlocksOfTwoCodons) {
  const std::string expected = Lines({
      "             6",
      "s1    AUG CCC ",
      "       M   P  ",
      "seq2  AUG CCA ",
      "       M   P  ",
      "      *** **  ",
      "",
      "        9",
      "s1   UAA ",
      "      *  ",
      "seq2 UAA ",
      "      *  ",
      "     *** ",
      "",
  });
  EXPECT_EQ(View({"AUGCCCUAA", "AUGCCAUAA"}, 1, 6), expected);
  EXPECT_EQ(progress.lValue, 0);
  EXPECT_EQ(progress.lMax, 1);
}

TEST_F(TripletViewTest, FrameTwoShowsTheLeadingSiteAndFrameZeroStartsAtThree) {
  const std::string v = View({"AUGCCCUAA", "AUGCCAUAA"}, 2, 6);
  EXPECT_EQ(v.substr(0, v.find("\r\n")), std::string(14, ' ') + "7");
  const auto l2 = v.find("\r\n") + 2;
  EXPECT_EQ(v.substr(l2, v.find("\r\n", l2) - l2), "s1   A UGC CCU ");
  // Frame 0 (unknown) lays out as frame 3.
  EXPECT_EQ(View({"AUGCCCUAA", "AUGCCAUAA"}, 0, 6), View({"AUGCCCUAA", "AUGCCAUAA"}, 3, 6));
}

TEST_F(TripletViewTest, PartialLastCodonAndSingleSequence) {
  names = {"s1"};
  const std::string v = View({"AUGCC"}, 1, 6);
  EXPECT_EQ(v, Lines({"            5", "s1    AUG CC ", "       M      ", "      *** **", ""}));
}

TEST_F(TripletViewTest, ThreeLetterLabelsAndLookup) {
  names = {"a"};
  const std::string v = View({"AUGUGG"}, 1, 6, 1, true);
  EXPECT_NE(v.find("Met Trp "), std::string::npos);
  const auto labels = mAACod::MakeCodonLabels(false);
  EXPECT_EQ(mAACod::LookupCodonLabel("AUG", tGenCode.sCodon, labels), " M ");
  EXPECT_EQ(mAACod::LookupCodonLabel("UAA", tGenCode.sCodon, labels), " * ");
  for (const char *odd : {"AU", "---", "NNN", "aug", "", "AUGA"})
    EXPECT_EQ(mAACod::LookupCodonLabel(odd, tGenCode.sCodon, labels), "   ") << odd;
}

TEST_F(TripletViewTest, Failures) {
  EXPECT_EQ(ErrNum([&] { View({"AUGCCC", "AUG"}, 1, 6); }), ErrHandler::errSubscript);
  names = {"a_long_name", "b"};
  EXPECT_EQ(ErrNum([&] { View({"AUG", "AUG"}, 1, 6, 4); }), ErrHandler::errInvalidArgument);
}

TEST_F(TripletViewTest, UnalignedViewPutsAminoAcidsUnderMiddleBases) {
  const std::string v = mAACod::FormatUnalignedCodonView({"AUGCCCUAA", "GAUGCCC", "AU"}, {"x", "yy", "z"}, 3, 2,
                                                         true, progress);
  // Ruler of 9 columns after W + 1 blanks, then the blocks.
  const std::string ruler = SeqUtil::MakeSiteRuler(2, 9);
  ASSERT_EQ(v.substr(0, ruler.size()), ruler);
  EXPECT_EQ(v.substr(ruler.size()), Lines({"x  AUGCCCUAA", "    M  P    ", "", "yy GAUGCCC", "    D  A  ", "",
                                           "z  AU", "     ", ""}));
  // Best frame: a stop in frame 1 moves the translation to site 2.
  const std::string b = mAACod::FormatUnalignedCodonView({"UAAUGCCCA"}, {"yy"}, 1, 2, false, progress);
  EXPECT_NE(b.find("yy UAAUGCCCA\r\n     N  A   \r\n"), std::string::npos);
}

TEST_F(TripletViewTest, CommandAsksCodonsPerLine) {
  ScopedRecordingShell shell;
  Ui::ScopedScriptedUi ui;
  tSeq = SeqData{};
  tSeq.sSeq = {"AUGCCCUAA", "AUGCCAUAA"};
  tSeq.sSeqName = {"s1", "seq2"};
  tSeq.lNumSeq = 2;
  tSeq.lSeqLen = 9;
  tSeq.bAligned = true;
  tSeq.iReadingFrame = 1;
  shell->sDisplay = "before";
  // Cancel and an empty answer end the command; an answer that gives no
  // count is refused in words. The report stays in every case.
  const struct {
    std::optional<std::string> answer;
    bool bSaid;
  } none[] = {{std::nullopt, false}, {"", false}, {"0", true}, {"abc", true}, {"-3", true}};
  for (const auto &c : none) {
    const std::size_t nSaid = ui->messages.size();
    ui->QueueInput(c.answer);
    TripletView::SeqCodView1();
    EXPECT_EQ(shell->sDisplay, "before") << c.answer.value_or("<cancel>");
    EXPECT_EQ(ui->messages.size(), nSaid + (c.bSaid ? 1 : 0)) << c.answer.value_or("<cancel>");
  }
  EXPECT_EQ(ui->messages.back().sPrompt,
            "\"-3\" is no number of codons per line: please enter a whole number of 1 or more.");
  ui->QueueInput(std::string("1.6")); // rounds to 2 codons per line
  TripletView::SeqCodView1();
  EXPECT_EQ(shell->sDisplay, View(tSeq.sSeq, 1, 6));
  EXPECT_EQ(ui->inputPrompts.back(), "How many codons per line? ");

  // One sequence takes the question about complete codons.
  tSeq.lNumSeq = 1;
  tSeq.sSeq.resize(1);
  tSeq.sSeqName.resize(1);
  ui->QueueAnswer(Ui::vbYes);
  TripletView::SeqCodView1();
  ASSERT_FALSE(ui->messages.empty());
  EXPECT_EQ(ui->messages.back().sPrompt.rfind("Do all sequences start with complete a codon", 0), 0u);
  EXPECT_NE(shell->sDisplay.find("s1 AUGCCCUAA\r\n    M  P    \r\n"), std::string::npos);
}

// The view shows the letters the other views show and Save writes: T for
// DNA, U for data read as RNA; the amino acids are the same either way.
TEST_F(TripletViewTest, CommandShowsTheLettersTheBufferWasReadWith) {
  const struct {
    const char *sWhat;
    bool bAligned, bRNA;
    const char *sShown;
  } cases[] = {
      {"aligned DNA", true, false, "s1    ATG CCC \r\n       M   P  \r\n"},
      {"aligned RNA", true, true, "s1    AUG CCC \r\n       M   P  \r\n"},
      {"unaligned DNA", false, false, "s1   ATGCCCTAA\r\n      M  P    \r\n"},
      {"unaligned RNA", false, true, "s1   AUGCCCUAA\r\n      M  P    \r\n"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.sWhat);
    ScopedRecordingShell shell;
    Ui::ScopedScriptedUi ui;
    tSeq = SeqData{};
    tSeq.sSeq = {"AUGCCCUAA", c.bAligned ? "AUGCCAUAA" : "AUGCCAUAAG"};
    tSeq.sSeqName = {"s1", "seq2"};
    tSeq.lNumSeq = 2;
    tSeq.lSeqLen = 10;
    tSeq.bAligned = c.bAligned;
    tSeq.bIsDNA = true;
    tSeq.bRNA = c.bRNA;
    tSeq.iReadingFrame = 1;
    if (c.bAligned) ui->QueueInput(std::string("2"));
    else ui->QueueAnswer(Ui::vbYes);
    TripletView::SeqCodView1();
    EXPECT_NE(shell->sDisplay.find(c.sShown), std::string::npos) << shell->sDisplay;
  }
}

} // namespace
