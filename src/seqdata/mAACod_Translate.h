// Translation of protein-coding nucleotide sequences under a codon table
// (in practice tGenCode.AA, the current genetic code).
//
// Sequences are byte strings (std::string or CodSeqUtil::ByteSeq), one
// upper-case letter per site; the buffer's alphabet is A, C, G, U (T and
// lower case are not bases here and give 'X'). Frames count from 1: frame
// f starts the first codon at site f.
//
// One codon gives one letter:
//  - A, C, G, U at all three sites: the table's letter;
//  - "---": '-'; any other codon holding '-': 'X';
//  - IUPAC ambiguity codes (R Y M K S W B D H V N, and '?' read as N) at
//    any site: the codon stands for all the codons it can be; when the table
//    gives all of them the same letter that letter is the result, else 'X'.
//    So YUR is L and URA is a stop wherever the code says so, and an
//    ambiguous codon never turns into 'X' when the code leaves no doubt;
//  - anything else: 'X'.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mAACod {

using ByteSeq = std::vector<std::uint8_t>;

// The letter of one codon (three bytes) under the 64-letter codon table AA.
char TranslateCodon(char c1, char c2, char c3, std::string_view AA);

// Translates the codons that start at sites f, f+3, ... and end within the
// first L sites; a final '*' is dropped (one at most). lLen receives the
// number of letters. A translation whose only codon is a stop is empty.
// Raises error 9 (subscript) when f < 1, L < f + 2 (no whole codon) or the
// sequence is shorter than L; error 5 when AA does not hold 64 letters.
std::string TranslateSeq(std::string_view seq, std::int32_t L, std::int32_t f, std::string_view AA,
                         std::int32_t &lLen);
ByteSeq TranslateSeq(const ByteSeq &seq, std::int32_t L, std::int32_t f, std::string_view AA, std::int32_t &lLen);

// Translates n aligned sequences of L sites in place in one frame and sets
// L to the translation length (0 for n = 0). Frame 0: inferred from the
// stop codons (CodSeqUtil::InferReadingFrame); when that fails the user is
// asked for the site of the first complete codon. The sequences that have
// stops in all three frames are listed in sMsg ("The following sequences
// have embedded stop codons:" and one "index name" line each); otherwise
// sMsg is left alone. Returns false, with nothing changed, when the
// answer is not 1, 2 or 3 (after saying so).
bool TranslateAlignedSeqs(std::vector<ByteSeq> &seqs, const std::vector<std::string> &names, std::int32_t n,
                          std::int32_t &L, std::string_view AA, std::string &sMsg, std::int16_t frame);
bool TranslateAlignedSeqs(std::vector<std::string> &seqs, const std::vector<std::string> &names, std::int32_t n,
                          std::int32_t &L, std::string_view AA, std::string &sMsg, std::int16_t frame);

// Translates the first L sites in frames 1, 2 and 3 and returns the one with
// the fewest stops before its last letter (a tie to the lower frame); L
// becomes its length and frame the chosen frame. Fewer than 5 sites raise
// error 9, as frame 3 then has no codon.
std::string TranslateBestFrame(std::string_view seq, std::int32_t &L, std::string_view AA, std::int16_t &frame);
ByteSeq TranslateBestFrame(const ByteSeq &seq, std::int32_t &L, std::string_view AA, std::int16_t &frame);

// The leading decimal whole number of an answer (blanks before it and a
// sign allowed); 0 when the text does not start with one.
std::int32_t LeadingNumber(std::string_view sText);

} // namespace mAACod
