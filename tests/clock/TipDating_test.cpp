// Tip dating and the sampling dates read from sequence names.
#include "clock/TipDating.h"
#include "clock/mCalendar.h"

#include "ClockTestSupport.h"
#include "platform/Random.h"
#include "trees/TreePlotPort.h"

#include <gtest/gtest.h>

using namespace ClockCommon;

TEST(SamplingDates, DayOfYearAndDecimalDates) {
  struct Case {
    int d, m, y, doy;
  } cases[] = {{1, 1, 1990, 1}, {1, 2, 1990, 32}, {15, 6, 1989, 166}, {31, 12, 1999, 365}, {31, 12, 2000, 366},
               {29, 2, 2000, 60}, {29, 2, 1900, 0},  {31, 4, 2001, 0},   {1, 13, 2001, 0},    {0, 5, 2001, 0}};
  for (const Case &c : cases)
    EXPECT_EQ(mCalendar::DayOfYear(c.d, c.m, c.y), c.doy) << c.d << "/" << c.m << "/" << c.y;
  double v = 0;
  ASSERT_TRUE(mCalendar::DecimalDate(31, 12, 2000, v));
  EXPECT_LT(v, 2001.0); // a date stays inside its own year
  EXPECT_GT(v, 2000.99);
  ASSERT_TRUE(mCalendar::DecimalDate(1, 1, 1990, v));
  EXPECT_GT(v, 1990.0);
  EXPECT_LT(v, 1990.003);
}

TEST(SamplingDates, NamesInEveryForm) {
  int asked = 0;
  auto yes = [&] {
    ++asked;
    return true;
  };
  std::vector<double> d;
  std::string msg;
  ASSERT_TRUE(mCalendar::TipDatesFromNames(
      {"A@1989", "B/1989.5", "x@y@2001", "KX12.CN.09.ORF1", "KX12.CN.1989.ORF1", "KX12.CN.30.ORF1", "2005.ABC",
       "C@15061989"},
      d, msg, yes))
      << msg;
  EXPECT_EQ(asked, 1);
  const double expect[] = {1989, 1989.5, 2001, 2009, 1989, 1930, 2005};
  for (int i = 0; i < 7; ++i)
    EXPECT_DOUBLE_EQ(d[static_cast<std::size_t>(i)], expect[i]) << i;
  EXPECT_NEAR(d[7], 1989 + 165.5 / 365, 1e-9);
}

TEST(SamplingDates, RefusedNamesNameTheSequence) {
  struct Case {
    std::vector<std::string> names;
    bool bYes;
    const char *which;
  } cases[] = {
      {{"A@1990", "A/B@1990/x"}, true, "Sequence 2 "},
      {{"A@89"}, true, "Sequence 1 "},          // two-digit years only in the dot form
      {{"A@31041990"}, true, "Sequence 1 "},    // 31 April
      {{"A@1990", "NoDate"}, true, "Sequence 2 "},
      {{"A.CN.09.x"}, false, "Sequence 1 "},    // the user said No
  };
  for (const Case &c : cases) {
    std::vector<double> d;
    std::string msg;
    EXPECT_FALSE(mCalendar::TipDatesFromNames(c.names, d, msg, [&] { return c.bYes; }));
    EXPECT_EQ(msg.rfind(c.which, 0), 0u) << msg;
  }
}

namespace {

struct TipData {
  ClockDataSet data;
  std::vector<double> D, dates;
  std::string sTree;
};

TipData Fixture() {
  TipData t;
  t.data.sSeqName = {"A@2000", "B@2005", "C@2010", "D@2015", "E@2020"};
  t.data.lNumSeq = 5;
  t.dates = {2000, 2005, 2010, 2015, 2020};
  for (const auto &row : ClockTest::Rows("tipdates.txt"))
    if (row[0] == "dist")
      for (std::size_t k = 1; k < row.size(); ++k)
        t.D.push_back(std::stod(row[k]));
  t.sTree = "((A@2000,B@2005),(C@2010,(D@2015,E@2020)));";
  CodeNames(t.sTree, t.data.sSeqName);
  return t;
}

double FixtureValue(const char *key) {
  for (const auto &row : ClockTest::Rows("tipdates.txt"))
    if (row[0] == key)
      return std::stod(row[1]);
  return 0;
}

} // namespace

