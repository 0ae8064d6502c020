// Robinson-Foulds comparisons of trees: the bipartition run around the
// bipartition engine (BiPartition.h), its report, the trees it shows, and
// the Phylogenetics command "Robinson-Foulds dist between trees".
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace mEvolverTree {

// The majority-rule consensus of the trees in sTrees (one per line, tips
// named by placeholders), rooted on the tip at lRootPos (1-based, left to
// right in the first tree), as Newick text whose branch values are the
// percentages of trees holding each group. The main window hands in the
// consense bridge; nullptr shows no consensus tree.
using ConsensusFn = std::function<std::string(const std::string &sTrees, std::int32_t lRootPos, std::int32_t lNumTree)>;

// Mode 2: all pairs of the N trees; mode 1: the first tree against each of
// the others. True with the report in sOut; false with the failure text
// (empty when the first tree is not resolved: that case shows its own
// message). Trees go to the tree window along the way.
bool GetBiPartitionDist(std::int32_t N, const std::vector<std::string> &sTrees, std::int32_t lMode,
                        std::string &sOut, const ConsensusFn &consensus);

// What the Robinson-Foulds dialog returns.
struct RFParam {
  std::string sTreeFileN; // the file of several trees
  bool bAllPairwise = true;
  std::string sTreeFile1; // the single tree (one against all)
};

// The command after the dialog: reads and cleans the tree files, runs the
// comparison and returns the text for the display panel ("" when the
// command ended with a message).
std::string RFDistCommand(const RFParam &p, const ConsensusFn &consensus);

} // namespace mEvolverTree
