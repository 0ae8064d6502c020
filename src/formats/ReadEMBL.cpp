#include "formats/ReadEMBL.h"

#include "formats/ReadText.h"
#include "platform/Progress.h"
#include "platform/Ui.h"
#include "seqdata/SeqUtil.h"
#include "util/StrUtil.h"

#include <algorithm>

namespace mEMBL {

using namespace ReadText;

namespace {
constexpr auto npos = std::string::npos;
const std::string kSrc = "ReadEMBLStr";

} // namespace

void SplitEMBLRecords(std::string &sText, const std::string &sBreak, std::vector<std::string> &sHeader,
                      std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName, std::int32_t &lNumSeq) {
  const std::string lb = sBreak.empty() ? std::string("\n") : sBreak;
  std::size_t start = sText.find_first_not_of(" \t\r\n");
  if (start == npos || sText.compare(start, 2, "ID") != 0) Fail(kSrc, "The file does not begin with an ID line.");
  start += 2;
  const std::string sep = lb + "ID";
  std::vector<std::string> headers, seqs, names;
  const std::string_view t(sText);
  while (start != npos) {
    const std::size_t next = t.find(sep, start);
    const std::string_view piece = t.substr(start, (next == npos ? t.size() : next) - start);
    start = next == npos ? npos : next + sep.size();

    if (piece.size() < 4) Fail(kSrc, "An ID line names no entry.");
    const std::size_t nb = piece.find(' ', 3), nl = piece.find(lb, 3);
    const std::size_t nEnd = std::min(nb, nl);
    if (nEnd == npos) Fail(kSrc, "The ID line " + Quote(piece) + " is not ended.");
    std::string name = NameWithoutSeparator(piece.substr(3, nEnd - 3));
    const std::size_t sq = piece.find(lb + "SQ");
    if (sq == npos) Fail(kSrc, "The entry " + name + " has no SQ line before its sequence.");
    const std::size_t sqEnd = piece.find(lb, sq + lb.size());
    std::string_view seqText = sqEnd == npos ? std::string_view() : piece.substr(sqEnd + lb.size());
    const std::size_t last = seqText.rfind(lb);
    if (last != npos) seqText = seqText.substr(0, last);
    headers.emplace_back(piece.substr(0, sq));
    seqs.push_back(SeqChars(seqText));
    names.push_back(std::move(name));
  }
  sHeader = std::move(headers);
  sSeq = std::move(seqs);
  sSeqName = std::move(names);
  lNumSeq = static_cast<std::int32_t>(sSeq.size());
}

namespace {
// A feature location evaluated on the entry's sequence: a..b (partial-end
// marks < and > ignored), a single base, complement(...), join(...) and
// order(...) nested in any way. A complemented part is reverse-complemented
// as a whole (upper case, U for the complement of A), so
// complement(join(a..b,c..d)) gives the complement of d..c then of b..a,
// as the feature table means it. False for what can't be read here: a
// reference into another entry, a bound outside the sequence.
class LocationReader {
public:
  LocationReader(std::string_view loc, const std::string &seq) : s_(loc), seq_(seq) {}
  bool Read(std::string &out) {
    if (!Part(out)) return false;
    return p_ == s_.size();
  }

private:
  bool Eat(std::string_view w) {
    if (s_.substr(p_, w.size()) != w) return false;
    p_ += w.size();
    return true;
  }
  bool Number(std::int64_t &v) {
    while (p_ < s_.size() && (s_[p_] == '<' || s_[p_] == '>')) ++p_;
    const std::size_t q = p_;
    v = 0;
    while (p_ < s_.size() && s_[p_] >= '0' && s_[p_] <= '9' && p_ - q < 12) v = v * 10 + (s_[p_++] - '0');
    return p_ > q;
  }
  bool Part(std::string &out) {
    if (Eat("complement(")) {
      std::string in;
      if (!Part(in) || !Eat(")")) return false;
      out += SeqUtil::GetRevComp(Upper(in));
      return true;
    }
    if (Eat("join(") || Eat("order(")) {
      do {
        if (!Part(out)) return false;
      } while (Eat(","));
      return Eat(")");
    }
    std::int64_t from = 0, to = 0;
    if (!Number(from)) return false;
    to = from;
    if (Eat("..") && !Number(to)) return false;
    if (from < 1 || to < from || to > static_cast<std::int64_t>(seq_.size())) return false;
    out += seq_.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1));
    return true;
  }
  std::string_view s_;
  const std::string &seq_;
  std::size_t p_ = 0;
};

