#include "codonusage/mGCStop.h"

#include "util/CancelProgress.h"
#include "util/NumberField.h"
#include "codonusage/mCodonUsage.h"
#include "distance/NucFreq.h"
#include "numeric/MathStat.h"
#include "numeric/PrintUtil.h"
#include "numeric/StatDescriptive.h"
#include "platform/Progress.h"
#include "platform/Ui.h"
#include "seqdata/ShellPort.h"
#include "seqdata/mAACod.h"
#include "util/StrUtil.h"

#include <limits>
#include <array>
#include <cmath>
#include <cstdlib>

using mCodonUsage::CRLF;
using StrUtil::FormatNumWidth;
using StrUtil::PadStr;

namespace CodSeqUtil {

void GetStopCodonStrings(std::int32_t &lNum, std::vector<std::string> &sStops) {
  sStops.clear();
  for (int i = 0; i < 64 && i < static_cast<int>(tGenCode.AA.size()); ++i)
    if (tGenCode.AA[i] == '*') sStops.push_back(mCodonUsage::CodonNames()[i]);
  lNum = static_cast<std::int32_t>(sStops.size());
}

void AnaGCByStopCodon(const SeqData &buf, std::string &sOut, std::int32_t lMinLen, Progress &progress) {
  sOut = std::string("Part I: Raw output.") + CRLF +
         "Gene Name             lSeqLen        A        C        G        T      %GC  End" + CRLF +
         std::string(79, '=') + CRLF;
  progress.SetMin(0);
  progress.SetMax(buf.lNumSeq);
  std::int32_t nStop = 0;
  std::vector<std::string> stops;
  GetStopCodonStrings(nStop, stops);
  std::vector<std::vector<double>> groups(static_cast<std::size_t>(nStop));
  std::array<std::vector<double>, 5> cols; // A, C, G, T and GC of each sequence used
  std::int32_t N = 0, lIncomplete = 0, lNoStop = 0, lShort = 0;
  for (std::int32_t i = 0; i < buf.lNumSeq; ++i) {
    const std::string &s = buf.sSeq[i];
    const auto L = static_cast<std::int64_t>(s.size());
    progress.SetValue(i);
    if (L <= lMinLen) {
      ++lShort;
      continue;
    }
    if (L % 3 != 0) {
      ++lIncomplete;
      continue;
    }
    const std::string last = s.substr(static_cast<std::size_t>(L - 3));
    int g = -1;
    for (int k = 0; k < nStop && g < 0; ++k)
      if (stops[k] == last) g = k;
    if (g < 0) {
      ++lNoStop;
      continue;
    }
    std::array<double, 4> c{};
    NucFreq::CountSeqNuc(s, c, false);
    const double total = std::nearbyint(c[0] + c[1] + c[2] + c[3]);
    const double gc = total > 0 ? (c[1] + c[2]) / total : 0.0;
    groups[g].push_back(gc);
    ++N;
    sOut += PadStr(buf.sSeqName[i], 20, true) + FormatNumWidth(total, 9, 0);
    for (double x : c) sOut += FormatNumWidth(x, 9, 0);
    sOut += FormatNumWidth(gc, 9, 5) + "  " + last + CRLF;
    const double v[5] = {c[0], c[1], c[2], c[3], gc};
    for (int k = 0; k < 5; ++k)
      cols[k].push_back(v[k]);
  }
  progress.SetValue(0);
  if (N == 0) {
    sOut = std::string("There is no sequence ending with a stop codon.") + CRLF;
    return;
  }
  // Each figure keeps a blank before the next however large (the variance
  // of the base counts of long genes), and one that is not 0 does not
  // print as 0 (exponent form).
  auto row = [&](const std::string &label, auto fn) {
    std::string r = PadStr(label, 21, true);
    for (int k = 0; k < 5; ++k) {
      const int w = k == 0 ? 18 : 9, d = k == 4 ? 5 : 2;
      r += N >= 2 || label == "Mean" ? PrintUtil::ScaledCell(fn(k), w, d) : PadStr("NA", w, false);
    }
    return r + CRLF;
  };
  sOut += std::string(80, '=') + CRLF;
  sOut += row("Mean", [&](int k) { return StatDescriptive::CentreOf(cols[k], N).Mean(); });
  // From the deviations, not from sums of raw squares.
  auto var = [&](int k) { return StatDescriptive::SampleVariance(cols[k], N); };
  sOut += row("Var", var);
  sOut += row("Std Err", [&](int k) { return std::sqrt(var(k) / N); }) + CRLF;
  if (N < 2) sOut += std::string("Variance and standard error need at least two sequences (NA).") + CRLF;
  sOut += "Total number of sequences: " + std::to_string(buf.lNumSeq) + CRLF +
          "Number of sequences not longer than the minimum length of " + std::to_string(lMinLen) + ": " +
          std::to_string(lShort) + CRLF +
          "Number of sequences containing incomplete codon: " + std::to_string(lIncomplete) + CRLF +
          "Number of sequences not ending with a stop codon: " + std::to_string(lNoStop) + CRLF +
          "Number of sequences used in the operation: " + std::to_string(N) + CRLF + std::string(80, '=') + CRLF +
          CRLF;
  sOut += std::string("Part II: Descriptive statistics.") + CRLF +
          "Stop Codon      N    Mean %GC     STD %GC    Skewness    Kurtosis" + CRLF;
  std::vector<std::vector<double>> used;
  std::vector<std::int32_t> sizes;
  for (int g = 0; g < nStop; ++g) {
    const auto ng = static_cast<std::int32_t>(groups[g].size());
    sOut += stops[g] + FormatNumWidth(ng, 14, 0);
    if (ng == 0) {
      sOut += PadStr("NA", 12, false) + PadStr("NA", 12, false) + CRLF;
      continue;
    }
    used.push_back(groups[g]);
    sizes.push_back(ng);
    double mean = 0, sd = 0, skew = 0, kurt = 0;
    if (ng < 3) {
      StatDescriptive::MeanAndSD(groups[g], ng, mean, sd);
      // One sequence has no standard deviation (R's sd gives NA).
      sOut += FormatNumWidth(mean, 12, 3) + (ng >= 2 ? PrintUtil::ScaledCell(sd, 12, 3) : PadStr("NA", 12, false)) +
              CRLF;
    } else {
      PrintUtil::Moments(groups[g], ng, mean, sd, skew, kurt);
      // Skewness needs a spread; the kurtosis estimator also a fourth
      // sequence. Where they are undefined, NA rather than the 0 returned.
      const bool bSpread = sd > 0;
      sOut += FormatNumWidth(mean, 12, 3) + PrintUtil::ScaledCell(sd, 12, 3) +
              (bSpread ? FormatNumWidth(skew, 12, 3) : PadStr("NA", 12, false)) +
              (bSpread && ng >= 4 ? FormatNumWidth(kurt, 12, 3) : PadStr("NA", 12, false)) + CRLF;
    }
  }
  sOut += std::string("Part III: ANOVA Output.") + CRLF + "Analysis of variance: GC by stop codon" + CRLF;
  const auto k = static_cast<std::int32_t>(used.size());
  double within = 0, total = 0, grand = 0;
  for (const auto &grp : used)
    for (double x : grp) grand += x;
  for (const auto &grp : used) {
    double m = 0;
    for (double x : grp) m += x;
    m /= static_cast<double>(grp.size());
    for (double x : grp) {
      within += (x - m) * (x - m);
      total += (x - grand / N) * (x - grand / N);
    }
  }
  if (k < 2 || N <= k || within <= 0 || total <= 0) {
    sOut += std::string("The analysis of variance needs sequences ending with at least two different stop codons, "
                        "more sequences than such stop codons, and GC varying within them; it is not done.") +
            CRLF;
    return;
  }
  double SST = 0, SSB = 0, SSW = 0, MSB = 0, MSW = 0, F = 0, P = 0;
  std::int32_t dfB = 0, dfW = 0;
  MathStat::OneWayANOVA(used, static_cast<std::int16_t>(k), sizes, SST, SSB, SSW, MSB, MSW, dfB, dfW, F, P);
  // F and P keep their digits too: a large F in exponent form, a P far in
  // the tail in exponent form or, below the double range, "<2E-308".
  auto ss = [](double v) { return PrintUtil::ScaledCell(v, 13, 3); };
  sOut += std::string("Source   DF           SS           MS        F       p") + CRLF + " Model" +
          FormatNumWidth(k - 1, 5, 0) + ss(SSB) + ss(MSB) + PrintUtil::ScaledCell(F, 9, 3) + PrintUtil::PCell(P, 8, 4) +
          CRLF +
          " Error" + FormatNumWidth(N - k, 5, 0) + ss(SSW) + ss(MSW) + CRLF + " Total" + FormatNumWidth(N - 1, 5, 0) +
          ss(SST) + CRLF + CRLF + "R-Square = " + PrintUtil::Field(SSB / SST, 7, 4);
  if (k < nStop)
    sOut += std::string(CRLF) + "(Stop codons without sequences are left out of the analysis of variance.)";
}

} // namespace CodSeqUtil

namespace mGCStop {

bool AskMinLen(std::int32_t &lMinLen) {
  const auto ans = Ui::InputBox("Enter the minimum sequence length: ", "Info", "1");
  if (!ans) return false;
  // Taken exactly: "12abc" is no 12, -5 no 1, 99999999999 no 2000000000;
  // 0 asks for no minimum.
  std::int32_t v = 0;
  if (const std::string sWhy = NumberField::ReadWhole(*ans, "The minimum length", 0,
                                                      std::numeric_limits<std::int32_t>::max(), v);
      !sWhy.empty()) {
    Ui::MsgBox("The minimum length must be a whole number. " + sWhy, Ui::vbInformation);
    return false;
  }
  lMinLen = v;
  return true;
}

void GCStopCommand(const SeqData &buf, const AskMinLenFn &askMinLen) {
  if (!mCodonUsage::CheckCodingData(buf, tGenCode)) return;
  std::int32_t lMinLen = 1;
  if (!askMinLen(lMinLen)) return;
  std::string sOut;
  CancelOnValue cancel(Shell::Current().ProgressBar());
  CodSeqUtil::AnaGCByStopCodon(buf, sOut, lMinLen, cancel);
  Shell::Current().SetDisplayText(sOut);
}

} // namespace mGCStop
