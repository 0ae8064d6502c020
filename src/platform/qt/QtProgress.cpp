#include "platform/qt/QtProgress.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressBar>

// QProgressBar holds int; ranges beyond it are scaled to per-mille.
namespace {
constexpr std::int64_t kIntMax = 2147483647;
}

void QtProgress::SetMin(std::int64_t lMin) {
  lMin_ = lMin;
  SetValue(lMin);
}

void QtProgress::SetMax(std::int64_t lMax) { lMax_ = lMax; }

void QtProgress::SetValue(std::int64_t lValue) {
  if (!bar_) return;
  if (lMax_ <= lMin_) {
    // Qt shows a range of one value as "busy" for ever: an empty range is
    // shown as no progress, or done.
    bar_->setRange(0, 1);
    bar_->setValue(lValue > lMin_ ? 1 : 0);
  } else if (lMin_ >= -kIntMax && lMax_ <= kIntMax) {
    bar_->setRange(static_cast<int>(lMin_), static_cast<int>(lMax_));
    bar_->setValue(static_cast<int>(lValue));
  } else {
    double span = static_cast<double>(lMax_ - lMin_);
    bar_->setRange(0, 1000);
    bar_->setValue(span > 0 ? static_cast<int>(1000.0 * static_cast<double>(lValue - lMin_) / span) : 0);
  }
  Pump();
}

bool QtProgress::Cancelled() {
  if (!stop_) return false;
  Pump();
  return stop_->load();
}

void QtProgress::Pump() {
  // Processing events on every value would dominate tight loops.
  static QElapsedTimer timer;
  if (!timer.isValid() || timer.elapsed() > 50) {
    QCoreApplication::processEvents();
    timer.restart();
  }
}
