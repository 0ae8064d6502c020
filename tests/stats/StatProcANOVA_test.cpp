// One-way ANOVA and the two-sample t test of the statistics window, against
// R (tests/data/stats/two_groups.txt and anova.txt).
#include "stats/StatProcANOVA.h"

#include "StatsFixture.h"
#include "platform/ScriptedUi.h"
#include "stats/StatsProc.h"
#include "util/StrUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

std::string Block(const std::string &sName, const std::vector<double> &v) { return ">" + sName + "\n" + JoinValues(v, " ") + "\n"; }

// The blank-separated words of a report line.
std::vector<std::string> Words(const std::string &sLine) {
  std::istringstream in(sLine);
  std::vector<std::string> w;
  for (std::string t; in >> t;)
    w.push_back(t);
  return w;
}

// R's P of a large F as the table prints it, far in the tail in exponent
// form: 1.5E-06 (it printed 0.0000).
std::string TailP(double p) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1E", p);
  return StrUtil::PadStr(buf, 8, false);
}

std::vector<std::string> ReportLines(const std::string &s) {
  std::vector<std::string> out;
  std::size_t a = 0, b;
  while ((b = s.find("\r\n", a)) != std::string::npos) {
    out.push_back(s.substr(a, b - a));
    a = b + 2;
  }
  return out;
}

TEST(TwoSampleTTest, PooledWelchAndVarianceRatioMatchR) {
  const StatsFixture fx("two_groups.txt");
  const auto r = StatProcANOVA::TwoSampleStats(fx.Values("a"), fx.Values("b"));
  EXPECT_NEAR(r.T, fx.Value("pooled_t"), 1e-10);
  EXPECT_EQ(r.DF1, 14);
  EXPECT_NEAR(r.P1, fx.Value("pooled_p"), 1e-7);
  EXPECT_NEAR(r.TW, fx.Value("welch_t"), 1e-10);
  EXPECT_NEAR(r.DFW, fx.Value("welch_df"), 1e-9);
  EXPECT_NEAR(r.P2, fx.Value("welch_p"), 1e-7);
  // R reports var(a) / var(b); the report puts the larger variance on top.
  EXPECT_NEAR(r.F, 1.0 / fx.Value("vartest_F"), 1e-9);
  EXPECT_EQ(r.FDF1, 8);
  EXPECT_EQ(r.FDF2, 6);
  EXPECT_NEAR(r.PF, fx.Value("vartest_p"), 1e-8);
  // the groups in the other order: same P values, T changes sign
  const auto s = StatProcANOVA::TwoSampleStats(fx.Values("b"), fx.Values("a"));
  EXPECT_NEAR(s.T, -r.T, 1e-12);
  EXPECT_NEAR(s.P1, r.P1, 1e-12);
  EXPECT_NEAR(s.P2, r.P2, 1e-12);
  EXPECT_NEAR(s.PF, r.PF, 1e-12);
}

