// The gamma shape from a baseml ancestral reconstruction: the reader of
// rst's per-site changes (on real PAML 4.9j output,
// tests/data/likelihood/gamma/make_rst.sh), the fit, and the whole run with
// a fake baseml and with the real one.
#include "likelihood/GammaShape.h"

#include "seqdata/SeqData.h"
#include "util/ErrHandler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string Fixture(const std::string &name) {
  std::ifstream in(std::string(ORVAK_TEST_DATA) + "/likelihood/gamma/" + name, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The five sequences of the fixture (names S1..S5 in the file).
std::vector<std::string> FixtureSeqs() {
  std::istringstream in(Fixture("seq.txt"));
  int n = 0, L = 0;
  in >> n >> L;
  std::vector<std::string> s;
  for (int i = 0; i < n; ++i) {
    std::string name, seq;
    in >> name >> seq;
    s.push_back(seq);
  }
  return s;
}

TEST(GammaShapeRst, SiteChangesOfRealBasemlOutput) {
  std::vector<int32_t> Ts, Tv;
  std::string sErr;
  ASSERT_TRUE(mMLComposite::ReadRstSiteChanges(Fixture("rst"), Ts, Tv, sErr)) << sErr;
  ASSERT_EQ(Ts.size(), 60u);
  // "17  GA AG (2)", "10  CA (1)", "43  CA CT (2)", "1  (0)"
  EXPECT_EQ(Ts[16], 2);
  EXPECT_EQ(Tv[16], 0);
  EXPECT_EQ(Ts[9], 0);
  EXPECT_EQ(Tv[9], 1);
  EXPECT_EQ(Ts[42], 1);
  EXPECT_EQ(Tv[42], 1);
  EXPECT_EQ(Ts[0] + Tv[0], 0);
}

TEST(GammaShapeRst, FieldRulesOfASiteLine) {
  struct Case {
    const char *line;
    int ts, tv;
  } cases[] = {
      {"   1  AG CT (2)", 2, 0}, {"   1  AT GC (2)", 0, 2}, {"   1  AG (0)", 0, 0},
      {"   1  (3)", 0, 0},       {"   1  TC x", 0, 0},      {"   1  GA CA (2)", 1, 1},
  };
  for (const auto &c : cases) {
    const std::string rst = std::string("Counts of changes at sites\n\n") + c.line + "\n   2  (0)\n\n\n(2) Joint\n";
    std::vector<int32_t> Ts, Tv;
    std::string sErr;
    ASSERT_TRUE(mMLComposite::ReadRstSiteChanges(rst, Ts, Tv, sErr)) << c.line;
    ASSERT_EQ(Ts.size(), 2u) << c.line; // nothing after the block is read
    EXPECT_EQ(Ts[0], c.ts) << c.line;
    EXPECT_EQ(Tv[0], c.tv) << c.line;
  }
  std::vector<int32_t> Ts, Tv;
  std::string sErr;
  EXPECT_FALSE(mMLComposite::ReadRstSiteChanges("no block here", Ts, Tv, sErr));
  EXPECT_FALSE(sErr.empty());
  EXPECT_FALSE(mMLComposite::ReadRstSiteChanges("Counts of changes at sites\n\n  7  AG (1)\n", Ts, Tv, sErr));
}

TEST(GammaShapeFit, RatesWithoutVariationAreRefused) {
  double a = -1;
  std::string sErr;
  EXPECT_FALSE(mMLComposite::AlphaFromSiteChanges({0, 0, 0}, {0, 0, 0}, 7, a, sErr));
  EXPECT_FALSE(mMLComposite::AlphaFromSiteChanges({1, 1}, {0, 0}, 7, a, sErr));
  EXPECT_EQ(a, -1);
  EXPECT_NE(sErr.find("do not vary"), std::string::npos);
  ASSERT_TRUE(mMLComposite::AlphaFromSiteChanges({0, 0, 3, 0, 1, 0, 0, 2}, {0, 1, 0, 0, 0, 0, 0, 1}, 7, a, sErr));
  EXPECT_GT(a, 0);
}

// A stand-in for baseml that leaves the fixture's rst behind.
mMLComposite::RunnerFn FakeBaseml(int iExit, std::vector<std::string> *pArgs = nullptr) {
  return [iExit, pArgs](const ProcessRunner::Request &pr) {
    if (pArgs)
      *pArgs = pr.args;
    if (iExit == 0) {
      std::ofstream(pr.sWorkDir + "/rst") << Fixture("rst");
      std::ofstream(pr.sWorkDir + "/out.txt") << "lnL\n";
    }
    ProcessRunner::Result r;
    r.outcome = ProcessRunner::Outcome::Exited;
    r.iExitCode = iExit;
    r.sOutput = iExit ? "Error: something went wrong\n" : "";
    return r;
  };
}

TEST(GammaShapeRun, TreeGivenOrBuiltAndFailuresReported) {
  const auto seq = FixtureSeqs();
  const std::vector<std::string> names = {"Human one", "Chimp", "Gorilla", "Orang", "Gibbon"};
  const int32_t L = static_cast<int32_t>(seq[0].size());
  std::vector<int32_t> Ts, Tv;
  std::string sErr;
  ASSERT_TRUE(mMLComposite::ReadRstSiteChanges(Fixture("rst"), Ts, Tv, sErr));
  double expect = 0;
  ASSERT_TRUE(mMLComposite::AlphaFromSiteChanges(Ts, Tv, 7, expect, sErr));

  const int32_t lPairsBefore = lNumSeqPair;
  // A tree with the sequence names (blanks made safe).
  std::string sTree = "(((Human_one:0.1,Chimp:0.1):0.1,Gorilla:0.1):0.1,Orang:0.1,Gibbon:0.1);";
  std::vector<double> dist;
  double ttr = 2, alpha = 0;
  std::vector<std::string> args;
  ASSERT_TRUE(mMLComposite::EstimateGammaAlpha(seq, names, 5, L, ttr, true, sTree, false, dist, alpha, nullptr,
                                               sErr, FakeBaseml(0, &args)))
      << sErr;
  EXPECT_DOUBLE_EQ(alpha, expect);
  ASSERT_EQ(args.size(), 2u); // the program and its control file only
  EXPECT_EQ(lNumSeqPair, lPairsBefore);

  // No tree and no distances: composite F84 distances, the ratio, NJ.
  std::string sNJ;
  ttr = 2;
  ASSERT_TRUE(mMLComposite::EstimateGammaAlpha(seq, names, 5, L, ttr, false, sNJ, false, dist, alpha, nullptr, sErr,
                                               FakeBaseml(0)))
      << sErr;
  EXPECT_EQ(dist.size(), 10u);
  EXPECT_NE(ttr, 2.0);
  EXPECT_NE(sNJ.find("'Human one'"), std::string::npos) << sNJ; // the name as it is, quoted

  // A failed run: reported, the shape untouched.
  alpha = 0.77;
  EXPECT_FALSE(mMLComposite::EstimateGammaAlpha(seq, names, 5, L, ttr, true, sTree, false, dist, alpha, nullptr,
                                                sErr, FakeBaseml(1)));
  EXPECT_EQ(alpha, 0.77);
  EXPECT_NE(sErr.find("baseml"), std::string::npos);
  // A tree that does not name the sequences.
  std::string sBad = "((A,B),C,D,E);";
  EXPECT_FALSE(mMLComposite::EstimateGammaAlpha(seq, names, 5, L, ttr, true, sBad, false, dist, alpha, nullptr,
                                                sErr, FakeBaseml(0)));
  EXPECT_EQ(alpha, 0.77);
  EXPECT_THROW(mMLComposite::EstimateGammaAlphaOnTree(seq, {"S1", "S2", "S3", "S4", "S5"}, sTree, 2, FakeBaseml(1)),
               OrvakError);
}

TEST(GammaShapeRun, RealBasemlOnTheFixture) {
  if (!std::filesystem::exists("/usr/lib/paml/bin/baseml"))
    GTEST_SKIP() << "PAML's baseml is not installed";
  const auto seq = FixtureSeqs();
  const std::string sTree = Fixture("tree.txt").substr(Fixture("tree.txt").find('('));
  const double a = mMLComposite::EstimateGammaAlphaOnTree(seq, {"S1", "S2", "S3", "S4", "S5"}, sTree, 2.0);
  EXPECT_GT(a, 0);
  EXPECT_TRUE(std::isfinite(a));
}

} // namespace
