#include "stats/StatProcANOVA.h"

#include "numeric/MathStat.h"
#include "numeric/PrintUtil.h"
#include "numeric/StatDescriptive.h"
#include "numeric/StatDistr.h"
#include "platform/Ui.h"
#include "stats/StatsTable.h"
#include "stats/StatsText.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace StatProcANOVA {

namespace {

constexpr const char *kBR = "\r\n";

// A number column: never run into its neighbour, however large the value.
std::string FNW(double v, int w, int d) { return PrintUtil::NumCell(v, w, d); }
// A figure in the units of the data, v 2^e, or a statistic (e 0):
// exponent form where the decimals would show it as 0, also beyond the range of a double. Each
// cell shows its own value: a small variance beside a large one is no
// rounding residue of it, since every sum of squares is formed from
// deviations.
std::string Cell(double v, int e, int w, int d) { return PrintUtil::ScaledCell(v, e, w, d); }

// The exponent e of the largest magnitude among the values, whose division
// by 2^e (exact) brings them below 1: sums of squares of data near 1E-200
// or 1E+200 then neither underflow nor overflow, and every ratio (t, F,
// their P values, the Welch degrees of freedom) stays as it is. 0 when
// every value is 0.
int CommonExponent(const std::vector<const std::vector<double> *> &groups) {
  double big = 0;
  for (const auto *g : groups)
    for (double v : *g)
      big = std::max(big, std::fabs(v));
  int e = 0;
  if (big > 0 && std::isfinite(big))
    std::frexp(big, &e);
  return e;
}

std::vector<double> Scaled(const std::vector<double> &v, int e) {
  std::vector<double> out(v);
  for (double &x : out)
    x = std::ldexp(x, -e);
  return out;
}

// Two-tailed P of Student's t with fractional degrees of freedom,
// I_x(df/2, 1/2) with x = df / (df + t^2), to full precision.
double TwoTailT(double t, double df) {
  if (t == 0)
    return 1.0;
  const double r = df / (t * t);
  return StatDistr::IncBetaFull(df / 2.0, 0.5, r / (1.0 + r), 1.0 / (1.0 + r), true);
}

void Refuse(const std::string &sMsg) { Ui::MsgBox(sMsg, Ui::vbExclamation); }

// How far apart the means of groups with equal means can come out: each
// value stored to half a unit in its last place, each mean off by about as
// much again.
template <class... Groups> double RoundingOfMeans(const Groups &...g) {
  double big = 0;
  for (const std::vector<double> *v : {&g...})
    for (double x : *v)
      big = std::max(big, std::fabs(x));
  return 3 * DBL_EPSILON * big;
}

} // namespace

TTestResult TwoSampleStats(const std::vector<double> &v1, const std::vector<double> &v2) {
  const auto N1 = static_cast<std::int32_t>(v1.size()), N2 = static_cast<std::int32_t>(v2.size());
  TTestResult r;
  const StatDescriptive::Centre c1 = StatDescriptive::CentreOf(v1, N1), c2 = StatDescriptive::CentreOf(v2, N2);
  r.M1 = c1.Mean();
  r.M2 = c2.Mean();
  // The difference of the means from their parts: of groups near 1E+8 the
  // rounded means would keep only the digits the groups do not share.
  // Means within the rounding of the values they come from are equal
  // ({1.1, 1.3} and {1.2, 1.2}): t is then 0, not 1E-15.
  double dM = (c1.dMean0 - c2.dMean0) + (c1.dShift - c2.dShift);
  if (std::fabs(dM) <= RoundingOfMeans(v1, v2))
    dM = 0;
  r.V1 = StatDescriptive::SampleVariance(v1, N1);
  r.V2 = StatDescriptive::SampleVariance(v2, N2);
  if (N1 < 2 || N2 < 2 || (r.V1 <= 0 && r.V2 <= 0))
    ErrHandler::Raise(ErrHandler::errDivisionByZero, "TwoSampleTTest");
  // Variance ratio, larger over smaller.
  r.bFDefined = r.V1 > 0 && r.V2 > 0;
  if (r.V1 > r.V2) {
    r.FDF1 = N1 - 1, r.FDF2 = N2 - 1;
    if (r.bFDefined)
      r.F = r.V1 / r.V2;
  } else {
    r.FDF1 = N2 - 1, r.FDF2 = N1 - 1;
    if (r.bFDefined)
      r.F = r.V2 / r.V1;
  }
  if (r.bFDefined)
    r.PF = std::min(1.0, 2.0 * StatDistr::FUpper(r.FDF1, r.FDF2, r.F));
  // Pooled variance.
  const double sp2 = ((N2 - 1) * r.V2 + (N1 - 1) * r.V1) / (N1 + N2 - 2);
  r.SE = std::sqrt(sp2 * (N1 + N2) / (static_cast<double>(N1) * N2));
  r.T = dM / r.SE;
  r.DF1 = N1 + N2 - 2;
  r.P1 = 2.0 * StatDistr::TProb(r.T, r.DF1);
  // Unequal variances (Welch).
  const double a = r.V1 / N1, b = r.V2 / N2;
  r.TW = dM / std::sqrt(a + b);
  r.DFW = (a + b) * (a + b) / (b * b / (N2 - 1) + a * a / (N1 - 1));
  r.P2 = TwoTailT(r.TW, r.DFW);
  return r;
}