std::vector<std::string_view> SplitAt(std::string_view t, const std::string &lb) {
  std::vector<std::string_view> lines;
  for (std::size_t s = 0;;) {
    const std::size_t q = t.find(lb, s);
    lines.push_back(t.substr(s, (q == npos ? t.size() : q) - s));
    if (q == npos) break;
    s = q + lb.size();
  }
  return lines;
}

// The location of a feature whose key line is lines[0] (the text after the
// key): it runs on over further FT lines, from column 22, until its
// parentheses close. li becomes the index of the first qualifier line.
std::string GatherLocation(const std::vector<std::string_view> &lines, std::size_t &li) {
  std::string loc(Trim(lines[0]));
  li = 1;
  auto Open = [&] {
    int depth = 0;
    for (char c : loc) depth += c == '(' ? 1 : c == ')' ? -1 : 0;
    return depth > 0;
  };
  while (Open() && li < lines.size()) {
    const std::string_view l = lines[li++];
    if (l.size() > 21) loc.append(Trim(l.substr(21)));
  }
  loc.erase(std::remove(loc.begin(), loc.end(), ' '), loc.end());
  return loc;
}

// The value of a qualifier line ("/gene=\"abc\"" from column 22), "" when
// the line is another one.
std::string QualifierValue(std::string_view line, std::string_view key) {
  if (line.size() <= 21) return {};
  const std::string_view q = Trim(line.substr(21));
  if (q.substr(0, key.size()) != key) return {};
  std::string_view v = q.substr(key.size());
  if (!v.empty() && v.front() == '"') v.remove_prefix(1);
  if (!v.empty() && v.back() == '"') v.remove_suffix(1);
  return std::string(v);
}

// An entry without gene features: each CDS feature by itself, named by its
// /gene=, else /locus_tag=, else /protein_id= qualifier, else by the entry
// and the feature's number.
void ExtractCDSFeatures(const std::string &sHeader, const std::string &sEntrySeq, const std::string &sEntryName,
                        const std::string &lb, Records &r) {
  const std::string key = "FT   CDS ";
  std::size_t c = sHeader.find(key), k = 0;
  while (c != npos) {
    const std::size_t next = sHeader.find(key, c + key.size());
    const std::string_view feature =
        std::string_view(sHeader).substr(c + key.size(), (next == npos ? sHeader.size() : next) - c - key.size());
    c = next;
    ++k;
    const std::vector<std::string_view> lines = SplitAt(feature, lb);
    std::size_t li = 0;
    const std::string loc = GatherLocation(lines, li);
    std::string gene, tag, protein;
    for (std::size_t i = li; i < lines.size(); ++i) {
      const std::string_view l = lines[i];
      // The next feature key ends this feature's qualifiers.
      if (l.size() < 6 || l.substr(0, 5) != "FT   " || l[5] != ' ') break;
      if (std::string v = QualifierValue(l, "/gene="); !v.empty()) gene = v;
      if (std::string v = QualifierValue(l, "/locus_tag="); !v.empty()) tag = v;
      if (std::string v = QualifierValue(l, "/protein_id="); !v.empty()) protein = v;
    }
    std::string cds;
    if (!LocationReader(loc, sEntrySeq).Read(cds)) continue;
    std::string name = !gene.empty() ? gene : !tag.empty() ? tag : !protein.empty() ? protein
                                                              : sEntryName + "_CDS" + std::to_string(k);
    r.Add(std::move(name), std::move(cds));
  }
}
} // namespace

