// The clock tests and the dating at a slow clock (about 1e-7 substitutions
// per site per year, distances of 1e-6): the same fits, trees and dates as
// at an ordinary rate, and every figure of the reports in its own value.
#include "clock/ClockLRT.h"
#include "clock/ClockLS.h"
#include "clock/DatingLS.h"
#include "clock/TipDating.h"
#include "clock/mCodRates.h"
#include "clock/mScaleDistMat.h"

#include "ClockTestSupport.h"
#include "TestSupport.h"
#include "trees/NHTreeRead.h"
#include "trees/TreePlotPort.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <random>

using namespace ClockCommon;

namespace {

// The figure after key in a report, as text up to the next blank or line end.
std::string FigureAfter(const std::string &s, const std::string &key) {
  const std::size_t at = s.find(key);
  EXPECT_NE(at, std::string::npos) << key << "\n" << s;
  if (at == std::string::npos)
    return "";
  const std::size_t from = at + key.size();
  return s.substr(from, s.find_first_of(" \r\n", from) - from);
}

std::vector<double> Times(std::vector<double> v, double f) {
  for (double &x : v)
    x *= f;
  return v;
}

// The clock-like five-tip data of tip dating (tests/data/clock/tipdates.txt,
// R ape rtt) with every distance times 1e-5: a rate of 1e-7 per year.
struct SlowTips {
  ClockDataSet data;
  std::vector<double> D, dates{2000, 2005, 2010, 2015, 2020};
  double rate = 0;
  std::string tree = "((A@2000,B@2005),(C@2010,(D@2015,E@2020)));";
  SlowTips() {
    data.sSeqName = {"A@2000", "B@2005", "C@2010", "D@2015", "E@2020"};
    data.lNumSeq = 5;
    for (const auto &row : ClockTest::Rows("tipdates.txt")) {
      if (row[0] == "dist")
        for (std::size_t k = 1; k < row.size(); ++k)
          D.push_back(std::stod(row[k]) * 1e-5);
      if (row[0] == "rate")
        rate = std::stod(row[1]) * 1e-5;
    }
    CodeNames(tree, data.sSeqName);
  }
};

// ((a,b),c) with its root calibrated at 10, and a clock-like matrix of it
// at r substitutions per million years (2 r t: (a,b) 2.5, the root 10).
struct CalibratedABC {
  std::unique_ptr<MyNode> root;
  DatingLS::CalibTree t;
  ClockDataSet data;
  CalibratedABC() {
    std::string err;
    EXPECT_TRUE(NHTreeRead::ReadNHTree("((a,b),c);", root, false, err)) << err;
    root->Dist2Tip = 10;
    t.root = root.get();
    t.CalibIndex = {root->Index};
    t.sRootedTree = "((a,b),c);";
    data.sSeqName = {"a", "b", "c"};
    data.lNumSeq = 3;
    CodeNames(t.sRootedTree, data.sSeqName);
  }
  static std::vector<double> Matrix(double r) { return {2 * r * 2.5, 2 * r * 10, 2 * r * 10}; }
};

// The values of a fixture row: "key v1 v2 ..." as numbers.
std::vector<double> FixtureRow(const std::string &sFile, const std::string &key) {
  std::vector<double> v;
  for (const auto &row : ClockTest::Rows(sFile))
    if (row[0] == key)
      for (std::size_t k = 1; k < row.size(); ++k)
        v.push_back(std::stod(row[k]));
  EXPECT_FALSE(v.empty()) << key;
  return v;
}

// The six tips of tests/data/clock/tipdate_scales.txt: a clock-like tree at
// 0.01 per year with its root in 1970, F sampled at its parent's date.
struct ScaleTips {
  ClockDataSet data;
  std::vector<double> dates{1980, 1990, 2000, 2010, 2020, 1990};
  std::string tree = "((A@1980,B@1990),((C@2000,F@1990),(D@2010,E@2020)));";
  ScaleTips() {
    data.sSeqName = {"A@1980", "B@1990", "C@2000", "D@2010", "E@2020", "F@1990"};
    data.lNumSeq = 6;
    CodeNames(tree, data.sSeqName);
  }
};

// The node dates of a dated tree text, in the order of their ")" :[date].
std::vector<double> NodeDates(const std::string &sTree) {
  std::vector<double> v;
  for (std::size_t at = sTree.find("):["); at != std::string::npos; at = sTree.find("):[", at + 1))
    v.push_back(std::stod(sTree.substr(at + 3)));
  return v;
}

// The shallow tree of tests/data/clock/lsfit_shallow.txt: 12 OTUs, 20,000
// sites, depth 1e-4.
struct Shallow {
  ClockDataSet data;
  std::vector<double> D;
  std::string rooted, unrooted;
  double rssNoClock = 0, rssClock = 0, twoDelta = 0;
  Shallow() {
    for (int i = 0; i < 12; ++i)
      data.sSeqName.push_back((i < 10 ? "T0" : "T") + std::to_string(i));
    data.lNumSeq = 12;
    for (const auto &row : ClockTest::Rows("lsfit_shallow.txt")) {
      if (row[0] == "rooted")
        rooted = row[1];
      if (row[0] == "unrooted")
        unrooted = row[1];
    }
    CodeNames(rooted, data.sSeqName);
    CodeNames(unrooted, data.sSeqName);
    D = FixtureRow("lsfit_shallow.txt", "dist");
    rssNoClock = FixtureRow("lsfit_shallow.txt", "rss_noclock")[0];
    rssClock = FixtureRow("lsfit_shallow.txt", "rss_clock")[0];
    twoDelta = FixtureRow("lsfit_shallow.txt", "twodelta")[0];
  }
};

// The figure in a result-block row of the clock test ("Yes " or "No ").
double ResultRSS(const std::string &sOut, const std::string &row) {
  const std::size_t at = sOut.find("\n" + row);
  EXPECT_NE(at, std::string::npos) << row << sOut;
  return at == std::string::npos ? -1 : std::stod(TestSupport::Words(sOut.substr(at))[1]);
}

} // namespace

