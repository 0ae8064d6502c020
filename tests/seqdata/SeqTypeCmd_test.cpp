#include "seqdata/SeqTypeCmd.h"

#include <gtest/gtest.h>

#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "seqdata/SeqData.h"
#include "seqdata/SeqUtil.h"
#include "seqdata/mAACod.h"
#include "util/mORVAK.h"

namespace {

const char *const kCodonItems[] = {"SeqCodPos1", "SeqCodPos2", "SeqCodPos3", "SeqCodPos12"};

class SeqTypeCmdFlow : public ::testing::Test {
protected:
  void SetUp() override {
    savedCode_ = tGenCode;
    saved_ = {tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3};
    savedNum_ = iNumSaved;
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    std::string sName;
    mAACod::SetGeneticCode(1, tGenCode, sName);
  }
  void TearDown() override {
    tGenCode = savedCode_;
    tSeq = saved_[0];
    tSeqSaved1 = saved_[1];
    tSeqSaved2 = saved_[2];
    tSeqSaved3 = saved_[3];
    iNumSaved = savedNum_;
  }
  static void Load(std::vector<std::string> seqs, const std::string &sType, bool bAligned, std::int16_t frame = 1) {
    tSeq.sSeq = std::move(seqs);
    tSeq.lNumSeq = static_cast<std::int32_t>(tSeq.sSeq.size());
    tSeq.sSeqName.clear();
    tSeq.lSeqLen = 0;
    for (std::int32_t i = 0; i < tSeq.lNumSeq; ++i) {
      tSeq.sSeqName.push_back("s" + std::to_string(i));
      tSeq.lSeqLen = std::max(tSeq.lSeqLen, static_cast<std::int32_t>(tSeq.sSeq[i].size()));
    }
    tSeq.bAligned = bAligned;
    tSeq.bIsDNA = sType != "AA" && sType != "Binary";
    tSeq.sSeqType = sType;
    tSeq.iReadingFrame = frame;
  }
  bool On(const char *m) { return shell->MenuEnabled(m); }

  ScopedRecordingShell shell;
  Ui::ScopedScriptedUi ui;
  GenCodeData savedCode_;
  std::array<SeqData, 4> saved_;
  std::int16_t savedNum_ = 0;
};

TEST_F(SeqTypeCmdFlow, ChangeTypeSwitchesTheAlphabetWithoutASavedCopy) {
  Load({"MTTACU", "MTUT"}, "AA", false, 0);
  shell->QueueSeqType(mAACod::kNonProtein, 1);
  SeqTypeCmd::ChangeSeqType();
  EXPECT_EQ(tSeq.sSeq, (std::vector<std::string>{"MUUACU", "MUUU"}));
  EXPECT_TRUE(tSeq.bIsDNA);
  EXPECT_EQ(tSeq.sSeqType, "NonProtein");
  EXPECT_FALSE(On("SeqCodView1"));
  EXPECT_FALSE(On("SeqAA"));
  // A type change keeps no saved copy: the stack stays as it was.
  EXPECT_EQ(iNumSaved, 0);

  // Back to amino acids: the U of "MTUT" (selenocysteine) and its T are
  // both U now, so the change is refused in words and nothing changes.
  shell->QueueSeqType(mAACod::kAminoAcid, 1);
  SeqTypeCmd::ChangeSeqType();
  EXPECT_EQ(tSeq.sSeq[1], "MUUU");
  EXPECT_TRUE(tSeq.bIsDNA);
  EXPECT_EQ(tSeq.sSeqType, "NonProtein");
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt, SeqTypeCmd::kTAndUNotAA);
  EXPECT_EQ(iNumSaved, 0);
  ui->messages.clear();

  // Between two nucleotide types nothing is rewritten and nothing pushed.
  Load({"AUGAAAUUU"}, "NonProtein", false);
  const std::int16_t before = iNumSaved;
  shell->QueueSeqType(mAACod::kCoding, 2);
  SeqTypeCmd::ChangeSeqType();
  EXPECT_EQ(tSeq.sSeq[0], "AUGAAAUUU");
  EXPECT_EQ(iNumSaved, before);
  EXPECT_EQ(tSeq.sSeqType, "VertMtDNA");
  EXPECT_EQ(tGenCode.lNCBITable, 2);
  EXPECT_EQ(tSeq.iReadingFrame, 0); // not aligned
  EXPECT_TRUE(ui->messages.empty());
  EXPECT_TRUE(On("SeqCodView1"));
  EXPECT_TRUE(On("SeqAA"));
  EXPECT_FALSE(On("SeqCod"));
  for (const char *m : kCodonItems) EXPECT_TRUE(On(m)) << m;
  EXPECT_NE(shell->MenuCaption("SeqChType").find("VertMtDNA)"), std::string::npos);
}

