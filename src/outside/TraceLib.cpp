// io_lib adapter. The library is C; everything it allocates is freed before
// we return, and every count it reports is checked before we copy by it.
#include "outside/TraceLib.h"

#include <io_lib/Read.h>
#include <io_lib/mFILE.h>
#include <io_lib/traceType.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

namespace TraceLib {

namespace {

using Bytes = std::vector<unsigned char>;

std::uint32_t BE32(const Bytes &b, std::size_t pos) {
  return (std::uint32_t(b[pos]) << 24) | (std::uint32_t(b[pos + 1]) << 16) | (std::uint32_t(b[pos + 2]) << 8) |
         std::uint32_t(b[pos + 3]);
}

bool StartsWith(const Bytes &b, std::size_t pos, const char *magic, std::size_t n) {
  return b.size() >= pos + n && std::memcmp(b.data() + pos, magic, n) == 0;
}

// True when [offset, offset + len) lies inside a file of size bytes.
bool Fits(std::uint64_t offset, std::uint64_t len, std::uint64_t size) {
  return offset <= size && len <= size - offset;
}

// An SCF header's counts must describe blocks inside the file.
bool CheckSCF(const Bytes &b, std::string &sWhy) {
  if (b.size() < 128) {
    sWhy = "the SCF header is incomplete";
    return false;
  }
  const std::uint64_t size = b.size();
  const std::uint64_t samples = BE32(b, 4), samplesOff = BE32(b, 8), bases = BE32(b, 12);
  const std::uint64_t basesOff = BE32(b, 24), commentsSize = BE32(b, 28), commentsOff = BE32(b, 32);
  const std::uint64_t sampleSize = BE32(b, 40), privateSize = BE32(b, 48), privateOff = BE32(b, 52);
  // Version 2 files may leave the sample size 0, meaning 1 byte.
  const std::uint64_t width = sampleSize == 0 ? 1 : sampleSize;
  if (width != 1 && width != 2) {
    sWhy = "the SCF sample size is invalid";
    return false;
  }
  if (!Fits(samplesOff, samples * 4 * width, size) || !Fits(basesOff, bases * 12, size) ||
      !Fits(commentsOff, commentsSize, size) || (privateSize > 0 && !Fits(privateOff, privateSize, size))) {
    sWhy = "the SCF header claims more data than the file holds";
    return false;
  }
  return true;
}

bool ReadWholeFile(const std::string &sPath, Bytes &b, std::string &sWhy) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(sPath, ec)) {
    sWhy = "the file does not exist or is not an ordinary file";
    return false;
  }
  const auto len = std::filesystem::file_size(sPath, ec);
  if (ec) {
    sWhy = "the file cannot be measured";
    return false;
  }
  if (len == 0) {
    sWhy = "the file is empty";
    return false;
  }
  if (len > static_cast<std::uintmax_t>(kMaxTraceFileBytes)) {
    sWhy = "the file is too large for a trace file";
    return false;
  }
  std::ifstream in(sPath, std::ios::binary);
  b.resize(static_cast<std::size_t>(len));
  if (!in || !in.read(reinterpret_cast<char *>(b.data()), static_cast<std::streamsize>(len))) {
    sWhy = "the file cannot be read";
    return false;
  }
  return true;
}

struct ReadDeleter {
  void operator()(Read *r) const {
    if (r) read_deallocate(r);
  }
};
using ReadPtr = std::unique_ptr<Read, ReadDeleter>;

std::vector<std::uint16_t> CopyTrace(const TRACE *t, int n) {
  if (!t || n <= 0) return std::vector<std::uint16_t>(n > 0 ? n : 0, 0);
  return std::vector<std::uint16_t>(t, t + n);
}

} // namespace

std::string FormatName(std::int32_t iFormat) {
  switch (iFormat) {
  case kFmtSCF: return "SCF";
  case kFmtABI: return "ABI";
  case kFmtALF: return "ALF";
  case kFmtPLN: return "PLN";
  case kFmtEXP: return "EXP";
  case kFmtCTF: return "CTF";
  case kFmtZTR:
  case 8:
  case 9:
  case 10: return "ZTR";
  default: return "Unknown";
  }
}

