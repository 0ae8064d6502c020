// The ticks of the graph window's axes and their labels.
#include "graphics/GraphTicks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <cmath>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Labels(const std::vector<GraphTicks::Tick> &ticks) {
  std::vector<std::string> out;
  for (const auto &t : ticks)
    out.push_back(t.label);
  return out;
}

// Every tick within the ends, rising, and its label true to it.
void ExpectSound(const std::vector<GraphTicks::Tick> &ticks, double lo, double hi) {
  ASSERT_FALSE(ticks.empty());
  EXPECT_TRUE(GraphTicks::LabelsTrue(ticks));
  for (size_t i = 0; i < ticks.size(); ++i) {
    EXPECT_GE(ticks[i].value, lo - std::fabs(lo) * 1e-12) << ticks[i].label;
    EXPECT_LE(ticks[i].value, hi + std::fabs(hi) * 1e-12) << ticks[i].label;
    if (i > 0)
      EXPECT_GT(ticks[i].value, ticks[i - 1].value) << ticks[i].label;
  }
}

} // namespace

TEST(TickLabel, NamesTheValueAndNeverReadsMinusZero) {
  const struct {
    double v;
    const char *fmt, *want;
  } cases[] = {{0.0, "0", "0"},
               {-1e-17, "0.0", "0.0"},        // a rounding error off 0
               {-0.25, "0", "0"},             // rounds to 0: no sign
               {-0.0, "0.00E+00", "0.00E+00"},
               {-0.75, "0", "-1"},
               {-3.5, "0.0", "-3.5"},
               {1.25, "0.00", "1.25"},
               {1.25, "0.0", "1.2"},          // half to even, as the value is stored
               {2e299, "0.00E+00", "2.00E+299"},
               {2e-12, "0.00E+00", "2.00E-12"},
               {100.0000004, "0.0000000", "100.0000004"}};
  for (const auto &c : cases)
    EXPECT_EQ(GraphTicks::Label(c.v, c.fmt), c.want) << c.v << " " << c.fmt;
}

// Ticks on round steps between the ends, as many digits as the step needs
// (quarter steps print 1.25, not 1.3), 0 without a sign, and with the
// user's decimals only ticks those decimals can name.
TEST(LinearTicks, RoundStepsWithLabelsTrueToTheirTicks) {
  const struct {
    double lo, hi;
    int n;
    const char *user;
    std::vector<std::string> want;
  } cases[] = {
      {0, 10, 6, "", {"0", "2", "4", "6", "8", "10"}},
      {-0.25, 5.25, 6, "", {"0", "1", "2", "3", "4", "5"}},
      {0, 1.5, 6, "", {"0.00", "0.25", "0.50", "0.75", "1.00", "1.25", "1.50"}},
      {-0.3, 0.3, 6, "", {"-0.3", "-0.2", "-0.1", "0.0", "0.1", "0.2", "0.3"}},
      {0.1, 0.1000001, 6, "",
       {"0.10000000", "0.10000002", "0.10000004", "0.10000006", "0.10000008", "0.10000010"}},
      {100, 100.000001, 6, "",
       {"100.0000000", "100.0000002", "100.0000004", "100.0000006", "100.0000008", "100.0000010"}},
      {0, 1e300, 6, "", {"0.00E+00", "2.00E+299", "4.00E+299", "6.00E+299", "8.00E+299", "1.00E+300"}},
      {0, 60, 2, "", {"0", "50"}},        // at most two intervals
      {0, 2.5, 6, "0.", {"0", "1", "2"}}, // no decimals: whole steps only (not 0, 0, 1, 2, 2, 2)
      {0, 1, 6, "0.000", {"0.000", "0.200", "0.400", "0.600", "0.800", "1.000"}},
      {0, 2.5, 6, "0.0", {"0.0", "0.5", "1.0", "1.5", "2.0", "2.5"}},
      // Ends too close for the user's decimals: the step's own.
      {0.1, 0.1000001, 6, "0.00",
       {"0.10000000", "0.10000002", "0.10000004", "0.10000006", "0.10000008", "0.10000010"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.lo) + " .. " + std::to_string(c.hi) + " " + c.user);
    const auto ticks = GraphTicks::Linear(c.lo, c.hi, c.n, c.user);
    EXPECT_EQ(Labels(ticks), c.want);
    ExpectSound(ticks, c.lo, c.hi);
  }
}

