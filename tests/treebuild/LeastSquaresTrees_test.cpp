// The least-squares tree library (Fitch-Margoliash unrooted, Kitsch under a
// clock) against PHYLIP 3.697 fitch and kitsch run with the same options on
// real alignments' distance matrices (tests/data/trees/lsq/phylip_lsq.tsv,
// made by make_phylip.sh), and the classic builder's own rules.
#include "treebuild/Fitch.h"
#include "treebuild/LSQTree.h"
#include "treebuild/mFitchDll.h"

#include "LSTreeTestSupport.h"
#include "util/ErrHandler.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using LSTreeTest::CompareTrees;
using LSTreeTest::Matrix;
using LSTreeTest::ReadMatrix;
using LSTreeTest::ReadTable;

// The caterpillar user trees of make_phylip.sh.
std::string Caterpillar(const std::vector<std::string> &a, bool bRooted) {
  const size_t n = a.size();
  std::string s = a[n - 2] + "," + a[n - 1];
  for (size_t i = n - 2; i-- > (bRooted ? 0 : 2);)
    s = a[i] + ",(" + s + ")";
  if (!bRooted)
    s = a[0] + "," + a[1] + ",(" + s + ")";
  return "(" + s + ");";
}

std::string Join(const std::vector<std::string> &a) {
  std::string s;
  for (const std::string &x : a)
    s += (s.empty() ? "" : " ") + x;
  return s;
}

struct Keys {
  bool bGlobal = false, bNeg = false, bUser = false;
  double dPower = 2;
};

Keys ParseKeys(const std::string &k) {
  Keys o;
  std::vector<std::string> parts;
  size_t a = 0;
  for (size_t b; (b = k.find('|', a)) != std::string::npos; a = b + 1)
    parts.push_back(k.substr(a, b - a));
  for (size_t i = 0; i < parts.size(); ++i) {
    if (parts[i] == "G")
      o.bGlobal = true;
    else if (parts[i] == "-")
      o.bNeg = true;
    else if (parts[i] == "U")
      o.bUser = true;
    else if (parts[i] == "P")
      o.dPower = std::stod(parts[++i]);
  }
  return o;
}

// Decimals of a number as PHYLIP printed it.
double HalfUnit(const std::string &s) {
  const size_t dot = s.find('.');
  return dot == std::string::npos ? 0.5 : 0.5 * std::pow(10.0, -static_cast<double>(s.size() - dot - 1));
}

} // namespace

TEST(LeastSquaresTreeLibrary, MatchesPhylipFitchAndKitsch) {
  for (const auto &row : ReadTable("phylip_lsq.tsv")) {
    ASSERT_EQ(row.size(), 6u);
    const std::string what = row[0] + " " + row[1] + " " + row[2];
    const Matrix m = ReadMatrix(row[0]);
    const Keys k = ParseKeys(row[3]);
    const bool bFitch = row[1] == "fitch";
    int32_t lRuns = 1, lTextLen = 0, lFitted = 0;
    double dSumSq = 0, dLen = 0;
    std::string sTree, sMsg;
    const std::string sUser = k.bUser ? Caterpillar(m.names, !bFitch) : "";
    if (bFitch)
      LSQTree::fitchDLL(m.n, Join(m.names), m.Packed(), 0, lRuns, k.bGlobal, 0, 0, 0, k.bNeg, k.dPower, k.bUser, 0,
                        1, dSumSq, sTree, sUser, lTextLen, sMsg, lFitted, dLen);
    else
      LSQTree::kitschDLL(m.n, Join(m.names), m.Packed(), 0, lRuns, 0, 0, 0, k.bNeg, k.dPower, k.bUser, 0, 1, dSumSq,
                         sTree, sUser, lTextLen, sMsg, lFitted, dLen);
    EXPECT_EQ(sMsg, "") << what;
    EXPECT_EQ(lTextLen, static_cast<int32_t>(sTree.size())) << what;
    // PHYLIP's printed sum of squares is rounded, and its fits stop after
    // a fixed number of passes: a fitted user tree (and a clock tree, whose
    // lengths PHYLIP clips to zero instead of solving the constrained fit)
    // may fit better here, never worse. Fitch searches find PHYLIP's tree;
    // the clock search (with subtree moves at the end) finds PHYLIP's tree
    // or a better one.
    const double want = std::stod(row[4]), tol = HalfUnit(row[4]) + 1e-4 * want;
    const bool bSame = std::abs(dSumSq - want) <= tol;
    if (k.bUser || !bFitch) {
      EXPECT_LE(dSumSq, want + tol) << what;
    } else {
      EXPECT_TRUE(bSame) << what << ": " << dSumSq << " against " << want;
    }
    if (!k.bUser && bSame) {
      EXPECT_EQ(CompareTrees(sTree, row[5], !bFitch, 1e-3), "") << what << "\n" << sTree << "\n" << row[5];
    }
    if (k.bUser) {
      EXPECT_EQ(CompareTrees(sTree, row[5], !bFitch, 1e9), "") << "same topology: " << what;
    }
  }
}

