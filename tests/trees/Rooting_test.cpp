// Tip-date rooting with ancestor dating, centre-of-gravity labels, the
// rooting dialog's engine and the new-OTU command.
#include "trees/NHTreeRead.h"
#include "trees/TreePlotPort.h"
#include "trees/TreeTools.h"
#include "trees/mCenterOfGravityRooting.h"

#include "PlainWords.h"
#include "TestSupport.h"
#include "platform/GraphPort.h"
#include "platform/ScriptedUi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <numeric>
#include <sstream>

using namespace mCenterOfGravityRooting;

TEST(TipDates, FormsAndDayNumbers) {
  struct Case {
    const char *name;
    double day; // 0: no date
  } cases[] = {
      {"SeqIDX|2020-02-13", 43874}, {"SeqIDX2020-02-13", 43874}, {"x02/13/2020", 43874}, {"x02-13-2020", 43874},
      {"x2020/02/13", 43874},       {"x2020-02/13", 43874},      {"x1900-01-01", 2},     {"x2020-02-30", 0},
      {"x2020-13-01", 0},           {"short", 0},                {"x2020-2-13", 0},
  };
  for (const auto &c : cases) {
    auto d = TipDate(c.name);
    if (c.day == 0)
      EXPECT_FALSE(d.has_value()) << c.name;
    else
      EXPECT_EQ(d.value_or(-1), c.day) << c.name;
  }
  EXPECT_EQ(DateText(43874, false), "2020-02-13");
  EXPECT_EQ(DateText(43874.5, true), "2020-02-13 12:00:00");
  // A time that rounds to midnight is the next day's, not 24:00:00.
  EXPECT_EQ(DateText(43874.99999999, true), "2020-02-14 00:00:00");
  // Dates of an interval: seconds with the decimals that tell them apart
  // (R's ancestor of tail_R.txt needs none).
  const struct {
    std::vector<double> days;
    std::vector<std::string> want;
  } dates[] = {
      {{18629.000699739, 18628.9907426588, 18629.0106568192},
       {"1951-01-01 00:01:00", "1950-12-31 23:46:40", "1951-01-01 00:15:21"}},
      {{43874.5, 43874.5 - 0.2 / 86400, 43874.5 + 0.3 / 86400},
       {"2020-02-13 12:00:00.0", "2020-02-13 11:59:59.8", "2020-02-13 12:00:00.3"}},
      {{43874.5, 43874.5 + 0.01 / 86400}, {"2020-02-13 12:00:00.00", "2020-02-13 12:00:00.01"}},
      {{43874.5, 43874.5, 43874.5}, {"2020-02-13 12:00:00", "2020-02-13 12:00:00", "2020-02-13 12:00:00"}},
  };
  for (const auto &d : dates)
    EXPECT_EQ(DatesApart(d.days), d.want) << d.want[0];
  EXPECT_TRUE(HasCompleteDate("A|2020-02-13"));
  EXPECT_FALSE(HasCompleteDate("A|2020-02/13"));
  std::vector<double> v = {1, 2, 2, 2.005, 5};
  detail::RankWithTies(v, 0.01);
  EXPECT_EQ(v, (std::vector<double>{1, 3, 3, 3, 5}));
}

// Day numbers (about 43,800 for 2020) share their first digits: the
// correlation of root-to-tip distances with them is formed from deviations.
// From sums of raw squares and products it was off by 1.2E-11. R:
//   t <- c(43833.25, 43836.5, 43834, 43839.75, 43837, 43841.5)
//   x <- c(0.73808559, 0.96808559, 0.84191441, 1.27191441, 1.04191441, 1.53191441)
//   cor(x, t); sum((t - mean(t))^2)   # 0.98702804492259799, 51.125
TEST(TipDates, CorrelationWithDayNumbersKeepsItsDigits) {
  const std::vector<double> t = {43833.25, 43836.5, 43834, 43839.75, 43837, 43841.5};
  const std::vector<double> x = {0.73808559, 0.96808559, 0.84191441, 1.27191441, 1.04191441, 1.53191441};
  EXPECT_NEAR(detail::TipCorrelPearson(x, t, 263022, 51.125), 0.98702804492259799, 1e-14);
}

