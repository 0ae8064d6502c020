#include "formats/ReadEMBL.h"

#include "formats/ReadText.h"
#include "platform/Progress.h"
#include "platform/Ui.h"
#include "seqdata/SeqUtil.h"
#include "util/StrUtil.h"

namespace mEMBL {

using namespace ReadText;

namespace {
constexpr auto npos = std::string::npos;
const std::string kSrc = "ReadEMBLStr";

bool EndsWith(std::string_view s, std::string_view e) {
  return s.size() >= e.size() && s.substr(s.size() - e.size()) == e;
}

std::string RemoveAll(std::string s, std::initializer_list<std::string_view> words) {
  for (auto w : words) s = ReplaceAll(s, w, "");
  return s;
}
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
    std::string name(piece.substr(3, nEnd - 3));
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
    const std::string cdsText(piece.substr(std::min(c + sKey.size() + 1, piece.size())));
    std::vector<std::string_view> lines;
    for (std::size_t s = 0;;) {
      const std::size_t q = cdsText.find(lb, s);
      lines.push_back(std::string_view(cdsText).substr(s, (q == npos ? cdsText.size() : q) - s));
      if (q == npos) break;
      s = q + lb.size();
    }
    std::string loc(Trim(lines[0]));
    std::size_t li = 1;
    bool bComp = false;
    auto Continue = [&](std::string_view end) {
      while (!EndsWith(Trim(loc), end) && li < lines.size()) {
        const std::string_view l = lines[li++];
        if (l.size() > 21) loc.append(Trim(l.substr(21)));
      }
    };
    if (!loc.empty() && loc[0] == 'j' && loc.size() >= 6 && loc[5] == 'c') {
      bComp = true;
      Continue("))");
      loc = RemoveAll(loc, {"join", "complement", "(", ")"});
    } else if (!loc.empty() && loc[0] == 'j') {
      Continue(")");
      loc = RemoveAll(loc, {"join", "(", ")"});
    } else if (!loc.empty() && loc[0] == 'c') {
      bComp = true;
      Continue(")");
      loc = RemoveAll(loc, {"complement", "(", ")"});
    }
    loc = RemoveAll(loc, {"<", ">"});
    // Segments; a location that is not a list of a..b is passed over.
    std::string cds;
    bool bOk = !loc.empty();
    std::size_t s = 0;
    while (bOk && s <= loc.size()) {
      const std::size_t comma = std::min(loc.find(',', s), loc.size());
      const std::string_view seg = std::string_view(loc).substr(s, comma - s);
      s = comma + 1;
      const std::size_t dd = seg.find("..");
      const std::string_view a = dd == npos ? std::string_view() : Trim(seg.substr(0, dd));
      if (dd == npos || a.empty() || a[0] < '0' || a[0] > '9') {
        bOk = false;
        break;
      }
      const std::int64_t from = ValRound(a), to = ValRound(seg.substr(dd + 2));
      if (from < 1 || to < from || to > static_cast<std::int64_t>(sEntrySeq.size())) {
        bOk = false;
        break;
      }
      std::string part = sEntrySeq.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1));
      if (bComp) part = SeqUtil::GetRevComp(Upper(part));
      cds += part;
    }
    // The name: the last /gene= of the qualifier window.
    for (std::size_t k = li; k < lines.size() && k < li + 5; ++k) {
      const std::string_view l = lines[k];
      if (l.size() <= 21) continue;
      const std::string_view q = l.substr(21);
      if (q.substr(0, 6) == "/gene=" && q.size() >= 8) lastName = std::string(q.substr(7, q.size() - 8));
    }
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
    for (std::size_t k = 0; k < headers.size(); ++k)
      ExtractCDS(headers[k], seqs[k], "FT   CDS", lb, r.seq, r.name, nCDS, total, progress);
  }
  r.Commit(sSeq, sSeqName, lNumSeq, lSeqLen);
}

} // namespace mEMBL
