#include "util/PendingFiles.h"

#include "platform/Ui.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <random>
#include <set>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char *const kCRLF = "\r\n";

int RealRename(const std::string &sFrom, const std::string &sTo) {
  return ::rename(sFrom.c_str(), sTo.c_str()) == 0 ? 0 : errno;
}

std::atomic<PendingFiles::RenameFn> gRename{nullptr};
std::atomic<PendingFiles::CheckFn> gCheck{nullptr};

int Rename(const std::string &sFrom, const std::string &sTo) {
  const PendingFiles::RenameFn fn = gRename.load();
  return fn ? fn(sFrom, sTo) : RealRename(sFrom, sTo);
}

std::string FolderOf(const std::string &sPath) {
  const auto slash = sPath.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : sPath.substr(0, slash);
}

std::string NameOf(const std::string &sPath) {
  const auto slash = sPath.rfind('/');
  return slash == std::string::npos ? sPath : sPath.substr(slash + 1);
}

// A name beside sTarget that nothing uses now: "<folder>/.<name>.<tag>-XXXXXX".
std::string FreeNameBeside(const std::string &sTarget, const char *sTag) {
  static std::atomic<unsigned> counter{0};
  static const unsigned seed = std::random_device{}();
  const std::string sFolder = FolderOf(sTarget);
  const std::string sStem =
      (sFolder == "/" ? std::string("/") : sFolder + "/") + "." + NameOf(sTarget) + "." + sTag + "-";
  static const char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::minstd_rand gen(seed ^ static_cast<unsigned>(::getpid()) ^ (counter.fetch_add(1) * 2654435761u));
  for (;;) {
    std::string s = sStem;
    for (int k = 0; k < 6; ++k) s += kChars[gen() % (sizeof(kChars) - 1)];
    struct stat st{};
    if (::lstat(s.c_str(), &st) != 0 && errno == ENOENT) return s;
  }
}

// The inode flags of a file or folder (immutable, append-only); 0 when
// they cannot be read (a file system without them, no read access).
long InodeFlags(const std::string &sPath, bool bFolder) {
  const int fd = ::open(sPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | (bFolder ? O_DIRECTORY : 0));
  if (fd < 0) return 0;
  int flags = 0;
  const bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  ::close(fd);
  return ok ? flags : 0;
}

std::string ErrnoText(int err) {
  std::string s = std::strerror(err);
  if (!s.empty() && s[0] >= 'A' && s[0] <= 'Z') s[0] = static_cast<char>(s[0] - 'A' + 'a');
  return s;
}

std::string Files(std::size_t n) { return std::to_string(n) + (n == 1 ? " file" : " files"); }

} // namespace

void PendingFiles::SetRenameForTests(RenameFn fn) { gRename = fn; }
void PendingFiles::SetCheckForTests(CheckFn fn) { gCheck = fn; }

bool PendingFiles::StickyForbids(mode_t folderMode, uid_t folderOwner, uid_t fileOwner, uid_t euid) {
  return (folderMode & S_ISVTX) != 0 && euid != 0 && euid != fileOwner && euid != folderOwner;
}

std::string PendingFiles::WhyNotReplaceable(const std::string &sTarget) {
  const std::string sFolder = FolderOf(sTarget);
  struct stat dir{};
  if (::stat(sFolder.c_str(), &dir) != 0 || !S_ISDIR(dir.st_mode)) return "its folder " + sFolder + " is missing";
  struct stat st{};
  const bool bExists = ::lstat(sTarget.c_str(), &st) == 0;
  if (bExists && !S_ISREG(st.st_mode)) return "a folder or other non-file stands there";
  if (::access(sFolder.c_str(), W_OK | X_OK) != 0)
    return "the folder " + sFolder + " may not be written (" + ErrnoText(errno) + ")";
  const long dirFlags = InodeFlags(sFolder, true);
  if (dirFlags & FS_IMMUTABLE_FL) return "the folder " + sFolder + " is marked immutable";
  if (dirFlags & FS_APPEND_FL)
    return "the folder " + sFolder + " is marked append-only: files may be added to it, not renamed or replaced";
  if (!bExists) return "";
  const long flags = InodeFlags(sTarget, false);
  if (flags & FS_IMMUTABLE_FL)
    return "the file is marked immutable (its owner or the administrator can lift the mark with chattr -i)";
  if (flags & FS_APPEND_FL)
    return "the file is marked append-only (its owner or the administrator can lift the mark with chattr -a)";
  if (StickyForbids(dir.st_mode, dir.st_uid, st.st_uid, ::geteuid()))
    return "the file belongs to another user, and its folder " + sFolder +
           " (a shared folder with the sticky bit) lets only a file's owner replace it";
  return "";
}

