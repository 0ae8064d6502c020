// The graph window's state work: the points kept, legends and colours, the
// spreadsheet text, the clicked-point text, expanding and label cutting.
#include "graphics/GraphWindow.h"

#include "TestSupport.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

GraphPort::DrawGraphRequest Request(int32_t n, int16_t numDV, bool bLabels) {
  GraphPort::DrawGraphRequest r;
  for (int32_t i = 0; i < n; ++i) {
    r.XArray.push_back(i);
    std::vector<double> row;
    for (int j = 0; j < numDV; ++j)
      row.push_back(i * 10.0 + j);
    r.ZMatrix.push_back(row);
    if (bLabels)
      r.DataLabel.push_back("p" + std::to_string(i));
  }
  r.XCount = n;
  r.NumDV = numDV;
  r.XName = "Site";
  r.ZName = "Count";
  return r;
}

} // namespace

TEST(GraphWindowPoints, UpTo32767PointsAreAllKept) {
  const auto keep = GraphWindow::KeepPoints(32767);
  ASSERT_EQ(keep.size(), 32767u);
  EXPECT_EQ(keep.front(), 0);
  EXPECT_EQ(keep.back(), 32766);
}

TEST(GraphWindowPoints, LargerGraphsKeepARandomSampleInTheirOwnOrder) {
  Random::Seed(7);
  GraphWindow::State s;
  GraphWindow::PrepareDrawGraph(s, Request(32768, 2, true));
  ASSERT_EQ(s.XCount, 32767);
  ASSERT_EQ(s.XData.size(), 32767u);
  EXPECT_TRUE(std::is_sorted(s.XData.begin(), s.XData.end()));
  EXPECT_EQ(std::adjacent_find(s.XData.begin(), s.XData.end()), s.XData.end());
  // Values and labels follow their points.
  for (size_t k = 0; k < s.XData.size(); k += 997) {
    const int i = static_cast<int>(s.XData[k]);
    EXPECT_DOUBLE_EQ(s.ZData[k][1], i * 10.0 + 1);
    EXPECT_EQ(s.DataLabel[k], "p" + std::to_string(i));
  }
  const auto again = GraphWindow::KeepPoints(100000);
  EXPECT_EQ(again.size(), 32767u);
  EXPECT_TRUE(std::is_sorted(again.begin(), again.end()));
  EXPECT_LT(again.back(), 100000);
}

