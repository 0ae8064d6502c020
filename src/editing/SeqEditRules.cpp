#include "editing/SeqEditRules.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace SeqEditRules {

namespace {

std::string Trim(const std::string &s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

bool Editable(int iLine, std::int32_t nSeq) { return iLine >= kFirstSeqLine && iLine < kFirstSeqLine + nSeq; }

} // namespace

Colour ResidueColour(char c, bool bIsAA) {
  switch (std::toupper(static_cast<unsigned char>(c))) {
  case 'A': return Colour::Red;
  case 'C': return Colour::Blue;
  case 'G': return Colour::Green;
  case 'U': return Colour::Magenta;
  case 'T': return bIsAA ? Colour::Black : Colour::Magenta;
  default: return Colour::Black;
  }
}

std::string ShownNucleotides(std::string s, bool bShowT) {
  const char from = bShowT ? 'U' : 'T', to = bShowT ? 'T' : 'U';
  for (char &c : s) {
    if (c == from) c = to;
    else if (c == from + ('a' - 'A')) c = static_cast<char>(to + ('a' - 'A'));
  }
  return s;
}

std::string MakeNumberRuler(std::int32_t L) {
  std::string s(static_cast<std::size_t>(std::max(L, 0)), ' ');
  for (std::int32_t k = 10; k <= L; k += 10) {
    const std::string n = std::to_string(k);
    s.replace(static_cast<std::size_t>(k) - n.size(), n.size(), n);
  }
  return s;
}

std::string MakeTickRuler(std::int32_t L) {
  std::string s(static_cast<std::size_t>(std::max(L, 0)), '-');
  for (std::int32_t k = 5; k <= L; k += 5) s[static_cast<std::size_t>(k - 1)] = '|';
  return s;
}

Typed SeqPanelChar(char c, int iLine, std::int32_t nSeq, bool bIsAA, bool bAlignOnly, char cBefore, bool bShowT) {
  Typed t;
  if (c == '\r' || c == '\n' || !Editable(iLine, nSeq)) return t;
  if (bAlignOnly) {
    if (c == 8) {
      if (cBefore == '-') return {true, c, Colour::Black, ""};
      t.sMessage = kAlignOnlyA;
    } else if (c == '-') {
      return {true, c, Colour::Black, ""};
    } else {
      t.sMessage = kAlignOnlyB;
    }
    return t;
  }
  if (bIsAA) {
    if (!std::isalpha(static_cast<unsigned char>(c))) return t;
    const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return {true, u, ResidueColour(u, true), ""};
  }
  c = ShownNucleotides(std::string(1, c), bShowT)[0];
  if (std::strchr("AaCcGgTtUu", c)) return {true, c, ResidueColour(c, false), ""};
  if (std::strchr("-?KMNRSWYkmnrswy", c)) return {true, c, Colour::Black, ""};
  return t;
}

Typed SeqPanelDelete(bool bAlignOnly, char cAfter) {
  if (cAfter == 0) return {};
  if (bAlignOnly && cAfter != '-') return {false, 0, Colour::Black, kAlignOnlyA};
  return {true, 127, Colour::Black, ""};
}

Typed NamePanelChar(char c, int iLine, std::int32_t nSeq) {
  if (c == '\r' || c == '\n' || !Editable(iLine, nSeq)) return {};
  if (std::isalnum(static_cast<unsigned char>(c)) || c == '@' || c == '_' || c == '{')
    return {true, c, Colour::Black, ""};
  return {};
}

bool ReadBack(const std::vector<std::string> &seqLines, const std::vector<std::string> &nameLines, std::int32_t nSeq,
              std::vector<std::string> &sSeq, std::vector<std::string> &sName) {
  const auto need = static_cast<std::size_t>(kFirstSeqLine - 1 + nSeq);
  if (seqLines.size() < need || nameLines.size() < need) return false;
  std::vector<std::string> s, n;
  for (std::int32_t k = 0; k < nSeq; ++k) {
    std::string line = Trim(seqLines[static_cast<std::size_t>(k + kFirstSeqLine - 1)]);
    for (char &c : line) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    s.push_back(std::move(line));
    n.push_back(Trim(nameLines[static_cast<std::size_t>(k + kFirstSeqLine - 1)]));
  }
  sSeq = std::move(s);
  sName = std::move(n);
  return true;
}

std::int32_t PadWithGaps(std::vector<std::string> &sSeq) {
  std::size_t L = 0;
  for (const auto &s : sSeq) L = std::max(L, s.size());
  for (auto &s : sSeq) s.append(L - s.size(), '-');
  return static_cast<std::int32_t>(L);
}

} // namespace SeqEditRules
