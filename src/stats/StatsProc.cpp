// The lists and help texts of the statistics window, and the dispatch of
// its Run button.
#include "stats/StatsProc.h"

#include "platform/Ui.h"
#include "stats/StatProcANOVA.h"
#include "stats/StatProcNLIN.h"
#include "util/StrUtil.h"

namespace StatsProc {

namespace {

const char *const kCategories[kNumCategories] = {
    "Descriptive", "Two-group tests", "ANOVA", "Correlation", "Regression", "Multivariate (exploratory)",
    "Multivariate (hypothesis-testing)", "Categorical", "Distribution", "Miscellaneous"};

const std::vector<std::vector<std::string>> kMethods = {
    {"Univariate statistics", "Normality test", "F-test of heteroscedasticity"},
    {"Paired-sample t-test", "Unpaired two sample t-test", "Mann-Whitney test"},
    {"One-way ANOVA", "Two-way ANOVA", "Factorial ANOVA"},
    {"Pearson correlation", "Spearman correlation", "Multiple correlation", "Partial correlation",
     "Canonical correlation"},
    {"Simple regression", "Multiple regression", "Polynomial regression", "Stepwise regression",
     "Nonlinear regression", "Lowess regression"},
    {"Principal component analysis", "Correspondence analysis", "Cluster analysis"},
    {"Multivariate ANOVA", "Discriminant function analysis", "Canonical correlation"},
    {"Goodness of fit test", "2D Contingency table", "3D contingency table"},
    {"Fit discrete distribution", "Fit gamma distribution"},
    {"Runs test"}};

std::string Lines(std::initializer_list<const char *> lines, bool bLastBreak = true) {
  std::string s;
  std::size_t i = 0;
  for (const char *l : lines) {
    s += l;
    if (++i < lines.size() || bLastBreak)
      s += "\r\n";
  }
  return s;
}

std::string YXLayout() {
  return Lines({"Y  X", "Y1 X1", "Y2 X2", ".  .", "Y  X  Freq", "Y1 X1 F1", "Y2 X2 F2", ".  .  .",
                "where the last column is the frequency"},
               false);
}
std::string MultipleXLayout() { return Lines({"Y  X1  X2  ...", "Y1 X11 X12 ...", "Y2 X21 X22 ...", "......"}, false); }
std::string MatrixLayout() {
  return Lines({"X1  X2  X3 ...  Xn", "X11 X12 X13 ... X1n", "X21 X22 X23 ... X2n", "... ... ... ... ...",
                "Xm1 Xm2 Xm3 ... Xmn"});
}
std::string PairedLayout() {
  return Lines({"Group1 Group2", " 0.076  0.123", " 0.074  0.120", " 0.066  0.110", " 0.054  0.99", " 0.078  0.98"});
}
std::string GroupIDLayout() {
  return Lines({"GroupID VariableName", "      1        0.076", "      1        0.062", "      1        0.061",
                "      1        0.066", "      2        0.162", "      2        0.161", "      2        0.176",
                "      2        0.162", "      2        0.161", "", "The GroupID could be alphanumeric, e.g., ",
                "GroupID VariableName", "   Male        0.076", "   Male        0.062", "   Male        0.061",
                "   Male        0.066", " Female        0.162", " Female        0.161", " Female        0.176",
                " Female        0.162", " Female        0.161"});
}

} // namespace

const char *CategoryName(int iMajor) { return iMajor >= 0 && iMajor < kNumCategories ? kCategories[iMajor] : ""; }

std::vector<std::string> MethodNames(int iMajor) {
  return iMajor >= 0 && iMajor < kNumCategories ? kMethods[iMajor] : std::vector<std::string>{};
}

bool HasProcedure(int iMajor, int iMinor) {
  switch (iMajor) {
  case kTwoGroup: return iMinor == 2;
  case kANOVA: return iMinor == 0;
  case kCorrelation: return iMinor == 1;
  case kRegression: return iMinor == 1 || iMinor == 3 || iMinor == 4 || iMinor == 5;
  case kMultiExplore: return iMinor == 0 || iMinor == 2;
  default: return false;
  }
}

std::string LayoutHelp(int iMajor, int iMinor) {
  switch (iMajor) {
  case kTwoGroup: return iMinor == 0 ? PairedLayout() : GroupIDLayout();
  case kRegression: return iMinor == 1 || iMinor == 3 ? MultipleXLayout() : YXLayout();
  case kMultiExplore: return MatrixLayout();
  default: return "";
  }
}

std::string DVIndexHelp() {
  return Lines({"1. For data shown below, input 1-3", "", "Y1  Y2  Y3  X1 ... Xn", "Y1  Y2  Y3  X1 ... Xn",
                "..  ..  ..  .. ... ..", "Y1  Y2  Y3  X1 ... Xn", "", "or", "", "Gene Y1  Y2  Y3  X1 ... Xn",
                "Pab1 Y1  Y2  Y3  X1 ... Xn", ".... ..  ..  ..  .. ... ..", "Lsm1 Y1  Y2  Y3  X1 ... Xn", "",
                "2. For data shown below, input 3-5", "", "X1  X2  Y1  Y2  Y3", "X1  X2  Y1  Y2  Y3",
                "..  ..  ..  ..  ..", "X1  X2  Y1  Y2  Y3", "", "or", "", "Gene X1  X2  Y1  Y2  Y3",
                "Pab1 X1  X2  Y1  Y2  Y3", ".... ..  ..  ..  ..  ..", "Lsm1 X1  X2  Y1  Y2  Y3", "",
                "3. If Y1 is the only variable, input 3"},
               false);
}

std::string DelimiterProblem(const StatsSettings &s, const std::string &sData) {
  if (s.iMajor == kANOVA && s.iMinor == 0 && StatProcANOVA::IsBlockText(sData))
    return "";
  return StatsTable::DelimiterProblem(sData, s.delim);
}

bool RunMethod(StatsSettings &s, std::string sData, std::string &sReport, Progress *pProgress, std::int64_t lFree) {
  sReport.clear();
  const std::vector<std::string> methods = MethodNames(s.iMajor);
  if (s.iMinor < 0 || s.iMinor >= static_cast<int>(methods.size()))
    return false;
  if (!HasProcedure(s.iMajor, s.iMinor)) {
    sReport = "\"" + methods[s.iMinor] + "\" has no procedure in this version of ORVAK: nothing was computed.\r\n";
    return true;
  }
  std::string sBreak = StrUtil::GetLineBreak(sData);
  if (sBreak.empty())
    sBreak = "\n";
  std::string sDelim = s.delim == StatsTable::Delim::Tab ? "\t" : (s.delim == StatsTable::Delim::Comma ? "," : " ");
  try {
    if (s.iMajor == kANOVA) {
      // The window's delimiter, labels, orientation, frequency column,
      // indices of DV and categorical column describe the groups of a
      // table; group blocks name their own.
      StatProcANOVA::Layout layout;
      layout.delim = s.delim;
      layout.bRowHeader = s.bRowHeader;
      layout.bColHeader = s.bColHeader;
      layout.bVarInCol = s.bVarInCol;
      layout.bFreq = s.bFreq;
      if (!StatProcANOVA::IsBlockText(sData)) {
        layout.DVInd = StatsTable::ReadDVIndexList(s.sDVInd);
        if (layout.DVInd.size() == 1) {
          try {
            layout.CatInd = StatsTable::ReadDVIndexList(s.sCatVarInd);
          } catch (const StatsTable::DataProblem &) {
            throw StatsTable::DataProblem("\"Categorical var. at column\" should be the number of the column of "
                                          "group labels, from 1 on, such as 3.");
          }
        }
      }
      return StatProcANOVA::DoANOVA1(sData, sReport, layout);
    }
    const std::vector<std::int32_t> dv = StatsTable::ReadDVIndexList(s.sDVInd);
    switch (s.iMajor * 10 + s.iMinor) {
    case kTwoGroup * 10 + 2:
      DoMannWhitney(sData, s.bRowHeader, s.bColHeader, dv[0], sReport, sDelim, sBreak);
      break;
    case kCorrelation * 10 + 1:
      DoSpearman(sData, s.bRowHeader, s.bColHeader, dv, sReport, sDelim, sBreak, s.bFreq, s.bVarInCol);
      break;
    case kRegression * 10 + 1:
      DoMultReg(sData, s.bRowHeader, s.bColHeader, dv[0], sReport, sDelim, sBreak);
      break;
    case kRegression * 10 + 3:
      DoStepwiseReg(sData, s.bRowHeader, s.bColHeader, dv[0], s.dInP, s.dOutP, sReport, sDelim, sBreak);
      break;
    case kRegression * 10 + 4:
      DoNLIN(sData, s.bRowHeader, s.bColHeader, dv, s.iModel, s.dInitParam, sReport, sDelim, sBreak, s.bFreq,
             s.bVarInCol);
      break;
    case kRegression * 10 + 5:
      DoLowess(sData, s.bRowHeader, s.bColHeader, dv, s.F, s.NumStep, s.bLinear, sReport, sDelim, sBreak, s.bFreq,
               s.bVarInCol, pProgress);
      break;
    case kMultiExplore * 10 + 0:
      DoPCAReport(sData, s.bRowHeader, s.bColHeader, s.bCorr, s.NumPC, sReport, pProgress, sDelim, sBreak, s.bFreq,
                  s.bVarInCol, 0, lFree);
      break;
    case kMultiExplore * 10 + 2:
      DoCluster(sData, s.bRowHeader, s.bColHeader, sReport, sDelim, sBreak, s.bFreq, s.bVarInCol, 0, lFree,
                pProgress);
      break;
    }
  } catch (const StatsTable::DataProblem &e) {
    sReport.clear();
    Ui::MsgBox(e.what(), Ui::vbExclamation);
    return false;
  }
  return !sReport.empty();
}

} // namespace StatsProc
