// The Bioinfo menu commands: motif PCA against R prcomp, the checks of the
// weight-matrix and HMM commands, and the two-group matrix.
#include "motifs/MotifCommands.h"
#include "motifs/PWM.h"

#include "TestSupport.h"
#include "platform/GraphPort.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "seqdata/SeqData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace {

const std::string kData = std::string(ORVAK_TEST_DATA) + "/motifs/";

SeqData ReadBuffer(const std::string &file) {
  SeqData t;
  std::ifstream f(kData + file);
  std::string line;
  while (std::getline(f, line))
    (line[0] == '>' ? t.sSeqName : t.sSeq).push_back(line[0] == '>' ? line.substr(1) : line);
  t.lNumSeq = static_cast<std::int32_t>(t.sSeq.size());
  t.lSeqLen = static_cast<std::int32_t>(t.sSeq[0].size());
  t.bAligned = true;
  t.sSeqType = "NonProtein";
  return t;
}

TEST(MotifPCA, ScoresMatchRPrcompUpToSign) {
  const SeqData t = ReadBuffer("pca_sites.fas");
  RecordingShell shell;
  GraphPort::ScopedRecordingPort graph;
  Ui::ScopedScriptedUi ui;
  ui->QueueInput(std::string("2"));
  MotifCommands::MotifPCA(t, shell);
  ASSERT_EQ(graph->calls.size(), 1u);
  const auto &g = graph->calls[0];
  EXPECT_EQ(g.GraphType, 9);
  EXPECT_EQ(g.XName, "PC1");
  EXPECT_EQ(g.DataLabel[2], "m3");
  std::ifstream f(kData + "pca_prcomp.txt");
  std::string word;
  f >> word;
  double ev1 = 0;
  f >> ev1;
  std::getline(f, word);
  double sx = 0, sz = 0; // signs fixed by the first sequence
  for (int i = 0; i < 7; ++i) {
    int row;
    double x, z;
    f >> row >> x >> z;
    if (i == 0) {
      sx = x / g.XArray[0] > 0 ? 1 : -1;
      sz = z / g.ZArray[0] > 0 ? 1 : -1;
    }
    EXPECT_NEAR(sx * g.XArray[i], x, 1e-6) << i;
    EXPECT_NEAR(sz * g.ZArray[i], z, 1e-6) << i;
  }
  EXPECT_NE(shell.sDisplay.find("Number of rows"), std::string::npos);
}

TEST(MotifPCA, AxisAnswersAndRefusals) {
  SeqData t = ReadBuffer("pca_sites.fas");
  RecordingShell shell;
  GraphPort::ScopedRecordingPort graph;
  {
    Ui::ScopedScriptedUi ui;
    ui->QueueInput(std::string("3.5 axes"));
    MotifCommands::MotifMCA(t, shell);
    EXPECT_NE(shell.sDisplay.find("The first 4 eigenvectors"), std::string::npos);
  }
  Ui::ScopedScriptedUi ui;
  t.sSeq[1].pop_back(); // unaligned
  shell.sDisplay = "kept";
  MotifCommands::MotifPCA(t, shell);
  SeqData none;
  MotifCommands::MotifPCA(none, shell);
  ASSERT_EQ(ui->messages.size(), 2u);
  EXPECT_NE(ui->messages[0].sPrompt.find("not aligned"), std::string::npos);
  EXPECT_EQ(ui->messages[1].sPrompt, "No data in ORVAK");
  EXPECT_EQ(shell.sDisplay, "kept");
}

