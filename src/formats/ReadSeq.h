// FASTA text into name and sequence arrays: the parser of text already in
// memory that the general reader and some twenty analyses use, its simpler
// twin that cuts at every ">", and the reader of FASTA files too large to
// hold as one text, which reads them in chunks. Also the emptying of the
// multi-set record and the refusal of formats the program cannot read.
//
// Arrays are 0-based and replaced by the procedures; on return both hold
// exactly lNumSeq elements.
#pragma once

#include "seqdata/SeqData.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Progress;

namespace ReadSeq {

// Files of this many bytes or more are read in chunks of this size.
inline constexpr std::int64_t kFASTAChunkLen = 20'000'000;

// Parses every record that begins with ">". The header is the rest of the
// ">" line; the name is the header up to its first blank ("" when it is
// blank or begins with one). The sequence is the text from the
// header's line break up to the next ">" anywhere (or the end), without
// line breaks, upper-cased; bRemoveSpace drops every blank, bT2U turns
// every T into U. lSeqLen is the length of the first sequence. sText's line
// breaks are unified in place. Text before the first ">" is ignored; no
// ">" gives no record (both arrays empty, lNumSeq and lSeqLen 0). A header
// at the very end without a line break gives a record with an empty
// sequence.
void ReadFASTAStr(std::string &sText, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                  std::int32_t &lNumSeq, std::int32_t &lSeqLen, bool bRemoveSpace, bool bT2U);

// Cuts sText down to what follows its first ">" (all of it when there is
// none) and splits it at every ">": one record per part. Header = the part
// up to its first line break, trimmed; name = the header up to its first
// blank; sequence = the rest without line breaks and blanks, upper-cased
// (T to U when bT2U). A part without a line break is a header alone.
void SplitFASTAStr(std::string &sText, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                   std::int32_t &lNumSeq, bool bT2U);

// Why a FASTA text holding a NUL byte (character code 0) can't be read:
// the line of the first one and the record it stands in ("Line 3 holds a
// NUL byte (character code 0) in the sequence of the record "b". ...");
// "" when the text holds none. The general reader refuses such a file
// rather than put the byte into a sequence; the parsers above keep it.
std::string FASTANulByteReason(std::string_view sText);

// Reads a FASTA file lChunkLen bytes at a time, never holding more than
// one chunk and the unfinished record as text. Records begin with a ">" at
// the start of the file or of a line; text before the first one is
// ignored. The header is the rest of that line, the name the header up to
// its first blank; the sequence is the following lines with line breaks
// (LF, CR LF or CR) and blanks removed, upper-cased. A record split by a
// chunk boundary anywhere is read as if no boundary fell there. lSeqLen is
// the length of the longest sequence. The progress bar counts the whole
// chunks. A byte-order mark at the start of the file is passed over. A
// NUL byte anywhere raises error 1 with the FASTANulByteReason text. Raises
// error 53 when the file can't be opened. lChunkLen < 2 raises error 5.
void ReadFASTAFileChunked(const std::string &sPath, std::vector<std::string> &sSeq,
                          std::vector<std::string> &sSeqName, std::int32_t &lNumSeq, std::int32_t &lSeqLen,
                          Progress &progress, std::int64_t lChunkLen = kFASTAChunkLen);

// Empties the multi-set record: lNumSeq and NumSet 0, no sets, names or
// lengths; sFile keeps its value.
void ClearMultSet(SeqMultData &tMult);

// The answer to a format the program does not read (Zuker, Olsen, an
// unguessable file): an information message. The arguments are left alone.
void RefuseSeqFormat(const std::string &sPath, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                     std::int32_t &lNumSeq, std::int32_t &lSeqLen);

} // namespace ReadSeq
