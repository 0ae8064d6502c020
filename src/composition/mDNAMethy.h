// The effect of CpG-specific DNA methylation on the codons of protein-
// coding sequences: 25 fixed CpG codon and junction classes against their
// TpG and CpA products (DNAMethyNew), and all codons by group, the true and
// embedded stop codons and the codon junctions (DNAMethyAllCod).
//
// Sequences are read as coding sequences from their first character, in
// the internal alphabet (upper case, U for T); gaps stay in.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Progress;

namespace mDNAMethy {

// One row of the fixed target table.
struct TargetRow {
  const char *sFromCod, *sToCod, *sFromAA, *sToAA;
  double dMiyata;
};
const std::array<TargetRow, 25> &TargetTable();

// The target-codon report. False (no report) when the sequences hold no
// character at all.
bool DNAMethyNew(const std::vector<std::string> &sSeq, int32_t n, std::string &sReport, Progress &progress);

// Whether the three bytes are a start codon of the current genetic code.
bool IsStartCodon(const std::array<char, 3> &codon);
// The first entry of list[0 .. count-1] equal to the codon; index is left
// alone when there is none.
bool FindCodonInList(const std::array<char, 3> &codon, const std::vector<std::array<char, 3>> &list, int32_t count,
                     int32_t &index);

// Group of a codon index: -1 (CpG at positions 1-2 or 2-3), 1 (TpG or CpA
// there) or 0.
int CodonGroup(int iCodon);

// The all-codon report under the current genetic code; with bTestStops the
// two stop-codon tables get goodness-of-fit tests. False, with the report
// "No sense codon in the sequence. Please check.", when no sense codon was
// counted. Undefined figures (an expected count of 0, a code without stop
// codons) are shown as NA.
bool DNAMethyAllCod(const std::vector<std::string> &sSeq, int32_t n, bool bTestStops, std::string &sReport,
                    Progress &progress);

} // namespace mDNAMethy
