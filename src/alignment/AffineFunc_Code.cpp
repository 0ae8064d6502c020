// Letters into the byte codes of a matrix alphabet and back.
#include "alignment/AffineFunc.h"

#include "util/ErrHandler.h"

#include <cctype>

namespace AffineFunc {

std::vector<std::uint8_t> LetterCodes(std::string_view sCode) {
  std::vector<std::uint8_t> t(256, kNoCode);
  for (std::size_t k = 0; k < sCode.size(); ++k) {
    const auto c = static_cast<unsigned char>(sCode[k]);
    t[c] = static_cast<std::uint8_t>(k);
    t[static_cast<unsigned char>(std::tolower(c))] = static_cast<std::uint8_t>(k);
  }
  auto Has = [&](char c) { return t[static_cast<unsigned char>(c)] != kNoCode; };
  auto Same = [&](char to, char from) {
    t[static_cast<unsigned char>(to)] = t[static_cast<unsigned char>(from)];
    t[static_cast<unsigned char>(std::tolower(to))] = t[static_cast<unsigned char>(from)];
  };
  // A nucleotide alphabet holds only base letters and IUB codes.
  const bool bNuc = !sCode.empty() && sCode.find_first_not_of("ACGTURYKMSWBDHVN") == std::string_view::npos;
  // DNA and RNA score alike.
  if (bNuc && Has('U') && sCode.find('T') == std::string_view::npos) Same('T', 'U');
  else if (bNuc && Has('T') && sCode.find('U') == std::string_view::npos) Same('U', 'T');
  // The alphabet's own unknown letter stands for every letter it lacks.
  const char cUnknown = bNuc ? 'N' : 'X';
  if (sCode.find(cUnknown) != std::string_view::npos) {
    const std::uint8_t u = t[static_cast<unsigned char>(cUnknown)];
    for (int c = 'A'; c <= 'Z'; ++c)
      if (t[c] == kNoCode) t[c] = t[std::tolower(c)] = u;
    if (t['?'] == kNoCode) t['?'] = u;
    if (t['*'] == kNoCode) t['*'] = u;
  }
  for (char c : std::string_view("-. \t\r\n")) t[static_cast<unsigned char>(c)] = kSkip;
  return t;
}

ByteArr CodeSeq(std::string_view sSeq, std::string_view sCode, const std::string &sName) {
  const auto t = LetterCodes(sCode);
  ByteArr out;
  out.reserve(sSeq.size());
  for (char ch : sSeq) {
    const std::uint8_t b = t[static_cast<unsigned char>(ch)];
    if (b == kSkip) continue;
    if (b == kNoCode)
      ErrHandler::Raise(ErrHandler::errOwnCheck, "CodeSeq",
                        std::string("The letter '") + ch + "' of sequence " + sName +
                            " is not in the alphabet of the scoring matrix (" + std::string(sCode) + ").");
    out.push_back(b);
  }
  return out;
}

std::string DecodeSeq(const ByteArr &bSeq, std::string_view sCode, std::uint8_t GapChar) {
  std::string s(bSeq.size(), '-');
  for (std::size_t i = 0; i < bSeq.size(); ++i)
    if (bSeq[i] != GapChar && bSeq[i] < sCode.size()) s[i] = sCode[bSeq[i]];
  return s;
}

} // namespace AffineFunc
