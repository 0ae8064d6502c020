// Self-organising map steps against a numpy reproduction (six inputs on a
// 4 x 5 grid and a 6-node chain, both distances, three rates and radii),
// and the tie and empty-row rules.
#include "motifs/SOM.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace {

std::map<std::string, std::vector<double>> Fixture() {
  std::map<std::string, std::vector<double>> m;
  std::ifstream f(std::string(ORVAK_TEST_DATA) + "/motifs/som_numpy.txt");
  std::string line;
  while (std::getline(f, line)) {
    std::istringstream is(line);
    std::string key;
    is >> key;
    double v;
    while (is >> v)
      m[key].push_back(v);
  }
  return m;
}

TEST(SOM, StepsMatchNumpyReproduction) {
  auto fx = Fixture();
  ASSERT_EQ(fx["X"].size(), 18u);
  SOM::Matrix X(6, std::vector<double>(3));
  for (int r = 0; r < 6; ++r)
    for (int k = 0; k < 3; ++k)
      X[r][k] = fx["X"][r * 3 + k];
  for (const char *kind : {"abs", "sq"})
    for (const char *ar : {"0.5_1", "0.3_0", "0.8_2"}) {
      const std::string tag = std::string(kind) + "_" + ar;
      const double alpha = std::stod(ar);
      const int radius = ar[4] - '0';
      SOM::Grid G(4, std::vector<std::vector<double>>(5, std::vector<double>(3)));
      SOM::Matrix C(6, std::vector<double>(3));
      for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 5; ++j)
          for (int k = 0; k < 3; ++k)
            G[i][j][k] = fx["G0"][(i * 5 + j) * 3 + k];
      for (int i = 0; i < 6; ++i)
        for (int k = 0; k < 3; ++k)
          C[i][k] = fx["C0"][i * 3 + k];
      CSOMAbsDiff a;
      CSOMEuclid e;
      const auto &gb = fx["grid_best_" + tag];
      const auto &cb = fx["chain_best_" + tag];
      for (int r = 0; r < 6; ++r) {
        std::int32_t mi = -1, mj = -1, ci = -1;
        double d = 0, dc = 0;
        if (kind[0] == 'a') {
          a.GetMinAbsDisWithUpdate(X, r, 3, alpha, radius, G, 4, 5, mi, mj, d);
          a.GetMinSumSqDiffWithUpdate1D(X, r, 3, alpha, radius, C, 6, ci, dc);
        } else {
          e.GetMinSumSqDiffWithUpdate(X, r, 3, alpha, radius, G, 4, 5, mi, mj, d);
          e.GetMinSumSqDiffWithUpdate1D(X, r, 3, alpha, radius, C, 6, ci, dc);
        }
        EXPECT_EQ(mi, gb[r * 3]) << tag << " row " << r;
        EXPECT_EQ(mj, gb[r * 3 + 1]) << tag << " row " << r;
        EXPECT_NEAR(d, gb[r * 3 + 2], 1e-12) << tag;
        EXPECT_EQ(ci, cb[r * 3]) << tag;
        EXPECT_NEAR(dc, cb[r * 3 + 2], 1e-12) << tag;
      }
      const auto &gf = fx["grid_final_" + tag];
      for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 5; ++j)
          for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(G[i][j][k], gf[(i * 5 + j) * 3 + k], 1e-12) << tag;
      const auto &cf = fx["chain_final_" + tag];
      for (int i = 0; i < 6; ++i)
        for (int k = 0; k < 3; ++k)
          EXPECT_NEAR(C[i][k], cf[i * 3 + k], 1e-12) << tag;
    }
}

TEST(SOM, TiesEmptyRowsAndSearchWithoutUpdate) {
  const SOM::Matrix X = {{1.0, 1.0}};
  const SOM::Grid G = {{{0, 0}, {2, 2}}, {{2, 2}, {5, 5}}};
  CSOMEuclid e;
  CSOMAbsDiff a;
  std::int32_t i = -1, j = -1;
  double d = 0;
  // Three nodes at distance 2: the first in row-major order wins.
  e.GetMinSumSqDiff(X, 0, 2, G, 2, 2, i, j, d);
  EXPECT_EQ(i, 0);
  EXPECT_EQ(j, 0);
  EXPECT_EQ(d, 2.0);
  a.GetMinSumSqDiff(X, 0, 2, G, 2, 2, i, j, d);
  EXPECT_EQ(d, 2.0);
  // No columns: every distance is 0 and the first node wins.
  a.GetMinSumSqDiff(X, 0, 0, G, 2, 2, i, j, d);
  EXPECT_EQ(i + j, 0);
  EXPECT_EQ(d, 0.0);
  const SOM::Matrix chain = {{3, 3}, {1, 2}, {1, 0}};
  e.GetMinSumSqDiff1D(X, 0, 2, chain, 3, i, d);
  EXPECT_EQ(i, 1);
  EXPECT_EQ(d, 1.0);
}

} // namespace
