// Writers of the layouts that carry a check value per sequence: a NEXUS
// data block, GCG MSF and EMBL/SwissProt-like entries. LF line ends;
// a file receives the text exactly as built. The check value of a
// sequence is its CRC-16/XMODEM (StrUtil::GetCRC16) on the text as passed
// in, right-aligned in 9 characters where a field is named.
//
// The writers work on the first lNumSeq elements and do not check
// alignment (callers refuse unaligned data for NEXUS and MSF first). A
// path that can't be written raises the error to the caller.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ReadSeq {

// "#NEXUS", a title comment, one "[Name: ... Len: L  Check: ...]" comment
// per sequence (name field of iMaxNameLen + 1), "begin data;", dimensions,
// "format datatype=DNA|Protein interleave missing=? gap=-;" (with
// " matchchar=." before the ';' when a '.' stands in the data), "  matrix",
// rows of 5 blocks of 20 sites with right-aligned names, ";" and "end;".
// Names with blanks or punctuation are quoted ('goat-cow'), as NEXUS
// readers need them. DNA data are written with U as T; RNA data (bRNA,
// read with U and no T) as "datatype=RNA" with their U; binary characters
// (bBinary, the type "Binary" written 0 and 1) as "datatype=Standard"
// with their states as the symbols (symbols="01"), as they are, not
// interleaved: one row per taxon, its characters without blanks. With
// bReturnText the text goes into the first argument instead of a file.
void WriteNEXUS(std::string &sPathOrText, const std::vector<std::string> &sSeq,
                const std::vector<std::string> &sSeqName, std::int32_t lNumSeq, std::int32_t lSeqLen,
                std::int16_t iMaxNameLen, bool bProtein, bool bReturnText, bool bRNA = false, bool bBinary = false);

// The MSF text with the given date ("Jan 5 2026") and time ("14:3"): a
// "PileUp" line, an empty line, the MSF line with the type letter (P for
// sSeqType "AA", N otherwise) and the first sequence's check, ending in
// "..", an empty line, a
// "Name: ... Len: ... Check: ... Weight:  1.00" line per sequence, an
// empty line, "//", an empty line and rows of 5 blocks of 10 sites with right-aligned names in
// lMaxNameLen characters. Ends without a line break when L mod 50 > 0.
// Names are one word (blanks as '_'); a Name line holds the whole name in
// a field of 17 characters, or of the longest name and a blank.
std::string MSFText(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
                    std::int32_t lNumSeq, std::int32_t lSeqLen, const std::string &sSeqType,
                    std::int32_t lMaxNameLen, const std::string &sDate, const std::string &sTime);
// MSFText with today's date and the current time, written to sPath.
void WriteMSF(const std::string &sPath, const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
              std::int32_t lNumSeq, std::int32_t lSeqLen, const std::string &sSeqType, std::int32_t lMaxNameLen);

// One entry per sequence, each of its own length (a shorter sequence of an
// unaligned set is not padded; lSeqLen is kept for the callers' argument
// lists). Nucleotides as EMBL entries: "ID   name; SV 1; linear;
// unassigned DNA; STD; UNC; L BP.", "DE   name  L  bases,CRC checksum.",
// the SQ line with the base counts, lines of 6 blocks of 10 sites with the
// position at column 80, "//". With bProtein, SwissProt entries: ID (name
// and "Unreviewed;"), AC, DE, "SQ   SEQUENCE  L AA;  MW;  CRC64;",
// lines of 6 blocks of 10 residues, "//". Names become one word (blanks
// and ';' as '_'), as ID lines need; EMBOSS and Biopython read both.
std::string EMBLText(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
                     std::int32_t lNumSeq, std::int32_t lSeqLen, bool bProtein = false);
void WriteEMBL(const std::string &sPath, const std::vector<std::string> &sSeq,
               const std::vector<std::string> &sSeqName, std::int32_t lNumSeq, std::int32_t lSeqLen,
               bool bProtein = false);

} // namespace ReadSeq
