// The Li93 distances as the distance-tree runs call them.
#include "distance/MatDisLi.h"

namespace MatDisLi {

bool Li93Distance(const std::vector<std::string> &seqs, int32_t n, int32_t L, int16_t kind, double dKsKaWeight,
                  std::vector<double> &packed, bool &bConverged, std::string &sErr) {
  bConverged = true;
  if (kind < 0 || kind > 2) {
    sErr = "The Li93 distances are Ks (0), Ka (1) and their weighted combination (2).";
    return false;
  }
  if (n < 2 || L < 3) {
    sErr = "The Li93 distances need at least two sequences of at least one complete codon.";
    return false;
  }
  // Tables of the current genetic code, built once per run (and once per
  // data set of a run over several).
  static thread_local FoldClassT lFoldClass;
  static thread_local PairTsTvT dPairTsTv;
  CodonDegeneracyTable(0, lFoldClass, dPairTsTv);
  std::string sNote;
  GetLi93Dist(seqs, n, L, lFoldClass, dPairTsTv, packed, static_cast<uint8_t>(kind), true, &sNote, dKsKaWeight);
  // Pairs left at 9 (nothing to compare, or no site of a class a formula
  // needs) are what the run reports as not converged.
  bConverged = sNote.empty();
  return true;
}

} // namespace MatDisLi
