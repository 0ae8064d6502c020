// Neighbour joining: the tree builder behind every "Neighbor-joining"
// choice of the distance-tree runs, and the working trees other analyses
// need.
//
// The pairs joined and the branch lengths are those of classical
// neighbour joining (Saitou and Nei 1987; Studier and Keppler 1988). Every
// slot of the working matrix keeps a height, so that a reduced distance is
// the mean of the two members' distances; the criterion
// Q(x, y) = f D(x, y) - (R(x) + R(y)), f = active slots - 2, then differs
// from the classical one by the same amount for every pair of a join.
// Among pairs of equal Q the first in the scan order wins (DistJoin.h); the
// new node takes the slot of the member met earlier in the scan and has it
// as its first child. The last three subtrees join in ascending slot
// order.
//
// The smallest Q is found without looking at every pair (Simonsen,
// Mailund and Pedersen 2008): each row keeps its distances sorted, with
// single-precision keys rounded down, and a row is read only until its
// lower bound f key - R(x) - max R exceeds the best Q so far; the bound is
// kept with a margin for rounding, so the pair chosen is exactly the one a
// scan of all pairs would choose. Memory: the packed matrix in doubles and
// the sorted rows (one float and one index per pair).
//
// Presentation: the tree is re-rooted at the parent of the outgroup's tip
// (NHTreeRead::ReRootAtNode) and that node's children turned round until
// the outgroup is first, so the root has three children, the outgroup
// first. Branch lengths are never clamped: a negative length is written
// with its sign and counts with its absolute value in TreeLen.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace MyNJ {

// DistMat: the packed lower triangle of lNumOTU >= 3 OTUs (taken by value:
// a caller that needs its matrix no more can move it in). lRootNum: the
// outgroup, 0..n-1. bJumble: scan the OTUs in a random order, drawn from
// *pRng or, without one, from the process-wide generator. sNHTree receives
// the Newick text and ";" (lengths as NHTreeRead::WriteNHTree writes them:
// 8 decimals, more for a slow clock's short tree), TreeLen the sum of the
// absolute branch lengths. Fewer than 3 OTUs, a short matrix or name list,
// an outgroup outside 0..n-1, or a join in which no Q is below 1e42 (not
// a number, or absurdly large) raise an error.
void MakeNJTree(std::vector<double> DistMat, std::int32_t lNumOTU, const std::vector<std::string> &sOTUName,
                std::int32_t lRootNum, bool bJumble, std::string &sNHTree, double &TreeLen,
                std::mt19937_64 *pRng = nullptr);

} // namespace MyNJ