TEST(TipDateRooting, RootsWhereDistanceGrowsWithDate) {
  // Rooted by hand: ((A:1,B:2):1,(C:2,D:3):1) with one unit per day from
  // 2020-01-01; given with its root at the node of A and B.
  Ui::ScopedScriptedUi ui;
  TreePlotPort::ScopedRecordingPort plots;
  GraphPort::ScopedRecordingPort graphs;
  TestSupport::ScratchDir dir;
  const std::string tree = "(A|2020-01-03:1,B|2020-01-04:2,(C|01/04/2020:2,D|2020/01/05:3):2);";
  std::string out = dir / "rooted.dnd", rep;
  ASSERT_TRUE(RootByTipDate(tree, true, true, false, true, out, rep, nullptr, 100)) << rep;
  std::string written = TestSupport::ReadAll(out);
  std::unique_ptr<MyNode> r;
  std::string err;
  ASSERT_TRUE(NHTreeRead::ReadNHTree(written, r, false, err)) << written;
  ASSERT_EQ(r->Children.size(), 2u);
  EXPECT_EQ(r->Caption, "1.00000");
  EXPECT_NEAR(r->Child(0)->BranchLen, 1, 1e-4); // the far node (C,D) first
  EXPECT_EQ(r->Child(0)->Child(0)->Caption, "C|01/04/2020");
  EXPECT_NEAR(r->Child(1)->BranchLen, 1, 1e-4);
  // The correlation is flat at its top, so the root point is found to
  // about 1e-5.
  const std::size_t rate = rep.find("Evolutionary rate: ");
  ASSERT_NE(rate, std::string::npos) << rep;
  EXPECT_NEAR(std::stod(rep.substr(rate + 19, 10)), 1, 1e-4);
  const bool dated = rep.find("Common ancestor dated to 2020-01-01") != std::string::npos ||
                     rep.find("Common ancestor dated to 2019-12-31 23:59") != std::string::npos;
  EXPECT_TRUE(dated) << rep;
  const std::size_t a = rep.find("A|2020-01-03  2020-01-03    ");
  ASSERT_NE(a, std::string::npos) << rep;
  EXPECT_NEAR(std::stod(rep.substr(a + 28, 10)), 2, 1e-5) << rep;
  EXPECT_EQ(TestSupport::ReadAll(dir / "rooted_TRAD.txt").find('\r'), std::string::npos);
  ASSERT_EQ(plots->trees.size(), 1u);
  EXPECT_TRUE(plots->trees[0].bInNodeVisible);
  ASSERT_EQ(graphs->calls.size(), 1u);
  EXPECT_EQ(graphs->calls[0].XCount, 4);
  EXPECT_EQ(graphs->calls[0].GraphType, 9);
}

// On a tree whose root-tip distances do not grow exactly with the dates,
// the rate's 95% interval is b +- t(0.975, n - 2) SE(b) of the regression
// of the reported distances on the dates (R: qt(0.975, 4) =
// 2.77644510519779 for six tips), t as the program's inverse finds it.
TEST(TipDateRooting, RateIntervalOfANoisyTreeUsesTWithNMinusTwoDegrees) {
  Ui::ScopedScriptedUi ui;
  TreePlotPort::ScopedRecordingPort plots;
  GraphPort::ScopedRecordingPort graphs;
  TestSupport::ScratchDir dir;
  const std::string tree = "((A|2020-01-03:0.63,B|2020-01-06:0.86):0.1,((C|2020-01-04:0.65,D|2020-01-09:1.08):0.1,"
                           "(E|2020-01-07:0.85,F|2020-01-11:1.34):0.1):0.1);";
  std::string out = dir / "noisy.dnd", rep;
  ASSERT_TRUE(RootByTipDate(tree, true, true, false, true, out, rep, nullptr, 100)) << rep;
  // the table of the report: name, date, root-tip distance
  std::vector<double> T, D;
  std::istringstream in(rep.substr(rep.find("D_root-tip\r\n") + 12));
  for (std::string line; std::getline(in, line) && line.rfind("===", 0) != 0;) {
    std::istringstream w(line);
    std::string name, date;
    double d = 0;
    if (!(w >> name >> date >> d))
      continue;
    T.push_back(TipDate(name).value());
    D.push_back(d);
  }
  ASSERT_EQ(T.size(), 6u) << rep;
  const double n = 6, mt = std::accumulate(T.begin(), T.end(), 0.0) / n,
               md = std::accumulate(D.begin(), D.end(), 0.0) / n;
  double sxx = 0, sxy = 0, sse = 0;
  for (int i = 0; i < 6; ++i) {
    sxx += (T[i] - mt) * (T[i] - mt);
    sxy += (T[i] - mt) * (D[i] - md);
  }
  const double b = sxy / sxx, a = md - b * mt;
  for (int i = 0; i < 6; ++i)
    sse += (D[i] - a - b * T[i]) * (D[i] - a - b * T[i]);
  const double se = std::sqrt(sse / (n - 2) / sxx);
  ASSERT_GT(se, 1e-4) << "the tree must not fit exactly";
  const std::size_t at = rep.find("Evolutionary rate: ");
  ASSERT_NE(at, std::string::npos) << rep;
  double rate = 0, lo = 0, hi = 0;
  ASSERT_EQ(std::sscanf(rep.c_str() + at, "Evolutionary rate: %lf (95%% CI: %lf - %lf)", &rate, &lo, &hi), 3) << rep;
  EXPECT_NEAR(rate, b, 1e-7);
  EXPECT_NEAR((lo + hi) / 2, b, 1e-7);
  // The critical value is found to 0.0001 in probability (about 0.002 in
  // t here); t with 3 or 5 degrees (3.182, 2.571) or z (1.960) lie far off.
  EXPECT_NEAR((hi - lo) / 2 / se, 2.77644510519779, 0.005);
}

