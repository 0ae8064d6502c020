#include "codonusage/mCodonUsage.h"
#include "codonusage/mITE.h"

#include "CodonTestSupport.h"
#include "platform/Progress.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

using namespace CodonTest;
namespace fs = std::filesystem;

namespace {

int Idx(const std::string &c) {
  const auto &n = mCodonUsage::CodonNames();
  return static_cast<int>(std::find(n.begin(), n.end(), c) - n.begin());
}

// A .ITE text for the standard code: every codon N_HEG = N_LEG = 100 unless
// given; rows in codon order (the reader sorts them by letter).
std::string ITEText(const std::map<std::string, std::pair<double, double>> &counts, bool bWithT = false) {
  UseCode(1);
  std::string t = "#Testus specius strain\r\n#AA Codon N_HEG  N_LEG\r\n";
  for (int i = 0; i < 64; ++i) {
    std::string c = mCodonUsage::CodonNames()[i];
    auto it = counts.find(c);
    const auto hl = it == counts.end() ? std::make_pair(100.0, 100.0) : it->second;
    if (bWithT)
      for (char &x : c)
        if (x == 'U') x = 'T';
    t += std::string(1, tGenCode.AA[i]) + "\t" + c + "  " + std::to_string(hl.first) + " " +
         std::to_string(hl.second) + "\r\n";
  }
  return t;
}

struct Ref {
  std::vector<double> w;
  std::vector<bool> inc;
  std::string name, err;
  bool ok = false;
};

Ref Read(const TestSupport::ScratchDir &dir, const std::string &text, int option) {
  Ref r;
  r.ok = mITE::ReadITEFile(dir.Write("ref.ITE", text), r.w, r.name, option, r.inc, r.err);
  return r;
}

} // namespace

TEST(ITE, WorkedExampleOfThePhenylalaninePair) {
  TestSupport::ScratchDir dir;
  const auto r = Read(dir, ITEText({{"UUC", {800, 100}}, {"UUU", {200, 300}}}), 0);
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_EQ(r.name, "Testus specius strain");
  EXPECT_DOUBLE_EQ(r.w[Idx("UUC")], 1.0);
  EXPECT_NEAR(r.w[Idx("UUU")], 1.0 / 12.0, 1e-12);
  std::vector<std::string> seqs = {"UUCUUCUUCUUU"}, names = {"g"};
  std::vector<bool> only(64, false);
  only[Idx("UUC")] = only[Idx("UUU")] = true;
  std::int32_t n = 1;
  std::string out;
  std::vector<double> ite;
  NullProgress progress;
  ASSERT_TRUE(mITE::CalcITE(seqs, names, n, 3, false, r.w, only, out, ite, progress));
  EXPECT_NEAR(ite[0], 0.53728, 5e-6);
  // One index has no standard deviation (R: sd of one value is NA).
  EXPECT_EQ(out, "ITE = 0.5373\r\nMean          0.53728\r\nSTD" + std::string(16, ' ') + "NA\r\n");
}

// Which codons enter under each grouping option (standard code).
TEST(ITE, GroupingOptionsIncludeTheRightCodons) {
  TestSupport::ScratchDir dir;
  const std::string text = ITEText({});
  struct Case {
    int option;
    std::vector<std::string> in, out;
  } cases[] = {
      {0, {"AUC", "AUU", "CUA", "UUG", "GCA"}, {"AUA", "AUG", "UGG", "UAA", "UAG", "UGA"}},
      {1, {"AUA", "AUC", "AUU", "CUA", "UUA"}, {"AUG", "UGG", "UAA"}},
      {2, {"AUA", "CUA", "UUG", "AGC"}, {"AUG", "UGA"}},
      {3, {"GCA", "GCG", "CUA", "UUG"}, {"GCC", "GCU", "UUC", "UUU", "UAC", "CAC", "AAC", "GAC", "UGC", "AUA", "AUC"}},
  };
  for (const auto &c : cases) {
    const auto r = Read(dir, text, c.option);
    ASSERT_TRUE(r.ok) << r.err;
    for (const auto &codon : c.in) EXPECT_TRUE(r.inc[Idx(codon)]) << c.option << " " << codon;
    for (const auto &codon : c.out) EXPECT_FALSE(r.inc[Idx(codon)]) << c.option << " " << codon;
  }
}

