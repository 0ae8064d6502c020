// The substitution-saturation test: the index of substitution saturation
// Iss (mean site entropy over the entropy expected at full saturation) and
// its two-tailed t tests against the critical values Iss.c of a
// symmetrical and an extremely asymmetrical tree; the same test on random
// sub-samples of 4, 8, 16 and 32 sequences for larger data sets; and the
// untested measure for amino-acid sequences, whose Hmax is simulated.
//
// Sequences are upper-case byte strings of one common length (U for T).
// Reports replace sOut and end their lines with CR LF.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Progress;

namespace SubSatur {

// Site-inclusion codes: the site filter the caller applied, named in the
// report.
inline constexpr std::uint8_t kAllSites = 0;
inline constexpr std::uint8_t kFullyResolved = 1;
inline constexpr std::uint8_t kGapless = 2;
inline constexpr std::uint8_t kGapAsUnknown = 3;

// The line that names the filter (code 0: "Analysis performed on all
// sites." when bNameAll, else ""), without its line end.
std::string FilterLine(std::uint8_t code, bool bNameAll);

// The test on up to 32 sequences. PropInvariant (0 <= p < 1) leaves out
// the round((1 - p) L)-th and lower-entropy sites. False, with the message
// "Failed to get critical HP values" shown and sOut untouched, when the
// critical values cannot be had; fewer than two sites left for the t test
// also give a message and false.
bool SubSatur(const std::vector<std::string> &SeqByteArray, std::int32_t lNumSeq, std::int32_t lSeqLen,
              std::string &sOut, double PropInvariant, std::uint8_t FullyResolved1Gapless2GapAsUnknown3,
              bool bPrintExtra);

// The test by random sub-samples of 4, 8, 16 and 32 distinct sequences,
// NumJackKnife (>= 1) of each size, drawn from the process-wide generator
// (seeded once, never per replicate). lblNumOTU receives each size as it
// starts (may be empty). False when the critical values cannot be had.
bool HugeSubSatur(const std::vector<std::string> &SeqByteArray, std::int32_t lNumSeq, std::int32_t lSeqLen,
                  std::string &sOut, double PropInvariant, std::int32_t NumJackKnife, Progress &ProgressBar1,
                  const std::function<void(std::int32_t)> &lblNumOTU,
                  std::uint8_t All0FullyResolved1Gapless2GapAsUnknown3, bool bPrintExtra);

// The measure for amino-acid sequences. Sites with fewer than
// lMinNumResolved resolved residues carry no information about saturation
// and are left out of Mean H and Var H (the report says how many). Hmax is
// the mean entropy of lNumSeq random sequences of 10000 residues drawn
// from the alignment's own amino-acid frequencies.
bool SubSaturAA(const std::vector<std::string> &SeqByteArray, std::int32_t lNumSeq, std::int32_t lSeqLen,
                std::string &sOut, std::uint8_t FullyResolved1Gapless2GapAsUnknown3, Progress &ProgressBar1,
                std::int32_t lMinNumResolved);

// The interpretation table and the references that end a report.
std::string InterpretationTable(int iClosingRule);
std::string References();

} // namespace SubSatur

namespace SeqUtilDepend {

// Mean and standard deviation of the site entropies of lNumSeq random
// amino-acid sequences of lNumSite residues drawn from Freq (order
// ARNDCQEGHILKMFPSTWYV).
void SimHmaxAA(const std::vector<double> &Freq, std::int32_t lNumSeq, std::int32_t lNumSite, double &dMean,
               double &dSD, Progress &ProgressBar1);

} // namespace SeqUtilDepend
