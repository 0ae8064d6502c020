// Entry of the nucleotide distance list to its matrix.
#include "distance/mGenDist.h"

#include "distance/mGTRDist.h"
#include "distance/mLSComposite3.h"
#include "distance/mMLComposite.h"

namespace mGenDist {

bool GetNucDistByIndex(const std::vector<std::string> &seqs, int32_t n, int32_t L, std::vector<double> &Out,
                       int32_t iDistInd, double alpha, bool bVector, int32_t &lMissing, bool bExcludeQ,
                       std::string &sNote, Progress *pProgress, std::vector<int32_t> *pvNotFitted) {
  sNote.clear();
  if (pvNotFitted)
    pvNotFitted->clear();
  switch (iDistInd) {
  case 0: case 1: return GetNucPDist(seqs, n, L, Out, iDistInd == 1, bVector, lMissing, bExcludeQ);
  case 2: return GetJC69Dist(seqs, n, L, Out, bVector, bExcludeQ);
  case 3: return GetK80Dist(seqs, n, L, Out, bVector, lMissing, bExcludeQ);
  case 4: return GetTN84Dist(seqs, n, L, Out, bVector, bExcludeQ);
  case 5: return GetF84Dist(seqs, n, L, Out, alpha, bVector, bExcludeQ);
  case 6: return GetTN93Dist(seqs, n, L, Out, alpha, bVector, pProgress, bExcludeQ);
  case 7: return mGTRDist::GetGTRDist(seqs, n, L, Out, bVector, pProgress, bExcludeQ, &sNote);
  case 8: return GetLogDetDist(seqs, n, L, Out, bVector, bExcludeQ, &sNote);
  case 9: return GetLake94Dist(seqs, n, L, Out, bVector, bExcludeQ, &sNote);
  case 10: case 11:
    return mMLComposite::GetMLCompositeDist(seqs, n, L, static_cast<uint8_t>(iDistInd - 10), Out, bVector, sNote,
                                            pProgress, 100, 100, nullptr, lMissing, bExcludeQ, pvNotFitted);
  case 12: case 13: case 14:
    return mLSComposite3::GetLSCompositeDist(seqs, n, L, static_cast<uint8_t>(iDistInd - 12), Out, bVector, sNote,
                                             pProgress, 100, 100, 1e-10, 1e-8, nullptr, bExcludeQ, pvNotFitted);
  default:
    ErrHandler::Raise(ErrHandler::errSubscript, "GetNucDistByIndex", "No nucleotide distance of this number.");
  }
  return false;
}

} // namespace mGenDist
