// Tip dating gives a rate only where the distances show the sampling dates:
// the matrices of tests/data/clock/tipdate_signal.txt (made by
// make_tipdate_signal.py, with an independent root-to-tip regression by
// numpy and scipy.stats.linregress for each).
#include "clock/TipDating.h"

#include "ClockTestSupport.h"
#include "trees/TreePlotPort.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace ClockCommon;

namespace {

struct SignalCase {
  std::string name, sTree;
  ClockDataSet data;
  std::vector<double> dates, D;
  double rttSlope = 0, rttP = 0, rttR2 = 0;
  double t = 0, p = 0;
  std::int32_t df = 0;
  bool bRate = false;
};

std::vector<SignalCase> SignalCases() {
  std::vector<SignalCase> out;
  for (const auto &row : ClockTest::Rows("tipdate_signal.txt")) {
    const std::string &key = row[0];
    if (key == "case") {
      out.emplace_back();
      out.back().name = row[1];
      const int n = std::stoi(row[2]);
      for (int i = 1; i <= n; ++i)
        out.back().data.sSeqName.push_back("T" + std::to_string(i));
      out.back().data.lNumSeq = n;
      continue;
    }
    SignalCase &c = out.back();
    auto numbers = [&](std::vector<double> &v) {
      for (std::size_t k = 1; k < row.size(); ++k)
        v.push_back(std::stod(row[k]));
    };
    if (key == "tree") {
      c.sTree = row[1];
      CodeNames(c.sTree, c.data.sSeqName);
    } else if (key == "dates") {
      numbers(c.dates);
    } else if (key == "dist") {
      numbers(c.D);
    } else if (key == "rtt") {
      c.rttSlope = std::stod(row[1]);
      c.rttP = std::stod(row[2]);
      c.rttR2 = std::stod(row[3]);
    } else if (key == "signal") {
      c.t = std::stod(row[1]);
      c.df = std::stoi(row[2]);
      c.p = std::stod(row[3]);
    } else if (key == "expect") {
      c.bRate = row[1] == "rate";
    }
  }
  return out;
}

TipDating::Problem ProblemOf(const SignalCase &c) {
  TipDating::Problem p;
  p.n = c.data.lNumSeq;
  p.sTree = c.sTree;
  p.sNameBlock = NameBlock(p.n);
  double dMax = 0;
  TipDating::TipAges(c.dates, p.dTipAge, dMax);
  return p;
}

} // namespace

// The test of the temporal signal against its own computation in numpy: t,
// its degrees of freedom and the one-sided P (on trees with a polytomy,
// bifurcating trees, 8 to 40 tips).
TEST(TipDatingSignal, TheTestOfTheSignalMatchesItsIndependentComputation) {
  const std::vector<SignalCase> cases = SignalCases();
  ASSERT_EQ(cases.size(), 12u);
  for (const SignalCase &c : cases) {
    SCOPED_TRACE(c.name);
    const TipDating::Signal s = TipDating::TemporalSignal(ProblemOf(c), c.D);
    ASSERT_TRUE(s.bComputed);
    EXPECT_NEAR(s.dT, c.t, 1e-6 * std::max(1.0, std::fabs(c.t)));
    EXPECT_EQ(s.iDf, c.df);
    EXPECT_NEAR(s.dP, c.p, 1e-8);
    // The independent root-to-tip regression leans the same way.
    EXPECT_EQ(s.dT > 0, c.rttSlope > 0);
  }
}

