#include "genbank/GBTables.h"

#include "genbank/GBRead.h"
#include "genbank/GBRecord.h"
#include "platform/Progress.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <vector>

namespace mGB {

namespace {

constexpr const char *kCRLF = "\r\n";

std::string Trim(const std::string &s) {
  const std::size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

void ReplaceAll(std::string &s, const std::string &a, const std::string &b) {
  for (std::size_t p = s.find(a); p != std::string::npos; p = s.find(a, p + b.size())) s.replace(p, a.size(), b);
}

std::string Blanks(std::string s, char c = '_') {
  std::replace(s.begin(), s.end(), ' ', c);
  return s;
}

// Every record of the file, as text with unified line breaks and without
// the "LOCUS       " that opens it; lb receives the line break.
// progress, when given, counts the records.
void EachRecord(const GBIndexData &idx, const std::function<void(std::string &, const std::string &)> &fn,
                Progress *progress = nullptr) {
  ForEachRecord(idx, progress, [&](const std::string &sRec, std::int64_t) {
    std::string rec = sRec;
    std::string lb = StrUtil::GetLineBreak(rec);
    if (lb.empty()) lb = "\n";
    rec.erase(0, std::min<std::size_t>(12, rec.size()));
    fn(rec, lb);
  });
}

std::string RecordName(const std::string &rec) { return rec.substr(0, rec.find_first_of(" \r\n")); }

} // namespace

std::string GeneInfoOfRecord(std::string rec, Progress *progress) {
  std::string lb = StrUtil::GetLineBreak(rec);
  if (lb.empty()) lb = "\n";
  if (rec.compare(0, 5, "LOCUS") == 0) rec.erase(0, std::min<std::size_t>(12, rec.size()));
  std::string out;
  const std::string head2000 = rec.substr(0, 2000);
  const std::size_t org = head2000.find("ORGANISM");
  const std::size_t dot = org == std::string::npos ? std::string::npos : head2000.find("." + lb, org);
  if (dot == std::string::npos)
    return RecordName(rec) + kCRLF + "(no ORGANISM lineage in this LOCUS; the record is left out)" + kCRLF + kCRLF;
  const std::vector<std::string> lines = SplitText(head2000.substr(0, dot), lb);
  std::string organism;
  for (std::size_t i = 2; i < lines.size(); ++i)
    if (lines[i].compare(0, 5, "  ORG") == 0) organism = Blanks(lines[i].size() > 12 ? lines[i].substr(12) : "");
  out += lines[0].substr(0, lines[0].find(' ')) + kCRLF + organism + kCRLF +
         "GeneName    Locus_Tag      Protein_ID       Pseudo Product" + kCRLF;
  const std::string cdsKey = lb + "     CDS";
  const std::size_t c = rec.find(cdsKey);
  if (c == std::string::npos) return out + "No coding sequences annotated for this LOCUS" + kCRLF + kCRLF;
  const std::size_t o = rec.find(lb + "ORIGIN", c);
  if (o == std::string::npos)
    return out + "(no ORIGIN line in this LOCUS; its coding sequences are left out)" + kCRLF + kCRLF;
  const std::string feat = rec.substr(c + cdsKey.size() - 3, o - (c + cdsKey.size() - 3));
  const std::vector<std::string> pieces = SplitText(feat, cdsKey);
  if (progress) progress->SetRange(0, std::max<std::int64_t>(0, static_cast<std::int64_t>(pieces.size()) - 1));
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    std::string piece = pieces[k];
    const std::size_t t = piece.find("/transla");
    if (t != std::string::npos) piece.resize(t);
    std::string gene = "Missing", tag = "Missing", product = "Missing", prot = "Missing";
    bool bPseudo = false;
    const std::vector<std::string> lines = SplitText(piece, lb);
    bool bInQuote = false; // in a quoted value that runs on from a line before
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // Only the CDS's own lines: the key line of the next feature (an
      // mRNA or gene of the next gene, say) ends them.
      const std::string &raw = lines[i];
      if (i > 0 && raw.substr(0, 21).find_first_not_of(' ') != std::string::npos) break;
      // A /note wrapped at a word such as "/pseudo" goes on with a line
      // that is no qualifier.
      const bool bGoesOn = bInQuote;
      bInQuote ^= std::count(raw.begin(), raw.end(), '"') % 2 == 1;
      if (bGoesOn) continue;
      const std::string l = Trim(raw);
      const std::string six = l.substr(0, 6);
      auto From = [&](std::size_t at) { return l.size() > at ? l.substr(at, l.size() - at - 1) : std::string(); };
      if (six == "/gene=") gene = From(7);
      else if (six == "/locus") tag = From(12);
      else if (six == "/produ") product = From(10);
      else if (six == "/prote") prot = From(13);
      else if (six == "/pseud") bPseudo = true;
      else if (l.compare(0, 8, "/transla") == 0) break;
    }
    out += StrUtil::PadStr(gene, 12, true) + StrUtil::PadStr(tag, 15, true) + StrUtil::PadStr(prot, 17, true) +
           (bPseudo ? "    Y  " : "    N  ") + StrUtil::PadStr(product, 40, true) + kCRLF;
    if (progress) progress->SetValue(static_cast<std::int64_t>(k));
  }
  return out + kCRLF;
}

