// File | Open other molecular data file: the kind list and the dispatch.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "formats/OpenOther.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "seqdata/SeqData.h"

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

TEST(OpenOther, AlleleKindsEmptyTheBufferAndRunWithTheirFlag) {
  const struct {
    std::uint8_t kind;
    bool bRepeat;
  } cases[] = {{OpenOther::kAlleleFreq, false}, {OpenOther::kMicrosatFreq, true}};
  for (const auto &c : cases) {
    Ui::ScopedScriptedUi ui;
    ScopedRecordingShell shell;
    shell->bDataMenus = true;
    LoadTwoSequences();
    std::vector<bool> runs;
    OpenOther::FileOpenOther(Choose(c.kind), [&](bool b) { runs.push_back(b); });
    EXPECT_EQ(runs, std::vector<bool>{c.bRepeat});
    EXPECT_EQ(tSeq.lNumSeq, 0);
    EXPECT_FALSE(shell->bDataMenus);
    EXPECT_TRUE(ui->messages.empty());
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
    OpenOther::FileOpenOther(Choose(kind), [&](bool) { bRan = true; });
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
  OpenOther::FileOpenOther(Choose(OpenOther::kSnapGene), [](bool) { FAIL(); });
  ASSERT_EQ(ui->fileRequests.size(), 1u);
  EXPECT_EQ(ui->fileRequests[0].sTitle, "Open SnapGene .dna file");
  EXPECT_EQ(tSeq.lNumSeq, 2);
  SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
}
