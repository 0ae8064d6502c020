// Every rooted or unrooted bifurcating tree of a few OTUs, as Newick text:
// the user-tree file of an exhaustive parsimony evaluation.
//
// Trees are built by inserting tips 3, 4, ... on the edges of the star of
// tips 0, 1 and 2 (and, for rooted trees, the root on an edge), the
// choices running like an odometer with the last one fastest. The listing
// is written in a code of one digit per tip ("1" is tip 0) that
// TreeCodeToNewick turns into Newick text with the tip names S0, S1, ...
#pragma once

#include <cstdint>
#include <string>

class Progress;

namespace ListTree {

// The coded listing, one tree a line ("(1(23));" LF ...). bRooted 1 lists
// rooted trees, 0 unrooted. lNumTree is the number of trees the caller
// expects (Topology); a listing with more raises error 9. Too few OTUs
// (rooted n < 3, unrooted n < 4) show "ListTrees: There can only be one
// rooted tree with only n OTUs." (or unrooted) and leave sTrees alone; more
// than 20 OTUs raise error 5.
void ListTrees(std::int32_t n, std::int32_t bRooted, double lNumTree, std::string &sTrees, Progress *ProgressBar);
// Coded listing to Newick text: tip k becomes S + k, commas put back.
void TreeCodeToNewick(std::string &sTrees);

} // namespace ListTree
