#include "formats/ReadGCG.h"

#include "formats/ReadText.h"

namespace ReadSeq {

using namespace ReadText;

namespace {
constexpr auto npos = std::string_view::npos;

std::string_view FirstWord(std::string_view t) {
  const std::size_t b = FindBlank(t);
  return b == npos ? t : t.substr(0, b);
}
std::string_view LastWord(std::string_view t) {
  std::size_t b = t.size();
  while (b > 0 && !IsBlankChar(t[b - 1])) --b;
  return t.substr(b);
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
// A line that is nothing but a number.
bool IsBareNumber(std::string_view t) { return IsNumber(t); }
} // namespace

void ReadGCGStr(std::string &sText, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                std::int32_t &lNumSeq, std::int32_t &lSeqLen) {
  static const std::string kSrc = "ReadGCGStr";
  const Lines lines = SplitLines(sText);
  std::size_t i = 0;
  while (i < lines.size() && IsBlank(lines[i])) ++i;
  if (i == lines.size()) Fail(kSrc, "The file is empty.");
  const std::string_view first = lines[i];
  const std::size_t b = first.find(' ');
  std::string name(b == npos ? std::string_view() : first.substr(0, b));
  while (i < lines.size() && lines[i].find("..") == npos) ++i;
  if (i == lines.size()) Fail(kSrc, "No line holds \"..\", which ends the header of a GCG file.");
  std::string s;
  for (++i; i < lines.size(); ++i) {
    const std::string_view t = Trim(lines[i]);
    const std::size_t k = FindBlank(t);
    AppendNoBlanks(s, k == npos ? t : t.substr(k + 1));
  }
  if (s.empty()) Fail(kSrc, "No residues follow the \"..\" line.");
  UpperInPlace(s);
  Records r;
  r.Add(std::move(name), std::move(s));
  r.Commit(sSeq, sSeqName, lNumSeq, lSeqLen);
}

void ReadMSFStr(std::string &sText, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                std::int32_t &lNumSeq, std::int32_t &lSeqLen) {
  static const std::string kSrc = "ReadMSFStr";
  const Lines lines = SplitLines(sText);
  std::size_t i = 0;
  while (i < lines.size() && Trim(lines[i]) != "//") ++i;
  if (i == lines.size()) Fail(kSrc, "No \"//\" line ends the header of the MSF file.");
  ++i;
  // Blank lines and position rulers before the first block.
  for (; i < lines.size(); ++i) {
    const std::string_view t = Trim(lines[i]);
    if (t.empty()) continue;
    const std::string_view f = FirstWord(t), l = LastWord(t);
    if (f.back() == '1' && l.back() == '0') continue;
    break;
  }
  std::vector<std::string> raw, names;
  std::size_t j = 0, count = 0;
  bool bFirst = true;
  for (; i < lines.size(); ++i) {
    const std::string_view t = Trim(lines[i]);
    const bool bSeqLine =
        !t.empty() && !(IsNumber(FirstWord(t)) && IsNumber(LastWord(t))) && !IsBareNumber(t);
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