// The regression table and the ancestor's date of the noisy tree above,
// against R (ape 5.7 on the rooted tree the run writes, stats::lm on its
// root-tip distances and the day numbers of the dates, 2020-01-03 = 43833):
//   tr <- read.tree(text = "<the tree written to noisy.dnd>")
//   D <- node.depth.edgelength(tr)[1:Ntip(tr)]          # in name order A..F
//   f <- summary(lm(D ~ T)); coef(f)                    # the two rows
//   x0 <- -coef(f)[1, 1] / coef(f)[2, 1]                # ancestor's day
//   coef(summary(lm(T ~ D)))[1, 2]                      # its SE, 0.807665198441
// The written tree keeps 8 decimals of each branch, so the intercept (a
// difference of large numbers) and its SE agree to about 1e-6 relative.
// Its root lies where the correlation of D with the day numbers is
// greatest, 0.10808613445 from the node of A and B (in rational arithmetic:
// with D = u + a s, a = (Cut Cus - Cst Vu) / (Cst Cus - Cut Vs)); when the
// correlation came from sums of raw squares of the day numbers it lay
// 5.4E-07 off.
TEST(TipDateRooting, RegressionTableAndAncestorDateMatchR) {
  Ui::ScopedScriptedUi ui;
  TreePlotPort::ScopedRecordingPort plots;
  GraphPort::ScopedRecordingPort graphs;
  TestSupport::ScratchDir dir;
  const std::string tree = "((A|2020-01-03:0.63,B|2020-01-06:0.86):0.1,((C|2020-01-04:0.65,D|2020-01-09:1.08):0.1,"
                           "(E|2020-01-07:0.85,F|2020-01-11:1.34):0.1):0.1);";
  std::string out = dir / "noisy.dnd", rep;
  ASSERT_TRUE(RootByTipDate(tree, true, true, false, true, out, rep, nullptr, 100)) << rep;
  // D_root-tip column: ape's root-to-tip depths of the written tree.
  const double apeD[6] = {0.73808613, 0.96808613, 0.84191387, 1.27191387, 1.04191387, 1.53191387};
  const std::size_t table = rep.find("D_root-tip\r\n");
  ASSERT_NE(table, std::string::npos) << rep;
  std::istringstream rows(rep.substr(table + 12));
  for (int i = 0; i < 6; ++i) {
    std::string line, name, date;
    double d = 0;
    std::getline(rows, line);
    std::istringstream(line) >> name >> date >> d;
    EXPECT_EQ(name.substr(0, 1), std::string(1, static_cast<char>('A' + i))) << line;
    EXPECT_NEAR(d, apeD[i], 2e-8) << line;
  }
  // Coefficient, SE, t and two-sided P with n - 2 = 4 degrees.
  const struct {
    const char *row;
    double coef, se, t, p, relTol;
  } want[] = {{"\r\nIntercept ", -4211.68980111, 303.843527543, -13.8613773845, 0.000157038141663, 1e-6},
              {"\r\nT ", 0.0961011810297, 6.9312643969e-03, 13.864884605, 0.000156882006007, 1e-6}};
  for (const auto &w : want) {
    const std::size_t at = rep.find(w.row);
    ASSERT_NE(at, std::string::npos) << w.row << rep;
    std::istringstream line(rep.substr(at + std::strlen(w.row)));
    double coef = 0, se = 0, t = 0, p = 0;
    ASSERT_TRUE(line >> coef >> se >> t >> p) << w.row;
    EXPECT_NEAR(coef, w.coef, std::fabs(w.coef) * w.relTol) << w.row;
    EXPECT_NEAR(se, w.se, w.se * w.relTol) << w.row;
    EXPECT_NEAR(t, w.t, 1e-4) << w.row;
    EXPECT_NEAR(p, w.p, 6e-6) << w.row;
  }
  // The ancestor at D = 0 (day 43825.5779584401, 2019-12-26 13:52:15),
  // its interval +- t(0.975, 4) times the intercept SE of the dates on D;
  // t as the program's inverse finds it (see the test above).
  auto day = [](const std::string &s) {
    int h = 0, m = 0, sec = 0;
    EXPECT_EQ(std::sscanf(s.c_str() + 11, "%d:%d:%d", &h, &m, &sec), 3) << s;
    return TipDate("x" + s.substr(0, 10)).value_or(0) + (h * 3600 + m * 60 + sec) / 86400.0;
  };
  const std::size_t at = rep.find("Common ancestor dated to ");
  ASSERT_NE(at, std::string::npos) << rep;
  const std::string when = rep.substr(at + 25, 19), lo = rep.substr(at + 54, 19), hi = rep.substr(at + 76, 19);
  ASSERT_EQ(rep.substr(at + 44, 10), " (95% CI: ") << rep.substr(at);
  EXPECT_NEAR(day(when), 43825.5779584401, 1.5 / 86400) << when;
  EXPECT_NEAR((day(lo) + day(hi)) / 2, 43825.5779584401, 1.5 / 86400) << lo << " " << hi;
  EXPECT_NEAR((day(hi) - day(lo)) / 2 / 0.807665198441, 2.776445105198, 0.005) << lo << " " << hi;
}

