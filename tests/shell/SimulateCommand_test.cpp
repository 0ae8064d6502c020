// The simulate command around its dialog: one set shown with its seed,
// several handed to the job chooser, a cancel that says nothing and a
// failure told in a message, both leaving the panel as it was.
#include "shell/SimulateCommand.h"

#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "seqdata/SeqData.h"
#include "shell/MultJobs.h"
#include "util/mORVAK.h"

#include <gtest/gtest.h>

namespace {

SimulateCommand::GetSimuSeqFn Fake(std::int32_t lSets, bool bOk, std::int32_t *pKind = nullptr,
                                   std::int32_t *pInputNumSeq = nullptr) {
  return [=](std::int32_t lKind, std::int32_t lInputNumSeq, std::int32_t, const std::vector<std::string> &,
             const std::vector<std::string> &, std::int32_t &lNumSet, std::string &sOut, std::uint32_t &uSeed) {
    if (pKind) *pKind = lKind;
    if (pInputNumSeq) *pInputNumSeq = lInputNumSeq;
    if (!bOk) {
      sOut = "evolver failed (exit code 255)";
      return false;
    }
    uSeed = 4243;
    lNumSet = lSets;
    if (lSets == 1) {
      tSeq.sSeq = {"ACGU", "ACGA"};
      tSeq.sSeqName = {"a", "b"};
      tSeq.lNumSeq = 2;
      tSeq.lSeqLen = 4;
      tSeq.bAligned = true;
      tSeq.bIsDNA = true;
      tSeq.sSeqType = "NonProtein";
    } else {
      tSeqMult.NumSet = lSets;
      tSeqMult.lNumSeq = 2;
      tSeqMult.sSeqName = {"a", "b"};
      tSeqMult.vSeqSet.assign(static_cast<std::size_t>(lSets), {"ACGU", "ACGA"});
      tSeqMult.lSeqLen.assign(static_cast<std::size_t>(lSets), 4);
      tSeqMult.bAligned = true;
    }
    return true;
  };
}

} // namespace

TEST(SimulateCommand, OneSetIsShownWithItsSeed) {
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  tSeq = SeqData();
  tSeq.sSeq = {"0110", "0111", "1110"};
  tSeq.sSeqName = {"x", "y", "z"};
  tSeq.lNumSeq = 3;
  tSeq.lSeqLen = 4;
  tSeq.sSeqType = "Binary";
  mORVAK::sCurFile = "/data/old.fas";
  shell->panels[1] = mORVAK::sCurFile;
  std::int32_t kind = 0, lInputNumSeq = -1;
  bool asked = false;
  SimulateCommand::FileSimulate(*shell, Fake(1, true, &kind, &lInputNumSeq),
                                [&](bool, std::int32_t, std::int32_t, MultJobs::JobOptions &) { return asked = true; });
  // Binary characters give no frequencies: the dialog opens as for an empty
  // buffer, proposing nucleotides (not codons).
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(lInputNumSeq, 0);
  EXPECT_FALSE(asked);
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt, SimulateCommand::IntroText());
  EXPECT_NE(shell->sDisplay.find("Random seed of the simulation: 4243"), std::string::npos);
  EXPECT_EQ(shell->panels[3], "4");
  EXPECT_EQ(shell->panels[4], "2");
  // The old file's name goes: the buffer holds simulated sequences now.
  EXPECT_EQ(shell->panels[1], "File: none (simulated sequences, not saved)");
  EXPECT_EQ(mORVAK::sCurFile, "");
  // Their menus are those of non-coding data, not of the data before.
  for (const char *m : {"SeqAA", "SeqCodPos3", "SeqCodView1"}) EXPECT_FALSE(shell->MenuEnabled(m)) << m;
  EXPECT_EQ(shell->MenuCaption("SeqChType"), "Change Seq. Type (Current:NonProtein)");
}

TEST(SimulateCommand, CancelFailureAndTheJobs) {
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  tSeq = SeqData();
  tSeq.sSeqType = "AA";
  shell->sDisplay = "old";
  auto never = [](bool, std::int32_t, std::int32_t, MultJobs::JobOptions &) { return false; };
  // A failed run is told in a message; the report in the panel stays.
  SimulateCommand::FileSimulate(*shell, Fake(1, false), never);
  EXPECT_EQ(shell->sDisplay, "old");
  ASSERT_EQ(ui->messages.size(), 2u); // the introduction, then the failure
  EXPECT_EQ(ui->messages[1].sPrompt, "No sequences were simulated: evolver failed (exit code 255)");

  // The dialog cancelled (nothing made, nothing to say): the report stays.
  shell->sDisplay = "report";
  SimulateCommand::FileSimulate(
      *shell,
      [](std::int32_t, std::int32_t, std::int32_t, const std::vector<std::string> &, const std::vector<std::string> &,
         std::int32_t &, std::string &, std::uint32_t &) { return false; },
      never);
  EXPECT_EQ(shell->sDisplay, "report");

  // Several sets, the job chooser cancelled: panel and status untouched.
  shell->sDisplay = "kept";
  SimulateCommand::FileSimulate(*shell, Fake(3, true), never);
  EXPECT_EQ(shell->sDisplay, "kept");
  EXPECT_EQ(tSeqMult.NumSet, 3);

  // A job that fails is told in a message in its own words; the report in
  // the panel stays. (A job for sets of two sequences: the others are
  // refused before they run.)
  constexpr std::int32_t kJob = MultJobs::kEvaluate;
  MultJobs::SetMultRecordJob(kJob, true, "failing job",
                             [](SeqMultData &, const MultJobs::JobOptions &, std::string &, std::string &sErr,
                                Progress &, const std::vector<std::string> *) {
                               sErr = "no luck";
                               return false;
                             });
  SimulateCommand::FileSimulate(*shell, Fake(3, true), [](bool, std::int32_t, std::int32_t, MultJobs::JobOptions &o) {
    o.DoWhat = kJob;
    return true;
  });
  MultJobs::SetMultRecordJob(kJob, true, "", {});
  EXPECT_EQ(shell->sDisplay, "kept");
  EXPECT_EQ(ui->messages.back().sPrompt, "no luck");
  EXPECT_EQ(shell->panels[4], "2");
  tSeqMult = SeqMultData();
}
