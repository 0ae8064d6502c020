// Weighted independent contrasts of continuous characters on trees with
// branch lengths, and the regressions through the origin between every two
// characters' contrasts (Phylogenetics | Comparative methods, continuous
// characters).
//
// Each internal node gives one contrast per character, the difference of
// its two children's values over the square root of their summed branch
// lengths; the node takes the branch-length-weighted mean of its children
// and its branch is lengthened by b1 b2 / (b1 + b2).
//
// Trees must hold every species of the data exactly once (letter case
// ignored) and be fully resolved; an unrooted tree (three subtrees at the
// root) is rooted in each of its three ways and every rooting is reported.
// Other trees are listed as problems after the report.
#pragma once

#include "trees/MyNode.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ContrastCNT {

// The character table: e species, f characters, values [species][char].
struct CharTable {
  int32_t e = 0, f = 0;
  std::vector<std::string> sSpecies, sChar;
  std::vector<std::vector<double>> dVal;
};

// Reads a character file in the PHYLIP-like form (bPhylip: species in
// rows, blanks or tabs between columns, characters named V1, V2 ...) or the
// tab-delimited form (characters in rows under a heading of species
// names). A file in the wrong layout gives false and the one-line report
// sErr; faults inside a line of the right layout (a value that is not a
// number in the tab-delimited form, a line with too few values, a first
// line without two counts, a species named twice) raise an OrvakError that
// says what and where.
bool ReadCharFile(const std::string &sPath, bool bPhylip, CharTable &t, std::string &sErr);

// The contrasts on one tree, (e - 1) rows of f values in completion order
// (the root last). The tree's branch lengths are lengthened in place. A
// tip that names no species, or two sister branches of total length 0,
// raise.
std::vector<std::vector<double>> Contrasts(MyNode &Root, const CharTable &t);

// Why the tree cannot be used ("" when it can): tips against the species
// (TreeNames::Mismatch, case ignored), or a node with more than two
// children.
std::string Unusable(const MyNode &Root, const CharTable &t);

// The contrast table as the one-tree report shows it.
std::string ContrastTable(const std::vector<std::vector<double>> &c, const CharTable &t, bool bPhylip);

// The regression block over the contrasts: slopes, correlations and P
// values; bOneTree adds the two notes and uses the plain P heading. Figures
// have four decimals, in exponent form where these would show a value that
// is not 0 as 0 (the columns then widen to the longest figure); so have the
// contrasts of ContrastTable.
std::string RegressionBlock(const std::vector<std::vector<double>> &c, const CharTable &t, bool bOneTree);

// The whole run: sOut receives the report. A data file in the wrong layout
// is said in a message, and a tree file that cannot be read shows "Error
// in " + path + ": " + why; both leave sOut as it was.
void RunIndepContrast(const std::string &sDataFile, const std::string &sTreeFile, bool bOutStat, bool bPhylip,
                      std::string &sOut);

} // namespace ContrastCNT
