// Runs the current test again in a child of this test program whose
// temporary folder (TMPDIR) has a path of over 160 characters. The
// program's private folder is made once per process, so only a fresh
// process puts every run folder under the long path.
//
//   TEST(X, Y) {
//     if (!LongTempFolder::InChild()) return LongTempFolder::RunInChild();
//     ... the runs, now under the long folder ...
//   }
#pragma once

#include "platform/ProcessRunner.h"
#include "platform/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace LongTempFolder {

inline constexpr const char *kChildVar = "ORVAK_LONG_TMPDIR_CHILD";

inline bool InChild() {
  if (std::getenv(kChildVar) == nullptr)
    return false;
  // The point of the child: its run folders lie deep.
  EXPECT_GE(TempDir::Root().size(), 160u) << TempDir::Root();
  return true;
}

inline void RunInChild() {
  const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string sLong = TempDir::NewRunFolder("long") + "/" + std::string(70, 'd') + "/" + std::string(70, 'e');
  std::filesystem::create_directories(sLong);
  ASSERT_GE(sLong.size(), 160u);
  const char *old = std::getenv("TMPDIR");
  const std::optional<std::string> sOld = old ? std::optional<std::string>(old) : std::nullopt;
  ::setenv("TMPDIR", sLong.c_str(), 1);
  ::setenv(kChildVar, "1", 1);
  ProcessRunner::Request req;
  req.args = {std::filesystem::read_symlink("/proc/self/exe").string(),
              std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name()};
  const ProcessRunner::Result r = ProcessRunner::Run(req);
  ::unsetenv(kChildVar);
  if (sOld)
    ::setenv("TMPDIR", sOld->c_str(), 1);
  else
    ::unsetenv("TMPDIR");
  EXPECT_TRUE(r.Succeeded()) << r.sOutput;
  EXPECT_NE(r.sOutput.find("[  PASSED  ] 1 test."), std::string::npos) << r.sOutput;
  EXPECT_EQ(r.sOutput.find("SKIPPED"), std::string::npos) << r.sOutput;
}

} // namespace LongTempFolder
