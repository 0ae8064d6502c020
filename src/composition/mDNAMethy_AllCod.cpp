// The methylation effect over all codons: sense codons by group with an
// analysis of variance of their relative residuals, true and embedded stop
// codons, and the dinucleotides across codon junctions.
#include "composition/NucCompCommon.h"
#include "composition/mDNAMethy.h"
#include "numeric/MathStat.h"
#include "numeric/MathStat_Tests.h"
#include "numeric/PrintUtil.h"
#include "platform/Progress.h"
#include "seqdata/CodSeqUtil.h"
#include "seqdata/CodSeqUtil_Counts.h"
#include "seqdata/mAACod.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace mDNAMethy {

using NucComp::kCrLf;
using NucComp::NumOrNA;
using StrUtil::FormatNumWidth;
using StrUtil::PadStr;

namespace {

const std::string kDouble = NucComp::Rule('=', 59), kSingle = NucComp::Rule('-', 59);

std::array<char, 3> Triplet(const std::string &s, size_t at) { return {s[at], s[at + 1], s[at + 2]}; }

// A goodness-of-fit block, or a line saying why none can be made.
std::string GoodnessOfFit(const std::vector<int32_t> &obs, const std::vector<double> &exp) {
  const auto k = static_cast<int32_t>(obs.size());
  if (k < 2) return std::string("(No goodness-of-fit test: fewer than two classes.)") + kCrLf;
  for (double e : exp)
    if (!(e > 0)) return std::string("(No goodness-of-fit test: an expected count is 0.)") + kCrLf;
  std::string s;
  std::vector<double> x2, g;
  MathStat::GoodnessOfFitYates(obs, exp, k, k - 1, s, x2, g);
  return s;
}

// Rows of a stop-codon table (format B) and its sum line.
std::string StopTable(const std::vector<int32_t> &obs, const std::vector<double> &exp, bool bDefined,
                      const std::vector<uint8_t> &stopIdx, int32_t total) {
  std::string s = std::string("Codon       Obs       Exp       Res   Res/Exp  Group") + kCrLf + kDouble;
  double sumExp = 0;
  for (size_t k = 0; k < obs.size(); ++k) {
    const double e = exp[k], res = obs[k] - e;
    sumExp += e;
    s += PadStr(tGenCode.sCodon[stopIdx[k]], 5, true) + FormatNumWidth(obs[k], 10, 0) + NumOrNA(e, 10, 1, bDefined) +
         NumOrNA(res, 10, 4, bDefined) + NumOrNA(res / e, 10, 4, bDefined && e > 0) +
         FormatNumWidth(CodonGroup(stopIdx[k]), 7, 0) + kCrLf;
  }
  s += kDouble + PadStr("Sum", 5, true) + FormatNumWidth(total, 10, 0) + NumOrNA(sumExp, 10, 1, bDefined) + kCrLf +
       kCrLf;
  return s;
}

} // namespace

