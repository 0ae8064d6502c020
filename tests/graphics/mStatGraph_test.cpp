// Box-plot statistics: the worked cases of the definition, and medians,
// hinges and extremes against R (boxplot.stats, fivenum) on the groups of
// tests/data/graphics/boxplot_groups.txt (see boxplot_stats.R there).
#include "graphics/mStatGraph.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <numeric>
#include <sstream>

namespace {

struct Stats {
  std::vector<double> Median, LQ, UQ, Low2, High98, Low9, High91, Min, Max;
};

Stats StatsOf(const std::vector<double> &data, const std::vector<int32_t> &counts) {
  const size_t n = counts.size();
  Stats s{std::vector<double>(n), std::vector<double>(n), std::vector<double>(n),
          std::vector<double>(n), std::vector<double>(n), std::vector<double>(n),
          std::vector<double>(n), std::vector<double>(n), std::vector<double>(n)};
  mStatGraph::GetBoxPlotStats(data, static_cast<int32_t>(n), counts, s.Median, s.LQ, s.UQ, s.Low2, s.High98, s.Low9,
                              s.High91, s.Min, s.Max);
  return s;
}

std::vector<double> Range(int from, int to) {
  std::vector<double> v;
  for (int i = from; i <= to; ++i)
    v.push_back(i);
  return v;
}

} // namespace

TEST(BoxPlotStats, WorkedCasesOfOneGroup) {
  struct Case {
    std::vector<double> x;
    double median, lq, uq, low2, high98, low9, high91;
  };
  const Case cases[] = {
      {Range(1, 8), 4.5, 2.5, 6.5, 1, 8, 1, 8},
      {Range(1, 7), 4, 2, 6, 1, 7, 1, 7},
      {Range(1, 5), 3, 1.5, 4.5, 1, 5, 1, 5},
      {Range(1, 6), 3.5, 2, 5, 1, 6, 1, 6},
      {{9, 2}, 5.5, 2, 9, 2, 9, 2, 9},
      {Range(1, 150), 75.5, 38, 113, 4, 147, 14, 137},
      {{42}, 42, 42, 42, 42, 42, 42, 42},
      // Means of two values near the largest double, whose sum no double
      // holds (they were infinite, and the box was drawn off the graph).
      {{1.6e308, 1.7e308}, 1.65e308, 1.6e308, 1.7e308, 1.6e308, 1.7e308, 1.6e308, 1.7e308},
      {{-1.7e308, -1.5e308, 1.5e308, 1.7e308, 1.6e308, 1.2e308},
       1.35e308, -1.5e308, 1.6e308, -1.7e308, 1.7e308, -1.7e308, 1.7e308},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.x.size());
    const Stats s = StatsOf(c.x, {static_cast<int32_t>(c.x.size())});
    EXPECT_DOUBLE_EQ(s.Median[0], c.median);
    EXPECT_DOUBLE_EQ(s.LQ[0], c.lq);
    EXPECT_DOUBLE_EQ(s.UQ[0], c.uq);
    EXPECT_DOUBLE_EQ(s.Low2[0], c.low2);
    EXPECT_DOUBLE_EQ(s.High98[0], c.high98);
    EXPECT_DOUBLE_EQ(s.Low9[0], c.low9);
    EXPECT_DOUBLE_EQ(s.High91[0], c.high91);
    EXPECT_DOUBLE_EQ(s.Min[0], *std::min_element(c.x.begin(), c.x.end()));
    EXPECT_DOUBLE_EQ(s.Max[0], *std::max_element(c.x.begin(), c.x.end()));
  }
}

TEST(BoxPlotStats, GroupsFollowOneAnotherWhateverTheirOrder) {
  // Group 1 starts right after the three values of group 0.
  const Stats s = StatsOf({30, 10, 20, 4, 3, 2, 1}, {3, 4});
  EXPECT_DOUBLE_EQ(s.Median[0], 20);
  EXPECT_DOUBLE_EQ(s.Min[0], 10);
  EXPECT_DOUBLE_EQ(s.Median[1], 2.5);
  EXPECT_DOUBLE_EQ(s.Max[1], 4);
}

TEST(BoxPlotStats, RefusesCountsItCannotServe) {
  const std::vector<double> data{1, 2, 3};
  std::vector<double> o(2), small(1);
  const struct {
    std::vector<int32_t> counts;
    int32_t numX;
  } bad[] = {{{2, 2}, 2}, {{0, 3}, 2}, {{-1, 1}, 2}, {{3}, 2}};
  for (const auto &b : bad)
    EXPECT_EQ(TestSupport::ErrNum([&] {
                mStatGraph::GetBoxPlotStats(data, b.numX, b.counts, o, o, o, o, o, o, o, o, o);
              }),
              ErrHandler::errSubscript);
  EXPECT_EQ(TestSupport::ErrNum([&] {
              mStatGraph::GetBoxPlotStats(data, 2, {1, 2}, o, o, o, o, o, o, o, o, small);
            }),
            ErrHandler::errSubscript);
}

TEST(BoxPlotStats, AgreesWithR) {
  const std::string dir = std::string(ORVAK_TEST_DATA) + "/graphics/";
  std::map<std::string, std::vector<double>> groups;
  {
    std::ifstream f(dir + "boxplot_groups.txt");
    std::string line;
    while (std::getline(f, line)) {
      if (line.empty() || line[0] == '#')
        continue;
      std::istringstream in(line);
      std::string name;
      in >> name;
      double v;
      while (in >> v)
        groups[name].push_back(v);
    }
  }
  std::ifstream f(dir + "boxplot_stats_R.tsv");
  std::string line;
  int nChecked = 0;
  while (std::getline(f, line)) {
    std::vector<std::string> cells;
    std::istringstream in(line);
    for (std::string c; std::getline(in, c, '\t');)
      cells.push_back(c);
    ASSERT_EQ(cells.size(), 11u) << line;
    const auto num = [&](size_t i) { return std::strtod(cells[i].c_str(), nullptr); };
    const std::vector<double> &x = groups.at(cells[0]);
    SCOPED_TRACE(cells[0]);
    const Stats s = StatsOf(x, {static_cast<int32_t>(x.size())});
    EXPECT_NEAR(s.Median[0], num(4), 1e-12);
    EXPECT_NEAR(s.Min[0], num(7), 1e-12);
    EXPECT_NEAR(s.Max[0], num(8), 1e-12);
    // The quartiles are the medians of the halves without the middle
    // value; for even counts they are R's (Tukey's) hinges too.
    EXPECT_NEAR(s.LQ[0], num(9), 1e-12);
    EXPECT_NEAR(s.UQ[0], num(10), 1e-12);
    if (x.size() % 2 == 0) {
      EXPECT_NEAR(s.LQ[0], num(3), 1e-12);
      EXPECT_NEAR(s.UQ[0], num(5), 1e-12);
    }
    ++nChecked;
  }
  EXPECT_EQ(nChecked, static_cast<int>(groups.size()));
}
