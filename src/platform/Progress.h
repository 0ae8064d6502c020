// Where long computations report how far they are: the main window's
// progress bar in the GUI, nothing in tests and batch runs.
#pragma once

#include <cstdint>

class Progress {
public:
  virtual ~Progress() = default;
  virtual void SetMin(std::int64_t lMin) = 0;
  virtual void SetMax(std::int64_t lMax) = 0;
  virtual void SetValue(std::int64_t lValue) = 0;
  // Lets the window stay alive during long work; true when the user asked
  // to stop.
  virtual bool Cancelled() { return false; }

  void SetRange(std::int64_t lMin, std::int64_t lMax) {
    SetMin(lMin);
    SetMax(lMax);
  }
};

// A sink that keeps the numbers and shows nothing; tests read them back.
class NullProgress : public Progress {
public:
  void SetMin(std::int64_t v) override { lMin = v; }
  void SetMax(std::int64_t v) override { lMax = v; }
  void SetValue(std::int64_t v) override { lValue = v; }
  std::int64_t lMin = 0, lMax = 100, lValue = 0;
};
