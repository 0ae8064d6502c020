#include "codonusage/mCAI.h"
#include "codonusage/mCodonUsage.h"

#include "CodonTestSupport.h"
#include "util/StrUtil.h"
#include "platform/GraphPort.h"
#include "platform/Progress.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace CodonTest;

namespace {

int Idx(const std::string &c) {
  const auto &n = mCodonUsage::CodonNames();
  return static_cast<int>(std::find(n.begin(), n.end(), c) - n.begin());
}

std::vector<double> Weights(const std::map<std::string, double> &m) {
  std::vector<double> w(64, 0.0);
  for (const auto &[c, v] : m) w[Idx(c)] = v;
  return w;
}

struct CaiResult {
  std::vector<double> cai;
  std::string out;
};

CaiResult RunCAI(const std::vector<std::string> &seqs, const std::vector<double> &w, bool bDetailed = false) {
  CaiResult r;
  NullProgress progress;
  std::vector<std::string> names;
  for (std::size_t i = 0; i < seqs.size(); ++i) names.push_back("s" + std::to_string(i + 1));
  CodSeqUtil::CalcCAI(mCodonUsage::Views(seqs), names, static_cast<std::int32_t>(seqs.size()), w, bDetailed, r.out,
                      r.cai, progress);
  return r;
}

} // namespace

// The edge cases of the index: geometric CAI skips w = 0, CAI2 counts it;
// single-codon amino acids enter neither; a sequence without a usable codon
// is 0 and listed.
TEST(CAI, GeometricAndArithmeticMeansOfW) {
  UseCode(1);
  const auto w = Weights({{"GCU", 1.0}, {"GCC", 0.5}, {"GCA", 0.0}, {"AUG", 1.0}, {"UGG", 1.0}});
  struct Case {
    std::string seq;
    double cai, cai2;
  } cases[] = {
      {"GCU", 1.0, 1.0},
      {"GCC", 0.5, 0.5},
      {"GCCGCA", 0.5, 0.25},
      {"GCUGCCAUGUGG", std::sqrt(0.5), 0.75}, // Met and Trp change nothing
      {"GCCUAA", 0.5, 0.25},                  // a stop (w 0) lowers CAI2 only
  };
  for (const auto &c : cases) {
    // One sequence alone: "CAI = " then the Mean row.
    const auto r = RunCAI({c.seq}, w);
    EXPECT_NEAR(r.cai[0], c.cai, 1e-12) << c.seq;
    const auto two = RunCAI({c.seq, c.seq}, w);
    const auto row = two.out.find("s1");
    ASSERT_NE(row, std::string::npos);
    EXPECT_EQ(two.out.substr(row, 32),
              "s1" + StrUtil::FormatNumWidth(static_cast<double>(c.seq.size()), 10, 0) +
                  StrUtil::FormatNumWidth(c.cai, 10, 5) + StrUtil::FormatNumWidth(c.cai2, 10, 5))
        << c.seq;
  }
  const auto none = RunCAI({"AUGUGG", "GCU"}, w);
  EXPECT_TRUE(std::isnan(none.cai[0]));
  EXPECT_NE(none.out.find("The following sequences do not contain sufficient information for computing CAI:\r\ns1\r\n"),
            std::string::npos);
  // s1 has no index: its row says NA and it stays out of the Mean and STD
  // rows: CAI 1 and 0.5 give 0.75 and sqrt(0.125) (numpy.mean, std ddof=1).
  const auto three = RunCAI({"AUGUGG", "GCU", "GCC"}, w);
  EXPECT_NE(three.out.find("s1         6        NA        NA\r\n"), std::string::npos) << three.out;
  EXPECT_NE(three.out.find("Mean           0.75000   0.75000\r\nSTD            0.35355   0.35355\r\n"),
            std::string::npos)
      << three.out;
  // None has an index: NA, not 0.
  const auto all = RunCAI({"AUGUGG", "UGG"}, w);
  EXPECT_NE(all.out.find("Mean                NA        NA\r\nSTD                 NA        NA\r\n"),
            std::string::npos)
      << all.out;
}

