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
