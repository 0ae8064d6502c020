#include "genbank/GBLabel.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace mGB {

namespace {

constexpr std::size_t kMaxLabel = 61;

// A value as a name: at most kMaxLabel characters of its first line, cut
// before its first ";", otherwise with its blanks made "_".
std::string Clean(std::string_view v) {
  std::string s(v.substr(0, kMaxLabel));
  const std::size_t semi = s.find(';');
  if (semi != std::string::npos) {
    s.resize(semi);
  } else {
    std::replace(s.begin(), s.end(), ' ', '_');
  }
  return s;
}

bool Blank21(std::string_view line) {
  return line.size() >= 21 && line.substr(0, 21).find_first_not_of(' ') == std::string_view::npos;
}

// The feature's own qualifier lines from lOffset: up to the first later
// line whose first 21 characters are not all blanks (the next feature, or
// the end of the table). Empty for a feature without qualifiers, whose
// line at lOffset is the next feature's.
std::string_view OwnLines(const std::string &sText, std::int64_t lOffset) {
  const std::size_t off = std::min(sText.size(), static_cast<std::size_t>(std::max<std::int64_t>(0, lOffset)));
  const std::string_view w = std::string_view(sText).substr(off);
  for (std::size_t a = 0; a < w.size();) {
    const std::size_t e = std::min(w.find('\n', a), w.size());
    std::string_view line = w.substr(a, e - a);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!Blank21(line) && line.find_first_not_of(' ') != std::string_view::npos) return w.substr(0, a);
    a = e + 1;
  }
  return w;
}

// One qualifier of a feature: its name (without the slash) and the first
// line of its value (without the opening quote, up to the closing quote or
// the end of the line).
struct Qualifier {
  std::string_view sName;
  std::string_view sValue;
};

// The feature's own qualifiers, in the order written. A qualifier opens a
// line with 21 blanks and a slash, outside a quoted value that runs on
// from the line before: text inside a value (a /note that mentions
// "/locus_tag=x", even at the start of one of its lines) is no qualifier.
// A quoted value ends with the first of its lines that ends in a double
// quote, as Biopython reads it.
std::vector<Qualifier> OwnQualifiers(const std::string &sText, std::int64_t lOffset) {
  std::vector<Qualifier> out;
  const std::string_view w = OwnLines(sText, lOffset);
  bool bInQuote = false;
  for (std::size_t a = 0; a < w.size();) {
    const std::size_t e = std::min(w.find('\n', a), w.size());
    std::string_view line = w.substr(a, e - a);
    a = e + 1;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    if (bInQuote) {
      bInQuote = line.empty() || line.back() != '"';
      continue;
    }
    if (!(Blank21(line) && line.size() > 21 && line[21] == '/')) continue;
    const std::string_view q = line.substr(22);
    const std::size_t eq = q.find('=');
    Qualifier k;
    k.sName = q.substr(0, std::min(eq, q.find(' ')));
    if (eq != std::string_view::npos && eq == k.sName.size()) {
      std::string_view v = q.substr(eq + 1);
      if (!v.empty() && v.front() == '"') {
        // Open until a line ends in a quote (this one, when more than the
        // opening quote stands on it).
        bInQuote = v.size() == 1 || v.back() != '"';
        v.remove_prefix(1);
        v = v.substr(0, v.find('"'));
      }
      k.sValue = v;
    }
    out.push_back(k);
  }
  return out;
}

// The first of the named qualifiers with a value, as a name; empty when
// there is none.
std::string FirstOf(const std::vector<Qualifier> &q, std::initializer_list<std::string_view> names) {
  for (const Qualifier &k : q)
    for (const std::string_view n : names)
      if (k.sName == n && !k.sValue.empty()) return Clean(k.sValue);
  return {};
}

// The first found in the order /locus_tag, /gene (or /gene_synonym,
// whichever is written first), /product, /note, /protein_id; of /product
// and /protein_id only the one written first is looked at in the place of
// /product, and /protein_id comes last.
std::string AnyName(const std::vector<Qualifier> &q) {
  std::string s = FirstOf(q, {"locus_tag"});
  if (s.empty()) s = FirstOf(q, {"gene", "gene_synonym"});
  const Qualifier *pro = nullptr;
  for (const Qualifier &k : q)
    if ((k.sName == "product" || k.sName == "protein_id") && !k.sValue.empty()) {
      pro = &k;
      break;
    }
  if (s.empty() && pro && pro->sName == "product") s = Clean(pro->sValue);
  if (s.empty()) s = FirstOf(q, {"note"});
  if (s.empty() && pro && pro->sName == "protein_id") s = Clean(pro->sValue);
  return s;
}

} // namespace

void GetAnyLabel(const std::string &sText, std::int64_t lOffset, std::string &sLabel) {
  std::string s = AnyName(OwnQualifiers(sText, lOffset));
  if (!s.empty()) sLabel = std::move(s);
}

void GetLabel(const std::string &sText, std::int64_t lOffset, std::uint8_t iCode, std::string &sLabel) {
  if (iCode > kLabelNote) return;
  const std::vector<Qualifier> q = OwnQualifiers(sText, lOffset);
  std::string s;
  if (iCode == kLabelGeneID) {
    // The GeneID cross-reference among the feature's /db_xref values.
    constexpr std::string_view kGeneID = "GeneID:";
    for (const Qualifier &k : q)
      if (k.sName == "db_xref" && k.sValue.substr(0, kGeneID.size()) == kGeneID &&
          k.sValue.size() > kGeneID.size()) {
        s = Clean(k.sValue.substr(kGeneID.size()));
        break;
      }
  } else {
    static constexpr std::string_view kName[] = {"gene", "product", "protein_id", "locus_tag", "", "note"};
    s = FirstOf(q, {kName[iCode]});
  }
  // A feature without the chosen qualifier is named by the first found of
  // its own others; never by a qualifier of a later feature.
  if (s.empty()) s = AnyName(q);
  if (!s.empty()) sLabel = std::move(s);
}

std::string OwnQualifier(const std::string &sText, std::int64_t lOffset, std::string_view sQual) {
  // sQual is written with its slash and equals sign.
  if (!sQual.empty() && sQual.front() == '/') sQual.remove_prefix(1);
  if (!sQual.empty() && sQual.back() == '=') sQual.remove_suffix(1);
  for (const Qualifier &k : OwnQualifiers(sText, lOffset))
    if (k.sName == sQual) return Clean(k.sValue);
  return {};
}

bool HasOwnFlag(const std::string &sText, std::int64_t lOffset, std::string_view sFlag) {
  if (!sFlag.empty() && sFlag.front() == '/') sFlag.remove_prefix(1);
  // Bare, as qualifiers without a value are written, or with a value,
  // empty as in /pseudo="" (the form Biopython writes such a flag in) or
  // not; /trans_splicing_x is not /trans_splicing.
  for (const Qualifier &k : OwnQualifiers(sText, lOffset))
    if (k.sName == sFlag) return true;
  return false;
}

} // namespace mGB
