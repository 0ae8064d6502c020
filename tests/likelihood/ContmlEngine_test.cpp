// The continuous-character likelihood against PHYLIP's contml (oracle
// outputs in tests/data/likelihood, commands in its README).
#include "LikelihoodTestSupport.h"
#include "likelihood/ContmlEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

using namespace ContmlEngine;

namespace {

struct Data {
  std::vector<std::string> names;
  Matrix x;
};

Data ReadContml(const std::string &sText) {
  std::istringstream in(sText);
  int n = 0, m = 0;
  in >> n >> m;
  Data d;
  for (int i = 0; i < n; ++i) {
    std::string name;
    in >> name;
    d.names.push_back(name);
    std::vector<double> r(static_cast<std::size_t>(m));
    for (auto &v : r) in >> v;
    d.x.push_back(r);
  }
  return d;
}

const char *kFive = "5 3\nA 0.10 0.50 1.2\nB 0.30 0.40 1.0\nC 1.20 0.90 0.1\nD 1.00 1.30 0.3\nE 0.70 0.20 0.8\n";

} // namespace

TEST(ContmlLikelihood, MatchesContmlOnItsOwnTree) {
  Data d = ReadContml(kFive);
  Tree t;
  std::string err;
  // contml's tree and lengths for these data: Ln Likelihood = 8.17442
  ASSERT_TRUE(ParseTree("(B:0.0,(E:0.0,(D:0.08,C:0.0):0.41):0.08,A:0.03);", d.names, t, err)) << err;
  std::vector<double> per;
  EXPECT_NEAR(LogLik(t, d.x, &per), 8.17442, 1e-5);
  ASSERT_EQ(per.size(), 3u);
  EXPECT_NEAR(per[0] + per[1] + per[2], 8.17442, 1e-5);
  // a user tree with its lengths fitted: contml's user-tree run gives the same value
  ASSERT_TRUE(ParseTree("((A:0.1,B:0.2):0.3,(C:0.1,D:0.2):0.1,E:0.3);", d.names, t, err)) << err;
  EXPECT_NEAR(FitLengths(t, d.x), 8.17442, 1e-4);
  EXPECT_NEAR(t.Len(0, t.adj[0][0]), 0.03, 1e-4); // A's branch
}

TEST(ContmlLikelihood, SearchReachesContmlsTree) {
  Data d = ReadContml(LikTest::ReadFile(LikTest::DataDir() + "contml_cont8.txt"));
  ASSERT_EQ(d.names.size(), 8u);
  Tree oracle;
  std::string err;
  ASSERT_TRUE(ParseTree(LikTest::ReadFile(LikTest::DataDir() + "contml_cont8_outtree.txt"), d.names, oracle, err))
      << err;
  EXPECT_NEAR(LogLik(oracle, d.x), 1.39486, 1e-4);
  Tree best;
  SearchOptions o;
  o.bGlobal = true;
  const double L = Search(d.x, o, best);
  EXPECT_GE(L, 1.39486 - 1e-4);
  EXPECT_NEAR(LogLik(best, d.x), L, 1e-9);
  // the tree written and read again gives the same value
  Tree back;
  ASSERT_TRUE(ParseTree(WriteTree(best, d.names), d.names, back, err)) << err;
  EXPECT_NEAR(LogLik(back, d.x), L, 1e-6);
}