PendingFiles::~PendingFiles() {
  // A file put in place has no written name left; one set back has it
  // again, and goes with the others that were never placed.
  for (const File &f : files_) ::unlink(f.sWritten.c_str());
  DropKept();
}

std::string PendingFiles::Add(const std::string &sTarget) {
  File f;
  f.sShown = sTarget;
  f.sTarget = FileUtil::WriteTarget(sTarget);
  f.sWritten = FreeNameBeside(f.sTarget, "orvak-new");
  files_.push_back(std::move(f));
  return files_.back().sWritten;
}

bool PendingFiles::Write(const std::string &sTarget, const std::function<void(const std::string &)> &write) {
  const std::string sWritten = Add(sTarget);
  const std::string sAlso =
      files_.size() > 1 ? "No other file of this run has been changed either: they are replaced together or not at all."
                        : "";
  const bool bWritten = ErrHandler::SaveStep(
      sTarget,
      [&] {
        // A missing folder is left to the write, which names it.
        struct stat dir{};
        if (::stat(FolderOf(files_.back().sTarget).c_str(), &dir) == 0) {
          const CheckFn check = gCheck.load();
          const std::string sWhy = check ? check(files_.back().sTarget) : WhyNotReplaceable(files_.back().sTarget);
          if (!sWhy.empty()) ErrHandler::Raise(ErrHandler::errPathFileAccess, "PendingFiles", sWhy);
        }
        write(sWritten);
      },
      "", sAlso);
  if (!bWritten) {
    ::unlink(sWritten.c_str());
    DropLast();
  }
  return bWritten;
}

void PendingFiles::DropLast() {
  if (files_.size() > lPlaced_) files_.pop_back();
}

std::string PendingFiles::CheckAll() {
  const CheckFn check = gCheck.load();
  for (std::size_t i = lPlaced_; i < files_.size(); ++i) {
    const std::string sWhy = check ? check(files_[i].sTarget) : WhyNotReplaceable(files_[i].sTarget);
    if (!sWhy.empty()) {
      sFailed_ = files_[i].sShown;
      return sWhy;
    }
  }
  return "";
}

void PendingFiles::DropKept() {
  for (File &f : files_) {
    if (!f.sKept.empty()) ::unlink(f.sKept.c_str());
    f.sKept.clear();
  }
}

// The first lCount files placed go back: the old content (kept aside)
// takes the target's name again, a target that was new goes. What is new
// goes back to its written name, so that the group is as before Place().
void PendingFiles::SetBack(std::size_t lCount, std::vector<std::string> &sNotSetBack) {
  for (std::size_t k = lCount; k-- > 0;) {
    File &f = files_[k];
    if (f.sKept.empty()) {
      if (Rename(f.sTarget, f.sWritten) != 0 && ::unlink(f.sTarget.c_str()) != 0)
        sNotSetBack.push_back(f.sShown + " (it was new, and could not be removed)");
      continue;
    }
    // The new file keeps a second name (without hard links it simply
    // goes), then the old one comes back over the target in one step.
    ::unlink(f.sWritten.c_str());
    (void)::link(f.sTarget.c_str(), f.sWritten.c_str());
    if (Rename(f.sKept, f.sTarget) != 0) {
      ::unlink(f.sWritten.c_str());
      sNotSetBack.push_back(f.sShown + " (its old content is kept as " + f.sKept + ")");
    }
    f.sKept.clear(); // set back, or left for the user: not removed
  }
}

