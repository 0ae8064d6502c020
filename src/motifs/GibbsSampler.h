// The Gibbs site sampler: one site of a common ungapped motif of width W in
// every sequence, found by repeated runs from random (or motif-seeded)
// starts, deterministic best-position site updates and phase shifts, then
// the final matrices, the site scores, the optional motif sampler and the
// report.
//
// Every run draws from a generator of its own, seeded from the run's seed
// and its number, so the runs can be made in parallel and the search gives
// the same result for the same seed on any number of threads.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

class Progress;

namespace GibbsSampler {

using Matrix = std::vector<std::vector<double>>; // [row][column]

inline constexpr double kStartF = -1E+52;

struct Options {
  std::int32_t lMotifWidth = 7;
  std::string sCode = "ACGU";           // or "ARNDCQEGHILKMFPSTWYV"
  bool bMotifSampler = false;
  bool bUseAlpha = false;
  std::int32_t lMaxGlobalIter = 100;     // runs from random starts
  std::int32_t lMaxLocalIter = 100;      // sweeps within a run
  double PseudoCountAlpha = 0.0001;
  int CutOff = 0;                        // 0..5, the motif sampler's cut-off choice
  std::string sInitialMotif;             // empty for none (T reads as U for nucleotides)
  std::uint32_t Seed = 1;                // shown in the report
  bool bDNA = false;                     // nucleotides shown with T, as the buffer shows DNA
};

// The sequences coded once: sorted letters, codes, letter counts. In the
// nucleotide alphabet (U, no T) a T codes as U, so that a motif typed with
// T matches the sequences.
struct Coded {
  std::int32_t K = 0;
  std::string sSorted;                          // the alphabet sorted by character code
  std::vector<std::vector<std::uint8_t>> seq;   // one code per letter
  std::vector<double> n;                        // letter counts over all sequences
  std::uint8_t table[91] = {};                  // character code 0..90 -> letter code
  std::uint8_t Code(unsigned char c) const { return c <= 90 ? table[c] : 0; }
};

Coded CodeSeqs(const std::vector<std::string> &sSeq, std::int32_t N, const std::string &sCode);

// C from the starts, c0 = n minus the letters inside the sites.
void CountSites(const Coded &cd, std::int32_t N, const std::vector<std::int32_t> &s, std::int32_t W, Matrix &C,
                std::vector<double> &c0);

// q(p, j) = (C + b_j) / (nSites + B), p_j = (c0_j + b_j) / (sum c0 + B).
void GetSiteFreq(const Matrix &C, const std::vector<double> &c0, const std::vector<double> &b, double B,
                 std::int32_t W, std::int32_t K, double nSites, Matrix &q, std::vector<double> &p);

// F = sum C(p, j) * (ln q(p, j) - ln p_j); a cell with no count adds nothing.
double AlignScoreF(const Matrix &C, const Matrix &q, const std::vector<double> &p, std::int32_t W, std::int32_t K);

// Takes site i out, moves it to its best-scoring start (leftmost of ties)
// and puts it back.
void UpdateSite(Matrix &C, std::vector<double> &c0, const std::vector<std::uint8_t> &seq, std::int32_t &s,
                std::int32_t lLastStart, std::int32_t W, std::int32_t K, std::int32_t nOther,
                const std::vector<double> &b, double B);

// Best offset (sequence position minus motif position) of a word-length-1
// diagonal search: most equal letters, the largest offset among ties.
std::int32_t BestDiagonal(const std::vector<std::uint8_t> &motif, const std::vector<std::uint8_t> &seq);

struct RunState {
  double F = kStartF;
  Matrix C;
  std::vector<double> c0;
  std::vector<std::int32_t> s;
};

struct SearchResult {
  RunState best;
  bool bConverged = false;
  std::int32_t lNumRun = 0;
  bool bCancelled = false; // the user stopped the search: no result
};

// Pseudocounts b_j and their total B.
void PseudoCounts(const Coded &cd, bool bUseAlpha, double alpha, std::vector<double> &b, double &B);

// One run (numbered from 1) with its own generator.
RunState OneRun(const Coded &cd, std::int32_t W, const std::vector<double> &b, double B, std::int32_t lMaxLocalIter,
                const std::vector<std::uint8_t> *pMotif, std::mt19937_64 &rng);

// The generator of run r of a search started from seed.
std::mt19937_64 RunGenerator(std::uint32_t seed, std::int32_t r);

// The repeated runs with their convergence rule; runs are computed in
// parallel batches and combined in run order.
SearchResult Search(const Coded &cd, std::int32_t W, const std::vector<double> &b, double B, const Options &opt,
                    Progress *pb);

struct MotifHitData {
  std::int32_t lNumHit = 0;
  std::vector<std::int32_t> lStart;
  std::vector<double> dScore;
};

// Every window scoring strictly above T; M the largest number of hits.
std::vector<MotifHitData> ScanMotifs(const Matrix &PWM, const Coded &cd, double T, std::int32_t W, std::int32_t N,
                                     std::int32_t &M);

// The cut-off of choice 0..5 from the mean and SD of the site scores.
double CutOffValue(int choice, double dMean, double dSD, std::int32_t N);

// The whole analysis: false (sOut untouched) when there is nothing to run
// (no sequence, W < 2, a sequence shorter than W, no run allowed), the
// pseudocount weight in use is not above 0, or pb said Cancelled() during
// the search (the user stopped it: nothing is reported).
bool RunGibbsSampler(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
                     std::int32_t lNumSeq, const Options &opt, std::string &sOut, Progress *pb);

} // namespace GibbsSampler
