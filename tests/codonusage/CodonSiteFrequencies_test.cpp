#include "codonusage/mCodonSegment.h"
#include "codonusage/mCodonUsage.h"
#include "codonusage/mDiCodon.h"
#include "codonusage/mNucByCodonSite.h"
#include "codonusage/mRSCU.h"

#include "CodonTestSupport.h"
#include "FigureText.h"
#include "util/StrUtil.h"
#include "platform/Progress.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

using namespace CodonTest;

namespace {

int Idx(const std::string &c) {
  const auto &n = mCodonUsage::CodonNames();
  return static_cast<int>(std::find(n.begin(), n.end(), c) - n.begin());
}

int Dinuc(const std::string &d) {
  const std::string b = "ACGU";
  return 4 * static_cast<int>(b.find(d[0])) + static_cast<int>(b.find(d[1]));
}

} // namespace

TEST(NucByCodonSite, ThirdFirstPairsBreakAtUncountedCodons) {
  CodSeqUtil::CodonSiteCounts c;
  CodSeqUtil::CountByCodonSite("AUGGC-UAAGGGC", c);
  // Counted codons AUG, UAA, GGG. GC- is not counted, yet its first letter
  // pairs with AUG's G; UAA forms no pair with GC-; GGG pairs with UAA's A.
  // The trailing C is no codon.
  EXPECT_EQ(c.codon[Idx("AUG")] + c.codon[Idx("UAA")] + c.codon[Idx("GGG")], 3);
  EXPECT_EQ(c.dinuc[Dinuc("AG")][2], 1);
  int sum31 = 0, sum12 = 0;
  for (int d = 0; d < 16; ++d) {
    sum31 += c.dinuc[d][2];
    sum12 += c.dinuc[d][0];
  }
  EXPECT_EQ(c.dinuc[Dinuc("GG")][2], 1);
  EXPECT_EQ(sum31, 2);
  EXPECT_EQ(sum12, 3);
  EXPECT_EQ(c.site[0][2], 1); // G at site 1 (GGG)
  EXPECT_EQ(c.site[2][0], 1); // A at site 3 (UAA)
}

TEST(NucByCodonSite, TablesSumToTheCodonCountAndSortByLetter) {
  UseCode(1);
  std::string out;
  CodSeqUtil::AnaNucByCodonSite({"AUGGCAUAA", "AUGGCCGCGGCUUGA"}, {"one", "two"}, 2, mRSCU::LetterTable(), out, false);
  EXPECT_EQ(out.rfind("Pooled output:\r\nNucleotide frequencies by codon sites:\r\n", 0), 0u) << out.substr(0, 100);
  EXPECT_NE(out.find("Sum               8    1.000\r\n"), std::string::npos) << out;
  const auto t = out.find("AA1  Codon   Number     Prop  ExpCodN");
  ASSERT_NE(t, std::string::npos);
  const auto firstRow = out.find("\r\n", out.find("\r\n", t) + 2) + 2;
  EXPECT_EQ(out.substr(firstRow, 11), "  *    UAA ");
  EXPECT_NE(out.find("  A    GCA        1    0.125"), std::string::npos);
  // (3,1): one fewer per sequence than (1,2): 2 + 4 = 6 against 8.
  EXPECT_NE(out.find("Please note that the sum of the dinucleotide frequencies at the codon"), std::string::npos);
  std::string one;
  CodSeqUtil::AnaNucByCodonSite({"AUGGCA"}, {"solo"}, 1, mRSCU::LetterTable(), one, false);
  EXPECT_EQ(one.rfind("Output for sequence: solo\r\n", 0), 0u);
  std::string detailedOne;
  CodSeqUtil::AnaNucByCodonSite({"AUGGCA"}, {"solo"}, 1, mRSCU::LetterTable(), detailedOne, true);
  EXPECT_EQ(detailedOne.rfind("Output from sequence: solo\r\n", 0), 0u);
  EXPECT_EQ(detailedOne.find("Pooled"), std::string::npos);
}

TEST(NucByCodonSite, NothingToCountIsSaidPlainly) {
  UseCode(1);
  std::string out;
  CodSeqUtil::AnaNucByCodonSite({"NNN"}, {"n"}, 1, mRSCU::LetterTable(), out, false);
  EXPECT_NE(out.find("No codon made of A, C, G and U is left to count."), std::string::npos);
}

