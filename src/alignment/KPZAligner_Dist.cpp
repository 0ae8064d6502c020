// Pairwise distances for the guide tree, computed on all cores.
#include "alignment/KPZAligner.h"

#include "distance/mGenDist.h"
#include "platform/Progress.h"
#include "platform/SysInfo.h"
#include "util/ErrHandler.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace KPZAligner {

namespace {

// The distance of one aligned pair (rows of letters, '-' for gaps).
double PairDistance(const std::string &a, const std::string &b, bool bNuc) {
  if (!bNuc) {
    double d = 0, var = 0;
    mGenDist::CalcPDistVar(a, b, d, var, true);
    return d;
  }
  auto Purine = [](char c) { return c == 'A' || c == 'G'; };
  auto Base = [](char c) { return c == 'A' || c == 'C' || c == 'G' || c == 'U'; };
  std::int32_t nSites = 0, ts = 0, tv = 0;
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (!Base(a[k]) || !Base(b[k])) continue;
    ++nSites;
    if (a[k] != b[k]) (Purine(a[k]) == Purine(b[k]) ? ts : tv) += 1;
  }
  if (nSites == 0) return mGenDist::kSaturated;
  const double d = mGenDist::CalcK80Dist(static_cast<double>(ts) / nSites, static_cast<double>(tv) / nSites, nSites);
  return d >= 0 && d < mGenDist::kSaturated ? d : mGenDist::kSaturated;
}

} // namespace

bool PairDistances(const std::vector<ByteArr> &seqs, const std::string &sAlphabet, bool bNuc, const SubMatrix &M,
                   std::int32_t GapOpen, std::int32_t GapExtend, std::vector<double> &dist, Progress *progress,
                   std::int64_t lProgressBase) {
  const std::int32_t n = static_cast<std::int32_t>(seqs.size());
  dist.assign(static_cast<std::size_t>(n) * n, 0.0);
  const std::int64_t lPairs = static_cast<std::int64_t>(n) * (n - 1) / 2;
  if (lPairs == 0) return true;
  std::atomic<std::int64_t> next{0}, done{0};
  std::atomic<bool> stop{false}, failed{false};
  // Pair k = (i, j), j < i, in the order (1,0), (2,0), (2,1), ...
  auto Worker = [&] {
    for (;;) {
      const std::int64_t k = next.fetch_add(1);
      if (k >= lPairs || stop.load()) return;
      std::int32_t i = static_cast<std::int32_t>((1 + static_cast<std::int64_t>(std::sqrt(1.0 + 8.0 * k))) / 2);
      while (static_cast<std::int64_t>(i) * (i - 1) / 2 > k) --i;
      while (static_cast<std::int64_t>(i + 1) * i / 2 <= k) ++i;
      const std::int32_t j = static_cast<std::int32_t>(k - static_cast<std::int64_t>(i) * (i - 1) / 2);
      ByteArr a = seqs[i], b = seqs[j];
      std::int32_t lAlnLen = 0, lScore = 0;
      double d = mGenDist::kSaturated;
      try {
        if (!a.empty() && !b.empty()) {
          AffineFunc::AlignPairAffine(a, b, static_cast<std::int32_t>(a.size()), static_cast<std::int32_t>(b.size()),
                                      GapOpen, GapExtend, M, true, true, lAlnLen, lScore, AffineFunc::kGapLetters);
          d = PairDistance(AffineFunc::DecodeSeq(a, sAlphabet, AffineFunc::kGapLetters),
                           AffineFunc::DecodeSeq(b, sAlphabet, AffineFunc::kGapLetters), bNuc);
        }
      } catch (...) {
        // A pair that can't be aligned (a score beyond the 32-bit range)
        // ends the whole run; the caller reports it.
        failed = true;
        stop = true;
        return;
      }
      dist[static_cast<std::size_t>(i) * n + j] = dist[static_cast<std::size_t>(j) * n + i] = d;
      done.fetch_add(1);
    }
  };
  const unsigned nThreads =
      static_cast<unsigned>(std::clamp<std::int64_t>(SysInfo::ProcessorCount(), 1, std::min<std::int64_t>(lPairs, 64)));
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < nThreads; ++t) pool.emplace_back(Worker);
  if (nThreads == 1) {
    Worker();
  } else {
    // The calling thread keeps the progress bar and the Cancel button alive.
    while (done.load() < lPairs && !stop.load()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      if (progress) {
        progress->SetValue(lProgressBase + done.load());
        if (progress->Cancelled()) stop = true;
      }
    }
  }
  for (auto &t : pool) t.join();
  if (progress) {
    progress->SetValue(lProgressBase + done.load());
    if (progress->Cancelled()) stop = true;
  }
  if (failed.load()) ErrHandler::Raise(ErrHandler::errOverflow, "PairDistances", "A pairwise score left the 32-bit range.");
  return !stop.load();
}

} // namespace KPZAligner
