// DNAML+ with its tree search answered by the DNAML engine (real fastDNAml and baseml).
#include "likelihood/DnamlPlusSearch.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "LikelihoodTestData.h"
#include "platform/ProcessRunner.h"
#include "platform/ScriptedUi.h"

namespace {

using LikelihoodTestData::Brown;

struct Installed {
  Installed() { DnamlPlusSearch::Install(); }
  ~Installed() {
    DnamlPlus::SetTreeSearch(nullptr);
    DnamlPlus::SetResampledSearch(nullptr);
  }
};

} // namespace

TEST(DnamlPlusSearch, TheSearchCourseRunsTheEngineAndFitsItsTrees) {
  if (ProcessRunner::FindProgram("fastDNAml").empty() || ProcessRunner::FindProgram("/usr/lib/paml/bin/baseml").empty())
    GTEST_SKIP() << "fastDNAml or baseml is not installed";
  Ui::ScopedScriptedUi ui;
  Installed installed;
  DnamlPlus::Services svc;
  svc.plotTree = [](int, const std::string &) {};
  DnamlPlus::Session s(svc);
  s.Load(Brown(), nullptr);
  DnamlPlus::RunInput in;
  in.sFreqCell = s.sFreqCell;
  ASSERT_TRUE(s.Run(in, nullptr)) << (ui->messages.empty() ? "" : ui->messages.back().sPrompt);
  // Trees found by the search, fitted by baseml and named back.
  EXPECT_NE(s.sReport.find("Human"), std::string::npos) << s.sReport;
  EXPECT_NE(s.sReport.find("Gibbon"), std::string::npos);
  EXPECT_EQ(s.sReport.find("S1"), std::string::npos) << "placeholder names left in the report";
  EXPECT_NE(s.sReport.find("Tree comparisons"), std::string::npos) << s.sReport;
}

TEST(DnamlPlusSearch, OptionsCarryTheRequest) {
  DnamlPlus::SearchRequest r;
  r.lKeep = 3;
  r.dTTR = 4.5;
  r.bJumble = true;
  r.iJumbleSeed = 7;
  r.lOutGroup = 2;
  r.sStartTree = "((S1,S2),S3);";
  const auto o = DnamlPlusSearch::OptionsFor(r);
  EXPECT_EQ(o.lNumTreeKeep, 3);
  EXPECT_DOUBLE_EQ(o.dTTR, 4.5);
  EXPECT_TRUE(o.bJumble && o.bRestart);
  EXPECT_EQ(o.lJumbleSeed, 7);
  EXPECT_EQ(o.lOutgroup, 2);
}
