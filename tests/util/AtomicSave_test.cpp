// Saving never leaves a half-written file: a write that fails half way
// (here a file-size limit in a child process) keeps the old file whole and
// leaves nothing else behind.
#include "util/ErrHandler.h"
#include "util/FileUtil.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

std::vector<std::string> Entries(const std::string &sFolder) { return TestSupport::FolderEntries(sFolder); }

class AtomicSaveTest : public ::testing::Test {
protected:
  TestSupport::ScratchDir tmp;
  std::string P(const std::string &s) { return tmp / s; }
};

TEST_F(AtomicSaveTest, WriteFailingHalfWayKeepsTheOldFileAndNoTemporary) {
  const std::string sPath = P("tree.nwk");
  const std::string sOld = "((a,b),c);\n";
  FileUtil::WriteTextFile(sPath, sOld);
  const std::string sMsg = TestSupport::WithFileSizeLimit(4096, [&] {
    FileUtil::WriteTextFile(sPath, std::string(100000, 'A'));
    return std::string("no error");
  });
  EXPECT_EQ(0u, sMsg.find("OrvakError 61 ")) << sMsg;
  EXPECT_NE(std::string::npos, sMsg.find("file-size limit")) << sMsg;
  EXPECT_NE(std::string::npos, sMsg.find(sPath)) << sMsg;
  EXPECT_EQ(sOld, FileUtil::GetFileText(sPath));
  EXPECT_EQ(std::vector<std::string>{"tree.nwk"}, Entries(tmp.str()));
}

TEST_F(AtomicSaveTest, SafeWriteOnAFullDiskKeepsTheOldFileAndNamesIt) {
  // The new text fits neither the file nor a copy beside it: the old file
  // stays, no empty temporary file is left, and the error names the
  // user's file.
  std::string sPath = P("report.txt");
  FileUtil::WriteTextFile(sPath, "old report");
  const std::string sMsg = TestSupport::WithFileSizeLimit(4096, [&] {
    std::string sWhere = sPath, sBackup;
    bool bMoved = false;
    const bool ok = FileUtil::SafeWriteText(sWhere, std::string(100000, 'A'), bMoved, sBackup);
    return std::string(ok ? "true" : "false") + " " + sWhere;
  });
  EXPECT_EQ(0u, sMsg.find("OrvakError 61 ")) << sMsg;
  EXPECT_NE(std::string::npos, sMsg.find(sPath + ". The file keeps its old content")) << sMsg;
  EXPECT_EQ(std::string::npos, sMsg.find(".TMP")) << sMsg;
  EXPECT_EQ("old report", FileUtil::GetFileText(sPath));
  // Only the file and its backup (a second name for the old text).
  EXPECT_EQ((std::vector<std::string>{"report.txt", "report.txt.tmp"}), Entries(tmp.str()));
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