// With a codon of weight 0 (GCA) CAI and CAI2 differ: CAI leaves the codon
// out, CAI2 counts it, and a sequence of such codons alone has a CAI2 (0)
// but no CAI. Each column's Mean and STD rows are over its own defined
// values, as numpy gives them (nan marks no index):
//   /usr/bin/python3 -c "import numpy as np
//   w = {'GCU': 1, 'GCC': .5, 'GCA': 0, 'GAA': .25, 'GAG': 1}
//   def index(s):
//       c = [s[i:i+3] for i in range(0, len(s), 3) if s[i:i+3] in w]
//       pos = [w[x] for x in c if w[x] > 0]
//       return (np.exp(np.mean(np.log(pos))) if pos else np.nan, np.mean([w[x] for x in c]) if c else np.nan)
//   for S in (['GCUGCAGCC', 'GCAGCAGAA', 'GCCGAGGCAGAA', 'GCAGCA', 'AUGUGG'], ['GCU', 'GCAGCA']):
//       v = np.array([index(s) for s in S])
//       sd = [np.std(c[~np.isnan(c)], ddof=1) if (~np.isnan(c)).sum() > 1 else np.nan for c in v.T]
//       print(v, np.nanmean(v, 0), sd)"
// One defined value has no standard deviation (R's sd gives NA), no
// defined value no mean.
TEST(CAI, MeanAndSTDRowsOfEachColumnOverItsDefinedValues) {
  UseCode(1);
  const auto w = Weights({{"GCU", 1.0}, {"GCC", 0.5}, {"GCA", 0.0}, {"GAA", 0.25}, {"GAG", 1.0}});
  struct Case {
    std::vector<std::string> seqs;
    std::vector<std::string> rows; // the table rows, then Mean and STD
  } cases[] = {
      {{"GCUGCAGCC", "GCAGCAGAA", "GCCGAGGCAGAA", "GCAGCA", "AUGUGG"},
       {"s1         9   0.70711   0.50000", "s2         9   0.25000   0.08333", "s3        12   0.50000   0.43750",
        "s4         6        NA   0.00000", "s5         6        NA        NA", "Mean           0.48570   0.25521",
        "STD            0.22889   0.25022"}},
      {{"GCU", "GCAGCA"},
       {"s1         3   1.00000   1.00000", "s2         6        NA   0.00000", "Mean           1.00000   0.50000",
        "STD                 NA   0.70711"}},
  };
  for (const auto &c : cases) {
    const auto r = RunCAI(c.seqs, w);
    std::string want;
    for (const auto &row : c.rows) want += row + "\r\n";
    const auto at = r.out.find("s1 ");
    ASSERT_NE(at, std::string::npos) << r.out;
    const std::string dashes = "\r\n" + std::string(32, '-') + "\r\n";
    std::string got = r.out.substr(at);
    const auto d = got.find(dashes);
    ASSERT_NE(d, std::string::npos) << r.out;
    got.erase(d, dashes.size() - 2);
    EXPECT_EQ(got.substr(0, want.size()), want) << r.out;
  }
  // The one-sequence forms and the detailed block say NA too.
  const auto one = RunCAI({"GCAGCA"}, w);
  EXPECT_EQ(one.out.substr(0, one.out.find("The following")),
            "CAI = NA\r\nMean                NA   0.00000\r\nSTD                 NA        NA\r\n");
  const auto detailed = RunCAI({"GCAGCA"}, w, true);
  EXPECT_NE(detailed.out.find("CAI = NA\r\n\r\nCAI2 = 0.0000\r\n\r\n"), std::string::npos) << detailed.out;
  NullProgress progress;
  std::vector<double> cai;
  std::string out;
  CodSeqUtil::CalcCAIW2({"GCCGAA"}, {"a"}, 1, w, std::vector<double>(64, 0.7), false, out, cai, progress);
  EXPECT_EQ(out, "CAI = " + StrUtil::FormatNumWidth(std::sqrt(0.5 * 0.25), 6, 4) +
                     "\r\nMean          0.35355\r\nSTD                NA\r\n");
}

TEST(CAI, OneSequenceReportAndDetailedBlock) {
  UseCode(1);
  const auto w = Weights({{"GCU", 1.0}, {"GCC", 0.5}});
  // One index has no standard deviation (R: sd(0.5) is NA).
  EXPECT_EQ(RunCAI({"GCC"}, w).out, "CAI = 0.5000\r\nMean           0.50000   0.50000\r\n"
                                 "STD                 NA        NA\r\n");
  const auto d = RunCAI({"GCCGCC"}, w, true);
  EXPECT_EQ(d.out.rfind("Output for sequence: s1\r\nCodon  AA   ObsFreq         w\r\n"
                        "=================================\r\n  UGA   *         0     0.000\r\n",
                        0),
            0u)
      << d.out.substr(0, 200);
  EXPECT_NE(d.out.find("  GCC   A         2     0.500\r\n"), std::string::npos);
  EXPECT_NE(d.out.find("CAI = 0.5000\r\n\r\nCAI2 = 0.5000\r\n\r\n"), std::string::npos);
}

