// Least-squares trees under a molecular clock (the KITSCH method of
// Fitch-Margoliash fitting with contemporary tips): a rooted binary tree
// whose tips all sit at height 0 and whose path lengths fit a distance
// matrix with the smallest weighted sum of squares (weights 1 / d^P).
//
// The path length between two tips is twice the height of their most
// recent common ancestor, so each pair depends on one node's height only:
// the unconstrained fit of a node is the weighted mean of half the
// distances of the pairs that meet there. When negative branch lengths are
// not allowed, no node may sit below one of its children (or below 0); the
// fit is then the weighted isotonic regression of those means on the tree,
// solved exactly by pooling (a node's block takes in its child block of
// greatest height while that height is above the block's own).
//
// The search adds the taxa in input order (optionally shuffled), each on
// the branch (or above the root) that fits best, and after each addition
// swaps neighbouring subtrees while a swap improves the fit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Kitsch {

struct Options {
  double dPower = 2.0;
  bool bNegAllowed = false;
};

struct Result {
  std::string sTree; // rooted Newick, lengths with 8 decimals
  double dSumSq = 0; // over the pairs, each once
  double dTreeLen = 0;
};

// D: packed lower triangle (n(n-1)/2 values). With bUserTree the first tree
// of sUserTree (rooted, every name once) is fitted instead of searching: a
// node of more than two children is one split whose height all its pairs
// of tips share, and a group of one member is that member. Returns false
// with sMsg set on bad input (fewer than two taxa, a value that is not a
// number, a user tree that is no tree of these names).
bool KitschTree(const std::vector<double> &D, int32_t n, const std::vector<std::string> &names, bool bUserTree,
                const std::string &sUserTree, const Options &opt, bool bJumble, int32_t lNumJumble, Result &res,
                std::string &sMsg);

} // namespace Kitsch