// The classic builder (power 2, no negative lengths) finds PHYLIP fitch's
// default tree, and refits PHYLIP's tree (read with its lengths, as a bare
// topology) to nearly the same sum of squares: FitVar is that sum over
// n(n-1) - 2.
TEST(FitchMargoliashBuilder, MatchesPhylipFitch) {
  for (const auto &row : ReadTable("phylip_lsq.tsv")) {
    if (row[1] != "fitch" || row[2] != "plain")
      continue;
    const Matrix m = ReadMatrix(row[0]);
    const double want = std::stod(row[4]), tol = HalfUnit(row[4]) + 1e-4 * want;
    const double df = m.n * (m.n - 1.0) - 2;
    std::string sTree;
    double FitVar = 0, TreeLen = 0;
    Fitch::MakeFitchTree(m.full, m.n, 0, false, 1, false, m.names, false, sTree, FitVar, TreeLen, false, nullptr);
    EXPECT_NEAR(FitVar * df, want, tol) << row[0];
    EXPECT_EQ(CompareTrees(sTree, row[5], false, 1e-4), "") << row[0] << "\n" << sTree;
    EXPECT_EQ(sTree.substr(sTree.rfind(',') + 1, m.names[0].size()), m.names[0]) << "outgroup last: " << sTree;

    sTree = row[5];
    Fitch::MakeFitchTree(m.full, m.n, 0, false, 1, false, m.names, true, sTree, FitVar, TreeLen, false, nullptr);
    // Sixteen fitting passes of a user tree come within 0.1% of the optimum.
    EXPECT_GE(FitVar * df, want - tol) << row[0] << " refitted";
    EXPECT_NEAR(FitVar * df, want, 1e-3 * want) << row[0] << " refitted";
  }
}

TEST(LeastSquaresTreeLibrary, NameBlockAndBuffers) {
  std::string names, tree, msg;
  mFitchDll::MakeOTUNameBlock(4, names, tree, msg);
  EXPECT_EQ(names, "xzxz0 xzxz1 xzxz2 xzxz3");
  EXPECT_EQ(msg.size(), 65536u);
  EXPECT_EQ(tree.find_first_not_of(' '), std::string::npos);
  mFitchDll::MakeOTUNameBlock(12, names, tree, msg);
  EXPECT_EQ(names.substr(names.size() - 14), "xzxz10 xzxz11 ") << "one more blank for two digits"; // 2 digits: one more blank
}

