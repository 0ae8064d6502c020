// The blocks of the parsimony entry, the indices, the trees a data set
// contributes to a consensus, and the tests of tree lengths (probabilities
// against R: tests/data/parsimony/tree_tests.txt).
#include "parsimony/MPOpt.h"

#include "ParsTestData.h"
#include "platform/ScriptedUi.h"
#include "util/StrUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

namespace {

std::vector<std::string> Lines(const std::string &s) {
  std::vector<std::string> v;
  std::istringstream in(s);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    v.push_back(line);
  }
  return v;
}

// R's probabilities: "normal z p" and "tukey q k p" lines.
std::map<std::pair<double, int>, double> ReadR(const char *kind) {
  std::map<std::pair<double, int>, double> m;
  std::istringstream in(TestSupport::ReadAll(ParsTestData::kDir + "tree_tests.txt"));
  for (std::string line; std::getline(in, line);) {
    std::istringstream ls(line);
    std::string k;
    double x = 0, p = 0;
    int kk = 0;
    ls >> k >> x;
    if (k != kind)
      continue;
    if (k == "tukey")
      ls >> kk;
    ls >> p;
    m[{x, kk}] = p;
  }
  return m;
}

} // namespace

TEST(MPOptBlocks, NameAndSequenceBlocks) {
  EXPECT_EQ(MPOpt::MakeNameBlock({"ab", "a_name_longer_than_twenty"}, 2, 20),
            "ab                  a_name_longer_than_t");
  SeqData s;
  s.sSeq = {"ACGT", "AC"};
  const std::string b = MPOpt::MakeSeqBlock(s, 2, 4);
  EXPECT_EQ(b.substr(0, 8), "ACGTAC  ");
  EXPECT_EQ(b.size(), 8U + 1000000U);
  const std::string c = MPOpt::MakeSeqBlockFromBytes({"ACGTT", "AC"}, 2, 4);
  EXPECT_EQ(c.substr(0, 8), "ACGTAC  ");
  EXPECT_EQ(c.size(), 8U + 1000000U);
  EXPECT_EQ(MPOpt::PlaceholderNames(3), (std::vector<std::string>{"xzxz0", "xzxz1", "xzxz2"}));
  EXPECT_EQ(MPOpt::SiteTable({"ACG", "TTA"}, 2, 3), "ATCTGA");
}

TEST(MPOptIndices, InformativeSitesAndTheirIndices) {
  // Sites: 2:2 with a gap in a fifth sequence (informative, m 1, g 2),
  // the same again, three A with a C and a G (not informative), constant.
  const std::vector<std::string> seqs = {"AAAC", "AACC", "CCAC", "CCAC", "--GC"};
  const std::string t = MPOpt::SiteTable(seqs, 5, 4);
  double CI = 0, RI = 0, RC = 0;
  std::int32_t lInf = 0;
  // Two informative sites, one step and two steps: m 2, g 4, s 3.
  ASSERT_TRUE(MPOpt::GetCIRI(t, 5, 4, {1, 2, 2, 0}, CI, RI, RC, lInf));
  EXPECT_EQ(lInf, 2);
  EXPECT_DOUBLE_EQ(CI, 2.0 / 3.0);
  EXPECT_DOUBLE_EQ(RI, (4.0 - 3.0) / (4.0 - 2.0));
  EXPECT_DOUBLE_EQ(RC, CI * RI);
  // No informative site: no indices rather than 0 or a division fault.
  EXPECT_FALSE(MPOpt::GetCIRI(MPOpt::SiteTable({"AC", "AG", "AT"}, 3, 2), 3, 2, {0, 2}, CI, RI, RC, lInf));
  EXPECT_EQ(lInf, 0);
}

