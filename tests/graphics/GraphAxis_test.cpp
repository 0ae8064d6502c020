// Axis limits and label formats of the graph window.
#include "graphics/GraphAxis.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

using GraphAxis::AxisRange;

namespace {
std::vector<double> Range(int from, int to) {
  std::vector<double> v;
  for (int i = from; i <= to; ++i)
    v.push_back(i);
  return v;
}
std::vector<std::vector<double>> Column(const std::vector<double> &v) {
  std::vector<std::vector<double>> m;
  for (double d : v)
    m.push_back({d});
  return m;
}
} // namespace

TEST(GetNumFormat, DecimalsByMagnitudeWithStrictBounds) {
  const struct {
    double v;
    int dec;
    const char *fmt;
  } cases[] = {{10.0001, 0, "0"}, {10, 1, "0.0"}, {1.5, 1, "0.0"}, {1, 2, "0.00"}, {0.108, 2, "0.00"},
               {0.1, 3, "0.000"}, {0.05, 3, "0.000"}, {0.01, 4, "0.0000"}, {0, 4, "0.0000"}, {-3, 4, "0.0000"}};
  for (const auto &c : cases) {
    int dec = -1;
    EXPECT_EQ(GraphAxis::GetNumFormat(c.v, dec), c.fmt) << c.v;
    EXPECT_EQ(dec, c.dec) << c.v;
  }
}

TEST(SetXAxisRange, WholeNumbersEndOnARoundTickStep) {
  const struct {
    std::vector<double> x;
    bool bAllowNeg;
    double min, max;
  } cases[] = {
      // 0 .. 102.475 (the end 2.475 above 100): step 20 (not 17), to 120.
      {Range(1, 100), false, 0, 120},
      // The start -23 would cross zero, which the data never do: from 0.
      {Range(1, 100), true, 0, 120},
      {Range(-5, 5), false, 0, 6},      // clipped at 0: 0 .. 6, step 1
      {{7, 7}, true, 6, 8},             // one value: a unit on either side (never a step of 0)
      {Range(1, 25), true, 0, 30},      // 0 .. 26: step 5
      {Range(1, 966), false, 0, 1000},  // step 200, not 161 (0, 161 ... 1127)
      {Range(101, 1120), false, 0, 1200}, // step 200
      {Range(1, 13), false, 0, 15},     // raw step 2.33: 5, since 2.5 would label 2.5, 7.5 ...
      {Range(-100, -1), true, -125, 0}, // -124 .. 1.475, kept at or below 0: step 25
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.x.size());
    const AxisRange r = GraphAxis::SetXAxisRange(c.x, static_cast<int32_t>(c.x.size()), 6, c.bAllowNeg);
    EXPECT_TRUE(r.bInt);
    EXPECT_EQ(r.sFormat, "0");
    EXPECT_DOUBLE_EQ(r.Min, c.min);
    EXPECT_DOUBLE_EQ(r.Max, c.max);
    EXPECT_LT(r.Min, r.Max);
    // The ticks count whole steps, so every tick label is a whole number
    // (1 .. 7 once had its axis 0 .. 7 drawn in six steps, labelled
    // 0 1 2 4 5 6 7).
    ASSERT_GT(r.Ticks, 0);
    EXPECT_LE(r.Ticks, 6);
    const double step = (r.Max - r.Min) / r.Ticks;
    EXPECT_EQ(step, std::floor(step));
    // A round step: 1, 2, 2.5 or 5 times a power of ten, and the start a
    // multiple of it.
    const double p = std::pow(10.0, std::floor(std::log10(step)));
    const double m = step / p;
    EXPECT_TRUE(m == 1 || m == 2 || m == 2.5 || m == 5) << step;
    EXPECT_EQ(std::fmod(r.Min, step), 0) << r.Min << " " << step;
  }
  const AxisRange seven = GraphAxis::SetXAxisRange(Range(1, 7), 7, 6, false);
  EXPECT_EQ(seven.Ticks, 4); // 0 2 4 6 8
  EXPECT_DOUBLE_EQ(seven.Max, 8);
}

