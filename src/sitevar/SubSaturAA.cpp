// The saturation measure for amino-acid sequences and its simulated Hmax.
#include "sitevar/SubSatur.h"

#include "numeric/StatDescriptive.h"
#include "platform/Progress.h"
#include "platform/Random.h"
#include "protein/AASeqUtil_Count.h"
#include "util/StrUtil.h"

namespace SeqUtilDepend {

void SimHmaxAA(const std::vector<double> &Freq, std::int32_t lNumSeq, std::int32_t lNumSite, double &dMean,
               double &dSD, Progress &ProgressBar1) {
  static const char kAA[] = "ARNDCQEGHILKMFPSTWYV";
  // Cumulative frequencies of the first 19; what lies above them is V.
  double cum[19];
  double c = 0;
  for (int k = 0; k < 19; ++k) {
    c += Freq[static_cast<std::size_t>(k)];
    cum[k] = c;
  }
  std::vector<std::string> seqs(static_cast<std::size_t>(lNumSeq), std::string(static_cast<std::size_t>(lNumSite), 'V'));
  for (auto &s : seqs)
    for (auto &ch : s) {
      const double r = Random::Rnd();
      for (int k = 0; k < 19; ++k)
        if (cum[k] > r) {
          ch = kAA[k];
          break;
        }
    }
  std::vector<AASeqUtil::SiteCounts> counts;
  AASeqUtil::CountAAPerSite(seqs, lNumSeq, lNumSite, counts);
  std::vector<double> H;
  std::vector<std::int32_t> sites;
  AASeqUtil::AASiteEntropy(counts, lNumSeq, lNumSite, 1, 1, H, sites, ProgressBar1);
  StatDescriptive::MeanAndSD(H, lNumSite, dMean, dSD);
}

} // namespace SeqUtilDepend

namespace SubSatur {

bool SubSaturAA(const std::vector<std::string> &SeqByteArray, std::int32_t lNumSeq, std::int32_t lSeqLen,
                std::string &sOut, std::uint8_t FullyResolved1Gapless2GapAsUnknown3, Progress &ProgressBar1,
                std::int32_t lMinNumResolved) {
  const std::string CRLF = "\r\n";
  std::vector<double> pooled;
  AASeqUtil::CountAAPooled(SeqByteArray, lNumSeq, lSeqLen, pooled);
  double total = 0;
  for (int k = 0; k < 20; ++k) total += pooled[static_cast<std::size_t>(k)];
  std::vector<double> freq(20, 0.0);
  if (total > 0)
    for (int k = 0; k < 20; ++k) freq[static_cast<std::size_t>(k)] = pooled[static_cast<std::size_t>(k)] / total;

  std::vector<AASeqUtil::SiteCounts> counts;
  AASeqUtil::CountAAPerSite(SeqByteArray, lNumSeq, lSeqLen, counts);
  std::vector<double> H;
  std::vector<std::int32_t> sites;
  AASeqUtil::AASiteEntropy(counts, lNumSeq, lSeqLen, 1, lMinNumResolved, H, sites, ProgressBar1);
  // Kept sites are packed to the front; a site without enough resolved
  // residues says nothing about saturation, so it stays out of the mean
  // instead of counting as entropy 0.
  std::int32_t nKept = 0;
  for (std::int32_t i = 0; i < lSeqLen; ++i)
    if (sites[static_cast<std::size_t>(i)] > 0) ++nKept;

  double Hmax = 0, sdSim = 0;
  if (total > 0) SeqUtilDepend::SimHmaxAA(freq, lNumSeq, 10000, Hmax, sdSim, ProgressBar1);
  double meanH = 0, sdH = 0;
  if (nKept > 0) StatDescriptive::MeanAndSD(H, nKept, meanH, sdH);
  const double Iss = Hmax > 0 ? meanH / Hmax : 0.0;

  auto row = [&](const char *sLabel, double v) {
    return StrUtil::PadStr(sLabel, 20, true) + StrUtil::FormatNumWidth(v, 10, 4) + CRLF;
  };
  std::string s = "Measure of substitution saturation" + CRLF + CRLF;
  const std::string sFilter = FilterLine(FullyResolved1Gapless2GapAsUnknown3, false);
  if (!sFilter.empty()) s += sFilter + CRLF + CRLF;
  if (nKept < lSeqLen)
    s += "Sites with fewer than " + std::to_string(lMinNumResolved) + " resolved residues are left out: " +
         std::to_string(lSeqLen - nKept) + " of " + std::to_string(lSeqLen) + " sites." + CRLF + CRLF;
  s += row("Mean H", meanH) + row("Var H", sdH * sdH) + row("Hmax", Hmax) + row("Iss", Iss);
  sOut = s;
  ProgressBar1.SetValue(0);
  return true;
}

} // namespace SubSatur
