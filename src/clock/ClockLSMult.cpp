// The least-squares clock test over several data sets: the counting pass
// (one pair of fits per set) and the full analysis of the mean matrix.
#include "clock/ClockLS.h"

#include "clock/ClockLSInternal.h"
#include "platform/Random.h"
#include "treebuild/ReplicateRunner.h"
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
std::string FailedLines(const std::vector<std::string> &errs) {
  std::string s;
  std::int32_t nFail = 0;
  for (std::size_t i = 0; i < errs.size(); ++i)
    if (!errs[i].empty()) {
      s += "  Data set " + std::to_string(i + 1) + ": " + errs[i] + kCrLf;
      ++nFail;
    }
  if (nFail == 0)
    return "";
  return std::to_string(nFail) + " data set(s) gave no result and are not counted above:" + std::string(kCrLf) + s +
         kCrLf;
}

std::string ErrorText(const OrvakError &e) {
  return e.Description.empty() ? e.Source : e.Description;
}

} // namespace

bool ClockLSOnMultMat(const ClockCommon::ClockDataSet &data, const std::vector<std::vector<double>> &MatArray,
                      const Options &opt, std::string &sOut, std::string &sError, Progress *pb) {
  const std::int32_t n = data.lNumSeq;
  const auto M = static_cast<std::int32_t>(MatArray.size());
  const std::size_t N = ClockCommon::NumPairs(n);
  const Stats thr = ComputeStats(n, 1, 1);
  const std::string sBlock = ClockCommon::NameBlock(n);
  std::vector<double> twoDelta(static_cast<std::size_t>(M), 0.0);
  std::vector<std::string> errs(static_cast<std::size_t>(M));
  ReplicateRunner::Run(
      M,
      [&](std::int64_t s, const std::atomic<bool> &) {
        try {
          twoDelta[static_cast<std::size_t>(s)] = detail::TwoDelta(MatArray[static_cast<std::size_t>(s)], n, sBlock, opt);
        } catch (const OrvakError &e) {
          errs[static_cast<std::size_t>(s)] = ErrorText(e);
        }
      },
      pb);
  Counts c;
  std::vector<double> sum(N, 0.0);
  for (std::int32_t s = 0; s < M; ++s) {
    if (!errs[static_cast<std::size_t>(s)].empty())
      continue;
    Count(c, twoDelta[static_cast<std::size_t>(s)], thr);
    for (std::size_t k = 0; k < N; ++k)
      sum[k] += MatArray[static_cast<std::size_t>(s)][k];
  }
  if (c.done == 0) {
    sError = "None of the " + std::to_string(M) + " distance matrices could be analysed." + std::string(kCrLf) +
             FailedLines(errs);
    return false;
  }
  for (double &v : sum)
    v /= c.done;
  const detail::MatrixAnalysis a = detail::AnalyseMatrix(sum, data, opt);
  sOut = Head() + kCrLf + PartI(c, FailedLines(errs)) + a.sMatrix + a.sTrees + ResultBlock(a.stats) +
         MethodReference() + mORVAK::sCitation + kCrLf + kCrLf;
  return true;
}

bool ClockLSOnResample(std::int16_t iMethod, std::int32_t M, std::int16_t iKind,
                       const ClockCommon::DistChoiceData &dist, const Options &opt,
                       const ClockCommon::ClockDataSet &data, std::string &sOut, std::string &sError, Progress *pb) {
  const std::int32_t n = data.lNumSeq;
  const std::size_t N = ClockCommon::NumPairs(n);
  const Stats thr = ComputeStats(n, 1, 1);
  const std::string sBlock = ClockCommon::NameBlock(n);
  const std::vector<std::uint64_t> seeds = ClockCommon::ReplicateSeeds(M);
  std::vector<double> twoDelta(static_cast<std::size_t>(M), 0.0);
  std::vector<std::vector<double>> mats(static_cast<std::size_t>(M));
  std::vector<std::string> errs(static_cast<std::size_t>(M)), fits(static_cast<std::size_t>(M));
  ReplicateRunner::Run(
      M,
      [&](std::int64_t r, const std::atomic<bool> &cancel) {
        const auto ur = static_cast<std::size_t>(r);
        std::mt19937_64 rng(seeds[ur]);
        try {
          const ClockCommon::ClockDataSet copy = ClockCommon::ResampledCopy(iMethod, iKind, data, rng);
          ClockCommon::FlagProgress probe(&cancel);
          std::string sErr;
          if (!ClockCommon::ComputeDist(iKind, copy, dist, mats[ur], fits[ur], sErr, &probe)) {
            errs[ur] = sErr.empty() ? "no distances" : sErr;
            return;
          }
          twoDelta[ur] = detail::TwoDelta(mats[ur], n, sBlock, opt);
        } catch (const OrvakError &e) {
          if (e.Number == ErrHandler::errCancel)
            throw;
          errs[ur] = ErrorText(e);
        }
      },
      pb);
  Counts c;
  std::vector<double> sum(N, 0.0);
  std::string sLastFit;
  for (std::int32_t s = 0; s < M; ++s) {
    const auto us = static_cast<std::size_t>(s);
    if (!errs[us].empty())
      continue;
    Count(c, twoDelta[us], thr);
    for (std::size_t k = 0; k < N; ++k)
      sum[k] += mats[us][k];
    sLastFit = fits[us];
  }
  if (c.done == 0) {
    sError = "None of the " + std::to_string(M) + " resampled data sets could be analysed." + std::string(kCrLf) +
             FailedLines(errs);
    return false;
  }
  for (double &v : sum)
    v /= c.done;
  const detail::MatrixAnalysis a = detail::AnalyseMatrix(sum, data, opt);
  bool bLogDet = false;
  const std::string sDistLine = DistanceLine(dist, bLogDet);
  sOut = Head() + "Resampling method used: " + (iMethod == 1 ? "Bootstrapping " : "Jackknifing ") + std::to_string(M) +
         " times." + kCrLf + sDistLine + kCrLf + PartI(c, FailedLines(errs)) + a.sMatrix + sLastFit + kCrLf +
         a.sTrees + ResultBlock(a.stats) + MethodReference() + mORVAK::sCitation + kCrLf + kCrLf;
  if (bLogDet)
    sOut += LogDetReference();
  return true;
}

} // namespace ClockLS
