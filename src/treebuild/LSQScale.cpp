#include "treebuild/LSQScale.h"

#include "trees/NHTreeRead.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace LSQScale {

int Exponent(const std::vector<double> &D) {
  double largest = 0;
  for (double d : D)
    if (std::isfinite(d))
      largest = std::max(largest, std::fabs(d));
  if (largest == 0 || largest >= 0.1)
    return 0;
  return -static_cast<int>(std::floor(std::log10(largest))) - 1;
}

std::vector<double> Times(const std::vector<double> &D, int k) {
  std::vector<double> v = D;
  const double s = std::pow(10.0, k);
  for (double &d : v)
    d *= s;
  return v;
}

double Length(double v, int k) { return v / std::pow(10.0, k); }

double SumSq(double v, int k, double dPower) { return v / std::pow(std::pow(10.0, k), 2 - dPower); }

std::string Tree(const std::string &sTree, int k) {
  std::unique_ptr<MyNode> root;
  std::string sErr;
  if (sTree.empty() || !NHTreeRead::ReadNHTree(sTree, root, false, sErr))
    return sTree;
  const double s = std::pow(10.0, k);
  TreeWalk::Preorder(*root, [&](MyNode &x) {
    x.BranchLen /= s;
    if (x.LenDecimals >= 0)
      x.LenDecimals = static_cast<std::int16_t>(x.LenDecimals + k);
  });
  double len = 0;
  std::string out;
  NHTreeRead::WriteNHTree(*root, out, len);
  return out + ";";
}

} // namespace LSQScale
