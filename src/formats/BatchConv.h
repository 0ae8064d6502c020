// Many sequence files written in one go: the batch conversion of a list of
// files into one output format (the multi-file conversion of the file and
// text utilities), the export of the data sets of the multi-set record to
// one file, to a chosen number of files or to one file per set, and the
// choices of the batch-conversion dialog that the dialog window and its
// callers share. Neither procedure touches the sequence buffer.
#pragma once

#include "seqdata/SeqData.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Progress;

namespace mBatch {

// ---- the batch-conversion dialog's choices ----------------------------------

// The dialog's format list, 14 entries "name, *.EXT" (the first without a
// blank after its comma). Its positions are the dialog's own, not the
// output codes of the general writer.
const std::vector<std::string> &BatchFmtEntries();
inline constexpr int kNumBatchFmt = 14;
inline constexpr int kBatchFmtFASTA = 2;  // "Pearson/FASTA, *.FAS"
inline constexpr int kBatchFmtPHYLIP = 7; // the one entry with a name width

// The extension of entry iPos: its text after the last "*" (".MEG").
// A position outside the list raises error 9.
std::string BatchFmtExtension(int iPos);
// The general writer's output code (SeqUtilDepend::SaveSeqFile) of entry
// iPos: MEGA 1, FASTA 0, PAML 5, MSF 6, PHYLIP 2, EMBL 7, NEXUS 3; -1 for
// the entries the writer does not write (IntelliGenetics, GenBank, GCG
// single, DNA Strider, Fitch, PIR, NBRF) and for positions outside the list.
int BatchFmtOutCode(int iPos);

// The answers of the dialog.
struct ConvSeqFmtParam {
  std::string sOutDir;            // output folder (not checked)
  std::uint8_t iSeqFmt = kBatchFmtFASTA; // list position
  std::string sOutFileType;       // extension of the entry, dot included
  std::int32_t MaxSeqNameLen = 10;
  bool bIsDNA = true;
  std::string Seqtype;            // "AA" for amino acids, otherwise ""
};

// Sequence-type option iOpt (0 DNA, 1 RNA, 2 Amino acid) as the flags the
// writers take: DNA true/"", RNA false/"", Amino acid false/"AA".
void SeqTypeFlags(int iOpt, bool &bIsDNA, std::string &sSeqtype);
// The name width as typed: a whole number (blanks around it allowed);
// anything else raises the type-mismatch error 13.
std::int32_t ParseNameWidth(const std::string &sText);

// ---- batch conversion --------------------------------------------------------

// Input code that makes BatchConvertFiles guess each file's format from
// its text (the format table's guess) instead of using one code for all.
inline constexpr std::int32_t kGuessInFmt = -1;

// The output file of a converted file: sOutFolder + "/" + the input's name
// without folder and extension + sSuffix + sExt.
std::string BatchOutPath(const std::string &sOutFolder, const std::string &sInFile, const std::string &sSuffix,
                         const std::string &sExt);
// The lower-case extension for an output code (".fas", ".meg", ".phy",
// ".nex", ".pml", ".msf", ".ebl"; ".txt" for other codes).
std::string OutCodeExtension(std::int32_t iOutCode);

// Converts the first lCount files (at most the list's size) from input
// code iInFmt (kGuessInFmt: guessed per file) to output code iOutFmt, into
// the folder sOutFolder with the output name of BatchOutPath (sOutExt, or
// OutCodeExtension when it is empty). The save dispatch asks its usual
// questions per file. mayWrite, when given, is asked before an existing
// file is replaced. A file that cannot be written is told with why, Retry
// or Cancel (ErrHandler::SaveStep); Cancel stops the run there. True when
// every file was converted; otherwise false with the closing report in
// sFailList: "Converted files written:" and the outputs written (or "No
// file was converted."), then "Files not converted:" and per input its
// bare name and why (not read and the reader's reason, its output kept or
// in its own place, data the format cannot hold (SeqUtilDepend::
// FormatRefusal), not written and the run stopped there, not reached).
// The progress bar counts the files and ends at 0. lMaxNameLen is the
// dialog's name width; the writers do not use it. pInFmts, when given,
// receives the input code each converted file was read with, in order.
bool BatchConvertFiles(const std::vector<std::string> &sFiles, std::int32_t lCount, std::int32_t iInFmt,
                       std::int32_t iOutFmt, std::string &sOutFolder, std::string &sFailList, std::string &sSuffix,
                       bool bIsDNA, std::string &sSeqType, std::int32_t &lMaxNameLen, Progress &progress,
                       const std::string &sOutExt = "",
                       const std::function<bool(const std::string &)> &mayWrite = {},
                       std::vector<std::int16_t> *pInFmts = nullptr);

// The message that ends a batch conversion of nFiles files: "2 files have
// been converted from Pearson/FASTA to PHYLIP." ("1 file has been ..."),
// the input formats named as the format table names them, in the order
// first met, joined by ", " and " and ".
std::string ConvertedText(std::size_t nFiles, const std::vector<std::int16_t> &inFmts, std::int32_t iOutFmt);

// ---- export of data sets ------------------------------------------------------

// Export format index: 0 FASTA, 1 MEGA, 2 PHYLIP, 3 NEXUS, 4 PAML.
// ".fas", ".meg", ".phy", ".paup", ".pml"; other indices raise error 5.
std::string ExportExtension(std::int16_t iFmt);
// The path without its extension: the text before the last "." when that
// dot stands after the last "/", otherwise the whole path.
std::string ExportStem(const std::string &sPath);

// How the data sets are spread over M files when 1 < M < N: the number of
// consecutive sets per file, in file order.
std::vector<std::int32_t> ExportFileSizes(std::int32_t N, std::int32_t M);

// Writes the NumSet data sets of tMult in format iFmt, in the letters they
// were read with (ReadSeq::FileLetters) as Save or Convert writes them:
// nucleotides with T, or with U when read as RNA. M >= NumSet: one
// file per set, stem_k + ext (k from 1), through the save dispatch. M = 1:
// all sets' texts joined by LF in sPath itself. Otherwise the texts of
// ExportFileSizes' groups joined by LF in stem_k + ext. All or none: each
// file is written beside its target (PendingFiles) and all are put in place
// only once every one is written. One that cannot be written is told in its
// target's name (ErrHandler::SaveStep, Retry or Cancel); cancelled, it stops
// the export, leaving every file as it was, and sReport says "Nothing was
// exported: <file> was not written: <why>. No file was written or
// replaced." Otherwise sReport names what was written. Sets the format cannot hold
// (SeqUtilDepend::FormatRefusal: digits in PAML) write nothing: sReport
// then begins "Nothing was exported." and says why. M < 1 or a set with
// fewer than lNumSeq sequences raises error 5.
void ExportMultSet(SeqMultData &tMult, std::int16_t iFmt, std::int32_t M, const std::string &sPath,
                   std::string &sReport, Progress *progress);

} // namespace mBatch