TEST(TwoSampleTTest, TwoBlocksGiveTheTTestReportAlone) {
  const StatsFixture fx("two_groups.txt");
  Ui::ScopedScriptedUi ui;
  std::string sText = "text before the first group is ignored\r\n" + Block("Control", fx.Values("a")) +
                      Block("Treated", fx.Values("b")) + "more lines of a block are ignored\n";
  std::string sReport;
  ASSERT_TRUE(StatProcANOVA::DoANOVA1(sText, sReport));
  const auto L = ReportLines(sReport);
  ASSERT_EQ(L.size(), 25u);
  EXPECT_EQ(L[0], "Two-sample T-Test between variables Control and Treated");
  EXPECT_EQ(L[2], std::string(39, '='));
  EXPECT_EQ(L[3], "                    Control     Treated");
  EXPECT_EQ(L[5], "N                         7           9");
  // R: mean, var and t.test(var.equal = TRUE)$stderr.
  const auto m = fx.Values("means"), v = fx.Values("variances");
  EXPECT_EQ(L[6], "Mean           " + StrUtil::FormatNumWidth(m[0], 12, 4) + StrUtil::FormatNumWidth(m[1], 12, 4));
  EXPECT_EQ(L[7], "Variance       " + StrUtil::FormatNumWidth(v[0], 12, 4) + StrUtil::FormatNumWidth(v[1], 12, 4));
  EXPECT_EQ(L[8], "Pooled SE      " + StrUtil::FormatNumWidth(fx.Value("pooled_se"), 12, 4));
  EXPECT_EQ(L[9], "T[1]           " + StrUtil::FormatNumWidth(fx.Value("pooled_t"), 12, 4));
  EXPECT_EQ(L[10], "DF[1]                    14");
  EXPECT_EQ(L[11], "p[1]           " + StrUtil::FormatNumWidth(fx.Value("pooled_p"), 12, 4));
  EXPECT_EQ(L[12], "T[2]           " + StrUtil::FormatNumWidth(fx.Value("welch_t"), 12, 4));
  EXPECT_EQ(L[13], "DF[2]          " + StrUtil::FormatNumWidth(fx.Value("welch_df"), 12, 4));
  EXPECT_EQ(L[14], "p[2]           " + StrUtil::FormatNumWidth(fx.Value("welch_p"), 12, 4));
  EXPECT_EQ(L[17], "Part II. Test of equality of variances.");
  EXPECT_EQ(L[18], "F = " + StrUtil::FormatDecimals(1.0 / fx.Value("vartest_F"), 4) +
                       " (Ratio of the large variance over the small variance)");
  EXPECT_EQ(L[19], "DF1 = 8");
  EXPECT_EQ(L[20], "DF2 = 6");
  EXPECT_EQ(L[21], "p = " + StrUtil::FormatDecimals(fx.Value("vartest_p"), 4) + " (two-tailed)");
  EXPECT_EQ(L[24], "[2] Assuming unequal variance.");
  EXPECT_TRUE(ui->messages.empty());
}

TEST(OneWayANOVA, TableAndGroupStatisticsMatchR) {
  const StatsFixture fx("anova.txt");
  Ui::ScopedScriptedUi ui;
  // a values line mixing runs of blanks and tabs reads as single separators
  std::string sText = Block("first group", fx.Values("g1")) + ">g2\n6.1 \t 5.8\t\t7.2   6.6\n" +
                      Block("a group name longer than twenty", fx.Values("g3")) + Block("g4", fx.Values("g4"));
  std::string sReport;
  ASSERT_TRUE(StatProcANOVA::DoANOVA1(sText, sReport));
  const auto L = ReportLines(sReport);
  ASSERT_EQ(L.size(), 18u);
  const auto df = fx.Values("df"), ss = fx.Values("ss"), ms = fx.Values("ms");
  using StrUtil::FormatNumWidth;
  EXPECT_EQ(L[4], "Model " + FormatNumWidth(df[0], 5, 0) + FormatNumWidth(ss[0], 13, 3) + FormatNumWidth(ms[0], 13, 3) +
                      FormatNumWidth(fx.Value("F"), 9, 3) + TailP(fx.Value("p")));
  EXPECT_EQ(L[5], "Error " + FormatNumWidth(df[1], 5, 0) + FormatNumWidth(ss[1], 13, 3) + FormatNumWidth(ms[1], 13, 3));
  EXPECT_EQ(L[6], "Total " + FormatNumWidth(21, 5, 0) + FormatNumWidth(ss[0] + ss[1], 13, 3));
  const char *names[] = {"first group         ", "g2                  ", "a group name longer ", "g4                  "};
  const int sizes[] = {5, 4, 6, 7};
  for (int g = 0; g < 4; ++g) {
    const auto m = fx.Values("mom" + std::to_string(g + 1));
    EXPECT_EQ(L[13 + g], names[g] + FormatNumWidth(sizes[g], 6, 0) + FormatNumWidth(m[0], 14, 3) +
                             FormatNumWidth(m[1], 14, 3) + FormatNumWidth(m[2], 14, 3) + FormatNumWidth(m[3], 14, 3));
  }
  EXPECT_EQ(L[17], std::string(82, '='));
}

