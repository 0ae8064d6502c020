// The least-squares clock test: statistics, thresholds, the fits against
// PHYLIP's own user-tree fits, and the reports.
#include "clock/ClockLS.h"

#include "ClockTestSupport.h"
#include "TestSupport.h"
#include "platform/Random.h"
#include "trees/NHTreeRead.h"
#include "util/mORVAK.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

using namespace ClockCommon;

namespace {

double TreeLen(const std::string &sTree) {
  std::string err;
  auto root = NHTreeRead::ParseNHTree(sTree, err);
  double s = 0;
  NHTreeRead::SumBranchLenBelow(*root, s);
  return s;
}

// The four counting lines of Part I, added up.
std::int32_t CountedSetsOf(const std::string &s) {
  std::int32_t n = 0;
  for (const char *k : {"at 0.01 level: ", "at 0.05 level: ", "at 0.10 level: ", "not rejecting the clock      : "}) {
    const std::size_t p = s.find(k);
    if (p != std::string::npos)
      n += std::stoi(s.substr(p + std::strlen(k)));
  }
  return n;
}

} // namespace

TEST(ClockLSStatistics, ThresholdsGrowWithTheNumberOfOTUs) {
  struct Case {
    int n;
    double t10, t05, t01;
  } cases[] = {{10, 112.5792, 121.5616, 137.5320}, {6, 40.6322, 44.1890, 50.6369}};
  for (const Case &c : cases) {
    double t10, t05, t01;
    ClockLS::Thresholds(c.n, t10, t05, t01);
    EXPECT_NEAR(t10, c.t10, 5e-5) << c.n;
    EXPECT_NEAR(t05, c.t05, 5e-5) << c.n;
    EXPECT_NEAR(t01, c.t01, 5e-5) << c.n;
  }
}

TEST(ClockLSStatistics, AICuAndLnLOfSixOTUs) {
  const ClockLS::Stats s = ClockLS::ComputeStats(6, 0.9, 0.5);
  EXPECT_EQ(s.N, 15);
  EXPECT_EQ(s.kc, 6);
  EXPECT_EQ(s.ku, 10);
  EXPECT_NEAR(s.AICc, std::log(0.9 / 9) + 21.0 / 7, 1e-12);
  EXPECT_NEAR(s.AICu, std::log(0.5 / 5) + 25.0 / 3, 1e-12);
  EXPECT_NEAR(s.lnLc, -7.5 * std::log(0.9 / 15), 1e-12);
  EXPECT_NEAR(s.TwoDelta, 2 * (-7.5 * std::log(0.5 / 15) + 7.5 * std::log(0.9 / 15)), 1e-12);
}

TEST(ClockLSStatistics, DecisionsUseStrictComparisons) {
  ClockLS::Stats s = ClockLS::ComputeStats(10, 1, 1);
  struct Case {
    double d;
    int level;
    const char *decision;
  } cases[] = {
      {s.T01, 2, "rejected at the 0.05 level."},       // equal to T(0.01), above T(0.05)
      {s.T05, 1, "is not rejected."},                  // equal to T(0.05)
      {(s.T10 + s.T05) / 2, 1, "is not rejected."},    // between T(0.10) and T(0.05)
      {s.T10, 0, "is not rejected."},
      {s.T01 + 1e-9, 3, "rejected at the 0.01 level."},
  };
  for (const Case &c : cases) {
    s.TwoDelta = c.d;
    EXPECT_EQ(ClockLS::Level(c.d, s), c.level) << c.d;
    EXPECT_NE(ClockLS::Decision(s).find(c.decision), std::string::npos) << c.d;
  }
}

TEST(ClockLSStatistics, FewOTUsAndPerfectFitsGiveNoArithmeticError) {
  const ClockLS::Stats four = ClockLS::ComputeStats(4, 0.2, 0.1);
  EXPECT_TRUE(std::isnan(four.AICc));
  EXPECT_TRUE(std::isnan(four.AICu));
  EXPECT_NE(ClockLS::ResultBlock(four).find("n/a"), std::string::npos);
  EXPECT_EQ(ClockLS::ComputeStats(8, 0, 0).TwoDelta, 0);
  const ClockLS::Stats perfectU = ClockLS::ComputeStats(8, 0.3, 0);
  EXPECT_TRUE(std::isinf(perfectU.TwoDelta));
  EXPECT_EQ(ClockLS::Level(perfectU.TwoDelta, perfectU), 3);
}

