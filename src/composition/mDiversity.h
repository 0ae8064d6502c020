// Genetic diversity of chosen aligned sequences ("Genetic diversity", Seq.
// Analysis menu): Tajima's pi, Watterson's theta, Tajima's D and the length
// of a neighbour-joining tree, with standard deviations from bootstrap
// resamples of sites.
#pragma once

#include "seqdata/SeqData.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Progress;
class ShellPort;

namespace SeqUtilDepend {

// What GetGenetVariation found. A figure the data leave undefined has its
// flag false: pi without a pair that shares a site, theta without sites,
// Tajima's D for fewer than four sequences or without a segregating site,
// the tree length when a pair shares no site.
struct GenetVariation {
  double pi = 0, thetaW = 0, tajimaD = 0, treeLen = 0;
  double sdPi = 0, sdTheta = 0, sdTreeLen = 0;
  bool bPi = false, bTheta = false, bD = false, bTreeLen = false, bSD = false;
  int32_t S = 0; // segregating sites
};

// option 1: no tree; 2: NJ tree length; 3: tree length and bootstrap
// standard deviations of all three (NumBoot replicates). A site is
// segregating when two different bases (A, C, G, U) occur in it: gaps, N
// and ambiguity codes are missing data. Pairwise differences are taken per
// compared site, sites with a gap or N in either sequence left out and
// ambiguity codes shared by the pooled frequencies (bAmbigShare), or with
// only '-' and '?' left out. Theta is S / (L a1) over the alignment
// length L.
bool GetGenetVariation(const std::vector<std::string> &sSeq, int32_t n, int32_t L, GenetVariation &out,
                       int16_t option, Progress &progress, bool bAmbigShare, int16_t NumBoot);

// The four or five report lines.
std::string FormatGenetVariation(const GenetVariation &g, int32_t n, int16_t option);

} // namespace SeqUtilDepend

namespace NucComp {

inline constexpr const char *kMsgDiversityTwo =
    "At least two sequences are needed to compute genetic variation (Nucleotide diversity, Theta and Tree Length)";

// The sequence chooser with its "Tree length" box: chosen 0-based indices
// and the option (1, 2 or 3); false when closed without a choice.
using ChooseSeqsFn = std::function<bool(const SeqData &, std::vector<int32_t> &idx, int32_t &option)>;

// Menu item "AnaGenDiversity". A buffer of one sequence is refused
// (kMsgDiversityTwo) before the chooser opens; a cancelled chooser and a
// choice of fewer than two sequences (kMsgDiversityTwo again) leave the
// report as it was.
void AnaGenDiversityCommand(const SeqData &seq, ShellPort &shell, const ChooseSeqsFn &choose);

} // namespace NucComp
