// Least-squares tip dating: from distances between sequences sampled at
// different dates, one substitution rate and the dates of the internal
// nodes of a rooted tree of fixed topology. At a trial rate r every
// distance grows by r times the two samples' ages (as if all were sampled
// at the latest date); a least-squares clock tree of the topology is fitted
// to those distances, and r minimises its sum of squares divided by r^2
// (a bracketing pass, then Brent's method). The fitted tree divided by r is
// in time units, and its nodes become calendar dates.
#pragma once

#include "clock/ClockCommon.h"
#include "trees/MyNode.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TipDating {

// What one rate search needs besides the distances.
struct Problem {
  std::int32_t n = 0;
  std::string sTree;          // rooted topology, placeholder names
  std::string sNameBlock;     // ClockCommon::NameBlock(n)
  double dPower = 0;
  std::vector<double> dTipAge; // latest sampling date minus each OTU's own
  // Asked before every evaluation (may be null): once it says Cancelled(),
  // the evaluation raises error 32755.
  Progress *pStop = nullptr;
};

// The criterion SS / r^2 at rate r (SS: the clock tree's sum of squares on
// the age-corrected distances); pTree (when given) receives that tree with
// every digit the fit gives.
double GetTipDateSS(const Problem &p, const std::vector<double> &D, double r, double *pSS = nullptr,
                    std::string *pTree = nullptr);

// Golden-ratio and parabolic bracketing from ax, bx: up to iMaxPasses
// passes, until fb < fc (the three points then enclose a minimum).
void BracketMinimum(double &ax, double &bx, double &cx, double &fa, double &fb, double &fc,
                    const std::function<double(double)> &f, int iMaxPasses);

// The outcome of one search: the rate (distance units per date unit), the
// clock tree refitted at it (placeholder names), its sum of squares and
// criterion, and whether Brent's method converged within 100 iterations.
// The search runs on the distances divided by the largest of them and the
// ages divided by the largest age, so that neither its start, its
// tolerances nor any fit depends on the units: the rate and every date
// are the same for the distances times any factor (the rate times that
// factor). sTree holds the tree in those divided units; dividing its
// lengths by dTreeRate gives date units.
// Distances may tell no rate although the dates spread. The criterion is
// SS(r) / r^2 = |res(D / r + A)|^2 for the age sums A, so it tends to the
// clock fit of the ages alone as r grows, and it is bounded as r falls to 0
// only where the distances fit a clock tree exactly as they are (SS(0) = 0).
// Then no rate is better than a vanishing one (kClockTree: the distances
// show no sign of the dates, and the search had printed r = 3E-11 and a root
// five billion years back). Where the minimum found lies no lower than the
// limit of the ages alone, the criterion only falls as the rate grows
// (kNoMinimum: dates that run against the distances had printed a rate of
// some 2E+6 per year), or, when the ages alone fit a clock tree too, is
// flat from the rate found on (kFlat).
//
// Before the search, the distances must show the sampling dates at all
// (TemporalSignal): within the nodes of the tree, a pair of older samples
// must lie closer together than a pair of younger ones meeting at the same
// node. Where they do not (kNoMinimum), or not clearly (kNoSignal: the
// criterion then has no minimum away from r -> 0 but one that the noise of
// the distances makes, or the edge of its flat part), or where the dates
// differ only between groups whose nodes' heights take up any rate
// (kNoSpread), no rate is given.
enum class NoRate { kNone, kClockTree, kNoMinimum, kFlat, kNoSignal, kNoSpread };

