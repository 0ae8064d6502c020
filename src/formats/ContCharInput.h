// Reading continuous characters and allele frequencies for the likelihood
// analysis of continuous characters (CONTML). The whole data file comes in
// as one text; it is normalised into lines, its layout recognised, and its
// lines read into the buffers that go to the library: species names, the
// matrix of values (allele frequencies as their square roots), the allele
// counts per locus and the user trees.
//
// Layouts (lines counted from 0 after normalisation):
//  gene frequencies: line 0 "n m"; line 1 the allele count of each of the m
//    loci; then one line per species: name, then its frequencies locus by
//    locus (all alleles, or all but the last of each locus);
//  continuous characters: line 0 "n m"; then one line per species: name and
//    m values;
//  transposed continuous: line 0 "n m"; line 1 "OTU" (any case) and the n
//    names; then one line per character: a label and one value per OTU. It
//    is turned into the continuous layout first.
// Either of the first two may end with a user-tree count line and that many
// trees, one per line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ContCharInput {

struct ContCharData {
  std::vector<std::string> sLines;       // non-empty, trimmed lines
  std::vector<std::string> sSpeciesName; // n names in input order
  std::int32_t lMaxNameLen = 0;
  std::vector<std::int16_t> iNumAllele; // alleles per locus (zeros for continuous characters)
  std::vector<std::vector<double>> dFreq; // n x lNumCol
  std::vector<std::uint8_t> bytNames;     // n slots of lMaxNameLen bytes, blank padded
  std::vector<std::uint8_t> bytUserTree{0};
  std::int32_t lNumSpecies = 0, lNumLoci = 0, lNumCol = 0, lNumFreeCol = 0, lNumUserTree = 0, lNameWidth = 0;
  std::int32_t iContChar = 0, iAllAlleles = 0, iUserTree = 0;
  std::vector<std::string> outgroupList; // the outgroup choices (names in order)
  std::int32_t iOutgroupSel = -1;
};

// Value of the leading number of an item ("0.5x" -> 0.5; no number -> 0),
// C locale.
double LeadingNumber(const std::string &sItem);

// Tabs and doubled blanks in sFileStr become single blanks (in place); the
// text is cut into lines (CR LF, CR or LF), trimmed, empty lines dropped;
// n and m are read from line 0, and a transposed layout (line 1: "OTU" and
// exactly n names) is turned into the continuous layout. Fewer than two
// lines, a first line without two items or a short character line of the
// transposed layout raise error 9.
void Normalise(std::string &sFileStr, ContCharData &d);

// 1 when line 1 is not a row of m items starting with a number
// (continuous layout), 0 when it is (gene-frequency layout).
std::int32_t IsContCharLayout(const ContCharData &d);

// Fills sSpeciesName, lMaxNameLen and the outgroup list from the species
// lines of the current mode; "" or the message about missing species.
std::string FillSpeciesNames(ContCharData &d);

// Builds the names buffer and reads the allele counts, every species line
// and (iUserTree) the user trees. Bad data raise error 1 with the message.
void ReadInputData(ContCharData &d);
std::string ReadAlleleCounts(ContCharData &d);
void ReadaSpeciesFrequency(ContCharData &d, const std::string &sLine, std::int32_t s);
std::string ReadUserTrees(ContCharData &d);

} // namespace ContCharInput
