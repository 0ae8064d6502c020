// The report of one tree from aligned sequences, line by line, and what
// the run does with the request's choices.
#include "TestSupport.h"
#include "treebuild/DistTree.h"
#include "treebuild/DistTreeBuilders.h"
#include "trees/TreePlotPort.h"
#include "util/mORVAK.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>

namespace {

struct Small {
  DistTree::Request req;
  DistTree::TreeMethodData m;
  DistTree::DistParamData dist;
  DistTree::UserTreeStore trees;
  Small() {
    req.iReqKind = DistTree::kNuc;
    req.tReqSeq.sSeqName = {"A", "B", "C", "D"};
    req.tReqSeq.vSeqByte = {"AAAAAAAAAA", "AAAAAAAACC", "AAAAACCCAA", "CCAAAAAAAA"};
    req.tReqSeq.lNumOTU = 4;
    req.tReqSeq.lSeqLen = 10;
    m.iMethod = DistTree::kNJ;
    m.sMethod = "Neighbor-joining";
    dist.iDistIndex = 0;
    dist.sDistName = "P";
  }
  DistTree::Result Run(bool bTreeOnly = false) {
    DistTree::Result res;
    double ttr = 0;
    DistTree::DistSeqData seq = req.tReqSeq;
    EXPECT_TRUE(DistTree::RunOneTree(req, m, dist, trees, seq, bTreeOnly, res, nullptr, ttr)) << res.sResultError;
    return res;
  }
};

std::vector<std::string> Lines(const std::string &s) {
  std::vector<std::string> v;
  std::size_t p = 0;
  for (std::size_t q; (q = s.find("\r\n", p)) != std::string::npos; p = q + 2)
    v.push_back(s.substr(p, q - p));
  v.push_back(s.substr(p));
  return v;
}

} // namespace

// The program's version and citation as the main window sets them.
class DistTreeReport : public ::testing::Test {
protected:
  void SetUp() override {
    sVersion_ = mORVAK::sVersion;
    sCitation_ = mORVAK::sCitation;
    mORVAK::sVersion = "Version 1.2.3";
    mORVAK::sCitation = "Cite ORVAK.";
  }
  void TearDown() override {
    mORVAK::sVersion = sVersion_;
    mORVAK::sCitation = sCitation_;
  }
  std::string sVersion_, sCitation_;
};

TEST_F(DistTreeReport, OneTreeReportLineByLine) {
  TreePlotPort::ScopedRecordingPort plot;
  Small s;
  s.dist.iDistIndex = 2;
  s.dist.sDistName = "JC69";
  // p = 0.2, 0.3, 0.5, 0.4 give JC69 distances -3/4 ln(1 - 4p/3).
  const std::vector<std::string> want = {
      "Tree caption: Phylogenetic tree from 4 aligned sequences of 10 sites, based on ",
      "the NJ method (Saitou and Nei 1987). We used the JC69 distance (Jukes and Cantor ",
      "1969). The tree length (sum of branch lengths) is 1.21387, and branch lengths ",
      "are proportional to the number of substitutions per site. The tree is rooted by ",
      "outgroup A. Results are generated from ORVAK Version: 1.2.3.  ",
      "",
      "References:",
      "Saitou, N. and M. Nei. 1987. The neighbor-joining method: a new method for reconstructing phylogenetic "
      "trees. Mol. Biol. Evol. 4:406-425.",
      "",
      "Jukes, T. H. and C. R. Cantor. 1969. Evolution of protein molecules. Pp. 21-132 in H. N. Munro, ed. "
      "Mammalian protein metabolism. Academic Press, New York.",
      "",
      "Cite ORVAK.",
      "",
      "",
      "Best tree:",
      "(A:-0.10411190,C:0.48723112,(B:0.28580252,D:0.28580252):0.05092558);",
      "",
      "Distance matrix:",
      "",
      "4",
      "A         ",
      "B           0.23262",
      "C           0.38312  0.82396",
      "D           0.23262  0.57161  0.82396",
      ""};
  const auto got = Lines(s.Run().sResultOut);
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i)
    EXPECT_EQ(got[i], want[i]) << "line " << i + 1;
  ASSERT_EQ(plot->trees.size(), 1u);
  EXPECT_EQ(plot->trees[0].TreeTypeNH0Dated1MRC2, TreePlotPort::kNH);
  EXPECT_TRUE(plot->trees[0].bFresh);
  EXPECT_EQ(plot->trees[0].sTree, want[15]);
}

TEST_F(DistTreeReport, UpgmaHasNoOutgroupAndTreeOnlyNoReport) {
  TreePlotPort::ScopedRecordingPort plot;
  Small s;
  s.m.iMethod = DistTree::kUPGMA;
  s.m.sMethod = "UPGMA";
  s.m.bUPGMAJumble = true;
  s.m.lOutgroup = 2;
  const std::string out = s.Run().sResultOut;
  EXPECT_NE(out.find("UPGMA method (Sokal and Michener 1958), with input order randomized. "), std::string::npos);
  EXPECT_EQ(out.find("rooted by outgroup"), std::string::npos);
  s.m = DistTree::TreeMethodData{};
  s.m.lOutgroup = 2;
  const DistTree::Result res = s.Run(true);
  EXPECT_TRUE(res.sResultOut.empty());
  EXPECT_EQ(res.sResultTree.rfind("(C:", 0), 0u) << res.sResultTree; // the outgroup first
  EXPECT_EQ(plot->trees.size(), 1u);                                  // the report's tree only
}