// PHYLIP's fits of its example matrix (fitch and kitsch with user trees,
// tests/data/clock/phylip_userfits.txt) hold for the matrix times 1e-6:
// the sums of squares weighted by 1/d^P times 1e-6^(2-P), the clock tree's
// heights and the tree length times 1e-6, to PHYLIP's printed digits. The
// library writes 8 decimals and takes distances below 1e-7 as 1e-7, so
// fitted directly such a matrix came back as trees of one or two digits.
TEST(SlowClockFits, PhylipFitsOfAMatrixTimesAMillionth) {
  const ClockTest::PhylipExample x = ClockTest::ReadPhylipExample();
  const std::vector<double> slow = Times(x.D, 1e-6);
  const std::int32_t n = x.data.lNumSeq;
  const std::vector<std::string> &names = x.data.sSeqName;
  const std::string block = NameBlock(n);
  for (const auto &row : ClockTest::Rows("phylip_userfits.txt")) {
    SCOPED_TRACE(row[0] + " P=" + row[1]);
    const double P = std::stod(row[1]), SS = std::stod(row[2]) * std::pow(1e-6, 2 - P);
    const bool bFitch = row[0] == "fitch";
    const LSFit f =
        bFitch ? FitNoClock(slow, n, block, x.sUnrooted, false, P, true) : FitClock(slow, n, block, x.sRooted, false, P, true);
    EXPECT_NEAR(f.dRSS, SS, (bFitch ? 6e-5 : 6e-4) * std::pow(1e-6, 2 - P));
    std::string ours = f.sTree;
    DecodeNames(ours, names);
    if (bFitch) {
      double len = 0; // PHYLIP's tree length: the sum of its lengths
      for (std::size_t p = row[3].find(':'); p != std::string::npos; p = row[3].find(':', p + 1))
        len += std::stod(row[3].substr(p + 1));
      EXPECT_NEAR(f.dTreeLen, len * 1e-6, 1e-4 * 1e-6) << ours;
      continue;
    }
    // The heights below the root, which kitsch pools (ClockLS_test).
    for (const char *tip : {"Gibbon", "Orang", "Gorilla", "Chimp", "Human"}) {
      const std::string key = std::string(tip) + ":";
      const double phylip = std::stod(row[3].substr(row[3].find(key) + key.size()));
      EXPECT_NEAR(std::stod(ours.substr(ours.find(key) + key.size())), phylip * 1e-6, 1e-4 * 1e-6)
          << tip << " " << ours;
    }
  }
}

