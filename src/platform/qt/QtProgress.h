// A Progress sink on a QProgressBar that keeps the window painted while the
// computation runs on the one GUI thread.
#pragma once

#include "platform/Progress.h"

class QProgressBar;

class QtProgress : public Progress {
public:
  explicit QtProgress(QProgressBar *bar) : bar_(bar) {}
  void SetMin(std::int64_t lMin) override;
  void SetMax(std::int64_t lMax) override;
  void SetValue(std::int64_t lValue) override;

private:
  void Pump();
  QProgressBar *bar_;
  std::int64_t lMin_ = 0, lMax_ = 100;
};