void ExtractCDS(const std::string &sHeader, const std::string &sEntrySeq, const std::string &sKey,
                const std::string &sBreak, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                std::int32_t &lNumSeq, std::int64_t &lTotalLen, Progress &progress) {
  const std::string lb = sBreak.empty() ? std::string("\n") : sBreak;
  const std::string geneKey = "FT   gene";
  const std::size_t org = sHeader.find("/organism=");
  const std::size_t g = sHeader.find(geneKey, org == npos ? 0 : org);
  if (g == npos) return;
  std::vector<std::string_view> genes;
  {
    const std::string_view rest = std::string_view(sHeader).substr(g + geneKey.size());
    std::size_t s = 0;
    for (;;) {
      const std::size_t q = rest.find(geneKey, s);
      genes.push_back(rest.substr(s, (q == npos ? rest.size() : q) - s));
      if (q == npos) break;
      s = q + geneKey.size();
    }
  }
  progress.SetRange(0, static_cast<std::int64_t>(genes.size()) - 1);
  std::string lastName;
  for (std::size_t gi = 0; gi < genes.size(); ++gi) {
    const std::string_view piece = genes[gi];
    const std::size_t c = piece.find(sKey);
    if (c == npos) continue;
    const std::vector<std::string_view> lines = SplitAt(piece.substr(std::min(c + sKey.size() + 1, piece.size())), lb);
    std::size_t li = 0;
    const std::string loc = GatherLocation(lines, li);
    std::string cds;
    const bool bOk = LocationReader(loc, sEntrySeq).Read(cds);
    // The name: the last /gene= of the qualifier window.
    for (std::size_t k = li; k < lines.size() && k < li + 5; ++k)
      if (std::string v = QualifierValue(lines[k], "/gene="); !v.empty()) lastName = v;
    progress.SetValue(static_cast<std::int64_t>(gi));
    if (!bOk) continue;
    lTotalLen += static_cast<std::int64_t>(cds.size());
    sSeq.push_back(std::move(cds));
    sSeqName.push_back(lastName);
    ++lNumSeq;
  }
  progress.SetValue(0);
}

void ReadEMBLStr(std::string &sText, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                 std::int32_t &lNumSeq, std::int32_t &lSeqLen, Progress &progress) {
  const std::string lb = StrUtil::GetLineBreak(sText);
  bool bCDS = false;
  if (sText.find("FT   CDS") != npos) {
    const auto ans = Ui::InputBox("You may extract coding sequences (CDSs) only or the whole sequence. Enter 1 for "
                                  "CDS and 2 for whole sequence.",
                                  "Input", "1");
    bCDS = ans && Val(*ans) == 1;
  }
  std::vector<std::string> headers, seqs, names;
  std::int32_t n = 0;
  SplitEMBLRecords(sText, lb, headers, seqs, names, n);
  sText.clear();
  Records r;
  if (!bCDS) {
    r.seq = std::move(seqs);
    r.name = std::move(names);
  } else {
    std::int32_t nCDS = 0;
    std::int64_t total = 0;
    for (std::size_t k = 0; k < headers.size(); ++k) {
      if (headers[k].find("FT   gene") != npos)
        ExtractCDS(headers[k], seqs[k], "FT   CDS", lb, r.seq, r.name, nCDS, total, progress);
      else
        ExtractCDSFeatures(headers[k], seqs[k], names[k], lb, r);
    }
    if (r.size() == 0) {
      // No coding sequence could be read: the whole entries rather than
      // nothing.
      Ui::MsgBox("No coding sequence could be read from the feature tables. The whole sequences are read instead.",
                 Ui::vbInformation, "EMBL");
      r.seq = std::move(seqs);
      r.name = std::move(names);
    }
  }
  r.Commit(sSeq, sSeqName, lNumSeq, lSeqLen);
}

} // namespace mEMBL