// A round step: 1, 2, 2.5 or 5 times a power of ten, and both ends on it
// (the span in halves: near the largest double it holds no double; the
// step worked out from the ends is as exact as the ends are, to about
// 1e-8 of it when they lie near 1 and it is 1e-8).
void ExpectRoundTicks(const AxisRange &r, int NumTick) {
  ASSERT_GT(r.Ticks, 0);
  EXPECT_LE(r.Ticks, NumTick);
  const double raw = (r.Max / 2 - r.Min / 2) / r.Ticks * 2;
  const double p = std::pow(10.0, std::floor(std::log10(raw) + 1e-6));
  double m = 0;
  for (double c : {1.0, 2.0, 2.5, 5.0, 10.0})
    if (std::fabs(raw / p - c) < 1e-6)
      m = c;
  EXPECT_NE(m, 0) << raw;
  const double step = m * p;
  const double k = r.Min / step;
  EXPECT_NEAR(k, std::round(k), 1e-6) << r.Min << " " << step;
}

TEST(SetXAxisRange, FractionalValuesTickOnRoundStepsWithRoomAroundThePoints) {
  const struct {
    std::vector<double> x;
    bool bAllowNeg;
    double min, max;
    const char *fmt;
  } cases[] = {
      // 0.12 .. 0.57 with a fortieth on each side: 0.10875 .. 0.58125,
      // six intervals of at least 0.07875: step 0.1.
      {{0.12, 0.3, 0.57}, true, 0.1, 0.6, "0.0"},
      // A distance plot: 0.011 .. 0.234 once ticked at 0.037, 0.074 ...
      {{0.011, 0.1, 0.234}, true, 0.0, 0.25, "0.00"},
      // Entropy near 0.0314 steps: 0.0021 .. 0.19.
      {{0.0021, 0.05, 0.19}, false, 0.0, 0.2, "0.00"},
      // Ts/Tv ratios 0.63 .. 1.88 (step 0.151 before): 0.25 steps.
      {{0.63, 1.2, 1.88}, false, 0.5, 2.0, "0.00"},
      // Negative values not allowed: from 0.
      {{-0.5, 2.25}, false, 0.0, 2.5, "0.0"},
      // Very small numbers in the exponent form.
      {{1.5e-9, 3.25e-9}, true, 1.0e-9, 3.5e-9, "0.00E+00"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.x.back());
    const AxisRange r = GraphAxis::SetXAxisRange(c.x, static_cast<int32_t>(c.x.size()), 6, c.bAllowNeg);
    EXPECT_FALSE(r.bInt);
    EXPECT_NEAR(r.Min, c.min, 1e-15 + 1e-9 * std::fabs(c.min));
    EXPECT_NEAR(r.Max, c.max, 1e-15 + 1e-9 * std::fabs(c.max));
    EXPECT_EQ(r.sFormat, c.fmt);
    // No point on the frame.
    EXPECT_LT(r.Min, *std::min_element(c.x.begin(), c.x.end()) + (c.bAllowNeg ? 0 : 1));
    EXPECT_GT(r.Max, *std::max_element(c.x.begin(), c.x.end()));
    ExpectRoundTicks(r, 6);
  }
  const AxisRange r = GraphAxis::SetXAxisRange(std::vector<double>{0.12, 0.3, 0.57}, 3, 6, true);
  EXPECT_DOUBLE_EQ(r.DataMin, 0.12);
  EXPECT_DOUBLE_EQ(r.DataMax, 0.57);
}

