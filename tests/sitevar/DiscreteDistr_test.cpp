// Distributions of substitutions over sites: branch comparisons, codon
// families, the report and the menu command's two routes.
#include "sitevar/DiscreteDistr.h"

#include "TestSupport.h"
#include "platform/ScriptedUi.h"
#include "seqdata/CodSeqUtil.h"
#include "seqdata/RecordingShell.h"

#include <gtest/gtest.h>

using namespace DiscreteDistr;

TEST(DiscreteDistrTest, BranchComparisons) {
  std::int32_t i = 0, j = 0;
  EXPECT_TRUE(BranchEnds("5..1", 5, i, j));
  EXPECT_EQ(i, 4);
  EXPECT_EQ(j, 0);
  EXPECT_FALSE(BranchEnds("6..1", 5, i, j));
  EXPECT_FALSE(BranchEnds("x", 5, i, j));
  std::vector<std::int32_t> v;
  GetNucSiteDiff("AC-GN", "AG-UA", 5, v);
  EXPECT_EQ(v, (std::vector<std::int32_t>{1, 3, 4}));
  v.clear();
  GetAASiteDiff("AR*XK", "AN*AR", 5, v);
  EXPECT_EQ(v, (std::vector<std::int32_t>{1, 4}));
}

TEST(DiscreteDistrTest, CodonChangesGoToTheirFamilyAndPositions) {
  CodSeqUtil::InitCodonTables();
  std::vector<std::vector<std::int32_t>> L;
  // Codon 0: CUU->UUA (Leu->Leu, positions 1 and 3): synonymous.
  // Codon 1: AAA->GGG (Lys->Gly): nonsynonymous at all three.
  // Codon 2: a gap; codon 3: a stop; codon 4: equal.
  GetCodSiteDiff("CUUAAAA-AUAAGGG", "UUAGGGAAAUAGGGG", 15, L);
  EXPECT_EQ(L[0], (std::vector<std::int32_t>{0}));
  EXPECT_TRUE(L[1].empty());
  EXPECT_EQ(L[2], (std::vector<std::int32_t>{0}));
  EXPECT_EQ(L[3], (std::vector<std::int32_t>{1}));
  EXPECT_EQ(L[4], (std::vector<std::int32_t>{1}));
  EXPECT_EQ(L[5], (std::vector<std::int32_t>{1}));
}

TEST(DiscreteDistrTest, ReportOverTheBranches) {
  // Tree ((1,2)4,3): branches 4..1, 4..2, 4..3.
  const std::vector<std::string> s = {"AAAAAAAAAA", "AAAAAAAACA", "CAAAAAAAGA", "AAAAAAAAAA"};
  const std::vector<std::string> pairs = {"4..1", "4..2", "4..3"};
  Options opt;
  const std::string r = RunDistr(s, 4, 10, pairs, false, opt, "/data/x.rst", "today");
  EXPECT_EQ(r.rfind("Fitting Poisson distribution to observed substitutions \r\nalong the nucleotide sequences.\r\n"
                    "Input file: /data/x.rst\r\nDate: today\r\n\r\n",
                    0),
            0u);
  // Sites 1 (once) and 9 (twice) changed: 8 sites without change.
  EXPECT_NE(r.find("Lambda = "), std::string::npos);
  opt.iDistr = kNegBinomial;
  EXPECT_NE(RunDistr(s, 4, 10, pairs, false, opt, "", "").find("k = "), std::string::npos);
  const std::vector<std::string> same(4, "AAAAAAAAAA");
  EXPECT_EQ(TestSupport::ErrNum([&] { RunDistr(same, 4, 10, pairs, false, opt, "", ""); }), 5);
}