TEST(ClockLSFits, UserTreeFitsMatchPhylip) {
  std::vector<std::string> names;
  std::vector<double> D;
  ClockTest::ReadPhylipSquare("phylip_distance.data", names, D);
  const auto n = static_cast<std::int32_t>(names.size());
  std::string sU = "((Bovine,Mouse),Gibbon,(Orang,(Gorilla,(Chimp,Human))));";
  std::string sR = "((Bovine,Mouse),(Gibbon,(Orang,(Gorilla,(Chimp,Human)))));";
  CodeNames(sU, names);
  CodeNames(sR, names);
  const std::string block = NameBlock(n);
  for (const auto &row : ClockTest::Rows("phylip_userfits.txt")) {
    const double P = std::stod(row[1]), SS = std::stod(row[2]);
    const bool bFitch = row[0] == "fitch";
    const LSFit f = bFitch ? FitNoClock(D, n, block, sU, false, P, true) : FitClock(D, n, block, sR, false, P, true);
    // PHYLIP prints fitch's sum of squares with 5 decimals, kitsch's with 3.
    EXPECT_NEAR(f.dRSS, SS, bFitch ? 6e-5 : 6e-4) << row[0] << " P=" << P;
    if (bFitch) {
      EXPECT_NEAR(f.dTreeLen, TreeLen(row[3]), 1e-4) << row[0] << " P=" << P;
      continue;
    }
    // Node heights of the clock tree: the tips' lengths. kitsch's iterative
    // fit stops short at the root, whose height the non-negative constraint
    // pools with that of (Bovine,Mouse); the exact pooled value is the
    // weighted mean of half the distances across both nodes.
    for (const char *tip : {"Gibbon", "Orang", "Gorilla", "Chimp", "Human"}) {
      std::string ours = f.sTree;
      DecodeNames(ours, names);
      const std::string key = std::string(tip) + ":";
      EXPECT_NEAR(std::stod(ours.substr(ours.find(key) + key.size())),
                  std::stod(row[3].substr(row[3].find(key) + key.size())), 1e-4)
          << tip << " P=" << P;
    }
  }
}

// The weight of Li93Weighted = w Ks + (1 - w) Ka weighs Ks: the reports'
// distance lines call it the Ks/Ka weight, as the dialogs do.
TEST(ClockLSReports, Li93WeightIsNamedForKs) {
  ClockCommon::DistChoiceData dist;
  dist.sDist = "Li93Weighted";
  dist.dKsKaWt = 0.3;
  bool bLogDet = true;
  EXPECT_EQ(ClockLS::DistanceLine(dist, bLogDet), "Genetic distance: Li93Weighted  Ks/Ka weight = 0.3\r\n\r\n");
  EXPECT_FALSE(bLogDet);
  EXPECT_EQ(ClockCommon::DistNote(dist, "ref"), "  Ks/Ka weight = 0.3\r\n\r\n");
}

