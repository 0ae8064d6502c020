// The procedures of the statistics window. They prepare the user's table
// for the numeric routines, check what those routines would fail on, and
// route reports, graphs and trees.
#include "stats/StatsProc.h"

#include "numeric/KeNumRec_Stepwise.h"
#include "numeric/MathStat.h"
#include "numeric/MathStat_Tests.h"
#include "numeric/MultiVar.h"
#include "numeric/PrintUtil.h"
#include "numeric/StatDescriptive.h"
#include "numeric/mNumRec.h"
#include "numeric/mNumRec_Rank.h"
#include "platform/GraphPort.h"
#include "platform/Ui.h"
#include "stats/StatProcNLIN.h"
#include "stats/StatsText.h"
#include "stats/mLOWESS.h"
#include "treebuild/mUPGMA.h"
#include "trees/TreePlotPort.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cmath>
#include <set>

using StatsTable::CellValue;
using StatsTable::DataProblem;
using StatsTable::tDataTable;

namespace StatsProc {

namespace {

constexpr const char *kBR = "\r\n";

// Column c of the table as numbers.
std::vector<double> Column(const tDataTable &t, std::int32_t c) {
  std::vector<double> v;
  for (std::int32_t r = 0; r < t.lNumRow; ++r)
    v.push_back(CellValue(t.vCell[r][c], r, c));
  return v;
}

void CheckMagnitude(const std::vector<double> &v, const std::string &sWhat) {
  const std::string sProblem = StatsTable::MagnitudeProblem(v, sWhat);
  if (!sProblem.empty())
    throw DataProblem(sProblem);
}

bool Varies(const std::vector<double> &v) {
  return !v.empty() && std::any_of(v.begin(), v.end(), [&](double d) { return d != v[0]; });
}

void CheckColumn(const tDataTable &t, std::int32_t lDV) {
  if (lDV < 0 || lDV >= t.lNumCol)
    throw DataProblem("The dependent variable's column " + std::to_string(lDV + 1) + " is not in the table, which has " +
                      std::to_string(t.lNumCol) + " columns.");
}

// Variables by observations as numbers ([observation][variable]).
MultiVar::Matrix Numbers(const StatsTable::tVarData &v, bool bVarInCol) {
  MultiVar::Matrix m(static_cast<std::size_t>(v.lNumObs), std::vector<double>(static_cast<std::size_t>(v.lNumVar)));
  for (std::int32_t o = 0; o < v.lNumObs; ++o)
    for (std::int32_t j = 0; j < v.lNumVar; ++j)
      m[o][j] = bVarInCol ? CellValue(v.vData[o][j], o, j) : CellValue(v.vData[o][j], j, o);
  return m;
}

// Variables whose non-zero values are not more than lMinCount are dropped
// (lMinCount 0 keeps every variable).
void DropSparse(MultiVar::Matrix &m, std::vector<std::string> &names, std::int32_t lMinCount) {
  if (lMinCount <= 0 || m.empty())
    return;
  for (std::size_t j = m[0].size(); j-- > 0;) {
    const auto nz = std::count_if(m.begin(), m.end(), [&](const std::vector<double> &row) { return row[j] != 0; });
    if (nz <= lMinCount) {
      for (auto &row : m)
        row.erase(row.begin() + static_cast<std::ptrdiff_t>(j));
      names.erase(names.begin() + static_cast<std::ptrdiff_t>(j));
    }
  }
}

void CheckVariation(const MultiVar::Matrix &m, const std::vector<std::string> &names) {
  for (std::size_t j = 0; j < names.size(); ++j) {
    std::vector<double> col;
    for (const auto &row : m)
      col.push_back(row[j]);
    CheckMagnitude(col, names[j]);
    if (!Varies(col))
      throw DataProblem("Variable " + names[j] + " does not vary: its correlations are not defined.");
  }
}

// The table as variables by observations in numbers, sparse variables
// dropped (PCA and cluster analysis).
void VariableMatrix(std::string &sData, bool bRowHeader, bool bColHeader, std::string &sDelim,
                    const std::string &sBreak, bool bFreq, bool bVarInCol, std::int32_t lMinCount, MultiVar::Matrix &m,
                    std::vector<std::string> &names, std::int32_t &nObs) {
  tDataTable t;
  StatsTable::ParseDataTable(sData, t, bRowHeader, bColHeader, sDelim, sBreak);
  StatsTable::tVarData v;
  StatsTable::SplitVariables(t, v, bFreq, bVarInCol);
  m = Numbers(v, bVarInCol);
  names.assign(v.sVarName.begin(), v.sVarName.begin() + v.lNumVar);
  nObs = v.lNumObs;
  DropSparse(m, names, lMinCount);
}

void YXNumbers(const StatsTable::tYXData &yx, std::vector<double> &x, std::vector<double> &y) {
  x.clear();
  y.clear();
  auto value = [](const std::string &sCell, const std::string &sVar, std::int32_t o) {
    double d = 0;
    if (!StatsText::ReadCellNumber(sCell, d))
      throw DataProblem("The value \"" + sCell + "\" of " + sVar + " in observation " + std::to_string(o + 1) +
                        " is not a number.");
    return d;
  };
  for (std::int32_t o = 0; o < yx.lNumObs; ++o) {
    y.push_back(value(yx.vY[o][0], yx.sYName[0], o));
    x.push_back(value(yx.vX[o][0], yx.sXName[0], o));
  }
}

} // namespace

void SplitTwoGroups(std::int32_t lDV, const tDataTable &t, std::vector<double> &dX1, std::vector<double> &dX2,
                    std::string &sLabel1, std::string &sLabel2) {
  CheckColumn(t, lDV);
  if (t.lNumCol < 2)
    throw DataProblem("The Mann-Whitney test needs a column of group labels beside the values.");
  const std::int32_t lLabel = lDV == 0 ? 1 : 0;
  dX1.clear();
  dX2.clear();
  sLabel1 = t.vCell[0][lLabel];
  sLabel2.clear();
  std::set<std::string> labels;
  for (std::int32_t r = 0; r < t.lNumRow; ++r) {
    const std::string &sLab = t.vCell[r][lLabel];
    labels.insert(sLab);
    const double v = CellValue(t.vCell[r][lDV], r, lDV);
    if (sLab == sLabel1) {
      dX1.push_back(v);
    } else {
      if (sLabel2.empty())
        sLabel2 = sLab;
      dX2.push_back(v);
    }
  }
  if (labels.size() != 2) {
    std::string sList;
    for (const std::string &l : labels)
      sList += (sList.empty() ? "" : ", ") + l;
    throw DataProblem("The label column holds " + std::to_string(labels.size()) + " groups (" + sList +
                      "): the Mann-Whitney test compares exactly two.");
  }
}

void DoMannWhitney(std::string &sData, bool bRowHeader, bool bColHeader, std::int32_t lDV, std::string &sReport,
                   std::string &sDelim, const std::string &sBreak) {
  tDataTable t;
  StatsTable::ParseDataTable(sData, t, bRowHeader, bColHeader, sDelim, sBreak);
  std::vector<double> x1, x2;
  std::string s1, s2;
  SplitTwoGroups(lDV, t, x1, x2, s1, s2);
  CheckMagnitude(x1, "group " + s1); // the report gives their means and standard deviations
  CheckMagnitude(x2, "group " + s2);
  double dU = 0, dP = 0;
  MathStat::MannWhitneyTest(x1, x2, static_cast<std::int32_t>(x1.size()), static_cast<std::int32_t>(x2.size()), s1, s2,
                            dU, dP, true, sReport);
}

void DoSpearman(std::string &sData, bool bRowHeader, bool bColHeader, const std::vector<std::int32_t> &DVInd,
                std::string &sReport, std::string &sDelim, const std::string &sBreak, bool bFreq, bool bVarInCol) {
  tDataTable t;
  StatsTable::ParseDataTable(sData, t, bRowHeader, bColHeader, sDelim, sBreak);
  const std::int32_t v = bVarInCol ? t.lNumCol : t.lNumRow;
  if (v != 2)
    throw DataProblem("Spearman correlation needs exactly two variables; the data hold " + std::to_string(v) + ".");
  StatsTable::tYXData yx;
  StatsTable::SplitYX(t, yx, 1, v - 1, DVInd, bFreq, bVarInCol);
  std::vector<double> x, y;
  YXNumbers(yx, x, y);
  if (yx.lNumObs < 3)
    throw DataProblem("Spearman correlation needs at least three observations.");
  for (const auto &[v, sName] : {std::pair{&y, yx.sYName[0]}, std::pair{&x, yx.sXName[0]}})
    if (!Varies(*v))
      throw DataProblem("Variable " + sName + " does not vary: its rank correlation is not defined.");
  std::int32_t lDF = 0;
  double dRS = 0, dP = 0;
  mNumRec::SpearmanRankCorr(x, y, yx.lNumObs, lDF, dRS, dP, true, sReport);
}

void DoMultReg(std::string &sData, bool bRowHeader, bool bColHeader, std::int32_t lDV, std::string &sReport,
               std::string &sDelim, const std::string &sBreak) {
  tDataTable t;
  StatsTable::ParseDataTable(sData, t, bRowHeader, bColHeader, sDelim, sBreak);
  CheckColumn(t, lDV);
  const std::int32_t r = t.lNumRow, c = t.lNumCol;
  if (c < 2)
    throw DataProblem("Multiple regression needs at least one independent variable beside the dependent one.");
  if (r <= c)
    throw DataProblem("Multiple regression of " + std::to_string(c - 1) + " variables needs more than " +
                      std::to_string(c) + " observations.");
  const std::vector<double> Y = Column(t, lDV);
  for (std::int32_t j = 0; j < c; ++j)
    CheckMagnitude(j == lDV ? Y : Column(t, j), t.sColName[j]);
  if (!Varies(Y))
    throw DataProblem("The dependent variable " + t.sColName[lDV] + " does not vary.");
  std::vector<std::vector<double>> X(static_cast<std::size_t>(r));
  std::vector<std::string> names;
  for (std::int32_t j = 0; j < c; ++j) {
    if (j == lDV)
      continue;
    names.push_back(t.sColName[j]);
    const std::vector<double> col = Column(t, j);
    if (!Varies(col))
      throw DataProblem("The independent variable " + t.sColName[j] +
                        " does not vary: its coefficient is not defined.");
    for (std::int32_t i = 0; i < r; ++i)
      X[i].push_back(col[i]);
  }
  std::vector<double> coef, fitted, resid;
  double dR2 = 0;
  try {
    mNumRec::CholeskyRegression(X, Y, c - 1, r, names, t.sColName[lDV], coef, fitted, resid, dR2);
  } catch (const OrvakError &e) {
    if (e.Number == ErrHandler::errOwnCheck && !e.Description.empty())
      throw DataProblem(e.Description);
    throw DataProblem("The independent variables are linearly dependent (one column a combination of others): "
                      "their coefficients are not defined.");
  }
  // Six decimals, or the exponent form for a coefficient of variables in
  // small or large units, which six decimals would show as 0 or with
  // hundreds of digits.
  auto cell = [](double v) { return StrUtil::PadStr(PrintUtil::DecimalsOrExponent(v, 6), 16, false); };
  std::string s = "Multiple regression of " + t.sColName[lDV] + " on " + std::to_string(c - 1) + " variables" + kBR;
  s += std::string(40, '=') + kBR;
  s += std::string("Variable                     Coefficient") + kBR;
  s += std::string(40, '-') + kBR;
  s += StrUtil::PadStr("Intercept", 24, true) + cell(coef[c - 1]) + kBR;
  for (std::int32_t j = 0; j < c - 1; ++j)
    s += StrUtil::PadStr(names[j], 24, true) + cell(coef[j]) + kBR;
  s += std::string(40, '=') + kBR;
  // Variables nearly unrelated to the dependent one explain a share that 6
  // decimals show as 0.
  s += "R-squared: " + PrintUtil::DecimalsOrExponent(dR2, 6) + kBR;
  s += "Number of observations: " + std::to_string(r) + kBR;
  sReport = std::move(s);
}

void DoStepwiseReg(std::string &sData, bool bRowHeader, bool bColHeader, std::int32_t lDV, double dInP, double dOutP,
                   std::string &sReport, std::string &sDelim, const std::string &sBreak) {
  tDataTable t;
  StatsTable::ParseDataTable(sData, t, bRowHeader, bColHeader, sDelim, sBreak);
  CheckColumn(t, lDV);
  const std::int32_t r = t.lNumRow, c = t.lNumCol;
  if (c < 2)
    throw DataProblem("Stepwise regression needs at least one independent variable beside the dependent one.");
  if (r < 3)
    throw DataProblem("Stepwise regression needs at least three observations.");
  // As many observations as coefficients leave no residual to test a
  // variable by once all have entered (t and P of 0 degrees of freedom):
  // refused as multiple regression refuses them.
  if (r <= c)
    throw DataProblem("Stepwise regression of " + std::to_string(c - 1) + " variables needs more than " +
                      std::to_string(c) + " observations.");
  std::vector<std::vector<double>> M(static_cast<std::size_t>(r));
  std::vector<std::string> names;
  auto add = [&](std::int32_t j) {
    const std::vector<double> col = Column(t, j);
    CheckMagnitude(col, t.sColName[j]);
    if (!Varies(col))
      throw DataProblem("Variable " + t.sColName[j] + " does not vary.");
    for (std::int32_t i = 0; i < r; ++i)
      M[i].push_back(col[i]);
  };
  for (std::int32_t j = 0; j < c; ++j)
    if (j != lDV) {
      add(j);
      names.push_back(t.sColName[j]);
    }
  add(lDV);
  std::vector<double> coef, expected, resid;
  KeNumRec::StepwiseRegression(c - 1, r, M, names, dInP, dOutP, coef, expected, resid, true, sReport);
}

void DoNLIN(std::string &sData, bool bRowHeader, bool bColHeader, const std::vector<std::int32_t> &DVInd, int iModel,
            std::vector<double> &dInitParam, std::string &sReport, std::string &sDelim, const std::string &sBreak,
            bool bFreq, bool bVarInCol) {
  tDataTable t;
  StatsTable::ParseDataTable(sData, t, bRowHeader, bColHeader, sDelim, sBreak);
  StatsTable::tYXData yx;
  StatsTable::SplitYX(t, yx, 1, 1, DVInd, bFreq, bVarInCol);
  if (iModel != 5 && iModel != 6)
    throw DataProblem("The model \"" + std::string(StatProcNLIN::ModelName(iModel)) +
                      "\" cannot be fitted in this version of ORVAK: choose \"" + StatProcNLIN::ModelName(5) +
                      "\" or \"" + StatProcNLIN::ModelName(6) + "\".");
  std::vector<double> x, y;
  YXNumbers(yx, x, y);
  const std::int32_t k = StatProcNLIN::ModelParamCount(iModel);
  // As many parameters as observations fit any data exactly: no residual
  // is left to estimate anything from. Rows of frequency 0 do not count.
  const bool bWeighted = bFreq && bVarInCol;
  const auto nObs = bWeighted ? std::count_if(yx.lFreq.begin(), yx.lFreq.end(), [](std::int32_t f) { return f > 0; })
                              : static_cast<std::ptrdiff_t>(yx.lNumObs);
  if (nObs <= k)
    throw DataProblem(std::string(StatProcNLIN::ModelName(iModel)) + " has " + std::to_string(k) +
                      " parameters: fitting it needs more observations than that, and the data hold " +
                      std::to_string(nObs) + ".");
  CheckMagnitude(y, yx.sYName[0]);
  dInitParam.resize(static_cast<std::size_t>(k), 0.0);
  std::vector<double> P = dInitParam;
  double dRSS = 0;
  std::int32_t lIter = 0;
  int iRSSExp2 = 0;
  StatProcNLIN::Determination det;
  StatProcNLIN::NLINFreq(x, y, bWeighted, yx.lNumObs, k, P, iModel, dRSS, yx.lFreq, lIter, &iRSSExp2, &det);
  sReport = StatProcNLIN::NLINReport(iModel, P, dRSS, yx.lNumObs, lIter, yx.sYName[0], yx.sXName[0], iRSSExp2, det);
  // A point the data do not determine is no start for the next run: the
  // initial values stay the user's.
  if (det.IsFit())
    dInitParam = P;
}

void DoLowess(std::string &sData, bool bRowHeader, bool bColHeader, const std::vector<std::int32_t> &DVInd, double F,
              std::int32_t NumStep, bool bLinear, std::string &sReport, std::string &sDelim, const std::string &sBreak,
              bool bFreq, bool bVarInCol, Progress *pProgress) {
  tDataTable t;
  StatsTable::ParseDataTable(sData, t, bRowHeader, bColHeader, sDelim, sBreak);
  StatsTable::tYXData yx;
  StatsTable::SplitYX(t, yx, 1, 1, DVInd, bFreq, bVarInCol);
  if (NumStep < 0)
    throw DataProblem("'Num. step' should be equal or greater than 0");
  std::vector<double> x, y, fit, rw, res;
  YXNumbers(yx, x, y);
  const std::int32_t n = yx.lNumObs;
  // The smoother fits a line through neighbouring points: one point has
  // none.
  if (n < 2)
    throw DataProblem("LOWESS smoothing needs at least two observations; the data hold " + std::to_string(n) +
                      " (" + yx.sYName[0] + " against " + yx.sXName[0] + ").");
  bool bOk = false;
  try {
    bOk = bLinear ? mLOWESS::Lowess(x, y, n, fit, rw, res, true, true, F, NumStep, 4, sReport, {}, pProgress)
                  : mLOWESS::LoessQuadratic(x, y, n, fit, res, true, true, F, 4, sReport);
  } catch (const OrvakError &e) {
    // Cancelled between passes: no report, no graph, nothing said.
    if (e.Number == ErrHandler::errCancel) {
      sReport.clear();
      return;
    }
    // The smoothers say why they cannot fit (a window without three
    // distinct x, values beyond the double range): the user's data, shown
    // as such.
    if (e.Description.empty())
      throw;
    throw DataProblem(e.Description);
  }
  if (!bOk) {
    sReport.clear();
    Ui::MsgBox("The LOWESS smoothing could not be done.", Ui::vbOKOnly);
    return;
  }
  // An axis over values from -1E+308 to 1E+308 spans more than a double
  // holds: the table stands, the graph cannot be scaled.
  auto spans = [](const std::vector<double> &a, const std::vector<double> &b) {
    const auto [lo, hi] = std::minmax_element(a.begin(), a.end());
    const auto [lo2, hi2] = std::minmax_element(b.begin(), b.end());
    return std::isfinite(std::max(*hi, *hi2) - std::min(*lo, *lo2));
  };
  if (!spans(x, x) || !spans(y, fit)) {
    sReport += "The graph is not drawn: its values span more than the largest number a double holds (about "
               "1.8E+308).\r\n";
    return;
  }
  GraphPort::GraphY1Y2X(x, y, fit, n, yx.sXName[0], yx.sYName[0], "PredY", yx.sYName[0], 9, true, true);
}

std::string PCAMemoryProblem(std::int64_t lNumObs, std::int64_t lNumVar, std::int64_t lNumPC, bool bCorr,
                             std::int64_t lFree) {
  const double dNeed = MultiVar::PCAMemoryNeed(lNumObs, lNumVar, std::min(lNumPC, lNumVar), kMaxPrintedPCAVars, bCorr);
  if (lFree <= 0 || dNeed <= static_cast<double>(lFree))
    return "";
  auto Size = [](double d) {
    return d >= 1e9 ? StrUtil::FormatDecimals(d / 1e9, 1) + " GB" : StrUtil::FormatDecimals(d / 1e6, 1) + " MB";
  };
  return "Principal component analysis of " + std::to_string(lNumObs) + " observations of " +
         std::to_string(lNumVar) + " variables (" + (bCorr ? "correlation" : "covariance") + " matrix) with " +
         std::to_string(std::min(lNumPC, lNumVar)) + " components needs about " + Size(dNeed) +
         " of memory, and " + Size(static_cast<double>(lFree)) +
         " are free. Use fewer variables (or close other programs); nothing has been computed.";
}

void DoPCAReport(std::string &sData, bool bRowHeader, bool bColHeader, bool bCorr, std::int32_t NumPC,
                 std::string &sReport, Progress *pProgress, std::string &sDelim, const std::string &sBreak, bool bFreq,
                 bool bVarInCol, std::int32_t lMinCount, std::int64_t lFree) {
  MultiVar::Matrix m;
  std::vector<std::string> names;
  std::int32_t nObs = 0;
  VariableMatrix(sData, bRowHeader, bColHeader, sDelim, sBreak, bFreq, bVarInCol, lMinCount, m, names, nObs);
  const auto nVar = static_cast<std::int32_t>(names.size());
  if (NumPC < 1)
    throw DataProblem("The number of principal components should be 1 or more.");
  if (nVar >= 2 && nObs < 2)
    throw DataProblem("Principal component analysis needs at least two observations.");
  if (nVar >= 2 && bCorr)
    CheckVariation(m, names);
  for (std::size_t j = 0; nVar >= 2 && !bCorr && j < names.size(); ++j) {
    std::vector<double> col;
    for (const auto &row : m)
      col.push_back(row[j]);
    CheckMagnitude(col, names[j]);
  }
  // The correlation or covariance matrix of a wide table and its text grow
  // with the square of the variables: refused before any of it is formed.
  if (nVar >= 2)
    if (const std::string why = PCAMemoryProblem(nObs, nVar, NumPC, bCorr, lFree); !why.empty())
      throw DataProblem(why);
  MultiVar::Matrix score, eigvec;
  std::vector<double> eigval;
  // Cancel in any long step leaves no report. Wide tables go through the
  // observations' cross products (Auto road) and keep their correlation
  // matrix out of the report beyond kMaxPrintedPCAVars.
  if (!MultiVar::DoPCA(m, nObs, nVar, names, bCorr, score, NumPC, eigval, eigvec, pProgress, true, true, false, 0.0,
                       sReport, 1e-5, true, MultiVar::PCARoad::Auto, kMaxPrintedPCAVars))
    sReport.clear();
}

std::string ClusterMemoryProblem(std::int64_t lNumVar, std::int64_t lFree) {
  // The correlation matrix, the distance matrix and its packed triangle
  // with the joining's copy of it, all of doubles.
  const double p = static_cast<double>(lNumVar);
  const double dNeed = sizeof(double) * 3 * p * p;
  if (lFree <= 0 || dNeed <= static_cast<double>(lFree))
    return "";
  auto Size = [](double d) {
    return d >= 1e9 ? StrUtil::FormatDecimals(d / 1e9, 1) + " GB" : StrUtil::FormatDecimals(d / 1e6, 1) + " MB";
  };
  return "Cluster analysis of " + std::to_string(lNumVar) + " variables needs about " + Size(dNeed) +
         " of memory, and " + Size(static_cast<double>(lFree)) +
         " are free. Use fewer variables (or close other programs); nothing has been computed.";
}

void DoCluster(std::string &sData, bool bRowHeader, bool bColHeader, std::string &sReport, std::string &sDelim,
               const std::string &sBreak, bool bFreq, bool bVarInCol, std::int32_t lMinCount, std::int64_t lFree,
               Progress *pProgress) {
  sReport.clear();
  MultiVar::Matrix m;
  std::vector<std::string> names;
  std::int32_t nObs = 0;
  VariableMatrix(sData, bRowHeader, bColHeader, sDelim, sBreak, bFreq, bVarInCol, lMinCount, m, names, nObs);
  const auto nVar = static_cast<std::int32_t>(names.size());
  if (nVar < 2)
    throw DataProblem("Cluster analysis of variables needs at least two variables.");
  if (nObs < 2)
    throw DataProblem("Cluster analysis of variables needs at least two observations.");
  CheckVariation(m, names);
  if (const std::string why = ClusterMemoryProblem(nVar, lFree); !why.empty())
    throw DataProblem(why);
  MultiVar::Matrix R(static_cast<std::size_t>(nVar), std::vector<double>(static_cast<std::size_t>(nVar), 0.0));
  // The correlations of many variables are the long step: Cancel there,
  // or before the tree is drawn, leaves no report and no tree.
  if (!StatDescriptive::CorrelMatrix(m, R, nObs, nVar, true, pProgress))
    return;
  MultiVar::Matrix D(static_cast<std::size_t>(nVar), std::vector<double>(static_cast<std::size_t>(nVar), 0.0));
  for (std::int32_t i = 1; i < nVar; ++i)
    for (std::int32_t j = 0; j < i; ++j)
      D[i][j] = 1.0 - R[i][j];
  std::vector<double> packed;
  MathStat::PackTriangle(D, nVar, packed);
  double dLen = 0;
  std::string sTree;
  mUPGMA::MakeUPGMATree(packed, nVar, false, dLen, sTree, names, false);
  if (pProgress && pProgress->Cancelled())
    return;
  sReport = std::move(sTree);
  TreePlotPort::PlotTreeRequest req;
  req.sTree = sReport;
  TreePlotPort::Current().PlotTree(req, nullptr);
}

} // namespace StatsProc
