// Reading a .ITE reference and weighting its codon groups.
#include "codonusage/mITE.h"

#include "codonusage/mCodonUsage.h"
#include "util/KeSortRank.h"
#include "seqdata/CodSeqUtil_Counts.h"
#include "util/FileUtil.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

namespace mITE {

const std::vector<std::string> &MethodCaptions() {
  static const std::vector<std::string> c = {"R-ending and Y-ending codon subfamily",
                                             "Break 8-fold and 6-fold families into 2",
                                             "All synonymous codons in a family", "R-ending codon subfamilies only"};
  return c;
}

namespace {

struct Line {
  std::string aa, codon;
  double heg = 0, leg = 0;
  double w = 0;
  bool inc = false;
};

std::string Trim(const std::string &s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The number a text begins with; 0 when it begins with none.
double LeadingNumber(const std::string &s) {
  char *end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  return end == s.c_str() ? 0.0 : v;
}

// Weighs codons a..b as one group. A pair without counts in either set is
// left out. Otherwise a codon's weight is its share of the group's
// highly-expressed count over its share of the lowly-expressed count, so a
// codon never seen in lowly expressed genes (or a larger group without
// counts in one set) has no weight: false with the reason. A codon never
// seen in highly expressed genes is given half a count there, so that it
// gets a small weight rather than none.
bool WeighGroup(std::vector<Line> &g, int a, int b, std::string &sErr) {
  double H = 0, L = 0;
  for (int i = a; i <= b; ++i) {
    H += g[i].heg;
    L += g[i].leg;
  }
  if (b - a == 1 && H * L == 0) return true;
  const std::string sGroup = g[a].codon + " to " + g[b].codon + " (" + g[a].aa + ")";
  if (H == 0 || L == 0) {
    sErr = "The codons " + sGroup + " have no " + (H == 0 ? "N_HEG" : "N_LEG") +
           " counts at all: their weights cannot be computed. Please choose another grouping or correct the "
           "reference file.";
    return false;
  }
  double m = 0;
  std::vector<double> r(static_cast<std::size_t>(b - a + 1));
  for (int i = a; i <= b; ++i) {
    if (!(g[i].leg > 0)) {
      sErr = "The codon " + g[i].codon + " of " + sGroup +
             " has an N_LEG count of 0: its weight cannot be computed. Please correct the reference file.";
      return false;
    }
    const double h = g[i].heg > 0 ? g[i].heg : 0.5;
    r[i - a] = (h / H) / (g[i].leg / L);
    m = std::max(m, r[i - a]);
  }
  for (int i = a; i <= b; ++i) {
    g[i].w = r[i - a] / m;
    g[i].inc = true;
  }
  return true;
}

char Last(const Line &l) { return l.codon.empty() ? ' ' : l.codon.back(); }

bool WeighFamily(std::vector<Line> &g, int s, int n, int opt, std::string &sErr) {
  // Codons i to j (from 1); the first failing group ends the family.
  bool ok = true;
  auto group = [&](int i, int j) { ok = ok && WeighGroup(g, s + i - 1, s + j - 1, sErr); };
  switch (n) {
  case 2: group(1, 2); break;
  case 3:
    if (opt != 0) group(1, 3);
    else if (Last(g[s + 1]) == 'G') group(1, 2);
    else group(2, 3);
    break;
  case 4:
    if (opt == 0) { group(1, 2); group(3, 4); }
    else group(1, 4);
    break;
  case 6:
    if (opt == 0) { group(1, 2); group(3, 4); group(5, 6); }
    else if (opt == 2) group(1, 6);
    else if (g[s + 1].codon.substr(0, 2) != g[s + 2].codon.substr(0, 2)) { group(1, 2); group(3, 6); }
    else { group(1, 4); group(5, 6); }
    break;
  case 8:
    if (opt == 0) { group(1, 2); group(3, 4); group(5, 6); group(7, 8); }
    else if (opt == 1) { group(1, 4); group(5, 8); }
    else group(1, 8);
    break;
  default: break; // one codon or an unusual size: not weighted
  }
  return ok;
}

} // namespace

bool ReadITEFile(const std::string &sPath, std::vector<double> &w, std::string &sRefName, int iOption,
                 std::vector<bool> &bInclude, std::string &sErr) {
  w.assign(64, 0.0);
  bInclude.assign(64, false);
  const bool bROnly = iOption == 3;
  const int opt = bROnly ? 0 : iOption;
  std::optional<OrvakError> err;
  std::string text = FileUtil::GetFileText(sPath, &err);
  if (err) {
    sErr = "The .ITE file " + sPath + " cannot be read.";
    return false;
  }
  const std::vector<std::string> lines = mCodonUsage::TextLines(text);
  if (lines.empty()) {
    sErr = "The .ITE file " + sPath + " is empty.";
    return false;
  }
  sRefName = lines[0].size() > 1 ? lines[0].substr(1, 100) : "";
  std::size_t first = 1;
  while (first < lines.size() && Trim(lines[first]).rfind('#', 0) == 0) ++first;
  std::vector<Line> g;
  for (std::size_t i = first; i < lines.size() && g.size() < 64; ++i) {
    const std::string t = Trim(lines[i]);
    if (t.empty()) break;
    const auto sp = t.find(' ');
    Line l;
    l.aa = t.substr(0, sp);
    std::vector<std::string> items;
    if (sp != std::string::npos) items = mCodonUsage::Words(Trim(t.substr(sp + 1, 80)));
    if (items.size() < 3) {
      sErr = "The data line \"" + t + "\" of " + sPath + " needs a codon, N_HEG and N_LEG after the amino acid.";
      return false;
    }
    l.codon = items[0];
    for (char &c : l.codon) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    l.heg = LeadingNumber(items[1]);
    l.leg = LeadingNumber(items[2]);
    g.push_back(l);
  }
  if (g.size() < 64) {
    sErr = "The .ITE file " + sPath + " needs 64 data lines, one per codon, without blank lines among them.";
    return false;
  }
  std::vector<std::string> code(64);
  std::vector<Line> rest(64);
  for (int i = 0; i < 64; ++i) {
    code[i] = g[i].aa;
    rest[i] = g[i];
  }
  KeSortRank::QSortAscWith1(code, rest, 0, 63);
  g = rest;
  int s = 0;
  while (s < 64 && g[s].aa == "*") ++s;
  while (s < 64) {
    int e = s;
    while (e + 1 < 64 && g[e + 1].aa == g[s].aa) ++e;
    const int n = e - s + 1;
    if (n >= 3) {
      std::vector<std::string> key;
      std::vector<double> heg, leg;
      for (int i = s; i <= e; ++i) {
        std::string k = g[i].codon;
        if (!k.empty() && k.back() == 'G') k.back() = 'B';
        key.push_back(k);
        heg.push_back(g[i].heg);
        leg.push_back(g[i].leg);
      }
      KeSortRank::CocktailSortAscWith2(key, heg, leg, 0, n - 1);
      for (int i = 0; i < n; ++i) {
        if (!key[i].empty() && key[i].back() == 'B') key[i].back() = 'G';
        g[s + i].codon = key[i];
        g[s + i].heg = heg[i];
        g[s + i].leg = leg[i];
      }
    } else if (n == 2 && g[s + 1].codon < g[s].codon) {
      std::swap(g[s], g[s + 1]);
    }
    if (!WeighFamily(g, s, n, opt, sErr)) {
      sErr += " (" + sPath + ")";
      w.assign(64, 0.0);
      bInclude.assign(64, false);
      return false;
    }
    s = e + 1;
  }
  std::vector<bool> seen(64, false);
  for (const Line &l : g) {
    int idx = 0;
    bool ok = l.codon.size() == 3;
    for (char c : l.codon) {
      const int b = CodSeqUtil::BaseCode(static_cast<std::uint8_t>(c == 'T' ? 'U' : c));
      if (b < 0) ok = false;
      idx = 4 * idx + std::max(b, 0);
    }
    if (!ok || seen[idx]) {
      sErr = "The .ITE file " + sPath + " must name each of the 64 codons once (\"" + l.codon + "\").";
      w.assign(64, 0.0);
      bInclude.assign(64, false);
      return false;
    }
    seen[idx] = true;
    const char last = Last(l);
    const bool bYEnding = last == 'C' || last == 'U' || last == 'T';
    w[idx] = l.w;
    bInclude[idx] = l.inc && !(bROnly && bYEnding);
  }
  return true;
}

} // namespace mITE