TEST(TipDatingCore, RateMatchesTheRootToTipRegression) {
  const TipData t = Fixture();
  ASSERT_EQ(t.D.size(), 10u);
  TipDating::Problem p;
  p.n = 5;
  p.sTree = t.sTree;
  p.sNameBlock = NameBlock(5);
  double dMax = 0;
  TipDating::TipAges(t.dates, p.dTipAge, dMax);
  const TipDating::Search s = TipDating::SearchRate(p, t.D);
  EXPECT_TRUE(s.bConverged);
  EXPECT_NEAR(s.dRate, FixtureValue("rate"), 2e-6);
  EXPECT_NEAR(s.dSS, 0, 1e-10);
}

TEST(TipDatingEngines, OneMatrixReportAndDates) {
  TreePlotPort::ScopedRecordingPort port;
  const TipData t = Fixture();
  std::string sOut, sErr;
  ASSERT_TRUE(TipDating::TipDatingLSOnMat(t.sTree, t.D, t.data, t.dates, 0, sOut, sErr));
  // Node dates 1980, 1960 and 2000, and the root's 1950 on a line of its
  // own (the tree text has no place for it); each tip's branch ends at its
  // own sampling date.
  auto after = [&](const std::string &s) { return std::stod(sOut.substr(sOut.find(s) + s.size())); };
  EXPECT_NEAR(after("(A@2000:"), 20, 1e-3) << sOut;
  EXPECT_NEAR(after("E@2020:"), 20, 1e-3) << sOut;
  EXPECT_NEAR(after("):[1980.000]"), 30, 1e-3) << sOut;
  EXPECT_NEAR(after("):[2000.000]"), 40, 1e-3) << sOut;
  EXPECT_NEAR(after("):[1960.000]"), 10, 1e-3) << sOut;
  EXPECT_NE(sOut.find(";\r\nDate of the root: 1950.000\r\nr = 1.00000E-02\r\n"), std::string::npos) << sOut;
  EXPECT_EQ(sOut.find("Note:"), std::string::npos);
  ASSERT_EQ(port->trees2.size(), 1u);
}

// The rate is found to six digits and printed with all six: a rate of
// 0.0045 (the fixture's distances times 0.45) as 4.50000E-03, not 0.004500
// (four digits); a rate of 1 or more in its fixed form. The dates do not
// change with the unit of the distances.
TEST(TipDatingEngines, TheRateKeepsItsSixDigits) {
  TreePlotPort::ScopedRecordingPort port;
  const TipData t = Fixture();
  const struct {
    double factor;
    const char *rate;
  } cases[] = {{0.45, "r = 4.50000E-03\r\n"}, {123.4, "r = 1.234000\r\n"}};
  for (const auto &c : cases) {
    std::vector<double> D = t.D;
    for (double &v : D)
      v *= c.factor;
    std::string sOut, sErr;
    ASSERT_TRUE(TipDating::TipDatingLSOnMat(t.sTree, D, t.data, t.dates, 0, sOut, sErr));
    EXPECT_NE(sOut.find(c.rate), std::string::npos) << sOut;
    EXPECT_NE(sOut.find("Date of the root: 1950.000\r\n"), std::string::npos) << sOut;
  }
}

