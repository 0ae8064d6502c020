// io_lib adapter. The library is C; everything it allocates is freed before
// we return, and every count it reports is checked before we copy by it.
#include "outside/TraceLib.h"

#include <io_lib/Read.h>
#include <io_lib/mFILE.h>
#include <io_lib/traceType.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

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

// Packers recognised by their signature at the start of a file. The first
// five are the ones the library itself looks for in every file it reads:
// gzip it unpacks in memory without checking the result, the others by
// running an outside program. So no file starting with one of them may
// reach the library: gzip is unpacked here, under a size limit, and the
// others are refused with the packer's name.
struct Packer {
  const char *magic;
  std::size_t n;
  const char *name;
};
constexpr Packer kPackers[] = {
    {"\x1f\x8b", 2, "gzip"},        {"BZh", 3, "bzip2"},    {"BZ0", 3, "bzip"},
    {"\x1f\x9d", 2, "compress"},    {"SZ\n", 3, "szip"},    {"\x1f\xa0", 2, "LZH compress"},
    {"\xfd" "7zXZ\0", 6, "xz"}, {"\x28\xb5\x2f\xfd", 4, "zstd"}};

const Packer *FindPacker(const Bytes &b) {
  for (const Packer &p : kPackers)
    if (StartsWith(b, 0, p.magic, p.n)) return &p;
  return nullptr;
}

// Unpacks gzip data: one member or several in a row, as gzip writes them,
// with zero padding after the last one allowed. zlib checks each member's
// header, CRC and length. The data is unpacked twice: first only counted,
// so that a small packed file that unpacks past the size limit of a trace
// file is refused without taking that memory, then into out.
bool Gunzip(const Bytes &in, Bytes &out, std::string &sWhy) {
  const std::size_t limit = static_cast<std::size_t>(kMaxTraceFileBytes);
  // Unpacks into out when given, else into a scratch buffer; gives the
  // unpacked size, or false with the reason.
  auto Run = [&](Bytes *into, std::size_t &size) {
    z_stream z{};
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) {
      sWhy = "the gzip unpacker could not start";
      return false;
    }
    z.next_in = const_cast<Bytef *>(in.data());
    z.avail_in = static_cast<uInt>(in.size());
    Bytes scratch(into ? 0 : 1 << 16);
    size = 0;
    bool bOk = false;
    for (;;) {
      if (into) {
        z.next_out = into->data() + size;
        z.avail_out = static_cast<uInt>(into->size() - size);
      } else {
        z.next_out = scratch.data();
        z.avail_out = static_cast<uInt>(scratch.size());
      }
      const uInt room = z.avail_out;
      const int rc = inflate(&z, Z_NO_FLUSH);
      size += room - z.avail_out;
      if (size > limit) {
        sWhy = "the gzip-packed data unpacks to more than " + std::to_string(kMaxTraceFileBytes / (1024 * 1024)) +
               " MB, too large for a trace file";
        break;
      }
      if (rc == Z_OK) continue;
      if (rc == Z_STREAM_END) {
        const std::size_t at = in.size() - z.avail_in;
        if (std::all_of(in.begin() + static_cast<std::ptrdiff_t>(at), in.end(), [](unsigned char c) { return c == 0; })) {
          bOk = true;
          break;
        }
        if (!StartsWith(in, at, "\x1f\x8b", 2)) {
          sWhy = "other data follows the gzip-packed data at byte " + std::to_string(at + 1);
          break;
        }
        inflateReset(&z);
        continue;
      }
      if (rc == Z_BUF_ERROR && z.avail_in == 0) sWhy = "the gzip-packed data is cut short";
      else if (rc == Z_MEM_ERROR) sWhy = "out of memory while unpacking the gzip-packed data";
      else sWhy = std::string("the gzip-packed data is damaged (") + (z.msg ? z.msg : "invalid data") + ")";
      break;
    }
    inflateEnd(&z);
    return bOk;
  };
  std::size_t size = 0;
  if (!Run(nullptr, size)) return false;
  if (size == 0) {
    out.clear();
    return true;
  }
  Bytes plain(size);
  std::size_t again = 0;
  if (!Run(&plain, again) || again != size) {
    if (sWhy.empty()) sWhy = "the gzip-packed data unpacks differently the second time";
    return false;
  }
  out = std::move(plain);
  return true;
}