TEST(NucByCodonSiteCommand, LeavesTheBufferAsItWas) {
  UseCode(1);
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  SeqData d = Coding({"AUGGCANNNUAA", "AUGGCGGCCUAA"});
  d.bAligned = true;
  const SeqData before = d;
  ui->QueueAnswer(Ui::vbYes); // sitewise deletion
  mNucByCodonSite::NucBySiteCommand(d, [](mNucByCodonSite::NucBySiteParam &p) {
    p.lSeqInd = {0, 1};
    p.lNumSelected = 2;
    return true;
  });
  EXPECT_EQ(d.sSeq, before.sSeq);
  // The NNN column is gone from both: 3 codons each.
  EXPECT_NE(shell->sDisplay.find("Sum               6    1.000"), std::string::npos) << shell->sDisplay;
}

TEST(DiCodon, PairsOfAdjacentCodonsSkipUnresolvedOnes) {
  NullProgress progress;
  std::vector<std::vector<double>> O;
  std::int64_t skipped = 0;
  CodSeqUtil::CountDiCodons({"AUGAAAUAAC", "AUGN--AAA", "AUGAA"}, 3, O, skipped, progress);
  EXPECT_EQ(O[Idx("AUG")][Idx("AAA")], 1);
  EXPECT_EQ(O[Idx("AAA")][Idx("UAA")], 1);
  EXPECT_EQ(O[Idx("AUG")][Idx("AAA")] + O[Idx("AAA")][Idx("AAA")], 1); // N-- is not read as AAA
  EXPECT_EQ(skipped, 2);
  std::string out;
  CodSeqUtil::AnaDiCodonFreq({"AUGAAAUAAC", "AUGN--AAA"}, 2, false, true, out, progress);
  EXPECT_EQ(out.rfind("CodPair          N        ExpN\r\nAAA-AAA          0         0.5\r\n", 0), 0u);
  EXPECT_NE(out.find("Chi-square"), std::string::npos);
  // AUG-AAA and AAA-UAA: a 2 x 2 table of the codons that occur, 1 df.
  EXPECT_NE(out.find("Chi-square                      2.00      1    0.1573\r\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Codon pairs not counted (a codon with a gap, an ambiguity code, T or lower case): 2\r\n"),
            std::string::npos);
  std::string none;
  CodSeqUtil::AnaDiCodonFreq({"AUGAA"}, 1, true, true, none, progress);
  EXPECT_EQ(none.rfind("No pair of adjacent codons made of A, C, G and U was found", 0), 0u);
}

// Strongly paired codons (tests/data/codonusage/dicodon_chisq.R): P of
// 1.0E-55 and 2.1E-53 printed 0.0000, and with a thousand times the pairs
// a G of 2.7E+05 ran into its name; against R's chisq.test and pchisq.
TEST(DiCodon, SignificanceFarInTheTailShowsItsP) {
  std::map<std::string, std::vector<std::string>> seqs;
  std::map<std::string, std::vector<double>> want;
  std::ifstream in(std::string(ORVAK_TEST_DATA) + "/codonusage/dicodon_chisq.txt");
  auto rep = [](const std::string &u, const std::string &n) {
    std::string r;
    for (int i = 0; i < std::stoi(n); ++i) r += u;
    return r;
  };
  for (std::string line; std::getline(in, line);) {
    const auto w = TestSupport::Words(line);
    if (w.empty() || w[0][0] == '#')
      continue;
    if (w[0] == "seq")
      seqs[w[1]].push_back(rep(w[2], w[3]) + rep(w[4], w[5]));
    else
      for (std::size_t k = 2; k < w.size(); ++k) want[w[0] + " " + w[1]].push_back(std::stod(w[k]));
  }
  ASSERT_EQ(seqs.size(), 2u);
  NullProgress progress;
  for (const auto &[c, q] : seqs) {
    std::string out;
    CodSeqUtil::AnaDiCodonFreq(q, 2, false, true, out, progress);
    for (const auto &[sPrefix, sKey] : {std::pair<std::string, std::string>{"Chi-square ", "x2"},
                                        {"Likelihood_ratio_chi-square ", "g"}}) {
      const std::size_t at = out.find("\r\n" + sPrefix);
      ASSERT_NE(at, std::string::npos) << out.substr(out.size() - 500);
      const auto w = TestSupport::Words(out.substr(at + 2, out.find("\r\n", at + 2) - at - 2));
      ASSERT_GE(w.size(), 4u) << out.substr(at);
      const auto &v = want[c + " " + sKey];
      FigureText::ExpectShows(w[1], v[0], 2, c + " " + sKey);
      EXPECT_EQ(w[2], StrUtil::FormatDecimals(want[c + " df"][0], 0));
      FigureText::ExpectP(w, 3, v[1], 4, c + " P of " + sKey);
    }
  }
}