// The clock test's report of that matrix: the sums of squares, the tree
// lengths and the matrix itself show their values (they read 0.000000,
// 0.00002 and 0.00000 or 0.00001), and the statistics, which do not depend
// on the scale, are those of the matrix itself.
TEST(SlowClockReports, DistanceClockTestShowsEveryFigure) {
  const ClockTest::PhylipExample x = ClockTest::ReadPhylipExample();
  const ClockLS::Options opt{x.sRooted, x.sUnrooted, false, 0};
  std::string sOne, sSlow, sErr;
  ASSERT_TRUE(ClockLS::ClockLSOnMat(x.data, x.D, opt, sOne, sErr));
  ASSERT_TRUE(ClockLS::ClockLSOnMat(x.data, Times(x.D, 1e-6), opt, sSlow, sErr));
  EXPECT_EQ(FigureAfter(sSlow, "TwoDeltaLnLRSS = "), FigureAfter(sOne, "TwoDeltaLnLRSS = "));
  // RSS of both models: PHYLIP's kitsch 0.148 (P 0) and fitch 0.06294, times 1e-12.
  for (const auto &[row, phylip, tol] : {std::tuple{"\nYes ", 0.148, 6e-4}, std::tuple{"\nNo ", 0.06294, 6e-5}}) {
    const std::vector<std::string> w = TestSupport::Words(sSlow.substr(sSlow.find(row)));
    EXPECT_GE(TestSupport::SignificantDigits(w[1]), 3) << row << w[1];
    EXPECT_NEAR(std::stod(w[1]), phylip * 1e-12, tol * 1e-12) << row << w[1];
  }
  for (std::size_t at = sSlow.find("Tree length = "), k = 0; at != std::string::npos;
       at = sSlow.find("Tree length = ", at + 1), ++k) {
    const std::string len = FigureAfter(sSlow.substr(at), "Tree length = ");
    const std::size_t one = sOne.find("Tree length = ", k == 0 ? 0 : sOne.find("Tree length = ") + 1);
    EXPECT_GE(TestSupport::SignificantDigits(len), 3) << len;
    EXPECT_NEAR(std::stod(len), std::stod(FigureAfter(sOne.substr(one), "Tree length = ")) * 1e-6, 1e-5 * 1e-6);
  }
  // The matrix with the digits of distance.data: Human-Chimp 0.2570,
  // Bovine-Gibbon 1.3472.
  const std::string matrix = sSlow.substr(sSlow.find(" Distance matrix used:"));
  EXPECT_NE(matrix.find(" 0.00000025700"), std::string::npos) << matrix;
  EXPECT_NE(matrix.find(" 0.00000134720"), std::string::npos) << matrix;
}

// The probabilities of the likelihood-ratio tests far in the tail: with
// four sequences DF is 2 and P = exp(-x/2); a ratio of 200 gives
// 3.72008E-44, which 1 - the lower tail made 0.0000.
TEST(SlowClockReports, LikelihoodRatioProbabilityFarInTheTail) {
  ClockLRT::Request r;
  r.sModel = "HKY85";
  r.sSeq.assign(4, "ACGT");
  const std::string s = ClockLRT::Report(r, "(a,b,c,d);\r\n((a,b),(c,d));", -1000, -1100);
  const std::vector<std::string> w = TestSupport::Words(s.substr(s.find("Prob.:")));
  ASSERT_GE(w.size(), 2u);
  EXPECT_NEAR(std::stod(w[1]), std::exp(-100.0), 1e-5 * std::exp(-100.0)) << w[1];
}

