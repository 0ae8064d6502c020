// The statistics window's methods: the lists it offers, the settings its
// Run button reads, and one procedure per method that has one. Each
// procedure takes the data text and the settings and leaves a report;
// LOWESS also draws in the graph window and cluster analysis shows its tree
// in the tree window. Faults of the user's data are refused with a message
// (StatsTable::DataProblem) instead of a report.
#pragma once

#include "platform/SysInfo.h"
#include "stats/StatsTable.h"

#include <cstdint>
#include <string>
#include <vector>

class Progress;

namespace StatsProc {

// ---- the lists -----------------------------------------------------------

inline constexpr int kNumCategories = 10;
const char *CategoryName(int iMajor);
// The methods of a category, in list order.
std::vector<std::string> MethodNames(int iMajor);

// Category indices.
enum : int {
  kDescriptive = 0, kTwoGroup = 1, kANOVA = 2, kCorrelation = 3, kRegression = 4,
  kMultiExplore = 5, kMultiTest = 6, kCategorical = 7, kDistribution = 8, kMisc = 9
};

// True for the methods that have a procedure: Mann-Whitney, one-way ANOVA,
// Spearman correlation, multiple, stepwise, nonlinear and LOWESS
// regression, principal components and cluster analysis.
bool HasProcedure(int iMajor, int iMinor);

// The data-layout help a method shows in the display ("" for none).
std::string LayoutHelp(int iMajor, int iMinor);

// The DV index help of the "?" button.
std::string DVIndexHelp();

// ---- settings and the run ---------------------------------------------------

struct StatsSettings {
  int iMajor = kRegression;
  int iMinor = 0;
  StatsTable::Delim delim = StatsTable::Delim::Tab;
  bool bRowHeader = false;
  bool bColHeader = true;
  bool bVarInCol = true;
  bool bFreq = false;
  std::string sDVInd = "1-3";
  std::string sCatVarInd = "1-3";     // one-way ANOVA: the column of group labels
  double dInP = 0.20, dOutP = 0.25;   // stepwise regression
  bool bLinear = true;                // LOWESS: local linear (else quadratic)
  double F = 0.25;
  std::int32_t NumStep = 2;
  int iModel = 6;                     // nonlinear regression: the model function
  std::vector<double> dInitParam;     // its initial values; the fitted ones after a run
  bool bCorr = true;                  // PCA on correlations (else covariances)
  std::int32_t NumPC = 3;
};

// "" when the data text suits the chosen delimiter, else the message that
// it does not (StatsTable::DelimiterProblem). Group blocks of the one-way
// ANOVA separate their values by blanks or tabs whatever the delimiter.
std::string DelimiterProblem(const StatsSettings &s, const std::string &sData);

// Runs the chosen method on the data text (line breaks unified here; the
// caller has checked the delimiter). The report, or for a method without a
// procedure a line saying so, goes to sReport. A DataProblem is shown in a
// message box and leaves sReport empty; false then. The PCA weighs its need
// against lFree bytes (0: not known) and stops on Cancel of pProgress
// (false, sReport empty).
bool RunMethod(StatsSettings &s, std::string sData, std::string &sReport, Progress *pProgress,
               std::int64_t lFree = SysInfo::FreePhysicalMemory());

// ---- the procedures (the data text is rewritten, the delimiter set to TAB) ---

void DoMannWhitney(std::string &sData, bool bRowHeader, bool bColHeader, std::int32_t lDV, std::string &sReport,
                   std::string &sDelim, const std::string &sBreak);
// Values of the column at lDV split by the labels of the first column (the
// second when the values are in the first): group 1 carries the first row's
// label, group 2 the other one. More than two labels, or only one, is a
// DataProblem.
void SplitTwoGroups(std::int32_t lDV, const StatsTable::tDataTable &t, std::vector<double> &dX1,
                    std::vector<double> &dX2, std::string &sLabel1, std::string &sLabel2);
void DoSpearman(std::string &sData, bool bRowHeader, bool bColHeader, const std::vector<std::int32_t> &DVInd,
                std::string &sReport, std::string &sDelim, const std::string &sBreak, bool bFreq, bool bVarInCol);
void DoMultReg(std::string &sData, bool bRowHeader, bool bColHeader, std::int32_t lDV, std::string &sReport,
               std::string &sDelim, const std::string &sBreak);
void DoStepwiseReg(std::string &sData, bool bRowHeader, bool bColHeader, std::int32_t lDV, double dInP, double dOutP,
                   std::string &sReport, std::string &sDelim, const std::string &sBreak);
void DoNLIN(std::string &sData, bool bRowHeader, bool bColHeader, const std::vector<std::int32_t> &DVInd, int iModel,
            std::vector<double> &dInitParam, std::string &sReport, std::string &sDelim, const std::string &sBreak,
            bool bFreq, bool bVarInCol);
void DoLowess(std::string &sData, bool bRowHeader, bool bColHeader, const std::vector<std::int32_t> &DVInd, double F,
              std::int32_t NumStep, bool bLinear, std::string &sReport, std::string &sDelim, const std::string &sBreak,
              bool bFreq, bool bVarInCol, Progress *pProgress = nullptr);
// Principal components of the table. A table whose analysis and report
// would not fit in lFree bytes (0: not known) is refused in words before
// any work (PCAMemoryProblem); a correlation matrix of more than
// kMaxPrintedPCAVars variables is left out of the report in one line
// saying how many correlations it has; Cancel of pProgress stops the
// analysis with sReport empty.
void DoPCAReport(std::string &sData, bool bRowHeader, bool bColHeader, bool bCorr, std::int32_t NumPC,
                 std::string &sReport, Progress *pProgress, std::string &sDelim, const std::string &sBreak, bool bFreq,
                 bool bVarInCol, std::int32_t lMinCount, std::int64_t lFree = SysInfo::FreePhysicalMemory());

// A report of this many variables or fewer shows their correlation matrix
// (two million figures, 16 MB of text, which the window lays out in about
// 2 s); 18,000 variables would give 1.5 GB of text.
inline constexpr std::int32_t kMaxPrintedPCAVars = 2000;

// The words refusing a PCA of lNumObs observations of lNumVar variables
// with lNumPC components (correlations or covariances) that needs more than
// the lFree bytes free, naming the size it needs and the size free; "" when
// it fits or lFree is 0.
std::string PCAMemoryProblem(std::int64_t lNumObs, std::int64_t lNumVar, std::int64_t lNumPC, bool bCorr,
                             std::int64_t lFree);
// Cluster analysis of the variables: a table whose correlation and
// distance matrices would not fit in lFree bytes (0: not known) is refused
// in words before they are formed (ClusterMemoryProblem). Cancel of
// pProgress (in the correlations, or before the tree is drawn) stops the
// analysis with sReport empty and no tree.
void DoCluster(std::string &sData, bool bRowHeader, bool bColHeader, std::string &sReport, std::string &sDelim,
               const std::string &sBreak, bool bFreq, bool bVarInCol, std::int32_t lMinCount,
               std::int64_t lFree = SysInfo::FreePhysicalMemory(), Progress *pProgress = nullptr);
// The words refusing the clustering of lNumVar variables when its matrices
// need more than lFree bytes, naming both sizes; "" when they fit or lFree
// is 0.
std::string ClusterMemoryProblem(std::int64_t lNumVar, std::int64_t lFree);

} // namespace StatsProc
