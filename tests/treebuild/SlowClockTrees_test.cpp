// Distance trees of a slow clock: neighbour joining and minimum evolution
// on real matrices times 1e-6 and 1e-9 (distances of a clock of 1e-7
// substitutions per site per year) against R ape's trees of the same
// matrices (tests/data/trees/lsq/ape_slow_clock.tsv, made by
// make_slow_clock.R), and the length tables of runs over several trees.
#include "treebuild/DistTreeInternal.h"
#include "treebuild/FastME.h"
#include "treebuild/MyNJ.h"

#include "LSTreeTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

using LSTreeTest::Matrix;
using LSTreeTest::ReadMatrix;
using LSTreeTest::SplitLengths;

std::string BuildTree(const std::string &run, const Matrix &m, const std::vector<double> &D) {
  std::string sTree;
  if (run == "nj") {
    double dLen = 0;
    MyNJ::MakeNJTree(D, m.n, m.names, 0, false, sTree, dLen);
    return sTree;
  }
  FastME::Options opt;
  opt.bBalanced = run == "bal_nni";
  opt.lInitialTree = opt.bBalanced ? 2 : 1;
  opt.bNNI = true;
  FastME::Result res;
  std::string sMsg;
  EXPECT_TRUE(FastME::BuildTree(D, m.n, m.names, opt, "", res, sMsg)) << sMsg;
  return res.sTree;
}

} // namespace

// Every branch as ape has it, to six significant digits of the longest
// (the digits 8 decimals give a tree of 1): written with 8 decimals, a
// branch of 4e-8 kept one or two digits and one of 1e-9 was written as 0.
TEST(SlowClockTrees, NJAndFastMEWriteApeLengthsWithTheirDigits) {
  std::int32_t lChecked = 0;
  for (const auto &row : LSTreeTest::ReadTable("ape_slow_clock.tsv")) {
    ASSERT_EQ(row.size(), 4u);
    SCOPED_TRACE(row[0] + " " + row[1] + " " + row[2]);
    const Matrix m = ReadMatrix(row[0]);
    std::vector<double> D = m.Packed();
    for (double &d : D)
      d *= std::stod(row[1]);
    const std::string sTree = BuildTree(row[2], m, D);
    const auto got = SplitLengths(sTree, false), want = SplitLengths(row[3], false);
    double longest = 0;
    for (const auto &[split, len] : want)
      longest = std::max(longest, std::fabs(len));
    ASSERT_EQ(got.size(), want.size()) << sTree;
    for (const auto &[split, len] : want) {
      ASSERT_TRUE(got.count(split)) << split << "\n" << sTree;
      EXPECT_NEAR(got.at(split), len, 1e-5 * longest) << split << "\n" << sTree;
    }
    ++lChecked;
  }
  EXPECT_EQ(lChecked, 18);
}

// The length table of runs over several trees: the lengths and their mean
// one column in one form (4 decimals, or exponent form where those would
// show one with fewer than three digits), the standard deviation in that
// form too, or its own value where 4 decimals would show it as 0.
TEST(LengthTable, EachFigureShowsItsValue) {
  const struct {
    std::vector<double> lens;
    std::vector<bool> ok;
    double mean, sd;
    std::vector<std::string> cells; // each row after its 8-character label
  } cases[] = {
      {{0.5, 0.75}, {true, true}, 0.625, 0.1767767, {"      0.5000", "      0.7500", "      0.6250", "      0.1768"}},
      {{1.23456e-6, 0.0, 2.5e-6},
       {true, false, true},
       1.86728e-6,
       8.9e-7,
       {" 1.23456E-06", "     no tree", " 2.50000E-06", " 1.86728E-06", " 8.90000E-07"}},
      {{0.005, 0.007}, {true, true}, 0.006, 0.0014142, {" 5.00000E-03", " 7.00000E-03", " 6.00000E-03", " 1.41420E-03"}},
      {{1.5, 1.50001}, {true, true}, 1.500005, 7.07107e-6, {"      1.5000", "      1.5000", "      1.5000", " 7.07107E-06"}},
  };
  for (const auto &c : cases) {
    const std::string s = DistTree::LengthTable(c.lens, c.ok, c.mean, c.sd);
    ASSERT_EQ(s.rfind("Tree length statistics\r\n====================\r\nTree      TreeLength\r\n--------------------\r\n",
                      0),
              0u)
        << s;
    std::vector<std::string> cells;
    std::istringstream in(s.substr(s.find("----\r\n") + 6));
    for (std::string line; std::getline(in, line);) {
      line.pop_back(); // CR
      if (line.find("====") == std::string::npos)
        cells.push_back(line.substr(8));
    }
    EXPECT_EQ(cells, c.cells) << s;
    EXPECT_NE(s.find("\r\nMean    " + c.cells[c.cells.size() - 2] + "\r\nStd     " + c.cells.back() + "\r\n"),
              std::string::npos)
        << s;
  }
}