TEST(MotifCommands, WeightMatrixAndHMMCommandFlows) {
  SeqData t = ReadBuffer("pwm_sites.fas");
  RecordingShell shell;
  Ui::ScopedScriptedUi ui;
  bool bAsked = false;
  auto cancel = [&](const std::vector<std::string> &, const std::vector<std::string> &, std::int32_t, std::int32_t,
                    bool, std::string &) { return bAsked = true, false; };
  shell.sDisplay = "kept";
  MotifCommands::AnaPWMORVAK(t, shell, cancel);
  EXPECT_TRUE(bAsked);
  EXPECT_EQ(shell.sDisplay, "kept"); // a cancelled window says nothing
  t.bAligned = false;
  MotifCommands::AnaPWMORVAK(t, shell, cancel);
  EXPECT_NE(ui->messages.back().sPrompt.find("are not aligned"), std::string::npos);
  MotifCommands::BioinfoHMMTrain(shell, [](std::string &, std::string &e) { return e = "State B has never observed.", false; });
  EXPECT_EQ(shell.sDisplay, "Error encountered in frmTrainHMM.Train:\r\n\r\nState B has never observed.");
  shell.sDisplay = "kept";
  MotifCommands::BioinfoHMMTrain(shell, [](std::string &, std::string &) { return false; });
  EXPECT_EQ(shell.sDisplay, "kept");
}

TEST(TwoGroupPWM, EqualAndDoubledGroupsGiveZeroWeights) {
  const std::vector<std::string> pos = {"ACGU", "AAGU", "CCGA"}, name = {"a", "b", "c"};
  std::vector<std::string> neg = pos;
  neg.insert(neg.end(), pos.begin(), pos.end());
  std::vector<std::string> negName = {"n1", "n2", "n3", "n4", "n5", "a_long_negative_name"};
  std::string out;
  PWM::Matrix W;
  PWM::TwoGroupStats st;
  ASSERT_TRUE(PWM::TwoGroupPWM(pos, name, 3, 4, pos, name, 3, PWM::kNucCode, out, 1.0, true, &st, &W));
  for (const auto &row : W)
    for (double w : row)
      EXPECT_NEAR(w, 0, 1e-12);
  ASSERT_TRUE(PWM::TwoGroupPWM(pos, name, 3, 4, neg, negName, 6, PWM::kNucCode, out, 1.0, true, &st, &W));
  for (const auto &row : W)
    for (double w : row)
      EXPECT_NEAR(w, 0, 1e-12);
  EXPECT_EQ(out, "");
  Ui::ScopedScriptedUi ui;
  ui->QueueAnswer(Ui::vbNo);
  ASSERT_TRUE(PWM::TwoGroupPWM(pos, name, 3, 4, neg, negName, 6, PWM::kNucCode, out, 1.0, false));
  EXPECT_NE(out.find("\r\na_long_n    "), std::string::npos); // cut to the positive names' width (8)
  // A letter found in one group only has no finite weight: refused.
  EXPECT_FALSE(PWM::TwoGroupPWM({"AAAA"}, {"p"}, 1, 4, {"CCCA"}, {"n"}, 1, PWM::kNucCode, out, 1.0, true));
  EXPECT_NE(ui->messages.back().sPrompt.find("The letter C occurs only in the negative group"), std::string::npos);
}

} // namespace

TEST(TwoGroupPWM, MenuCommandComparesBufferWithAFile) {
  TestSupport::ScratchDir dir;
  SeqData t = ReadBuffer("pwm_sites.fas");
  RecordingShell shell;
  Ui::ScopedScriptedUi ui;
  // Negatives written with T: read as U like the buffer.
  ui->QueueAnswer(Ui::vbYes);
  ui->QueueFile(dir.Write("neg.fas", ">n1\nACGTACGT\n>n2\nTTGCAAGC\n>n3\nGGGTAAGA\n"));
  ui->QueueAnswer(Ui::vbNo); // no third set
  MotifCommands::AnaPWM2(t, shell);
  EXPECT_EQ(shell.sDisplay.rfind("Two-Group Position weight matrix output:", 0), 0u);
  EXPECT_NE(shell.sDisplay.find("U              15           5"), std::string::npos) << shell.sDisplay.substr(0, 400);
  // A file of another length is refused and the panel kept.
  shell.sDisplay = "kept";
  ui->QueueAnswer(Ui::vbYes);
  ui->QueueFile(dir.Write("short.fas", ">n1\nACG\n"));
  MotifCommands::AnaPWM2(t, shell);
  EXPECT_EQ(shell.sDisplay, "kept");
  EXPECT_NE(ui->messages.back().sPrompt.find("should all be of the same length"), std::string::npos);
}