TEST(CAI, W2WeightsTheLogarithms) {
  UseCode(1);
  const auto w = Weights({{"GCU", 1.0}, {"GCC", 0.5}, {"GAA", 0.25}, {"GAG", 1.0}});
  NullProgress progress;
  std::vector<double> cai;
  std::string out;
  // Equal W2 give the plain CAI; W2 0 on the Glu family leaves only Ala.
  CodSeqUtil::CalcCAIW2({"GCCGAA"}, {"a"}, 1, w, std::vector<double>(64, 0.7), false, out, cai, progress);
  EXPECT_NEAR(cai[0], std::sqrt(0.5 * 0.25), 1e-12);
  auto W2 = std::vector<double>(64, 0.7);
  W2[Idx("GAA")] = W2[Idx("GAG")] = 0.0;
  out.clear();
  CodSeqUtil::CalcCAIW2({"GCCGAA"}, {"a"}, 1, w, W2, false, out, cai, progress);
  EXPECT_NEAR(cai[0], 0.5, 1e-12);
  EXPECT_EQ(out.find("CAI2"), std::string::npos);
}

// CAI of real genes against EMBOSS cai with the same .cut table, w taken as
// cai takes it (count over the largest count of the letter). The fixture
// sequences have no Met or Trp codons (see COMMANDS.md).
TEST(CAI, MatchesEmbossCaiOnEcoliGenes) {
  UseCode(1);
  std::vector<double> w(64, 0.0);
  std::map<char, double> maxOf;
  std::vector<std::pair<std::string, std::pair<char, double>>> rows;
  std::istringstream in(TestSupport::ReadAll(Fixture("Eecoli.cut")));
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ls(line);
    std::string codon, aa;
    double frac, freq, num;
    ls >> codon >> aa >> frac >> freq >> num;
    for (char &c : codon)
      if (c == 'T') c = 'U';
    rows.push_back({codon, {aa[0], num}});
    maxOf[aa[0]] = std::max(maxOf[aa[0]], num);
  }
  ASSERT_EQ(rows.size(), 64u);
  for (const auto &[codon, an] : rows) w[Idx(codon)] = an.second / maxOf[an.first];
  std::vector<std::string> seqs, names;
  ReadFixture("gbbct1_noMW.fasta", seqs, names);
  const auto want = LastNumbers("gbbct1_noMW.cai");
  ASSERT_EQ(seqs.size(), want.size());
  const auto r = RunCAI(seqs, w);
  for (std::size_t i = 0; i < seqs.size(); ++i) EXPECT_NEAR(r.cai[i], want[i], 0.0005) << names[i];
}

TEST(CAIWeights, PseudocountFamiliesAndEntropy) {
  UseCode(1);
  // A record with the rows of each amino acid together, as in a .cut table.
  std::vector<int> order(64);
  for (int i = 0; i < 64; ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [](int a, int b) { return tGenCode.AA[a] < tGenCode.AA[b]; });
  std::map<std::string, std::int32_t> byCodon;
  for (int i = 0; i < 64; ++i) byCodon[mCodonUsage::CodonNames()[i]] = 5;
  byCodon["GCA"] = 9; // Ala 9, 0, 0, 0
  byCodon["GCC"] = byCodon["GCG"] = byCodon["GCU"] = 0;
  byCodon["CUG"] = 19; // Leu: CUN block relative to CUG; UUR block on its own
  byCodon["UUA"] = 1;
  byCodon["UUG"] = 3;
  std::vector<std::string> codons;
  std::vector<std::uint8_t> aa(65, 0);
  std::vector<std::int32_t> counts;
  for (int r = 0; r < 64; ++r) {
    codons.push_back(mCodonUsage::CodonNames()[order[r]]);
    aa[r] = static_cast<std::uint8_t>(tGenCode.AA[order[r]]);
    counts.push_back(byCodon[codons.back()]);
  }
  std::vector<double> w, w2;
  mCAI::GetRefWeights(codons, counts, aa, w, w2);
  EXPECT_DOUBLE_EQ(w[Idx("GCA")], 1.0);
  EXPECT_DOUBLE_EQ(w[Idx("GCC")], 0.1);
  EXPECT_NEAR(w2[Idx("GCU")], 0.42744, 5e-6);
  EXPECT_NEAR(w2[Idx("GAA")], 0.0, 1e-12); // equal counts in a 2-codon family
  EXPECT_DOUBLE_EQ(w[Idx("CUA")], 6.0 / 20.0);
  EXPECT_DOUBLE_EQ(w[Idx("UUA")], 2.0 / 4.0);
  EXPECT_DOUBLE_EQ(w[Idx("UUG")], 1.0);
  for (const char *c : {"UAA", "UAG", "UGA", "AUG", "UGG"}) {
    EXPECT_EQ(w[Idx(c)], 0.0) << c;
    EXPECT_EQ(w2[Idx(c)], 0.0) << c;
  }
  EXPECT_NEAR(mCAI::GetCodonEntropy({10, 1, 1, 1}), 1.14511, 5e-6);
  EXPECT_EQ(mCAI::GetCodonEntropy({1, 1, 1, 1, 1}), 0.0);
}

