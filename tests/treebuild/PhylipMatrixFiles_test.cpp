// The distance-matrix text the program writes (the report's matrix, the
// .dis files of resampling, multi-set and matrix runs) in PHYLIP's
// lower-triangular layout: PHYLIP 3.697's neighbor reads it, run on the
// written text as a user runs it on the file, and so does the program's
// own reader.
#include "DistTreeTestSupport.h"
#include "treebuild/DistTree_MatrixRuns.h"
#include "util/FormatMatrix.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace DistTreeTest;

namespace {

// The distances of a tree: each matrix's neighbour-joining tree is that
// tree itself, so PHYLIP's tree tells that every name and distance was read.
std::vector<double> TreeDistances(const std::string &sTree, const std::vector<std::string> &names) {
  std::unique_ptr<MyNode> root;
  std::string sErr;
  EXPECT_TRUE(NHTreeRead::ReadNHTree(sTree, root, false, sErr)) << sErr;
  std::vector<double> packed;
  auto path = [&](const std::string &a, const std::string &b) {
    std::map<const MyNode *, double> up; // distance from tip a to each node above it
    const MyNode *x = nullptr;
    TreeWalk::Preorder(*root, [&](MyNode &v) {
      if (v.Caption == a)
        x = &v;
    });
    for (double d = 0; x; d += x->BranchLen, x = x->Parent)
      up[x] = d;
    TreeWalk::Preorder(*root, [&](MyNode &v) {
      if (v.Caption == b)
        x = &v;
    });
    double d = 0;
    for (; !up.count(x); x = x->Parent)
      d += x->BranchLen;
    return d + up[x];
  };
  for (std::size_t i = 1; i < names.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      packed.push_back(path(names[i], names[j]));
  return packed;
}

} // namespace

// Names shorter than 10 characters (the first alone on its line was read
// by PHYLIP as a name cut off by the line's end, and refused), names of
// exactly 10, and two matrices one after another as the multi-set and
// resampling files hold them.
TEST(PhylipMatrixFiles, NeighborAndTheProgramReadTheWrittenMatrices) {
  const struct {
    std::vector<std::string> names;
    std::vector<std::string> trees; // one matrix per tree
  } cases[] = {
      {{"A", "Bb", "C", "D", "E"}, {"((A:0.1,Bb:0.2):0.05,C:0.3,(D:0.15,E:0.25):0.1);"}},
      {{"Sequence01", "Sequence02", "Sequence03", "Sequence04"},
       {"((Sequence01:0.012,Sequence02:0.034):0.005,Sequence03:0.021,Sequence04:0.043);"}},
      {{"No304", "No305", "No306", "No0906S"},
       {"((No304:0.1,No305:0.2):0.05,No306:0.3,No0906S:0.4);", "((No304:0.4,No306:0.3):0.07,No305:0.2,No0906S:0.1);"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.names[0]);
    const auto n = static_cast<std::int32_t>(c.names.size());
    std::string sText;
    for (const std::string &t : c.trees)
      sText += FormatMatrix::FormatDistMatrix(TreeDistances(t, c.names), n, c.names, 5, false) + "\r\n";
    std::string sLog;
    const std::string sOut = RunNeighbor(sText, static_cast<int>(c.trees.size()), sLog);
    if (sLog == "not installed")
      GTEST_SKIP() << "PHYLIP neighbor is not installed";
    std::istringstream got(sOut);
    for (const std::string &t : c.trees) {
      std::string line;
      ASSERT_TRUE(std::getline(got, line)) << sLog << "\n" << sText;
      ExpectSameTree(line, t, c.names, false, 1e-5); // PHYLIP writes 5 decimals
    }
    // The program's own reader: the names without their padding, every
    // distance as written.
    std::vector<std::vector<double>> mats;
    std::vector<std::string> names;
    std::string sErr;
    ASSERT_TRUE(DistTree::ReadMatrixText(sText, mats, names, sErr)) << sErr;
    EXPECT_EQ(names, c.names);
    ASSERT_EQ(mats.size(), c.trees.size());
    for (std::size_t k = 0; k < mats.size(); ++k) {
      const std::vector<double> want = TreeDistances(c.trees[k], c.names);
      ASSERT_EQ(mats[k].size(), want.size());
      for (std::size_t p = 0; p < want.size(); ++p)
        EXPECT_NEAR(mats[k][p], want[p], 5e-6) << p;
    }
  }
}