// A logarithmic axis always shows labels: its powers of ten, thinned to
// every k-th when there are many (0.1 to 1E+300 once showed about thirty
// labels, all "..."), or round steps where fewer than two powers of ten lie
// within (0.1 to 0.1000001 once showed none).
TEST(LogTicks, PowersOfTenOrRoundStepsAlwaysLabelled) {
  const struct {
    double lo, hi;
    int n;
    std::vector<std::string> want;
  } cases[] = {
      {1, 1000, 6, {"1", "10", "100", "1000"}},
      {0.001, 10, 6, {"0.001", "0.01", "0.1", "1", "10"}},
      {0.1, 1e300, 6, {"1", "1E+50", "1E+100", "1E+150", "1E+200", "1E+250", "1E+300"}},
      {1e-300, 1e300, 2, {"1E-200", "1", "1E+200"}},
      {1e-5, 1e5, 20, {"1E-05", "0.0001", "0.001", "0.01", "0.1", "1", "10", "100", "1000", "10000", "1E+05"}},
      {0.5, 5, 6, {"1", "2", "3", "4", "5"}}, // one power of ten within
      {0.1, 0.1000001, 6,
       {"0.10000000", "0.10000002", "0.10000004", "0.10000006", "0.10000008", "0.10000010"}},
      // An end past the largest double (the power of ten above 1.5E+308)
      // is the largest double: the powers within it.
      {1e306, std::numeric_limits<double>::infinity(), 6, {"1E+306", "1E+307", "1E+308"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.lo) + " .. " + std::to_string(c.hi));
    const auto ticks = GraphTicks::Logarithmic(c.lo, c.hi, c.n);
    if (!std::isfinite(c.hi)) {
      EXPECT_EQ(Labels(ticks), c.want);
      continue;
    }
    EXPECT_EQ(Labels(ticks), c.want);
    ExpectSound(ticks, c.lo, c.hi);
    EXPECT_LE(static_cast<int>(ticks.size()), c.n + 1);
  }
}

TEST(TickLabelsTrue, RefusesLabelsOffTheirTicksOrRepeated) {
  using T = std::vector<GraphTicks::Tick>;
  const struct {
    T ticks;
    bool want;
  } cases[] = {{{{1.0, "1.00"}, {1.25, "1.25"}, {1.5, "1.50"}}, true},
               {{{1.0, "1.0"}, {1.25, "1.3"}, {1.5, "1.5"}}, false}, // 1.3 for 1.25
               {{{2.5, "2"}, {3.0, "3"}, {3.5, "4"}}, false},
               {{{0.0, "0"}, {0.5, "0"}, {1.0, "1"}}, false},        // repeated
               {{{4.33, "4"}, {5.25, "5"}}, false},
               {{{1e300, "1.00E+300"}}, true},
               {{{5.0, "5.."}}, false}};
  for (const auto &c : cases)
    EXPECT_EQ(GraphTicks::LabelsTrue(c.ticks), c.want) << c.ticks.front().label << " " << c.ticks.back().label;
}

TEST(CommonTotal, SharesOfOneWholeOnly) {
  const struct {
    std::vector<double> totals;
    double want;
  } cases[] = {{{100, 100, 0, 100}, 100},
               {{100.0 / 3 + 200.0 / 3, 100}, 100},
               {{1, 1, 1}, 1},
               {{100, 99.9}, 0},
               {{100, -5}, 0},
               {{0, 0}, 0},
               {{}, 0}};
  for (const auto &c : cases)
    EXPECT_EQ(GraphTicks::CommonTotal(c.totals), c.want) << c.totals.size();
}
