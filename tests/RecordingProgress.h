// A progress sink for tests of long steps: records the range and every
// value shown, and says Cancel at its iCancelAt-th question (never with 0),
// so that a test can stop a run at each of its questions in turn. The range
// starts at -1 so that a step that never sets it is seen.
#pragma once

#include "platform/Progress.h"

#include <cstdint>
#include <vector>

namespace TestSupport {

class RecordingProgress : public Progress {
public:
  explicit RecordingProgress(int iCancelAt = 0) : iCancelAt_(iCancelAt) {}
  void SetMin(std::int64_t v) override { lMin = v; }
  void SetMax(std::int64_t v) override { lMax = v; }
  void SetValue(std::int64_t v) override { values.push_back(v); }
  bool Cancelled() override { return ++iAsked == iCancelAt_; }
  std::int64_t lMin = -1, lMax = -1;
  std::vector<std::int64_t> values;
  int iAsked = 0;

private:
  int iCancelAt_;
};

// Says Cancel from the first value past the middle of its range (a range
// of four steps or more), as a user pressing Cancel half way would.
class HalfWayProgress : public Progress {
public:
  void SetMin(std::int64_t v) override { lo = v; }
  void SetMax(std::int64_t v) override { hi = v; }
  void SetValue(std::int64_t v) override {
    if (hi - lo >= 4 && 2 * (v - lo) >= hi - lo) bStop = true;
  }
  bool Cancelled() override { return bStop; }
  std::int64_t lo = 0, hi = 0;
  bool bStop = false; // the bar passed half way
};

// Says Cancel at every question: a run that asks hears it at once.
class StoppedProgress : public NullProgress {
public:
  bool Cancelled() override { return true; }
};

} // namespace TestSupport
