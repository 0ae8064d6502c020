// The little tree text the shell's own commands need: the tip names of a
// Newick string, and the two NEXUS wrappings used when a tree selected in
// the display panel is saved. (The tree subsystem has the full readers;
// these work on the text alone.)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace TreeText {

// Tip names of a Newick string in order of appearance: blanks and line
// breaks removed first, then every text after "(" or "," up to the next
// ",", ")" or ":" that is not empty. Internal-node labels (after ")") are
// not names.
std::vector<std::string> ExtractOTUNames(const std::string &sNewick);

// The trees of a text, each ending with ";" (blank pieces dropped, line
// breaks removed; the ";" is not kept).
std::vector<std::string> SplitTrees(const std::string &sText);

// A NEXUS trees block of several trees: "#NEXUS", "BEGIN TREES;", one line
// "  UTREE T<k> = <tree>;" per tree (k from 1), "ENDBLOCK;", CR LF lines.
// lCount receives the number of trees.
std::string WriteNexusTrees(const std::string &sText, std::int32_t &lCount);

// One tree as NEXUS with a translate table: "#NEXUS", "begin trees;",
// "  translate", "    <k> <name>," (the last with ";"), "tree No_001 = "
// and the tree with numbers for names and ";", "end;", CR LF lines.
std::string NewickToNexus(const std::string &sNewick);

} // namespace TreeText
