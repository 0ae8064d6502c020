// The PAML runner and the readers of baseml output. Fixtures in
// tests/data/likelihood come from real baseml runs (make_baseml_fixtures.sh).
#include "likelihood/PamlRun.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "LikelihoodTestData.h"
#include "LongTempFolder.h"
#include "platform/TempDir.h"
#include "util/ErrHandler.h"

namespace {

using LikelihoodTestData::Fixture;

std::string QuickCtl(int model, int rateAncestor) {
  return "seqfile = seq.phy\ntreefile = tree.nwk\noutfile = out\nnoisy = 0\nverbose = 0\nrunmode = 0\n"
         "model = " +
         std::to_string(model) +
         "\nMgene = 0\nclock = 0\nfix_kappa = 0\nkappa = 2\nfix_alpha = 1\nalpha = 0\nMalpha = 0\n"
         "ncatG = 5\nnparK = 0\nnhomo = 0\ngetSE = 0\nRateAncestor = " +
         std::to_string(rateAncestor) + "\ncleandata = 1\nfix_blength = 0\nmethod = 1\nSmall_Diff = 7e-7\n";
}

} // namespace

using namespace PamlRun;
using namespace PamlRun::Baseml;

TEST(BasemlOutputReader, ReadsGtrRatesAndFrequencies) {
  OutputReader r(Fixture("baseml_7.out"));
  const LnL l = r.NextLnL();
  EXPECT_EQ(l.iNTime, 7);
  EXPECT_EQ(l.iNP, 12);
  EXPECT_DOUBLE_EQ(l.dLnL, -2658.221383);
  EXPECT_EQ(l.sLnL, "-2658.221383");
  EXPECT_EQ(r.NextRateParameters(), (std::vector<std::string>{"0.95025", "0.08334", "0.00208", "0.15003", "0.07897"}));
  EXPECT_EQ(r.NextBaseFrequencies(), (std::vector<std::string>{"0.25318", "0.32894", "0.31196", "0.10592"}));
  EXPECT_FALSE(r.Has("lnL("));
  EXPECT_THROW(r.NextLnL(), OrvakError);
}

TEST(BasemlOutputReader, ReadsKappaLines) {
  struct Case {
    const char *file;
    double lnL;
    std::vector<std::string> kappa;
  } cases[] = {
      {"baseml_6.out", -2665.358066, {"9.25305", "9.71847"}},
      {"baseml_4.out", -2665.422858, {"9.38957"}},
      {"baseml_3.out", -2667.076079, {"4.34413"}},
      {"baseml_1.out", -2748.411046, {"8.65103"}},
      {"baseml_gamma_4.out", -2626.831485, {"13.67013"}},
  };
  for (const auto &c : cases) {
    OutputReader r(Fixture(c.file));
    EXPECT_DOUBLE_EQ(r.NextLnL().dLnL, c.lnL) << c.file;
    EXPECT_EQ(r.NextKappaParameters(), c.kappa) << c.file;
  }
  // Models without a rate parameter print no kappa line.
  OutputReader f81(Fixture("baseml_2.out"));
  EXPECT_DOUBLE_EQ(f81.NextLnL().dLnL, -2843.877323);
  EXPECT_THROW(f81.NextKappaParameters(), OrvakError);
}

TEST(BasemlOutputReader, RefusesBrokenText) {
  EXPECT_THROW(OutputReader("lnL(ntime:  7  np: 12):  abc  +0.0\n").NextLnL(), OrvakError);
  EXPECT_THROW(OutputReader("lnL(ntime:  7  np: 12)\n-12.5\n").NextLnL(), OrvakError);
  EXPECT_THROW(OutputReader("Rate parameters:  0.5 x 0.2\n").NextRateParameters(), OrvakError);
  EXPECT_THROW(OutputReader("Base frequencies:  0.5 0.5\n").NextBaseFrequencies(), OrvakError);
  // CR LF line ends read like LF.
  OutputReader crlf("x\r\nlnL(ntime:  3  np:  4):  -10.5  +0.0\r\nParameters (kappa) in\r\n  2.5\r\n");
  EXPECT_DOUBLE_EQ(crlf.NextLnL().dLnL, -10.5);
  EXPECT_EQ(crlf.NextKappaParameters(), std::vector<std::string>{"2.5"});
  EXPECT_EQ(AllLnL(Fixture("baseml_7.out") + Fixture("baseml_0.out")).size(), 2u);
}