TEST(DiCodon, SignificanceTestIsOnTheCodonsThatOccurAndPrintsItsDegreesOfFreedom) {
  // R (tests/codonusage: counted as CountDiCodons does, then the table of
  // the codons that occur, 5 first by 4 second codons):
  //   O <- table(first, second); ct <- chisq.test(O, correct = FALSE)
  //   X2 10.6083333, df 12, P 0.5627486649; G = 2 sum O log(O/E) 15.1965821,
  //   P 0.2308616064; Cramer's V sqrt(X2 / N / 3) 0.4314059702.
  // The full 64 x 64 table would give 3969 df, and the report printed 3844.
  NullProgress progress;
  std::string out;
  CodSeqUtil::AnaDiCodonFreq({"AUGAAACCCGGGUUUAAACCC", "AUGCCCAAAGGGAAAUUUCCC", "AUGGGGAAACCCUUUGGGAAAGGG"}, 3, false,
                             true, out, progress);
  EXPECT_NE(out.find("Chi-square                     10.61     12    0.5627\r\n"
                     "Likelihood_ratio_chi-square    15.20     12    0.2309\r\n"
                     "Cramer's V                    0.4314\r\n"),
            std::string::npos)
      << out;
  // One codon pair throughout: counts, but no test and no degrees of freedom.
  CodSeqUtil::AnaDiCodonFreq({"AAAAAAAAA"}, 1, false, true, out, progress);
  EXPECT_NE(out.find("AAA-AAA          2         2.0\r\n"), std::string::npos);
  EXPECT_NE(out.find("Chi-square                        NA     NA        NA\r\n"), std::string::npos) << out;
  EXPECT_NE(out.find("there is no test of independence."), std::string::npos);
}

TEST(DiCodon, MatrixLayoutRowsAndColumns) {
  NullProgress progress;
  std::string out;
  CodSeqUtil::AnaDiCodonFreq({"AUGAAAUAAAUG"}, 1, true, false, out, progress);
  EXPECT_EQ(out.rfind("1. Observed di-codon frequencies\r\n           AAA       AAC", 0), 0u);
  const auto row = out.find("\r\nAAA ");
  ASSERT_NE(row, std::string::npos);
  EXPECT_EQ(out.find("\r\n", row + 2) - row - 2, 4u + 64 * 10 + 13);
  EXPECT_NE(out.find("2. Expected di-codon frequencies"), std::string::npos);
  EXPECT_EQ(out.find("Significance test"), std::string::npos);
}

TEST(DiCodonCommand, RefusesAminoAcids) {
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  SeqData d = Coding({"MKLV"});
  d.sSeqType = "AA";
  mDiCodon::DiCodonCommand(d, [](bool &, bool &) { return true; });
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt, mCodonUsage::kMsgAA);
}

TEST(CodonSegment, TwoSegmentsOfHundredCodonSequences) {
  UseCode(1);
  std::string s;
  for (int i = 0; i < 99; ++i) s += "GCU";
  s += "UAA";
  const std::string s2 = "AUG" + s.substr(3);
  struct Case {
    std::int32_t len2;
    bool toEnd;
    double freq2; // GCU codons in segment 2 over both sequences
    std::string heading;
  } cases[] = {{-1, false, 2 * 96, "Segment 2: Codon sites 3 to the third last\r\n"},
               {0, true, 2 * 97, "Segment 2: Codon sites 3 to the second last\r\n"},
               {5, false, 2 * 5, "Segment 2: Codon sites 3 to 7\r\n"}};
  for (const auto &c : cases) {
    std::string out;
    mCodonSegment::CodFreq2Seg({s, s2}, 2, 1, 1, 3, c.len2, c.toEnd, out);
    EXPECT_NE(out.find(c.heading), std::string::npos) << out.substr(0, 200);
    EXPECT_NE(out.find("Ala GCU" + StrUtil::FormatNumWidth(1, 12, 0) + StrUtil::FormatNumWidth(c.freq2, 12, 0)),
              std::string::npos)
        << c.len2;
  }
}

