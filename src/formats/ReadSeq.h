// FASTA text into name and sequence arrays: the parser of text already in
// memory, its simpler twin, the reader of FASTA files too large to hold as
// one text, which reads them in chunks, and the one checked reading of
// FASTA files that File | Open and some twenty analyses share. Also the
// emptying of the multi-set record and the refusal of formats the program
// cannot read.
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

// Parses every record that begins with a ">" at the start of a line (or of
// the text): a ">" inside a line, such as the one of a partial location
// 1246..>4358 in an annotation, stays text. The header is the rest of the
// ">" line; the name is the header up to its first blank ("" when it is
// blank or begins with one). The sequence is the text from the header's
// line break up to the next record (or the end), without line breaks,
// upper-cased unless bKeepCase; bRemoveSpace drops every blank, bT2U turns
// every T into U.
// lSeqLen is the length of the first sequence. sText's line breaks (LF,
// CR LF or CR) are unified in place. Text before the first record is
// ignored; no record start gives no record (both arrays empty, lNumSeq and
// lSeqLen 0). A header at the very end without a line break gives a record
// with an empty sequence. No check is made here: commands reading a file
// go through ReadFASTAFile below.
void ReadFASTAStr(std::string &sText, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                  std::int32_t &lNumSeq, std::int32_t &lSeqLen, bool bRemoveSpace, bool bT2U,
                  bool bKeepCase = false);

// Cuts sText down to what follows its first ">" that begins a line (all of
// it when there is none) and splits it at every ">" that begins a line:
// one record per part. Header = the part up to its first line break,
// trimmed; name = the header up to its first blank; sequence = the rest
// without line breaks and blanks, upper-cased (T to U when bT2U). A part
// without a line break is a header alone.
void SplitFASTAStr(std::string &sText, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                   std::int32_t &lNumSeq, bool bT2U);

// Why a FASTA text holding a NUL byte (character code 0) can't be read:
// the line of the first one and the record it stands in ("Line 3 holds a
// NUL byte (character code 0) in the sequence of the record "b". ...");
// "" when the text holds none. The checked readers below refuse such a
// text rather than put the byte into a sequence; the parsers above keep
// it.
std::string FASTANulByteReason(std::string_view sText);

// ---- The checked reading of FASTA files ----
//
// File | Open and every command that reads a FASTA file of its own (CV
// Tree's proteomes, a structure file, a motif or training file, the other
// group of a weight matrix, a query file ...) read it here, so that each
// takes, cleans and refuses the same inputs in the same words:
// - a UTF-8 byte-order mark at the start is passed over;
// - line breaks may be LF, CR LF or CR, mixed;
// - a record begins only at a ">" that begins a line (ReadFASTAStr);
// - a NUL byte refuses the file with its line and record
//   (FASTANulByteReason), a file that is no text at all (a picture, an
//   archive) with kNotText, a file that can't be read with why;
// - with bDropStop (files of protein sequences) a "*" that ends a record's
//   sequence is the stop of its translation, not a residue, and is dropped.
// A refusal is said as File | Open says it: FASTARefusal, the sentence
// kReadFailed with the file, an empty line and the reason. Blanks are
// always removed from the sequences. A file without any record is no
// refusal: the count is 0 and the command says what it missed.

// The first sentence of every refusal of a sequence file.
inline constexpr const char *kReadFailed = "Failed to read the sequences. Please check file: ";
inline constexpr const char *kNotText = "The file is not a text file (it holds binary data).";
inline constexpr const char *kFitsNoFormat = "Its content fits none of the sequence formats this program reads.";
// How much of a text tells whether it is text at all.
inline constexpr std::size_t kFASTACheckLen = 200000;

struct FASTAOptions {
  bool bT2U = false;      // every T becomes U
  bool bDropStop = false; // protein: a "*" ending a sequence is dropped
  bool bKeepCase = false; // letters kept in the case the file has them
};

// kReadFailed + sPath + CR LF CR LF + sReason.
std::string FASTARefusal(const std::string &sPath, const std::string &sReason);