// A codon never seen in highly expressed genes gets half a count there (a
// small weight, never 0); a pair without counts in one set is left out.
TEST(ITE, ZeroHighExpressionCountsAreWeightedAsHalf) {
  TestSupport::ScratchDir dir;
  const auto r = Read(dir, ITEText({{"GCA", {0, 100}}, {"GCC", {300, 100}}, {"GCG", {100, 100}}, {"GCU", {100, 100}},
                                    {"UUA", {10, 0}}, {"UUG", {10, 0}}}),
                      0);
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_TRUE(r.inc[Idx("GCA")]);
  // Option 0 pairs GCA with GCG; GCG is the pair's best codon.
  EXPECT_NEAR(r.w[Idx("GCA")], ((0.5 / 100) / (100.0 / 200)) / ((100.0 / 100) / (100.0 / 200)), 1e-12);
  EXPECT_EQ(r.w[Idx("GCG")], 1.0);
  EXPECT_FALSE(r.inc[Idx("UUA")]);
  EXPECT_FALSE(r.inc[Idx("UUG")]);
  EXPECT_TRUE(r.inc[Idx("CUA")]);
  // The same reference written with T reads the same.
  const auto t = Read(dir, ITEText({{"GCA", {0, 100}}, {"GCC", {300, 100}}}, true), 2);
  ASSERT_TRUE(t.ok) << t.err;
  EXPECT_NEAR(t.w[Idx("GCA")], 0.5 / 300.0, 1e-12);
}

// A codon never seen in lowly expressed genes has no weight (its share
// there is 0): the reference is refused with the codon named, rather than
// that codon becoming its group's best codon on a made-up count. So is a
// larger group without counts in one set.
TEST(ITE, ZeroLowExpressionCountsRefuseTheReference) {
  TestSupport::ScratchDir dir;
  const struct {
    std::map<std::string, std::pair<double, double>> counts;
    int option;
    const char *named;
  } cases[] = {
      {{{"GCA", {50, 0}}}, 0, "The codon GCA of GCA to GCG (A) has an N_LEG count of 0"},
      {{{"GCC", {50, 0}}}, 2, "The codon GCC of GCA to GCU (A) has an N_LEG count of 0"},
      {{{"CUA", {10, 0}}, {"CUC", {10, 0}}, {"CUG", {10, 0}}, {"CUU", {10, 0}}, {"UUA", {10, 0}}, {"UUG", {10, 0}}},
       2,
       "have no N_LEG counts at all"},
  };
  for (const auto &c : cases) {
    const auto r = Read(dir, ITEText(c.counts), c.option);
    EXPECT_FALSE(r.ok) << c.named;
    EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.inc.begin(), r.inc.end(), true), 0);
  }
  // a pair whose N_LEG sum is 0 is only left out (option 0)
  EXPECT_TRUE(Read(dir, ITEText(cases[2].counts), 0).ok);
}

TEST(ITE, DamagedReferencesAreMessages) {
  TestSupport::ScratchDir dir;
  std::string text = ITEText({});
  const auto lastLine = text.rfind("\r\n", text.size() - 3);
  EXPECT_FALSE(Read(dir, text.substr(0, lastLine + 2), 0).ok); // 63 data lines
  auto dup = text;
  dup.replace(dup.find("AAC"), 3, "AAA");
  const auto d = Read(dir, dup, 0);
  EXPECT_FALSE(d.ok);
  EXPECT_NE(d.err.find("must name each of the 64 codons once"), std::string::npos) << d.err;
  auto twoItems = text;
  twoItems.replace(twoItems.find("AAA  100"), 8, "AAA");
  EXPECT_FALSE(Read(dir, twoItems, 0).ok);
}

