// Phylogenetic information: m data sets are made from the sites by the
// bootstrap or the delete-half jackknife, the n(n-1)/2 pairwise distances
// of each are computed under the chosen model, and a principal component
// analysis of the m distance vectors (variables) over the pairs
// (observations) on their correlation matrix follows. The information is
// 100 * lambda1 / m: the share of the total variance that the first
// component carries.
#pragma once

#include "seqdata/SeqData.h"

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

class Progress;
class ShellPort;

namespace PhyloInfo {

// The distance list of a data kind (0 nucleotide, 1 amino acid, 2 codon)
// and its preselected entry.
const std::vector<std::string> &DistanceList(std::int16_t Nuc0AA1Cod2);
std::int32_t DefaultDistance(std::int16_t Nuc0AA1Cod2);

struct PhyloDistChoice {
  std::int32_t ListIndex = 11;
  double Alpha = 0;        // gamma shape of F84 and TN93; 0 none
  double KsKaWeight = 0.5; // the weighted Li93 entry
  std::string DistName = "MLCompositeTN93";
};

struct ResampleChoice {
  bool bBootstrap = true; // else the jackknife
  std::int32_t lNumSet = 100;
};

// The packed distances (pair order (1,0), (2,0), (2,1) ...) of one data
// set; false with the reason in sErr when the service gives none.
bool DistVector(std::int16_t Nuc0AA1Cod2, const std::vector<std::string> &seqs, std::int32_t n, std::int32_t L,
                const PhyloDistChoice &dist, std::vector<double> &out, std::string &sErr, Progress *pb2);

// 100 * the largest eigenvalue / m of the correlation matrix of the m
// columns of Data (rows: pairs); sDetails receives the analysis report.
// Data is standardised in place; pEigen (when given) receives all m
// eigenvalues, descending.
double InformationFromColumns(std::vector<std::vector<double>> &Data, std::int32_t lNumRow, std::int32_t lNumCol,
                              std::string &sDetails, Progress *pb, std::vector<double> *pEigen = nullptr);

// The whole run on the aligned sequences: false with the reason in sErr
// when a data set's distances cannot be computed (the run stops there) or
// the input does not allow the analysis. rng draws the resampled sites.
bool RunPhyloInfo(std::int16_t Nuc0AA1Cod2, const std::vector<std::string> &sSeq, std::int32_t n, std::int32_t L,
                  const ResampleChoice &res, const PhyloDistChoice &dist, std::mt19937_64 &rng, std::string &sReport,
                  std::string &sErr, Progress *pb, Progress *pb2 = nullptr);

// The dialog: data kind in; choices out; false when cancelled.
using GetOptionsFn = std::function<bool(std::int16_t Nuc0AA1Cod2, ResampleChoice &res, PhyloDistChoice &dist)>;

inline constexpr const char *kMsgTooFew =
    "At least three sequences are needed: with fewer there is at most one pair, and one distance per data set has "
    "no correlation to measure.";

// The menu command "Phylogenetic information": the report in the display
// panel; fewer than three sequences are refused (kMsgTooFew) before the
// dialog; Cancel, the close box and a failed run (which shows its reason)
// leave the panel as it was.
void PhyloInfoCommand(const SeqData &seq, ShellPort &shell, const GetOptionsFn &getOptions);

} // namespace PhyloInfo
