// The graph types of the graph window (codes 1-22, the position in its
// "Graph type" list plus 1) and the graph styles each type offers.
//
// The three-dimensional types and those without a counterpart in two
// dimensions are drawn in their nearest two-dimensional form: 3-D pie as a
// pie, 3-D bars as bars, 3-D area and tape as area, 3-D surface as lines,
// 3-D scatter and bubbles as a scatter, Gantt as horizontal bars, time
// series as lines.
#pragma once

#include <string>
#include <vector>

namespace GraphTypes {

inline constexpr int kNumTypes = 22;

enum Code : int {
  TwoDPie = 1, ThreeDPie, TwoDBar, ThreeDBar, Gantt, Lines, LogLin, TwoDArea, TwoDScatter, Polar, HiLow,
  Bubble, Tape, ThreeDArea, LogLog, LinLog, BoxWhisker, OpenHiLow, CandleStick, True3DSurface, True3DScatter,
  TimeSeries
};

// The 22 texts of the type list, in code order (some padded with blanks
// to nine characters, as they were always shown).
const std::vector<std::string> &TypeNames();

// The style list of a type (empty for 12, 13, 18, 19 and unknown codes).
const std::vector<std::string> &StyleNames(int iType);

// The slow three-dimensional types (2, 4, 14, 21) and their two-dimensional
// fall-backs (1, 3, 8, 9); other codes fall back to themselves.
bool IsSlow3D(int iType);
int Fallback2D(int iType);

// Why the ends of an axis (0 the X axis, 1 the Y axis) cannot be typed for
// a graph of the type, or "" when they can: a pie has no axes, and the X
// axis of bars, candles and boxes lists them one by one, as it lists
// labelled points (bListed) on every type.
std::string AxisEndsRefusal(int iType, int iAxis, bool bListed = false);

// The types drawn as points on two axes of values (or on the list of
// their labels): lines, the logarithmic types, scatter, polar, bubble, the
// 3-D surface and scatter, time series.
bool IsXY(int iType);

// What a style of those types draws: a line through the points, symbols
// at them, sticks from them to the y origin.
struct Look {
  bool bLine = true, bSymbols = false, bSticks = false;
};
Look LineLook(int iType, int iStyle);

// The controls of the graph window that change a graph of the type in the
// style (the others are hidden or greyed): the style list, the legend box
// (the legend, or the names of boxes), thick lines (wider lines, larger
// symbols), the bar width, the place of the X axis (at the top or the
// bottom), the Statistics menu's lines and the points' data labels.
struct Controls {
  bool bStyle = false, bLegend = false, bThickLine = false, bBarWidth = false;
  bool bXAxisPosition = false, bStatistics = false, bDataLabels = false;
};
Controls ControlsOf(int iType, int iStyle);

// True when the slow-drawing question must be asked: a slow 3-D type with
// more than 5000 values, or more than 1000 points or series.
bool Ask3DQuestion(int iType, long long lNumPoint, long long lNumSeries);
// The question's text and title.
std::string Question3DText();
inline constexpr const char *kQuestion3DTitle = "Warning";

} // namespace GraphTypes
