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

} // namespace TestSupport
