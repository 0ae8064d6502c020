// New data derived from a set of sequences: the majority consensus (with
// ties broken by the frequencies of the whole data set), random sequences
// drawn from residue frequencies, sequences recoded as indices into an
// alphabet (the FASTA-style search), and a reordering that puts names with
// an underscore last (the nucleotide parsimony search).
//
// Arrays are indexed from 0; sequences are texts or byte arrays of
// upper-case letters.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace SeqUtil {

// The majority consensus of n aligned nucleotide sequences over sites
// 0 .. L-1: per site the most frequent of A, C, G, U, with R counted half as
// A and half as G and Y half as C and half as U. A tie goes to the base more
// frequent in the whole data set (counted the same way), then to the first
// of A, C, G, U. A site without any of them (gaps, N, '?' ...) has no
// base: it gets '-' where more than half the sequences have a gap ('-' or
// '.') and N otherwise. A character code of 90 ('Z') or more, or a
// sequence shorter than L, raises error 9.
std::string GetConsensusSeq(const std::vector<std::string> &sSeq, std::int32_t n, std::int32_t L);

// The same rule over the twenty amino-acid letters, taken in the order
// "ARNDCQEGHILKMFPSTWYV" (no letter is split); a site without any of them
// gets '-' where more than half the sequences have a gap and X otherwise.
// Lower-case letters count as no amino acid. A sequence shorter than L
// raises error 9.
std::string GetConsensusSeqAA(const std::vector<std::string> &sSeq, std::int32_t n, std::int32_t L);

// n random sequences, sequence j of lLen[j] residues drawn independently
// from the frequencies dFreq: A C G U (bIsNuc) or A R N D C Q E G H I L K M
// F P S T W Y V. Residue k is the first whose cumulative frequency exceeds a
// uniform number r in [0, 1) (single precision); the last residue takes
// the rest, so its own frequency is never read. The draws come from the
// process-wide generator (platform/Random.h). bSeq is resized to n. A length
// below 1, or fewer frequencies than letters, raises error 9.
void MakeRandomSeqs(std::int32_t n, const std::vector<std::int32_t> &lLen, bool bIsNuc,
                    const std::vector<double> &dFreq, std::vector<std::vector<std::uint8_t>> &bSeq);

// Each of n sequences as the indices of its characters in sAlphabet (a
// character that occurs twice keeps its last position; one that does not
// occur becomes 0); lLen[i] receives the length of sequence i (resized to
// n). A character code above 90 ('Z') in a sequence or in the alphabet
// raises error 9.
std::vector<std::vector<std::uint8_t>> EncodeByAlphabet(const std::vector<std::string> &sSeq, std::int32_t n,
                                                         const std::string &sAlphabet,
                                                         std::vector<std::int32_t> &lLen);

// Sequences whose names contain "_" go to the end, in the reverse order of
// their appearance; the others keep their order at the front.
void MoveUnderscoreNamesLast(std::vector<std::string> &sSeq, std::vector<std::string> &sName, std::int32_t n);

} // namespace SeqUtil
