// Codon-frame gap shifting of a pairwise alignment of coding sequences
// written in nucleotides: gaps that came from a codon alignment sit on
// whole codons, which may put them one or two sites away from where the
// nucleotides fit best.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace mRefineAlign {

// Scores indexed by the byte codes of two letters (0..85).
using NucScoreTable = std::array<std::array<int32_t, 86>, 86>;

// The table of the codon gap shift: for A, C, G, U, identical letters 1, a
// transition (A-G, C-U) -1, a transversion -2; everything else 0.
NucScoreTable CodonGapShiftTable();

// Every run of gaps ('-') in sRow1 whose length is a multiple of 3 is
// moved by one or two sites (to the left: the letters before it go after
// it; to the right: the letters after it go before it) when that raises
// the score of the columns concerned against sRow2; the best move wins,
// and a run stays where it is when no move gains. Runs keep their length,
// and only letters (no gaps) of sRow1 are moved past a run. sRow1 is
// changed in place over its first lLen positions; sRow2 is only read.
// Called a second time with the rows swapped for the gaps of the other
// sequence.
void ShiftCodonGaps(std::string &sRow1, const std::string &sRow2, int32_t lLen, const NucScoreTable &Score);

} // namespace mRefineAlign
