// Palindrome finders, profiles and distances. The counts and distances of
// palindrome_cases.txt come from a brute-force count of every window
// (tests/data/othertrees/palindrome_oracle.py).
#include "othertrees/Palindrome.h"
#include "platform/Progress.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

using namespace Palindrome;

namespace {

struct Oracle {
  PalinOptions opt;
  std::vector<std::string> seqs;
  std::map<std::string, std::vector<int>> counts;
  std::vector<double> meanAbs, meanSqr;
};

Oracle ReadOracle() {
  Oracle o;
  std::ifstream cases(std::string(ORVAK_TEST_DATA) + "/othertrees/palindrome_cases.txt");
  std::string line;
  bool bHead = true;
  while (std::getline(cases, line)) {
    if (line.empty() || line[0] == '#')
      continue;
    std::istringstream is(line);
    if (bHead) {
      is >> o.opt.MinPalinLen >> o.opt.MaxPalinLen >> o.opt.MinStemLen >> o.opt.MaxLoopLen;
      bHead = false;
    } else {
      o.seqs.push_back(line);
    }
  }
  std::ifstream exp(std::string(ORVAK_TEST_DATA) + "/othertrees/palindrome_expected.txt");
  while (std::getline(exp, line)) {
    std::istringstream is(line);
    std::string tag;
    is >> tag;
    if (tag == "count") {
      std::string key;
      is >> key;
      int c = 0;
      while (is >> c)
        o.counts[key].push_back(c);
    } else if (tag == "dist") {
      int j = 0, k = 0;
      double a = 0, s = 0;
      is >> j >> k >> a >> s;
      o.meanAbs.push_back(a);
      o.meanSqr.push_back(s);
    }
  }
  return o;
}

std::map<std::string, std::vector<int>> Tally(const Oracle &o) {
  std::map<std::string, std::vector<int>> t;
  for (std::size_t i = 0; i < o.seqs.size(); ++i) {
    std::vector<std::string> keys, more;
    std::vector<std::int32_t> start, loops;
    FindFullPalin(o.seqs[i], o.opt.MinPalinLen, o.opt.MaxPalinLen, keys, start);
    FindStemLoopPalin(o.seqs[i], o.opt.MinStemLen, o.opt.MaxLoopLen, o.opt.MaxPalinLen, more, start, loops);
    keys.insert(keys.end(), more.begin(), more.end());
    for (const auto &k : keys) {
      auto &v = t[k];
      v.resize(o.seqs.size(), 0);
      ++v[i];
    }
  }
  return t;
}

std::vector<std::string> Full(const std::string &s, int mn, int mx) {
  std::vector<std::string> keys;
  std::vector<std::int32_t> start;
  FindFullPalin(s, mn, mx, keys, start);
  return keys;
}

} // namespace

TEST(PalindromeOracle, CountsMatchBruteForce) {
  const Oracle o = ReadOracle();
  ASSERT_EQ(o.seqs.size(), 4u);
  ASSERT_FALSE(o.counts.empty());
  EXPECT_EQ(Tally(o), o.counts);
}

TEST(PalindromeOracle, DistancesMatchBruteForce) {
  Oracle o = ReadOracle();
  for (std::int32_t kind : {kMeanAbs, kMeanSqr}) {
    o.opt.iDistKind = kind;
    std::vector<std::vector<double>> D;
    std::string sOut = "untouched";
    GetPalinDistMat(o.seqs, 4, o.opt, D, sOut, nullptr);
    ASSERT_EQ(D.size(), 1u);
    const auto &want = kind == kMeanAbs ? o.meanAbs : o.meanSqr;
    ASSERT_EQ(D[0].size(), want.size());
    for (std::size_t p = 0; p < want.size(); ++p)
      EXPECT_NEAR(D[0][p], want[p], 1e-12 * std::max(1.0, want[p])) << "pair " << p;
    // Without the raw-count table sOut stays as the caller left it.
    EXPECT_EQ(sOut, "untouched");
  }
}

TEST(PalindromeFinder, CentreAndAmbiguityRules) {
  // The centre of an odd window is not checked; N pairs with nothing.
  EXPECT_EQ(Full("AAGUU", 5, 5), (std::vector<std::string>{"AAGUU"}));
  EXPECT_EQ(Full("AANUU", 5, 5), (std::vector<std::string>{"AANUU"}));
  EXPECT_TRUE(Full("ANGNU", 5, 5).empty());
  EXPECT_TRUE(Full("A-GAU", 5, 5).empty());
  EXPECT_EQ(Full("AA-UU", 4, 4), (std::vector<std::string>{"AA-UU"})); // a gap at the centre
  // Ambiguity codes pair with their complements: R-Y, K-M, W-W, S-S.
  EXPECT_EQ(Full("RKWWMY", 6, 6).size(), 1u);
  EXPECT_TRUE(Full("RKWSMY", 6, 6).empty()); // W pairs with W only
}

TEST(PalindromeFinder, DnaWithTPairsAsRnaWithU) {
  EXPECT_EQ(Full("CGAATTCG", 6, 8), (std::vector<std::string>{"GAATTC", "CGAATTCG"}));
  EXPECT_EQ(Full("CGAAUUCG", 6, 8), (std::vector<std::string>{"GAAUUC", "CGAAUUCG"}));
  // The same distances for the DNA and the RNA spelling.
  PalinOptions opt;
  opt.MinPalinLen = 6;
  opt.MaxPalinLen = 8;
  opt.MinStemLen = 3;
  opt.MaxLoopLen = 4;
  std::vector<std::vector<double>> dDna, dRna;
  std::string sOut;
  GetPalinDistMat({"GAATTCAAGCTTACGT", "GGATCCTTAAGCGCAT"}, 2, opt, dDna, sOut, nullptr);
  GetPalinDistMat({"GAAUUCAAGCUUACGU", "GGAUCCUUAAGCGCAU"}, 2, opt, dRna, sOut, nullptr);
  EXPECT_EQ(dDna, dRna);
}

