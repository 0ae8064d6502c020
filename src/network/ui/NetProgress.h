// The window of a network wait: shown at once, before the server has said
// anything, with a moving bar while the size of the reply is unknown, the
// bytes received so far, and a Cancel button that stops the transfer
// within a tenth of a second (the transfer layer asks Cancelled() that
// often while it waits). It is modal to the application, so nothing else
// can be started or closed under it.
#pragma once

#include "platform/Progress.h"
#include "platform/qt/CommandProgress.h"

#include <memory>
#include <string>

class QProgressDialog;

class NetProgress : public Progress {
public:
  // sCaption: what the window says while waiting; sTitle: its title.
  NetProgress(const std::string &sCaption, const std::string &sTitle);
  ~NetProgress() override;
  NetProgress(const NetProgress &) = delete;
  NetProgress &operator=(const NetProgress &) = delete;

  void SetMin(std::int64_t lMin) override;
  void SetMax(std::int64_t lMax) override;
  void SetValue(std::int64_t lValue) override;
  bool Cancelled() override;

  // Stops the transfer as Cancel does, for a caller that is closing.
  void Cancel() { bCancelled_ = true; }
  QProgressDialog *Window() const { return dlg_.get(); }

  // The window of the network wait now running, if any (tests press its
  // Cancel button).
  static NetProgress *Running();

private:
  void Update();
  std::string sCaption_;
  std::unique_ptr<QProgressDialog> dlg_;
  std::int64_t lMax_ = 0, lValue_ = 0;
  bool bCancelled_ = false;
  NetProgress *outer_ = nullptr;
  // The main window's progress window stays hidden meanwhile; a Cancel
  // given there before is heard here.
  CommandProgress::OwnWindow own_;
};
