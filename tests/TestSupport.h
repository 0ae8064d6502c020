// Small helpers shared by the engine tests.
#pragma once

#include "util/ErrHandler.h"

#include <functional>

namespace TestSupport {

// The number of the OrvakError that fn throws; 0 when it throws none.
inline long ErrNum(const std::function<void()> &fn) {
  try {
    fn();
  } catch (const OrvakError &e) {
    return e.Number;
  }
  return 0;
}

} // namespace TestSupport