TEST(LeastSquaresTreeLibrary, RefusesBadInput) {
  const Matrix m = ReadMatrix("primates");
  int32_t lRuns = 1, lTextLen = 0, lFitted = 0;
  double dSumSq = 0, dLen = 0;
  std::string sTree, sMsg;
  auto fitch = [&](const std::string &block, std::vector<double> d, const std::string &user) {
    LSQTree::fitchDLL(m.n, block, d, 0, lRuns, 0, 0, 0, 0, 0, 2, !user.empty(), 0, 1, dSumSq, sTree, user,
                      lTextLen, sMsg, lFitted, dLen);
  };
  EXPECT_THROW(fitch("a b c", m.Packed(), ""), OrvakError);
  std::vector<double> bad = m.Packed();
  bad[3] = std::nan("");
  EXPECT_THROW(fitch(Join(m.names), bad, ""), OrvakError);
  std::string dup = Caterpillar(m.names, false);
  dup.replace(dup.find("lemur"), 5, "human");
  EXPECT_THROW(fitch(Join(m.names), m.Packed(), dup), OrvakError);
  std::string rdup = Caterpillar(m.names, true), rlack = rdup;
  rdup.replace(rdup.find("lemur"), 5, "human");
  rlack.replace(rlack.find(",lemur"), 6, "");
  for (const std::string &user : {rdup, rlack}) // a name twice; a name missing
    EXPECT_THROW(LSQTree::kitschDLL(m.n, Join(m.names), m.Packed(), 0, lRuns, 0, 0, 0, 0, 2, 1, 0, 1, dSumSq, sTree,
                                    user, lTextLen, sMsg, lFitted, dLen),
                 OrvakError)
        << user;
  // A root of three groups is no bad input for the clock fit: it is one
  // split of three, its pairs sharing one height.
  const std::string three = Caterpillar(m.names, false);
  EXPECT_NO_THROW(LSQTree::kitschDLL(m.n, Join(m.names), m.Packed(), 0, lRuns, 0, 0, 0, 0, 2, 1, 0, 1, dSumSq, sTree,
                                     three, lTextLen, sMsg, lFitted, dLen));
  EXPECT_EQ(sTree.rfind("(human:", 0), 0u) << sTree;
  EXPECT_NE(sTree.find(",chimpanzee:"), std::string::npos) << sTree;
}

// The classic builder: three OTUs give their one tree, user-tree names
// match as whole names, duplicates are refused before the fit, and a tree
// whose path lengths reproduce the matrix fits exactly.
TEST(FitchMargoliashBuilder, ThreeOTUsGiveTheirTree) {
  // d12 = 3, d13 = 4, d23 = 5: lengths 1, 2, 3.
  const std::vector<double> D{0, 3, 4, 3, 0, 5, 4, 5, 0};
  std::string sTree;
  double FitVar = -1, TreeLen = 0;
  int32_t lCherry = -1;
  Fitch::MakeFitchTree(D, 3, 2, false, 1, false, {"a", "b", "c"}, false, sTree, FitVar, TreeLen, false, nullptr,
                       &lCherry);
  EXPECT_EQ(CompareTrees(sTree, "(a:1,b:2,c:3);", false, 1e-6), "") << sTree;
  EXPECT_EQ(sTree.substr(sTree.size() - 6), ",c:3);") << "the outgroup is last";
  EXPECT_NEAR(FitVar, 0, 1e-12);
  EXPECT_NEAR(TreeLen, 6, 1e-6);
  EXPECT_EQ(lCherry, 3);
}

// d(a,b) = d(a,c) = 1, d(b,c) = 5 fit exactly only with a = -1.5. Without
// negative lengths a is 0 and b = c minimise 2 (1 - b)^2 + (5 - 2b)^2 / 25
// (weights 1/d^2): b = c = 4.8 / 4.32 = 10/9.
TEST(FitchMargoliashBuilder, ThreeOTUsWithoutNegativeLengths) {
  const std::vector<double> D{0, 1, 1, 1, 0, 5, 1, 5, 0};
  std::string sTree;
  double FitVar = -1, TreeLen = 0;
  Fitch::MakeFitchTree(D, 3, 0, false, 1, false, {"a", "b", "c"}, false, sTree, FitVar, TreeLen, false, nullptr);
  EXPECT_EQ(sTree.find(":-"), std::string::npos) << sTree;
  EXPECT_EQ(CompareTrees(sTree, "(a:0,b:1.1111111,c:1.1111111);", false, 1e-5), "") << sTree;
  // with negative lengths allowed the fit is exact
  Fitch::FitOptions neg;
  neg.bNegAllowed = true;
  const Fitch::FitResult r = Fitch::FitchSearch(D, 3, 0, false, 1, false, {"a", "b", "c"}, false, "", neg);
  EXPECT_EQ(CompareTrees(r.sNHTree, "(a:-1.5,b:2.5,c:2.5);", false, 1e-6), "") << r.sNHTree;
}

