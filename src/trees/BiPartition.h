// Bipartitions of trees and the number of them that trees share: the
// system's own engine in place of an outside bipartition library.
//
// Every internal branch of a tree splits its OTUs into two groups; a split
// is kept as the set of OTUs on the side without OTU 0, so a tree read
// with any root gives the same splits. The Robinson-Foulds distance of two
// trees is the number of splits found in one of them only.
//
// ECalculateBiPartitions reads the exchange text the tree commands write
// (a line "n N", then N trees one per line whose tips are the numbers 1..n)
// and writes the result text whose markers the commands read:
//  mode 1 (the first tree against the others): the first tree; its branch
//    list "p..c ..." (1-based node numbers: tips 1..n, the root n+1, other
//    internal nodes in preorder); "Internal branches ..." with one line
//    "k (a..b) (otu list)" per internal branch in branch-list order (a
//    rooted first tree lists one more, the first, which readers skip);
//    "Correct partitions ..." with "Tree i: NumP: list" for trees 2..N;
//    "(This is the number of trees sharing each partition)" with one line
//    "P_ID k (a..b): count" per internal branch (the same extra line first
//    for a rooted tree);
//  mode 2 (all pairs): the number of shared partitions of every pair of
//    trees as a lower-triangular table, each of its lines led by the label
//    "(NumP):", then the Robinson-Foulds distances likewise.
#pragma once

#include "trees/MyNode.h"

#include <cstdint>
#include <string>
#include <vector>

namespace BiPartition {

// A set of OTUs as bits (OTU k at bit k % 64 of word k / 64).
using Split = std::vector<std::uint64_t>;

// The non-trivial splits of a tree whose tips are named by sTipNumber (tip
// caption -> OTU number 0..n-1), each once, sorted. A tip whose caption
// is not in the map, or an OTU that occurs twice or not at all, gives
// false with sErr set.
bool TreeSplits(MyNode &Root, std::int32_t n, const std::vector<std::string> &sNames, std::vector<Split> &splits,
                std::string &sErr);

// Shared splits and Robinson-Foulds distances of every pair of trees
// (lower triangles, pair (i, j), i > j, at i(i-1)/2 + j). The trees are
// Newick texts with the same tip names as sNames. False with sErr set when
// a tree cannot be read or holds other OTUs.
bool PairwiseSplits(const std::vector<std::string> &sTrees, const std::vector<std::string> &sNames,
                    std::vector<std::int32_t> &lShared, std::vector<std::int32_t> &lRF, std::string &sErr);

// The exchange described above. Returns 1 on success, 0 with sError set.
std::int16_t ECalculateBiPartitions(std::string &sResult, std::string &sError, const std::string &sInput,
                                    std::int32_t lMode);

} // namespace BiPartition