TEST(ClockLSReports, MatrixReportPutsNamesBackAndHasNoDistanceLine) {
  // Eleven OTUs: the placeholder of OTU 1 begins that of OTU 10.
  ClockDataSet data;
  data.lNumSeq = 11;
  std::vector<double> D;
  for (int i = 0; i < 11; ++i)
    data.sSeqName.push_back("T" + std::string(1, static_cast<char>('a' + i)));
  for (int i = 1; i < 11; ++i)
    for (int j = 0; j < i; ++j)
      D.push_back(0.1 + 0.01 * (i + j) + (i > 5) * 0.2 + (j > 5) * 0.1);
  std::string sR = "((((Ta,Tb),(Tc,Td)),(Te,Tf)),((Tg,Th),((Ti,Tj),Tk)));";
  std::string sU = "(((Ta,Tb),(Tc,Td)),(Te,Tf),((Tg,Th),((Ti,Tj),Tk)));";
  CodeNames(sR, data.sSeqName);
  CodeNames(sU, data.sSeqName);
  ClockLS::Options opt{sR, sU, false, 0};
  std::string sOut, sErr;
  mORVAK::sCitation = "CITATION";
  ASSERT_TRUE(ClockLS::ClockLSOnMat(data, D, opt, sOut, sErr));
  EXPECT_EQ(sOut.find("Genetic distance"), std::string::npos);
  EXPECT_EQ(sOut.find("xzxz"), std::string::npos);
  EXPECT_NE(sOut.find("Tb:"), std::string::npos);
  EXPECT_NE(sOut.find("Tk:"), std::string::npos);
  EXPECT_NE(sOut.find("Threshold TwoDeltaLnLRSS (0.01, 11) = "), std::string::npos);
  EXPECT_EQ(sOut.find("deep phylogeny"), std::string::npos);
  EXPECT_NE(sOut.find("CITATION\r\n\r\n"), std::string::npos);
  EXPECT_EQ(sOut.rfind("Testing the molecular clock hypothesis with the distance-based method (Vek, 2009), "
                       "implemented in\r\nORVAK (Vek 2013)\r\n\r\n Distance matrix used:",
                       0),
            0u);
}

TEST(ClockLSReports, IdenticalMatricesAreCountedAlikeAndPartTwoIsTheOneMatrixReport) {
  const ClockTest::PhylipExample x = ClockTest::ReadPhylipExample();
  const ClockDataSet &data = x.data;
  const std::vector<double> &D = x.D;
  ClockLS::Options opt{x.sRooted, x.sUnrooted, false, 2};
  std::string sOne, sMult, sErr;
  ASSERT_TRUE(ClockLS::ClockLSOnMat(data, D, opt, sOne, sErr));
  ASSERT_TRUE(ClockLS::ClockLSOnMultMat(data, {D, D}, opt, sMult, sErr, nullptr));
  const std::string tail = sOne.substr(sOne.find(" Distance matrix used:"));
  EXPECT_EQ(sMult.substr(sMult.find(" Distance matrix used:")), tail);
  const ClockLS::Stats s = ClockLS::ComputeStats(7, 1, 1);
  const std::string sLevel = sOne.substr(sOne.find("TwoDeltaLnLRSS = ") + 17);
  const int lvl = ClockLS::Level(std::stod(sLevel), s);
  const char *lines[4] = {"not rejecting the clock      : ", "at 0.10 level: ", "at 0.05 level: ", "at 0.01 level: "};
  for (int k = 0; k < 4; ++k)
    EXPECT_NE(sMult.find(std::string(lines[k]) + (k == lvl ? "2" : "0")), std::string::npos) << k;
}

// Several matrices of which two give no result (every distance 0, a
// distance that is not a number): they are listed and left out, Part I
// counts the other two, and Part II analyses the mean of those two alone,
// by hand (0.10 + 0.14) / 2 = 0.12, (0.30 + 0.36) / 2 = 0.33 ... : its
// report from " Distance matrix used:" on is the one-matrix report of that
// mean.
TEST(ClockLSReports, PartTwoIsTheMeanOfTheMatricesThatGaveAResult) {
  ClockDataSet data;
  data.sSeqName = {"A", "B", "C", "D"};
  data.lNumSeq = 4;
  ClockLS::Options opt;
  opt.sRootedTree = "((A,B),(C,D));";
  opt.sUnrootedTree = "(A,B,(C,D));";
  CodeNames(opt.sRootedTree, data.sSeqName);
  CodeNames(opt.sUnrootedTree, data.sSeqName);
  const std::vector<double> D1 = {0.10, 0.30, 0.32, 0.34, 0.36, 0.12}, D2 = {0.14, 0.36, 0.30, 0.38, 0.32, 0.16};
  const std::vector<double> zero(6, 0.0), nan = {0.1, 0.2, std::nan(""), 0.2, 0.2, 0.1};
  const std::vector<double> mean = {0.12, 0.33, 0.31, 0.36, 0.34, 0.14};
  std::string sMult, sOne, sErr;
  ASSERT_TRUE(ClockLS::ClockLSOnMultMat(data, {D1, zero, D2, nan}, opt, sMult, sErr, nullptr)) << sErr;
  ASSERT_TRUE(ClockLS::ClockLSOnMat(data, mean, opt, sOne, sErr)) << sErr;
  const std::size_t at = sMult.find(" Distance matrix used:");
  ASSERT_NE(at, std::string::npos) << sMult;
  EXPECT_EQ(sMult.substr(at), sOne.substr(sOne.find(" Distance matrix used:")));
  EXPECT_NE(sMult.find("B           0.12000\r\nC           0.33000  0.31000\r\nD           0.36000  0.34000  "
                       "0.14000"),
            std::string::npos)
      << sMult;
  EXPECT_EQ(CountedSetsOf(sMult), 2) << sMult;
  EXPECT_NE(sMult.find("2 data set(s) gave no result and are not counted above:\r\n  Data set 2: "), std::string::npos)
      << sMult;
  EXPECT_NE(sMult.find("\r\n  Data set 4: "), std::string::npos) << sMult;
}