// Experiment files are read here for their sequence, as the library reads
// it: lines are read in pieces of at most 127 characters (as fgets into
// its 128-byte buffer), a line whose first word starts with "SQ" is
// followed by the sequence, piece by piece up to a piece that starts with
// "//", of which only letters and signs count (no digits, blanks or
// control characters); the last such block is the read's sequence. The
// library's own reader writes a byte past its buffer on some tag lines
// (a continuation line of exactly 10 characters), and it would open the
// trace file an LN line names by that name (searching trace folders,
// trying packer extensions, fetching URLs), which is not used here.
std::int32_t ReadEXP(const Bytes &b, TraceData &rec) {
  std::size_t at = 0;
  // The next piece as fgets gives it: up to 127 characters, ending after
  // the first line break; empty at the end of the file.
  auto Piece = [&]() {
    const std::size_t from = at;
    while (at < b.size() && at - from < 127)
      if (b[at++] == '\n') break;
    return std::string(b.begin() + static_cast<std::ptrdiff_t>(from), b.begin() + static_cast<std::ptrdiff_t>(at));
  };
  std::string bases;
  for (;;) {
    // A whole line; one that the file's end cuts short is not read.
    std::string line;
    do {
      const std::string piece = Piece();
      if (piece.empty()) {
        line.clear();
        break;
      }
      line += piece;
    } while (line.back() != '\n');
    if (line.empty()) break;
    if (line.size() < 2 || line[0] != 'S' || line[1] != 'Q') continue;
    bases.clear();
    for (std::string piece; !(piece = Piece()).empty() && piece.compare(0, 2, "//") != 0;)
      for (const char c : piece)
        if (c > ' ' && c < 0x7F && !(c >= '0' && c <= '9')) bases += c;
  }
  TraceData out;
  out.iFormat = kFmtEXP;
  out.sBases = std::move(bases);
  out.lNumBases = static_cast<std::int32_t>(out.sBases.size());
  out.sDescription = FormatName(out.iFormat) + " trace file";
  rec = std::move(out);
  return 0;
}

// An ALF file's index (128-byte entries from byte 522, each starting with
// a 4-byte label) locates the called bases ("Sequ": offset at byte 44 of
// the entry, length at byte 36) and the traces ("Proc", else "Raw ":
// offset at byte 44, size at byte 36, a 396-byte header first). The
// library sizes its trace arrays by that size without a look at the file,
// and reads the bases from that offset even past the end, so both must
// lie inside the file.
bool CheckALF(const Bytes &b, std::string &sWhy) {
  auto LE = [&](std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
  };
  // The first entry with the label, as the library finds it.
  auto Find = [&](const char *label) -> std::optional<std::size_t> {
    for (std::size_t at = 522; at + 48 <= b.size(); at += 128)
      if (std::memcmp(&b[at], label, 4) == 0) return at;
    return std::nullopt;
  };
  const auto seq = Find("Sequ");
  auto data = Find("Proc");
  if (!data) data = Find("Raw ");
  if (!seq || !data) return true; // the library gives up on such a file itself
  const std::uint64_t size = b.size();
  const std::uint64_t basesOff = LE(*seq + 44, 4), basesLen = LE(*seq + 36, 2);
  const std::uint64_t dataOff = LE(*data + 44, 4), dataSize = LE(*data + 36, 4);
  if (dataSize < 396) {
    sWhy = "the ALF trace block is smaller than its own header";
    return false;
  }
  if (!Fits(dataOff, dataSize, size) || !Fits(basesOff, basesLen, size) || basesOff >= size) {
    sWhy = "the ALF index points past the end of the file";
    return false;
  }
  return true;
}

