// Report-writing statistical tests of the MathStat module: comparisons of
// variances (two-variance F test, Bartlett's test with Student-Newman-Keuls
// comparisons of log variances), the Mann-Whitney test with the exact null
// distribution of U, and the goodness-of-fit test with Yates' correction.
//
// Reports are fixed-width text with CR LF line ends. The variance tests
// append to the caller's text; the rank and goodness-of-fit tests replace
// it. None of the routines here checks its input against a list of rules;
// instead an input that would make an arithmetic operation fail (the
// logarithm of a variance <= 0, a zero divisor) raises error 5 (invalid
// argument) or 11 (division by zero) with the routine's name as source, so
// no infinity or not-a-number ever reaches a report.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace MathStat {

// ---- Tests of equal variances -----------------------------------------

// F test of two variances, each against the smaller one (of two equal
// variances the first is the best fit). dVar and lDF need items 0 and 1.
// vExtra, when not empty, is shown in a column headed sExtraName beside the
// variances (items 0 and 1). Appends to sOut. Variances, and the P of each
// F (its upper tail, to full precision), are in exponent form where their
// decimals would show them as 0; a P below the double range is written
// "< 2.2E-308" (PrintUtil::PCell). Bartlett's test prints its P so too.
void FTestTwoVar(const std::vector<double> &dVar, const std::vector<int32_t> &lDF, std::string &sOut,
                 const std::string &sItemName, const std::vector<double> &vExtra = {},
                 const std::string &sExtraName = "");

// Bartlett's test of equal variances (with correction) for lNumVar (k >= 2)
// variances with their degrees of freedom, then Part I (each variance
// against the smallest by an F test) and Part II (SNKTestVar), unless
// Bartlett's P exceeds 0.99. Appends to sOut. When Part II is written, vVar
// and vDF are left sorted by ascending variance.
void BartlettTest(std::vector<double> &vVar, std::vector<int32_t> &vDF, int32_t lNumVar, std::string &sOut,
                  const std::string &sItemName, const std::vector<double> &vExtra = {},
                  const std::string &sExtraName = "");

// Variances held in any other numeric type: computed in doubles, the sorted
// order written back.
template <class T>
void BartlettTest(std::vector<T> &vVar, std::vector<int32_t> &vDF, int32_t lNumVar, std::string &sOut,
                  const std::string &sItemName, const std::vector<double> &vExtra = {},
                  const std::string &sExtraName = "") {
  std::vector<double> v(vVar.begin(), vVar.end());
  BartlettTest(v, vDF, lNumVar, sOut, sItemName, vExtra, sExtraName);
  for (std::size_t i = 0; i < v.size(); ++i)
    vVar[i] = static_cast<T>(v[i]);
}

// Student-Newman-Keuls comparisons of lNumVar variances through the
// differences of their logarithms, as large-sample estimates (q of the
// studentized range with infinite degrees of freedom). Appends to sOut and
// leaves vVar and vDF sorted by ascending variance.
void SNKTestVar(std::vector<double> &vVar, std::vector<int32_t> &vDF, int32_t lNumVar, std::string &sOut);

template <class T> void SNKTestVar(std::vector<T> &vVar, std::vector<int32_t> &vDF, int32_t lNumVar, std::string &sOut) {
  std::vector<double> v(vVar.begin(), vVar.end());
  SNKTestVar(v, vDF, lNumVar, sOut);
  for (std::size_t i = 0; i < v.size(); ++i)
    vVar[i] = static_cast<T>(v[i]);
}

// ---- Rank and goodness-of-fit tests -----------------------------------

// Mann-Whitney test of group 1 (dX1[0..lN1-1]) against group 2
// (dX2[0..lN2-1]), both sizes >= 1. Tied values get the mean of the ranks
// they occupy, so U does not depend on the order of equal values; U can then
// end in .5, which is why it is a double. dU = the larger of U1 and U2;
// dP = P(U >= dU), doubled when bTwoTailed (at most 1): without ties from
// the exact null distribution of U; with ties (or groups too large for the
// exact table) from the normal approximation with the tie-corrected
// variance and a continuity correction of 1/2, as R's wilcox.test. sOut is
// replaced by the report, whose last line says which of the two gave p.
// The groups' means and standard deviations are those of the data in any
// units, in exponent form where 5 decimals would show them as 0.
void MannWhitneyTest(const std::vector<double> &dX1, const std::vector<double> &dX2, int32_t lN1, int32_t lN2,
                     const std::string &sName1, const std::string &sName2, double &dU, double &dP,
                     bool bTwoTailed, std::string &sOut);

// Goodness of fit of observed counts lObs to expected counts dExp (classes
// 0..lNumClass-1, every expected count > 0) with Yates' continuity
// correction, as Pearson X^2 and likelihood-ratio G with lDF degrees of
// freedom. dX2Class and dGClass are resized to lNumClass and receive each
// class's share. sOut is replaced by the report.
void GoodnessOfFitYates(const std::vector<int32_t> &lObs, const std::vector<double> &dExp, int32_t lNumClass,
                        int32_t lDF, std::string &sOut, std::vector<double> &dX2Class,
                        std::vector<double> &dGClass);

} // namespace MathStat
