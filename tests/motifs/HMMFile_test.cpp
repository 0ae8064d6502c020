// The HMM file: round trip, the byte count of a trained model, and damaged
// files refused with a reason (never a crash); the apply window's engine.
#include "motifs/HMMApply.h"
#include "motifs/HMMFile.h"

#include "TestSupport.h"
#include "platform/ScriptedUi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

HMM::Model Trained3x20() {
  HMM::Model m;
  std::string rep;
  const std::vector<std::string> rec = {"ARNDCQ", "HHEEBB", "GHILKM", "BBHHEE"};
  EXPECT_TRUE(HMM::TrainHMM("ARNDCQEGHILKMFPSTWYV", "HEB", 4, rec, m, rep, nullptr)) << rep;
  return m;
}

TEST(HMMFile, RoundTripAndRecordSize) {
  const HMM::Model m = Trained3x20();
  const std::string b = HMMFile::ToBytes(m);
  EXPECT_EQ(b.size(), 933u); // 8 + 19 + 70 + 146 + 690
  HMM::Model r;
  std::string why;
  ASSERT_TRUE(HMMFile::FromBytes(b + "trailing bytes are ignored", r, why)) << why;
  EXPECT_EQ(r.StateLabel, m.StateLabel);
  EXPECT_EQ(r.SymbolLabel, m.SymbolLabel);
  EXPECT_EQ(r.TransProb, m.TransProb);
  EXPECT_EQ(r.EmitProb, m.EmitProb);
  TestSupport::ScratchDir dir;
  HMMFile::Save(dir / "m.hmm", m);
  ASSERT_TRUE(HMMFile::Load(dir / "m.hmm", r, why));
  EXPECT_EQ(r.EmitProb, m.EmitProb);
}

TEST(HMMFile, DamagedFilesAreRefusedWithAReason) {
  const std::string good = HMMFile::ToBytes(Trained3x20());
  HMM::Model r;
  std::string why;
  // Every truncation.
  for (std::size_t n = 0; n < good.size(); ++n)
    EXPECT_FALSE(HMMFile::FromBytes(good.substr(0, n), r, why)) << n;
  auto patched = [&](std::size_t at, auto v) {
    std::string b = good;
    std::memcpy(b.data() + at, &v, sizeof v);
    return b;
  };
  struct Case {
    std::string bytes;
    const char *reason;
  };
  const Case cases[] = {
      {patched(0, std::int32_t{2000000000}), "numbers of states"},
      {patched(0, std::int32_t{-1}), "numbers of states"},
      {patched(4, std::int32_t{0}), "numbers of states"},
      {patched(0, std::int32_t{4}), "header of the state labels"},
      {patched(8, std::int16_t{2}), "header of the state labels"},
      {patched(18, std::int16_t{30000}), "not one character"},
      {patched(27 + 10 + 3 + 2, 'H'), "occurs twice"},           // a symbol label repeated
      {patched(8 + 19 + 70, std::int16_t{1}), "header of the transition"},
      {patched(8 + 19 + 70 + 18, 1.5), "probability that is not valid"},
      {patched(8 + 19 + 70 + 18, -0.0 - 1), "probability that is not valid"},
  };
  for (const auto &c : cases) {
    HMM::Model keep;
    keep.NumState = 99;
    EXPECT_FALSE(HMMFile::FromBytes(c.bytes, keep, why)) << c.reason;
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    EXPECT_EQ(keep.NumState, 99);
  }
}

TEST(HMMApply, ChecksRunAndReport) {
  HMMApply::Input in;
  HMMApply::Checked ck;
  {
    Ui::ScopedScriptedUi ui;
    auto bad = in;
    bad.sNumState = "0";
    EXPECT_EQ(HMMApply::CheckOptConsistency(bad, ck), HMMApply::Field::NumState);
    bad = in;
    bad.sStateCode = "BG";
    EXPECT_EQ(HMMApply::CheckOptConsistency(bad, ck), HMMApply::Field::StateCode);
    bad = in;
    bad.sObsSeq = "  ";
    EXPECT_EQ(HMMApply::CheckOptConsistency(bad, ck), HMMApply::Field::ObsSeq);
    ASSERT_EQ(ui->messages.size(), 3u);
    EXPECT_EQ(ui->messages[0].sPrompt, "Number of states should be an integer greater than 0");
    EXPECT_EQ(ui->messages[1].sPrompt,
              "The number of states is 3, but the length of the state code is 2. The two should match.");
  }
  ASSERT_EQ(HMMApply::CheckOptConsistency(in, ck), HMMApply::Field::None);
  HMM::Model def;
  def.NumState = def.NumSymbol = 3;
  def.TransProb = HMMApply::DefaultTrans();
  def.EmitProb = HMMApply::DefaultEmit();
  in.cells = HMMApply::CellsOf(def);
  std::string rep;
  ASSERT_TRUE(HMMApply::Run(in, ck, rep, nullptr));
  EXPECT_NE(rep.find("InputSeq ACBAC\r\nHidState NBNGB\r\n"), std::string::npos);
  EXPECT_NE(rep.find("Natural logarithm of the probability =-7.1803051"), std::string::npos);
  EXPECT_NE(rep.find("The Viterbi matrix:"), std::string::npos);
  in.bOutMatrix = false;
  in.bEquilibrium = false;
  ASSERT_TRUE(HMMApply::Run(in, ck, rep, nullptr));
  EXPECT_NE(rep.find("HidState GBNGB"), std::string::npos);
  EXPECT_EQ(rep.find("Natural logarithm"), std::string::npos);
  EXPECT_EQ(rep.find("The Viterbi matrix:"), std::string::npos);
  // An event outside the symbol code and a cell that is no probability.
  Ui::ScopedScriptedUi ui;
  in.sObsSeq = "ACZ";
  ASSERT_EQ(HMMApply::CheckOptConsistency(in, ck), HMMApply::Field::None);
  HMMApply::Field f{};
  EXPECT_FALSE(HMMApply::Run(in, ck, rep, nullptr, &f));
  EXPECT_EQ(f, HMMApply::Field::ObsSeq);
  in.sObsSeq = "ACB";
  ASSERT_EQ(HMMApply::CheckOptConsistency(in, ck), HMMApply::Field::None);
  in.cells[1][2] = "x";
  EXPECT_FALSE(HMMApply::Run(in, ck, rep, nullptr, &f));
  EXPECT_EQ(f, HMMApply::Field::Grid);
}

} // namespace

