// Files of one command that writes several: each is first written beside
// its target under a name of its own, and the targets are replaced only
// once every file has been written. A command that fails or is cancelled
// half way (a write that cannot be made, Cancel of the progress) thus
// leaves the folder's files as they were; what was written and not put in
// place is removed when the PendingFiles goes.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class PendingFiles {
public:
  PendingFiles() = default;
  PendingFiles(const PendingFiles &) = delete;
  PendingFiles &operator=(const PendingFiles &) = delete;
  ~PendingFiles();

  // Where the new file for sTarget is to be written.
  std::string Add(const std::string &sTarget);
  // Forgets the last file added (its write did not happen).
  void DropLast();
  // Puts every file in place, a replaced file keeping its permissions;
  // first every target is checked to be no folder or other non-file.
  // A rename that fails is told as a save is (ErrHandler::SaveStep, Retry
  // or Cancel); false when the user cancelled (the files not yet placed
  // are then removed).
  bool Place();
  // How many files Place() has put in place, in the order they were added.
  std::size_t Placed() const { return lPlaced_; }

private:
  std::vector<std::pair<std::string, std::string>> files_; // (written, target)
  std::size_t lPlaced_ = 0;
};
