// Least-squares dating: the core's worked examples, the engines' reports,
// several data sets, and the scaling of distances to a clock-like tree.
#include "clock/DatingLS.h"
#include "clock/mScaleDistMat.h"

#include "ClockTestSupport.h"
#include "platform/Random.h"
#include "trees/NHTreeRead.h"
#include "trees/TreePlotPort.h"
#include "util/ErrHandler.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ClockCommon;

namespace {

// A tree from text with calibration times set on the nodes whose tip sets
// are given (Index numbers as the reader leaves them).
struct Calibrated {
  std::unique_ptr<MyNode> root;
  DatingLS::CalibTree tree;
};

Calibrated MakeTree(const std::string &sText, const std::vector<std::pair<std::vector<std::string>, double>> &calib,
                    const std::vector<std::string> &names) {
  Calibrated c;
  std::string err;
  EXPECT_TRUE(NHTreeRead::ReadNHTree(sText, c.root, false, err)) << err;
  c.root->GetOTUNameBelowNode();
  for (const auto &[tips, t] : calib) {
    MyNode *hit = nullptr;
    TreeWalk::Preorder(*c.root, [&hit, &tips = tips](MyNode &v) {
      if (!v.Children.empty() && v.OTUName == tips)
        hit = &v;
    });
    EXPECT_NE(hit, nullptr);
    hit->Dist2Tip = t;
    c.tree.CalibIndex.push_back(hit->Index);
  }
  c.root->RemoveOTUNameAtNode();
  TreeWalk::Preorder(*c.root, [](MyNode &v) { v.OTUName.clear(); });
  c.tree.root = c.root.get();
  c.tree.sRootedTree = sText;
  CodeNames(c.tree.sRootedTree, names);
  return c;
}

ClockDataSet Names(const std::vector<std::string> &names) {
  ClockDataSet d;
  d.sSeqName = names;
  d.lNumSeq = static_cast<std::int32_t>(names.size());
  return d;
}

} // namespace

TEST(DatingCore, TwoTipsUnderACalibratedRoot) {
  auto c = MakeTree("(a,b);", {{{"a", "b"}, 10}}, {"a", "b"});
  auto root = DatingLS::CloneTree(*c.root);
  root->GetOTUNameBelowNode();
  DatingLS::Context ctx;
  ctx.n = 2;
  ctx.OTUNameIndex = {{"a", 0}, {"b", 1}};
  ctx.DistMat = {0, 0.2, 0.2, 0};
  ctx.dRate = DatingLS::GetHardR({root.get()}, ctx);
  EXPECT_NEAR(ctx.dRate, 0.01, 1e-15);
  DatingLS::GetNodeTime(*root, ctx);
  EXPECT_EQ(root->Dist2Tip, 10);
  EXPECT_NEAR(root->Child(0)->BranchLen, 10, 1e-12);
  EXPECT_NEAR(ctx.dRSS, 0, 1e-20);
}

TEST(DatingEngines, OneMatrixHardCalibrationReportsTheWorkedExample) {
  TreePlotPort::ScopedRecordingPort port;
  auto c = MakeTree("((a,b),c);", {{{"a", "b", "c"}, 10}}, {"a", "b", "c"});
  std::string sOut, sErr;
  DatingLS::Options opt;
  ASSERT_TRUE(DatingLS::DatingLSOnMat(c.tree, {0.1, 0.3, 0.5}, Names({"a", "b", "c"}), opt, sOut, sErr));
  // The root's time on a line of its own (the tree text has no place for
  // it).
  EXPECT_NE(sOut.find("((a:2.50000000,b:2.50000000):[2.500]7.50000000,c:10.00000000);\r\n"
                      "Divergence time of the root: 10.000\r\n"),
            std::string::npos)
      << sOut;
  EXPECT_NE(sOut.find("\r\nr = 0.0200\r\nRSS = 0.0200\r\n"), std::string::npos);
  EXPECT_NE(sOut.find("the following species: 10 million years.\r\n  a\r\n  b\r\n  c\r\n"), std::string::npos);
  EXPECT_NE(sOut.find("hard (fixed)"), std::string::npos);
  EXPECT_EQ(sOut.find("Note:"), std::string::npos);
  ASSERT_EQ(port->trees2.size(), 1u);
  EXPECT_EQ(port->trees2[0].TreeTypeNH0Dated1MRC2, TreePlotPort::kDated);
}

