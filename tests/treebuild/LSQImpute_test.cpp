// The least-squares tree of a matrix with missing cells: every tree tried
// up to 8 taxa, the search above, trees that fit equally well, and cells
// that the known distances leave open.
#include "treebuild/LSQImpute.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <tuple>

namespace {

std::string DataFile(const std::string &rel) {
  std::ifstream in(std::string(ORVAK_TEST_DATA) + "/" + rel);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

int32_t Idx(int32_t i, int32_t j) { return i > j ? i * (i - 1) / 2 + j : j * (j - 1) / 2 + i; }

// A lower-triangular PHYLIP matrix with "." for a missing cell.
struct Matrix {
  int32_t n = 0;
  std::vector<std::string> names;
  std::vector<double> packed;
  std::vector<int32_t> miss;
  int32_t Cell(const std::string &a, const std::string &b) const {
    const auto i = static_cast<int32_t>(std::find(names.begin(), names.end(), a) - names.begin());
    const auto j = static_cast<int32_t>(std::find(names.begin(), names.end(), b) - names.begin());
    return Idx(i, j);
  }
};

Matrix ReadLower(const std::string &text) {
  std::istringstream in(text);
  Matrix m;
  in >> m.n;
  for (int32_t i = 0; i < m.n; ++i) {
    std::string name;
    in >> name;
    m.names.push_back(name);
    for (int32_t j = 0; j < i; ++j) {
      std::string w;
      in >> w;
      if (w == ".")
        m.miss.push_back(static_cast<int32_t>(m.packed.size()));
      m.packed.push_back(w == "." ? 0.0 : std::stod(w));
    }
  }
  return m;
}

// tests/data/alignment/impute/oracle.tsv (make_fixtures.py there): the
// exhaustive least-squares imputation of ls_impute_oracle.py.
struct OracleCase {
  std::string file;
  double sumsq = 0;
  std::vector<std::tuple<std::string, std::string, double>> cells;
};

std::vector<OracleCase> ReadOracle() {
  std::vector<OracleCase> v;
  std::istringstream in(DataFile("alignment/impute/oracle.tsv"));
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#')
      continue;
    std::istringstream f(line);
    std::string file, kind, a, b;
    double x = 0;
    f >> file >> kind >> a >> b >> x;
    if (v.empty() || v.back().file != file)
      v.push_back(OracleCase{file, 0, {}});
    if (kind == "sumsq")
      v.back().sumsq = x;
    else if (kind == "cell")
      v.back().cells.emplace_back(a, b, x);
  }
  return v;
}

TEST(LSQImpute, EveryTreeAndTheSearchReachTheOracleMinimum) {
  const std::vector<OracleCase> cases = ReadOracle();
  ASSERT_EQ(cases.size(), 9u);
  for (const OracleCase &c : cases) {
    const Matrix m = ReadLower(DataFile("alignment/impute/" + c.file));
    // The default (every tree up to 8 taxa, the search above) and the
    // search alone.
    for (const int32_t lExhaustiveMax : {LSQImpute::kExhaustiveMaxOTU, 0}) {
      const LSQImpute::Result r = LSQImpute::FitMissing(m.n, m.packed, m.miss, lExhaustiveMax);
      EXPECT_EQ(r.bExhaustive, m.n <= lExhaustiveMax) << c.file;
      EXPECT_NEAR(r.dSumSq, c.sumsq, 1e-9 * (1 + c.sumsq)) << c.file << " " << lExhaustiveMax;
      ASSERT_EQ(r.Imputed.size(), c.cells.size()) << c.file;
      for (size_t q = 0; q < m.miss.size(); ++q) {
        const auto it = std::find_if(c.cells.begin(), c.cells.end(), [&](const auto &t) {
          return m.Cell(std::get<0>(t), std::get<1>(t)) == m.miss[q];
        });
        ASSERT_NE(it, c.cells.end()) << c.file;
        EXPECT_NEAR(r.Imputed[q], std::get<2>(*it), 1e-6) << c.file << " " << std::get<0>(*it) << "-"
                                                          << std::get<1>(*it) << " " << lExhaustiveMax;
        EXPECT_EQ(r.bDetermined[q], 1) << c.file;
      }
    }
  }
}

// Path lengths of ((a:0.12,b:0.31):0.08,c:0.22,(d:0.05,e:0.17):0.14) with
// c-b and e-a missing: the tree that made them fits exactly, and so does
// the one with b and c swapped across a branch of -0.08, which gives c-b
// 0.45 instead of 0.61 and e-a 0.51 as well.
TEST(LSQImpute, TreesThatFitEquallyWellLeaveTheirDifferingCellsOpen) {
  std::vector<double> d(10, 0.0);
  const double t[5][5] = {{0, 0.43, 0.42, 0.39, 0.51},
                          {0.43, 0, 0.61, 0.58, 0.70},
                          {0.42, 0.61, 0, 0.41, 0.53},
                          {0.39, 0.58, 0.41, 0, 0.22},
                          {0.51, 0.70, 0.53, 0.22, 0}};
  for (int i = 1; i < 5; ++i)
    for (int j = 0; j < i; ++j)
      d[Idx(i, j)] = t[i][j];
  const std::vector<int32_t> miss = {Idx(2, 1), Idx(4, 0)};
  for (const int32_t lExhaustiveMax : {LSQImpute::kExhaustiveMaxOTU, 0}) {
    const LSQImpute::Result r = LSQImpute::FitMissing(5, d, miss, lExhaustiveMax);
    EXPECT_NEAR(r.dSumSq, 0.0, 1e-12);
    // The tree without the negative branch stands.
    EXPECT_NEAR(r.Imputed[0], 0.61, 1e-9) << lExhaustiveMax;
    EXPECT_NEAR(r.Imputed[1], 0.51, 1e-9) << lExhaustiveMax;
    EXPECT_EQ(r.bDetermined, (std::vector<char>{0, 1})) << lExhaustiveMax;
  }
}

TEST(LSQImpute, CellsOfATaxonWithOneKnownDistanceAreOpen) {
  // The five taxa above, complete, and a sixth known only to a: it may sit
  // anywhere, so its other distances are not fixed (and the fit of the
  // five stays exact).
  std::vector<double> d(15, 0.0);
  const double t[5][5] = {{0, 0.43, 0.42, 0.39, 0.51},
                          {0.43, 0, 0.61, 0.58, 0.70},
                          {0.42, 0.61, 0, 0.41, 0.53},
                          {0.39, 0.58, 0.41, 0, 0.22},
                          {0.51, 0.70, 0.53, 0.22, 0}};
  for (int i = 1; i < 5; ++i)
    for (int j = 0; j < i; ++j)
      d[Idx(i, j)] = t[i][j];
  d[Idx(5, 0)] = 0.3;
  const std::vector<int32_t> miss = {Idx(5, 1), Idx(5, 2), Idx(5, 3), Idx(5, 4)};
  for (const int32_t lExhaustiveMax : {LSQImpute::kExhaustiveMaxOTU, 0}) {
    const LSQImpute::Result r = LSQImpute::FitMissing(6, d, miss, lExhaustiveMax);
    EXPECT_NEAR(r.dSumSq, 0.0, 1e-12);
    for (size_t q = 0; q < miss.size(); ++q) {
      EXPECT_EQ(r.bDetermined[q], 0) << q;
      EXPECT_TRUE(std::isfinite(r.Imputed[q]) && r.Imputed[q] >= 0) << r.Imputed[q];
    }
  }
}

TEST(LSQImpute, InputThatGivesNoTreeIsRefused) {
  EXPECT_ANY_THROW(LSQImpute::FitMissing(2, {1.0}, {}));
  EXPECT_ANY_THROW(LSQImpute::FitMissing(3, {1, 2, 3}, {3}));
  EXPECT_ANY_THROW(LSQImpute::FitMissing(3, {1, 2}, {}));
  EXPECT_ANY_THROW(LSQImpute::FitMissing(3, {1, std::numeric_limits<double>::quiet_NaN(), 3}, {0}));
  // A missing cell's own contents are never read.
  const LSQImpute::Result r =
      LSQImpute::FitMissing(4, {2, 4, 1, 1, std::numeric_limits<double>::quiet_NaN(), 0.5}, {4});
  ASSERT_EQ(r.Imputed.size(), 1u);
  EXPECT_TRUE(std::isfinite(r.Imputed[0]));
}

} // namespace