// No spread of the sampling dates, or of the distances, tells no rate: at
// every rate the clock tree fits them alike, and the search had printed an
// arbitrary rate (942.142391 for samples all of 2000, every node dated
// 2000.000). Every engine says why in words and reports no rate, no RSS and
// no tree; a data set of several whose distances tell no rate is listed and
// left out.
TEST(TipDatingEngines, DatesOrDistancesWithoutSpreadGiveNoRate) {
  TreePlotPort::ScopedRecordingPort port;
  const TipData t = Fixture();
  const std::vector<double> sameDates(5, 2000.0);
  for (int road = 0; road < 4; ++road) {
    SCOPED_TRACE(road);
    std::string sOut = "kept", sErr;
    ClockDataSet seqs = t.data;
    seqs.vSeqByte = ClockTest::EvolvedFive(60, 0.05);
    seqs.lSeqLen = 60;
    DistChoiceData dist;
    dist.iDist = 2;
    dist.sDist = "JC69";
    const bool ok = road == 0   ? TipDating::TipDatingLSOnMat(t.sTree, t.D, t.data, sameDates, 0, sOut, sErr)
                    : road == 1 ? TipDating::TipDatingLSOnSeq(kNuc, dist, t.sTree, seqs, sameDates, 0, sOut, sErr,
                                                              nullptr)
                    : road == 2 ? TipDating::TipDatingMultDistMat(t.sTree, {t.D, t.D}, t.data, sameDates, 0, sOut,
                                                                  sErr, nullptr)
                                : TipDating::TipDatingLSMult(1, 2, kNuc, dist, t.sTree, seqs, sameDates, 0, sOut,
                                                             sErr, nullptr);
    EXPECT_FALSE(ok);
    EXPECT_EQ(sOut, "kept");
    EXPECT_EQ(sErr.rfind("Every sequence was sampled at the same date (2000). Tip dating needs samples taken at two "
                         "or more dates",
                         0),
              0u)
        << sErr;
  }
  EXPECT_EQ(TipDating::DatesProblem(t.dates), "");

  const struct {
    double value;
    const char *why;
  } flat[] = {{0, "Every distance between the sequences is 0: with no differences there is no substitution rate"},
              {0.25, "Every distance between the sequences is the same (0.25): distances that do not grow"}};
  for (const auto &c : flat) {
    SCOPED_TRACE(c.value);
    const std::vector<double> D(t.D.size(), c.value);
    std::string sOut, sErr;
    const std::size_t plotted = port->trees2.size();
    ASSERT_TRUE(TipDating::TipDatingLSOnMat(t.sTree, D, t.data, t.dates, 0, sOut, sErr)) << sErr;
    EXPECT_EQ(port->trees2.size(), plotted);
    EXPECT_NE(sOut.find(c.why), std::string::npos) << sOut;
    for (const char *absent : {"r = ", "RSS", "Dated tree", "Date of the root"})
      EXPECT_EQ(sOut.find(absent), std::string::npos) << absent << "\n" << sOut;
    ASSERT_TRUE(TipDating::TipDatingMultDistMat(t.sTree, {t.D, D, t.D}, t.data, t.dates, 0, sOut, sErr, nullptr))
        << sErr;
    EXPECT_NE(sOut.find("  Data set 2: every distance is "), std::string::npos) << sOut;
    EXPECT_NE(sOut.find("Mean r = "), std::string::npos) << sOut;
    EXPECT_FALSE(TipDating::TipDatingMultDistMat(t.sTree, {D, D}, t.data, t.dates, 0, sOut, sErr, nullptr));
    EXPECT_EQ(sErr.rfind("None of the 2 data sets could be dated.", 0), 0u) << sErr;
  }
  // Identical sequences: distances all 0.
  ClockDataSet same = t.data;
  same.vSeqByte.assign(5, ClockTest::EvolvedFive(60, 0.05)[0]);
  same.lSeqLen = 60;
  DistChoiceData dist;
  dist.iDist = 2;
  dist.sDist = "JC69";
  std::string sOut, sErr;
  ASSERT_TRUE(TipDating::TipDatingLSOnSeq(kNuc, dist, t.sTree, same, t.dates, 0, sOut, sErr, nullptr)) << sErr;
  EXPECT_NE(sOut.find("Every distance between the sequences is 0"), std::string::npos) << sOut;
  EXPECT_EQ(sOut.find("r = "), std::string::npos) << sOut;
  EXPECT_NE(sOut.find("References:"), std::string::npos) << sOut;
}

namespace {

// Distances of a clock tree of tips all sampled at one date: twice the
// height of each pair's most recent common ancestor, packed (1,0), (2,0),
// (2,1) ... in the order of the names.
std::vector<double> Ultrametric(std::int32_t n, double (*height)(int, int)) {
  std::vector<double> D;
  for (int i = 1; i < n; ++i)
    for (int j = 0; j < i; ++j)
      D.push_back(2 * height(j, i));
  return D;
}

// (((A,B),(C,D)),((E,F),(G,H))): cherries at 0.05, 0.07, 0.04 and 0.06,
// the two halves at 0.15 and 0.13, the root at 0.25.
double Height8(int i, int j) {
  if (i / 4 != j / 4)
    return 0.25;
  if (i / 2 != j / 2)
    return i < 4 ? 0.15 : 0.13;
  static const double cherry[] = {0.05, 0.07, 0.04, 0.06};
  return cherry[i / 2];
}

} // namespace

