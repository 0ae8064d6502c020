#include "protein/AANeighbor.h"

#include "protein/AAReportUtil.h"
#include "protein/AASeqUtil_Count.h"
#include "distance/mGenDist_FreqProfile.h"
#include "numeric/DataTool.h"
#include "numeric/StatDescriptive.h"
#include "numeric/PrintUtil.h"
#include "numeric/StatDistr.h"
#include "platform/Progress.h"
#include "seqdata/AASeqUtil.h"
#include "util/FormatMatrix.h"
#include "util/StrUtil.h"

#include <cmath>
#include <limits>

using AAReportUtil::kCrLf;
using AAReportUtil::NumOrNA;
using StrUtil::FormatNumWidth;
using StrUtil::PadStr;

namespace AANeighbor {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
using Mat20 = std::array<std::array<double, 20>, 20>;

std::string Name(std::size_t i) { return std::string(AASeqUtil::kAA3Names[i]); }
std::string Rule(std::size_t n) { return std::string(n, '-') + kCrLf; }

struct Block {
  std::string sText;
  double X2 = kNaN;
};

// One goodness-of-fit block: observed O[y] against expected E[y]; cells
// with E = 0 (an absent amino acid) are NA and leave the test.
Block FitBlock(const char *sHead, std::size_t x, const std::array<double, 20> &O, const std::array<double, 20> &E) {
  Block b;
  std::string &s = b.sText;
  s += std::string(sHead) + kCrLf + Rule(47);
  double X2 = 0;
  int k = 0;
  for (std::size_t y = 0; y < 20; ++y) {
    s += y == 0 ? PadStr(Name(x), 7, false) + PadStr(Name(y), 7, false) : PadStr(Name(y), 14, false);
    const double c = E[y] > 0 ? (O[y] - E[y]) * (O[y] - E[y]) / E[y] : kNaN;
    if (E[y] > 0) {
      X2 += c;
      ++k;
    }
    s += FormatNumWidth(O[y], 11, 0) + NumOrNA(E[y] > 0 ? E[y] : kNaN, 11, 2) + NumOrNA(c, 11, 4) + kCrLf;
  }
  const int df = k - 1;
  if (df >= 1) b.X2 = X2;
  s += Rule(47);
  s += "Chi-square                          " + NumOrNA(b.X2, 11, 4) + kCrLf;
  s += "Degree of freedom                   " + NumOrNA(df >= 1 ? df : kNaN, 6, 0) + kCrLf;
  // The upper tail itself, in exponent form where 4 decimals would show 0.
  s += "Prob                                " +
       (df >= 1 ? PrintUtil::PField(StatDistr::ChiSqP(df, X2), 11, 4) : NumOrNA(kNaN, 11, 4)) + kCrLf + kCrLf;
  return b;
}

// The test of the whole pair table over the amino acids that occur as
// first and as second members.
std::string TableTest(const Mat20 &D, const std::array<double, 20> &R, const std::array<double, 20> &C) {
  std::vector<std::size_t> rows, cols;
  for (std::size_t i = 0; i < 20; ++i) {
    if (R[i] > 0) rows.push_back(i);
    if (C[i] > 0) cols.push_back(i);
  }
  double coef = kNaN, X2 = kNaN, G = kNaN, PX = kNaN, PG = kNaN;
  double df = kNaN;
  if (rows.size() >= 2 && cols.size() >= 2) {
    std::vector<std::vector<double>> obs, E;
    for (auto i : rows) {
      obs.emplace_back();
      for (auto j : cols) obs.back().push_back(D[i][j]);
    }
    std::vector<double> RS, CS;
    double N = 0;
    StatDistr::ContingencyTest(obs, static_cast<std::int32_t>(rows.size()), static_cast<std::int32_t>(cols.size()),
                               coef, X2, G, PX, PG, E, RS, CS, N);
    df = static_cast<double>((rows.size() - 1) * (cols.size() - 1));
  }
  std::string s = std::string("Testing the significance of the positional effect:") + kCrLf;
  s += std::string("Statistic                      Value     DF      Prob.") + kCrLf + Rule(59);
  s += AAReportUtil::ChiSquareRows(X2, G, df, PX, PG);
  if (rows.size() == cols.size() && rows.size() > 2) s += "Conting. coef. C" + NumOrNA(coef, 22, 4) + kCrLf;
  else s += "Cramer's V" + NumOrNA(coef, 28, 4) + kCrLf;
  return s + kCrLf;
}

// The derived dissimilarity over the amino acids that precede some
// residue, rescaled to the reference distances of the same pairs.
std::string DerivedMatrix(const Mat20 &D, const std::array<double, 20> &R, const std::array<double, 20> &C) {
  std::vector<std::size_t> set, rest;
  for (std::size_t i = 0; i < 20; ++i) (R[i] > 0 ? set : rest).push_back(i);
  const std::size_t m = set.size();
  std::string s = std::string("Part IV: Derived amino acid dissimilarity matrix:") + kCrLf + kCrLf;
  if (m < 3) return s + "Not enough neighbour data for a derived dissimilarity matrix." + kCrLf;
  // Categories in the order of the rows first, so that row r and category r
  // are the same amino acid (the second profile leaves out the pair's own).
  std::vector<std::size_t> order = set;
  order.insert(order.end(), rest.begin(), rest.end());
  std::vector<std::vector<double>> F1(m, std::vector<double>(20)), F2(m, std::vector<double>(20));
  for (std::size_t r = 0; r < m; ++r)
    for (std::size_t k = 0; k < 20; ++k) {
      const std::size_t x = set[r], y = order[k];
      F1[r][k] = D[x][y] / R[x];
      F2[r][k] = C[y] > 0 ? D[x][y] / C[y] : 0.0;
    }
  std::vector<std::vector<double>> d1(m, std::vector<double>(m)), d2 = d1;
  mGenDist::GetFreqProfileDist(F1, static_cast<std::int32_t>(m), 20, 20, 0, d1);
  mGenDist::GetFreqProfileDistExclSelf(F2, static_cast<std::int32_t>(m), 20, 20, 0, d2);
  std::vector<double> v, ref;
  for (std::size_t r = 1; r < m; ++r)
    for (std::size_t q = 0; q < r; ++q) {
      v.push_back(std::sqrt((d1[r][q] + d2[r][q]) / 2));
      const std::size_t i = set[r], j = set[q];
      ref.push_back(RefAADist()[i * (i - 1) / 2 + j]);
    }
  const auto n = static_cast<std::int32_t>(v.size());
  double mG = 0, sG = 0, mD = 0, sD = 0;
  StatDescriptive::MeanAndSD(ref, n, mG, sG);
  StatDescriptive::MeanAndSD(v, n, mD, sD);
  if (!(sD > 0)) return s + "The derived dissimilarities do not vary, so they cannot be rescaled." + kCrLf;
  DataTool::RescaleMeanSD(v, n, mG, sG);
  std::vector<std::vector<double>> M(m, std::vector<double>(m, 0.0));
  std::vector<std::string> names;
  std::size_t k = 0;
  for (std::size_t r = 0; r < m; ++r) {
    names.push_back(Name(set[r]));
    for (std::size_t q = 0; q < r; ++q) M[r][q] = M[q][r] = v[k++];
  }
  if (!rest.empty()) {
    s += "Left out (never followed by a residue):";
    for (auto i : rest) s += " " + Name(i);
    s += kCrLf;
  }
  return s + FormatMatrix::FormatDistMatrix(M, static_cast<std::int32_t>(m), names, 2) + kCrLf;
}

} // namespace

