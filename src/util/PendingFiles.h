// Files of one command that writes several: each is first written beside
// its target under a name of its own, and the targets are replaced only
// once every file has been written and every target is known to be
// replaceable. A command that fails or is cancelled half way (a write that
// cannot be made, Cancel of the progress, a target that cannot be
// replaced) thus leaves the folder's files as they were; what was written
// and not put in place is removed when the PendingFiles goes.
//
// All or none: before any file is put in place, every target is checked
// (no folder in its way, a folder that may be written, no immutable or
// append-only mark, no sticky folder guarding another user's file), and
// the old content of every target is kept aside under a second name. Only
// then are the files renamed over their targets; should one rename still
// fail, the files already put in place are set back to their old content.
// The kept copies go once every file is in place.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

class PendingFiles {
public:
  PendingFiles() = default;
  PendingFiles(const PendingFiles &) = delete;
  PendingFiles &operator=(const PendingFiles &) = delete;
  ~PendingFiles();

  // Where the new file for sTarget is to be written: a name of its own
  // beside the target (beside the file a symbolic link points to, which is
  // the file replaced), not in use when asked for.
  std::string Add(const std::string &sTarget);
  // Add, then write(the new file's name) inside ErrHandler::SaveStep: a
  // target that cannot be replaced (WhyNotReplaceable) is told before its
  // file is written, a write that fails names the target and says why,
  // both with Retry and Cancel, the message adding that no other file of
  // the run has changed. False after Cancel (the file is dropped).
  bool Write(const std::string &sTarget, const std::function<void(const std::string &sWritten)> &write);
  // Forgets the last file added (its write did not happen).
  void DropLast();
  // Puts every file in place, a replaced file keeping its permissions.
  // A target that cannot be replaced is told in words before any file
  // moves, with Retry and Cancel: false after Cancel, every target as it
  // was. A rename that fails all the same half way sets the files placed
  // before it back and is told; false.
  bool Place();
  // How many targets hold their new file: all after Place() succeeded,
  // none after it failed (unless a file could not be set back, which
  // Place() has told).
  std::size_t Placed() const { return lPlaced_; }
  // The target that could not be replaced when Place() failed ("" else).
  const std::string &FailedTarget() const { return sFailed_; }

  // Why sTarget cannot be replaced by a new file renamed over it, in words
  // ("" when nothing stands in the way that can be seen beforehand).
  static std::string WhyNotReplaceable(const std::string &sTarget);
  // The sticky-folder rule: a folder with the sticky bit lets only the
  // owner of a file, the folder's owner or the administrator (euid 0)
  // remove or replace that file.
  static bool StickyForbids(mode_t folderMode, uid_t folderOwner, uid_t fileOwner, uid_t euid);

  // Stands in for rename(2) when a file is put in place or set back:
  // returns 0 or an errno value. For tests of a rename that fails half
  // way; nullptr restores the real one.
  using RenameFn = int (*)(const std::string &sFrom, const std::string &sTo);
  static void SetRenameForTests(RenameFn fn);
  // Stands in for WhyNotReplaceable in the check before any file moves:
  // for tests of a target that cannot be replaced (as root nearly every
  // file can); nullptr restores the real check.
  using CheckFn = std::string (*)(const std::string &sTarget);
  static void SetCheckForTests(CheckFn fn);

private:
  struct File {
    std::string sWritten; // the new file, beside sTarget
    std::string sTarget;  // the file replaced (a link followed)
    std::string sShown;   // the target as the caller named it
    std::string sKept;    // the old content kept aside during Place ("" none)
  };
  std::string CheckAll();
  void SetBack(std::size_t lCount, std::vector<std::string> &sNotSetBack);
  void DropKept();

  std::vector<File> files_;
  std::size_t lPlaced_ = 0;
  std::string sFailed_;
};
