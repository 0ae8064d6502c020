// The FastME runs of the distance-options window: name list and buffer
// size, one tree (against ape's fastme.bal), the fit of an evaluated tree
// (against the path lengths of the tree it returns), several user trees on
// one matrix and several matrices, with their report texts.
#include "treebuild/FastMERuns.h"
#include "treebuild/FastMERunsInternal.h"
#include "trees/mPatristic.h"

#include "LSTreeTestSupport.h"
#include "platform/ScriptedUi.h"
#include "treebuild/MinEvo.h"
#include "trees/TreePlotPort.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

using LSTreeTest::CompareTrees;
using LSTreeTest::Matrix;
using LSTreeTest::ReadMatrix;

bool Has(const std::string &s, const std::string &part) { return s.find(part) != std::string::npos; }

std::string ApeTree(const std::string &mx, const std::string &run) {
  for (const auto &row : LSTreeTest::ReadTable("ape_fastme.tsv"))
    if (row[0] == mx && row[1] == run)
      return row[2];
  return "";
}

// The residual sum of squares of a tree against a packed matrix, from the
// tree's own path lengths.
double TreeSS(const std::string &sTree, const Matrix &m) {
  int32_t n = 0;
  std::vector<double> P;
  std::vector<std::string> tips;
  std::string err;
  EXPECT_TRUE(mPatristic::GetPatristicDist(sTree, n, P, tips, err, false, 0)) << err;
  std::vector<int32_t> at(m.n);
  for (int32_t i = 0; i < m.n; ++i)
    at[i] = static_cast<int32_t>(std::find(tips.begin(), tips.end(), m.names[i]) - tips.begin());
  double ss = 0;
  for (int32_t i = 1; i < m.n; ++i)
    for (int32_t j = 0; j < i; ++j) {
      const int32_t a = std::max(at[i], at[j]), b = std::min(at[i], at[j]); // filled below the diagonal
      const double r = m.full[static_cast<size_t>(i) * m.n + j] - P[static_cast<size_t>(a) * n + b];
      ss += r * r;
    }
  return ss;
}

// Caterpillars and a few rearrangements of the primates, as user trees.
const std::vector<std::string> kPrimateTrees{
    "(human,chimpanzee,(gorilla,(orang-utan,(gibbon,(ce_macaque,(s_monkey,(tarsier,lemur)))))));",
    "(human,gorilla,(chimpanzee,(orang-utan,(gibbon,(ce_macaque,(s_monkey,(tarsier,lemur)))))));",
    "(human,orang-utan,(gorilla,(chimpanzee,(gibbon,(s_monkey,(ce_macaque,(tarsier,lemur)))))));",
    "(lemur,tarsier,(s_monkey,(ce_macaque,(gibbon,(orang-utan,(gorilla,(chimpanzee,human)))))));"};

} // namespace

TEST(FastMERuns, NameListAndTreeBufferLength) {
  for (const auto &[n, lLen, lBuf] : {std::tuple{4, 23, 180}, std::tuple{10, 59, 594}}) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < n; ++i)
      names.push_back("xzxz" + std::to_string(i));
    int32_t lStrLen = 0, lTreeLen = 0;
    std::string sList;
    FastMERuns::GetFastMEParam(n, names, 4, lStrLen, sList, lTreeLen);
    EXPECT_EQ(lStrLen, lLen);
    EXPECT_EQ(lTreeLen, lBuf);
    EXPECT_EQ(sList.substr(0, 12), "xzxz0 xzxz1 ");
    EXPECT_NE(sList.back(), ' ');
  }
}

TEST(FastMERuns, OneTreeFromOneMatrix) {
  const Matrix m = ReadMatrix("primates");
  int32_t lInit = 2;
  double dLen = 0;
  std::string sTree;
  ASSERT_TRUE(FastMERuns::FastME1DistMatUpto1Tree(m.Packed(), m.n, m.names, lInit, 1, 1, dLen, sTree,
                                                  kPrimateTrees[3]));
  EXPECT_EQ(CompareTrees(sTree, ApeTree("primates", "bal_nni"), false, 1e-6), "") << "user tree ignored: " << sTree;
  EXPECT_EQ(sTree.back(), ';');
  EXPECT_FALSE(Has(sTree, "xzxz")) << sTree;

  // From a user tree without swapping: its topology, names put back.
  lInit = 0;
  const std::string sUser = kPrimateTrees[2];
  ASSERT_TRUE(FastMERuns::FastME1DistMatUpto1Tree(m.Packed(), m.n, m.names, lInit, 0, 0, dLen, sTree, sUser));
  EXPECT_EQ(CompareTrees(sTree, sUser, false, 1e9), "") << sTree;

  // A user tree that lacks taxa: the message names a missing sequence by
  // its own name, never by the placeholder the library worked with.
  std::string sMsg;
  EXPECT_FALSE(FastMERuns::FastME1DistMatUpto1Tree(m.Packed(), m.n, m.names, lInit, 0, 0, dLen, sTree,
                                                   "(human,chimpanzee,gorilla);", &sMsg));
  EXPECT_FALSE(Has(sMsg, "xzxz")) << sMsg;
  bool bNamed = false;
  for (const std::string &name : m.names)
    bNamed = bNamed || (name != "human" && name != "chimpanzee" && name != "gorilla" && Has(sMsg, name));
  EXPECT_TRUE(bNamed) << sMsg;
}

