// The progress of one step of a job whose bar counts the steps (the files
// of a many-file job): the step's own values would move the bar to and fro,
// so they are not shown; each of them keeps the window alive and ends the
// step with errCancel once the user has asked to stop.
#pragma once

#include "platform/Progress.h"
#include "util/ErrHandler.h"

class StepProgress : public Progress {
public:
  explicit StepProgress(Progress &outer) : outer_(outer) {}
  void SetMin(std::int64_t) override {}
  void SetMax(std::int64_t) override {}
  void SetValue(std::int64_t) override {
    if (outer_.Cancelled()) ErrHandler::Raise(ErrHandler::errCancel, "Progress", "Cancelled by the user.");
  }
  bool Cancelled() override { return outer_.Cancelled(); }

private:
  Progress &outer_;
};
