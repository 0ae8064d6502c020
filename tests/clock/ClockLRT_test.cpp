// The likelihood-ratio clock test: control values, the report, and the
// two baseml runs against log-likelihoods from baseml run by hand.
#include "clock/ClockLRT.h"

#include "ClockTestSupport.h"
#include "likelihood/PamlRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

ClockLRT::Request FixtureRequest() {
  ClockLRT::Request r;
  std::istringstream in(ClockTest::ReadFile("lrt_seq.phy"));
  int n = 0, L = 0;
  in >> n >> L;
  for (int i = 0; i < n; ++i) {
    std::string name, seq;
    in >> name >> seq;
    r.sSeq.push_back(seq);
    r.sName.push_back("Seq " + std::to_string(i));
  }
  r.iModel = 6;
  r.sModel = "TN93";
  r.dRatio = 2; // kappa 5
  r.sTreePair = "(xzxz2,(xzxz0,xzxz1),(xzxz3,xzxz4));\r\n((xzxz2,(xzxz0,xzxz1)),(xzxz3,xzxz4));";
  return r;
}

} // namespace

TEST(ClockLRT, InitialKappaAndControlValues) {
  EXPECT_EQ(ClockLRT::InitialKappa(3, 2), 2);
  EXPECT_EQ(ClockLRT::InitialKappa(6, 2), 5);
  ClockLRT::Request r = FixtureRequest();
  const std::string c0 = ClockLRT::ControlText(r, 0), c1 = ClockLRT::ControlText(r, 1);
  EXPECT_NE(c0.find("clock = 0"), std::string::npos);
  EXPECT_NE(c1.find("clock = 1"), std::string::npos);
  EXPECT_NE(c1.find("kappa = 5"), std::string::npos);
  EXPECT_NE(c1.find("model = 6"), std::string::npos);
}

TEST(ClockLRT, ReportLinesAndTheFailureNote) {
  ClockLRT::Request r = FixtureRequest();
  const std::string s = ClockLRT::Report(r, "(a,b,c);\r\n((a,b),c);", -100, -104);
  EXPECT_NE(s.find("lnL_no_clock:                     -100.0000\r\n"), std::string::npos) << s;
  EXPECT_NE(s.find("Likelihood_ratio_chisquare:          8.0000\r\n"), std::string::npos);
  EXPECT_NE(s.find("DF:" + std::string(34, ' ') + "3\r\n"), std::string::npos);
  EXPECT_NE(s.find("lnL_clock:                        -104.0000\r\n"), std::string::npos) << s;
  // R: pchisq(8, 3, lower.tail = FALSE) = 0.0460117057 (df: five sequences
  // less two).
  EXPECT_NE(s.find("Prob.:                               0.0460\r\n"), std::string::npos) << s;
  EXPECT_EQ(s.find("Alpha:"), std::string::npos);
  EXPECT_EQ(s.find("Fail"), std::string::npos);
  // The menu item as the Phylogenetics menu spells it.
  EXPECT_NE(s.find("click 'Phylogenetics|Paste tree into tree display panel'):\r\n"), std::string::npos) << s;
  // Prob. is said to be the chi-square tail under the null hypothesis, not
  // the chance of being wrong when rejecting it.
  EXPECT_NE(s.find("Note: Prob. above is the probability of a likelihood\r\n"
                   "ratio chi-square at least as large as the one above\r\n"
                   "if the null hypothesis is true, i.e., if there is no\r\n"
                   "difference in evolutionary rate among different\r\n"
                   "lineages (upper tail of the chi-square distribution\r\n"
                   "with DF degrees of freedom). A small Prob. (e.g.,\r\n"
                   "below 0.05) rejects the null hypothesis.\r\n\r\n"),
            std::string::npos)
      << s;
  EXPECT_EQ(s.find("wrong"), std::string::npos) << s;
  const std::string f = ClockLRT::Report(r, "", -100, -100);
  EXPECT_NE(f.find(" (Failed to converge. You should run it again)"), std::string::npos);
  EXPECT_NE(f.find("Prob.:                               1.0000"), std::string::npos);
  EXPECT_NE(f.find("!!!!!Fail to converge with the no-clock tree.\r\n"), std::string::npos);
}

