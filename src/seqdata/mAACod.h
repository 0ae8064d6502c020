// The current genetic code and the type of a data set.
//
// The system keeps exactly one genetic code current, in the global record
// tGenCode; everything that turns codons into amino acids reads it there.
// A data set names its type in SeqData::sSeqType: "NonProtein", "AA",
// "Binary", or, for protein-coding nucleotides, the short name of its
// genetic code ("Standard", "VertMtDNA", ...). Making a data set
// protein-coding makes its code the current one.
//
// Codon index: bases A = 0, C = 1, G = 2, U = 3; codon b1 b2 b3 has the
// index 16*b1 + 4*b2 + b3 (0 = AAA, 14 = AUG, 48 = UAA, 63 = UUU), which is
// also the alphabetical order of the codon texts.
// Amino-acid index: the position (0..20) of a letter in
// "ARNDCQEGHILKMFPSTWYV*" (see AASeqUtil.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "seqdata/SeqData.h"

struct GenCodeData {
  // Amino-acid letter ('*' for a stop) of each codon at its codon index: 64
  // bytes once the codon tables are filled.
  std::string AA;
  // Three-letter name of each codon's amino acid at its codon index.
  std::array<std::string, 64> sAA3;
  // The codon texts "AAA" .. "UUU" at their codon index (ascending, so they
  // can be searched by bisection); never changed after start-up.
  std::array<std::string, 64> sCodon;
  // Number of start codons and the codons themselves (three base letters
  // each), in the U, C, A, G order of the code table.
  std::int32_t lNumStart = 0;
  std::vector<std::array<char, 3>> StartCodon;
  // Codons per amino acid, by amino-acid index (0..20, stop last).
  std::array<std::uint8_t, 21> NumCodPerAA{};
  // NCBI translation-table number and long name of the code; 0 and "" in
  // a record no code has been set in.
  std::int32_t lNCBITable = 0;
  std::string sLongName;
};

// The current genetic code. It holds the start-up codon tables, the
// standard code (CodSeqUtil::InitCodonTables), from program start.
extern GenCodeData tGenCode;

namespace mAACod {

// Sequence-type codes (SeqtypeID); any value other than 0, 1 and 2 counts
// as binary.
inline constexpr std::int16_t kNonProtein = 0;
inline constexpr std::int16_t kAminoAcid = 1;
inline constexpr std::int16_t kCoding = 2;
inline constexpr std::int16_t kBinary = 3;

// One row of the table of genetic codes. sLetters holds the 64 amino-acid
// letters in the order UUU, UUC, UUA, UUG, UCU, ..., GGG (bases numbered U,
// C, A, G); sStarts the start codons, comma-separated, in the same order.
struct GenCodeDef {
  const char *sShortName;
  std::int32_t lNCBITable;
  const char *sLongName;
  const char *sLetters;
  const char *sStarts;
};

// Number of genetic codes; GenCodID runs from 1 to this (the row number,
// not the NCBI number).
inline constexpr std::int16_t kNumGenCodes = 27;

// Row GenCodID (1..kNumGenCodes) of the table; other numbers raise error 9.
const GenCodeDef &GetGenCodeDef(std::int16_t GenCodID);

// Makes code GenCodID (1..27) the record's code: AA, sAA3, NumCodPerAA,
// StartCodon/lNumStart, lNCBITable and sLongName; sCodon is not touched.
// Writes the code's short name into sShortName. A number outside 1..27
// raises error 9 and leaves the record and sShortName as they were.
void SetGeneticCode(std::int16_t GenCodID, GenCodeData &gc, std::string &sShortName);

// The code of a record as reports name it: "the genetic code of NCBI
// translation table 1 (Standard)"; "the current genetic code" for a record
// no code has been set in.
std::string CodeDescription(const GenCodeData &gc);

// Types a data set: 0 "NonProtein" (bIsDNA and the code untouched), 1 "AA"
// (bIsDNA cleared), 2 the code's short name with the code made current
// (bIsDNA untouched; a bad GenCodID raises error 9 and changes nothing),
// any other value "Binary" (bIsDNA cleared). The frame and the sequences
// are not touched.
void SetSeqType(GenCodeData &gc, std::int16_t SeqtypeID, std::int16_t GenCodID, SeqData &data);

// Applies again the type that data.sSeqType names; for a protein-coding set
// this reloads its code into gc. "Binary" stays binary. A string that is no
// type name (including "") raises error 9 and changes nothing.
void ReapplySeqType(GenCodeData &gc, SeqData &data);

} // namespace mAACod