bool TwoSampleTTest(const std::vector<double> &v1, const std::vector<double> &v2, std::int32_t N1, std::int32_t N2,
                    bool bReport, std::string &sOut, const std::string &sName1, const std::string &sName2) {
  if (N1 < 0 || N2 < 0 || static_cast<std::size_t>(N1) > v1.size() || static_cast<std::size_t>(N2) > v2.size())
    ErrHandler::Raise(ErrHandler::errSubscript, "TwoSampleTTest");
  for (const auto &[n, name] : {std::pair{N1, sName1}, std::pair{N2, sName2}})
    if (n < 2) {
      Refuse("Group " + name + " has " + (n == 1 ? "only one value" : "no value") +
             ": the t test needs at least two values in each group.");
      return false;
    }
  const std::vector<double> a0(v1.begin(), v1.begin() + N1), b0(v2.begin(), v2.begin() + N2);
  const int e = CommonExponent({&a0, &b0});
  const std::vector<double> a = Scaled(a0, e), b = Scaled(b0, e);
  if (StatDescriptive::SampleVariance(a, N1) <= 0 && StatDescriptive::SampleVariance(b, N2) <= 0) {
    Refuse("Neither group varies: the t statistic is not defined.");
    return false;
  }
  const TTestResult r = TwoSampleStats(a, b);
  if (!bReport)
    return true;
  // The two means tell the groups apart, also where they share a large
  // offset; the columns widen when their digits need it.
  const double means[2] = {std::ldexp(r.M1, e), std::ldexp(r.M2, e)};
  const PrintUtil::Column mean = PrintUtil::FigureColumn(means, 12, 4);
  const int w = mean.width;
  const std::string sEq(static_cast<std::size_t>(15 + 2 * w), '='), sDash(sEq.size(), '-');
  std::string s;
  s += "Two-sample T-Test between variables " + sName1 + " and " + sName2 + kBR;
  s += std::string("Part I. Result of two-sample t-test.") + kBR;
  s += sEq + kBR;
  s += std::string(15, ' ') + StrUtil::PadStr(sName1, w, false) + StrUtil::PadStr(sName2, w, false) + kBR;
  s += sDash + kBR;
  s += "N              " + FNW(N1, w, 0) + FNW(N2, w, 0) + kBR;
  s += "Mean           " + mean.Cell(0) + mean.Cell(1) + kBR;
  s += "Variance       " + Cell(r.V1, 2 * e, w, 4) + Cell(r.V2, 2 * e, w, 4) + kBR;
  s += "Pooled SE      " + Cell(r.SE, e, w, 4) + kBR;
  // t near 0 (means nearly equal) and P far in the tail (groups far
  // apart) keep their digits too; a P that underflows is "< 2.2E-308".
  s += "T[1]           " + Cell(r.T, 0, w, 4) + kBR;
  s += "DF[1]          " + FNW(r.DF1, w, 0) + kBR;
  s += "p[1]           " + PrintUtil::PCell(r.P1, w, 4) + kBR;
  s += "T[2]           " + Cell(r.TW, 0, w, 4) + kBR;
  s += "DF[2]          " + FNW(r.DFW, w, 4) + kBR;
  s += "p[2]           " + PrintUtil::PCell(r.P2, w, 4) + kBR;
  s += sEq + kBR + kBR;
  s += std::string("Part II. Test of equality of variances.") + kBR;
  if (r.bFDefined)
    s += "F = " + PrintUtil::DecimalsOrExponent(r.F, 4) + " (Ratio of the large variance over the small variance)" +
         kBR;
  else
    s += std::string("F = not defined (one group does not vary)") + kBR;
  s += "DF1 = " + std::to_string(r.FDF1) + kBR;
  s += "DF2 = " + std::to_string(r.FDF2) + kBR;
  s += (r.bFDefined ? PrintUtil::PClause("p", r.PF, 4) : std::string("p = not defined")) + " (two-tailed)" + kBR;
  s += kBR;
  s += std::string("[1] Assuming equal variance.") + kBR;
  s += std::string("[2] Assuming unequal variance.") + kBR;
  sOut = std::move(s);
  return true;
}