TEST(ClockUserTrees, NamesAreComparedAsWholeNamesAndSets) {
  struct Case {
    std::vector<std::string> names;
    const char *tree;
    const char *msg; // start of the message; nullptr: accepted
  } cases[] = {
      {{"A1", "A10", "B", "C"}, "((A1,A10),(B,C));", nullptr},
      {{"Homo sapiens", "Pan", "B", "C"}, "((Homo sapiens,Pan),(B,C));", nullptr},
      // A1 is only part of a longer tip name.
      {{"A1", "B", "C", "D"}, "((A10,B),(C,D));", "OTU name #1: A1 is not found"},
      {{"A", "B", "C", "D"}, "((A,A),(C,D));", "The OTU name A occurs more than once"},
      {{"A", "B", "C", "D"}, "((A,B),C);", "Number of sequences: 4\r\nNumber of OTUs in the input tree: 3\r\n"},
      {{"A", "B", "C", "D"}, "((A,B),(C,D,E));", "Number of sequences: 4\r\nNumber of OTUs in the input tree: 5"},
      {{"A", "B", "C"}, "((A,B),C;", "The tree cannot be read"},
  };
  for (const Case &c : cases) {
    std::string msg;
    EXPECT_EQ(CheckTreeNames(c.tree, c.names, msg), c.msg == nullptr) << c.tree << ": " << msg;
    if (c.msg) {
      EXPECT_EQ(msg.rfind(c.msg, 0), 0u) << msg;
    }
  }
}

TEST(ClockUserTrees, FileTreesLoseTheirLengthsAndAMultifurcatingRootIsFlagged) {
  const std::vector<std::string> names = {"A", "B", "C", "D"};
  std::string sTree, sMsg;
  bool bMulti = true;
  ASSERT_TRUE(TreeFromFileText("((A:0.1,B:0.2):0.05,(C:0.3,D:0.1)0.95:0.05);", "", names, sTree, bMulti, sMsg)) << sMsg;
  EXPECT_EQ(sTree.find(':'), std::string::npos) << sTree;
  EXPECT_FALSE(bMulti);
  ASSERT_TRUE(TreeFromFileText("#NEXUS\nbegin trees;\n tree one = (A,B,(C,D));\nend;\n", "", names, sTree, bMulti, sMsg))
      << sMsg;
  EXPECT_TRUE(bMulti);
  EXPECT_FALSE(TreeFromFileText("((A,B),(C,E));", "", names, sTree, bMulti, sMsg));
  EXPECT_EQ(sMsg.rfind("OTU name #4: D ", 0), 0u) << sMsg;

  // The tree editor writes the rooted tree first; either order is read.
  for (const char *pair : {"((a,b),c);\r\n(a,b,c);", "(a,b,c);\r\n((a,b),c);\r\n"}) {
    std::string u, r;
    ASSERT_TRUE(SplitTreePair(pair, u, r)) << pair;
    EXPECT_EQ(u, "(a,b,c);") << pair;
    EXPECT_EQ(r, "((a,b),c);") << pair;
  }
  std::string u, r;
  EXPECT_FALSE(SplitTreePair("(a,b,c);", u, r));
}

