// Imputation of missing distances with a stand-in objective: the start
// values, the searches, and what the result may and may not change.
#include "distance/ImputeDist.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Packed index of pair (i, j), i > j.
int32_t Idx(int32_t i, int32_t j) { return i * (i - 1) / 2 + j; }

// Squared distance of the listed entries from fixed targets: the minimum
// lies exactly at the targets.
ImputeDist::SumSqFn Targets(std::vector<std::pair<int32_t, double>> t) {
  return [t](int32_t, const std::vector<double> &v) {
    double s = 0;
    for (const auto &[k, x] : t)
      s += (v[static_cast<size_t>(k)] - x) * (v[static_cast<size_t>(k)] - x);
    return s;
  };
}

TEST(ImputeDistStart, ShortestTwoStepPathCappedAtOneAndAHalfMax) {
  // 4 OTUs; d(3,1) missing. Paths 3-0-1 = 1 + 2 = 3 and 3-2-1 = 0.5 + 1 = 1.5.
  const int32_t n = 4;
  std::vector<std::vector<double>> W(n, std::vector<double>(n, 0.0));
  auto set = [&](int i, int j, double v) { W[i][j] = W[j][i] = v; };
  set(1, 0, 2);
  set(2, 0, 4);
  set(2, 1, 1);
  set(3, 0, 1);
  set(3, 2, 0.5);
  ImputeDist::InitMissingDist(W, n, 1, 4.0, {3}, {1});
  EXPECT_DOUBLE_EQ(W[3][1], 1.5);
  EXPECT_DOUBLE_EQ(W[1][3], 0.0); // the mirror cell is not written

  // No OTU with two known positive distances: 1.5 dMax.
  std::vector<std::vector<double>> Z(n, std::vector<double>(n, 0.0));
  Z[1][0] = Z[0][1] = 2;
  ImputeDist::InitMissingDist(Z, n, 1, 2.0, {3}, {2});
  EXPECT_DOUBLE_EQ(Z[3][2], 3.0);
}

TEST(ImputeDistStart, LaterEntrySeesEarlierStartOnlyThroughItsCell) {
  // Entries (2,0) then (3,0), sharing column 0; the second reads W(2,0)
  // (j = 2) and W(2,3).
  const int32_t n = 4;
  std::vector<std::vector<double>> W(n, std::vector<double>(n, 0.0));
  auto set = [&](int i, int j, double v) { W[i][j] = W[j][i] = v; };
  set(1, 0, 1);
  set(2, 1, 1);
  set(3, 2, 0.25);
  ImputeDist::InitMissingDist(W, n, 2, 2.0, {2, 3}, {0, 0});
  EXPECT_DOUBLE_EQ(W[2][0], 2.0);  // via j = 1: 1 + 1
  EXPECT_DOUBLE_EQ(W[3][0], 2.25); // via j = 2: the first start value 2 + 0.25
}

TEST(ImputeDistSearch, OneAndSeveralMissingReachTheMinimumAndLeaveTheRestAlone) {
  const int32_t n = 4;
  const std::vector<double> base = {2, 4, 1, 1, 0, 0.5};
  {
    std::vector<double> d = base;
    d[Idx(3, 1)] = 123; // whatever the caller left there is not a distance
    std::string sMsg;
    ASSERT_TRUE(ImputeDist::ImputeMissingDist(n, {Idx(3, 1)}, 1, d, Targets({{Idx(3, 1), 2.0}}), sMsg));
    EXPECT_NEAR(d[Idx(3, 1)], 2.0, 1e-6); // start 1.5, bracket [0.75, 3]
    for (int k : {0, 1, 2, 3, 5})
      EXPECT_EQ(d[k], base[k]);
    EXPECT_TRUE(sMsg.empty());
  }
  {
    std::vector<double> d = base;
    std::string sMsg;
    const std::vector<int32_t> miss = {Idx(3, 1), Idx(2, 0), Idx(3, 2)};
    ASSERT_TRUE(ImputeDist::ImputeMissingDist(
        n, miss, 3, d, Targets({{Idx(3, 1), 1.2}, {Idx(2, 0), 3.0}, {Idx(3, 2), 0.7}}), sMsg));
    EXPECT_NEAR(d[Idx(3, 1)], 1.2, 1e-3);
    EXPECT_NEAR(d[Idx(2, 0)], 3.0, 1e-3);
    EXPECT_NEAR(d[Idx(3, 2)], 0.7, 1e-3);
    for (int k : {0, 2, 3})
      EXPECT_EQ(d[k], base[k]);
  }
}

TEST(ImputeDistSearch, ImputedDistancesAreNeverNegative) {
  // Targets below 0 for all three coordinates: the simplex alone clamps
  // only its first two.
  const int32_t n = 4;
  std::vector<double> d = {2, 4, 1, 1, 0, 0.5};
  const std::vector<int32_t> miss = {Idx(3, 1), Idx(2, 0), Idx(3, 2)};
  std::string sMsg;
  ImputeDist::ImputeMissingDist(n, miss, 3, d,
                                Targets({{Idx(3, 1), -1.0}, {Idx(2, 0), -2.0}, {Idx(3, 2), -0.5}}), sMsg);
  for (int32_t k : miss) {
    EXPECT_GE(d[k], 0.0);
    EXPECT_LT(d[k], 1e-3);
  }
}

TEST(ImputeDistSearch, TooFewOTUsAndBadListsAreReported) {
  std::vector<double> d = {0};
  std::string sMsg;
  ASSERT_TRUE(ImputeDist::ImputeMissingDist(2, {0}, 1, d, Targets({{0, 1.0}}), sMsg));
  EXPECT_EQ(d[0], 9.0);
  EXPECT_NE(sMsg.find("three or more OTUs"), std::string::npos);

  std::vector<double> e = {1, 2, 3};
  EXPECT_ANY_THROW(ImputeDist::ImputeMissingDist(3, {3}, 1, e, Targets({}), sMsg));
  EXPECT_ANY_THROW(ImputeDist::ImputeMissingDist(3, {0}, 2, e, Targets({}), sMsg));

  // All known distances 0: the start is 0 and stays there.
  std::vector<double> z = {0, 0, 0};
  ASSERT_TRUE(ImputeDist::ImputeMissingDist(3, {1}, 1, z, Targets({{1, 5.0}}), sMsg));
  EXPECT_EQ(z[1], 0.0);
}

} // namespace
