// Codon substitution patterns: the classification of all codon pairs under
// several genetic codes, codon differences counted by hand on short pairs
// (summary, matrices, per-pair tables, one-step substitutions), the
// expected SSNCS pattern, and the commands' buffer and message handling.
#include "codonsubst/mCodonSubst.h"

#include "distance/CAADis.h"

#include "codonusage/CodonTestSupport.h"
#include "TestSupport.h"
#include "platform/ScriptedUi.h"
#include "seqdata/CodSeqUtil.h"
#include "seqdata/RecordingShell.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sstream>

using namespace mCodonSubst;

namespace {

std::vector<std::string> Lines(const std::string &s) {
  std::vector<std::string> v;
  std::size_t p = 0;
  while (p <= s.size()) {
    const auto e = s.find("\r\n", p);
    v.push_back(s.substr(p, e == std::string::npos ? std::string::npos : e - p));
    if (e == std::string::npos) break;
    p = e + 2;
  }
  return v;
}

// The first line that starts with sHead, after position `from` of s.
std::string LineStarting(const std::string &s, const std::string &sHead, std::size_t from = 0) {
  const auto p = s.find("\r\n" + sHead, from);
  if (p == std::string::npos) return "";
  return s.substr(p + 2, s.find("\r\n", p + 2) - p - 2);
}

std::vector<double> Numbers(const std::string &line) {
  std::istringstream in(line);
  std::vector<double> v;
  std::string w;
  while (in >> w) {
    try {
      std::size_t used = 0;
      const double d = std::stod(w, &used);
      if (used == w.size()) v.push_back(d);
    } catch (...) {
    }
  }
  return v;
}

class CodonSubstTest : public ::testing::Test {
protected:
  void SetUp() override {
    savedCode_ = tGenCode;
    savedSeq_ = tSeq;
    savedNum_ = iNumSaved;
    CodonTest::UseCode(1);
  }
  void TearDown() override {
    tGenCode = savedCode_;
    tSeq = savedSeq_;
    iNumSaved = savedNum_;
  }
  GenCodeData savedCode_;
  SeqData savedSeq_;
  std::int16_t savedNum_ = 0;
};

} // namespace

// ---- Classification ----------------------------------------------------------

TEST_F(CodonSubstTest, ClassificationOfTheStandardCodeHasTheWorkedRowsAndCounts) {
  std::string s;
  ClassifyCodonSub(tGenCode, s);
  const auto ln = Lines(s);
  EXPECT_EQ(ln[0], "Classification of codon substitutions for genetic code \"" + tGenCode.sLongName + "\"");
  EXPECT_EQ(ln[1], "");
  EXPECT_EQ(ln[2], "Cod1 Cod2 AA1 AA2 N_Diff Diff_At Nature");
  EXPECT_EQ(ln[3], "AAA  AAC  K   N   1      3       2");
  EXPECT_EQ(ln[4], "AAA  AAG  K   K   1      3       1");
  EXPECT_EQ(ln[4034], "UUU  UUG  F   L   1      3       2");
  EXPECT_EQ(ln[4035], "");
  EXPECT_EQ(ln[4036], "Explanation of codes:");
  EXPECT_EQ(ln.back(),
            "Nature: 1 means synonymous, 2 means missense, 3 means sense codon to stop codon, 4 means stop to "
            "sense codon");
  for (const char *row : {"AAA  UUU  K   F   3      7       2", "AAC  GAC  N   D   1      1       2",
                          "UAA  UAG  *   *   1      3       1", "UAA  UAC  *   Y   1      3       4",
                          "UAC  UAA  Y   *   1      3       3"})
    EXPECT_NE(s.find(std::string("\r\n") + row + "\r\n"), std::string::npos) << row;
  std::array<int, 5> nature{};
  for (std::size_t r = 3; r < 4035; ++r) ++nature[static_cast<std::size_t>(ln[r].back() - '0')];
  EXPECT_EQ(nature[1], 180);
  EXPECT_EQ(nature[2], 3486);
  EXPECT_EQ(nature[3], 183);
  EXPECT_EQ(nature[4], 183);
}

// Every row of every genetic code against the translation of its two codons
// and the sites at which their texts differ.
TEST_F(CodonSubstTest, ClassificationOfAllCodonPairsAgreesWithTheTranslationTablesOfEveryCode) {
  for (std::int16_t id = 1; id <= mAACod::kNumGenCodes; ++id) {
    CodonTest::UseCode(id);
    std::string s;
    ClassifyCodonSub(tGenCode, s);
    const auto ln = Lines(s);
    ASSERT_EQ(ln[4035], "") << id;
    std::size_t r = 3;
    for (int a = 0; a < 64; ++a)
      for (int b = 0; b < 64; ++b) {
        if (a == b) continue;
        const std::string &ca = tGenCode.sCodon[static_cast<std::size_t>(a)],
                          &cb = tGenCode.sCodon[static_cast<std::size_t>(b)];
        const char aa = CodSeqUtil::CodonToAA(ca), ab = CodSeqUtil::CodonToAA(cb);
        const std::string pat = CodSeqUtil::GetCodonDiffPattern(ca, cb);
        const int nDiff = static_cast<int>(std::count(pat.begin(), pat.end(), '1'));
        static const std::map<std::string, int> kAt{{"100", 1}, {"010", 2}, {"001", 3}, {"110", 4},
                                                    {"101", 5}, {"011", 6}, {"111", 7}};
        const int nature = aa == '*' ? (ab == '*' ? 1 : 4) : ab == '*' ? 3 : aa == ab ? 1 : 2;
        std::ostringstream want;
        want << ca << "  " << cb << "  " << aa << "   " << ab << "   " << nDiff << "      " << kAt.at(pat) << "       "
             << nature;
        ASSERT_EQ(ln[r], want.str()) << "code " << id;
        ++r;
      }
  }
}