namespace {

struct SeqData {
  ClockDataSet data;
  ClockLS::Options opt;
};

SeqData Evolved(int L, double dP, bool bOutlier) {
  SeqData s;
  s.data.vSeqByte = ClockTest::EvolvedFive(L, dP, bOutlier);
  s.data.sSeqName = {"A", "B", "C", "D", "E"};
  s.data.lNumSeq = 5;
  s.data.lSeqLen = L;
  s.opt.sRootedTree = "((A,B),(C,(D,E)));";
  s.opt.sUnrootedTree = "(A,B,(C,(D,E)));";
  CodeNames(s.opt.sRootedTree, s.data.sSeqName);
  CodeNames(s.opt.sUnrootedTree, s.data.sSeqName);
  return s;
}

DistChoiceData Dist(std::int16_t i) {
  DistChoiceData d;
  d.iDist = i;
  d.sDist = DistList(kNuc)[static_cast<std::size_t>(i)];
  return d;
}

double After(const std::string &s, const std::string &key) {
  const std::size_t p = s.find(key);
  return p == std::string::npos ? -1e300 : std::stod(s.substr(p + key.size()));
}

// The four counting lines of Part I.
std::int32_t CountedSets(const std::string &s) {
  std::int32_t n = 0;
  for (const char *k : {"at 0.01 level: ", "at 0.05 level: ", "at 0.10 level: ", "not rejecting the clock      : "})
    n += static_cast<std::int32_t>(After(s, k));
  return n;
}

} // namespace

TEST(ClockLSSequences, OneDataSetAgreesWithItsOwnMatrix) {
  const SeqData s = Evolved(300, 0.05, false);
  std::string sOut, sErr, sMatOut, sFit;
  ASSERT_TRUE(ClockLS::ClockLSOnSeq(kNuc, Dist(3), s.opt, s.data, sOut, sErr, nullptr)) << sErr;
  EXPECT_NE(sOut.find("K80"), std::string::npos);
  std::vector<double> D;
  ASSERT_TRUE(ComputeDist(kNuc, s.data, Dist(3), D, sFit, sErr, nullptr));
  ASSERT_TRUE(ClockLS::ClockLSOnMat(s.data, D, s.opt, sMatOut, sErr));
  EXPECT_DOUBLE_EQ(After(sOut, "TwoDeltaLnLRSS = "), After(sMatOut, "TwoDeltaLnLRSS = "));
}

TEST(ClockLSSequences, UncomputableDistancesAreAnErrorNotAReport) {
  // No C anywhere: the composite TN93 distances cannot be computed.
  SeqData s = Evolved(60, 0.05, false);
  for (std::string &q : s.data.vSeqByte)
    std::replace(q.begin(), q.end(), 'C', 'A');
  std::string sOut, sErr;
  EXPECT_FALSE(ClockLS::ClockLSOnSeq(kNuc, Dist(11), s.opt, s.data, sOut, sErr, nullptr));
  EXPECT_NE(sErr.find("does not occur"), std::string::npos) << sErr;
  EXPECT_EQ(sOut.find("TwoDeltaLnLRSS"), std::string::npos);
}

TEST(ClockLSSequences, ResamplingWithGTRNeedsNoSecondProgressBar) {
  const SeqData s = Evolved(200, 0.05, false);
  Random::Seed(11);
  std::string sOut, sErr;
  for (std::int16_t method : {1, 2}) {
    ASSERT_TRUE(ClockLS::ClockLSOnResample(method, 4, kNuc, Dist(7), s.opt, s.data, sOut, sErr, nullptr)) << sErr;
    EXPECT_EQ(CountedSets(sOut), 4) << sOut;
    EXPECT_NE(sOut.find(method == 1 ? "Bootstrapping 4 times." : "Jackknifing 4 times."), std::string::npos);
    EXPECT_NE(sOut.find("Part II. Analysis of the mean distance matrix."), std::string::npos);
  }
}

