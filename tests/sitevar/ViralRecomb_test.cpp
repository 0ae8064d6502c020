// Recombination scans: windows, query order, distances per window against
// ape's dist.dna (tests/data/sitevar/recomb_windows.R), bootscan counts,
// the dialog checks and the command.
#include "sitevar/ViralRecomb.h"

#include "SiteVarFixtures.h"
#include "TestSupport.h"
#include "platform/Progress.h"
#include "platform/Random.h"
#include "platform/ScriptedUi.h"
#include "platform/TaskPool.h"
#include "seqdata/RecordingShell.h"
#include "seqdata/SeqData.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <map>

using namespace ViralRecomb;

namespace {

void Recomb4(std::vector<std::string> &seq, std::vector<std::string> &name) {
  SiteVarFixtures::ReadFasta("recomb4.fas", seq, name);
}

} // namespace

TEST(ViralRecombTest, WindowsAndQueryOrder) {
  EXPECT_EQ(CountWindows(1000, 500, 50), 11);
  EXPECT_EQ(CountWindows(1000, 500, 60), 9);
  EXPECT_EQ(CountWindows(500, 500, 60), 1);
  std::vector<std::string> s = {"a", "b", "c", "d"}, n = {"0", "1", "2", "3"};
  QueryLast(s, n, 4, 0);
  EXPECT_EQ(n, (std::vector<std::string>{"3", "1", "2", "0"}));
  QueryLast(s, n, 4, 3);
  EXPECT_EQ(n, (std::vector<std::string>{"3", "1", "2", "0"}));
}

TEST(ViralRecombTest, DistPlotMatchesApe) {
  Ui::ScopedScriptedUi ui;
  std::vector<std::string> seq, name;
  Recomb4(seq, name);
  std::ifstream f(std::string(ORVAK_TEST_DATA) + "/sitevar/recomb_windows.txt");
  std::map<std::string, std::vector<std::array<double, 4>>> want;
  double start, a, b, c;
  std::string model;
  while (f >> start >> model >> a >> b >> c) want[model].push_back({start, a, b, c});
  const std::map<std::string, std::int32_t> entry = {{"raw", 0}, {"JC69", 2}, {"K80", 3}};
  NullProgress prog;
  for (const auto &[m, rows] : want) {
    ScanParam p;
    p.iDist = entry.at(m);
    p.W = 100;
    p.S = 50;
    ScanResult r;
    std::string sErr;
    ASSERT_TRUE(DistPlot(seq, name, 4, 400, p, r, prog, sErr)) << sErr;
    ASSERT_EQ(r.m, static_cast<std::int32_t>(rows.size()));
    for (std::size_t k = 0; k < rows.size(); ++k) {
      EXPECT_EQ(r.WinStart[k], rows[k][0]);
      for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(r.Series[k][i], rows[k][i + 1], 1e-8) << m << " window " << k;
    }
  }
  // The recombinant query is nearest to A in the first windows, to C in
  // the last.
  ScanParam p;
  p.iDist = 3;
  p.W = 100;
  p.S = 50;
  ScanResult r;
  std::string sErr;
  DistPlot(seq, name, 4, 400, p, r, prog, sErr);
  EXPECT_LT(r.Series.front()[0], r.Series.front()[2]);
  EXPECT_LT(r.Series.back()[2], r.Series.back()[0]);
  EXPECT_EQ(r.sOut.rfind("DistPlot of 4 aligned sequences of 400 sites. Done with ORVAK (Vek 2013)\r\n"
                         "Query sequence: Q\r\nWindow size: 100\r\nStep size: 50\r\nThe K80 distance ",
                         0),
            0u);
}

// The Li93 query distances correct each pair with K80, and the report
// says so (it named F84, the model of the all-pairs distances).
TEST(ViralRecombTest, CodonReportNamesTheCorrectionOfTheQueryDistances) {
  std::vector<std::string> seq, name;
  Recomb4(seq, name);
  for (auto &s : seq) s.resize(396);
  NullProgress prog;
  ScanParam p;
  p.Nuc0AA1Cod2 = 2;
  p.iDist = 0; // Li93Ks
  p.W = 198;
  p.S = 99;
  ScanResult r;
  std::string sErr;
  ASSERT_TRUE(DistPlot(seq, name, 4, 396, p, r, prog, sErr)) << sErr;
  EXPECT_NE(r.sOut.find("The Li93Ks distance (Li 1993; Pamilo and Bianchi 1993). Multiple hits were corrected with the "
                        "K80 model."),
            std::string::npos)
      << r.sOut;
  // The codon list names the paralinear distance once.
  EXPECT_EQ(DistanceList(2), (std::vector<std::string>{"Li93Ks", "Li93Ka", "Li93Weighted", "Lake94"}));
}