// Tip dating of the clock-like five-tip data (tests/data/clock/tipdates.txt,
// R ape rtt) with every distance times 1e-5: a rate of 1e-7 per year, the
// same node dates 1960, 1980 and 2000. The search's absolute tolerance of
// 1e-10 and the library's 8 decimals had put them days to months off, and
// the rate was printed as 0.000000.
TEST(SlowClockDating, TipDatesAtARateOfTenToTheMinusSeven) {
  TreePlotPort::ScopedRecordingPort port;
  const SlowTips x;
  std::string sOut, sErr;
  ASSERT_TRUE(TipDating::TipDatingLSOnMat(x.tree, x.D, x.data, x.dates, 0, sOut, sErr)) << sErr;
  for (const char *node : {"):[1980.000]", "):[2000.000]", "):[1960.000]"})
    EXPECT_NE(sOut.find(node), std::string::npos) << node << sOut;
  const std::string r = FigureAfter(sOut, "r = ");
  EXPECT_GE(TestSupport::SignificantDigits(r), 3) << r;
  EXPECT_NEAR(std::stod(r), x.rate, 2e-4 * x.rate) << r; // as at 0.01 per year (TipDating_test)
}

// Least-squares dating: a clock-like matrix of ((a,b),c) at 0.0045321
// substitutions per million years (2 r t: (a,b) 2.5, the calibrated root
// 10) gives that rate, which 4 decimals printed as 0.0045; at a millionth
// of it the soft calibration, which dates the library's clock tree, still
// gives (a,b) 2.5 million years and the rate times 1e-6.
TEST(SlowClockDating, CalibratedDatingRateInItsOwnValue) {
  TreePlotPort::ScopedRecordingPort port;
  const CalibratedABC c;
  const double r = 0.0045321;
  const std::vector<double> D = CalibratedABC::Matrix(r);
  for (const auto &[f, bSoft] : {std::pair{1.0, false}, std::pair{1e-6, true}}) {
    SCOPED_TRACE(f);
    DatingLS::Options opt;
    opt.bSoft = bSoft;
    std::string sOut, sErr;
    ASSERT_TRUE(DatingLS::DatingLSOnMat(c.t, Times(D, f), c.data, opt, sOut, sErr)) << sOut << sErr;
    const std::string got = FigureAfter(sOut, "\nr = ");
    EXPECT_GE(TestSupport::SignificantDigits(got), 3) << got;
    EXPECT_NEAR(std::stod(got), r * f, 1e-6 * r * f) << got;
    EXPECT_NE(sOut.find("):[2.500]"), std::string::npos) << sOut;
  }
}

// Several matrices at a slow clock: the standard deviation of the rates
// is their own (R: sd(c(1, 1, 1.1)) = 0.0577350269189626, sd(c(1, 1.2)) =
// 0.141421356237310, times the rates), not 0: a variance below 1e-12 was
// taken for no spread, and rates of 1e-7 have variances of 1e-17.
TEST(SlowClockDating, SeveralMatricesGiveTheRatesOwnStandardDeviation) {
  TreePlotPort::ScopedRecordingPort port;
  // Tip dating: the five tips at 1e-7 per year, the matrix times 1, 1 and 1.1.
  const SlowTips x;
  std::string sOut, sErr;
  ASSERT_TRUE(
      TipDating::TipDatingMultDistMat(x.tree, {x.D, x.D, Times(x.D, 1.1)}, x.data, x.dates, 0, sOut, sErr, nullptr))
      << sErr;
  std::string sd = FigureAfter(sOut, "Std r = ");
  EXPECT_GE(TestSupport::SignificantDigits(sd), 3) << sd;
  EXPECT_NEAR(std::stod(sd), 0.0577350269189626 * x.rate, 1e-3 * 0.0577350269189626 * x.rate) << sOut;

  // Calibrated dating: ((a,b),c) at 0.0045321 per million years times 1e-6
  // and 1.2e-6.
  const CalibratedABC c;
  const double r = 0.0045321e-6;
  DatingLS::Options opt;
  opt.bSoft = true;
  ASSERT_TRUE(DatingLS::DatingMultDistMat(c.t, {CalibratedABC::Matrix(r), CalibratedABC::Matrix(1.2 * r)}, c.data,
                                          opt, sOut, sErr, nullptr))
      << sErr;
  sd = FigureAfter(sOut, "Std r = ");
  EXPECT_GE(TestSupport::SignificantDigits(sd), 3) << sd;
  EXPECT_NEAR(std::stod(sd), 0.141421356237310 * r, 1e-5 * 0.141421356237310 * r) << sOut;
}

