// What a consensus tree of the program holds, said in its reports. Every
// consensus of several trees (resampled data sets, data sets of a file,
// trees of a parsimony search) is PHYLIP consense's extended majority
// rule: first the groups found in more than half of the trees, then, one
// at a time and most frequent first, the other groups that fit with those
// already in the tree, until it is resolved or no group fits. So a group
// held by 47 of 100 trees may stand in it; a caption that spoke only of
// groups "found in more than half of the trees" said something false of
// such a tree.
#pragma once

#include <string>

namespace ConsensusCaption {

// The sentence for a report: sTrees names the trees ("resampled trees",
// "trees of the data sets").
std::string Holds(const std::string &sTrees);

} // namespace ConsensusCaption