TEST(TipDateRooting, RefusalsAndJackknife) {
  Ui::ScopedScriptedUi ui;
  TreePlotPort::ScopedRecordingPort plots;
  GraphPort::ScopedRecordingPort graphs;
  TestSupport::ScratchDir dir;
  std::string out = dir / "x.dnd", rep;
  EXPECT_FALSE(RootByTipDate("(A|2020-01-03:1,B:2,(C|2020-01-04:2,D|2020-01-05:3):2);", true, true, false, true, out,
                             rep, nullptr, 100));
  EXPECT_EQ(rep.substr(rep.size() - 3), "B\r\n");
  EXPECT_FALSE(RootByTipDate("((A:1,B:2):1,C:1", true, true, false, true, out, rep, nullptr, 100));
  EXPECT_EQ(rep, "Its left and right parentheses do not match.");
  EXPECT_FALSE(TestSupport::ReadAll(out).size());
  // Jackknife: every internal node labelled mean|SD, no regression.
  ASSERT_TRUE(RootByTipDate("(A|2020-01-03:1,B|2020-01-04:2,(C|2020-01-04:2,D|2020-01-05:3):2,E|2020-01-09:6);", false,
                            false, true, true, out, rep, nullptr, 20));
  EXPECT_EQ(rep.find("Regression"), std::string::npos);
  EXPECT_NE(TestSupport::ReadAll(out).find("|"), std::string::npos);
  EXPECT_TRUE(graphs->calls.empty());
}

// Jackknife labels mean|SD of six dated tips, three kept per replicate,
// against the mean and SD of each node's Pearson correlation over all 20
// sets of three tips with R ape 5.7 (dist.nodes, cor):
//   Rscript tests/data/trees/tipdate_jackknife.R
// The replicates are random, so each value is held within five standard
// errors of 10000 replicates (printed by the same script).
TEST(TipDateRooting, JackknifeLabelsAreTheMeanAndSDOfHalfTipCorrelations) {
  Ui::ScopedScriptedUi ui;
  TreePlotPort::ScopedRecordingPort plots;
  GraphPort::ScopedRecordingPort graphs;
  TestSupport::ScratchDir dir;
  std::string out = dir / "jack.dnd", rep;
  ASSERT_TRUE(RootByTipDate("((A_2001-03-01:0.4,B_2003-06-15:0.9):0.3,(C_2005-01-20:1.1,"
                            "(D_2008-09-09:1.0,E_2010-02-02:1.6):0.5):0.2,F_2012-12-12:2.2);",
                            false, false, true, true, out, rep, nullptr, 10000));
  const std::string t = TestSupport::ReadAll(out);
  // Labels after each closing parenthesis, in the order of the text:
  // (A,B), (D,E), (C,(D,E)), then the root.
  const struct {
    double mean, sd, seMean, seSD;
  } want[] = {{0.9551166002, 0.0771879306, 0.000772, 0.001380},
              {0.2705162296, 0.6566742939, 0.006567, 0.002962},
              {0.8904264051, 0.1538333794, 0.001538, 0.001701},
              {0.9578520124, 0.0783928073, 0.000784, 0.001381}};
  std::vector<std::pair<double, double>> got;
  for (std::size_t p = t.find(')'); p != std::string::npos; p = t.find(')', p + 1)) {
    const std::size_t bar = t.find('|', p);
    ASSERT_NE(bar, std::string::npos) << t;
    got.emplace_back(std::stod(t.substr(p + 1)), std::stod(t.substr(bar + 1)));
  }
  ASSERT_EQ(got.size(), 4u) << t;
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(got[static_cast<std::size_t>(k)].first, want[k].mean, 5 * want[k].seMean + 6e-6) << k << " " << t;
    EXPECT_NEAR(got[static_cast<std::size_t>(k)].second, want[k].sd, 5 * want[k].seSD + 6e-6) << k << " " << t;
  }
}

