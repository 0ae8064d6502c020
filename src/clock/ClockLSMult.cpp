// The least-squares clock test over several data sets: the counting pass
// (one pair of fits per set) and the full analysis of the mean matrix.
#include "clock/ClockLS.h"

#include "clock/ClockLSInternal.h"
#include "platform/Random.h"
#include "clock/SetRunner.h"
#include "treebuild/Resample.h"
#include "util/ErrHandler.h"
#include "util/mORVAK.h"

#include <random>

namespace ClockLS {

using ClockCommon::kCrLf;

namespace {

struct Counts {
  std::int32_t C01 = 0, C05 = 0, C10 = 0, done = 0;
};

void Count(Counts &c, double d, const Stats &thr) {
  switch (Level(d, thr)) {
  case 3: ++c.C01; break;
  case 2: ++c.C05; break;
  case 1: ++c.C10; break;
  default: break;
  }
  ++c.done;
}

std::string PartI(const Counts &c, const std::string &sFailed) {
  std::string s = "Part I. Summary of significance tests:" + std::string(kCrLf);
  s += "Number of data sets rejecting clock at 0.01 level: " + std::to_string(c.C01) + kCrLf;
  s += "Number of data sets rejecting clock at 0.05 level: " + std::to_string(c.C05) + kCrLf;
  s += "Number of data sets rejecting clock at 0.10 level: " + std::to_string(c.C10) + kCrLf;
  s += "Number of data sets not rejecting the clock      : " + std::to_string(c.done - c.C01 - c.C05 - c.C10) +
       kCrLf + kCrLf;
  s += sFailed;
  s += "Part II. Analysis of the mean distance matrix." + std::string(kCrLf);
  return s;
}

// The failed sets as report lines ("" when none failed).
std::string FailedLines(std::int32_t nFail, const std::string &sLines) {
  if (nFail == 0)
    return "";
  return std::to_string(nFail) + " data set(s) gave no result and are not counted above:" + std::string(kCrLf) +
         sLines + kCrLf;
}

std::string ErrorText(const OrvakError &e) {
  return e.Description.empty() ? e.Source : e.Description;
}

// What one data set leaves: its distances, statistic and fit notes, or why
// it gave none.
struct SetResult {
  std::string sErr;
  std::vector<double> D;
  double dTwoDelta = 0;
  std::string sFit;
};

// The counts and the sum of the distances, set by set in set order.
struct Tally {
  Counts c;
  std::vector<double> sum;
  std::int32_t nFail = 0;
  std::string sFailed, sLastFit;
  void Add(std::int64_t s, SetResult &r, const Stats &thr) {
    if (!r.sErr.empty()) {
      ++nFail;
      sFailed += "  Data set " + std::to_string(s + 1) + ": " + r.sErr + kCrLf;
      return;
    }
    Count(c, r.dTwoDelta, thr);
    for (std::size_t k = 0; k < sum.size(); ++k)
      sum[k] += r.D[k];
    sLastFit = std::move(r.sFit);
  }
};

} // namespace

bool ClockLSOnMultMat(const ClockCommon::ClockDataSet &data, const std::vector<std::vector<double>> &MatArray,
                      const Options &opt, std::string &sOut, std::string &sError, Progress *pb) {
  if (sError = TooFewOTUs(data.lNumSeq); !sError.empty())
    return false;
  if (const std::string why = TreeProblem(opt, data); !why.empty())
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "ClockLS", why);
  const std::int32_t n = data.lNumSeq;
  const auto M = static_cast<std::int32_t>(MatArray.size());
  const Stats thr = ComputeStats(n, 1, 1);
  const std::string sBlock = ClockCommon::NameBlock(n);
  Tally t;
  t.sum.assign(ClockCommon::NumPairs(n), 0.0);
  SetRunner::RunInOrder<SetResult>(
      M,
      [&](std::int64_t s, const std::atomic<bool> &) {
        SetResult r;
        try {
          r.dTwoDelta = detail::TwoDelta(MatArray[static_cast<std::size_t>(s)], n, sBlock, opt);
          r.D = MatArray[static_cast<std::size_t>(s)];
        } catch (const OrvakError &e) {
          r.sErr = ErrorText(e);
        }
        return r;
      },
      [&](std::int64_t s, SetResult &r) { t.Add(s, r, thr); }, pb);
  if (t.c.done == 0) {
    sError = "None of the " + std::to_string(M) + " distance matrices could be analysed." + std::string(kCrLf) +
             FailedLines(t.nFail, t.sFailed);
    return false;
  }
  for (double &v : t.sum)
    v /= t.c.done;
  const detail::MatrixAnalysis a = detail::AnalyseMatrix(t.sum, data, opt);
  sOut = Head() + kCrLf + PartI(t.c, FailedLines(t.nFail, t.sFailed)) + a.sMatrix + a.sTrees + ResultBlock(a.stats) +
         MethodReference() + mORVAK::sCitation + kCrLf + kCrLf;
  return true;
}

