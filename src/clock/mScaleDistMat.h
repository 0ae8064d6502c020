// Scaling a distance matrix to a clock-like tree: the user's rooted
// topology gets branch lengths fitted to the distances (FastME's balanced
// fit of a fixed topology), the root is placed where the mean tip depths on
// its two sides agree, and every subtree is stretched or shrunk until all
// tips below each node lie at the same depth; the result is the matrix of
// path lengths of that tree. Nodes with more than two children are resolved
// into nested pairs for the fit (which takes bifurcating trees only), and
// equalisation works over all children of a node.
#pragma once

#include "trees/MyNode.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mScaleDistMat {

// root: the rooted tree (tips named by the names, as written or as an
// unquoted label reads them; root with two children, the larger of which
// is not a tip; a group of one member stands for its member); Dist packed
// (bPacked) or square n x n; Result receives n x n with the path lengths
// below the diagonal (others 0). False with the reason put ahead of sErr.
// The input tree is not changed.
bool PatristicFromRootNode(const MyNode &root, const std::vector<double> &Dist, bool bPacked,
                           const std::vector<std::string> &sNames, std::int32_t n, std::vector<double> &Result,
                           std::string &sErr);

// The equalisation below one node of a tree whose tips hold their depth in
// BootstrapVal (public for tests): afterwards every tip below p lies at the
// same depth from p, which is the mean depth of the tips below p before.
void EqualizeTipDepth(MyNode &p);

} // namespace mScaleDistMat
