// The main window's progress: the bar in its status bar and, while a menu
// command runs, a small modal window with a Cancel button. The window shows
// only once the command has been at work for a moment (quick commands show
// nothing) and only while the bar is between its ends. Its Cancel button,
// close box or Esc make Cancelled() true until the command ends; commands
// that check it (or report through CancelOnValue) then stop and leave
// nothing of their run.
//
// Outside a command (a Scope) the sink is the bare bar: it never shows the
// window and is never cancelled.
#pragma once

#include "platform/Progress.h"
#include "platform/qt/QtProgress.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>

#include <memory>

class QProgressBar;

class CommandProgress : public Progress {
public:
  // bar: the status bar's progress bar; the window is a child of bar's
  // top-level window.
  explicit CommandProgress(QProgressBar *bar);
  ~CommandProgress() override;
  CommandProgress(const CommandProgress &) = delete;
  CommandProgress &operator=(const CommandProgress &) = delete;

  // One command's run. Scopes may nest (a command that runs another); the
  // outermost one starts the clock and clears an earlier Cancel, and its
  // end hides the window.
  class Scope {
  public:
    explicit Scope(CommandProgress &p);
    ~Scope();
    Scope(const Scope &) = delete;
    Scope &operator=(const Scope &) = delete;

  private:
    CommandProgress &p_;
  };

  void SetMin(std::int64_t lMin) override;
  void SetMax(std::int64_t lMax) override;
  void SetValue(std::int64_t lValue) override;
  bool Cancelled() override;

  // True when the user pressed Cancel during the running command (or the
  // one that ran last, until the next starts).
  bool CancelAsked() const { return bCancel_; }
  bool InCommand() const { return iDepth_ > 0; }

  // A progress window of a command's own (a sink with a Cancel of its
  // own, made for a long step) is up for the life of this object: while
  // one is, the main window's progress window stays hidden, so that the
  // user sees one window with Cancel, not two. A sink whose window shows
  // as soon as its work starts holds one for its life.
  class OwnWindow {
  public:
    OwnWindow();
    ~OwnWindow();
    OwnWindow(const OwnWindow &) = delete;
    OwnWindow &operator=(const OwnWindow &) = delete;
  };
  // True when the user pressed Cancel (or Esc) in the main window's
  // progress window during the menu command now running. A sink with a
  // window of its own reports it as its own Cancel: a Cancel in the first
  // window ends the whole run, whichever sink its later steps report to.
  static bool CommandCancelled();

  // How long a command runs before its window may show (milliseconds).
  static void SetWindowDelay(int iMs);
  static int WindowDelay();

  // The window, once it has been shown (nullptr before).
  QProgressDialog *Window() const { return dlg_; }

  // The window's bar counts at most this many steps.
  static constexpr int kSteps = 10000;

private:
  void Begin();
  void End();
  void ShowIfDue();
  void Hide();
  void UpdateWindow();

  QtProgress bar_;
  QPointer<QWidget> owner_;
  QPointer<QProgressDialog> dlg_;
  QElapsedTimer clock_;
  int iDepth_ = 0;
  bool bCancel_ = false;
  bool bValued_ = false; // the command has shown a value
  std::int64_t lMin_ = 0, lMax_ = 100, lValue_ = 0;
};