// ---- Pair labels ----------------------------------------------------------------

TEST_F(CodonSubstTest, PairListsByModeAndReconstructionFiles) {
  EXPECT_EQ(AllPairLabels(10).size(), 45u);
  EXPECT_EQ(AllPairLabels(10).front(), "01..02");
  EXPECT_EQ(AllPairLabels(9).back(), "8..9");
  EXPECT_THROW(AllPairLabels(1), OrvakError);
  EXPECT_TRUE(IsRSTorMP("/d/a.RST"));
  EXPECT_TRUE(IsRSTorMP("/d/a.MP"));
  EXPECT_FALSE(IsRSTorMP("/d/a.rst"));
  EXPECT_FALSE(IsRSTorMP("/d/RST"));
  SeqData d = CodonTest::Coding({"AAA", "AAA", "AAA", "AAA", "AAA", "AAA", "AAA", "AAA", "AAA"},
                                {"a", "b", "c", "d", "e", "node #6", "node #7", "node #8", "node #9"});
  const std::vector<std::string> branches{"6..1", "6..7", "10..11"};
  bool bRebuilt = false;
  const auto m3 = PairListForMode(kModeMatrix, true, d, branches, bRebuilt);
  EXPECT_TRUE(bRebuilt);
  EXPECT_EQ(m3.size(), 10u);
  EXPECT_EQ(m3.back(), "4..5");
  EXPECT_EQ(PairListForMode(kModeSummary, true, d, branches, bRebuilt), branches);
  EXPECT_FALSE(bRebuilt);
  EXPECT_EQ(PairListForMode(kModeSummary, false, d, branches, bRebuilt).size(), 36u);
  std::int32_t i = 0, j = 0;
  ParsePairLabel("10..2", 10, i, j);
  EXPECT_EQ(i, 9);
  EXPECT_EQ(j, 1);
  EXPECT_THROW(ParsePairLabel("1..11", 10, i, j), OrvakError);
  EXPECT_THROW(ParsePairLabel("x..2", 10, i, j), OrvakError);
}

// ---- Summary by differing sites ----------------------------------------------------

TEST_F(CodonSubstTest, SummaryCountsCodonDifferencesByHand) {
  // Codons: AAA/AAG syn 001; AAA/AAC nonsyn 001 (K,N); UAA/UAG stops
  // skipped; UAA/UAA identical; ---/AAA a gap codon (skipped, counted);
  // A-A/AAA untranslatable, skipped; CUU/UUA Leu/Leu syn 101; GGG/GGG
  // identical; the 31st site is ignored.
  const SeqData d = CodonTest::Coding({"AAAAAAUAAUAA---A-ACUUGGGA", "AAGAACUAGUAAAAAAAAUUAGGGC"}, {"one", "two"});
  const std::string s = CodDiffSummary(d, {"1..2"}, "/d/x.fas", nullptr);
  const auto ln = Lines(s);
  EXPECT_EQ(ln[0], "Summary output from pairwise comparisons for sequences in file: /d/x.fas");
  EXPECT_EQ(ln[3], "1 - different site; 0 = identical site.");
  EXPECT_EQ(ln[5], std::string(64, '='));
  EXPECT_EQ(ln[7], "one vs. two");
  EXPECT_EQ(ln[10], "Syn. or Nonsyn.  Differ at    Freq.  Prop.     Mean G  Mean M     Var G   Var M");
  EXPECT_EQ(ln[13], "Identical                         2");
  EXPECT_EQ(ln[15], "Synonymous             100        0  0.000");
  EXPECT_EQ(ln[17], "                       001        1  0.500");
  EXPECT_EQ(ln[19], "                       101        1  0.500");
  EXPECT_EQ(ln[22], "Sum                               2");
  EXPECT_EQ(ln[23], std::string(84, '='));
  // Nonsynonymous 001: one pair, means but no variances.
  const std::string ns = ln[26];
  EXPECT_EQ(ns.substr(0, 42), "                       001        1  1.000");
  EXPECT_EQ(ns.size(), 62u);
  EXPECT_EQ(ln[24].substr(0, 26), "Nonsynonymous          100");
  EXPECT_NE(s.find("Output for pooled sequences:"), std::string::npos);
  EXPECT_NE(s.find("(indels, skipped): 1\r\n"), std::string::npos);
  // The gap codon is not a three-site nonsynonymous difference.
  EXPECT_EQ(LineStarting(s, "                       111").substr(0, 42), "                       111        0  0.000");
}

TEST_F(CodonSubstTest, SummaryPoolsIdenticalCountsAndShowsVariancesFromTwoPairs) {
  // Pair 1..2: two K->N at site 3; pair 1..3: identical.
  const SeqData d = CodonTest::Coding({"AAAAAAGGG", "AACAAUGGG", "AAAAAAGGG"});
  const std::string s = CodDiffSummary(d, {"1..2", "1..3"}, "f", nullptr);
  const auto pooled = s.find("Output for pooled sequences:");
  EXPECT_EQ(LineStarting(s, "Identical", pooled), "Identical                         4");
  const std::string ns = LineStarting(s, "                       001        2", pooled);
  ASSERT_FALSE(ns.empty());
  EXPECT_EQ(ns.size(), 82u); // both variance columns
  EXPECT_EQ(ns.substr(62), "      0.00      0.00");
}

