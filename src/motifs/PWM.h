// Position weight matrices: from aligned sequences (single letters or
// neighbouring doublets), from a site-specific count table and from a
// proportion table; the chi-square test of every site with its
// false-discovery-rate report, the consensus, the resampling test of the
// information content, scoring of a further FASTA file and the matrix graph.
//
// Weights are base-2 logarithms. Internally a matrix is [site][code]. Every
// logarithm is of a positive number: the background frequency is the
// pseudocount, and a background of 0 is refused before any weight is made.
// Bytes that are not letters of the alphabet (gaps, N, X ...) are neither
// counted nor scored (they add 0 to a score).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Progress;

namespace PWM {

using Matrix = std::vector<std::vector<double>>;

inline constexpr std::string_view kNucCode = "ACGU";
inline constexpr std::string_view kAACode = "ARNDCQEGHILKMFPSTWYV";

// Byte -> letter index (upper and lower case; T counts as U in the
// nucleotide alphabet), -1 for every byte outside the alphabet.
using Lookup = std::array<std::int16_t, 256>;
Lookup MakeLookup(std::string_view sCode);

// The options the PWM dialog collects.
struct Options {
  int BgOption = 1;            // 1 from the input, 2 equal frequencies, 3 user specified
  std::vector<double> BgFreq;  // options 2 and 3: one frequency per letter
  bool bEvalSig = false;       // resampling test (Table 3)
  std::int32_t lNumResample = 0;
  bool bDoublet = false;       // aligned sequences only
  bool bScoreAnother = false;  // score the sequences of a FASTA file
  bool bSameLength = false;    // ... as long as the matrix (else scan longer ones)
  bool bDetailed = false;      // list other high-scoring windows
  bool bGraph = true;          // draw the matrix in the graph window
  std::optional<std::uint64_t> seed; // resampling seed; none: from the clock
};

// What an analysis leaves besides its report (for tests and the caller).
struct Result {
  std::vector<std::string> sLabel; // code labels (letters or pairs)
  Matrix W;                        // weights [site][code]
  Matrix Count;                    // counts [site][code] (empty for proportions)
  std::vector<double> Bg;          // background of each code
  std::vector<double> IC;          // information content per site
  double dIC = 0;                  // global information content
  std::string sConsensus;
  double PWMS = 0;
  std::vector<double> X2, P;       // site tests
  std::vector<double> Score;       // training sequences
  double MeanF = 0, StdF = 0, z = 0, Pz = 0; // resampling test
};

// frmPWM.PWMFromSeq: N aligned sequences of length L. False, with the
// zero-frequency message shown and sOut untouched, when a code never
// occurs under background option 1.
bool PWMFromSeq(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName, std::int32_t N,
                std::int32_t L, std::string_view sCode, Options &opt, Progress *progress, std::string &sOut,
                Result *res = nullptr);

// frmPWM.PWMFromCountTable: Count is [letter][site]; N the number of
// sequences (first column's sum).
bool PWMFromCountTable(const Matrix &Count, std::int32_t N, std::int32_t L, std::string_view sCode, Options &opt,
                       Progress *progress, std::string &sOut, Result *res = nullptr);

// frmPWM.PWMFromFreqTable: Freq is [letter][site]; dAlpha the pseudocount.
bool PWMFromFreqTable(const Matrix &Freq, std::int32_t L, std::string_view sCode, Options &opt, double dAlpha,
                      Progress *progress, std::string &sOut, Result *res = nullptr);

// frmPWM.ResampleIC: R resamples of N letters drawn from the K background
// frequencies; MeanF and StdF of the resampled site information content,
// z and two-tailed P of the global IC. With StdF = 0 z and P are NaN (the
// report then says the test is undefined).
void ResampleIC(std::int32_t K, std::int32_t N, std::int32_t L, double IC, const std::vector<double> &BgFreq,
                double &z, double &P, double &MeanF, double &StdF, std::int32_t R, Progress *progress,
                std::optional<std::uint64_t> seed);

// frmPWM.ScanWithPWM (GetBestMotif): scores every sequence whole
// (bWhole) or scans it for its best window; W is [site][code]. The text
// follows the scan report's layout. Sequences are upper-cased in place.
void ScanWithPWM(std::vector<std::string> &sSeq, const std::vector<std::string> &sName, std::int32_t n,
                 const Matrix &W, std::int32_t L, bool bWhole, const Lookup &lookup, bool bDetailed,
                 std::string &sText, Progress *progress);

// The best window of one sequence: its 0-based start and score (start -1
// when the sequence is shorter than the matrix). Leftmost on ties.
struct BestWindow {
  std::int64_t lStart = -1;
  double dScore = -999;
};
BestWindow FindBestWindow(std::string_view sSeq, const Matrix &W, const Lookup &lookup);
// The same over a long sequence split among the task pool's threads.
BestWindow FindBestWindowParallel(std::string_view sSeq, const Matrix &W, const Lookup &lookup);

// The user's background box: n lines of frequencies. False with the
// dialog's message shown when they are too few, 0 (or not a positive
// number) or do not sum to 1 within 0.0001.
bool ParseUserBackground(const std::string &sText, std::int32_t n, std::vector<double> &BgFreq);

// frmPWM.DoPWM_Table's reading of a table file: 4 rows (nucleotides) or
// 20 (amino acids), optional row labels, one column per site. Rows with
// labels are put in alphabet order by their labels. Refused with a message
// (false): a row count other than 4 or 20, rows of different lengths,
// an item that is not a number or is negative, labels that are not the
// alphabet's letters, a first column summing neither to 1 (within 0.01)
// nor above 2, a proportion column not summing to 1 within 0.01, a count
// column summing to 0.
struct TableFile {
  bool bIsAA = false;
  int InputKind = 1; // 1 counts, 2 proportions
  Matrix Table;      // [letter][site]
  std::int32_t N = 0;
  std::int32_t L = 0;
};
bool ReadTableText(const std::string &sText, TableFile &t);

// The scan of a further FASTA file after an analysis (Ui questions and the
// file dialog). Returns the text placed after "Results of scanning
// sequences in file: " (the path, a blank line and the scan text), or
// nothing when bScoreAnother is off.
std::string ScanAnotherFile(const Matrix &W, std::int32_t L, const Lookup &lookup, bool bNuc, bool bSameLength,
                            bool bDetailed, const std::string &sInitDir, Progress *progress, std::string &sPath);

} // namespace PWM

namespace PWM {

// frmPWM.TwoGroupPWM: weights log2((C1 + b) / (C2 + a)) + log2(N2 / N1)
// with pseudocounts b_j = alpha o_j / L, a_j = alpha m_j / L from each
// group's letter totals. A letter absent from both groups gets weight 0;
// one absent from only one group has no finite weight: the message names
// it and the result is false. Sequences are taken over their first L
// letters (shorter ones are refused with a message). bStatsOnly: only the
// means and standard deviations of the scores, no question or report.
// Otherwise asks whether to score a further FASTA file.
struct TwoGroupStats {
  double dMeanNeg = 0, dSDNeg = 0, dMeanPos = 0, dSDPos = 0;
};
bool TwoGroupPWM(const std::vector<std::string> &sSeqPos, const std::vector<std::string> &sNamePos,
                 std::int32_t lNumPos, std::int32_t L, const std::vector<std::string> &sSeqNeg,
                 const std::vector<std::string> &sNameNeg, std::int32_t lNumNeg, std::string_view sCode,
                 std::string &sOut, double dAlpha, bool bStatsOnly, TwoGroupStats *stats = nullptr,
                 Matrix *pW = nullptr);

} // namespace PWM
