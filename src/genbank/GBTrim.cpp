#include "genbank/GBTrim.h"

#include "genbank/GBIndex.h"
#include "genbank/GBRecord.h"
#include "platform/Progress.h"
#include "platform/Ui.h"
#include "util/FileUtil.h"

#include <algorithm>
#include <fstream>

namespace mGB {

namespace {

// The lines of a header block: its keyword line and the continuation lines
// after it, as the byte range [a, b).
struct Block {
  std::size_t a = std::string::npos, b = std::string::npos;
};

// A continuation line begins with at least three blanks (keywords stand in
// column 1, sub-keywords such as ORGANISM in column 3).
bool Continues(const std::string &s, std::size_t q) { return s.compare(q, 3, "   ") == 0; }

// The first line before lEnd that holds the keyword sKey in column 1 or 3,
// with its continuation lines.
Block FindBlock(const std::string &sRec, const std::string &sKey, std::size_t lEnd) {
  Block blk;
  for (std::size_t p = 0; p < lEnd && p < sRec.size();) {
    const std::size_t e = std::min(sRec.find('\n', p), sRec.size());
    const std::size_t k = sRec.find_first_not_of(' ', p);
    if (k != std::string::npos && k < e && k - p <= 2 && sRec.compare(k, sKey.size(), sKey) == 0) {
      blk.a = k;
      blk.b = e;
      for (std::size_t q = e + 1; q < lEnd && q < sRec.size() && Continues(sRec, q); q = blk.b + 1)
        blk.b = std::min(sRec.find('\n', q), sRec.size());
      return blk;
    }
    p = e + 1;
  }
  return blk;
}

} // namespace

int MatchLOCUS(const std::string &sRec, int DEF1ORG2, const std::string &sSearch) {
  // The header ends where the feature table or the sequence begins.
  std::size_t lHead = sRec.size();
  for (const char *k : {"\nFEATURES", "\nORIGIN"}) lHead = std::min(lHead, sRec.find(k));
  std::string region;
  if (DEF1ORG2 == 1) {
    // The LOCUS line (less its keyword) and the DEFINITION lines.
    const std::size_t eol = std::min(sRec.find('\n'), sRec.size());
    region = sRec.substr(std::min<std::size_t>(5, eol), eol - std::min<std::size_t>(5, eol));
    const Block d = FindBlock(sRec, "DEFINITION", lHead);
    if (d.a != std::string::npos) region += "\n" + sRec.substr(d.a, d.b - d.a);
  } else {
    // The organism of the SOURCE block: its ORGANISM line and lineage.
    const Block o = FindBlock(sRec, "ORGANISM", lHead);
    if (o.a == std::string::npos) return -1;
    region = sRec.substr(o.a, o.b - o.a);
  }
  return region.find(sSearch) != std::string::npos ? 1 : 0;
}

bool KeepLOCUS(const std::string &sRec, int DEF1ORG2, const std::string &sSearch, bool bKeep) {
  const bool bMatch = MatchLOCUS(sRec, DEF1ORG2, sSearch) == 1;
  return bKeep ? bMatch : !bMatch;
}

std::string TrimmedPath(const std::string &sFileGB) { return FileUtil::StripFileExt(sFileGB, true) + "_trimmed.gb"; }

std::int64_t TrimLOCUS(const std::string &sFileGB, int DEF1ORG2, const std::string &sSearch, bool bKeep,
                       Progress *progress) {
  GBIndexData idx;
  std::int64_t lLen = 0;
  bool bCirc = false;
  if (!IndexGBFile(sFileGB, idx, progress, lLen, bCirc)) return -1;
  const std::string sOut = TrimmedPath(sFileGB);
  if (FileUtil::FileExists(sOut) &&
      Ui::MsgBox("The file " + sOut + " exists already. Replace it?", Ui::vbYesNo + Ui::vbQuestion) != Ui::vbYes)
    return -1;
  std::int64_t lKept = 0, lRemoved = 0, lNoOrganism = 0;
  std::string sCounts;
  // A write that fails names the file, says why and keeps the old one;
  // Retry runs the whole pass again.
  const bool bWritten = ErrHandler::SaveStep(sOut, [&] {
    lKept = lRemoved = lNoOrganism = 0;
    FileUtil::SaveStream out(sOut);
    ForEachRecord(idx, progress, [&](const std::string &rec, std::int64_t) {
      const int m = MatchLOCUS(rec, DEF1ORG2, sSearch);
      if (m < 0) ++lNoOrganism;
      if ((m == 1) != bKeep) {
        ++lRemoved;
        return;
      }
      out.Write(rec);
      if (!rec.empty() && rec.back() != '\n') out.Write("\n");
      ++lKept;
    });
    // Every record is accounted for: kept, or removed by the search.
    sCounts = "\r\n\r\nLOCUS records kept: " + std::to_string(lKept) + "; removed: " + std::to_string(lRemoved) +
              " (of " + std::to_string(lKept + lRemoved) + ").";
    if (lNoOrganism > 0)
      sCounts += "\r\n" + std::to_string(lNoOrganism) + (lNoOrganism == 1 ? " record has" : " records have") +
                 " no ORGANISM line and did not match.";
    if (lKept == 0)
      return; // the unfinished output is removed, an older file stays
    out.Commit();
  });
  if (!bWritten)
    return -1;
  if (lKept == 0) {
    Ui::MsgBox("The input file has not LOCUS containing the search string " + sSearch + sCounts, Ui::vbOKOnly);
    return -1;
  }
  Ui::MsgBox("The resulting file has been written to " + sOut + sCounts, Ui::vbOKOnly);
  return lKept;
}

} // namespace mGB
