// F84 composite estimation over items of one codon-site class.
#include "distance/mMLComposite_F84.h"

#include "distance/CompositeFit.h"
#include "util/ErrHandler.h"

#include <algorithm>
#include <array>

namespace mMLComposite_F84 {

bool FrequenciesUsable(double dPiA, double dPiG, double dPiC, double dPiU) {
  const double R = dPiA + dPiG, Y = dPiC + dPiU;
  return R > 0 && Y > 0 && dPiA * dPiG + dPiC * dPiU > 0;
}

void GetF84CompositeDist(const std::vector<double> &dP, const std::vector<double> &dQ, int32_t lNumItem, double dPiA,
                         double dPiG, double dPiC, double dPiU, std::vector<double> &dDist, double &dF84R,
                         bool &iConverged, int32_t lMaxIter1, int32_t lMaxIter2) {
  if (lNumItem < 1 || !FrequenciesUsable(dPiA, dPiG, dPiC, dPiU))
    ErrHandler::Raise(ErrHandler::errDivisionByZero, "GetF84CompositeDist");
  if (static_cast<int32_t>(std::min(dP.size(), dQ.size())) < lNumItem)
    ErrHandler::Raise(ErrHandler::errSubscript, "GetF84CompositeDist");
  const double piR = dPiA + dPiG, piY = dPiC + dPiU, piRY = piR * piY;
  const double piAG = dPiA * dPiG, piCU = dPiC * dPiU;
  CompositeFit::Problem p;
  p.byteModel = 0;
  p.crit = CompositeFit::Criterion::Likelihood;
  p.dPiA = dPiA, p.dPiG = dPiG, p.dPiC = dPiC, p.dPiU = dPiU;
  p.obs.resize(static_cast<std::size_t>(lNumItem));
  std::vector<double> b(static_cast<std::size_t>(lNumItem));
  // The start of K from the transition/transversion ratios of the items
  // that have transversions: an item without any would put its ratio near
  // 1e9 (its transitions over the 1e-11 added to Q) and start K far out on
  // a flat ridge.
  double S = 0;
  int32_t cnt = 0;
  for (int32_t i = 0; i < lNumItem; ++i) {
    const double ts = dP[i], tv = dQ[i] + 1e-11;
    p.obs[i].w = {ts, tv, 1 - ts - tv, 0};
    b[i] = tv / (4 * piRY);
    if (dQ[i] > 0)
      S += ts / tv, ++cnt;
  }
  if (S == 0)
    S = 1, cnt = lNumItem;
  std::array<double, 2> theta{piRY * S / (piAG + piCU) / cnt, 0};
  const CompositeFit::Outcome oc = CompositeFit::Fit(p, b, theta, lMaxIter1, lMaxIter2);
  if (oc.bCapped || oc.lPairsNotFitted > 0)
    iConverged = false;
  const double M = CompositeFit::Multiplier(p, theta);
  dDist.assign(static_cast<std::size_t>(lNumItem), 0.0);
  for (int32_t i = 0; i < lNumItem; ++i)
    dDist[i] = b[i] * M;
  const double K = theta[0];
  dF84R = ((K / piY + 1) * piCU + (K / piR + 1) * piAG) / piRY;
}

} // namespace mMLComposite_F84
