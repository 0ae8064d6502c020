// Nucleotide motif letters and their search: see NucMotif.h.
#include "seqdata/NucMotif.h"

#include <cctype>

namespace NucMotif {

std::string_view BasesOf(char c) {
  switch (std::toupper(static_cast<unsigned char>(c))) {
  case 'A': return "A";
  case 'C': return "C";
  case 'G': return "G";
  case 'T':
  case 'U': return "U";
  case 'R': return "AG";
  case 'Y': return "CU";
  case 'S': return "CG";
  case 'W': return "AU";
  case 'K': return "GU";
  case 'M': return "AC";
  case 'B': return "CGU";
  case 'D': return "AGU";
  case 'H': return "ACU";
  case 'V': return "ACG";
  case 'N': return "ACGU";
  default: return "";
  }
}

bool IsCode(char c) { return BasesOf(c).size() > 1; }

std::string SiteOf(char c) {
  const std::string_view b = BasesOf(c);
  std::string s(b);
  if (b.size() < 2) return s;
  // A code held by a sequence is matched when every base it stands for is
  // one the motif's code allows: the code itself and the narrower codes.
  for (const char k : std::string_view("RYSWKMBDHVN"))
    if (BasesOf(k).find_first_not_of(b) == std::string_view::npos) s += k;
  return s;
}

std::string CodesNote(const std::string &sCodes, const std::string &sMotif, const std::string &sSearched) {
  if (sCodes.empty()) return "";
  std::string s = "Ambiguity codes read as the bases they stand for (";
  for (std::size_t k = 0; k < sCodes.size(); ++k) {
    const std::string_view b = BasesOf(sCodes[k]);
    s += (k ? "; " : "") + std::string(1, sCodes[k]) + ": ";
    for (std::size_t j = 0; j < b.size(); ++j) s += (j == 0 ? "" : j + 1 == b.size() ? " or " : ", ") + std::string(1, b[j]);
  }
  // Codes of two bases cover no other code; the wider ones cover theirs.
  bool bWide = false;
  for (const char c : sCodes) bWide = bWide || BasesOf(c).size() > 2;
  s += bWide ? "), each also matching in a sequence the same code and every code whose bases are among its own"
             : "), each also matching the same code in a sequence";
  if (sMotif.empty()) return s + ".";
  return s + ": the motif " + sMotif + " was searched as " + sSearched + ".";
}

std::string CheckPlainMotif(const std::string &sMotif) {
  for (std::size_t i = 0; i < sMotif.size(); ++i)
    if (BasesOf(sMotif[i]).empty())
      return "The motif holds \"" + std::string(1, sMotif[i]) + "\" at position " + std::to_string(i + 1) +
             ", which is neither a base (A, C, G, T or U) nor an ambiguity code of bases (R, Y, S, W, K, M, B, D, H, "
             "V or N), so no site of nucleotide sequences can match it.";
  return "";
}

std::vector<std::string> PlainSites(const std::string &sMotif) {
  std::vector<std::string> sites;
  sites.reserve(sMotif.size());
  for (char c : sMotif) sites.push_back(SiteOf(c));
  return sites;
}

std::string CodesIn(const std::string &sMotif) {
  std::string s;
  for (char c : sMotif) {
    const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (IsCode(u) && s.find(u) == std::string::npos) s += u;
  }
  return s;
}

std::string SitesText(const std::vector<std::string> &sites) {
  std::string s;
  for (const std::string &b : sites) s += b.size() == 1 ? b : "{" + b + "}";
  return s;
}

std::vector<std::int64_t> FindSites(const std::string &sText, const std::vector<std::string> &sites,
                                    std::size_t lFrom) {
  std::vector<std::int64_t> v;
  const std::size_t m = sites.size();
  if (m == 0 || sText.size() < m) return v;
  std::string sPlain;
  for (const std::string &b : sites)
    if (b.size() == 1) sPlain += b;
  if (sPlain.size() == m) {
    // No code: the plain text search.
    for (std::size_t p = sText.find(sPlain, lFrom); p != std::string::npos; p = sText.find(sPlain, p + m))
      v.push_back(static_cast<std::int64_t>(p));
    return v;
  }
  for (std::size_t p = lFrom; p + m <= sText.size();) {
    std::size_t k = 0;
    while (k < m && sites[k].find(sText[p + k]) != std::string::npos) ++k;
    if (k == m) {
      v.push_back(static_cast<std::int64_t>(p));
      p += m;
    } else {
      ++p;
    }
  }
  return v;
}

} // namespace NucMotif
