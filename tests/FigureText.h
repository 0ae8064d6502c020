// Checks that a figure printed in a report shows a reference value (R's,
// SciPy's): to the digits printed, and never as 0 while it is not.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace FigureText {

// The text of a figure shows want: in exponent form where its nDec
// decimals would show it as 0 (the text "0.0000" of a figure that is not 0
// fails), and to the digits printed, fixed or exponent (to a unit of the
// last one: either side may round the other way).
inline void ExpectShows(const std::string &sText, double want, int nDec, const std::string &sWhat) {
  char *end = nullptr;
  const double got = std::strtod(sText.c_str(), &end);
  ASSERT_TRUE(!sText.empty() && *end == '\0') << sWhat << ": \"" << sText << "\" is no number";
  const std::size_t e = sText.find('E'), p = sText.find('.');
  if (want != 0 && std::fabs(want) < 0.5 * std::pow(10.0, -nDec))
    ASSERT_NE(e, std::string::npos) << sWhat << ": " << sText << " for " << want;
  if (e != std::string::npos) {
    const int shown = p == std::string::npos || p > e ? 0 : static_cast<int>(e - p - 1);
    EXPECT_NEAR(got, want, std::fabs(want) * std::pow(10.0, -shown)) << sWhat << ": " << sText;
  } else {
    EXPECT_NEAR(got, want, std::pow(10.0, -nDec)) << sWhat << ": " << sText;
  }
}

// A P value printed from word k of a line on (w, its blank-separated
// words) against the reference: below the double range ("< 2.2E-308",
// "<2.2E-308" or "<2E-308" in a narrow cell) where the reference
// underflows too, else as ExpectShows.
inline void ExpectP(const std::vector<std::string> &w, std::size_t k, double want, int nDec, const std::string &sWhat) {
  ASSERT_GT(w.size(), k) << sWhat;
  if (want < DBL_MIN) {
    const std::string sP = w[k] + (w[k] == "<" && k + 1 < w.size() ? " " + w[k + 1] : "");
    EXPECT_TRUE(sP == "< 2.2E-308" || sP == "<2.2E-308" || sP == "<2E-308") << sWhat << ": " << sP;
  } else {
    ExpectShows(w[k], want, nDec, sWhat);
  }
}

// The blank-separated words of the first line of a report (CR LF or LF
// lines) that starts with sPrefix; none, and a failure, where no line does.
inline std::vector<std::string> WordsOf(const std::string &sReport, const std::string &sPrefix) {
  std::istringstream in(sReport);
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r')
      l.pop_back();
    if (l.rfind(sPrefix, 0) != 0)
      continue;
    std::istringstream ls(l);
    std::vector<std::string> w;
    for (std::string t; ls >> t;)
      w.push_back(t);
    return w;
  }
  ADD_FAILURE() << "no line " << sPrefix;
  return {};
}

} // namespace FigureText
