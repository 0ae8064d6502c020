// Quick trees for other analyses: the tree text only, no report, no tree
// window.
#include "DistTreeTestSupport.h"
#include "trees/DistTreeQuick.h"
#include "trees/DistTreeServices.h"
#include "trees/TreePlotPort.h"

using namespace DistTreeTest;

TEST(QuickTree, FromSequencesGivesTheTreeAndTheRatioOnly) {
  TreePlotPort::ScopedRecordingPort plot;
  std::vector<std::string> names, seqs;
  ReadPhylip(DataPath("woodmouse_clean.phy"), names, seqs);
  const auto n = static_cast<std::int32_t>(names.size());
  const auto L = static_cast<std::int32_t>(seqs[0].size());
  std::int16_t status = -1;
  std::string sErr, sTree;
  double ttr = -1;
  ASSERT_TRUE(DistTree::GetQuickTree(true, status, seqs, names, n, L, sErr, sTree, nullptr, ttr)) << sErr;
  EXPECT_EQ(status, DistTree::kDone);
  EXPECT_EQ(sTree.rfind("(" + names[0] + ":", 0), 0u) << sTree; // rooted on the first OTU
  EXPECT_EQ(sTree.back(), ';');
  EXPECT_GT(ttr, 0); // the composite F84 fit's transition/transversion ratio
  double aa = -1;
  for (auto &s : seqs) // as amino acids: the ratio is left as passed
    for (char &c : s)
      c = c == 'U' ? 'W' : c;
  ASSERT_TRUE(DistTree::GetQuickTree(false, status, seqs, names, n, L, sErr, sTree, nullptr, aa)) << sErr;
  EXPECT_EQ(aa, -1);
  EXPECT_TRUE(plot->trees.empty());
}

TEST(QuickTree, FromAMatrixBuildsOneButFitsAGivenTreeOnlyWithFastME) {
  const Matrix m = ReadSquare(DataPath("woodmouse_k80.dist"));
  std::string sErr, sTree, sUser = "((No305,No304),No306);";
  ASSERT_TRUE(DistTree::GetQuickTreeDistMat(m.n, m.packed, m.names, sErr, sTree, false, sUser)) << sErr;
  EXPECT_EQ(BranchesByGroup(sTree, m.names, false).size(), static_cast<std::size_t>(2 * m.n - 3));
  if (!DistTree::TreeMethodAvailable(DistTree::kFastME)) {
    EXPECT_FALSE(DistTree::GetQuickTreeDistMat(m.n, m.packed, m.names, sErr, sTree, true, sUser));
    EXPECT_NE(sErr.find("not available in this version"), std::string::npos);
  }
}