TEST(PalindromeFinder, FirstExtensionIsAlwaysTried) {
  // With minimum = maximum = 11: two seeds of 11 and one of 12, each
  // extended once (to 13 and 14) although 11 is the maximum.
  const std::string s = "AAAAAAAUUUUUUU";
  std::map<std::size_t, int> lengths;
  for (const auto &k : Full(s, 11, 11))
    ++lengths[k.size()];
  EXPECT_EQ(lengths, (std::map<std::size_t, int>{{11, 2}, {12, 1}, {13, 2}, {14, 1}}));
  // Extensions reach both ends of the sequence.
  const auto keys = Full("GAAUUC", 4, 4);
  EXPECT_EQ(std::count(keys.begin(), keys.end(), std::string("GAAUUC")), 1);
}

TEST(PalindromeFinder, StemLoopLongerThanMaximumIsRecordedAndExtendedOnce) {
  // Stem of 5, loop of 8: an 18-base window, then 20; no 22.
  const std::string core = "GGGCC" + std::string("AAAAAAAA") + "GGCCC";
  const std::string s = "ACG" + core + "CGU";
  std::vector<std::string> keys;
  std::vector<std::int32_t> start, loops;
  FindStemLoopPalin(s, 5, 8, 15, keys, start, loops);
  std::map<std::size_t, int> lengths;
  for (const auto &k : keys)
    ++lengths[k.size()];
  EXPECT_EQ(lengths[18], 1);
  EXPECT_EQ(lengths[20], 1);
  EXPECT_EQ(lengths.count(22), 0u);
  EXPECT_EQ(loops[0], 8);
}

TEST(PalindromeProfile, MeanAbsAndMeanSqrOfAWorkedPair) {
  const std::vector<std::vector<double>> X = {{0, 0, 0, 0, 0}, {3, 0, 4, 0, 0}};
  const std::vector<std::int32_t> all = {0, 1, 2, 3, 4};
  EXPECT_DOUBLE_EQ(ProfileDist(X, 2, all, kMeanSqr)[0], 1.0);
  EXPECT_DOUBLE_EQ(ProfileDist(X, 2, all, kMeanAbs)[0], 1.4);
  // Resampled columns may repeat; the divisor is their number.
  EXPECT_DOUBLE_EQ(ProfileDist(X, 2, {0, 0}, kMeanAbs)[0], 3.0);
}

TEST(PalindromeProfile, RawCountTableAndExpectedCountOfN) {
  PalinOptions opt;
  opt.MinPalinLen = 5;
  opt.MaxPalinLen = 5;
  opt.MinStemLen = 5;
  opt.MaxLoopLen = 0; // no stem-loops
  opt.bOut = true;
  // AANUU twice in the first sequence; the second holds none.
  const std::vector<std::string> seqs = {"AANUUCCAANUU", "CCCCCCCCCCCC"};
  std::vector<std::vector<double>> D;
  std::string sOut;
  GetPalinDistMat(seqs, 2, opt, D, sOut, nullptr);
  // The key column keeps the width of its heading under a short maximum.
  EXPECT_EQ(sOut, "Palindrome     S1    S2\r\n"
                  "AANUU           2     0\r\n");
  opt.MaxPalinLen = 15;
  GetPalinDistMat(seqs, 2, opt, D, sOut, nullptr);
  EXPECT_EQ(sOut.substr(0, 30), "Palindrome          S1    S2\r\n");
  EXPECT_EQ(sOut.find("\r\nAANUU                2     0\r\n"), 28u);
  // Expected in sequence 1: 8 positions x fA^3 fU^2 (N as A); none in 2.
  const double fA = 4.0 / 12, fU = 4.0 / 12;
  const double e = 8 * fA * fA * fA * fU * fU;
  EXPECT_NEAR(D[0][0], std::sqrt((2 - e) * (2 - e)) / 1, 1e-12);
}

TEST(PalindromeProfile, ResamplingGivesOneColumnPerDataSet) {
  Oracle o = ReadOracle();
  o.opt.NumResample = 100;
  for (bool bBoot : {true, false}) {
    o.opt.bBoot = bBoot;
    std::vector<std::vector<double>> D;
    std::string sOut;
    NullProgress pb;
    GetPalinDistMat(o.seqs, 4, o.opt, D, sOut, &pb);
    ASSERT_EQ(D.size(), 100u);
    for (const auto &col : D)
      EXPECT_EQ(col.size(), 6u);
    EXPECT_NE(D[0], D[1]);
    EXPECT_EQ(pb.lValue, 0);
  }
}

TEST(PalindromeProfile, FailuresReachTheCallersTrap) {
  PalinOptions opt;
  std::vector<std::vector<double>> D;
  std::string sOut;
  // No palindrome at all, an empty sequence, a lower-case letter.
  EXPECT_NE(TestSupport::ErrNum([&] { GetPalinDistMat({"ACACACACACAC", "CACACACA"}, 2, opt, D, sOut, nullptr); }), 0);
  EXPECT_NE(TestSupport::ErrNum([&] { GetPalinDistMat({"GAAUUC", ""}, 2, opt, D, sOut, nullptr); }), 0);
  EXPECT_NE(TestSupport::ErrNum([&] { GetPalinDistMat({"GAAUUC", "gaauuc"}, 2, opt, D, sOut, nullptr); }), 0);
}