TEST(ITE, TableLengthsAndSequencesWithoutIncludedCodons) {
  TestSupport::ScratchDir dir;
  const auto r = Read(dir, ITEText({{"UUC", {800, 100}}, {"UUU", {200, 300}}}), 0);
  std::vector<std::string> seqs = {"AUGUUCUUUUGA", "AUGUGGUAA", "UU"}, names = {"first", "metTrp", "x"};
  std::int32_t n = 3;
  std::string out;
  std::vector<double> ite;
  NullProgress progress;
  ASSERT_TRUE(mITE::CalcITE(seqs, names, n, 6, true, r.w, r.inc, out, ite, progress));
  EXPECT_EQ(n, 2); // "UU" is shorter than 6, and the report says so
  EXPECT_NE(out.find("\r\n1 of 3 sequences is shorter than the minimum sequence length of 6 and was left out:\r\nx\r\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("first          9"), std::string::npos) << out; // 12 - 3 after the first codon
  EXPECT_NE(out.find("The following sequences do not contain sufficient information for computing ITE:\r\nmetTrp\r\n"),
            std::string::npos);
  Ui::ScopedScriptedUi ui;
  std::vector<std::string> shortSeqs = {"AUG"}, shortNames = {"a"};
  n = 1;
  EXPECT_FALSE(mITE::CalcITE(shortSeqs, shortNames, n, 9, false, r.w, r.inc, out, ite, progress));
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt, "The minimum length was set by user as 9, but all sequences are shorter.");
}

// The table of several sequences: each sequence's index as the geometric
// mean of its codon weights (only the Phe pair counts here), then the mean
// and the sample SD of the indices, as numpy gives them:
//   /usr/bin/python3 -c "import numpy as np
//   w = {'UUC': 1.0, 'UUU': (200/300)/(800/100)}
//   s = ['UUCUUCUUU', 'UUUUUUUUCAAA', 'UUCUUUUUUUUUGGG']
//   ite = np.array([np.exp(np.mean([np.log(w[q[i:i+3]]) for i in range(0, len(q), 3) if q[i:i+3] in w])) for q in s])
//   for n, q, v in zip(['a', 'bb', 'c'], s, ite): print(repr('%-2s%10d%10.5f' % (n, len(q), v)))
//   print(repr('%-12s%10.5f' % ('Mean', ite.mean())), repr('%-12s%10.5f' % ('STD', ite.std(ddof=1))))"
TEST(ITE, IndexMeanAndSDColumnsOfSeveralSequencesAgreeWithNumpy) {
  TestSupport::ScratchDir dir;
  const auto r = Read(dir, ITEText({{"UUC", {800, 100}}, {"UUU", {200, 300}}}), 0);
  ASSERT_TRUE(r.ok) << r.err;
  std::vector<std::string> seqs = {"UUCUUCUUU", "UUUUUUUUCAAA", "UUCUUUUUUUUUGGG"}, names = {"a", "bb", "c"};
  std::vector<bool> only(64, false);
  only[Idx("UUC")] = only[Idx("UUU")] = true;
  std::int32_t n = 3;
  std::string out;
  std::vector<double> ite;
  NullProgress progress;
  ASSERT_TRUE(mITE::CalcITE(seqs, names, n, 3, false, r.w, only, out, ite, progress));
  EXPECT_NE(out.find("\r\na          9   0.43679\r\n"
                     "bb        12   0.19079\r\n"
                     "c         15   0.15510\r\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("\r\nMean           0.26089\r\nSTD            0.15337\r\n"), std::string::npos) << out;
}

// A sequence without an included codon (Met, Trp and a stop only) has no
// index: its row shows NA and it is listed, and the Mean and STD rows are
// over the other sequences only, as numpy gives them:
//   /usr/bin/python3 -c "import numpy as np
//   w = {'UUC': 1.0, 'UUU': (200/300)/(800/100)}
//   v = np.array([np.exp(np.mean([np.log(w[q[i:i+3]]) for i in range(0, len(q), 3) if q[i:i+3] in w]))
//                 for q in ['UUCUUCUUU', 'UUCUUUUUUUUUGGG']])
//   print(repr('%-12s%10.5f' % ('Mean', v.mean())), repr('%-12s%10.5f' % ('STD', v.std(ddof=1))))"
TEST(ITE, MeanAndSDLeaveOutSequencesWithoutAnIndex) {
  TestSupport::ScratchDir dir;
  const auto r = Read(dir, ITEText({{"UUC", {800, 100}}, {"UUU", {200, 300}}}), 0);
  ASSERT_TRUE(r.ok) << r.err;
  std::vector<bool> only(64, false);
  only[Idx("UUC")] = only[Idx("UUU")] = true;
  NullProgress progress;
  std::vector<double> ite;
  {
    std::vector<std::string> seqs = {"UUCUUCUUU", "AUGUGGUAA", "UUCUUUUUUUUUGGG"}, names = {"a", "mw", "c"};
    std::int32_t n = 3;
    std::string out;
    ASSERT_TRUE(mITE::CalcITE(seqs, names, n, 3, false, r.w, only, out, ite, progress));
    EXPECT_NE(out.find("\r\nmw         9        NA\r\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\r\nMean           0.29595\r\nSTD            0.19918\r\n"
                       "The following sequences do not contain sufficient information for computing ITE:\r\nmw\r\n"),
              std::string::npos)
        << out;
  }
  {
    // One index among them: its mean, no standard deviation.
    std::vector<std::string> seqs = {"UUCUUCUUU", "AUGUGGUAA"}, names = {"a", "mw"};
    std::int32_t n = 2;
    std::string out;
    ASSERT_TRUE(mITE::CalcITE(seqs, names, n, 3, false, r.w, only, out, ite, progress));
    EXPECT_NE(out.find("\r\nMean           0.43679\r\nSTD" + std::string(17, ' ') + "NA\r\n"), std::string::npos)
        << out;
    EXPECT_TRUE(std::isnan(ite[1]));
  }
  // No sequence has an index: no mean either.
  std::vector<std::string> seqs = {"AUGUGG", "UAA"}, names = {"a", "b"};
  std::int32_t n = 2;
  std::string out;
  ASSERT_TRUE(mITE::CalcITE(seqs, names, n, 3, false, r.w, only, out, ite, progress));
  EXPECT_NE(out.find("\r\nMean" + std::string(15, ' ') + "NA\r\nSTD" + std::string(16, ' ') + "NA\r\n"), std::string::npos) << out;
  // Nor has a single sequence without one.
  std::vector<std::string> alone = {"AUGUGG"}, name1 = {"a"};
  n = 1;
  out.clear();
  ASSERT_TRUE(mITE::CalcITE(alone, name1, n, 3, false, r.w, only, out, ite, progress));
  EXPECT_EQ(out.rfind("ITE = NA\r\nMean" + std::string(15, ' ') + "NA\r\n", 0), 0u) << out;
}

TEST(ITE, ShippedReferencesAreListedAndReadable) {
  const std::string folder = mITE::CodonFolder(std::string(ORVAK_TEST_DATA) + "/../..");
  std::vector<std::string> names, files;
  mITE::ListITEFiles(folder, names, files);
  ASSERT_GE(names.size(), 1u);
  const auto it = std::find(names.begin(), names.end(), "Escherichia coli");
  ASSERT_NE(it, names.end());
  std::vector<double> w;
  std::vector<bool> inc;
  std::string name, err;
  ASSERT_TRUE(mITE::ReadITEFile(folder + files[it - names.begin()], w, name, 1, inc, err)) << err;
  EXPECT_EQ(std::count(inc.begin(), inc.end(), true), 59); // all but Met, Trp and the stops
}

TEST(ITECommand, FileModeWritesOneReportPerFile) {
  UseCode(1);
  TestSupport::ScratchDir dir;
  const std::string ref = dir.Write("Ecoli.ITE", ITEText({{"UUC", {800, 100}}, {"UUU", {200, 300}}}));
  const std::string a = dir.Write("a.fas", ">g1\nUUCUUCUUCUUU\n");
  const std::string b = dir.Write("b.fasta", ">g2\nUUCUUC\n");
  const std::string x = dir.Write("x.fas", ">g3\nUUCUUC\n");
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  mITE::ITECommand(Coding({"AUG"}), [&](mITE::ITEParam &p) {
    p.sRefPath = ref;
    p.iOption = 0;
    p.lMinLen = 3;
    p.bMultFile = true;
    p.files = {a, b};
    return true;
  });
  const std::string ra = TestSupport::ReadAll(dir / "a_Out.txt");
  EXPECT_EQ(ra.rfind("Output of I_TE (Index of Translation Elongation) according to (Xia 2007, ", 0), 0u) << ra;
  EXPECT_NE(ra.find("Input sequence file: " + a + ". Total NumSeq = 1. Used = 1\n\nITE = 0.5373"), std::string::npos)
      << ra;
  EXPECT_TRUE(fs::exists(dir / "b_Out.txt"));
  EXPECT_EQ(shell->sDisplay, "Output has been written to " + dir.str() +
                                 "/, with output file names in the format of FileName_Out.txt");
  // One reference per file: x.fas has no x.ITE beside it.
  mITE::ITECommand(Coding({"AUG"}), [&](mITE::ITEParam &p) {
    p.bMultFile = true;
    p.bSingleITE = false;
    p.lMinLen = 3;
    p.files = {x};
    return true;
  });
  EXPECT_EQ(TestSupport::ReadAll(dir / "x_Out.txt"),
            "Input file: " + x + ", but no matching .ITE file " + dir / "x.ITE" + "\n\n");
}
