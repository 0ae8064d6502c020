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

// The OTU names of a tree file's text, read by the reader of tree files
// every command uses (NarySupport::TreesOfText): a NEXUS file's tips by
// the names of its TRANSLATE table (or TAXLABELS), quoted names whole.
// Each name once, in the order the trees first name them. False with sWhy
// saying why when the text holds no tree the reader takes.
bool OTUNamesOfFileText(const std::string &sText, std::vector<std::string> &sNames, std::string &sWhy);

// The trees of a text: each piece up to a ";" that holds a "(" (a ";"
// inside a quoted name or a comment ends no tree), line breaks removed
// outside quoted names, the ";" not kept. A tree wrapped over several
// lines is one tree.
std::vector<std::string> SplitTrees(const std::string &sText);

// A NEXUS trees block of several trees (Phylogeny::WriteNexusTrees).
// lCount receives the number of trees.
std::string WriteNexusTrees(const std::string &sText, std::int32_t &lCount);

// One tree as NEXUS with a translate table (NHTreeRead::NewickToNexus:
// codes from 0).
std::string NewickToNexus(const std::string &sNewick);

} // namespace TreeText
