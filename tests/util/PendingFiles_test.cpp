// A group of files written beside their targets and put in place together.
#include "util/PendingFiles.h"

#include "platform/ScriptedUi.h"
#include "util/FileUtil.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using TestSupport::ReadAll;
using TestSupport::ScratchDir;

// A folder where one of the files belongs is told (with Retry and Cancel)
// before any file is put in place: after Cancel every target is as it was,
// and what was written goes with the group. Once the way is clear every
// file takes its place.
TEST(PendingFiles, NoTargetIsReplacedUnlessEveryTargetCanTakeItsFile) {
  ScratchDir dir;
  const std::string a = dir.Write("a.txt", "old a\n"), b = dir / "b.txt";
  std::filesystem::create_directory(b);
  {
    Ui::ScopedScriptedUi ui;
    ui->QueueAnswer(Ui::vbCancel);
    PendingFiles pending;
    FileUtil::WriteTextFile(pending.Add(a), "new a\n");
    FileUtil::WriteTextFile(pending.Add(b), "new b\n");
    EXPECT_FALSE(pending.Place());
    EXPECT_EQ(pending.Placed(), 0u);
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].sPrompt.rfind("The file " + b + " could not be replaced: a folder or other non-file "
                                            "stands there.", 0),
              0u)
        << ui->messages[0].sPrompt;
    EXPECT_EQ(ReadAll(a), "old a\n");
  }
  EXPECT_EQ(TestSupport::FolderEntries(dir.str()), (std::vector<std::string>{"a.txt", "b.txt"}));
  std::filesystem::remove(b);
  {
    Ui::ScopedScriptedUi ui;
    PendingFiles pending;
    FileUtil::WriteTextFile(pending.Add(a), "new a\n");
    FileUtil::WriteTextFile(pending.Add(b), "new b\n");
    EXPECT_TRUE(pending.Place());
    EXPECT_EQ(pending.Placed(), 2u);
    EXPECT_TRUE(ui->messages.empty());
  }
  EXPECT_EQ(ReadAll(a), "new a\n");
  EXPECT_EQ(ReadAll(b), "new b\n");
  EXPECT_EQ(TestSupport::FolderEntries(dir.str()), (std::vector<std::string>{"a.txt", "b.txt"}));
}

} // namespace