TEST(SetZAxisRange, RulesOverEverySeries) {
  const AxisRange f = GraphAxis::SetZAxisRange({{0.12, 0.3}, {0.57, 0.2}}, 2, 2, 6, false, 3);
  EXPECT_DOUBLE_EQ(f.Min, 0.1);
  EXPECT_DOUBLE_EQ(f.Max, 0.6);
  EXPECT_EQ(f.sFormat, "0.0");
  // Only the first M series count.
  const AxisRange firstOnly = GraphAxis::SetZAxisRange({{1, 1000}, {100, -1000}}, 2, 1, 6, true, 3);
  EXPECT_DOUBLE_EQ(firstOnly.DataMax, 100);
  EXPECT_DOUBLE_EQ(firstOnly.Max, 120); // not 1000 (the second series)
  EXPECT_DOUBLE_EQ(firstOnly.Min, 0);   // not -1000, nor below 0 (1 - 24 would cross zero)
  // Negative values with no room below 0 allowed: the axis starts at 0.
  const AxisRange clipped = GraphAxis::SetZAxisRange(Column({-2.5, 1.5}), 2, 1, 6, false, 3);
  EXPECT_DOUBLE_EQ(clipped.Min, 0);
  // Equal fractional values still give an axis with length.
  const AxisRange flat = GraphAxis::SetZAxisRange(Column({0.5, 0.5}), 2, 1, 6, true, 3);
  EXPECT_LT(flat.Min, flat.Max);
  EXPECT_LT(flat.Min, 0.5);
  EXPECT_GT(flat.Max, 0.5);
  ExpectRoundTicks(flat, 6);
}

// Values near the largest double, infinities and NaN: finite limits that
// hold the finite values, a tick count in range, exponent labels (a range
// of +-1e308 once turned an infinite span into an int).
TEST(SetAxisRange, HugeAndInfiniteRangesGiveFiniteAxes) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double big = std::numeric_limits<double>::max();
  const struct {
    std::vector<double> v;
    double lo, hi; // the finite values
  } cases[] = {
      {{-1e300, 0.5, 1e300}, -1e300, 1e300},
      {{-1e308, 1e308}, -1e308, 1e308},
      {{-1e308, 0.25, 1e308}, -1e308, 1e308},
      {{-big, big}, -big, big},
      {{-inf, 0.5, 2.5, inf}, 0.5, 2.5},
      {{nan, 1.0, 3.0}, 1.0, 3.0},
      {{inf, nan}, 0, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.v.front());
    std::vector<std::vector<double>> z;
    for (double d : c.v)
      z.push_back({d});
    const int32_t n = static_cast<int32_t>(c.v.size());
    for (const AxisRange &r :
         {GraphAxis::SetXAxisRange(c.v, n, 6, true), GraphAxis::SetZAxisRange(z, n, 1, 6, true, 3)}) {
      EXPECT_TRUE(std::isfinite(r.Min));
      EXPECT_TRUE(std::isfinite(r.Max));
      EXPECT_LT(r.Min, r.Max);
      EXPECT_LE(r.Min, c.lo);
      EXPECT_GE(r.Max, c.hi);
      EXPECT_GE(r.Ticks, 1);
      EXPECT_LE(r.Ticks, 6);
      if (c.hi >= 1e300)
        EXPECT_EQ(r.sFormat, "0.00E+00");
    }
  }
  EXPECT_EQ(GraphAxis::PrintfFormat("0.00E+00"), "%.2E");
}