TEST(ContmlLikelihood, BadTreesAreRefused) {
  Data d = ReadContml(kFive);
  Tree t;
  std::string err;
  EXPECT_FALSE(ParseTree("((A,B),C,D);", d.names, t, err)); // E missing
  EXPECT_NE(err.find("E"), std::string::npos);
  EXPECT_FALSE(ParseTree("((A,B),C,(D,X),E);", d.names, t, err));
  EXPECT_FALSE(ParseTree("((A,B),A,(C,D),E);", d.names, t, err));
  for (const char *bad : {"((A:0.1,B:1.5x),C,(D,E));", "((A:0.1,B:inf),C,(D,E));"}) {
    EXPECT_FALSE(ParseTree(bad, d.names, t, err)) << bad;
    EXPECT_NE(err.find("of the tip B (character 11 of the tree)"), std::string::npos) << err;
  }
  EXPECT_TRUE(ParseTree("((A,B),(C,(D,E)));", d.names, t, err)) << err; // rooted text is fine
  // Comments wherever they stand are no part of the tree (they made it
  // "not complete").
  Tree plain, commented;
  ASSERT_TRUE(ParseTree("((A:0.1,B:0.2):0.05,C:0.3,(D:0.4,E:0.5):0.06);", d.names, plain, err)) << err;
  ASSERT_TRUE(ParseTree("[&U]((A:0.1[&rate=1],B[x,y]:0.2)[&prob={1,2}]:0.05,C:0.3,(D:0.4,E:0.5):0.06[z]);", d.names,
                        commented, err))
      << err;
  EXPECT_EQ(commented.adj, plain.adj);
  EXPECT_EQ(commented.len, plain.len);
}

namespace {

// The lengths of a tree text, longest first.
std::vector<double> Lengths(const std::string &sTree) {
  std::vector<double> v;
  for (std::size_t at = sTree.find(':'); at != std::string::npos; at = sTree.find(':', at + 1))
    v.push_back(std::stod(sTree.substr(at + 1)));
  std::sort(v.rbegin(), v.rend());
  return v;
}

} // namespace

// Characters on a small scale (times 1e-4, as contml_cont8_e4.txt holds
// them, and times 1e-7) give the tree of the characters at their own
// scale: lengths times the square of the factor, the log likelihood moved
// by -ln(factor^2) / 2 for each of the 7 contrasts of each of the 6
// characters; and the tree text keeps every length's digits (8 decimals
// wrote lengths of 1e-9 as 0 or 1e-8, as contml's outtree of that file
// shows). contml's own value on that file: Ln Likelihood = 388.22916.
TEST(ContmlLikelihood, SmallCharactersGiveTheTreeOfTheirScale) {
  const Data d = ReadContml(LikTest::ReadFile(LikTest::DataDir() + "contml_cont8.txt"));
  Tree oracle;
  std::string err;
  ASSERT_TRUE(ParseTree(LikTest::ReadFile(LikTest::DataDir() + "contml_cont8_outtree.txt"), d.names, oracle, err))
      << err;
  SearchOptions o;
  o.bGlobal = true;
  Tree unit;
  const double L1 = Search(d.x, o, unit);
  const std::vector<double> unitLen = Lengths(WriteTree(unit, d.names));

  Data d7 = d;
  for (auto &row : d7.x)
    for (double &v : row)
      v *= 1e-7;
  const Data d4 = ReadContml(LikTest::ReadFile(LikTest::DataDir() + "contml_cont8_e4.txt"));
  for (const auto &[small, f] : {std::pair{d4, 1e-4}, std::pair{d7, 1e-7}}) {
    SCOPED_TRACE(f);
    const double dShift = -6 * 7 * std::log(f);
    Tree scaled = oracle;
    for (auto &row : scaled.len)
      for (double &v : row)
        v *= f * f;
    EXPECT_NEAR(LogLik(scaled, small.x), 1.39486 + dShift, 1e-4);
    if (f == 1e-4)
      EXPECT_NEAR(LogLik(scaled, small.x), 388.22916, 1e-4);

    Tree best;
    const double L = Search(small.x, o, best);
    EXPECT_NEAR(L, L1 + dShift, 1e-6);
    const std::string sTree = WriteTree(best, small.names);
    Tree back;
    ASSERT_TRUE(ParseTree(sTree, small.names, back, err)) << err;
    EXPECT_NEAR(LogLik(back, small.x), L, 1e-5) << sTree;
    const std::vector<double> len = Lengths(sTree);
    ASSERT_EQ(len.size(), unitLen.size()) << sTree;
    for (std::size_t i = 0; i < len.size(); ++i)
      EXPECT_NEAR(len[i] / (f * f), unitLen[i], 1e-5 * unitLen[0]) << sTree;
  }
}