void ListGeneInfo(const GBIndexData &idx, std::string &sOut, Progress *progress) {
  sOut.clear();
  // A file of many records counts records (each is short); one record,
  // a genome say, counts its coding sequences.
  const bool bByRecord = idx.lNumLocus > 1;
  EachRecord(
      idx,
      [&](std::string &rec, const std::string &) {
        sOut += GeneInfoOfRecord("LOCUS       " + rec, bByRecord ? nullptr : progress);
      },
      bByRecord ? progress : nullptr);
  if (progress) progress->SetValue(0);
}

namespace {

struct Column {
  const char *sTitle;
  int iWidth;
  std::vector<const char *> triggers; // empty: always present
};

const std::vector<Column> &Columns() {
  static const std::vector<Column> c = {
      {"LOCUS", 12, {}},
      {"SeqLen", 11, {}},
      {"Organism", 55, {}},
      {"Isolate", 60, {"/isolate="}},
      {"Isolation", 60, {"/isolation"}},
      {"Host", 40, {"/host=", "/lab_host="}},
      {"Strain", 40, {"/strain="}},
      {"Country", 60, {"/country="}},
      {"Col_Date", 15, {"/collection_date="}},
      {"Serotype", 9, {"/serotype="}},
      {"Col_by", 30, {"/collected_by="}},
      {"Note", 120, {"/note="}},
      {"Taxon_info", 150, {}},
      {"Agency", 60, {}},
      {"Submitter", 120, {}},
  };
  return c;
}

// The row values of one record, by column index (3 to 11 the qualifiers).
std::vector<std::string> LocusRow(const std::string &rec, const std::string &lb) {
  std::vector<std::string> v(Columns().size(), "missing");
  const std::string first = rec.substr(0, rec.find(lb));
  v[0] = first.substr(0, first.find(' '));
  const std::string rest = first.find(' ') == std::string::npos ? "" : Trim(first.substr(first.find(' ')));
  v[1] = rest.substr(0, rest.find(' '));
  const std::size_t fpos = rec.find(lb + "FEATURES");
  const std::size_t F = fpos == std::string::npos ? rec.size() : fpos + lb.size();
  const std::string header = rec.substr(0, F);
  const std::string feat = rec.substr(F, 1000);
  // Lineage, less its first two levels.
  std::string h2;
  const std::size_t org = header.find("ORGANISM  ");
  if (org != std::string::npos && header.find(lb, org) != std::string::npos) {
    h2 = header.substr(header.find(lb, org) + lb.size());
    std::string lin = h2.substr(0, h2.find('.'));
    const std::size_t a = lin.find(';');
    const std::size_t b = a == std::string::npos ? std::string::npos : lin.find(';', a + 1);
    if (b != std::string::npos) lin = lin.substr(std::min(lin.size(), b + 2));
    std::string joined;
    for (const auto &l : SplitText(lin, lb)) joined += Trim(l);
    ReplaceAll(joined, "; ", ";");
    v[12] = Blanks(joined);
  } else {
    v[12] = "missing";
  }
  // Submitters and agency from the direct submission.
  const std::size_t L = h2.find("JOURNAL   Submitted");
  const std::size_t au = h2.rfind("AUTHORS", L == std::string::npos ? 0 : L);
  v[14] = "";
  if (au != std::string::npos && h2.compare(au, 7, "AUTHORS") == 0) {
    std::string t = h2.substr(std::min(h2.size(), au + 10));
    const std::size_t e = t.find("." + lb);
    if (e != std::string::npos) t.resize(e + 1);
    std::string joined;
    for (const auto &l : SplitText(t, lb)) joined += (joined.empty() ? "" : " ") + Trim(l);
    // " and " between names; names that hold the letters "and" stay whole.
    ReplaceAll(joined, " and ", ",");
    joined.erase(std::remove(joined.begin(), joined.end(), ' '), joined.end());
    v[14] = joined;
  }
  v[13] = "missing";
  if (L != std::string::npos) {
    const std::string t = h2.substr(std::min(h2.size(), L + 34));
    const std::size_t c1 = t.find(',');
    const std::size_t c2 = c1 == std::string::npos ? std::string::npos : t.find(',', c1 + 1);
    std::string ag;
    if (c2 != std::string::npos) {
      for (const auto &l : SplitText(t.substr(0, c2), lb)) ag += (ag.empty() ? "" : " ") + Trim(l);
      ag = Trim(ag);
      ReplaceAll(ag, ", ", ",");
    } else {
      ag = t.substr(0, t.find(lb, c1 == std::string::npos ? 0 : c1 + 1));
    }
    v[13] = Blanks(ag);
  }
  // Source qualifiers.
  std::vector<std::string> lines = SplitText(feat, lb);
  for (std::size_t i = 2; i < lines.size(); ++i) {
    std::string l = Trim(lines[i]);
    if (l.empty()) continue;
    if (l[0] != '/') break;
    const std::string six = l.substr(0, 6);
    auto Value = [&](std::size_t at, bool bJoin, bool bDropQuoteOnly) {
      std::string s = l.size() > at ? l.substr(at) : "";
      if (bJoin && (s.empty() || s.back() != '"') && i + 1 < lines.size()) {
        s += " " + Trim(lines[i + 1]);
        lines[i + 1].clear();
      }
      if (!s.empty() && (!bDropQuoteOnly || s.back() == '"')) s.pop_back();
      return s;
    };
    if (six == "/organ" && l.size() > 6 && l[6] == 'i') v[2] = Blanks(Value(11, true, false));
    else if (six == "/isola") {
      const std::size_t eq = l.find('=');
      const std::string s = Blanks(Value(eq == std::string::npos ? l.size() : eq + 2, true, false)).substr(0, 59);
      v[eq == 8 ? 3 : 4] = s;
    } else if (six == "/host=") v[5] = Blanks(Value(7, false, false));
    else if (six == "/strai") v[6] = Blanks(Value(9, false, false));
    else if (six == "/count") v[7] = Blanks(Value(10, true, false));
    else if (six == "/colle" && l.find("collected_by") != std::string::npos) v[10] = Blanks(Value(15, false, false));
    else if (six == "/colle") v[8] = Value(18, false, false);
    else if (six == "/serot") v[9] = Value(11, false, false);
    else if (six == "/note=") v[11] = Blanks(Value(7, false, true));
  }
  return v;
}

} // namespace

