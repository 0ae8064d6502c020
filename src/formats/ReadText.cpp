#include "formats/ReadText.h"
#include "platform/SysInfo.h"

#include "util/ErrHandler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>


#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ReadText {

namespace {
constexpr auto npos = std::string_view::npos;

// First byte at or after p that is a or b (end when none). Reading is in
// 16-byte steps where SSE2 is there: the readers spend most of their time
// looking for line breaks and blanks, and a line is only some 60-120 bytes.
inline const char *FindEither(const char *p, const char *end, char a, char b) {
#if defined(__SSE2__)
  const __m128i va = _mm_set1_epi8(a), vb = _mm_set1_epi8(b);
  while (end - p >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    const int m = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, va), _mm_cmpeq_epi8(v, vb)));
    if (m != 0) return p + __builtin_ctz(static_cast<unsigned>(m));
    p += 16;
  }
#endif
  while (p < end && *p != a && *p != b) ++p;
  return p;
}

// Position of the next CR or LF at or after from.
std::size_t FindBreak(std::string_view s, std::size_t from) {
  const char *end = s.data() + s.size();
  const char *q = FindEither(s.data() + from, end, '\r', '\n');
  return q == end ? npos : static_cast<std::size_t>(q - s.data());
}

template <class F> void ForEachLine(std::string_view s, F &&f) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t b = FindBreak(s, start);
    if (b == npos) {
      f(s.substr(start));
      return;
    }
    f(s.substr(start, b - start));
    start = b + ((s[b] == '\r' && b + 1 < s.size() && s[b + 1] == '\n') ? 2 : 1);
  }
}
} // namespace

Lines SplitLines(std::string_view sText) {
  Lines out;
  out.reserve(sText.size() / 64 + 4);
  SysInfo::AdviseLargePages(out.data(), out.capacity() * sizeof(std::string_view));
  ForEachLine(sText, [&](std::string_view l) { out.push_back(l); });
  return out;
}

Lines SplitTrimmedNonEmpty(std::string_view sText) {
  Lines out;
  out.reserve(sText.size() / 64 + 4);
  SysInfo::AdviseLargePages(out.data(), out.capacity() * sizeof(std::string_view));
  ForEachLine(sText, [&](std::string_view l) {
    l = Trim(l);
    if (!l.empty()) out.push_back(l);
  });
  return out;
}

bool LineCursor::Next(std::string_view &line) {
  while (!done_) {
    const char *end = s_.data() + s_.size();
    const char *q = FindEither(s_.data() + pos_, end, '\r', '\n');
    std::string_view l;
    if (q == end) {
      l = s_.substr(pos_);
      done_ = true;
    } else {
      const std::size_t b = static_cast<std::size_t>(q - s_.data());
      l = s_.substr(pos_, b - pos_);
      pos_ = b + ((s_[b] == '\r' && b + 1 < s_.size() && s_[b + 1] == '\n') ? 2 : 1);
    }
    l = Trim(l);
    if (!l.empty()) {
      line = l;
      return true;
    }
  }
  return false;
}

bool DropUtf8Bom(std::string &sText) {
  if (SkipUtf8Bom(sText).size() == sText.size()) return false;
  sText.erase(0, kUtf8Bom.size());
  return true;
}

std::size_t LineNumberAt(std::string_view sText, std::size_t pos) {
  pos = std::min(pos, sText.size());
  std::size_t line = 1;
  for (std::size_t i = 0; i < pos; ++i) {
    const char c = sText[i];
    if (c == '\n' || (c == '\r' && (i + 1 >= sText.size() || sText[i + 1] != '\n'))) ++line;
  }
  return line;
}

std::string_view Trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && IsBlankChar(s[b])) ++b;
  while (e > b && IsBlankChar(s[e - 1])) --e;
  return s.substr(b, e - b);
}

bool IsBlank(std::string_view s) { return Trim(s).empty(); }

std::size_t FindBlank(std::string_view s, std::size_t from) {
  if (from >= s.size()) return npos;
  const char *end = s.data() + s.size();
  const char *q = FindEither(s.data() + from, end, ' ', '\t');
  return q == end ? npos : static_cast<std::size_t>(q - s.data());
}

double Val(std::string_view s) {
  // Blanks are skipped wherever they stand, as the classic Val does.
  std::string t;
  for (char c : s) {
    if (c == ' ' || c == '\t') continue;
    t.push_back(c);
    if (t.size() > 400) break;
  }
  std::size_t i = 0;
  double sign = 1;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
    if (t[i] == '-') sign = -1;
    ++i;
  }
  double v = 0;
  bool any = false;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
    v = v * 10 + (t[i] - '0');
    ++i;
    any = true;
  }
  if (i < t.size() && t[i] == '.') {
    ++i;
    double f = 0.1;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
      v += (t[i] - '0') * f;
      f /= 10;
      ++i;
      any = true;
    }
  }
  if (!any) return 0;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    std::size_t j = i + 1;
    int es = 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) {
      if (t[j] == '-') es = -1;
      ++j;
    }
    int e = 0;
    bool eany = false;
    while (j < t.size() && t[j] >= '0' && t[j] <= '9' && e < 10000) {
      e = e * 10 + (t[j] - '0');
      ++j;
      eany = true;
    }
    if (eany) v *= std::pow(10.0, es * e);
  }
  return sign * v;
}

