#include "formats/ReadPAML.h"

#include "formats/ReadText.h"
#include "platform/Ui.h"

#include <algorithm>

namespace ReadSeq {

using namespace ReadText;

namespace {
constexpr auto npos = std::string_view::npos;
const std::string kSrc = "ReadPAMLStr";
bool IsNumberLine(std::string_view l) { return Val(l) != 0; }

// Residues without blanks and digits: PAML's own examples number their
// residue lines at the end ("...CATTACTATT      60"), and PAML skips
// digits among the residues.
void AppendResidues(std::string &dst, std::string_view src) {
  const std::size_t old = dst.size();
  AppendNoBlanks(dst, src);
  dst.erase(std::remove_if(dst.begin() + static_cast<std::ptrdiff_t>(old), dst.end(),
                           [](char c) { return c >= '0' && c <= '9'; }),
            dst.end());
}
} // namespace

void ReadPAMLStr(std::string &sText, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                 std::int32_t &lNumSeq, std::int32_t &lSeqLen) {
  const Lines lines = SplitTrimmedNonEmpty(sText);
  if (lines.empty()) Fail(kSrc, "The file is empty.");
  std::vector<std::string_view> words;
  {
    const std::string_view h = lines[0];
    std::size_t p = 0;
    while (p < h.size()) {
      while (p < h.size() && IsBlankChar(h[p])) ++p;
      const std::size_t q = p;
      while (p < h.size() && !IsBlankChar(h[p])) ++p;
      if (p > q) words.push_back(h.substr(q, p - q));
    }
  }
  const std::int64_t nDecl = words.size() >= 2 ? ValRound(words[0]) : 0;
  const std::int64_t lDecl = words.size() >= 2 ? ValRound(words[1]) : 0;
  if (nDecl < 1 || lDecl < 1)
    Fail(kSrc, "The first line " + Quote(lines[0]) + " does not give the number of sequences and their length.");
  if (static_cast<std::size_t>(nDecl) > lines.size() - 1)
    Fail(kSrc, "The first line declares " + std::to_string(nDecl) + " sequences but the file has only " +
                   std::to_string(lines.size() - 1) + " more lines.");
  const std::size_t n = static_cast<std::size_t>(nDecl), L = static_cast<std::size_t>(lDecl);
  std::vector<std::string> names(n), seqs(n);
  std::size_t i = 1;
  auto Next = [&](std::size_t j) -> std::string_view {
    if (i >= lines.size())
      Fail(kSrc, "The file ends before sequence " + std::to_string(j + 1) + " (" + names[j] + ") reaches its " +
                     std::to_string(L) + " sites.");
    return lines[i++];
  };

  if (words.size() == 2) {
    if (FindBlank(lines[1]) != npos) {
      for (std::size_t k = 0; k < n; ++k) {
        const std::string_view l = Next(k);
        const std::size_t b = FindBlank(l);
        if (b == npos) Fail(kSrc, "Line " + Quote(l) + " has no blank between the name and the residues.");
        names[k] = std::string(l.substr(0, b));
        AppendResidues(seqs[k], l.substr(b + 1));
        while (seqs[k].size() < L) AppendResidues(seqs[k], Next(k));
      }
    } else {
      for (std::size_t k = 0; k < n; ++k) {
        names[k] = std::string(Next(k));
        while (seqs[k].size() < L) {
          const std::string_view l = Next(k);
          if (!IsNumberLine(l)) AppendResidues(seqs[k], l);
        }
      }
    }
  } else {
    const std::string letter = Upper(words[2]);
    if (letter == "S") {
      for (std::size_t j = 0; j < n; ++j) {
        names[j] = std::string(Next(j));
        while (seqs[j].size() < L) {
          const std::string_view l = Next(j);
          if (!IsNumberLine(l)) AppendResidues(seqs[j], l);
        }
        if (seqs[j].size() > L)
          Fail(kSrc, "Error in reading sequence " + std::to_string(j) + ": length incorrect!");
      }
    } else if (letter == "I") {
      for (std::size_t j = 0; j < n; ++j) names[j] = std::string(Next(j));
      std::size_t k = 0;
      for (; i < lines.size(); ++i) {
        if (IsNumberLine(lines[i])) continue;
        AppendResidues(seqs[k], lines[i]);
        if (++k == n) k = 0;
      }
    } else {
      Fail(kSrc, "PAML format with Option G is not supported");
    }
  }

  for (auto &s : seqs) UpperInPlace(s);
  for (auto &nm : names) nm = NoBlanks(nm);
  if (seqs[0].size() > L) Ui::MsgBox("Error in reading sequence 0: length incorrect!", Ui::vbOKOnly, "Error!");
  for (std::size_t j = 0; j < n; ++j)
    if (seqs[j].size() < L)
      Fail(kSrc, "Error in reading sequence " + std::to_string(j) + ": length incorrect! " + names[j] + " has " +
                     std::to_string(seqs[j].size()) + " sites, the first line declares " + std::to_string(L) + ".");
  Records r;
  r.seq = std::move(seqs);
  r.name = std::move(names);
  r.Commit(sSeq, sSeqName, lNumSeq, lSeqLen);
  lSeqLen = static_cast<std::int32_t>(L);
}

} // namespace ReadSeq
