#include "comparative/mDiscrete.h"

#include "comparative/PairExp.h"

#include "ComparativeFixtures.h"
#include "TestSupport.h"
#include "platform/Progress.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

using namespace ComparativeFixtures;

namespace {

// The joint states of the pair (i, j) of binary8.fas (1-based characters).
std::vector<std::uint8_t> PairPattern(const Binary8 &d, int i, int j) {
  std::vector<std::uint8_t> p;
  for (const auto &s : d.sSeq)
    p.push_back(static_cast<std::uint8_t>(2 * (s[static_cast<std::size_t>(i - 1)] - '0') +
                                          (s[static_cast<std::size_t>(j - 1)] - '0')));
  return p;
}

// The rates4 and rates8 lines that follow a pair's line of the fixture.
std::vector<double> PagelRates(const std::string &sPairKey) {
  std::istringstream in(ReadText("pagel_fixtures.txt"));
  std::string line;
  std::vector<double> v;
  bool bIn = false;
  while (std::getline(in, line)) {
    if (line.rfind(sPairKey, 0) == 0) {
      bIn = true;
      continue;
    }
    if (!bIn)
      continue;
    if (line.rfind("  rates", 0) != 0)
      break;
    std::istringstream w(line.substr(9));
    double x;
    while (w >> x)
      v.push_back(x);
  }
  return v;
}

TEST(PairRateMatrix, EightRatesFillTheirCellsAndRowsSumToZero) {
  const auto Q = mDiscrete::FillQ({1, 2, 3, 4, 5, 6, 7, 8});
  EXPECT_EQ(Q[0 * 4 + 1], 1); // Alpha1: y 0->1 while x = 0
  EXPECT_EQ(Q[0 * 4 + 2], 2); // Beta1: x 0->1 while y = 0
  EXPECT_EQ(Q[1 * 4 + 0], 3);
  EXPECT_EQ(Q[2 * 4 + 0], 4);
  EXPECT_EQ(Q[2 * 4 + 3], 5);
  EXPECT_EQ(Q[1 * 4 + 3], 6);
  EXPECT_EQ(Q[3 * 4 + 2], 7);
  EXPECT_EQ(Q[3 * 4 + 1], 8);
  EXPECT_EQ(Q[0 * 4 + 3], 0); // never both at once
  EXPECT_EQ(Q[1 * 4 + 2], 0);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(Q[i * 4 + 0] + Q[i * 4 + 1] + Q[i * 4 + 2] + Q[i * 4 + 3], 0);
  const auto Q4 = mDiscrete::FillQ({1, 2, 3, 4});
  EXPECT_EQ(Q4[2 * 4 + 3], 1); // Alpha2 = Alpha
  EXPECT_EQ(Q4[3 * 4 + 1], 4); // Gamma2 = Gamma
}

// A state left at a rate of 6.5e-36 makes rows of Q of very different
// scale: the eigenvector routine then returns vectors that are not Q's
// although they look well conditioned, and the spectral form gave P
// entries far above 1 (a "likelihood" of +0.75 for this pair). Against
// scipy's expm (pair_expm.py).
TEST(PairExponential, RowsOfVeryDifferentScaleMatchExpm) {
  const auto rates = FixtureNumbers("pair_expm.txt", "rates");
  ASSERT_EQ(rates.size(), 8u);
  PairExp e;
  std::string sMsg;
  ASSERT_TRUE(e.SetGeneral(mDiscrete::FillQ(rates), sMsg)) << sMsg;
  for (const char *t : {"0.05", "0.3", "2"}) {
    const auto r = FixtureNumbers("pair_expm.txt", std::string("P ") + t + " ");
    ASSERT_EQ(r.size(), 16u) << t;
    double P[16];
    e.At(std::stod(t), P);
    for (int k = 0; k < 16; ++k)
      EXPECT_NEAR(P[k], r[static_cast<std::size_t>(k)], 1e-12) << t << " " << k;
  }
  const auto d = ReadBinary8();
  auto root = Tree8();
  const auto pat = PairPattern(d, 1, 4);
  std::array<double, 4> pi{};
  for (auto x : pat)
    pi[x] += 1.0 / 8;
  EXPECT_NEAR(mDiscrete::PatternLnL(*root, d.sName, pat, rates, pi), FixtureNumbers("pair_expm.txt", "lnL")[0], 1e-9);
}

// The independent model is the product of two two-state processes, so its
// likelihood of a pair can be checked against the two-state formula by
// hand on a cherry: P(x) P(y) per branch.
TEST(PairLikelihood, IndependentModelFactorsOnACherry) {
  auto root = Tree("(a:0.3,b:0.7);");
  const std::vector<std::string> names{"a", "b"};
  const double al = 0.4, be = 1.1, de = 0.9, ga = 0.5; // y: 0->1 al, 1->0 de; x: 0->1 be, 1->0 ga
  auto p2 = [](double up, double down, double t, int i, int j) {
    const double e = std::exp(-(up + down) * t);
    const double p00 = (up * e + down) / (up + down), p11 = (down * e + up) / (up + down);
    return i == 0 ? (j == 0 ? p00 : 1 - p00) : (j == 1 ? p11 : 1 - p11);
  };
  const std::array<double, 4> pi{0.1, 0.2, 0.3, 0.4};
  // a = (x 1, y 0) = state 2, b = (x 0, y 1) = state 1
  double L = 0;
  for (int s = 0; s < 4; ++s) {
    const int x = s / 2, y = s % 2;
    L += pi[static_cast<std::size_t>(s)] * p2(be, ga, 0.3, x, 1) * p2(al, de, 0.3, y, 0) * p2(be, ga, 0.7, x, 0) *
         p2(al, de, 0.7, y, 1);
  }
  EXPECT_NEAR(mDiscrete::PatternLnL(*root, names, {2, 1}, {al, be, de, ga}, pi), std::log(L), 1e-10);
  EXPECT_NEAR(mDiscrete::PatternLnL(*root, names, {2, 1}, {al, be, de, ga, al, be, de, ga}, pi), std::log(L),
              1e-10);
}

// A branch of length 0 passes its child's vector on unchanged.
TEST(PairLikelihood, ZeroBranchIsIdentity) {
  auto root = Tree("((a:0,b:0.5):0,c:0.5);");
  auto root2 = Tree("((a:0,b:0.5):0.0000000001,c:0.5);");
  const std::vector<double> r{0.3, 0.2, 0.5, 0.7, 1.1, 0.4, 0.6, 0.9};
  const std::array<double, 4> pi{0.25, 0.25, 0.25, 0.25};
  EXPECT_NEAR(mDiscrete::PatternLnL(*root, {"a", "b", "c"}, {0, 3, 1}, r, pi),
              mDiscrete::PatternLnL(*root2, {"a", "b", "c"}, {0, 3, 1}, r, pi), 1e-8);
}

// Against phytools::fitPagel with the same root frequencies. R bounds the
// rates at 50, so pairs where it stopped at that bound are left out;
// elsewhere both searches should reach the same maximum. The eight-rate
// surface is flat along several rates, so the search here may also climb
// higher than R's.
TEST(PairModels, MatchFitPagel) {
  Random::Seed(20261215);
  const auto d = ReadBinary8();
  auto root = Tree8();
  // Pair (1,2) ends on a lower hill from the fixed start; in (2,5) two of
  // the four rates are 0 at the maximum.
  const int pairs[][2] = {{1, 2}, {2, 5}};
  std::vector<std::vector<std::uint8_t>> pat(8);
  for (const auto &pr : pairs) {
    const auto p = PairPattern(d, pr[0], pr[1]);
    for (std::size_t o = 0; o < 8; ++o)
      pat[o].push_back(p[o]);
  }
  std::vector<std::array<double, 4>> r4, fr;
  std::vector<std::array<double, 8>> r8;
  std::vector<double> l4, l8;
  NullProgress prog;
  ASSERT_TRUE(mDiscrete::FitPairModels(pat, d.sName, 8, 2, *root, r4, r8, fr, l4, l8, prog));
  for (std::size_t k = 0; k < 2; ++k) {
    const std::string key = "pair " + std::to_string(pairs[k][0]) + " " + std::to_string(pairs[k][1]) + " ";
    const auto r = FixtureNumbers("pagel_fixtures.txt", key);
    ASSERT_EQ(r.size(), 2u) << key; // lnL4 lnL8
    EXPECT_NEAR(l4[k], r[0], 1e-3) << key;
    EXPECT_GE(l8[k], r[1] - 1e-3) << key;
    EXPECT_GE(l8[k], l4[k]) << key;
    // The likelihood itself, at R's estimates (printed to 6 decimals).
    const auto rr = PagelRates(key);
    ASSERT_EQ(rr.size(), 12u) << key;
    const std::vector<double> q4(rr.begin(), rr.begin() + 4), q8(rr.begin() + 4, rr.end());
    const auto pk = PairPattern(d, pairs[k][0], pairs[k][1]);
    EXPECT_NEAR(mDiscrete::PatternLnL(*root, d.sName, pk, q4, fr[k]), r[0], 1e-4) << key;
    EXPECT_NEAR(mDiscrete::PatternLnL(*root, d.sName, pk, q8, fr[k]), r[1], 1e-4) << key;
    double s = 0;
    for (double f : fr[k])
      s += f;
    EXPECT_NEAR(s, 1, 1e-15);
  }
}

// Both surfaces have many hills whose tops differ by thousandths of a
// unit. The fit used to end on the top its path happened to reach, so the
// seed of the simplex's stand-ins for negative rates (as another build's
// rounding) moved lnL8 of pair (4,5) between fitPagel's top and one 0.02
// below it; and on pair (2,4) fitPagel itself stops on a lower four-rate
// hill, 0.09 below the top that R's likelihood reaches from the program's
// rates ("higher" in the fixture). Every seed now gives the same tops.
TEST(PairModels, EverySeedReachesTheSameTops) {
  const auto d = ReadBinary8();
  auto root = Tree8();
  const int pairs[][2] = {{4, 5}, {2, 4}};
  std::vector<std::vector<std::uint8_t>> pat(8);
  for (const auto &pr : pairs) {
    const auto p = PairPattern(d, pr[0], pr[1]);
    for (std::size_t o = 0; o < 8; ++o)
      pat[o].push_back(p[o]);
  }
  const auto r45 = FixtureNumbers("pagel_fixtures.txt", "pair 4 5 ");  // lnL4 lnL8
  const auto r24 = FixtureNumbers("pagel_fixtures.txt", "pair 2 4 ");  // lnL4 lnL8
  const auto h24 = FixtureNumbers("pagel_fixtures.txt", "higher 2 4 "); // lnL4
  ASSERT_EQ(r45.size(), 2u);
  ASSERT_EQ(r24.size(), 2u);
  ASSERT_EQ(h24.size(), 1u);
  std::vector<double> first;
  for (std::uint64_t seed : {1u, 2u}) {
    SCOPED_TRACE(seed);
    Random::Seed(seed);
    std::vector<std::array<double, 4>> r4, fr;
    std::vector<std::array<double, 8>> r8;
    std::vector<double> l4, l8;
    NullProgress prog;
    ASSERT_TRUE(mDiscrete::FitPairModels(pat, d.sName, 8, 2, *root, r4, r8, fr, l4, l8, prog));
    EXPECT_NEAR(l8[0], r45[1], 1e-6);
    EXPECT_NEAR(l4[0], r45[0], 1e-6);
    EXPECT_NEAR(l4[1], h24[0], 1e-6);
    EXPECT_GT(l4[1], r24[0] + 0.08);
    EXPECT_GE(l8[1], r24[1]);
    const std::vector<double> all{l8[0], l4[0], l8[1], l4[1]};
    if (first.empty())
      first = all;
    for (std::size_t k = 0; k < all.size(); ++k)
      EXPECT_NEAR(all[k], first[k], 1e-6) << k;
  }
}

TEST(PairModels, IdenticalPatternsShareTheirFitAndConstantPatternHasOneFrequency) {
  Random::Seed(7);
  auto root = Tree("((a:0.2,b:0.3):0.1,(c:0.25,d:0.15):0.2);");
  // Pairs 0 and 2 have the same pattern; pair 1 is constant (all state 3).
  std::vector<std::vector<std::uint8_t>> pat{{0, 3, 0}, {1, 3, 1}, {2, 3, 2}, {3, 3, 3}};
  std::vector<std::array<double, 4>> r4, fr;
  std::vector<std::array<double, 8>> r8;
  std::vector<double> l4, l8;
  NullProgress prog;
  mDiscrete::FitPairModels(pat, {"a", "b", "c", "d"}, 4, 3, *root, r4, r8, fr, l4, l8, prog);
  EXPECT_EQ(r8[0], r8[2]);
  EXPECT_EQ(r4[0], r4[2]);
  EXPECT_EQ(l8[0], l8[2]);
  EXPECT_EQ(fr[1], (std::array<double, 4>{0, 0, 0, 1}));
  EXPECT_EQ(fr[0], (std::array<double, 4>{0.25, 0.25, 0.25, 0.25}));
  EXPECT_EQ(prog.lValue, 0);
}

TEST(PairModels, FaultsRaise) {
  auto root = Tree("((a:0.2,b:0.3):0.1,c:0.25);");
  std::vector<std::array<double, 4>> r4, fr;
  std::vector<std::array<double, 8>> r8;
  std::vector<double> l4, l8;
  NullProgress prog;
  EXPECT_EQ(TestSupport::ErrNum([&] {
              mDiscrete::FitPairModels({{0}, {4}, {1}}, {"a", "b", "c"}, 3, 1, *root, r4, r8, fr, l4, l8, prog);
            }),
            ErrHandler::errSubscript);
  EXPECT_EQ(TestSupport::ErrNum([&] {
              mDiscrete::FitPairModels({{0}, {1}, {1}}, {"a", "a", "c"}, 3, 1, *root, r4, r8, fr, l4, l8, prog);
            }),
            457);
  // Sister tips on branches of length 0 in different joint states: no
  // rates give the pair a likelihood above 0.
  auto flat = Tree("((a:0,b:0):0.1,c:0.25);");
  EXPECT_EQ(TestSupport::ErrNum([&] {
              mDiscrete::FitPairModels({{0}, {3}, {1}}, {"a", "b", "c"}, 3, 1, *flat, r4, r8, fr, l4, l8, prog);
            }),
            5);
  EXPECT_EQ(TestSupport::ErrNum([&] {
              mDiscrete::PatternLnL(*flat, {"a", "b", "c"}, {0, 3, 1}, {1, 1, 1, 1}, {0.25, 0.25, 0.25, 0.25});
            }),
            5);
}

} // namespace

