// Tests of parsimony tree lengths: the Templeton test of two trees and the
// Student-Newman-Keuls comparison of three or more.
#include "parsimony/MPOpt.h"

#include "numeric/MathStat_Crit.h"
#include "numeric/PrintUtil.h"
#include "numeric/StatDistr.h"
#include "platform/Ui.h"
#include "util/KeSortRank.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cmath>

namespace MPOpt {

namespace {

const std::string CRLF = "\r\n";

std::string Rule(std::size_t n) { return std::string(n, '=') + CRLF; }

std::string Num(double v, std::int32_t w, std::int32_t d) { return StrUtil::FormatNumWidth(v, w, d); }

std::vector<double> Order(std::int32_t N) {
  std::vector<double> idx(static_cast<std::size_t>(N));
  for (std::int32_t i = 0; i < N; ++i)
    idx[static_cast<std::size_t>(i)] = i;
  return idx;
}

std::string BestTreeLines(double dBest) {
  return "Prob(i)-the probability of tree i being as good as" + CRLF +
         "        the best tree, i.e., tree " + StrUtil::FormatGeneral(dBest + 1) + CRLF;
}

} // namespace

std::vector<std::int32_t> RankTrees(const std::vector<double> &TreeStep) {
  std::vector<std::int32_t> order(TreeStep.size());
  for (std::size_t i = 0; i < order.size(); ++i)
    order[i] = static_cast<std::int32_t>(i);
  std::stable_sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
    return TreeStep[static_cast<std::size_t>(a)] < TreeStep[static_cast<std::size_t>(b)];
  });
  return order;
}

void TempletonTest(std::vector<double> &TreeStep, std::vector<double> &TreeStepMinusMin,
                   std::vector<double> &TreeStdErr, std::vector<double> &TreeZ, std::int32_t N, std::string &sOut) {
  std::vector<double> idx = Order(N);
  KeSortRank::QSortAscWith4(TreeStep, TreeStepMinusMin, TreeStdErr, TreeZ, idx, 0, N - 1);
  std::string s = Rule(62);
  s += "Performing the Templeton test (Templeton 1983; Kishino and Hasegawa 1989):" + CRLF;
  s += "Note: This test does not control for experimentwise error rate" + CRLF;
  s += "and is valid only when two topologies are compared." + CRLF;
  s += BestTreeLines(idx[0]);
  s += Rule(62);
  s += "Tree     Step(i)  Step(i)-Min  Std Err(i)       z(i)  Prob(i)" + CRLF;
  s += Num(idx[0] + 1, 4, 0) + Num(TreeStep[0], 12, 0) + "  <--Best." + CRLF;
  for (std::int32_t r = 1; r < N; ++r) {
    const auto k = static_cast<std::size_t>(r);
    s += Num(idx[k] + 1, 4, 0) + Num(TreeStep[k], 12, 0) + Num(TreeStepMinusMin[k], 13, 0) +
         Num(TreeStdErr[k], 12, 4) + Num(TreeZ[k], 11, 4) + PrintUtil::PCell(StatDistr::NormalTailFull(TreeZ[k], false), 9, 4) +
         CRLF;
  }
  s += Rule(62);
  sOut = s;
}