// Distances of a clock tree with noise of 1e-9 to 1e-2 (relative) and
// random sampling dates, and a tree with its dates reversed: the
// independent regression finds no positive slope, or none it can tell from
// chance (two-sided p 0.3 to 0.7). The search had printed a rate there (r =
// 2.76293E-11 with the root five billion years back, a rate with a root
// dated after three of the samples); every engine now says in words why
// there is none, with the figures of the test, and gives no rate, tree or
// root; a data set of several is listed and left out.
TEST(TipDatingSignal, DistancesWithoutASignOfTheDatesGiveNoRate) {
  TreePlotPort::ScopedRecordingPort port;
  std::map<TipDating::NoRate, int> seen;
  for (const SignalCase &c : SignalCases()) {
    if (c.bRate)
      continue;
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.rttSlope <= 0 || c.rttP >= 0.3) << "the fixture must hold no sign of the dates";
    const TipDating::Search s = TipDating::SearchRate(ProblemOf(c), c.D);
    EXPECT_FALSE(s.Usable());
    ++seen[s.why];
    std::string sOut, sErr;
    const std::size_t plotted = port->trees2.size();
    ASSERT_TRUE(TipDating::TipDatingLSOnMat(c.sTree, c.D, c.data, c.dates, 0, sOut, sErr)) << sErr;
    EXPECT_NE(sOut.find(TipDating::NoRateText(s.why)), std::string::npos) << sOut;
    EXPECT_NE(sOut.find("(Regression of the distances on the ages of the samples within the nodes of the tree: t = "),
              std::string::npos)
        << sOut;
    for (const char *absent : {"r = ", "RSS", "Dated tree", "Date of the root"})
      EXPECT_EQ(sOut.find(absent), std::string::npos) << absent << "\n" << sOut;
    EXPECT_EQ(port->trees2.size(), plotted);
    EXPECT_FALSE(TipDating::TipDatingMultDistMat(c.sTree, {c.D, c.D}, c.data, c.dates, 0, sOut, sErr, nullptr));
    EXPECT_EQ(sErr.rfind("None of the 2 data sets could be dated.", 0), 0u) << sErr;
    EXPECT_NE(sErr.find("  Data set 2: " + TipDating::NoRateShort(s.why)), std::string::npos) << sErr;
  }
  // Both reasons occur: a slope against the dates, and one too weak to tell.
  EXPECT_GT(seen[TipDating::NoRate::kNoMinimum], 0);
  EXPECT_GT(seen[TipDating::NoRate::kNoSignal], 0);
}

// A weak but real sign of the dates (root-to-tip R squared 0.05 to 0.3 on
// 16 to 40 tips, tips with rates of their own) keeps its rate, its dated
// tree and the figures of the test; the root lies before the earliest
// sample.
TEST(TipDatingSignal, AWeakButRealSignalKeepsItsRate) {
  TreePlotPort::ScopedRecordingPort port;
  int nWeak = 0;
  for (const SignalCase &c : SignalCases()) {
    if (!c.bRate)
      continue;
    ++nWeak;
    SCOPED_TRACE(c.name);
    ASSERT_GT(c.rttSlope, 0);
    ASSERT_GE(c.rttR2, 0.05);
    ASSERT_LE(c.rttR2, 0.3);
    std::string sOut, sErr;
    ASSERT_TRUE(TipDating::TipDatingLSOnMat(c.sTree, c.D, c.data, c.dates, 0, sOut, sErr)) << sErr;
    const std::size_t r = sOut.find("\r\nr = ");
    ASSERT_NE(r, std::string::npos) << sOut;
    EXPECT_GT(std::stod(sOut.substr(r + 6)), 0) << sOut;
    const std::size_t root = sOut.find("Date of the root: ");
    ASSERT_NE(root, std::string::npos) << sOut;
    EXPECT_LT(std::stod(sOut.substr(root + 18)), *std::min_element(c.dates.begin(), c.dates.end())) << sOut;
    EXPECT_NE(sOut.find("Temporal signal (regression of the distances on the ages of the samples within the nodes of "
                        "the tree): t = "),
              std::string::npos)
        << sOut;
  }
  EXPECT_EQ(nWeak, 3);
}

// Samples that differ in date only between the two sides of the root leave
// the rate to the root's height: any rate fits alike, with distances that
// are no exact clock tree (noise) as much as with exact ones. Said in words,
// with no rate.
TEST(TipDatingSignal, DatesThatDifferOnlyAcrossTheRootTellNoRate) {
  TreePlotPort::ScopedRecordingPort port;
  ClockDataSet data;
  data.sSeqName = {"A", "B", "C", "D", "E", "F", "G", "H"};
  data.lNumSeq = 8;
  const std::vector<double> dates = {2000, 2000, 2000, 2000, 2010, 2010, 2010, 2010};
  std::vector<double> D;
  for (int i = 1; i < 8; ++i)
    for (int j = 0; j < i; ++j) {
      const double h = i / 4 != j / 4 ? 0.25 : i / 2 != j / 2 ? 0.15 : 0.05;
      D.push_back(2 * h * (1 + 0.01 * ((i * 5 + j * 3) % 7 - 3)));
    }
  std::string sTree = "(((A,B),(C,D)),((E,F),(G,H)));";
  CodeNames(sTree, data.sSeqName);
  std::string sOut, sErr;
  ASSERT_TRUE(TipDating::TipDatingLSOnMat(sTree, D, data, dates, 0, sOut, sErr)) << sErr;
  EXPECT_NE(sOut.find(TipDating::NoRateText(TipDating::NoRate::kNoSpread)), std::string::npos) << sOut;
  EXPECT_EQ(sOut.find("r = "), std::string::npos) << sOut;
}
