#include "numeric/MathStat_Tests.h"

#include <algorithm>
#include <cmath>

#include "util/KeSortRank.h"
#include "numeric/MathStat_Crit.h"
#include "numeric/PrintUtil.h"
#include "numeric/StatDescriptive.h"
#include "numeric/StatDistr.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

namespace MathStat {

namespace {

constexpr const char *CRLF = "\r\n";

std::string Num(double x, int32_t w, int32_t d) { return StrUtil::FormatNumWidth(x, w, d); }
std::string Left(const std::string &s, int w) { return StrUtil::PadStr(s, w, true); }
std::string Right(const std::string &s, int w) { return StrUtil::PadStr(s, w, false); }
std::string Rule(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }
// s right-aligned in w characters, never cut.
std::string Whole(const std::string &s, int w) {
  return std::string(static_cast<std::size_t>(std::max(0, w - static_cast<int>(s.size()))), ' ') + s;
}

void CheckSize(std::size_t have, int64_t need, const char *sProc) {
  if (need < 0 || static_cast<int64_t>(have) < need)
    ErrHandler::Raise(ErrHandler::errSubscript, sProc);
}

// Mean and sample standard deviation of x[0..n-1] (n >= 1) in any units:
// the deviations are scaled by a power of two before they are squared, so
// that data near 1E-9 keep a spread that an absolute threshold would call
// 0 and data near 1E-200 one whose squares would underflow. Equal values
// have SD 0.
void MeanAndSDAnyScale(const std::vector<double> &x, int32_t n, double &dMean, double &dSD) {
  // The deviations as StatDescriptive::Centre takes them, so that values
  // sharing a large offset keep their spread too.
  const StatDescriptive::Centre c = StatDescriptive::CentreOf(x, n);
  dMean = c.Mean();
  dSD = 0;
  if (n < 2 || std::all_of(x.begin(), x.begin() + n, [&](double v) { return v == x[0]; }))
    return;
  double big = 0;
  for (int32_t i = 0; i < n; ++i)
    big = std::max(big, std::fabs(c.Dev(x[i])));
  int e = 0;
  std::frexp(big, &e);
  double q = 0;
  for (int32_t i = 0; i < n; ++i) {
    const double d = std::ldexp(c.Dev(x[i]), -e);
    q += d * d;
  }
  dSD = std::ldexp(std::sqrt(q / (n - 1)), e);
}

// The F table of the variances against the smallest one (index m, value
// vmin). Without a positive smallest variance no ratio exists, so only the
// best-fit mark is shown.
std::string VarianceTable(const std::vector<double> &v, const std::vector<int32_t> &df, int32_t k, int32_t m,
                          double vmin, const std::string &sItemName, const std::vector<double> &vExtra,
                          const std::string &sExtraName) {
  const bool bExtra = !vExtra.empty();
  const bool bRatio = vmin > 0;
  std::string s = Left(sItemName, 7);
  if (bExtra)
    s += Right(sExtraName, 14);
  s += bRatio ? "   Variance          F       ProbF" : "   Variance";
  s += CRLF;
  // Variances and extra figures (a slow clock's tree lengths) in small
  // units and P far in the tail in exponent form (a P below the double
  // range as "< 2.2E-308"); a large F never runs into its neighbours.
  for (int32_t i = 0; i < k; ++i) {
    s += Left(std::to_string(i + 1), 7);
    if (bExtra)
      s += PrintUtil::ScaledCell(vExtra[i], 14, 5);
    s += PrintUtil::ScaledCell(v[i], 11, 5);
    if (i == m) {
      s += "  <--Best-fit";
    } else if (bRatio) {
      const double F = v[i] / vmin;
      s += PrintUtil::NumCell(F, 11, 3);
      s += PrintUtil::PCell(StatDistr::FUpper(df[i], df[m], F), 12, 5);
    }
    s += CRLF;
  }
  return s;
}

} // namespace

void FTestTwoVar(const std::vector<double> &dVar, const std::vector<int32_t> &lDF, std::string &sOut,
                 const std::string &sItemName, const std::vector<double> &vExtra, const std::string &sExtraName) {
  CheckSize(dVar.size(), 2, "FTestTwoVar");
  CheckSize(lDF.size(), 2, "FTestTwoVar");
  if (!vExtra.empty())
    CheckSize(vExtra.size(), 2, "FTestTwoVar");
  const int32_t m = dVar[0] > dVar[1] ? 1 : 0;
  std::string s = "F-test of the difference between two variances.";
  s += CRLF;
  s += Rule('=', 67) + CRLF;
  s += VarianceTable(dVar, lDF, 2, m, dVar[m], sItemName, vExtra, sExtraName);
  s += Rule('=', 67) + CRLF + CRLF;
  sOut += s;
}

void BartlettTest(std::vector<double> &vVar, std::vector<int32_t> &vDF, int32_t lNumVar, std::string &sOut,
                  const std::string &sItemName, const std::vector<double> &vExtra, const std::string &sExtraName) {
  const char *kProc = "BartlettTest";
  const int32_t k = lNumVar;
  // With fewer than two variances the correction term divides by 3(k - 1) = 0.
  if (k < 2)
    ErrHandler::Raise(ErrHandler::errDivisionByZero, kProc);
  CheckSize(vVar.size(), k, kProc);
  CheckSize(vDF.size(), k, kProc);
  if (!vExtra.empty())
    CheckSize(vExtra.size(), k, kProc);

  double A = 0, R = 0, S = 0;
  int64_t N = 0;
  for (int32_t i = 0; i < k; ++i) {
    if (!(vVar[i] > 0))
      ErrHandler::Raise(ErrHandler::errInvalidArgument, kProc);
    if (vDF[i] == 0)
      ErrHandler::Raise(ErrHandler::errDivisionByZero, kProc);
    A += vDF[i] * std::log(vVar[i]);
    R += 1.0 / vDF[i];
    S += vDF[i] * vVar[i];
    N += vDF[i];
  }
  if (N == 0)
    ErrHandler::Raise(ErrHandler::errDivisionByZero, kProc);
  const double S2 = S / static_cast<double>(N);
  if (!(S2 > 0))
    ErrHandler::Raise(ErrHandler::errInvalidArgument, kProc);
  const double M = static_cast<double>(N) * std::log(S2) - A;
  const double C = 1 + (R - 1.0 / static_cast<double>(N)) / (3.0 * (k - 1));
  if (C == 0)
    ErrHandler::Raise(ErrHandler::errDivisionByZero, kProc);
  double Bc = M / C;
  if (Bc < 0)
    Bc = 0;
  // The upper tail itself: 1 less the lower one is 0 below 1E-16.
  const double P = StatDistr::ChiSqUpper(k - 1, Bc);

  std::string s = Rule('=', 67) + CRLF;
  s += std::string("Performing Bartlett's test of equal variance with correction:") + CRLF + CRLF;
  s += std::string("Null hypothesis: the variances are all equal.") + CRLF + CRLF;
  s += "Bartlett's Bc = " + Whole(StrUtil::FormatDecimals(Bc, 3), 7) + CRLF;
  s += "DF = " + std::to_string(k - 1) + CRLF;
  // In exponent form where 4 decimals would show P as 0.
  s += (PrintUtil::PBelowRange(P) ? PrintUtil::PClause("ProbF.", P, 4) : "ProbF. = " + PrintUtil::PField(P, 8, 4)) +
       CRLF + CRLF;

  if (P > 0.99) {
    s += std::string("The null hypothesis of equal variance is not rejected. There is hardly") + CRLF;
    s += "any difference among " + sItemName + "s. Individual tests were not carried out." + CRLF;
    sOut += s;
    return;
  }
  if (P > 0.95) {
    s += std::string("The null hypothesis of equal variance is not rejected. There is hardly") + CRLF;
    s += "any difference among " + sItemName + "s. You should ignore the individual tests below." + CRLF + CRLF;
  } else if (P > 0.05) {
    s += std::string("The null hypothesis of equal variance is not rejected. One may") + CRLF;
    s += std::string("ignore the rest of the tests below.") + CRLF + CRLF;
  }
  s += Rule('=', 67) + CRLF;
  s += std::string("The tests in Part I have not adjusted for experimentwise error rate,") + CRLF;
  s += std::string("and are therefore not appropriate for multiple comparisons. However,") + CRLF;
  s += std::string("such tests have been done frequently in literature.") + CRLF + CRLF;
  s += std::string("The tests in Part II are based on Student-Newman-Keuls test for") + CRLF;
  s += std::string("multiple comparisons, and have been adjusted for experimentwise") + CRLF;
  s += std::string("error rate.") + CRLF + CRLF;
  s += std::string("Part I:") + CRLF + Rule('=', 67) + CRLF;

  int32_t m = 0;
  const double vmin = StatDescriptive::MinOfArray(vVar, k, &m);
  s += VarianceTable(vVar, vDF, k, m, vmin, sItemName, vExtra, sExtraName);
  s += Rule('=', 67) + CRLF + CRLF + "Part II:" + CRLF + CRLF;

  std::string sSNK;
  SNKTestVar(vVar, vDF, k, sSNK);
  sOut += s;
  sOut += sSNK;
}

void SNKTestVar(std::vector<double> &vVar, std::vector<int32_t> &vDF, int32_t lNumVar, std::string &sOut) {
  const char *kProc = "SNKTestVar";
  const int32_t k = lNumVar;
  if (k < 1)
    ErrHandler::Raise(ErrHandler::errSubscript, kProc);
  CheckSize(vVar.size(), k, kProc);
  CheckSize(vDF.size(), k, kProc);

  std::vector<int32_t> order(static_cast<std::size_t>(k));
  for (int32_t i = 0; i < k; ++i)
    order[i] = i;
  KeSortRank::QSortAscWith2(vVar, vDF, order, 0, k - 1);

  std::string s = Rule('=', 62) + CRLF;
  s += std::string("Performing Student-Newman-Keuls test for multiple comparisons,") + CRLF;
  s += std::string("assuming large-sample variances.") + CRLF + CRLF;
  // q divides by sqrt(1/df_i + 1/df_j), the standard error of one log
  // variance's share, not of the difference (2/df each): it is sqrt(2) t,
  // a range of two, so one comparison is significant at 0.05 above 2.77.
  s += std::string("The q is the t statistic times the square root of 2 and,") + CRLF;
  s += std::string("if you wish, might be declared significant at 0.05 level if") + CRLF;
  s += std::string("q > 2.77.") + CRLF;
  s += std::string("Such interpretation, however, is valid only when there is") + CRLF;
  s += std::string("only one comparison.") + CRLF + CRLF;
  s += std::string("Ranked sample variances:") + CRLF;
  s += Rule('=', 38) + CRLF;
  s += std::string("Tree    Variance      DF") + CRLF;
  for (int32_t i = 0; i < k; ++i) {
    s += Num(order[i] + 1, 4, 0) + PrintUtil::ScaledCell(vVar[i], 12, 5) + Num(vDF[i], 8, 0);
    if (i == 0)
      s += " <=== Best";
    s += CRLF;
  }
  s += Rule('=', 38) + CRLF + CRLF;
  s += std::string("Details of the Student-Newman_Keuls test:") + CRLF + CRLF;
  s += std::string("Prob -the probability of tree i being as good as") + CRLF;
  s += "        the best tree, i.e., tree " + std::to_string(order[0] + 1) + CRLF;
  s += std::string("k    -the number of variances falling within the range") + CRLF;
  s += std::string("        between Var(i) and Var(j), including") + CRLF;
  s += std::string("        Var(i) and Var(j).") + CRLF;
  s += Rule('=', 62) + CRLF;
  s += std::string("Trees          Diff_Log(Var)          q   k     Prob") + CRLF;

  // The comparisons need every logarithm and every 1/df; check them once.
  if (k >= 2) {
    for (int32_t i = 0; i < k; ++i) {
      if (!(vVar[i] > 0))
        ErrHandler::Raise(ErrHandler::errInvalidArgument, kProc);
      if (vDF[i] == 0)
        ErrHandler::Raise(ErrHandler::errDivisionByZero, kProc);
    }
  }
  std::string sRows;
  sRows.reserve(static_cast<std::size_t>(54) * static_cast<std::size_t>(k) * static_cast<std::size_t>(k - 1) / 2);
  for (int32_t i = 0; i + 1 < k; ++i) {
    for (int32_t j = i + 1; j < k; ++j) {
      const double se2 = 1.0 / vDF[j] + 1.0 / vDF[i];
      if (!(se2 > 0))
        ErrHandler::Raise(ErrHandler::errInvalidArgument, kProc);
      const double SE = std::sqrt(se2);
      const double D = std::log(vVar[j]) - std::log(vVar[i]);
      const double q = D / SE;
      const int32_t r = j - i + 1;
      const double P = GetqProb(r, q);
      sRows += Left(std::to_string(order[i] + 1) + " vs. " + std::to_string(order[j] + 1), 15);
      sRows += Num(D, 13, 5) + Num(q, 11, 4) + Num(r, 4, 0);
      if (P < 0.001)
        sRows += "  < 0.001";
      else if (P > 0.5)
        sRows += "    > 0.5";
      else
        sRows += Num(P, 9, 4);
      sRows += CRLF;
    }
  }
  s += sRows;
  s += Rule('=', 62) + CRLF;
  sOut += s;
}

void MannWhitneyTest(const std::vector<double> &dX1, const std::vector<double> &dX2, int32_t lN1, int32_t lN2,
                     const std::string &sName1, const std::string &sName2, double &dU, double &dP,
                     bool bTwoTailed, std::string &sOut) {
  const char *kProc = "MannWhitneyTest";
  const int32_t a = lN1, b = lN2;
  if (a < 1 || b < 1)
    ErrHandler::Raise(ErrHandler::errSubscript, kProc);
  CheckSize(dX1.size(), a, kProc);
  CheckSize(dX2.size(), b, kProc);

  const int32_t n = a + b;
  std::vector<double> vals(static_cast<std::size_t>(n));
  std::vector<int32_t> mark(static_cast<std::size_t>(n));
  for (int32_t i = 0; i < a; ++i) {
    vals[i] = dX1[i];
    mark[i] = 0;
  }
  for (int32_t i = 0; i < b; ++i) {
    vals[a + i] = dX2[i];
    mark[a + i] = 1;
  }
  KeSortRank::QSortAscWith1(vals, mark, 0, n - 1);

  // Equal values share the mean of the ranks they occupy: the quicksort puts
  // equal keys in an arbitrary order, and plain positions would let that
  // order decide U. The sizes of the tied groups enter the variance below.
  double R1 = 0, R2 = 0, dTieSum = 0;
  for (int32_t s = 0; s < n;) {
    int32_t e = s;
    while (e + 1 < n && vals[e + 1] == vals[s])
      ++e;
    const double rank = (static_cast<double>(s + 1) + static_cast<double>(e + 1)) / 2.0;
    for (int32_t i = s; i <= e; ++i)
      (mark[i] == 0 ? R1 : R2) += rank;
    const double t = e - s + 1;
    dTieSum += t * t * t - t;
    s = e + 1;
  }
  const double ab = static_cast<double>(a) * static_cast<double>(b);
  double U1 = 0, U2 = 0;
  if (a < b) {
    U1 = R1 - static_cast<double>(a) * (a + 1) / 2.0;
    U2 = ab - U1;
  } else {
    U2 = R2 - static_cast<double>(b) * (b + 1) / 2.0;
    U1 = ab - U2;
  }
  dU = std::max(U1, U2);

  // The exact distribution of U holds only without ties, and its table
  // needs N1 N2 entries and C(N1 + N2, N1) within the double range.
  const bool bTies = dTieSum > 0;
  const double lnChoose = std::lgamma(n + 1.0) - std::lgamma(a + 1.0) - std::lgamma(b + 1.0);
  const bool bExact = !bTies && ab <= 2e6 && lnChoose < 700;
  std::string sMethod;
  if (bExact) {
    std::vector<double> D;
    StatDistr::MannWhitneyUDistr(a, b, D, true);
    // D[u + 1] = P(U <= u). U is symmetric about ab/2, so the upper tail
    // P(U >= u) is the lower one P(U <= ab - u), summed from its own small
    // terms: 1 - P(U < u) would keep no digit of a P below 1E-16.
    const auto u = static_cast<std::size_t>(ab - dU);
    CheckSize(D.size(), static_cast<int64_t>(u) + 2, kProc);
    dP = D[u + 1];
    if (bTwoTailed)
      dP = 2 * dP;
    sMethod = "p from the exact distribution of U (no tied values).";
  } else {
    // Normal approximation with the variance corrected for ties and a
    // continuity correction of 1/2 towards the mean, as R's wilcox.test.
    const double var = ab / 12.0 * ((n + 1.0) - dTieSum / (static_cast<double>(n) * (n - 1.0)));
    const double z = dU - ab / 2.0;
    if (!(var > 0)) {
      dP = 1; // every value the same: no evidence either way
    } else {
      const double zc = bTwoTailed && z == 0 ? 0.0 : (z - 0.5) / std::sqrt(var);
      dP = 0.5 * std::erfc(zc / std::sqrt(2.0));
      if (bTwoTailed)
        dP = 2 * dP;
    }
    sMethod = bTies ? "p from the normal approximation with tie and continuity corrections (tied values make the "
                      "exact distribution of U inapplicable)."
                    : "p from the normal approximation with continuity correction (the groups are too large for the "
                      "exact distribution of U).";
  }
  // A probability; near U = ab/2 doubling passes 1.
  dP = std::clamp(dP, 0.0, 1.0);

  double m1 = 0, sd1 = 0, m2 = 0, sd2 = 0;
  MeanAndSDAnyScale(dX1, a, m1, sd1);
  MeanAndSDAnyScale(dX2, b, m2, sd2);

  // In the units of the data: exponent form where 5 decimals would show 0,
  // and the digits that tell the two apart where they share a large
  // offset (the columns widen for them).
  const int w0 = static_cast<int>(std::max<std::size_t>(std::max(sName1.size(), sName2.size()) + 1, 12));
  const double means[2] = {m1, m2}, sds[2] = {sd1, sd2};
  const PrintUtil::Column mean = PrintUtil::FigureColumn(means, w0, 5), sd = PrintUtil::FigureColumn(sds, w0, 5);
  const int w = std::max(mean.width, sd.width);
  std::string s = "Mann-Whitney test of two group means";
  s += bTwoTailed ? " (two-tailed test)." : " (one-tailed test).";
  s += std::string(CRLF) + CRLF;
  s += "      " + Right(sName1, w) + Right(sName2, w) + CRLF;
  s += "N     " + Num(a, w, 0) + Num(b, w, 0) + CRLF;
  s += "Mean  " + Right(mean.text[0], w) + Right(mean.text[1], w) + CRLF;
  s += "Std   " + Right(sd.text[0], w) + Right(sd.text[1], w) + CRLF + CRLF;
  s += "U = " + Num(dU, 12, 5) + CRLF;
  // Groups far apart: exponent form where 5 decimals would show P as 0,
  // and "p < 2.2E-308" where the normal tail underflows.
  s += PrintUtil::PClause("p", dP, 5, 12) + CRLF;
  s += sMethod + CRLF;
  sOut = s;
}

void GoodnessOfFitYates(const std::vector<int32_t> &lObs, const std::vector<double> &dExp, int32_t lNumClass,
                        int32_t lDF, std::string &sOut, std::vector<double> &dX2Class,
                        std::vector<double> &dGClass) {
  const char *kProc = "GoodnessOfFitYates";
  const int32_t k = lNumClass;
  if (k < 0)
    ErrHandler::Raise(ErrHandler::errSubscript, kProc);
  CheckSize(lObs.size(), k, kProc);
  CheckSize(dExp.size(), k, kProc);
  for (int32_t i = 0; i < k; ++i) {
    if (dExp[i] == 0)
      ErrHandler::Raise(ErrHandler::errDivisionByZero, kProc);
    if (!(dExp[i] > 0))
      ErrHandler::Raise(ErrHandler::errInvalidArgument, kProc);
  }
  dX2Class.assign(static_cast<std::size_t>(k), 0.0);
  dGClass.assign(static_cast<std::size_t>(k), 0.0);
  double X2 = 0, G = 0, sumO = 0, sumE = 0;
  for (int32_t i = 0; i < k; ++i) {
    const double O = lObs[i], E = dExp[i];
    const double dev = std::abs(O - E) - 0.5;
    dX2Class[i] = dev * dev / E;
    const double Oc = O > E ? O - 0.5 : O + 0.5;
    // A negative count would leave a corrected count <= 0 without a logarithm.
    if (!(Oc > 0))
      ErrHandler::Raise(ErrHandler::errInvalidArgument, kProc);
    dGClass[i] = 2 * Oc * std::log(Oc / E);
    X2 += dX2Class[i];
    G += dGClass[i];
    sumO += O;
    sumE += E;
  }
  const double PX2 = StatDistr::ChiSqP(lDF, X2);
  const double PG = G > 0 ? StatDistr::ChiSqP(lDF, G) : 1.0;

  std::string s = std::string("Goodness-of-fit test with Yates correction") + CRLF;
  s += Rule('-', 54) + CRLF;
  s += std::string("       Obs_N       Exp_N         X^2           G") + CRLF;
  // Each figure in its own value: an expected count in exponent form where
  // its decimal would show it as 0, X^2 and G (of classes that nearly fit,
  // 6E-05) with two significant digits at least; P far in the tail in
  // exponent form, below the double range as "< 2.2E-308"; a large G never
  // runs into its name.
  auto stat = [](double v, int w, int d) { return PrintUtil::DigitsCell(v, w, d, 2); };
  for (int32_t i = 0; i < k; ++i)
    s += Num(lObs[i], 12, 0) + PrintUtil::ScaledCell(dExp[i], 12, 1) + stat(dX2Class[i], 12, 3) +
         stat(dGClass[i], 12, 3) + CRLF;
  s += Rule('-', 54) + CRLF;
  s += Num(sumO, 12, 0) + PrintUtil::ScaledCell(sumE, 12, 1) + stat(X2, 12, 3) + stat(G, 12, 3) + CRLF + CRLF;
  s += std::string("Statistic                      Value     DF      Prob.") + CRLF;
  s += Rule('-', 59) + CRLF;
  s += "Chi-square" + stat(X2, 26, 2) + Num(lDF, 7, 0) + PrintUtil::PCell(PX2, 10, 4) + CRLF;
  s += "Likelihood_ratio_chi-square" + stat(G, 9, 2) + Num(lDF, 7, 0) + PrintUtil::PCell(PG, 10, 4) + CRLF;
  sOut = s;
}

} // namespace MathStat
