// The progress of an alignment run: the main window's progress bar and a
// small modal window with a Cancel button, so that a long run can be
// stopped. Cancel (or the window's close box, or Esc) makes Cancelled() true; the
// run then stops within a second. A window opened while another is in use
// (a step of the outer run that shows its own progress) shares its Cancel:
// cancelling the inner run cancels the outer one too, so that the outer
// run knows the user stopped it and says nothing of a failure. (Windows
// are made and go in nested order, as objects of a run's steps on the
// stack do.) A Cancel in the main window's progress window of the menu
// command that runs this one is heard as this window's own.
#pragma once

#include "platform/Progress.h"
#include "platform/qt/CommandProgress.h"

#include <memory>
#include <string>

class QProgressDialog;

class AlignProgress : public Progress {
public:
  // sCaption: what the window says while the run goes on; sTitle: the
  // window's title.
  explicit AlignProgress(const std::string &sCaption, Progress *mainBar = nullptr,
                         const std::string &sTitle = "Alignment");
  ~AlignProgress() override;
  AlignProgress(const AlignProgress &) = delete;
  AlignProgress &operator=(const AlignProgress &) = delete;

  void SetMin(std::int64_t lMin) override;
  void SetMax(std::int64_t lMax) override;
  void SetValue(std::int64_t lValue) override;
  bool Cancelled() override;

  // The window, once the work has started (nullptr before).
  QProgressDialog *Window() const { return dlg_.get(); }

private:
  void Pump();
  QProgressDialog &Dlg();
  std::string sCaption_;
  std::string sTitle_;
  std::unique_ptr<QProgressDialog> dlg_;
  Progress *main_;
  std::int64_t lMin_ = 0, lMax_ = 100;
  bool bCancelled_ = false;
  AlignProgress *outer_; // the one in use when this one was made
  // The main window's progress window stays hidden meanwhile; a Cancel
  // given there before is heard here (CommandProgress::CommandCancelled).
  CommandProgress::OwnWindow own_;
  static AlignProgress *current_;
};