TEST(DatingEngines, NodeDatedYoungerThanItsChildIsReported) {
  TreePlotPort::ScopedRecordingPort port;
  // The inner node is calibrated old; the root's own distances make it young.
  auto c = MakeTree("((a,b),c);", {{{"a", "b"}, 20}}, {"a", "b", "c"});
  std::string sOut, sErr;
  ASSERT_TRUE(DatingLS::DatingLSOnMat(c.tree, {0.4, 0.1, 0.1}, Names({"a", "b", "c"}), DatingLS::Options{}, sOut, sErr));
  EXPECT_NE(sOut.find("Note: 1 branch(es) of the dated tree have a negative length"), std::string::npos) << sOut;
}

TEST(DatingEngines, SoftCalibrationRescalesTheClockTree) {
  TreePlotPort::ScopedRecordingPort port;
  auto c = MakeTree("((a,b),(c,d));", {{{"a", "b", "c", "d"}, 10}}, {"a", "b", "c", "d"});
  // A clock-like matrix: (a,b) and (c,d) at height 0.05, root 0.2.
  const std::vector<double> D = {0.1, 0.4, 0.4, 0.4, 0.4, 0.1};
  DatingLS::Options opt;
  opt.bSoft = true;
  std::string sOut, sErr;
  ASSERT_TRUE(DatingLS::DatingLSOnMat(c.tree, D, Names({"a", "b", "c", "d"}), opt, sOut, sErr));
  // One calibrated node of height h and time T: the soft rate is h / T.
  EXPECT_NE(sOut.find("r = 0.0200"), std::string::npos) << sOut;
  EXPECT_NE(sOut.find("soft (to be optimized"), std::string::npos);
  EXPECT_NE(sOut.find(":[2.500]7.50000000"), std::string::npos) << sOut;
  EXPECT_NE(sOut.find(";\r\nDivergence time of the root: 10.000\r\n"), std::string::npos) << sOut;
}

TEST(DatingEngines, TwoMatricesGiveMeansAndStandardDeviations) {
  TreePlotPort::ScopedRecordingPort port;
  auto c = MakeTree("((a,b),c);", {{{"a", "b", "c"}, 10}}, {"a", "b", "c"});
  std::string sOut, sErr;
  ASSERT_TRUE(DatingLS::DatingMultDistMat(c.tree, {{0.1, 0.3, 0.5}, {0.2, 0.3, 0.5}}, Names({"a", "b", "c"}),
                                          DatingLS::Options{}, sOut, sErr, nullptr));
  // Rates 0.02 both; ages of (a,b) 2.5 and 5.0: mean 3.75, SD 1.768 (divisor 1).
  EXPECT_NE(sOut.find("):[3.750\xC2\xB1" "1.768]6.25000000"), std::string::npos) << sOut;
  EXPECT_NE(sOut.find(";\r\nDivergence time of the root (with its standard deviation): 10\xC2\xB1" "0\r\n"
                      "Mean r = 0.0200\r\nStd r = 0.0000"),
            std::string::npos)
      << sOut;
  EXPECT_NE(sOut.find("Number of distance matrices: 2"), std::string::npos);
  EXPECT_EQ(sOut.find("The calibration time is"), std::string::npos); // one calibrated node
}

// Distances all 0 give a rate of 0 and no times: refused in words (one
// matrix), or the set listed and left out (several).
TEST(DatingEngines, DistancesAllZeroGiveNoRate) {
  TreePlotPort::ScopedRecordingPort port;
  auto c = MakeTree("((a,b),c);", {{{"a", "b", "c"}, 10}}, {"a", "b", "c"});
  std::string sOut, sErr;
  try {
    DatingLS::DatingLSOnMat(c.tree, {0, 0, 0}, Names({"a", "b", "c"}), DatingLS::Options{}, sOut, sErr);
    ADD_FAILURE() << "no refusal: " << sOut;
  } catch (const OrvakError &e) {
    EXPECT_EQ(e.Number, ErrHandler::errInvalidArgument);
    EXPECT_EQ(e.Description.rfind("Every distance between the sequences is 0", 0), 0u) << e.Description;
  }
  ASSERT_TRUE(DatingLS::DatingMultDistMat(c.tree, {{0.1, 0.3, 0.5}, {0, 0, 0}}, Names({"a", "b", "c"}),
                                          DatingLS::Options{}, sOut, sErr, nullptr))
      << sErr;
  EXPECT_NE(sOut.find("  Data set 2: every distance is 0\r\n"), std::string::npos) << sOut;
}

