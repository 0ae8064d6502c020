// Pieces shared by the tip-date and the centre-of-gravity rootings.
#pragma once

#include "trees/mCenterOfGravityRooting.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mCenterOfGravityRooting {

// A tree read for rooting: tips by Index, the root-to-tip distances D by
// tip Index, each internal node's Dist2Tip its distance from the root and
// its T the indices of the tips below it (tips' T empty).
struct Prepared {
  std::unique_ptr<MyNode> root;
  std::int32_t n = 0;
  std::int32_t lNumNode = 0;
  std::vector<MyNode *> tips;
  std::vector<double> D;
};
// False with sOut set to why the tree could not be read, in words.
bool Prepare(const std::string &sTree, Prepared &p, std::string &sOut);

// The scale of the fixed small lengths of the rootings (branches taken as
// zero, distances that tie): 1 for trees whose deepest tip lies at least 1
// from the root, the depth of shallower trees, so that a tree at 1e-7
// substitutions per site per year, whose real branches are that short, is
// rooted and labelled as the same tree at 1e-2 would be.
double LengthScale(const Prepared &p);

// Visits every internal node below the root in preorder with the distances
// from it to each tip (its parent's distances shifted across its branch).
void ForEachShifted(MyNode &Root, const std::vector<double> &D,
                    const std::function<void(MyNode &, const std::vector<double> &)> &fn);

// Flags k of the n tips at random (one jackknife replicate).
std::vector<char> JackChoice(std::int32_t n, std::int32_t k);
// The flagged entries of v, in order.
std::vector<double> Picked(const std::vector<double> &v, const std::vector<char> &chosen);
// The jackknife of both rootings: NumJack replicates of k = ceil(n/2)
// tips; for each, stat(the chosen tips' distances from a node, the chosen
// flags) for the root and every internal node. Each of those nodes ends
// with L = {mean, SD} of its replicates.
void RunJackknife(MyNode &Root, const std::vector<double> &D, std::int32_t n, std::int32_t NumJack,
                  Progress *ProgressBar,
                  const std::function<double(const std::vector<double> &, const std::vector<char> &)> &stat);
// Mean and standard deviation (divisor J - 1) of a row of replicates.
void MeanSD(const std::vector<double> &row, double &mean, double &sd);

// FormatDecimals with "." always.
std::string Dec(double v, int n);
// CR LF turned into LF, for files written to disk.
std::string ToLF(const std::string &s);

} // namespace mCenterOfGravityRooting
