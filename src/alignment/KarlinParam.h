// Karlin-Altschul parameters of an integer scoring scheme (Karlin &
// Altschul 1990): lambda, the positive root of sum p(s) e^(lambda s) = 1;
// the relative entropy H in nats; and K of the extreme-value law of
// maximal segment scores, by the series over sums of j scores with a
// geometric tail, or the closed forms when the lowest score is -1 or the
// highest is 1.
//
// The rest is the work behind the "Karlin parameters" window: its default
// texts, and the press of "Get L, K, H" that reads a lower-triangle score
// matrix and residue frequencies from the window's text and puts the
// results above it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace KarlinParam {

// pr[i] is the probability of the score low + i (High - low + 1 entries).
// Messages are appended to sErr, each ending with CR LF:
// - probabilities not summing to 1 within 0.00005: a warning with the sum
//   (5 decimals); the computation goes on with them divided by the sum;
// - a non-negative expected score: an error with it (4 decimals); nothing
//   is computed;
// - no positive score of positive probability (lambda does not exist), or
//   probabilities that are negative or not numbers: an error; nothing is
//   computed;
// - a K series whose sums shrink too slowly: a message; Lambda and h are
//   set, K is not;
// - a result that leaves the range of doubles: an error; that result is
//   not set.
// An output that a path does not reach keeps its value. Lambda comes from
// 25 halvings of a bracket found by doubling from 1. MAXIT terms of the K
// series at most are computed exactly (they stop at a term of SUMLIMIT or
// less); MAXIT < 1, SUMLIMIT <= 0, High < low or a pr of another length
// raise error 5.
void Karlin(std::int32_t low, std::int32_t High, const std::vector<double> &pr, double &Lambda, double &K, double &h,
            std::string &sErr, std::int32_t MAXIT, double SUMLIMIT);

// The window's limits of the K series.
inline constexpr std::int32_t kMaxIt = 20;
inline constexpr double kSumLimit = 0.001;

// The residue orders of the two modes.
inline constexpr const char *kNucResidues = "AGCT";
inline constexpr const char *kAAResidues = "ARNDCQEGHILKMFPSTWYV";

// The default text of a mode (bNuc: "Nuc", else "AA"): the lower triangle
// of the default matrix, each value right-aligned in 4 characters, each
// row ending with CR LF; the header line; the frequencies (no final line
// break).
std::string GetDefaultText(bool bNuc);

// One press of "Get L, K, H" on the window's text sText in the mode bNuc.
// Result blocks that earlier presses put at the top of the text are passed
// over, so that a second press on the same text gives the same result.
// True with sNewText = the new results block above sText as it stood;
// false after a message (wrong number of values, an item that is no
// number, a frequency sum the user did not accept), sNewText untouched.
bool GetLKH(const std::string &sText, bool bNuc, std::string &sNewText);

// The text with the result blocks of earlier presses taken off its top.
std::string StripResultBlocks(const std::string &sText);

} // namespace KarlinParam
