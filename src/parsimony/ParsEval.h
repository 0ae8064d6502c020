// Given trees on packed data: reading a tree's shape, its steps per site,
// and the comparison of several trees by their per-site steps.
//
// A tree is read straight into an unrooted shape (which nodes are joined):
// a root or any other node with two branches is passed through, so a rooted
// tree and its unrooted form have the same length. A bifurcating shape is
// scored by Fitch's sets on packed words; a shape with a node of more than
// three branches is scored column by column with the fewest changes over
// all assignments of bases to its nodes (the polytomy taken as it is, not
// resolved). The reader is written for speed: an exhaustive listing sends
// it millions of small trees.
#pragma once

#include "parsimony/FitchTree.h"
#include "parsimony/ParsData.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace ParsEval {

struct Shape {
  bool bBinary = false;
  FitchTree::Nbr nbr;                         // bifurcating: as FitchTree keeps it
  std::vector<std::vector<std::int32_t>> adj; // any: neighbours of each node (tips 0..n-1)
};

// Tip names to sequence numbers.
using NameIndex = std::unordered_map<std::string, std::int32_t>;
NameIndex IndexNames(const std::vector<std::string> &names, std::int32_t n);

// Reads one Newick tree (the text up to its ";"; lengths, node labels,
// comments and blanks allowed) whose tips are the n names. False with a
// plain reason in sErr when the text is not a tree, holds a branch length
// that is not a number (the lengths are not used, but "D:x" says the file
// is not the tree it seems), names a tip that is not a sequence, names one
// twice or leaves one out.
bool ReadShape(const std::string &sTree, const NameIndex &names, std::int32_t n, Shape &shape, std::string &sErr);

// Steps of every packed column on the shape (colSteps sized d.nCol).
// scratch: a FitchTree on d, for bifurcating shapes.
void ColumnSteps(const ParsData::Packed &d, const Shape &shape, FitchTree &scratch, std::vector<std::int32_t> &colSteps);

// Steps of each site from the column steps; returns their sum.
std::int64_t SiteSteps(const ParsData::Packed &d, const std::vector<std::int32_t> &colSteps,
                       std::vector<std::int32_t> &siteSteps);

// Steps of the packed columns weighted, plus the columns left out.
std::int64_t Length(const ParsData::Packed &d, const std::vector<std::int32_t> &colSteps);

// A tree against the shortest one, from the per-site differences d of
// its steps minus the shortest tree's (sites outside the packed columns
// differ by 0): the sum of d, its standard error
// sqrt(L/(L-1) (sum d^2 - (sum d)^2 / L)), and the sum over the error
// (0 when the error is 0).
struct Diff {
  double dSteps = 0, dStdErr = 0, dZ = 0;
};
Diff CompareToBest(const ParsData::Packed &d, const std::vector<std::int32_t> &best,
                   const std::vector<std::int32_t> &cols);

} // namespace ParsEval
