// Pieces of the least-squares clock test shared by its engines. Private
// to ClockLS*.cpp.
#pragma once

#include "clock/ClockLS.h"

namespace ClockLS::detail {

// Both fits with trees on one packed matrix: the statistics, the matrix
// text and the two re-evaluated trees with their lengths.
struct MatrixAnalysis {
  Stats stats;
  std::string sMatrix, sTrees;
};
MatrixAnalysis AnalyseMatrix(const std::vector<double> &D, const ClockCommon::ClockDataSet &data,
                             const Options &opt);
// TwoDeltaLnLRSS alone (no tree texts).
double TwoDelta(const std::vector<double> &D, std::int32_t n, const std::string &sBlock, const Options &opt);

} // namespace ClockLS::detail