TEST(MPOptKeepTrees, OneTwoOrTwoDrawnAtRandom) {
  std::int32_t w = 0;
  EXPECT_EQ(MPOpt::KeepTrees("(a,b);", 1, {}, w), "(a,b);\n");
  EXPECT_EQ(w, 1);
  EXPECT_EQ(MPOpt::KeepTrees("(a,b);(b,a);", 2, {}, w), "(a,b)[0.5];\n(b,a)[0.5];\n");
  EXPECT_EQ(w, 2);
  std::vector<std::int32_t> draws = {3, 3, 1};
  std::size_t next = 0;
  EXPECT_EQ(MPOpt::KeepTrees("(0,x);(1,x);(2,x);(3,x);(4,x);", 5, [&](std::int32_t m) {
              EXPECT_EQ(m, 5);
              return draws[next++];
            }, w),
            "(3,x)[0.5];\n(1,x)[0.5];\n");
  EXPECT_EQ(w, 2);
  EXPECT_EQ(MPOpt::KeepTrees("", 0, {}, w), "");
  EXPECT_EQ(w, 0);
}

// The two-tailed P of z, as R's pnorm gives it, also far in the tail
// (z 13 and 25, where the old approximation gave 0) in exponent form; a z
// of 40, whose P lies below the double range in R too, says so.
TEST(MPOptTreeTests, TempletonAgainstTheNormalTail) {
  const auto R = ReadR("normal");
  for (const double dZ : {2.5, 13.0, 25.0, 40.0}) {
    // Two trees in the file order 3, 1 (the second the best).
    std::vector<double> step = {108, 68}, minus = {40, 0}, se = {40 / dZ, 0}, z = {dZ, 0};
    std::string s;
    MPOpt::TempletonTest(step, minus, se, z, 2, s);
    const auto L = Lines(s);
    ASSERT_EQ(L.size(), 11U);
    EXPECT_EQ(L[0], std::string(62, '='));
    EXPECT_EQ(L[5], "        the best tree, i.e., tree 2");
    EXPECT_EQ(L[7], "Tree     Step(i)  Step(i)-Min  Std Err(i)       z(i)  Prob(i)");
    EXPECT_EQ(L[8], "   2          68  <--Best.");
    EXPECT_EQ(L[9].substr(0, 41), "   1         108           40" + StrUtil::FormatNumWidth(40 / dZ, 12, 4));
    EXPECT_EQ(L[9].substr(41, 11), StrUtil::FormatNumWidth(dZ, 11, 4));
    ASSERT_EQ(L[9].size(), 61U) << L[9];
    const std::string sP = L[9].substr(52);
    if (dZ == 40) {
      EXPECT_EQ(sP, "  <2E-308");
      continue;
    }
    // Half a unit of the last decimal shown (of the mantissa in exponent form).
    const std::size_t at = sP.find('E');
    const double p = R.at({dZ, 0}), e = at == std::string::npos ? 1 : std::pow(10.0, std::floor(std::log10(p)));
    const auto nDec = std::min(at, sP.size()) - sP.find('.') - 1;
    EXPECT_NEAR(std::stod(sP), p, 0.5 * e * std::pow(10.0, -static_cast<double>(nDec))) << sP;
  }
  // Equal lengths: the first tree in the file is the best.
  std::vector<double> step = {70, 70}, minus = {0, 0}, se = {0, 0}, z = {0, 0};
  std::string s;
  MPOpt::TempletonTest(step, minus, se, z, 2, s);
  EXPECT_EQ(Lines(s)[8], "   1          70  <--Best.");
}