// Two different nonsynonymous changes at the third site (K/N and E/D):
// the variances of G and M among the pair's changes are sample variances,
// (x1 - x2)^2 / 2 with divisor n - 1 (Grantham 1974: K-N 94, E-D 45).
TEST_F(CodonSubstTest, SummaryVariancesOfUnequalValuesHaveDivisorNMinusOne) {
  const SeqData d = CodonTest::Coding({"AAAGAAGGG", "AACGACGGG"});
  const std::string s = CodDiffSummary(d, {"1..2"}, "f", nullptr);
  const std::string ns = LineStarting(s, "                       001        2");
  ASSERT_FALSE(ns.empty()) << s;
  const std::vector<double> v = Numbers(ns);
  ASSERT_EQ(v.size(), 7u) << ns; // 001, freq, prop, mean G, mean M, var G, var M
  CAADis dis;
  dis.InitializeAllCompDistMat();
  double g1 = 0, m1 = 0, g2 = 0, m2 = 0;
  dis.GetDistGM('K', 'N', g1, m1);
  dis.GetDistGM('E', 'D', g2, m2);
  EXPECT_EQ(g1, 94);
  EXPECT_EQ(g2, 45);
  EXPECT_NEAR(v[3], (g1 + g2) / 2, 0.005);
  EXPECT_NEAR(v[5], (g1 - g2) * (g1 - g2) / 2, 0.005);
  EXPECT_NEAR(v[6], (m1 - m2) * (m1 - m2) / 2, 0.005);
}

// ---- Matrices -----------------------------------------------------------------------

TEST_F(CodonSubstTest, MatricesCountEveryKindOfDifferenceAndSkipGapCodons) {
  // 1 vs 3: CUU/UUA syn at 2 sites; AAA/AAC nonsyn 1 site; ---/GGG gap.
  const SeqData d = CodonTest::Coding({"CUUAAA---", "CUUAAA---", "UUAAACGGG"}, {"a", "b", "c"});
  const std::string s = CodDiffMat(d, {"1..3", "2..3"}, "f", nullptr);
  const auto ln = Lines(s);
  EXPECT_EQ(ln[2], "=========================Summary Output in Matrices=======================");
  EXPECT_EQ(ln[4], "Synonymous and differing at one codon position:");
  EXPECT_EQ(ln[6], "3");
  EXPECT_EQ(ln[7], "a         "); // padded as PHYLIP reads names
  EXPECT_EQ(ln[8], "b           0");
  EXPECT_EQ(ln[9], "c           0  0");
  EXPECT_EQ(LineStarting(s, "c  ", s.find("Synonymous and differing at two")), "c           1  1");
  EXPECT_EQ(LineStarting(s, "c  ", s.find("Nonsynonymous and differing at one")), "c           1  1");
  EXPECT_EQ(LineStarting(s, "c  ", s.find("Nonsynonymous and differing at three")), "c           0  0");
  EXPECT_NE(s.find("(indels, skipped): 2\r\n"), std::string::npos);
}

// ---- Per-pair tables --------------------------------------------------------------

TEST_F(CodonSubstTest, PerPairTablesListStopsAndNonsynonymousDifferences) {
  // Codon 1 K/N, codon 2 syn, codon 3 stop/Y, codon 4 gap.
  const SeqData d = CodonTest::Coding({"AAACUUUAA---", "AACUUAUACAAA", "AAACUUUAA---"}, {"x", "y", "z"});
  const std::string s = CodDiffAllPairs(d, {"1..2", "1..3"}, "/d/f.fas", nullptr);
  const auto ln = Lines(s);
  EXPECT_EQ(ln[0], "Output from pairwise comparisons for sequences in file: /d/f.fas");
  EXPECT_EQ(ln[8], "      N  Codon1  Codon2  AA1  AA2 Grantham   Miyata      MyD");
  EXPECT_EQ(ln[11], "x vs. y");
  EXPECT_EQ(ln[13].substr(0, 33), "      1     AAA     AAC    K    N");
  EXPECT_EQ(ln[14], "      3     UAA     UAC    *    Y");
  EXPECT_EQ(ln[15], std::string(78, '-'));
  EXPECT_EQ(ln[16].substr(0, 34), std::string("Mean") + std::string(30, ' '));
  EXPECT_EQ(ln[17].substr(34), "     0.00     0.00     0.00");
  EXPECT_EQ(ln[18], "Num NS: 1");
  EXPECT_EQ(ln[20], "x vs. z");
  EXPECT_EQ(ln[22], "Two sequences identical");
  const auto rows = s.find("AA1 AA2    Freq Naa1+aa2");
  EXPECT_EQ(LineStarting(s, "Arg Ala", rows).substr(0, 15), "Arg Ala       0");
  // Lys (11) and Asn (2): the row names the larger index first.
  EXPECT_EQ(LineStarting(s, "Lys Asn", rows).substr(0, 15), "Lys Asn       1");
  EXPECT_NE(s.find("Total number of nonsynonymous codon substitutions: 1\r\n"), std::string::npos);
  // One substitution: a weighted mean, but no weighted variance.
  EXPECT_NE(LineStarting(s, "Weighted variance").find("NA"), std::string::npos);
  EXPECT_EQ(LineStarting(s, "Weighted mean").find("NA"), std::string::npos);
  int nRows = 0;
  for (std::size_t p = s.find("\r\n", rows) + 2 + 80; p < s.size(); p = s.find("\r\n", p) + 2) {
    if (s.compare(p, 3, "===") == 0) break;
    ++nRows;
  }
  EXPECT_EQ(nRows, 190);
}

