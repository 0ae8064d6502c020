// Codon services shared by the whole system: the start-up codon tables,
// translation of one codon, codon comparisons, the stop codons of the
// current code (CodSeqUtil_Tables.cpp), and reading frames: inferring the
// frame of coding sequences from their stop codons (with a fallback from
// the variability of the codon positions), cutting sequences to whole,
// resolved codons, and keeping single codon positions
// (CodSeqUtil_Frames.cpp).
//
// Codon texts are three upper-case letters over A, C, G, U. Base codes are
// A 0, C 1, G 2, U 3. Codon indices and the current code: see mAACod.h.
//
// Sequences are byte strings: std::string holding one character code per
// site (the frame operations also take std::vector<std::uint8_t>, the byte
// arrays of the registration). Sites in arrays count from 0; a reading
// frame is the site, counted from 1, at which the first complete codon
// starts (1, 2 or 3; 0 when none was found).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "seqdata/SeqData.h"
#include "seqdata/mAACod.h"

class Progress;

namespace CodSeqUtil {

// One row per stop codon, the character codes of its three letters, in
// ascending codon-index order.
using StopMatrix = std::vector<std::array<char, 3>>;
using ByteSeq = std::vector<std::uint8_t>;

// ---- Codon tables ------------------------------------------------------

// The start-up contents of the genetic-code record: the codon texts and
// the standard code (NCBI table 1) as mAACod::SetGeneticCode writes it,
// the code the sequence-type dialog shows first. A command that reads the
// current code before any data set has been typed as protein-coding thus
// uses the code the user was offered.
GenCodeData StartupCodonTables();
// Makes tGenCode the start-up tables. The main window runs it once before
// any file is read.
void InitCodonTables();

// The current code's letter of a codon text; "---" gives '-', any other
// text that is not a codon ("ATG", "aug", "AU", "NNN") gives '?'.
char CodonToAA(const std::string &sCodon);

// "0"/"1" per codon position, "1" where the two texts differ; "000" for
// equal texts. When the first two positions agree the result is "001"
// without looking at the third. Positions a text lacks compare as '\0'.
std::string GetCodonDiffPattern(const std::string &sCod1, const std::string &sCod2);

// True for a transition pair of base codes: A/G (0, 2) or C/U (1, 3), in
// either order.
bool IsTransitionCode(std::uint8_t b1, std::uint8_t b2);

// True when codons a1a2a3 and b1b2b3 (base codes) differ at exactly one
// position; iPos becomes that position (0..2) and iKind 0 for a transition,
// 1 for a transversion. When false the two outputs are left as they were.
bool GetSingleDiffPos(std::uint8_t a1, std::uint8_t a2, std::uint8_t a3, std::uint8_t b1, std::uint8_t b2,
                      std::uint8_t b3, std::int16_t &iPos, std::int16_t &iKind);

// The stop codons of the current code (its '*' codons), in codon-index
// order.
void GetStopCodons(std::int32_t &lNumStop, StopMatrix &stops);
// The same and their codon indices.
void GetStopCodonIndices(std::int32_t &lNumStop, StopMatrix &stops, std::vector<std::uint8_t> &stopIdx);

// ---- Reading frames ------------------------------------------------------

// The frame of one sequence with the fewest stop codons among the first L
// sites: 1 when L < 5 or frame 1 is free of stops; otherwise the frame with
// the fewest, a tie going to the higher frame. The stop scan steps over the
// sequence three sites at a time and counts at most one stop per step; at
// each step a stop row whose first letter matches an earlier frame is not
// tried in the later frames. bUnused is ignored. L beyond the sequence
// raises error 9.
std::int16_t GetFrameFewestStops(const std::string &seq, std::int32_t L, bool bUnused, std::int32_t lNumStop,
                                 const StopMatrix &stops);
std::int16_t GetFrameFewestStops(const ByteSeq &seq, std::int32_t L, bool bUnused, std::int32_t lNumStop,
                                 const StopMatrix &stops);

// The common frame of n aligned sequences from the stop codons of the
// current code in their first L sites: a frame without stops in any
// sequence wins (1 before 2 before 3), else the frame with the fewest (a
// tie to the lower frame); when two frames or more are free of stops the
// frame comes from InferFrameBySiteEntropy. stopList receives the indices
// (from 0) of the sequences that have stops in all three frames,
// lNumStopList their number. Returns 0 when no frame can be decided. A
// sequence shorter than L (or n beyond the array) raises error 9.
std::int16_t InferReadingFrame(const std::vector<std::string> &seqs, std::int32_t n, std::int32_t L,
                               std::vector<std::int32_t> &stopList, std::int32_t &lNumStopList);
std::int16_t InferReadingFrame(const std::vector<ByteSeq> &seqs, std::int32_t n, std::int32_t L,
                               std::vector<std::int32_t> &stopList, std::int32_t &lNumStopList);

// The frame whose third codon positions are the most variable (site
// entropies summed by codon position of frame 1, each running total rounded
// to a whole number, a half to even), accepted only when the stop totals
// S1..S3 of InferReadingFrame allow it; 0 otherwise. Letters other than
// A, C, G, U count as A.
std::int16_t InferFrameBySiteEntropy(const std::vector<std::string> &seqs, std::int32_t n, std::int32_t L,
                                     double S1, double S2, double S3);
std::int16_t InferFrameBySiteEntropy(const std::vector<ByteSeq> &seqs, std::int32_t n, std::int32_t L,
                                     double S1, double S2, double S3);

// Cuts n aligned sequences of L sites to the complete codons from frame
// iFrame (1..3), then keeps only the codon columns in which every sequence
// has A, C, G or U at all three sites. iFrame becomes 1 and L the new
// length (0 when no column survives). A frame outside 1..3 raises error 5,
// a sequence shorter than L error 9; nothing is changed then.
void TrimToCompleteCodons(std::vector<std::string> &seqs, std::int16_t &iFrame, std::int32_t n, std::int32_t &L);

// Each of n unaligned sequences becomes its complete codons in its own
// fewest-stops frame that consist of A, C, G, U only. The progress runs
// 0..n and ends at 0. sReport is not written: an empty one comes back
// empty, a non-empty one with "Sequences with embedded stop codons: " put
// in front.
void TrimEachToCodons(std::vector<std::string> &seqs, std::int32_t n, Progress &progress, std::string &sReport);

// Keeps codon position p (1..3) of every sequence of the buffer. Aligned:
// by the buffer's frame, lSeqLen the length of the first result. Not
// aligned: from site p when bCompleteStart is set, else by each sequence's
// own fewest-stops frame; lSeqLen the longest result. sSeqType becomes ""
// (the calling command sets the new type); sMsg comes back empty. p outside
// 1..3, or an aligned buffer whose frame is not 1..3, raises error 5.
void ExtractCodonPos(std::int16_t p, SeqData &buf, std::string &sMsg, bool bCompleteStart);

// Keeps codon positions 1 and 2 of every sequence of an aligned buffer by
// its frame, including those of the incomplete codons at both ends;
// lSeqLen becomes the length of the first result, sSeqType "". sMsg is not
// written. A frame outside 1..3 raises error 5.
void ExtractCodonPos12(SeqData &buf, std::string &sMsg);

} // namespace CodSeqUtil
