#include "graphics/GraphWindow.h"

#include "formats/ReadText.h"
#include "numeric/DataTool.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace GraphWindow {

std::vector<int32_t> KeepPoints(int32_t XCount) {
  std::vector<int32_t> keep;
  if (XCount <= kMaxPoints) {
    keep.resize(static_cast<size_t>(std::max(XCount, 0)));
    for (int32_t i = 0; i < XCount; ++i)
      keep[static_cast<size_t>(i)] = i;
    return keep;
  }
  keep = DataTool::RandomPerm(XCount - 1);
  keep.resize(kMaxPoints);
  std::sort(keep.begin(), keep.end());
  return keep;
}

std::vector<std::string> LegendTexts(const std::string &ZName, int NumDV, const std::vector<std::string> &InLegend,
                                     int &iLegendCheck) {
  if (NumDV == 1) {
    iLegendCheck = -1;
    return {ZName};
  }
  // A series the given texts do not reach keeps its own numbered name.
  iLegendCheck = InLegend.empty() ? 0 : 1;
  std::vector<std::string> out;
  for (int j = 0; j < NumDV; ++j)
    out.push_back(static_cast<size_t>(j) < InLegend.size() ? InLegend[static_cast<size_t>(j)]
                                                            : ZName + std::to_string(j + 1));
  return out;
}

void PrepareDrawGraph(State &s, const GraphPort::DrawGraphRequest &req) {
  const std::vector<int32_t> keep = KeepPoints(req.XCount);
  s.XData.clear();
  s.ZData.clear();
  s.DataLabel.clear();
  s.XText.clear();
  s.DepthData.clear();
  for (int32_t k : keep) {
    s.XData.push_back(req.XArray[static_cast<size_t>(k)]);
    s.ZData.push_back(req.ZMatrix[static_cast<size_t>(k)]);
    if (!req.DataLabel.empty())
      s.DataLabel.push_back(req.DataLabel[static_cast<size_t>(k)]);
  }
  s.XCount = static_cast<int32_t>(keep.size());
  s.NumDV = req.NumDV;
  s.sXName = req.XName;
  s.sZName = req.ZName;
  s.GraphType = req.GraphType;
  s.X = GraphAxis::SetXAxisRange(s.XData, s.XCount, s.NumTickX, req.XAllowNeg);
  s.Z = GraphAxis::SetZAxisRange(s.ZData, s.XCount, req.NumDV, s.NumTickZ, req.ZAllowNeg, 3);
  s.bLimitsGiven = false;
  s.bXAllowNeg = req.XAllowNeg;
  s.bZAllowNeg = req.ZAllowNeg;
  s.sLegend = LegendTexts(req.ZName, req.NumDV, req.InLegend, s.iLegendCheck);
}

void PrepareDrawBar(State &s, const GraphPort::DrawBarRequest &req) {
  s.XText = req.XArray;
  s.ZData = req.ZMatrix;
  s.XData.clear();
  for (int32_t i = 0; i < req.XCount; ++i)
    s.XData.push_back(i + 1);
  s.DataLabel = req.DataLabel;
  s.DepthData.clear();
  s.XCount = req.XCount;
  s.NumDV = req.NumDV;
  s.sXName = req.XName;
  s.sZName = req.ZName;
  s.GraphType = req.GraphType;
  // One tick per bar; the value axis scales itself (no limits or label
  // format of an earlier graph carry over).
  s.NumTickX = std::max(req.XCount, 1);
  s.X = s.Z = GraphAxis::AxisRange{};
  s.bLimitsGiven = false;
  s.bXAllowNeg = s.bZAllowNeg = true;
  s.sLegend = LegendTexts(req.ZName, req.NumDV, req.InLegend, s.iLegendCheck);
}

