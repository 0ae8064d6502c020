#include "protein/ProteinCost.h"

#include "protein/AAReportUtil.h"
#include "numeric/MathStat.h"
#include "numeric/StatDistr.h"
#include "platform/Progress.h"
#include "platform/Ui.h"
#include "seqdata/SeqUtil.h"
#include "seqdata/ShellPort.h"
#include "util/StrUtil.h"
#include "util/mORVAK.h"

#include <cmath>
#include <limits>

using AAReportUtil::kCrLf;
using AAReportUtil::NumOrNA;
using StrUtil::FormatNumWidth;
using StrUtil::PadStr;

namespace AASeqUtil {

const std::array<double, 20> &AACostTable() {
  static const std::array<double, 20> t = {11.7, 27.3, 14.7, 12.7, 24.7, 16.3, 15.3, 11.7, 38.3, 32.3,
                                           27.3, 30.3, 34.3, 52.0, 20.3, 11.7, 18.7, 74.3, 50.0, 23.3};
  return t;
}

const std::array<double, 20> &AAVolumeTable() {
  static const std::array<double, 20> t = {31, 124, 56, 54, 55, 85, 83, 3, 96, 111,
                                           111, 119, 105, 132, 32.5, 32, 61, 170, 136, 84};
  return t;
}

void GetMeanAAValue(const std::array<double, 20> &table, const std::vector<ByteSeq> &vSeqByte, std::int32_t lNumSeq,
                    std::vector<std::int64_t> &lNumAA, std::vector<double> &dMean, std::vector<double> &dSD) {
  const std::size_t n = std::min(vSeqByte.size(), static_cast<std::size_t>(std::max(lNumSeq, 0)));
  if (lNumAA.size() < n) lNumAA.resize(n);
  if (dMean.size() < n) dMean.resize(n);
  if (dSD.size() < n) dSD.resize(n);
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  for (std::size_t i = 0; i < n; ++i) {
    std::array<std::int64_t, 256> count{};
    for (auto c : vSeqByte[i]) ++count[c];
    double k = 0, S = 0;
    std::array<double, 20> ka{};
    for (std::size_t a = 0; a < 20; ++a) {
      ka[a] = static_cast<double>(count[static_cast<unsigned char>(AAReportUtil::kAA20[a])]);
      k += ka[a];
      S += table[a] * ka[a];
    }
    lNumAA[i] = static_cast<std::int64_t>(k);
    dMean[i] = k > 0 ? S / k : kNaN;
    // The variance from the deviations from the mean, not from sums of raw
    // squares, which lose digits that the values share.
    double SS = 0;
    for (std::size_t a = 0; a < 20 && k > 0; ++a)
      SS += ka[a] * (table[a] - dMean[i]) * (table[a] - dMean[i]);
    dSD[i] = k > 1 ? std::sqrt(SS / (k - 1)) : kNaN;
  }
}

void GetMeanAACost(const std::vector<ByteSeq> &vSeqByte, std::int32_t lNumSeq, std::vector<std::int64_t> &lNumAA,
                   std::vector<double> &dMean, std::vector<double> &dSD) {
  GetMeanAAValue(AACostTable(), vSeqByte, lNumSeq, lNumAA, dMean, dSD);
}

void GetMeanAAVolume(const std::vector<ByteSeq> &vSeqByte, std::int32_t lNumSeq, std::vector<std::int64_t> &lNumAA,
                     std::vector<double> &dMean, std::vector<double> &dSD) {
  GetMeanAAValue(AAVolumeTable(), vSeqByte, lNumSeq, lNumAA, dMean, dSD);
}

} // namespace AASeqUtil

