// The likelihood-ratio test of the molecular clock: baseml fits the
// unrooted tree without the clock and the rooted form of the same tree
// under the clock (two runs, each in a private folder); twice the
// difference of the log-likelihoods is tested against chi-square with
// n - 2 degrees of freedom.
#pragma once

#include "platform/ProcessRunner.h"
#include "platform/Progress.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ClockLRT {

// JC69, K80, F81, F84, HKY85, T92, TN93, GTR (baseml's model numbers).
std::vector<std::string> ModelList();
inline constexpr int kDefaultModel = 6; // TN93

// Keeps the alignment columns in which every sequence has A, C, G, T or U.
void KeepUnambiguousColumns(std::vector<std::string> &sSeq, std::int32_t &lSeqLen);

struct Request {
  std::vector<std::string> sSeq;  // filtered sequences
  std::vector<std::string> sName; // real names
  std::int32_t iModel = kDefaultModel;
  std::string sModel = "TN93";
  std::int32_t iFixAlpha = 1;
  double dAlpha = 0;
  double dRatio = 2; // transition/transversion ratio (F84) to start kappa from
  std::string sTreePair; // unrooted tree ";" CR LF rooted tree, placeholder names
  // Starts baseml; tests hand in a fake. Empty: the real program.
  std::function<ProcessRunner::Result(const ProcessRunner::Request &)> runner;
  // Shows the two runs (0..4, half way when the first has ended) and hears
  // Cancel, which stops baseml and raises errCancel. May be null.
  Progress *progress = nullptr;
};

// The initial kappa written to the control file.
double InitialKappa(std::int32_t iModel, double dRatio);
// The control text of one run (clock 0 or 1).
std::string ControlText(const Request &r, int iClock);

// Why the sequences (KeepUnambiguousColumns done) give nothing to test, in
// words ("" when they do): no column left, or no difference among them.
std::string NothingToTest(const std::vector<std::string> &sSeq);

// Runs both fits and builds the report. False with the reason in sErr when
// a run fails or the data cannot be tested (fewer than three sequences,
// NothingToTest); a cancel raises errCancel.
bool DoClockLRT(const Request &r, std::string &sReport, std::string &sErr);

// The report from the two log-likelihoods (decoded tree pair given).
std::string Report(const Request &r, const std::string &sTreePairDecoded, double lnL0, double lnL1);

} // namespace ClockLRT