bool DNAMethyAllCod(const std::vector<std::string> &sSeq, int32_t n, bool bTestStops, std::string &sReport,
                    Progress &progress) {
  int32_t s = 0;
  CodSeqUtil::StopMatrix stops;
  std::vector<uint8_t> stopIdx;
  CodSeqUtil::GetStopCodonIndices(s, stops, stopIdx);
  std::array<int64_t, 64> cod{};
  std::vector<int32_t> trueStop(static_cast<size_t>(s), 0), embStop(static_cast<size_t>(s), 0);
  std::array<int32_t, 4> junc{};
  progress.SetRange(0, n);
  for (int32_t j = 0; j < n; ++j) {
    std::string t = sSeq.at(static_cast<size_t>(j));
    // Sequences too short for a first and a last codon apart are taken whole.
    if (t.size() >= 6) {
      int32_t idx = 0;
      const bool bStop = FindCodonInList(Triplet(t, t.size() - 3), stops, s, idx);
      const bool bStart = IsStartCodon(Triplet(t, 0));
      if (bStop) {
        ++trueStop[static_cast<size_t>(idx)];
        t = bStart ? t.substr(3, t.size() - 6) : t.substr(0, t.size() - 3);
      } else if (bStart) {
        t = t.substr(3);
      }
    }
    CodSeqUtil::AddCodonCounts(CodSeqUtil::AsBytes(t), cod, 1);
    const auto len = static_cast<int64_t>(t.size());
    for (int64_t i = 2; i + 4 <= len; i += 3) {
      const char w = t[static_cast<size_t>(i)], b = t[static_cast<size_t>(i + 1)];
      const bool bBase = b == 'A' || b == 'C' || b == 'G' || b == 'U';
      if (w == 'C' && b == 'G') ++junc[0];
      else if (w == 'U' && b == 'G') ++junc[1];
      else if (w == 'C' && b == 'A') ++junc[2];
      else if ((w == 'C' && bBase) || w == 'U' || w == 'A' || w == 'G') ++junc[3];
    }
    progress.SetValue(j);
  }
  for (int32_t k = 0; k < s; ++k) {
    embStop[static_cast<size_t>(k)] = static_cast<int32_t>(cod[stopIdx[static_cast<size_t>(k)]]);
    cod[stopIdx[static_cast<size_t>(k)]] = 0;
  }
  const int32_t C = std::accumulate(trueStop.begin(), trueStop.end(), 0);
  const int32_t D = std::accumulate(embStop.begin(), embStop.end(), 0);
  const double Tot = static_cast<double>(std::accumulate(cod.begin(), cod.end(), int64_t{0}));
  if (Tot == 0) {
    sReport = "No sense codon in the sequence. Please check.";
    return false;
  }
  double P[3][4] = {};
  for (int c = 0; c < 64; ++c) {
    P[0][c / 16] += static_cast<double>(cod[c]);
    P[1][(c / 4) % 4] += static_cast<double>(cod[c]);
    P[2][c % 4] += static_cast<double>(cod[c]);
  }
  for (auto &row : P)
    for (double &v : row) v /= Tot;
  std::array<double, 64> e{};
  for (int c = 0; c < 64; ++c) e[c] = P[0][c / 16] * P[1][(c / 4) % 4] * P[2][c % 4];
  double f = 0;
  for (uint8_t k : stopIdx) f += e[k];

  // Report section I: sense codons ordered by group, then codon index.
  std::vector<int> sense;
  for (int c = 0; c < 64; ++c)
    if (static_cast<size_t>(c) < tGenCode.AA.size() && tGenCode.AA[static_cast<size_t>(c)] != '*') sense.push_back(c);
  std::stable_sort(sense.begin(), sense.end(), [](int a, int b) { return CodonGroup(a) < CodonGroup(b); });

  std::string &r = sReport;
  r = std::string("In the following analysis, the initiating start codon and the terminating stop codon, if present, "
                  "are not included.") +
      kCrLf + kCrLf;
  r += std::string("Part I: Effect of DNA methylation on CpG dinucleotide at codon positions (1,2) and (2,3)") + kCrLf;
  r += std::string("Codon       Obs       Exp       Res   Res/Exp  Group") + kCrLf + kDouble;
  MathStat::Matrix groups(3);
  std::vector<int32_t> groupN(3, 0);
  double sumObs = 0, sumExp = 0, sumRes = 0;
  for (int c : sense) {
    const double obs = static_cast<double>(cod[c]), ex = Tot * e[c] / (1 - f), res = obs - ex;
    sumObs += obs;
    sumExp += ex;
    sumRes += res;
    const int g = CodonGroup(c);
    if (ex > 0) {
      groups[static_cast<size_t>(g + 1)].push_back(res / ex);
      ++groupN[static_cast<size_t>(g + 1)];
    }
    r += PadStr(tGenCode.sCodon[static_cast<size_t>(c)], 5, true) + FormatNumWidth(obs, 10, 0) +
         FormatNumWidth(ex, 10, 1) + FormatNumWidth(res, 10, 2) + NumOrNA(res / ex, 10, 4, ex > 0) +
         FormatNumWidth(g, 7, 0) + kCrLf;
  }
  r += kDouble + PadStr("Sum", 5, true) + FormatNumWidth(sumObs, 10, 0) + FormatNumWidth(sumExp, 10, 1) +
       FormatNumWidth(sumRes, 10, 4) + kCrLf + kCrLf + kCrLf + kCrLf;

  // The analysis of variance of Res/Exp by group; a group without values
  // (expected counts of 0) or without spread leaves it undefined.
  double ssT = 0, ssM = 0, ssE = 0, msM = 0, msE = 0, F = 0, p = 0;
  int16_t dfM = 2;
  int32_t dfE = static_cast<int32_t>(sense.size()) - 3;
  std::vector<double> mean(3, 0.0), sd(3, 0.0);
  bool bAnova = true;
  try {
    MathStat::OneWayANOVAMeanSD(groups, 3, groupN, ssT, ssM, ssE, msM, msE, dfM, dfE, F, p, mean, sd);
  } catch (const OrvakError &) {
    bAnova = false;
  }
  r += std::string("The following analysis does not include the stop codons.") + kCrLf + kCrLf + "Analysis of Res/Exp:" +
       kCrLf + kDouble + kCrLf;
  r += std::string("Group              N      Mean    StdDev") + kCrLf + kSingle;
  const char *gName[3] = {"From", "Neutral", "To"};
  for (size_t g = 0; g < 3; ++g) {
    std::vector<double> &v = groups[g];
    double m = 0, sdv = 0;
    for (double x : v) m += x;
    if (!v.empty()) m /= static_cast<double>(v.size());
    for (double x : v) sdv += (x - m) * (x - m);
    sdv = v.size() > 1 ? std::sqrt(sdv / static_cast<double>(v.size() - 1)) : 0.0;
    r += PadStr(gName[g], 10, true) + FormatNumWidth(static_cast<double>(v.size()), 10, 0) +
         NumOrNA(m, 10, 4, !v.empty()) + NumOrNA(sdv, 10, 4, v.size() > 1) + kCrLf;
  }
  // Each figure with two significant digits at least: groups whose means
  // nearly agree have a sum of squares, an F and an R-square far below 1,
  // which three or four decimals would round to a neighbour of their value
  // (an F of 0.00135 to 0.001) or to 0.
  auto fig = [bAnova](double v, int w) {
    return bAnova ? PrintUtil::DigitsCell(v, w, 3, 2) : NumOrNA(v, w, 3, false);
  };
  r += kDouble + kCrLf + "Analysis of variance:" + kCrLf + "Source   DF                SS              MS        F       p" +
       kCrLf;
  r += " Model" + FormatNumWidth(dfM, 5, 0) + fig(ssM, 18) + fig(msM, 16) + fig(F, 9) +
       (bAnova ? PrintUtil::PCell(p, 8, 4) : NumOrNA(p, 8, 4, false)) + kCrLf;
  r += " Error" + FormatNumWidth(dfE, 5, 0) + fig(ssE, 18) + fig(msE, 16) + kCrLf;
  r += " Total" + FormatNumWidth(dfM + dfE, 5, 0) + fig(ssT, 18) + kCrLf + kCrLf;
  r += "R-Square = " + (bAnova && ssT > 0 ? PrintUtil::DigitsField(ssM / ssT, 6, 4, 2) : NumOrNA(0, 6, 4, false)) +
       kCrLf + kCrLf;

  // Sections IIa and IIb: true and embedded stop codons.
  auto stopPart = [&](const char *sTitle, const char *sCountLine, const std::vector<int32_t> &obs, int32_t total) {
    r += std::string(sTitle) + kCrLf + sCountLine + std::to_string(total) + kCrLf + kCrLf;
    if (total <= 0) return;
    std::vector<double> exp(obs.size());
    for (size_t k = 0; k < obs.size(); ++k) exp[k] = f > 0 ? total * e[stopIdx[k]] / f : 0.0;
    r += StopTable(obs, exp, f > 0, stopIdx, total);
    if (bTestStops) r += GoodnessOfFit(obs, exp) + kCrLf;
  };
  stopPart("Part IIa: Effect of DNA methylation of CpG dinucleotide on true stop codons.",
           "          Number of true stop codons: ", trueStop, C);
  stopPart("Part IIb: Effect of DNA methylation of CpG dinucleotide on embedded stop codons.",
           "          Number of embedded stop codons: ", embStop, D);

  // Section III: the dinucleotide across the codon junction.
  r += std::string("Part III: Effect of DNA methylation of CpG dinucleotide at codon positions (3,1)") + kCrLf;
  r += std::string("Codon       Obs       Exp         Res   Res/Exp  Group") + kCrLf + kDouble;
  const int32_t J = junc[0] + junc[1] + junc[2] + junc[3];
  const double q0 = P[2][1] * P[0][2], q1 = P[2][3] * P[0][2], q2 = P[2][1] * P[0][0];
  const double prop[4] = {q0, q1, q2, 1 - q0 - q1 - q2};
  const char *jName[4] = {"C_GNN", "U_GNN", "C_ANN", "Other"};
  const int jCode[4] = {-1, 1, 1, 0};
  std::vector<int32_t> jObs(junc.begin(), junc.end());
  std::vector<double> jExp(4);
  double jSumExp = 0, jSumRes = 0;
  for (int k = 0; k < 4; ++k) {
    jExp[k] = J * prop[k];
    const double res = junc[k] - jExp[k];
    jSumExp += jExp[k];
    jSumRes += res;
    r += PadStr(jName[k], 5, true) + FormatNumWidth(junc[k], 10, 0) + FormatNumWidth(jExp[k], 10, 1) +
         FormatNumWidth(res, 12, 4) + NumOrNA(res / jExp[k], 10, 4, jExp[k] > 0) + FormatNumWidth(jCode[k], 7, 0) +
         kCrLf;
  }
  r += kDouble + PadStr("Sum", 5, true) + FormatNumWidth(J, 10, 0) + FormatNumWidth(jSumExp, 10, 1) +
       FormatNumWidth(jSumRes, 10, 4) + kCrLf + kCrLf;
  r += GoodnessOfFit(jObs, jExp) + kCrLf + kCrLf;
  progress.SetValue(0);
  return true;
}

} // namespace mDNAMethy