// Skewness needs three values and a spread, kurtosis four: a group of
// three gets its skewness (R: m3 / m2^1.5 * sqrt(n (n-1)) / (n-2) =
// -1.033881715672014 for 3.1, 4.7, 4.2) and NA kurtosis; a group of two
// or without spread gets NA for both, not 0 (R for 1, 2, 9, 4: skewness
// 1.33093773224767).
TEST(OneWayANOVA, UndefinedGroupMomentsAreNA) {
  Ui::ScopedScriptedUi ui;
  std::string sText = ">three\n3.1 4.7 4.2\n>two\n5 6\n>flat\n2 2 2 2\n>four\n1 2 9 4\n";
  std::string sReport;
  ASSERT_TRUE(StatProcANOVA::DoANOVA1(sText, sReport));
  const auto L = ReportLines(sReport);
  ASSERT_EQ(L.size(), 18u);
  const std::string na = StrUtil::PadStr("NA", 14, false);
  EXPECT_EQ(L[13].substr(54), StrUtil::FormatNumWidth(-1.033881715672014, 14, 3) + na);
  EXPECT_EQ(L[14].substr(54), na + na);
  EXPECT_EQ(L[15].substr(54), na + na);
  EXPECT_EQ(L[16].substr(54, 14), StrUtil::FormatNumWidth(1.33093773224767, 14, 3));
  EXPECT_NE(L[16].substr(68), na);
}

TEST(OneWayANOVA, DataThatCannotBeAnalysedGetAMessage) {
  struct Bad {
    const char *sText;
    const char *sMessage;
  };
  const Bad cases[] = {
      {">a\n1 2 3\n>b\n4\n", "Group b has only one value: at least two values are needed in each group."},
      {">a\n1 2 3\n>b\n4\n>c\n5 6\n", "Group b has only one value: at least two values are needed in each group."},
      {">a\n1 2 3\n>b\n\n>c\n5 6\n", "Group b has no value: at least two values are needed in each group."},
      {">a\n1 2 3\n", "The data hold fewer than two groups. Each group is a line \">name\" followed by a line of its "
                      "values."},
      {"1 2 3\n4 5 6\n", "The data hold fewer than two groups. Each group is a line \">name\" followed by a line of its "
                         "values."},
      {">a\n1 2 x3\n>b\n4 5\n", "The value \"x3\" of group a is not a number."},
      {">a\n2 2\n>b\n5 5\n", "Neither group varies: the t statistic is not defined."},
      {">a\n2 2\n>b\n5 5\n>c\n1 1\n", "No group varies within itself: the F ratio is not defined."},
  };
  for (const Bad &c : cases) {
    Ui::ScopedScriptedUi ui;
    std::string sText = c.sText, sReport = "old";
    EXPECT_FALSE(StatProcANOVA::DoANOVA1(sText, sReport)) << c.sText;
    EXPECT_EQ(sReport, "old");
    ASSERT_EQ(ui->messages.size(), 1u) << c.sText;
    EXPECT_EQ(ui->messages[0].sPrompt, c.sMessage);
  }
}

using StrUtil::FormatNumWidth;

// The whole text of a data file of tests/data/stats.
std::string DataFile(const std::string &sName) {
  std::ifstream in(std::string(ORVAK_TEST_DATA) + "/stats/" + sName, std::ios::binary);
  EXPECT_TRUE(in.good()) << sName;
  std::ostringstream o;
  o << in.rdbuf();
  return o.str();
}

