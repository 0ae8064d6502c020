// Phylogenetic information: the principal components of resampled
// distance vectors (eigenvalues against R's prcomp, made by
// tests/data/sitevar/phyloinfo_pca.R), the report, and a data set whose
// distances fail stopping the run.
#include "sitevar/PhyloInfo.h"

#include "SiteVarFixtures.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "util/StrUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

using namespace PhyloInfo;

namespace {

// The distance matrix of the fixture (rows: pairs) and R's eigenvalues.
void PcaFixture(std::vector<std::vector<double>> &D, std::vector<double> &ev) {
  std::ifstream f(std::string(ORVAK_TEST_DATA) + "/sitevar/phyloinfo_pca.txt");
  std::string line;
  D.clear();
  ev.clear();
  bool bEigen = false;
  while (std::getline(f, line)) {
    if (line.rfind("# eigenvalues", 0) == 0) {
      bEigen = true;
      continue;
    }
    if (line.empty() || line[0] == '#') continue;
    std::istringstream in(line);
    std::vector<double> row;
    for (double v; in >> v;) row.push_back(v);
    if (bEigen) ev = row;
    else D.push_back(row);
  }
}

std::vector<std::string> Related(int n, int L) {
  std::uint32_t x = 4711;
  auto next = [&x] {
    x = x * 1664525u + 1013904223u;
    return x >> 8;
  };
  std::string root;
  for (int j = 0; j < L; ++j) root += "ACGU"[next() % 4];
  std::vector<std::string> v;
  for (int i = 0; i < n; ++i) {
    std::string s = root;
    for (auto &c : s)
      if (static_cast<int>(next() % 100) < 4 * (i + 1)) c = "ACGU"[next() % 4];
    v.push_back(s);
  }
  return v;
}

} // namespace

TEST(PhyloInfoPca, EigenvaluesAsRPrcomp) {
  std::vector<std::vector<double>> D;
  std::vector<double> ev;
  PcaFixture(D, ev);
  ASSERT_EQ(D.size(), 28u);
  ASSERT_EQ(ev.size(), 6u);
  std::string sDetails;
  std::vector<double> got;
  const double info = InformationFromColumns(D, 28, 6, sDetails, nullptr, &got);
  ASSERT_EQ(got.size(), 6u);
  for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(got[k], ev[k], 1e-6) << k;
  EXPECT_NEAR(info, 100 * ev[0] / 6, 1e-5);
  EXPECT_FALSE(sDetails.empty());
}

TEST(PhyloInfoPca, TwoColumnsGiveFiftyTimesOnePlusR) {
  // Columns with correlation r (negative too): 50 (1 + |r|); identical
  // columns give 100.
  const std::vector<double> a = {1, 2, 3, 4, 5, 6}, b = {2, 1, 4, 3, 6, 5};
  double ma = 0, mb = 0;
  for (int i = 0; i < 6; ++i) ma += a[i] / 6, mb += b[i] / 6;
  double sab = 0, saa = 0, sbb = 0;
  for (int i = 0; i < 6; ++i) sab += (a[i] - ma) * (b[i] - mb), saa += (a[i] - ma) * (a[i] - ma), sbb += (b[i] - mb) * (b[i] - mb);
  const double r = sab / std::sqrt(saa * sbb);
  for (double sign : {1.0, -1.0}) {
    std::vector<std::vector<double>> D;
    for (int i = 0; i < 6; ++i) D.push_back({a[i], sign * b[i]});
    std::string s;
    EXPECT_NEAR(InformationFromColumns(D, 6, 2, s, nullptr), 50 * (1 + r), 1e-9);
  }
  std::vector<std::vector<double>> same;
  for (int i = 0; i < 6; ++i) same.push_back({a[i], 3 * a[i] + 1});
  std::string s;
  EXPECT_EQ(StrUtil::FormatDecimals(InformationFromColumns(same, 6, 2, s, nullptr), 5), "100.00000");
}

TEST(PhyloInfoRun, ReportOfBootstrapAndJackknife) {
  const auto seqs = Related(6, 1001);
  PhyloDistChoice d;
  d.ListIndex = 3;
  d.DistName = "K80";
  ResampleChoice res;
  res.lNumSet = 12;
  std::mt19937_64 rng(1);
  std::string sReport, sErr;
  ASSERT_TRUE(RunPhyloInfo(0, seqs, 6, 1001, res, d, rng, sReport, sErr, nullptr)) << sErr;
  const std::string head = "Measure phylogenetic information of 6 aligned sequences of 1001 sites, based on the K80 "
                           "distance.\r\n\r\nThe sequences are bootstrapped 12 times. \r\n\r\nPhylogenetic information: ";
  ASSERT_EQ(sReport.rfind(head, 0), 0u) << sReport.substr(0, 300);
  const double info = std::stod(sReport.substr(head.size(), 12));
  // Related sequences: the resampled distances agree closely.
  EXPECT_GT(info, 80.0);
  EXPECT_LE(info, 100.0);
  EXPECT_NE(sReport.find("Details of analysis (that you could ignore): \r\n"), std::string::npos);
  // The same generator state gives the same report; the jackknife keeps
  // the full length in the report.
  std::mt19937_64 rng2(1);
  std::string again;
  ASSERT_TRUE(RunPhyloInfo(0, seqs, 6, 1001, res, d, rng2, again, sErr, nullptr));
  EXPECT_EQ(again, sReport);
  res.bBootstrap = false;
  ASSERT_TRUE(RunPhyloInfo(0, seqs, 6, 1001, res, d, rng, sReport, sErr, nullptr)) << sErr;
  EXPECT_NE(sReport.find("of 1001 sites"), std::string::npos);
  EXPECT_NE(sReport.find("The sequences are jackknifed 12 times. \r\n"), std::string::npos);
}

