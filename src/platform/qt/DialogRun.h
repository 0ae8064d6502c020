// A computation that a dialog runs on the GUI thread keeps the window alive
// (QtProgress processes events as it goes), so the dialog's Cancel button,
// its close box and Esc can be pressed in the middle of it. They must stop
// the run, not close the dialog under it and let the result be shown all
// the same. A dialog holds a DialogRun, opens a Scope around the run, gives
// the run a QtProgress on Flag(), and starts its reject() with
//   if (run_.StopInstead()) return;
// After the run, Stopped() says that the user asked to stop: nothing of the
// run is to be used, and the dialog closes as cancelled.
#pragma once

#include <QPointer>
#include <QWidget>

#include <atomic>

class DialogRun {
public:
  class Scope {
  public:
    // busy (the Run button, may be null) is disabled for the run, so that
    // a second run does not start inside the first.
    explicit Scope(DialogRun &r, QWidget *busy = nullptr) : r_(r), busy_(busy) {
      r_.stop_ = false;
      r_.bRunning_ = true;
      if (busy_) busy_->setEnabled(false);
    }
    ~Scope() {
      r_.bRunning_ = false;
      if (busy_) busy_->setEnabled(true);
    }
    Scope(const Scope &) = delete;
    Scope &operator=(const Scope &) = delete;

  private:
    DialogRun &r_;
    QPointer<QWidget> busy_;
  };

  // During a run: takes the request as a stop and returns true.
  bool StopInstead() {
    if (!bRunning_) return false;
    stop_ = true;
    return true;
  }
  bool Running() const { return bRunning_; }
  bool Stopped() const { return stop_.load(); }
  const std::atomic<bool> *Flag() const { return &stop_; }

private:
  std::atomic<bool> stop_{false};
  bool bRunning_ = false;
};