bool PendingFiles::Place() {
  sFailed_.clear();
  if (lPlaced_ == files_.size()) return true;
  const std::size_t n = files_.size() - lPlaced_;
  const std::string sNone = n == 1 ? "The file keeps its old content."
                                   : "None of the " + Files(n) +
                                         " of this run has been changed: they are replaced together or not at all.";
  // Every target is looked at before any file moves.
  for (;;) {
    const std::string sWhy = CheckAll();
    if (sWhy.empty()) break;
    if (Ui::MsgBox("The file " + sFailed_ + " could not be replaced: " + sWhy + "." + kCRLF + kCRLF + sNone + kCRLF +
                       kCRLF + "Choose Retry once that is mended, or Cancel.",
                   Ui::vbRetryCancel + Ui::vbCritical + Ui::vbDefaultButton2, "Files not replaced") != Ui::vbRetry)
      return false;
  }
  sFailed_.clear();
  // The old content of each target is kept aside under a second name (a
  // copy where the file system has no hard links), for the set-back.
  for (std::size_t i = lPlaced_; i < files_.size(); ++i) {
    File &f = files_[i];
    struct stat st{};
    if (::stat(f.sTarget.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    f.sKept = FreeNameBeside(f.sTarget, "orvak-old");
    if (::link(f.sTarget.c_str(), f.sKept.c_str()) == 0) continue;
    try {
      FileUtil::CopyFile(f.sTarget, f.sKept);
    } catch (const OrvakError &e) {
      const std::string sReason = ErrHandler::WriteFailureReason(e, f.sKept);
      ::unlink(f.sKept.c_str());
      f.sKept.clear();
      DropKept();
      sFailed_ = f.sShown;
      Ui::MsgBox("The file " + f.sShown + " could not be replaced: its old content could not be kept aside while "
                     "the files are put in place (" + sReason + ")." + kCRLF + kCRLF + sNone,
                 Ui::vbExclamation, "Files not replaced");
      return false;
    }
  }
  const std::size_t lFirst = lPlaced_;
  for (std::size_t i = lFirst; i < files_.size(); ++i) {
    File &f = files_[i];
    // A replaced file keeps its permissions.
    struct stat st{};
    if (::stat(f.sTarget.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::chmod(f.sWritten.c_str(), st.st_mode & 07777);
    const int err = Rename(f.sWritten, f.sTarget);
    if (err == 0) {
      lPlaced_ = i + 1;
      continue;
    }
    // Half way: what was put in place goes back.
    sFailed_ = f.sShown;
    std::string sWhy = gRename.load() ? "" : WhyNotReplaceable(f.sTarget);
    if (sWhy.empty()) sWhy = ErrnoText(err);
    std::vector<std::string> sNotSetBack;
    SetBack(i, sNotSetBack);
    lPlaced_ = lFirst + sNotSetBack.size();
    DropKept();
    std::string s = "The file " + f.sShown + " could not be replaced: " + sWhy + ".";
    s += kCRLF;
    s += kCRLF;
    if (sNotSetBack.empty()) {
      s += i == lFirst ? sNone
                       : "The " + Files(i - lFirst) + " put in place before it " + (i - lFirst == 1 ? "was" : "were") +
                             " set back to the old content: none of the " + Files(n) + " of this run has been changed.";
    } else {
      s += "These files could not be set back and hold the new text:";
      for (const std::string &t : sNotSetBack) s += kCRLF + t;
      s += kCRLF;
      s += "Every other file of this run keeps its old content.";
    }
    Ui::MsgBox(s, Ui::vbExclamation, "Files not replaced");
    return false;
  }
  DropKept();
  // The renames reach the disk with their folders.
  std::set<std::string> folders;
  for (const File &f : files_) folders.insert(FolderOf(f.sTarget));
  for (const std::string &d : folders) {
    const int fd = ::open(d.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
      ::fsync(fd);
      ::close(fd);
    }
  }
  return true;
}
