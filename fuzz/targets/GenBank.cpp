// GenBank flat files and GFF3 files with their genome: the index, the
// record readers, locations, labels, every extraction and the tables must
// take any bytes.
#include "FuzzTargets.h"

#include "genbank/GBDrivers.h"
#include "genbank/GBIndex.h"
#include "genbank/GBTables.h"
#include "genbank/GBTrim.h"
#include "genbank/GFFExtract.h"
#include "platform/Progress.h"
#include "util/ErrHandler.h"

#include <string>

namespace FuzzTargets {

int FuzzGenBank(const std::uint8_t *data, std::size_t size) {
  const std::string &path = WriteScratch("genbank", data, size);
  GBIndexData idx;
  std::int64_t len = 0;
  bool circ = false;
  NullProgress progress;
  try {
    if (!mGB::IndexGBFile(path, idx, &progress, len, circ, 64)) return 0;
    GBReport report;
    const mGB::WalkContext w{idx, &progress, &report};
    mGB::Naming nm;
    nm.bIncludeLocationID = true;
    nm.IncludeLOCUS1SpName2Both3 = 3;
    std::string notes;
    for (const char *key : {mGB::kKeyCDS, mGB::kKeymRNA, mGB::kKeyExon}) {
      for (std::uint8_t code = 0; code <= 7; code += 3) {
        nm.iLabelCode = code;
        SeqData a, b, c, d;
        mGB::ExtractFeatureSeqs(w, a, key, false, nm, notes, 3);
        mGB::ExtractFeatureSeqs(w, a, key, true, nm, notes, 0);
      }
      SeqData a, b, c, d;
      mGB::ExtractWholeSeqs(w, a, 3);
      mGB::ExtractCDSExons(w, a, key, true, nm);
      mGB::ExtractFirstExons(w, a, key, true, true);
      mGB::ExtractLastExons(w, a, key, false, true);
      mGB::ExtractMiddleExons(w, a, key, true);
      mGB::ExtractAll3ExonSets(w, a, b, c, d, key, nm);
      mGB::ExtractCDSIntrons(w, a, key, nm);
      mGB::ExtractExonIntronJunctions(w, a, b, 5, 12, key, nm);
      mGB::ExtractExonExonJunctions(w, a, 20, 6, key, nm, true);
      mGB::ExtractExonIntronFeatures(w, a, key, false, nm);
      mGB::ExtractUpstreamOfCDS(w, a, key, 50, true);
      mGB::ExtractDownstreamOfCDS(w, a, key, 50, true);
      mGB::ExtractBetweenFeatures(w, 1, a, key);
    }
    std::string out;
    mGB::ListGeneInfo(idx, out, &progress);
    mGB::ListLocusInfo(idx, out, &progress);
    const std::string text(reinterpret_cast<const char *>(data), size);
    (void)mGB::KeepLOCUS(text, 1, "a", true);
    (void)mGB::KeepLOCUS(text, 2, "", false);
  } catch (const OrvakError &) {
  }
  return 0;
}

int FuzzGFF3(const std::uint8_t *data, std::size_t size) {
  if (size < 1) return 0;
  const auto &items = mGFF::ExtractWhatItems();
  mGFF::GFFChoice c;
  c.iWhatIndex = data[0] % 41 == 40 ? -1 : data[0] % 41;
  if (c.iWhatIndex >= 0) c.sExtractWhat = items[static_cast<std::size_t>(c.iWhatIndex)];
  if (c.iWhatIndex == 39) c.sExtractWhat = "intron";
  c.iFlank = data[0] % 7;
  c.AsIs0Concatenate1Individual2 = data[0] % 3;
  c.sIntronFrom = data[0] % 2 ? "All" : "gene";
  c.bVerifiedOnly = data[0] % 5 == 0;
  std::vector<std::string> seq, name;
  std::int32_t n = 0;
  std::string out;
  try {
    mGFF::ParseGFFText(std::string(reinterpret_cast<const char *>(data) + 1, size - 1), "fuzz.gff", c, seq, name, n,
                       out);
  } catch (const OrvakError &) {
  }
  return 0;
}

} // namespace FuzzTargets
