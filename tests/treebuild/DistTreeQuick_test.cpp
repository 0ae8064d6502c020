// Quick trees for other analyses: the tree text only, no report, no tree
// window.
#include "DistTreeTestSupport.h"
#include "treebuild/DistTree.h"
#include "treebuild/DistTreeQuick.h"
#include "treebuild/DistTreeServices.h"
#include "treebuild/FastMERuns.h"
#include "trees/TreePlotPort.h"

#include <cmath>

using namespace DistTreeTest;

TEST(QuickTree, FromSequencesGivesTheFastMETreeAndTheRatioOnly) {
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
  // It is FastME's GME tree with swapping and balanced lengths on the
  // composite F84 distances.
  DistTree::Request req;
  req.iReqKind = DistTree::kNuc;
  req.tReqSeq.vSeqByte = seqs;
  req.tReqSeq.sSeqName = names;
  req.tReqSeq.lNumOTU = n;
  req.tReqSeq.lSeqLen = L;
  DistTree::DistParamData dist;
  dist.iDistIndex = 10;
  dist.sDistName = "MLCompositeF84";
  std::vector<double> D;
  std::string sDetails;
  bool bNotConverged = false;
  double ttr2 = -1;
  ASSERT_TRUE(DistTree::ComputeDistances(req, req.tReqSeq, dist, D, sDetails, sErr, bNotConverged, nullptr, &ttr2));
  std::int32_t lInit = 1;
  double dLen = 0;
  std::string sWant;
  ASSERT_TRUE(FastMERuns::FastME1DistMatUpto1Tree(D, n, names, lInit, 1, 1, dLen, sWant, ""));
  EXPECT_EQ(sTree, sWant);
  EXPECT_EQ(ttr, ttr2);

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

// The quick tree of a matrix is FastME's BME tree with swapping and
// balanced lengths, and a given tree keeps its branches when its lengths
// are fitted.
TEST(QuickTree, FromAMatrixIsTheFastMETreeAndFitsItsOwnTree) {
  ASSERT_TRUE(DistTree::TreeMethodAvailable(DistTree::kFastME));
  std::string sErr, sTree, sWant;
  std::int32_t lInit = 2;
  double dLen = 0;
  const Matrix m = ReadSquare(DataPath("woodmouse_k80.dist"));
  std::string sNone;
  ASSERT_TRUE(DistTree::GetQuickTreeDistMat(m.n, m.packed, m.names, sErr, sTree, false, sNone)) << sErr;
  ASSERT_TRUE(FastMERuns::FastME1DistMatUpto1Tree(m.packed, m.n, m.names, lInit, 1, 1, dLen, sWant, ""));
  EXPECT_EQ(sTree, sWant);
  // Fitting the lengths of that tree keeps its branches.
  std::string sFitted, sUser = sWant;
  ASSERT_TRUE(DistTree::GetQuickTreeDistMat(m.n, m.packed, m.names, sErr, sFitted, true, sUser)) << sErr;
  ExpectSameTree(sFitted, sWant, m.names, false, 1e-6);
}

TEST(QuickTree, RatioOfDataThatCannotTellItIsUndefinedOrCapped) {
  // Eight copies of one sequence: no substitution, no ratio (the fit alone
  // gave 75.5). Transitions only: the fit runs away (749792), capped.
  // Transversions only: the fit's own small value stays.
  const std::string a = "ACGTACGTACGTACGTACGTACGTACGTACGTACGTACGTACGTACGTACGTACGTACGT";
  const std::vector<std::string> names = {"a", "b", "c", "d", "e", "f", "g", "h"};
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE(kind);
    std::vector<std::string> seqs(8, a);
    if (kind == 1) {
      seqs[0][0] = 'G';
      seqs[1][4] = 'G';
    } else if (kind == 2) {
      seqs[0][0] = 'C';
      seqs[1][4] = 'T';
    }
    std::int16_t status = -1;
    std::string sErr, sTree;
    double ttr = -1;
    ASSERT_TRUE(DistTree::GetQuickTree(true, status, seqs, names, 8, 60, sErr, sTree, nullptr, ttr)) << sErr;
    if (kind == 0)
      EXPECT_TRUE(std::isnan(ttr)) << ttr;
    else if (kind == 1)
      EXPECT_EQ(ttr, DistTree::kMaxQuickTTR);
    else
      EXPECT_TRUE(ttr > 0.3 && ttr < 1.0) << ttr;
  }
}

// The ratio the quick tree hands on (the start of the likelihood searches
// of the ratio) is the F84 transitions per transversion of the maximum
// composite likelihood fit of its distances: SciPy's fit of the shared K
// at the base frequencies pooled over every pair, put into
// [pA pG (1 + K / pR) + pC pU (1 + K / pY)] / (pR pY)
// (tests/data/distance/composite_ttr.py: /usr/bin/python3 composite_ttr.py).
TEST(QuickTree, RatioIsTheCompositeF84FitsTransitionsPerTransversion) {
  std::vector<std::string> names, seqs;
  {
    std::ifstream in(std::string(ORVAK_TEST_DATA) + "/../../examples/SampleMtPrimates.fas");
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r')
        line.pop_back();
      if (line.empty())
        continue;
      if (line[0] == '>') {
        names.push_back(line.substr(1));
        seqs.emplace_back();
      } else {
        for (char ch : line)
          seqs.back() += ch == 'T' ? 'U' : ch; // as sequences are held
      }
    }
  }
  ASSERT_EQ(seqs.size(), 9u);
  const struct {
    std::int32_t n;
    double ttr;
  } cases[] = {{9, 1.81703173928}, {5, 4.07660139474}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.n);
    std::int16_t status = -1;
    std::string sErr, sTree;
    double ttr = -1;
    ASSERT_TRUE(DistTree::GetQuickTree(true, status, seqs, names, c.n, static_cast<std::int32_t>(seqs[0].size()),
                                       sErr, sTree, nullptr, ttr))
        << sErr;
    EXPECT_NEAR(ttr, c.ttr, 6e-5);
  }
}