// Whole, fractional, tiny-spread and huge data: each axis has room past
// its outer points, ends on a round step, labels that read as distinct
// numbers close to their ticks, and stays on the data's side of zero.
TEST(SetAxisRange, RoomRoundStepsDistinctLabelsAndNoCrossingOfZero) {
  const struct {
    std::vector<double> v;
    int NumTick;
    double min, max;
    int ticks;
    const char *fmt;
  } cases[] = {
      // 1 .. 40 once ended on 40: 0 (the start -8 kept at 0) .. 41, step 10.
      {Range(1, 40), 6, 0, 50, 5, "0"},
      // 10 .. 100: 0 (not -12) .. 102.25, step 20 (was 0 .. 100).
      {{10, 30, 55, 100}, 6, 0, 120, 6, "0"},
      // -50 .. -10: -60 .. -9, step 10; the end goes to 0, not past it (was
      // -60 .. -10).
      {{-50, -30, -10}, 6, -60, 0, 6, "0"},
      // A spread of 3e-8 around 1: 1 - 7.5e-10 .. 1.00000003075, step 1e-8,
      // labelled with 8 decimals (was "1.00E+00" on every tick).
      {{1, 1.00000003}, 6, 0.99999999, 1.00000004, 5, "0.00000000"},
      // +-1.5e308: from -2.25e308 (beyond the doubles) .. 1.575e308. Steps
      // of 1e308 and 5e307 end at +-2e308, which no double holds (or at
      // +-1.5e308, on the points); 2.5e307 ends at +-1.75e308, in 14
      // intervals (was the data limits, ticks 5e307 apart on the points).
      {{-1.5e308, 1.5e308}, 6, -1.75e308, 1.75e308, 14, "0.00E+00"},
      // 1e200 and 3e250: 0 (not -1e250) .. 3.075e250, step 1e250.
      {{1e200, 3e250}, 6, 0, 4e250, 4, "0.00E+00"},
      // 0.21 and 0.9: a fortieth of the range 0.69 is 0.01725, so the
      // axis wants 0.19275 .. 0.91725. Four intervals: the raw step
      // 0.724/4 = 0.181 rounds to 0.2, whose multiples 0 .. 1 make five,
      // so 0.25: 0 .. 1. Five intervals: 0.145 rounds to 0.2: 0 .. 1.
      // Without the margin the start would be 0.2.
      {{0.21, 0.9}, 4, 0, 1, 4, "0.00"},
      {{0.21, 0.9}, 5, 0, 1, 5, "0.0"},
      // Equal values, as the proportions of 45 genes at 45 distances (1/45
      // each): a span of 0.1 stands in, so 0.0222 +- 0.0025, step 0.001:
      // 0.019 .. 0.025 labelled 0.019, 0.020 ... (not 0.022 on every tick).
      {{1.0 / 45, 1.0 / 45, 1.0 / 45}, 6, 0.019, 0.025, 6, "0.000"},
  };
  for (const auto &c : cases) {
    const auto [lo, hi] = std::minmax_element(c.v.begin(), c.v.end());
    for (const bool bAllowNeg : {true, false}) {
      if (*lo < 0 && !bAllowNeg)
        continue;
      SCOPED_TRACE(::testing::Message() << *lo << " .. " << *hi << " in " << c.NumTick << " allow neg " << bAllowNeg);
      const int32_t n = static_cast<int32_t>(c.v.size());
      for (const AxisRange &r : {GraphAxis::SetXAxisRange(c.v, n, c.NumTick, bAllowNeg),
                                 GraphAxis::SetZAxisRange(Column(c.v), n, 1, c.NumTick, bAllowNeg, 3)}) {
        EXPECT_NEAR(r.Min, c.min, 1e-12 * std::max(1.0, std::fabs(c.min)));
        EXPECT_NEAR(r.Max, c.max, 1e-12 * std::max(1.0, std::fabs(c.max)));
        EXPECT_EQ(r.Ticks, c.ticks);
        EXPECT_EQ(r.sFormat, c.fmt);
        // Room past the outer points.
        EXPECT_LT(r.Min, *lo);
        EXPECT_GT(r.Max, *hi);
        // The data's side of zero.
        if (*lo >= 0)
          EXPECT_GE(r.Min, 0);
        if (*hi <= 0)
          EXPECT_LE(r.Max, 0);
        ExpectRoundTicks(r, std::max(c.NumTick, c.ticks));
        // The labels, as the window prints them, read back as their ticks
        // to within half a step, so that no two read alike.
        const std::string fmt = GraphAxis::PrintfFormat(r.sFormat);
        const double step = (r.Max / 2 - r.Min / 2) / r.Ticks * 2;
        for (int k = 0; k <= r.Ticks; ++k) {
          const double tick = (r.Min / 2 + step / 2 * k) * 2;
          char buf[64];
          std::snprintf(buf, sizeof buf, fmt.c_str(), tick);
          EXPECT_LT(std::fabs(std::strtod(buf, nullptr) - tick), step / 2) << buf << " for " << tick;
        }
      }
    }
  }
}