TEST(CAICommand, LengthTestHistogramAndMessages) {
  UseCode(1);
  const auto w = Weights({{"GCU", 1.0}, {"GCC", 0.5}});
  std::vector<std::string> seqs;
  for (int i = 0; i < 21; ++i) seqs.push_back(i % 2 ? "GCUGCUGCC" : "GCCGCCGCC");
  SeqData d = Coding(seqs);
  auto param = [&](std::int32_t lMinLen) {
    return [&, lMinLen](mCAI::CAIParam &p) {
      for (int i = 0; i < d.lNumSeq; ++i) p.lSeqInd.push_back(i);
      p.lNumSelected = d.lNumSeq;
      p.wSortedByCod = w;
      p.lMinLen = lMinLen;
      p.sRefSpecies = "Test";
      return true;
    };
  };
  {
    Ui::ScopedScriptedUi ui;
    ScopedRecordingShell shell;
    GraphPort::ScopedRecordingPort graph;
    ui->QueueAnswer(Ui::vbYes); // histogram
    ui->QueueAnswer(Ui::vbNo);  // save
    mCAI::CAICommand(d, param(9)); // "at least": 9 letters are kept
    EXPECT_EQ(shell->sDisplay.rfind("Output of codon adaptation index (CAI) from ORVAK\r\n", 0), 0u);
    EXPECT_NE(shell->sDisplay.find("Reference species: Test\r\n"), std::string::npos);
    ASSERT_EQ(ui->messages.size(), 2u);
    EXPECT_EQ(ui->messages[0].sPrompt, "Do you wish to have a histogram of the CAI values?");
    EXPECT_EQ(ui->messages[1].sPrompt, "Do you wish to save the output to a file");
    auto &port = dynamic_cast<GraphPort::RecordingPort &>(GraphPort::Current());
    ASSERT_EQ(port.calls.size(), 1u);
    EXPECT_EQ(port.calls[0].XCount, 5);
    EXPECT_EQ(port.calls[0].ZName, "Frequency");
  }
  {
    // Sequences below the minimum are named at the end of the report.
    SeqData mixed = Coding({"GCUGCUGCC", "GCC", "GCCGCCGCC", "GCUGCC"}, {"long1", "short1", "long2", "short2"});
    std::swap(d, mixed);
    Ui::ScopedScriptedUi ui;
    ScopedRecordingShell shell;
    ui->QueueAnswer(Ui::vbNo); // histogram
    ui->QueueAnswer(Ui::vbNo); // save
    mCAI::CAICommand(d, param(9));
    std::swap(d, mixed);
    const std::string note = "\r\n2 of 4 sequences are shorter than the minimum sequence length of 9 and were left "
                             "out:\r\nshort1\r\nshort2\r\n";
    ASSERT_GE(shell->sDisplay.size(), note.size());
    EXPECT_EQ(shell->sDisplay.substr(shell->sDisplay.size() - note.size()), note) << shell->sDisplay;
  }
  {
    Ui::ScopedScriptedUi ui;
    ScopedRecordingShell shell;
    mCAI::CAICommand(d, param(10));
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].sPrompt, "You have chosen 21 sequences to compute CAI, but all are shorter than the "
                                       "specified minimum length of 10.");
  }
  {
    Ui::ScopedScriptedUi ui;
    ScopedRecordingShell shell;
    SeqData aa = d;
    aa.sSeqType = "AA";
    mCAI::CAICommand(aa, param(9));
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].sPrompt, mCodonUsage::kMsgAA);
  }
  {
    // The dialog closed without a run, however it marks its cancel: no
    // error, no message, and the report stays.
    Ui::ScopedScriptedUi ui;
    ScopedRecordingShell shell;
    shell->sDisplay = "KEEP";
    EXPECT_NO_THROW(mCAI::CAICommand(d, [](mCAI::CAIParam &) { return false; }));
    EXPECT_TRUE(ui->messages.empty());
    EXPECT_EQ(shell->sDisplay, "KEEP");
  }
}

TEST(CodonUsageFrame, HistogramClassesRoundHalfToEven) {
  EXPECT_EQ(mCodonUsage::HistogramClasses(21), 5);
  EXPECT_EQ(mCodonUsage::HistogramClasses(22), 6);
  EXPECT_EQ(mCodonUsage::HistogramClasses(26), 6);
}