TEST(ViralRecombTest, BootScanCountsTheNearestAndIgnoresThreads) {
  std::vector<std::string> seq, name;
  Recomb4(seq, name);
  NullProgress prog;
  ScanParam p;
  p.iDist = 6; // TN93
  p.W = 100;
  p.S = 50;
  p.lNumRep = 20;
  ScanResult one, many;
  std::string sErr;
  TaskPool::SetNumThreads(1);
  Random::Seed(9);
  ASSERT_TRUE(BootScan(seq, name, 4, 400, p, one, prog, sErr)) << sErr;
  TaskPool::SetNumThreads(4);
  Random::Seed(9);
  ASSERT_TRUE(BootScan(seq, name, 4, 400, p, many, prog, sErr));
  TaskPool::SetNumThreads(0);
  EXPECT_EQ(one.Series, many.Series);
  EXPECT_EQ(one.WinStart.front(), 1.0);
  for (const auto &row : one.Series) EXPECT_DOUBLE_EQ(row[0] + row[1] + row[2], 100.0);
  EXPECT_GT(one.Series.front()[0], 50.0);
  EXPECT_GT(one.Series.back()[2], 50.0);
  // Identical windows: the lowest index wins every replicate.
  const std::vector<std::string> same(3, std::string(60, 'A')), nm = {"x", "y", "q"};
  p.W = 60;
  p.S = 60;
  p.Boot1Jack2 = 2;
  ASSERT_TRUE(BootScan(same, nm, 3, 60, p, one, prog, sErr));
  EXPECT_EQ(one.Series[0], (std::vector<double>{100.0, 0.0}));
  EXPECT_NE(one.sOut.find("The sequences are jackknifed 20 times. "), std::string::npos);
}

TEST(ViralRecombTest, ChecksBeforeAScan) {
  const std::vector<std::string> s = {"ACGU----ACGU", "ACGUACGUACGU"};
  ScanParam p;
  p.W = 4;
  p.S = 2;
  EXPECT_EQ(CheckScan(s, 2, 12, p), "Window size too small. Some sequences will have nothing but gaps.");
  p.W = 0;
  EXPECT_EQ(CheckScan(s, 2, 12, p), "Window size too small. Some sequences will have nothing but gaps.");
  p.W = 6;
  p.S = 0;
  EXPECT_EQ(CheckScan(s, 2, 12, p), "Please specify the step size, which is typically between 5-50");
  p.S = 2;
  p.dAlphaW = -1;
  EXPECT_EQ(CheckScan(s, 2, 12, p), "The alpha value should not be negative.");
  p.dAlphaW = 0;
  p.Nuc0AA1Cod2 = 2;
  EXPECT_NE(CheckScan(s, 2, 12, p).find("step size as multiples of 3"), std::string::npos);
  p.Nuc0AA1Cod2 = 0;
  p.W = 20;
  EXPECT_NE(CheckScan(s, 2, 12, p).find("longer than the alignment"), std::string::npos);
  p.W = 6;
  EXPECT_EQ(CheckScan(s, 2, 12, p), "");
  // A window exactly as long as the alignment is one window; a site more
  // is refused.
  const std::vector<std::string> full = {"ACGUACGUACGU", "ACGUUCGUACGA"};
  p.W = 12;
  EXPECT_EQ(CheckScan(full, 2, 12, p), "");
  EXPECT_EQ(CountWindows(12, 12, 2), 1);
  p.W = 13;
  EXPECT_EQ(CheckScan(full, 2, 12, p), "The window is longer than the alignment (12 sites).");
}

// The whole alignment as the one window: the scan's distances are those of
// the query to each sequence over all sites.
TEST(ViralRecombTest, WindowOfTheWholeAlignmentIsOneWindow) {
  Ui::ScopedScriptedUi ui;
  std::vector<std::string> seq, name;
  Recomb4(seq, name);
  NullProgress prog;
  ScanParam p;
  p.iDist = 0;
  p.W = 400;
  p.S = 50;
  ASSERT_EQ(CheckScan(seq, 4, 400, p), "");
  ScanResult r;
  std::string sErr;
  ASSERT_TRUE(DistPlot(seq, name, 4, 400, p, r, prog, sErr)) << sErr;
  ASSERT_EQ(r.m, 1);
  std::vector<double> whole;
  ASSERT_TRUE(QueryDistances(seq, 4, 400, p, whole));
  for (std::size_t i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(r.Series[0][i], whole[i]) << i;
}

TEST(ViralRecombTest, CommandChoosesTheDataKind) {
  Ui::ScopedScriptedUi ui;
  RecordingShell shell;
  SeqData d;
  d.sSeq = {"ACGUACGUACGU", "ACGUACGUACGU"};
  d.sSeqName = {"a", "b"};
  d.lNumSeq = 2;
  d.lSeqLen = 12;
  d.bAligned = true;
  std::int32_t kind = -1;
  auto dlg = [&](const std::vector<std::string> &, const std::vector<std::string> &, std::int32_t, std::int32_t,
                 std::int32_t k, std::string &sOut) {
    kind = k;
    sOut = "scan";
    return true;
  };
  d.sSeqType = "Binary";
  PhylRecombCommand(d, shell, dlg);
  EXPECT_EQ(kind, -1);
  d.sSeqType = "AA";
  PhylRecombCommand(d, shell, dlg);
  EXPECT_EQ(kind, 1);
  d.sSeqType = "Standard";
  ui->QueueAnswer(Ui::vbYes);
  PhylRecombCommand(d, shell, dlg);
  EXPECT_EQ(kind, 2);
  ui->QueueAnswer(Ui::vbNo);
  PhylRecombCommand(d, shell, dlg);
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(shell.sDisplay, "scan");
}