// An output file that cannot be written (a folder that does not exist, a
// folder in its place) is named with why, Retry or Cancel; Cancel ends the
// rooting without a report (the command then shows nothing) and without a
// drawn tree, for both rootings and for the tip-dating report beside the
// tree.
TEST(RootingOutput, AFileThatCannotBeWrittenIsToldAndNothingReported) {
  TreePlotPort::ScopedRecordingPort plots;
  GraphPort::ScopedRecordingPort graphs;
  TestSupport::ScratchDir dir;
  std::filesystem::create_directory(dir / "taken.dnd");
  std::filesystem::create_directory(dir / "r_TRAD.txt");
  const std::string dated = "(A|2020-01-03:1,B|2020-01-04:2,(C|01/04/2020:2,D|2020/01/05:3):2);";
  const struct {
    bool bDates;
    std::string out, blocked;
  } cases[] = {
      {false, dir / "missing/cg.dnd", dir / "missing/cg.dnd"},
      {false, dir / "taken.dnd", dir / "taken.dnd"},
      {true, dir / "missing/td.dnd", dir / "missing/td.dnd"},
      {true, dir / "r.dnd", dir / "r_TRAD.txt"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.out);
    Ui::ScopedScriptedUi ui;
    TreeTools::RootRequest r;
    r.sTree = c.bDates ? dated : "((A:1,B:1):1,(C:1,D:1):1);";
    r.bHasCollectionDate = c.bDates;
    r.sTreeOutfile = c.out;
    EXPECT_EQ(TreeTools::RootCGCommand(r, nullptr), "");
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].sPrompt.rfind("The file " + c.blocked + " could not be saved: ", 0), 0u)
        << ui->messages[0].sPrompt;
    EXPECT_EQ(ui->messages[0].iFlags, Ui::vbRetryCancel + Ui::vbCritical + Ui::vbDefaultButton2);
    EXPECT_TRUE(plots->trees.empty());
  }
  // The tree written before the blocked report stays; nothing else is made.
  EXPECT_EQ(TestSupport::FolderEntries(dir.str()), (std::vector<std::string>{"r.dnd", "r_TRAD.txt", "taken.dnd"}));
}

// A tree the rooting cannot use is told in a message that names the tree
// file and what is wrong, in plain words; the report stays and nothing is
// written.
const char *const kNoLengths = "Every branch length in it is 0 (or it has none)";

TEST(RootingOutput, ATreeNotRootedIsToldByItsFileAndTheReportKept) {
  TreePlotPort::ScopedRecordingPort plots;
  GraphPort::ScopedRecordingPort graphs;
  TestSupport::ScratchDir dir;
  const struct {
    bool bDates;
    const char *tree, *why;
  } cases[] = {
      {true, "(A|2020-01-03:1,B:2,(C|2020-01-04:2,D|2020-01-05:3):2);", "do not have date in proper format"},
      {true, "(A|2020-01-03:1,B|2020-01-03:2,(C|2020-01-03:2,D|2020-01-03:3):2);", "two different collection dates"},
      {true, "((A|2020-01-03:1,B|2020-01-04:2):1,C|2020-01-05:1", "parentheses do not match"},
      {false, "((A:1,B:2):1,C:1", "parentheses do not match"},
      // No lengths, no root-to-tip distances: once "Error 11, Division by
      // zero" (the regression on the dates), and centre-of-gravity labels
      // of 0 / 0.
      {true, "((A|2020-01-03:0,B|2020-01-04:0):0,(C|2020-01-04:0,D|2020-01-05:0):0);", kNoLengths},
      {false, "((A:0,B:0):0,(C:0,D:0):0);", kNoLengths},
      // Written without lengths: the reader's own lengths are no distances.
      {false, "((A,B),(C,D));", kNoLengths},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.tree);
    Ui::ScopedScriptedUi ui;
    TreeTools::RootRequest r;
    r.sTree = c.tree;
    r.sTreeFile = dir / "in.tre";
    r.bHasCollectionDate = c.bDates;
    r.sTreeOutfile = dir / "out.dnd";
    EXPECT_EQ(TreeTools::RootCGCommand(r, nullptr), "");
    ASSERT_EQ(ui->messages.size(), 1u);
    const std::string &m = ui->messages[0].sPrompt;
    EXPECT_EQ(m.rfind("The tree in " + dir / "in.tre" + " was not rooted.", 0), 0u) << m;
    EXPECT_NE(m.find(c.why), std::string::npos) << m;
    EXPECT_EQ(PlainWords::RoutineNamed(m), "") << m;
    EXPECT_FALSE(PlainWords::AsksToWriteIn(m)) << m;
    EXPECT_TRUE(TestSupport::FolderEntries(dir.str()).empty());
  }
}

