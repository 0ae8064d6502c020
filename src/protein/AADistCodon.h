// Amino-acid dissimilarity against the number of codon sites at which two
// codons differ (menu item "AA distance vs num. site different"): every
// pair of sense codons of the current genetic code that code for different
// amino acids is grouped by its number of differing sites (1, 2, 3); each
// group's mean and variance of Grantham's or Miyata's distance, a one-way
// analysis of variance, the same means weighted by the codon counts of the
// buffer, and five 20 x 20 tables (three dissimilarities, the mean and the
// minimum number of differing sites between two codon families).
#pragma once

#include "seqdata/SeqData.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Progress;
class ShellPort;

namespace AADistCodon {

// One group of codon pairs: the dissimilarity and the weight (summed
// counts of the two codons in the data) of each pair.
struct CodonPairGroup {
  std::vector<double> dDist;
  std::vector<double> dWeight;
};

// The three groups (index 0..2 for 1..3 differing sites) under the current
// genetic code, with dissimilarity table G0M1 (0 Grantham, 1 Miyata) and
// the codon counts (64, codon order) as weights.
std::array<CodonPairGroup, 3> GroupCodonPairs(std::uint8_t G0M1, const std::array<double, 64> &dCodonCount,
                                              Progress &progress);

// Sections I and II of the report.
std::string WriteGroupSections(const std::array<CodonPairGroup, 3> &groups, std::uint8_t G0M1);

// Section III: the five tables (a sentence saying so when the
// dissimilarity tables cannot be built).
std::string WriteAADistTables();

// The menu command: refuses amino-acid and non-coding data, asks for the
// dissimilarity (0 Grantham, 1 Miyata; Cancel ends), builds the report,
// offers to save it (Cancel saves nothing) and shows it.
void AnaDijNij(const SeqData &tSeq, ShellPort &shell);

} // namespace AADistCodon
