// Fits of discrete distributions to counts of events (substitutions) per
// window along a sequence, the negative-binomial shape k, and the proportion
// of invariant sites by Brent's minimisation (StatDistr module).
//
// Count tables are indexed by class: index x = number of events, value =
// number of windows (or sites) with x events. Reports are fixed-width text
// with CR LF line ends and replace the caller's text.
//
// Arithmetic faults never pass silently: a zero expected count in a
// chi-square term or a zero total raises error 11, a probability table that
// cannot exist (binomial p >= 1) error 5.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace StatDistr {

// ---- Count-distribution fits --------------------------------------------

// The observed table of the fits: vPos[0..lNumPos-1] (site positions 1 ..
// lSeqLen, in any order, sorted ascending in place) tallied per window of
// iWinSize sites. Width 1: class 0 holds the sites without events. Wider
// windows start at site 1 and only whole windows count (sites after the
// last whole window are left out). Returns the table with lNumCls entries
// (largest count + 1). A position outside 1..lSeqLen raises error 9.
std::vector<int32_t> ObservedPerWindow(std::vector<int32_t> &vPos, int32_t lNumPos, int32_t lSeqLen,
                                       int16_t iWinSize, int32_t &lNumCls);

// Fit of a binomial, Poisson or negative binomial to the events per window
// with a chi-square goodness-of-fit table; sOut is replaced by the report.
void FitBinomial(std::vector<int32_t> &vPos, int32_t lNumPos, int32_t lSeqLen, int16_t iWinSize, std::string &sOut);
void FitPoisson(std::vector<int32_t> &vPos, int32_t lNumPos, int32_t lSeqLen, int16_t iWinSize, std::string &sOut);
void FitNegBinomial(std::vector<int32_t> &vPos, int32_t lNumPos, int32_t lSeqLen, int16_t iWinSize,
                    std::string &sOut);

// Expected frequencies of the fitted distributions for the observed table
// vObs[0..lNumCls-1]. The upper classes are pooled: dExp gets lNumPooled
// entries, the last being the pooled class, and vObs[lNumPooled-1] becomes
// the sum of the observed counts from that class up (vObs grows when the
// pooled class lies beyond the observed ones; entries above it keep their
// values but are no longer used).
// The binomial has N trials, N being the number of windows, and success
// probability p = mean / N.
void BinomExpected(std::vector<int32_t> &vObs, int32_t lNumCls, double &dMean, double &dP, std::vector<double> &dExp,
                   int32_t &lNumPooled, double &dVar);
void PoissonExpected(std::vector<int32_t> &vObs, int32_t lNumCls, double &dMean, std::vector<double> &dExp,
                     int32_t &lNumPooled, double &dVar);
// Status 0: fitted. Status 1: the variance is not above the mean, so no
// negative binomial fits (nothing else is set).
int32_t NegBinExpected(std::vector<int32_t> &vObs, int32_t lNumCls, double &dK, double &dMean,
                       std::vector<double> &dExp, int32_t &lNumPooled);

// Maximum-likelihood shape k of the negative binomial for the count table
// vObs[0..lNumCls-1] with mean dMean, variance dVar (> dMean) and lNumObs
// observations; vX holds the class values 0..lNumCls-1. A search that does
// not settle shows the message box "Error: Iteration in NegBink" and gives
// 0. dVar <= dMean raises error 11 (equal) or 5 (below).
double NegBink(double dMean, double dVar, int32_t lNumObs, const std::vector<double> &vObs, int32_t lNumCls,
               const std::vector<double> &vX);
double NegBink(double dMean, double dVar, int32_t lNumObs, const std::vector<int32_t> &vObs, int32_t lNumCls,
               const std::vector<double> &vX);

// P(X = iX) of the negative binomial with mean dMean and shape dK
// (computed through logarithms, so a large k does not overflow).
double NegBinProb(double dMean, double dK, int32_t iX);

// ---- Negative-binomial shape from a list of counts ---------------------

// ML shape k of a negative binomial for the counts vX[0..lN-1]; m^2 / v
// when the sample variance v is not above the mean m.
double EstNegBinK(std::vector<double> &vX, int32_t lN);
// The same for distinct values vX[0..lNumDistinct-1] with frequency
// weights vW and lNumObs observations.
double EstNegBinKWeighted(const std::vector<double> &vX, int32_t lNumDistinct, const std::vector<int32_t> &vW,
                          int32_t lNumObs);

// ---- Proportion of invariant sites --------------------------------------

// Poisson0NegBin1ORVAKDecide2: 0 Poisson, 1 negative binomial with the
// Poisson as fallback, 2 negative binomial when the variance is at least the
// mean, else Poisson.
//
// Removes x sites from class 0 of vCounts (counts by substitutions per site)
// and finds by Brent's minimisation the x whose remaining table fits best
// (smallest phi = sqrt(X^2 / N)). True when the search converged; dPinv is
// then x / (x + N). Class 0 of vCounts is rewritten during the search.
// sOut is replaced by the report of the search.
bool EstPinv(std::vector<double> &vCounts, int32_t lNumCls, double &dPinv, double dPrecision,
             int16_t Poisson0NegBin1ORVAKDecide2, std::string &sOut);

// Brent's one-dimensional minimisation of the chosen phi over x in
// [dLow, dHigh] from dStart, at most 100 iterations. Before each evaluation
// class 0 becomes c0 - x (c0 = the whole-number class-0 count on entry).
// True when converged: dXBest and dPhiBest are the best point and its phi.
// dNumSites is N of the last evaluation. sOut is replaced by the report.
bool Brent(double dLow, double dStart, double dHigh, double dTol, double &dXBest, std::vector<double> &vCounts,
           int32_t lNumCls, double &dNumSites, double &dPhiBest, int16_t Poisson0NegBin1ORVAKDecide2,
           std::string &sOut);

// phi = sqrt(X^2 / N) of the fitted Poisson (normal approximation for a
// mean of 50 or more), negative binomial or the decided one to the table
// vCounts[0..lNumCls-1]; dNumSites receives N. The last class takes the
// rest of the probability and the upper classes are pooled down to class 3
// at the lowest; vCounts is not changed. bPoissonUsed is set (never
// cleared) when the Poisson was used.
double PinvPhiPoisson(const std::vector<double> &vCounts, int32_t lNumCls, double &dNumSites);
double PinvPhiNegBin(const std::vector<double> &vCounts, int32_t lNumCls, double &dNumSites, bool &bPoissonUsed);
double PinvPhiDecide(const std::vector<double> &vCounts, int32_t lNumCls, double &dNumSites, bool &bPoissonUsed);

} // namespace StatDistr
