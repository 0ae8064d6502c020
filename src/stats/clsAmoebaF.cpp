#include "stats/clsAmoebaF.h"

#include <cmath>

void clsAmoebaF::AMOEB(const std::vector<double> &X, int, double &Result) const {
  const double d = (X[0] - 0.5) * (X[0] - 0.5) + (X[1] - 0.6) * (X[1] - 0.6) + (X[2] - 0.7) * (X[2] - 0.7);
  Result = 0.6 - BESSJ0(d);
}

double clsAmoebaF::BESSJ0(double x) { return std::cyl_bessel_j(0.0, x); }
