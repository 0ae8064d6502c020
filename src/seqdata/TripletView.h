// The triplet codon view: coding sequences shown codon by codon with the
// amino acid under every codon. For aligned data (mAACod::FormatCodonView)
// in blocks of B sites with the block's last site number above and the
// conservation marks below; for unaligned data one line per sequence with
// its translation placed under the middle bases of its codons.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Progress;

namespace mAACod {

// The label of a codon text found by bisection among the sorted codon
// texts sCodon (64 of them, "AAA" .. "UUU"); "   " (three blanks) for a
// text that is not one of them (partial codons, gaps, ambiguity codes,
// lower case).
std::string LookupCodonLabel(const std::string &sCod, const std::array<std::string, 64> &sCodon,
                             const std::array<std::string, 64> &sLabel);

// The labels of the 64 codons under the current code: " M " style one-letter
// labels, or tGenCode.sAA3 when bThreeLetter.
std::array<std::string, 64> MakeCodonLabels(bool bThreeLetter);

// The blocked view of aligned sequences (the length of sequence 0 for all):
// W the name column width (at least the longest name), B the sites per
// block (3 x codons per line), iFrame the site of the first whole codon
// (0 counts as 3). Every block: a line with its last site number ending
// just right of the block, per sequence its codon line and label line, the
// conservation line ('*' where all sequences agree with sequence 0) and an
// empty line; CR LF line ends. The progress bar runs over the sequences and
// ends at 0. A sequence shorter than sequence 0 raises error 9, a name
// longer than W error 5, B < 1 error 5. The sequences are held with U;
// bShowT shows every U as T (DNA, as Save writes it).
std::string FormatCodonView(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                            std::int32_t W, std::int32_t B, Progress &progress, std::int16_t iFrame,
                            bool bThreeLetter, bool bShowT = false);

// The view of sequences that are not aligned (or of one sequence): the site
// ruler for the longest sequence indented by W + 1, then per sequence its
// name in W + 1 columns and the sequence as stored (every U as T with
// bShowT), a line of the same length with its amino acids under the middle
// base of each codon, and an empty line. Translation from site 1
// (bCompleteStart) or in each sequence's frame with the fewest stops; a
// sequence too short for that gets what frame 1 gives, one without a whole
// codon an empty line.
std::string FormatUnalignedCodonView(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                                     std::int32_t n, std::int32_t W, bool bCompleteStart, Progress &progress,
                                     bool bShowT = false);

} // namespace mAACod

namespace TripletView {

// View Sequences | Triplet codon view (SeqCodView1) on the buffer, in the
// letters of the other views (SeqUtil::ShowsT). Aligned
// data of two or more sequences: asks the codons per line ("How many codons
// per line? ", default 20; 0, an empty, cancelled or non-numeric answer
// ends the command) and shows FormatCodonView. Otherwise asks whether all
// sequences start with a complete codon and shows FormatUnalignedCodonView.
void SeqCodView1();

} // namespace TripletView
