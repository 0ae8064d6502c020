// The DNAML+ model fit through baseml (real runs on PAML's brown.nuc with
// placeholder names; quick).
#include "likelihood/DnamlPlusFit.h"
#include "likelihood/DnamlPlusSession.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "LikelihoodTestData.h"
#include "TestSupport.h"

namespace {

using LikelihoodTestData::Fixture;

DnamlPlus::FitRequest Brown() {
  DnamlPlus::FitRequest r;
  LikelihoodTestData::BrownS(r.sCodedName, r.sSeq);
  return r;
}

} // namespace

TEST(DnamlPlusFit, ThreeTreesWithGammaAndComparisons) {
  auto req = Brown();
  req.sTrees = {"(((S1,S2),S3),S4,S5);", "(((S1,S3),S2),S4,S5);", "((S1,S2),(S3,S4),S5);"};
  req.iModelCode = 3;
  req.bFixAlpha = false;
  req.dAlpha = 0.5;
  const auto res = DnamlPlus::RunBaseml(req, "passed in");
  ASSERT_TRUE(res.bOk) << res.sError;
  ASSERT_EQ(res.dTreeLnL.size(), 3u);
  // The sums over the patterns agree with baseml's own lnL lines (a
  // separate run of the same control file gave -2621.638964, -2625.678976
  // and -2626.813010 for these trees).
  EXPECT_NEAR(res.dTreeLnL[0], -2621.638964, 2e-3);
  EXPECT_NEAR(res.dTreeLnL[1], -2625.678976, 2e-3);
  EXPECT_NEAR(res.dTreeLnL[2], -2626.813010, 2e-3);
  EXPECT_EQ(res.lBestTree, 0);
  double n = 0;
  for (double c : res.dPatCount) n += c;
  EXPECT_EQ(n, 895);
  EXPECT_EQ(res.dSiteLnL.size(), 3u * res.P);
  EXPECT_TRUE(res.bAlphaEstimated);
  EXPECT_NEAR(res.dAlpha, 0.18, 0.03);
  ASSERT_EQ(res.sFittedTrees.size(), 3u);
  EXPECT_EQ(res.sFittedTrees[0].rfind("(((S1:", 0), 0u);
  EXPECT_EQ(res.sReport.rfind("List of parameters\r\n" + std::string(24, '=') + "\r\nTree        r1     Alpha\r\n", 0),
            0u)
      << res.sReport;
  // The rows: kappa and alpha of each tree, against the last two estimates
  // of baseml's own run of the same control file (model = 3, fix_alpha = 0,
  // alpha = 0.5, ncatG = 5, the three trees in tree.nwk; `baseml baseml.ctl`:
  // the line under each "lnL(ntime:  7  np:  9)" ends 11.357167 0.228443,
  // 11.849056 0.214262 and 14.668061 0.182720; this run stops within 1e-4 of
  // them).
  const auto lines = TestSupport::SplitLines(res.sReport);
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(lines[3], std::string(24, '-'));
  const double want[3][2] = {{11.357167, 0.228443}, {11.849056, 0.214262}, {14.668061, 0.182720}};
  for (int t = 0; t < 3; ++t) {
    const auto w = TestSupport::Words(lines[4 + t]);
    ASSERT_EQ(w.size(), 3u) << lines[4 + t];
    EXPECT_EQ(w[0], std::to_string(t + 1));
    EXPECT_NEAR(std::stod(w[1]), want[t][0], 1e-3) << t;
    EXPECT_NEAR(std::stod(w[2]), want[t][1], 1e-4) << t;
  }
  EXPECT_EQ(lines[7], std::string(24, '='));
  // The detailed site-pattern table, one column per tree, against the lnf
  // file of the same baseml run (blocks 1, 2, 3: pattern 1 "202
  // -1.4441911562 / -1.4460913239 / -1.4493823622 AAAAA", pattern 2 "4
  // -5.6722681875 / -5.6741631194 / -5.5267919714 AAAAC").
  const auto tab = TestSupport::SplitLines(DnamlPlus::SitePatternTable(res.dSiteLnL, res.dPatCount, res.P, 3,
                                                                       res.dTreeLnL));
  ASSERT_GT(tab.size(), 8u);
  EXPECT_EQ(tab[4], "SitePattern Number          lnL1          lnL2          lnL3");
  const double pat[2][5] = {{1, 202, -1.4441911562, -1.4460913239, -1.4493823622},
                            {2, 4, -5.6722681875, -5.6741631194, -5.5267919714}};
  for (int r = 0; r < 2; ++r) {
    const auto w = TestSupport::Words(tab[6 + r]);
    ASSERT_EQ(w.size(), 5u) << tab[6 + r];
    EXPECT_EQ(std::stod(w[0]), pat[r][0]);
    EXPECT_EQ(std::stod(w[1]), pat[r][1]);
    for (int t = 0; t < 3; ++t) EXPECT_NEAR(std::stod(w[2 + t]), pat[r][2 + t], 2e-4) << tab[6 + r];
  }
  const auto sum = TestSupport::Words(tab.back());
  ASSERT_EQ(sum.size(), 4u) << tab.back();
  EXPECT_NEAR(std::stod(sum[1]), -2621.638964, 2e-3);
  EXPECT_NEAR(std::stod(sum[2]), -2625.678976, 2e-3);
  EXPECT_NEAR(std::stod(sum[3]), -2626.813010, 2e-3);
  EXPECT_NE(res.sReport.find("Tree comparisons"), std::string::npos);
  EXPECT_EQ(res.sReport.find("passed in"), std::string::npos);
}