TEST(MPOptTreeTests, SNKRowsAndProbabilitiesAgainstTheStudentizedRange) {
  const auto R = ReadR("tukey");
  // Trees ranked 1, 3, 2 by length, mean standard error 1: q of 2 (k 2),
  // 3 (k 3) and 1 (k 2).
  std::vector<double> step = {100, 103, 102}, se = {0, 1, 1};
  std::string s;
  Ui::ScopedScriptedUi ui;
  MPOpt::SNKTest(step, se, 3, s);
  const auto L = Lines(s);
  std::size_t h = 0;
  while (h < L.size() && L[h] != "Tree           DiffStep(i)       q(i)   k  Prob(i)")
    ++h;
  ASSERT_LT(h + 3, L.size()) << s;
  EXPECT_EQ(L[5], "Tree     NumStep");
  EXPECT_EQ(L[6], "   1         100 <=== Best");
  EXPECT_EQ(L[7], "   3         102");
  EXPECT_EQ(L[10], "Mean Std. Err. = 1.0000");
  struct Row {
    const char *label;
    double q;
    int k;
  } rows[] = {{"1 vs. 3", 2, 2}, {"1 vs. 2", 3, 3}, {"3 vs. 2", 1, 2}};
  for (std::size_t r = 0; r < 3; ++r) {
    const std::string &row = L[h + 1 + r];
    EXPECT_EQ(row.substr(0, 14), (rows[r].label + std::string(14, ' ')).substr(0, 14));
    EXPECT_DOUBLE_EQ(std::stod(row.substr(27, 11)), rows[r].q);
    EXPECT_EQ(std::stoi(row.substr(38, 4)), rows[r].k);
    EXPECT_NEAR(std::stod(row.substr(42)), R.at({rows[r].q, rows[r].k}), 0.003) << row;
  }
  EXPECT_TRUE(ui->messages.empty());
}

TEST(MPOptTreeTests, SNKOfTreesThatNeverDifferSaysSo) {
  Ui::ScopedScriptedUi ui;
  std::vector<double> step = {50, 50, 50}, se = {0, 0, 0};
  std::string s;
  MPOpt::SNKTest(step, se, 3, s);
  EXPECT_NE(s.find("Mean Std. Err. = 0.0000"), std::string::npos);
  EXPECT_NE(s.find("not done"), std::string::npos);
  EXPECT_EQ(s.find("Details of the SNK test"), std::string::npos);
  ASSERT_EQ(ui->messages.size(), 1U);
}

TEST(MPOptTreeTests, SNKComparesEveryPairUpToAHundredTrees) {
  // 100 trees: every pair (4,950 rows). 101: the 100 shortest listed, the
  // best against the other 99, and the counts left out said. Lengths fall
  // with the tree number in blocks of three, so equal lengths come in list
  // order (the tree with the smaller number first).
  for (std::int32_t N : {100, 101}) {
    std::vector<double> step, se;
    for (std::int32_t t = 0; t < N; ++t) {
      step.push_back(1000 - t / 3);
      se.push_back(2);
    }
    std::string s;
    Ui::ScopedScriptedUi ui;
    MPOpt::SNKTest(step, se, N, s);
    std::size_t nPairs = 0;
    for (std::size_t p = s.find(" vs. "); p != std::string::npos; p = s.find(" vs. ", p + 1))
      ++nPairs;
    const auto L = Lines(s);
    // The last tree holds the shortest length alone when N = 100 (tree 100
    // is 1000 - 33), with tree 99 and 98 before it; 101 has 99, 100, 101.
    if (N == 100) {
      EXPECT_EQ(nPairs, 4950U);
      EXPECT_EQ(L[6], " 100         967 <=== Best");
      EXPECT_EQ(s.find("left out"), std::string::npos);
      EXPECT_EQ(s.find("Trees not listed"), std::string::npos);
    } else {
      EXPECT_EQ(nPairs, 99U);
      EXPECT_EQ(L[6], " 100         967 <=== Best");
      EXPECT_EQ(L[7], " 101         967");
      EXPECT_EQ(L[8], "  97         968");
      EXPECT_NE(s.find("\r\nTrees not listed: 1 (1000 to 1000 steps)\r\n" + std::string(44, '=')),
                std::string::npos)
          << s.substr(0, 3000);
      EXPECT_NE(s.find("\r\n100 vs. 101               0"), std::string::npos);
      EXPECT_EQ(s.find("\r\n101 vs. "), std::string::npos);
      EXPECT_NE(s.find("Only the best tree against each of the next 99 shortest trees is shown; the other 4951 pairs "
                       "of the 101 trees are left out.\r\n"),
                std::string::npos);
    }
    EXPECT_NE(s.find("Mean Std. Err. = 2.0000"), std::string::npos);
    EXPECT_TRUE(ui->messages.empty());
  }
}
