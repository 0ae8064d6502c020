// A Progress sink on a QProgressBar that keeps the window painted while the
// computation runs on the one GUI thread.
#pragma once

#include "platform/Progress.h"

#include <atomic>

class QProgressBar;

class QtProgress : public Progress {
public:
  explicit QtProgress(QProgressBar *bar) : bar_(bar) {}
  // With a stop flag: Cancelled() keeps the window alive (so that a Cancel
  // button can be pressed while an outside program runs) and is true once
  // the flag is set.
  QtProgress(QProgressBar *bar, const std::atomic<bool> *stop) : bar_(bar), stop_(stop) {}
  void SetMin(std::int64_t lMin) override;
  void SetMax(std::int64_t lMax) override;
  void SetValue(std::int64_t lValue) override;
  bool Cancelled() override;

private:
  void Pump();
  QProgressBar *bar_;
  const std::atomic<bool> *stop_ = nullptr;
  std::int64_t lMin_ = 0, lMax_ = 100;
};
