// File | Open other molecular data file, allele-frequency kinds, wired as
// the main window wires them: the kind dialog, the allele-frequency command
// and the buffer it gives up.
#include "TestSupport.h"
#include "distance/AlleleFreqRun.h"
#include "formats/OpenOther.h"
#include "formats/OpenSeq.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "seqdata/SeqData.h"
#include "util/mORVAK.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kSeqFile = std::string(ORVAK_TEST_DATA) + "/distance/woodmouse.fas";
const std::string kAlleleFile = std::string(ORVAK_TEST_DATA) + "/distance/gendist_infile.txt";

// The menu command with the kind chosen and the options answered (Nei
// distances, no further analysis).
void OpenOtherAs(std::uint8_t kind) {
  OpenOther::FileOpenOther(
      [kind](std::uint8_t &k) {
        k = kind;
        return true;
      },
      [](bool bRepeatNumbers, const OpenOther::GiveUpFn &giveUp) {
        AlleleFreqRun::RunAlleleFreq(
            bRepeatNumbers,
            [](std::int32_t, AlleleFreqRun::AlleleFreqParam &p) {
              p.CavalliSforza0Nei1Reinolds2Dsmm3 = 1;
              return true;
            },
            {}, {}, giveUp);
      });
}

class OpenOtherAlleleTest : public ::testing::Test {
protected:
  void SetUp() override {
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    mORVAK::sCurFile.clear();
    // The sequences a user has open: woodmouse through File | Open.
    Ui::FileDialogResult r;
    r.bCancelled = false;
    r.sFileName = kSeqFile;
    r.iFilterIndex = 1;
    ui->QueueFile(r);
    ASSERT_TRUE(OpenSeq::FileOpen());
    ui->messages.clear();
  }
  void TearDown() override { SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3); }

  TestSupport::ScopedSettings settings;
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
};

} // namespace

// A sequence file given as allele frequencies is refused with the reason
// before anything is cleared: buffer, status bar, menus and panel stay.
TEST_F(OpenOtherAlleleTest, SequenceFileIsRefusedAndTheBufferStays) {
  const SeqData before = tSeq;
  const std::string sShown = shell->sDisplay;
  ASSERT_EQ(shell->panels[4], "15");
  ASSERT_TRUE(shell->bDataMenus);
  for (std::uint8_t kind : {OpenOther::kAlleleFreq, OpenOther::kMicrosatFreq}) {
    SCOPED_TRACE(kind);
    ui->messages.clear();
    ui->QueueFile(kSeqFile);
    OpenOtherAs(kind);
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_NE(ui->messages[0].sPrompt.find("The first line must give the numbers of OTUs and loci."),
              std::string::npos);
    EXPECT_NE(ui->messages[0].iFlags & 7, Ui::vbAbortRetryIgnore);
    EXPECT_EQ(tSeq.sSeq, before.sSeq);
    EXPECT_EQ(tSeq.sSeqName, before.sSeqName);
    EXPECT_EQ(tSeq.lNumSeq, 15);
    EXPECT_EQ(mORVAK::sCurFile, kSeqFile);
    EXPECT_EQ(shell->panels[1], kSeqFile);
    EXPECT_EQ(shell->panels[3], std::to_string(before.lSeqLen));
    EXPECT_EQ(shell->panels[4], "15");
    EXPECT_TRUE(shell->bDataMenus);
    EXPECT_EQ(shell->sDisplay, sShown);
  }
}

// An allele-frequency file gives its distances, and the sequences go with
// the status bar's figures and the data menus.
TEST_F(OpenOtherAlleleTest, AlleleFileReplacesTheBufferWithItsResults) {
  ui->QueueFile(kAlleleFile);
  OpenOtherAs(OpenOther::kAlleleFreq);
  EXPECT_TRUE(ui->messages.empty());
  EXPECT_NE(shell->sDisplay.find("Allele frequency distances (Nei)"), std::string::npos);
  EXPECT_EQ(tSeq.lNumSeq, 0);
  EXPECT_FALSE(shell->bDataMenus);
  EXPECT_EQ(shell->panels[1], kAlleleFile);
  EXPECT_EQ(shell->panels[3], "0");
  EXPECT_EQ(shell->panels[4], "0");
}
