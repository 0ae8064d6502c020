// Concatenation of aligned sequences by name (File | Concatenate sequences):
// several files, one gene each, become one supermatrix in the sequence
// buffer. Rows are matched by exact name; a name missing from a file gets a
// block of gaps for that file, and an optional demarcation string can mark
// the gene boundaries so that the set can be cut apart again later
// (Deconcat.h).
//
// The dialog (formats/ui/frmConcatenateSeq) only gathers the choices; the
// work and the menu flow live here so that they run headless.
#pragma once

#include "seqdata/SeqData.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Progress;

namespace ConcatSeq {

// The six formats the dialog offers, by list position 0..5.
inline constexpr int kNumFormats = 6;
// "FASTA", "Clustal", "MEGA", "PHYLIP", "PAUP/NEXUS", "PAML".
std::string FormatName(int iPos);
// Input-format code of a list position (0, 4, 5, 6, 7, 9); any other
// position counts as FASTA (0).
std::int16_t FormatCode(int iPos);
// Extensions the file dialog offers for a list position ("FAS,FASTA,...").
std::string FormatExtList(int iPos);

// Texts of the flow.
std::string IntroPrompt(bool bBufferHasSeq);
std::string HelpText(); // the demarcation-string help
inline constexpr const char *kNeedTwoFiles =
    "You need to have at least two input sequence files for sequence concatenation.";

// Reads the files sFiles (names, or full paths; a relative name is taken in
// sFolder) with input-format code iFmt and joins them by name. sDelim goes
// between genes as it stands, at the same sites in every row (also in the
// rows of names that some files lack). Each file adds a block as long as its
// longest sequence: a shorter sequence is filled up with '-' at its end, a
// name missing from the file gets a block of '-', so every row has the
// same length. True when every file was read; only then are
// sSeq/sSeqName/lNumSeq/lSeqLen replaced and sReport set (a failed run
// leaves them as they were). Otherwise sErr lists each unread file with the
// reason, after "The following files were not read in correctly:". A file
// in which a name occurs twice counts as unread: its rows could not be
// told apart. The progress bar counts the files. The report promises sDelim
// for de-concatenation only when De-concatenate finds it at the gene
// boundaries and nowhere else (DelimiterFound); pDelimAt, when given,
// receives the first site of each demarcation string written.
bool ConcatenateSeq1(std::int16_t iFmt, const std::vector<std::string> &sFiles, const std::string &sFolder,
                     const std::string &sDelim, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                     std::int32_t &lNumSeq, std::int32_t &lSeqLen, std::string &sErr, std::string &sReport,
                     Progress &progress, std::vector<std::int32_t> *pDelimAt = nullptr);

// The report of a successful concatenation: the table of files (name,
// number of sequences, length of its block), the sequences that were
// filled up (sPadded: "file: name (k of n sites)"), when there are any,
// and the note on de-concatenation (DeconcatNote with sDelim).
std::string BuildReport(const std::vector<std::string> &sFiles, const std::vector<std::int32_t> &lNum,
                        const std::vector<std::int32_t> &lLen, const std::string &sDelim,
                        const std::vector<std::string> &sPadded = {}, const std::string &sWhyNot = "");
// The report's closing note: the gene delimiter to de-concatenate with
// (none when sDelim is empty, then sWhyNot, when given, says why the
// demarcation string cannot serve) or the table.
std::string DeconcatNote(const std::string &sDelim, const std::string &sWhyNot = "");

// Whether De-concatenate, given sDelim (the demarcation string as the
// sequences hold it), cuts sSeq[0..N-1] at exactly the sites lDelimAt
// where the strings were written; false with the reason in sWhyNot.
bool DelimiterFound(const std::vector<std::string> &sSeq, std::int32_t N, std::int32_t L, const std::string &sDelim,
                    const std::vector<std::int32_t> &lDelimAt, std::string &sWhyNot);

// The result of the dialog: done, with the report, the error text and the
// concatenated set (sequences, names, count and length).
struct DialogResult {
  bool bDone = false;
  std::string sReport;
  std::string sErr;
  SeqData set;
  std::string sDelim;                 // the demarcation string as typed
  std::vector<std::int32_t> lDelimAt; // where it was written
};

// frmStart.FileAppend_Click without the window: asks whether to proceed,
// runs showDialog (the dialog, which concatenates), then puts the new set
// into buf, registers it and shows the report, whose note promises the
// demarcation string only when De-concatenate finds it in the registered
// sequences (the registration may change letters: case, T to U, unresolved
// bases), and then as they hold it. When nothing was done
// (Cancel, a file that could not be read) buf, its saved copies, the
// display and the status bar stay as they were; so they do when the
// registration fails (after its message). True when a new data set was
// registered.
bool FileAppend(SeqData &buf, const std::function<DialogResult()> &showDialog);

// What the dialog's OK does once the choices are made: fewer than two files
// shows kNeedTwoFiles and returns false with bClose false (the dialog stays
// open); otherwise it concatenates into res.set and returns the outcome,
// with "The sequences were not concatenated.", a blank line and the error
// text shown on failure; bClose is then true either way. The buffer is not touched.
bool RunOK(int iFmtPos, const std::vector<std::string> &sFiles, const std::string &sFolder,
           const std::string &sDelim, Progress &progress, DialogResult &res, bool &bClose);

} // namespace ConcatSeq
