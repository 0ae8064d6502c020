// ZTR trace files read by our own checked decoder: the outside library
// trusts the counts and lengths inside a ZTR file, so a file with one byte
// changed could make it read past its buffers. Here every length is
// checked against the bytes really decoded.
//
// A ZTR file is a 10-byte header (magic, version) and chunks of type,
// meta-data and data. Each data block starts with a format byte: 0 is the
// data as it is; the others are packings that unpack to another data block
// with a format byte of its own, until format 0.
#include "outside/TraceLib.h"

#include <zlib.h>

#include <cstring>

namespace TraceLib {

namespace {

using Bytes = std::vector<std::uint8_t>;

// No chunk unpacks to more than this, and no packing is nested deeper.
constexpr std::uint64_t kMaxUnpacked = 256ULL * 1024 * 1024;
constexpr int kMaxLayers = 16;

// Format bytes.
constexpr std::uint8_t kRaw = 0, kRLE = 1, kZlib = 2, kDelta1 = 64, kDelta2 = 65, kDelta4 = 66, k16To8 = 70,
                       k32To8 = 71, kFollow1 = 72;

struct Bad {
  std::string why;
};

std::uint32_t BE32(const std::uint8_t *p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
}
std::uint32_t LE32(const std::uint8_t *p) {
  return (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | std::uint32_t(p[0]);
}

// Format 1: length (4 bytes, little-endian), a guard byte, then bytes;
// the guard is followed by a count and, when the count is not 0, the
// byte repeated count times (a count of 0 stands for the guard itself).
Bytes UnRLE(const Bytes &in) {
  if (in.size() < 6) throw Bad{"a run-length block is cut short"};
  const std::uint64_t len = LE32(&in[1]);
  // A run of 3 bytes gives at most 255: no more can come out.
  if (len > kMaxUnpacked || len > (in.size() - 6) * 85) throw Bad{"a run-length block claims too much data"};
  const std::uint8_t guard = in[5];
  Bytes out;
  out.reserve(static_cast<std::size_t>(len));
  for (std::size_t i = 6; i < in.size();) {
    if (in[i] != guard) {
      out.push_back(in[i++]);
      continue;
    }
    if (i + 1 >= in.size()) throw Bad{"a run-length block is cut short"};
    const std::uint8_t count = in[i + 1];
    if (count == 0) {
      out.push_back(guard);
      i += 2;
      continue;
    }
    if (i + 2 >= in.size()) throw Bad{"a run-length block is cut short"};
    if (out.size() + count > len) throw Bad{"a run-length block unpacks to more than it claims"};
    out.insert(out.end(), count, in[i + 2]);
    i += 3;
  }
  if (out.size() != len) throw Bad{"a run-length block unpacks to another length than it claims"};
  return out;
}

// Format 2: length (4 bytes, little-endian), then a zlib stream that must
// unpack to exactly that many bytes.
Bytes UnZlib(const Bytes &in) {
  if (in.size() < 5) throw Bad{"a zlib block is cut short"};
  const std::uint64_t len = LE32(&in[1]);
  // zlib packs at most 1032 bytes into one, so a claim beyond that is
  // refused before the room for it is taken.
  if (len > kMaxUnpacked || len > (in.size() - 5) * 1032 + 64) throw Bad{"a zlib block claims too much data"};
  Bytes out(static_cast<std::size_t>(len));
  z_stream z{};
  if (inflateInit(&z) != Z_OK) throw Bad{"the zlib unpacker could not start"};
  z.next_in = const_cast<Bytef *>(in.data() + 5);
  z.avail_in = static_cast<uInt>(in.size() - 5);
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const int rc = inflate(&z, Z_FINISH);
  const bool bOk = rc == Z_STREAM_END && z.avail_out == 0;
  inflateEnd(&z);
  if (!bOk) throw Bad{"a zlib block is damaged or unpacks to another length than it claims"};
  return out;
}

// Formats 70 and 71: values of 2 or 4 bytes stored as one signed byte
// each, a byte of -128 followed by the whole value where it does not fit.
Bytes UnTo8(const Bytes &in, std::size_t width) {
  Bytes out;
  out.reserve(in.size() * width);
  for (std::size_t i = 1; i < in.size();) {
    const std::uint8_t b = in[i];
    if (b != 0x80) {
      const std::uint8_t fill = (b & 0x80) ? 0xFF : 0x00;
      out.insert(out.end(), width - 1, fill);
      out.push_back(b);
      ++i;
      continue;
    }
    if (i + width >= in.size()) throw Bad{"a packed value block is cut short"};
    out.insert(out.end(), in.begin() + static_cast<std::ptrdiff_t>(i + 1),
               in.begin() + static_cast<std::ptrdiff_t>(i + 1 + width));
    i += 1 + width;
    if (out.size() > kMaxUnpacked) throw Bad{"a packed value block unpacks to too much data"};
  }
  return out;
}

// Format 72: a table of 256 most likely successors, then the first byte
// and, for every later byte, its difference from the successor of the
// byte before.
Bytes UnFollow1(const Bytes &in) {
  if (in.size() < 258) throw Bad{"a successor-table block is cut short"};
  const std::uint8_t *follow = &in[1];
  Bytes out;
  out.reserve(in.size() - 257);
  out.push_back(in[257]);
  for (std::size_t i = 258; i < in.size(); ++i)
    out.push_back(static_cast<std::uint8_t>(follow[out.back()] - in[i]));
  return out;
}

// Formats 64, 65 and 66: values of 1, 2 or 4 bytes (big-endian) stored as
// differences of level 1, 2 or 3 from their predecessors.
Bytes UnDelta(const Bytes &in, std::size_t width) {
  const std::size_t head = width == 4 ? 4 : 2;
  if (in.size() < head) throw Bad{"a difference block is cut short"};
  const int level = in[1];
  if (level < 1 || level > 3) throw Bad{"a difference block has an unknown level"};
  if ((in.size() - head) % width != 0) throw Bad{"a difference block does not hold whole values"};
  const std::uint64_t mask = width == 4 ? 0xFFFFFFFFULL : width == 2 ? 0xFFFFULL : 0xFFULL;
  Bytes out(in.begin() + static_cast<std::ptrdiff_t>(head), in.end());
  std::uint64_t p1 = 0, p2 = 0, p3 = 0;
  for (std::size_t i = 0; i < out.size(); i += width) {
    std::uint64_t d = 0;
    for (std::size_t k = 0; k < width; ++k) d = (d << 8) | out[i + k];
    const std::uint64_t pred = level == 1 ? p1 : level == 2 ? 2 * p1 - p2 : 3 * p1 - 3 * p2 + p3;
    const std::uint64_t v = (d + pred) & mask;
    for (std::size_t k = 0; k < width; ++k) out[i + k] = static_cast<std::uint8_t>(v >> (8 * (width - 1 - k)));
    p3 = p2;
    p2 = p1;
    p1 = v;
  }
  return out;
}

// Unpacks a data block down to its format-0 form; the result still starts
// with that format byte.
Bytes Unpack(Bytes d) {
  for (int layer = 0;; ++layer) {
    if (d.empty()) throw Bad{"a chunk holds no data"};
    if (d[0] == kRaw) return d;
    if (layer == kMaxLayers) throw Bad{"a chunk is packed too many times over"};
    switch (d[0]) {
    case kRLE: d = UnRLE(d); break;
    case kZlib: d = UnZlib(d); break;
    case k16To8: d = UnTo8(d, 2); break;
    case k32To8: d = UnTo8(d, 4); break;
    case kFollow1: d = UnFollow1(d); break;
    case kDelta1: d = UnDelta(d, 1); break;
    case kDelta2: d = UnDelta(d, 2); break;
    case kDelta4: d = UnDelta(d, 4); break;
    default: throw Bad{"a chunk is packed in a way (" + std::to_string(d[0]) + ") that is not read here"};
    }
  }
}

// The TEXT chunk: pairs of NUL-terminated key and value; the comment text
// shows them as "key=value" lines.
std::string CommentText(const Bytes &raw) {
  std::vector<std::string> parts;
  std::string cur;
  for (std::size_t i = 1; i < raw.size(); ++i) {
    if (raw[i] == 0) {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(static_cast<char>(raw[i]));
    }
  }
  std::string text;
  for (std::size_t k = 0; k + 1 < parts.size(); k += 2) {
    if (parts[k].empty()) break;
    text += parts[k] + "=" + parts[k + 1] + "\n";
  }
  return text;
}

} // namespace

std::int32_t ReadZTR(const std::vector<std::uint8_t> &bytes, TraceData &rec, std::string &sMessage) {
  static const std::uint8_t kMagic[8] = {0xae, 'Z', 'T', 'R', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() < 10 || std::memcmp(bytes.data(), kMagic, 8) != 0) {
    sMessage = "the ZTR signature is missing";
    return 4;
  }
  if (bytes[8] != 1) {
    sMessage = "the ZTR version " + std::to_string(bytes[8]) + " is not read here";
    return 4;
  }
  try {
    Bytes base, bpos, smp4;
    std::string comment;
    bool bHaveBase = false;
    std::size_t pos = 10;
    const std::size_t size = bytes.size();
    while (pos < size) {
      if (size - pos < 8) throw Bad{"a ZTR chunk header runs past the end of the file"};
      const std::string type(reinterpret_cast<const char *>(&bytes[pos]), 4);
      const std::uint64_t mdLen = BE32(&bytes[pos + 4]);
      pos += 8;
      if (mdLen > size - pos || size - pos - mdLen < 4) throw Bad{"a ZTR chunk runs past the end of the file"};
      pos += static_cast<std::size_t>(mdLen);
      const std::uint64_t dLen = BE32(&bytes[pos]);
      pos += 4;
      if (dLen > size - pos) throw Bad{"a ZTR chunk runs past the end of the file"};
      Bytes data(bytes.begin() + static_cast<std::ptrdiff_t>(pos),
                 bytes.begin() + static_cast<std::ptrdiff_t>(pos + dLen));
      pos += static_cast<std::size_t>(dLen);
      if (type == "BASE") {
        if (bHaveBase) throw Bad{"the ZTR file holds two base chunks"};
        base = Unpack(std::move(data));
        bHaveBase = true;
      } else if (type == "BPOS") {
        bpos = Unpack(std::move(data));
      } else if (type == "SMP4") {
        smp4 = Unpack(std::move(data));
      } else if (type == "TEXT") {
        comment += CommentText(Unpack(std::move(data)));
      }
      // Other chunks (confidences, clip points, private ones) are not needed.
    }
    if (!bHaveBase) throw Bad{"the ZTR file holds no called bases"};

    TraceData out;
    out.iFormat = kFmtZTR;
    out.sBases.assign(base.begin() + 1, base.end());
    if (const std::size_t nul = out.sBases.find('\0'); nul != std::string::npos) out.sBases.resize(nul);
    out.lNumBases = static_cast<std::int32_t>(out.sBases.size());
    if (!bpos.empty()) {
      // Format byte, 3 bytes of padding, one 4-byte position per base.
      if (bpos.size() < 4 || (bpos.size() - 4) % 4 != 0 || (bpos.size() - 4) / 4 != out.sBases.size())
        throw Bad{"the ZTR base positions do not match its bases"};
      for (std::size_t i = 4; i < bpos.size(); i += 4)
        out.basePos.push_back(static_cast<std::uint16_t>(BE32(&bpos[i])));
    }
    if (!smp4.empty()) {
      // Format byte, a byte of padding, then the four traces A, C, G, T
      // one after the other, 2 bytes a point.
      if (smp4.size() < 2 || (smp4.size() - 2) % 8 != 0) throw Bad{"the ZTR traces are not four of equal length"};
      const std::size_t n = (smp4.size() - 2) / 8;
      if (n > 0x7FFFFFFF) throw Bad{"the ZTR traces are too long"};
      std::vector<std::uint16_t> *traces[4] = {&out.traceA, &out.traceC, &out.traceG, &out.traceT};
      for (std::size_t c = 0; c < 4; ++c) {
        traces[c]->resize(n);
        for (std::size_t i = 0; i < n; ++i) {
          const std::size_t at = 2 + 2 * (c * n + i);
          (*traces[c])[i] = static_cast<std::uint16_t>((smp4[at] << 8) | smp4[at + 1]);
        }
      }
      out.lNumPoints = static_cast<std::int32_t>(n);
    }
    out.sComment = std::move(comment);
    out.sDescription = FormatName(kFmtZTR) + " trace file";
    rec = std::move(out);
    return 0;
  } catch (const Bad &b) {
    sMessage = b.why;
    return 4;
  } catch (const std::bad_alloc &) {
    sMessage = "out of memory";
    return 3;
  }
}

} // namespace TraceLib