TEST_F(DistTreeReport, MethodNotInThisVersionFailsWithItsReason) {
  // A caller may remove a builder; the run then says why it stopped.
  struct Restore {
    ~Restore() { DistTree::InstallTreeBuilders(); }
  } restore;
  DistTree::SetTreeBuilder(DistTree::kFitch, {});
  EXPECT_FALSE(DistTree::TreeMethodAvailable(DistTree::kFitch));
  Small s;
  s.m.iMethod = DistTree::kFitch;
  DistTree::Result res;
  double ttr = 0;
  DistTree::DistSeqData seq = s.req.tReqSeq;
  EXPECT_FALSE(DistTree::RunOneTree(s.req, s.m, s.dist, s.trees, seq, false, res, nullptr, ttr));
  EXPECT_EQ(res.sResultError, "The Fitch-Margoliash method is not available in this version.");
}

// Sequences of 400,000 sites that differ only at the ten sites above: the
// P distances shrink 40,000 times and the tree length with them, to
// 1.75e-05 (R ape 5.7: m <- matrix(0, 4, 4); m[lower.tri(m)] <-
// c(2, 3, 2, 5, 4, 5) / 400000; sum(abs(nj(as.dist(m))$edge.length))),
// which 5 decimals showed as 0.00002. The caption shows it with its
// digits.
TEST_F(DistTreeReport, TreeLengthOfASlowClockShowsItsValue) {
  TreePlotPort::ScopedRecordingPort plot;
  Small s;
  for (std::string &q : s.req.tReqSeq.vSeqByte)
    q += std::string(399990, 'A');
  s.req.tReqSeq.lSeqLen = 400000;
  std::string out = s.Run().sResultOut;
  for (std::size_t at; (at = out.find("\r\n")) != std::string::npos;)
    out.erase(at, 2);
  const std::string key = "The tree length (sum of branch lengths) is ";
  const std::size_t at = out.find(key);
  ASSERT_NE(at, std::string::npos) << out;
  std::string fig = out.substr(at + key.size(), out.find(',', at) - at - key.size());
  EXPECT_GE(TestSupport::SignificantDigits(fig), 3) << fig;
  EXPECT_NEAR(std::stod(fig), 1.75e-05, 1e-10) << fig;
}

// A GTR matrix in which one pair (three..four) has no GTR distance and five
// pairs have theirs: the printed matrix holds the five GTR distances as
// they are and, for the failed pair, the prediction from its F84 distance
// learnt from all five (scipy's logm and ape's F84,
// tests/data/distance/make_gtr_fallback.py), and the details name the pair.
TEST_F(DistTreeReport, GTRMatrixPrintsTheFallbackOfTheFailedPair) {
  TreePlotPort::ScopedRecordingPort plot;
  Small s;
  s.req.tReqSeq.sSeqName = {"one", "two", "three", "four"};
  s.req.tReqSeq.vSeqByte.clear();
  std::istringstream fas(TestSupport::ReadAll(std::string(ORVAK_TEST_DATA) + "/distance/gtr_fallback.fas"));
  for (std::string line; std::getline(fas, line);)
    if (!line.empty() && line[0] != '>') s.req.tReqSeq.vSeqByte.push_back(line);
  ASSERT_EQ(s.req.tReqSeq.vSeqByte.size(), 4u);
  s.req.tReqSeq.lSeqLen = static_cast<std::int32_t>(s.req.tReqSeq.vSeqByte[0].size());
  s.dist.iDistIndex = 7;
  s.dist.sDistName = "GTR";
  const std::string out = s.Run().sResultOut;
  // The printed rows: row i holds the distances to sequences 0 .. i-1.
  std::map<std::pair<int, int>, double> want;
  std::istringstream fx(TestSupport::ReadAll(std::string(ORVAK_TEST_DATA) + "/distance/gtr_fallback.txt"));
  for (std::string line; std::getline(fx, line);) {
    const auto w = TestSupport::Words(line);
    if (w.size() == 5 && w[0] != "#" && w[0] != "query") want[{std::stoi(w[0]), std::stoi(w[1])}] = std::stod(w[2]);
  }
  ASSERT_EQ(want.size(), 6u);
  const auto lines = Lines(out);
  const auto at = std::find(lines.begin(), lines.end(), "Distance matrix:");
  ASSERT_NE(at, lines.end()) << out;
  ASSERT_GT(lines.end() - at, 7);
  EXPECT_EQ(at[2], "4");
  for (int i = 1; i < 4; ++i) {
    const auto w = TestSupport::Words(at[3 + i]);
    ASSERT_EQ(w.size(), static_cast<std::size_t>(i + 1)) << at[3 + i];
    EXPECT_EQ(w[0], s.req.tReqSeq.sSeqName[static_cast<std::size_t>(i)]);
    for (int j = 0; j < i; ++j) {
      char want5[32];
      std::snprintf(want5, sizeof want5, "%.5f", want[{i, j}]);
      EXPECT_EQ(w[static_cast<std::size_t>(j) + 1], want5) << i << "," << j;
    }
  }
  EXPECT_NE(out.find("Details of distance computation:\r\nNo GTR distance for the pair(s) 3..4 (no matrix logarithm); "
                     "their distance is predicted from the F84 distance."),
            std::string::npos)
      << out;
}
