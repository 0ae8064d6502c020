#include "formats/PhylipNames.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace PhylipNames {

namespace {

bool IsBadNameChar(char c) {
  return c == ' ' || c == '\t' || c == '(' || c == ')' || c == '[' || c == ']' || c == ':' || c == ';' || c == ',' ||
         c == '\'';
}

std::string Folded(const std::string &s, bool bIgnoreCase) {
  if (!bIgnoreCase) return s;
  std::string t = s;
  for (char &c : t)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return t;
}

} // namespace

std::string Head(const std::string &s, std::size_t n) {
  if (s.size() <= n) return s;
  // A byte that continues a UTF-8 letter (10xxxxxx) is no place to cut.
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  return s.substr(0, n);
}

bool KeepApart(const std::vector<std::string> &sOrig, std::vector<std::string> &sMade, const Apart &how) {
  const std::size_t n = std::min(sOrig.size(), sMade.size());
  // First the names that need no change: they stay, and every changed name
  // keeps clear of them. An unchanged name the target would take for an
  // earlier one must change too.
  std::unordered_set<std::string> taken;
  std::vector<bool> bStays(n, false);
  {
    std::unordered_set<std::string> exact;
    for (std::size_t i = 0; i < n; ++i) {
      if (sMade[i] != sOrig[i]) continue;
      const std::string key = Folded(sMade[i], how.bIgnoreCase);
      if (!taken.count(key) || (!how.bAllApart && exact.count(sMade[i]))) {
        bStays[i] = true;
        taken.insert(key);
        exact.insert(sMade[i]);
      }
    }
  }
  bool bNumbered = false;
  // Per form, the number to try next: the ones below it are taken (names
  // are never given up), so thousands of names cut alike stay linear.
  std::unordered_map<std::string, unsigned> nextK;
  for (std::size_t i = 0; i < n; ++i) {
    if (bStays[i]) continue;
    std::string &t = sMade[i];
    const std::string key = Folded(t, how.bIgnoreCase);
    if (taken.insert(key).second) continue;
    // The lowest number that gives a name no other has.
    std::string c;
    unsigned &k = nextK.try_emplace(key, 1u).first->second;
    for (;; ++k) {
      const std::string tail = "_" + std::to_string(k);
      const std::string head =
          how.iWidth == 0 ? t : Head(t, how.iWidth > tail.size() ? how.iWidth - tail.size() : 0);
      c = head + tail;
      if (taken.insert(Folded(c, how.bIgnoreCase)).second) break;
    }
    t = c;
    bNumbered = true;
  }
  return bNumbered;
}

ShortNames Make(const std::vector<std::string> &sFullName, bool bProgramSafe) {
  ShortNames r;
  r.sShortName.reserve(sFullName.size());
  for (const std::string &s : sFullName) {
    std::string t = Head(s, kWidth);
    if (bProgramSafe)
      for (char &c : t)
        if (IsBadNameChar(c)) c = '_';
    r.sShortName.push_back(std::move(t));
  }
  KeepApart(sFullName, r.sShortName, Apart{kWidth, false, bProgramSafe});
  for (std::size_t i = 0; i < sFullName.size(); ++i)
    if (r.sShortName[i] != sFullName[i]) r.bNameShortened = true;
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
