#include "seqdata/SeqUtil_Types.h"

#include "seqdata/mAACod.h"

namespace SeqUtil {

void SeqTypeToCodes(const std::string &sSeqType, std::int16_t &SeqtypeID, std::int16_t &GenCodID) {
  if (sSeqType == "NonProtein") {
    SeqtypeID = mAACod::kNonProtein;
    return;
  }
  if (sSeqType == "AA") {
    SeqtypeID = mAACod::kAminoAcid;
    return;
  }
  SeqtypeID = mAACod::kCoding;
  for (std::int16_t k = 1; k <= mAACod::kNumGenCodes; ++k) {
    if (sSeqType == mAACod::GetGenCodeDef(k).sShortName) {
      GenCodID = k;
      return;
    }
  }
}

} // namespace SeqUtil