// Nucleotides taken for amino acids (or binary characters) get back the
// letters they were read with (T for DNA, U for RNA), amino acids taken for
// nucleotides spelt with U and no T are RNA: there and back, every letter
// is as it was. A
// change of letters held both T and U to amino acids is refused unless no
// U is left to tell apart.
TEST_F(SeqTypeCmdFlow, ThereAndBackKeepsTheLettersAsRead) {
  using Strs = std::vector<std::string>;
  const struct {
    const char *sWhat, *sType;
    bool bRNA, bTAndU;
    Strs held;
    std::int16_t iFirst;
    Strs after; // the first change
    std::int16_t iBack;
    Strs back; // the second change, or unchanged after its refusal
    bool bRefused;
  } cases[] = {
      {"DNA", "NonProtein", false, false, {"ACGUU"}, mAACod::kAminoAcid, {"ACGTT"}, mAACod::kNonProtein, {"ACGUU"}, false},
      {"RNA", "NonProtein", true, false, {"ACGUU"}, mAACod::kAminoAcid, {"ACGUU"}, mAACod::kNonProtein, {"ACGUU"}, false},
      {"protein with U alone", "AA", false, false, {"MUKW"}, mAACod::kNonProtein, {"MUKW"}, mAACod::kAminoAcid, {"MUKW"}, false},
      {"protein with T alone", "AA", false, false, {"MTKW"}, mAACod::kCoding, {"MUKW"}, mAACod::kAminoAcid, {"MTKW"}, false},
      {"protein with T and U", "AA", false, false, {"MTKW", "MUKW"}, mAACod::kNonProtein, {"MUKW", "MUKW"},
       mAACod::kAminoAcid, {"MUKW", "MUKW"}, true},
      {"read from T and U, no U left", "NonProtein", false, true, {"ACGA"}, mAACod::kAminoAcid, {"ACGA"},
       mAACod::kNonProtein, {"ACGA"}, false},
      // Binary characters keep their letters as read, like amino acids: a
      // DNA file read as binary becomes nucleotides with U, and back.
      {"DNA read as binary", "Binary", false, false, {"ACGTT"}, mAACod::kNonProtein, {"ACGUU"}, mAACod::kBinary,
       {"ACGTT"}, false},
      {"nucleotides typed binary", "NonProtein", false, false, {"ACGUU"}, mAACod::kBinary, {"ACGTT"},
       mAACod::kCoding, {"ACGUU"}, false},
      {"binary to amino acids and back", "Binary", false, false, {"01TU"}, mAACod::kAminoAcid, {"01TU"},
       mAACod::kBinary, {"01TU"}, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.sWhat);
    Load(c.held, c.sType, false, 0);
    tSeq.bRNA = c.bRNA;
    tSeq.bTAndU = c.bTAndU;
    ui->messages.clear();
    shell->QueueSeqType(c.iFirst, 1);
    SeqTypeCmd::ChangeSeqType();
    EXPECT_EQ(tSeq.sSeq, c.after);
    shell->QueueSeqType(c.iBack, 1);
    SeqTypeCmd::ChangeSeqType();
    EXPECT_EQ(tSeq.sSeq, c.back);
    EXPECT_EQ(ui->messages.size(), c.bRefused ? 1u : 0u);
    EXPECT_EQ(tSeq.sSeqType == "AA", c.iBack == mAACod::kAminoAcid && !c.bRefused);
  }
}

// Closing the dialog answers nothing: the type, the letters, the menus and
// the caption stay, whatever choice the dialog stored last.
TEST_F(SeqTypeCmdFlow, ClosedDialogChangesNothing) {
  Load({"MTKW", "MUKW"}, "AA", false, 0);
  shell->SetMenuCaption("SeqChType", "Change Seq. Type (Current: AA)");
  shell->iLastSeqType = mAACod::kNonProtein;
  shell->QueueSeqTypeCancel();
  SeqTypeCmd::ChangeSeqType();
  EXPECT_EQ(tSeq.sSeq, (std::vector<std::string>{"MTKW", "MUKW"}));
  EXPECT_EQ(tSeq.sSeqType, "AA");
  EXPECT_FALSE(tSeq.bIsDNA);
  EXPECT_EQ(shell->MenuCaption("SeqChType"), "Change Seq. Type (Current: AA)");
  EXPECT_EQ(shell->menuEnabled.count("SeqCodView1"), 0u);
}

