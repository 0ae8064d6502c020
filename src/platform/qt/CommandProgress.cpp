#include "platform/qt/CommandProgress.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QProgressDialog>

#include <algorithm>
#include <atomic>
#include <climits>

namespace {

std::atomic<int> gDelayMs{700};

// The progress of the menu command now running (its outermost Scope), and
// how many progress windows of the command's own are up.
CommandProgress *gRunning = nullptr;
int gOwnWindows = 0;

// Events are processed every so often, not on every value: tight loops
// report thousands of values a second.
void Pump() {
  static QElapsedTimer timer;
  if (!timer.isValid() || timer.elapsed() > 50) {
    QCoreApplication::processEvents();
    timer.restart();
  }
}

} // namespace

void CommandProgress::SetWindowDelay(int iMs) { gDelayMs = std::max(0, iMs); }
int CommandProgress::WindowDelay() { return gDelayMs; }

CommandProgress::CommandProgress(QProgressBar *bar) : bar_(bar), owner_(bar ? bar->window() : nullptr) {}

CommandProgress::~CommandProgress() {
  if (gRunning == this) gRunning = nullptr;
  delete dlg_.data();
}

CommandProgress::Scope::Scope(CommandProgress &p) : p_(p) { p_.Begin(); }
CommandProgress::Scope::~Scope() { p_.End(); }

void CommandProgress::Begin() {
  if (iDepth_++ > 0) return;
  bCancel_ = false;
  bValued_ = false;
  clock_.start();
  gRunning = this;
}

void CommandProgress::End() {
  if (iDepth_ == 0 || --iDepth_ > 0) return;
  Hide();
  if (gRunning == this) gRunning = nullptr;
}

CommandProgress::OwnWindow::OwnWindow() {
  ++gOwnWindows;
  if (gRunning) gRunning->Hide();
}

CommandProgress::OwnWindow::~OwnWindow() { --gOwnWindows; }

bool CommandProgress::CommandCancelled() { return gRunning && gRunning->bCancel_; }

void CommandProgress::SetMin(std::int64_t lMin) {
  lMin_ = lMin;
  bar_.SetMin(lMin);
  lValue_ = lMin;
  bValued_ = true;
  // A new stage starts from nothing; the window shows again once it moves.
  Hide();
}

void CommandProgress::SetMax(std::int64_t lMax) {
  lMax_ = lMax;
  bar_.SetMax(lMax);
}

void CommandProgress::SetValue(std::int64_t lValue) {
  lValue_ = lValue;
  bValued_ = true;
  bar_.SetValue(lValue);
  if (!InCommand()) return;
  if (bCancel_) {
    UpdateWindow();
    return;
  }
  if (lValue <= lMin_ || lValue >= lMax_) {
    // At either end the work of this stage has not begun or is done: the
    // command may now ask a question or show its result.
    Hide();
    return;
  }
  ShowIfDue();
  UpdateWindow();
}

bool CommandProgress::Cancelled() {
  if (!InCommand()) return false;
  // A command that only asks (while an outside program runs, say) is at
  // work all the same; one that shows its progress is at work while the
  // bar is between its ends (at an end it may be about to ask a question).
  if (!bValued_ || (lValue_ > lMin_ && lValue_ < lMax_)) ShowIfDue();
  Pump();
  return bCancel_;
}

void CommandProgress::ShowIfDue() {
  if (bCancel_ || !owner_ || gOwnWindows > 0 || clock_.elapsed() < gDelayMs) return;
  if (!dlg_) {
    dlg_ = new QProgressDialog(QStringLiteral("Working, please wait."), QStringLiteral("Cancel"), 0, 1, owner_);
    dlg_->setObjectName(QStringLiteral("frmCommandProgress"));
    dlg_->setWindowTitle(QStringLiteral("ORVAK"));
    dlg_->setWindowModality(Qt::ApplicationModal);
    // Shown and hidden here, never by the dialog's own guess of the time.
    dlg_->setMinimumDuration(INT_MAX);
    dlg_->setAutoReset(false);
    dlg_->setAutoClose(false);
    // The Cancel button and the close box say canceled(); Esc rejects the
    // window (which closes it without a close event).
    const auto stop = [this] {
      bCancel_ = true;
      Hide();
    };
    QObject::connect(dlg_.data(), &QProgressDialog::canceled, dlg_.data(), stop);
    QObject::connect(dlg_.data(), &QDialog::rejected, dlg_.data(), stop);
  }
  if (dlg_->isVisible()) return;
  dlg_->reset();
  dlg_->show();
  UpdateWindow();
  QCoreApplication::processEvents();
}

void CommandProgress::Hide() {
  if (dlg_ && dlg_->isVisible()) dlg_->hide();
}

void CommandProgress::UpdateWindow() {
  // After a Cancel the hidden window's bar still follows the command, so
  // that whether it stopped can be seen.
  if (!dlg_ || !(dlg_->isVisible() || bCancel_)) return;
  // The window's bar counts the command's own steps, or kSteps of a longer
  // range: each move of a modal progress window paints it.
  const std::int64_t lSpan = std::max<std::int64_t>(lMax_ - lMin_, 1);
  const int iEnd = static_cast<int>(std::min<std::int64_t>(lSpan, kSteps));
  const std::int64_t lDone = std::clamp<std::int64_t>(lValue_ - lMin_, 0, lSpan);
  const int iStep = static_cast<int>(lSpan <= kSteps ? lDone
                                                     : static_cast<std::int64_t>(static_cast<double>(lDone) /
                                                                                 static_cast<double>(lSpan) * kSteps));
  if (dlg_->maximum() != iEnd) dlg_->setRange(0, iEnd);
  if (dlg_->value() != iStep) dlg_->setValue(iStep);
}
