// Inverse t and F distributions: the value whose upper-tail probability
// (StatDistr::TProb, one tail; StatDistr::FProb) equals p to within 0.0001,
// found by a golden-section search confined to [0.01, 100]. The tolerance is
// on the probability, so results carry that slack (InvTProb(0.025, 10) is
// about 2.227 against the exact 2.228).
#pragma once

#include <cstdint>

namespace mCDF {

// t with TProb(t, df) ~ p; 100 when even TProb(100) > p, 0.01 when
// TProb(0.01) < p.
double InvTProb(double p, int32_t df);

// F with FProb(df1, df2, F) ~ p; bounds as for InvTProb.
double InvFProb(double p, int32_t df1, int32_t df2);

} // namespace mCDF

// A function object of one variable: Func(x, 0) is ln Gamma(x) by the
// Stirling series after a shift by 5 (x > 0; x <= 0 raises error 5); any
// other index gives 0.
class clsFunc {
public:
  double Func(double x, int32_t lFuncIndex) const;
};