// The Grantham column of the per-pair table and its mean, against Grantham's
// published distances (Science 185:862, 1974): Lys-Asn 94, Ile-Met 10,
// Leu-Ile 5, Lys-Arg 26, Asp-Glu 45 (mean 36, SD 35.99). The amino acids of the codons
// as Biopython translates them:
//   /usr/bin/python3 -c "from Bio.Seq import Seq
//   print(Seq('AAAATACTTAAAGAT').translate(), Seq('AACATGATTAGAGAA').translate())"   # KILKD NMIRE
TEST_F(CodonSubstTest, PerPairGranthamColumnHoldsThePublishedDistances) {
  const SeqData d = CodonTest::Coding({"AAAAUACUUAAAGAU", "AACAUGAUUAGAGAA"}, {"x", "y"});
  const std::string s = CodDiffAllPairs(d, {"1..2"}, "f", nullptr);
  const struct {
    const char *head;
    double g;
  } rows[] = {{"      1     AAA     AAC    K    N", 94}, {"      2     AUA     AUG    I    M", 10},
              {"      3     CUU     AUU    L    I", 5},  {"      4     AAA     AGA    K    R", 26},
              {"      5     GAU     GAA    D    E", 45}};
  for (const auto &r : rows) {
    const std::string line = LineStarting(s, r.head);
    ASSERT_FALSE(line.empty()) << r.head << s;
    EXPECT_EQ(line.substr(33, 9), StrUtil::FormatNumWidth(r.g, 9, 0)) << line;
  }
  EXPECT_EQ(LineStarting(s, "Mean").substr(34, 9), StrUtil::FormatNumWidth(36, 9, 2)) << s;
  // numpy: np.array([94, 10, 5, 26, 45.]).std(ddof=1) = 35.99
  EXPECT_EQ(LineStarting(s, "Stdev").substr(34, 9), "    35.99");
  EXPECT_NE(s.find("Num NS: 5\r\n"), std::string::npos);
}

// The Miyata and MyD columns of the same per-pair table, their mean and SD,
// the summary rows of three of its amino-acid pairs (with the amino acids of
// both sequences counted in Naa1+aa2) and the weighted mean and variance of
// all three indices, from tests/data/codonsubst/dissim_columns.py (Biopython
// translation, numpy statistics over the program's dissimilarity tables,
// which that script checks against PAML's grantham.dat and miyata.dat):
//   cd tests/data/codonsubst && /usr/bin/python3 dissim_columns.py > dissim_columns.txt
TEST_F(CodonSubstTest, PerPairMiyataAndMyDColumnsAndTheSummaryAgreeWithNumpy) {
  const SeqData d = CodonTest::Coding({"AAAAUACUUAAAGAU", "AACAUGAUUAGAGAA"}, {"x", "y"});
  const std::string s = CodDiffAllPairs(d, {"1..2"}, "f", nullptr);
  const struct {
    const char *head, *miyataMyD;
  } rows[] = {{"      1     AAA     AAC    K    N", "     1.83    46.20"},
              {"      2     AUA     AUG    I    M", "     0.29    81.00"},
              {"      3     CUU     AUU    L    I", "     0.14    81.80"},
              {"      4     AAA     AGA    K    R", "     0.40    70.50"},
              {"      5     GAU     GAA    D    E", "     0.90    68.80"}};
  for (const auto &r : rows) {
    const std::string line = LineStarting(s, r.head);
    ASSERT_GE(line.size(), 60u) << r.head << s;
    EXPECT_EQ(line.substr(42), r.miyataMyD) << line;
  }
  EXPECT_EQ(LineStarting(s, "Mean").substr(34), "    36.00     0.71    69.66") << s;
  EXPECT_EQ(LineStarting(s, "Stdev").substr(34), "    35.99     0.69    14.39") << s;
  const auto summary = s.find("AA1 AA2    Freq Naa1+aa2");
  ASSERT_NE(summary, std::string::npos);
  EXPECT_EQ(LineStarting(s, "Lys Asn", summary), "Lys Asn       1        3    94.00     1.83    46.20");
  EXPECT_EQ(LineStarting(s, "Met Ile", summary), "Met Ile       1        3    10.00     0.29    81.00");
  EXPECT_EQ(LineStarting(s, "Lys Arg", summary), "Lys Arg       1        3    26.00     0.40    70.50");
  EXPECT_EQ(LineStarting(s, "Weighted mean"), "Weighted mean               36.00     0.71    69.66");
  EXPECT_EQ(LineStarting(s, "Weighted variance"), "Weighted variance         1295.50     0.47   206.95");
}

// ---- One-step substitutions --------------------------------------------------------

TEST_F(CodonSubstTest, OneStepCountsBySiteAndKindAndListsTheClassesOfTheCode) {
  // AAA/AAC K/N site 3 transversion; AAA/GAA K/E site 1 transition;
  // AAA/CCA two sites (left out); AAA/AAG synonymous (left out).
  const SeqData d = CodonTest::Coding({"AAAAAAAAAAAA", "AACGAACCAAAG"});
  Ui::ScopedScriptedUi ui;
  const OneStepResult r = All1Step(d, 0, {"1..2"}, "f", nullptr);
  const std::string &s = r.sReport;
  EXPECT_EQ(Lines(s)[2], "Only codon pairs differring by one codon site are included.");
  const std::string sRow = LineStarting(s, " s");
  EXPECT_EQ(Numbers(sRow), (std::vector<double>{1, 0, 0, 1, 0.5}));
  EXPECT_EQ(Numbers(LineStarting(s, " v")), (std::vector<double>{0, 0, 1, 1, 0.5}));
  EXPECT_EQ(LineStarting(s, "Prop").substr(39), "        1.0");
  // The classes depend only on the code: distinct Grantham values of the
  // one-step nonsynonymous pairs of the standard code.
  EXPECT_FALSE(r.classValue.empty());
  EXPECT_TRUE(std::is_sorted(r.classValue.begin(), r.classValue.end()));
  int observed = 0;
  for (auto f : r.classFreq) observed += f;
  EXPECT_EQ(observed, 2);
  EXPECT_NE(s.find("Part II:\r\n" + std::string(37, '=') + "\r\nGrantham   Frequency  Proportion\r\n"),
            std::string::npos);
  std::int16_t idx = 0;
  EXPECT_TRUE(ReadIndexChoice(" 1 ", idx));
  EXPECT_EQ(idx, 1);
  EXPECT_FALSE(ReadIndexChoice("3", idx));
  EXPECT_FALSE(ReadIndexChoice("", idx));
  EXPECT_FALSE(ReadIndexChoice("G", idx));
}