// Tips at one distance from the best root (tip branches of 0 below two
// branches whose dates balance: every root gives a correlation of 0): the
// tree is rooted and its table shown, and the report says in words that
// there is no regression, rate or ancestor's date; the regression of
// distances without spread had ended in "Error 11, Division by zero".
TEST(TipDateRooting, DistancesWithoutSpreadAtTheRootGiveNoRegression) {
  Ui::ScopedScriptedUi ui;
  TreePlotPort::ScopedRecordingPort plots;
  GraphPort::ScopedRecordingPort graphs;
  TestSupport::ScratchDir dir;
  std::string out = dir / "x.dnd", rep;
  ASSERT_TRUE(RootByTipDate("((A|2020-01-01:0,B|2020-01-04:0):1,(C|2020-01-02:0,D|2020-01-03:0):1);", false, false,
                            false, true, out, rep, nullptr, 100))
      << rep;
  EXPECT_NE(rep.find("D_root-tip"), std::string::npos) << rep;
  EXPECT_NE(rep.find("Every tip lies at the same distance from this root, so the distances do not change with the "
                     "collection date: there is no regression of D_root-tip on T, and no evolutionary rate or date "
                     "of the common ancestor to estimate."),
            std::string::npos)
      << rep;
  for (const char *absent : {"Regression of", "Evolutionary rate", "Common ancestor dated"})
    EXPECT_EQ(rep.find(absent), std::string::npos) << absent;
  EXPECT_TRUE(ui->messages.empty());
}

// Trees of 40 tips whose dates run against their distances
// (tests/data/trees/tipdate_reversed/reversed.tsv, ape's rtt): the best
// root has a negative correlation and the line of distance on date a
// negative slope, which had been printed as an evolutionary rate (of
// -6.99522E-06) and a common ancestor dated after the last sample. The
// report says in words that there is no rate and no ancestor's date; the
// root, its correlation and the regression's slope are those of ape.
TEST(TipDateRooting, ASlopeOfZeroOrBelowGivesNoRateAndNoAncestor) {
  Ui::ScopedScriptedUi ui;
  TreePlotPort::ScopedRecordingPort plots;
  GraphPort::ScopedRecordingPort graphs;
  TestSupport::ScratchDir dir;
  std::ifstream in(std::string(ORVAK_TEST_DATA) + "/trees/tipdate_reversed/reversed.tsv");
  std::string line;
  std::getline(in, line); // header
  int nTrees = 0;
  while (std::getline(in, line)) {
    std::istringstream cols(line);
    std::string seed, tree, sBest, sSlope;
    std::getline(cols, seed, '\t');
    std::getline(cols, tree, '\t');
    std::getline(cols, sBest, '\t');
    std::getline(cols, sSlope, '\t');
    SCOPED_TRACE(seed);
    ++nTrees;
    std::string out = dir / ("reversed" + seed + ".dnd"), rep;
    ASSERT_TRUE(RootByTipDate(tree, false, false, false, true, out, rep, nullptr, 100)) << rep;
    const std::size_t r = rep.find("highest correlation (r = ");
    ASSERT_NE(r, std::string::npos) << rep;
    // ape's search stops within 1.2e-4 of the branch: its best is a hair
    // lower, never higher.
    const double best = std::stod(rep.substr(r + 25));
    EXPECT_NEAR(best, std::stod(sBest), 1e-4) << rep;
    EXPECT_GE(best, std::stod(sBest) - 1e-9) << rep;
    const std::size_t t = rep.find("\r\nT ");
    ASSERT_NE(t, std::string::npos) << rep;
    const double slope = std::stod(rep.substr(t + 3));
    EXPECT_LT(slope, 0);
    EXPECT_NEAR(slope, std::stod(sSlope), 1e-4 * std::fabs(std::stod(sSlope))) << rep;
    EXPECT_NE(rep.find("The root-to-tip distance does not grow with the collection date (slope "), std::string::npos)
        << rep;
    EXPECT_NE(rep.find("There is no evolutionary rate, and no date of the common ancestor, to estimate."),
              std::string::npos)
        << rep;
    for (const char *absent : {"Evolutionary rate:", "Common ancestor dated"})
      EXPECT_EQ(rep.find(absent), std::string::npos) << absent;
    EXPECT_EQ(TestSupport::ReadAll(dir / ("reversed" + seed + "_TRAD.txt")).find("Evolutionary rate:"),
              std::string::npos);
  }
  EXPECT_EQ(nTrees, 2);
}

// The rooting dialog refuses a tree without lengths when it is chosen, in
// the same words.
TEST(RootingDialogEngine, ATreeWithEveryLengthZeroIsRefusedWhenChosen) {
  TreeTools::RootTree t;
  std::string msg;
  EXPECT_FALSE(TreeTools::CheckRootTree("((A|2020-01-01:0,B|2020-01-02:0):0,C|2020-01-03:0);", true, t, msg));
  EXPECT_EQ(msg.rfind(kNoLengths, 0), 0u) << msg;
  EXPECT_FALSE(TreeTools::CheckRootTree("((A:0,B:0):0.0,C:0);", false, t, msg));
  EXPECT_EQ(msg.rfind(kNoLengths, 0), 0u) << msg;
  EXPECT_TRUE(TreeTools::CheckRootTree("((A:0,B:0):0.5,C:0);", false, t, msg)) << msg;
}

