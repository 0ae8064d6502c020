#include "platform/TempDir.h"

#include "platform/ProcessRunner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(TempDirTest, RootIsPrivateAndStable) {
  const std::string &sRoot = TempDir::Root();
  ASSERT_TRUE(fs::is_directory(sRoot));
  EXPECT_EQ(sRoot, TempDir::Root());
  EXPECT_EQ(sRoot.rfind(TempDir::SystemTempDir() + "/orvak-", 0), 0u) << sRoot;
  struct stat st;
  ASSERT_EQ(::stat(sRoot.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(TempDirTest, RunFoldersAreFreshAndNamesAreSanitised) {
  std::string a = TempDir::NewRunFolder("dnadist");
  std::string b = TempDir::NewRunFolder("dnadist");
  EXPECT_NE(a, b);
  EXPECT_TRUE(fs::is_directory(a));
  EXPECT_TRUE(fs::is_empty(a));
  EXPECT_EQ(fs::path(a).parent_path().string(), TempDir::Root());
  EXPECT_EQ(fs::path(a).filename().string().rfind("dnadist-", 0), 0u);

  std::string c = TempDir::NewRunFolder("../x y");
  EXPECT_EQ(fs::path(c).parent_path().string(), TempDir::Root());
  EXPECT_EQ(fs::path(c).filename().string().rfind("___x_y-", 0), 0u);
  EXPECT_EQ(fs::path(TempDir::NewRunFolder("")).filename().string().rfind("run-", 0), 0u);
}

TEST(TempDirTest, SystemTempDirFollowsTmpdir) {
  const char *old = std::getenv("TMPDIR");
  std::string sOld = old ? old : "";
  ::setenv("TMPDIR", "/var/tmp/", 1);
  EXPECT_EQ(TempDir::SystemTempDir(), "/var/tmp");
  ::setenv("TMPDIR", "", 1);
  EXPECT_EQ(TempDir::SystemTempDir(), "/tmp");
  if (old) ::setenv("TMPDIR", sOld.c_str(), 1);
  else ::unsetenv("TMPDIR");
}

// Run only as a child of FolderIsRemovedAtNormalExit: makes the folder,
// reports where it is and ends normally.
TEST(TempDirTest, ChildReportsRoot) {
  const char *out = std::getenv("ORVAK_TEMPDIR_CHILD_OUT");
  if (out == nullptr) GTEST_SKIP() << "helper for FolderIsRemovedAtNormalExit";
  std::string s = TempDir::NewRunFolder("child");
  FILE *f = std::fopen(out, "wb");
  ASSERT_NE(f, nullptr);
  std::fputs(TempDir::Root().c_str(), f);
  std::fclose(f);
  EXPECT_TRUE(fs::is_directory(s));
}

TEST(TempDirTest, FolderIsRemovedAtNormalExit) {
  std::string sOut = TempDir::NewRunFolder("exit") + "/root.txt";
  ::setenv("ORVAK_TEMPDIR_CHILD_OUT", sOut.c_str(), 1);
  ProcessRunner::Request req;
  req.args = {fs::read_symlink("/proc/self/exe").string(), "--gtest_filter=TempDirTest.ChildReportsRoot"};
  ProcessRunner::Result res = ProcessRunner::Run(req);
  ::unsetenv("ORVAK_TEMPDIR_CHILD_OUT");
  ASSERT_TRUE(res.Succeeded()) << res.sOutput;
  FILE *f = std::fopen(sOut.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  char buf[4096] = {0};
  std::size_t n = std::fread(buf, 1, sizeof(buf) - 1, f);
  std::fclose(f);
  std::string sChildRoot(buf, n);
  ASSERT_FALSE(sChildRoot.empty());
  EXPECT_NE(sChildRoot, TempDir::Root());
  EXPECT_FALSE(fs::exists(sChildRoot));
}

TEST(TempDirTest, ForkedChildLeavesParentsFolder) {
  const std::string sRoot = TempDir::Root();
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) std::exit(0); // runs exit handlers with the copied folder object
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(fs::is_directory(sRoot));
}