TEST(BasemlOutputReader, ReadsLnfSitePatterns) {
  const auto v = ReadLnf(Fixture("small.lnf"));
  ASSERT_EQ(v.size(), 13u);
  EXPECT_EQ(v[0].iPattern, 1);
  EXPECT_EQ(v[0].iCount, 12);
  EXPECT_DOUBLE_EQ(v[0].dLnL, -1.5361370762);
  EXPECT_EQ(v[12].iCount, 13);
  int total = 0;
  for (const auto &p : v) total += p.iCount;
  EXPECT_EQ(total, 60);
}

TEST(BasemlOutputReader, ReadsRstSequencesWithNodeNames) {
  const std::string rst = Fixture("small.rst");
  for (bool joint : {false, true}) {
    const auto v = ReadRstSequences(rst, joint);
    ASSERT_EQ(v.size(), 8u);
    EXPECT_EQ(v[0].sName, "S1");
    EXPECT_EQ(v[0].sSeq, "ACGTACGTTAGCATCGATCGATCGGCTAGCTAGCTAGGATCGATCGTAGCTAGCTAGCAT");
    EXPECT_EQ(v[5].sName, "node #6");
    EXPECT_EQ(v[7].sName, "node #8");
    EXPECT_EQ(v[7].sSeq.size(), 60u);
  }
  EXPECT_TRUE(ReadRstSequences("nothing here", false).empty());
}

TEST(PamlRunner, RunsBasemlEndToEnd) {
  if (FindPamlProgram("baseml").empty()) GTEST_SKIP() << "baseml is not installed";
  Request req;
  req.sProgram = "baseml";
  req.sControlText = QuickCtl(4, 1);
  req.inputs = {{"seq.phy", Fixture("small.phy")}, {"tree.nwk", Fixture("small.tree")}};
  req.required = {"out", "lnf", "rst"};
  req.optional = {"no-such-file"};
  const Result r = PamlRun::Run(req);
  ASSERT_TRUE(r.bOk) << r.sError << "\n" << r.sStdout;
  EXPECT_EQ(r.iExitCode, 0);
  EXPECT_FALSE(r.HasFile("no-such-file"));
  EXPECT_FALSE(std::filesystem::exists(r.sRunFolder)) << "the run folder is removed";
  EXPECT_NE(r.sRunFolder.find("/paml_baseml"), std::string::npos);
  const LnL got = OutputReader(r.File("out")).NextLnL();
  const LnL saved = OutputReader(Fixture("small_hky.out")).NextLnL();
  EXPECT_NEAR(got.dLnL, saved.dLnL, 1e-4);
  EXPECT_EQ(ReadLnf(r.File("lnf")).size(), 13u);
  EXPECT_EQ(ReadRstSequences(r.File("rst"), true).size(), 8u);
}

// baseml keeps 95 characters of the control file's path it is given; the
// run must not depend on how deep the temporary folder lies.
TEST(PamlRunner, RunsUnderALongTemporaryFolder) {
  if (FindPamlProgram("baseml").empty()) GTEST_SKIP() << "baseml is not installed";
  if (!LongTempFolder::InChild())
    return LongTempFolder::RunInChild();
  Request req;
  req.sProgram = "baseml";
  req.sControlName = "baseml.ctl";
  req.sControlText = QuickCtl(4, 0);
  req.inputs = {{"seq.phy", Fixture("small.phy")}, {"tree.nwk", Fixture("small.tree")}};
  req.required = {"out"};
  const Result r = PamlRun::Run(req);
  ASSERT_TRUE(r.bOk) << r.sError << "\n" << r.sStdout;
  EXPECT_GT((r.sRunFolder + "/baseml.ctl").size(), 150u);
  EXPECT_NEAR(OutputReader(r.File("out")).NextLnL().dLnL, OutputReader(Fixture("small_hky.out")).NextLnL().dLnL,
              1e-4);
}

