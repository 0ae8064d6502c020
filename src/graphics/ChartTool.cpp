#include "graphics/ChartTool.h"

#include "util/StrUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace ChartTool {
namespace {

bool ReadNumber(const std::optional<std::string> &s, double &v) { return s && StrUtil::ReadNumber(*s, v); }

std::int32_t ToBar16(std::int64_t v) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, 32767)); }

void Steps(Layout &l) {
  l.hSmall = std::abs(l.hMax / 16) + 1;
  l.hLarge = std::abs(l.hMax / 4) + 1;
  l.vSmall = std::abs(l.vMax / 16) + 1;
  l.vLarge = std::abs(l.vMax / 4) + 1;
}

} // namespace

Settings StartContent() {
  Settings s;
  s.sRowLabel = {"R1", "R2", "R3", "R4", "R5"};
  s.sSeriesName = {"C1", "C2", "C3", "C4"};
  s.dData = {{8, 3, 5, 6}, {4, 7, 2, 9}, {6, 5, 8, 3}, {9, 2, 4, 7}, {3, 8, 6, 5}};
  return s;
}

void ToggleLogY(Settings &s) { s.y.iScaleType = s.y.iScaleType == 1 ? 0 : 1; }

bool SetMin(Axis &a, const std::optional<std::string> &sEntry) {
  double v = 0;
  if (!ReadNumber(sEntry, v))
    return false;
  a.dMin = v;
  return true;
}

bool SetMax(Axis &a, const std::optional<std::string> &sEntry, bool bFixScale) {
  double v = 0;
  if (!ReadNumber(sEntry, v))
    return false;
  if (bFixScale)
    a.bAuto = false;
  a.dMax = v;
  return true;
}

bool SetTicks(Axis &a, const std::optional<std::string> &sEntry) {
  double v = 0;
  if (!ReadNumber(sEntry, v) || v != std::floor(v) || v < 2 || v > 32768)
    return false;
  a.bAuto = false;
  a.iDivisions = static_cast<std::int16_t>(v - 1);
  return true;
}

std::string DataText(const Settings &s) {
  std::ostringstream o;
  o.imbue(std::locale::classic());
  for (const auto &n : s.sSeriesName)
    o << '\t' << n;
  o << '\n';
  for (size_t r = 0; r < s.dData.size(); ++r) {
    o << (r < s.sRowLabel.size() ? s.sRowLabel[r] : "");
    for (double d : s.dData[r])
      o << '\t' << d;
    o << '\n';
  }
  return o.str();
}

void Resize(const Window &w, Layout &l) {
  l.dZoomH = 1.5;
  l.dZoomV = 1.2;
  if (w.bMinimised)
    return;
  l.chart.height = w.height - 740;
  l.chart.width = w.width - 200;
  l.hBar.left = 0;
  l.vBar.top = 0;
  l.hBar.height = w.barHeight;
  l.vBar.width = w.barWidth;
  if (l.chart.width > w.innerWidth) {
    l.hBar.top = w.innerHeight - w.barHeight;
  } else {
    l.chart.width = w.innerWidth;
    l.hBar.top = w.innerHeight;
  }
  if (l.chart.height > l.hBar.top) {
    l.vBar.left = w.innerWidth - w.barWidth;
    if (l.chart.width > l.vBar.left)
      l.hBar.top = w.innerHeight - w.barHeight;
  } else {
    l.chart.height = w.innerHeight;
    l.vBar.left = w.innerWidth;
  }
  l.hBar.width = w.innerWidth;
  l.vBar.height = l.hBar.top;
  l.hMax = ToBar16(static_cast<std::int64_t>(l.chart.width) - l.vBar.left);
  l.vMax = ToBar16(static_cast<std::int64_t>(l.chart.height) - l.hBar.top);
  Steps(l);
}

void ZoomH(const Window &w, Layout &l) {
  const auto wide = static_cast<std::int64_t>(std::llround(w.width * l.dZoomH));
  l.chart.width = static_cast<std::int32_t>(std::min<std::int64_t>(wide, 32767));
  l.hMax = ToBar16(wide - w.innerWidth);
  if (l.chart.width > w.innerWidth) {
    l.hBar.top = w.innerHeight - w.barHeight;
  } else {
    l.chart.width = w.innerWidth;
    l.hBar.top = w.innerHeight;
  }
  l.hBar.width = w.innerWidth;
  Steps(l);
}

} // namespace ChartTool
