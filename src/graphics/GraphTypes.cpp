#include "graphics/GraphTypes.h"

namespace GraphTypes {

const std::vector<std::string> &TypeNames() {
  static const std::vector<std::string> names = {
      "TwoDPie  ", "ThreeDPie", "TwoDBar  ",  "ThreeDBar", "Gantt    ",   "Lines    ",     "LogLin   ", "TwoDArea ",
      "TwoDScatter", "Polar    ", "HiLow    ", "Bubble   ", "Tape     ", "ThreeDArea", "LogLog   ", "LinLog   ",
      "BoxWhisker", "OpenHiLow", "CandleStick", "True3DSurface", "True3DScatter", "TimeSeries "};
  return names;
}

const std::vector<std::string> &StyleNames(int iType) {
  static const std::vector<std::string> pie = {"LinesLoinLabelsToPie",     "NoLabelLines",
                                               "ColoredLabels",            "ColoredLabelsWithoutLines",
                                               "PercentageLabels",         "PercentageLabelsWithoutLines",
                                               "ColoredPercentageLabels",  "ColoredPercentageLabelsWithoutLines"};
  static const std::vector<std::string> bar = {"VerticalBarsClustered", "Horizontal",        "Stacked",
                                               "HorizontalStacked",     "StackedPercentage", "HorizontalStackedPercentage"};
  static const std::vector<std::string> gantt = {"AdjacentBars", "SpacedBars"};
  static const std::vector<std::string> lines = {"LinesOnly", "Symbols",         "SticksBetweenPointsAndYOrigin",
                                                 "SticksAndSymbols", "Lines",    "LinesAndSymbols",
                                                 "LinesAndSticks",   "LinesSticksAndSymbols"};
  static const std::vector<std::string> area = {"Stacked", "Absolute", "StackedPercentage", "StackedSemiLogarithmic",
                                                "AbsoluteSemiLogarithmic"};
  static const std::vector<std::string> scatter = {"SymbolsOnlyDefault", "CurveOnly", "SymbolsOnly", "CurveAndSymbols"};
  static const std::vector<std::string> polar = {"LinesOnly", "Symbols",         "SticksBetweenPointsAndOrigin",
                                                 "SticksAndSymbols", "Lines",    "LinesAndSymbols",
                                                 "LinesAndSticks",   "LinesSticksAndSymbols"};
  static const std::vector<std::string> hilow = {"OpenDefault", "NoOpenCloseBars", "NoHighLowBars", "NoBars"};
  static const std::vector<std::string> area3 = {"Stacked", "Absolute", "StackedPercentage"};
  static const std::vector<std::string> box = {"RawDataSamplesDrawn", "RawDataNosamplesDrawn", "ParametricData"};
  static const std::vector<std::string> surface = {"FilledPanelsAndBoundaryLines",
                                                   "BoundaryLinesOnly",
                                                   "FilledPanelsOnly",
                                                   "FilledPanelsAndBoundaryLinesWithSideWall",
                                                   "BoundaryLinesOnlyWithSideWall",
                                                   "FilledPanelsOnlyWithSideWall"};
  static const std::vector<std::string> scatter3 = {"SymbolsOnly", "VerticalSticksAndSymbols",
                                                    "SymbolsAndLinesBetweenPoints",
                                                    "SymbolsVerticalSticksAndLinesBetweenPoints"};
  static const std::vector<std::string> time = {"SymbolsOnly", "ContinuousLine"};
  static const std::vector<std::string> none;
  switch (iType) {
  case TwoDPie: case ThreeDPie: return pie;
  case TwoDBar: case ThreeDBar: return bar;
  case Gantt: return gantt;
  case Lines: case LogLin: case LogLog: case LinLog: return lines;
  case TwoDArea: return area;
  case TwoDScatter: return scatter;
  case Polar: return polar;
  case HiLow: return hilow;
  case ThreeDArea: return area3;
  case BoxWhisker: return box;
  case True3DSurface: return surface;
  case True3DScatter: return scatter3;
  case TimeSeries: return time;
  default: return none;
  }
}

bool IsSlow3D(int iType) {
  return iType == ThreeDPie || iType == ThreeDBar || iType == ThreeDArea || iType == True3DScatter;
}

int Fallback2D(int iType) {
  switch (iType) {
  case ThreeDPie: return TwoDPie;
  case ThreeDBar: return TwoDBar;
  case ThreeDArea: return TwoDArea;
  case True3DScatter: return TwoDScatter;
  default: return iType;
  }
}

std::string AxisEndsRefusal(int iType, int iAxis, bool bListed) {
  const std::string sAxis = iAxis == 0 ? "X" : "Y";
  if (iType == TwoDPie || iType == ThreeDPie)
    return "A pie graph has no " + sAxis + " axis whose ends could be set. Choose another graph type first; " +
           "nothing was changed.";
  if (iAxis != 0)
    return "";
  const char *sWhat = nullptr;
  switch (iType) {
  case TwoDBar: case ThreeDBar: case Gantt: sWhat = "a bar graph lists its bars"; break;
  case HiLow: case OpenHiLow: case CandleStick: sWhat = "a high-low or candlestick graph lists its candles"; break;
  case BoxWhisker: sWhat = "a box-and-whisker graph lists its boxes"; break;
  default:
    if (!bListed)
      return "";
    return "The X axis of this graph lists its points by their labels one by one, on every graph type, so its "
           "ends cannot be set; nothing was changed.";
  }
  if (bListed)
    return std::string("The X axis of ") + sWhat + " one by one, so its ends cannot be set; nothing was changed.";
  return std::string("The X axis of ") + sWhat + " one by one, so its ends cannot be set. Choose a line or " +
         "scatter graph type for an X axis of values; nothing was changed.";
}

bool IsXY(int iType) {
  switch (iType) {
  case Lines: case LogLin: case TwoDScatter: case Polar: case Bubble: case LogLog: case LinLog: case True3DSurface:
  case True3DScatter: case TimeSeries:
    return true;
  default:
    return false;
  }
}

Look LineLook(int iType, int iStyle) {
  Look l;
  switch (iType) {
  case TwoDScatter:
  case Bubble:
    l.bLine = iStyle == 1 || iStyle == 3;
    l.bSymbols = iStyle != 1;
    return l;
  case True3DScatter:
    l.bLine = iStyle >= 2;
    l.bSymbols = true;
    l.bSticks = iStyle == 1 || iStyle == 3;
    return l;
  case TimeSeries:
    l.bLine = iStyle == 1;
    l.bSymbols = iStyle == 0;
    return l;
  case True3DSurface:
    return l;
  default: // lines, log types, polar: the eight line styles
    l.bLine = iStyle == 0 || iStyle >= 4;
    l.bSymbols = iStyle == 1 || iStyle == 3 || iStyle == 5 || iStyle == 7;
    l.bSticks = iStyle == 2 || iStyle == 3 || iStyle == 6 || iStyle == 7;
    return l;
  }
}

Controls ControlsOf(int iType, int iStyle) {
  const bool bBars = iType == TwoDBar || iType == ThreeDBar || iType == Gantt;
  const bool bAreas = iType == TwoDArea || iType == ThreeDArea || iType == Tape;
  const bool bXY = IsXY(iType);
  Controls c;
  // Gantt bars always lie flat and the surface is drawn as its line: their
  // styles draw alike.
  c.bStyle = !StyleNames(iType).empty() && iType != Gantt && iType != True3DSurface;
  c.bLegend = bXY || bBars || bAreas || iType == BoxWhisker;
  // Sticks are drawn thin, bubbles at their own size; bars, pies and
  // candles are filled shapes without a line of their own.
  const Look look = LineLook(iType, iStyle);
  c.bThickLine = bXY ? iType != Bubble && (look.bLine || look.bSymbols) : bAreas || iType == BoxWhisker;
  c.bBarWidth = bBars;
  // Horizontal bars have their labels at the left; a polar graph's X axis
  // runs round it; candles stand on their axis of labels at the bottom.
  const bool bHorizontalBars = iType == Gantt || (bBars && iStyle % 2 == 1);
  c.bXAxisPosition = (bXY && iType != Polar) || (bBars && !bHorizontalBars) || bAreas || iType == BoxWhisker;
  c.bStatistics = bXY;
  c.bDataLabels = bXY;
  return c;
}

bool Ask3DQuestion(int iType, long long lNumPoint, long long lNumSeries) {
  return IsSlow3D(iType) && (lNumPoint * lNumSeries > 5000 || lNumPoint > 1000 || lNumSeries > 1000);
}

std::string Question3DText() {
  return "The three dimensional drawing may be quite slow. Are you willing to wait?\n\n"
         "Click Yes if you are willing to wait, or click no to do a 2-D chart.";
}

} // namespace GraphTypes