TEST(GraphWindowLegend, OneSeriesNamedSeriesOrNumberedStems) {
  int check = 9;
  EXPECT_EQ(GraphWindow::LegendTexts("Count", 1, {}, check), std::vector<std::string>{"Count"});
  EXPECT_EQ(check, -1);
  EXPECT_EQ(GraphWindow::LegendTexts("Count", 2, {"A", "B"}, check), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(check, 1);
  const auto stems = GraphWindow::LegendTexts("Count", 15, {}, check);
  EXPECT_EQ(check, 0);
  ASSERT_EQ(stems.size(), 15u);
  EXPECT_EQ(stems[0], "Count1");
  EXPECT_EQ(stems[14], "Count15");
  // Colours run 1 to 13, then 0, then again from 1.
  EXPECT_EQ(GraphWindow::SetColour(1), 1);
  EXPECT_EQ(GraphWindow::SetColour(13), 13);
  EXPECT_EQ(GraphWindow::SetColour(14), 0);
  EXPECT_EQ(GraphWindow::SetColour(15), 1);
}

// Fewer legend texts than series (a caller handing the window its request
// directly, past the port's checks) were read past their end: the series
// they do not reach keep their numbered names; more texts than series are
// cut to the series. Run under the sanitizer build, a read past the end
// stops the test.
TEST(GraphWindowLegend, TextsShorterOrLongerThanTheSeries) {
  const struct {
    int numDV;
    std::vector<std::string> given, want;
  } cases[] = {
      {3, {"A"}, {"A", "Count2", "Count3"}},
      {2, {"A", "B", "C"}, {"A", "B"}},
      {4, {"", "B"}, {"", "B", "Count3", "Count4"}},
  };
  for (const auto &c : cases) {
    int check = 9;
    EXPECT_EQ(GraphWindow::LegendTexts("Count", c.numDV, c.given, check), c.want) << c.numDV;
    EXPECT_EQ(check, 1);
  }
  // Through the window's state: the copied data and a clicked point's text
  // name the third series.
  GraphWindow::State s;
  GraphPort::DrawGraphRequest r = Request(2, 3, false);
  r.InLegend = {"first"};
  GraphWindow::PrepareDrawGraph(s, r);
  EXPECT_EQ(GraphWindow::PointClickText(s, 3, 2), "Count3\r\n(1, 12.00000)");
  EXPECT_EQ(GraphWindow::FormatGraphData(s.ZData, 2, 3, s.XData, 0, "Site", s.sLegend, 8).substr(0, 25),
            "Site\tfirst\tCount2\tCount3\n");
}

TEST(GraphWindowState, DrawGraphWorksOutLimitsAndLegend) {
  GraphWindow::State s;
  auto req = Request(100, 1, false);
  for (int i = 0; i < 100; ++i)
    req.XArray[static_cast<size_t>(i)] = i + 1;
  GraphWindow::PrepareDrawGraph(s, req);
  EXPECT_DOUBLE_EQ(s.X.Min, 0);
  EXPECT_DOUBLE_EQ(s.X.Max, 120); // round steps of 20, room past 100
  EXPECT_EQ(s.sLegend, std::vector<std::string>{"Count"});
  // The window's own ends: each chart type works out its own by the same
  // rules, never below 0 where the caller allows no negative values.
  EXPECT_FALSE(s.bLimitsGiven);
  EXPECT_FALSE(s.bXAllowNeg);
  EXPECT_EQ(s.sXName, "Site");
}

TEST(GraphWindowState, Graph2To3AndBarsBecomeTheirGraphs) {
  GraphPort::Graph2To3Request g;
  g.XArray = {1, 2, 3};
  g.ZArray = {4, 5, 6};
  g.XCount = 3;
  g.DataLabel = {"a"};
  g.GraphType = 9;
  const auto d = GraphWindow::FromGraph2To3(g);
  EXPECT_EQ(d.NumDV, 1);
  EXPECT_EQ(d.ZMatrix, (GraphPort::Matrix{{4}, {5}, {6}}));
  EXPECT_EQ(d.DataLabel, (std::vector<std::string>{"a", "", ""}));

  GraphWindow::State s;
  GraphPort::DrawBarRequest b;
  b.XArray = {"GC1", "GC2", "GC3"};
  b.ZMatrix = {{0.4}, {0.5}, {0.6}};
  b.XCount = 3;
  b.NumDV = 1;
  b.ZName = "GC";
  GraphWindow::PrepareDrawBar(s, b);
  EXPECT_EQ(s.NumTickX, 3);
  EXPECT_EQ(s.XData, (std::vector<double>{1, 2, 3}));
  EXPECT_FALSE(s.bLimitsGiven);
}

TEST(FormatGraphData, TabTextWithFixedDecimalsAndLineFeeds) {
  const GraphPort::Matrix z{{2, -0.25}, {1.5, 3}, {0, 1e-8}};
  EXPECT_EQ(GraphWindow::FormatGraphData(z, 3, 2, {1, 2, 3}, 7, "X", {"A", "B"}, 20),
            "X\tA\tB\n"
            "1.0000000\t2.0000000\t-0.2500000\n"
            "2.0000000\t1.5000000\t3.0000000\n"
            "3.0000000\t0.0000000\t0.0000000\n");
  // Bars give their labels in the first column.
  EXPECT_EQ(GraphWindow::FormatGraphData({{5}}, 1, 1, {1}, 2, "Codon", {"N"}, 20, {"GCU"}), "Codon\tN\nGCU\t5.00\n");
  // Only the first N points and M series.
  EXPECT_EQ(GraphWindow::FormatGraphData(z, 1, 1, {1, 2, 3}, 1, "X", {"A", "B"}, 20), "X\tA\n1.0\t2.0\n");
}

TEST(PointClickText, SeriesNameThenRoundedXAndValue) {
  GraphWindow::State s;
  s.sLegend = {"first", "second"};
  s.XData = {1, 2, 2.5};
  s.ZData = {{1, 2}, {3, 4}, {5, 6.123456}};
  EXPECT_EQ(GraphWindow::PointClickText(s, 2, 3), "second\r\n(2, 6.12346)");
  s.XText = {"a", "b", "c"};
  EXPECT_EQ(GraphWindow::PointClickText(s, 1, 1), "first\r\n(a, 1.00000)");
}

TEST(ExpandGraph, FactorsCompoundAndResetOnTurning) {
  double f = 1;
  f = GraphWindow::NextExpandFactor(f, true);
  EXPECT_DOUBLE_EQ(f, 1.1);
  int w = GraphWindow::ExpandedExtent(1000, f, 500);
  EXPECT_EQ(w, 1100);
  f = GraphWindow::NextExpandFactor(f, false);
  EXPECT_DOUBLE_EQ(f, 0.9);
  w = GraphWindow::ExpandedExtent(w, f, 500);
  EXPECT_EQ(w, 990);
  // Never narrower than the visible area.
  EXPECT_EQ(GraphWindow::ExpandedExtent(500, 0.9, 500), 500);
  f = GraphWindow::NextExpandFactor(GraphWindow::NextExpandFactor(1, true), true);
  EXPECT_NEAR(f, 1.21, 1e-12);
}

TEST(TruncateDataLabels, LeadingNumberOfTheAnswer) {
  // The labels cut cannot come back: an answer that gives no count
  // (Cancel, an empty answer, text, a negative number) cuts nothing; it
  // raised error 5 (the error dialog) for "-1" and cut every label to
  // nothing for Cancel, "" and "x".
  const struct {
    std::optional<std::string> answer;
    std::optional<int> n;
  } cases[] = {{"2", 2},         {"3abc", 3},           {"2.5", 2},          {"3.5", 4},
               {" 1 2", 12},     {".7", 1},             {"+4", 4},           {"0", 0},
               {"-0", 0},        {"", std::nullopt},    {"x", std::nullopt}, {"-1", std::nullopt},
               {"-0.4", std::nullopt}, {".", std::nullopt}, {"-", std::nullopt}, {std::nullopt, std::nullopt}};
  for (const auto &c : cases)
    EXPECT_EQ(GraphWindow::TruncateCount(c.answer), c.n) << c.answer.value_or("(cancelled)");
  EXPECT_EQ(GraphWindow::TruncateLabel("Human", 2), "Hu");
  EXPECT_EQ(GraphWindow::TruncateLabel("Hu", 5), "Hu");
  EXPECT_EQ(GraphWindow::TruncateLabel("Hu", 0), "");
}

// Labels are cut on characters, never inside one: "é_ü_中文_α🧬" cut to 8
// became "é_ü_" and two replacement marks (a cut on bytes). A letter with
// its combining accent, an emoji with its skin tone or joined to the next
// by U+200D, and a flag count as one; a byte that is no UTF-8 is kept.
TEST(TruncateDataLabels, CutsOnCharactersNeverInsideOne) {
  const struct {
    const char *label;
    int n;
    const char *want;
  } cases[] = {
      {"é_ü_中文_α🧬", 8, "é_ü_中文_α"},
      {"é_ü_中文_α🧬", 9, "é_ü_中文_α🧬"},
      {"é_ü_中文_α🧬", 5, "é_ü_中"},
      {"é_ü_中文_α🧬", 1, "é"},
      {"é_ü_中文_α🧬", 99, "é_ü_中文_α🧬"},
      {"e\u0301x", 1, "e\u0301"},                              // e + combining acute
      {"\U0001F44D\U0001F3FDok", 1, "\U0001F44D\U0001F3FD"}, // thumbs up, skin tone
      {"\U0001F468\u200D\U0001F52C!", 1, "\U0001F468\u200D\U0001F52C"}, // scientist
      {"\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7", 1, "\U0001F1E9\U0001F1EA"}, // two flags
      {"a\r\nb", 2, "a\r\n"},
      {"\xff\xfe" "AB", 3, "\xff\xfe" "A"},
      {"\xe4\xb8", 1, "\xe4"}, // a sequence cut short: its bytes one by one
  };
  for (const auto &c : cases)
    EXPECT_EQ(GraphWindow::TruncateLabel(c.label, c.n), c.want) << c.label << " to " << c.n;
}

// Typed axis ends: what reads as a number, what lies past the doubles, and
// the ranges the graph cannot draw (the span past the largest double was
// taken without a word and every point drawn at the edge).
TEST(TypedAxisEnds, ReadAndRefusedInWords) {
  const struct {
    std::optional<std::string> answer;
    GraphWindow::TypedEnd read;
    double v;
  } reads[] = {{"-3.5", GraphWindow::TypedEnd::Number, -3.5},   {" 1e2 ", GraphWindow::TypedEnd::Number, 100},
               {"+7", GraphWindow::TypedEnd::Number, 7},         {"1e-999", GraphWindow::TypedEnd::Number, 0},
               {"1e999", GraphWindow::TypedEnd::Beyond, 0},      {"-1e999", GraphWindow::TypedEnd::Beyond, 0},
               {"inf", GraphWindow::TypedEnd::Beyond, 0},        {"-inf", GraphWindow::TypedEnd::Beyond, 0},
               {"nan", GraphWindow::TypedEnd::Beyond, 0},        {"1,5", GraphWindow::TypedEnd::NoNumber, 0},
               {"12abc", GraphWindow::TypedEnd::NoNumber, 0},    {"", GraphWindow::TypedEnd::NoNumber, 0},
               {"  ", GraphWindow::TypedEnd::NoNumber, 0},       {std::nullopt, GraphWindow::TypedEnd::NoNumber, 0}};
  for (const auto &c : reads) {
    double v = 0;
    const std::string what = c.answer.value_or("(cancelled)");
    EXPECT_EQ(GraphWindow::ReadAxisEnd(c.answer, v), c.read) << what;
    if (c.read == GraphWindow::TypedEnd::Number)
      EXPECT_EQ(v, c.v) << what;
  }
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char *axis;
    bool bMin;
    double lo, hi;
    bool bLog;
    const char *want; // "" drawn
  } ranges[] = {
      {"X", true, 0, 10, false, ""},
      {"Y", false, -8e307, 8e307, false, ""},
      {"Y", true, -1e308, 7e307, false, ""},
      {"X", true, -1e308, 1e308, false,
       "The graph cannot draw an axis longer than the largest number (1.79769313486232E+308): the X-axis from "
       "-1E+308 to 1E+308 spans more; the axis is left as it was."},
      {"Y", false, -1.7e308, 8e307, false,
       "The graph cannot draw an axis longer than the largest number (1.79769313486232E+308): the Y-axis from "
       "-1.7E+308 to 8E+307 spans more; the axis is left as it was."},
      {"Y", false, 0, inf, false,
       "The maximum value for Y-axis must be a number the graph can draw (between -1.79769313486232E+308 and "
       "1.79769313486232E+308); the axis is left as it was."},
      {"X", true, -inf, 5, true,
       "The minimum value for X-axis must be a number the graph can draw (between -1.79769313486232E+308 and "
       "1.79769313486232E+308); the axis is left as it was."},
      {"X", true, 5, 5, false, "The minimum value for X-axis must be below the maximum (5); the axis is left as it was."},
      {"X", false, 6, 5, false, "The maximum value for X-axis must be above the minimum (6); the axis is left as it was."},
      {"Y", true, 0, 10, true,
       "A logarithmic axis runs above 0 only: the minimum value for Y-axis must be above 0; the axis is left as it "
       "was."},
      {"Y", true, 1, 1 + 1e-12, false,
       "The graph cannot draw an axis shorter than 1E-11 (Y-axis from 1 to 1.000000000001); the axis is left as it "
       "was."},
  };
  for (const auto &c : ranges) {
    EXPECT_EQ(GraphWindow::TypedEndsRefusal(c.axis, c.bMin, c.lo, c.hi, c.bLog), c.want) << c.lo << " " << c.hi;
    EXPECT_EQ(GraphWindow::DrawableRange(c.lo, c.hi), std::isfinite(c.lo) && std::isfinite(c.hi) && c.lo < c.hi &&
                                                          std::isfinite(c.hi - c.lo));
  }
  EXPECT_FALSE(GraphWindow::DrawableRange(-1e308, 1e308));
  EXPECT_TRUE(GraphWindow::DrawableRange(-8e307, 8e307));
}
