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

bool Ask3DQuestion(int iType, long long lNumPoint, long long lNumSeries) {
  return IsSlow3D(iType) && (lNumPoint * lNumSeries > 5000 || lNumPoint > 1000 || lNumSeries > 1000);
}

std::string Question3DText() {
  return "The three dimensional drawing may be quite slow. Are you willing to wait?\n\n"
         "Click Yes if you are willing to wait, or click no to do a 2-D chart.";
}

} // namespace GraphTypes