TEST(OneWayANOVA, ToothGrowthInEachLayoutOfTheWindowGivesTheFOfAov) {
  // R's ToothGrowth, len by dose, written by make_fixtures.R in the layouts
  // the window offers; summary(aov(len ~ factor(dose))): F 67.42 on 2 and
  // 57 df. A tab table with a header was refused ("fewer than two groups")
  // and space-separated group blocks as "not tab-delimited".
  const StatsFixture fx("anova_toothgrowth.txt");
  using StatsTable::Delim;
  struct Case {
    const char *sFile;
    Delim delim;
    bool bColHeader, bRowHeader, bVarInCol, bFreq;
    const char *sDV, *sCat;
    const char *sNames[3];
  };
  const Case cases[] = {
      // long table: values in column 1, groups by the labels of column 3
      {"toothgrowth_long.tsv", Delim::Tab, true, false, true, false, "1", "3", {"0.5", "1", "2"}},
      // one column per group, comma-separated
      {"toothgrowth_wide.csv", Delim::Comma, true, false, true, false, "1-3", "1-3", {"0.5", "1", "2"}},
      // one row per group with its label, space-separated
      {"toothgrowth_rows.txt", Delim::Space, false, true, false, false, "1-3", "1-3", {"dose0.5", "dose1", "dose2"}},
      // group blocks with space-separated values, whatever the delimiter
      {"toothgrowth_blocks.txt", Delim::Tab, true, false, true, false, "1-3", "1-3", {"0.5", "1", "2"}},
      {"toothgrowth_blocks.txt", Delim::Space, true, false, true, false, "1-3", "1-3", {"0.5", "1", "2"}},
      // distinct (len, dose) rows with their counts in the last column
      {"toothgrowth_freq.tsv", Delim::Tab, true, false, true, true, "1", "2", {"0.5", "1", "2"}},
  };
  for (const Case &c : cases) {
    Ui::ScopedScriptedUi ui;
    StatsProc::StatsSettings s;
    s.iMajor = StatsProc::kANOVA;
    s.iMinor = 0;
    s.delim = c.delim;
    s.bColHeader = c.bColHeader;
    s.bRowHeader = c.bRowHeader;
    s.bVarInCol = c.bVarInCol;
    s.bFreq = c.bFreq;
    s.sDVInd = c.sDV;
    s.sCatVarInd = c.sCat;
    const std::string sData = DataFile(c.sFile);
    EXPECT_EQ(StatsProc::DelimiterProblem(s, sData), "") << c.sFile;
    std::string sReport;
    ASSERT_TRUE(StatsProc::RunMethod(s, sData, sReport, nullptr)) << c.sFile << ": "
                                                                  << (ui->messages.empty() ? "" : ui->messages[0].sPrompt);
    const auto L = ReportLines(sReport);
    const auto ss = fx.Values("ss");
    EXPECT_EQ(L[4], "Model " + FormatNumWidth(2, 5, 0) + FormatNumWidth(ss[0], 13, 3) +
                        FormatNumWidth(ss[0] / 2, 13, 3) + FormatNumWidth(fx.Value("F"), 9, 3) +
                        TailP(fx.Value("p")))
        << c.sFile;
    EXPECT_EQ(L[5], "Error " + FormatNumWidth(57, 5, 0) + FormatNumWidth(ss[1], 13, 3) +
                        FormatNumWidth(ss[1] / 57, 13, 3))
        << c.sFile;
    for (int g = 0; g < 3; ++g)
      EXPECT_EQ(L[13 + g].substr(0, 40), StrUtil::PadStr(c.sNames[g], 20, true) + FormatNumWidth(20, 6, 0) +
                                             FormatNumWidth(fx.Values("means")[g], 14, 3))
          << c.sFile;
    EXPECT_TRUE(ui->messages.empty()) << c.sFile;
  }
}

TEST(OneWayANOVA, GroupColumnsOfUnequalLengthAndLayoutFaults) {
  // Three rows of ToothGrowth left out: columns of 18, 19 and 20 values,
  // the short ones ending in empty cells (R: F 58.88 on 2 and 54 df).
  const StatsFixture fx("anova_toothgrowth.txt");
  StatsProc::StatsSettings s;
  s.iMajor = StatsProc::kANOVA;
  s.iMinor = 0;
  std::string sReport;
  ASSERT_TRUE(StatsProc::RunMethod(s, DataFile("toothgrowth_ragged.tsv"), sReport, nullptr));
  const auto L = ReportLines(sReport);
  EXPECT_EQ(L[4].substr(0, 6 + 5 + 26 + 9), "Model " + FormatNumWidth(2, 5, 0) + L[4].substr(11, 26) +
                                                   FormatNumWidth(fx.Value("ragged_F"), 9, 3));
  EXPECT_EQ(L[5].substr(0, 11), "Error " + FormatNumWidth(54, 5, 0));
  EXPECT_EQ(L[13].substr(20, 6), FormatNumWidth(18, 6, 0));

  // What does not fit the layout is said, with where.
  struct Bad {
    const char *sData, *sDV, *sCat, *sMessage;
  };
  const Bad cases[] = {
      {"len\tdose\n1\ta\n2\ta\n3\tb\n", "1", "1",
       "The group variable (\"Categorical var. at column\") and the variable of values (the index of DV) are the same, "
       "len: name the column of group labels, or give the columns of the groups as the indices of DV (such as 1-3)."},
      {"len\tdose\n1\ta\n2\ta\n3\ta\n", "1", "2",
       "The group variable dose holds 1 label(s): a one-way ANOVA compares two or more groups."},
      {"len\tdose\n1\ta\n2\ta\n3\tb\n", "1", "4",
       "The group variable (\"Categorical var. at column\") 4 is not in the table, which has 2 columns of data."},
      {"a\tb\n1\t2\nx\t3\n", "1-2", "1", "The value \"x\" in data row 2, column 1 is not a number."},
      {"len\tdose\n1\ta\n2\t\n3\tb\n", "1", "2",
       "The value in data row 2, column 1 has no group label (data row 2, column 2 is empty)."},
      {"len\tdose\n1\ta\n2\ta\n3\tb\n", "1", "x", "\"Categorical var. at column\" should be the number of the column of "
                                               "group labels, from 1 on, such as 3."},
  };
  for (const Bad &c : cases) {
    Ui::ScopedScriptedUi ui;
    s.sDVInd = c.sDV;
    s.sCatVarInd = c.sCat;
    sReport = "old";
    EXPECT_FALSE(StatsProc::RunMethod(s, c.sData, sReport, nullptr)) << c.sData;
    ASSERT_EQ(ui->messages.size(), 1u) << c.sData;
    EXPECT_EQ(ui->messages[0].sPrompt, c.sMessage);
  }
  // The delimiter check still holds for tables; blocks need none.
  s.delim = StatsTable::Delim::Tab;
  EXPECT_EQ(StatsProc::DelimiterProblem(s, "a b\n1 2\n3 4\n"), "The data is not tab-delimited");
  EXPECT_EQ(StatsProc::DelimiterProblem(s, "\n>a\n1 2\n>b\n3 4\n"), "");
  // Comma-separated block values with the comma chosen.
  s.delim = StatsTable::Delim::Comma;
  Ui::ScopedScriptedUi ui;
  ASSERT_TRUE(StatsProc::RunMethod(s, ">a\n1,2,4\n>b\n3, 5 ,6\n", sReport, nullptr));
  EXPECT_NE(sReport.find("Two-sample T-Test between variables a and b"), std::string::npos);
}

