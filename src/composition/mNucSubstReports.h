// The three nucleotide substitution reports of the nucleotide-differences
// dialog: the detailed report of chosen pairs, the pooled ten-class report
// over all pairs of a large data set, and the comparison of two sets of
// sequences by independently and simultaneously estimated distances.
//
// Sequences are the buffer's (upper case, U for T), all of the common
// length lSeqLen. Each report asks its plot question through the Ui port
// and hands the graph back; the dialog draws it after it has closed.
#pragma once

#include "platform/GraphPort.h"

#include <cstdint>
#include <string>
#include <vector>

class Progress;

namespace mNucDiff {

// Distance codes of the detailed and pooled reports.
inline constexpr int32_t kModelF84 = 4;
inline constexpr int32_t kModelTN93 = 5;
// Distance codes of the two-set comparison.
inline constexpr int32_t kTwoSetF84 = 3;
inline constexpr int32_t kTwoSetTN93 = 4;

struct SubstReport {
  std::string sReport;
  bool bPlot = false; // the user asked for the saturation plot
  GraphPort::DrawGraphRequest plot;
};

// Per chosen pair (labels "i..j", 1-based) the ten classes observed and
// expected with the pair's F84 or TN93 distance feeding the plot of s and
// v against distance; then the pooled block and the explanation. For a
// file of ancestral sequences (sCurFile ending in RST or MP) no distance,
// no question and no plot.
SubstReport ReportPairsDetailed(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                                int32_t lNumSeq, int32_t lSeqLen, bool bIsDNA, int32_t model,
                                const std::vector<std::string> &sChosen, bool bPooledOnly,
                                const std::string &sCurFile, Progress &progress);

// All n(n-1)/2 pairs pooled (pairs of more than 10 shared sites), with the
// plot of s and v against the distance of every pair, thinned beyond
// 42666 points.
SubstReport ReportPooledSubstitutions(const std::vector<std::string> &sSeq, int32_t lNumSeq, int32_t lSeqLen,
                                      bool bIsDNA, int32_t model, const std::string &sCurFile,
                                      Progress &progress);

// Set A (the smaller) against set B: shared sites and the simultaneous
// (composite likelihood) and independent distances of every pair, then the
// ten classes per pair and pooled. A pair without shared sites shows NA
// for its distances.
std::string ReportTwoSetDistances(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                                  int32_t lNumSeq, int32_t lSeqLen, bool bIsDNA, const std::vector<int32_t> &setA,
                                  const std::vector<int32_t> &setB, int32_t method, const std::string &sCurFile,
                                  Progress &progress);

// The two column-title lines of a detailed pair block (bPooled false) or
// of the pooled block, for value columns of width w.
std::string DetailedTitleLines(int w, bool bPooled);

} // namespace mNucDiff
