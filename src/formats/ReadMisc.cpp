#include "formats/ReadMisc.h"

#include "formats/ReadText.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"

#include <algorithm>

namespace ReadSeq {

using namespace ReadText;

namespace {
constexpr auto npos = std::string::npos;

// The simpler break rule of the marker-driven readers: with a CR in the
// text CR is the break and every LF goes; otherwise LF.
char SimpleBreak(std::string &s) {
  if (s.find('\r') == npos) return '\n';
  s.erase(std::remove(s.begin(), s.end(), '\n'), s.end());
  return '\r';
}

// A closing marker that starts within the last 20 characters ends the
// reading.
bool AtEnd(std::size_t markerPos, std::size_t textLen) { return markerPos + 1 + 20 > textLen; }

void CleanAll(Records &r) {
  for (auto &s : r.seq) {
    s = SeqChars(s);
    UpperInPlace(s);
  }
  for (auto &n : r.name) n = NoBlanks(n);
}

std::size_t NextLineStart(const std::string &s, std::size_t pos, char lb) {
  const std::size_t e = s.find(lb, pos);
  return e == npos ? s.size() : e + 1;
}

// ">P1;CCHU": a line that opens an entry of the NBRF/PIR layout, a
// two-character sequence type, ';' and the entry's code.
bool IsEntryLine(std::string_view l) { return l.size() >= 4 && l[0] == '>' && l[3] == ';'; }

bool HasEntryLines(std::string_view t) {
  for (std::string_view l : SplitLines(t))
    if (IsEntryLine(l)) return true;
  return false;
}

// The older layout that puts the name into the description line
// ("seqone - a description") and closes each entry with a line of its own
// beginning with '*'.
bool HasDashLayout(std::string_view t) {
  if (t.find(" - ") == npos) return false;
  for (std::string_view l : SplitLines(t))
    if (!l.empty() && l[0] == '*') return true;
  return false;
}

// The NBRF/PIR layout as EMBOSS and Biopython write it: ">P1;CCHU", a
// description line, residue lines ending with '*'. The name is the code
// after ';'; the residues run up to the '*' (or the next entry), position
// numbers and blanks dropped.
void ReadNBRFEntries(std::string_view t, Records &r) {
  const Lines lines = SplitLines(t);
  std::size_t i = 0;
  while (i < lines.size()) {
    if (!IsEntryLine(lines[i])) {
      ++i;
      continue;
    }
    const std::string_view code = Trim(lines[i].substr(4));
    const std::size_t b = FindBlank(code);
    std::string name(b == npos ? code : code.substr(0, b));
    i += 2; // the description line
    std::string res;
    bool bEnded = false;
    for (; i < lines.size() && !IsEntryLine(lines[i]); ++i) {
      if (bEnded) continue;
      std::string_view l = lines[i];
      if (const std::size_t star = l.find('*'); star != npos) {
        l = l.substr(0, star);
        bEnded = true;
      }
      res += SeqChars(l);
    }
    r.Add(std::move(name), std::move(res));
  }
}
} // namespace

void ReadIGStr(std::string &sText, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
               std::int32_t &lNumSeq, std::int32_t &lSeqLen) {
  static const std::string kSrc = "ReadIGStr";
  std::string lb = StrUtil::GetLineBreak(sText);
  if (lb.empty()) lb = "\n";
  Records r;
  std::size_t p = sText.find(';');
  while (p != npos) {
    const std::size_t e1 = sText.find(lb, p);
    if (e1 == npos) Fail(kSrc, "The comment line of entry " + std::to_string(r.size() + 1) + " ends the file.");
    const std::size_t nameStart = e1 + 1;
    const std::size_t e2 = sText.find(lb, nameStart);
    if (e2 == npos) Fail(kSrc, "The name line of entry " + std::to_string(r.size() + 1) + " ends the file.");
    const std::string name = sText.substr(nameStart, e2 - nameStart);
    const std::size_t resStart = e2 + 1;
    const std::size_t q = sText.find(';', resStart);
    std::size_t resEnd = sText.size();
    if (q != npos) {
      const std::size_t lbBefore = sText.rfind(lb, q);
      resEnd = (lbBefore == npos || lbBefore < resStart) ? resStart : lbBefore;
    }
    std::string s;
    for (std::size_t k = resStart; k < resEnd; ++k)
      if (sText[k] != ' ' && sText[k] != '\t' && sText[k] != '\r' && sText[k] != '\n') s.push_back(sText[k]);
    if (!s.empty() && (s.back() == '1' || s.back() == '2')) s.pop_back();
    UpperInPlace(s);
    r.Add(name, std::move(s));
    p = q;
  }
  if (r.size() == 0) Fail(kSrc, "The file holds no entry (a comment line beginning with ';').");
  r.Commit(sSeq, sSeqName, lNumSeq, lSeqLen);
}

void ReadStriderStr(std::string &sText, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                    std::int32_t &lNumSeq, std::int32_t &lSeqLen) {
  static const std::string kSrc = "ReadStriderStr";
  const char lb = SimpleBreak(sText);
  const std::string &t = sText;
  Records r;
  std::size_t pos = 0;
  for (;;) {
    // The "; ###" header line.
    while (pos < t.size() && t.compare(pos, 5, "; ###") != 0) pos = NextLineStart(t, pos, lb);
    if (pos >= t.size()) {
      if (r.size() == 0) Fail(kSrc, "The file holds no DNA Strider entry (a line beginning with \"; ###\").");
      break; // what follows the last entry is not another entry
    }
    pos = NextLineStart(t, pos, lb);
    while (pos < t.size() && t[pos] != ';') pos = NextLineStart(t, pos, lb);
    if (pos >= t.size()) Fail(kSrc, "An entry has no comment line naming its sequence.");
    const std::size_t e = t.find(lb, pos);
    std::vector<std::string> words;
    std::int32_t nw = 0;
    StrUtil::SplitOnChar(std::string_view(t).substr(pos, (e == npos ? t.size() : e) - pos), nw, words, " ");
    if (nw < 4)
      Fail(kSrc, "The comment line " + Quote(std::string_view(t).substr(pos, 60)) + " does not name a sequence.");
    const std::size_t next = NextLineStart(t, pos, lb);
    const std::size_t resStart = std::min(next + 1, t.size());
    const std::size_t close = t.find("//", resStart);
    if (close == npos) Fail(kSrc, "The entry of " + words[3] + " is not closed by \"//\".");
    r.Add(NameWithoutSeparator(words[3]), t.substr(resStart, close - resStart));
    if (AtEnd(close, t.size())) break;
    pos = close + 2;
  }
  CleanAll(r);
  r.Commit(sSeq, sSeqName, lNumSeq, lSeqLen);
}

void ReadPIRStr(std::string &sText, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                std::int32_t &lNumSeq, std::int32_t &lSeqLen) {
  static const std::string kSrc = "ReadPIRStr";
  const char lb = SimpleBreak(sText);
  const std::string &t = sText;
  Records r;
  std::size_t pos = 0;
  for (;;) {
    while (pos < t.size() && t.compare(pos, 5, "ENTRY") != 0) pos = NextLineStart(t, pos, lb);
    if (pos >= t.size()) {
      // Files named .pir are mostly in the NBRF/PIR layout (">P1;CCHU").
      if (r.size() == 0 && HasEntryLines(t)) {
        ReadNBRFStr(sText, sSeq, sSeqName, lNumSeq, lSeqLen);
        return;
      }
      if (r.size() == 0) Fail(kSrc, "The file holds no PIR entry (a line beginning with \"ENTRY\").");
      break;
    }
    const std::size_t e = std::min(t.find(lb, pos), t.size());
    const std::string_view line = std::string_view(t).substr(pos, e - pos);
    std::string name;
    if (line.size() >= 16) {
      const std::size_t b = line.find(' ', 16);
      name = NoBlanks(line.substr(15, (b == npos ? line.size() : b) - 15));
    }
    const std::size_t sq = t.find("SEQUENCE", pos);
    if (sq == npos) Fail(kSrc, "The entry " + name + " has no SEQUENCE section.");
    const std::size_t ruler = t.find("30", sq);
    if (ruler == npos) Fail(kSrc, "The SEQUENCE section of " + name + " has no position ruler.");
    const std::size_t close = t.find("///", ruler);
    if (close == npos) Fail(kSrc, "The entry " + name + " is not closed by \"///\".");
    r.Add(name, t.substr(ruler + 2, close - ruler - 2));
    if (AtEnd(close, t.size())) break;
    pos = close + 3;
  }
  CleanAll(r);
  r.Commit(sSeq, sSeqName, lNumSeq, lSeqLen);
}

void ReadFitchStr(std::string &sText, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                  std::int32_t &lNumSeq, std::int32_t &lSeqLen) {
  static const std::string kSrc = "ReadFitchStr";
  const Lines lines = SplitLines(sText);
  Records r;
  std::size_t i = 0;
  while (i < lines.size()) {
    while (i < lines.size() && IsBlank(lines[i])) ++i;
    if (i >= lines.size()) break;
    const std::string_view t = Trim(lines[i]);
    const std::size_t b = FindBlank(t);
    std::string name = NameWithoutSeparator(b == npos ? t : t.substr(0, b));
    std::string s;
    ++i;
    if (i < lines.size()) s.append(lines[i++]);
    while (i < lines.size() && (IsBlank(lines[i]) || IsBlankChar(lines[i][0]))) s.append(lines[i++]);
    r.Add(std::move(name), std::move(s));
  }
  if (r.size() == 0) Fail(kSrc, "The file is empty.");
  CleanAll(r);
  for (auto &s : r.seq) UpperInPlace(s);
  r.Commit(sSeq, sSeqName, lNumSeq, lSeqLen);
}

void ReadNBRFDashStr(std::string &sText, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                     std::int32_t &lNumSeq, std::int32_t &lSeqLen) {
  static const std::string kSrc = "ReadNBRFDashStr";
  if (sText.find(" - ") == npos) {
    ReadNBRFDLStr(sText, sSeq, sSeqName, lNumSeq, lSeqLen);
    return;
  }
  const char lb = SimpleBreak(sText);
  const std::string &t = sText;
  const std::string close = std::string(1, lb) + "*";
  Records r;
  std::size_t pos = 0;
  for (;;) {
    while (pos < t.size() && (IsBlank(std::string_view(t).substr(pos, std::min(t.find(lb, pos), t.size()) - pos)) ||
                              t[pos] != '>'))
      pos = NextLineStart(t, pos, lb);
    if (pos >= t.size()) {
      if (r.size() == 0) Fail(kSrc, "The file holds no NBRF entry (a line beginning with '>').");
      break;
    }
    pos = NextLineStart(t, pos, lb);
    while (pos < t.size() && IsBlank(std::string_view(t).substr(pos, std::min(t.find(lb, pos), t.size()) - pos)))
      pos = NextLineStart(t, pos, lb);
    if (pos >= t.size()) Fail(kSrc, "An entry has no description line.");
    const std::size_t e = std::min(t.find(lb, pos), t.size());
    const std::string_view desc = std::string_view(t).substr(pos, e - pos);
    const std::size_t dash = desc.find(" - ");
    const std::string name(dash == npos ? std::string_view() : desc.substr(0, dash));
    const std::size_t resStart = std::min(e + 1, t.size());
    const std::size_t star = t.find(close, resStart > 0 ? resStart - 1 : 0);
    if (star == npos) Fail(kSrc, "The entry " + name + " is not closed by a line beginning with '*'.");
    r.Add(name, star > resStart ? t.substr(resStart, star - resStart) : std::string());
    if (AtEnd(star, t.size())) break;
    pos = star + 2;
  }
  CleanAll(r);
  r.Commit(sSeq, sSeqName, lNumSeq, lSeqLen);
}

void ReadNBRFDLStr(std::string &sText, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                   std::int32_t &lNumSeq, std::int32_t &lSeqLen) {
  static const std::string kSrc = "ReadNBRFDLStr";
  std::string lb = StrUtil::GetLineBreak(sText);
  if (lb.empty()) lb = "\n";
  const std::string &t = sText;
  Records r;
  std::size_t d = t.find("DL");
  while (d != npos) {
    const std::size_t nameStart = std::min(d + 3, t.size());
    const std::size_t e = std::min(t.find(lb, nameStart), t.size());
    std::string name = NoBlanks(Trim(std::string_view(t).substr(nameStart, e - nameStart)));
    const std::size_t sum = t.find("sum.", e);
    if (sum == npos) Fail(kSrc, "The entry " + name + " has no line ending in \"sum.\" before its residues.");
    const std::size_t resStart = std::min(sum + 5, t.size());
    const std::size_t next = t.find("DL", resStart);
    std::size_t resEnd = t.size();
    if (next != npos) {
      const std::size_t lbBefore = t.rfind(lb, next);
      resEnd = (lbBefore == npos || lbBefore < resStart) ? resStart : lbBefore;
    }
    std::string s;
    for (std::size_t k = resStart; k < resEnd; ++k)
      if (t[k] != ' ' && t[k] != '\t' && t[k] != '\r' && t[k] != '\n') s.push_back(t[k]);
    if (!s.empty() && s.back() == '*') s.pop_back();
    r.Add(std::move(name), std::move(s));
    d = next;
  }
  if (r.size() == 0) Fail(kSrc, "The file holds no NBRF entry (a \">DL;\" line).");
  r.Commit(sSeq, sSeqName, lNumSeq, lSeqLen);
}

void ReadNBRFStr(std::string &sText, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                 std::int32_t &lNumSeq, std::int32_t &lSeqLen) {
  std::vector<std::string> seqs, names;
  std::int32_t n = 0, len = 0;
  if (HasDashLayout(sText)) {
    ReadNBRFDashStr(sText, seqs, names, n, len);
  } else if (HasEntryLines(sText)) {
    Records r;
    ReadNBRFEntries(sText, r);
    r.Commit(seqs, names, n, len);
  } else {
    ReadNBRFDLStr(sText, seqs, names, n, len);
  }
  for (auto &s : seqs) UpperInPlace(s);
  sSeq = std::move(seqs);
  sSeqName = std::move(names);
  lNumSeq = n;
  lSeqLen = len;
}

void ReadNBRFFile(const std::string &sPath, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                  std::int32_t &lNumSeq, std::int32_t &lSeqLen) {
  std::string sText = FileUtil::GetFileText(sPath);
  if (sText.empty()) Fail("ReadNBRFFile", "The file " + sPath + " is empty or can't be read.");
  ReadNBRFStr(sText, sSeq, sSeqName, lNumSeq, lSeqLen);
}

} // namespace ReadSeq
