// Every distance-tree builder gives the sequence names back as they are:
// names with colons, commas, blanks, quotes, brackets, semicolons and
// parentheses (and names that look like the placeholders the builders use
// inside) give the same tree as plain names, read back by the Newick
// reader; the builders' trees read back as user trees.
#include "DistTreeTestSupport.h"
#include "NewickTestSupport.h"
#include "platform/Random.h"
#include "treebuild/DistTree.h"
#include "treebuild/DistTreeBuilders.h"
#include "treebuild/DistTreeInternal.h"
#include "treebuild/DistTreeServices.h"
#include "treebuild/FastMERuns.h"
#include "treebuild/Fitch.h"
#include "treebuild/Kitsch.h"
#include "trees/NHTreeRead.h"
#include "trees/TreePlotPort.h"
#include "treebuild/DistTreeQuick.h"

#include <cmath>
#include <limits>

using namespace DistTreeTest;

namespace {

// The first ten taxa of the woodmouse K80 matrix, under plain names and
// under the awkward ones.
struct TenTaxa {
  std::int32_t n = 10;
  std::vector<double> packed;
  std::vector<std::string> plain, awkward = TestSupport::AwkwardNames();
  TenTaxa() {
    const Matrix m = ReadSquare(DataPath("woodmouse_k80.dist"));
    for (std::int32_t i = 1; i < n; ++i)
      for (std::int32_t j = 0; j < i; ++j)
        packed.push_back(m.packed[static_cast<std::size_t>(i * (i - 1) / 2 + j)]);
    plain.assign(m.names.begin(), m.names.begin() + n);
  }
};

DistTree::TreeMethodData Method(std::int16_t iMethod) {
  DistTree::TreeMethodData m;
  m.iMethod = iMethod;
  m.lOutgroup = 2; // gi|5,6
  m.lInitialTree = 1;
  m.lBranchSwap = 1;
  m.lTreeEval = 1;
  return m;
}

std::string Build(const TenTaxa &t, const std::vector<std::string> &names, const DistTree::TreeMethodData &m,
                  const std::string &sUser = "") {
  DistTree::UserTreeStore trees;
  if (!sUser.empty())
    trees.sUserTrees = {sUser};
  std::string sTree, sErr;
  double dLen = 0;
  EXPECT_TRUE(DistTree::BuildTree(t.packed, t.n, names, m, trees, sTree, dLen, sErr, nullptr)) << sErr;
  return sTree;
}

// The same branches (keyed by the tips below them) with the same lengths.
void ExpectSame(const std::map<std::string, double> &a, const std::map<std::string, double> &b) {
  ASSERT_EQ(a.size(), b.size());
  for (const auto &[key, len] : b) {
    const auto it = a.find(key);
    ASSERT_NE(it, a.end()) << "group " << key;
    EXPECT_NEAR(it->second, len, 1e-9) << "group " << key;
  }
}

} // namespace

TEST(TreeBuilderNames, EveryMethodGivesTheNamesBackAndTheSameTree) {
  DistTree::InstallTreeBuilders();
  const TenTaxa t;
  for (std::int16_t iMethod : {DistTree::kNJ, DistTree::kUPGMA, DistTree::kFastME, DistTree::kFitch}) {
    SCOPED_TRACE(DistTree::MethodName(iMethod));
    const bool bRooted = iMethod == DistTree::kUPGMA;
    const std::string sPlain = Build(t, t.plain, Method(iMethod));
    const std::string sAwkward = Build(t, t.awkward, Method(iMethod));
    ExpectSame(BranchesByGroup(sAwkward, t.awkward, bRooted), BranchesByGroup(sPlain, t.plain, bRooted));
  }
  Kitsch::Result plain, awkward;
  std::string sMsg;
  ASSERT_TRUE(Kitsch::KitschTree(t.packed, t.n, t.plain, false, "", {}, false, 1, plain, sMsg)) << sMsg;
  ASSERT_TRUE(Kitsch::KitschTree(t.packed, t.n, t.awkward, false, "", {}, false, 1, awkward, sMsg)) << sMsg;
  ExpectSame(BranchesByGroup(awkward.sTree, t.awkward, true), BranchesByGroup(plain.sTree, t.plain, true));
}

TEST(TreeBuilderNames, TreesWithQuotedNamesAreUserTreesAgain) {
  DistTree::InstallTreeBuilders();
  const TenTaxa t;
  const std::string sNJ = Build(t, t.awkward, Method(DistTree::kNJ));
  // FastME from the user tree (only branch lengths evaluated) keeps its
  // topology; the Fitch-Margoliash fit of the user tree too.
  DistTree::TreeMethodData fastme = Method(DistTree::kFastME);
  fastme.lInitialTree = 0;
  fastme.lBranchSwap = 0;
  const auto want = BranchesByGroup(sNJ, t.awkward, false);
  auto keys = [](const std::map<std::string, double> &m) {
    std::vector<std::string> k;
    for (const auto &[key, len] : m)
      k.push_back(key);
    return k;
  };
  EXPECT_EQ(keys(BranchesByGroup(Build(t, t.awkward, fastme, sNJ), t.awkward, false)), keys(want));
  DistTree::TreeMethodData fitch = Method(DistTree::kFitch);
  fitch.bFitchUserTree = true;
  EXPECT_EQ(keys(BranchesByGroup(Build(t, t.awkward, fitch, sNJ), t.awkward, false)), keys(want));
  // A clock tree's text is a rooted user tree of the clock fit.
  Kitsch::Result first, again;
  std::string sMsg;
  ASSERT_TRUE(Kitsch::KitschTree(t.packed, t.n, t.awkward, false, "", {}, false, 1, first, sMsg)) << sMsg;
  ASSERT_TRUE(Kitsch::KitschTree(t.packed, t.n, t.awkward, true, first.sTree, {}, false, 1, again, sMsg)) << sMsg;
  EXPECT_NEAR(again.dSumSq, first.dSumSq, 1e-12);
}