// The test of the temporal signal. The model of tip dating is linear in its
// unknowns: d(i,j) = 2 h(v) - r (a(i) + a(j)) for the pairs that meet at
// node v (heights h, ages a, the rate r). Taken within the nodes (each
// pair's distance and age sum less their means over the pairs of its
// node), the distances fall with the age sums by the rate. Summed over the
// pairs of each tip, the deviations give one point per tip: how much
// further than its node mates the tip lies from the others (Y), against how
// much older its samples' pairs are (X), a root-to-tip regression within
// the nodes. Points of different tips are nearly independent whether the
// noise is the distances' own or a tip's branch, so the regression of Y on
// X through the origin (both sum to 0) is tested with n - 2 degrees of
// freedom, one-sided: a rate needs a falling line, t = -b / SE(b) > 0.
struct Signal {
  bool bComputed = false;
  double dSxx = 0, dSyy = 0, dSxy = 0; // of the tips' points
  double dRho = 0;                     // correlation of Y with X (a rate needs it below 0)
  double dT = 0;                       // -rho sqrt(df / (1 - rho^2))
  std::int32_t iDf = 0;                // n - 2
  double dP = 1;                       // one-sided P(T >= t)
  NoRate why = NoRate::kNone;          // kNone when a rate may be told
};
// A rate is told when the one-sided P is below this.
inline constexpr double kSignalLevel = 0.1;
Signal TemporalSignal(const Problem &p, const std::vector<double> &D);
// "t = 5.2134, 6 df, one-sided P = 0.0010": the test's figures.
std::string SignalFigures(const Signal &s);

struct Search {
  double dRate = 0;
  double dSS = 0, dCrit = 0;
  bool bConverged = false;
  std::string sTree;
  double dTreeRate = 0;
  NoRate why = NoRate::kNone;
  Signal signal;
  bool Usable() const { return why == NoRate::kNone && dRate > 0 && dTreeRate > 0 && !sTree.empty(); }
};
Search SearchRate(const Problem &p, const std::vector<double> &D);

// Why a search found no rate, in words (the sentence of the report; "" for
// kNone), and the short form of the list of data sets that gave none.
std::string NoRateText(NoRate why);
std::string NoRateShort(NoRate why);
// NoRateText with the figures of the test of the temporal signal, when it
// was made.
std::string NoRateText(const Search &s);

// Why the sampling dates can date no tree, in words ("" when they can):
// every sample taken at the same date leaves the distances without a rate
// (at any rate the clock tree fits them alike).
std::string DatesProblem(const std::vector<double> &dDates);
// Why the n(n-1)/2 packed distances can give no rate, in words ("" when
// they can): distances that are all equal (all 0 among them) fit a clock
// tree alike at every rate, whatever the dates.
std::string DistancesProblem(const std::vector<double> &D, std::int32_t n);

// The tip ages of the dates and the latest date.
void TipAges(const std::vector<double> &dDates, std::vector<double> &dTipAge, double &dMaxDate);

// The dated tree of a fitted clock tree (real names): branch lengths
// divided by r (a search's dTreeRate for its tree), each tip's branch
// shortened by its age, internal nodes' Dist2Tip set to their dates.
// nullptr when the text cannot be read.
std::unique_ptr<MyNode> DatedTree(const std::string &sTree, double r, const std::vector<std::string> &sNames,
                                  const std::vector<double> &dTipAge, double dMaxDate);

// ---- Engines (report in sOut; the dated tree goes to the tree window) ----
// The runs stop with error 32755 once pb says Cancelled() (pb may be null).
bool TipDatingLSOnMat(const std::string &sTree, const std::vector<double> &packed,
                      const ClockCommon::ClockDataSet &data, const std::vector<double> &dDates, double dPower,
                      std::string &sOut, std::string &sError, Progress *pb = nullptr);
bool TipDatingLSOnSeq(std::int16_t iKind, const ClockCommon::DistChoiceData &dist, const std::string &sTree,
                      const ClockCommon::ClockDataSet &data, const std::vector<double> &dDates, double dPower,
                      std::string &sOut, std::string &sError, Progress *pb);
bool TipDatingMultDistMat(const std::string &sTree, const std::vector<std::vector<double>> &MatArray,
                          const ClockCommon::ClockDataSet &data, const std::vector<double> &dDates, double dPower,
                          std::string &sOut, std::string &sError, Progress *pb);
bool TipDatingLSMult(std::int16_t iMethod, std::int32_t N, std::int16_t iKind, const ClockCommon::DistChoiceData &dist,
                     const std::string &sTree, const ClockCommon::ClockDataSet &data,
                     const std::vector<double> &dDates, double dPower, std::string &sOut, std::string &sError,
                     Progress *pb);

} // namespace TipDating
