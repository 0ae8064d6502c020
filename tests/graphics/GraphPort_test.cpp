#include "platform/GraphPort.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(GraphPort, RecordsCopiesAndRestoresPreviousPort) {
  GraphPort::Port *before = &GraphPort::Current();
  {
    GraphPort::ScopedRecordingPort port;
    EXPECT_NE(&GraphPort::Current(), before);
    const std::vector<double> x{1, -2, 3}, z{4, 5, -6};
    GraphPort::Graph2To3(x, z, 2, "CA1", "CA2", 9, true, false, {"a", "b", "c"});
    ASSERT_EQ(port->calls.size(), 1u);
    const auto &r = port->calls[0];
    EXPECT_EQ(r.XArray, (std::vector<double>{1, -2}));
    EXPECT_EQ(r.ZArray, (std::vector<double>{4, 5}));
    EXPECT_EQ(r.DataLabel, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(r.XName, "CA1");
    EXPECT_EQ(r.GraphType, 9);
    EXPECT_TRUE(r.XAllowNeg);
    EXPECT_FALSE(r.ZAllowNeg);
    EXPECT_EQ(r.iOption1, 0);
    EXPECT_THROW(GraphPort::Graph2To3(x, z, 4, "", "", 9, true, true, {}), std::out_of_range);
    EXPECT_EQ(port->calls.size(), 1u);
    EXPECT_EQ(GraphPort::Current().ScreenWidthTwips(), 28800);
  }
  EXPECT_EQ(&GraphPort::Current(), before);
}

TEST(GraphPort, DrawGraphCopiesWhatItDrawsAndChecksCounts) {
  GraphPort::ScopedRecordingPort port;
  const std::vector<double> x{1, 2, 3};
  const GraphPort::Matrix z{{1, 10, 100}, {2, 20, 200}, {3, 30, 300}};
  GraphPort::DrawGraph(x, z, 2, 2, "Site", "Value", 6, {"a", "b"}, false, true, {"p1", "p2"});
  ASSERT_EQ(port->graphCalls.size(), 1u);
  const auto &r = port->graphCalls[0];
  EXPECT_EQ(r.XArray, (std::vector<double>{1, 2}));
  EXPECT_EQ(r.ZMatrix, (GraphPort::Matrix{{1, 10}, {2, 20}}));
  EXPECT_EQ(r.InLegend, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(r.DataLabel, (std::vector<std::string>{"p1", "p2"}));
  EXPECT_TRUE(r.ZAllowNeg);

  // Counts past an array, too few legend texts or labels: nothing drawn.
  EXPECT_THROW(GraphPort::DrawGraph(x, z, 4, 1, "", "", 6), std::out_of_range);
  EXPECT_THROW(GraphPort::DrawGraph(x, z, 2, 4, "", "", 6), std::out_of_range);
  EXPECT_THROW(GraphPort::DrawGraph(x, z, 2, 2, "", "", 6, {"a"}), std::out_of_range);
  EXPECT_THROW(GraphPort::DrawGraph(x, z, 3, 1, "", "", 6, {}, false, false, {"p1"}), std::out_of_range);
  EXPECT_THROW(GraphPort::DrawGraph(x, z, -1, 1, "", "", 6), std::out_of_range);
  EXPECT_EQ(port->graphCalls.size(), 1u);
}

TEST(GraphPort, TwoSeriesAreAlwaysAScatterWithTheirNamesAsLegend) {
  GraphPort::ScopedRecordingPort port;
  GraphPort::GraphY1Y2X({1, 2}, {3, 4}, {5, 6}, 2, "d", "Ts", "Tv", "Number", 6);
  ASSERT_EQ(port->graphCalls.size(), 1u);
  const auto &r = port->graphCalls[0];
  EXPECT_EQ(r.GraphType, 9);
  EXPECT_EQ(r.NumDV, 2);
  EXPECT_EQ(r.ZName, "Number");
  EXPECT_EQ(r.InLegend, (std::vector<std::string>{"Ts", "Tv"}));
  EXPECT_EQ(r.ZMatrix, (GraphPort::Matrix{{3, 5}, {4, 6}}));
  EXPECT_THROW(GraphPort::GraphY1Y2X({1, 2}, {3}, {5, 6}, 2, "", "", "", ""), std::out_of_range);
}

TEST(GraphPort, BarsBoxPlotsAndThreeDimensionalScatters) {
  GraphPort::ScopedRecordingPort port;
  GraphPort::DrawBar({"A", "C", "G"}, std::vector<double>{1, 2, 3}, 3, "Base", "Count");
  ASSERT_EQ(port->barCalls.size(), 1u);
  EXPECT_EQ(port->barCalls[0].ZMatrix, (GraphPort::Matrix{{1}, {2}, {3}}));
  EXPECT_EQ(port->barCalls[0].NumDV, 1);
  EXPECT_THROW(GraphPort::DrawBar({"A"}, std::vector<double>{1, 2}, 2, "", ""), std::out_of_range);

  GraphPort::DrawBoxPlot({1, 2, 3, 4, 5}, 2, {2, 3});
  ASSERT_EQ(port->boxPlotCalls.size(), 1u);
  EXPECT_EQ(port->boxPlotCalls[0].DataArray.size(), 5u);
  EXPECT_THROW(GraphPort::DrawBoxPlot({1, 2, 3}, 2, {2, 3}), std::out_of_range);
  EXPECT_THROW(GraphPort::DrawBoxPlot({1, 2, 3}, 2, {-1, 3}), std::out_of_range);

  GraphPort::Draw3DScatterRequest s;
  s.XMat = s.YMat = s.ZMat = {{1}, {2}};
  s.Npts = 2;
  s.nSets = 1;
  s.ShowModel01 = 0;
  GraphPort::Draw3DScatter(s);
  ASSERT_EQ(port->scatter3DCalls.size(), 1u);
  s.Npts = 3;
  EXPECT_THROW(GraphPort::Draw3DScatter(s), std::out_of_range);
}
