// The two doors between sequence files and name and sequence arrays: the
// general reader by input-format code and the general writer by
// output-format code (codes as in the format table, cSeqFmt). Neither asks
// for a file name, registers the data or touches the display.
//
// (The namespace is shared with the buffer stack operations of
// seqdata/SeqData.h.)
#pragma once

#include "seqdata/SeqData.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Progress;

namespace SeqUtilDepend {

// Reads sPath as input format iInSeqFmt into sSeq/sSeqName/lNumSeq/lSeqLen.
// True when at least one record was read and the first sequence is not
// empty; only then are the caller's arrays, count and length replaced, so a
// failed read leaves them as they were. False without a message for an
// empty file or one in which the reader finds nothing; with a message for a
// code that is not read here ("Unknown sequence format.": GenBank,
// UniGene, NeXML and trace files have roads of their own). A refused
// format (Zuker, Olsen, Unknown) gives False without a message, its reason
// (ReadSeq::RefuseSeqFormat) in LastReadFailure(), which the caller's
// refusal tells. A text the chosen reader can't make
// sense of (a binary file, a truncated file, wrong counts in a header)
// gives False as well, with the reason in LastReadFailure(). FASTA files of
// ReadSeq::kFASTAChunkLen bytes or more are read in chunks, with the
// progress bar counting them. For FASTA a file that can't be measured or
// opened raises error 53.
// Names read by any reader but FASTA lose their leading and trailing
// blanks. A UTF-8 byte-order mark at the start of the file is passed over.
// FASTA files go through the checked reading that the commands reading
// FASTA files of their own share (ReadSeq::CheckedFASTAFile): a record
// begins only at a ">" that begins a line, and a file holding a NUL byte
// (or no text at all) gives False, with its line and record (or kNotText)
// in LastReadFailure(): no sequence holds such a byte. A reconstruction report
// (code 11) is read by the counts of its list when its name ends in .rst
// or its list states the counts (as PAML's file rst does), else to the end
// of the text.
bool ReadSeqFile(const std::string &sPath, std::int16_t iInSeqFmt, std::vector<std::string> &sSeq,
                 std::vector<std::string> &sSeqName, std::int32_t &lNumSeq, std::int32_t &lSeqLen,
                 Progress &progress);

// Why the last ReadSeqFile call failed, in words for the user ("" when it
// succeeded or failed without a known reason).
const std::string &LastReadFailure();

// Why output format iOutSeqFmt cannot hold the first lNumSeq sequences, in
// words, or "" when it can: PAML and EMBL/SwissProt readers take the
// digits among residues for site numbers, so sequences holding digits
// (binary characters 0 and 1) would not read back. Every writer by output
// code refuses such data before it writes.
std::string FormatRefusal(std::int16_t iOutSeqFmt, const std::vector<std::string> &sSeq, std::int32_t lNumSeq);

// Writes the first lNumSeq sequences and names to sPath in output format
// iOutSeqFmt, in the letters given (callers pass them as the file is to
// carry them, ReadSeq::FileLetters): 0 FASTA, 1 MEGA (asks for a title),
// 2 PHYLIP (asks whether to cut names longer than 10 characters), 3 NEXUS
// (WriteNEXUSData),
// 5 PAML, 6 GCG MSF (type letter from sSeqType), 7 EMBL (SwissProt when
// !bIsDNA); 4 NeXML is refused with a message; 8 and any other code show
// "Unknown format."; data the format cannot hold (FormatRefusal) are
// refused in a message and nothing is written. A write that fails leaves an existing file as it
// was and is reported by ErrHandler::SaveStep (the file, the reason, the
// old file kept; Retry or Cancel). Returns true when the file was written.
// The progress bar is not used.
// Names go in as NamesForFormat gives them. When some name could not be
// kept as it is, its note goes to *pNameNote after the file is written
// (the caller says it with its own announcement; "" when none changed),
// or, without pNameNote, in a message of its own.
// With pElsewhere, the file is written to pElsewhere->sWriteTo instead (a
// command writing several files writes each beside its target and puts
// them in place only once all are written, PendingFiles), while every
// message still names sPath, the target, which must be able to take the
// file later (a folder in its place is refused at once). After a write
// that failed, pElsewhere->sWhyNot says why in words.
struct SaveElsewhere {
  std::string sWriteTo;
  std::string sWhyNot;
};
bool SaveSeqFile(const std::string &sPath, std::int16_t iOutSeqFmt, const std::vector<std::string> &sSeq,
                 const std::vector<std::string> &sSeqName, std::int32_t lNumSeq, bool &bIsDNA,
                 std::string &sSeqType, Progress *progress, std::int32_t lSeqLen, std::string *pNameNote = nullptr,
                 SaveElsewhere *pElsewhere = nullptr);

// Runs write, which writes the file for sTarget to sWriteTo ("" or
// sTarget itself: the target is written directly), inside a SaveStep of
// sTarget: a failure is told in the target's name, never in the name of
// the file written beside it, and its reason in words goes to *pWhyNot
// ("" after a write that went through). When sWriteTo is another file, a
// folder or other non-file standing at sTarget is refused before writing.
void WriteForTarget(const std::string &sTarget, const std::string &sWriteTo, const std::function<void()> &write,
                    std::string *pWhyNot);

// The first lNumSeq names as output format iOutSeqFmt holds them, which is
// how the program reads them back from the file, and the note that says
// which names could not be kept as they are, why, and each change ("" when
// every name is kept): FASTA, MEGA, PHYLIP, PAML, GCG MSF and PHYLTEST (a
// MEGA file) end a name at its first blank, so blanks and tabs become "_"
// (EMBL/SwissProt ID lines: also ";"); PHYLIP names of iPhylipWidth 10
// (strict PHYLIP) are cut to 10 characters. NEXUS quotes what a bare word
// cannot hold, but its readers take names that differ only in case for one
// name. A changed name never becomes another sequence's name
// (PhylipNames::KeepApart: case told apart but in NEXUS); names that need
// no change keep theirs. Other codes keep every name.
struct FileNames {
  std::vector<std::string> sName;
  std::string sNote;
};
FileNames NamesForFormat(std::int16_t iOutSeqFmt, const std::vector<std::string> &sSeqName, std::int32_t lNumSeq,
                         std::int16_t iPhylipWidth = 10);

// The output of the jobs over many files (refinement, alignment and
// manipulation of files): the first lNumSeq sequences written to sPath in
// output code iOutSeqFmt (0 FASTA, 1 MEGA, which asks for a title, 2 PHYLIP,
// 3 NEXUS, 5 PAML) in the letters given (callers pass them as the file is
// to carry them, ReadSeq::FileLetters, or as they were read). PHYLIP names
// are JobNameWidth wide; names go in as NamesForFormat gives them, and its
// note goes to *pNameNote when given; NEXUS is WriteNEXUSData's, of amino
// acids with bIsAA, else of nucleotides. Nothing is asked about names and
// nothing is shown:
// the callers wrap the write in ErrHandler::SaveStep. Another code, and
// data the format cannot hold (FormatRefusal, the reason as the
// description), raise error 5 before anything is written.
// The NEXUS text of the first lNumSeq sequences in the letters given
// (ReadSeq::WriteNEXUS), names as wide as the longest, written to the file
// sPathOrText, or into it with bReturnText. Every road that writes NEXUS
// (Save or Convert, subsets, the FTP upload, the conversion of files and of
// data sets, the many-file jobs) comes through here, so that one rule
// declares the data to NEXUS readers: binary characters as datatype
// Standard with their states as symbols: data of the type "Binary" that are
// no nucleotides (R and Y recoded from bases are DNA codes), and data made
// of the states 0 and 1 alone, whatever they were taken for, which no
// reader takes for residues; other data that are no nucleotides (!bIsDNA)
// as Protein; nucleotides as RNA when the letters hold U and no T, else DNA.
void WriteNEXUSData(std::string &sPathOrText, const std::vector<std::string> &sSeq,
                    const std::vector<std::string> &sSeqName, std::int32_t lNumSeq, std::int32_t lSeqLen, bool bIsDNA,
                    const std::string &sSeqType, bool bReturnText);
// The PHYLIP name width of WriteJobFile: 10 when the longest of the first
// n names has at most 10 characters or bNameLen10, else the longest's
// length (at most 32767).
std::int16_t JobNameWidth(const std::vector<std::string> &sSeqName, std::int32_t n, bool bNameLen10);
// The output formats of the many-file jobs' dialogs, in list order: the
// name, the WriteJobFile code and the extension of the written files.
struct JobOutFormat {
  const char *sName;
  std::int16_t iCode;
  const char *sExt;
};
const std::vector<JobOutFormat> &JobOutFormats();
void WriteJobFile(const std::string &sPath, std::int16_t iOutSeqFmt, const std::vector<std::string> &sSeq,
                  const std::vector<std::string> &sSeqName, std::int32_t lNumSeq, std::int32_t lSeqLen,
                  bool bNameLen10, bool bIsAA, std::string *pNameNote = nullptr);

} // namespace SeqUtilDepend