namespace {

// Sets the immutable mark of a file for the length of a test (and lifts it
// however the test ends); false where it cannot be set (not root, a file
// system without the mark).
class Immutable {
public:
  explicit Immutable(const std::string &sPath) : sPath_(sPath) { bSet_ = Set(true); }
  ~Immutable() {
    if (bSet_) Set(false);
  }
  Immutable(const Immutable &) = delete;
  Immutable &operator=(const Immutable &) = delete;
  bool IsSet() const { return bSet_; }

private:
  bool Set(bool bOn) const {
    const int fd = ::open(sPath_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
      flags = bOn ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
  }
  std::string sPath_;
  bool bSet_ = false;
};

// A rename that fails for the one target named here, as the kernel refuses
// a file that cannot be replaced; every other rename is the real one.
std::string gRefusedTarget;
int RefuseOne(const std::string &sFrom, const std::string &sTo) {
  if (sTo == gRefusedTarget) return EPERM;
  return ::rename(sFrom.c_str(), sTo.c_str()) == 0 ? 0 : errno;
}

struct ScopedRename {
  explicit ScopedRename(PendingFiles::RenameFn fn) { PendingFiles::SetRenameForTests(fn); }
  ~ScopedRename() { PendingFiles::SetRenameForTests(nullptr); }
};

// An immutable file among the targets (the kernel refuses to rename over
// it, even for root) is found before any file moves: the files before it
// keep their old text, and the message says that none of them changed.
TEST(PendingFiles, AnImmutableTargetIsFoundBeforeAnyFileMoves) {
  ScratchDir dir;
  const std::string a = dir.Write("a.txt", "old a\n"), b = dir.Write("b.txt", "old b\n"),
                    c = dir.Write("c.txt", "old c\n");
  Immutable lock(b);
  if (!lock.IsSet()) GTEST_SKIP() << "the immutable mark cannot be set here (not root, or no such mark)";
  EXPECT_NE(PendingFiles::WhyNotReplaceable(b).find("immutable"), std::string::npos);
  EXPECT_EQ(PendingFiles::WhyNotReplaceable(a), "");
  Ui::ScopedScriptedUi ui;
  ui->QueueAnswer(Ui::vbCancel);
  {
    PendingFiles pending;
    for (const std::string &t : {a, b, c}) FileUtil::WriteTextFile(pending.Add(t), "new\n");
    EXPECT_FALSE(pending.Place());
    EXPECT_EQ(pending.Placed(), 0u);
    EXPECT_EQ(pending.FailedTarget(), b);
  }
  EXPECT_EQ(ReadAll(a), "old a\n");
  EXPECT_EQ(ReadAll(b), "old b\n");
  EXPECT_EQ(ReadAll(c), "old c\n");
  ASSERT_EQ(ui->messages.size(), 1u);
  const std::string &s = ui->messages[0].sPrompt;
  EXPECT_EQ(s.rfind("The file " + b + " could not be replaced: the file is marked immutable", 0), 0u) << s;
  EXPECT_NE(s.find("None of the 3 files of this run has been changed"), std::string::npos) << s;
  EXPECT_EQ(s.find("the old file is kept"), std::string::npos) << s;
  EXPECT_EQ(TestSupport::FolderEntries(dir.str()), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
}

// A rename refused half way (a cause no check foresaw): the files already
// put in place get their old text back, a target that was new goes, the
// message says so, and nothing of the run is left in the folder.
TEST(PendingFiles, ARenameRefusedHalfWaySetsThePlacedFilesBack) {
  ScratchDir dir;
  const std::string a = dir.Write("a.txt", "old a\n"), b = dir / "b.txt", c = dir.Write("c.txt", "old c\n"),
                    d = dir.Write("d.txt", "old d\n");
  ::chmod(a.c_str(), 0640);
  gRefusedTarget = c;
  ScopedRename seam(&RefuseOne);
  Ui::ScopedScriptedUi ui;
  {
    PendingFiles pending;
    for (const std::string &t : {a, b, c, d}) FileUtil::WriteTextFile(pending.Add(t), "new\n");
    EXPECT_FALSE(pending.Place());
    EXPECT_EQ(pending.Placed(), 0u);
    EXPECT_EQ(pending.FailedTarget(), c);
  }
  EXPECT_EQ(ReadAll(a), "old a\n");
  EXPECT_FALSE(std::filesystem::exists(b));
  EXPECT_EQ(ReadAll(c), "old c\n");
  EXPECT_EQ(ReadAll(d), "old d\n");
  struct stat st{};
  ASSERT_EQ(::stat(a.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  ASSERT_EQ(ui->messages.size(), 1u);
  const std::string &s = ui->messages[0].sPrompt;
  EXPECT_EQ(s.rfind("The file " + c + " could not be replaced: operation not permitted.", 0), 0u) << s;
  EXPECT_NE(s.find("The 2 files put in place before it were set back to the old content: none of the 4 files of "
                   "this run has been changed."),
            std::string::npos)
      << s;
  EXPECT_EQ(TestSupport::FolderEntries(dir.str()), (std::vector<std::string>{"a.txt", "c.txt", "d.txt"}));
}

// The new files are written under names of their own: a file the user
// keeps beside a target under any name is never taken for one of them,
// and a target that is a symbolic link has the file it points to
// replaced, the link kept.
TEST(PendingFiles, WrittenNamesTakeNoUsersFileAndLinksAreFollowed) {
  ScratchDir dir;
  const std::string a = dir.Write("a.txt", "old a\n");
  const std::string keep = dir.Write("a.txt.part~", "the user's own\n");
  const std::string real = dir.Write("real.txt", "old real\n"), link = dir / "link.txt";
  std::filesystem::create_symlink(real, link);
  Ui::ScopedScriptedUi ui;
  {
    PendingFiles pending;
    const std::string wa = pending.Add(a), wl = pending.Add(link);
    EXPECT_NE(wa, keep);
    EXPECT_EQ(std::filesystem::path(wl).parent_path(), std::filesystem::path(real).parent_path());
    FileUtil::WriteTextFile(wa, "new a\n");
    FileUtil::WriteTextFile(wl, "new real\n");
    EXPECT_TRUE(pending.Place());
    EXPECT_EQ(pending.Placed(), 2u);
  }
  EXPECT_TRUE(ui->messages.empty());
  EXPECT_EQ(ReadAll(a), "new a\n");
  EXPECT_EQ(ReadAll(keep), "the user's own\n");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadAll(real), "new real\n");
  EXPECT_EQ(TestSupport::FolderEntries(dir.str()),
            (std::vector<std::string>{"a.txt", "a.txt.part~", "link.txt", "real.txt"}));
}

// The sticky folder (/tmp, a shared project folder): only the file's
// owner, the folder's owner or root may replace a file in it.
TEST(PendingFiles, StickyFolderLetsOnlyOwnersReplace) {
  struct Case {
    mode_t mode;
    uid_t folder, file, me;
    bool forbids;
  } cases[] = {
      {S_IFDIR | 01777, 0, 1001, 1002, true},    // another user's file in /tmp
      {S_IFDIR | 01777, 0, 1002, 1002, false},   // my own file
      {S_IFDIR | 01777, 1002, 1001, 1002, false}, // my folder
      {S_IFDIR | 01777, 0, 1001, 0, false},      // root
      {S_IFDIR | 00777, 0, 1001, 1002, false},   // no sticky bit
  };
  for (const Case &c : cases)
    EXPECT_EQ(PendingFiles::StickyForbids(c.mode, c.folder, c.file, c.me), c.forbids)
        << std::oct << c.mode << std::dec << " folder " << c.folder << " file " << c.file << " me " << c.me;
}

} // namespace
