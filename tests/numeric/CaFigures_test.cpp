// The figures of the correspondence-analysis report against a hand SVD in
// R (tests/data/numeric/ca_small_figures.R): each shows its own value, in
// exponent form where the report's decimals would print a figure that is
// not 0 as 0, and a figure that is 0 but for rounding (an axis element
// that the table's symmetry makes 0) prints as 0.
#include "numeric/MultiVar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "NumericFixture.h"

namespace {

using MultiVar::Matrix;

std::vector<std::string> Lines(const std::string &s) {
  std::vector<std::string> out;
  for (std::size_t p = 0, q; p < s.size(); p = q + 2) {
    q = s.find("\r\n", p);
    out.push_back(s.substr(p, q - p));
  }
  return out;
}

// The figures of the n lines under the heading, leaving out the first
// lSkip words of each line (names, axis numbers): one vector per line.
std::vector<std::vector<std::string>> Block(const std::vector<std::string> &L, const std::string &sHead, int n,
                                            int lSkip) {
  std::vector<std::vector<std::string>> out;
  for (std::size_t i = 0; i < L.size(); ++i)
    if (L[i] == sHead) {
      for (int k = 1; k <= n; ++k) {
        std::istringstream in(L.at(i + k));
        std::vector<std::string> w;
        for (std::string t; in >> t;)
          w.push_back(t);
        out.emplace_back(w.begin() + std::min<std::size_t>(lSkip, w.size()), w.end());
      }
      return out;
    }
  ADD_FAILURE() << "no heading " << sHead;
  return out;
}

// Printed figure t against R's w, of a column whose size is dSize (0: the
// figures of the data, without a rounding residue).
void ExpectFigure(const std::string &t, double w, double dSize, int lNumDec, const std::string &sWhere) {
  const bool bExp = t.find('E') != std::string::npos;
  const double got = std::stod(t);
  if (std::fabs(w) <= 1e-12 * dSize) {
    EXPECT_FALSE(bExp) << sWhere << ": " << t << " is a rounding residue of 0";
    EXPECT_EQ(got, 0.0) << sWhere << ": " << t;
  } else if (std::fabs(w) < 0.5 * std::pow(10.0, -lNumDec)) {
    EXPECT_TRUE(bExp) << sWhere << ": " << t << " hides " << w;
    EXPECT_NEAR(got, w, 1e-4 * std::fabs(w)) << sWhere << ": " << t;
  } else {
    EXPECT_FALSE(bExp) << sWhere << ": " << t;
    EXPECT_NEAR(got, w, 0.5 * std::pow(10.0, -lNumDec) + 1e-12) << sWhere << ": " << t;
  }
}

// The block's columns against R's values (by rows, nCol per row), each
// column up to its sign (set by its largest element) when bSign, and
// against its own size (bOwnSize) or 1.
void ExpectBlock(const std::vector<std::vector<std::string>> &B, const std::vector<double> &want, std::size_t nCol,
                 int lNumDec, bool bSign, bool bOwnSize, const std::string &sWhat) {
  const std::size_t nRow = want.size() / nCol;
  ASSERT_EQ(B.size(), nRow) << sWhat;
  for (std::size_t k = 0; k < nCol; ++k) {
    std::size_t iBig = 0;
    for (std::size_t i = 0; i < nRow; ++i)
      if (std::fabs(want[i * nCol + k]) > std::fabs(want[iBig * nCol + k]))
        iBig = i;
    ASSERT_EQ(B[iBig].size(), nCol) << sWhat;
    const double wBig = want[iBig * nCol + k];
    const double sign = bSign && std::stod(B[iBig][k]) * wBig < 0 ? -1.0 : 1.0;
    for (std::size_t i = 0; i < nRow; ++i) {
      ASSERT_EQ(B[i].size(), nCol) << sWhat << " row " << i;
      ExpectFigure(B[i][k], sign * want[i * nCol + k], bOwnSize ? std::fabs(wBig) : 1.0, lNumDec,
                   sWhat + " row " + std::to_string(i + 1) + " axis " + std::to_string(k + 1));
    }
  }
}

} // namespace

TEST(CaReport, EveryFigureShowsItsOwnValue) {
  const NumericFixture R("ca_small_figures.txt");
  const std::vector<std::string> names{"r1", "r2", "r3"}, cols{"c1", "c2", "c3"};
  for (const std::string t : {"sym", "near", "cell", "rank"}) {
    SCOPED_TRACE(t);
    const std::vector<double> &n = R(t + "_N");
    Matrix N(3, std::vector<double>(3));
    for (int i = 0; i < 9; ++i)
      N[i / 3][i % 3] = n[i];
    std::string s;
    ASSERT_TRUE(MultiVar::DoCA(N, 3, 3, names, cols, 2, false, s, nullptr, true));
    const auto L = Lines(s);
    // The scaled cells are the data's own figures; correlations only up
    // to the signs of the two axes.
    ExpectBlock(Block(L, "M matrix:", 3, 0), R(t + "_M"), 3, 4, false, false, "M");
    ExpectBlock(Block(L, "Eigenvalues:", 3, 1), R(t + "_eig"), 1, 5, false, false, "eigenvalue");
    ExpectBlock(Block(L, "The first 2 eigenvectors for the P matrix (P = M*M'):", 3, 0), R(t + "_pvec"), 2, 4, true,
                false, "P eigenvector");
    ExpectBlock(Block(L, "Row ordination:", 3, 1), R(t + "_row"), 2, 4, true, true, "row");
    ExpectBlock(Block(L, "The first 2 eigenvectors for the Q matrix (Q = M'*M):", 3, 0), R(t + "_qvec"), 2, 4, true,
                false, "Q eigenvector");
    ExpectBlock(Block(L, "Column ordination:", 3, 1), R(t + "_col"), 2, 4, true, true, "column");
    const auto corr = Block(L, "Row-Column correlations:", 2, 1);
    ASSERT_EQ(corr.size(), 2u);
    ExpectBlock({{corr[0].at(0), corr[1].at(0)}}, R(t + "_corr"), 2, 4, true, false, "correlation");
  }
}
