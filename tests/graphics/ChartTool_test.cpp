// The chart window's commands and layout, without a screen.
#include "graphics/ChartTool.h"

#include <gtest/gtest.h>

namespace {

TEST(ChartToolCommands, LogScaleTogglesAndTicksFixTheScale) {
  ChartTool::Settings s = ChartTool::StartContent();
  ChartTool::ToggleLogY(s);
  EXPECT_EQ(1, s.y.iScaleType);
  ChartTool::ToggleLogY(s);
  EXPECT_EQ(0, s.y.iScaleType);

  ChartTool::Axis a;
  ASSERT_TRUE(ChartTool::SetTicks(a, "5"));
  EXPECT_EQ(4, a.iDivisions);
  EXPECT_FALSE(a.bAuto);
  // Cancelled boxes and entries that are not numbers change nothing.
  for (const std::optional<std::string> &bad : {std::optional<std::string>(), std::optional<std::string>("abc"),
                                                std::optional<std::string>("2.5"), std::optional<std::string>("1")})
    EXPECT_FALSE(ChartTool::SetTicks(a, bad));
  EXPECT_EQ(4, a.iDivisions);

  ChartTool::Axis y;
  EXPECT_TRUE(ChartTool::SetMax(y, " 42.5 ", true));
  EXPECT_EQ(42.5, y.dMax);
  EXPECT_FALSE(y.bAuto);
  ChartTool::Axis x;
  EXPECT_TRUE(ChartTool::SetMax(x, "7", false));
  EXPECT_TRUE(x.bAuto); // only the Y maximum switches the automatic scale off
  EXPECT_FALSE(ChartTool::SetMin(x, "7x"));
  EXPECT_EQ(0, x.dMin);
}

TEST(ChartToolCommands, DataTextIsATabTable) {
  ChartTool::Settings s;
  s.sRowLabel = {"R1", "R2"};
  s.sSeriesName = {"C1", "C2"};
  s.dData = {{1.5, 2}, {3, 4}};
  EXPECT_EQ("\tC1\tC2\nR1\t1.5\t2\nR2\t3\t4\n", ChartTool::DataText(s));
}

TEST(ChartToolLayout, ChartLargerThanTheWindowGetsBothBars) {
  ChartTool::Window w{9000, 6000, 8800, 5000, 255, 255, false};
  ChartTool::Layout l;
  ChartTool::Resize(w, l);
  // 8800 wide, 5260 tall: the chart is taller than the client area.
  EXPECT_EQ(8800, l.chart.width);
  EXPECT_EQ(5260, l.chart.height);
  EXPECT_EQ(8800 - 255, l.vBar.left);
  EXPECT_EQ(5000 - 255, l.hBar.top); // wider than the vertical bar's left
  EXPECT_EQ(l.hBar.top, l.vBar.height);
  EXPECT_EQ(255, l.hMax);
  EXPECT_EQ(5260 - 4745, l.vMax);
  EXPECT_EQ(255 / 16 + 1, l.hSmall);
  EXPECT_EQ(515 / 4 + 1, l.vLarge);
}

TEST(ChartToolLayout, HorizontalZoomIsCappedAndDoesNotGrowWhenRepeated) {
  ChartTool::Window w{30000, 6000, 29800, 5000, 255, 255, false};
  ChartTool::Layout l;
  ChartTool::Resize(w, l);
  ChartTool::ZoomH(w, l);
  EXPECT_EQ(32767, l.chart.width);
  EXPECT_EQ(45000 - 29800, l.hMax); // measured on the uncapped width

  ChartTool::Window small{9000, 6000, 8800, 5000, 255, 255, false};
  ChartTool::Resize(small, l);
  ChartTool::ZoomH(small, l);
  const auto first = l.chart.width;
  ChartTool::ZoomH(small, l);
  EXPECT_EQ(13500, first);
  EXPECT_EQ(first, l.chart.width);
  EXPECT_EQ(13500 - 8800, l.hMax);
  EXPECT_EQ(5000 - 255, l.hBar.top);
}

TEST(ChartToolLayout, MinimisedWindowOnlyResetsTheZoomFactors) {
  ChartTool::Layout l;
  l.dZoomV = 3;
  l.chart.width = 77;
  ChartTool::Window w{9000, 6000, 8800, 5000, 255, 255, true};
  ChartTool::Resize(w, l);
  EXPECT_EQ(1.2, l.dZoomV);
  EXPECT_EQ(77, l.chart.width);
}

} // namespace