TEST(SetAxisRange, EmptyDataIsRefused) {
  EXPECT_EQ(TestSupport::ErrNum([] { GraphAxis::SetXAxisRange({}, 0, 6, true); }), ErrHandler::errSubscript);
  EXPECT_EQ(TestSupport::ErrNum([] { GraphAxis::SetXAxisRange({1.0}, 2, 6, true); }), ErrHandler::errSubscript);
  EXPECT_EQ(TestSupport::ErrNum([] { GraphAxis::SetZAxisRange({{1.0}}, 1, 2, 6, true, 3); }),
            ErrHandler::errSubscript);
}

TEST(AxisFormats, DecimalsAndPrintfForms) {
  EXPECT_EQ(GraphAxis::DecimalsFormat(0), "0.");
  EXPECT_EQ(GraphAxis::DecimalsFormat(3), "0.000");
  EXPECT_EQ(GraphAxis::PrintfFormat("0"), "%.0f");
  EXPECT_EQ(GraphAxis::PrintfFormat("0."), "%.0f");
  EXPECT_EQ(GraphAxis::PrintfFormat("0.00"), "%.2f");
}

// Ends typed by the user keep their values; the ticks between them fall on
// a round step and read as the ticks of an automatic axis: distinct, short,
// each reading back as its tick, in the exponent form for huge or tiny
// numbers (a maximum of 1e300 once gave 300-digit labels, 100 .. 100.000001
// six labels reading "100").
TEST(TypedRange, TicksOnRoundStepsWithLabelsThatTellThemApart) {
  const struct {
    double lo, hi;
    const char *fmt;   // the label format
    const char *first; // the first tick's label
    const char *last;  // the last tick's label
  } cases[] = {
      {0, 1e300, "0.00E+00", "0.00E+00", "1.00E+300"},          // ends on the step 2E+299
      {-0.5, 1e300, "0.00E+00", "0.00E+00", "1.00E+300"},       // -0.5 off the step: ticks from 0
      {100, 100.000001, "0.0000000", "100.0000000", "100.0000010"},
      {0, 7, "0", "0", "6"},                                    // step 2: 0 2 4 6, the end 7 unlabelled
      {0.05, 0.95, "0.0", "0.2", "0.8"},
      {-1e308, 1e308, "0.00E+00", "-1.00E+308", "1.00E+308"},    // a span beyond the doubles
      // Ends off the step 1E+308 near the largest double: the tick at
      // 1E+308 lies two steps from the first (it went missing).
      {-1.75e308, 1.75e308, "0.00E+00", "-1.00E+308", "1.00E+308"},
      {1e-300, 5e-300, "0.00E+00", "1.00E-300", "5.00E-300"},
      {3, 3.5, "0.0", "3.0", "3.5"},
      {-2, 1e-9, "0.0", "-2.0", "0.0"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.lo) + " .. " + std::to_string(c.hi));
    const AxisRange r = GraphAxis::TypedRange(c.lo, c.hi, 6);
    EXPECT_EQ(r.Min, c.lo);
    EXPECT_EQ(r.Max, c.hi);
    EXPECT_EQ(r.sFormat, c.fmt);
    const std::vector<double> ticks = GraphAxis::TickValues(r);
    ASSERT_GE(ticks.size(), 2u);
    EXPECT_LE(ticks.size(), 7u);
    const std::string fmt = GraphAxis::PrintfFormat(r.sFormat);
    const double step = ticks[1] - ticks[0];
    std::vector<std::string> labels;
    for (const double t : ticks) {
      // Within the typed ends (a hair beyond counts: rounded steps).
      EXPECT_GE(t, c.lo - std::fabs(step) * 1e-6);
      EXPECT_LE(t, c.hi + std::fabs(step) * 1e-6);
      char buf[64];
      std::snprintf(buf, sizeof buf, fmt.c_str(), t + 0.0);
      EXPECT_LT(std::fabs(std::strtod(buf, nullptr) - t), step / 2) << buf << " for " << t;
      EXPECT_LE(std::strlen(buf), 12u) << buf;
      if (!labels.empty())
        EXPECT_NE(labels.back(), buf);
      labels.push_back(buf);
    }
    EXPECT_EQ(labels.front(), c.first);
    EXPECT_EQ(labels.back(), c.last);
  }
}
