#include "shell/mStartup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(mStartupTest, SplashStartTimeRoundsHalfToEven) {
  struct Case {
    double dClock;
    std::int32_t lStart;
    double dWait;
  };
  const Case cases[] = {
      {100.4, 100, 1.6}, {100.6, 101, 2.4}, {100.5, 100, 1.5}, {101.5, 102, 2.5}, {0.0, 0, 2.0}, {86399.9, 86400, 2.1},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(mMain::SplashStartTime(c.dClock), c.lStart) << c.dClock;
    EXPECT_NEAR(mMain::SplashWaitSeconds(c.dClock), c.dWait, 1e-9) << c.dClock;
  }
}

TEST(mStartupTest, VersionTextHasPlainNumbers) {
  EXPECT_EQ(mMain::VersionText(7, 3, 12), "Version 7.3.12");
  EXPECT_EQ(mMain::VersionText(0, 1, 0), "Version 0.1.0");
}

TEST(mStartupTest, CommandLineFileTakesFirstNonEmptyArgumentAsAbsolutePath) {
  EXPECT_EQ(mMain::CommandLineFile({"/usr/bin/orvak"}, "/home/u"), "");
  EXPECT_EQ(mMain::CommandLineFile({}, "/home/u"), "");
  EXPECT_EQ(mMain::CommandLineFile({"orvak", "", "a.fas"}, "/home/u"), "/home/u/a.fas");
  EXPECT_EQ(mMain::CommandLineFile({"orvak", "../d/a b.fas"}, "/home/u"), "/home/d/a b.fas");
  EXPECT_EQ(mMain::CommandLineFile({"orvak", "/data/x.fas", "/data/y.fas"}, "/home/u"), "/data/x.fas");
}

TEST(mStartupTest, GlobalsAndTexts) {
  mMain::InitGlobals();
  EXPECT_EQ(mMain::sOTUPrefix, "xzxz");
  EXPECT_FALSE(mMain::InIDE());
  EXPECT_EQ(mMain::SecondCopyText("orvak.bin"), "orvak is already running.");
  EXPECT_EQ(mMain::SecondCopyTitle("orvak"), "orvak is running. Multiple copies of ORVAK may write each other's output.");
  EXPECT_EQ(mMain::CitationText(), mMain::OlderReference() + "\r\n\r\n" + mMain::NewerReference());
}

TEST(mStartupTest, ProgramFolderDropsTrailingSlash) {
  const std::string before = mMain::ProgramFolder();
  mMain::SetProgramFolder("/opt/orvak/share/");
  EXPECT_EQ(mMain::ProgramFolder(), "/opt/orvak/share");
  mMain::SetProgramFolder(before);
}