TEST(FastMERuns, TreeFitIsTheResidualOfTheTreePathLengths) {
  const Matrix m = ReadMatrix("woodmouse");
  std::vector<std::string> ph;
  std::string sList;
  for (int32_t i = 0; i < m.n; ++i)
    sList += (i ? " " : "") + m.names[i];
  for (const int32_t lEval : {0, 1}) {
    std::string sMsg, sTree;
    std::vector<double> N;
    double dExtra = 0;
    ASSERT_EQ(MinEvo::fastmeMainDllEval(sList, m.Packed(), m.n, 2, "", 0, 1, lEval, sMsg, sTree, N, dExtra), 1);
    FastMERuns::TreeFit fit;
    ASSERT_TRUE(FastMERuns::FitNodeMatrix(m.Packed(), m.n, N, fit));
    EXPECT_EQ(fit.lCount, 2 * m.n - 4);
    EXPECT_EQ(fit.lDF, m.n * (m.n - 1) / 2 - (2 * m.n - 3));
    // The text holds lengths to 8 decimals.
    EXPECT_NEAR(fit.dSS, TreeSS(sTree, m), 1e-9 * m.n * m.n);
    EXPECT_NEAR(fit.dVar, fit.dSS / fit.lDF, 1e-15);
  }
}

TEST(FastMERuns, SeveralUserTreesWithoutSwapping) {
  Ui::ScopedScriptedUi ui;
  const Matrix m = ReadMatrix("primates");
  std::string sOut, sErr;
  // Two trees: F test.
  ASSERT_TRUE(FastMERuns::FastME1MatMultTreeNoSwap(m.Packed(), m.n, m.names, kPrimateTrees, 2, 1, sOut, sErr,
                                                   nullptr));
  EXPECT_TRUE(Has(sOut, "Number of user tree: 2\r\nBranch swapping: None\r\nBranch evaluation: Balanced\r\n"));
  EXPECT_TRUE(Has(sOut, "\r\nYou have 1 distance matrix and 2 trees.\r\n")) << sOut;
  EXPECT_TRUE(Has(sOut, "Tree Length")) << sOut;
  EXPECT_FALSE(Has(sOut, "xzxz")) << sOut;

  // Four trees, the second names an unknown OTU: three re-indexed, Bartlett.
  std::vector<std::string> trees = kPrimateTrees;
  trees[1].replace(trees[1].find("gorilla"), 7, "gorila");
  ASSERT_TRUE(FastMERuns::FastME1MatMultTreeNoSwap(m.Packed(), m.n, m.names, trees, 4, 0, sOut, sErr, nullptr));
  EXPECT_TRUE(Has(sOut, "There are 4 user trees, but only 3 trees can be evaluated:\r\n0: " + trees[0] +
                            "\r\n2: " + trees[2] + "\r\n3: " + trees[3] +
                            "\r\nThese trees are re-indexed as 1, 2, ...\r\n\r\n"))
      << sOut;
  EXPECT_TRUE(Has(sOut, "Bartlett")) << sOut;

  // Five trees of which two are evaluated.
  std::vector<std::string> five = trees;
  five[2] = five[3] = "(human,chimpanzee);";
  five.push_back(trees[0]);
  ASSERT_TRUE(FastMERuns::FastME1MatMultTreeNoSwap(m.Packed(), m.n, m.names, five, 5, 0, sOut, sErr, nullptr));
  EXPECT_TRUE(Has(sOut, "There are 5 user trees, but only two trees can be evaluated:\r\n0: ")) << sOut;
  EXPECT_TRUE(Has(sOut, "These trees are re-indexed as 1 and 2.")) << sOut;

  // None evaluated.
  ASSERT_TRUE(FastMERuns::FastME1MatMultTreeNoSwap(m.Packed(), m.n, m.names, {trees[1]}, 1, 0, sOut, sErr, nullptr));
  EXPECT_TRUE(Has(sOut, "Trees produced:\r\n\r\nNo tree has been successfully evaluated.\r\n")) << sOut;
}

