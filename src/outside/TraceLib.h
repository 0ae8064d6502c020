// The outside trace reader: Debian's io_lib (staden-read) decodes sequencer
// trace files (SCF, ABI, ALF, CTF, ZTR, Experiment and plain files). This
// adapter hands a file to the library and copies its answer into a record
// of our own, so that nothing of the library's memory outlives the call and
// no text is cut to a fixed buffer size.
//
// The file is read into memory by us and handed to the library as an
// in-memory file: the library never searches trace folders or opens URLs
// for a name, and it never sees packed data, which it would unpack
// without checks or by running outside programs: a gzip-packed file is
// unpacked here, under the size limit, and what it holds must be a trace
// file itself; files packed otherwise are refused. Before the library sees a file, SCF
// headers and ALF indexes are checked against the file's size, so that a
// damaged or hostile file cannot make the library trust a huge claimed
// count, and the counts it answers with are checked against the header.
// ZTR files, whose packed chunks the library unpacks on trust, never reach
// it: our own checked reader (ReadZTR) decodes them; nor do plain
// sequence files and experiment files, read here as the library reads
// them (without opening the trace file an experiment file names), nor ABI
// files, which the formats' own ABI reader takes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace TraceLib {

// Format codes as the library numbers them.
inline constexpr std::int32_t kFmtUnknown = 0;
inline constexpr std::int32_t kFmtSCF = 1;
inline constexpr std::int32_t kFmtABI = 2;
inline constexpr std::int32_t kFmtALF = 3;
inline constexpr std::int32_t kFmtPLN = 4;
inline constexpr std::int32_t kFmtEXP = 5;
inline constexpr std::int32_t kFmtCTF = 6;
inline constexpr std::int32_t kFmtZTR = 7;

// Files larger than this, packed or unpacked, are not trace files of one
// read.
inline constexpr std::int64_t kMaxTraceFileBytes = 64LL * 1024 * 1024;

// The library's answer for one file.
struct TraceData {
  std::int32_t iFormat = 0;   // format code of the file read (kFmt...)
  std::string sComment;       // the file's comment lines, as the library gives them
  std::int32_t lNumBases = 0; // number of called bases
  std::string sBases;         // the called bases, lNumBases characters
  std::string sDescription;   // one line naming the format, e.g. "SCF trace file"
  std::int32_t lNumPoints = 0;
  std::vector<std::uint16_t> traceA, traceC, traceG, traceT; // lNumPoints values each
  std::vector<std::uint16_t> basePos;                       // lNumBases trace positions
};

// Reads the trace file at sPath into rec. Returns 0 on success; any other
// value on failure, with the reason in sMessage (a phrase such as "the
// gzip-packed data is cut short") and rec left as it was. Called bases
// that are not base letters (see BaseCallProblem) are such a failure.
// iFormat 0 lets the library recognise the format; a kFmt... code insists
// on that format.
std::int32_t ReadAnyFormat(TraceData &rec, const std::string &sPath, std::int32_t iFormat, std::string &sMessage);

// Decodes the bytes of a ZTR file: the called bases (BASE chunk), their
// trace positions (BPOS), the four traces (SMP4) and the comments (TEXT,
// as "key=value" lines). Chunks may be packed by zlib, run lengths,
// successor tables, 8-bit value packing and differences of level 1 to 3;
// every length is checked against what was really unpacked. Returns 0 on
// success; any other value on failure, with the reason in sMessage and rec
// left as it was.
std::int32_t ReadZTR(const std::vector<std::uint8_t> &bytes, TraceData &rec, std::string &sMessage);

// Why the called bases of a trace are no sequence, or empty when they are
// one: every base must be a nucleotide letter of the IUPAC code (A, C, G,
// T, U, the ambiguity codes R, Y, K, M, S, W, B, D, H, V and N) in either
// case, or '-' (a base the caller left uncalled). Anything else (a NUL
// byte, 0xFF, a digit, '*') is a damaged or misread base block, refused
// with the first such character and its place, e.g. "the called bases
// hold a character that is no base letter (byte 0x00 at base 3 of 838)".
std::string BaseCallProblem(const std::string &sBases);

// The reason ReadAnyFormat gives for a file that is none of the trace
// formats (a text of a sequence format the library does not read).
inline constexpr const char *kNoTraceFormat = "the format is not one of the trace formats";

// The packer whose signature begins bytes ("gzip", "bzip2", "xz" ...), as
// ReadAnyFormat knows them; "" when none does.
std::string PackerName(std::string_view bytes);

// The start of gzip-packed bytes: what its first n bytes unpack to (all of
// it when it unpacks to fewer), in plain. False when the packing is
// damaged or cut short before that much was unpacked. packed may be only
// the first part of a file; a few hundred packed bytes are enough for the
// first bytes of what they hold.
bool GunzipStart(std::string_view packed, std::size_t n, std::string &plain);

// Writes rec as a trace file of format iFormat (kFmtSCF, kFmtZTR ...) via
// the library. Returns 0 on success. Used to make trace files for other
// tools and for tests.
std::int32_t WriteTraceFile(const TraceData &rec, const std::string &sPath, std::int32_t iFormat);

// The library's name of a format code ("SCF", "ABI" ...), "Unknown" when
// it has none.
std::string FormatName(std::int32_t iFormat);

} // namespace TraceLib