namespace ProteinCost {

namespace {

std::string Rule(char c, std::size_t n) { return std::string(n, c) + kCrLf; }

// The monomorphic-against-polymorphic comparison of aligned proteins.
std::string Comparison(const SeqData &tSeq, const std::vector<AASeqUtil::ByteSeq> &bytes,
                       const std::array<double, 20> &table, Progress &progress) {
  const std::int32_t n = tSeq.lNumSeq;
  std::string s = std::string("Comparison between monomorphic and polymorphic sites:") + kCrLf + kCrLf;
  if (n < 2) return s + "The comparison needs at least two aligned sequences." + kCrLf;
  std::vector<std::int64_t> cnt;
  std::vector<double> mean, sd;
  auto mono = bytes;
  std::int32_t L = tSeq.lSeqLen;
  SeqUtil::KeepMonomorphicSites(mono, n, L);
  AASeqUtil::GetMeanAAValue(table, mono, 1, cnt, mean, sd);
  const double nM = static_cast<double>(cnt[0]), mM = mean[0], sM = sd[0];
  s += "I. Monomorphic sites: Num. Site = " + std::to_string(cnt[0]) + kCrLf;
  s += "                      Mean cost = " + (AAReportUtil::IsDefined(mM) ? StrUtil::FormatDecimals(mM, 3) : "NA") + kCrLf;
  s += "                      Std. Dev. = " + (AAReportUtil::IsDefined(sM) ? StrUtil::FormatDecimals(sM, 3) : "NA") +
       kCrLf + kCrLf;
  s += std::string("II. Polymorphic sites against monomorphic sites (one-tailed tests):") + kCrLf;
  s += Rule('=', 89) + "SeqName                       SeqLen  MeanCost       STD PooledSE       T      DF       P" +
       kCrLf + Rule('-', 89);
  auto poly = bytes;
  L = tSeq.lSeqLen;
  SeqUtil::KeepPolymorphicSites(poly, n, L);
  AASeqUtil::GetMeanAAValue(table, poly, n, cnt, mean, sd);
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  for (std::int32_t i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const double nP = static_cast<double>(cnt[k]), mP = mean[k], vP = sd[k] * sd[k], vM = sM * sM;
    double t = kNaN, df = kNaN, SE = kNaN, P = kNaN;
    if (nP > 1 && nM > 1 && AAReportUtil::IsDefined(vP + vM) && vP / nP + vM / nM > 0) {
      MathStat::WelchTTest(mP, vP, nP, mM, vM, nM, t, df, SE);
      df = std::nearbyint(df); // halves to the even neighbour
      if (df >= 1) P = StatDistr::TProb(t, static_cast<std::int32_t>(df));
      else df = kNaN;
    }
    s += PadStr(tSeq.sSeqName[k], 30, true) + FormatNumWidth(nP, 6, 0) + NumOrNA(mP, 10, 2) + NumOrNA(sd[k], 10, 2) +
         NumOrNA(SE, 9, 3) + NumOrNA(t, 8, 4) + NumOrNA(df, 8, 0) + AAReportUtil::POrNA(P, 8, 5) + kCrLf;
    progress.SetValue(i);
  }
  return s + Rule('=', 89);
}

} // namespace

std::string WriteCostReport(const SeqData &tSeq, bool bBacteria, const std::string &sCurFile, ShellPort &shell) {
  Progress &progress = shell.ProgressBar();
  const auto &table = bBacteria ? AASeqUtil::AACostTable() : AASeqUtil::AAVolumeTable();
  std::vector<AASeqUtil::ByteSeq> bytes;
  for (std::int32_t i = 0; i < tSeq.lNumSeq; ++i) {
    const std::string &seq = tSeq.sSeq.at(static_cast<std::size_t>(i));
    bytes.emplace_back(seq.begin(), seq.end());
  }
  std::string s = std::string("Energetic cost for manufacturing the amino acid component of each protein") + kCrLf;
  s += std::string("Cost table: Akashi, H. and T. Gojobori. 2002. Metabolic efficiency and amino acid composition in "
                   "the proteomes of Escherichia coli and Bacillus subtilis. PNAS 99:3695-3700.") +
       kCrLf + kCrLf;
  if (!bBacteria)
    s += std::string("**The published cost table (for bacteria) is not applicable to these proteins.") + kCrLf +
         "**The mean amino acid volume is used to approximate the cost." + kCrLf;
  s += "Results from input file: " + sCurFile + kCrLf;
  s += Rule('=', 57) + "SeqName                       SeqLen  MeanCost       STD" + kCrLf + Rule('-', 57);
  std::vector<std::int64_t> cnt;
  std::vector<double> mean, sd;
  AASeqUtil::GetMeanAAValue(table, bytes, tSeq.lNumSeq, cnt, mean, sd);
  progress.SetMin(0);
  progress.SetMax(tSeq.lNumSeq);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    s += PadStr(tSeq.sSeqName[i], 30, true) + FormatNumWidth(static_cast<double>(cnt[i]), 6, 0) +
         NumOrNA(mean[i], 10, 2) + NumOrNA(sd[i], 10, 2) + kCrLf;
    progress.SetValue(static_cast<std::int64_t>(i));
  }
  s += Rule('=', 57) + kCrLf;
  if (tSeq.bAligned) s += Comparison(tSeq, bytes, table, progress);
  progress.SetValue(0);
  return s;
}

void AnaProtEnergeticCost(const SeqData &tSeq, ShellPort &shell) {
  if (tSeq.lNumSeq < 1) {
    Ui::MsgBox("Please read a sequence file first.");
    return;
  }
  if (AAReportUtil::RefuseNonAA(tSeq)) return;
  const bool bBacteria = Ui::MsgBox("Is your amino acid sequences from bacterial species?",
                                    Ui::vbYesNo + Ui::vbQuestion) == Ui::vbYes;
  shell.SetDisplayText(WriteCostReport(tSeq, bBacteria, mORVAK::sCurFile, shell));
}

} // namespace ProteinCost
