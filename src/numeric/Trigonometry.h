// Trigonometric helpers missing from the arithmetic the analyses were first
// written against.
#pragma once

namespace Trigonometry {

// The arc cosine of x in radians, in [0, pi]. Inside (-1, 1) it is taken as
// arctan(-x / sqrt(1 - x^2)) + 2 arctan(1); the two ends, where that form
// divides by zero, give their limits 0 (x = 1) and pi (x = -1). |x| > 1 and
// NaN raise error 5.
double ArcCos(double x);

} // namespace Trigonometry