std::int32_t ReadAnyFormat(TraceData &rec, const std::string &sPath, std::int32_t iFormat, std::string &sMessage) {
  Bytes b;
  std::string sWhy;
  if (!ReadWholeFile(sPath, b, sWhy)) {
    sMessage = sWhy;
    return 1;
  }
  // Packed files that the library would unpack by running an outside
  // program are refused; gzip is unpacked in memory and stays allowed.
  if (StartsWith(b, 0, "BZh", 3) || StartsWith(b, 0, "\x1f\x9d", 2) || StartsWith(b, 0, "\x1f\xa0", 2)) {
    sMessage = "packed trace files other than gzip are not read";
    return 2;
  }

  // ZTR files never reach the library: their packed chunks are unpacked by
  // our own checked reader.
  if (StartsWith(b, 0, "\xaeZTR\r\n\x1a\n", 8)) {
    if (iFormat != kFmtUnknown && iFormat != kFmtZTR) {
      sMessage = "the file is a ZTR file, not " + FormatName(iFormat);
      return 4;
    }
    return ReadZTR(b, rec, sMessage);
  }

  // The library owns the data of an in-memory file and frees it on close.
  char *data = static_cast<char *>(std::malloc(b.size()));
  if (!data) {
    sMessage = "out of memory";
    return 3;
  }
  std::memcpy(data, b.data(), b.size());
  mFILE *mf = mfcreate(data, static_cast<int>(b.size()));
  if (!mf) {
    std::free(data);
    sMessage = "out of memory";
    return 3;
  }
  int fmt = iFormat;
  if (fmt == kFmtUnknown) fmt = fdetermine_trace_type(mf);
  mrewind(mf);

  bool bOk = true;
  if (fmt == TT_UNK || fmt == TT_ERR) {
    sWhy = "the format is not one of the trace formats";
    bOk = false;
  } else if (fmt == TT_SCF) {
    bOk = CheckSCF(b, sWhy);
  } else if (fmt == TT_ABI) {
    // The library leaks and reads past its buffers on damaged ABI files;
    // our own checked ABI reader (formats/ReadABI) reads them instead.
    sWhy = "ABI files are read by the ABI reader, not the trace library";
    bOk = false;
  } else if (fmt == TT_ZTR || fmt == TT_ZTR1 || fmt == TT_ZTR2 || fmt == TT_ZTR3) {
    sWhy = "the ZTR signature is missing";
    bOk = false;
  } else if (fmt == TT_SFF || fmt == TT_BIO) {
    sWhy = "the file holds many reads, not one trace";
    bOk = false;
  }
  if (!bOk) {
    mfclose(mf);
    sMessage = sWhy;
    return 4;
  }

  std::vector<char> name(sPath.begin(), sPath.end());
  name.push_back('\0');
  ReadPtr r(mfread_reading(mf, name.data(), fmt));
  mfclose(mf);
  if (!r) {
    sMessage = "the trace reader could not decode the file";
    return 5;
  }
  if (r->NBases < 0 || r->NPoints < 0 || (r->NBases > 0 && !r->base)) {
    sMessage = "the trace reader gave an inconsistent answer";
    return 6;
  }
  // The counts the library answers with must be the ones the file's header
  // declares and that were checked against the file's size above.
  if (fmt == TT_SCF && (static_cast<std::uint64_t>(r->NBases) != BE32(b, 12) ||
                        static_cast<std::uint64_t>(r->NPoints) != BE32(b, 4))) {
    sMessage = "the trace reader gave counts the SCF header does not declare";
    return 6;
  }

  TraceData out;
  out.iFormat = r->format > 0 ? r->format : fmt;
  out.lNumBases = r->NBases;
  out.sBases.assign(r->base ? r->base : "", static_cast<std::size_t>(r->NBases));
  // A base text with a terminator inside is shorter than its count.
  if (out.sBases.find('\0') != std::string::npos) out.sBases.resize(out.sBases.find('\0'));
  out.lNumBases = static_cast<std::int32_t>(out.sBases.size());
  out.lNumPoints = r->NPoints;
  out.traceA = CopyTrace(r->traceA, r->NPoints);
  out.traceC = CopyTrace(r->traceC, r->NPoints);
  out.traceG = CopyTrace(r->traceG, r->NPoints);
  out.traceT = CopyTrace(r->traceT, r->NPoints);
  if (r->basePos) out.basePos.assign(r->basePos, r->basePos + out.lNumBases);
  if (r->info) out.sComment = r->info;
  out.sDescription = FormatName(out.iFormat) + " trace file";
  rec = std::move(out);
  return 0;
}

std::int32_t WriteTraceFile(const TraceData &rec, const std::string &sPath, std::int32_t iFormat) {
  const int nPoints = rec.lNumPoints, nBases = static_cast<int>(rec.sBases.size());
  ReadPtr r(read_allocate(nPoints, nBases));
  if (!r) return 1;
  auto fill = [nPoints](TRACE *dst, const std::vector<std::uint16_t> &src) {
    for (int i = 0; i < nPoints; ++i) dst[i] = i < static_cast<int>(src.size()) ? src[i] : 0;
  };
  if (nPoints > 0) {
    fill(r->traceA, rec.traceA);
    fill(r->traceC, rec.traceC);
    fill(r->traceG, rec.traceG);
    fill(r->traceT, rec.traceT);
  }
  TRACE maxVal = 0;
  for (const auto *t : {&rec.traceA, &rec.traceC, &rec.traceG, &rec.traceT})
    for (auto v : *t)
      if (v > maxVal) maxVal = v;
  r->maxTraceVal = maxVal;
  for (int i = 0; i < nBases; ++i) {
    r->base[i] = rec.sBases[i];
    r->basePos[i] = i < static_cast<int>(rec.basePos.size()) ? rec.basePos[i] : 0;
  }
  r->leftCutoff = 0;
  r->rightCutoff = nBases + 1;
  if (!rec.sComment.empty()) {
    // The library frees info with free().
    r->info = static_cast<char *>(std::malloc(rec.sComment.size() + 1));
    if (r->info) std::memcpy(r->info, rec.sComment.c_str(), rec.sComment.size() + 1);
  }
  std::vector<char> name(sPath.begin(), sPath.end());
  name.push_back('\0');
  return write_reading(name.data(), r.get(), iFormat) == 0 ? 0 : 2;
}

} // namespace TraceLib
