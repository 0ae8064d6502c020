#include "formats/ReadGCG.h"

#include "formats/ReadText.h"

#include <algorithm>

namespace ReadSeq {

using namespace ReadText;

namespace {
constexpr auto npos = std::string_view::npos;

std::string_view FirstWord(std::string_view t) {
  const std::size_t b = FindBlank(t);
  return b == npos ? t : t.substr(0, b);
}
bool IsNumber(std::string_view w) {
  if (w.empty()) return false;
  std::size_t i = (w[0] == '+' || w[0] == '-') ? 1 : 0;
  bool digit = false, dot = false;
  for (; i < w.size(); ++i) {
    if (w[i] >= '0' && w[i] <= '9') digit = true;
    else if (w[i] == '.' && !dot) dot = true;
    else return false;
  }
  return digit;
}
// A position ruler above a block of an MSF file ("1    50", or "51" over
// a short last block): one or two words, both numbers, the first no name
// of the header's Name lines. A block of binary characters (0 and 1) is a
// number too: a name ending in 1 before a block ending in 0 is no ruler,
// nor is a numbered name the header lists ("2 0110").
bool IsRuler(std::string_view t, const std::vector<std::string_view> &names) {
  if (std::find(names.begin(), names.end(), FirstWord(t)) != names.end()) return false;
  std::size_t nWords = 0, p = 0;
  while (p < t.size()) {
    while (p < t.size() && IsBlankChar(t[p])) ++p;
    const std::size_t q = p;
    while (p < t.size() && !IsBlankChar(t[p])) ++p;
    if (p == q) break;
    if (++nWords > 2 || !IsNumber(t.substr(q, p - q))) return false;
  }
  return nWords > 0;
}
} // namespace

namespace {
// The header line of a GCG entry: "name  Length: n  Type: N  Check: n ..".
// A residue line may hold ".." too (gaps), so in a file of several entries
// only a line that ends with ".." and carries "Check:" or "Length:" opens
// an entry.
bool IsHeaderLine(std::string_view t) {
  t = Trim(t);
  return t.size() >= 2 && t.substr(t.size() - 2) == ".." &&
         (t.find("Check:") != npos || t.find("Length:") != npos);
}
// GCG 9 puts a line naming the kind of file ("!!NA_SEQUENCE 1.0") before
// each entry.
bool IsKindLine(std::string_view t) { return Trim(t).substr(0, 2) == "!!"; }
// A residue line begins with its position number.
bool IsNumberedLine(std::string_view t) {
  const std::string_view w = FirstWord(Trim(t));
  return !w.empty() && w.find_first_not_of("0123456789") == npos;
}

// One entry: lines [from, to) of the text, its header line at h. The name
// is the first word of the header line; an older header that begins with
// "Length:" leaves the name to the first word of the entry's first line
// (not the GCG 9 kind line, which names no sequence).
void ReadEntry(const Lines &lines, std::size_t from, std::size_t h, std::size_t to, Records &r) {
  static const std::string kSrc = "ReadGCGStr";
  std::string name(FirstWord(Trim(lines[h])));
  if (name.empty() || name.back() == ':') {
    name.clear();
    for (std::size_t i = from; i < h; ++i) {
      if (IsBlank(lines[i]) || IsKindLine(lines[i])) continue;
      const std::string_view first = lines[i];
      const std::size_t b = first.find(' ');
      if (b != npos) name.assign(first.substr(0, b));
      break;
    }
  }
  std::string s;
  for (std::size_t i = h + 1; i < to; ++i) {
    const std::string_view t = Trim(lines[i]);
    const std::size_t k = FindBlank(t);
    AppendNoBlanks(s, k == npos ? t : t.substr(k + 1));
  }
  if (s.empty())
    Fail(kSrc, "No residues follow the header line of " + (name.empty() ? std::string("the entry") : name) + ".");
  UpperInPlace(s);
  r.Add(std::move(name), std::move(s));
}
} // namespace

void ReadGCGStr(std::string &sText, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                std::int32_t &lNumSeq, std::int32_t &lSeqLen) {
  static const std::string kSrc = "ReadGCGStr";
  const Lines lines = SplitLines(sText);
  std::size_t i = 0;
  while (i < lines.size() && IsBlank(lines[i])) ++i;
  if (i == lines.size()) Fail(kSrc, "The file is empty.");
  const std::size_t first = i;
  while (i < lines.size() && lines[i].find("..") == npos) ++i;
  if (i == lines.size()) Fail(kSrc, "No line holds \"..\", which ends the header of a GCG file.");

  // Several entries in one file (EMBOSS writes a multi-sequence set so):
  // every header line after the first opens one more entry, which begins
  // after the residue lines of the one before.
  std::vector<std::size_t> heads{i};
  for (std::size_t k = i + 1; k < lines.size(); ++k)
    if (IsHeaderLine(lines[k])) heads.push_back(k);
  Records r;
  std::size_t from = first;
  for (std::size_t e = 0; e < heads.size(); ++e) {
    std::size_t to = lines.size();
    if (e + 1 < heads.size()) {
      // The next entry's own lines (its kind line, title) stand between the
      // last residue line of this one and the next header line.
      to = heads[e] + 1;
      for (std::size_t k = heads[e] + 1; k < heads[e + 1]; ++k)
        if (IsNumberedLine(lines[k])) to = k + 1;
    }
    ReadEntry(lines, from, heads[e], to, r);
    from = to;
  }
  r.Commit(sSeq, sSeqName, lNumSeq, lSeqLen);
}

void ReadMSFStr(std::string &sText, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                std::int32_t &lNumSeq, std::int32_t &lSeqLen) {
  static const std::string kSrc = "ReadMSFStr";
  const Lines lines = SplitLines(sText);
  std::size_t i = 0;
  // The names of the header's "Name: " lines.
  std::vector<std::string_view> headNames;
  for (; i < lines.size() && Trim(lines[i]) != "//"; ++i) {
    const std::string_view t = Trim(lines[i]);
    if (t.substr(0, 5) == "Name:") headNames.push_back(FirstWord(Trim(t.substr(5))));
  }
  if (i == lines.size()) Fail(kSrc, "No \"//\" line ends the header of the MSF file.");
  ++i;
  // Blank lines and position rulers before the first block.
  for (; i < lines.size(); ++i) {
    const std::string_view t = Trim(lines[i]);
    if (t.empty()) continue;
    if (IsRuler(t, headNames)) continue;
    break;
  }
  std::vector<std::string> raw, names;
  std::size_t j = 0, count = 0;
  bool bFirst = true;
  for (; i < lines.size(); ++i) {
    const std::string_view t = Trim(lines[i]);
    const bool bSeqLine = !t.empty() && !IsRuler(t, headNames);
    if (!bSeqLine) {
      if (bFirst) count = j;
      bFirst = false;
      j = 0;
      continue;
    }
    const std::size_t b = FindBlank(t);
    if (bFirst) {
      if (b == npos)
        Fail(kSrc, "Line " + std::to_string(i + 1) + " " + Quote(t) +
                       " has no blank between the sequence name and the residues.");
      names.emplace_back(t.substr(0, b));
    }
    if (j >= raw.size()) raw.resize(j + 1);
    AppendNoBlanks(raw[j], b == npos ? t : t.substr(b + 1));
    ++j;
  }
  if (bFirst) count = j;
  if (count == 0) Fail(kSrc, "The file holds no sequence lines after \"//\".");
  Records r;
  for (std::size_t k = 0; k < count; ++k) {
    UpperInPlace(raw[k]);
    r.Add(std::move(names[k]), std::move(raw[k]));
  }
  for (std::size_t k = 1; k < count; ++k)
    if (r.seq[k].size() != r.seq[0].size())
      Fail(kSrc, "Sequence " + r.name[k] + " has " + std::to_string(r.seq[k].size()) + " sites, " + r.name[0] +
                     " has " + std::to_string(r.seq[0].size()) +
                     ": a block misses a line or the file is truncated.");
  r.Commit(sSeq, sSeqName, lNumSeq, lSeqLen);
}

} // namespace ReadSeq