// The relative-rate test's probabilities in the tail: an ingroup sequence
// with 5 changes from the outgroup against one with 150 of 600 sites gives
// chi-squares of some hundreds; each row's P is the upper tail of its
// degrees of freedom at the printed chi-square, exp(-x/2) for 2 and
// erfc(sqrt(x/2)) for 1 (std::erfc, no routine of ours), not 0.00000.
TEST(SlowClockReports, RelativeRateProbabilitiesFarInTheTail) {
  std::mt19937_64 rng(7);
  std::string out(600, 'A'), in1, in2;
  for (char &c : out)
    c = "ACGT"[rng() % 4];
  in1 = in2 = out;
  for (int k = 0; k < 150; ++k) {
    std::string &s = k < 5 ? in1 : in2;
    const std::size_t at = (k * 4 + 1) % 600;
    s[at] = s[at] == 'A' ? 'G' : s[at] == 'G' ? 'A' : s[at] == 'C' ? 'T' : 'C';
    if (k >= 5 && k % 3 == 0)
      in2[(k * 4 + 2) % 600] = in2[(k * 4 + 2) % 600] == 'A' ? 'C' : 'A';
  }
  std::string sOut;
  mCodRates::RunRATest(600, "slow", in1, "fast", in2, "out", out, sOut, nullptr, false);
  int rows = 0;
  for (const auto &[label, df] : {std::pair{"Constrain alpha     1", 1}, std::pair{"Constrain beta      1", 1},
                                  std::pair{"Constrain both      2", 2}}) {
    const std::vector<std::string> w = TestSupport::Words(sOut.substr(sOut.find(label) + 21));
    ASSERT_GE(w.size(), 2u) << label;
    const double x = std::stod(w[0]), p = std::stod(w[1]);
    const double want = df == 2 ? std::exp(-x / 2) : std::erfc(std::sqrt(x / 2));
    EXPECT_GT(x, 50) << label << sOut;
    EXPECT_NEAR(p, want, 1e-3 * want) << label << " " << w[1];
    ++rows;
  }
  EXPECT_EQ(rows, 3);
}

