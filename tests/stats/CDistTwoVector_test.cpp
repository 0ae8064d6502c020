// The eight distances of a data column to a group-mean column.
#include "stats/CDistTwoVector.h"

#include "StatsFixture.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

TEST(VectorDistances, TheMetricsOnSmallColumns) {
  // columns: x = (1, 2, 3) and, in the group means, y = (2, 2, 2), 2x, x
  const DistMatrix X = {{9, 9, 9}, {1, 2, 3}};
  const DistMatrix G = {{2, 2, 2}, {2, 4, 6}, {1, 2, 3}};
  EXPECT_DOUBLE_EQ(CDistTwoVectorSS().DistVectorToGroupMeanVector(X, G, 1, 0, 3), 2.0);
  EXPECT_DOUBLE_EQ(CDistTwoVectorEuclid().DistVectorToGroupMeanVector(X, G, 1, 0, 3), std::sqrt(2.0));
  EXPECT_DOUBLE_EQ(CDistTwoVectorManhattanMetric().DistVectorToGroupMeanVector(X, G, 1, 0, 3), 2.0 / 3);
  EXPECT_NEAR(CDistTwoVectorPercentRemote().DistVectorToGroupMeanVector(X, G, 1, 0, 3), 100 - 100 * 5.0 / 7, 1e-12);
  for (const auto &m : std::vector<std::shared_ptr<CDistTwoVector>>{
           std::make_shared<CDistTwoVectorSS>(), std::make_shared<CDistTwoVectorEuclid>(),
           std::make_shared<CDistTwoVectorManhattanMetric>(), std::make_shared<CDistTwoVectorPercentRemote>()})
    EXPECT_EQ(m->DistVectorToGroupMeanVector(X, G, 1, 2, 3), 0.0);
  // proportional columns: correlation and chord distances 0, with the sums
  // filled or taken on the spot
  for (bool bFill : {false, true}) {
    CDistTwoVectorPearsonR p;
    CDistTwoVectorSpearmanR s;
    CDistTwoVectorChord c;
    CDistTwoVectorGeodesic g;
    if (bFill) {
      p.FillColumnSums(X, 3), s.FillColumnSums(X, 3), c.FillColumnSums(X, 3), g.FillColumnSums(X, 3);
      EXPECT_EQ(p.SumXArray[1], 6.0);
      EXPECT_EQ(p.SumX2Array[1], 14.0);
    }
    EXPECT_NEAR(p.DistVectorToGroupMeanVector(X, G, 1, 1, 3), 0.0, 1e-12);
    EXPECT_NEAR(s.DistVectorToGroupMeanVector(X, G, 1, 1, 3), 0.0, 1e-12);
    EXPECT_NEAR(c.DistVectorToGroupMeanVector(X, G, 1, 1, 3), 0.0, 1e-12);
    EXPECT_NEAR(g.DistVectorToGroupMeanVector(X, G, 1, 1, 3), 0.0, 1e-6);
  }
  // x against a decreasing column: r = -1
  const DistMatrix D = {{3, 2, 1}};
  EXPECT_NEAR(CDistTwoVectorPearsonR().DistVectorToGroupMeanVector(X, D, 1, 0, 3), 2.0, 1e-12);
  // geodesic: the angle between (1,2,3) and (3,2,1), cos = 10/14
  EXPECT_NEAR(CDistTwoVectorGeodesic().DistVectorToGroupMeanVector(X, D, 1, 0, 3), std::acos(10.0 / 14), 1e-12);
}

// Columns near 1E+3 to 1E+12 (genome positions) keep their correlation:
// the exact figure of the very doubles (tests/data/numeric/offsets_exact.py).
// From sums of raw squares it was lost from 1E+8 on.
TEST(VectorDistances, CorrelationOfColumnsSharingALargeOffset) {
  const StatsFixture R("../numeric/offsets.txt"), X("../numeric/offsets_exact.txt");
  const auto offs = R.Values("offsets");
  for (int k = 1; k <= 5; ++k) {
    DistMatrix A(1), B(1);
    for (double v : R.Values("x0"))
      A[0].push_back(offs[k - 1] + v);
    for (double v : R.Values("y0"))
      B[0].push_back(offs[k - 1] + v);
    const auto c = X.Values("exact_cov_" + std::to_string(k));
    const double r = c[1] / std::sqrt(c[0] * c[2]);
    for (bool bFill : {false, true}) {
      CDistTwoVectorPearsonR p;
      if (bFill)
        p.FillColumnSums(A, 8);
      EXPECT_NEAR(p.DistVectorToGroupMeanVector(A, B, 0, 0, 8), 1 - r, 1e-12) << offs[k - 1];
    }
  }
}

TEST(VectorDistances, ZeroDenominatorsAndBadIndexesRaise) {
  const DistMatrix X = {{1, 2, 3}};
  const DistMatrix G = {{2, 2, 2}, {0, 0, 0}};
  EXPECT_EQ(TestSupport::ErrNum([&] { CDistTwoVectorManhattanMetric().DistVectorToGroupMeanVector(X, G, 0, 0, 0); }), 11);
  EXPECT_EQ(TestSupport::ErrNum([&] { CDistTwoVectorPercentRemote().DistVectorToGroupMeanVector({{0, 0}}, G, 0, 1, 2); }), 11);
  EXPECT_EQ(TestSupport::ErrNum([&] { CDistTwoVectorPearsonR().DistVectorToGroupMeanVector(X, G, 0, 0, 3); }), 11);
  EXPECT_EQ(TestSupport::ErrNum([&] { CDistTwoVectorChord().DistVectorToGroupMeanVector(X, G, 0, 1, 3); }), 11);
  EXPECT_EQ(TestSupport::ErrNum([&] { CDistTwoVectorSS().DistVectorToGroupMeanVector(X, G, 1, 0, 3); }), 9);
  EXPECT_EQ(TestSupport::ErrNum([&] { CDistTwoVectorSS().DistVectorToGroupMeanVector(X, G, 0, 0, 4); }), 9);
}

} // namespace
