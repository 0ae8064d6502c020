// Fitch-Margoliash least-squares trees (Fitch and Margoliash 1967): the
// unrooted binary tree whose path lengths fit a distance matrix with the
// smallest weighted sum of squares, the weight of a pair being its replicate
// count divided by its observed distance to the power P (P = 2 for the
// classic method).
//
// The tree is held as PHYLIP-style rings: every interior node is a cycle of
// three members, one per branch, and every member keeps a view of every node
// of the tree (an estimated path length and the weight behind it). Branch
// lengths are fitted node by node from these views (three-point lengths,
// then four weighted corrective passes); the search adds the OTUs one at a
// time on the branch that fits best and then rearranges locally (and, on
// request, globally at the last addition) until no move improves the fit.
//
// MakeFitchTree is the builder of every distance-tree run; FitchSearch is
// the same engine with the power and negative-length options that the
// least-squares tree library (LSQTree.h) offers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Progress;

namespace Fitch {

// Options of the least-squares criterion.
struct FitOptions {
  double dPower = 2.0;      // weight of a pair = count / distance^P
  bool bNegAllowed = false; // keep negative branch lengths
  // A user tree is fitted by sixteen passes; with this, by further rounds
  // until its sum of squares settles.
  bool bConverge = false;
};

// What one search or user-tree fit returns.
struct FitResult {
  std::string sNHTree;  // Newick text, the outgroup last at the top level
  double dSumSq = 0;    // weighted sum of squares over the pairs (each once)
  double FitVar = 0;    // the sum over both orders of every pair / (n(n-1) - 2)
  double TreeLen = 0;   // see MakeFitchTree
  double dExactLen = 0; // the sum of the fitted lengths, unrounded
  int32_t lNumCherry = 0;
};

// The search (or, with bUserTree, the fit of sUserTree) behind
// MakeFitchTree. DistMat is square (n * n, row-major); only the cells
// (i, j) with i > j are read. RepMat, when given, holds replicate counts
// in the same layout. Errors (error 1 unless stated): fewer than three OTUs
// (5); lRootNum outside 0..n-1 (5); matrices or name lists shorter than n
// (9); a user tree that is not a tree, names an OTU twice ("Duplicate name
// found in the user tree: " + name), names an unknown OTU ("Cannot find
// species: " + name), leaves an
// OTU out, or holds a group of more than two members below its top level.
FitResult FitchSearch(const std::vector<double> &DistMat, int32_t lNumOTU, int32_t lRootNum, bool bJumble,
                      int32_t lNumJumble, bool bGlobal, const std::vector<std::string> &sOTUname, bool bUserTree,
                      const std::string &sUserTree, const FitOptions &opt, Progress *ProgressBar = nullptr,
                      const std::vector<int32_t> *RepMat = nullptr);

// The classic entry: power 2, no negative lengths. sNHTree is the user tree
// on input (bUserTree) and the resulting tree on output; FitVar, TreeLen
// and *lNumCherry are set only when the call succeeds. TreeLen is the mean
// of the sum of the fitted lengths and the sum of the lengths as written in
// the text. The random generator is reseeded from the clock at every call;
// jumbled runs draw from it. ProgressBar (may be null): range 0..n, value
// the addition step.
void MakeFitchTree(const std::vector<double> &DistMat, int32_t lNumOTU, int32_t lRootNum, bool bJumble,
                   int32_t lNumJumble, bool bGlobal, const std::vector<std::string> &sOTUname, bool bUserTree,
                   std::string &sNHTree, double &FitVar, double &TreeLen, bool bShowProgress,
                   Progress *ProgressBar, int32_t *lNumCherry = nullptr,
                   const std::vector<int32_t> *RepMat = nullptr);

// A branch length as the tree text writes it: rounded to 8 decimals (half
// to even) and held in single precision; 0 as "0.00000"; otherwise up to 7
// significant digits without trailing zeros ("1.5", "0.25", "1234.567"),
// an exponent form below 1E-4 and from 1E7 on.
std::string FormatBranchLen(double v);

} // namespace Fitch