namespace {

TEST(HMMFile, ReadsAFileWrittenFromTheLayoutByPython) {
  HMM::Model m;
  std::string why;
  ASSERT_TRUE(HMMFile::Load(std::string(ORVAK_TEST_DATA) + "/motifs/default_model.hmm", m, why)) << why;
  EXPECT_EQ(m.NumState, 3);
  EXPECT_EQ(m.StateLabel, (std::vector<std::string>{"B", "G", "N"}));
  EXPECT_EQ(m.TransProb[1][2], 0.3); // from G to N
  EXPECT_EQ(m.EmitProb[0][2], 0.9);  // B emits C
  EXPECT_EQ(m.TransProb[3][3], 0.0);
  EXPECT_EQ(HMMFile::ToBytes(m), TestSupport::ReadAll(std::string(ORVAK_TEST_DATA) + "/motifs/default_model.hmm"));
}

} // namespace

namespace {

// Random damage to a good file: every variant is read or refused, never a
// crash (the fuzz target hmm_file does the same at length).
TEST(HMMFile, RandomlyDamagedFilesNeverCrash) {
  HMM::Model m;
  std::string why, rep;
  ASSERT_TRUE(HMM::TrainHMM("ACDE", "HE", 2, {"ACDEAC", "HHEEHE"}, m, rep, nullptr));
  const std::string good = HMMFile::ToBytes(m);
  std::mt19937 g(11);
  int nRead = 0;
  for (int k = 0; k < 3000; ++k) {
    std::string b = good;
    for (int f = 0; f < 1 + static_cast<int>(g() % 4); ++f)
      b[g() % b.size()] = static_cast<char>(g());
    if (g() % 5 == 0)
      b.resize(g() % b.size());
    HMM::Model r;
    if (HMMFile::FromBytes(b, r, why)) {
      ++nRead;
      EXPECT_EQ(r.TransProb.size(), static_cast<std::size_t>(r.NumState + 1));
      EXPECT_EQ(r.EmitProb[0].size(), static_cast<std::size_t>(r.NumSymbol + 1));
    }
  }
  EXPECT_GT(nRead, 0); // flips inside the unknown counts still read
}

} // namespace

namespace {

TEST(HMMTrainingWindow, FileChecksAndTrainingFailure) {
  TestSupport::ScratchDir dir;
  HMM::Model m;
  std::string res, err;
  Ui::ScopedScriptedUi ui;
  HMMTraining::Focus f{};
  const std::string odd = dir.Write("odd.fas", ">p1\nAC\n>s1\nHE\n>p2\nAC\n");
  EXPECT_EQ(HMMTraining::Train("AC", "HE", odd, m, res, err, nullptr, &f), HMMTraining::Result::Refused);
  EXPECT_EQ(ui->messages.back().sPrompt.rfind("The number of protein sequences is not matched", 0), 0u);
  EXPECT_EQ(HMMTraining::Train("AC", "  ", odd, m, res, err, nullptr, &f), HMMTraining::Result::Refused);
  EXPECT_EQ(f, HMMTraining::Focus::States);
  EXPECT_EQ(HMMTraining::Train("AC", "HE", dir / "missing.fas", m, res, err, nullptr, &f),
            HMMTraining::Result::Refused);
  EXPECT_EQ(ui->messages.back().sPrompt.rfind("Error in ReadSeqFile. The input format should be", 0), 0u);
  const std::string ends = dir.Write("e.fas", ">p1\nAC\n>s1\nHE\n");
  EXPECT_EQ(HMMTraining::Train("AC", "HE", ends, m, res, err, nullptr, &f), HMMTraining::Result::Failed);
  EXPECT_EQ(err, "Error in TrainHMM\r\n\r\nState E has never observed.\r\n\r\n");
  const std::string good = dir.Write("g.fas", ">p1\nACA\n>s1\nHEH\n");
  ASSERT_EQ(HMMTraining::Train(" AC ", "HE", good, m, res, err, nullptr, &f), HMMTraining::Result::Trained);
  EXPECT_NE(res.find("'Bioinfo|Hidden Markov Model|Apply HMM'"), std::string::npos);
}

} // namespace