bool ClockLSOnResample(std::int16_t iMethod, std::int32_t M, std::int16_t iKind,
                       const ClockCommon::DistChoiceData &dist, const Options &opt,
                       const ClockCommon::ClockDataSet &data, std::string &sOut, std::string &sError, Progress *pb) {
  if (sError = TooFewOTUs(data.lNumSeq); !sError.empty())
    return false;
  if (const std::string why = TreeProblem(opt, data); !why.empty())
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "ClockLS", why);
  const std::int32_t n = data.lNumSeq;
  const Stats thr = ComputeStats(n, 1, 1);
  const std::string sBlock = ClockCommon::NameBlock(n);
  const std::vector<std::uint64_t> seeds = ClockCommon::ReplicateSeeds(M);
  Tally t;
  t.sum.assign(ClockCommon::NumPairs(n), 0.0);
  SetRunner::RunInOrder<SetResult>(
      M,
      [&](std::int64_t s, const std::atomic<bool> &cancel) {
        SetResult r;
        try {
          std::string sErr;
          if (!ClockCommon::ResampledDistances(iMethod, iKind, data, dist, seeds[static_cast<std::size_t>(s)], cancel,
                                               r.D, r.sFit, sErr)) {
            r.sErr = sErr.empty() ? "no distances" : sErr;
            return r;
          }
          r.dTwoDelta = detail::TwoDelta(r.D, n, sBlock, opt);
        } catch (const OrvakError &e) {
          if (e.Number == ErrHandler::errCancel)
            throw;
          r.sErr = ErrorText(e);
        }
        return r;
      },
      [&](std::int64_t s, SetResult &r) { t.Add(s, r, thr); }, pb);
  if (t.c.done == 0) {
    sError = "None of the " + std::to_string(M) + " resampled data sets could be analysed." + std::string(kCrLf) +
             FailedLines(t.nFail, t.sFailed);
    return false;
  }
  for (double &v : t.sum)
    v /= t.c.done;
  const detail::MatrixAnalysis a = detail::AnalyseMatrix(t.sum, data, opt);
  const std::string &sLastFit = t.sLastFit;
  bool bLogDet = false;
  const std::string sDistLine = DistanceLine(dist, bLogDet);
  sOut = Head() + "Resampling method used: " + (iMethod == 1 ? "Bootstrapping " : "Jackknifing ") + std::to_string(M) +
         " times." + kCrLf + sDistLine + kCrLf + PartI(t.c, FailedLines(t.nFail, t.sFailed)) + a.sMatrix + sLastFit + kCrLf +
         a.sTrees + ResultBlock(a.stats) + MethodReference() + mORVAK::sCitation + kCrLf + kCrLf;
  if (bLogDet)
    sOut += LogDetReference();
  return true;
}

} // namespace ClockLS