TEST(FitchMargoliashBuilder, ExactTreeFitsWithZeroVariance) {
  // Additive distances of ((a:1,b:2):1,(c:1,d:3):2,e:1).
  const std::vector<std::string> nm{"a", "b", "c", "d", "e"};
  const double pa[5][5] = {{0, 3, 5, 7, 3}, {3, 0, 6, 8, 4}, {5, 6, 0, 4, 4}, {7, 8, 4, 0, 6}, {3, 4, 4, 6, 0}};
  std::vector<double> D;
  for (auto &r : pa)
    D.insert(D.end(), r, r + 5);
  std::string sTree;
  double FitVar = -1, TreeLen = 0;
  int32_t lCherry = 0;
  Fitch::MakeFitchTree(D, 5, 4, false, 1, false, nm, false, sTree, FitVar, TreeLen, false, nullptr, &lCherry);
  EXPECT_EQ(CompareTrees(sTree, "((a:1,b:2):1,(c:1,d:3):2,e:1);", false, 1e-5), "") << sTree;
  EXPECT_NEAR(FitVar, 0, 1e-9);
  EXPECT_NEAR(TreeLen, 11, 1e-5);
  EXPECT_EQ(lCherry, 2);
}

TEST(FitchMargoliashBuilder, UserTreeNamesAreWholeAndUnique) {
  const std::vector<std::string> nm{"ab", "a", "abc", "b"};
  std::vector<double> D(16, 1.0);
  for (int i = 0; i < 4; ++i)
    D[i * 5] = 0;
  std::string sTree = "((a,ab),abc,b);";
  double FitVar = 0, TreeLen = 0;
  Fitch::MakeFitchTree(D, 4, 3, false, 1, false, nm, true, sTree, FitVar, TreeLen, false, nullptr);
  EXPECT_EQ(CompareTrees(sTree, "((a:0.5,ab:0.5):0,abc:0.5,b:0.5);", false, 1e-5), "") << sTree;

  for (const char *bad : {"((a,a),abc,b);", "((a,ab),abcd,b);", "((a,ab),ABC,ab);"}) {
    sTree = bad;
    FitVar = 7;
    EXPECT_THROW(Fitch::MakeFitchTree(D, 4, 3, false, 1, false, nm, true, sTree, FitVar, TreeLen, false, nullptr),
                 OrvakError)
        << bad;
    EXPECT_EQ(FitVar, 7) << "outputs are set only on success: " << bad;
  }
}

TEST(FitchMargoliashBuilder, BranchLengthText) {
  const std::pair<double, const char *> cases[] = {
      {0, "0.00000"}, {1.5, "1.5"}, {0.25, "0.25"}, {1234.5671, "1234.567"}, {0.123456789, "0.1234568"}};
  for (const auto &[v, s] : cases)
    EXPECT_EQ(Fitch::FormatBranchLen(v), s) << v;
}