TEST(DatingEngines, NoCalibrationPointIsRefused) {
  auto c = MakeTree("((a,b),c);", {}, {"a", "b", "c"});
  std::string sOut, sErr;
  EXPECT_THROW(DatingLS::DatingLSOnMat(c.tree, {0.1, 0.3, 0.5}, Names({"a", "b", "c"}), DatingLS::Options{}, sOut, sErr),
               OrvakError);
}

TEST(DatingEngines, RelaxedClockLeavesAClockLikeMatrixAlone) {
  TreePlotPort::ScopedRecordingPort port;
  auto c = MakeTree("((a,b),(c,d));", {{{"a", "b", "c", "d"}, 10}}, {"a", "b", "c", "d"});
  const std::vector<double> D = {0.1, 0.4, 0.4, 0.4, 0.4, 0.1};
  std::string sPlain, sRelaxed, sErr;
  ASSERT_TRUE(DatingLS::DatingLSOnMat(c.tree, D, Names({"a", "b", "c", "d"}), DatingLS::Options{}, sPlain, sErr));
  DatingLS::Options opt;
  opt.bRelaxed = true;
  ASSERT_TRUE(DatingLS::DatingLSOnMat(c.tree, D, Names({"a", "b", "c", "d"}), opt, sRelaxed, sErr)) << sErr;
  const std::string key = "((a:";
  ASSERT_NE(sPlain.find(key), std::string::npos) << sPlain;
  EXPECT_EQ(sRelaxed.substr(sRelaxed.find(key), 60), sPlain.substr(sPlain.find(key), 60)) << sRelaxed;
  EXPECT_NE(sPlain.find(":[2.500]"), std::string::npos) << sPlain;
  // The relaxed report says what the dates were fitted to and what its RSS
  // measures; the plain one does not.
  EXPECT_NE(sRelaxed.find("hard (fixed)\r\nRelaxed clock: before dating, each distance matrix was replaced by the "
                          "path lengths of a clock-like tree"),
            std::string::npos)
      << sRelaxed;
  EXPECT_NE(sRelaxed.find("not its fit to the distances themselves.\r\n"), std::string::npos) << sRelaxed;
  EXPECT_EQ(sPlain.find("Relaxed clock"), std::string::npos);
}

// The note counts the branches the printed tree shows as negative (eight
// decimals): rounding noise around a branch of 0, which a dated tree that
// holds a clock-like matrix exactly may carry, is not one.
TEST(DatingEngines, NegativeBranchNoteCountsWhatThePrintedTreeShows) {
  const struct {
    const char *sTree;
    const char *sNote;
  } cases[] = {
      {"((a:1,b:1):-0.000000000001,c:1);", ""},
      {"((a:1,b:1):-0.000000004,c:1);", ""},
      {"((a:1,b:1):-0.00000001,c:1);", "Note: 1 branch(es) of the dated tree have a negative length: x\r\n"},
      {"((a:-0.5,b:1):-2,c:1);", "Note: 2 branch(es) of the dated tree have a negative length: x Tips concerned: a.\r\n"},
  };
  for (const auto &c : cases) {
    std::unique_ptr<MyNode> root;
    std::string err;
    ASSERT_TRUE(NHTreeRead::ReadNHTree(c.sTree, root, false, err)) << err;
    EXPECT_EQ(DatingLS::NegativeBranchNote(*root, "x"), c.sNote) << c.sTree;
  }
}

