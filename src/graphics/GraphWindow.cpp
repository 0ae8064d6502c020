#include "graphics/GraphWindow.h"

#include "formats/ReadText.h"
#include "numeric/DataTool.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <utility>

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

namespace {

// The code point of UTF-8 text s at byte i and its length in bytes; a byte
// that begins no well-formed sequence is a character of its own (kept as
// it is, never replaced).
char32_t CodePointAt(const std::string &s, std::size_t i, std::size_t &len) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  len = 1;
  if (c < 0x80)
    return c;
  const std::size_t need = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
  if (need == 0 || i + need > s.size())
    return 0xFFFD;
  char32_t cp = c & (need == 2 ? 0x1F : need == 3 ? 0x0F : 0x07);
  for (std::size_t k = 1; k < need; ++k) {
    if ((b(i + k) & 0xC0) != 0x80)
      return 0xFFFD;
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are no characters.
  if ((need == 3 && cp < 0x800) || (need == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
    return 0xFFFD;
  len = need;
  return cp;
}

// Whether a code point belongs to the character before it: combining
// marks (accents, the vowel signs of Indic scripts, Hebrew and Arabic
// points), the joiners, variation selectors, emoji skin tones and tags.
bool JoinsPrevious(char32_t c) {
  static constexpr std::pair<char32_t, char32_t> kRanges[] = {
      {0x0300, 0x036F},   {0x0483, 0x0489},   {0x0591, 0x05BD},   {0x05BF, 0x05BF},   {0x05C1, 0x05C2},
      {0x05C4, 0x05C5},   {0x05C7, 0x05C7},   {0x0610, 0x061A},   {0x064B, 0x065F},   {0x0670, 0x0670},
      {0x06D6, 0x06DC},   {0x06DF, 0x06E4},   {0x06E7, 0x06E8},   {0x06EA, 0x06ED},   {0x0900, 0x0903},
      {0x093A, 0x093C},   {0x093E, 0x094F},   {0x0951, 0x0957},   {0x0962, 0x0963},   {0x0981, 0x0983},
      {0x09BC, 0x09BC},   {0x09BE, 0x09CD},   {0x0E31, 0x0E31},   {0x0E34, 0x0E3A},   {0x0E47, 0x0E4E},
      {0x1AB0, 0x1AFF},   {0x1DC0, 0x1DFF},   {0x200C, 0x200D},   {0x20D0, 0x20FF},   {0x302A, 0x302F},
      {0x3099, 0x309A},   {0xFE00, 0xFE0F},   {0xFE20, 0xFE2F},   {0x1F3FB, 0x1F3FF}, {0xE0020, 0xE007F},
      {0xE0100, 0xE01EF},
  };
  for (const auto &[lo, hi] : kRanges)
    if (c >= lo && c <= hi)
      return true;
  return false;
}

bool RegionalIndicator(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }

} // namespace

std::string TruncateLabel(const std::string &sLabel, int n) {
  // Characters as a reader counts them: a letter with its accents, an
  // emoji sequence joined by U+200D, a flag's two regional indicators and
  // CR LF are one each, so that a cut never splits one (a cut on bytes
  // left half a letter, shown as replacement marks).
  std::size_t i = 0;
  for (int kept = 0; i < sLabel.size() && kept < n; ++kept) {
    std::size_t len = 0;
    const char32_t first = CodePointAt(sLabel, i, len);
    i += len;
    char32_t prev = first;
    int regional = RegionalIndicator(first) ? 1 : 0;
    while (i < sLabel.size()) {
      const char32_t c = CodePointAt(sLabel, i, len);
      const bool bJoin = JoinsPrevious(c) || prev == 0x200D || (prev == '\r' && c == '\n') ||
                         (regional == 1 && RegionalIndicator(c));
      if (!bJoin)
        break;
      regional += RegionalIndicator(c) ? 1 : 0;
      prev = c;
      i += len;
    }
  }
  return sLabel.substr(0, i);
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
