#include "protein/ProteinIE.h"

#include "protein/AAReportUtil.h"
#include "numeric/MathStat.h"
#include "numeric/StatDescriptive.h"
#include "platform/GraphPort.h"
#include "platform/Progress.h"
#include "platform/Ui.h"
#include "seqdata/ShellPort.h"
#include "util/StrUtil.h"
#include "util/mORVAK.h"

#include <algorithm>
#include <cmath>
#include <limits>

using AAReportUtil::kCrLf;
using AAReportUtil::NumOrNA;
using StrUtil::FormatNumWidth;
using StrUtil::PadStr;

namespace AASeqUtil {

namespace {

constexpr char kGroupLetter[] = "RKHYCED";

std::string PKBlock() {
  std::string s = std::string("pK values used in computing isoelectric point:") + kCrLf + "Amino Acid      pK" + kCrLf +
                  std::string(23, '-') + kCrLf;
  for (int i = 0; i < kNumChargeGroup; ++i)
    s += PadStr(ChargeGroupNames()[static_cast<std::size_t>(i)], 10, true) +
         FormatNumWidth(PKValues()[static_cast<std::size_t>(i)], 8, 2) + kCrLf;
  return s + std::string(23, '-') + kCrLf + kCrLf;
}

// The sample SD from the deviations from the mean, not from sums of raw
// squares.
double SD(const std::vector<double> &v) {
  return std::sqrt(StatDescriptive::SampleVariance(v, static_cast<std::int32_t>(v.size())));
}

} // namespace

const std::array<const char *, kNumChargeGroup> &ChargeGroupNames() {
  static const std::array<const char *, kNumChargeGroup> t = {"Arg", "Lys", "His", "Tyr", "Cys",
                                                              "Glu", "Asp", "NH2", "COOH"};
  return t;
}

const ChargeArray &PKValues() {
  static const ChargeArray t = {12.5, 10.79, 6.5, 10.95, 8.3, 4.25, 3.91, 8.56, 3.56};
  return t;
}

bool IsPositiveGroup(int i) { return i <= 2 || i == 7; }

void GetChargeFraction(double pH, const ChargeArray &pK, ChargeArray &frac) {
  for (int i = 0; i < kNumChargeGroup; ++i) {
    const double r = std::pow(10.0, pH - pK[static_cast<std::size_t>(i)]);
    frac[static_cast<std::size_t>(i)] = IsPositiveGroup(i) ? 1.0 / (r + 1.0) : -r / (r + 1.0);
  }
}

ChargeArray CountChargeGroups(std::string_view s, bool bNTerm, bool bCTerm) {
  std::array<double, 256> byCode{};
  for (char c : s) ++byCode[static_cast<unsigned char>(c)];
  ChargeArray n{};
  for (int i = 0; i < 7; ++i) n[static_cast<std::size_t>(i)] = byCode[static_cast<unsigned char>(kGroupLetter[i])];
  n[7] = bNTerm ? 1 : 0;
  n[8] = bCTerm ? 1 : 0;
  return n;
}

double NetCharge(const ChargeArray &counts, double pH) {
  ChargeArray f{};
  GetChargeFraction(pH, PKValues(), f);
  double q = 0;
  for (std::size_t i = 0; i < counts.size(); ++i) q += counts[i] * f[i];
  return q;
}

PIResult ProteinPI(const ChargeArray &counts) {
  double low = 1, high = 14, pH = 7, q = NetCharge(counts, pH);
  // The charge tolerance ends every search whose charge changes sign in the
  // range; the width stop ends the others (the charge keeps one sign).
  while (std::fabs(q) > 0.001 && high - low > 1e-10) {
    if (q > 0) low = pH;
    else high = pH;
    pH = (low + high) / 2;
    q = NetCharge(counts, pH);
  }
  PIResult r{pH, false};
  if (std::fabs(q) > 0.001) {
    if (q > 0 && 14 - pH < 1e-6) r = {14, true};
    if (q < 0 && pH - 1 < 1e-6) r = {1, true};
  }
  return r;
}

bool GetProteinIE(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
                  std::int32_t lNumSeq, std::vector<double> &pI, std::string &sOut, std::int32_t lMinLen,
                  std::int32_t &lNumUsed, Progress &progress, bool bOutput) {
  const std::size_t n = std::min(sSeq.size(), static_cast<std::size_t>(std::max(lNumSeq, 0)));
  const int w = n ? StrUtil::MaxStrLen(sSeqName, static_cast<std::int32_t>(n)) + 1 : 1;
  std::array<double, 9> sum{};              // length, the seven counts, pI
  std::array<std::vector<double>, 9> cols; // the same of each sequence
  bool bAnyAtEnd = false;
  std::string rows;
  progress.SetMin(0);
  progress.SetMax(lNumSeq);
  pI.clear();
  for (std::size_t i = 0; i < n; ++i) {
    const std::string &s = sSeq[i];
    // The length of a protein is its residue count: the gaps of an aligned
    // row are no part of it.
    const std::int64_t lLen = AAReportUtil::ResidueCount(s);
    if (lLen >= lMinLen) {
      const ChargeArray counts = CountChargeGroups(s, true, true);
      const PIResult r = ProteinPI(counts);
      pI.push_back(r.pI);
      ++lNumUsed;
      std::array<double, 9> v{};
      v[0] = static_cast<double>(lLen);
      for (int k = 0; k < 7; ++k) v[static_cast<std::size_t>(k + 1)] = counts[static_cast<std::size_t>(k)];
      v[8] = r.pI;
      for (std::size_t k = 0; k < 9; ++k) {
        sum[k] += v[k];
        cols[k].push_back(v[k]);
      }
      if (bOutput) {
        rows += PadStr(sSeqName[i], w, true) + FormatNumWidth(v[0], 7, 0);
        for (std::size_t k = 1; k < 8; ++k) rows += FormatNumWidth(v[k], 6, 0);
        rows += FormatNumWidth(r.pI, 8, 2) + (r.bAtEnd ? " *" : "") + kCrLf;
      }
      bAnyAtEnd = bAnyAtEnd || r.bAtEnd;
    }
    progress.SetValue(static_cast<std::int64_t>(i));
  }
  progress.SetValue(0);
  if (!bOutput) return true;
  const auto m = static_cast<double>(pI.size());
  sOut = PKBlock() + PadStr("SequenceName", w, true) + " Length   Arg   Lys   His   Tyr   Cys   Glu   Asp      IE" +
         kCrLf + std::string(static_cast<std::size_t>(w) + 57, '-') + kCrLf + rows +
         std::string(static_cast<std::size_t>(w) + 59, '-') + kCrLf;
  if (pI.size() > 1) {
    std::string sMean = PadStr("Mean", w, true), sSD = PadStr("SD", w, true);
    for (std::size_t k = 0; k < 9; ++k) {
      const int width = k == 0 ? 7 : k == 8 ? 8 : 6, dec = k == 8 ? 2 : 0;
      sMean += FormatNumWidth(sum[k] / m, width, dec);
      sSD += FormatNumWidth(SD(cols[k]), width, dec);
    }
    sOut += sMean + kCrLf + sSD + kCrLf + kCrLf + "Total number of sequences: " + std::to_string(n) + kCrLf +
            "Total number of sequences used: " + std::to_string(pI.size()) + kCrLf;
  }
  if (bAnyAtEnd)
    sOut += std::string(kCrLf) +
            "* The net charge keeps one sign from pH 1 to 14: the pI shown is that end of the range." + kCrLf;
  return true;
}

bool GetSlidingWindowIE(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
                        std::int32_t lNumSeq, std::string &sOut, std::int32_t W, std::int32_t S, Progress &progress) {
  const std::size_t n = std::min(sSeq.size(), static_cast<std::size_t>(std::max(lNumSeq, 0)));
  const int longest = n ? StrUtil::MaxStrLen(sSeqName, static_cast<std::int32_t>(n)) : 0;
  const int w = longest > 9 ? longest + 1 : 10;
  // A window is a stretch of the protein: the gaps of an aligned row are no
  // residues, so they are left out before the windows are laid, and the
  // first and last windows hold the real termini.
  std::vector<std::string> res(n);
  bool bAnyGap = false;
  for (std::size_t i = 0; i < n; ++i) {
    const std::string &s = sSeq[i];
    res[i].reserve(s.size());
    for (char c : s)
      if (c != '-') res[i] += c;
    bAnyGap = bAnyGap || res[i].size() != s.size();
  }
  sOut = "Sliding-window analysis of protein isoelectric point. Window size = " + std::to_string(W) +
         " Step size = " + std::to_string(S) + kCrLf + kCrLf +
         "The amino group is added to the first window and the carboxyl group to the last window" + kCrLf + kCrLf;
  if (bAnyGap)
    sOut += std::string("Gaps ('-') are left out: window sizes, steps and starts count the residues of each "
                        "sequence, not alignment columns.") +
            kCrLf + kCrLf;
  sOut += PKBlock();
  if (W < 1 || S < 1) return true;
  progress.SetMin(0);
  progress.SetMax(lNumSeq);
  for (std::size_t i = 0; i < n; ++i) {
    const std::string &s = res[i];
    const auto L = static_cast<std::int64_t>(s.size());
    if (L < W) {
      sOut += PadStr(sSeqName[i], w, true) + " is shorter than the window (" + std::to_string(L) + " residues)." +
              kCrLf + kCrLf;
      progress.SetValue(static_cast<std::int64_t>(i));
      continue;
    }
    const std::int64_t k = (L - W) / S + ((L - W) % S ? 1 : 0);
    std::vector<double> start, value;
    for (std::int64_t j = 0; j <= k; ++j) {
      const std::int64_t st = j < k ? j * S : L - W;
      const ChargeArray counts =
          CountChargeGroups(std::string_view(s).substr(static_cast<std::size_t>(st), static_cast<std::size_t>(W)),
                            j == 0, j == k);
      double low = 1, high = 14, pH = 7, q = NetCharge(counts, pH);
      while (true) {
        if (q > 0) low = pH;
        else high = pH;
        if (high - low < 0.0001) break;
        pH = (low + high) / 2;
        q = NetCharge(counts, pH);
        if (std::fabs(q) <= 0.001) break;
      }
      start.push_back(static_cast<double>(st));
      value.push_back(pH);
    }
    double sum = 0;
    for (double v : value)
      sum += v;
    const double m = static_cast<double>(value.size());
    const double sd = m > 1 ? SD(value) : std::numeric_limits<double>::quiet_NaN();
    std::string l1 = PadStr("Window", w, true), l2 = PadStr("Start_at", w, true), l3 = PadStr(sSeqName[i], w, true);
    for (std::size_t j = 0; j < value.size(); ++j) {
      l1 += PadStr("Win" + std::to_string(j), 8, false);
      l2 += FormatNumWidth(start[j], 8, 0);
      l3 += FormatNumWidth(value[j], 8, 2);
    }
    sOut += l1 + "    Mean      SD" + kCrLf + l2 + kCrLf + l3 + FormatNumWidth(sum / m, 8, 2) + NumOrNA(sd, 8, 2) + kCrLf +
            kCrLf;
    if (n == 1) {
      std::vector<double> mid(start.size());
      for (std::size_t j = 0; j < start.size(); ++j) mid[j] = start[j] + (W + 1) / 2;
      GraphPort::Graph2To3(mid, value, static_cast<std::int32_t>(value.size()), "mid-window site", "Windows pI", 6,
                           false, false, {});
    }
    progress.SetValue(static_cast<std::int64_t>(i));
  }
  progress.SetValue(0);
  return true;
}

} // namespace AASeqUtil

