#include "formats/ReadClustal.h"

#include "formats/ReadText.h"

namespace ReadSeq {

using namespace ReadText;

namespace {

// The conservation line under a block: only '*', ':', '.' and blanks, in
// any block, indented or not ("  .:**  *" begins with '.' as often as with
// '*'). No sequence line looks so: it begins with a name.
bool IsConservationLine(std::string_view line) {
  return line.find_first_not_of(" \t*:.") == std::string_view::npos;
}

} // namespace

void ReadClustalStr(std::string &sText, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                    std::int32_t &lNumSeq, std::int32_t &lSeqLen) {
  static const std::string kSrc = "ReadClustalStr";
  const Lines lines = SplitLines(sText);
  std::size_t i = 1;
  while (i < lines.size() && IsBlank(lines[i])) ++i;

  std::vector<std::string> raw, names;
  std::size_t j = 0, count = 0;
  bool bFirst = true;
  for (; i < lines.size(); ++i) {
    const std::string_view line = Trim(lines[i]);
    const bool bSeqLine = !line.empty() && !IsConservationLine(line);
    if (!bSeqLine) {
      // Blank and conservation lines close a block.
      if (count == 0) count = j;
      bFirst = false;
      j = 0;
      continue;
    }
    const std::size_t b = FindBlank(line);
    std::string_view residues;
    if (bFirst) {
      if (b == std::string_view::npos)
        Fail(kSrc, "Line " + std::to_string(i + 1) + " " + Quote(line) +
                       " has no blank between the sequence name and the residues.");
      names.emplace_back(line.substr(0, b));
      residues = line.substr(b + 1);
    } else {
      residues = b == std::string_view::npos ? line : line.substr(b + 1);
    }
    if (j >= raw.size()) raw.resize(j + 1);
    raw[j].append(residues);
    ++j;
  }
  if (count == 0) count = j;
  if (count == 0) Fail(kSrc, "The file holds no sequence lines.");
  if (names.size() < count) Fail(kSrc, "The first block holds no named sequence lines.");

  Records r;
  for (std::size_t k = 0; k < count; ++k) {
    std::string s = SeqChars(raw[k]);
    UpperInPlace(s);
    r.Add(std::move(names[k]), std::move(s));
  }
  for (std::size_t k = 1; k < count; ++k)
    if (r.seq[k].size() != r.seq[0].size())
      Fail(kSrc, "Sequence " + r.name[k] + " has " + std::to_string(r.seq[k].size()) + " sites, " + r.name[0] +
                     " has " + std::to_string(r.seq[0].size()) +
                     ": a block misses a line or the file is truncated.");
  r.Commit(sSeq, sSeqName, lNumSeq, lSeqLen);
}

} // namespace ReadSeq
