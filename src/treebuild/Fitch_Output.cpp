// Outputs of the Fitch-Margoliash builder: fit variance, tree length, the
// Newick text with the outgroup last and the number of cherries.
#include "treebuild/FitchOutput.h"

#include "trees/NewickLabel.h"

#include <cmath>
#include <fmt/format.h>

namespace Fitch {

namespace {

// The length as written: 8 decimals, single precision.
float WrittenLen(double v) { return static_cast<float>(std::nearbyint(v * 1e8) / 1e8); }

} // namespace

std::string FormatBranchLen(double v) {
  const float y = WrittenLen(v);
  if (y == 0.0f)
    return "0.00000";
  std::string s = fmt::format("{:.7g}", static_cast<double>(y));
  for (char &ch : s)
    if (ch == 'e')
      ch = 'E';
  return s;
}

namespace {

// The branch from p to its neighbour, and every branch behind the
// neighbour's node.
double SumBranchLengths(Engine &E, int32_t p) {
  double s = 0;
  std::vector<int32_t> stack{p};
  while (!stack.empty()) {
    const int32_t m = stack.back();
    stack.pop_back();
    s += E.cur.V[E.cur.Back[m]];
    if (!E.IsTip(m)) {
      stack.push_back(E.cur.Back[E.NextNext(m)]);
      stack.push_back(E.cur.Back[E.Next(m)]);
    }
  }
  return s;
}

void WriteNewick(Engine &E, int32_t p, int32_t start, const std::vector<std::string> &sOTUname, std::string &sOut,
                 double &dWritten) {
  if (E.IsTip(p)) {
    sOut += NewickLabel::Quote(sOTUname[E.cur.Perm[p]]);
  } else {
    sOut += '(';
    WriteNewick(E, E.cur.Back[E.Next(p)], start, sOTUname, sOut, dWritten);
    sOut += ',';
    WriteNewick(E, E.cur.Back[E.NextNext(p)], start, sOTUname, sOut, dWritten);
    if (p == start) {
      sOut += ',';
      WriteNewick(E, E.cur.Back[p], start, sOTUname, sOut, dWritten);
    }
    sOut += ')';
  }
  if (p == start) {
    sOut += ';';
    return;
  }
  sOut += ':';
  sOut += FormatBranchLen(E.cur.V[p]);
  dWritten += std::fabs(static_cast<double>(WrittenLen(E.cur.V[p])));
}

// Cherries below p (p the member next to the outgroup at the start).
void CountCherries(Engine &E, int32_t p, bool bFirst, int32_t &c) {
  if (E.IsTip(p))
    return;
  const int32_t a = E.cur.Back[E.Next(p)], b = E.cur.Back[E.NextNext(p)];
  if (bFirst) {
    if (E.IsTip(a) || E.IsTip(b))
      ++c;
  } else if (E.IsTip(a) && E.IsTip(b)) {
    ++c;
    return;
  }
  if (!E.IsTip(a))
    CountCherries(E, a, false, c);
  if (!E.IsTip(b))
    CountCherries(E, b, false, c);
}

} // namespace

FitResult ReportFit(Engine &E, const std::vector<int32_t> &C, const std::vector<std::string> &sOTUname) {
  const int32_t n = E.n();
  FitResult r;
  double b = 0;
  for (int32_t i = 1; i < n; ++i)
    for (int32_t j = 0; j < i; ++j)
      b += C[static_cast<size_t>(i) * n + j];
  r.dSumSq = -E.cur.Score / 2;
  r.FitVar = b > 1 ? E.cur.Score / (2 - 2 * b) : 0;

  const int32_t start = E.cur.Start; // the outgroup's tip
  const int32_t nb = E.cur.Back[start];
  r.dExactLen = SumBranchLengths(E, E.cur.Back[E.Next(nb)]) + SumBranchLengths(E, E.cur.Back[E.NextNext(nb)]) +
                SumBranchLengths(E, start);
  double dWritten = 0;
  WriteNewick(E, nb, nb, sOTUname, r.sNHTree, dWritten);
  r.TreeLen = (r.dExactLen + dWritten) / 2;

  if (n == 3)
    r.lNumCherry = 3;
  else if (n == 4)
    r.lNumCherry = 1;
  else
    CountCherries(E, nb, true, r.lNumCherry);
  return r;
}

} // namespace Fitch