namespace ProteinIE {

std::int32_t LongestResidueCount(const SeqData &tSeq) {
  std::int64_t lLongest = 0;
  for (std::size_t i = 0; i < tSeq.sSeq.size() && i < static_cast<std::size_t>(std::max(tSeq.lNumSeq, 0)); ++i)
    lLongest = std::max(lLongest, AAReportUtil::ResidueCount(tSeq.sSeq[i]));
  return static_cast<std::int32_t>(std::min<std::int64_t>(lLongest, std::numeric_limits<std::int32_t>::max()));
}


void AnaProtIE(const SeqData &tSeq, ShellPort &shell, const GetSeqIndFn &getSeqInd) {
  if (tSeq.bIsDNA) {
    Ui::MsgBox("This function is for amino acid sequences only.", Ui::vbInformation);
    return;
  }
  std::vector<std::int32_t> idx;
  std::int32_t W = 0, S = 0;
  if (!getSeqInd(tSeq.lSeqLen > 200 ? 2 : 0, idx, W, S) || idx.empty()) return;
  std::vector<std::string> seq, name;
  for (auto i : idx) {
    seq.push_back(tSeq.sSeq.at(static_cast<std::size_t>(i)));
    name.push_back(tSeq.sSeqName.at(static_cast<std::size_t>(i)));
  }
  const auto n = static_cast<std::int32_t>(seq.size());
  std::string sOut;
  if (W > 0) {
    AASeqUtil::GetSlidingWindowIE(seq, name, n, sOut, W, S, shell.ProgressBar());
    shell.SetDisplayText("Output from file " + mORVAK::sCurFile + " on " + AAReportUtil::ShortDateToday(false) +
                         kCrLf + kCrLf + sOut);
    return;
  }
  std::int32_t lMinLen = 1;
  if (n == 1) {
    const std::int64_t lLen = AAReportUtil::ResidueCount(seq[0]);
    if (lLen < 10 &&
        Ui::MsgBox("The input sequence has length of only " + std::to_string(lLen) +
                       " and may not contain charged AA for computing pI. Do you still want to proceed?",
                   Ui::vbYesNo + Ui::vbQuestion) != Ui::vbYes)
      return;
  } else {
    if (!AAReportUtil::AskWhole("You may exclude very short sequences. Please specify the minimum sequence length:",
                                "Info", "10", "The minimum sequence length", 0,
                                std::numeric_limits<std::int32_t>::max(), lMinLen))
      return;
    if (lMinLen == 0) lMinLen = 10;
  }
  std::vector<double> pI;
  std::int32_t used = 0;
  AASeqUtil::GetProteinIE(seq, name, n, pI, sOut, lMinLen, used, shell.ProgressBar(), true);
  if (used == 0) {
    Ui::MsgBox("None of the chosen sequences is at least " + std::to_string(lMinLen) + " residues long.",
               Ui::vbInformation);
    return;
  }
  if (n > 1)
    sOut += std::string(kCrLf) + "Minimum sequence length: " + std::to_string(lMinLen) +
            " residues (gaps not counted); shorter sequences were left out." + kCrLf;
  shell.SetDisplayText("Output from file " + mORVAK::sCurFile + " on " + AAReportUtil::ShortDateToday(true) + kCrLf +
                       kCrLf + sOut);
  if (n > 20 && Ui::MsgBox("Do you wish to have a histogram of the IE values?", Ui::vbYesNo + Ui::vbQuestion, "Info") ==
                    Ui::vbYes) {
    std::int32_t k = std::max<std::int32_t>(1, static_cast<std::int32_t>(std::nearbyint(used / 4.0)));
    std::vector<std::int32_t> counts;
    std::vector<double> mids;
    MathStat::Histogram(pI, used, k, counts, mids);
    std::vector<double> y(counts.begin(), counts.end());
    GraphPort::Graph2To3(mids, y, k, "Isoelectric Point", "Frequency", 9, false, false, {});
  }
}

} // namespace ProteinIE
