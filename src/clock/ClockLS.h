// The least-squares clock test: a FITCH fit of the unrooted form and a
// KITSCH (clock) fit of the rooted form of one topology to the same
// distances, compared by their residual sums of squares (AICu, lnLRSS and
// TwoDeltaLnLRSS against thresholds that grow with the number of OTUs).
// Engines for one data set (sequences or one matrix), several matrices and
// resampled sequences; every engine returns its report as text.
#pragma once

#include "clock/ClockCommon.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ClockLS {

// The clock statistics of one pair of fits.
struct Stats {
  std::int32_t n = 0, N = 0;
  double RSSc = 0, RSSu = 0;
  std::int32_t kc = 0, ku = 0;
  double AICc = 0, AICu = 0; // NaN where the formula has no value (too few OTUs)
  double lnLc = 0, lnLu = 0;
  double TwoDelta = 0;
  double T10 = 0, T05 = 0, T01 = 0;
};

// T(0.10), T(0.05), T(0.01) for n OTUs.
void Thresholds(std::int32_t n, double &t10, double &t05, double &t01);
// The statistics from the two sums of squares. A zero RSS makes lnLRSS
// infinite: both zero give TwoDeltaLnLRSS 0; only the unconstrained one
// zero gives +infinity (the clock is rejected).
Stats ComputeStats(std::int32_t n, double RSSc, double RSSu);
// 3 rejected at 0.01, 2 at 0.05, 1 at 0.10, 0 not rejected (strict tests).
int Level(double dTwoDelta, const Stats &s);
// The decision sentence (0.01 and 0.05 only).
std::string Decision(const Stats &s);
// The "=====" result block with the statistics, thresholds, decision and notes.
std::string ResultBlock(const Stats &s);

// Why the test cannot be made on n OTUs, in words ("" from four on): with
// three the tree without the clock has as many branch lengths as there are
// distances and fits them exactly, so there is nothing to test against.
std::string TooFewOTUs(std::int32_t n);
// Why the packed distances of n OTUs leave nothing to test, in words (""
// when they do not): every distance 0, so both trees fit them exactly.
std::string NothingToTest(const std::vector<double> &D, std::int32_t n);

// What the dialog hands every engine.
struct Options {
  std::string sRootedTree, sUnrootedTree; // placeholder names
  bool bNegAllowed = false;
  double dPower = 0;
};

// Why the trees cannot be used, in words ("" when they can): each must be
// a tree of the data's OTUs, each once, and bifurcating (the rooted one
// with two groups at its root, the unrooted one two or three at its top),
// since the numbers of parameters of the two fits and the thresholds of
// the test are those of bifurcating trees; a group of one member counts as
// that member. Every engine refuses such trees with this reason (error 5)
// before any distance is computed.
std::string TreeProblem(const Options &opt, const ClockCommon::ClockDataSet &data);

// One data set of sequences: distances of the choice, both fits, report.
// False (sError set) when the distances cannot be computed or the OTUs are
// too few (TooFewOTUs); distances that leave nothing to test
// (NothingToTest) give a report that says so.
bool ClockLSOnSeq(std::int16_t iKind, const ClockCommon::DistChoiceData &dist, const Options &opt,
                  const ClockCommon::ClockDataSet &data, std::string &sOut, std::string &sError, Progress *pb);
// One packed matrix.
bool ClockLSOnMat(const ClockCommon::ClockDataSet &data, const std::vector<double> &packed, const Options &opt,
                  std::string &sOut, std::string &sError);
// Several matrices: counts per level, then the analysis of the mean matrix.
bool ClockLSOnMultMat(const ClockCommon::ClockDataSet &data, const std::vector<std::vector<double>> &MatArray,
                      const Options &opt, std::string &sOut, std::string &sError, Progress *pb);
// Resampled data sets (method 1 bootstrap, 2 jackknife; M sets) on every
// core; each set gets its own seed drawn in order from the process-wide
// generator, so the counts do not depend on the number of cores. Sets
// whose distances or fits fail are listed and left out of the counts.
bool ClockLSOnResample(std::int16_t iMethod, std::int32_t M, std::int16_t iKind,
                       const ClockCommon::DistChoiceData &dist, const Options &opt,
                       const ClockCommon::ClockDataSet &data, std::string &sOut, std::string &sError, Progress *pb);

// Report pieces shared by the engines.
std::string Head();
std::string DistanceLine(const ClockCommon::DistChoiceData &dist, bool &bLogDetRef);
std::string MethodReference();
std::string LogDetReference();

} // namespace ClockLS