namespace {

// The group blocks of sText; values separated by blanks and tabs, and by
// commas too when bComma.
bool ReadBlocks(std::string &sText, std::vector<Group> &groups, bool bComma) {
  groups.clear();
  const std::string lb = StrUtil::GetLineBreak(sText);
  std::size_t p = sText.find('>');
  while (p != std::string::npos) {
    const std::size_t q = sText.find('>', p + 1);
    const std::string sBlock = sText.substr(p + 1, q == std::string::npos ? std::string::npos : q - p - 1);
    p = q;
    Group g;
    const std::size_t e = lb.empty() ? std::string::npos : sBlock.find(lb);
    g.sName = sBlock.substr(0, e);
    std::string sValues;
    if (e != std::string::npos) {
      const std::size_t e2 = sBlock.find(lb, e + lb.size());
      sValues = StatsText::Trim(sBlock.substr(e + lb.size(), e2 == std::string::npos ? std::string::npos : e2 - e - lb.size()));
    }
    std::replace(sValues.begin(), sValues.end(), ' ', '\t');
    if (bComma)
      std::replace(sValues.begin(), sValues.end(), ',', '\t');
    std::int32_t n = 0;
    std::vector<std::string> items;
    StrUtil::SplitOnChar(sValues, n, items, "\t");
    for (std::int32_t i = 0; i < n; ++i) {
      double v = 0;
      if (!StatsText::ReadCellNumber(items[i], v)) {
        Refuse("The value \"" + items[i] + "\" of group " + g.sName + " is not a number.");
        return false;
      }
      g.dValues.push_back(v);
    }
    groups.push_back(std::move(g));
  }
  return true;
}

// What every analysis needs of the groups, whatever their layout.
bool CheckGroups(const std::vector<Group> &groups, const std::string &sFewer) {
  if (groups.size() < 2) {
    Refuse(sFewer);
    return false;
  }
  for (const Group &g : groups)
    if (g.dValues.size() < 2) {
      Refuse("Group " + g.sName + " has " + (g.dValues.empty() ? "no value" : "only one value") +
             ": at least two values are needed in each group.");
      return false;
    }
  // The sums of squares run over all groups together.
  std::vector<double> all;
  for (const Group &g : groups)
    all.insert(all.end(), g.dValues.begin(), g.dValues.end());
  const std::string sTooLarge = StatsTable::MagnitudeProblem(all, "the groups");
  if (!sTooLarge.empty()) {
    Refuse(sTooLarge);
    return false;
  }
  return true;
}

constexpr const char *kFewerBlocks =
    "The data hold fewer than two groups. Each group is a line \">name\" followed by a line of its values.";

// The groups of a delimited table (see ReadGroups with a layout).
void ReadTableGroups(std::string &sText, std::vector<Group> &groups, const Layout &L, std::string &sFewer) {
  using StatsTable::DataProblem;
  std::string sDelim = L.delim == StatsTable::Delim::Tab ? "\t" : (L.delim == StatsTable::Delim::Comma ? "," : " ");
  std::string sBreak = StrUtil::GetLineBreak(sText);
  if (sBreak.empty())
    sBreak = "\n";
  StatsTable::tDataTable t;
  StatsTable::ParseDataTable(sText, t, L.bRowHeader, L.bColHeader, sDelim, sBreak, true);
  StatsTable::tVarData v;
  StatsTable::SplitVariables(t, v, L.bFreq, L.bVarInCol);
  const bool bFreq = L.bFreq && L.bVarInCol && t.lNumCol >= 2;
  // Each observation's count: 1, or its frequency.
  std::vector<std::int64_t> count(static_cast<std::size_t>(v.lNumObs), 1);
  for (std::int32_t o = 0; bFreq && o < v.lNumObs; ++o) {
    const double f = std::nearbyint(StatsTable::CellValue(v.vFreq[o], o, t.lNumCol - 1));
    if (!(f >= 0 && f <= 1e6))
      throw DataProblem("The frequency in data row " + std::to_string(o + 1) + " should be a whole number from 0 to " +
                        "1000000.");
    count[o] = static_cast<std::int64_t>(f);
  }
  // The cell of observation o, variable j, and where it stands in the table.
  auto where = [&](std::int32_t o, std::int32_t j) {
    return L.bVarInCol ? "data row " + std::to_string(o + 1) + ", column " + std::to_string(j + 1)
                       : "data row " + std::to_string(j + 1) + ", column " + std::to_string(o + 1);
  };
  auto value = [&](std::int32_t o, std::int32_t j, double &d) {
    const std::string sCell = StatsText::Trim(v.vData[o][j]);
    if (sCell.empty())
      return false;
    if (!StatsText::ReadCellNumber(sCell, d))
      throw DataProblem("The value \"" + sCell + "\" in " + where(o, j) + " is not a number.");
    return true;
  };
  const std::string sVars = L.bVarInCol ? "columns" : "rows";
  auto checkVar = [&](std::int32_t j, const std::string &sWhat) {
    if (j < 0 || j >= v.lNumVar)
      throw DataProblem("The " + sWhat + " " + std::to_string(j + 1) + " is not in the table, which has " +
                        std::to_string(v.lNumVar) + " " + sVars + " of data.");
  };
  groups.clear();
  if (L.DVInd.size() >= 2) {
    // Every variable named by the indices of DV is a group.
    for (std::int32_t j : L.DVInd) {
      checkVar(j, "group's variable");
      Group g;
      g.sName = v.sVarName[j];
      for (std::int32_t o = 0; o < v.lNumObs; ++o) {
        double d = 0;
        if (value(o, j, d))
          g.dValues.insert(g.dValues.end(), static_cast<std::size_t>(count[o]), d);
      }
      groups.push_back(std::move(g));
    }
    sFewer = "The data hold fewer than two groups.";
    return;
  }
  // One variable of values, grouped by the labels of the categorical one.
  const std::int32_t jv = L.DVInd.empty() ? 0 : L.DVInd[0];
  if (L.CatInd.empty())
    throw DataProblem("With one index of DV, \"Categorical var. at column\" names the variable whose labels form "
                      "the groups.");
  const std::int32_t jg = L.CatInd[0];
  checkVar(jv, "variable of values (the index of DV)");
  checkVar(jg, "group variable (\"Categorical var. at column\")");
  if (jg == jv)
    throw DataProblem("The group variable (\"Categorical var. at column\") and the variable of values (the index of "
                      "DV) are the same, " + v.sVarName[jv] + ": name the column of group labels, or give the " +
                      "columns of the groups as the indices of DV (such as 1-3).");
  for (std::int32_t o = 0; o < v.lNumObs; ++o) {
    const std::string sLabel = StatsText::Trim(v.vData[o][jg]);
    double d = 0;
    if (!value(o, jv, d))
      continue;
    if (sLabel.empty())
      throw DataProblem("The value in " + where(o, jv) + " has no group label (" + where(o, jg) + " is empty).");
    auto it = std::find_if(groups.begin(), groups.end(), [&](const Group &g) { return g.sName == sLabel; });
    if (it == groups.end()) {
      groups.push_back(Group{sLabel, {}});
      it = groups.end() - 1;
    }
    it->dValues.insert(it->dValues.end(), static_cast<std::size_t>(count[o]), d);
  }
  sFewer = "The group variable " + v.sVarName[jg] + " holds " + std::to_string(groups.size()) +
           " label(s): a one-way ANOVA compares two or more groups.";
}

} // namespace

