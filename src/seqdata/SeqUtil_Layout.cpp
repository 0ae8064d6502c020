// Fixed-layout texts: sequence blocks for the EMBL-like writer, interleaved
// layouts for the NEXUS, MSF and PHYLIP writers, site rulers, and the
// aligned and unaligned views of the buffer display.
//
// The views of whole alignments are written into one buffer of blanks of
// the exact final size, line by line at fixed offsets, so that a view of
// megabytes costs one allocation and no repeated concatenation.
#include "seqdata/SeqUtil.h"

#include "platform/Progress.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cstring>

namespace SeqUtil {

namespace {

constexpr char kCrLf[] = "\r\n";

// The part of s from the 0-based position pos, at most len characters;
// empty beyond the end (characters are taken by position).
std::string_view Mid(std::string_view s, std::size_t pos, std::size_t len) {
  if (pos >= s.size()) return {};
  return s.substr(pos, len);
}

void CheckCount(std::size_t have, std::int32_t n, const char *sProc) {
  if (n < 0) ErrHandler::Raise(ErrHandler::errInvalidArgument, sProc);
  if (static_cast<std::size_t>(n) > have) ErrHandler::Raise(ErrHandler::errSubscript, sProc);
}

// '*' where every one of the n sequences has the same character as the
// first; a site that some sequence lacks counts as differing.
std::string MarksLenient(const std::vector<std::string> &sSeq, std::int32_t L, std::int32_t n) {
  if (n < 2) return {};
  std::string out(static_cast<std::size_t>(L), ' ');
  const std::string &ref = sSeq[0];
  for (std::int32_t i = 0; i < L; ++i) {
    if (static_cast<std::size_t>(i) >= ref.size()) break;
    bool bSame = true;
    for (std::int32_t s = 1; s < n && bSame; ++s) {
      const std::string &q = sSeq[s];
      bSame = static_cast<std::size_t>(i) < q.size() && q[i] == ref[i];
    }
    if (bSame) out[i] = '*';
  }
  return out;
}

// Writes one line of a view at `at`: text from column 1 (cut to the name
// width), then the body from column W + 2 (cut to L); the blanks between are
// already in the buffer. Returns the offset of the next line.
std::size_t PutViewLine(std::string &buf, std::size_t at, std::string_view sHead, std::size_t W,
                        std::string_view sBody, std::size_t L) {
  const std::size_t nHead = std::min(sHead.size(), W);
  if (nHead > 0) std::memcpy(buf.data() + at, sHead.data(), nHead);
  const std::size_t nBody = std::min(sBody.size(), L);
  if (nBody > 0) std::memcpy(buf.data() + at + W + 1, sBody.data(), nBody);
  std::memcpy(buf.data() + at + W + 1 + L, kCrLf, 2);
  return at + W + 1 + L + 2;
}

// The common frame of both views: rulers, sequence lines and (aligned, n >= 2)
// the conservation line.
std::string FormatView(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                       std::int32_t L, std::int32_t n, std::int32_t W, Progress &progress, bool bMarks) {
  const std::size_t w = static_cast<std::size_t>(std::max(W, 0));
  const std::size_t len = static_cast<std::size_t>(L);
  const std::size_t nLines = 2 + static_cast<std::size_t>(n) + (bMarks && n >= 2 ? 1 : 0);
  const std::size_t lineLen = w + 1 + len + 2;
  std::string buf(nLines * lineLen, ' ');

  progress.SetMin(0);
  progress.SetMax(n);
  std::size_t at = 0;
  at = PutViewLine(buf, at, {}, w, MakeNumberRuler(L), len);
  at = PutViewLine(buf, at, {}, w, MakeTickRuler(L), len);
  for (std::int32_t i = 0; i < n; ++i) {
    at = PutViewLine(buf, at, sName[i], w, sSeq[i], len);
    progress.SetValue(i);
  }
  if (bMarks && n >= 2) PutViewLine(buf, at, {}, w, MarksLenient(sSeq, L, n), len);
  return buf;
}

} // namespace

std::string FormatSeqBlocks(std::string_view sSeq, std::int32_t indent, std::int32_t L, std::int32_t w,
                            std::int32_t k) {
  if (w < 1 || k < 1 || indent < 0 || L < 0) ErrHandler::Raise(ErrHandler::errInvalidArgument, "FormatSeqBlocks");
  const std::size_t c = static_cast<std::size_t>(w) * static_cast<std::size_t>(k);
  const std::size_t F = static_cast<std::size_t>(L) / c, R = static_cast<std::size_t>(L) % c;
  const std::string sIndent(static_cast<std::size_t>(indent), ' ');
  std::string out;
  out.reserve((F + 1) * (static_cast<std::size_t>(indent) + c + static_cast<std::size_t>(k) + 2));
  for (std::size_t r = 0; r < F; ++r) {
    out += sIndent;
    for (std::int32_t j = 0; j < k; ++j) {
      out += Mid(sSeq, r * c + static_cast<std::size_t>(j) * w, w);
      out += ' ';
    }
    out += kCrLf;
  }
  if (R > 0) {
    out += sIndent;
    const std::size_t nFull = R / w;
    for (std::size_t j = 0; j < nFull; ++j) {
      out += Mid(sSeq, F * c + j * w, w);
      out += ' ';
    }
    out += Mid(sSeq, F * c + nFull * w, R % w);
  }
  return out;
}

std::string FormatInterleaved(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                              bool bLeftAlign, std::int32_t L, std::int32_t n, std::int32_t W, std::int32_t w,
                              std::int32_t k) {
  if (w < 1 || k < 1 || W < 0 || L < 0) ErrHandler::Raise(ErrHandler::errInvalidArgument, "FormatInterleaved");
  CheckCount(std::min(sSeq.size(), sName.size()), n, "FormatInterleaved");
  if (L == 0) return {};
  const std::size_t c = static_cast<std::size_t>(w) * static_cast<std::size_t>(k);
  const std::size_t F = static_cast<std::size_t>(L) / c, R = static_cast<std::size_t>(L) % c;
  std::vector<std::string> fields(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) fields[i] = StrUtil::PadStr(sName[i], W, bLeftAlign);

  std::string out;
  const std::size_t lineLen = static_cast<std::size_t>(W) + 1 + c + static_cast<std::size_t>(k) + 2;
  out.reserve((F + 1) * (static_cast<std::size_t>(n) * lineLen + 2));
  for (std::size_t r = 0; r < F; ++r) {
    for (std::int32_t i = 0; i < n; ++i) {
      out += fields[i];
      out += ' ';
      for (std::int32_t j = 0; j < k; ++j) {
        out += Mid(sSeq[i], r * c + static_cast<std::size_t>(j) * w, w);
        out += ' ';
      }
      out += kCrLf;
    }
    out += kCrLf;
  }
  if (R > 0) {
    const std::size_t nFull = R / w;
    for (std::int32_t i = 0; i < n; ++i) {
      out += fields[i];
      out += ' ';
      for (std::size_t j = 0; j < nFull; ++j) {
        out += Mid(sSeq[i], F * c + j * w, w);
        out += ' ';
      }
      out += Mid(sSeq[i], F * c + nFull * w, R % w);
      if (i + 1 < n) out += kCrLf;
    }
  }
  return out;
}

std::string FormatInterleavedBytes(std::span<const std::uint8_t> bMatrix, const std::vector<std::string> &sName,
                                   std::int32_t L, std::int32_t n, std::int32_t W, std::int32_t w) {
  if (W < 0 || L < 0 || (w < 1 && L > 0)) ErrHandler::Raise(ErrHandler::errInvalidArgument, "FormatInterleavedBytes");
  CheckCount(sName.size(), n, "FormatInterleavedBytes");
  const std::size_t len = static_cast<std::size_t>(L), nn = static_cast<std::size_t>(n);
  if (bMatrix.size() < nn * len) ErrHandler::Raise(ErrHandler::errSubscript, "FormatInterleavedBytes");
  const std::size_t fw = static_cast<std::size_t>(W);
  auto row = [&](std::size_t i, std::size_t from, std::size_t count) {
    return std::string_view(reinterpret_cast<const char *>(bMatrix.data()) + i * len + from, count);
  };

  // Size first: every sequence line is fw + 2 + its sites + CR LF, plus the
  // blank lines after full blocks.
  const std::size_t bw = static_cast<std::size_t>(std::max(w, 1));
  const bool bOneBlock = static_cast<std::size_t>(std::max(w, 0)) >= len;
  const std::size_t e = bOneBlock ? 1 : len / bw, R = bOneBlock ? 0 : len % bw;
  const std::size_t nBlocks = e + (R > 0 ? 1 : 0);
  const std::size_t nBlankLines = bOneBlock ? 0 : e;
  std::string buf(nn * (nBlocks * (fw + 4)) + nn * len + nBlankLines * 2, ' ');

  std::size_t at = 0;
  auto put = [&](std::string_view s) {
    if (!s.empty()) std::memcpy(buf.data() + at, s.data(), s.size());
    at += s.size();
  };
  // The name field and the two blanks after it are blanks already; only the
  // name (first block) and the sites are copied in.
  auto line = [&](std::size_t i, bool bName, std::size_t from, std::size_t count) {
    if (bName && fw > 0 && !sName[i].empty())
      std::memcpy(buf.data() + at, sName[i].data(), std::min(fw, sName[i].size()));
    at += fw + 2;
    put(row(i, from, count));
    put(kCrLf);
  };
  if (bOneBlock) {
    for (std::size_t i = 0; i < nn; ++i) line(i, true, 0, len);
    return buf;
  }
  for (std::size_t b = 0; b < e; ++b) {
    for (std::size_t i = 0; i < nn; ++i) line(i, b == 0, b * bw, bw);
    put(kCrLf);
  }
  if (R > 0) {
    for (std::size_t i = 0; i < nn; ++i) line(i, false, e * bw, R);
  }
  return buf;
}

std::string MakeNumberRuler(std::int32_t L) {
  if (L <= 0) return {};
  std::string out(static_cast<std::size_t>(L), ' ');
  for (std::int64_t f = 10; f <= static_cast<std::int64_t>(L) - 1; f += 10) {
    const std::string digits = std::to_string(f);
    if (digits.size() > 8) break;
    std::memcpy(out.data() + f - static_cast<std::int64_t>(digits.size()), digits.data(), digits.size());
  }
  return out;
}

std::string MakeTickRuler(std::int32_t L) {
  if (L <= 0) return {};
  std::string out(static_cast<std::size_t>(L), '-');
  for (std::size_t i = 4; i < out.size(); i += 5) out[i] = '|';
  return out;
}

std::string MakeSiteRuler(std::int32_t indent, std::int32_t L) {
  if (indent < 0) ErrHandler::Raise(ErrHandler::errInvalidArgument, "MakeSiteRuler");
  const std::string sIndent(static_cast<std::size_t>(indent) + 1, ' ');
  return sIndent + MakeNumberRuler(L) + kCrLf + sIndent + MakeTickRuler(L) + kCrLf;
}

void MakeRulerAndMarks(const std::vector<std::string> &sSeq, std::int32_t L, std::int32_t n,
                       std::string &sNumRuler, std::string &sTickRuler, std::string &sMarks) {
  CheckCount(sSeq.size(), n, "MakeRulerAndMarks");
  if (L < 0) ErrHandler::Raise(ErrHandler::errInvalidArgument, "MakeRulerAndMarks");
  sNumRuler = MakeNumberRuler(L);
  sTickRuler = MakeTickRuler(L);
  sMarks = MarksLenient(sSeq, L, n);
}

std::string FormatAlignedView(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                              std::int32_t L, std::int32_t n, std::int32_t W, Progress &progress) {
  CheckCount(std::min(sSeq.size(), sName.size()), n, "FormatAlignedView");
  if (L < 0) ErrHandler::Raise(ErrHandler::errInvalidArgument, "FormatAlignedView");
  return FormatView(sSeq, sName, L, n, W, progress, true);
}

std::string FormatUnalignedView(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                                std::int32_t n, std::int32_t W, Progress &progress, std::int32_t &L) {
  CheckCount(std::min(sSeq.size(), sName.size()), n, "FormatUnalignedView");
  if (L < 0) ErrHandler::Raise(ErrHandler::errInvalidArgument, "FormatUnalignedView");
  if (L == 0) {
    std::size_t m = 0;
    for (std::int32_t i = 0; i < n; ++i) m = std::max(m, sSeq[i].size());
    L = static_cast<std::int32_t>(m);
  }
  return FormatView(sSeq, sName, L, n, W, progress, false);
}

} // namespace SeqUtil
