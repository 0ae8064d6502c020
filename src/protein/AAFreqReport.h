// The amino-acid frequency report (menu item "Amino Acid Frequency"):
// counts and percentages per chosen sequence ("Detailed") and pooled, each
// with the test of whether an amino acid's count rises with its number of
// codons under the current genetic code, a summary of counts by sequence,
// and a test of heterogeneity of composition among the sequences. The
// dialog's "Neighbor" option gives the neighbour-dependence report
// (AANeighbor.h) instead.
//
// Tallied symbols: "ARNDCQEGHILKMFPSTWYV*BZX?-" (entries 0..25). Any other
// character (U, O, J, lower case ...) is not tallied. In the count tables
// the row "Other" holds B, Z, X, '?' and '-' together, and every percentage
// is a share of the Sum of all tallied symbols, so the rows add up to 100.
#pragma once

#include "seqdata/SeqData.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Progress;
class ShellPort;

namespace AAFreqReport {

inline constexpr std::string_view kAASymbols26 = "ARNDCQEGHILKMFPSTWYV*BZX?-";
// Display names of the 26 symbols.
const std::vector<std::string> &SymbolNames();

using Counts26 = std::array<std::int64_t, 26>;
Counts26 CountSymbols(std::string_view sSeq);

// The least-squares line of the twenty counts on the numbers of codons:
// intercept, slope, Pearson r, SE of the slope, t, its one-tailed P (18 df)
// and each amino acid's predicted count and residual. Counts without any
// spread (all twenty equal) leave r, SigmaB, t and P undefined (NaN).
struct CodonTest {
  double a = 0, b = 0, r = 0, SigmaB = 0, t = 0, P = 0;
  std::array<double, 20> Pred{}, Resid{};
};
CodonTest TestCodonNumber(const Counts26 &counts, const std::array<std::uint8_t, 21> &NumCodPerAA);

// The count table with the codon-number test of one count set.
std::string WriteAACodTable(const Counts26 &counts, const std::array<std::uint8_t, 21> &NumCodPerAA,
                            const CodonTest &test);

// The whole frequency report of the chosen sequences (buffer indices, in
// order), its codon numbers those of the current code (tGenCode), which
// the report names under its first line. pooled20, when given, receives the pooled counts of the twenty
// amino acids (for the plot offer).
std::string WriteAAFreq(const SeqData &tSeq, const std::vector<std::int32_t> &lSeqIndex, bool bDetail,
                        const std::string &sCurFile, const std::string &sDate, Progress &progress,
                        std::array<double, 20> *pooled20 = nullptr);

// The Yes/No question after the report; Yes draws the pooled counts
// against the numbers of codons (scatter).
void OfferCodonPlot(const std::array<double, 20> &pooled20);

struct AAFreqChoice {
  std::vector<std::int32_t> lSeqIndex; // buffer indices, ascending
  bool bNeighbor = false;
  bool bDetail = false;
};
// The dialog: true when Run was pressed with sequences chosen.
using GetAAFreqChoiceFn = std::function<bool(const std::string &sDialogTitle, AAFreqChoice &choice)>;

// The menu command: checks that the buffer holds amino-acid sequences (else
// says so and shows the buffer again), asks the dialog, builds the report
// (offering the plot after the frequency report) and shows it. Cancel
// leaves the panel as it was.
void AnaAAFreq(const SeqData &tSeq, ShellPort &shell, const GetAAFreqChoiceFn &getChoice);

} // namespace AAFreqReport