// Plain sequence files are read here, as the library reads them: the
// first FASTA entry or the whole text; printable characters other than
// blanks are bases, N as '-' ; lines starting with ';' are comments, but
// ";<" and ";>" lines give text put before and after the bases (cut-off
// sequence), and a first line ";" + three 6-character numbers, a 4-letter
// trace type and a name names the format the sequence came from. The
// library's own reader runs past its buffer on a cut-off line without a
// line break and leaks the name of such a first line.
std::int32_t ReadPLN(const Bytes &b, TraceData &rec) {
  constexpr int kEOF = -1;
  std::size_t at = 0;
  auto Next = [&]() -> int { return at < b.size() ? b[at++] : kEOF; };
  std::string bases, left, right;
  std::int32_t iFormat = kFmtPLN;
  bool bFirst = true;
  for (int ch; (ch = Next()) != kEOF; bFirst = false) {
    if (ch == '>') {
      // A FASTA title: only the first entry is read.
      if (!bFirst) break;
      while (ch != '\n' && ch != kEOF) ch = Next();
    } else if (ch == ';') {
      ch = Next();
      if (bFirst && ch != '<' && ch != '>') {
        // The first line, read as the library does: the character after
        // ';' and at most 1021 more, up to and with the line break.
        std::string line(1, static_cast<char>(ch));
        for (int n = 0; n < 1021 && at < b.size(); ++n) {
          line += static_cast<char>(b[at++]);
          if (line.back() == '\n') break;
        }
        int d = 0;
        char type[5] = {}, name[1024] = {};
        if (std::sscanf(line.c_str(), "%6d%6d%6d%4c%1023s", &d, &d, &d, type, name) == 5) {
          if (char *blank = std::strchr(type, ' ')) *blank = '\0';
          const std::int32_t code = trace_type_str2int(type);
          iFormat = code > 0 ? code : kFmtPLN;
        }
      } else if (ch == '<' || ch == '>') {
        std::string &text = ch == '<' ? left : right;
        for (ch = Next(); ch != '\n' && ch != kEOF; ch = Next()) text += static_cast<char>(ch);
      } else {
        while (ch != '\n' && ch != kEOF) ch = Next();
      }
    } else if (ch > ' ' && ch < 0x7F) {
      bases += ch == 'N' ? '-' : static_cast<char>(ch);
    }
  }
  // The library joins the texts as C strings.
  for (std::string *t : {&left, &right})
    if (const std::size_t nul = t->find('\0'); nul != std::string::npos) t->resize(nul);
  TraceData out;
  out.iFormat = iFormat;
  out.sBases = left + bases + right;
  out.lNumBases = static_cast<std::int32_t>(out.sBases.size());
  out.basePos.assign(out.sBases.size(), 0);
  out.sDescription = FormatName(out.iFormat) + " trace file";
  rec = std::move(out);
  return 0;
}

