#include "codonusage/mCAI.h"

#include "codonusage/mCodonUsage.h"
#include "util/KeSortRank.h"
#include "numeric/StatDescriptive.h"
#include "platform/Progress.h"
#include "seqdata/CodSeqUtil_Counts.h"
#include "seqdata/mAACod.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cmath>

using mCodonUsage::CRLF;
using StrUtil::FormatNumWidth;
using StrUtil::PadStr;

namespace CodSeqUtil {

namespace {

// Number of codons of each letter of the current code, by letter byte.
std::array<int, 256> FamilySizes() {
  std::array<int, 256> fam{};
  for (int i = 0; i < 64 && i < static_cast<int>(tGenCode.AA.size()); ++i)
    ++fam[static_cast<unsigned char>(tGenCode.AA[i])];
  return fam;
}

// The sequence block of the detailed report: rows sorted by letter.
std::string DetailBlock(const std::string &sName, const std::vector<std::int32_t> &counts,
                        const std::vector<double> &w) {
  std::vector<char> letters(tGenCode.AA.begin(), tGenCode.AA.begin() + 64);
  std::vector<std::string> codons(mCodonUsage::CodonNames().begin(), mCodonUsage::CodonNames().end());
  std::vector<double> ww = w;
  std::vector<std::int32_t> cc = counts;
  KeSortRank::QSortAscWith3(letters, codons, ww, cc, 0, 63);
  const std::string sLine(33, '=');
  std::string s = "Output for sequence: " + sName + CRLF + "Codon  AA   ObsFreq         w" + CRLF + sLine + CRLF;
  for (int j = 0; j < 64; ++j)
    s += "  " + codons[j] + "   " + std::string(1, letters[j]) + FormatNumWidth(cc[j], 10, 0) +
         FormatNumWidth(ww[j], 10, 3) + CRLF;
  return s + sLine + CRLF;
}

// Both variants: bW2 weights each codon by W2 and drops CAI2.
void CalcCAICore(const std::vector<std::string_view> &sSeq, const std::vector<std::string> &sName, std::int32_t n,
                 const std::vector<double> &w, const std::vector<double> *W2, bool bDetailed, std::string &sOut,
                 std::vector<double> &CAI, Progress &progress) {
  const auto fam = FamilySizes();
  std::vector<double> lnw(64, 0.0);
  for (int j = 0; j < 64; ++j)
    if (w[j] > 0) lnw[j] = std::log(w[j]);
  progress.SetMin(0);
  progress.SetMax(n);
  CAI.assign(static_cast<std::size_t>(n), 0.0);
  std::vector<double> CAI2(static_cast<std::size_t>(n), 0.0);
  std::string sNoInfo;
  std::vector<std::size_t> computable; // the sequences whose indices are defined
  std::int64_t lUncounted = 0;
  std::vector<std::int32_t> counts(64);
  for (std::int32_t i = 0; i < n; ++i) {
    std::fill(counts.begin(), counts.end(), 0);
    lUncounted += mCodonUsage::AddCodonCountsSkipped(sSeq[i], counts.data());
    double S1 = 0, S2 = 0, T = 0, N = 0;
    for (int j = 0; j < 64; ++j) {
      if (fam[static_cast<unsigned char>(tGenCode.AA[j])] <= 1) continue;
      if (W2) {
        if (w[j] > 0) {
          S1 += counts[j] * (*W2)[j];
          S2 += counts[j] * lnw[j] * (*W2)[j];
        }
      } else {
        if (w[j] > 0) {
          S1 += counts[j];
          S2 += counts[j] * lnw[j];
        }
        T += counts[j] * w[j];
        N += counts[j];
      }
    }
    if (S1 != 0) {
      CAI[i] = std::exp(S2 / S1);
      if (!W2) CAI2[i] = T / N;
      computable.push_back(static_cast<std::size_t>(i));
    } else {
      sNoInfo += sName[i] + CRLF;
    }
    if (bDetailed) {
      sOut += DetailBlock(sName[i], counts, w);
      sOut += "CAI = " + FormatNumWidth(CAI[i], 6, 4) + CRLF + CRLF;
      if (!W2) sOut += "CAI2 = " + FormatNumWidth(CAI2[i], 6, 4) + CRLF + CRLF;
    }
    progress.SetValue(i);
  }
  int L = 0;
  for (std::int32_t i = 0; i < n; ++i) L = std::max<int>(L, static_cast<int>(sName[i].size()));
  progress.SetValue(0);
  const int dash = W2 ? 20 : 30;
  if (n == 1) {
    if (!bDetailed) sOut += "CAI = " + FormatNumWidth(CAI[0], 6, 4);
    sOut += CRLF;
  } else {
    sOut += PadStr("SeqName", L, true) + (W2 ? "    SeqLen       CAI" : "    SeqLen       CAI      CAI2") + CRLF;
    sOut += std::string(L + dash, '-') + CRLF;
    for (std::int32_t i = 0; i < n; ++i) {
      sOut += PadStr(sName[i], L, true) + FormatNumWidth(static_cast<double>(sSeq[i].size()), 10, 0) +
              FormatNumWidth(CAI[i], 10, 5);
      if (!W2) sOut += FormatNumWidth(CAI2[i], 10, 5);
      sOut += CRLF;
      progress.SetValue(i);
    }
    sOut += std::string(L + dash, '-') + CRLF;
    progress.SetValue(0);
  }
  // A sequence without usable codons has no index (its row shows 0 and it
  // is listed below); averaging that 0 in would drag the mean down.
  if (computable.empty()) {
    const std::string na = PadStr("NA", 10, false);
    sOut += PadStr("Mean", L + 10, true) + na + (W2 ? "" : na) + CRLF + PadStr("STD", L + 10, true) + na +
            (W2 ? "" : na) + CRLF;
  } else {
    std::vector<double> c1, c2;
    for (std::size_t i : computable) {
      c1.push_back(CAI[i]);
      c2.push_back(CAI2[i]);
    }
    const auto m = static_cast<std::int32_t>(computable.size());
    double mean = 0, sd = 0, mean2 = 0, sd2 = 0;
    StatDescriptive::MeanAndSD(c1, m, mean, sd);
    sOut += PadStr("Mean", L + 10, true) + FormatNumWidth(mean, 10, 5);
    if (!W2) {
      StatDescriptive::MeanAndSD(c2, m, mean2, sd2);
      sOut += FormatNumWidth(mean2, 10, 5);
    }
    sOut += CRLF + PadStr("STD", L + 10, true) + FormatNumWidth(sd, 10, 5);
    if (!W2) sOut += FormatNumWidth(sd2, 10, 5);
    sOut += CRLF;
  }
  if (!sNoInfo.empty())
    sOut += std::string("The following sequences do not contain sufficient information for computing CAI:") + CRLF +
            sNoInfo;
  sOut += mCodonUsage::UncountedNote(lUncounted);
}

} // namespace

void CalcCAI(const std::vector<std::string_view> &sSeq, const std::vector<std::string> &sName, std::int32_t n,
             const std::vector<double> &w, bool bDetailed, std::string &sOut, std::vector<double> &CAI,
             Progress &progress) {
  CalcCAICore(sSeq, sName, n, w, nullptr, bDetailed, sOut, CAI, progress);
}

void CalcCAIW2(const std::vector<std::string_view> &sSeq, const std::vector<std::string> &sName, std::int32_t n,
               const std::vector<double> &w, const std::vector<double> &W2, bool bDetailed, std::string &sOut,
               std::vector<double> &CAI, Progress &progress) {
  CalcCAICore(sSeq, sName, n, w, &W2, bDetailed, sOut, CAI, progress);
}

} // namespace CodSeqUtil