void Prepare3DScatter(State &s, const GraphPort::Draw3DScatterRequest &req) {
  s.XData.clear();
  s.DepthData.clear();
  s.XText.clear();
  for (int32_t i = 0; i < req.Npts; ++i) {
    s.XData.push_back(req.XMat[static_cast<size_t>(i)][0]);
    s.DepthData.push_back(req.ZMat[static_cast<size_t>(i)][0]);
  }
  // The sets share the first set's x in the window's state; the control
  // gets every set's own coordinates.
  s.ZData = req.YMat;
  s.DataLabel = req.DataLabel;
  s.XCount = req.Npts;
  s.NumDV = static_cast<int16_t>(req.nSets);
  s.sXName = req.XName;
  s.sZName = req.ZName;
  s.GraphType = req.GraphType;
  s.X = GraphAxis::AxisRange{};
  s.X.Min = req.MinX;
  s.X.Max = req.MaxX;
  s.Z = GraphAxis::AxisRange{};
  s.Z.Min = req.MinY;
  s.Z.Max = req.MaxY;
  s.X.sFormat = GraphAxis::GetNumFormat((req.MaxX - req.MinX) / s.NumTickX, s.X.iDec);
  s.Z.sFormat = GraphAxis::GetNumFormat((req.MaxY - req.MinY) / s.NumTickZ, s.Z.iDec);
  s.bLimitsGiven = true;
  s.bXAllowNeg = s.bZAllowNeg = true;
  s.sLegend = LegendTexts(req.ZName, req.nSets, req.InLegend, s.iLegendCheck);
}

GraphPort::DrawGraphRequest FromGraph2To3(const GraphPort::Graph2To3Request &in) {
  GraphPort::DrawGraphRequest req;
  req.XArray = in.XArray;
  req.XCount = in.XCount;
  req.NumDV = 1;
  for (int32_t i = 0; i < in.XCount; ++i)
    req.ZMatrix.push_back({in.ZArray[static_cast<size_t>(i)]});
  req.XName = in.XName;
  req.ZName = in.ZName;
  // Points of two coordinates: a scatter unless the caller names a type.
  req.GraphType = in.GraphType >= 1 && in.GraphType <= 22 ? in.GraphType : 9;
  req.XAllowNeg = in.XAllowNeg;
  req.ZAllowNeg = in.ZAllowNeg;
  if (!in.DataLabel.empty()) {
    req.DataLabel = in.DataLabel;
    req.DataLabel.resize(static_cast<size_t>(in.XCount));
  }
  return req;
}

std::string FormatGraphData(const GraphPort::Matrix &Z, int32_t N, int32_t M, const std::vector<double> &X,
                            int iDec, const std::string &sXName, const std::vector<std::string> &sLegend,
                            int iCellWidth, const std::vector<std::string> &XText) {
  std::string out;
  out.reserve(static_cast<size_t>(std::max(N, 0)) * static_cast<size_t>(std::max(M, 0) + 1) *
              static_cast<size_t>(std::max(iCellWidth, 0) + 1));
  out += sXName;
  for (int32_t s = 0; s < M; ++s) {
    out += '\t';
    out += sLegend.at(static_cast<size_t>(s));
  }
  out += '\n';
  for (int32_t p = 0; p < N; ++p) {
    out += XText.empty() ? StrUtil::FormatDecimals(X.at(static_cast<size_t>(p)), iDec) : XText.at(static_cast<size_t>(p));
    const auto &row = Z.at(static_cast<size_t>(p));
    for (int32_t s = 0; s < M; ++s) {
      out += '\t';
      out += StrUtil::FormatDecimals(row.at(static_cast<size_t>(s)), iDec);
    }
    out += '\n';
  }
  return out;
}

std::string PointClickText(const State &s, int iSet, int iPoint) {
  const size_t set = static_cast<size_t>(iSet - 1), point = static_cast<size_t>(iPoint - 1);
  const std::string sX =
      s.XText.empty() ? StrUtil::FormatDecimals(s.XData.at(point), 0) : s.XText.at(point);
  return s.sLegend.at(set) + "\r\n(" + sX + ", " + StrUtil::FormatDecimals(s.ZData.at(point).at(set), 5) + ")";
}

double NextExpandFactor(double dFactor, bool bUp) {
  if (bUp)
    return std::max(dFactor, 1.0) * 1.1;
  return std::min(dFactor, 1.0) * 0.9;
}

int ExpandedExtent(int iCurrent, double dFactor, int iVisible) {
  const double n = std::round(iCurrent * dFactor);
  return n > iVisible ? static_cast<int>(std::min(n, 1.0e6)) : iVisible;
}

std::string TruncateLabel(const std::string &sLabel, int n) {
  return sLabel.substr(0, static_cast<size_t>(std::max(n, 0)));
}

