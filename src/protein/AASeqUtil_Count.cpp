#include "protein/AASeqUtil_Count.h"

#include "protein/AAReportUtil.h"
#include "numeric/MathOnly.h"
#include "numeric/MathStat.h"
#include "platform/Progress.h"
#include "seqdata/CodSeqUtil.h"

#include <algorithm>
#include <cmath>

namespace AASeqUtil {

namespace {

// Amino acids 0..19, everything else 20.
const AAReportUtil::AALookup &Lookup20() {
  static const AAReportUtil::AALookup t = AAReportUtil::MakeAALookup(20, 20);
  return t;
}

std::size_t Count(std::int32_t n) { return n > 0 ? static_cast<std::size_t>(n) : 0; }

std::size_t NumToRead(const std::vector<std::string> &v, std::int32_t lNumSeq) {
  return std::min(Count(lNumSeq), v.size());
}

} // namespace

void CountAAPerSite(const std::vector<std::string> &vSeq, std::int32_t lNumSeq, std::int32_t lNumSite,
                    std::vector<SiteCounts> &dSiteCount) {
  const auto &idx = Lookup20();
  dSiteCount.assign(Count(lNumSite), SiteCounts{});
  for (std::size_t s = 0; s < NumToRead(vSeq, lNumSeq); ++s) {
    const std::string &seq = vSeq[s];
    const std::size_t n = std::min(seq.size(), dSiteCount.size());
    for (std::size_t j = 0; j < n; ++j)
      dSiteCount[j][idx[static_cast<unsigned char>(seq[j])]] += 1;
  }
}

void AASiteEntropy(const std::vector<SiteCounts> &dSiteCount, std::int32_t, std::int32_t lNumSite,
                   std::int32_t lWinSize, std::int32_t lMinNumResolved, std::vector<double> &dEntropy,
                   std::vector<std::int32_t> &lSiteNum, Progress &objProgress) {
  const std::size_t nSite = std::min(Count(lNumSite), dSiteCount.size());
  dEntropy.assign(Count(lNumSite), 0.0);
  lSiteNum.assign(Count(lNumSite), 0);
  objProgress.SetMax(lNumSite);
  const double dMin = std::max(lMinNumResolved, 1);
  std::int32_t kept = 0;
  for (std::size_t j = 0; j < nSite; ++j) {
    objProgress.SetValue(static_cast<std::int64_t>(j));
    double N = 0, S = 0;
    for (int a = 0; a < 20; ++a) {
      const double n = dSiteCount[j][static_cast<std::size_t>(a)];
      N += n;
      if (n > 0) S += n * MathOnly::Log2(n);
    }
    N = std::floor(N);
    if (N < dMin) continue;
    lSiteNum[static_cast<std::size_t>(kept)] = static_cast<std::int32_t>(j + 1);
    dEntropy[static_cast<std::size_t>(kept)] = (N * MathOnly::Log2(N) - S) / N;
    ++kept;
  }
  objProgress.SetValue(0);
  if (lWinSize >= 2)
    MathStat::WindowMeans(dEntropy, lSiteNum, kept, lWinSize);
}

void CountAAPooled(const std::vector<std::string> &vSeq, std::int32_t lNumSeq, std::int32_t lNumSite,
                   std::vector<double> &dAACount) {
  const auto &idx = Lookup20();
  if (dAACount.size() < 21) dAACount.resize(21, 0.0);
  for (std::size_t s = 0; s < NumToRead(vSeq, lNumSeq); ++s) {
    const std::string &seq = vSeq[s];
    const std::size_t n = std::min(seq.size(), Count(lNumSite));
    for (std::size_t j = 0; j < n; ++j)
      dAACount[idx[static_cast<unsigned char>(seq[j])]] += 1;
  }
}

void CountAAFromCodons(const std::vector<std::string> &sSeq, std::int32_t lNumSeq,
                       std::array<std::int64_t, 20> &lAACount) {
  if (sSeq.empty() || lNumSeq < 1) return;
  static const AAReportUtil::AALookup idx = AAReportUtil::MakeAALookup(20, 21);
  const std::size_t nCodon = sSeq[0].size() / 3;
  for (std::size_t i = 0; i < NumToRead(sSeq, lNumSeq); ++i) {
    const std::string &seq = sSeq[i];
    for (std::size_t c = 0; c < nCodon && 3 * c + 3 <= seq.size(); ++c) {
      const auto k = idx[static_cast<unsigned char>(CodSeqUtil::CodonToAA(seq.substr(3 * c, 3)))];
      if (k < 20) ++lAACount[k];
    }
  }
}

bool IsUnresolvedAA(unsigned char c) { return c == '-' || c == '?' || c == 'B' || c == 'X' || c == 'Z'; }

void RemoveUnresolvedAA(std::vector<std::string> &vSeq, std::int32_t &lSeqLen, std::int32_t lNumSeq,
                        bool bAligned) {
  RemoveUnresolved(vSeq, lSeqLen, lNumSeq, bAligned, &IsUnresolvedAA);
}

void RemoveUnresolved(std::vector<std::string> &vSeq, std::int32_t &lSeqLen, std::int32_t lNumSeq, bool bAligned,
                      bool (*bUnresolved)(unsigned char)) {
  const std::size_t n = NumToRead(vSeq, lNumSeq);
  if (bAligned) {
    const std::size_t L = Count(lSeqLen);
    std::vector<char> keep(L, 1);
    for (std::size_t s = 0; s < n; ++s)
      for (std::size_t j = 0; j < L; ++j)
        if (j >= vSeq[s].size() || bUnresolved(static_cast<unsigned char>(vSeq[s][j]))) keep[j] = 0;
    std::size_t kept = 0;
    for (std::size_t s = 0; s < n; ++s) {
      std::string &seq = vSeq[s];
      std::size_t k = 0;
      for (std::size_t j = 0; j < L; ++j)
        if (keep[j]) seq[k++] = seq[j];
      seq.resize(k);
      kept = k;
    }
    lSeqLen = static_cast<std::int32_t>(n ? kept : 0);
    return;
  }
  std::size_t longest = 0;
  for (std::size_t s = 0; s < n; ++s) {
    std::string &seq = vSeq[s];
    seq.erase(std::remove_if(seq.begin(), seq.end(), [&](char c) { return bUnresolved(static_cast<unsigned char>(c)); }),
              seq.end());
    longest = std::max(longest, seq.size());
  }
  lSeqLen = static_cast<std::int32_t>(longest);
}

void CountAADiAA(std::string_view sSeq, AAFreq22 &AAFreq, DiAAFreq21 &DiAAFreq, bool bAdd) {
  static const AAReportUtil::AALookup idx = AAReportUtil::MakeAALookup(20, 21);
  if (!bAdd) {
    AAFreq.fill(0.0);
    for (auto &row : DiAAFreq) row.fill(0.0);
  }
  for (std::size_t i = 0; i < sSeq.size(); ++i) {
    const auto x = idx[static_cast<unsigned char>(sSeq[i])];
    AAFreq[x] += 1;
    if (x > 20 || i + 1 >= sSeq.size()) continue;
    const auto y = idx[static_cast<unsigned char>(sSeq[i + 1])];
    if (y <= 20) DiAAFreq[x][y] += 1;
  }
}

} // namespace AASeqUtil