TEST(FastMERuns, ConsensusRunsHandPlaceholdersAndRelabel) {
  Ui::ScopedScriptedUi ui;
  TreePlotPort::ScopedRecordingPort plots;
  const Matrix m = ReadMatrix("primates");
  std::string seen;
  int32_t seenK = 0, seenOut = -1;
  // A stand-in consensus: the first tree, every length 100.
  auto consensus = [&](const std::string &sTrees, int32_t k, int32_t lOut, const std::vector<std::string> &names,
                       int32_t) {
    seen = sTrees;
    seenK = k;
    seenOut = lOut;
    EXPECT_EQ(names[0], "xzxz0");
    return std::string("((xzxz0:100,xzxz1:100):100,xzxz2,xzxz3,xzxz4,xzxz5,xzxz6,xzxz7,xzxz8);");
  };
  std::string sOut, sErr;
  ASSERT_TRUE(FastMERuns::FastME1MatMultTreeWithSwap(m.Packed(), m.n, m.names, 2, kPrimateTrees, 4, 1, sOut, sErr,
                                                     nullptr, consensus));
  EXPECT_EQ(seenK, 4);
  EXPECT_EQ(seenOut, 2);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), '\n'), 4);
  EXPECT_TRUE(Has(seen, "xzxz8")) << seen;
  EXPECT_TRUE(Has(sOut, "Consensus tree rooted by gorilla\r\nValues are in percentage.\r\n")) << sOut;
  EXPECT_TRUE(Has(sOut, "(human:")) << sOut;
  ASSERT_EQ(plots->trees.size(), 1u);
  EXPECT_EQ(plots->trees[0].TreeTypeNH0Dated1MRC2, TreePlotPort::kConsensus);

  // Several matrices: initial-tree code 0 is run as (and reported) GME.
  const std::vector<std::vector<double>> mats{m.Packed(), m.Packed()};
  int32_t lInit = 0;
  ASSERT_TRUE(FastMERuns::FastMEMultMatConsensus(mats, m.n, m.names, 0, 2, lInit, 1, 1, sOut, sErr, nullptr,
                                                 consensus));
  EXPECT_TRUE(Has(sOut, "Initial tree: GME\r\nBranch swapping: Yes\r\nBranch evaluation: Balanced\r\n")) << sOut;
  EXPECT_TRUE(Has(sOut, "Number of input matrices: 2\r\n\r\nConsensus tree:\r\n")) << sOut;
  EXPECT_EQ(seenK, 2);
}

TEST(FastMERuns, SeveralMatrices) {
  Ui::ScopedScriptedUi ui;
  const Matrix m = ReadMatrix("primates");
  std::vector<double> bad = m.Packed();
  bad[5] = std::nan("");
  std::string sOut, sErr;
  ASSERT_TRUE(FastMERuns::FastMEMultMatFitTable({m.Packed(), bad, m.Packed()}, 3, m.n, m.names, 2, 1, 1, sOut, sErr,
                                                nullptr));
  const size_t head = sOut.find("TreeID   NumPair        SumV     VarDiff\r\n");
  ASSERT_NE(head, std::string::npos) << sOut;
  const std::string rows = sOut.substr(head);
  EXPECT_TRUE(Has(rows, "\r\n     0        14")) << rows;
  EXPECT_TRUE(Has(rows, "\r\n     2        14")) << rows;
  EXPECT_FALSE(Has(rows, "\r\n     1  ")) << rows;
  EXPECT_TRUE(Has(sErr, "not a number")) << sErr;

  // One user tree on every matrix without swapping; one matrix fails.
  ASSERT_TRUE(FastMERuns::FastMEMultMat1Tree({m.Packed(), bad}, m.n, m.names, 0, 2, 0, 1, kPrimateTrees[0], sOut,
                                             sErr, nullptr, {}));
  EXPECT_TRUE(Has(sOut, "being all identical.\r\n")) << sOut;
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt, "Only 1 tree has been successfully evaluated.");

  // Tree j on matrix j, all re-evaluated.
  ASSERT_TRUE(FastMERuns::FastMEMultMatMultTree({m.Packed(), m.Packed()}, m.names, m.n,
                                                {kPrimateTrees[0], kPrimateTrees[1]}, 2, 0, 0, 0, sOut, sErr,
                                                nullptr, {}));
  const size_t at = sOut.find("Successfully re-evaluated 2 input trees:\r\n");
  ASSERT_NE(at, std::string::npos) << sOut;
  EXPECT_EQ(CompareTrees(sOut.substr(at + 42, sOut.find('\n', at + 42) - at - 42), kPrimateTrees[0], false, 1e9),
            "");
}

// Placeholders become names in one pass, as whole words only: a name that
// looks like a placeholder stays, and so do longer words and indices out
// of range.
TEST(FastMERuns, LibraryMessagesNameTheTaxa) {
  const std::vector<std::string> names{"xzxz1", "B", "C"};
  std::string s = "xzxz0 and xzxz2; not xzxz12, xzxz1x, axzxz1 or xzxz3 (xzxz1)";
  FastMERuns::detail::NameTaxa(s, names, 3);
  EXPECT_EQ(s, "xzxz1 and C; not xzxz12, xzxz1x, axzxz1 or xzxz3 (B)");
}