std::int64_t ValRound(std::string_view s) {
  const double v = std::nearbyint(Val(s));
  if (!(v > std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
  if (!(v < std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int64_t>(v);
}

void AppendNoBlanks(std::string &dst, std::string_view src) {
  if (src.empty()) return;
  const char *p = src.data();
  const char *end = p + src.size();
  const std::size_t old = dst.size();
  dst.resize(old + src.size());
  char *o = dst.data() + old;
  // Residue lines are long runs of letters with at most a few blanks (the
  // groups of 10 or 20 of the aligned layouts): 16 bytes without a blank
  // are copied at once. The output never gets ahead of the input, so a
  // 16-byte store stays inside the room made above.
#if defined(__SSE2__)
  const __m128i vs = _mm_set1_epi8(' '), vt = _mm_set1_epi8('\t');
  while (end - p >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    const int m = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, vs), _mm_cmpeq_epi8(v, vt)));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(o), v);
    if (m == 0) {
      o += 16;
      p += 16;
    } else {
      // Keep what stands before the first blank and go on after it: one
      // step per blank instead of a byte-by-byte pass over the block.
      const int k = __builtin_ctz(static_cast<unsigned>(m));
      o += k;
      p += k + 1;
    }
  }
#endif
  for (; p < end; ++p) {
    *o = *p;
    o += !IsBlankChar(*p);
  }
  dst.resize(static_cast<std::size_t>(o - dst.data()));
}

bool AppendNoBlanksUpper(std::string &dst, std::string_view src) {
  if (src.empty()) return true;
  const char *p = src.data();
  const char *end = p + src.size();
  const std::size_t old = dst.size();
  dst.resize(old + src.size());
  char *o = dst.data() + old;
  auto Up = [](char c) { return static_cast<char>(c - ((static_cast<unsigned char>(c - 'a') < 26u) ? 32 : 0)); };
#if defined(__SSE2__)
  const __m128i vs = _mm_set1_epi8(' '), vt = _mm_set1_epi8('\t'), vb = _mm_set1_epi8('{');
  const __m128i va = _mm_set1_epi8('a' - 1), vz = _mm_set1_epi8('z' + 1), v20 = _mm_set1_epi8(0x20);
  while (end - p >= 16) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(v, vb)) != 0) {
      dst.resize(old);
      return false;
    }
    const int m = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, vs), _mm_cmpeq_epi8(v, vt)));
    // Bytes above 127 compare as negative here, so only a-z are changed.
    const __m128i lower = _mm_and_si128(_mm_cmpgt_epi8(v, va), _mm_cmpgt_epi8(vz, v));
    v = _mm_sub_epi8(v, _mm_and_si128(lower, v20));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(o), v);
    if (m == 0) {
      o += 16;
      p += 16;
    } else {
      // Keep what stands before the first blank and go on after it: one
      // step per blank instead of a byte-by-byte pass over the block.
      const int k = __builtin_ctz(static_cast<unsigned>(m));
      o += k;
      p += k + 1;
    }
  }
#endif
  for (; p < end; ++p) {
    if (*p == '{') {
      dst.resize(old);
      return false;
    }
    *o = Up(*p);
    o += !IsBlankChar(*p);
  }
  dst.resize(static_cast<std::size_t>(o - dst.data()));
  return true;
}

std::string NoBlanks(std::string_view src) {
  std::string s;
  s.reserve(src.size());
  AppendNoBlanks(s, src);
  return s;
}

void UpperInPlace(std::string &s) {
  char *p = s.data();
  const std::size_t n = s.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char c = p[i];
    p[i] = static_cast<char>(c - ((static_cast<unsigned char>(c - 'a') < 26u) ? 32 : 0));
  }
}

std::string Upper(std::string_view s) {
  std::string r(s);
  UpperInPlace(r);
  return r;
}

std::string SeqChars(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (u > '9' || c == '-' || c == '.') out.push_back(c);
    else if (c == '*') out.push_back('?');
  }
  return out;
}

std::string NameWithoutSeparator(std::string_view s) {
  while (!s.empty() && (s.back() == ',' || s.back() == ';')) s.remove_suffix(1);
  return std::string(s);
}

std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(s);
  std::string out;
  out.reserve(s.size());
  std::size_t start = 0;
  for (;;) {
    const std::size_t p = s.find(from, start);
    if (p == npos) break;
    out.append(s.substr(start, p - start));
    out.append(to);
    start = p + from.size();
  }
  out.append(s.substr(start));
  return out;
}

void Fail(const std::string &sSource, const std::string &sWhy) {
  ErrHandler::Raise(ErrHandler::errOwnCheck, sSource, sWhy);
}

void Records::Commit(std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName, std::int32_t &lNumSeq,
                     std::int32_t &lSeqLen) {
  if (seq.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    Fail("Records", "Too many sequences.");
  lNumSeq = static_cast<std::int32_t>(seq.size());
  lSeqLen = seq.empty() ? 0 : static_cast<std::int32_t>(std::min<std::size_t>(seq[0].size(), INT32_MAX));
  sSeq = std::move(seq);
  sSeqName = std::move(name);
  seq.clear();
  name.clear();
}

std::string Quote(std::string_view s, std::size_t maxLen) {
  std::string r = "\"";
  for (char c : s.substr(0, maxLen)) r.push_back(static_cast<unsigned char>(c) < 32 ? '?' : c);
  if (s.size() > maxLen) r += "...";
  return r + "\"";
}

} // namespace ReadText
