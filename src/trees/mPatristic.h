// Patristic distances: the sum of branch lengths along the path between two
// tips, for every pair of OTUs of a tree.
//
// Distances are taken along the tree itself (one walk per internal node
// over the pairs of tips it separates), so they are exact path sums: a
// negative branch counts once with its sign, and distant tips are reported
// at their true distance. The no-branch value of the interface is kept for
// its callers and no longer caps anything.
//
// Result layouts: square, n * n entries row-major with the distances below
// the diagonal (cell (i, j), i > j, at i * n + j; all others 0); packed,
// the pairs (1,0), (2,0), (2,1), (3,0), ... from entry 0 of an array of
// round(n^2/2 - 1) + 1 entries.
#pragma once

#include "trees/MyNode.h"

#include <cstdint>
#include <string>
#include <vector>

class Progress;

namespace mPatristic {

// One tree: n, the distances in tip order of the text, the tip names.
// False with sErr set when the tree cannot be read.
bool GetPatristicDist(const std::string &sTree, std::int32_t &n, std::vector<double> &Dist,
                      std::vector<std::string> &sNames, std::string &sErr, bool bPacked, double dNoBranch);
// Several trees (a tree file's text: each tree up to its ";" however its
// lines break, or the TREE statements of a NEXUS file, names translated,
// NarySupport::TreesOfText): the report with one row of pair distances
// per tree, OTUs numbered by the first tree. A tree that cannot be read
// gets its number alone, and a line below the table saying why; a tree
// whose tips are not those of the first tree likewise. False with sErr set when the first tree cannot be sized, or
// when a tree names a tip twice (its distances would take another tip's
// place).
bool GetPatristicDistMult(std::string &sTrees, std::string &sErr, std::string &sReport, Progress *ProgressBar,
                          double dNoBranch);
// A tree given by its root: the distances of its n tips, in the order of
// sNames when bReorder (every tip name must be in the list, else error 9).
bool GetPatristicDistMat(MyNode &Root, std::int32_t n, std::vector<double> &Dist, std::string &sErr, bool bPacked,
                         bool bReorder, const std::vector<std::string> &sNames, double dNoBranch);

// All tip-pair distances of a tree: the tips in preorder (sTipOf[k] is the
// k-th tip met) and D[i * n + j] symmetric, with n the number of tips.
struct TipDistances {
  std::vector<MyNode *> tips;
  std::vector<double> D;
};
TipDistances AllTipDistances(MyNode &Root);

// The command "Get Patristic Distances": a tree file chosen in the open
// dialog; one tree gives a distance matrix, several a table of pair
// distances. Returns the report ("" when nothing was chosen or the tree
// could not be read; that case shows the reader's message).
std::string GetPatristicDistCommand(Progress *ProgressBar);

} // namespace mPatristic