TEST(DnamlPlusFit, OneTreeKeepsTextAndModelWithoutParameters) {
  auto req = Brown();
  req.sTrees = {"(((S1,S2),S3),S4,S5);"};
  req.iModelCode = 0; // JC69: no parameter, no table
  const auto res = DnamlPlus::RunBaseml(req, "passed in");
  ASSERT_TRUE(res.bOk) << res.sError;
  EXPECT_EQ(res.sReport, "passed in");
  EXPECT_NEAR(res.dTreeLnL[0], -2914.115120, 2e-3);
  EXPECT_FALSE(res.bAlphaEstimated);
  // The site-pattern table of the report: its rows against the lnf file of
  // baseml's own run of the same fit (model = 0, the tree above;
  // `baseml baseml.ctl`: 28 patterns, "1 613 -1.8108378885 ... TTTTT",
  // "2 64 -4.9361855187 ... TTTTC", "7 8 -8.6631252948 ... TTCTC"; lnL
  // -2914.115120).
  const auto tab = TestSupport::SplitLines(DnamlPlus::SitePatternTable(res.dSiteLnL, res.dPatCount, res.P, 1,
                                                                       res.dTreeLnL));
  ASSERT_EQ(tab.size(), 6u + 28u + 2u);
  EXPECT_EQ(tab[4], "SitePattern Number          lnL1");
  const struct {
    int row, count;
    double lnL;
  } want[] = {{1, 613, -1.8108378885}, {2, 64, -4.9361855187}, {7, 8, -8.6631252948}};
  for (const auto &r : want) {
    const auto w = TestSupport::Words(tab[5 + r.row]);
    ASSERT_EQ(w.size(), 3u) << tab[5 + r.row];
    EXPECT_EQ(w[0], std::to_string(r.row));
    EXPECT_EQ(w[1], std::to_string(r.count));
    EXPECT_NEAR(std::stod(w[2]), r.lnL, 6e-5) << tab[5 + r.row];
  }
  const auto sum = TestSupport::Words(tab.back());
  ASSERT_EQ(sum.size(), 2u) << tab.back();
  EXPECT_EQ(sum[0], "Sum");
  EXPECT_NEAR(std::stod(sum[1]), -2914.115120, 2e-3);
}

TEST(DnamlPlusFit, ControlCarriesTheUsersChoices) {
  DnamlPlus::FitRequest req;
  req.sTrees = {"((S1:0.1,S2:0.2):0.1,S3:0.1,S4:0.2);"};
  EXPECT_EQ(DnamlPlus::FitControl(req).fix_blength, 1);
  req.bUseBranch = true;
  EXPECT_EQ(DnamlPlus::FitControl(req).fix_blength, 2);
  req.bUseBranch = false;
  req.sTrees.push_back("((S1,S2),S3,S4);");
  EXPECT_EQ(DnamlPlus::FitControl(req).fix_blength, 0);
  req.bClock = true;
  EXPECT_EQ(DnamlPlus::FitControl(req).clock, 1);
  EXPECT_EQ(DnamlPlus::FitControl(req).method, 0);
}

