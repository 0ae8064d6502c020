// The statistics window's "One-way ANOVA": groups typed as blocks (a line
// ">name", then a line of values separated by blanks or tabs). Two groups
// get the two-sample t test (pooled and Welch) with the F test of their
// variances; more get the analysis-of-variance table and the descriptive
// statistics of every group.
#pragma once

#include "stats/StatsTable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace StatProcANOVA {

struct TTestResult {
  double M1 = 0, M2 = 0, V1 = 0, V2 = 0;
  double SE = 0, T = 0, P1 = 0; // pooled variance
  std::int32_t DF1 = 0;
  double TW = 0, DFW = 0, P2 = 0;   // Welch: own standard error, Satterthwaite df
  double F = 0, PF = 0;             // larger over smaller variance, two-tailed P
  std::int32_t FDF1 = 0, FDF2 = 0;  // degrees of freedom of the numerator and denominator
  bool bFDefined = true;            // false when a variance is 0
};

// The statistics of two groups of at least two values each, with not both
// variances 0 (error 11 otherwise). The P values are two-tailed; the Welch
// P uses the fractional Satterthwaite degrees of freedom, and the variance
// ratio's P is twice its upper tail (capped at 1), as for a test of equal
// variances against unequal ones.
TTestResult TwoSampleStats(const std::vector<double> &v1, const std::vector<double> &v2);

// The t-test report (CR LF lines) when bReport; sOut untouched otherwise.
// A group of fewer than two values, or two groups without variation, is
// refused with a message and gives false.
bool TwoSampleTTest(const std::vector<double> &v1, const std::vector<double> &v2, std::int32_t N1, std::int32_t N2,
                    bool bReport, std::string &sOut, const std::string &sName1, const std::string &sName2);

// One group block.
struct Group {
  std::string sName;
  std::vector<double> dValues;
};

// Reads the group blocks of sText (its line breaks are unified). A text
// with fewer than two blocks, a block without values, a value that is not a
// number, or a group of one value is refused with a message: false.
bool ReadGroups(std::string &sText, std::vector<Group> &groups);

// The whole method: sReport receives the t-test report (two groups) or the
// ANOVA report; false, after a message, when the data cannot be analysed.
// Both work on the values divided by one power of two (exact), so that data
// near 1E-200 or 1E+200 give the t, F, degrees of freedom and P of any
// other units; means, variances, standard errors and sums of squares are
// printed in the data's units, in exponent form where the decimals would
// show them as 0.
bool DoANOVA1(std::string &sText, std::string &sReport);

// How the statistics window describes the data: its delimiter, label and
// orientation options, the indices of DV and the categorical column
// (0-based variable indices).
struct Layout {
  StatsTable::Delim delim = StatsTable::Delim::Tab;
  bool bRowHeader = false;
  bool bColHeader = true;
  bool bVarInCol = true;
  bool bFreq = false;
  std::vector<std::int32_t> DVInd;
  std::vector<std::int32_t> CatInd;
};

// True when the text is written as group blocks: its first character
// other than a blank, tab or line break is ">".
bool IsBlockText(const std::string &sText);

// The groups of the data as the window's layout describes them:
// - group blocks (IsBlockText): as ReadGroups, the values also separated by
//   commas when the delimiter is the comma;
// - otherwise a delimited table (StatsTable::ParseDataTable with the
//   delimiter and labels; variables are columns, or rows without
//   "Variables in columns"). With two or more indices of DV each of those
//   variables is a group (its name the variable's; empty cells, as in
//   groups of unequal size, are skipped). With one index, that variable
//   holds the values and the first categorical index names the variable
//   whose labels form the groups, in the order they first occur. With a
//   frequency column (variables in columns), each row counts that many
//   times.
// Data that do not fit are refused with a message saying why: false.
bool ReadGroups(std::string &sText, std::vector<Group> &groups, const Layout &layout);

// DoANOVA1 on the groups the layout describes.
bool DoANOVA1(std::string &sText, std::string &sReport, const Layout &layout);

} // namespace StatProcANOVA
