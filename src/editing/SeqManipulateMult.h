// "On multiple files": "Remove missing gene" and "All gaps" applied to many
// sequence files instead of the buffer. Each file is read in the chosen
// input format, the rule is applied to its sequences and the result goes to
// the output folder under the file's own name with the output format's
// extension. The buffer is never read or changed.
//
// A file either gets its whole output or none: the writers save through a
// temporary file that is renamed into place, and a file that cannot be read,
// has nothing left to write, cannot be written, or whose output would
// replace one of the chosen input files (or another file's output of the
// same run) is named in the result with its reason and gets no output. The
// other files are still processed: one damaged file does not cost the user
// the rest of the batch. A stop asked through the progress sink ends the run
// between two files; the outputs written until then are whole and listed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Progress;

namespace SeqManipulate {

// An entry of the input-format list: its text, the extensions the open
// dialog offers, the reader's input-format code.
struct MultInFormat {
  const char *sText;
  const char *sExtList;
  std::int16_t iCode;
};
// FASTA, Clustal, MEGA, PHYLIP, PAUP/NEXUS, PAML. The output-format list
// is SeqUtilDepend::JobOutFormats.
const std::vector<MultInFormat> &MultInFormats();

struct MultJob {
  std::vector<std::string> sFiles; // the chosen files, full paths
  std::int16_t iInFmt = 0;         // reader's input code
  std::string sOutDir;             // output folder (with or without "/")
  std::int16_t iOutFmt = 0;        // writer's output code (missing genes only)
  bool bIsAA = false;              // "AA Seq": X, not N, is the unresolved residue
  bool bNameLen10 = false;         // PHYLIP names cut to 10 characters
};

struct MultFailure {
  std::string sFile;   // the input file's bare name
  std::string sReason; // why it got no output
};

struct MultResult {
  std::vector<std::string> sWritten;   // output paths, in the order of the files
  std::vector<MultFailure> notRead;    // not read in the chosen format
  std::vector<MultFailure> notWritten; // read, but no output written
  bool bStopped = false;               // the user stopped the run
  std::size_t nProcessed = 0;          // files dealt with before the end or the stop
  // Output files whose names were changed to suit their format: the file
  // and the words that list each change (NamesForFormat).
  std::vector<MultFailure> nameNotes;
};

// Operation "Remove missing gene" on the files: sequences made only of "?",
// "-" and "N" ("X" with bIsAA) are dropped; the rest are written in the
// output format.
MultResult RemoveMissingGeneMult(const MultJob &job, Progress &progress);
// Removal "All gaps" on the files: every "-" is taken out of every sequence
// (empty ones are kept) and all are written as FASTA (".fas").
MultResult RemoveGapMult(const MultJob &job, Progress &progress);

// The output file of an input: sOutDir + the input's name without folder and
// last extension + sExt ("sample.old.fas" -> "sample.old" + sExt).
std::string MultOutPath(const std::string &sOutDir, const std::string &sInFile, const std::string &sExt);

// PHYLIP name width: 10 when the longest name has at most 10 characters or
// names are cut to 10, otherwise the longest name's length.
std::int16_t MultNameWidth(const std::vector<std::string> &sName, std::int32_t n, bool bNameLen10);

// The closing message of a run and its title ("Warning" when any file got
// no output or the run was stopped). sInFmtText names the input format,
// bFASTAOnly words the success line for "All gaps".
struct MultMessage {
  std::string sText;
  std::string sTitle;
};
MultMessage MultReport(const MultResult &r, const std::string &sInFmtText, const std::string &sOutDir,
                       bool bFASTAOnly);

} // namespace SeqManipulate
