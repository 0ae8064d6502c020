// The state of the "Chart Tool" window apart from its drawing: the chart's
// type, legend, line width and axes with the menu commands that change
// them, and the window's layout of the chart and its two scroll bars
// (all sizes in twips, 15 to a pixel), so both can be checked without a
// screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ChartTool {

// Chart type codes of the "Chart Type" menu.
inline constexpr int kBar3D = 0, kBar2D = 1, kLine3D = 2, kLine2D = 3, kPie2D = 14, kXY2D = 16;

struct Axis {
  bool bAuto = true;
  double dMin = 0, dMax = 100;
  std::int16_t iDivisions = 5; // major divisions: ticks - 1
  int iScaleType = 0;          // 0 linear, 1 logarithmic
  std::string sTitle;
};

struct Settings {
  int iChartType = kBar2D;
  bool bLegend = false;
  int iPenWidth = 1; // first series
  Axis x, y;
  // The data the chart shows: one row per category, one column per series.
  std::vector<std::string> sRowLabel, sSeriesName;
  std::vector<std::vector<double>> dData;
};

// What the window shows before anything else is put in it: a small table
// of four series over five categories.
Settings StartContent();

void ToggleLogY(Settings &s);
// The input-box commands: a cancelled box or an entry that is not a number
// changes nothing and returns false.
bool SetMin(Axis &a, const std::optional<std::string> &sEntry);
bool SetMax(Axis &a, const std::optional<std::string> &sEntry, bool bFixScale);
bool SetTicks(Axis &a, const std::optional<std::string> &sEntry);
// The data as tab-separated text, a header row of series names.
std::string DataText(const Settings &s);

struct Rect {
  std::int32_t left = 0, top = 0, width = 0, height = 0;
};

struct Layout {
  Rect chart, hBar, vBar;
  std::int32_t hMax = 0, vMax = 0;
  std::int32_t hSmall = 1, hLarge = 1, vSmall = 1, vLarge = 1;
  double dZoomH = 1.5, dZoomV = 1.2;
};

// The window's outer and inner (client) sizes and the scroll bars'
// thickness, in twips.
struct Window {
  std::int32_t width = 0, height = 0, innerWidth = 0, innerHeight = 0;
  std::int32_t barHeight = 255, barWidth = 255;
  bool bMinimised = false;
};

// Lays the chart and the bars out after a resize (resets both zoom factors).
void Resize(const Window &w, Layout &l);
// Widens the chart by the horizontal factor of the window width, at most
// 32767 twips.
void ZoomH(const Window &w, Layout &l);

} // namespace ChartTool