// Pairs of characters on the 28-tip sunfish tree whose eight-rate top lies
// in a small basin, with rates at 0 and far above 100 / T (up to the
// bound, which that tree's shortest branch puts near 40,000 / T); R's
// climbs from 200 random starts reached it from as few as two of them
// (sunfish_pairs.R). The search from spread starts alone ended on lower
// hills, 0.01 to 0.18 units below: 0.13 and 0.18 on the pairs 2 and 4 taken
// here.
TEST(PairModels, EightRateFitReachesTopsInSmallBasins) {
  Random::Seed(3);
  const auto d = ReadBinary("sunfish_pairs.fas");
  auto root = Tree(ReadText("sunfish.nwk"));
  ASSERT_TRUE(root);
  const std::size_t which[] = {2, 4}, nPair = 2, n = d.sName.size();
  std::vector<std::vector<std::uint8_t>> pat(n);
  for (std::size_t o = 0; o < n; ++o)
    for (std::size_t k : which)
      pat[o].push_back(
          static_cast<std::uint8_t>(2 * (d.sSeq[o][2 * k - 2] - '0') + (d.sSeq[o][2 * k - 1] - '0')));
  std::vector<std::array<double, 4>> r4, fr;
  std::vector<std::array<double, 8>> r8;
  std::vector<double> l4, l8;
  NullProgress prog;
  ASSERT_TRUE(mDiscrete::FitPairModels(pat, d.sName, static_cast<int32_t>(n), static_cast<int32_t>(nPair), *root, r4,
                                       r8, fr, l4, l8, prog));
  for (std::size_t k = 0; k < nPair; ++k) {
    const std::string key = "pair " + std::to_string(which[k]) + " ";
    const auto r = FixtureNumbers("sunfish_pairs.txt", key); // lnL4 lnL8 hits4 hits8
    ASSERT_GE(r.size(), 2u) << key;
    EXPECT_GE(l8[k], r[1] - 1e-5) << key;
    EXPECT_LE(l8[k], r[1] + 1e-4) << key;
    EXPECT_NEAR(l4[k], r[0], 1e-5) << key;
    EXPECT_GE(l8[k], l4[k]) << key;
    // The value reported belongs to the rates reported.
    std::vector<std::uint8_t> pk(n);
    for (std::size_t o = 0; o < n; ++o)
      pk[o] = pat[o][k];
    EXPECT_NEAR(mDiscrete::PatternLnL(*root, d.sName, pk, std::vector<double>(r8[k].begin(), r8[k].end()), fr[k]),
                l8[k], 1e-9)
        << key;
  }
}
