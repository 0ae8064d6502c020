// Named sequences into the text of an output format: FASTA, PAML, PHYLIP
// (interleaved) and MEGA. Every line ends with LF; a file receives the
// text exactly as built, with nothing added. The writers with a bReturnText
// flag put the text into their first argument instead of writing a file
// when it is true.
//
// The writers work on the arrays they are given (the first lNumSeq
// elements) and never check alignment: PAML, PHYLIP and MEGA are for
// aligned data, and callers refuse unaligned data first. A path that can't
// be written raises the error to the caller.
#pragma once

#include "seqdata/SeqData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ReadSeq {

// The sequences as files carry them. The buffer and the multi-set record
// hold nucleotides with U, however the file had them; every road that
// writes them to a file the user gets writes them as they were read, as
// Save or Convert does: a copy in which every "U" is "T", unless the data
// were read as RNA (bRNA: U and no T), which keep their U. Amino-acid data
// (bAminoAcid) are copied unchanged: there U is an amino acid
// (selenocysteine), not a base.
std::vector<std::string> FileLetters(const std::vector<std::string> &sSeq, bool bAminoAcid, bool bRNA);
// The same for a record's sequences, its type and bRNA deciding.
std::vector<std::string> FileLetters(const SeqData &d);
std::vector<std::string> FileLetters(const SeqMultData &t, std::int32_t iSet);

// In-memory FASTA text is limited to this many characters (names and
// sequences plus 20 per entry); larger sets are written entry by entry with
// sequence lines of kFASTALineLen characters.
inline constexpr std::int64_t kFASTAMemLimit = 20'000'000;
inline constexpr std::int64_t kFASTALineLen = 32'000;

// ">" name " " length, then the whole sequence on one line.
void WriteFASTA(const std::string &sPath, const std::vector<std::string> &sSeq,
                const std::vector<std::string> &sSeqName, std::int32_t lNumSeq);
// The same with the in-memory limit given (tests use a small one).
void WriteFASTAWithLimit(const std::string &sPath, const std::vector<std::string> &sSeq,
                         const std::vector<std::string> &sSeqName, std::int32_t lNumSeq, std::int64_t lMemLimit);

// The FASTA text with the unit in the header: ">name 4 bases" for
// nucleotides, ">name 4 AA" otherwise. Never writes.
void GetFASTAStr(std::string &sText, const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
                 std::int32_t lNumSeq, bool bIsDNA);

// "n  L", then per sequence an empty line, the name (blanks as '_'), and
// ceil(L/80) lines of 80 sites (a shorter sequence gets short or empty last
// lines).
void WritePAML(std::string &sPathOrText, const std::vector<std::string> &sSeq,
               const std::vector<std::string> &sSeqName, std::int32_t lNumSeq, std::int32_t lSeqLen,
               bool bReturnText);

// "n L", then the interleaved blocks of 60 sites: the name field is the
// name cut or padded to iNameWidth, followed by two blanks; later rows are
// indented by iNameWidth + 2 blanks; an empty line follows every full row.
// A width above 10 writes relaxed PHYLIP: blanks inside names become '_'
// so that a name ends at the first blank (ReadPHYLIPStr, Biopython's
// "phylip-relaxed" and RAxML read it so).
// A sequence shorter than lSeqLen raises error 5 (nothing is written).
void WritePHYLIP(std::string &sPathOrText, const std::vector<std::string> &sSeq,
                 const std::vector<std::string> &sSeqName, std::int32_t lNumSeq, std::int32_t lSeqLen,
                 std::int16_t iNameWidth, bool bReturnText);

// Asks for a title ("MEGA Output"; Cancel gives an empty title), then
// writes the "#mega" header with today's date and per sequence an empty
// line, "#" + name (blanks as '_', as MEGA ends a name at a blank) and
// ceil(L/60) lines of 60 sites.
void WriteMEGA(std::string &sPathOrText, const std::vector<std::string> &sSeq,
               const std::vector<std::string> &sSeqName, std::int32_t lNumSeq, std::int32_t lSeqLen,
               bool bReturnText);

// The long date the MEGA header carries, in the C locale's English form:
// "Monday, December 14, 2026".
std::string FormatLongDate(int iYear, int iMonth, int iDay);
std::string LongDateToday();

} // namespace ReadSeq