const std::array<double, 190> &RefAADist() {
  static const std::array<double, 190> t = {
      111,                                                                                     // R
      110, 85,                                                                                 // N
      126, 96,  23,                                                                            // D
      195, 180, 139, 154,                                                                      // C
      91,  43,  46,  61,  154,                                                                 // Q
      107, 54,  41,  45,  169, 29,                                                             // E
      60,  125, 79,  94,  158, 87,  98,                                                        // G
      85,  29,  68,  81,  174, 24,  41,  98,                                                   // H
      94,  98,  149, 168, 197, 109, 134, 135, 94,                                              // I
      96,  102, 152, 172, 197, 112, 138, 138, 99,  5,                                          // L
      106, 26,  94,  101, 202, 53,  57,  126, 32,  102, 106,                                   // K
      84,  92,  141, 160, 196, 101, 126, 127, 86,  10,  14,  94,                               // M
      113, 97,  158, 177, 204, 116, 140, 153, 100, 21,  22,  102, 29,                          // F
      27,  103, 90,  108, 169, 75,  94,  42,  76,  95,  98,  103, 87,  114,                    // P
      99,  109, 46,  65,  112, 68,  80,  55,  89,  142, 144, 121, 135, 155, 73,                // S
      58,  71,  65,  85,  149, 41,  66,  59,  47,  89,  92,  78,  81,  103, 38,  58,           // T
      148, 101, 174, 191, 214, 130, 152, 184, 115, 61,  61,  109, 67,  40,  147, 177, 128,     // W
      112, 77,  142, 160, 194, 99,  123, 147, 83,  33,  36,  85,  35,  22,  110, 143, 92,  37, // Y
      64,  96,  133, 152, 191, 96,  121, 109, 84,  30,  32,  97,  22,  50,  68,  123, 69,  88, 55}; // V
  return t;
}