// Tip dating does not depend on the unit of the distances
// (tests/data/clock/tipdate_scales.txt): the clock-like matrix at 0.01 per
// year (R ape rtt: rate 0.01, root 1970) and a noisy copy (the exact
// least-squares tip dating of make_tipdate_scales.py), times 1 down to
// 1e-12 and times 1000, give the rate times that factor to six digits and
// the same node dates; F's branch of 0 years is no negative branch (the
// noisy copy dates F's parent after F: a negative branch at every unit). At
// 1e-10 per year the exact matrix had given a rate of 1.02639E-10 and a
// root in 1970.935, at 1e-12 2.11892E-12 and a negative branch, the noisy
// one 1.39236E-10: the search started at rates of 1e-11 and 0.02 and took
// 1e-10 as its absolute tolerance, in units of the distances.
TEST(SlowClockDating, TipDatesDoNotDependOnTheUnitOfTheDistances) {
  TreePlotPort::ScopedRecordingPort port;
  const ScaleTips x;
  const double rttRate = FixtureRow("tipdate_scales_R.txt", "exact_rtt_rate")[0];
  EXPECT_NEAR(rttRate, 0.01, 1e-9);
  EXPECT_NEAR(FixtureRow("tipdate_scales_R.txt", "exact_rtt_rootdate")[0], 1970, 1e-5);
  // Node dates in the order the tree text writes them: (A,B), (C,F), (D,E),
  // their parent; the root's date is not written.
  const std::map<std::string, std::pair<double, std::vector<double>>> want = {
      {"exact", {0.01, {1975, 1990, 1995, 1985}}},
      {"noisy", {FixtureRow("tipdate_scales.txt", "noisy_rate")[0], {1975.202165759, 1990.116649877, 1994.433784293,
                                                                      1984.841107086}}}};
  for (const auto &[key, expect] : want) {
    const std::vector<double> D = FixtureRow("tipdate_scales.txt", key);
    for (double f : {1.0, 1e-4, 1e-8, 1e-10, 1e-12, 1e3}) {
      SCOPED_TRACE(key + " times " + std::to_string(f));
      TipDating::Problem p;
      p.n = 6;
      p.sTree = x.tree;
      p.sNameBlock = NameBlock(6);
      double dMax = 0;
      TipDating::TipAges(x.dates, p.dTipAge, dMax);
      EXPECT_NEAR(TipDating::SearchRate(p, Times(D, f)).dRate / f, expect.first, 2e-6 * expect.first);
      std::string sOut, sErr;
      ASSERT_TRUE(TipDating::TipDatingLSOnMat(x.tree, Times(D, f), x.data, x.dates, 0, sOut, sErr)) << sErr;
      const std::string r = FigureAfter(sOut, "\nr = ");
      EXPECT_GE(TestSupport::SignificantDigits(r), 5) << r;
      EXPECT_NEAR(std::stod(r) / f, expect.first, 5e-5 * expect.first) << r;
      const std::string tree = sOut.substr(sOut.find("((A@1980"));
      const std::vector<double> dates = NodeDates(tree.substr(0, tree.find(';')));
      ASSERT_EQ(dates.size(), 4u) << tree;
      for (std::size_t k = 0; k < 4; ++k)
        EXPECT_NEAR(dates[k], expect.second[k], 6e-4) << tree;
      EXPECT_EQ(sOut.find("negative length (a node dated after a sample below it): F@1990.") != std::string::npos,
                key == "noisy")
          << sOut;
    }
  }
}

// The least-squares clock test of a tree of depth 1e-4 (20,000 sites, the
// largest distance 3e-4, some 0: tests/data/clock/lsfit_shallow.txt) and
// of its distances times 1e4 and 1e-4: the sums of squares of both fits
// are the exact non-negative least-squares fits' (scipy nnls; the program
// counts both orders of every pair: twice them) at every unit, and
// TwoDeltaLnLRSS is theirs. The library takes a distance below 1e-7 as
// 1e-7: fitted as given, the matrix had a sum of squares without the clock
// 20 times too large (and TwoDeltaLnLRSS 959 against 1155), and times 1e4
// one still off in its fifth digit.
TEST(SlowClockFits, ShallowTreeFitsAtAnyUnit) {
  const Shallow x;
  const std::string block = NameBlock(12);
  for (double f : {1.0, 1e4, 1e-4, 1e8}) {
    SCOPED_TRACE(f);
    const std::vector<double> D = Times(x.D, f);
    const LSFit u = FitNoClock(D, 12, block, x.unrooted, false, 0, true);
    const LSFit c = FitClock(D, 12, block, x.rooted, false, 0, true);
    EXPECT_NEAR(u.dRSS / (f * f), 2 * x.rssNoClock, 1e-7 * 2 * x.rssNoClock);
    EXPECT_NEAR(c.dRSS / (f * f), 2 * x.rssClock, 1e-9 * 2 * x.rssClock);
    std::string sOut, sErr;
    ASSERT_TRUE(ClockLS::ClockLSOnMat(x.data, D, {x.rooted, x.unrooted, false, 0}, sOut, sErr));
    EXPECT_NEAR(std::stod(FigureAfter(sOut, "TwoDeltaLnLRSS = ")), x.twoDelta, 1e-4) << sOut;
    EXPECT_NEAR(ResultRSS(sOut, "No ") / (f * f), 2 * x.rssNoClock, 1e-5 * 2 * x.rssNoClock);
    EXPECT_NEAR(ResultRSS(sOut, "Yes ") / (f * f), 2 * x.rssClock, 1e-5 * 2 * x.rssClock);
  }
}