// The tree length the clock builder returns: the sum of the branch lengths
// of the tree it found, read against the sum of the lengths in PHYLIP 3.697
// kitsch's outtree (the rows "kitsch plain" of phylip_lsq.tsv, default
// options) where the search finds kitsch's tree; each of kitsch's
// lengths is printed to 5 decimals.
TEST(LeastSquaresTreeLibrary, KitschTreeLengthIsTheSumOfPhylipKitschLengths) {
  int32_t lChecked = 0;
  for (const auto &row : ReadTable("phylip_lsq.tsv")) {
    // The globin matrix is left to the test above: its search is the slow one.
    if (row[1] != "kitsch" || row[2] != "plain" || row[0] == "globins")
      continue;
    const Matrix m = ReadMatrix(row[0]);
    int32_t lRuns = 1, lTextLen = 0, lFitted = 0;
    double dSumSq = 0, dLen = 0;
    std::string sTree, sMsg;
    LSQTree::kitschDLL(m.n, Join(m.names), m.Packed(), 0, lRuns, 0, 0, 0, 0, 2, 0, 0, 1, dSumSq, sTree, "", lTextLen,
                       sMsg, lFitted, dLen);
    ASSERT_EQ(sMsg, "") << row[0];
    if (CompareTrees(sTree, row[5], true, 1e-3) != "")
      continue; // a better clock tree than kitsch's: no length to compare
    double dPhylip = 0;
    int32_t lBranches = 0;
    for (size_t at = row[5].find(':'); at != std::string::npos; at = row[5].find(':', at + 1)) {
      dPhylip += std::stod(row[5].substr(at + 1));
      ++lBranches;
    }
    EXPECT_NEAR(dLen, dPhylip, lBranches * 5e-6 + 1e-4 * dPhylip) << row[0];
    ++lChecked;
  }
  EXPECT_GE(lChecked, 2);
}

// One fit of x: the Distance Methods builder (Fitch, power 2), else the
// least-squares library's fitch or kitsch with the keys k; its sum of
// squares in dSumSq.
std::string FitOnce(const Matrix &x, bool bBuilder, bool bFitch, const Keys &k, double &dSumSq) {
  std::string sTree, sMsg;
  if (bBuilder) {
    double FitVar = 0, TreeLen = 0;
    Fitch::MakeFitchTree(x.full, x.n, 0, false, 1, false, x.names, false, sTree, FitVar, TreeLen, false, nullptr);
    dSumSq = FitVar * (x.n * (x.n - 1.0) - 2);
    return sTree;
  }
  int32_t lRuns = 1, lTextLen = 0, lFitted = 0;
  double dLen = 0;
  if (bFitch)
    LSQTree::fitchDLL(x.n, Join(x.names), x.Packed(), 0, lRuns, 0, 0, 0, 0, k.bNeg, k.dPower, 0, 0, 1, dSumSq, sTree,
                      "", lTextLen, sMsg, lFitted, dLen);
  else
    LSQTree::kitschDLL(x.n, Join(x.names), x.Packed(), 0, lRuns, 0, 0, 0, k.bNeg, k.dPower, 0, 0, 1, dSumSq, sTree, "",
                       lTextLen, sMsg, lFitted, dLen);
  EXPECT_EQ(sMsg, "");
  return sTree;
}

// Distances of a slow clock: PHYLIP 3.697's primate matrix times 1e-6 (its
// largest 4.4e-7, most below 1e-7). Weighted least squares with weights
// 1/d^P fit the same tree at any scale, with lengths times the scale and
// the sum of squares times the scale^(2 - P), so PHYLIP fitch's and
// kitsch's runs on the matrix itself (phylip_lsq.tsv, make_phylip.sh) give
// what the fits must report; the Distance Methods builder (MakeFitchTree)
// and the least-squares library (other powers) alike. Every written length
// keeps the digits the same run on the matrix itself writes. Written with 8
// decimals and weighted with distances taken as at least 1e-7, the trees
// had lengths of one digit and another fit.
TEST(LeastSquaresTrees, SlowClockDistancesFitAsPhylipAtAnyScale) {
  const double s = 1e-6;
  const struct {
    const char *program, *run;
    bool bBuilder; // the Distance Methods builder, else the library
  } cases[] = {{"fitch", "plain", true}, {"fitch", "power1", false}, {"kitsch", "plain", false},
               {"kitsch", "power0", false}};
  const Matrix m = ReadMatrix("primates");
  Matrix slow = m;
  for (double &d : slow.full)
    d *= s;
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + c.run);
    std::vector<std::string> row;
    for (const auto &r : ReadTable("phylip_lsq.tsv"))
      if (r[0] == "primates" && r[1] == c.program && r[2] == c.run)
        row = r;
    ASSERT_EQ(row.size(), 6u);
    const Keys k = ParseKeys(row[3]);
    const bool bFitch = std::string(c.program) == "fitch";
    auto fit = [&](const Matrix &x, double &dSumSq) { return FitOnce(x, c.bBuilder, bFitch, k, dSumSq); };
    double ssSlow = 0, ssPlain = 0;
    const std::string slowTree = fit(slow, ssSlow), plainTree = fit(m, ssPlain);
    const double f = std::pow(s, 2 - k.dPower);
    const double want = std::stod(row[4]), tol = HalfUnit(row[4]) + 1e-4 * want;
    if (bFitch)
      EXPECT_NEAR(ssSlow / f, want, tol);
    else
      EXPECT_LE(ssSlow / f, want + tol); // kitsch may be beaten, as above
    EXPECT_NEAR(ssSlow / f, ssPlain, 1e-9 * ssPlain);
    const auto a = LSTreeTest::SplitLengths(slowTree, !bFitch), b = LSTreeTest::SplitLengths(plainTree, !bFitch);
    ASSERT_EQ(a.size(), b.size()) << slowTree;
    for (const auto &[split, len] : b) {
      ASSERT_TRUE(a.count(split)) << split << "\n" << slowTree;
      EXPECT_NEAR(a.at(split) / s, len, 1e-9 * std::fabs(len) + 1e-12) << split << "\n" << slowTree;
    }
    if (bFitch)
      EXPECT_EQ(CompareTrees(plainTree, row[5], false, 1e-3), "") << plainTree;
  }
}