// Mean and variance (divisor n - 1) of the Grantham distances of one-step
// nonsynonymous substitutions by codon position and kind, and the Part II
// classes, from Grantham's published distances (K-N 94, D-N 23, I-M 10,
// K-R 26, D-E 45, L-I 5) worked in numpy, the amino acids as Biopython
// translates the codons:
//   /usr/bin/python3 -c "from Bio.Seq import Seq; import numpy as np
//   print(Seq('AAAGATATAAAAGATCTT').translate(), Seq('AACAATATGAGAGAAATT').translate())  # KDIKDL NNMREI
//   g = {'s': {1: [23], 2: [26], 3: [10]}, 'v': {1: [5], 2: [], 3: [94, 45]}}
//   for k in 'sv':
//       a = sum(g[k].values(), []); print(k, [np.mean(g[k][i]) if g[k][i] else None for i in (1,2,3)],
//                                          np.mean(a), np.var(a, ddof=1))
//   p = {i: g['s'][i] + g['v'][i] for i in (1,2,3)}
//   print([np.mean(p[i]) for i in (1,2,3)], np.var(p[1], ddof=1), np.var(p[3], ddof=1))"
TEST_F(CodonSubstTest, OneStepGranthamMeansAndVariancesAgreeWithNumpy) {
  const SeqData d = CodonTest::Coding({"AAAGAUAUAAAAGAUCUU", "AACAAUAUGAGAGAAAUU"});
  Ui::ScopedScriptedUi ui;
  const std::string s = All1Step(d, 0, {"1..2"}, "f", nullptr).sReport;
  const auto pooled = s.find("Output for pooled sequences:");
  ASSERT_NE(pooled, std::string::npos) << s;
  const auto sMean = Numbers(LineStarting(s, "Mean D", pooled));
  const auto sVar = Numbers(LineStarting(s, "Var D", pooled));
  const auto vRow = s.find("\r\n v", pooled);
  const auto vMean = Numbers(LineStarting(s, "Mean D", vRow));
  const auto vVar = Numbers(LineStarting(s, "Var D", vRow));
  const auto prop = s.find("\r\nProp", pooled);
  const auto allMean = Numbers(LineStarting(s, "Mean D", prop));
  const auto allVar = Numbers(LineStarting(s, "Var D", prop));
  ASSERT_EQ(sMean.size(), 4u) << s;
  ASSERT_EQ(vMean.size(), 4u) << s;
  ASSERT_EQ(allMean.size(), 3u) << s;
  const std::vector<std::pair<double, double>> checks = {
      {sMean[0], 23},    {sMean[1], 26},     {sMean[2], 10},    {sMean[3], 19.67}, {sVar[3], 72.33},
      {vMean[0], 5},     {vMean[2], 69.5},   {vMean[3], 48},    {vVar[2], 1200.5}, {vVar[3], 1987},
      {allMean[0], 14},  {allMean[1], 26},   {allMean[2], 49.67}, {allVar[0], 162}, {allVar[2], 1780.33}};
  for (std::size_t k = 0; k < checks.size(); ++k) EXPECT_NEAR(checks[k].first, checks[k].second, 0.006) << k << s;
  for (const char *row : {"    5.00           1      0.1667", "   94.00           1      0.1667"})
    EXPECT_NE(s.find(row), std::string::npos) << row << s;
}

// The same one-step table under Miyata's index and the neighbour-based one:
// Mean D and Var D of every cell, kind and codon position of the pooled
// block, from tests/data/codonsubst/dissim_columns.py (section 2).
TEST_F(CodonSubstTest, OneStepMiyataAndMyDMeansAndVariancesAgreeWithNumpy) {
  const SeqData d = CodonTest::Coding({"AAAGAUAUAAAAGAUCUU", "AACAAUAUGAGAGAAAUU"});
  struct Want {
    std::int16_t index;
    std::vector<double> sMean, sVar, vMean, vVar, posMean, posVar;
  };
  const Want wants[] = {
      {1, {0.65, 0.40, 0.29, 0.45}, {0, 0, 0, 0.03}, {0.14, 0, 1.37, 0.96}, {0, 0, 0.43, 0.72}, {0.39, 0.40, 1.01},
       {0.13, 0, 0.60}},
      {2, {34.00, 70.50, 81.00, 61.83}, {0, 0, 0, 608.58}, {81.80, 0, 57.50, 65.60}, {0, 0, 255.38, 324.52},
       {57.90, 70.50, 65.33}, {1142.42, 0, 311.77}},
  };
  for (const Want &w : wants) {
    Ui::ScopedScriptedUi ui;
    const std::string s = All1Step(d, w.index, {"1..2"}, "f", nullptr).sReport;
    const auto pooled = s.find("Output for pooled sequences:");
    ASSERT_NE(pooled, std::string::npos) << s;
    const auto vRow = s.find("\r\n v", pooled), prop = s.find("\r\nProp", pooled);
    const std::vector<std::pair<std::vector<double>, std::vector<double>>> got = {
        {Numbers(LineStarting(s, "Mean D", pooled)), w.sMean}, {Numbers(LineStarting(s, "Var D", pooled)), w.sVar},
        {Numbers(LineStarting(s, "Mean D", vRow)), w.vMean},   {Numbers(LineStarting(s, "Var D", vRow)), w.vVar},
        {Numbers(LineStarting(s, "Mean D", prop)), w.posMean}, {Numbers(LineStarting(s, "Var D", prop)), w.posVar}};
    for (std::size_t r = 0; r < got.size(); ++r) {
      ASSERT_EQ(got[r].first.size(), got[r].second.size()) << w.index << " row " << r << s;
      for (std::size_t k = 0; k < got[r].second.size(); ++k)
        EXPECT_NEAR(got[r].first[k], got[r].second[k], 0.001) << w.index << " row " << r << " col " << k;
    }
  }
}

