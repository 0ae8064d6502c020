// Imputation of missing distances by the least-squares tree criterion.
#include "distance/ImputeDist.h"

#include "numeric/MatB.h"
#include "util/ErrHandler.h"

#include <algorithm>
#include <cmath>

namespace ImputeDist {

namespace {
constexpr const char *kProc = "ImputeMissingDist";
constexpr double kUndefined = 9.0;
} // namespace

bool ImputeMissingDist(int32_t lNumOTU, const std::vector<int32_t> &lMissInd, int32_t lNumMiss,
                       std::vector<double> &dDistVec, const MissingFitFn &fit, std::string &sMsg) {
  const int32_t n = lNumOTU;
  const int64_t g = n < 2 ? 0 : static_cast<int64_t>(n) * (n - 1) / 2;
  if (lNumMiss < 0 || static_cast<int32_t>(lMissInd.size()) < lNumMiss ||
      static_cast<int64_t>(dDistVec.size()) < g)
    ErrHandler::Raise(ErrHandler::errSubscript, kProc, "The list of missing distances does not fit the matrix.");
  for (int32_t q = 0; q < lNumMiss; ++q)
    if (lMissInd[q] < 0 || lMissInd[q] >= g)
      ErrHandler::Raise(ErrHandler::errSubscript, kProc, "A missing distance lies outside the matrix.");
  if (lNumMiss == 0)
    return true;
  if (n < 3 || !fit) {
    for (int32_t q = 0; q < lNumMiss; ++q)
      dDistVec[static_cast<size_t>(lMissInd[q])] = kUndefined;
    sMsg += "A missing distance can be imputed only from a tree of three or more OTUs; it is set to 9 "
            "(undefined).\r\n";
    return true;
  }
  const std::vector<int32_t> miss(lMissInd.begin(), lMissInd.begin() + lNumMiss);
  // What the caller left in the missing cells is unknown, not a distance.
  std::vector<double> packed(dDistVec.begin(), dDistVec.begin() + g);
  for (const int32_t k : miss)
    packed[static_cast<size_t>(k)] = 0;
  const MissingFit f = fit(n, packed, miss);
  if (f.Imputed.size() < miss.size())
    ErrHandler::Raise(ErrHandler::errSubscript, kProc, "The tree fit returned too few distances.");
  std::string sOpen;
  for (size_t q = 0; q < miss.size(); ++q) {
    const double v = f.Imputed[q];
    dDistVec[static_cast<size_t>(miss[q])] = std::isfinite(v) ? std::max(v, 0.0) : kUndefined;
    if (q < f.bDetermined.size() && !f.bDetermined[q]) {
      int32_t i = 0, j = 0;
      MatB::PackedIndexToRowCol(miss[q], i, j);
      sOpen += (sOpen.empty() ? "" : ", ") + std::to_string(j + 1) + ".." + std::to_string(i + 1);
    }
  }
  if (!sOpen.empty())
    sMsg += "The known distances do not fix the missing distance of the pair(s) " + sOpen +
            ": other values fit the least-squares tree as well, and the value given is one of them.\r\n";
  return true;
}

} // namespace ImputeDist
