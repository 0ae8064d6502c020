// Small helpers shared by the codon-substitution reports.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mCodonSubst {

inline constexpr const char *kCRLF = "\r\n";

namespace detail {

// Codon k (from 0) of a sequence: its sites 3k..3k+2 (blanks past the end).
std::string Codon(const std::string &s, std::int32_t k);
// Mean (0 for no value) and sample variance (N Sx2 - Sx^2) / (N (N - 1))
// (0 for fewer than two values).
double Mean(const std::vector<double> &x);
double SampleVar(const std::vector<double> &x);
// The report line with the number of codon positions skipped for a gap
// codon "---" against another codon.
std::string GapLine(std::int64_t n);
inline bool IsGapCodon(const std::string &c) { return c == "---"; }

} // namespace detail

} // namespace mCodonSubst
