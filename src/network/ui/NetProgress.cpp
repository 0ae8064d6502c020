#include "network/ui/NetProgress.h"

#include <QApplication>
#include <QProgressDialog>

#include <cstdio>

namespace {

NetProgress *gRunning = nullptr;

// A size for people: bytes, kB or MB with one decimal.
std::string Size(std::int64_t n) {
  char buf[32];
  if (n < 1024) std::snprintf(buf, sizeof buf, "%lld bytes", static_cast<long long>(n));
  else if (n < (std::int64_t{1} << 20)) std::snprintf(buf, sizeof buf, "%.1f kB", static_cast<double>(n) / 1024.0);
  else std::snprintf(buf, sizeof buf, "%.1f MB", static_cast<double>(n) / (1024.0 * 1024.0));
  return buf;
}

} // namespace

NetProgress::NetProgress(const std::string &sCaption, const std::string &sTitle)
    : sCaption_(sCaption), outer_(gRunning) {
  dlg_ = std::make_unique<QProgressDialog>(QString::fromStdString(sCaption), "Cancel", 0, 0,
                                           QApplication::activeWindow());
  dlg_->setObjectName("NetProgress");
  dlg_->setWindowTitle(QString::fromStdString(sTitle));
  dlg_->setWindowModality(Qt::ApplicationModal);
  dlg_->setMinimumDuration(0);
  dlg_->setAutoReset(false);
  dlg_->setAutoClose(false);
  dlg_->setMinimumWidth(380);
  // Esc rejects the window (hiding it without a close event): a stop too.
  QObject::connect(dlg_.get(), &QProgressDialog::canceled, [this] { bCancelled_ = true; });
  QObject::connect(dlg_.get(), &QDialog::rejected, [this] { bCancelled_ = true; });
  // Shown now: the first wait (a name to look up, a server that says
  // nothing) is exactly when the user may want to stop.
  dlg_->show();
  QApplication::processEvents();
  gRunning = this;
}

NetProgress::~NetProgress() {
  gRunning = outer_;
  dlg_->hide();
}

NetProgress *NetProgress::Running() { return gRunning; }

void NetProgress::SetMin(std::int64_t) {}

void NetProgress::SetMax(std::int64_t lMax) {
  lMax_ = lMax;
  Update();
}

void NetProgress::SetValue(std::int64_t lValue) {
  lValue_ = lValue;
  Update();
}

void NetProgress::Update() {
  // The bar's range is an int: sizes are shown in kB.
  if (lMax_ > 0) {
    const int max = static_cast<int>(std::max<std::int64_t>(1, lMax_ / 1024));
    if (dlg_->maximum() != max) dlg_->setRange(0, max);
    dlg_->setValue(static_cast<int>(std::min(lValue_, lMax_) / 1024));
    dlg_->setLabelText(QString::fromStdString(sCaption_ + "\n" + Size(lValue_) + " of " + Size(lMax_)));
  } else if (lValue_ > 0) {
    dlg_->setLabelText(QString::fromStdString(sCaption_ + "\n" + Size(lValue_) + " received"));
  }
}

bool NetProgress::Cancelled() {
  QApplication::processEvents();
  return bCancelled_ || dlg_->wasCanceled() || CommandProgress::CommandCancelled();
}
