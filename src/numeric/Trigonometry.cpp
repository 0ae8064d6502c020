#include "numeric/Trigonometry.h"

#include <cmath>

#include "util/ErrHandler.h"

namespace Trigonometry {

double ArcCos(double x) {
  if (!(x >= -1.0 && x <= 1.0))
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "ArcCos");
  // An angle of 0 or 180 degrees is an ordinary result (parallel vectors),
  // not a fault.
  if (x == 1.0)
    return 0.0;
  if (x == -1.0)
    return 4.0 * std::atan(1.0);
  return std::atan(-x / std::sqrt(1.0 - x * x)) + 2.0 * std::atan(1.0);
}

} // namespace Trigonometry
