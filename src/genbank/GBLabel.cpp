#include "genbank/GBLabel.h"

#include <algorithm>
#include <string_view>

namespace mGB {

namespace {

constexpr std::size_t kMaxLabel = 61;

// The value from lStart up to a line break or a double quote, cleaned.
std::string ValueAt(std::string_view w, std::size_t lStart) {
  std::string v;
  for (std::size_t i = lStart; i < w.size() && v.size() < kMaxLabel; ++i) {
    const char c = w[i];
    if (c == '\n' || c == '\r' || c == '"') break;
    v.push_back(c);
  }
  const std::size_t semi = v.find(';');
  if (semi != std::string::npos) {
    v.resize(semi);
  } else {
    std::replace(v.begin(), v.end(), ' ', '_');
  }
  return v;
}

// The feature's own qualifier lines: the window ends ahead of the first
// later line whose first 21 characters are not all blanks.
std::string_view OwnLines(std::string_view w) {
  std::size_t p = w.find('\n');
  while (p != std::string_view::npos && p + 1 < w.size()) {
    const std::size_t line = p + 1;
    const std::size_t e = std::min(w.find('\n', line), w.size());
    if (e - line >= 21) {
      if (w.substr(line, 21).find_first_not_of(' ') != std::string_view::npos) return w.substr(0, line);
    } else if (w.substr(line, e - line).find_first_not_of(" \r") != std::string_view::npos) {
      return w.substr(0, line);
    }
    p = w.find('\n', line);
  }
  return w;
}

// /gene= or /gene_synonym= at a "/gen" match.
std::size_t GeneValueStart(std::string_view w, std::size_t m) {
  return m + 6 < w.size() && w[m + 6] == '"' ? m + 7 : m + 15;
}

} // namespace

void GetAnyLabel(const std::string &sText, std::int64_t lOffset, std::string &sLabel, bool bWholeText) {
  std::string_view w(sText);
  if (!bWholeText) {
    const std::size_t off = std::min(sText.size(), static_cast<std::size_t>(std::max<std::int64_t>(0, lOffset)));
    w = w.substr(off, 5000);
    // A feature without qualifiers: the line there is the next feature's,
    // whose name is not this one's.
    if (w.size() >= 21 && w.substr(0, 21).find_first_not_of(' ') != std::string_view::npos) return;
    w = OwnLines(w);
  }
  constexpr auto npos = std::string_view::npos;
  std::size_t m = w.find("/locu");
  if (m != npos) {
    sLabel = ValueAt(w, m + 12);
    return;
  }
  m = w.find("/gen");
  if (m != npos) {
    sLabel = ValueAt(w, GeneValueStart(w, m));
    return;
  }
  const std::size_t pro = w.find("/pro");
  if (pro != npos && pro + 4 < w.size() && w[pro + 4] == 'd') {
    sLabel = ValueAt(w, pro + 10);
    return;
  }
  m = w.find("/not");
  if (m != npos) {
    sLabel = ValueAt(w, m + 7);
    return;
  }
  if (pro != npos && pro + 4 < w.size() && w[pro + 4] == 't') sLabel = ValueAt(w, pro + 13);
}

std::string OwnQualifier(const std::string &sText, std::int64_t lOffset, std::string_view sQual) {
  const std::size_t off = std::min(sText.size(), static_cast<std::size_t>(std::max<std::int64_t>(0, lOffset)));
  const std::string_view w = OwnLines(std::string_view(sText).substr(off, 5000));
  // A feature without qualifiers: the line there is the next feature's.
  if (w.size() >= 21 && w.substr(0, 21).find_first_not_of(' ') != std::string_view::npos) return {};
  const std::size_t m = w.find(sQual);
  if (m == std::string_view::npos) return {};
  std::size_t a = m + sQual.size();
  if (a < w.size() && w[a] == '"') ++a;
  return ValueAt(w, a);
}

bool HasOwnFlag(const std::string &sText, std::int64_t lOffset, std::string_view sFlag) {
  const std::size_t off = std::min(sText.size(), static_cast<std::size_t>(std::max<std::int64_t>(0, lOffset)));
  const std::string_view w = OwnLines(std::string_view(sText).substr(off));
  if (w.size() >= 21 && w.substr(0, 21).find_first_not_of(' ') != std::string_view::npos) return false;
  // Line by line: a qualifier opens its line with 21 blanks and a slash,
  // outside a quoted value that runs on from the line before (a /note
  // wrapped at a word that begins with a slash is not a qualifier). Its
  // name ends at an equals sign, a blank or the end of the line, so that
  // /pseudo="" (as Biopython writes a flag it has read) is /pseudo, and
  // /trans_splicing_x is not /trans_splicing.
  bool bInQuote = false;
  for (std::size_t a = 0; a < w.size();) {
    const std::size_t e = std::min(w.find('\n', a), w.size());
    const std::string_view line = w.substr(a, e - a);
    const bool bOpens = line.size() >= 21 + sFlag.size() &&
                        line.substr(0, 21).find_first_not_of(' ') == std::string_view::npos;
    if (!bInQuote && bOpens && line.substr(21, sFlag.size()) == sFlag) {
      const std::size_t k = 21 + sFlag.size();
      if (k == line.size() || line[k] == '=' || line[k] == ' ' || line[k] == '\r') return true;
    }
    // A doubled quote inside a value toggles twice.
    bInQuote ^= (std::count(line.begin(), line.end(), '"') % 2) == 1;
    a = e + 1;
  }
  return false;
}

void GetLabel(const std::string &sText, std::int64_t lOffset, std::uint8_t iCode, std::string &sLabel) {
  const std::size_t off = std::min(sText.size(), static_cast<std::size_t>(std::max<std::int64_t>(0, lOffset)));
  std::string_view w(sText);
  w = w.substr(off);
  const std::size_t g = w.find("  gene   ");
  if (g != std::string_view::npos) w = w.substr(0, g);
  static constexpr const char *kPat[] = {"/gen", "/prod", "/prot", "/locu", "GeneID:", "/not"};
  static constexpr std::size_t kSkip[] = {7, 10, 13, 12, 7, 7};
  if (iCode > 5) return;
  const std::size_t m = w.find(kPat[iCode]);
  if (m == std::string_view::npos) {
    GetAnyLabel(std::string(w), 0, sLabel, true);
    return;
  }
  sLabel = ValueAt(w, iCode == kLabelGene ? GeneValueStart(w, m) : m + kSkip[iCode]);
}

} // namespace mGB
