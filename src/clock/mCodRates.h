// The maximum-likelihood relative-rate tests of two ingroup sequences
// against an outgroup: the three sequences sit on a star tree whose
// branches each carry an alpha and a beta parameter (each a rate times the
// branch's time); under the nucleotide model (HKY85) alpha is the
// transition and beta the transversion parameter, under the codon model
// the synonymous and the nonsynonymous one. The full model and the models
// that tie the two ingroups' alphas, betas or both are fitted by cycling
// over the parameters (bracketing and Brent's method on each), and the
// log-likelihoods are compared by likelihood-ratio tests.
//
// The codon transition probabilities exp(Q) are computed by scaling and
// squaring (a Taylor series on Q / 2^s, then s squarings), which stays
// accurate however large the parameters are.
#pragma once

#include "platform/Progress.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace mCodRates {

struct SitePatternData {
  std::array<std::int16_t, 3> iState{}; // Ingroup1, Ingroup2, Outgroup
  std::int32_t lCount = 0;
};

// The state of one run (what the tests and the report read).
class Engine {
public:
  // ---- Tables and data ------------------------------------------------------------
  // Sense codons of the current genetic code in UCAG order, their amino
  // acids, and the single-step pairs.
  void BuildCodonTables();
  // Patterns, frequencies and the six pairwise counts (transitions 12, 13,
  // 23, then transversions 12, 13, 23); returns the number of used sites.
  std::int32_t GetSitePatterns(std::int32_t lSeqLen, const std::string &s1, const std::string &s2,
                               const std::string &s3, std::array<double, 6> &counts);
  // K80-based starting values split over the star tree (negative or
  // undefined values become 0.0000001).
  void InitAlphaBeta(std::int32_t N, const std::array<double, 6> &counts);

  // ---- Likelihoods --------------------------------------------------------------------
  void GetNucPMat();
  double NucLnL();
  void GetCodPMat(int b);
  double CodLnL();
  // Sets a parameter (both ingroups when tied at branch 1), refreshes the
  // probabilities it changes and returns the log-likelihood.
  double SetParam(bool bNuc, bool bAlpha, int b, bool bTied, double x);

  // ---- Fits ------------------------------------------------------------------------------
  // One model: tieAlpha / tieBeta join Ingroup1 to Ingroup2. Up to
  // maxCycles cycles; dLnL ends as a fresh evaluation at the estimates.
  void Fit(bool bNuc, bool bTieAlpha, bool bTieBeta, std::int32_t maxCycles, Progress *pb);

  std::vector<SitePatternData> tNucPattern, tCodPattern;
  std::vector<std::string> byteSenseCodon; // three letters each
  std::string byteSenseAA;
  std::int32_t iNumSenseCodon = 0;
  std::array<double, 4> dNucFreq{}, dClassFreq{}, dClassRatio{};
  std::vector<double> dCodFreq;
  std::array<double, 3> dAlpha{}, dBeta{}; // each branch's own value
  double dLnL = 0;
  std::vector<double> PNuc[3];  // 4 x 4
  std::vector<double> PCod[3];  // n x n
  // Parameters whose search stopped because the log-likelihood kept rising.
  std::vector<std::string> sUnbounded;

  struct Pair {
    std::int32_t from = 0, to = 0, nuc = 0;
    bool syn = false;
  };
  std::vector<Pair> pairs;
  std::vector<std::vector<std::int32_t>> neighbours; // by codon

private:
  void Search(bool bNuc, bool bAlpha, int b, bool bTied);
};

// The whole test and its report (replacing sOut). The codon analysis is
// added with bCodonToo. Each fit runs at most the given number of cycles. Raises with a plain message when the data cannot
// give a test (no usable site, no purine or no pyrimidine, sequences too
// divergent for the starting values, no codon site for the codon test).
// Cancel on pb (the codon fits show their cycles there) raises errCancel.
void RunRATest(std::int32_t lSeqLen, const std::string &sName1, const std::string &sSeq1, const std::string &sName2,
               const std::string &sSeq2, const std::string &sName3, const std::string &sSeq3, std::string &sOut,
               Progress *pb, bool bCodonToo, std::int32_t lNucCycles = 10, std::int32_t lCodCycles = 5);

// exp(Q) of an n x n rate matrix (row-major) by scaling and squaring.
std::vector<double> ExpM(const std::vector<double> &Q, std::int32_t n);

} // namespace mCodRates
