#include "comparative/Likelihood.h"
#include "comparative/PruneTree.h"

#include "ComparativeFixtures.h"
#include "TestSupport.h"
#include "platform/Progress.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

using namespace ComparativeFixtures;

namespace {

TEST(BinaryTransition, RowsSumToOneAndOneRateIsSymmetric) {
  double P[2][2];
  Likelihood::TransProb2Param(0.3, 0.7, 0.5, P);
  const double e = std::exp(-0.5);
  EXPECT_NEAR(P[0][0], (0.3 * e + 0.7) / 1.0, 1e-15);
  EXPECT_NEAR(P[1][1], (0.7 * e + 0.3) / 1.0, 1e-15);
  EXPECT_NEAR(P[0][0] + P[0][1], 1, 1e-15);
  EXPECT_NEAR(P[1][0] + P[1][1], 1, 1e-15);
  Likelihood::TransProb2Param(0.4, 0.4, 2.0, P);
  EXPECT_NEAR(P[0][0], (1 + std::exp(-1.6)) / 2, 1e-15);
  EXPECT_DOUBLE_EQ(P[0][1], P[1][0]);
  Likelihood::TransProb2Param(0, 0, 3.0, P); // no change possible
  EXPECT_EQ(P[0][0], 1);
  EXPECT_EQ(P[0][1], 0);
}

TEST(BinaryRecoding, FirstSymbolIsZeroLastIsOne) {
  const std::vector<std::string> s{"0011", "0101", "0110"};
  auto m = Likelihood::RecodeStates(s, 3, 4, "01");
  EXPECT_EQ(m[1], (std::vector<std::uint8_t>{0, 1, 0, 1}));
  m = Likelihood::RecodeStates(s, 3, 4, "10");
  EXPECT_EQ(m[1], (std::vector<std::uint8_t>{1, 0, 1, 0}));
  // Gaps and missing values are tips of either state; any other character
  // keeps its byte value, which the fits refuse.
  m = Likelihood::RecodeStates({"0-?NA"}, 1, 5, "0");
  EXPECT_EQ(m[0], (std::vector<std::uint8_t>{0, PruneTree::kAnyState, PruneTree::kAnyState, PruneTree::kAnyState,
                                             static_cast<std::uint8_t>('A')}));
}

// The fit of each character alone takes no tip of unknown state (its
// callers refuse such data first); it says where the first one is.
TEST(BinarySiteFit, RefusesAGapOrMissingValueByName) {
  auto root = Tree8();
  ASSERT_TRUE(root);
  auto d = ReadBinary8();
  d.sSeq[2][6] = '?';
  const auto m = Likelihood::RecodeStates(d.sSeq, 8, 12, "01");
  NullProgress prog;
  std::vector<double> a, b, lnL;
  std::vector<std::vector<double>> freq;
  try {
    Likelihood::GetLnL2ParamBySite(m, d.sName, 8, 12, *root, a, b, lnL, freq, prog);
    ADD_FAILURE() << "fitted";
  } catch (const OrvakError &e) {
    EXPECT_EQ(e.Description, "Sequence C has a gap or missing value at site 7; each character needs a state here.");
  }
}

TEST(BinaryJointFit, MatchesPhytoolsWithObservedRootFrequencies) {
  const auto d = ReadBinary8();
  auto root = Tree8();
  ASSERT_TRUE(root);
  NullProgress prog;
  double a = 0, b = 0, lnL = 0;
  int32_t nPat = 0;
  std::vector<int32_t> freq;
  std::vector<double> patLnL;
  ASSERT_TRUE(Likelihood::GetLnL2Param(d.sSeq, d.sName, 8, 12, "01", *root, a, b, nPat, freq, patLnL, lnL, prog));
  const auto r2 = FixtureNumbers("binary_fixtures.txt", "joint2");
  ASSERT_EQ(r2.size(), 3u);
  // The simplex stops when its values agree to a variance of 1e-10.
  EXPECT_NEAR(a, r2[0], 2e-3);
  EXPECT_NEAR(b, r2[1], 2e-3);
  EXPECT_NEAR(lnL, r2[2], 1e-5);
  int32_t nSites = 0;
  double sum = 0;
  for (int32_t k = 0; k < nPat; ++k) {
    nSites += freq[static_cast<std::size_t>(k)];
    sum += freq[static_cast<std::size_t>(k)] * patLnL[static_cast<std::size_t>(k)];
  }
  EXPECT_EQ(nSites, 12);
  EXPECT_NEAR(sum, lnL, 1e-9);

  double a1 = 0;
  ASSERT_TRUE(Likelihood::GetLnL1Param(d.sSeq, d.sName, 8, 12, "01", *root, a1, nPat, freq, patLnL, lnL, prog));
  const auto r1 = FixtureNumbers("binary_fixtures.txt", "joint1");
  ASSERT_EQ(r1.size(), 2u);
  EXPECT_NEAR(a1, r1[0], 1e-5);
  EXPECT_NEAR(lnL, r1[1], 1e-8);
}

// Two cherries of very short branches on long stems, with unrelated
// states at the tips: the best common rate lies far beyond the first
// bracketing step, which alone would leave the fit at lnL -151.1; the
// bracketing goes on until it encloses the best rate. Rates stop at the
// saturation bound, 100 / the shortest branch.
TEST(BinaryJointFit, OneRateFitFindsARateFarBeyondTheFirstStep) {
  std::mt19937 g(3);
  std::vector<std::string> s(4, std::string(30, '0'));
  for (auto &x : s)
    for (auto &c : x)
      c = (g() % 2) ? '1' : '0';
  auto root = Tree("((a:0.001,b:0.002):0.5,(c:0.0015,d:0.001):0.02);");
  NullProgress prog;
  double a = 0, lnL = 0;
  int32_t nPat = 0;
  std::vector<int32_t> freq;
  std::vector<double> patLnL;
  Likelihood::GetLnL1Param(s, {"a", "b", "c", "d"}, 4, 30, "01", *root, a, nPat, freq, patLnL, lnL, prog);
  EXPECT_GT(lnL, -84);
  EXPECT_GT(a, 100);
  EXPECT_LE(a, 1e5);
}

TEST(BinaryJointFit, PatternsCountedInOrderOfFirstOccurrence) {
  auto root = Tree("((s1:0.1,s2:0.2):0.1,s3:0.3);");
  NullProgress prog;
  double a = 0, b = 0, lnL = 0;
  int32_t nPat = 0;
  std::vector<int32_t> freq;
  std::vector<double> patLnL;
  Likelihood::GetLnL2Param({"00110", "01010", "01100"}, {"s1", "s2", "s3"}, 3, 5, "01", *root, a, b, nPat, freq,
                           patLnL, lnL, prog);
  EXPECT_EQ(nPat, 4);
  EXPECT_EQ(freq.size(), 5u);
  EXPECT_EQ(freq[0], 2); // sites 1 and 5 are both 000
  EXPECT_EQ(freq[1], 1);
}

TEST(BinaryJointFit, FaultsRaise) {
  auto root = Tree("((s1:0.1,s2:0.2):0.1,s3:0.3);");
  NullProgress prog;
  double a = 0, b = 0, lnL = 0;
  int32_t nPat = 0;
  std::vector<int32_t> freq;
  std::vector<double> patLnL;
  auto run = [&](std::vector<std::string> seq, std::vector<std::string> names, MyNode &r) {
    return TestSupport::ErrNum([&] {
      Likelihood::GetLnL2Param(seq, names, 3, 3, "01", r, a, b, nPat, freq, patLnL, lnL, prog);
    });
  };
  // A third symbol raises; a gap is a tip of either state.
  EXPECT_EQ(run({"01A", "011", "001"}, {"s1", "s2", "s3"}, *root), ErrHandler::errSubscript);
  EXPECT_EQ(run({"01-", "011", "001"}, {"s1", "s2", "s3"}, *root), 0);
  EXPECT_EQ(run({"?-N", "-?N", "N-?"}, {"s1", "s2", "s3"}, *root), ErrHandler::errDivisionByZero); // no state
  EXPECT_EQ(run({"010", "011", "001"}, {"s1", "s1", "s3"}, *root), 457);
  auto flat = Tree("((s1:0,s2:0):0,s3:0);");
  EXPECT_EQ(run({"010", "011", "001"}, {"s1", "s2", "s3"}, *flat), ErrHandler::errDivisionByZero);
}

// Each site fitted alone with its own frequencies at the root, against
// phytools::fitMk (ARD). Sites whose optimum lies on a bound of the rates
// (a rate of 0, or R's upper bound) are compared by lnL only.
TEST(BinarySiteFit, MatchesPhytoolsPerSite) {
  const auto d = ReadBinary8();
  auto root = Tree8();
  const auto m = Likelihood::RecodeStates(d.sSeq, 8, 12, "01");
  NullProgress prog;
  std::vector<double> a, b, lnL;
  std::vector<std::vector<double>> freq;
  ASSERT_TRUE(Likelihood::GetLnL2ParamBySite(m, d.sName, 8, 12, *root, a, b, lnL, freq, prog));
  for (int j = 1; j <= 12; ++j) {
    const auto r = FixtureNumbers("binary_fixtures.txt", "site " + std::to_string(j) + " ");
    ASSERT_EQ(r.size(), 4u) << j;
    const std::size_t k = static_cast<std::size_t>(j - 1);
    EXPECT_NEAR(freq[k][0], r[3], 1e-12) << j;
    const bool bBound = r[0] == 0 || r[1] == 0 || r[0] >= 49.99 || r[1] >= 49.99;
    // Also where the maximum lies at a rate of 0 (sites 2, 5, 7).
    EXPECT_NEAR(lnL[k], r[2], 2e-5) << j;
    if (!bBound) {
      EXPECT_NEAR(a[k], r[0], 2e-2 * r[0]) << j;
      EXPECT_NEAR(b[k], r[1], 2e-2 * r[1]) << j;
    }
  }
  // Sites 1 and 9 are the same column: one fit serves both.
  EXPECT_EQ(a[0], a[8]);
  EXPECT_EQ(lnL[0], lnL[8]);
}

// Phytools' sunfish tree with three binary characters (sunfish_fixtures.R;
// state 0 is "1", the first species' symbol). Gape width above its median
// (character 2) has two hills: the fit ended on the lower one, at a rate
// of 0 (lnL -14.03056, where fitMk from its default start ends too), while
// the top lies at rates 5.55524 and 6.44666 (lnL -13.91469).
TEST(BinarySiteFit, SunfishCharactersReachTheirHighestHill) {
  const auto d = ReadBinary("sunfish_binary.fas");
  auto root = Tree(ReadText("sunfish.nwk"));
  ASSERT_TRUE(root);
  const int32_t n = static_cast<int32_t>(d.sName.size());
  ASSERT_EQ(n, 28);
  const auto m = Likelihood::RecodeStates(d.sSeq, n, 3, "10");
  NullProgress prog;
  std::vector<double> a, b, lnL;
  std::vector<std::vector<double>> freq;
  ASSERT_TRUE(Likelihood::GetLnL2ParamBySite(m, d.sName, n, 3, *root, a, b, lnL, freq, prog));
  EXPECT_EQ(FixtureNumbers("sunfish_fixtures.txt", "fitMk char 2 q.init 1 ").at(2), -14.03055844);
  for (int j = 1; j <= 3; ++j) {
    const auto r = FixtureNumbers("sunfish_fixtures.txt", "char " + std::to_string(j) + " ");
    ASSERT_EQ(r.size(), 6u) << j;
    const std::size_t k = static_cast<std::size_t>(j - 1);
    EXPECT_NEAR(lnL[k], r[2], 1e-6) << j;
    EXPECT_NEAR(freq[k][0], r[3], 1e-8) << j;
    if (j < 3) { // character 3's top is the plateau of saturated branches
      EXPECT_NEAR(a[k], r[0], 1e-4 * r[0]) << j;
      EXPECT_NEAR(b[k], r[1], 1e-4 * r[1]) << j;
    }
  }
}

// Characters whose two-rate top the search reaches only through the half-
// decade points of its grid (with the grid cut to whole decades the fits
// ended 0.015 and 0.0024 lower), and two whose top is a low hill on a
// ridge that rises to the plateau of saturated rates (the fits ended on
// the plateau, 0.0017 and 0.00016 lower): each against the best of many
// climbs in R (grid_hills.R).
TEST(BinarySiteFit, HillsTheGridFindsAreTheirTops) {
  std::istringstream in(ReadText("grid_hills.txt"));
  int cases = 0;
  for (std::string sTree, sStates; in >> sTree >> sStates;) {
    std::string rest;
    std::getline(in, rest);
    const auto r = FixtureNumbers("grid_hills.txt", sTree + " " + sStates + " ");
    ASSERT_EQ(r.size(), 3u) << sStates; // alpha beta lnL
    const auto d = ReadBinary(sTree == "tree8" ? "binary8.fas" : "sunfish_binary.fas");
    auto root = Tree(ReadText(sTree + ".nwk"));
    ASSERT_TRUE(root);
    const auto n = static_cast<int32_t>(d.sName.size());
    ASSERT_EQ(sStates.size(), d.sName.size());
    std::vector<std::vector<std::uint8_t>> m;
    for (char c : sStates)
      m.push_back({static_cast<std::uint8_t>(c - '0')});
    NullProgress prog;
    std::vector<double> a, b, lnL;
    std::vector<std::vector<double>> freq;
    ASSERT_TRUE(Likelihood::GetLnL2ParamBySite(m, d.sName, n, 1, *root, a, b, lnL, freq, prog));
    EXPECT_NEAR(lnL[0], r[2], 1e-7) << sTree << " " << sStates;
    EXPECT_NEAR(a[0], r[0], 1e-3 * r[0]) << sTree << " " << sStates;
    EXPECT_NEAR(b[0], r[1], 1e-3 * r[1]) << sTree << " " << sStates;
    ++cases;
  }
  EXPECT_EQ(cases, 4);
}

// The joint fits over the three sunfish characters, and a character whose
// one-rate curve has a hill near 13 below the plateau of saturated
// branches (lnL 28 ln(1/2), reached at the bound): the one-rate fit ended
// on that hill, at lnL -19.42606.
TEST(BinaryJointFit, SunfishFitsReachTheirHighestHill) {
  auto root = Tree(ReadText("sunfish.nwk"));
  ASSERT_TRUE(root);
  NullProgress prog;
  double a = 0, b = 0, lnL = 0;
  int32_t nPat = 0;
  std::vector<int32_t> freq;
  std::vector<double> patLnL;
  const auto d = ReadBinary("sunfish_binary.fas");
  ASSERT_TRUE(Likelihood::GetLnL2Param(d.sSeq, d.sName, 28, 3, "10", *root, a, b, nPat, freq, patLnL, lnL, prog));
  const auto r2 = FixtureNumbers("sunfish_fixtures.txt", "joint2");
  ASSERT_EQ(r2.size(), 3u);
  EXPECT_NEAR(a, r2[0], 1e-4 * r2[0]);
  EXPECT_NEAR(b, r2[1], 1e-4 * r2[1]);
  EXPECT_NEAR(lnL, r2[2], 1e-7);
  ASSERT_TRUE(Likelihood::GetLnL1Param(d.sSeq, d.sName, 28, 3, "10", *root, a, nPat, freq, patLnL, lnL, prog));
  const auto r1 = FixtureNumbers("sunfish_fixtures.txt", "joint1");
  EXPECT_NEAR(a, r1.at(0), 1e-5 * r1.at(0));
  EXPECT_NEAR(lnL, r1.at(1), 1e-8);
  // Gape width alone, with its frequencies at the root: its two-rate top.
  std::vector<std::string> gape;
  for (const std::string &q : d.sSeq)
    gape.push_back(q.substr(1, 1));
  ASSERT_TRUE(Likelihood::GetLnL2Param(gape, d.sName, 28, 1, "10", *root, a, b, nPat, freq, patLnL, lnL, prog));
  const auto r = FixtureNumbers("sunfish_fixtures.txt", "char 2 ");
  EXPECT_NEAR(lnL, r.at(2), 1e-7);
  EXPECT_NEAR(a, r.at(0), 1e-4 * r.at(0));
  EXPECT_NEAR(b, r.at(1), 1e-4 * r.at(1));

  const auto h = ReadBinary("sunfish_hill.fas");
  auto character = [&](std::size_t j) {
    std::vector<std::string> v;
    for (const std::string &q : h.sSeq)
      v.push_back(q.substr(j, 1));
    return v;
  };
  const auto rh = FixtureNumbers("sunfish_fixtures.txt", "hill one-rate lower");
  ASSERT_EQ(rh.size(), 5u);
  ASSERT_LT(rh[1], rh[4] - 0.01); // the lower hill (R) lies below the plateau
  ASSERT_TRUE(Likelihood::GetLnL1Param(character(0), h.sName, 28, 1, "01", *root, a, nPat, freq, patLnL, lnL, prog));
  EXPECT_NEAR(lnL, rh[4], 1e-6);
  EXPECT_GT(a, 100 * rh[0]); // on the plateau, far above the hill
  // The second character's two-rate fit ended on a lower hill (lnL
  // -19.1214).
  ASSERT_TRUE(Likelihood::GetLnL2Param(character(1), h.sName, 28, 1, "01", *root, a, b, nPat, freq, patLnL, lnL, prog));
  const auto r2h = FixtureNumbers("sunfish_fixtures.txt", "hill2 two-rate");
  ASSERT_EQ(r2h.size(), 3u);
  EXPECT_NEAR(lnL, r2h[2], 1e-7);
  EXPECT_NEAR(a, r2h[0], 1e-4 * r2h[0]);
  EXPECT_NEAR(b, r2h[1], 1e-4 * r2h[1]);
}

} // namespace
