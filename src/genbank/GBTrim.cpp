#include "genbank/GBTrim.h"

#include "genbank/GBIndex.h"
#include "genbank/GBRecord.h"
#include "platform/Progress.h"
#include "platform/Ui.h"
#include "util/FileUtil.h"

#include <fstream>

namespace mGB {

bool KeepLOCUS(const std::string &sRec, int DEF1ORG2, const std::string &sSearch, bool bKeep) {
  const std::string key = DEF1ORG2 == 1 ? "ACCESSION" : "REFERENCE";
  const std::size_t k = sRec.find(key);
  if (k == std::string::npos) return false;
  // The region runs to the first character of the key word; the LOCUS
  // keyword itself is not searched.
  const std::string region = sRec.substr(0, k + 1);
  std::size_t from = std::min<std::size_t>(5, region.size());
  if (DEF1ORG2 != 1) {
    const std::size_t o = region.find("ORGANISM");
    if (o == std::string::npos) return !bKeep; // no ORGANISM block: no match
    from = o;
  }
  const bool bMatch = region.find(sSearch, from) != std::string::npos;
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
  std::int64_t lKept = 0;
  {
    FileUtil::SaveStream out(sOut);
    ForEachRecord(idx, progress, [&](const std::string &rec, std::int64_t) {
      if (!KeepLOCUS(rec, DEF1ORG2, sSearch, bKeep)) return;
      out.Write(rec);
      if (!rec.empty() && rec.back() != '\n') out.Write("\n");
      ++lKept;
    });
    if (lKept == 0) {
      Ui::MsgBox("The input file has not LOCUS containing the search string " + sSearch, Ui::vbOKOnly);
      return -1; // the unfinished output is removed, an older file stays
    }
    out.Commit();
  }
  Ui::MsgBox("The resulting file has been written to " + sOut, Ui::vbOKOnly);
  return lKept;
}

} // namespace mGB
