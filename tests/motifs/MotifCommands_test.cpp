// The Bioinfo menu commands: motif PCA against R prcomp, the checks of the
// weight-matrix and HMM commands, and the two-group matrix.
#include "motifs/HMMApply.h"
#include "motifs/MotifCommands.h"
#include "motifs/PWM.h"

#include "TestSupport.h"
#include "platform/GraphPort.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "seqdata/SeqData.h"
#include "formats/ReadSeq.h"
#include "util/FileUtil.h"
#include "util/mORVAK.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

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
  // The training window closed after a failed training (which it told in
  // its own message) or without one: the report stays.
  shell.sDisplay = "kept";
  MotifCommands::BioinfoHMMTrain(shell, [](std::string &o) { return o = "State B has never been observed.", false; });
  EXPECT_EQ(shell.sDisplay, "kept");
  MotifCommands::BioinfoHMMTrain(shell, [](std::string &) { return false; });
  EXPECT_EQ(shell.sDisplay, "kept");
}

// The messages name the sample files where the program keeps them, and
// the samples serve: the splice sites make a weight matrix with the donor
// consensus, the structure pairs train with the window's default codes.
TEST(MotifCommands, SampleFilesNamedByMessagesAreShippedAndServe) {
  Ui::ScopedScriptedUi ui;
  RecordingShell shell;
  MotifCommands::AnaPWMORVAK(SeqData{}, shell, nullptr);
  const std::string exon = mORVAK::ProgramFolder() + "/examples/SampleExonIntron.fas";
  EXPECT_NE(ui->messages.back().sPrompt.find("The file " + exon + " is a sample file for PWM."), std::string::npos);
  std::vector<std::string> seq, name;
  std::int32_t n = 0, len = 0;
  std::string text = FileUtil::GetFileText(exon);
  ReadSeq::ReadFASTAStr(text, seq, name, n, len, true, true);
  ASSERT_EQ(n, 67);
  PWM::Options opt;
  opt.bGraph = false;
  std::string out;
  PWM::Result res;
  ASSERT_TRUE(PWM::PWMFromSeq(seq, name, n, 9, PWM::kNucCode, opt, nullptr, out, &res));
  EXPECT_EQ(res.sConsensus.substr(2, 3), "GGU"); // exon ..G | GU intron

  TestSupport::ScratchDir dir;
  HMM::Model m;
  std::string rep, err;
  const std::string odd = dir.Write("odd.fas", ">p1\nAC\n>s1\nHE\n>p2\nAC\n");
  EXPECT_EQ(HMMTraining::Train("AC", "HE", odd, m, rep, err, nullptr), HMMTraining::Result::Refused);
  const std::string hmm = mORVAK::ProgramFolder() + "/examples/TrainingHMM.fas";
  EXPECT_NE(ui->messages.back().sPrompt.find("See sample file " + hmm + " included with ORVAK."), std::string::npos);
  ASSERT_EQ(HMMTraining::Train("ARNDCQEGHILKMFPSTWYV", "HGIEBTS", hmm, m, rep, err, nullptr),
            HMMTraining::Result::Trained)
      << err;
  EXPECT_NE(rep.find("Number of sequences: 30"), std::string::npos); // 60 records, in pairs
  EXPECT_EQ(m.NumState, 7);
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

// The values of the score table headed by `head` ("ScorePOS", "ScoreNEG")
// after position `from` of a report: one per row up to the empty line.
std::vector<double> ScoreColumn(const std::string &rep, const std::string &head, std::size_t &from) {
  const auto h = rep.find(head + "\r\n", from);
  std::vector<double> v;
  if (h == std::string::npos) return v;
  std::istringstream in(rep.substr(h + head.size() + 2));
  std::string line;
  while (std::getline(in, line) && line != "\r") {
    std::istringstream ls(line);
    std::string name;
    double x = 0;
    ls >> name >> x;
    v.push_back(x);
  }
  from = h + 1;
  return v;
}

// Two groups whose weights are not all 0 (alpha 0.5): the weight block and
// the ScorePOS and ScoreNEG columns of the report, the scores of a third
// file (written with T), and the statistics-only means and SDs, against
// numpy (twogroup_numpy.txt).
TEST(TwoGroupPWM, WeightsAndScoresMatchNumpy) {
  std::ifstream f(kData + "twogroup_numpy.txt");
  std::map<std::string, std::vector<std::string>> fx;
  for (std::string line; std::getline(f, line);) {
    std::istringstream ls(line);
    std::string key, w;
    ls >> key;
    if (key == "W") ls >> w, key += w;
    while (ls >> w) fx[key].push_back(w);
  }
  auto nums = [&](const std::string &key) {
    std::vector<double> v;
    for (const auto &s : fx[key]) v.push_back(std::stod(s));
    return v;
  };
  const std::vector<std::string> pos = fx["pos"], neg = fx["neg"];
  std::vector<std::string> posName, negName;
  for (std::size_t i = 0; i < pos.size(); ++i) posName.push_back("p" + std::to_string(i + 1));
  for (std::size_t i = 0; i < neg.size(); ++i) negName.push_back("n" + std::to_string(i + 1));
  const double alpha = nums("alpha")[0];
  const auto N1 = static_cast<std::int32_t>(pos.size()), N2 = static_cast<std::int32_t>(neg.size());
  PWM::Matrix W;
  PWM::TwoGroupStats st;
  std::string out;
  ASSERT_TRUE(PWM::TwoGroupPWM(pos, posName, N1, 5, neg, negName, N2, PWM::kNucCode, out, alpha, true, &st, &W));
  for (int j = 0; j < 4; ++j) {
    const auto want = nums(std::string("W") + "ACGU"[j]);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(W[j][i], want[i], 1e-9) << j << " " << i;
  }
  EXPECT_NEAR(st.dMeanPos, nums("MeanSDPos")[0], 1e-9);
  EXPECT_NEAR(st.dSDPos, nums("MeanSDPos")[1], 1e-9);
  EXPECT_NEAR(st.dMeanNeg, nums("MeanSDNeg")[0], 1e-9);
  EXPECT_NEAR(st.dSDNeg, nums("MeanSDNeg")[1], 1e-9);

  TestSupport::ScratchDir dir;
  Ui::ScopedScriptedUi ui;
  ui->QueueAnswer(Ui::vbYes);
  std::string extra;
  for (std::size_t i = 0; i < fx["extra"].size(); ++i) {
    std::string s = fx["extra"][i];
    std::replace(s.begin(), s.end(), 'U', 'T');
    extra += ">x" + std::to_string(i + 1) + "\n" + s + "\n";
  }
  ui->QueueFile(dir.Write("extra.fas", extra));
  ASSERT_TRUE(PWM::TwoGroupPWM(pos, posName, N1, 5, neg, negName, N2, PWM::kNucCode, out, alpha, false));
  // The weight block: the last four letter rows before the closing rule.
  const auto wEnd = out.rfind("\r\n" + std::string(64, '='), out.find("Seqname"));
  ASSERT_NE(wEnd, std::string::npos);
  std::size_t at = wEnd;
  for (int j = 3; j >= 0; --j) {
    const auto start = out.rfind("\r\n", at - 1) + 2;
    std::istringstream ls(out.substr(start, at - start));
    std::string letter;
    ls >> letter;
    EXPECT_EQ(letter, std::string(1, "ACGU"[j]));
    const auto want = nums(std::string("W") + "ACGU"[j]);
    for (int i = 0; i < 5; ++i) {
      double x = 0;
      ls >> x;
      EXPECT_NEAR(x, want[i], 5e-5) << letter << " site " << i + 1;
    }
    at = start - 2;
  }
  std::size_t from = 0;
  for (const char *col : {"ScorePOS", "ScoreNEG", "ScorePOS"}) {
    const std::vector<double> got = ScoreColumn(out, col, from);
    const std::vector<double> want =
        nums(from > out.find("ScorePOS of sequences in file") ? "ScoreExtra" : col);
    ASSERT_EQ(got.size(), want.size()) << col;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 5e-5) << col << " " << i;
  }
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
  // A file that gives no group is named and said why.
  const struct {
    const char *file, *text;
    std::string said;
  } cases[] = {
      {"empty.fas", "", " is empty."},
      {"prose.fas", "negatives\n", " holds no FASTA record (no line begins with \">\")."},
      {"header.fas", ">n1\n>n2\nACGU\n", ""},
  };
  for (const auto &c : cases) {
    const std::string path = dir.Write(c.file, c.text);
    ui->QueueAnswer(Ui::vbYes);
    ui->QueueFile(path);
    MotifCommands::AnaPWM2(t, shell);
    EXPECT_EQ(shell.sDisplay, "kept");
    EXPECT_EQ(ui->messages.back().sPrompt, c.said.empty()
                                               ? "The first record of the file " + path + " (\">n1\") holds no sequence."
                                               : "The file " + path + c.said);
  }
}