// An in-memory file of the library holding a copy of b; the library owns
// that copy and frees it on close. Null when memory runs out.
mFILE *OpenInMemory(const Bytes &b) {
  char *data = static_cast<char *>(std::malloc(b.size()));
  if (!data) return nullptr;
  std::memcpy(data, b.data(), b.size());
  mFILE *mf = mfcreate(data, static_cast<int>(b.size()));
  if (!mf) std::free(data);
  return mf;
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

namespace {

// ReadAnyFormat without the look at the called bases.
std::int32_t DecodeAnyFormat(TraceData &rec, const std::string &sPath, std::int32_t iFormat, std::string &sMessage) {
  Bytes b;
  std::string sWhy;
  if (!ReadWholeFile(sPath, b, sWhy)) {
    sMessage = sWhy;
    return 1;
  }
  // A gzip-packed trace file is unpacked here; what it holds must then be
  // a trace file like any other, not packed once more.
  bool bPacked = false;
  if (const Packer *p = FindPacker(b)) {
    if (std::strcmp(p->name, "gzip") != 0) {
      sMessage = std::string("the file is packed with ") + p->name +
                 "; of packed trace files only gzip-packed ones are read, unpack it first";
      return 2;
    }
    Bytes plain;
    if (!Gunzip(b, plain, sWhy)) {
      sMessage = sWhy;
      return 2;
    }
    if (plain.empty()) {
      sMessage = "the gzip-packed file holds no data";
      return 2;
    }
    if (const Packer *inner = FindPacker(plain)) {
      sMessage = std::string("the gzip-packed file holds data packed again with ") + inner->name;
      return 2;
    }
    b = std::move(plain);
    bPacked = true;
  }

  // ZTR files never reach the library: their packed chunks are unpacked by
  // our own checked reader.
  if (StartsWith(b, 0, "\xaeZTR\r\n\x1a\n", 8)) {
    if (iFormat != kFmtUnknown && iFormat != kFmtZTR) {
      sMessage = "the file is a ZTR file, not " + FormatName(iFormat);
      return 4;
    }
    const std::int32_t rc = ReadZTR(b, rec, sMessage);
    // A fault inside a chunk ("a zlib block claims too much data") is said
    // to be the ZTR file's.
    if (rc != 0 && sMessage.find("ZTR") == std::string::npos && sMessage != "out of memory")
      sMessage = "the ZTR file is damaged: " + sMessage;
    return rc;
  }

  // The library looks at the first three bytes of every file for a
  // packer's signature, in a shorter file also at bytes it never read;
  // only plain text can be that short, and blanks added at its end change
  // nothing in it (and complete no signature).
  if (b.size() < 3) b.resize(3, ' ');

  int fmt = iFormat;
  if (fmt == kFmtUnknown) {
    mFILE *probe = OpenInMemory(b);
    if (!probe) {
      sMessage = "out of memory";
      return 3;
    }
    fmt = fdetermine_trace_type(probe);
    mfclose(probe);
  }

  bool bOk = true;
  if (fmt == TT_UNK || fmt == TT_ERR) {
    sWhy = bPacked ? "the gzip-packed file holds no trace file" : kNoTraceFormat;
    bOk = false;
  } else if (fmt == TT_SCF) {
    bOk = CheckSCF(b, sWhy);
  } else if (fmt == TT_ABI) {
    // The library leaks and reads past its buffers on damaged ABI files;
    // our own checked ABI reader (formats/ReadABI) reads them instead.
    sWhy = bPacked ? "the gzip-packed file holds an ABI file; ABI files are read unpacked only, unpack it first"
                   : "ABI files are read by the ABI reader, not the trace library";
    bOk = false;
  } else if (fmt == TT_ZTR || fmt == TT_ZTR1 || fmt == TT_ZTR2 || fmt == TT_ZTR3) {
    sWhy = "the ZTR signature is missing";
    bOk = false;
  } else if (fmt == TT_SFF || fmt == TT_BIO) {
    sWhy = "the file holds many reads, not one trace";
    bOk = false;
  } else if (fmt == TT_ALF) {
    bOk = CheckALF(b, sWhy);
  } else if (fmt == TT_PLN) {
    return ReadPLN(b, rec);
  } else if (fmt == TT_EXP) {
    // An experiment file is text.
    const auto nul = std::find(b.begin(), b.end(), '\0');
    if (nul != b.end()) {
      sMessage = "the experiment file holds a NUL byte (binary data) at byte " + std::to_string(nul - b.begin() + 1);
      return 4;
    }
    return ReadEXP(b, rec);
  }
  if (!bOk) {
    sMessage = sWhy;
    return 4;
  }
  // Nothing packed reaches the library (see above); checked once more on
  // the very bytes it gets.
  if (const Packer *p = FindPacker(b)) {
    sMessage = std::string("the file holds data packed with ") + p->name;
    return 2;
  }

  mFILE *mf = OpenInMemory(b);
  if (!mf) {
    sMessage = "out of memory";
    return 3;
  }
  std::vector<char> name(sPath.begin(), sPath.end());
  name.push_back('\0');
  ReadPtr r(mfread_reading(mf, name.data(), fmt));
  mfclose(mf);
  // The library gives no reason for a file it cannot decode.
  const std::string sDamaged = "the file is not a readable " + FormatName(fmt) + " trace file (damaged or truncated)";
  if (!r) {
    sMessage = sDamaged;
    return 5;
  }
  if (r->NBases < 0 || r->NPoints < 0 || (r->NBases > 0 && !r->base)) {
    sMessage = sDamaged;
    return 6;
  }
  // The counts the library answers with must be the ones the file's header
  // declares and that were checked against the file's size above.
  if (fmt == TT_SCF && (static_cast<std::uint64_t>(r->NBases) != BE32(b, 12) ||
                        static_cast<std::uint64_t>(r->NPoints) != BE32(b, 4))) {
    sMessage = "the SCF data do not agree with the counts in the SCF header";
    return 6;
  }

  TraceData out;
  out.iFormat = r->format > 0 ? r->format : fmt;
  out.lNumBases = r->NBases;
  out.sBases.assign(r->base ? r->base : "", static_cast<std::size_t>(r->NBases));
  // A NUL byte among the bases is a damaged base block, refused by the
  // look at the bases (ReadAnyFormat), never a shorter sequence.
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

} // namespace

std::string PackerName(std::string_view bytes) {
  for (const Packer &p : kPackers)
    if (bytes.size() >= p.n && std::memcmp(bytes.data(), p.magic, p.n) == 0) return p.name;
  return {};
}

bool GunzipStart(std::string_view packed, std::size_t n, std::string &plain) {
  z_stream z{};
  if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) return false;
  std::string out(n, '\0');
  z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(packed.data()));
  z.avail_in = static_cast<uInt>(std::min<std::size_t>(packed.size(), UINT32_MAX));
  z.next_out = reinterpret_cast<Bytef *>(out.data());
  z.avail_out = static_cast<uInt>(n);
  int rc = Z_OK;
  while (z.avail_out > 0 && rc == Z_OK) rc = inflate(&z, Z_NO_FLUSH);
  const std::size_t got = n - z.avail_out;
  inflateEnd(&z);
  // Enough unpacked, or the whole packed stream (a short one) unpacked.
  if (got < n && rc != Z_STREAM_END) return false;
  out.resize(got);
  plain = std::move(out);
  return true;
}