TEST(CodonSegment, AssociationCountsOneCodonPairPerSequence) {
  UseCode(1);
  std::string out;
  mCodonSegment::CodAssociation2Site({"AUGGCU", "AUGGCC", "AUGGC", "AUG---"}, 4, 1, 2, out);
  const auto row = out.find("Met AUG");
  ASSERT_NE(row, std::string::npos);
  EXPECT_EQ(out.find("\r\n", row) - row, 529u);
  EXPECT_EQ(out.substr(out.find("\r\n", row) - 10, 10), StrUtil::FormatNumWidth(2, 10, 0));
  EXPECT_NE(out.find("(not counted): 1"), std::string::npos);
}

// Codon counts of both segments (sites 1-2 and 3 to the third last) and the
// cells of the association of sites 2 and 4, counted by slicing in Python;
// "AUGCCC" holds no codon of segment 2 and is left out of both segments:
//   /usr/bin/python3 -c "from collections import Counter
//   s = ['AUGAAAGCUGCCGGGAAAUAA', 'AUGGCUAAAAAAGCUUAA']
//   c = [[q[i:i+3] for i in range(0, len(q), 3)] for q in s]
//   f1 = Counter(x for k in c for x in k[0:2]); f2 = Counter(x for k in c for x in k[2:len(k)-2])
//   for cod in sorted(set(f1) | set(f2)): print(cod, f1[cod], f2[cod])
//   print(Counter((q[3:6], q[9:12]) for q in s + ['AUGCCC', 'AUGAAAUUUGCC'] if len(q) >= 12))"
TEST(CodonSegment, SegmentAndAssociationCountsAgreeWithSlicedCodons) {
  UseCode(1);
  const std::vector<std::string> seqs = {"AUGAAAGCUGCCGGGAAAUAA", "AUGGCUAAAAAAGCUUAA", "AUGCCC", "AUGAAAUUUGCC"};
  std::string out;
  mCodonSegment::CodFreq2Seg({seqs[0], seqs[1], seqs[2]}, 3, 1, 2, 3, -1, false, out);
  auto row = [](const std::string &aa, const std::string &cod, double f1, double f2) {
    return "\r\n" + aa + " " + cod + StrUtil::FormatNumWidth(f1, 12, 0) + StrUtil::FormatNumWidth(f2, 12, 0) + "\r\n";
  };
  for (const auto &r : {row("Lys", "AAA", 1, 2), row("Met", "AUG", 2, 0), row("Ala", "GCC", 0, 1),
                        row("Ala", "GCU", 1, 1), row("Gly", "GGG", 0, 1), row("Pro", "CCC", 0, 0)})
    EXPECT_NE(out.find(r), std::string::npos) << r << out;
  std::string assoc;
  mCodonSegment::CodAssociation2Site(seqs, 4, 2, 4, assoc);
  auto cell = [&](const std::string &r, const std::string &c) {
    const auto at = assoc.find("\r\n" + std::string(r == "AAA" ? "Lys " : "Ala ") + r);
    EXPECT_NE(at, std::string::npos) << r;
    return assoc.substr(at + 2 + 7 + 8 * Idx(c), 8);
  };
  EXPECT_EQ(cell("AAA", "GCC"), StrUtil::FormatNumWidth(2, 8, 0));
  EXPECT_EQ(cell("GCU", "AAA"), StrUtil::FormatNumWidth(1, 8, 0));
  EXPECT_EQ(cell("AAA", "GCU"), StrUtil::FormatNumWidth(0, 8, 0));
  EXPECT_EQ(cell("GCU", "GCC"), StrUtil::FormatNumWidth(0, 8, 0));
}
