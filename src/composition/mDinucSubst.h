// The dinucleotide substitution pattern of chosen sequence pairs ("Di-
// nucleotide substitution pattern", Seq. Analysis menu) and the nucleotide
// code matrix it is counted on.
#pragma once

#include "seqdata/SeqData.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ShellPort;

namespace SeqUtilDepend {

// Code matrix [site][sequence] of the first lNumSeq sequences over lSeqLen
// sites: A 0, C 1, G 2, U 3, every other symbol 4 ("T" included: U stands
// for thymine). A sequence shorter than lSeqLen, or a character code of 90
// or more (lower case, "Z"), raises error 9 and returns nothing.
std::vector<std::vector<uint8_t>> SeqToNucCodeMat(const std::vector<std::string> &sSeq, int32_t lNumSeq,
                                                  int32_t lSeqLen);

} // namespace SeqUtilDepend

namespace NucComp {

// Chosen pairs of sequences as 0-based (first, second) positions, and the
// distinct sequences they involve, ascending.
struct SeqPairChoice {
  std::vector<std::array<int32_t, 2>> pairs;
  std::vector<int32_t> seqInvolved;
};
// The pair chooser: false when nothing was confirmed.
using GetSeqPairsFn = std::function<bool(const SeqData &, SeqPairChoice &)>;

// The 16 x 16 table text of the tally: heading "DiNuc" and the labels AA
// .. TT, one row per dinucleotide, counts with one decimal.
std::string FormatDiNucTable(const std::array<std::array<int32_t, 16>, 16> &table);

// Menu item "AnaDiNucSub". Refuses an unaligned buffer and one of fewer
// than two sequences; otherwise asks for the pairs and shows the table.
void AnaDiNucSubCommand(const SeqData &seq, ShellPort &shell, const GetSeqPairsFn &getPairs);

} // namespace NucComp