TEST_F(CodonSubstTest, OneStepWithoutSubstitutionsGivesZeroTablesAndEmptyClasses) {
  const SeqData d = CodonTest::Coding({"AAAGGG", "AAAGGG"});
  const OneStepResult r = All1Step(d, 1, {"1..2"}, "f", nullptr);
  EXPECT_EQ(LineStarting(r.sReport, "Prop"), "Prop");
  EXPECT_NE(r.sReport.find("  Miyata   Frequency  Proportion"), std::string::npos);
  for (auto p : r.classProp) EXPECT_EQ(p, 0);
}

// ---- Expected pattern -----------------------------------------------------------------

TEST_F(CodonSubstTest, ExpectedPatternOfTheStandardCodeWithEqualCodonFrequencies) {
  std::string s;
  const ExpSubResult r = GetExpSubPatter("Standard", 0, tGenCode.AA, false, false, s, {}, 0);
  EXPECT_EQ(s.rfind("Table 1. Expected distribution of SSNCS", 0), 0u);
  EXPECT_EQ(LineStarting(s, " s"), " s                27        30         1        58     0.2959");
  EXPECT_EQ(LineStarting(s, " v"), " v                56        58        24       138     0.7041");
  EXPECT_EQ(LineStarting(s, "Sum"), "Sum               83        88        25       196");
  // Site 3 transitions: the single pair AUA/AUG (Ile/Met).
  const auto sMean = Numbers(LineStarting(s, "Mean D"));
  CAADis dis;
  dis.Initialize(true, 0, 0);
  ASSERT_EQ(sMean.size(), 4u);
  EXPECT_NEAR(sMean[2], dis.GetDist('I', 'M'), 0.005);
  EXPECT_EQ(Numbers(LineStarting(s, "Var D"))[2], 0.0);
  double total = 0;
  for (double f : r.DFreq) total += f;
  EXPECT_EQ(total, 196);
  EXPECT_NE(s.find("Grantham   Frequency  Proportion"), std::string::npos);
  std::string g;
  GetExpSubPatter("Standard", 2, tGenCode.AA, false, true, g, {}, 0);
  EXPECT_EQ(g.rfind("Fig 1. Expected distribution of SSNCS", 0), 0u);
  EXPECT_NE(g.find("     Vek   Frequency  Proportion"), std::string::npos);
}

// Weighted by observed codons (AAA twice, AAG and UGG once), each SSNCS
// weighing the summed counts of its two codons: the share of the weight in
// each cell of codon position and kind, from Biopython's translation of all
// single-site neighbours:
//   /usr/bin/python3 -c "from Bio.Seq import Seq; import itertools
//   cod = [''.join(c) for c in itertools.product('TCAG', repeat=3)]; aa = {c: str(Seq(c).translate()) for c in cod}
//   ts = {frozenset('AG'), frozenset('CT')}; q = 'AAAAAGAAATGG'; n = {c: 0 for c in cod}
//   for i in range(0, len(q), 3): n[q[i:i+3]] += 1
//   W = {(k, p): 0 for k in 'sv' for p in range(3)}
//   for a, b in itertools.combinations(cod, 2):
//       d = [i for i in range(3) if a[i] != b[i]]
//       if len(d) != 1 or '*' in (aa[a], aa[b]) or aa[a] == aa[b]: continue
//       W[('s' if frozenset((a[d[0]], b[d[0]])) in ts else 'v', d[0])] += n[a] + n[b]
//   T = sum(W.values()); print([[round(W[(k, p)] / T, 3) for p in range(3)] for k in 'sv'])"
TEST_F(CodonSubstTest, WeightedSharesOfCodonPositionAndKindAgreeWithBiopythonCounts) {
  std::string s;
  GetExpSubPatter("Standard", 0, tGenCode.AA, true, false, s, {"AAAAAGAAAUGG"}, 1);
  const auto sRow = Numbers(LineStarting(s, " s")), vRow = Numbers(LineStarting(s, " v"));
  const auto sum = Numbers(LineStarting(s, "Sum"));
  const std::vector<double> wantS = {0.143, 0.107, 0.0, 0.25}, wantV = {0.179, 0.286, 0.286, 0.75},
                            wantSum = {0.321, 0.393, 0.286};
  ASSERT_EQ(sRow.size(), 4u) << s;
  ASSERT_EQ(vRow.size(), 4u) << s;
  ASSERT_GE(sum.size(), 3u) << s;
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_NEAR(sRow[k], wantS[k], 0.0006) << k << s;
    EXPECT_NEAR(vRow[k], wantV[k], 0.0006) << k;
  }
  for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(sum[k], wantSum[k], 0.0006) << k;
}