// Identical sequences give distances of 0, which the fits weight as 1e-7.
// That floor must not make the fit depend on the unit of the distances:
// PHYLIP's primate matrix with a copy of its first sequence (distance 0 to
// it) fits the same tree, lengths times the scale (but for the floor
// itself: the zero pair is fitted at 1e-7 of the units fitted), whether its largest
// distance is 0.44 or a thousandth or a millionth of that. Below 0.1 the
// distances were fitted as they stand down to 1e-4, where the zero pair
// outweighed every other by a factor that depends on the unit.
TEST(LeastSquaresTrees, ZeroDistancesFitTheSameAtAnyScale) {
  const Matrix m0 = ReadMatrix("primates");
  Matrix m;
  m.n = m0.n + 1;
  m.names = m0.names;
  m.names.push_back("Copy");
  m.full.assign(static_cast<size_t>(m.n) * m.n, 0.0);
  for (int32_t i = 0; i < m.n; ++i)
    for (int32_t j = 0; j < m.n; ++j) {
      const int32_t a = i == m0.n ? 0 : i, b = j == m0.n ? 0 : j;
      m.full[static_cast<size_t>(i) * m.n + j] = a == b ? 0.0 : m0.full[static_cast<size_t>(a) * m0.n + b];
    }
  auto fit = [](const Matrix &x, bool bBuilder, double &dSumSq) {
    return FitOnce(x, bBuilder, false, Keys{}, dSumSq); // else kitsch, power 2
  };
  for (const bool bBuilder : {true, false}) {
    double ssPlain = 0;
    const std::string plainTree = fit(m, bBuilder, ssPlain);
    for (const double s : {0.05, 1e-3, 1e-6}) {
      SCOPED_TRACE(std::string(bBuilder ? "Fitch builder" : "Kitsch library") + " at scale " + std::to_string(s));
      Matrix x = m;
      for (double &d : x.full)
        d *= s;
      double ss = 0;
      const std::string tree = fit(x, bBuilder, ss);
      EXPECT_NEAR(ss, ssPlain, 1e-7 * ssPlain); // P = 2: the sum of squares is free of the unit
      const auto a = LSTreeTest::SplitLengths(tree, !bBuilder), b = LSTreeTest::SplitLengths(plainTree, !bBuilder);
      ASSERT_EQ(a.size(), b.size()) << tree;
      for (const auto &[split, len] : b) {
        ASSERT_TRUE(a.count(split)) << split << "\n" << tree;
        EXPECT_NEAR(a.at(split) / s, len, 1e-6 * std::fabs(len) + 1e-7) << split << "\n" << tree;
      }
    }
  }
}
