// A test function for the downhill simplex: 0.6 - J0(d), d the squared
// distance of a point of three coordinates from (0.5, 0.6, 0.7), where it
// has its minimum -0.4; and the Bessel function J0 it uses.
#pragma once

#include <vector>

class clsAmoebaF {
public:
  // X holds the point's coordinates 0..2; NDIM is not used.
  void AMOEB(const std::vector<double> &X, int NDIM, double &Result) const;
  static double BESSJ0(double x);
};