TEST(TwoSampleTTest, OneGroupWithoutVariationStillTests) {
  Ui::ScopedScriptedUi ui;
  std::string sReport;
  ASSERT_TRUE(StatProcANOVA::TwoSampleTTest({1, 2, 3}, {5, 5}, 3, 2, true, sReport, "a", "b"));
  EXPECT_NE(sReport.find("F = not defined (one group does not vary)\r\n"), std::string::npos);
  EXPECT_NE(sReport.find("p = not defined (two-tailed)\r\n"), std::string::npos);
  // Welch with one variance 0: t = (2 - 5) / sqrt(1/3), df = N1 - 1
  EXPECT_NE(sReport.find("T[2]           " + StrUtil::FormatNumWidth(-5.1962, 12, 4) + "\r\nDF[2]          " +
                         StrUtil::FormatNumWidth(2, 12, 4) + "\r\n"),
            std::string::npos);
}

} // namespace

namespace {

std::vector<double> Shifted(double o, const std::vector<double> &v) {
  std::vector<double> out;
  for (double x : v)
    out.push_back(o + x);
  return out;
}

// A group block whose values read back as the very same doubles.
std::string Block17(const std::string &sName, const std::vector<double> &v) {
  std::ostringstream o;
  o.precision(17);
  o << ">" << sName << "\n";
  for (double x : v)
    o << x << " ";
  o << "\n";
  return o.str();
}

} // namespace

