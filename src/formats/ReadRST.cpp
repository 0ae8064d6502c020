#include "formats/ReadRST.h"

#include "formats/ReadText.h"
#include "seqdata/SeqData.h"

namespace SeqUtilDepend {

using namespace ReadText;

namespace {
constexpr auto npos = std::string_view::npos;

struct Landmarks {
  std::size_t branch = 0, list = 0;
};

// Branch line and list header from the anchor on.
Landmarks FindList(const Lines &lines, std::size_t anchor, const std::string &src) {
  Landmarks m;
  std::size_t i = anchor + 1;
  while (i < lines.size() && lines[i].find("..") == npos) ++i;
  if (i >= lines.size()) Fail(src, "The report has no line listing the branches (\"4..5  5..1 ...\").");
  m.branch = i;
  while (i < lines.size() && Upper(lines[i].substr(0, 4)) != "LIST") ++i;
  if (i >= lines.size()) Fail(src, "The report has no list of sequences (a line beginning with \"List\").");
  m.list = i;
  return m;
}

std::vector<std::string> PairLabels(std::string_view line) {
  std::vector<std::string> out;
  std::size_t p = 0;
  while (p < line.size()) {
    while (p < line.size() && IsBlankChar(line[p])) ++p;
    const std::size_t q = p;
    while (p < line.size() && !IsBlankChar(line[p])) ++p;
    if (p > q) out.emplace_back(line.substr(q, p - q));
  }
  return out;
}

void CommitPairs(std::vector<std::string> pairs) {
  lNumSeqPair = static_cast<std::int32_t>(pairs.size());
  sSeqPair = std::move(pairs);
}
} // namespace

void ReadRSTSeq(std::string &sText, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                std::int32_t &lNumSeq, std::int32_t &lSeqLen) {
  static const std::string kSrc = "ReadRSTSeq";
  const Lines lines = SplitLines(sText);
  std::size_t a = 0;
  while (a < lines.size() && (lines[a].empty() || lines[a][0] != '(')) ++a;
  if (a >= lines.size()) Fail(kSrc, "The report holds no tree (a line beginning with '(').");
  const Landmarks m = FindList(lines, a, kSrc);
  std::size_t c = m.list + 1;
  while (c < lines.size() && IsBlank(lines[c])) ++c;
  if (c >= lines.size()) Fail(kSrc, "The list of sequences has no line with their number and length.");
  const std::string_view counts = Trim(lines[c]);
  const std::size_t cb = FindBlank(counts);
  const std::int64_t n = cb == npos ? 0 : ValRound(counts.substr(0, cb));
  const std::int64_t L = cb == npos ? 0 : ValRound(counts.substr(cb + 1));
  if (n < 1 || L < 0) Fail(kSrc, "The line " + Quote(counts) + " does not give the number of sequences and their length.");
  if (c + 2 + static_cast<std::size_t>(n) > lines.size())
    Fail(kSrc, "The report ends before its " + std::to_string(n) + " sequences are listed.");
  Records r;
  for (std::size_t k = 0; k < static_cast<std::size_t>(n); ++k) {
    const std::string_view l = Trim(lines[c + 2 + k]);
    const std::size_t h = l.find('#');
    const std::size_t b = FindBlank(l, h == npos ? 0 : h);
    if (b == npos) Fail(kSrc, "The sequence line " + Quote(l) + " has no blank between name and residues.");
    std::string s = NoBlanks(l.substr(b));
    for (char &ch : s)
      if (ch == 'T') ch = 'U';
    r.Add(std::string(l.substr(0, b)), std::move(s));
  }
  std::vector<std::string> pairs = PairLabels(lines[m.branch]);
  r.Commit(sSeq, sSeqName, lNumSeq, lSeqLen);
  lSeqLen = static_cast<std::int32_t>(L);
  CommitPairs(std::move(pairs));
}

bool HasCountedRSTList(std::string_view sText) {
  const Lines lines = SplitLines(sText);
  std::size_t i = 0;
  while (i < lines.size() && (lines[i].empty() || lines[i][0] != '(')) ++i;
  while (i < lines.size() && lines[i].find("..") == npos) ++i;
  while (i < lines.size() && Upper(lines[i].substr(0, 4)) != "LIST") ++i;
  if (i >= lines.size()) return false;
  ++i;
  while (i < lines.size() && IsBlank(lines[i])) ++i;
  if (i >= lines.size()) return false;
  const std::vector<std::string> words = PairLabels(lines[i]);
  if (words.size() != 2) return false;
  for (const std::string &w : words)
    if (w.find_first_not_of("0123456789") != std::string::npos) return false;
  return true;
}

void ReadRSTSeqToEnd(std::string &sText, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                     std::int32_t &lNumSeq, std::int32_t &lSeqLen) {
  static const std::string kSrc = "ReadRSTSeqToEnd";
  const Lines lines = SplitLines(sText);
  std::size_t a = 0;
  while (a < lines.size() && lines[a].find("Branch length") == npos) ++a;
  if (a >= lines.size()) Fail(kSrc, "The report has no \"Branch length\" line.");
  const Landmarks m = FindList(lines, a, kSrc);
  std::size_t i = m.list + 1;
  while (i < lines.size() && Trim(lines[i]).size() < 2) ++i;
  Records r;
  for (; i < lines.size(); ++i) {
    const std::string_view l = Trim(lines[i]);
    if (l.empty()) break;
    const std::size_t h = l.find('#');
    const std::size_t b = FindBlank(l, h == npos ? 0 : h);
    if (b == npos) break;
    r.Add(NoBlanks(l.substr(0, b)), NoBlanks(l.substr(b)));
  }
  if (r.size() == 0) Fail(kSrc, "The list of sequences is empty.");
  std::vector<std::string> pairs = PairLabels(lines[m.branch]);
  r.Commit(sSeq, sSeqName, lNumSeq, lSeqLen);
  CommitPairs(std::move(pairs));
}

} // namespace SeqUtilDepend
