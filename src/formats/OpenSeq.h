// Opening a standard sequence file into the buffer tSeq: the engine of the
// main window's File | Open (frmStart.FileOpen_Click) and of opening a file
// whose path is already known (frmStart.ReadSeqFromPath: the command line,
// a sample file clicked in the welcome text). Both end in the registration
// of PostRead.h.
//
// A failed open leaves the buffer, its saved copies, the genetic code and
// the current file as they were before: a file that can't be read, is
// refused, or whose registration fails never costs the user the data
// already loaded. Nor the report in the display panel: the panel changes
// only when the new buffer is shown (a panel left empty shows the buffer
// again).
//
// The main window is reached only through Shell::Current(), questions only
// through the Ui port.
#pragma once

#include "formats/ReadSeq.h"
#include "seqdata/PostRead.h"

#include <cstdint>
#include <functional>
#include <string>

namespace OpenSeq {

// The GenBank reader (index, extraction choice, registration) lives above
// this library; the program installs it at start-up. It returns true when
// it registered a data set; bAdd joins the new data with saved copy 1.
// Without one installed, GenBank files are refused with a message.
using GenBankReaderFn = std::function<bool(const std::string &sPath, bool bAdd)>;
void InstallGenBankReader(GenBankReaderFn fn);

// The registration switches of the open roads. bPushed: the buffer was
// kept as saved copy 1 (the user chose to add the new sequences to it);
// lNumNew: the count just read (the identical-sequence and identical-name
// checks run below 400 sequences).
// code: the format read, which decides the letters (LettersOf). On these
// roads a closed type dialog ends the registration (bCancelEnds): the open
// is undone.
PostRead::Flags ReadFlags(bool bPushed, std::int32_t lNumNew, std::int16_t code);
// A single sequencer trace file.
PostRead::Flags TraceFlags(bool bPushed);
// What the letters read from a file of format code tell the registration:
// as read (an RNA file is written back with U), except where the reader
// has turned T into U already (PAML reconstructions, UniGene) or the
// source spells bases with T (traces, GenBank).
PostRead::Letters LettersOf(std::int16_t code);

// File | Open standard sequence file. Shows the open dialog (filters of the
// format table, the settings' default format and folder), warns about a
// file larger than a third of the free memory and about an empty file,
// asks whether to replace the sequences in the buffer or add to them,
// checks the chosen format against the content, reads and registers; the
// multi-set record is emptied once the new data are in. Returns true when
// new data were loaded.
bool FileOpen();

// Reads the file at sPath with the format guessed from its content and
// registers it, without asking about the buffer (the new data set replaces
// it). A file that is empty, of no known format, of a format this version
// can't read, or that fails to read or register, is reported and changes
// nothing. Errors of the reading pass to the caller, after the buffer has
// been put back. Returns true when new data were loaded.
bool ReadSeqFromPath(const std::string &sPath);

// Messages of the road, for the callers' and the tests' sake. A failed read
// shows ReadFailedMessage: ReadFailedText, an empty line and
// ReadFailureReason, why the file at sPath, read as input format code, gave
// no sequences (missing, empty, not text, no known format, the reader's own
// reason, headers only ...).
std::string ReadFailedText(const std::string &sPath);
std::string ReadFailureReason(const std::string &sPath, std::int16_t code);
std::string ReadFailedMessage(const std::string &sPath, std::int16_t code);

// The plain message (OK only) for a file deleted or moved after it was
// chosen (a recent file gone while a question was open): it names the file
// and says that nothing was read or changed.
void TellFileGone(const std::string &sPath);

// Runs fn, a reading of sPath, unless the file is gone (deleted or moved
// once chosen): false then, and also when fn stopped on "file not found"
// because the file went while it ran. Other errors pass on.
bool ReadUnlessGone(const std::string &sPath, const std::function<void()> &fn);
inline constexpr const char *kNotText = ReadSeq::kNotText;

// The refusal of a file whose content is plainly of another format than
// the chosen code, which that format's reader can't take (a GenBank file
// opened as Pearson/FASTA; cSeqFmt::IsPlainlyOtherFormat): "" when there
// is none, else ReadFailedText(sPath), an empty line and the format the
// file is in with the file type to choose. sHead: the file's first
// 200,000 characters. File | Open, the aligner's file input and the FTP
// open road refuse such a file before they ask anything or touch the
// buffer.
std::string OtherFormatRefusal(const std::string &sHead, std::int16_t code, const std::string &sPath);
inline constexpr const char *kPostProcessFailed = "Failed to postprocess the sequences.";

} // namespace OpenSeq