TEST(TreeBuilderNames, ConsensusOfResampledTreesGivesTheNamesBack) {
  // The consensus service answers with the first coded tree (its lengths
  // stand for the counts); the run puts the names back and turns the
  // counts into support values.
  DistTree::SetConsensus([](const std::string &s, std::int32_t, std::int32_t, const std::vector<std::string> &,
                            std::int32_t) { return s.substr(0, s.find('\n')); });
  TreePlotPort::ScopedRecordingPort port;
  Random::Seed(5);
  DistTree::Request req;
  DistTree::DistSeqData seq;
  ReadPhylip(DataPath("woodmouse_clean.phy"), seq.sSeqName, seq.vSeqByte);
  for (std::size_t k = 0; k < TestSupport::AwkwardNames().size(); ++k)
    seq.sSeqName[k] = TestSupport::AwkwardNames()[k];
  seq.lNumOTU = static_cast<std::int32_t>(seq.sSeqName.size());
  seq.lSeqLen = static_cast<std::int32_t>(seq.vSeqByte[0].size());
  req.iReqKind = DistTree::kNuc;
  req.tReqSeq = seq;
  DistTree::TreeMethodData m = Method(DistTree::kNJ);
  DistTree::DistParamData dist;
  dist.iDistIndex = 2;
  dist.sDistName = "JC69";
  DistTree::ResampleData rs;
  rs.iResampleKind = 1;
  rs.lNumResample = 3;
  DistTree::UserTreeStore trees;
  DistTree::Result res;
  DistTree::DistSeqData copy = seq;
  ASSERT_TRUE(DistTree::RunResampleAligned(req, m, rs, dist, trees, copy, res, nullptr)) << res.sResultError;
  DistTree::SetConsensus({});
  ASSERT_FALSE(port->trees.empty());
  std::string sCons = port->trees.back().sTree;
  std::unique_ptr<MyNode> root;
  std::string sErr;
  ASSERT_TRUE(NHTreeRead::ReadNHTreeSupport(sCons, root, false, sErr)) << sErr; // the support dialect
  EXPECT_EQ(NewickTest::Sorted(NewickTest::Tips(port->trees.back().sTree)), NewickTest::Sorted(seq.sSeqName));
}

TEST(TreeBuilderMatrices, ValuesNoTreeCanBeBuiltFromAreRefusedNamingThePair) {
  DistTree::InstallTreeBuilders();
  const TenTaxa t;
  struct Case {
    double value;
    const char *shown;
  } cases[] = {{1e308, "1E+308"}, {-1e300, "-1E+300"}, {std::numeric_limits<double>::infinity(), "inf"},
               {std::nan(""), "nan"}, {1e15, "1E+15"}};
  // The pair (gi|5,6, Homo sapiens): packed index of row 3, column 2.
  const std::size_t k = 3 * 2 / 2 + 2;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.shown);
    std::vector<double> packed = t.packed;
    packed[k] = c.value;
    const std::string sWant = "The distance between gi|5,6 and Homo sapiens is ";
    for (std::int16_t iMethod : {DistTree::kNJ, DistTree::kUPGMA, DistTree::kFastME, DistTree::kFitch}) {
      std::string sTree, sErr;
      double dLen = 0;
      EXPECT_FALSE(DistTree::BuildTree(packed, t.n, t.awkward, Method(iMethod), {}, sTree, dLen, sErr, nullptr));
      EXPECT_EQ(sErr.rfind(sWant, 0), 0u) << sErr;
      EXPECT_NE(sErr.find("no tree was built"), std::string::npos) << sErr;
      EXPECT_TRUE(sTree.empty());
    }
    Kitsch::Result r;
    std::string sMsg;
    EXPECT_FALSE(Kitsch::KitschTree(packed, t.n, t.awkward, false, "", {}, false, 1, r, sMsg));
    EXPECT_EQ(sMsg.rfind(sWant, 0), 0u) << sMsg;
    std::string sErr, sTree, sUser;
    EXPECT_FALSE(DistTree::GetQuickTreeDistMat(t.n, packed, t.awkward, sErr, sTree, false, sUser));
    EXPECT_EQ(sErr.rfind(sWant, 0), 0u) << sErr;
  }
  // Large but meaningful values still give a tree with finite lengths.
  std::vector<double> packed = t.packed;
  for (double &d : packed)
    d *= 1e9;
  std::string sTree, sErr;
  double dLen = 0;
  ASSERT_TRUE(DistTree::BuildTree(packed, t.n, t.plain, Method(DistTree::kNJ), {}, sTree, dLen, sErr, nullptr))
      << sErr;
  EXPECT_TRUE(std::isfinite(dLen));
  EXPECT_EQ(sTree.find("inf"), std::string::npos);
}
