// A progress sink that makes Cancel heard by a computation that shows how
// far it is but never asks whether to stop: at the first value shown after
// the outer sink says Cancelled(), SetValue raises errCancel, which ends
// the computation before it writes a result. Only for computations that
// report their progress from the calling thread and keep their results in
// locals until the end (an exception then leaves nothing half done).
#pragma once

#include "platform/Progress.h"
#include "util/ErrHandler.h"

class CancelOnValue : public Progress {
public:
  explicit CancelOnValue(Progress &outer) : outer_(outer) {}
  void SetMin(std::int64_t v) override { outer_.SetMin(v); }
  void SetMax(std::int64_t v) override { outer_.SetMax(v); }
  void SetValue(std::int64_t v) override {
    outer_.SetValue(v);
    if (outer_.Cancelled()) ErrHandler::Raise(ErrHandler::errCancel, "Progress", "Cancelled by the user.");
  }
  bool Cancelled() override { return outer_.Cancelled(); }

private:
  Progress &outer_;
};
