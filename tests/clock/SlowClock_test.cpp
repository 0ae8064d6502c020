// The clock tests and the dating at a slow clock (about 1e-7 substitutions
// per site per year, distances of 1e-6): the same fits, trees and dates as
// at an ordinary rate, and every figure of the reports in its own value.
#include "clock/ClockLRT.h"
#include "clock/ClockLS.h"
#include "clock/DatingLS.h"
#include "clock/TipDating.h"
#include "clock/mCodRates.h"

#include "ClockTestSupport.h"
#include "TestSupport.h"
#include "trees/NHTreeRead.h"
#include "trees/TreePlotPort.h"

#include <gtest/gtest.h>

#include <cmath>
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
