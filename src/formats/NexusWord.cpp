#include "formats/NexusWord.h"

namespace NexusWord {

namespace {
constexpr auto npos = std::string_view::npos;
} // namespace

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::size_t QuotedEnd(std::string_view s, std::size_t i) {
  for (std::size_t j = i + 1; j < s.size(); ++j) {
    if (s[j] != '\'') continue;
    if (j + 1 < s.size() && s[j + 1] == '\'') {
      ++j; // a doubled quote stands for one quote of the name
      continue;
    }
    return j + 1;
  }
  return npos;
}

std::string Unquoted(std::string_view s, std::size_t b, std::size_t e) {
  std::string out;
  out.reserve(e - b);
  for (std::size_t j = b + 1; j + 1 < e; ++j) {
    out += s[j];
    if (s[j] == '\'') ++j; // the second quote of a pair
  }
  return out;
}

std::size_t SkipWhite(std::string_view s, std::size_t i, bool bComments) {
  while (i < s.size()) {
    if (IsWhite(s[i])) {
      ++i;
    } else if (bComments && s[i] == '[') {
      const std::size_t q = s.find(']', i + 1);
      i = q == npos ? s.size() : q + 1;
    } else {
      break;
    }
  }
  return i;
}

std::size_t FindOutside(std::string_view s, std::size_t p, char c) {
  for (std::size_t i = p; i < s.size(); ++i) {
    const char x = s[i];
    if (x == c) return i;
    if (x == ';') return npos;
    if (x == '[') {
      const std::size_t q = s.find(']', i + 1);
      if (q == npos) return npos;
      i = q;
    } else if (x == '\'' && (i == p || IsWhite(s[i - 1]) || s[i - 1] == '=' || s[i - 1] == ',' || s[i - 1] == '*')) {
      const std::size_t e = QuotedEnd(s, i);
      if (e != npos) i = e - 1;
    }
  }
  return npos;
}

Read ReadAt(std::string_view s, std::size_t i, std::string_view sStops, Word &w) {
  w = Word{};
  w.begin = w.end = i;
  if (i >= s.size() || IsWhite(s[i]) || sStops.find(s[i]) != npos) return Read::kNone;
  if (s[i] == '\'') {
    const std::size_t e = QuotedEnd(s, i);
    if (e == npos) return Read::kUnclosed;
    w.sName = Unquoted(s, i, e);
    w.end = e;
    w.bQuoted = true;
    return Read::kWord;
  }
  std::size_t e = i;
  while (e < s.size() && !IsWhite(s[e]) && sStops.find(s[e]) == npos) ++e;
  w.sName.assign(s.substr(i, e - i));
  w.end = e;
  return Read::kWord;
}

bool IsBare(std::string_view sName) {
  if (sName.empty()) return false;
  for (char c : sName)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.'))
      return false;
  return true;
}

std::string Quote(std::string_view sName) {
  if (IsBare(sName)) return std::string(sName);
  std::string q;
  q.reserve(sName.size() + 4);
  q += '\'';
  for (char c : sName) {
    q += c;
    if (c == '\'') q += '\'';
  }
  q += '\'';
  return q;
}

std::string NameOfText(std::string_view sText) {
  // Comments out, outside quoted words.
  std::string t;
  t.reserve(sText.size());
  for (std::size_t i = 0; i < sText.size(); ++i) {
    const char c = sText[i];
    if (c == '\'') {
      const std::size_t e = QuotedEnd(sText, i);
      if (e != npos) {
        t.append(sText.substr(i, e - i));
        i = e - 1;
        continue;
      }
    }
    if (c == '[') {
      const std::size_t q = sText.find(']', i + 1);
      if (q != npos) {
        i = q;
        continue;
      }
    }
    t += c;
  }
  const std::size_t b = SkipWhite(t, 0, false);
  if (b < t.size() && t[b] == '\'') {
    const std::size_t e = QuotedEnd(t, b);
    if (e != npos && SkipWhite(t, e, false) == t.size()) return Unquoted(t, b, e);
  }
  std::string out;
  for (char c : t)
    if (!IsWhite(c)) out += c;
  return out;
}

std::string TreeName(std::string_view sText) {
  const std::size_t k = SkipWhite(sText, 0, true);
  if (k < sText.size() && sText[k] == '*') sText = sText.substr(k + 1);
  return NameOfText(sText);
}

} // namespace NexusWord
