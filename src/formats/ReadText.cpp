#include "formats/ReadText.h"

#include "util/ErrHandler.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace ReadText {

namespace {
constexpr auto npos = std::string_view::npos;

// Position of the next CR or LF at or after from.
std::size_t FindBreak(std::string_view s, std::size_t from) {
  const char *p = s.data() + from;
  const char *end = s.data() + s.size();
  const char *lf = static_cast<const char *>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
  const char *stop = lf ? lf : end;
  const char *cr = static_cast<const char *>(std::memchr(p, '\r', static_cast<std::size_t>(stop - p)));
  if (cr) return static_cast<std::size_t>(cr - s.data());
  return lf ? static_cast<std::size_t>(lf - s.data()) : npos;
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
  ForEachLine(sText, [&](std::string_view l) { out.push_back(l); });
  return out;
}

Lines SplitTrimmedNonEmpty(std::string_view sText) {
  Lines out;
  out.reserve(sText.size() / 64 + 4);
  ForEachLine(sText, [&](std::string_view l) {
    l = Trim(l);
    if (!l.empty()) out.push_back(l);
  });
  return out;
}

std::string_view Trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && IsBlankChar(s[b])) ++b;
  while (e > b && IsBlankChar(s[e - 1])) --e;
  return s.substr(b, e - b);
}

bool IsBlank(std::string_view s) { return Trim(s).empty(); }

std::size_t FindBlank(std::string_view s, std::size_t from) {
  for (std::size_t i = from; i < s.size(); ++i)
    if (IsBlankChar(s[i])) return i;
  return npos;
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
  const char *p = src.data();
  const char *end = p + src.size();
  while (p < end) {
    const char *q = p;
    while (q < end && *q != ' ' && *q != '\t') ++q;
    dst.append(p, static_cast<std::size_t>(q - p));
    while (q < end && (*q == ' ' || *q == '\t')) ++q;
    p = q;
  }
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
