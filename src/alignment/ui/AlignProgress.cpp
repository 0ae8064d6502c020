#include "alignment/ui/AlignProgress.h"

#include <QApplication>
#include <QProgressDialog>

namespace {

// The dialog's range is an int: long runs are shown in steps of a scale.
int Scaled(std::int64_t v, std::int64_t lMax) {
  const std::int64_t div = lMax > 1'000'000 ? lMax / 1'000'000 + 1 : 1;
  return static_cast<int>(v / div);
}

} // namespace

AlignProgress *AlignProgress::current_ = nullptr;

AlignProgress::AlignProgress(const std::string &sCaption, Progress *mainBar, const std::string &sTitle)
    : sCaption_(sCaption), sTitle_(sTitle), main_(mainBar), outer_(current_) {
  current_ = this;
}

AlignProgress::~AlignProgress() {
  if (current_ == this) current_ = outer_;
  if (main_) main_->SetValue(lMin_);
  if (dlg_) dlg_->hide();
}

// The window is made when the work starts, so that it never shows over a
// parameter dialog that comes first.
QProgressDialog &AlignProgress::Dlg() {
  if (!dlg_) {
    dlg_ = std::make_unique<QProgressDialog>(QString::fromStdString(sCaption_), "Cancel", 0, 100,
                                             QApplication::activeWindow());
    dlg_->setWindowTitle(QString::fromStdString(sTitle_));
    dlg_->setWindowModality(Qt::ApplicationModal);
    dlg_->setMinimumDuration(300);
    dlg_->setAutoReset(false);
    dlg_->setAutoClose(false);
    // The Cancel button and the close box say canceled(); Esc rejects the
    // window (which hides it without a close event): all three stop.
    const auto stop = [this] {
      for (AlignProgress *p = this; p; p = p->outer_) p->bCancelled_ = true;
    };
    QObject::connect(dlg_.get(), &QProgressDialog::canceled, stop);
    QObject::connect(dlg_.get(), &QDialog::rejected, stop);
  }
  return *dlg_;
}

void AlignProgress::SetMin(std::int64_t lMin) {
  lMin_ = lMin;
  Dlg().setMinimum(Scaled(lMin, lMax_));
  if (main_) main_->SetMin(lMin);
}

void AlignProgress::SetMax(std::int64_t lMax) {
  lMax_ = lMax;
  Dlg().setMaximum(Scaled(lMax, lMax));
  if (main_) main_->SetMax(lMax);
}

void AlignProgress::SetValue(std::int64_t lValue) {
  Dlg().setValue(Scaled(lValue, lMax_));
  if (main_) main_->SetValue(lValue);
  Pump();
}

bool AlignProgress::Cancelled() {
  Pump();
  return bCancelled_ || (dlg_ && dlg_->wasCanceled()) || CommandProgress::CommandCancelled();
}

void AlignProgress::Pump() { QApplication::processEvents(); }
