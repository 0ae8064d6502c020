#include "likelihood/ProgramLetters.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>

namespace ProgramLetters {

namespace {

constexpr char kRefuse = 0;

// What each byte becomes for the target (after upper-casing): itself, a
// code, or kRefuse.
std::array<char, 256> Table(Target t) {
  std::array<char, 256> k{};
  k.fill(kRefuse);
  auto keep = [&k](const char *s) {
    for (; *s; ++s) k[static_cast<unsigned char>(*s)] = *s;
  };
  auto code = [&k](const char *s, char to) {
    for (; *s; ++s) k[static_cast<unsigned char>(*s)] = to;
  };
  switch (t) {
  case Target::PhylipNuc:
  case Target::PhymlNuc:
    keep("ACGTURYKMSWBDHVNX?-");
    break;
  case Target::PamlNuc:
    keep("ACGTURYKMSWBDHVN?-");
    code("X", 'N');
    break;
  case Target::PhylipProt:
    keep("ACDEFGHIKLMNPQRSTVWYBZX*?-");
    code("JUO", 'X');
    break;
  case Target::PhymlAA:
    keep("ACDEFGHIKLMNPQRSTVWYBX*?-");
    code("JUOZ", 'X');
    break;
  case Target::PamlAA:
    keep("ACDEFGHIKLMNPQRSTVWYX*?-");
    code("BZJUO", 'X');
    break;
  }
  return k;
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsNuc(Target t) { return t == Target::PhylipNuc || t == Target::PhymlNuc || t == Target::PamlNuc; }

// A letter as the words show it.
std::string Shown(char c) {
  if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) {
    static const char *const kHex = "0123456789ABCDEF";
    const auto u = static_cast<unsigned char>(c);
    return std::string("the byte 0x") + kHex[u >> 4] + kHex[u & 15];
  }
  return std::string("\"") + c + "\"";
}

// "seq1, seq2, seq3 and 4 more".
std::string Which(const std::vector<std::size_t> &rows, const std::vector<std::string> &sName) {
  std::string s;
  const std::size_t shown = std::min<std::size_t>(rows.size(), 3);
  for (std::size_t k = 0; k < shown; ++k) {
    const std::size_t i = rows[k];
    const std::string name = i < sName.size() ? sName[i] : "sequence " + std::to_string(i + 1);
    s += (k == 0 ? "" : (k + 1 == shown && rows.size() == shown ? " and " : ", ")) + name;
  }
  if (rows.size() > shown) s += " and " + std::to_string(rows.size() - shown) + " more";
  return s;
}

// The letters found with the rows that hold them, in the order of the
// letters' first sight.
struct Found {
  std::vector<char> order;
  std::map<char, std::vector<std::size_t>> rows;
  void Add(char c, std::size_t i) {
    auto &v = rows[c];
    if (v.empty()) order.push_back(c);
    if (v.empty() || v.back() != i) v.push_back(i);
  }
  std::string List(const std::vector<std::string> &sName, const char *sSep) const {
    std::string s;
    for (std::size_t k = 0; k < order.size(); ++k)
      s += (k ? sSep : "") + Shown(order[k]) + " (in " + Which(rows.at(order[k]), sName) + ")";
    return s;
  }
};

} // namespace

const char *const kNothingRun =
    " Nothing was run; replace or remove these characters (or choose a program for the other kind of data) and "
    "run again.";

std::string ProgramWord(Target t) {
  switch (t) {
  case Target::PhylipNuc: return "PHYLIP's dnaml and dnamlk";
  case Target::PhylipProt: return "PHYLIP's proml";
  case Target::PhymlNuc:
  case Target::PhymlAA: return "PhyML";
  case Target::PamlNuc:
  case Target::PamlAA: return "PAML";
  }
  return "The program";
}

Outcome Prepare(Target t, std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                std::int32_t lNumSeq, std::int32_t lSeqLen) {
  static const std::array<std::array<char, 256>, 6> kTables = {Table(Target::PhylipNuc), Table(Target::PhylipProt),
                                                               Table(Target::PhymlNuc),  Table(Target::PhymlAA),
                                                               Table(Target::PamlNuc),   Table(Target::PamlAA)};
  const auto &table = kTables[static_cast<std::size_t>(t)];
  const std::size_t n = std::min(sSeq.size(), static_cast<std::size_t>(std::max(lNumSeq, 0)));
  auto sitesOf = [&](const std::string &s) {
    return lSeqLen > 0 ? std::min(s.size(), static_cast<std::size_t>(lSeqLen)) : s.size();
  };
  Found refused, coded;
  for (std::size_t i = 0; i < n; ++i) {
    const std::string &s = sSeq[i];
    const std::size_t L = sitesOf(s);
    for (std::size_t j = 0; j < L; ++j) {
      const char u = Upper(s[j]);
      const char to = table[static_cast<unsigned char>(u)];
      if (to == kRefuse) refused.Add(u, i);
      else if (to != u) coded.Add(u, i);
    }
  }
  Outcome r;
  const std::string sProg = ProgramWord(t);
  if (!refused.order.empty()) {
    const bool bDot = refused.rows.count('.') != 0;
    r.sRefusal = sProg + " cannot take these characters of " + (IsNuc(t) ? "nucleotide" : "amino-acid") +
                 " data: " + refused.List(sName, "; ") + "." +
                 (bDot ? " A \".\" stands for the letter of the first sequence at that site in the files these "
                         "programs read, not for a gap."
                       : "");
    return r;
  }
  for (std::size_t i = 0; i < n; ++i) {
    std::string &s = sSeq[i];
    const std::size_t L = sitesOf(s);
    for (std::size_t j = 0; j < L; ++j) s[j] = table[static_cast<unsigned char>(Upper(s[j]))];
  }
  if (!coded.order.empty()) {
    const char cTo = IsNuc(t) ? 'N' : 'X';
    std::string why;
    switch (t) {
    case Target::PhymlAA: why = "PhyML reads U as T and Z as Q, and cannot take J or O"; break;
    case Target::PamlNuc: why = "PAML cannot take X in nucleotide data"; break;
    default: why = sProg + " cannot take them"; break;
    }
    r.sNote = "These letters were given to " + sProg + " as " + std::string(1, cTo) + " (an unknown " +
              (IsNuc(t) ? "base" : "residue") + "), since " + why + ": " + coded.List(sName, "; ") + ".";
  }
  return r;
}

} // namespace ProgramLetters