TEST(ClockLSSequences, FailedResampledSetsAreListedAndTheOthersCounted) {
  // C only in the first column: the bootstrap sets that miss that column
  // have no composite TN93 distances, the others do.
  SeqData s = Evolved(40, 0.05, false);
  for (std::string &q : s.data.vSeqByte) {
    std::replace(q.begin(), q.end(), 'C', 'A');
    q[0] = 'C';
  }
  Random::Seed(5);
  std::string sOut, sErr;
  ASSERT_TRUE(ClockLS::ClockLSOnResample(1, 20, kNuc, Dist(11), s.opt, s.data, sOut, sErr, nullptr)) << sErr;
  const std::size_t p = sOut.find(" data set(s) gave no result and are not counted above:");
  ASSERT_NE(p, std::string::npos) << sOut;
  const int nFailed = std::stoi(sOut.substr(sOut.rfind("\n", p) + 1));
  EXPECT_GT(nFailed, 0);
  EXPECT_LT(nFailed, 20);
  EXPECT_EQ(CountedSets(sOut), 20 - nFailed);
  EXPECT_NE(sOut.find("  Data set "), std::string::npos);
}

// The statistics of four and five OTUs against the exact least-squares
// fits of tests/data/clock/lsfit_small.txt (scipy nnls, no library of the
// program): both sums of squares, lnLRSS, AICu where it has a value (n/a
// where N - k - 2 is 0) and TwoDeltaLnLRSS, as the one-matrix report prints
// them and as ComputeStats gives them from those sums.
TEST(ClockLSFits, FourAndFiveOTUsMatchExactFits) {
  const struct {
    const char *name;
    std::int32_t n;
    const char *rooted, *unrooted;
  } cases[] = {
      {"four", 4, "((T0,T1),(T2,T3));", "(T0,T1,(T2,T3));"},
      {"five", 5, "((T0,T1),(T2,(T3,T4)));", "(T0,T1,(T2,(T3,T4)));"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    std::map<std::string, std::vector<std::string>> row;
    for (const auto &r : ClockTest::Rows("lsfit_small.txt"))
      row[r[0]] = std::vector<std::string>(r.begin() + 1, r.end());
    const std::string k = c.name;
    std::vector<double> D;
    for (const std::string &v : row[k + "_dist"])
      D.push_back(std::stod(v));
    ClockDataSet data;
    data.lNumSeq = c.n;
    for (std::int32_t i = 0; i < c.n; ++i)
      data.sSeqName.push_back("T" + std::to_string(i));
    std::string sR = c.rooted, sU = c.unrooted;
    CodeNames(sR, data.sSeqName);
    CodeNames(sU, data.sSeqName);
    const double rssC = std::stod(row[k + "_rss"][0]), rssU = std::stod(row[k + "_rss"][1]);
    // The formulas on the exact sums of squares.
    const ClockLS::Stats s = ClockLS::ComputeStats(c.n, rssC, rssU);
    EXPECT_NEAR(s.lnLc, std::stod(row[k + "_lnl"][0]), 1e-9);
    EXPECT_NEAR(s.lnLu, std::stod(row[k + "_lnl"][1]), 1e-9);
    EXPECT_NEAR(s.TwoDelta, std::stod(row[k + "_twodelta"][0]), 1e-9);
    for (int m = 0; m < 2; ++m) {
      const std::string &want = row[k + "_aicu"][static_cast<std::size_t>(m)];
      const double got = m == 0 ? s.AICc : s.AICu;
      if (want == "na")
        EXPECT_TRUE(std::isnan(got)) << m;
      else
        EXPECT_NEAR(got, std::stod(want), 1e-9) << m;
    }
    // The fits and the report.
    const ClockLS::Options opt{sR, sU, false, 0};
    std::string sOut, sErr;
    ASSERT_TRUE(ClockLS::ClockLSOnMat(data, D, opt, sOut, sErr)) << sErr;
    auto rowWords = [&](const std::string &lead) {
      const std::size_t at = sOut.find("\n" + lead);
      EXPECT_NE(at, std::string::npos) << lead << sOut;
      return at == std::string::npos ? std::vector<std::string>(5, "0") : TestSupport::Words(sOut.substr(at + 1));
    };
    const std::vector<std::string> yes = rowWords("Yes  "), no = rowWords("No   ");
    EXPECT_NEAR(std::stod(yes[1]), rssC, 1e-6) << sOut;
    EXPECT_NEAR(std::stod(no[1]), rssU, 1e-6) << sOut;
    EXPECT_NEAR(std::stod(yes[4]), std::stod(row[k + "_lnl"][0]), 2e-4) << sOut;
    EXPECT_NEAR(std::stod(no[4]), std::stod(row[k + "_lnl"][1]), 2e-4) << sOut;
    EXPECT_NEAR(After(sOut, "TwoDeltaLnLRSS = "), std::stod(row[k + "_twodelta"][0]), 2e-4) << sOut;
  }
}

// Three sequences: the tree without the clock has a branch for each of the
// three distances and fits them exactly, so TwoDeltaLnLRSS would be
// infinite and the clock "rejected" whatever the data; every engine refuses
// in words. Distances that are all 0 leave nothing to test: the report
// says so and shows no fit (no tree length of rounding noise, no
// statistic); a set of several whose distances are all 0 is listed and
// left out.
TEST(ClockLSReports, ThreeSequencesOrAllZeroDistancesHaveNothingToTest) {
  ClockDataSet three;
  three.sSeqName = {"A", "B", "C"};
  three.lNumSeq = 3;
  three.vSeqByte = {"ACGTACGTAC", "ACGTACGTAA", "ACGAACGTAC"};
  three.lSeqLen = 10;
  std::string sR = "((A,B),C);", sU = "(A,B,C);";
  CodeNames(sR, three.sSeqName);
  CodeNames(sU, three.sSeqName);
  const ClockLS::Options opt3{sR, sU, false, 0};
  const std::vector<double> D3 = {0.1, 0.3, 0.35};
  for (int road = 0; road < 4; ++road) {
    SCOPED_TRACE(road);
    std::string sOut = "kept", sErr;
    const bool ok = road == 0   ? ClockLS::ClockLSOnMat(three, D3, opt3, sOut, sErr)
                    : road == 1 ? ClockLS::ClockLSOnSeq(kNuc, Dist(2), opt3, three, sOut, sErr, nullptr)
                    : road == 2 ? ClockLS::ClockLSOnMultMat(three, {D3, D3}, opt3, sOut, sErr, nullptr)
                                : ClockLS::ClockLSOnResample(1, 3, kNuc, Dist(2), opt3, three, sOut, sErr, nullptr);
    EXPECT_FALSE(ok);
    EXPECT_EQ(sOut, "kept");
    EXPECT_EQ(sErr.rfind("The least-squares clock test needs at least four sequences.", 0), 0u) << sErr;
  }
  EXPECT_EQ(ClockLS::TooFewOTUs(4), "");

  const ClockTest::PhylipExample x = ClockTest::ReadPhylipExample();
  const ClockLS::Options opt{x.sRooted, x.sUnrooted, false, 0};
  const std::vector<double> zero(x.D.size(), 0.0);
  std::string sOut, sErr;
  ASSERT_TRUE(ClockLS::ClockLSOnMat(x.data, zero, opt, sOut, sErr));
  EXPECT_NE(sOut.find("Every distance is 0: the sequences do not differ, and both trees fit the distances exactly, so "
                      "there is nothing to test."),
            std::string::npos)
      << sOut;
  for (const char *absent : {"TwoDeltaLnLRSS", "Tree length", "rejected", "Inf", "E-07"})
    EXPECT_EQ(sOut.find(absent), std::string::npos) << absent << "\n" << sOut;
  EXPECT_NE(sOut.find(" Distance matrix used:"), std::string::npos);
  // Identical sequences: their distances are all 0 too.
  SeqData same = Evolved(60, 0.05, false);
  for (std::string &q : same.data.vSeqByte)
    q = same.data.vSeqByte[0];
  ASSERT_TRUE(ClockLS::ClockLSOnSeq(kNuc, Dist(2), same.opt, same.data, sOut, sErr, nullptr)) << sErr;
  EXPECT_NE(sOut.find("there is nothing to test."), std::string::npos) << sOut;
  EXPECT_EQ(sOut.find("TwoDeltaLnLRSS"), std::string::npos) << sOut;
  // Several matrices: the one of zeros is left out and named.
  ASSERT_TRUE(ClockLS::ClockLSOnMultMat(x.data, {x.D, zero, x.D}, opt, sOut, sErr, nullptr)) << sErr;
  EXPECT_NE(sOut.find("  Data set 2: every distance is 0: nothing to test"), std::string::npos) << sOut;
  EXPECT_EQ(CountedSets(sOut), 2) << sOut;
}