std::string BaseCallProblem(const std::string &sBases) {
  static const auto kBase = [] {
    std::array<bool, 256> k{};
    for (const char *p = "ACGTURYKMSWBDHVNacgturykmswbdhvn-"; *p; ++p) k[static_cast<unsigned char>(*p)] = true;
    return k;
  }();
  for (std::size_t i = 0; i < sBases.size(); ++i) {
    const auto c = static_cast<unsigned char>(sBases[i]);
    if (kBase[c]) continue;
    char what[16];
    if (c > ' ' && c < 0x7F) std::snprintf(what, sizeof what, "'%c'", c);
    else std::snprintf(what, sizeof what, "byte 0x%02X", c);
    return std::string("the called bases hold a character that is no base letter (") + what + " at base " +
           std::to_string(i + 1) + " of " + std::to_string(sBases.size()) + ")";
  }
  return {};
}

std::int32_t ReadAnyFormat(TraceData &rec, const std::string &sPath, std::int32_t iFormat, std::string &sMessage) {
  TraceData got;
  if (const std::int32_t rc = DecodeAnyFormat(got, sPath, iFormat, sMessage); rc != 0) return rc;
  // Whatever the format, the bases must be a sequence: a base block of
  // binary bytes is a damaged file, not a sequence to load and save.
  if (std::string why = BaseCallProblem(got.sBases); !why.empty()) {
    sMessage = std::move(why);
    return 7;
  }
  rec = std::move(got);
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
  // The library packs what it writes with the packer of the last file it
  // unpacked; the files it reads here are never packed, so this stays off.
  set_compression_method(0);
  return write_reading(name.data(), r.get(), iFormat) == 0 ? 0 : 2;
}

} // namespace TraceLib