TEST(DnamlPlusFit, FailuresAreReportedAndStandardErrorsRetried) {
  auto req = Brown();
  req.sTrees = {"(((S1,S2),S3),S4,S5);", "((S1,S2),S3,S4);"};
  auto res = DnamlPlus::RunBaseml(req);
  EXPECT_FALSE(res.bOk);
  EXPECT_EQ(res.sError, "Tree 2 has 4 OTUs, but there are 5 sequences. Missing: S5.");

  req.sTrees = {"(((S1,S2),S3),S4,S5);"};
  req.bGetSE = true;
  int calls = 0;
  std::vector<std::string> ctl;
  req.runner = [&](const ProcessRunner::Request &pr) {
    std::ifstream in(pr.sWorkDir + "/" + pr.args[1]);
    std::ostringstream ss;
    ss << in.rdbuf();
    ctl.push_back(ss.str());
    if (++calls == 1) {
      ProcessRunner::Result r;
      r.outcome = ProcessRunner::Outcome::Exited;
      r.iExitCode = 255;
      return r;
    }
    return ProcessRunner::Run(pr);
  };
  res = DnamlPlus::RunBaseml(req);
  ASSERT_TRUE(res.bOk) << res.sError;
  EXPECT_TRUE(res.bSEDropped);
  EXPECT_EQ(res.sReport.rfind("Standard errors could not be computed", 0), 0u);
  ASSERT_EQ(ctl.size(), 2u);
  EXPECT_NE(ctl[0].find("getSE = 1\n"), std::string::npos);
  EXPECT_NE(ctl[1].find("getSE = 0\n"), std::string::npos);

  req.bGetSE = false;
  calls = 0;
  req.runner = [](const ProcessRunner::Request &) {
    ProcessRunner::Result r;
    r.outcome = ProcessRunner::Outcome::Exited;
    r.iExitCode = 1;
    r.sOutput = "Error: bad data";
    return r;
  };
  res = DnamlPlus::RunBaseml(req);
  EXPECT_FALSE(res.bOk);
  EXPECT_NE(res.sError.find("The model fit failed: baseml failed (exit code 1)"), std::string::npos) << res.sError;
  EXPECT_TRUE(res.dTreeLnL.empty());
}

// A sequence of gaps and N leaves baseml no site (it leaves out every site
// with a gap or an ambiguity): refused in words before baseml runs, which
// would report a likelihood of 0 for any tree. One site without either is
// enough.
TEST(DnamlPlusFit, NoSiteWithBasesEverywhereIsRefused) {
  auto req = Brown();
  req.sTrees = {"(((S1,S2),S3),S4,S5);"};
  const std::size_t L = req.sSeq[0].size();
  int runs = 0;
  req.runner = [&](const ProcessRunner::Request &pr) {
    ++runs;
    return ProcessRunner::Run(pr);
  };
  req.sSeq[4] = std::string(L / 2, 'N') + std::string(L - L / 2, '-');
  auto res = DnamlPlus::RunBaseml(req);
  EXPECT_FALSE(res.bOk);
  EXPECT_EQ(res.sError, "No site is left at which every sequence has A, C, G or T: the fit leaves out every site "
                        "with a gap or an ambiguous base in some sequence, so there is nothing to fit.");
  EXPECT_EQ(runs, 0);
  req.sSeq[4][L - 1] = req.sSeq[0][L - 1];
  res = DnamlPlus::RunBaseml(req);
  EXPECT_TRUE(res.bOk) << res.sError;
  EXPECT_EQ(runs, 1);
}

TEST(DnamlPlusFit, AncestralSequences) {
  auto req = Brown();
  req.sTrees = {"(((S1,S2),S3),S4,S5);"};
  req.bGetAnc = true;
  const auto res = DnamlPlus::RunBaseml(req);
  ASSERT_TRUE(res.bOk) << res.sError;
  ASSERT_EQ(res.ancestral.size(), 8u);
  EXPECT_EQ(res.ancestral[0].sName, "S1");
  EXPECT_EQ(res.ancestral[5].sName, "node #6");
  EXPECT_EQ(res.ancestral[7].sSeq.size(), 895u);
}

// The fitted tree is taken only when it is the tree baseml measured: its
// lengths add up to the "tree length" baseml printed (rounding allowed).
TEST(DnamlPlusFit, FittedTreeMustAddUpToTheTreeLengthPrinted) {
  const std::string out = Fixture("baseml_0.out"), lnf = Fixture("small.lnf");
  ASSERT_NE(out.find("tree length =   0.43042"), std::string::npos);
  struct Case {
    const char *sLength;
    bool bTaken;
  } cases[] = {{"0.43042", true}, {"0.43043", true}, {"0.43044", false}, {"0.53042", false}};
  for (const auto &c : cases) {
    std::string s = out;
    s.replace(s.find("tree length =   0.43042") + 16, 7, c.sLength);
    DnamlPlus::FitResult res;
    try {
      DnamlPlus::ReadFit(s, lnf, 1, false, "", res);
      EXPECT_TRUE(c.bTaken) << c.sLength;
      ASSERT_EQ(res.sFittedTrees.size(), 1u);
    } catch (const OrvakError &e) {
      EXPECT_FALSE(c.bTaken) << c.sLength << ": " << e.Description;
      EXPECT_NE(e.Description.find("baseml's fitted tree 1 is not the tree it measured: its branch lengths add up "
                                   "to 0.43042, but baseml gives a tree length of " +
                                   std::string(c.sLength)),
                std::string::npos)
          << e.Description;
    }
  }
}
