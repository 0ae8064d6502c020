#include "trees/Topology.h"

namespace Topology {

namespace {

// 1 x 3 x 5 x ... x k (k odd), the closed form of the two counts.
double OddProduct(std::int32_t k) {
  double d = 1;
  for (std::int32_t i = 3; i <= k; i += 2)
    d *= i;
  return d;
}

} // namespace

double GetNumRootedTree(std::int32_t n) { return n > 2 ? OddProduct(2 * n - 3) : 1.0; }

double GetNumUnrootedTree(std::int32_t n) { return n > 3 ? OddProduct(2 * n - 5) : 1.0; }

std::int32_t GetNumBranch(std::int32_t n, bool bRooted) { return bRooted ? 2 * n - 2 : 2 * n - 3; }

std::int32_t GetNumNode(std::int32_t n, bool bRooted) { return bRooted ? 2 * n - 1 : 2 * n - 2; }

} // namespace Topology
