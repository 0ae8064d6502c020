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

std::string AminoAcidOnlyLetters(const std::vector<std::string> &sSeq) {
  static const char kLetters[] = "EFILPQ";
  bool bFound[6] = {};
  std::int64_t lSeen = 0;
  for (const std::string &s : sSeq)
    for (const char c : s) {
      if (++lSeen > kTypeLetterSample) break;
      const char u = static_cast<char>(c & ~0x20); // upper case for letters
      for (int k = 0; k < 6; ++k) bFound[k] = bFound[k] || u == kLetters[k];
    }
  std::string found;
  for (int k = 0; k < 6; ++k)
    if (bFound[k]) found += kLetters[k];
  return found;
}

bool BinaryCharacters(const std::vector<std::string> &sSeq) {
  bool bDigit = false;
  std::int64_t lSeen = 0;
  for (const std::string &s : sSeq)
    for (const char c : s) {
      if (++lSeen > kTypeLetterSample) return bDigit;
      if (c == '0' || c == '1') bDigit = true;
      else if (c != '-' && c != '?') return false;
    }
  return bDigit;
}

std::int16_t LikelyType(const std::vector<std::string> &sSeq) {
  if (BinaryCharacters(sSeq)) return mAACod::kBinary;
  return AminoAcidOnlyLetters(sSeq).size() >= 2 ? mAACod::kAminoAcid : mAACod::kNonProtein;
}

} // namespace SeqUtil