TEST(PamlRunner, LeavesNothingInTheCurrentFolder) {
  if (FindPamlProgram("baseml").empty()) GTEST_SKIP() << "baseml is not installed";
  const std::string dir = TempDir::NewRunFolder("cwd");
  const auto before = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  Request req;
  req.sProgram = "baseml";
  req.sControlText = QuickCtl(4, 1);
  req.inputs = {{"seq.phy", Fixture("small.phy")}, {"tree.nwk", Fixture("small.tree")}};
  req.required = {"out"};
  const Result r = PamlRun::Run(req);
  std::filesystem::current_path(before);
  ASSERT_TRUE(r.bOk) << r.sError;
  EXPECT_TRUE(std::filesystem::is_empty(dir)) << "rst, lnf, rub ... stay in the private run folder";
}

TEST(PamlRunner, ReportsFailures) {
  if (FindPamlProgram("baseml").empty()) GTEST_SKIP() << "baseml is not installed";
  // baseml refusing its control file: exit code other than 0, reported with
  // what it printed, and no output handed back.
  Request bad;
  bad.sProgram = "baseml";
  bad.sControlText = QuickCtl(4, 0) + "no_such_option = 1\n";
  bad.inputs = {{"seq.phy", Fixture("small.phy")}, {"tree.nwk", Fixture("small.tree")}};
  bad.required = {"out"};
  Result r = PamlRun::Run(bad);
  EXPECT_FALSE(r.bOk);
  EXPECT_NE(r.iExitCode, 0);
  EXPECT_NE(r.sError.find("exit code"), std::string::npos) << r.sError;
  EXPECT_NE(r.sError.find("no_such_option"), std::string::npos) << r.sError;
  EXPECT_TRUE(r.files.empty());

  struct Case {
    ProcessRunner::Outcome outcome;
    int code;
    const char *words;
  } cases[] = {
      {ProcessRunner::Outcome::Exited, 0, "without writing its output file out"},
      {ProcessRunner::Outcome::Crashed, 0, "stopped abnormally"},
      {ProcessRunner::Outcome::TimedOut, 0, "did not finish"},
      {ProcessRunner::Outcome::Cancelled, 0, "cancelled"},
      {ProcessRunner::Outcome::NotFound, 0, "not found"},
  };
  for (const auto &c : cases) {
    Request req = bad;
    std::vector<std::string> seenArgs;
    std::string seenDir;
    req.runner = [&](const ProcessRunner::Request &pr) {
      seenArgs = pr.args;
      seenDir = pr.sWorkDir;
      ProcessRunner::Result res;
      res.outcome = c.outcome;
      res.iExitCode = c.code;
      res.iSignal = 11;
      return res;
    };
    r = PamlRun::Run(req);
    EXPECT_FALSE(r.bOk);
    EXPECT_NE(r.sError.find(c.words), std::string::npos) << r.sError;
    ASSERT_EQ(seenArgs.size(), 2u);
    EXPECT_EQ(seenArgs[1], "run.ctl") << "the control file, by its name in the working folder, is the only argument";
    EXPECT_EQ(seenDir, r.sRunFolder);
  }

  Request missing;
  missing.sProgram = "/nonexistent/baseml";
  EXPECT_NE(PamlRun::Run(missing).sError.find("not found"), std::string::npos);
  Request escape = bad;
  escape.inputs = {{"../evil", "x"}};
  EXPECT_FALSE(PamlRun::Run(escape).bOk);
}