TEST(DiscreteDistrTest, CommandUsesTheBranchListOfAReconstructionFile) {
  Ui::ScopedScriptedUi ui;
  RecordingShell shell;
  SeqData d;
  d.sSeq = {"AAAAAAAAAA", "AAAAAAAACA", "CAAAAAAAGA", "AAAAAAAAAA"};
  d.lNumSeq = 4;
  d.lSeqLen = 10;
  d.bAligned = true;
  d.sSeqType = "NonProtein";
  sSeqPair = {"4..1", "4..2", "4..3"};
  lNumSeqPair = 3;
  bool reconstructed = false;
  ReconstructFn fake = [&](const std::vector<std::string> &sSeq, const std::vector<std::string> &,
                           std::int32_t, std::int32_t L, std::vector<std::string> &out,
                           std::vector<std::string> &names, std::int32_t &n, std::int32_t &len,
                           std::vector<std::string> &pairs, std::string &) {
    reconstructed = true;
    out = sSeq;
    names = {"a", "b", "c", "d"};
    n = 4;
    len = L;
    pairs = {"4..1", "4..2", "4..3"};
    return true;
  };
  auto options = [](bool, std::int32_t, Options &) { return true; };
  AnaTestDistrCommand(d, shell, "/data/tree.RsT", fake, options);
  EXPECT_FALSE(reconstructed);
  EXPECT_NE(shell.sDisplay.find("Lambda"), std::string::npos);
  shell.sDisplay.clear();
  AnaTestDistrCommand(d, shell, "/data/seqs.fas", fake, options);
  EXPECT_TRUE(reconstructed);
  EXPECT_NE(shell.sDisplay.find("Lambda"), std::string::npos);
  // A failed reconstruction says why and shows nothing.
  shell.sDisplay.clear();
  AnaTestDistrCommand(d, shell, "/data/seqs.fas",
                      [](const std::vector<std::string> &, const std::vector<std::string> &, std::int32_t,
                         std::int32_t, std::vector<std::string> &, std::vector<std::string> &, std::int32_t &,
                         std::int32_t &, std::vector<std::string> &, std::string &sErr) {
                        sErr = "The ancestral reconstruction by baseml failed: no rst.";
                        return false;
                      },
                      options);
  ASSERT_FALSE(ui->messages.empty());
  EXPECT_EQ(ui->messages.back().sPrompt, "The ancestral reconstruction by baseml failed: no rst.");
  EXPECT_TRUE(shell.sDisplay.empty());
}

#include "formats/ReadRST.h"
#include "likelihood/GammaShape.h"

#include <fstream>

TEST(DiscreteDistrTest, RealBasemlReconstructionAgreesWithItsOwnCounts) {
  // rst of PAML 4.9j baseml (tests/data/likelihood/gamma/make_rst.sh).
  std::ifstream f(std::string(ORVAK_TEST_DATA) + "/likelihood/gamma/rst");
  std::string sRst((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::string sCopy = sRst;
  std::vector<std::string> seq, name;
  std::int32_t n = 0, L = 0;
  SeqUtilDepend::ReadRSTSeq(sCopy, seq, name, n, L);
  ASSERT_EQ(n, 8);
  ASSERT_EQ(lNumSeqPair, 7);
  std::vector<std::int32_t> diffs;
  for (std::int32_t k = 0; k < lNumSeqPair; ++k) {
    std::int32_t i = 0, j = 0;
    ASSERT_TRUE(BranchEnds(sSeqPair[static_cast<std::size_t>(k)], n, i, j));
    GetNucSiteDiff(seq[static_cast<std::size_t>(i)], seq[static_cast<std::size_t>(j)], L, diffs);
  }
  std::vector<std::int32_t> Ts, Tv;
  std::string sErr;
  ASSERT_TRUE(mMLComposite::ReadRstSiteChanges(sRst, Ts, Tv, sErr)) << sErr;
  std::vector<std::int32_t> perSite(static_cast<std::size_t>(L), 0);
  for (std::int32_t s : diffs) ++perSite[static_cast<std::size_t>(s)];
  for (std::int32_t s = 0; s < L && s < static_cast<std::int32_t>(Ts.size()); ++s)
    EXPECT_EQ(perSite[static_cast<std::size_t>(s)], Ts[static_cast<std::size_t>(s)] + Tv[static_cast<std::size_t>(s)])
        << "site " << s + 1;
  Options opt;
  const std::vector<std::string> pairs(sSeqPair.begin(), sSeqPair.begin() + lNumSeqPair);
  EXPECT_NE(RunDistr(seq, n, L, pairs, false, opt, "rst", "").find("Lambda = "), std::string::npos);
}