TEST_F(SeqTypeCmdFlow, ChangeToCodeOnAlignedDataInfersFrameAndListsStops) {
  Load({"AUGCCCAAAGGGCCCUUU", "UAAGUAAGUAAGUAAGUA", "AUGCCCAAAGGGCCCUUU"}, "NonProtein", true, 0);
  tSeq.sSeqName[1] = "a_rather_long_sequence_name_that_is_kept_whole";
  shell->QueueSeqType(mAACod::kCoding, 1);
  SeqTypeCmd::ChangeSeqType();
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt, "Sequences with embedded stop codons:\r\nThe following sequences have embedded "
                                     "stop codons:\r\n1 a_rather_long_sequence_name_that_is_kept_whole\r\n");
  EXPECT_EQ(ui->messages[0].iFlags, Ui::vbOKOnly);
  EXPECT_EQ(tSeq.sSeqType, "Standard");
  // Taken as non-protein nucleotides, the data have no frame any more.
  ASSERT_NE(tSeq.iReadingFrame, 0);
  shell->QueueSeqType(mAACod::kNonProtein, 1);
  SeqTypeCmd::ChangeSeqType();
  EXPECT_EQ(tSeq.iReadingFrame, 0);
}

TEST_F(SeqTypeCmdFlow, CodonPositionRefusalsChangeNothing) {
  for (const char *t : {"NonProtein", "AA", "Binary"}) {
    Load({"AUGAAA"}, t, true);
    SeqTypeCmd::WorkOnCodonPos(1);
    SeqTypeCmd::WorkOnCodonPos12();
    EXPECT_EQ(ui->messages.back().sPrompt, "The sequences are not codon sequences.");
    EXPECT_EQ(ui->messages.back().iFlags, Ui::vbInformation);
  }
  Load({"AUGAAA", "AUGA"}, "Standard", false);
  SeqTypeCmd::WorkOnCodonPos12();
  EXPECT_EQ(ui->messages.back().sPrompt, "Please align the sequences first.");
  // No to both questions: nothing pushed, nothing changed.
  ui->QueueAnswer(Ui::vbNo);
  ui->QueueAnswer(Ui::vbNo);
  SeqTypeCmd::WorkOnCodonPos(2);
  EXPECT_EQ(tSeq.sSeq[0], "AUGAAA");
  EXPECT_EQ(iNumSaved, 0);
}

TEST_F(SeqTypeCmdFlow, CodonPositionThenRestoreState) {
  Load({"AUGCCAGGU", "AUGCCCGGA"}, "Standard", true, 1);
  SeqTypeCmd::WorkOnCodonPos(3);
  EXPECT_EQ(tSeq.sSeq, (std::vector<std::string>{"GAU", "GCA"}));
  EXPECT_EQ(tSeq.lSeqLen, 3);
  EXPECT_EQ(tSeq.sSeqType, "NonProtein");
  EXPECT_EQ(tSeq.iReadingFrame, 0);
  EXPECT_EQ(iNumSaved, 1);
  EXPECT_TRUE(On("SeqRes"));
  EXPECT_FALSE(On("SeqAA"));
  for (const char *m : kCodonItems) EXPECT_FALSE(On(m));
  EXPECT_EQ(shell->StatusPanel(3), "3");
  // A second codon-position command is refused.
  SeqTypeCmd::WorkOnCodonPos(1);
  EXPECT_EQ(ui->messages.back().sPrompt, "The sequences are not codon sequences.");

  // Unaligned, answered Yes: read from site 1 of each sequence.
  Load({"AUGCCAGG", "CCCAAA"}, "Standard", false);
  ui->QueueAnswer(Ui::vbYes);
  SeqTypeCmd::WorkOnCodonPos(1);
  EXPECT_EQ(tSeq.sSeq, (std::vector<std::string>{"ACG", "CA"}));
  EXPECT_EQ(tSeq.lSeqLen, 3);

  // Positions 1 and 2 of aligned data with an unknown frame: inferred.
  // (frames 2 and 3 have stops).
  Load({"CUAAGUAAC", "CUAAGUAAU"}, "Standard", true, 0);
  SeqTypeCmd::WorkOnCodonPos12();
  EXPECT_EQ(tSeq.sSeq[0], "CUAGAA");
  EXPECT_TRUE(ui->inputPrompts.empty());
}