// Table 1 of the expected pattern: Mean D and Var D of every cell, of the
// transition and transversion subtotals and of the codon-site sums, and
// both figures for all SSNCS, under each index with equal codon
// frequencies and under Grantham's with codons weighted by AAA x2, AAG, UGG;
// from tests/data/codonsubst/dissim_columns.py (section 3).
TEST_F(CodonSubstTest, ExpectedPatternMeanAndVarianceRowsAgreeWithNumpy) {
  struct Want {
    std::int16_t index;
    bool bWeighted;
    std::vector<std::string> rows; // s Mean, s Var, v Mean, v Var, Sum Mean, Sum Var
    std::string mean, var;
  };
  const Want wants[] = {
      {0, false,
       {"     67.74     88.47     10.00     77.47", "   1880.12   2171.43      0.00   2150.71",
        "     69.27    102.48     67.67     82.95", "   2394.78   1388.64   3352.58   2380.97",
        "     68.77     97.70     65.36", "   2202.91   1678.26   3345.91"},
       "    81.327", "  2307.749"},
      {1, false,
       {"      1.33      2.06      0.29      1.69", "      1.02      0.70      0.00      0.99",
        "      1.44      2.33      1.37      1.80", "      1.55      0.66      1.12      1.29",
        "      1.40      2.24      1.33", "      1.37      0.68      1.12"},
       "     1.767", "     1.198"},
      {2, false,
       {"     59.31     72.16     81.00     66.33", "    939.90    425.80      0.00    690.41",
        "     70.64     77.48     80.11     75.16", "   1082.77   1134.49    544.52   1013.02",
        "     66.96     75.67     80.14", "   1052.81    891.64    521.86"},
       "    72.548", "   929.855"},
      {0, true,
       {"     68.00     26.00      0.00     50.00", "    484.00      0.00      0.00    746.00",
        "     88.80     96.25    124.00    105.05", "   3264.20   1261.93   3085.71   2415.15",
        "     79.56     77.09    124.00", "   1933.78   1960.09   3085.71"},
       "    91.286", "  2543.989"},
  };
  for (const Want &w : wants) {
    std::string s;
    if (w.bWeighted)
      GetExpSubPatter("Standard", w.index, tGenCode.AA, true, false, s, {"AAAAAGAAAUGG"}, 1);
    else
      GetExpSubPatter("Standard", w.index, tGenCode.AA, false, false, s, {}, 0);
    std::vector<std::string> rows;
    for (const auto &line : Lines(s))
      if (line.rfind("Mean D    ", 0) == 0 || line.rfind("Var D     ", 0) == 0) rows.push_back(line.substr(10));
    EXPECT_EQ(rows, w.rows) << w.index << (w.bWeighted ? " weighted" : "") << "\n" << s;
    EXPECT_EQ(LineStarting(s, "Mean D for all: "), "Mean D for all: " + w.mean) << w.index;
    EXPECT_EQ(LineStarting(s, "Var D for all:  "), "Var D for all:  " + w.var) << w.index;
  }
}

TEST_F(CodonSubstTest, SparseWeightedDataMarkUndefinedFiguresInsteadOfFailing) {
  // Only UGG (Trp) occurs: its one sense transition neighbour CGG (Arg) is the
  // whole weight of the transition row, which then has a mean but no
  // variance.
  std::string s;
  EXPECT_NO_THROW(GetExpSubPatter("Standard", 0, tGenCode.AA, true, false, s, {"UGG", "---"}, 2));
  EXPECT_NE(s.find("adjusted for observed codon frequencies."), std::string::npos);
  CAADis dis;
  dis.Initialize(true, 0, 0);
  const std::string sMean = LineStarting(s, "Mean D"), sVar = LineStarting(s, "Var D");
  EXPECT_EQ(sMean.substr(40), StrUtil::FormatNumWidth(dis.GetDist('W', 'R'), 10, 2));
  EXPECT_EQ(sVar.substr(40), "        NA");
  EXPECT_EQ(s.find("nan"), std::string::npos);
  EXPECT_EQ(s.find("inf"), std::string::npos);
  // No codon at all: every total is undefined.
  std::string e;
  EXPECT_NO_THROW(GetExpSubPatter("Standard", 0, tGenCode.AA, true, false, e, {"------"}, 1));
  EXPECT_EQ(LineStarting(e, "Mean D for all"), "Mean D for all:         NA");
  EXPECT_EQ(LineStarting(e, "Var D for all"), "Var D for all:          NA");
}

TEST_F(CodonSubstTest, WeightedRunLeavesTheBufferAndAppendsTheClassification) {
  SeqData d = CodonTest::Coding({"GAAAAACNA", "GAAAAGCAA"});
  d.bAligned = true;
  d.iReadingFrame = 2;
  const SeqData before = d;
  ExpSubResult plot;
  const std::string s = RunExpSub(d, tGenCode, true, 1, true, plot);
  EXPECT_EQ(d.sSeq, before.sSeq);
  EXPECT_EQ(d.iReadingFrame, 2);
  EXPECT_NE(s.find("adjusted by observed frequencies of 2 sequences."), std::string::npos);
  EXPECT_NE(s.find("\r\n\r\nClassification of codon substitutions for genetic code"), std::string::npos);
  EXPECT_TRUE(plot.bGraph);
}

// ---- Commands ------------------------------------------------------------------------

