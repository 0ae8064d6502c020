// The HMM file: round trip, the byte count of a trained model, and damaged
// files refused with a reason (never a crash); the apply window's engine.
#include "HMMApplyRun.h"
#include "motifs/HMMApply.h"
#include "motifs/HMMFile.h"

#include "TestSupport.h"
#include "platform/ScriptedUi.h"
#include "util/StrUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <random>

namespace {

HMM::Model Trained3x20() {
  HMM::Model m;
  std::string rep;
  const std::vector<std::string> rec = {"ARNDCQ", "HHEEBB", "GHILKM", "BBHHEE"};
  EXPECT_TRUE(HMM::TrainHMM("ARNDCQEGHILKMFPSTWYV", "HEB", 4, rec, {"p1", "s1", "p2", "s2"}, m, rep, nullptr)) << rep;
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
  EXPECT_NE(rep.find("Natural logarithm of the probability =-5.9759146"), std::string::npos);
  EXPECT_EQ(rep.find("The Viterbi matrix:"), std::string::npos);
  EXPECT_EQ(rep.find("The Forward matrix:"), std::string::npos);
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

// The report's numbers for the default model against numpy: the
// equilibrium frequencies, the Viterbi matrix (logarithms), the rescaled
// forward matrix, its scale factors and the probability (its logarithm,
// and without logarithms the probability itself), for both first columns.
TEST(HMMApply, ReportMatricesMatchNumpy) {
  std::map<std::string, std::vector<double>> fx;
  std::ifstream f(std::string(ORVAK_TEST_DATA) + "/motifs/hmm_report_numpy.txt");
  for (std::string line; std::getline(f, line);) {
    std::istringstream ls(line);
    std::string key, w;
    ls >> key;
    if (key != "pi") {
      ls >> w;
      key += " " + w;
      if (w == "V" || w == "F") ls >> w, key += " " + w;
    }
    for (double v; ls >> v;) fx[key].push_back(v);
  }
  ASSERT_EQ(fx.size(), 17u);
  // The values on the lines after `title` (skipping `skip` lines), one row
  // per state, the label first.
  auto rows = [](const std::string &rep, const std::string &title, int skip, int n) {
    std::vector<std::vector<double>> out;
    std::istringstream in(rep.substr(rep.find(title)));
    std::string line;
    for (int k = 0; k <= skip; ++k) std::getline(in, line);
    for (int r = 0; r < n; ++r) {
      std::getline(in, line);
      std::istringstream ls(line);
      std::string label;
      if (n > 1) ls >> label;
      out.emplace_back();
      for (double v; ls >> v;) out.back().push_back(v);
    }
    return out;
  };
  HMM::Model def;
  def.NumState = def.NumSymbol = 3;
  def.TransProb = HMMApply::DefaultTrans();
  def.EmitProb = HMMApply::DefaultEmit();
  for (const std::string start : {"equilibrium", "even"}) {
    HMMApply::Input in;
    in.cells = HMMApply::CellsOf(def);
    in.bEquilibrium = start == "equilibrium";
    HMMApply::Checked ck;
    ASSERT_EQ(HMMApply::CheckOptConsistency(in, ck), HMMApply::Field::None);
    std::string rep;
    ASSERT_TRUE(HMMApply::Run(in, ck, rep, nullptr));
    if (in.bEquilibrium) {
      const auto pi = rows(rep, "State        Pi", 0, 3);
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(pi[i][0], fx["pi"][i], 5e-9) << i;
    }
    const auto V = rows(rep, "The Viterbi matrix:", 1, 3), F = rows(rep, "The Forward matrix:", 1, 3);
    const auto scale = rows(rep, "The scale factors used", 0, 1);
    for (int i = 0; i < 3; ++i) {
      const std::string s(1, "BGN"[i]);
      ASSERT_EQ(V[i].size(), 5u);
      ASSERT_EQ(F[i].size(), 5u);
      for (int t = 0; t < 5; ++t) {
        EXPECT_NEAR(V[i][t], fx[start + " V " + s][t], 5e-10) << start << s << t;
        EXPECT_NEAR(F[i][t], fx[start + " F " + s][t], 5e-7) << start << s << t;
      }
    }
    ASSERT_EQ(scale[0].size(), 5u);
    for (int t = 0; t < 5; ++t) EXPECT_NEAR(scale[0][t], fx[start + " scale"][t], 5e-4) << start << t;
    // In logarithms the probability is given by its logarithm; without
    // them, as it stands.
    const std::string ln = "Natural logarithm of the probability =";
    ASSERT_NE(rep.find(ln), std::string::npos);
    EXPECT_NEAR(std::stod(rep.substr(rep.find(ln) + ln.size())), std::log(fx[start + " prob"][0]), 1e-9) << start;
    in.bLog = false;
    ASSERT_TRUE(HMMApply::Run(in, ck, rep, nullptr));
    const auto p = rep.find("Probability = ");
    ASSERT_NE(p, std::string::npos);
    EXPECT_NEAR(std::stod(rep.substr(p + 14)), fx[start + " prob"][0], 1e-12) << start;
  }
}

// The forward section's last two lines against numpy (log space, no
// rescaling) and exact rational arithmetic, in every mode of the window
// (logarithms or plain products, matrices written or not): the natural
// logarithm of the probability is always there, and the probability is the
// probability, not the sum of a rescaled column, nor a product that
// underflowed, however long the events.
TEST(HMMApply, ForwardSectionGivesTheProbabilityAndItsLogarithmInEveryMode) {
  struct Line {
    std::string start, obs, sProb;
    double lnNumpy = 0, lnExact = 0;
  };
  std::vector<Line> fx;
  std::ifstream f(std::string(ORVAK_TEST_DATA) + "/motifs/hmm_forward_numpy.txt");
  for (std::string line; std::getline(f, line);) {
    std::istringstream ls(line);
    Line l;
    std::size_t len = 0;
    ls >> l.start >> len >> l.obs >> l.lnNumpy >> l.lnExact >> l.sProb;
    ASSERT_EQ(l.obs.size(), len);
    fx.push_back(l);
  }
  ASSERT_EQ(fx.size(), 8u);
  HMM::Model def;
  def.NumState = def.NumSymbol = 3;
  def.TransProb = HMMApply::DefaultTrans();
  def.EmitProb = HMMApply::DefaultEmit();
  const std::string ln = "Natural logarithm of the probability =", pr = "\r\nProbability = ";
  int nUnderflow = 0;
  for (const auto &l : fx) {
    EXPECT_NEAR(l.lnNumpy, l.lnExact, 1e-9 * std::max(1.0, std::fabs(l.lnExact))) << l.start << l.obs.size();
    const double pExact = std::strtod(l.sProb.c_str(), nullptr);
    const bool bUnderflow = pExact < std::numeric_limits<double>::min();
    nUnderflow += bUnderflow;
    for (int mode = 0; mode < 4; ++mode) {
      HMMApply::Input in;
      in.cells = HMMApply::CellsOf(def);
      in.sObsSeq = l.obs;
      in.bEquilibrium = l.start == "equilibrium";
      const std::string where = l.start + " " + std::to_string(l.obs.size()) + " mode " + std::to_string(mode);
      std::string rep;
      ASSERT_TRUE(HMMTest::RunInMode(in, mode, rep)) << where;
      const auto at = rep.find(ln), atP = rep.find(pr);
      ASSERT_NE(at, std::string::npos) << where;
      ASSERT_NE(atP, std::string::npos) << where;
      EXPECT_NEAR(std::stod(rep.substr(at + ln.size())), l.lnExact, 1e-10 * std::max(1.0, std::fabs(l.lnExact)))
          << where;
      const std::string sProb = rep.substr(atP + pr.size(), rep.find("\r\n", atP + pr.size()) - atP - pr.size());
      if (bUnderflow) // below the smallest double: the digits written
        EXPECT_EQ(sProb, l.sProb) << where;
      else
        EXPECT_NEAR(std::stod(sProb) / std::exp(l.lnExact), 1.0, 1e-9) << where << " " << sProb;
      EXPECT_EQ(rep.find("ForwardLong"), std::string::npos) << where;
      EXPECT_EQ(rep.find("scaled"), std::string::npos) << where;
    }
  }
  EXPECT_EQ(nUnderflow, 2); // the 1500 events, both first columns
}

// The probability from its logarithm: the general number format down to
// the smallest normal double, then 6 significant digits from the
// logarithm, a mantissa that rounds up to 10 moving to the next power.
TEST(HMMApply, ProbabilityTextAroundTheSmallestDouble) {
  const double lnMin = std::log(std::numeric_limits<double>::min()); // -708.396...
  const double ln10 = std::log(10.0);
  struct Case {
    double dLog;
    std::string sText;
  };
  const Case cases[] = {
      {0.0, "1"},
      {std::log(0.5), "0.5"},
      {lnMin - 1e-6, "2.22507E-308"},
      {std::log(3.14159265) - 1200 * ln10, "3.14159E-1200"},
      {std::log(9.9999996) - 400 * ln10, "1E-399"},
      {std::log(1.000004) - 100000 * ln10, "1E-100000"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(HMMApply::ProbabilityText(c.dLog), c.sText) << c.dLog;
  // Just above the boundary the double itself, all its digits.
  const std::string sMin = HMMApply::ProbabilityText(lnMin + 1e-9);
  EXPECT_EQ(sMin, StrUtil::FormatGeneral(std::exp(lnMin + 1e-9)));
  EXPECT_EQ(sMin.rfind("2.2250738", 0), 0u) << sMin;
}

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
  ASSERT_TRUE(HMM::TrainHMM("ACDE", "HE", 2, {"ACDEAC", "HHEEHE"}, {"p", "s"}, m, rep, nullptr));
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
  // A file that can't be read is refused as File | Open refuses it.
  EXPECT_EQ(ui->messages.back().sPrompt, "Failed to read the sequences. Please check file: " + (dir / "missing.fas") +
                                             "\r\n\r\nThe file does not exist.");
  // A file that gives no training sequence is named and said to be empty,
  // to hold no record, or to begin with a record without a sequence.
  const std::string sFormat = " A training file holds pairs of FASTA records, each protein sequence followed by its "
                              "secondary structure:\r\n\r\n>AASeq1\r\nCDQA...\r\n";
  const struct {
    const char *file, *text, *said;
  } empties[] = {
      {"empty.fas", "", " is empty."},
      {"blank.fas", "\xEF\xBB\xBF \r\n\t\n\n", " is empty."},
      {"none.fas", "no record\n", " holds no FASTA record (no line begins with \">\")."},
  };
  for (const auto &c : empties) {
    const std::string path = dir.Write(c.file, c.text);
    EXPECT_EQ(HMMTraining::Train("AC", "HE", path, m, res, err, nullptr, &f), HMMTraining::Result::Refused);
    EXPECT_EQ(f, HMMTraining::Focus::Browse);
    EXPECT_EQ(ui->messages.back().sPrompt.rfind("The file " + path + c.said + sFormat, 0), 0u)
        << ui->messages.back().sPrompt;
  }
  const std::string headerOnly = dir.Write("header.fas", ">p1 first protein\n>s1\nHE\n");
  EXPECT_EQ(HMMTraining::Train("AC", "HE", headerOnly, m, res, err, nullptr, &f), HMMTraining::Result::Refused);
  EXPECT_EQ(ui->messages.back().sPrompt.rfind("The first record of the file " + headerOnly +
                                                  " (\">p1\") holds no sequence." + sFormat,
                                              0),
            0u);
  // A file whose pairs can train nothing is refused naming the file and
  // what it lacks (they failed the training with "State E has never
  // observed."); a path with blanks around it, as typed, is read.
  const struct {
    const char *file, *text, *said;
  } unusable[] = {
      {"lengths.fas", ">p1\nACA\n>s1\nHE\n>p2\nAC\n>s2\nHEH\n",
       "in each of its 2 pairs the structure differs in length from the protein sequence before it (\">p1\": 3 "
       "residues, 2 states). Each protein sequence should be followed by a secondary structure sequence of the same "
       "length."},
      {"length.fas", ">p1\nACA\n>s1\nHE\n",
       "in its one pair the structure differs in length from the protein sequence before it (\">p1\": 3 residues, 2 "
       "states). Each protein sequence should be followed by a secondary structure sequence of the same length."},
      {"unknown.fas", ">p1\nACA\n>s1\nZXZ\n>p2\nAC\n>s2\nHEH\n",
       "its structures hold none of the states HE (other letters count as unknown states), so no state can be "
       "trained."},
      {"apart.fas", ">p1\nACAC\n>s1\nHZEZ\n>p2\nA\n>s2\nH\n",
       "no structure holds two of the states HE in a row, so no transition between states can be counted."},
  };
  for (const auto &c : unusable) {
    const std::string path = dir.Write(c.file, c.text);
    f = HMMTraining::Focus::None;
    EXPECT_EQ(HMMTraining::Train("AC", "HE", "  " + path + " ", m, res, err, nullptr, &f),
              HMMTraining::Result::Refused)
        << c.file;
    EXPECT_EQ(f, HMMTraining::Focus::Browse);
    EXPECT_EQ(ui->messages.back().sPrompt, "No training pair of the file " + path + " can be used: " + c.said);
  }
  const std::string ends = dir.Write("e.fas", ">p1\nAC\n>s1\nHE\n");
  EXPECT_EQ(HMMTraining::Train("AC", "HE", ends, m, res, err, nullptr, &f), HMMTraining::Result::Failed);
  EXPECT_EQ(err, "The HMM was not trained from " + ends + ".\r\n\r\nState E has never been observed.\r\n\r\n");
  const std::string good = dir.Write("g.fas", ">p1\nACA\n>s1\nHEH\n");
  ASSERT_EQ(HMMTraining::Train(" AC ", "HE", good, m, res, err, nullptr, &f), HMMTraining::Result::Trained);
  EXPECT_NE(res.find("'Bioinfo|Hidden Markov Model|Apply HMM'"), std::string::npos);
}

} // namespace