void ListLocusInfo(const GBIndexData &idx, std::string &sOut, Progress *progress) {
  // Which optional columns: their qualifier anywhere in the file.
  const auto &cols = Columns();
  std::vector<bool> present(cols.size(), false);
  EachRecord(
      idx,
      [&](std::string &rec, const std::string &) {
        for (std::size_t k = 0; k < cols.size(); ++k) {
          if (cols[k].triggers.empty()) present[k] = true;
          for (const char *t : cols[k].triggers)
            if (!present[k] && rec.find(t) != std::string::npos) present[k] = true;
        }
      },
      progress);
  sOut.clear();
  for (std::size_t k = 0; k < cols.size(); ++k)
    if (present[k]) sOut += StrUtil::PadStr(cols[k].sTitle, cols[k].iWidth, true);
  sOut += kCRLF;
  EachRecord(idx, [&](std::string &rec, const std::string &lb) {
    const std::vector<std::string> v = LocusRow(rec, lb);
    for (std::size_t k = 0; k < cols.size(); ++k) {
      if (!present[k]) continue;
      if (k == 12) sOut += v[k] + " ";
      else if (k == 13) sOut += StrUtil::PadStr(v[k].substr(0, 59), 60, true);
      else if (k == 14) sOut += StrUtil::PadStr(v[k].substr(0, 119), 120, true);
      else sOut += StrUtil::PadStr(v[k], cols[k].iWidth, true);
    }
    sOut += kCRLF;
  }, progress);
  if (progress) progress->SetValue(0);
}

bool ListGeneInfo(const std::string &sPath, std::string &sOut, Progress *progress) {
  GBIndexData idx;
  bool bBuilt = false;
  if (!IndexWithCache(sPath, idx, bBuilt)) return false;
  ListGeneInfo(idx, sOut, progress);
  return true;
}

bool ListLocusInfo(const std::string &sPath, std::string &sOut, Progress *progress) {
  GBIndexData idx;
  bool bBuilt = false;
  if (!IndexWithCache(sPath, idx, bBuilt)) return false;
  ListLocusInfo(idx, sOut, progress);
  return true;
}

} // namespace mGB
