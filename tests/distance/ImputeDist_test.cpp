// Imputation of missing distances with a stand-in fit: what the fit sees,
// what the result may and may not change, and what the user is told.
#include "distance/ImputeDist.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

namespace {

// Packed index of pair (i, j), i > j.
int32_t Idx(int32_t i, int32_t j) { return i * (i - 1) / 2 + j; }

// A fit that answers fixed values (and flags) and keeps what it was given.
struct StandIn {
  explicit StandIn(std::vector<double> v, std::vector<char> d = {}) : values(std::move(v)), determined(std::move(d)) {}
  std::vector<double> values;
  std::vector<char> determined;
  std::vector<double> seen;
  std::vector<int32_t> seenMiss;
  ImputeDist::MissingFitFn Fn() {
    return [this](int32_t, const std::vector<double> &packed, const std::vector<int32_t> &miss) {
      seen = packed;
      seenMiss = miss;
      ImputeDist::MissingFit f;
      f.Imputed = values;
      f.bDetermined = determined.empty() ? std::vector<char>(values.size(), 1) : determined;
      return f;
    };
  }
};

TEST(ImputeDistFill, ListedEntriesTakeTheFitsValuesAndTheRestStays) {
  const int32_t n = 4;
  const std::vector<double> base = {2, 4, 1, 1, 0, 0.5};
  std::vector<double> d = base;
  d[Idx(3, 1)] = 123; // whatever the caller left there is not a distance
  d[Idx(2, 0)] = -7;
  StandIn fit({1.25, 3.5});
  std::string sMsg;
  const std::vector<int32_t> miss = {Idx(3, 1), Idx(2, 0)};
  ASSERT_TRUE(ImputeDist::ImputeMissingDist(n, miss, 2, d, fit.Fn(), sMsg));
  EXPECT_EQ(d[Idx(3, 1)], 1.25);
  EXPECT_EQ(d[Idx(2, 0)], 3.5);
  for (int k : {0, 2, 3, 5})
    EXPECT_EQ(d[k], base[k]);
  EXPECT_TRUE(sMsg.empty());
  // The fit sees the known distances and 0 in the missing cells, never the
  // caller's leftovers.
  ASSERT_EQ(fit.seen.size(), base.size());
  EXPECT_EQ(fit.seen[Idx(3, 1)], 0.0);
  EXPECT_EQ(fit.seen[Idx(2, 0)], 0.0);
  EXPECT_EQ(fit.seen[Idx(3, 2)], 0.5);
  EXPECT_EQ(fit.seenMiss, miss);
}

TEST(ImputeDistFill, ImputedDistancesAreNeverNegativeAndNeverNaN) {
  std::vector<double> d = {2, 4, 1, 1, 0, 0.5};
  const std::vector<int32_t> miss = {Idx(3, 1), Idx(2, 0)};
  StandIn fit({-0.25, std::numeric_limits<double>::quiet_NaN()});
  std::string sMsg;
  ImputeDist::ImputeMissingDist(4, miss, 2, d, fit.Fn(), sMsg);
  EXPECT_EQ(d[Idx(3, 1)], 0.0);
  EXPECT_EQ(d[Idx(2, 0)], 9.0);
}

TEST(ImputeDistFill, EntriesTheKnownDistancesLeaveOpenAreNamed) {
  std::vector<double> d = {2, 4, 1, 1, 0, 0.5};
  const std::vector<int32_t> miss = {Idx(3, 1), Idx(2, 0), Idx(3, 2)};
  StandIn fit({1, 2, 3}, {0, 1, 0});
  std::string sMsg;
  ImputeDist::ImputeMissingDist(4, miss, 3, d, fit.Fn(), sMsg);
  EXPECT_EQ(sMsg, "The known distances do not fix the missing distance of the pair(s) 2..4, 3..4: other values fit "
                  "the least-squares tree as well, and the value given is one of them.\r\n");
  EXPECT_EQ(d[Idx(3, 2)], 3.0);
}

TEST(ImputeDistFill, TooFewOTUsAndBadListsAreReported) {
  StandIn fit({1.0});
  std::vector<double> d = {0};
  std::string sMsg;
  ASSERT_TRUE(ImputeDist::ImputeMissingDist(2, {0}, 1, d, fit.Fn(), sMsg));
  EXPECT_EQ(d[0], 9.0);
  EXPECT_NE(sMsg.find("three or more OTUs"), std::string::npos);

  std::vector<double> e = {1, 2, 3};
  EXPECT_ANY_THROW(ImputeDist::ImputeMissingDist(3, {3}, 1, e, fit.Fn(), sMsg));
  EXPECT_ANY_THROW(ImputeDist::ImputeMissingDist(3, {0}, 2, e, fit.Fn(), sMsg));
  // A fit that answers too few values is an error, not a silent 0.
  StandIn none({});
  EXPECT_ANY_THROW(ImputeDist::ImputeMissingDist(3, {0}, 1, e, none.Fn(), sMsg));
  // Nothing missing: the fit is not asked.
  std::vector<double> f = {1, 2, 3};
  StandIn unused({5});
  ASSERT_TRUE(ImputeDist::ImputeMissingDist(3, {}, 0, f, unused.Fn(), sMsg));
  EXPECT_TRUE(unused.seen.empty());
  EXPECT_EQ(f, (std::vector<double>{1, 2, 3}));
}

} // namespace
