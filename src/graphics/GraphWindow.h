// The state of the graph window and the work its drawing operations and
// menu commands do on it without a screen: which points are shown, the axis
// limits and label formats, legend texts and set colours, the spreadsheet
// text of the data, the text of a clicked point, the expansion of the view.
// The window (graphics/ui/frmGraphics) keeps one State and hands it to the
// graph control.
#pragma once

#include "graphics/GraphAxis.h"
#include "platform/GraphPort.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace GraphWindow {

// More points than this never reach the graph control.
inline constexpr int32_t kMaxPoints = 32767;
// Tick intervals of both axes when the window loads.
inline constexpr int kDefaultTicks = 6;

// What the window keeps of the graph on show (X names the horizontal axis,
// Z the vertical one).
struct State {
  std::vector<double> XData;     // x of each point shown (1..n for bars)
  GraphPort::Matrix ZData;       // values shown, [point][series]
  std::vector<double> DepthData; // third coordinate of a 3-D scatter (first set)
  std::vector<std::string> XText; // bar labels, one per point (bars only)
  std::vector<std::string> DataLabel; // one per point shown, or empty
  std::string sXName, sZName;
  std::vector<std::string> sLegend; // one per series
  int iLegendCheck = -1;            // 1 check "Legend", 0 uncheck, -1 leave it
  int32_t GraphType = 6;
  int16_t NumDV = 0;
  int32_t XCount = 0;
  GraphAxis::AxisRange X, Z;
  int NumTickX = kDefaultTicks, NumTickZ = kDefaultTicks;
  double ExpandX = 1, ExpandZ = 1;
  std::string sXLabel, sZLabel; // last answers of the axis-title commands
  // The ends X and Z hold apply to every chart type (the 3-D scatter's,
  // given by the caller); else the graph control chooses them for the
  // values each type draws, by the rules that made X and Z, and below 0
  // only where allowed.
  bool bLimitsGiven = true;
  bool bXAllowNeg = true, bZAllowNeg = true;
};

// The points kept of XCount: all of them up to kMaxPoints, else a random
// sample of kMaxPoints (from the one generator) in the points' own order,
// so that a line graph still runs from left to right.
std::vector<int32_t> KeepPoints(int32_t XCount);

// Legend texts of NumDV series: one series, ZName itself (the Legend box
// is left alone); several, the given texts (box checked) or ZName followed
// by 1, 2 ... (box unchecked). Series past the end of fewer given texts
// are named ZName followed by their number; texts past the last series
// are left out.
std::vector<std::string> LegendTexts(const std::string &ZName, int NumDV, const std::vector<std::string> &InLegend,
                                     int &iLegendCheck);

// Colour number (0-13) of series j counted from 1: 1 to 13, then 0, and
// again from series 15 on.
inline int SetColour(int j) { return j % 14; }

// The state of a new graph, as each drawing operation sets it up. Axis
// limits come from the data (DrawGraph, for the type it draws first; other
// types then choose their own by the same rules) or from the caller (3-D
// scatter); bar graphs take no limits. Errors of empty data reach the
// caller.
void PrepareDrawGraph(State &s, const GraphPort::DrawGraphRequest &req);
void PrepareDrawBar(State &s, const GraphPort::DrawBarRequest &req);
void Prepare3DScatter(State &s, const GraphPort::Draw3DScatterRequest &req);
// Graph2To3's one series as a DrawGraph request; a type code outside 1-22
// draws a scatter.
GraphPort::DrawGraphRequest FromGraph2To3(const GraphPort::Graph2To3Request &req);

// The data as tab-separated text for a spreadsheet: a header of the X name
// and the series names, then one line per point: x and each series value,
// all with iDec decimals. Lines end with LF, the last one too. With bar
// labels (XText not empty) the first column holds the labels instead.
std::string FormatGraphData(const GraphPort::Matrix &Z, int32_t N, int32_t M, const std::vector<double> &X,
                            int iDec, const std::string &sXName, const std::vector<std::string> &sLegend,
                            int iCellWidth, const std::vector<std::string> &XText = {});

// The text of a clicked point (set and point from 1): the series name, a
// line break, then "(x, value)" with x rounded to a whole number (a bar's
// label for bars) and the value with 5 decimals.
std::string PointClickText(const State &s, int iSet, int iPoint);

// Expansion by the up-down arrows: Up resets a factor below 1 to 1 and
// multiplies by 1.1; Down resets one above 1 and multiplies by 0.9.
double NextExpandFactor(double dFactor, bool bUp);
// The new extent of the graph: the current one times the factor, but never
// less than the visible extent.
int ExpandedExtent(int iCurrent, double dFactor, int iVisible);

// An end typed into a limit prompt of the Graph menu: the whole answer,
// blanks around it allowed, with a point as the decimal separator.
// NoNumber for Cancel (or Escape) and for an answer that is no number;
// Beyond for a number no double holds ("1e999", "inf", "nan"); else Number
// with the value (a number too small for a double reads as 0).
enum class TypedEnd { NoNumber, Number, Beyond };
TypedEnd ReadAxisEnd(const std::optional<std::string> &sAnswer, double &v);

// Why typed ends lo .. hi of an axis cannot be drawn ("" when they can):
// an end that is no finite number, a minimum not below the maximum, a span
// hi - lo past the largest double (min -1E+308, max 1E+308) or below 1E-11
// (Qt Charts draws no axis over 1E-12 or less), an end at or below 0 on a
// logarithmic axis. sAxis is "X" or "Y"; bMin tells which end was typed.
// The axis is then left as it was.
std::string TypedEndsRefusal(const std::string &sAxis, bool bMin, double lo, double hi, bool bLog);

// Whether an axis from lo to hi can be drawn at all: finite ends, lo below
// hi and a finite span.
bool DrawableRange(double lo, double hi);

// A data label (UTF-8) cut to its first n characters (the whole label when
// it is shorter). A character is what a reader counts as one: a letter
// with its combining accents, an emoji with its modifiers and the emoji
// joined to it by a zero-width joiner, a flag (two regional indicators);
// a byte that is no UTF-8 counts as one character and is kept as it is.
std::string TruncateLabel(const std::string &sLabel, int n);
// The count typed for "Truncate data labels": the leading number of the
// answer ("3 letters" gives 3), point as decimal separator, rounded half to
// even. No count for a cancelled prompt, an answer that does not begin
// with a number (an empty one included) or a negative number.
std::optional<int> TruncateCount(const std::optional<std::string> &sAnswer);

} // namespace GraphWindow