// Groups near 1E+8 or 1E+12 (genome positions) that differ by tenths keep
// their variances: the exact figures of the very doubles tested
// (tests/data/numeric/offsets_exact.py), and R's (offsets.R) as far as R's
// own rounding reaches (its t keeps 8 digits at 1E+8). At 1E+8 the test was
// refused ("Neither group varies"), at 1E+6 it printed variances 0.0234 and
// 0.0934 and t -1.6889.
TEST(TwoSampleTTest, GroupsSharingALargeOffsetKeepTheirVariances) {
  const StatsFixture R("../numeric/offsets.txt"), X("../numeric/offsets_exact.txt");
  const auto offs = R.Values("offsets");
  ASSERT_EQ(offs.size(), 5u);
  for (int k = 1; k <= 5; ++k) {
    const std::string K = "_" + std::to_string(k);
    const double o = offs[k - 1];
    const auto a = Shifted(o, R.Values("a0")), b = Shifted(o, R.Values("b0"));
    Ui::ScopedScriptedUi ui;
    std::string sReport;
    ASSERT_TRUE(StatProcANOVA::TwoSampleTTest(a, b, 3, 3, true, sReport, "a", "b")) << o;
    EXPECT_TRUE(ui->messages.empty()) << o;
    const auto L = ReportLines(sReport);
    const auto v = X.Values("exact_var" + K), t = X.Values("exact_t" + K);
    using StrUtil::FormatDecimals;
    EXPECT_EQ(Words(L[7]), (std::vector<std::string>{"Variance", FormatDecimals(v[0], 4), FormatDecimals(v[1], 4)}));
    EXPECT_EQ(Words(L[9]), (std::vector<std::string>{"T[1]", FormatDecimals(t[0], 4)})) << o;
    // The means keep the digits that tell them apart (from 1E+6 on both
    // printed 1.0000E+06 and so on), to 4 decimals where 15 significant
    // digits hold them (2 at 1E+12); the columns widen for them and stay in
    // line with the names.
    const auto mean = Words(L[6]);
    ASSERT_EQ(mean.size(), 3u) << o;
    const int dec = std::min(4, 14 - static_cast<int>(std::log10(o)));
    EXPECT_NEAR(std::stod(mean[1]), o + 0.7 / 3, 0.5 * std::pow(10.0, -dec) + 1.3e-4) << o;
    EXPECT_NEAR(std::stod(mean[2]), o + 1.7 / 3, 0.5 * std::pow(10.0, -dec) + 1.3e-4) << o;
    EXPECT_EQ(mean[1].size() - mean[1].find('.'), dec + 1u) << o;
    for (int i : {3, 5, 6, 7})
      EXPECT_EQ(L[i].size(), L[2].size()) << o << " line " << i;
    const auto r = StatProcANOVA::TwoSampleStats(a, b);
    EXPECT_NEAR(r.V1, v[0], 1e-12 * v[0]) << o;
    EXPECT_NEAR(r.V2, v[1], 1e-12 * v[1]) << o;
    EXPECT_NEAR(r.T, t[0], 1e-12 * std::fabs(t[0])) << o;
    EXPECT_NEAR(r.TW, t[1], 1e-12 * std::fabs(t[1])) << o;
    EXPECT_NEAR(r.DFW, t[2], 1e-12 * t[2]) << o;
    EXPECT_NEAR(r.F, t[3], 1e-12 * t[3]) << o;
    if (k <= 3) {
      EXPECT_NEAR(r.T, R.Value("pooled_t" + K), 1e-7 * std::fabs(t[0])) << o;
      EXPECT_NEAR(r.P1, R.Value("pooled_p" + K), 1e-7) << o;
      EXPECT_NEAR(r.P2, R.Value("welch_p" + K), 1e-7) << o;
      EXPECT_NEAR(r.PF, R.Value("vartest_p" + K), 1e-7) << o;
    }
  }
}

// Three groups near 1E+6 to 1E+12: the analysis of variance against the
// exact sums of squares and F, and R's aov where it keeps the digits.
TEST(OneWayANOVA, GroupsSharingALargeOffsetKeepTheirSumsOfSquares) {
  const StatsFixture R("../numeric/offsets.txt"), X("../numeric/offsets_exact.txt");
  const auto offs = R.Values("offsets");
  for (int k = 1; k <= 5; ++k) {
    const std::string K = "_" + std::to_string(k);
    const double o = offs[k - 1];
    Ui::ScopedScriptedUi ui;
    std::string sText = Block17("g1", Shifted(o, R.Values("g1"))) + Block17("g2", Shifted(o, R.Values("g2"))) +
                        Block17("g3", Shifted(o, R.Values("g3"))),
                sReport;
    ASSERT_TRUE(StatProcANOVA::DoANOVA1(sText, sReport)) << o;
    const auto L = ReportLines(sReport);
    const auto e = X.Values("exact_aov_ss" + K), sd = X.Values("exact_sd" + K);
    using StrUtil::FormatNumWidth;
    // p is 8.0E-06 at every offset (R's aov at the first, where its F is
    // the exact one to 1E-11; it printed 0.0000)
    EXPECT_EQ(L[4], "Model " + FormatNumWidth(2, 5, 0) + FormatNumWidth(e[0], 13, 3) + FormatNumWidth(e[0] / 2, 13, 3) +
                        FormatNumWidth(e[2], 9, 3) + TailP(R.Value("aov_p_1")))
        << o;
    EXPECT_EQ(L[5], "Error " + FormatNumWidth(12, 5, 0) + FormatNumWidth(e[1], 13, 3) + FormatNumWidth(e[1] / 12, 13, 3))
        << o;
    if (k <= 3)
      EXPECT_NEAR(e[2], R.Value("aov_F" + K), 1e-6 * e[2]) << o;
    // The group means keep the digits that tell them apart (at 1E+10 all
    // three printed 1.000E+10), their column widened to hold them.
    // Three decimals where 15 significant digits hold them, fewer at 1E+12.
    const double means[] = {2.35 / 5, 2.57 / 4, 1.96 / 6};
    const int dec = std::min(3, 14 - static_cast<int>(std::log10(o)));
    for (int g = 0; g < 3; ++g) {
      const auto w = Words(L[13 + g]);
      ASSERT_EQ(w.size(), 6u) << o;
      EXPECT_NEAR(std::stod(w[2]), o + means[g], 0.5 * std::pow(10.0, -dec) + 1.3e-4) << o;
      EXPECT_EQ(w[2].size() - w[2].find('.'), dec + 1u) << o;
      EXPECT_EQ(w[3], StrUtil::FormatDecimals(sd[g], 3)) << o;
      EXPECT_EQ(L[13 + g].size(), L[10].size()) << o;
      EXPECT_EQ(L[13 + g].find(w[2]) + w[2].size(), L[11].find("Mean") + 4) << o;
    }
  }
}