TEST(CentreOfGravity, DispersionLabels) {
  TestSupport::ScratchDir dir;
  std::string rep;
  // The node (C,D) is 1 from C and D and 3 from A and B: mean 2,
  // SD sqrt(4/3), MAD 4/3 (divided by m - 1).
  const std::string tree = "((A:1,B:1):1,(C:1,D:1):1);";
  ASSERT_TRUE(RootByCenterOfGravity(tree, false, true, false, dir / "cv.dnd", rep, nullptr, 100));
  EXPECT_EQ(TestSupport::ReadAll(dir / "cv.dnd"),
            "((A:1,B:1)0.57735:1,(C:1,D:1)0.57735:1)0;\n");
  ASSERT_TRUE(RootByCenterOfGravity(tree, false, false, false, dir / "mad.dnd", rep, nullptr, 100));
  EXPECT_NE(TestSupport::ReadAll(dir / "mad.dnd").find(")0.66667:"), std::string::npos);
  EXPECT_NE(rep.find("MAD/mean"), std::string::npos);
  EXPECT_FALSE(RootByCenterOfGravity("((A,B),C", false, true, false, dir / "no.dnd", rep, nullptr, 100));
  // Jackknife over half the tips: two of four, so every node's CV of two
  // distances; the root's label is always written.
  ASSERT_TRUE(RootByCenterOfGravity(tree, false, true, true, dir / "jack.dnd", rep, nullptr, 10));
  const std::string jack = TestSupport::ReadAll(dir / "jack.dnd");
  EXPECT_EQ(std::count(jack.begin(), jack.end(), '|'), 3) << jack;
  EXPECT_NE(jack.find(")0.00000|0.00000;"), std::string::npos) << jack; // the root is 2 from every tip
}

// Each internal node's label on an uneven tree: the coefficient of
// variation (SD over n - 1) of its distances to the six tips, against R
// ape 5.7:
//   tr <- read.tree(text = "((A:1,B:2):0.5,(C:3,(D:1,E:4):2):1,F:0.7);")
//   dn <- dist.nodes(tr); cv <- function(v) { d <- dn[v, 1:6]; sd(d) / mean(d) }
//   cv(getMRCA(tr, c("A", "B"))); cv(getMRCA(tr, c("D", "E")))
//   cv(getMRCA(tr, c("C", "D", "E"))); cv(7)   # 7: the root
TEST(CentreOfGravity, NodeLabelsAreTheCoefficientsOfVariationOfR) {
  TestSupport::ScratchDir dir;
  std::string rep;
  ASSERT_TRUE(RootByCenterOfGravity("((A:1,B:2):0.5,(C:3,(D:1,E:4):2):1,F:0.7);", false, true, false, dir / "cv.dnd",
                                    rep, nullptr, 100));
  const std::string t = TestSupport::ReadAll(dir / "cv.dnd");
  // Labels after each closing parenthesis, in the order of the text:
  // (A,B), (D,E), (C,(D,E)), then the root.
  const double want[] = {0.7306992850, 0.4014873804, 0.4457188105, 0.6852227839};
  std::vector<double> got;
  for (std::size_t p = t.find(')'); p != std::string::npos; p = t.find(')', p + 1))
    got.push_back(std::stod(t.substr(p + 1)));
  ASSERT_EQ(got.size(), 4u) << t;
  for (int k = 0; k < 4; ++k)
    EXPECT_NEAR(got[static_cast<std::size_t>(k)], want[k], 6e-6) << k << " " << t;
}

TEST(RootingDialogEngine, OutputNamesChecksAndTrimming) {
  TreeTools::RootOptions o;
  EXPECT_EQ(TreeTools::OutfileName("/d/t", o), "/d/t_Rooted_NoNegR_Pearson_Omit0BL.dnd");
  o.bJackknife = true;
  EXPECT_EQ(TreeTools::OutfileName("/d/t", o), "/d/t_Rooted_NoNegR_Pearson_Omit0BL_Jack100.dnd");
  o.sNumJack = "1";
  EXPECT_EQ(TreeTools::OutfileName("/d/t", o), "/d/t_Rooted_NoNegR_Pearson_Omit0BL.dnd");
  o = {};
  o.bHasCollectionDate = false;
  o.bCV = true;
  o.bOmit0BL = false;
  EXPECT_EQ(TreeTools::OutfileName("t", o), "t_CV.dnd");

  TreeTools::RootTree t;
  std::string msg;
  EXPECT_FALSE(TreeTools::CheckRootTree("((A,B),C);", true, t, msg));
  EXPECT_NE(t.sInfo.find("The tree has no branch lengths."), std::string::npos);
  EXPECT_FALSE(TreeTools::CheckRootTree("((A:1,B:1):1,C:1);", true, t, msg));
  EXPECT_EQ(msg, "The date format may be wrong");
  ASSERT_TRUE(TreeTools::CheckRootTree("((A|2020-01-01:1,B:1)9:1,C:1);", true, t, msg));
  EXPECT_EQ(t.sTree, "((A|2020-01-01:1,B:1):1,C:1);");
  EXPECT_EQ(t.NumOTU, 3);

  Ui::ScopedScriptedUi ui;
  std::string tree = "((A|2020-01-01:1,B|2020:2):1,(C|2020-02-02:1,D|2020-03-03:1):1);";
  std::vector<std::string> trimmed;
  ui->QueueAnswer(Ui::vbNo);
  ASSERT_TRUE(TreeTools::TrimPartialDateOTUs(tree, trimmed, msg, nullptr));
  EXPECT_EQ(trimmed, (std::vector<std::string>{"B|2020"}));
  EXPECT_EQ(tree, "((A|2020-01-01:1):1,(C|2020-02-02:1,D|2020-03-03:1):1);");
  tree = "(A:1,B:1);";
  EXPECT_FALSE(TreeTools::TrimPartialDateOTUs(tree, trimmed, msg, nullptr));
  EXPECT_EQ(msg, "No OTU in the input tree has complete date information.");
}