// Why the file at sPath can't be read at all: it does not exist, is a
// folder, or the system's reason.
std::string FileFailureReason(const std::string &sPath);

// FASTA text that is no file of the user's (an outside program's output, a
// retrieved text, the sequence part of an annotation file): the checks
// above on the text. Returns "" when parsed (there may be no record), else
// the reason (not the whole refusal); then the arrays are empty and the
// count and length 0. lSeqLen is the length of the first sequence.
[[nodiscard]] std::string ReadFASTAText(std::string &sText, std::vector<std::string> &sSeq,
                                        std::vector<std::string> &sSeqName, std::int32_t &lNumSeq,
                                        std::int32_t &lSeqLen, const FASTAOptions &opt = {});

// A FASTA file through the checks: whole when shorter than kFASTAChunkLen
// bytes (lSeqLen the first sequence's length), else in chunks
// (ReadFASTAFileChunked, lSeqLen the longest, the progress bar counting
// the chunks). Returns "" when read, else the reason; a file that can't be
// measured (or, when large, opened) raises error 53 (the general reader's
// contract).
[[nodiscard]] std::string CheckedFASTAFile(const std::string &sPath, std::vector<std::string> &sSeq,
                                           std::vector<std::string> &sSeqName, std::int32_t &lNumSeq,
                                           std::int32_t &lSeqLen, const FASTAOptions &opt, Progress &progress);

// The same for the commands: raises nothing but the user's Cancel (errCancel,
// from the progress). Returns "" when read (there may
// be no record), else the whole refusal to show (FASTARefusal), with the
// arrays empty and the count and length 0.
[[nodiscard]] std::string ReadFASTAFile(const std::string &sPath, std::vector<std::string> &sSeq,
                                        std::vector<std::string> &sSeqName, std::int32_t &lNumSeq,
                                        std::int32_t &lSeqLen, const FASTAOptions &opt = {},
                                        Progress *progress = nullptr);

// The checked text of a FASTA file, for commands that look at the text as
// well (a name in a header, a layout of their own): the byte-order mark
// dropped, refused as above. Returns "" or the whole refusal (sText then
// empty).
[[nodiscard]] std::string ReadFASTAFileText(const std::string &sPath, std::string &sText);

// What a command says of a file the checked reading found no record in:
// "The file " + sPath + " is empty." when it holds nothing but blanks and
// line breaks (or nothing at all), else "The file " + sPath + " holds no
// FASTA record (no line begins with \">\")."
std::string NoRecordReason(const std::string &sPath);

// Reads a FASTA file lChunkLen bytes at a time, never holding more than
// one chunk and the unfinished record as text. Records begin with a ">" at
// the start of the file or of a line; text before the first one is
// ignored. The header is the rest of that line, the name the header up to
// its first blank; the sequence is the following lines with line breaks
// (LF, CR LF or CR) and blanks removed, upper-cased unless bKeepCase. A
// record split by a
// chunk boundary anywhere is read as if no boundary fell there. lSeqLen is
// the length of the longest sequence. The progress bar counts the whole
// chunks. A byte-order mark at the start of the file is passed over. A
// NUL byte anywhere raises error 1 with the FASTANulByteReason text. Raises
// error 53 when the file can't be opened. lChunkLen < 2 raises error 5.
void ReadFASTAFileChunked(const std::string &sPath, std::vector<std::string> &sSeq,
                          std::vector<std::string> &sSeqName, std::int32_t &lNumSeq, std::int32_t &lSeqLen,
                          Progress &progress, std::int64_t lChunkLen = kFASTAChunkLen, bool bKeepCase = false);

// Empties the multi-set record: lNumSeq and NumSet 0, no sets, names or
// lengths; sFile keeps its value.
void ClearMultSet(SeqMultData &tMult);

// Why a file of a format the program does not read (Zuker, Olsen, or no
// format at all: "Unknown" left with nothing guessed) gives no sequences:
// the reason of the refused read (kFitsNoFormat for "Unknown"), which the
// caller tells in its own message.
std::string RefuseSeqFormat(std::int16_t iInSeqFmt);

} // namespace ReadSeq
