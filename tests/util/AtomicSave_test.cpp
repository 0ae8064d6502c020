// Saving never leaves a half-written file: a write that fails half way
// (here a file-size limit in a child process) keeps the old file whole and
// leaves nothing else behind.
#include "util/ErrHandler.h"
#include "util/FileUtil.h"

#include "FullDisk.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

std::vector<std::string> Entries(const std::string &sFolder) { return TestSupport::FolderEntries(sFolder); }

unsigned TestUmask() {
  const mode_t m = ::umask(0);
  ::umask(m);
  return m;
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

// A copy onto a file of a full disk (a 64 KB file system) fails without
// touching that file, names it and says the disk is full; one that fits
// replaces it whole and a new copy takes the source's permissions.
TEST_F(AtomicSaveTest, CopyOnAFullDiskLeavesTheTargetWhole) {
  TestSupport::ScratchDir disk;
  const std::string sBig = P("big.gb"), sSmall = P("small.gb");
  FileUtil::WriteTextFile(sBig, std::string(200000, 'A'));
  FileUtil::WriteTextFile(sSmall, "LOCUS small\n");
  ASSERT_EQ(0, ::chmod(sSmall.c_str(), 0640));
  const std::string sTarget = disk / "big.gb", sNew = disk / "small.gb";
  FullDisk::Facts got;
  std::string sWhyNot;
  if (!FullDisk::Run(disk.str(), 65536, [&] {
        FullDisk::Facts f;
        FileUtil::WriteTextFile(sTarget, "the user's older file\n");
        try {
          FileUtil::CopyFile(sBig, sTarget);
          f["copy"] = "no error";
        } catch (const OrvakError &e) {
          f["copy"] = std::to_string(e.Number) + " " + e.Description;
        }
        f["target"] = FullDisk::Brief(FileUtil::GetFileText(sTarget));
        FileUtil::CopyFile(sSmall, sNew);
        struct stat st{};
        ::stat(sNew.c_str(), &st);
        f["new mode"] = std::to_string(st.st_mode & 0777);
        f["new"] = FileUtil::GetFileText(sNew);
        FileUtil::CopyFile(sSmall, sTarget);
        f["replaced"] = FileUtil::GetFileText(sTarget);
        for (const auto &e : Entries(disk.str())) f["entries"] += e + " ";
        return f;
      }, got, sWhyNot))
    GTEST_SKIP() << sWhyNot;
  EXPECT_EQ(got["exception"], "");
  EXPECT_EQ(got["copy"], "61 Disk full: " + sTarget);
  EXPECT_EQ(got["target"], "the user's older file\n");
  EXPECT_EQ(got["new"], "LOCUS small\n");
  EXPECT_EQ(got["new mode"], std::to_string(0640 & ~TestUmask()));
  EXPECT_EQ(got["replaced"], "LOCUS small\n");
  EXPECT_EQ(got["entries"], "big.gb small.gb ");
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
