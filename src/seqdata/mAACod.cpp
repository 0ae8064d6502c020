#include "seqdata/mAACod.h"

#include <cstring>
#include <string_view>

#include "seqdata/AASeqUtil.h"
#include "seqdata/CodSeqUtil.h"
#include "seqdata/SeqUtil_Types.h"
#include "util/ErrHandler.h"

// The start-up codon tables stand from program start, so that nothing can
// read an empty code before the main window has run InitCodonTables.
GenCodeData tGenCode = CodSeqUtil::StartupCodonTables();

namespace mAACod {
namespace {

// Codon index of a base letter in the U, C, A, G order of the code table.
constexpr int kIndexOfUCAG[4] = {3, 1, 0, 2};
constexpr char kUCAG[] = "UCAG";

} // namespace

void SetGeneticCode(std::int16_t GenCodID, GenCodeData &gc, std::string &sShortName) {
  // Checked before anything is written: a failed call must not leave the
  // current code half-cleared (no start codons, zero codon counts) while
  // its letters still stand.
  if (GenCodID < 1 || GenCodID > kNumGenCodes)
    ErrHandler::Raise(ErrHandler::errSubscript, "SetGeneticCode");
  const GenCodeDef &def = GetGenCodeDef(GenCodID);
  const std::string_view sStarts = def.sStarts;

  std::string aa(64, '?');
  std::array<std::string, 64> aa3;
  std::array<std::uint8_t, 21> counts{};
  std::vector<std::array<char, 3>> starts;
  starts.reserve(8);

  for (int i = 0; i < 64; ++i) {
    const char codon[3] = {kUCAG[i / 16], kUCAG[(i / 4) % 4], kUCAG[i % 4]};
    const int x = 16 * kIndexOfUCAG[i / 16] + 4 * kIndexOfUCAG[(i / 4) % 4] + kIndexOfUCAG[i % 4];
    const char letter = def.sLetters[i];
    const auto pos = AASeqUtil::kAAOrder.find(letter);
    aa[x] = letter;
    if (pos != std::string_view::npos) {
      aa3[x] = std::string(AASeqUtil::kAA3Names[pos]);
      ++counts[pos];
    }
    // The start list is "AUG,GUG": three letters per codon, a comma between.
    for (std::size_t s = 0; s + 3 <= sStarts.size(); s += 4) {
      if (std::memcmp(sStarts.data() + s, codon, 3) == 0)
        starts.push_back({codon[0], codon[1], codon[2]});
    }
  }

  gc.AA = std::move(aa);
  gc.sAA3 = std::move(aa3);
  gc.NumCodPerAA = counts;
  gc.StartCodon = std::move(starts);
  gc.lNumStart = static_cast<std::int32_t>(gc.StartCodon.size());
  gc.lNCBITable = def.lNCBITable;
  gc.sLongName = def.sLongName;
  sShortName = def.sShortName;
}

std::string CodeDescription(const GenCodeData &gc) {
  if (gc.lNCBITable <= 0) return "the current genetic code";
  return "the genetic code of NCBI translation table " + std::to_string(gc.lNCBITable) + " (" + gc.sLongName + ")";
}

void SetSeqType(GenCodeData &gc, std::int16_t SeqtypeID, std::int16_t GenCodID, SeqData &data) {
  switch (SeqtypeID) {
  case kNonProtein:
    data.sSeqType = "NonProtein";
    break;
  case kAminoAcid:
    data.sSeqType = "AA";
    data.bIsDNA = false;
    break;
  case kCoding:
    SetGeneticCode(GenCodID, gc, data.sSeqType);
    break;
  default:
    data.sSeqType = "Binary";
    data.bIsDNA = false;
    break;
  }
}

void ReapplySeqType(GenCodeData &gc, SeqData &data) {
  // Binary data keep their type; read literally they would be taken for a
  // coding type without a code and rejected.
  if (data.sSeqType == "Binary") {
    SetSeqType(gc, kBinary, 0, data);
    return;
  }
  std::int16_t SeqtypeID = 0;
  std::int16_t GenCodID = 0;
  SeqUtil::SeqTypeToCodes(data.sSeqType, SeqtypeID, GenCodID);
  if (SeqtypeID == kCoding && GenCodID == 0)
    ErrHandler::Raise(ErrHandler::errSubscript, "ReapplySeqType",
                      "Unknown sequence type \"" + data.sSeqType + "\".");
  SetSeqType(gc, SeqtypeID, GenCodID, data);
}

} // namespace mAACod
