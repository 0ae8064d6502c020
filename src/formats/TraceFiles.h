// Sequencer trace files: one trace file read through the outside trace
// reader (input format 21), and the flow that reads a set of ABI files into
// the sequence buffer as one data set.
#pragma once

#include "seqdata/BufferSnapshot.h"
#include "seqdata/SeqData.h"
#include "seqdata/mAACod.h"

#include <cstdint>
#include <string>
#include <vector>

namespace TraceLib {

// Reads one trace file (SCF, ABI, ALF, CTF, ZTR, EXP, plain ...) through the
// outside trace reader. On success: summary = path, dashes, the reader's
// description, "Format: <code>", dashes, the reader's comment text, dashes
// (each line CR LF); sequence = the called bases, upper-cased, with an
// uncalled base as N (the trace library writes '-'; an ABI file gives the
// bases of our own ABI reader, as in a set of ABI files, which reads an
// uncalled '-' as N too); name = bare file
// name without folder and last extension; length = number of bases.
// A file that is not a readable trace file is refused without an error:
// false, with sWhy saying why in a sentence ("The SCF header claims more
// data than the file holds.", "The gzip-packed data is damaged (...)."),
// and every other output as it was. A file signed as an ABI file keeps the
// ABI reader's own reason ("Not a readable ABI file: ..."); called bases
// that are no base letters and a file without called bases are refused
// too. Every road that reads a trace file into the buffer shows the
// refusal as ReadFailedMessage.
bool ReadOneTraceFile(const std::string &path, std::string &summary, std::string &sequence, std::string &name,
                      std::int32_t &length, std::string &sWhy);

// The plain message (OK only) of a refused trace file, the same on every
// road: the open roads' "Failed to read the sequences. Please check file: "
// with the file as the user knows it (a local path, or the server and name
// of a file fetched by FTP), an empty line and the reason.
std::string ReadFailedMessage(const std::string &sFile, const std::string &sWhy);

}  // namespace TraceLib

namespace TraceFiles {

using BufferSnapshot = ::BufferSnapshot;

// The main window's "open a set of ABI files" command: asks whether to
// replace the buffer, asks for files ("Open ABI files"), reads them with
// ABI::ReadABIFiles and registers them (display off). Errors go through the
// shared error dialog (Abort / Retry / Ignore). Engine entry point for the
// menu wiring.
void OpenABIFiles();

}  // namespace TraceFiles
