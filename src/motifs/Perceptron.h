// The perceptron motif learner: two groups of equal-length sequences (the
// positive group carries the motif, the negative lacks it) coded site by
// site, a single-layer perceptron trained on them whose weights are a
// symbol-by-site scoring matrix, integer scores, the scan of targets and
// the two reports; the training-data readers; the window's state record
// and its .PAMS file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Progress;

namespace mPerceptron {

using Matrix = std::vector<std::vector<double>>;        // [row][column]
using ByteMatrix = std::vector<std::vector<std::uint8_t>>; // [sequence][site]

// The training groups as the readers leave them.
struct PerceptronTrainData {
  std::vector<std::string> sSeqPos, sNamePos;
  std::int32_t lNumPos = 0;
  std::vector<std::string> sSeqNeg, sNameNeg;
  std::int32_t lNumNeg = 0;
  std::int32_t lSeqLen = 0;
  bool bIsNuc = true;
  std::string sAlphabet;
  std::int32_t lNumLetter = 0;
  ByteMatrix vCodePos, vCodeNeg;
};

struct PerceptronTrainParam {
  std::int32_t lSiteDependOrder = 0; // 0 simple; k > 0 pairs a site with the one k further on
  std::int32_t lMaxIteration = 500;
  ByteMatrix FeaturePos, FeatureNeg;
};

struct PerceptronTarget {
  ByteMatrix vCodeTarget;
  std::vector<std::string> sTargetName;
  std::vector<std::int32_t> lTargetLen;
  std::int32_t lNumTarget = 0;
};

struct PerceptronModel {
  std::vector<std::string> sFeature, sSite;
  Matrix dWeight; // [feature][site]
  std::int32_t lNumFeature = 0, lNumSite = 0;
  std::vector<std::int32_t> lScorePos, lScoreNeg;
  std::int32_t lNumIteration = 0;
  double dCutoff = 0;
};

struct PerceptronState {
  PerceptronTrainData data;
  PerceptronTrainParam param;
  PerceptronTarget target;
  PerceptronModel model;
  std::string sTrainReport, sFeatureIDReport;
};

// ---- Coding and training ---------------------------------------------------

// The score of one window: the weights of its symbols summed in site order
// into a whole number, rounded (halves to even) after every addition.
std::int32_t WindowScore(const Matrix &W, const std::uint8_t *sym, std::int32_t lNumSite);
// A whole number as a 32-bit score: saturated at the ends, NaN as 0.
std::int32_t ClampToInt32(double v);

// Site symbols of both groups: letter codes, or with a step s the pair
// n * c(j) + c(j + s). False with a message when the step leaves no site
// or the pairs of the alphabet do not fit one byte.
bool EncodeSites(const PerceptronTrainData &d, std::int32_t lSiteDependOrder, PerceptronModel &m,
                 PerceptronTrainParam &p, std::string &sErr);

// Trains m.dWeight (zeroed here) on p.FeaturePos / p.FeatureNeg; fills the
// final scores and the number of passes. False with a message when a group
// is empty: one class alone cannot be separated.
bool TrainPerceptron(const PerceptronTrainParam &p, std::int32_t lNumPos, std::int32_t lNumNeg, PerceptronModel &m,
                     std::string &sErr, Progress *pb);

// Every window of one coded target scoring above lCutoff, in window order.
void ScanSeq(const std::vector<std::uint8_t> &target, std::int32_t lNumLetter, const Matrix &W, std::int32_t lNumSite,
             std::int32_t lSiteDependOrder, std::int32_t lCutoff, std::vector<std::int32_t> &lStart,
             std::vector<std::int32_t> &lScore, Progress *pb);

// The complementary strand of a target coded under "ACGU" or "ACGU-":
// reversed, each code c becomes 3 - c (a gap stays a gap).
std::vector<std::uint8_t> ReverseComplement(const std::vector<std::uint8_t> &code);

std::string TrainingReport(const PerceptronTrainData &d, const PerceptronTrainParam &p, const PerceptronModel &m);

// sDate is the day's date as the report shows it; pShownStart, when given,
// holds the 0-based positions to print instead of lStart.
std::string ScanReport(const std::vector<std::uint8_t> &target, const std::string &sName, std::int32_t lTargetLen,
                       const std::vector<std::int32_t> &lStart, const std::vector<std::int32_t> &lScore,
                       std::int32_t lMotifLen, const std::string &sAlphabet, const std::string &sDate,
                       const std::vector<std::int32_t> *pShownStart = nullptr);

// ---- Training data -----------------------------------------------------------

// Negative group: 0 from a FASTA file, 1 by shuffling each site of the
// positive group, 2 random letters at the positive group's frequencies.
struct ReadRequest {
  std::string sFilePos, sFileNeg;
  int NegFile0Reshuffle1Random2 = 1;
  std::int32_t lNumNeg = 0; // random sequences; 0 for as many as the positive group
  bool bRemovePosFromNeg = false;
  std::uint32_t Seed = 1;   // of the shuffled or random negatives
};

// Reads, checks and codes both groups into d (bIsNuc set by the caller).
// False with the message shown when a file has no sequence, lengths
// differ, or a group is left empty.
bool ReadTrainData(const ReadRequest &rq, PerceptronTrainData &d, Progress *pb);

// Letter codes under the alphabet: characters outside it (and above 'Y')
// get 0, the first letter's code.
std::vector<std::uint8_t> CodeLetters(const std::string &s, const std::string &sAlphabet);

// Removes negative sequences equal to a positive one, keeping order and names.
void RemoveSharedSeq(std::vector<std::string> sPos, std::vector<std::string> &sNeg, std::vector<std::string> &sNameNeg,
                     std::int32_t &lNumNeg);

// ---- Saved results (.PAMS) ------------------------------------------------

// The whole state as one packed little-endian record.
std::string ToBytes(const PerceptronState &st);
// Every count and length is checked against the bytes left; false with a
// message on a damaged or foreign file (st then unchanged).
bool FromBytes(const std::string &bytes, PerceptronState &st, std::string &sErr);

} // namespace mPerceptron

namespace mPerceptron {

// ---- Identification (Apply) -----------------------------------------------

// The scan options: strand 0 both, 1 input, 2 complementary; the cut-off
// choice 0..5 (0; lower 99% / 95% limit of the positive mean; the positive
// mean; upper 99.9% limit of the negative mean; dOwnCutoff).
struct ApplyOptions {
  int Strand = 0;
  int CriticalOpt = 1;
  bool bSortByScore = false;
  double dOwnCutoff = 0;
};

double CutoffScore(const PerceptronModel &m, int CriticalOpt, double dOwnCutoff);

// The identification report over every target. Nucleotide data: the
// strands chosen, the cut-off (stored in dCutoff) rounded half to even.
// Amino-acid data: the input strand with cut-off 0. Hits on the
// complementary strand are given by where they lie on the input strand
// (the input-strand position of the window's first base), so both strands
// count positions the same way.
std::string IdentifyReport(PerceptronState &st, const ApplyOptions &opt, const std::string &sDate, Progress *pb);

} // namespace mPerceptron
