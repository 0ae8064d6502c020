// Saving never leaves a half-written file: a write that fails half way
// (here a file-size limit in a child process) keeps the old file whole and
// leaves nothing else behind.
#include "util/ErrHandler.h"
#include "util/FileUtil.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::vector<std::string> Entries(const std::string &sFolder) {
  std::vector<std::string> v;
  if (DIR *d = ::opendir(sFolder.c_str())) {
    while (dirent *e = ::readdir(d))
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
        v.push_back(e->d_name);
    ::closedir(d);
  }
  std::sort(v.begin(), v.end());
  return v;
}

class AtomicSaveTest : public ::testing::Test {
protected:
  TestSupport::ScratchDir tmp;
  std::string P(const std::string &s) { return tmp / s; }
};

TEST_F(AtomicSaveTest, WriteFailingHalfWayKeepsTheOldFileAndNoTemporary) {
  const std::string sPath = P("tree.nwk");
  const std::string sOld = "((a,b),c);\n";
  FileUtil::WriteTextFile(sPath, sOld);
  int fds[2];
  ASSERT_EQ(0, ::pipe(fds));
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::close(fds[0]);
    // Writes past the limit fail with EFBIG instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit lim{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &lim);
    std::string sMsg = "no error";
    try {
      FileUtil::WriteTextFile(sPath, std::string(100000, 'A'));
    } catch (const OrvakError &e) {
      sMsg = std::to_string(e.Number) + " " + e.Description;
    }
    (void)!::write(fds[1], sMsg.data(), sMsg.size());
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string sMsg;
  char buf[512];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
    sMsg.append(buf, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(0u, sMsg.find("61 ")) << sMsg;
  EXPECT_NE(std::string::npos, sMsg.find("file-size limit")) << sMsg;
  EXPECT_NE(std::string::npos, sMsg.find(sPath)) << sMsg;
  EXPECT_EQ(sOld, FileUtil::GetFileText(sPath));
  EXPECT_EQ(std::vector<std::string>{"tree.nwk"}, Entries(tmp.str()));
}

TEST_F(AtomicSaveTest, ReplacedFileKeepsItsPermissionsAndLinksAreFollowed) {
  const std::string sReal = P("real.fas"), sLink = P("link.fas");
  FileUtil::WriteTextFile(sReal, ">a\nAC\n");
  ASSERT_EQ(0, ::chmod(sReal.c_str(), 0640));
  ASSERT_EQ(0, ::symlink(sReal.c_str(), sLink.c_str()));
  FileUtil::WriteTextFile(sLink, ">a\nACGT\n");
  struct stat st{};
  ASSERT_EQ(0, ::lstat(sLink.c_str(), &st));
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(0, ::stat(sReal.c_str(), &st));
  EXPECT_EQ(0640u, st.st_mode & 07777);
  EXPECT_EQ(">a\nACGT\n", FileUtil::GetFileText(sReal));
  EXPECT_EQ((std::vector<std::string>{"link.fas", "real.fas"}), Entries(tmp.str()));
}

TEST_F(AtomicSaveTest, SafeWriteKeepsTheOldTextAsBackup) {
  std::string sPath = P("report.txt"), sBackup;
  bool bMoved = false;
  FileUtil::WriteTextFile(sPath, "old");
  ASSERT_TRUE(FileUtil::SafeWriteText(sPath, "new", bMoved, sBackup));
  ASSERT_TRUE(FileUtil::SafeWriteText(sPath, "newer", bMoved, sBackup));
  EXPECT_EQ("newer", FileUtil::GetFileText(sPath));
  EXPECT_EQ("new", FileUtil::GetFileText(sBackup));
  EXPECT_EQ((std::vector<std::string>{"report.txt", "report.txt.tmp"}), Entries(tmp.str()));
}

} // namespace
