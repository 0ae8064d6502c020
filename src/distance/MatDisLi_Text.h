// Report pieces shared by the Li93 and LPB93 reports.
#pragma once

#include "distance/MatDisLi.h"
#include "util/StrUtil.h"

#include <array>
#include <string>
#include <vector>

namespace MatDisLiText {

inline constexpr const char *kCRLF = "\r\n";
inline constexpr const char *kNoKsKa =
    "Ks and Ka cannot be computed: the pair has no compared codon, or no site of the classes that the formulas need.";

// A label followed by the three class values, each right-aligned in w
// characters with d decimals.
inline std::string Row(const char *sLabel, const std::array<double, 3> &v, int w, int d) {
  std::string s = sLabel;
  for (double x : v)
    s += StrUtil::FormatNumWidth(x, w, d);
  return s + kCRLF;
}

inline std::string Name(const std::vector<std::string> &sName, int32_t i) {
  return i >= 0 && i < static_cast<int32_t>(sName.size()) ? sName[static_cast<std::size_t>(i)] : std::to_string(i + 1);
}

// The frequency table of a joint fit: 2-fold and (0+4)-fold frequencies of
// A, G, C, U (T in the heading) and the F84 ratio of each estimation ("-"
// where an estimation could not run).
inline std::string FreqTable(const MatDisLi::JointFit &fit) {
  auto line = [](const char *sLabel, const std::array<double, 4> &f, double R, bool ok) {
    std::string s = sLabel;
    for (double x : f)
      s += StrUtil::FormatNumWidth(x, 9, 5);
    s += ok ? StrUtil::FormatNumWidth(R, 12, 4) : StrUtil::PadStr("-", 12, false);
    return s + kCRLF;
  };
  std::string s = std::string("Nucleotide frequencies by 2-fold and (0,4)-fold") + kCRLF;
  s += std::string(59, '-') + kCRLF;
  s += std::string("i-fold             A        G        C        T        F84R") + kCRLF;
  s += line("2-fold     ", fit.f2, fit.R2, fit.b2);
  s += line("(0+4)-fold ", fit.f04, fit.R04, fit.b04);
  s += std::string(59, '-') + kCRLF;
  return s;
}

} // namespace MatDisLiText
