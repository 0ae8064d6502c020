// The ten-class substitution tables and the three substitution reports of
// the nucleotide-differences dialog.
#include "composition/mNucSubstReports.h"
#include "composition/mNucSubstTables.h"

#include "NucCompTestData.h"
#include "distance/mGenDist.h"
#include "platform/ScriptedUi.h"
#include "util/StrUtil.h"

#include <gtest/gtest.h>

using namespace mNucDiff;
using NucCompTest::LineStarting;
using NucCompTest::Lines;

namespace {

NucDiff::Table4 PairTable(const std::string &a, const std::string &b, NucDiff::Table4 &S, int32_t &L) {
  std::string codes;
  NucDiff::AmbigTableT ambig{};
  NucDiff::GetAmbigTable({0.25, 0.25, 0.25, 0.25}, codes, ambig);
  NucDiff::Table4 T{};
  S = {};
  L = static_cast<int32_t>(a.size());
  NucDiff::GetPairTable(a, b, S, T, L, codes, ambig, true);
  return T;
}

} // namespace

TEST(NucSubstTables, ExpectedCountsKeepTheObservedTotals) {
  NucDiff::Table4 S{};
  int32_t L = 0;
  const auto T = PairTable("AAAACCCGGUUAGCUAGGCCAAU", "AAGACUCGAUUAGCAAGGCUCAU", S, L);
  const ObsExp oe = ComputeObsExp(T, S);
  ASSERT_TRUE(oe.bHasExp);
  double same = 0, diff = 0, obsSame = 0, obsDiff = 0;
  for (int k = 0; k < 10; ++k) {
    (k < 4 ? same : diff) += oe.exp[k];
    (k < 4 ? obsSame : obsDiff) += oe.obs[k];
  }
  EXPECT_NEAR(same, obsSame, 1e-9);
  EXPECT_NEAR(diff, obsDiff, 1e-9);
  // The Obs and Exp lines of width 9 are 4 + 4 x 12 + 6 x 9 characters.
  const auto lines = Lines(FormatObsExpLines(T, S, 9));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].size(), 106u);
  EXPECT_EQ(lines[1].rfind("Exp ", 0), 0u);
  EXPECT_EQ(lines[2], "");
}

TEST(NucSubstTables, OneKindOfBaseHasNoExpLine) {
  NucDiff::Table4 S{};
  int32_t L = 0;
  const auto T = PairTable("AAAA", "AAAA", S, L);
  EXPECT_EQ(FormatObsExpLines(T, S, 7), "Obs          4         0         0         0      0      0      0      0      0      0\r\n\r\n");
  // No counted site at all: no Exp line either, and no division.
  const NucDiff::Table4 Z{};
  EXPECT_EQ(Lines(FormatObsExpLines(Z, Z, 7)).size(), 2u);
}