TEST(NewOTUCommand, TreeSummaryAndTopologies) {
  TreeTools::NewOTUTree t;
  std::string msg;
  ASSERT_TRUE(TreeTools::ReadNewOTUTree("((a:1,b:1):1,(c:1,d:1):1);", t, msg));
  EXPECT_EQ(t.NumNode, 7);
  EXPECT_EQ(t.sInfo, "The tree has 4 OTUs.\r\nIt is rooted.\r\nBranch lengths will not be used in generating topologies");
  EXPECT_FALSE(TreeTools::ReadNewOTUTree("no tree", t, msg));
  EXPECT_EQ(TreeTools::AddNewOTUCommand("N", "(a,b,(c,d));"),
            "(a,b,(N,(c,d)));\r\n(a,b,(c,(N,d)));\r\n(a,b,(d,(N,c)));\r\n(a,(d,c),(N,b));\r\n((d,c),b,(N,a));");
}

namespace {

// A Newick topology with every node's children in byte order.
std::string CanonicalTopology(const std::string &t, std::size_t &p) {
  if (t[p] != '(') {
    const std::size_t e = t.find_first_of(",);", p);
    std::string name = t.substr(p, e - p);
    p = e;
    return name;
  }
  std::vector<std::string> kids;
  do {
    ++p;
    kids.push_back(CanonicalTopology(t, p));
  } while (t[p] == ',');
  ++p; // ')'
  std::sort(kids.begin(), kids.end());
  std::string s = "(";
  for (const auto &k : kids)
    s += (s.size() > 1 ? "," : "") + k;
  return s + ")";
}

} // namespace

// Every tree of the new-OTU command, as a topology, against the new tip
// bound to every branch by R ape 5.7 bind.tree:
//   Rscript tests/data/trees/new_otu_placements.R
TEST(NewOTUCommand, OneTreePerBranchAsApeBindTree) {
  const struct {
    const char *tree;
    std::vector<std::string> ape;
  } cases[] = {
      {"((a,b),(c,(d,e)),(f,(g,h)));",
       {
           "((((N,d),e),c),((g,h),f),(a,b))", "((((N,e),d),c),((g,h),f),(a,b))",
           "((((N,g),h),f),((d,e),c),(a,b))", "((((N,h),g),f),((d,e),c),(a,b))",
           "((((d,e),N),c),((g,h),f),(a,b))", "((((d,e),c),N),((g,h),f),(a,b))",
           "((((g,h),N),f),((d,e),c),(a,b))", "((((g,h),f),N),((d,e),c),(a,b))",
           "(((N,a),b),((d,e),c),((g,h),f))", "(((N,b),a),((d,e),c),((g,h),f))",
           "(((N,c),(d,e)),((g,h),f),(a,b))", "(((N,f),(g,h)),((d,e),c),(a,b))",
           "(((a,b),N),((d,e),c),((g,h),f))",
       }},
      {"((a,b),(c,d));",
       {
           "(((N,a),b),(c,d))", "(((N,b),a),(c,d))",
           "(((N,c),d),(a,b))", "(((N,d),c),(a,b))",
           "(((a,b),N),(c,d))", "(((c,d),N),(a,b))",
       }},
  };
  for (const auto &c : cases) {
    const std::string text = TreeTools::AddNewOTUCommand("N", c.tree);
    std::vector<std::string> got;
    std::size_t from = 0;
    for (std::size_t end; from < text.size(); from = end + 2) {
      end = text.find("\r\n", from);
      if (end == std::string::npos)
        end = text.size();
      const std::string one = text.substr(from, end - from);
      ASSERT_EQ(one.back(), ';') << one;
      std::size_t p = 0;
      got.push_back(CanonicalTopology(one, p));
    }
    std::sort(got.begin(), got.end());
    std::vector<std::string> want = c.ape;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want) << c.tree << "\n" << text;
  }
}
