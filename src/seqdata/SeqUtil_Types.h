// From a data set's type string to its sequence-type and genetic-code
// numbers (the reverse of mAACod::SetSeqType).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace SeqUtil {

// Exact, case-sensitive: "NonProtein" sets SeqtypeID 0, "AA" 1, both
// leaving GenCodID alone; any other string sets SeqtypeID 2, and when it is
// the short name of one of the 27 codes GenCodID becomes that code's number
// (1..27). Other strings ("Binary" and "" among them) leave GenCodID as the
// caller set it.
void SeqTypeToCodes(const std::string &sSeqType, std::int16_t &SeqtypeID, std::int16_t &GenCodID);

// Protein-coding nucleotides: a type that names a genetic code, i.e. any
// type but amino acids ("AA"), non-coding nucleotides ("NonProtein"),
// binary characters ("Binary") and no type at all ("").
inline bool IsCodingType(const std::string &sSeqType) {
  return !sSeqType.empty() && sSeqType != "AA" && sSeqType != "NonProtein" && sSeqType != "Binary";
}

// The letters E, F, I, L, P and Q found in the sequences (in either case),
// each once, in that order: amino-acid codes that are no nucleotide code
// (the IUPAC codes, U, N, '-' and '?' being nucleotide letters). At most
// kTypeLetterSample residues are looked at.
std::string AminoAcidOnlyLetters(const std::vector<std::string> &sSeq);
inline constexpr std::int64_t kTypeLetterSample = 1'000'000;

// True when the residues (at most kTypeLetterSample) are binary characters:
// 0 and 1, with '-' and '?' for gaps and missing states, at least one
// digit.
bool BinaryCharacters(const std::vector<std::string> &sSeq);

// The sequence type the sequence-type question proposes for freshly read
// data: binary (mAACod::kBinary) for binary characters, amino acids
// (mAACod::kAminoAcid) when two or more of those letters occur, as the
// reader of files with several data sets decides, else non-protein
// nucleotides (mAACod::kNonProtein). Residues made of letters
// that are nucleotide codes alone (a short peptide such as GATTACA) cannot
// be told from nucleotides and are proposed as nucleotides.
std::int16_t LikelyType(const std::vector<std::string> &sSeq);

} // namespace SeqUtil