std::optional<int> TruncateCount(const std::optional<std::string> &sAnswer) {
  if (!sAnswer)
    return std::nullopt;
  // Whether the answer begins with a number (blanks before and after its
  // sign allowed, as Val reads them): a sign, then a digit, or a point and
  // a digit.
  std::string t;
  for (const char c : *sAnswer)
    if (c != ' ' && c != '\t' && t.size() < 3)
      t.push_back(c);
  const auto digit = [&](std::size_t i) { return i < t.size() && t[i] >= '0' && t[i] <= '9'; };
  const std::size_t i = !t.empty() && (t[0] == '+' || t[0] == '-') ? 1 : 0;
  if (!digit(i) && !(i < t.size() && t[i] == '.' && digit(i + 1)))
    return std::nullopt;
  const double v = ReadText::Val(*sAnswer);
  if (v < 0)
    return std::nullopt;
  return static_cast<int>(std::min(std::nearbyint(v), 1.0e9));
}

TypedEnd ReadAxisEnd(const std::optional<std::string> &sAnswer, double &v) {
  if (!sAnswer)
    return TypedEnd::NoNumber;
  if (StrUtil::ReadNumber(*sAnswer, v))
    return TypedEnd::Number;
  // A number no double holds: an infinity or NaN written out, or digits
  // whose exponent runs past the doubles.
  const auto b = sAnswer->find_first_not_of(" \t\r\n"), e = sAnswer->find_last_not_of(" \t\r\n");
  if (b == std::string::npos)
    return TypedEnd::NoNumber;
  const char *first = sAnswer->data() + b, *last = sAnswer->data() + e + 1;
  if (*first == '+')
    ++first;
  double d = 0;
  const auto r = std::from_chars(first, last, d);
  if (r.ptr != last || r.ptr == first)
    return TypedEnd::NoNumber;
  if (r.ec == std::errc() && !std::isfinite(d))
    return TypedEnd::Beyond; // inf, nan
  if (r.ec == std::errc::result_out_of_range) {
    // Past the largest double, or below the smallest (which reads as 0).
    const std::string digits(first, last);
    const double big = std::strtod(digits.c_str(), nullptr);
    if (!std::isfinite(big))
      return TypedEnd::Beyond;
    v = 0;
    return TypedEnd::Number;
  }
  return TypedEnd::NoNumber;
}

bool DrawableRange(double lo, double hi) {
  return std::isfinite(lo) && std::isfinite(hi) && lo < hi && std::isfinite(hi - lo);
}

std::string TypedEndsRefusal(const std::string &sAxis, bool bMin, double lo, double hi, bool bLog) {
  const std::string sEnd = bMin ? "minimum" : "maximum";
  const std::string sKept = "; the axis is left as it was.";
  if (!std::isfinite(lo) || !std::isfinite(hi))
    return "The " + sEnd + " value for " + sAxis + "-axis must be a number the graph can draw (between -" +
           StrUtil::FormatGeneral(std::numeric_limits<double>::max()) + " and " +
           StrUtil::FormatGeneral(std::numeric_limits<double>::max()) + ")" + sKept;
  if (bLog && !((bMin ? lo : hi) > 0))
    return "A logarithmic axis runs above 0 only: the " + sEnd + " value for " + sAxis +
           "-axis must be above 0; the axis is left as it was.";
  if (!(lo < hi))
    return "The " + sEnd + " value for " + sAxis + "-axis must be " +
           (bMin ? "below the maximum (" : "above the minimum (") + StrUtil::FormatGeneral(bMin ? hi : lo) + ")" +
           sKept;
  // The span itself is a number the graph computes with: one past the
  // largest double puts every point at the axis's edge.
  if (!std::isfinite(hi - lo))
    return "The graph cannot draw an axis longer than the largest number (" +
           StrUtil::FormatGeneral(std::numeric_limits<double>::max()) + "): the " + sAxis + "-axis from " +
           StrUtil::FormatGeneral(lo) + " to " + StrUtil::FormatGeneral(hi) + " spans more" + sKept;
  // Qt Charts draws no axis (neither labels nor title) over a span of
  // 1E-12 or less.
  if (!(hi - lo >= 1e-11))
    return "The graph cannot draw an axis shorter than 1E-11 (" + sAxis + "-axis from " + StrUtil::FormatGeneral(lo) +
           " to " + StrUtil::FormatGeneral(hi) + ")" + sKept;
  return "";
}

} // namespace GraphWindow