// The other least-squares fits of the clock area on that matrix: dating
// with the root calibrated at 10, soft (the library's clock tree, its sum
// of squares the clock fit's above) and with the relaxed clock (distances
// replaced by the path lengths of a clock-like tree: the same, times the
// factor, at every unit; its fit gives a negative branch the length 1e-7,
// which in units of 3e-4 had moved the path lengths by a thousandth).
TEST(SlowClockDating, CalibratedDatingFitsAtAnyUnit) {
  TreePlotPort::ScopedRecordingPort port;
  const Shallow x;
  std::unique_ptr<MyNode> root;
  std::string err, rootedNames = x.rooted;
  DecodeNames(rootedNames, x.data.sSeqName);
  ASSERT_TRUE(NHTreeRead::ReadNHTree(rootedNames, root, false, err)) << err;
  root->Dist2Tip = 10;
  DatingLS::CalibTree t;
  t.root = root.get();
  t.CalibIndex = {root->Index};
  t.sRootedTree = x.rooted;
  std::vector<double> M1;
  for (double f : {1.0, 1e4, 1e-4}) {
    SCOPED_TRACE(f);
    DatingLS::Options opt;
    opt.bSoft = true;
    opt.bRelaxed = false;
    std::string sOut, sErr;
    ASSERT_TRUE(DatingLS::DatingLSOnMat(t, Times(x.D, f), x.data, opt, sOut, sErr)) << sOut << sErr;
    EXPECT_NEAR(std::stod(FigureAfter(sOut, "\nRSS = ")) / (f * f), 2 * x.rssClock, 1e-5 * 2 * x.rssClock) << sOut;
    std::vector<double> M;
    ASSERT_TRUE(mScaleDistMat::PatristicFromRootNode(*root, Times(x.D, f), true, x.data.sSeqName, 12, M, sErr))
        << sErr;
    if (M1.empty()) {
      M1 = M;
      continue;
    }
    for (std::size_t k = 0; k < M.size(); ++k)
      EXPECT_NEAR(M[k] / f, M1[k], 1e-9 * 3e-4) << k;
  }
}

// An exact clock (the distances of a clock tree, contemporaneous tips)
// fits both models exactly at every unit: both sums of squares 0 and
// TwoDeltaLnLRSS 0. The fits' rounding (1e-31, 1e-40 ...) had been taken
// for their sums of squares: TwoDeltaLnLRSS -Inf.
TEST(SlowClockFits, AnExactClockFitsExactlyAtAnyUnit) {
  ClockDataSet data;
  data.sSeqName = {"A", "B", "C", "D", "E", "F"};
  data.lNumSeq = 6;
  std::string rooted = "((A,B),((C,F),(D,E)));", unrooted = "(A,B,((C,F),(D,E)));";
  CodeNames(rooted, data.sSeqName);
  CodeNames(unrooted, data.sSeqName);
  // Heights: (A,B) 1, (C,F) 0.7, (D,E) 0.5, their parent 2, the root 3.
  const std::vector<double> D = Times({2, 6, 6, 6, 6, 4, 6, 6, 4, 1, 6, 6, 1.4, 4, 4}, 0.1);
  for (double f : {1.0, 1e-4, 1e-8, 1e3}) {
    SCOPED_TRACE(f);
    std::string sOut, sErr;
    ASSERT_TRUE(ClockLS::ClockLSOnMat(data, Times(D, f), {rooted, unrooted, false, 0}, sOut, sErr));
    EXPECT_EQ(FigureAfter(sOut, "TwoDeltaLnLRSS = "), "0.0000") << sOut;
    EXPECT_EQ(ResultRSS(sOut, "No "), 0) << sOut;
    EXPECT_EQ(ResultRSS(sOut, "Yes "), 0) << sOut;
  }
}
