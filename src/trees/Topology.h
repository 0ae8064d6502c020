// Numbers of bifurcating trees, branches and nodes for n OTUs.
#pragma once

#include <cstdint>

namespace Topology {

// (2n-3)! / (2^(n-2) (n-2)!) = 1 x 3 x 5 x ... x (2n-3) for n > 2, else 1.
double GetNumRootedTree(std::int32_t n);
// (2n-5)! / (2^(n-3) (n-3)!) = 1 x 3 x ... x (2n-5) for n > 3, else 1.
double GetNumUnrootedTree(std::int32_t n);
// 2n - 2 rooted, 2n - 3 unrooted.
std::int32_t GetNumBranch(std::int32_t n, bool bRooted);
// 2n - 1 rooted, 2n - 2 unrooted.
std::int32_t GetNumNode(std::int32_t n, bool bRooted);

} // namespace Topology
