// Maximum-likelihood Kimura two-parameter distance from the observed
// transition (P) and transversion (Q) proportions: the fallback of the K80
// formula where its logarithms are out of range (saturated pairs).
#pragma once

#include <cstdint>

namespace mMLK80Dis {

// Maximises P ln p_ts(d, kappa) + Q ln p_tv(d, kappa) + (1 - P - Q) ln p_same
// by alternating one-dimensional golden-section searches over d (0..9, the saturation value) and
// kappa (0.01..1000), stopping when a round gains less than dTol in
// log-likelihood. kappa is set to 4 on entry and left at its estimate. With
// bExpected, dExpP and dExpQ receive the model's transition and
// transversion proportions at the estimate. 0 when P and Q are both 0.
// lN is kept for the callers' argument order and not read.
double CalcMLK80Dist(double P, double Q, int32_t lN, double &kappa, double &dTol, bool bExpected, double &dExpP,
                     double &dExpQ);

} // namespace mMLK80Dis
