// Transitions and transversions against divergence: for every pair of
// aligned sequences the observed proportions of transitions (s) and
// transversions (v) plotted against a genetic distance, nucleotide-based
// (with a report table) or at one codon position.
#pragma once

#include "seqdata/SeqData.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Progress;
class ShellPort;

namespace mSSPlot {

// The distance list of the dialog and each entry's axis title.
const std::vector<std::string> &DistanceList();
std::string AxisTitle(std::int32_t GenDist);

// All-pairs distances in pair order (1,0), (2,0), (2,1) ...; false when the
// distance service failed or was stopped.
bool PairDistances(const std::vector<std::string> &seqs, std::int32_t n, std::int32_t L, std::int32_t GenDist,
                   std::vector<double> &d, Progress *progress);

// The nucleotide-based form: report (replaces sOut) and graph. The
// sequences taking part are those before the first named "node..." when
// bReconstruction. False with a message when the distances fail (nothing
// drawn).
bool TsTvVersusDistance(const SeqData &seq, bool bReconstruction, std::int32_t GenDist, std::int32_t lMinSharedSites,
                        std::string &sOut, Progress &progress);

// The codon-based form on sequences cut to whole codons: graph only.
bool PlotTsTvByCodonPos(const SeqData &seq, std::int32_t GenDist, std::int32_t CodPos, Progress &progress);

struct Param {
  std::int32_t GenDist = 3;
  bool bCodBased = false;
  std::int32_t CodPos = 2;
  std::int32_t lMinSharedSites = 20;
};
using SSPlotParamFn = std::function<bool(Param &p)>;

// The refusals of data of the wrong kind.
inline constexpr const char *kNeedsNucleotides =
    "The sequences in the buffer are amino acid sequences; transitions and transversions need nucleotide "
    "sequences.";
inline constexpr const char *kNeedsCoding =
    "The sequences in the buffer are not protein-coding nucleotide sequences; the codon-position plot needs "
    "protein-coding sequences (Sequences|Change Seq. Type).";

// The menu command "Transition and transversion versus divergence". The
// buffer changes it makes (reconstructed ancestors removed, codon
// trimming) are saved first, so Restore Sequences brings the data back.
void GraphSaturationCommand(SeqData &seq, ShellPort &shell, const std::string &sCurFile,
                            const SSPlotParamFn &getParam);

} // namespace mSSPlot