bool ReadGroups(std::string &sText, std::vector<Group> &groups) {
  return ReadBlocks(sText, groups, false) && CheckGroups(groups, kFewerBlocks);
}

bool IsBlockText(const std::string &sText) {
  const std::size_t p = sText.find_first_not_of(" \t\r\n");
  return p != std::string::npos && sText[p] == '>';
}

bool ReadGroups(std::string &sText, std::vector<Group> &groups, const Layout &layout) {
  if (IsBlockText(sText))
    return ReadBlocks(sText, groups, layout.delim == StatsTable::Delim::Comma) && CheckGroups(groups, kFewerBlocks);
  std::string sFewer;
  try {
    ReadTableGroups(sText, groups, layout, sFewer);
  } catch (const StatsTable::DataProblem &e) {
    Refuse(e.what());
    return false;
  }
  return CheckGroups(groups, sFewer);
}

namespace {

// The t test of two groups or the analysis of variance of more.
bool Analyse(const std::vector<Group> &groups, std::string &sReport) {
  if (groups.size() == 2)
    return TwoSampleTTest(groups[0].dValues, groups[1].dValues, static_cast<std::int32_t>(groups[0].dValues.size()),
                          static_cast<std::int32_t>(groups[1].dValues.size()), true, sReport, groups[0].sName,
                          groups[1].sName);
  if (groups.size() > 32767)
    ErrHandler::Raise(ErrHandler::errOverflow, "DoANOVA1");
  std::vector<const std::vector<double> *> values;
  for (const Group &g : groups)
    values.push_back(&g.dValues);
  const int e = CommonExponent(values);
  MathStat::Matrix data;
  std::vector<std::int32_t> sizes;
  bool bVaries = false;
  for (const Group &g : groups) {
    data.push_back(Scaled(g.dValues, e));
    sizes.push_back(static_cast<std::int32_t>(g.dValues.size()));
    bVaries = bVaries || StatDescriptive::SampleVariance(data.back(), sizes.back()) > 0;
  }
  if (!bVaries) {
    Refuse("No group varies within itself: the F ratio is not defined.");
    return false;
  }
  double ssT = 0, ssM = 0, ssE = 0, msM = 0, msE = 0, F = 0, p = 0;
  std::int32_t dfM = 0, dfE = 0;
  MathStat::OneWayANOVA(data, static_cast<std::int16_t>(groups.size()), sizes, ssT, ssM, ssE, msM, msE, dfM, dfE, F,
                        p);
  std::string s;
  s += std::string("Part I. Analysis of variance") + kBR;
  s += std::string(54, '=') + kBR;
  s += std::string("Source   DF           SS           MS        F       p") + kBR;
  s += std::string(54, '-') + kBR;
  auto ss = [&](double v) { return Cell(v, 2 * e, 13, 3); };
  // An F near 0 (means nearly equal) and a P far in the tail keep their
  // digits; a P that underflows is "<2E-308", as wide as the column.
  s += "Model " + FNW(dfM, 5, 0) + ss(ssM) + ss(msM) + Cell(F, 0, 9, 3) + PrintUtil::PCell(p, 8, 4) + kBR;
  s += "Error " + FNW(dfE, 5, 0) + ss(ssE) + ss(msE) + kBR;
  s += "Total " + FNW(dfM + dfE, 5, 0) + ss(ssT) + kBR;
  s += kBR;
  s += std::string(54, '=') + kBR;
  s += std::string("Part II: Descriptive statistics:") + kBR;
  const std::size_t k = groups.size();
  std::vector<double> mean(k), sd(k), sk(k), ku(k);
  for (std::size_t i = 0; i < k; ++i) {
    PrintUtil::Moments(data[i], sizes[i], mean[i], sd[i], sk[i], ku[i]);
    mean[i] = std::ldexp(mean[i], e);
    sd[i] = std::ldexp(sd[i], e);
  }
  // Means that share a large offset keep the digits that tell them apart;
  // their column widens where that needs more room.
  const PrintUtil::Column meanCol = PrintUtil::FigureColumn(mean, 14, 3), sdCol = PrintUtil::FigureColumn(sd, 14, 3);
  const std::size_t width = static_cast<std::size_t>(54 + meanCol.width + sdCol.width);
  s += std::string(width, '=') + kBR;
  s += "Class                    N" + StrUtil::PadStr("Mean", meanCol.width, false) +
       StrUtil::PadStr("STD", sdCol.width, false) + "      Skewness      Kurtosis" + kBR;
  s += std::string(width, '-') + kBR;
  for (std::size_t i = 0; i < k; ++i) {
    // Skewness needs three values and a spread, kurtosis four: NA where
    // a group gives them no meaning.
    const bool bSpread = sd[i] > 0;
    s += StrUtil::PadStr(groups[i].sName, 20, true) + FNW(static_cast<double>(sizes[i]), 6, 0) + meanCol.Cell(i) +
         sdCol.Cell(i) + (bSpread && sizes[i] >= 3 ? Cell(sk[i], 0, 14, 3) : StrUtil::PadStr("NA", 14, false)) +
         (bSpread && sizes[i] >= 4 ? Cell(ku[i], 0, 14, 3) : StrUtil::PadStr("NA", 14, false)) + kBR;
  }
  s += std::string(width, '=') + kBR;
  sReport = std::move(s);
  return true;
}

} // namespace

bool DoANOVA1(std::string &sText, std::string &sReport) {
  std::vector<Group> groups;
  return ReadGroups(sText, groups) && Analyse(groups, sReport);
}

bool DoANOVA1(std::string &sText, std::string &sReport, const Layout &layout) {
  std::vector<Group> groups;
  return ReadGroups(sText, groups, layout) && Analyse(groups, sReport);
}

} // namespace StatProcANOVA
