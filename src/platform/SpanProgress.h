// Parts of one progress bar for work made of steps that set their own
// ranges: a SpanProgress maps the range a step sets onto its share of the
// outer bar, so the bar runs once from start to end instead of starting
// over with every step. Cancel is always the outer bar's.
#pragma once

#include "platform/Progress.h"

#include <cstdint>

class SpanProgress : public Progress {
public:
  // Values of the step's range land in [lBase, lBase + lSpan] of outer;
  // with lSpan < 0 the bar is left alone (only Cancel is passed on).
  SpanProgress(Progress &outer, std::int64_t lBase, std::int64_t lSpan)
      : outer_(outer), lBase_(lBase), lSpan_(lSpan) {}
  void SetMin(std::int64_t v) override { lMin_ = v; }
  void SetMax(std::int64_t v) override { lMax_ = v; }
  void SetValue(std::int64_t v) override {
    if (lSpan_ < 0)
      return;
    const std::int64_t r = lMax_ > lMin_ ? lMax_ - lMin_ : 1;
    const std::int64_t d = v < lMin_ ? 0 : (v > lMax_ ? r : v - lMin_);
    const std::int64_t x = lBase_ + lSpan_ * d / r;
    // A step that returns its own bar to 0 at its end does not take the
    // outer bar back.
    if (x > lShown_)
      outer_.SetValue(lShown_ = x);
  }
  bool Cancelled() override { return outer_.Cancelled(); }

private:
  Progress &outer_;
  std::int64_t lBase_, lSpan_, lMin_ = 0, lMax_ = 100, lShown_ = -1;
};
