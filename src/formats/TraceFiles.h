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
// bases of our own ABI reader, as in a set of ABI files); name = bare file
// name without folder and last extension; length = number of bases.
// A file the reader refuses raises error 1 through ErrHandler::AddErrInfo
// ("Function ReadAnyFormat failed. <path> not a trace file? Please check."
// and the reader's reason, e.g. " The gzip-packed data is cut short.")
// and leaves every output as it was.
void ReadOneTraceFile(std::string& path, std::string& summary, std::string& sequence,
                      std::string& name, int32_t& length);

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