TEST_F(SeqTypeCmdFlow, WorkOnAminoAcidsAndBack) {
  Load({"CAUGCCCAAA", "CAUGCCGAAA"}, "Standard", true, 2);
  const SeqData before = tSeq;
  SeqTypeCmd::WorkOnAASeq();
  EXPECT_EQ(tSeq.sSeq, (std::vector<std::string>{"MPK", "MPK"}));
  EXPECT_EQ(tSeq.lSeqLen, 3);
  EXPECT_EQ(tSeq.sSeqType, "AA");
  EXPECT_FALSE(tSeq.bIsDNA);
  EXPECT_TRUE(tSeq.bAligned);
  EXPECT_EQ(tSeq.iReadingFrame, 2);
  EXPECT_EQ(iNumSaved, 1);
  EXPECT_FALSE(On("SeqAA"));
  EXPECT_TRUE(On("SeqCod"));
  EXPECT_FALSE(On("SeqRes"));
  for (const char *m : kCodonItems) EXPECT_FALSE(On(m));
  EXPECT_EQ(shell->MenuCaption("SeqChType"), "Change Seq. Type (Current: AA)");
  EXPECT_EQ(shell->sDisplay.find("unresolved"), std::string::npos);
  // The status bar gives the protein's length, not the nucleotides'.
  EXPECT_EQ(shell->StatusPanel(3), "3");
  EXPECT_EQ(shell->StatusPanel(4), "2");

  SeqTypeCmd::WorkOnCodonSeq();
  EXPECT_EQ(shell->StatusPanel(3), "10");
  EXPECT_EQ(tSeq.sSeq, before.sSeq);
  EXPECT_EQ(tSeq.sSeqType, "Standard");
  EXPECT_EQ(tSeq.lSeqLen, before.lSeqLen);
  EXPECT_EQ(iNumSaved, 0);
  EXPECT_TRUE(On("SeqAA"));
  EXPECT_FALSE(On("SeqCod"));
  EXPECT_EQ(shell->MenuCaption("SeqChType"), "Change Seq. Type (Current: Standard)");
}

TEST_F(SeqTypeCmdFlow, UnresolvedCodonsGetTheTrailer) {
  Load({"AUGNNNAAA", "AUGCCCAAA"}, "Standard", true, 1);
  SeqTypeCmd::WorkOnAASeq();
  EXPECT_EQ(tSeq.sSeq[0], "MXK");
  EXPECT_NE(shell->sDisplay.find("There are unresolved codons that are translated to 'X'."), std::string::npos);
}

TEST_F(SeqTypeCmdFlow, RefusedOrFailedTranslationKeepsTheNucleotides) {
  for (const char *t : {"NonProtein", "AA", "Binary"}) {
    Load({"AUGAAA"}, t, true);
    SeqTypeCmd::WorkOnAASeq();
    EXPECT_EQ(tSeq.sSeq[0], "AUGAAA");
    EXPECT_EQ(iNumSaved, 0);
  }
  // Frame unknown and not inferable, the question answered badly.
  Load({"AAAAAAAAAAAA", "AAAAAAAAAAAA"}, "Standard", true, 0);
  ui->QueueInput(std::string("7"));
  SeqTypeCmd::WorkOnAASeq();
  EXPECT_EQ(tSeq.sSeq[0], "AAAAAAAAAAAA");
  EXPECT_EQ(tSeq.sSeqType, "Standard");
  EXPECT_TRUE(tSeq.bIsDNA);
  EXPECT_EQ(iNumSaved, 0);
  // A sequence with no whole codon fails the translation (error dialog,
  // Abort by default): the buffer stays.
  Load({"AUGAAA", "AU"}, "Standard", false);
  ui->QueueAnswer(Ui::vbYes);
  SeqTypeCmd::WorkOnAASeq();
  EXPECT_EQ(tSeq.sSeq[1], "AU");
  EXPECT_EQ(tSeq.sSeqType, "Standard");
  EXPECT_EQ(iNumSaved, 0);
}

TEST_F(SeqTypeCmdFlow, UnalignedTranslation) {
  Load({"AUGCCCUAA", "UAAUGAAAUC"}, "Standard", false, 0);
  ui->QueueAnswer(Ui::vbYes);
  SeqTypeCmd::WorkOnAASeq();
  EXPECT_EQ(tSeq.sSeq, (std::vector<std::string>{"MP", "**N"}));
  EXPECT_EQ(tSeq.lSeqLen, 3);
  EXPECT_EQ(ui->messages.size(), 1u); // no warning after Yes

  SeqTypeCmd::WorkOnCodonSeq();
  ui->QueueAnswer(Ui::vbNo);
  SeqTypeCmd::WorkOnAASeq();
  EXPECT_EQ(tSeq.sSeq, (std::vector<std::string>{"MP", "NEI"}));
  EXPECT_EQ(ui->messages.back().sTitle, "Warning!");
  EXPECT_EQ(ui->messages.back().iFlags, Ui::vbExclamation); // a warning shows the warning icon
}

} // namespace