// A figure that is not 0 never prints as 0 beside larger ones in its
// column, nor wider than it (R: tests/data/stats/small_figures.R). The
// variance of 1.9E-07 printed 0.0000, the ratio of 1E+200 as 201 digits,
// the ratio of variances 1.9E-09 and 1 as 526315745.9261 (its digits lost
// to sums of raw squares), the SD 4.163E-05 as 0.000.
TEST(TwoSampleTTest, EachFigureShowsItsOwnValue) {
  const StatsFixture fx("small_figures.txt");
  struct Case {
    std::vector<double> a, b;
    std::string sVariance, sF;
  };
  const auto t2 = fx.Values("t2"), w1 = std::vector<double>{1, 2, 4};
  const Case cases[] = {
      {fx.Values("t1"), t2, "  1.9000E-07      1.0000", StrUtil::FormatDecimals(fx.Value("t_F"), 4)},
      {fx.Values("u1"), t2, "  1.9000E-09      1.0000", StrUtil::FormatDecimals(fx.Value("u_F"), 4)},
      {w1, {1e100, 2e100, 4e100}, "      2.3333 2.3333E+200", "1.0000E+200"},
  };
  for (const Case &c : cases) {
    Ui::ScopedScriptedUi ui;
    std::string sReport;
    ASSERT_TRUE(StatProcANOVA::TwoSampleTTest(c.a, c.b, 3, 3, true, sReport, "a", "b"));
    const auto L = ReportLines(sReport);
    EXPECT_EQ(L[7], "Variance       " + c.sVariance) << c.sF;
    EXPECT_EQ(L[18], "F = " + c.sF + " (Ratio of the large variance over the small variance)");
  }
  EXPECT_EQ(StrUtil::FormatDecimals(fx.Value("u_F"), 2), "526315789.47");
}

TEST(OneWayANOVA, EachFigureShowsItsOwnValue) {
  const StatsFixture fx("small_figures.txt");
  Ui::ScopedScriptedUi ui;
  std::string sText = Block("a1", fx.Values("a1")) + Block("a2", fx.Values("a2")) + Block("a3", fx.Values("a3")),
              sReport;
  ASSERT_TRUE(StatProcANOVA::DoANOVA1(sText, sReport));
  const auto L = ReportLines(sReport);
  const auto sd = fx.Values("a_sd"), ss = fx.Values("a_ss");
  using StrUtil::FormatNumWidth;
  EXPECT_EQ(L[4], "Model " + FormatNumWidth(2, 5, 0) + FormatNumWidth(ss[0], 13, 3) + FormatNumWidth(ss[0] / 2, 13, 3) +
                      FormatNumWidth(fx.Value("a_F"), 9, 3) + FormatNumWidth(fx.Value("a_p"), 8, 4));
  EXPECT_EQ(L[13].substr(0, 54), "a1                       3        10.000     4.163E-05");
  EXPECT_EQ(L[14].substr(40, 14), FormatNumWidth(sd[1], 14, 3));
  EXPECT_EQ(L[15].substr(40, 14), FormatNumWidth(sd[2], 14, 3));
  EXPECT_NEAR(sd[0], 4.163e-05, 5e-9);
}