// The residual variance of a user tree is that of its own path lengths,
// negative branches of the least-squares fit included, and Bartlett's test
// of user trees (one matrix) and of one tree on several matrices gives the
// same statistic and P for the matrices times 1e-6 (a slow clock): the
// floor that keeps an exact fit's variance positive follows the
// distances' scale (a fixed 1e-7 swamped variances of 1e-16), and the tree
// lengths keep their digits. Tree lengths, variances, Bc and P against
// lm() on phangorn's design matrix (ols_user_trees.tsv, made by
// make_user_tree_fits.R).
TEST(FastMERuns, BartlettTestOfUserTreesAtAnyScale) {
  Ui::ScopedScriptedUi ui;
  const Matrix m = ReadMatrix("primates");
  const auto rows = LSTreeTest::ReadTable("ols_user_trees.tsv");
  const auto Times = [](std::vector<double> D, double f) {
    for (double &d : D)
      d *= f;
    return D;
  };
  // The lines of Bartlett's statistic and P.
  const auto Test = [](const std::string &s) {
    const size_t a = s.find("Bartlett's Bc =");
    const size_t b = s.find("\r\n\r\n", s.find("ProbF.", a));
    return a == std::string::npos || b == std::string::npos ? std::string() : s.substr(a, b - a);
  };
  // A printed figure holds v when they differ by at most half its last digit.
  const auto Holds = [](const std::string &cell, double v) {
    const size_t e = cell.find('E'), dot = cell.find('.');
    const int nDec = static_cast<int>((e == std::string::npos ? cell.size() : e) - dot - 1);
    const double unit = std::pow(10.0, (e == std::string::npos ? 0 : std::stoi(cell.substr(e + 1))) - nDec);
    return std::fabs(std::stod(cell) - v) <= 0.51 * unit;
  };
  // The second matrix: the first with a few pairs moved, so that the tree
  // fits the two differently.
  std::vector<double> other = m.Packed();
  for (size_t i = 0; i < other.size(); i += 5)
    other[i] *= 1.08;
  const std::vector<std::string> three(kPrimateTrees.begin(), kPrimateTrees.begin() + 3);
  std::string sUnit, sMatsUnit;
  for (const double f : {1.0, 1e-6}) {
    SCOPED_TRACE(f);
    std::string sOut, sErr, sMats;
    ASSERT_TRUE(FastMERuns::FastME1MatMultTreeNoSwap(Times(m.Packed(), f), m.n, m.names, three, 3, 0, sOut, sErr,
                                                     nullptr));
    const size_t head = sOut.find("Tree      Tree Length   Variance");
    ASSERT_NE(head, std::string::npos) << sOut;
    std::istringstream table(sOut.substr(sOut.find('\n', head) + 1));
    for (int i = 0; i < 3; ++i) {
      std::string sRow, sLen, sVar;
      std::getline(table, sRow);
      std::istringstream(sRow) >> sRow >> sLen >> sVar;
      // Every length with five significant digits, as at the scale of 1.
      EXPECT_TRUE(Holds(sLen, f * std::stod(rows[i][1]))) << sLen;
      EXPECT_NEAR(std::stod(sLen) / f, std::stod(rows[i][1]), 1e-5) << sLen;
      EXPECT_TRUE(Holds(sVar, f * f * std::stod(rows[i][2]))) << sVar;
    }
    const std::string sTest = Test(sOut);
    ASSERT_NE(sTest, "") << sOut;
    const auto Figure = [&](const std::string &after) {
      std::istringstream in(sTest.substr(sTest.find(after) + after.size()));
      std::string sFig;
      in >> sFig;
      return sFig;
    };
    EXPECT_TRUE(Holds(Figure("Bc ="), std::stod(rows[4][1]))) << sTest;
    EXPECT_TRUE(Holds(Figure("ProbF. ="), std::stod(rows[4][2]))) << sTest;

    const std::vector<std::vector<double>> mats{m.Packed(), other, Times(other, 0.9)};
    ASSERT_TRUE(FastMERuns::FastMEMultMat1Tree({Times(mats[0], f), Times(mats[1], f), Times(mats[2], f)}, m.n,
                                               m.names, 0, 3, 0, 1, kPrimateTrees[0], sMats, sErr, nullptr, {}));
    ASSERT_NE(Test(sMats), "") << sMats;
    if (f == 1.0) {
      sUnit = sTest;
      sMatsUnit = Test(sMats);
    }
    EXPECT_EQ(sTest, sUnit);
    EXPECT_EQ(Test(sMats), sMatsUnit);
  }
}