// Distances that carry no sign of the sampling dates tell no rate: those
// that fit a clock tree exactly as they are leave the criterion SS / r^2
// no lower anywhere than as the rate falls to 0 (the search had printed
// r = 3.00000E-11 and "Date of the root: -4999997996.000"), and dates
// written against the distances (these shrink with later sampling) leave
// it falling without end as the rate grows (r = 1926520.57 per year). Each
// is said in words, with no rate, tree or root; a data set of several that
// tells no rate is listed and left out. (The criterion of each case, by a
// constrained least-squares fit in scipy: flat or rising from its value as
// r falls to 0 for the first three, falling to that of the ages alone as r
// grows for the last.)
TEST(TipDatingEngines, DistancesThatTellNoRateAreSaidInWords) {
  TreePlotPort::ScopedRecordingPort port;
  const std::string kClock = "The distances fit a clock tree exactly as they are, as if every sequence had been "
                             "sampled at the same date: they show no sign of the sampling dates";
  const std::string kNoMin = "No positive substitution rate fits these distances and sampling dates: the fit only "
                             "improves as the rate grows without bound";
  const TipData fx = Fixture();
  const struct {
    const char *what;
    std::vector<std::string> names;
    std::vector<double> dates, D;
    std::string sTree;
    const std::string &why;
  } cases[] = {
      {"four OTUs", {"A", "B", "C", "D"}, {2000, 2010, 2005, 2001}, {0.10, 0.30, 0.30, 0.30, 0.30, 0.12},
       "((A,B),(C,D));", kClock},
      {"two dates",
       {"A", "B", "C", "D", "E", "F", "G", "H"},
       {2000, 2000, 2000, 2000, 2010, 2010, 2010, 2010},
       Ultrametric(8, Height8),
       "(((A,B),(C,D)),((E,F),(G,H)));",
       kClock},
      {"a tip of a third date",
       {"A", "B", "C", "D", "E", "F", "G", "H"},
       {2000, 2000, 2005, 2000, 2010, 2010, 2010, 2010},
       Ultrametric(8, Height8),
       "(((A,B),(C,D)),((E,F),(G,H)));",
       kClock},
      // B and D, sampled ten years before A and C, lie 0.1 further from
      // every other sequence: the distances shrink with later sampling.
      {"dates in reverse", {"A", "B", "C", "D"}, {2010, 2000, 2010, 2000}, {0.3, 1.0, 1.1, 1.1, 1.2, 0.3},
       "((A,B),(C,D));", kNoMin},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    ClockDataSet data;
    data.sSeqName = c.names;
    data.lNumSeq = static_cast<std::int32_t>(c.names.size());
    std::string sTree = c.sTree;
    CodeNames(sTree, data.sSeqName);
    std::string sOut, sErr;
    const std::size_t plotted = port->trees2.size();
    ASSERT_TRUE(TipDating::TipDatingLSOnMat(sTree, c.D, data, c.dates, 0, sOut, sErr)) << sErr;
    EXPECT_NE(sOut.find(c.why), std::string::npos) << sOut;
    for (const char *absent : {"r = ", "RSS", "Dated tree", "Date of the root"})
      EXPECT_EQ(sOut.find(absent), std::string::npos) << absent << "\n" << sOut;
    EXPECT_EQ(port->trees2.size(), plotted);
    ASSERT_FALSE(TipDating::TipDatingMultDistMat(sTree, {c.D, c.D}, data, c.dates, 0, sOut, sErr, nullptr));
    EXPECT_EQ(sErr.rfind("None of the 2 data sets could be dated.", 0), 0u) << sErr;
  }
  // Among sets that tell a rate, one that does not is left out by name.
  std::vector<double> clock5;
  for (int i = 1; i < 5; ++i)
    for (int j = 0; j < i; ++j)
      clock5.push_back(i >= 2 && j >= 2 ? (i == 2 || j == 2 ? 0.6 : 0.3) : (i == 1 && j == 0 ? 0.4 : 1.0));
  std::string sOut, sErr;
  ASSERT_TRUE(TipDating::TipDatingMultDistMat(fx.sTree, {fx.D, clock5, fx.D}, fx.data, fx.dates, 0, sOut, sErr,
                                              nullptr))
      << sErr;
  EXPECT_NE(sOut.find("  Data set 2: the distances fit a clock tree as they are (no rate)"), std::string::npos)
      << sOut;
  EXPECT_NE(sOut.find("Mean r = "), std::string::npos) << sOut;
}

