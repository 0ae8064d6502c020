// Least-squares dating of the internal nodes of a rooted tree from genetic
// distances and calibration points (internal nodes of known age). For two
// tips whose most recent common ancestor is v the distance is expected to
// be 2 r t(v); with hard calibration r is fitted across the calibrated
// nodes and every other node gets the age that fits its own distances
// best; with soft calibration a rate is fitted to the pairs (calibration
// time, node height) and a least-squares clock tree of the topology is
// turned into times with it. Engines for one data set (sequences or one
// matrix) and for several (matrices or resampled sequences) return their
// report and show the dated tree in the tree window.
#pragma once

#include "clock/ClockCommon.h"
#include "trees/MyNode.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace DatingLS {

// ---- Core ---------------------------------------------------------------------------

// The working values of one dating run.
struct Context {
  std::int32_t n = 0;
  std::vector<double> DistMat;              // n x n, both triangles
  std::map<std::string, std::int32_t> OTUNameIndex; // tip name (blanks dropped) -> row
  double dRate = 0, dRSS = 0, dSumTH = 0;
  std::vector<std::vector<std::int32_t>> NodeOTUIndex; // rows below each node, by Index
};

// The least-squares rate over the calibrated nodes: sum S(k) T(k) /
// (2 sum N(k) T(k)^2). Raises when the calibration gives no rate (no
// calibrated node, or no pair across them).
double GetHardR(const std::vector<MyNode *> &NodeCP, Context &c);
// Ages of the uncalibrated internal nodes (h(v) / dRate) into Dist2Tip,
// branch lengths in time, dRSS and dSumTH added up (postorder).
void GetNodeTime(MyNode &v, Context &c);
// One data set of several: ages appended to T, time branch lengths summed
// in BranchLen (set when bFirst), dSumTH added up.
void GetNodeTimeMult(MyNode &v, bool bFirst, Context &c);
// Every branch length below v divided by N; every T below v emptied.
void DivideBranchLen(MyNode &v, std::int32_t N);
void ResetNodeT(MyNode &v);
// Sum of the squared calibration times.
double SumSqCalib(const std::vector<MyNode *> &NodeCP);

// ---- Engines --------------------------------------------------------------------------

// The tree to date: its root (tips named by the data names, calibrated
// internal nodes holding their time in Dist2Tip, every other node 0) and
// the Index of each calibrated node in the order they are reported.
struct CalibTree {
  const MyNode *root = nullptr;
  std::vector<std::int32_t> CalibIndex;
  std::string sRootedTree; // the same topology, placeholder names (for the clock-tree fit)
};

struct Options {
  double dPower = 0;
  bool bRelaxed = false; // scale the distances to a clock-like tree first
  bool bSoft = false;    // soft calibration
};

// One packed matrix / the distances of one set of sequences. False with
// the reason in sOut ("Error in ScaleDist" ...) or sError.
bool DatingLSOnMat(const CalibTree &tree, const std::vector<double> &packed, const ClockCommon::ClockDataSet &data,
                   const Options &opt, std::string &sOut, std::string &sError);
bool DatingLSOnSeq(std::int16_t iKind, const ClockCommon::DistChoiceData &dist, const CalibTree &tree,
                   const ClockCommon::ClockDataSet &data, const Options &opt, std::string &sOut, std::string &sError,
                   Progress *pb);
// Several matrices, or resampled sequences (method 1 bootstrap, 2
// jackknife, N sets) on every core with per-set seeds drawn in order.
bool DatingMultDistMat(const CalibTree &tree, const std::vector<std::vector<double>> &MatArray,
                       const ClockCommon::ClockDataSet &data, const Options &opt, std::string &sOut,
                       std::string &sError, Progress *pb);
bool DatingLSMult(std::int16_t iMethod, std::int32_t N, std::int16_t iKind, const ClockCommon::DistChoiceData &dist,
                  const CalibTree &tree, const ClockCommon::ClockDataSet &data, const Options &opt, std::string &sOut,
                  std::string &sError, Progress *pb);

// A deep copy of a tree (every field the dating uses).
std::unique_ptr<MyNode> CloneTree(const MyNode &root);
// The note on branches of negative length in a dated tree ("" when none).
std::string NegativeBranchNote(const MyNode &root, const std::string &sWhat);

} // namespace DatingLS