TEST(DatingEngines, ResampledSequencesWithGTRGiveAgesWithStandardDeviations) {
  TreePlotPort::ScopedRecordingPort port;
  const std::vector<std::string> names = {"A", "B", "C", "D", "E"};
  auto c = MakeTree("((A,B),(C,(D,E)));", {{names, 100}}, names);
  ClockDataSet data = Names(names);
  data.lSeqLen = 200;
  data.vSeqByte = ClockTest::EvolvedFive(200, 0.05);
  DistChoiceData dist;
  dist.iDist = 7;
  dist.sDist = "GTR";
  Random::Seed(3);
  std::string sOut, sErr;
  ASSERT_TRUE(DatingLS::DatingLSMult(1, 4, kNuc, dist, c.tree, data, DatingLS::Options{}, sOut, sErr, nullptr))
      << sErr;
  EXPECT_NE(sOut.find("\xC2\xB1"), std::string::npos) << sOut;
  EXPECT_NE(sOut.find("Mean r = "), std::string::npos) << sOut;
  EXPECT_EQ(sOut.find("gave no result"), std::string::npos) << sOut;
  // The distance's name, its reference and the resampling line stay apart.
  EXPECT_NE(sOut.find("Genetic distance: GTR ("), std::string::npos) << sOut;
  EXPECT_NE(sOut.find(". Resampling method used: Bootstrapping 4 times."), std::string::npos) << sOut;
  ASSERT_FALSE(port->trees2.empty());
}

TEST(DistanceScaling, ThreeOTUsWorkedExample) {
  std::unique_ptr<MyNode> root;
  std::string err;
  ASSERT_TRUE(NHTreeRead::ReadNHTree("((a,b),c);", root, false, err));
  std::vector<double> R;
  ASSERT_TRUE(mScaleDistMat::PatristicFromRootNode(*root, {0.2, 0.5, 0.7}, true, {"a", "b", "c"}, 3, R, err)) << err;
  EXPECT_NEAR(R[1 * 3 + 0], 0.2, 1e-9);
  EXPECT_NEAR(R[2 * 3 + 0], 0.6, 1e-9);
  EXPECT_NEAR(R[2 * 3 + 1], 0.6, 1e-9);
  EXPECT_EQ(R[0 * 3 + 1], 0); // only below the diagonal
}

// Distances FastME cannot fit: the reason in words, no routine named.
TEST(DistanceScaling, DistancesThatGiveNoTreeAreToldInWords) {
  std::unique_ptr<MyNode> root;
  std::string err;
  ASSERT_TRUE(NHTreeRead::ReadNHTree("((a,b),c);", root, false, err));
  std::vector<double> R;
  EXPECT_FALSE(mScaleDistMat::PatristicFromRootNode(*root, {0.2, std::nan(""), 0.7}, true, {"a", "b", "c"}, 3, R, err));
  EXPECT_EQ(err, "FastME built no tree.\r\nFastME: the distance matrix holds a value that is not a number.\r\n");
}

TEST(DistanceScaling, EqualisationOverAllChildrenOfAPolytomy) {
  std::unique_ptr<MyNode> root;
  std::string err;
  ASSERT_TRUE(NHTreeRead::ReadNHTree("(a:0.1,b:0.3,(c:0.2,d:0.4):0.1);", root, false, err));
  mScaleDistMat::EqualizeTipDepth(*root);
  // Mean depth of the four tips (0.1, 0.3, 0.3, 0.5) is 0.3; all end there.
  double depth[4];
  int k = 0;
  TreeWalk::Preorder(*root, [&](MyNode &v) {
    if (v.Children.empty()) {
      double d = 0;
      for (const MyNode *p = &v; p != root.get(); p = p->Parent)
        d += p->BranchLen;
      depth[k++] = d;
    }
  });
  for (double d : depth)
    EXPECT_NEAR(d, 0.3, 1e-12);
}

TEST(DistanceScaling, PolytomiesAreFittedAndGiveAClockLikeMatrix) {
  std::unique_ptr<MyNode> root;
  std::string err;
  ASSERT_TRUE(NHTreeRead::ReadNHTree("((a,b),(c,d,e,f));", root, false, err));
  std::vector<double> D;
  for (int i = 1; i < 6; ++i)
    for (int j = 0; j < i; ++j)
      D.push_back(0.1 * (i + j) + 0.05 * i);
  std::vector<double> R;
  ASSERT_TRUE(mScaleDistMat::PatristicFromRootNode(*root, D, true, {"a", "b", "c", "d", "e", "f"}, 6, R, err)) << err;
  // Every pair across the root meets at the root: one distance for all.
  for (int i = 2; i < 6; ++i)
    for (int j = 0; j < 2; ++j)
      EXPECT_NEAR(R[static_cast<std::size_t>(i * 6 + j)], R[2 * 6 + 0], 1e-9) << i << "," << j;
  EXPECT_LE(R[1 * 6 + 0], R[2 * 6 + 0]);
}
