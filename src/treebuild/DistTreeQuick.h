// Quick distance trees for other analyses that need a tree on the way (a
// starting tree of a likelihood search, the imputation of missing
// distances, patristic distances of a given tree): no dialog, the tree
// text only.
//
// They build FastME trees (balanced minimum evolution with swapping; the
// builder is installed from the start, DistTreeBuilders.h). Should a
// caller remove that builder, the tree is a neighbour-joining tree rooted
// on the first OTU, which is as good a starting tree; fitting the branch
// lengths of a given tree needs FastME and is then refused.
#pragma once

#include "platform/Progress.h"

#include <cstdint>
#include <string>
#include <vector>

namespace DistTree {

// The largest transition/transversion ratio the quick tree reports: data
// with transitions but no transversion would give an unbounded one.
inline constexpr double kMaxQuickTTR = 20;

// The tree of aligned sequences under the maximum composite likelihood
// F84 distance (nucleotides; F84TTR then receives the estimated
// transition/transversion ratio, at most kMaxQuickTTR, or NaN when the
// sequences do not differ at any site and the ratio is undefined) or the
// Poisson distance (proteins; F84TTR left as passed). Done0Cancel1Error2 is
// 0 and the result true when a tree was made, else 2 with the reason in
// sError.
bool GetQuickTree(bool bNuc, std::int16_t &Done0Cancel1Error2, const std::vector<std::string> &sSeq,
                  const std::vector<std::string> &sSeqName, std::int32_t lNumOTU, std::int32_t lSeqLen,
                  std::string &sError, std::string &sNHTree, Progress *ProgressBar1, double &F84TTR);

// From a packed matrix (n(n-1)/2 values, (1,0), (2,0), (2,1) ...): without a
// user tree a new tree (FastME: BME, swapping, balanced lengths); with one,
// sUserTree's topology with its branch lengths fitted to the matrix
// (FastME's balanced fit). False with sError on failure.
bool GetQuickTreeDistMat(std::int32_t lNumOTU, const std::vector<double> &DistMatCol,
                         const std::vector<std::string> &sOTUname, std::string &sError, std::string &sNHTree,
                         bool bUserTree, std::string &sUserTree);

} // namespace DistTree