TEST(TipDatingEngines, SeveralMatricesGiveStandardDeviations) {
  TreePlotPort::ScopedRecordingPort port;
  TipData t = Fixture();
  std::vector<double> D2 = t.D;
  for (double &v : D2)
    v *= 1.1;
  std::string sOut, sErr;
  ASSERT_TRUE(TipDating::TipDatingMultDistMat(t.sTree, {t.D, t.D, D2}, t.data, t.dates, 0, sOut, sErr, nullptr));
  EXPECT_NE(sOut.find("Number of distance matrices: 3"), std::string::npos);
  EXPECT_NE(sOut.find("\xC2\xB1"), std::string::npos) << sOut;
  // Scaling the distances scales the rate but leaves every date alone:
  // its SD is only the search's tolerance, shown as what it is, not 0.00;
  // the rate's SD (R: sd(c(1, 1, 1.1)) * 0.01 = 0.000577350) not as 0.0006.
  EXPECT_NE(sOut.find("[1980.00\xC2\xB1"), std::string::npos) << sOut;
  const std::size_t sd = sOut.find("[1980.00\xC2\xB1") + 10;
  EXPECT_LT(std::stod(sOut.substr(sd)), 1e-4) << sOut;
  EXPECT_GT(std::stod(sOut.substr(sd)), 0) << sOut;
  EXPECT_NE(sOut.find("Std r = 5.7735"), std::string::npos) << sOut;
  // The root's date and its SD follow the tree.
  EXPECT_NE(sOut.find(";\r\nDate of the root (with its standard deviation): 1950.00\xC2\xB1"), std::string::npos)
      << sOut;
}

TEST(TipDatingEngines, ResampledSequencesWithGTRGiveAMeanRate) {
  TreePlotPort::ScopedRecordingPort port;
  ClockDataSet data;
  data.sSeqName = {"A@2000", "B@2005", "C@2010", "D@2015", "E@2020"};
  data.lNumSeq = 5;
  data.lSeqLen = 400;
  // The later samples' branches grow by 2 units (0.08 per site) every five
  // years: on 400 sites a clear sign of the dates (a quarter of that growth
  // is lost in the sampling noise of the distances, which then tell no
  // rate).
  data.vSeqByte = ClockTest::EvolvedFive(400, 0.04, false, {0, 2, 4, 6, 8});
  const std::vector<double> dates = {2000, 2005, 2010, 2015, 2020};
  std::string sTree = "((A@2000,B@2005),(C@2010,(D@2015,E@2020)));";
  CodeNames(sTree, data.sSeqName);
  DistChoiceData dist;
  dist.iDist = 7;
  dist.sDist = "GTR";
  std::string sOne, sErr;
  ASSERT_TRUE(TipDating::TipDatingLSOnSeq(kNuc, dist, sTree, data, dates, 0, sOne, sErr, nullptr)) << sErr;
  const double r = std::stod(sOne.substr(sOne.find("\r\nr = ") + 6));
  EXPECT_GT(r, 0) << sOne;
  Random::Seed(7);
  std::string sOut;
  ASSERT_TRUE(TipDating::TipDatingLSMult(1, 4, kNuc, dist, sTree, data, dates, 0, sOut, sErr, nullptr)) << sErr;
  EXPECT_NE(sOut.find("Bootstrapping 4 times."), std::string::npos);
  EXPECT_GT(std::stod(sOut.substr(sOut.find("Mean r = ") + 9)), 0) << sOut;
  EXPECT_NE(sOut.find("\xC2\xB1"), std::string::npos) << sOut;
}

// A branch of a dated tree is negative when its text shows it so, and, for
// a tree dated by a rate found to six digits, when it lies more than that
// tolerance of the tree's age below 0: a tip sampled at its parent's date
// (a branch of 0 years) came out as -0.00000027 years when the rate found
// was a hair too high, and was reported as a node dated after its sample.
TEST(TipDatingCore, NegativeBranchesBeyondTheSearchsTolerance) {
  const struct {
    double len, depth;
    bool neg;
  } cases[] = {{-2.7e-7, 50, false}, {-4e-4, 50, false}, {-6e-4, 50, true}, {-0.117, 50, true},
               {-0.4e-8, 0, false},  {-1e-8, 0, true},   {0, 50, false},     {-1e-8, 1e-6, true}};
  for (const auto &c : cases)
    EXPECT_EQ(PrintsNegative(c.len, c.depth), c.neg) << c.len << " " << c.depth;
}