TEST(PhyloInfoRun, AFailedDistanceStopsTheRun) {
  // Only C and U: the composite F84 distance has no purines to work
  // with, so no data set gets distances. The run stops at the first
  // instead of analysing columns of zeros.
  std::vector<std::string> seqs = {"CCUUCUCUCCUUCUCU", "CCUUCUCUCCUUCUCC", "CUUUCUCUCCUUCUCU", "CCUUCUCUCUUUCUCU"};
  PhyloDistChoice d;
  d.ListIndex = 10;
  d.DistName = "MLCompositeF84";
  ResampleChoice res;
  res.lNumSet = 5;
  std::mt19937_64 rng(3);
  std::string sReport = "untouched", sErr;
  EXPECT_FALSE(RunPhyloInfo(0, seqs, 4, 16, res, d, rng, sReport, sErr, nullptr));
  EXPECT_EQ(sReport, "untouched");
  EXPECT_EQ(sErr.rfind("The MLCompositeF84 distances of resampled data set 1 of 5 could not be computed, so the "
                       "analysis stopped.",
                       0),
            0u)
      << sErr;
  // Too few sequences or data sets.
  EXPECT_FALSE(RunPhyloInfo(0, {seqs[0], seqs[1]}, 2, 16, res, d, rng, sReport, sErr, nullptr));
  res.lNumSet = 1;
  EXPECT_FALSE(RunPhyloInfo(0, seqs, 4, 16, res, d, rng, sReport, sErr, nullptr));
}

// Three sequences that differ at one site only, all three from one
// another: every resampled data set puts the three pairs at one distance
// (0 when the site is not drawn). Such a data set has no correlation with
// the others; the run says so instead of dividing by its zero spread.
TEST(PhyloInfoRun, ADataSetWithEveryPairAtOneDistanceIsNamed) {
  const std::vector<std::string> seqs = {"AAAAAAC", "AAAAAAG", "AAAAAAU"};
  PhyloDistChoice d;
  d.ListIndex = 0;
  d.DistName = "P";
  ResampleChoice res;
  res.lNumSet = 4;
  for (bool bBoot : {true, false}) {
    res.bBootstrap = bBoot;
    std::mt19937_64 rng(5);
    std::string sReport = "untouched", sErr;
    EXPECT_FALSE(RunPhyloInfo(0, seqs, 3, 7, res, d, rng, sReport, sErr, nullptr));
    EXPECT_EQ(sReport, "untouched");
    EXPECT_EQ(sErr.rfind("Resampled data set 1 of 4 puts every pair of the 3 sequences at the same P distance (", 0),
              0u)
        << sErr;
  }
}

TEST(PhyloInfoRun, DistanceListsAndDefaults) {
  EXPECT_EQ(DistanceList(0).size(), 15u);
  EXPECT_EQ(DistanceList(0)[DefaultDistance(0)], "MLCompositeTN93");
  EXPECT_EQ(DistanceList(1), (std::vector<std::string>{"P", "PoissonP", "GrishinD", "LogDet", "Lake94"}));
  EXPECT_EQ(DistanceList(1)[DefaultDistance(1)], "GrishinD");
  EXPECT_EQ(DistanceList(2)[DefaultDistance(2)], "Li93Ks");
  // Amino acids through their own list.
  const std::vector<std::string> aa = {"MKVLAAGIVGLLLAQ", "MKVLSAGIVGLLLAQ", "MRVLSAGIVALLLAQ", "MRVLSAGLVALLIAQ"};
  PhyloDistChoice d;
  d.ListIndex = 2;
  d.DistName = "GrishinD";
  std::vector<double> out;
  std::string sErr;
  ASSERT_TRUE(DistVector(1, aa, 4, 15, d, out, sErr, nullptr)) << sErr;
  ASSERT_EQ(out.size(), 6u);
  EXPECT_NEAR(out[0], 0.65 * (std::pow(1 - 1.0 / 15, -1.53846153846154) - 1), 1e-12);
}

TEST(PhyloInfoCommandTest, CancelKeepsTheReportAndFailuresSayWhy) {
  Ui::ScopedScriptedUi ui;
  RecordingShell shell;
  SeqData seq;
  seq.sSeq = Related(5, 200);
  seq.sSeqName = {"a", "b", "c", "d", "e"};
  seq.lNumSeq = 5;
  seq.lSeqLen = 200;
  seq.bAligned = true;
  seq.sSeqType = "NonProtein";
  shell.sDisplay = "old";
  std::int16_t kindAsked = -1;
  PhyloInfoCommand(seq, shell, [&](std::int16_t k, ResampleChoice &, PhyloDistChoice &) {
    kindAsked = k;
    return false;
  });
  EXPECT_EQ(kindAsked, 0);
  // Cancel or the close box: the report stays byte for byte, no message.
  EXPECT_EQ(shell.sDisplay, "old");
  EXPECT_TRUE(ui->messages.empty());
  PhyloInfoCommand(seq, shell, [](std::int16_t, ResampleChoice &r, PhyloDistChoice &d) {
    r.lNumSet = 4;
    d.ListIndex = 6;
    d.DistName = "TN93";
    return true;
  });
  EXPECT_EQ(shell.sDisplay.rfind("Measure phylogenetic information of 5 aligned sequences of 200 sites, based on the "
                                 "TN93 distance.",
                                 0),
            0u);
  seq.bAligned = false;
  shell.sDisplay = "kept";
  PhyloInfoCommand(seq, shell, [](std::int16_t, ResampleChoice &, PhyloDistChoice &) { return true; });
  EXPECT_EQ(shell.sDisplay, "kept");
  EXPECT_EQ(ui->messages.back().sPrompt, "Sequences are not aligned. Please align sequences first.");
}
