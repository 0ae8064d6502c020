// Palindrome profiles of unaligned nucleotide sequences and the distances
// between them. Every reverse-complement palindrome within the length
// limits is found in every sequence (perfect ones, and stem-loops with an
// unpaired loop), tallied per sequence, reduced by the count expected from
// the sequence's own base composition, and the profiles are compared pair
// by pair.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Progress;

namespace Palindrome {

// Distance kinds.
inline constexpr std::int32_t kMeanAbs = 0, kMeanSqr = 1;

// True when the two characters pair (each the other's complement under the
// ambiguity codes; T stands for U as DNA is read; N, gaps and other
// characters never pair).
bool Pairs(unsigned char a, unsigned char b);

// Perfect palindromes of one sequence, in the order they are recorded:
// seeds of MinPalinLen, then of MinPalinLen + 1, each by start, each
// followed by its extensions (the first extension is always tried, so a
// recorded length can pass MaxPalinLen by up to two).
void FindFullPalin(const std::string &sSeq, std::int32_t MinPalinLen, std::int32_t MaxPalinLen,
                   std::vector<std::string> &sKey, std::vector<std::int32_t> &lStart);

// Stem-loop palindromes: loops of 2 .. MaxLoopLen unpaired bases between
// stems whose MinStemLen outermost pairs match, each window followed by its
// extensions.
void FindStemLoopPalin(const std::string &sSeq, std::int32_t MinStemLen, std::int32_t MaxLoopLen,
                       std::int32_t MaxPalinLen, std::vector<std::string> &sKey, std::vector<std::int32_t> &lStart,
                       std::vector<std::int32_t> &lLoop);

// The distances of every pair (packed order (1,0), (2,0), (2,1) ...) of the
// profile rows X over the columns Cols (repeats allowed); the divisor is
// the number of columns.
std::vector<double> ProfileDist(const std::vector<std::vector<double>> &X, std::int32_t n,
                                const std::vector<std::int32_t> &Cols, std::int32_t iKind);

struct PalinOptions {
  std::int32_t MinPalinLen = 11, MaxPalinLen = 15, MinStemLen = 5, MaxLoopLen = 8;
  std::int32_t iDistKind = kMeanSqr;
  std::int32_t NumResample = 1; // 1: the full profile only
  bool bBoot = true;            // else jackknife (only with NumResample > 1)
  bool bOut = false;            // the table of raw counts
};

// DistMat: one packed column per data set (NumResample of them). sOut gets
// the raw-count table when bOut, else is left as it was. Raises an error
// (for the caller's trap) when no palindrome is found in any sequence, a
// sequence is empty, or a character lies outside the tables.
void GetPalinDistMat(const std::vector<std::string> &sSeq, std::int32_t lNumSeq, const PalinOptions &opt,
                     std::vector<std::vector<double>> &DistMat, std::string &sOut, Progress *pb);

} // namespace Palindrome
