#include "util/PendingFiles.h"

#include "util/ErrHandler.h"

#include <filesystem>

PendingFiles::~PendingFiles() {
  for (std::size_t i = lPlaced_; i < files_.size(); ++i) {
    std::error_code ec;
    std::filesystem::remove(files_[i].first, ec);
  }
}

std::string PendingFiles::Add(const std::string &sTarget) {
  files_.emplace_back(sTarget + ".part~", sTarget);
  return files_.back().first;
}

void PendingFiles::DropLast() {
  if (files_.size() > lPlaced_) files_.pop_back();
}

bool PendingFiles::Place() {
  // A folder or other non-file where a file belongs would stop the renames
  // half way: every target is looked at before any file is put in place.
  for (std::size_t i = lPlaced_; i < files_.size(); ++i) {
    const std::string &sTarget = files_[i].second;
    if (!ErrHandler::SaveStep(sTarget, [&] {
          std::error_code ec;
          if (std::filesystem::exists(sTarget, ec) && !std::filesystem::is_regular_file(sTarget, ec))
            ErrHandler::Raise(ErrHandler::errPathFileAccess, "PendingFiles",
                              "A folder or other non-file stands there.");
        }))
      return false;
  }
  for (; lPlaced_ < files_.size(); ++lPlaced_) {
    const std::string &sTemp = files_[lPlaced_].first;
    const std::string &sTarget = files_[lPlaced_].second;
    if (!ErrHandler::SaveStep(sTarget, [&] {
          std::error_code ec;
          const auto st = std::filesystem::status(sTarget, ec);
          if (!ec && std::filesystem::is_regular_file(st))
            std::filesystem::permissions(sTemp, st.permissions(), ec);
          std::filesystem::rename(sTemp, sTarget);
        }))
      return false;
  }
  return true;
}
