// The little tree text the shell's own commands need, on top of the tree
// model: the tip names of a Newick string, the trees of a text, and the two
// NEXUS wrappings used when a tree selected in the display panel is saved.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace TreeText {

// Tip names of a Newick string in order of appearance (NHTreeRead's).
std::vector<std::string> ExtractOTUNames(const std::string &sNewick);

// The trees of a text, each ending with ";" (blank pieces dropped, line
// breaks removed; the ";" is not kept).
std::vector<std::string> SplitTrees(const std::string &sText);

// A NEXUS trees block of several trees (Phylogeny::WriteNexusTrees).
// lCount receives the number of trees.
std::string WriteNexusTrees(const std::string &sText, std::int32_t &lCount);

// One tree as NEXUS with a translate table (NHTreeRead::NewickToNexus:
// codes from 0).
std::string NewickToNexus(const std::string &sNewick);

} // namespace TreeText