namespace mCAI {

double GetCodonEntropy(const std::vector<double> &c) {
  const std::size_t k = c.size();
  if (k < 2 || k > 4) return 0.0;
  double N = 0;
  for (double x : c) N += x;
  const double ln2 = 0.693147180559945;
  double s = 0;
  for (double x : c)
    if (x > 0) s += x * std::log(x) / ln2;
  return std::log(N) / ln2 - s / N;
}

namespace {

// w and w2 of one block of rows (at most four): relative to its largest
// count, entropy against the block's Hmax.
void WeighBlock(const std::vector<int> &rows, const std::vector<double> &cnt, std::vector<double> &w,
                std::vector<double> &w2) {
  static const double Hmax[] = {0, 0, 1.0, 1.584962501, 2.0};
  if (rows.empty()) return;
  double M = 0;
  std::vector<double> c;
  for (int r : rows) {
    M = std::max(M, cnt[r]);
    c.push_back(cnt[r]);
  }
  const std::size_t j = rows.size();
  const double v2 = (j >= 2 && j <= 4) ? 1.0 - GetCodonEntropy(c) / Hmax[j] : 0.0;
  for (int r : rows) {
    w[r] = cnt[r] / M;
    w2[r] = v2;
  }
}

} // namespace

void GetRefWeights(const std::vector<std::string> &sCodon, const std::vector<std::int32_t> &lCount,
                   const std::vector<std::uint8_t> &bytAA, std::vector<double> &wSortedByCod,
                   std::vector<double> &w2) {
  std::vector<double> cnt(64), w(64, 0.0), v2(64, 0.0);
  for (int r = 0; r < 64; ++r) cnt[r] = lCount[r] + 1.0;
  int s = 0;
  for (int r = 0; r < 64; ++r) {
    const std::uint8_t next = r + 1 < static_cast<int>(bytAA.size()) ? bytAA[r + 1] : 0;
    if (r < 63 && bytAA[r] == next) continue;
    const int n = r - s + 1;
    if (bytAA[r] != '*' && n >= 2) {
      if (n <= 4) {
        std::vector<int> rows;
        for (int i = s; i <= r; ++i) rows.push_back(i);
        WeighBlock(rows, cnt, w, v2);
      } else {
        std::vector<int> sub1, sub2;
        for (int i = s; i <= r; ++i) (sCodon[i][0] == sCodon[s][0] ? sub1 : sub2).push_back(i);
        WeighBlock(sub1, cnt, w, v2);
        WeighBlock(sub2, cnt, w, v2);
      }
    }
    s = r + 1;
  }
  std::vector<std::string> codons = sCodon;
  KeSortRank::QSortAscWith2(codons, w, v2, 0, 63);
  wSortedByCod = w;
  w2 = v2;
}

} // namespace mCAI
