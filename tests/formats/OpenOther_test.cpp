// File | Open other molecular data file: the kind list and the dispatch.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "formats/OpenOther.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "seqdata/SeqData.h"
#include "util/mORVAK.h"

namespace {

void LoadTwoSequences() {
  tSeq.sSeq = {"ACGU", "ACGA"};
  tSeq.sSeqName = {"a", "b"};
  tSeq.lNumSeq = 2;
  tSeq.lSeqLen = 4;
}

// The dialog answer: a kind, or cancel when empty.
OpenOther::GetFileIndFn Choose(std::optional<std::uint8_t> kind) {
  return [kind](std::uint8_t &k) {
    if (!kind) return false;
    k = *kind;
    return true;
  };
}

} // namespace

TEST(OpenOther, KindsAndDescriptions) {
  ASSERT_EQ(OpenOther::KindCaptions().size(), 7u);
  EXPECT_EQ(OpenOther::KindCaptions()[0], "Allele frequency file");
  EXPECT_EQ(OpenOther::KindCaptions()[1], "Microsatellite allele frequency file");
  EXPECT_EQ(OpenOther::KindCaptions()[6], "SnapGene binary file");
  for (std::uint8_t k = 0; k < 7; ++k) EXPECT_FALSE(OpenOther::KindDescription(k).empty());
  EXPECT_EQ(OpenOther::KindDescription(7), "");
  EXPECT_EQ(OpenOther::KindDescription(6), ".dna files in SnapGene binary format\r\n");
}

// The allele-frequency kinds run with their flag; the buffer goes only when
// the command gives it up for the results of its file, and with it the
// saved copies, the multi-set record, the data menus and the status bar's
// figures. A command that ends without results leaves all of it.
TEST(OpenOther, AlleleKindsGiveUpTheBufferOnlyForResults) {
  const struct {
    std::uint8_t kind;
    bool bRepeat;
  } kinds[] = {{OpenOther::kAlleleFreq, false}, {OpenOther::kMicrosatFreq, true}};
  for (const auto &k : kinds) {
    for (bool bResults : {false, true}) {
      SCOPED_TRACE(std::to_string(k.kind) + (bResults ? " results" : " refused"));
      Ui::ScopedScriptedUi ui;
      ScopedRecordingShell shell;
      shell->bDataMenus = true;
      shell->menuEnabled["SeqRes"] = true;
      shell->panels = {{1, "/seqs.fas"}, {3, "4"}, {4, "2"}};
      mORVAK::sCurFile = "/seqs.fas";
      SeqData older;
      older.sSeq = {"UUUU"};
      older.sSeqName = {"older"};
      older.lNumSeq = 1;
      older.lSeqLen = 4;
      SeqUtilDepend::PushSeqBuffer(older, tSeqSaved1, tSeqSaved2, tSeqSaved3);
      LoadTwoSequences();
      tSeqMult.lNumSeq = 3;
      tSeqMult.NumSet = 2;
      std::vector<bool> runs;
      OpenOther::FileOpenOther(Choose(k.kind), [&](bool b, const OpenOther::GiveUpFn &giveUp) {
        runs.push_back(b);
        // The buffer is still there while the command reads its file.
        EXPECT_EQ(tSeq.lNumSeq, 2);
        if (bResults) giveUp("/data/pop.fre");
      });
      EXPECT_EQ(runs, std::vector<bool>{k.bRepeat});
      EXPECT_TRUE(ui->messages.empty());
      if (bResults) {
        EXPECT_EQ(tSeq.lNumSeq, 0);
        EXPECT_EQ(iNumSaved, 0);
        EXPECT_EQ(tSeqMult.lNumSeq, 0);
        EXPECT_FALSE(shell->bDataMenus);
        EXPECT_FALSE(shell->menuEnabled["SeqRes"]);
        EXPECT_EQ(shell->panels[1], "/data/pop.fre");
        EXPECT_EQ(shell->panels[3], "0");
        EXPECT_EQ(shell->panels[4], "0");
        EXPECT_EQ(mORVAK::sCurFile, "/data/pop.fre");
      } else {
        EXPECT_EQ(tSeq.lNumSeq, 2);
        EXPECT_EQ(tSeq.sSeqName, (std::vector<std::string>{"a", "b"}));
        EXPECT_EQ(iNumSaved, 1);
        EXPECT_EQ(tSeqMult.lNumSeq, 3);
        EXPECT_TRUE(shell->bDataMenus);
        EXPECT_TRUE(shell->menuEnabled["SeqRes"]);
        EXPECT_EQ(shell->panels[1], "/seqs.fas");
        EXPECT_EQ(shell->panels[3], "4");
        EXPECT_EQ(shell->panels[4], "2");
        EXPECT_EQ(mORVAK::sCurFile, "/seqs.fas");
      }
      SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
      tSeqMult = SeqMultData{};
    }
  }
}

