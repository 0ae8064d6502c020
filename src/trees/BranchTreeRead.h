// A tree built from a list of branches "p..c" (1-based node numbers: tips
// 1..n, internal nodes above n), optionally with a length per branch, and
// written as Newick text.
#pragma once

#include "trees/MyNode.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BranchTreeRead {

// Builds the tree: tips 0..n-1 captioned with sNames (bTipNames) or their
// 0-based numbers, internal nodes captioned with their 0-based numbers;
// children in list order. The root is the first node from n up without a
// parent; bRooted when it has two children. The tree is appended to
// sNHTree (WriteNHTree with lengths, WriteNHTopology without) with ";".
// A length list of another size than the branch list sets sWarn and the
// lengths are left out. An item that is not "p..c" with numbers of 1 or
// more, a node with two parents or a cycle raises error 5.
void ReadBranchTree(const std::string &sBranches, std::int32_t n, std::unique_ptr<MyNode> &Root, bool &bRooted,
                    std::string &sNHTree, std::string &sWarn, bool bWithLen, bool bTipNames,
                    const std::string &sLens, const std::vector<std::string> &sNames);

} // namespace BranchTreeRead
