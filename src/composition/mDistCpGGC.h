// Substitution distance against CpG and GC differences ("Simple Output"
// under "Nucleotide substitution pattern", Seq. Analysis menu): per pair of
// aligned sequences the TN93 distance, the difference of their CpG
// relative abundance and of their GC percentages, then the bootstrap
// correlation of the distance with each difference.
#pragma once

#include "seqdata/SeqData.h"

#include <cstdint>
#include <string>
#include <vector>

class Progress;
class ShellPort;

namespace NucComp {

// Above this many sequences the pairs are labelled by number and the
// report goes to a file.
inline constexpr int32_t kMaxSeqsOnScreen = 1000;

// CpG relative abundance L * N_CG / (N_C N_G) and GC percentage of one
// sequence with its gaps removed (L the alignment length); bDefined
// false when the sequence lacks C or G (or any base, for the GC figure).
struct CpGGC {
  double dICpG = 0, dGC = 0;
  bool bICpG = false, bGC = false;
};
CpGGC SeqCpGGC(const std::string &sSeq, int32_t L);

// The report text (head, pair rows and, from four sequences on, the
// correlation section).
std::string DistCpGGCReport(const SeqData &seq, const std::string &sCurFile, Progress &progress);

// Menu item "AnaNucDiffSimple". The buffer is only read: it stays as it was
// on every path.
void AnaNucDiffSimpleCommand(const SeqData &seq, ShellPort &shell, const std::string &sCurFile);

} // namespace NucComp