TEST_F(CodonSubstTest, CommandsCheckTheDataAndShowNoEmptyMessage) {
  Ui::ScopedScriptedUi ui;
  RecordingShell shell;
  int calls = 0;
  auto closed = [&](std::string &, bool, std::int16_t, std::string &) {
    ++calls;
    return false;
  };
  tSeq = CodonTest::Coding({"AAA", "AAC"});
  tSeq.bAligned = false;
  tSeq.sSeqType = "AA";
  CodDiffCommand(kModeSummary, shell, "f", closed);
  tSeq.bAligned = true;
  CodDiffCommand(kModeSummary, shell, "f", closed);
  tSeq.sSeqType = "Binary";
  CodDiffCommand(kModeSummary, shell, "f", closed); // closed with the window's close button
  ASSERT_EQ(ui->messages.size(), 2u);
  EXPECT_EQ(ui->messages[0].sPrompt, kMsgNotAligned);
  EXPECT_EQ(ui->messages[1].sPrompt, kMsgNotCoding);
  EXPECT_EQ(calls, 1);
  CodDiffCommand(kModeSummary, shell, "f", [](std::string &, bool, std::int16_t, std::string &e) {
    e = kMsgIncomplete;
    return false;
  });
  EXPECT_EQ(ui->messages.back().sPrompt, kMsgIncomplete);
  CodDiffCommand(kModeMatrix, shell, "f.RST", [](std::string &o, bool bRst, std::int16_t m, std::string &) {
    o = bRst && m == kModeMatrix ? "report" : "wrong";
    return true;
  });
  EXPECT_EQ(shell.DisplayText(), "report");
  // One sequence: every mode is refused in words before any question or
  // dialog, and the buffer and panel stay as they were.
  tSeq = CodonTest::Coding({"AAAGGG"});
  tSeq.bAligned = true;
  const SeqData one = tSeq;
  for (const std::int16_t m : {kModeAllDiff, kModeSummary, kModeMatrix, kModeOneStep, kModeKsKa}) {
    const std::size_t k = ui->messages.size();
    CodDiffCommand(m, shell, "f", closed);
    ASSERT_EQ(ui->messages.size(), k + 1) << m;
    EXPECT_EQ(ui->messages.back().sPrompt, kMsgTooFew);
  }
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(tSeq.sSeq, one.sSeq);
  EXPECT_EQ(shell.DisplayText(), "report");
}

TEST_F(CodonSubstTest, KsKaCommandAlwaysRestoresTheBuffer) {
  Ui::ScopedScriptedUi ui;
  RecordingShell shell;
  tSeq = CodonTest::Coding({"AAANAAGGGC", "AACAAAGGGC"});
  tSeq.bAligned = true;
  const SeqData before = tSeq;
  const std::int16_t nSaved = iNumSaved;
  // No to the warning: nothing happens.
  ui->QueueAnswer(Ui::vbNo);
  bool called = false;
  CodDiffCommand(kModeKsKa, shell, "f", [&](std::string &, bool, std::int16_t, std::string &) {
    called = true;
    return false;
  });
  EXPECT_FALSE(called);
  EXPECT_TRUE(shell.menuEnabled.empty());
  // The dialog sees the trimmed buffer; an error that ends the command
  // (Abort) still puts the buffer back.
  ui->QueueAnswer(Ui::vbYes);
  EXPECT_THROW(CodDiffCommand(kModeKsKa, shell, "f",
                              [&](std::string &, bool, std::int16_t m, std::string &) -> bool {
                                EXPECT_EQ(m, kModeKsKa);
                                EXPECT_EQ(tSeq.sSeq[0], "AAAGGG");
                                EXPECT_EQ(tSeq.lSeqLen, 6);
                                EXPECT_EQ(iNumSaved, nSaved + 1);
                                throw OrvakError(5, "CodDiffKsKa", "Invalid procedure call");
                              }),
               OrvakError);
  EXPECT_EQ(tSeq.sSeq, before.sSeq);
  EXPECT_EQ(tSeq.lSeqLen, before.lSeqLen);
  EXPECT_EQ(iNumSaved, nSaved);
  EXPECT_EQ(shell.menuEnabled["SeqRes"], nSaved > 0);
  // A completed run shows its report and restores as well.
  ui->QueueAnswer(Ui::vbYes);
  CodDiffCommand(kModeKsKa, shell, "f", [](std::string &o, bool, std::int16_t, std::string &) {
    o = "ks";
    return true;
  });
  EXPECT_EQ(shell.DisplayText(), "ks");
  EXPECT_EQ(tSeq.sSeq, before.sSeq);
}

TEST_F(CodonSubstTest, ExpectedPatternClosedWithoutRunAsksNothingAndKeepsThePanel) {
  Ui::ScopedScriptedUi ui;
  RecordingShell shell;
  shell.SetDisplayText("earlier");
  SeqData d = CodonTest::Coding({"AAA"});
  d.bAligned = true;
  AnaExpCommand(d, shell, "f", [](std::string &) { return false; });
  EXPECT_TRUE(ui->messages.empty());
  AnaExpCommand(d, shell, "f", [](std::string &) { return false; });
  EXPECT_TRUE(ui->fileRequests.empty());
  EXPECT_EQ(shell.DisplayText(), "earlier");
  d.bAligned = false;
  AnaExpCommand(d, shell, "f", [](std::string &) { return true; });
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt, kMsgExpNotAligned);
}

TEST_F(CodonSubstTest, ExpectedPatternRunOffersTheSaveAndWritesLF) {
  TestSupport::ScopedSettings settings;
  TestSupport::ScratchDir dir;
  Ui::ScopedScriptedUi ui;
  RecordingShell shell;
  SeqData d = CodonTest::Coding({"AAA"});
  d.bAligned = true;
  ui->QueueFile(dir / "exp.txt");
  AnaExpCommand(d, shell, "/d/data.fas", [](std::string &o) {
    o = "line1\r\nline2";
    return true;
  });
  EXPECT_EQ(TestSupport::ReadAll(dir / "exp.txt").substr(0, 12), "line1\nline2");
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt, "Output has been saved to file " + (dir / "exp.txt"));
  EXPECT_EQ(shell.DisplayText(), "line1\r\nline2");
  // A file that cannot be written (a folder in its place): named with why,
  // Retry or Cancel, and not announced as saved.
  std::filesystem::create_directory(dir / "taken.txt");
  ui->QueueFile(dir / "taken.txt");
  AnaExpCommand(d, shell, "/d/data.fas", [](std::string &o) {
    o = "line1\r\nline2";
    return true;
  });
  ASSERT_EQ(ui->messages.size(), 2u);
  EXPECT_EQ(ui->messages[1].sPrompt.rfind("The file " + (dir / "taken.txt") + " could not be saved: ", 0), 0u)
      << ui->messages[1].sPrompt;
  EXPECT_TRUE(std::filesystem::is_directory(dir / "taken.txt"));
}
