// Minimum-evolution trees from a distance matrix (FastME: Desper and
// Gascuel 2002; Lefort, Desper and Gascuel 2015): a starting tree by
// greedy insertion of the taxa in input order (GME with ordinary
// least-squares averages, BME with balanced averages) or given by the
// user, improved by nearest-neighbour interchanges, with OLS or balanced
// branch lengths.
//
// The engine keeps the averages between all pairs of disjoint subtrees in
// one (2n-2)^2 matrix of doubles, so memory grows with the square of the
// number of taxa (about 800 MB for 5,000 taxa); building costs about
// n^2 times the tree's diameter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace FastME {

// The codes of the library interface: initial tree 0 user, 1 GME, 2 BME.
struct Options {
  int32_t lInitialTree = 2;
  bool bNNI = true;      // nearest-neighbour interchanges
  bool bBalanced = true; // balanced (true) or OLS averages for swapping and lengths
};

struct Result {
  // Newick text: taxon 0 first, then the two subtrees of its neighbour;
  // lengths with 8 decimals, or as many as show the longest of a short
  // tree with six significant digits (NHTreeRead::LengthStyleOf).
  std::string sTree;
  double dTreeLen = 0;
  int32_t lNumSwap = 0;
  // The tree as the library's node matrix needs it: for every node
  // (leaves 0..n-1, interior nodes n..2n-3) its parent (-1 for taxon 0)
  // and the length of the branch to it.
  std::vector<int32_t> lParent;
  std::vector<double> dLen;
};

// Builds the tree. D is the packed lower triangle (n(n-1)/2 values, (1,0),
// (2,0), (2,1) ...); names[i] labels taxon i. With lInitialTree 0,
// sUserTree (Newick with these names; the first tree of the text) is the
// starting tree: it must name every taxon once and be bifurcating (a root
// of two is opened). Returns false with sMsg set when the input cannot
// give a tree (fewer than three taxa, a distance that is not a number, a
// bad user tree or code).
bool BuildTree(const std::vector<double> &D, int32_t n, const std::vector<std::string> &names, const Options &opt,
               const std::string &sUserTree, Result &res, std::string &sMsg);

} // namespace FastME