std::string DoAANeighbor(const SeqData &tSeq, const std::vector<std::int32_t> &lSeqIndex, Progress &progress) {
  progress.SetMin(0);
  progress.SetMax(static_cast<std::int64_t>(lSeqIndex.size()));
  AASeqUtil::AAFreq22 AAFreq{};
  AASeqUtil::DiAAFreq21 DiAAFreq{};
  std::int32_t excluded = 0;
  for (std::size_t i = 0; i < lSeqIndex.size(); ++i) {
    const std::string &s = tSeq.sSeq.at(static_cast<std::size_t>(lSeqIndex[i]));
    const auto star = s.find('*');
    if (star != std::string::npos && star + 1 != s.size()) {
      ++excluded;
      continue;
    }
    AASeqUtil::CountAADiAA(s, AAFreq, DiAAFreq, true);
    progress.SetValue(static_cast<std::int64_t>(i));
  }
  progress.SetValue(0);
  return WriteAANeighbor(AAFreq, DiAAFreq, static_cast<std::int32_t>(lSeqIndex.size()) - excluded, excluded);
}

std::string WriteAANeighbor(const std::array<double, 22> &AAFreq,
                            const std::array<std::array<double, 21>, 21> &DiAAFreq, std::int32_t lNumIncluded,
                            std::int32_t lNumExcluded) {
  Mat20 D{};
  std::array<double, 20> R{}, C{}, f{};
  double sumAA = 0;
  for (std::size_t x = 0; x < 20; ++x) {
    sumAA += AAFreq[x];
    for (std::size_t y = 0; y < 20; ++y) {
      D[x][y] = DiAAFreq[x][y];
      R[x] += D[x][y];
      C[y] += D[x][y];
    }
  }
  for (std::size_t y = 0; y < 20; ++y) f[y] = sumAA > 0 ? AAFreq[y] / sumAA : 0.0;

  std::string s = "Total number of sequences: " + std::to_string(lNumIncluded + lNumExcluded) + kCrLf;
  s += "Number of sequences included in analysis: " + std::to_string(lNumIncluded) + kCrLf;
  s += "Number of sequences embedding '*' and excluded: " + std::to_string(lNumExcluded) + kCrLf + kCrLf;
  // I-a: x is the amino acid before y, O = D(x, y), E = R(x) f(y); I-b: x
  // is the one after y, O = D(y, x), E = C(x) f(y).
  std::array<std::array<double, 20>, 2> X2{};
  for (int iNext = 0; iNext < 2; ++iNext) {
    s += std::string(iNext ? std::string(kCrLf) + "Part I-b:" : "Part I-a:") + kCrLf;
    for (std::size_t x = 0; x < 20; ++x) {
      std::array<double, 20> O{}, E{};
      for (std::size_t y = 0; y < 20; ++y) {
        O[y] = iNext ? D[y][x] : D[x][y];
        E[y] = (iNext ? C[x] : R[x]) * f[y];
      }
      Block b = FitBlock(iNext ? "Next AA     AA      N.obs      N.exp  (O-E)^2/E"
                               : "Prev AA     AA      N.obs      N.exp  (O-E)^2/E",
                         x, O, E);
      X2[static_cast<std::size_t>(iNext)][x] = b.X2;
      s += b.sText;
    }
  }
  s += std::string(kCrLf) + "Part II: Heterogeneity among amino acids." + kCrLf;
  s += std::string("The amino acids in left column are the first of the di-AA.") + kCrLf;
  s += std::string("The amino acids in top row are the second of the di-AA.") + kCrLf + Rule(85);
  double N = 0;
  for (auto r : R) N += r;
  std::vector<std::vector<double>> obs(20, std::vector<double>(20)), exp = obs;
  std::vector<std::string> names;
  for (std::size_t x = 0; x < 20; ++x) {
    names.push_back(Name(x));
    for (std::size_t y = 0; y < 20; ++y) {
      obs[x][y] = D[x][y];
      exp[x][y] = N > 0 ? R[x] * C[y] / N : 0.0;
    }
  }
  s += FormatMatrix::FormatCountTableExp(names, 20, obs, exp, 0) + Rule(85) + kCrLf;
  s += TableTest(D, R, C);
  s += std::string("Part III:") + kCrLf + kCrLf + " AA   Chi-square (prev)   Chi-square (next)" + kCrLf + Rule(45);
  for (std::size_t x = 0; x < 20; ++x) s += Name(x) + NumOrNA(X2[0][x], 20, 2) + NumOrNA(X2[1][x], 20, 2) + kCrLf;
  s += kCrLf;
  s += DerivedMatrix(D, R, C);
  return s;
}

} // namespace AANeighbor