TEST(OpenOther, CancelAndLaterKindsKeepTheBuffer) {
  for (std::optional<std::uint8_t> kind :
       {std::optional<std::uint8_t>{}, std::optional<std::uint8_t>{2}, std::optional<std::uint8_t>{3},
        std::optional<std::uint8_t>{4}, std::optional<std::uint8_t>{5}}) {
    Ui::ScopedScriptedUi ui;
    ScopedRecordingShell shell;
    LoadTwoSequences();
    bool bRan = false;
    OpenOther::FileOpenOther(Choose(kind), [&](bool, const OpenOther::GiveUpFn &) { bRan = true; });
    EXPECT_FALSE(bRan);
    EXPECT_EQ(tSeq.lNumSeq, 2);
    if (kind) {
      ASSERT_EQ(ui->messages.size(), 1u);
      EXPECT_NE(ui->messages[0].sPrompt.find(OpenOther::KindCaptions()[*kind]), std::string::npos);
      EXPECT_NE(ui->messages[0].sPrompt.find("not available in this version"), std::string::npos);
    } else {
      EXPECT_TRUE(ui->messages.empty());
    }
  }
  SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
}

TEST(OpenOther, SnapGeneAsksForItsFileAndKeepsTheBufferWhenCancelled) {
  TestSupport::ScopedSettings settings;
  Ui::ScopedScriptedUi ui; // the file dialog is cancelled
  ScopedRecordingShell shell;
  LoadTwoSequences();
  OpenOther::FileOpenOther(Choose(OpenOther::kSnapGene), [](bool, const OpenOther::GiveUpFn &) { FAIL(); });
  ASSERT_EQ(ui->fileRequests.size(), 1u);
  EXPECT_EQ(ui->fileRequests[0].sTitle, "Open SnapGene .dna file");
  EXPECT_EQ(tSeq.lNumSeq, 2);
  SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
}

// A SnapGene file replaces the buffer, and the sets of a multi-set file go
// with it; a file that is refused leaves both.
TEST(OpenOther, SnapGeneTakesTheMultiSetRecordOnlyWhenItLoads) {
  TestSupport::ScopedSettings settings;
  TestSupport::KeepCwd keepCwd;
  for (const std::string &file : {std::string(ORVAK_TEST_DATA) + "/distance/woodmouse.fas",
                                 std::string(ORVAK_TEST_DATA) + "/formats/snapgene/mini.dna"}) {
    SCOPED_TRACE(file);
    const bool bGood = file.find("mini.dna") != std::string::npos;
    Ui::ScopedScriptedUi ui;
    ScopedRecordingShell shell;
    LoadTwoSequences();
    tSeqMult.lNumSeq = 3;
    tSeqMult.NumSet = 2;
    ui->QueueFile(file);
    OpenOther::FileOpenOther(Choose(OpenOther::kSnapGene), [](bool, const OpenOther::GiveUpFn &) { FAIL(); });
    EXPECT_EQ(tSeqMult.lNumSeq, bGood ? 0 : 3);
    EXPECT_EQ(tSeq.sSeqName[0], bGood ? "WholeSeq" : "a");
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    tSeqMult = SeqMultData{};
  }
}
