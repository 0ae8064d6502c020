#include "motifs/PWMCore.h"

#include "numeric/MathOnly.h"
#include "numeric/PrintUtil.h"
#include "numeric/StatDistr.h"
#include "platform/GraphPort.h"
#include "platform/Ui.h"
#include "stats/mFDR.h"
#include "util/StrUtil.h"

#include <cmath>

namespace PWM {

Lookup MakeLookup(std::string_view sCode) {
  Lookup t;
  t.fill(-1);
  for (std::size_t j = 0; j < sCode.size(); ++j) {
    const unsigned char up = static_cast<unsigned char>(sCode[j]);
    t[up] = static_cast<std::int16_t>(j);
    if (up >= 'A' && up <= 'Z')
      t[up + 32] = static_cast<std::int16_t>(j);
  }
  // The buffer holds U for T; a T still read from elsewhere means U.
  if (sCode == kNucCode) {
    t['T'] = t['U'];
    t['t'] = t['U'];
  }
  return t;
}

namespace Core {

using StrUtil::FormatNumWidth;
using StrUtil::PadStr;

double Log2(double x) { return MathOnly::Log2(x); }

std::vector<std::string> CodeLabels(std::string_view sCode, bool bDoublet) {
  std::vector<std::string> v;
  for (char a : sCode) {
    if (!bDoublet) {
      v.emplace_back(1, a);
      continue;
    }
    for (char b : sCode)
      v.push_back(std::string{a, b});
  }
  return v;
}

void ZeroFrequencyMessage(const std::string &sLabel) {
  Ui::MsgBox("The frequency of " + sLabel +
                 " is 0. You should specify a set of background frequencies instead of using the frequencies in "
                 "the input sequences as background frequencies.",
             Ui::vbInformation, "");
}

void Analyse(const Counts &cnt, int BgOption, bool bDoublet, Result &res) {
  const std::int32_t K = cnt.K, L = cnt.L, N = cnt.N;
  res.sLabel = cnt.sLabel;
  res.Count = cnt.c;
  res.W.assign(static_cast<std::size_t>(L), std::vector<double>(static_cast<std::size_t>(K), 0.0));
  const double log2L = Log2(static_cast<double>(L));
  for (std::int32_t i = 0; i < L; ++i)
    for (std::int32_t j = 0; j < K; ++j) {
      const double b = res.Bg[j], c = cnt.c[i][j];
      res.W[i][j] = BgOption == 1 ? Log2((b + c) / (1.0 + cnt.ntot[j])) + log2L : Log2(((b + c) / (N + 1.0)) / b);
    }
  res.IC.assign(static_cast<std::size_t>(L), 0.0);
  res.dIC = 0;
  for (std::int32_t i = 0; i < L; ++i) {
    double s = 0;
    for (std::int32_t j = 0; j < K; ++j)
      s += res.W[i][j] * cnt.c[i][j];
    res.IC[i] = s / (N + 1.0);
    res.dIC += res.IC[i];
  }
  // Consensus: the first code of the largest weight at each coded site.
  res.PWMS = 0;
  res.sConsensus.clear();
  std::string sPrevPair;
  for (std::int32_t i = 0; i < cnt.Lp; ++i) {
    std::int32_t best = 0;
    for (std::int32_t j = 1; j < K; ++j)
      if (res.W[i][j] > res.W[i][best])
        best = j;
    res.PWMS += res.W[i][best];
    const std::string &lab = cnt.sLabel[best];
    if (!bDoublet) {
      res.sConsensus += lab;
    } else if (i == 0) {
      res.sConsensus = lab;
    } else if (sPrevPair.back() == lab.front()) {
      res.sConsensus += lab.back();
    } else {
      res.sConsensus += kCRLF + std::string(static_cast<std::size_t>(i), ' ') + lab;
    }
    sPrevPair = lab;
  }
  while (!res.sConsensus.empty() && res.sConsensus.back() == ' ')
    res.sConsensus.pop_back();
  // Chi-square test of each coded site against the overall composition.
  res.X2.assign(static_cast<std::size_t>(cnt.Lp), 0.0);
  res.P.assign(static_cast<std::size_t>(cnt.Lp), 1.0);
  for (std::int32_t i = 0; i < cnt.Lp; ++i) {
    double x2 = 0;
    for (std::int32_t j = 0; j < K; ++j) {
      const double e = cnt.ntot[j] / L;
      if (e > 0)
        x2 += (cnt.c[i][j] - e) * (cnt.c[i][j] - e) / e;
    }
    res.X2[i] = x2;
    // The upper tail itself: 1 less the lower one is 0 below 1E-16, which
    // the false-discovery-rate table would give as below the double range.
    if (x2 > 0)
      res.P[i] = StatDistr::ChiSqUpper(K - 1, x2);
  }
}

std::string FDRText(const std::vector<double> &P, std::int32_t Lp) {
  std::vector<std::string> ids;
  std::vector<double> p(P.begin(), P.begin() + Lp);
  for (std::int32_t i = 0; i < Lp; ++i)
    ids.push_back("Site" + std::to_string(i + 1));
  std::string s;
  mFDR::DoFDR(ids, p, Lp, s, 0.05);
  return s;
}

std::string Table0(const Counts &cnt, const std::vector<double> &bg, double dObsTotal) {
  std::string s = "Table 0. Observed counts (obs_C) and frequencies (obs_P), together with background frequencies "
                  "(bg_P) used to compute PWM.";
  s += kCRLF + std::string(33, '=') + kCRLF + "Code      obs_C    obs_P     bg_P" + kCRLF + std::string(33, '-') + kCRLF;
  for (std::int32_t j = 0; j < cnt.K; ++j)
    s += PadStr(cnt.sLabel[j], 5, true) + FormatNumWidth(cnt.ntot[j], 10, 0) +
         FormatNumWidth(cnt.ntot[j] / dObsTotal, 9, 5) + FormatNumWidth(bg[j], 9, 5) + kCRLF;
  s += std::string(33, '=') + kCRLF + kCRLF;
  return s;
}

std::string Table1(const Counts &cnt, const Result &res) {
  const std::size_t w = static_cast<std::size_t>(12 * cnt.K + 32);
  std::string s = std::string("Table 1. Site-specific frequencies, with Chi-square tests for each site against") +
                  kCRLF + "expected background frequencies." + kCRLF + std::string(w, '=') + kCRLF + "Site  ";
  for (const auto &lab : cnt.sLabel)
    s += PadStr(lab, 12, false);
  s += std::string("          X2             p") + kCRLF + std::string(w, '-') + kCRLF;
  for (std::int32_t i = 0; i < cnt.Lp; ++i) {
    s += PadStr(std::to_string(i + 1), 6, true);
    for (std::int32_t j = 0; j < cnt.K; ++j)
      s += FormatNumWidth(cnt.c[i][j], 12, 0);
    s += FormatNumWidth(res.X2[i], 12, 3);
    // A P far in the tail in exponent form, one below the double range
    // as "< 2.2E-308", rather than 0.0000000.
    if (res.X2[i] > 0)
      s += PrintUtil::PCell(res.P[i], 14, 7);
    s += kCRLF;
  }
  s += std::string(w, '=') + kCRLF + kCRLF;
  return s;
}

std::string Table2(const std::vector<std::string> &sLabel, const Matrix &W, std::int32_t Lp) {
  const std::size_t w = 12 * sLabel.size() + 6;
  std::string s = std::string("Table 2. Position weight matrix.") + kCRLF + std::string(w, '=') + kCRLF + "Site  ";
  for (const auto &lab : sLabel)
    s += PadStr(lab, 12, false);
  s += kCRLF + std::string(w, '-') + kCRLF;
  for (std::int32_t i = 0; i < Lp; ++i) {
    s += PadStr(std::to_string(i + 1), 6, true);
    for (double v : W[i])
      s += FormatNumWidth(v, 12, 4);
    s += kCRLF;
  }
  s += std::string(w, '=') + kCRLF;
  return s;
}

std::string Note1(int BgOption, std::string_view sCode, const std::vector<double> &BgFreq,
                  const std::string &sTableName) {
  if (BgOption == 1)
    return "(1) Background frequencies in " + sTableName + " were used to compute PWM." + kCRLF;
  if (BgOption == 2)
    return std::string("(1) Used equal frequencies as background frequencies for computing PWM.") + kCRLF;
  std::string s = "(1) Background frequencies used to compute PWM is user specified, with ";
  for (std::size_t j = 0; j < sCode.size(); ++j) {
    if (j + 1 == sCode.size())
      s += "and ";
    s += std::string(1, sCode[j]) + " = " + StrUtil::FormatGeneral(BgFreq[j]);
    s += j + 1 == sCode.size() ? "" : ", ";
  }
  return s + kCRLF;
}

std::string Table3(const Result &res, std::int32_t Lp, std::int32_t R, bool bAA) {
  std::string s = std::string("Table 3. Testing the significance of the site-specific information contents and "
                              "global information content.") +
                  kCRLF +
                  "This test is based on resampling and differs from the site-specific tests in Table 1. The "
                  "details of the site-specific significance test is:" +
                  kCRLF + "1. F_i = sum(c_ij*PWM_ij)" + kCRLF + "2. For " +
                  (bAA ? "amino acid sequences, based on the background frequencies PI, we make multinomial"
                       : "nucleotide sequences, based on the background frequencies PI, we make tetranomial") +
                  " sampling for " + std::to_string(R) +
                  " times to obtain the expected" + kCRLF +
                  "   mean and standard deviation of F_i (MeanF_i and StdF_i)." + kCRLF +
                  "3. z_i = (F_i - MeanF_i)/StdF_i" + kCRLF + "4. Get p for z_i from normal distribution." + kCRLF +
                  std::string(48, '=') + kCRLF + "Site             IC_i             Z            p" + kCRLF +
                  std::string(48, '-') + kCRLF;
  const bool bDefined = res.StdF > 0;
  auto zp = [&](double z, double p) {
    if (!bDefined)
      return PadStr("NA", 14, false) + PadStr("NA", 13, false);
    return FormatNumWidth(z, 14, 4) + PrintUtil::PCell(p, 13, 7);
  };
  for (std::int32_t i = 0; i < Lp; ++i) {
    const double z = bDefined ? (res.IC[i] - res.MeanF) / res.StdF : 0;
    s += PadStr(std::to_string(i + 1), 5, true) + FormatNumWidth(res.IC[i], 16, 3) +
         zp(z, bDefined ? StatDistr::NormalTailFull(z, false) : 0) + kCRLF;
  }
  s += std::string(48, '=') + kCRLF + PadStr("IC", 5, true) + FormatNumWidth(res.dIC, 16, 3) + zp(res.z, res.Pz) +
       kCRLF;
  if (!bDefined)
    s += std::string("Every resample gave the same information content (standard deviation 0), so z and p are "
                     "not defined.") +
         kCRLF;
  return s;
}

void DrawMatrix(const Result &res, std::int32_t Lp) {
  GraphPort::DrawGraphRequest r;
  for (std::int32_t i = 0; i < Lp; ++i) {
    r.XArray.push_back(i + 1);
    r.ZMatrix.push_back(res.W[i]);
  }
  r.XCount = Lp;
  r.NumDV = static_cast<std::int16_t>(res.sLabel.size());
  r.XName = "Site";
  r.ZName = "PWM";
  r.GraphType = 6;
  r.InLegend = res.sLabel;
  r.XAllowNeg = false;
  r.ZAllowNeg = true;
  r.ShowModel01 = 1;
  GraphPort::Current().DrawGraph(r);
}

} // namespace Core
} // namespace PWM
