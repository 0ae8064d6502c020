#include "formats/PhylipNames.h"

#include <unordered_set>

namespace PhylipNames {

namespace {

bool IsBadNameChar(char c) {
  return c == ' ' || c == '\t' || c == '(' || c == ')' || c == '[' || c == ']' || c == ':' || c == ';' || c == ',' ||
         c == '\'';
}

// The first bytes of s, at most n, ending at a letter's end: a byte that
// continues a UTF-8 letter (10xxxxxx) is no place to cut.
std::string Head(const std::string &s, std::size_t n) {
  if (s.size() <= n) return s;
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  return s.substr(0, n);
}

} // namespace

ShortNames Make(const std::vector<std::string> &sFullName, bool bProgramSafe) {
  ShortNames r;
  r.sShortName.reserve(sFullName.size());
  bool bCut = false;
  for (const std::string &s : sFullName) {
    std::string t = Head(s, kWidth);
    if (t.size() < s.size()) bCut = true;
    if (bProgramSafe)
      for (char &c : t)
        if (IsBadNameChar(c)) c = '_';
    if (t != s) r.bNameShortened = true;
    r.sShortName.push_back(std::move(t));
  }
  if (!bCut) return r;
  // Names the cut made alike: the first keeps the form, later ones get a
  // number no other name of the list has.
  std::vector<std::string> &v = r.sShortName;
  std::unordered_set<std::string> taken(v.begin(), v.end());
  for (std::size_t i = 0; i + 1 < v.size(); ++i) {
    int k = 1;
    for (std::size_t j = i + 1; j < v.size(); ++j) {
      if (v[j] != v[i]) continue;
      std::string c;
      do {
        const std::string tail = "_" + std::to_string(k++);
        c = Head(v[i], kWidth > tail.size() ? kWidth - tail.size() : 0) + tail;
      } while (taken.count(c));
      taken.insert(c);
      v[j] = c;
    }
  }
  return r;
}

std::string ChangedNames(const std::vector<std::string> &sShortName, const std::vector<std::string> &sFullName,
                         const std::string &sEol) {
  std::string s;
  for (std::size_t i = 0; i < sShortName.size() && i < sFullName.size(); ++i) {
    if (sShortName[i] == sFullName[i]) continue;
    std::string t = sShortName[i];
    if (t.size() < 12) t.append(12 - t.size(), ' ');
    s += t + sFullName[i] + sEol;
  }
  return s.empty() ? s : "ShortName   OriginalName" + sEol + s;
}

} // namespace PhylipNames
