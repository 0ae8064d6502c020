// The continuous-character likelihood against PHYLIP's contml (oracle
// outputs in tests/data/likelihood, commands in its README).
#include "LikelihoodTestSupport.h"
#include "likelihood/ContmlEngine.h"

#include <gtest/gtest.h>

#include <sstream>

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
  EXPECT_TRUE(ParseTree("((A,B),(C,(D,E)));", d.names, t, err)) << err; // rooted text is fine
}
