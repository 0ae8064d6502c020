#include "seqdata/LetterRoundTrip.h"

namespace LetterRoundTrip {

namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::size_t CountLetters(std::string_view s) {
  std::size_t k = 0;
  for (char c : s) k += c != kGap;
  return k;
}

// The position in s of its k-th letter (from 0), gaps left out; npos when
// it has fewer.
std::size_t NthLetter(std::string_view s, std::size_t k) {
  for (std::size_t i = 0; i < s.size(); ++i)
    if (s[i] != kGap && k-- == 0) return i;
  return std::string_view::npos;
}

} // namespace

Coding::Coding(std::string_view sKeep, char cUnknown) : cUnknown_(cUnknown) {
  to_.fill(cUnknown);
  to_[static_cast<unsigned char>(kGap)] = kGap;
  for (char c : sKeep) {
    to_[static_cast<unsigned char>(c)] = c;
    to_[static_cast<unsigned char>(Lower(c))] = c;
  }
}

Coding &Coding::Map(char from, char to) {
  to_[static_cast<unsigned char>(from)] = to;
  to_[static_cast<unsigned char>(Lower(from))] = to;
  return *this;
}

std::string Coding::Code(std::string_view row) const {
  std::string s(row.size(), '\0');
  for (std::size_t i = 0; i < row.size(); ++i) s[i] = Code(row[i]);
  return s;
}

std::vector<std::string> Coding::Code(const std::vector<std::string> &rows, std::int32_t n) const {
  std::vector<std::string> v(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = Code(rows[static_cast<std::size_t>(i)]);
  return v;
}

void Coding::AddUnknowns(const std::vector<std::string> &rows, std::int32_t n, std::string &sSeen) const {
  std::array<bool, 256> seen{};
  for (char c : sSeen) seen[static_cast<unsigned char>(c)] = true;
  for (std::int32_t i = 0; i < n; ++i)
    for (char c : rows[static_cast<std::size_t>(i)]) {
      const auto u = static_cast<unsigned char>(c);
      if (seen[u] || Code(c) != cUnknown_ || Upper(c) == cUnknown_) continue;
      seen[u] = true;
      sSeen += c;
    }
}

Coding NucleotideCoding() { return Coding("ACGTRYKMSWBDHVN", 'N').Map('U', 'T'); }

Coding AminoCoding() { return Coding("ACDEFGHIKLMNPQRSTVWYBZX", 'X'); }

Coding BinaryCoding() { return Coding("", 'N').Map('0', 'A').Map('1', 'C'); }

Coding BlastAminoCoding() { return Coding("ACDEFGHIKLMNPQRSTVWYBZXUOJ*", 'X'); }

bool LooksBinary(const std::vector<std::string> &rows, std::int32_t n) {
  bool bState = false;
  for (std::int32_t i = 0; i < n; ++i)
    for (char c : rows[static_cast<std::size_t>(i)]) {
      if (c == '0' || c == '1')
        bState = true;
      else if (c != '?' && c != kGap)
        return false;
    }
  return bState;
}

Coding AlignerCoding(std::int32_t iKind, const std::vector<std::string> &rows, std::int32_t n) {
  if (iKind == 1) return AminoCoding();
  if (iKind == 3 || LooksBinary(rows, n)) return BinaryCoding();
  return NucleotideCoding();
}

std::string Shown(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u > 32 && u < 127) return std::string("'") + c + "'";
  return "the character of code " + std::to_string(u);
}

std::string CheckReturned(const std::vector<std::string> &sent, const std::vector<std::string> &back, std::int32_t n,
                          const std::string &sProgram, const std::vector<std::string> *names,
                          const std::vector<std::string> *original) {
  for (std::int32_t i = 0; i < n; ++i) {
    const std::string &s = sent[static_cast<std::size_t>(i)], &b = back[static_cast<std::size_t>(i)];
    // Both rows walked letter by letter, gaps passed over.
    std::size_t p = 0, q = 0, k = 0;
    for (;; ++p, ++q, ++k) {
      while (p < s.size() && s[p] == kGap) ++p;
      while (q < b.size() && b[q] == kGap) ++q;
      if (p == s.size() || q == b.size() || s[p] != b[q]) break;
    }
    if (p == s.size() && q == b.size()) continue;

    std::string sWho = "sequence " + std::to_string(i + 1);
    if (names && static_cast<std::size_t>(i) < names->size() && !(*names)[static_cast<std::size_t>(i)].empty())
      sWho += " (" + (*names)[static_cast<std::size_t>(i)] + ")";
    const std::size_t nSent = CountLetters(s), nBack = CountLetters(b);
    const std::string sCount = nBack < nSent ? std::to_string(nBack) + " of its " + std::to_string(nSent) + " letters"
                                             : std::to_string(nBack) + " letters where " + std::to_string(nSent) +
                                                   " went";
    std::string sWhat;
    if (q == b.size()) {
      sWhat = sWho + " came back with " + sCount + ": letter " + std::to_string(k + 1) +
              " and those after it are missing";
    } else if (p == s.size()) {
      sWhat = sWho + " came back with " + sCount + ": " + Shown(b[q]) + " was added after letter " + std::to_string(k);
    } else {
      sWhat = "letter " + std::to_string(k + 1) + " of " + sWho + " went as " + Shown(s[p]);
      if (original && static_cast<std::size_t>(i) < original->size()) {
        const std::string &o = (*original)[static_cast<std::size_t>(i)];
        const std::size_t at = NthLetter(o, k);
        if (at != std::string::npos && o[at] != s[p]) sWhat += " (" + Shown(o[at]) + " in the sequence)";
      }
      sWhat += " and came back as " + Shown(b[q]);
      if (nBack != nSent) sWhat += "; the row came back with " + sCount;
    }
    return sProgram + " did not give back the letters it was given, so nothing was changed: " + sWhat +
           " (letters counted without gaps).";
  }
  return "";
}

std::string LayBack(std::string_view original, std::string_view aligned) {
  std::string out(aligned);
  std::size_t p = 0;
  for (char &c : out) {
    if (c == kGap) continue;
    while (p < original.size() && original[p] == kGap) ++p;
    if (p == original.size()) break;
    c = original[p++];
  }
  return out;
}

void LayBack(const std::vector<std::string> &original, std::vector<std::string> &aligned, std::int32_t n) {
  for (std::int32_t i = 0; i < n; ++i)
    aligned[static_cast<std::size_t>(i)] = LayBack(original[static_cast<std::size_t>(i)], aligned[static_cast<std::size_t>(i)]);
}

} // namespace LetterRoundTrip