TEST(NucSubstTables, PairLabelsToIndices) {
  std::vector<int32_t> a, b, d;
  int32_t n = 0;
  GetPairSeqIndices({"01..02", "01..03", "02..03"}, 3, a, b, d, n);
  EXPECT_EQ(a, (std::vector<int32_t>{0, 0, 1}));
  EXPECT_EQ(b, (std::vector<int32_t>{1, 2, 2}));
  EXPECT_EQ(d, (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(n, 3);
}

TEST(NucSubstReports, DetailedTitleLinesFollowTheColumnWidth) {
  const auto l7 = Lines(DetailedTitleLines(7, false));
  EXPECT_EQ(l7[0], "       -----------------Identical-----------   -Transition   -----Transversion--------");
  EXPECT_EQ(l7[0].size(), 86u);
  EXPECT_EQ(l7[1].size(), 86u);
  EXPECT_EQ(l7[1].substr(0, 14), std::string(12, ' ') + "AA");
  EXPECT_EQ(l7[1].substr(l7[1].size() - 7), "     GT");
  const auto p8 = Lines(DetailedTitleLines(8, true));
  EXPECT_EQ(p8[0].size(), 96u);
  EXPECT_EQ(p8[1].size(), 96u);
}

TEST(NucSubstReports, DetailedReportPairCases) {
  Ui::ScopedScriptedUi ui;
  NullProgress progress;
  // Pair 1..2: 5 shared sites; 1..3: none; 2..4 (of five): 8 sites.
  const std::vector<std::string> seqs = {"ACGUA---", "ACGUANNN", "--------", "ACGUACGU", "ACGUACGA"};
  const std::vector<std::string> names = {"a", "b", "c", "d", "e"};
  ui->QueueAnswer(Ui::vbYes);
  const SubstReport r =
      ReportPairsDetailed(seqs, names, 5, 8, true, kModelF84, {"1..2", "1..3", "4..5"}, false, "/x/data.fas", progress);
  const std::string &s = r.sReport;
  EXPECT_EQ(s.rfind("Output from pairwise comparisons for sequences in file:/x/data.fas\r\n\r\n", 0), 0u);
  EXPECT_NE(s.find("a vs. b\r\n\r\n"), std::string::npos);
  EXPECT_NE(s.find("(The two sequences have only 5 shared sites)\r\n"), std::string::npos);
  EXPECT_NE(s.find("(No shared sites between these two sequences)\r\n"), std::string::npos);
  EXPECT_NE(s.find("Given nucleotide frequencies P_A"), std::string::npos);
  // Only the pair of 8 shared sites enters the pool: 7 identical, 1 transversion.
  const std::string pooledObs = s.substr(s.find("Pooled over all comparisons:"));
  EXPECT_EQ(NucCompTest::Fields(LineStarting(pooledObs, "Obs")),
            (std::vector<std::string>{"Obs", "2", "2", "2", "1", "0", "0", "0", "1", "0", "0"}));
  // Plot: every pair of the five, in the order (2,1), (3,1), (3,2), (4,1) ...
  ASSERT_TRUE(r.bPlot);
  ASSERT_EQ(r.plot.XCount, 10);
  EXPECT_EQ(r.plot.XName, "F84 distance");
  EXPECT_EQ(r.plot.GraphType, 9);
  for (int p = 0; p < 10; ++p)
    if (p != 9) EXPECT_EQ(r.plot.XArray[p], 0.0) << p;
  EXPECT_NEAR(r.plot.ZMatrix[9][1], 1.0 / 8, 1e-12); // one transversion in 8 sites
  EXPECT_GT(r.plot.XArray[9], 0.0);
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sTitle, "Request plot");
}

TEST(NucSubstReports, PooledOnlyAndAncestralFiles) {
  Ui::ScopedScriptedUi ui;
  NullProgress progress;
  const std::vector<std::string> seqs = {"ACGUACGU", "ACGUACGA"};
  ui->QueueAnswer(Ui::vbNo);
  const SubstReport pooled = ReportPairsDetailed(seqs, {"a", "b"}, 2, 8, true, kModelTN93, {"1..2"}, true, "f.fas", progress);
  EXPECT_EQ(pooled.sReport.find("a vs. b"), std::string::npos);
  EXPECT_NE(pooled.sReport.find("Pooled over all comparisons:"), std::string::npos);
  EXPECT_FALSE(pooled.bPlot);
  EXPECT_EQ(ui->messages.size(), 1u);
  // An ancestral file (any case of RST): no question, no plot.
  const SubstReport rst = ReportPairsDetailed(seqs, {"a", "b"}, 2, 8, true, kModelF84, {"1..2"}, false, "anc.rst", progress);
  EXPECT_EQ(ui->messages.size(), 1u);
  EXPECT_NE(rst.sReport.find("a vs. b"), std::string::npos);
}

TEST(NucSubstReports, PooledReportCountsPairsOfMoreThanTenSites) {
  Ui::ScopedScriptedUi ui;
  NullProgress progress;
  // Pair (0,1) shares 11 sites, pairs with sequence 2 share 10.
  const std::vector<std::string> seqs = {"AAAAAAAAAAA", "AAAAAAAAAAG", "AAAAAAAAAA-"};
  ui->QueueAnswer(Ui::vbYes);
  const SubstReport r = ReportPooledSubstitutions(seqs, 3, 11, true, kModelF84, "f.fas", progress);
  EXPECT_EQ(NucCompTest::Fields(LineStarting(r.sReport, "Obs")),
            (std::vector<std::string>{"Obs", "10", "0", "0", "0", "1", "0", "0", "0", "0", "0"}));
  ASSERT_EQ(r.plot.XCount, 3);
  EXPECT_GT(r.plot.XArray[0], 0.0);
  EXPECT_EQ(r.plot.XArray[1], 0.0);
  EXPECT_EQ(r.plot.XArray[2], 0.0);
  EXPECT_NEAR(r.plot.ZMatrix[0][0], 1.0 / 11, 1e-12);
}

TEST(NucSubstReports, TwoSetComparison) {
  NullProgress progress;
  const std::vector<std::string> seqs = {"ACGUACGUACGUAAGG", "ACGUACGUACGUAAGG", "ACGAACGUACCUAAGG", "----------------"};
  const std::string r =
      ReportTwoSetDistances(seqs, {"one", "two", "three", "gaps"}, 4, 16, true, {0}, {1, 2, 3}, kTwoSetF84, "f.fas", progress);
  // Names under 20 characters: a 46-character label column, rules of 78.
  EXPECT_NE(r.find("\r\n" + std::string(78, '=') + "\r\n"), std::string::npos);
  const std::string identical = LineStarting(r, "one vs. two");
  ASSERT_FALSE(identical.empty());
  EXPECT_EQ(identical.substr(46), "        16  0.000000  0.000000");
  const std::string noSites = LineStarting(r, "one vs. gaps");
  EXPECT_EQ(noSites.substr(46), "         0        NA        NA");
  // The independent estimate is the pair's own F84 distance.
  NucDiff::Table4 S{};
  int32_t L = 0;
  const auto T = PairTable(seqs[0], seqs[2], S, L);
  double k = 0;
  const double d = mGenDist::CalcF84Dist(S, T, L, 0.0, k);
  EXPECT_EQ(LineStarting(r, "one vs. three").substr(66), StrUtil::FormatNumWidth(d, 10, 6));
  EXPECT_NE(r.find("Pooled over all comparisons:"), std::string::npos);
}