void SNKTest(std::vector<double> &TreeStep, std::vector<double> &TreeStdErr, std::int32_t N, std::string &sOut) {
  std::vector<double> idx = Order(N);
  const bool bAllPairs = N <= kMaxSNKTrees;
  if (bAllPairs) {
    KeSortRank::QSortAscWith2(TreeStep, TreeStdErr, idx, 0, N - 1);
  } else {
    const std::vector<std::int32_t> order = RankTrees(TreeStep);
    std::vector<double> step(order.size()), se(order.size());
    for (std::size_t r = 0; r < order.size(); ++r) {
      const auto t = static_cast<std::size_t>(order[r]);
      step[r] = TreeStep[t];
      se[r] = TreeStdErr[t];
      idx[r] = order[r];
    }
    TreeStep.swap(step);
    TreeStdErr.swap(se);
  }
  const std::int32_t nShown = bAllPairs ? N : kMaxSNKTrees;
  double M = 0;
  for (std::int32_t r = 1; r < N; ++r)
    M += TreeStdErr[static_cast<std::size_t>(r)];
  M /= N - 1;
  std::string s = Rule(62);
  s += "Performing Student-Newman-Keuls test for multiple comparisons." + CRLF + CRLF;
  s += "Ranked tree lengths (i.e., number of steps):" + CRLF;
  s += Rule(44);
  s += "Tree     NumStep" + CRLF;
  s += Num(idx[0] + 1, 4, 0) + Num(TreeStep[0], 12, 0) + " <=== Best" + CRLF;
  for (std::int32_t r = 1; r < nShown; ++r)
    s += Num(idx[static_cast<std::size_t>(r)] + 1, 4, 0) + Num(TreeStep[static_cast<std::size_t>(r)], 12, 0) + CRLF;
  if (!bAllPairs)
    s += "Trees not listed: " + std::to_string(N - nShown) + " (" +
         StrUtil::FormatGeneral(TreeStep[static_cast<std::size_t>(nShown)]) + " to " +
         StrUtil::FormatGeneral(TreeStep.back()) + " steps)" + CRLF;
  s += Rule(44);
  s += "Mean Std. Err. = " + Num(M, 6, 4) + CRLF + CRLF;
  if (!(M > 0)) {
    // Trees that never differ from the best at any site give no spread to
    // scale the differences by.
    const std::string sWhy = "The Student-Newman-Keuls test is not done: the trees do not differ from the best "
                             "tree in the steps of any site (mean standard error 0).";
    s += sWhy + CRLF;
    Ui::MsgBox(sWhy, Ui::vbInformation);
    sOut = s;
    return;
  }
  s += "Details of the SNK test:" + CRLF + CRLF;
  s += BestTreeLines(idx[0]);
  s += "k(i)   -the number of means falling within the range" + CRLF;
  s += "        between Step(i) and MinStep, including" + CRLF;
  s += "        Step(i) and MinStep." + CRLF;
  s += Rule(62);
  s += "Tree           DiffStep(i)       q(i)   k  Prob(i)" + CRLF;
  // Above kMaxSNKTrees trees only the best tree against the other shown
  // ones: every pair would be billions of rows.
  for (std::int32_t a = 0; a < (bAllPairs ? N - 1 : 1); ++a) {
    for (std::int32_t b = a + 1; b < nShown; ++b) {
      const auto ia = static_cast<std::size_t>(a), ib = static_cast<std::size_t>(b);
      const std::string sLabel =
          StrUtil::FormatGeneral(idx[ia] + 1) + " vs. " + StrUtil::FormatGeneral(idx[ib] + 1);
      const double D = TreeStep[ib] - TreeStep[ia];
      const double q = D / M;
      const std::int32_t k = b - a + 1;
      // q is a step difference over the standard error of such differences;
      // the range distribution counts in standard errors of one mean, so it
      // is read at sqrt(2) q (two trees: q = 1.96 gives 0.05).
      const double p = MathStat::GetqProb(k, std::sqrt(2.0) * q);
      s += StrUtil::PadStr(sLabel, 14, true) + Num(D, 13, 0) + Num(q, 11, 4) + Num(k, 4, 0) +
           (p < 0.001 ? "  < 0.001" : p > 0.5 ? "    > 0.5" : Num(p, 9, 4)) + CRLF;
    }
  }
  if (!bAllPairs) {
    const std::int64_t lPairs = static_cast<std::int64_t>(N) * (N - 1) / 2;
    s += "Only the best tree against each of the next " + std::to_string(nShown - 1) +
         " shortest trees is shown; the other " + std::to_string(lPairs - (nShown - 1)) + " pairs of the " +
         std::to_string(N) + " trees are left out." + CRLF;
  }
  sOut = s;
}

} // namespace MPOpt
