// DNAML+ with its tree search answered by the DNAML engine (real fastDNAml and baseml).
#include "RecordingProgress.h"
#include "likelihood/DnamlPlusSearch.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "LikelihoodTestData.h"
#include "platform/ProcessRunner.h"
#include "platform/Progress.h"
#include "platform/ScriptedUi.h"
#include "util/ErrHandler.h"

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

// Cancel (the dialog's, heard through the run's progress sink) during the
// search: fastDNAml is stopped, no tree is fitted and the run ends with
// errCancel, saying nothing (once the search ran on to its end and its
// trees were fitted and reported).
TEST(DnamlPlusSearch, CancelStopsTheSearchAndSaysNothing) {
  if (ProcessRunner::FindProgram("fastDNAml").empty()) GTEST_SKIP() << "fastDNAml is not installed";
  Ui::ScopedScriptedUi ui;
  Installed installed;
  int nFits = 0;
  DnamlPlus::Services svc;
  svc.plotTree = [](int, const std::string &) {};
  svc.fit = [&nFits](const DnamlPlus::FitRequest &, const std::string &) {
    ++nFits;
    return DnamlPlus::FitResult{};
  };
  DnamlPlus::Session s(svc);
  s.Load(Brown(), nullptr);
  DnamlPlus::RunInput in;
  in.sFreqCell = s.sFreqCell;
  TestSupport::StoppedProgress stop;
  long lErr = 0;
  try {
    s.Run(in, &stop);
  } catch (const OrvakError &e) {
    lErr = e.Number;
  }
  EXPECT_EQ(lErr, ErrHandler::errCancel);
  EXPECT_EQ(nFits, 0);
  EXPECT_FALSE(s.bDone);
  EXPECT_TRUE(ui->messages.empty()) << ui->messages.front().sPrompt;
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
