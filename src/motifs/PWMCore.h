// The parts the three weight-matrix analyses share: weights from counts,
// information content, consensus, site tests and the report blocks.
#pragma once

#include "motifs/PWM.h"

#include <string>
#include <vector>

namespace PWM::Core {

inline constexpr const char *kCRLF = "\r\n";
inline constexpr const char *kShortRef = "Xia 2012";
inline constexpr const char *kRef1 =
    "Xia X. 2012. Position weight matrix, Gibbs sampler, and the associated significance tests in motif "
    "characterization and prediction. Scientifica 2012:917540.";
inline constexpr const char *kRef2 =
    "Xia X. 2007. Bioinformatics and the Cell: Modern Computational Approaches in Genomics, Proteomics and "
    "Transcriptomics. Springer, New York.";

// Counts of K codes at every site with the totals the weights need.
struct Counts {
  std::int32_t K = 0;          // codes
  std::int32_t N = 0;          // sequences (letters per site)
  std::int32_t L = 0;          // sites of the matrix
  std::int32_t Lp = 0;         // sites that carry codes (L - 1 for doublets)
  std::vector<std::string> sLabel;
  Matrix c;                    // [site][code], L rows
  std::vector<double> ntot;    // code totals
  double T = 0;                // grand total of the coded letters
};

// The letters' labels, or the ordered pairs first-letter-major.
std::vector<std::string> CodeLabels(std::string_view sCode, bool bDoublet);

// The zero-frequency message of background option 1.
void ZeroFrequencyMessage(const std::string &sLabel);

// Weights, information content, consensus and site tests from the counts
// and the background (res.Bg filled by the caller).
void Analyse(const Counts &cnt, int BgOption, bool bDoublet, Result &res);

// The chi-square site tests (Table 1) and their FDR text.
std::string FDRText(const std::vector<double> &P, std::int32_t Lp);

// Table 0 of the count analyses (obs_P = n_j / dObsTotal).
std::string Table0(const Counts &cnt, const std::vector<double> &bg, double dObsTotal);
std::string Table1(const Counts &cnt, const Result &res);
std::string Table2(const std::vector<std::string> &sLabel, const Matrix &W, std::int32_t Lp);
// Note (1) of the three analyses; sTableName "Table 0" or "Table 1".
std::string Note1(int BgOption, std::string_view sCode, const std::vector<double> &BgFreq,
                  const std::string &sTableName);
// Table 3 of the resampling test over Lp sites.
std::string Table3(const Result &res, std::int32_t Lp, std::int32_t R, bool bAA);

// The graph of the weights (lines, one series per code).
void DrawMatrix(const Result &res, std::int32_t Lp);

// ln-based base-2 logarithm of a positive number.
double Log2(double x);

} // namespace PWM::Core