TEST(ClockLRT, TwoSequencesGiveAMessageNotAChiSquareError) {
  ClockLRT::Request r;
  r.sSeq = {"ACGT", "ACGA"};
  r.sName = {"a", "b"};
  r.sTreePair = "(xzxz0,xzxz1);\r\n(xzxz0,xzxz1);";
  std::string sRep, sErr;
  EXPECT_FALSE(ClockLRT::DoClockLRT(r, sRep, sErr));
  EXPECT_NE(sErr.find("at least three sequences"), std::string::npos);
}

// Sequences without a difference in the columns the test uses: both trees
// fit alike (branches of 0), and baseml's ratio was optimiser noise (0.0032
// on three identical sequences) that read as a test. Refused in words,
// without a run of baseml.
TEST(ClockLRT, IdenticalSequencesHaveNothingToTest) {
  ClockLRT::Request r;
  r.sName = {"a", "b", "c"};
  r.sTreePair = "(xzxz0,xzxz1,xzxz2);\r\n((xzxz0,xzxz1),xzxz2);";
  int runs = 0;
  r.runner = [&](const ProcessRunner::Request &) {
    ++runs;
    return ProcessRunner::Result{};
  };
  std::vector<std::string> seqs = {"ACGTNACGTAC", "ACGTAACG-AC", "ACGTCACGTAC"};
  std::int32_t len = 11;
  ClockLRT::KeepUnambiguousColumns(seqs, len);
  r.sSeq = seqs;
  std::string sRep, sErr;
  EXPECT_FALSE(ClockLRT::DoClockLRT(r, sRep, sErr));
  EXPECT_EQ(sErr.rfind("The sequences are identical at every site used", 0), 0u) << sErr;
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(ClockLRT::NothingToTest({"ACGT", "ACGT", "ACGA"}), "");
}

TEST(ClockLRT, AFailedRunIsReportedAsFailure) {
  ClockLRT::Request r = FixtureRequest();
  r.runner = [](const ProcessRunner::Request &) {
    ProcessRunner::Result res;
    res.iExitCode = 1;
    return res;
  };
  std::string sRep, sErr;
  EXPECT_FALSE(ClockLRT::DoClockLRT(r, sRep, sErr));
  EXPECT_TRUE(sRep.empty());
  EXPECT_FALSE(sErr.empty());
}

TEST(ClockLRT, BasemlLogLikelihoodsWithoutAndWithTheClock) {
  if (PamlRun::FindPamlProgram("baseml").empty())
    GTEST_SKIP() << "baseml is not installed";
  double l0 = 0, l1 = 0;
  for (const auto &row : ClockTest::Rows("lrt_lnl.txt"))
    (row[0] == "clock" ? l1 : l0) = std::stod(row[1]);
  ClockLRT::Request r = FixtureRequest();
  const std::string sUnrooted = r.sTreePair.substr(0, r.sTreePair.find('\r'));
  const std::string sRooted = r.sTreePair.substr(r.sTreePair.find('\n') + 1);
  // The tree editor hands the rooted tree first: the same runs either way.
  for (const std::string &pair : {r.sTreePair, sRooted + "\r\n" + sUnrooted}) {
    r.sTreePair = pair;
    std::string sRep, sErr;
    ASSERT_TRUE(ClockLRT::DoClockLRT(r, sRep, sErr)) << sErr;
    auto value = [&](const std::string &label) { return std::stod(sRep.substr(sRep.find(label) + label.size())); };
    EXPECT_NEAR(value("lnL_no_clock:"), l0, 5e-5) << sRep;
    EXPECT_NEAR(value("lnL_clock:"), l1, 5e-5) << sRep;
    EXPECT_NEAR(value("Likelihood_ratio_chisquare:"), 2 * (l0 - l1), 1e-4);
    EXPECT_NE(sRep.find("(Seq_2,(Seq_0,Seq_1),(Seq_3,Seq_4));\r\n((Seq_2,(Seq_0,Seq_1)),(Seq_3,Seq_4));"),
              std::string::npos)
        << sRep;
  }
}
