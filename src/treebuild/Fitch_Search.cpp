// The Fitch-Margoliash tree search: stepwise addition of the OTUs, each
// addition followed by rearrangement passes until none improves the fit,
// optional global rearrangements at the last addition and several runs over
// shuffled input orders.
//
// Within a run the tips are numbered in the order they are added (tip t is
// OTU Perm[t]), so that a tree of k tips uses tips 0..k-1 and the first
// k-2 interior entries, and copying a tree copies only what it uses. The
// numbering changes no result: every operation works on links, lengths and
// views, never on the numbers themselves.
#include "treebuild/Fitch.h"
#include "treebuild/FitchEngine.h"
#include "treebuild/FitchOutput.h"
#include "treebuild/LSQScale.h"

#include "platform/Progress.h"
#include "platform/Random.h"
#include "util/ErrHandler.h"

#include <limits>
#include <utility>

namespace Fitch {

namespace {

class Searcher {
public:
  Searcher(const std::vector<double> &X, const std::vector<int32_t> &C, int32_t n, const FitOptions &opt,
           bool bGlobal, Progress *bar)
      : E(n, opt), X_(X), C_(C), n_(n), bGlobal_(bGlobal), bar_(bar) {}

  void Run(int32_t run, int32_t lNumJumble, bool bJumble, int32_t lRootNum);

  Engine E;

private:
  void TryPlacements(int32_t p, int32_t q, bool all, int32_t k);
  int32_t DetachSubtree(int32_t p);
  void RearrangeTree(int32_t p, int32_t k);
  void InitTip(int32_t t);

  const std::vector<double> &X_;
  const std::vector<int32_t> &C_;
  std::vector<double> xRow_;
  std::vector<int32_t> cRow_;
  int32_t n_;
  bool bGlobal_;
  Progress *bar_;
  bool improved_ = false;
};

// The tip view of tip t from the rows of OTU Perm[t], in tip numbering.
void Searcher::InitTip(int32_t t) {
  const std::vector<int32_t> &perm = E.cur.Perm;
  xRow_.resize(n_);
  cRow_.resize(n_);
  const size_t row = static_cast<size_t>(perm[t]) * n_;
  for (int32_t u = 0; u < n_; ++u) {
    xRow_[u] = X_[row + perm[u]];
    cRow_[u] = C_[row + perm[u]];
  }
  E.InitTipView(t, xRow_.data(), cRow_.data());
}

void Searcher::TryPlacements(int32_t p, int32_t q, bool all, int32_t k) {
  E.InsertAt(p, q, all);
  const double s = E.ScoreTree(E.cur);
  if (s > E.best.Score) {
    E.CopyTree(E.cur, E.best, k);
    improved_ = true;
  }
  E.CopyTree(E.prior, E.cur, k);
  if (!E.IsTip(q) && all) {
    TryPlacements(p, E.cur.Back[E.Next(q)], all, k);
    TryPlacements(p, E.cur.Back[E.NextNext(q)], all, k);
  }
}

// Takes the node of p out of the tree (it keeps the subtree at p.back) and
// joins its two other neighbours; returns the first of them.
int32_t Searcher::DetachSubtree(int32_t p) {
  const int32_t pn = E.Next(p), pnn = E.NextNext(p);
  const int32_t q = E.cur.Back[pn];
  E.LinkNodes(q, E.cur.Back[pnn]);
  E.cur.Back[pn] = -1;
  E.cur.Back[pnn] = -1;
  E.FitNode(q);
  E.FitNode(E.cur.Back[q]);
  return q;
}

void Searcher::RearrangeTree(int32_t p, int32_t k) {
  const bool g = bGlobal_ && k == n_;
  if (!E.IsTip(p) && !E.IsTip(E.cur.Back[p])) {
    const int32_t r = E.NextNext(p);
    const int32_t q = DetachSubtree(r);
    E.CopyTree(E.cur, E.prior, k);
    TryPlacements(r, E.cur.Back[E.Next(q)], g, k);
    TryPlacements(r, E.cur.Back[E.NextNext(q)], g, k);
    E.CopyTree(E.best, E.cur, k);
    if (g && !improved_ && E.IsTip(E.cur.Back[r])) {
      const int32_t r2 = E.NextNext(r);
      const int32_t q2 = DetachSubtree(r2);
      const int32_t q3 = E.cur.Back[q2];
      E.CopyTree(E.cur, E.prior, k);
      if (!E.IsTip(q3)) {
        TryPlacements(r2, E.cur.Back[E.Next(q3)], true, k);
        TryPlacements(r2, E.cur.Back[E.NextNext(q3)], true, k);
      }
      E.CopyTree(E.best, E.cur, k);
    }
  }
  if (!E.IsTip(p)) {
    RearrangeTree(E.cur.Back[E.Next(p)], k);
    RearrangeTree(E.cur.Back[E.NextNext(p)], k);
  }
}

void Searcher::Run(int32_t run, int32_t lNumJumble, bool bJumble, int32_t lRootNum) {
  const int32_t n = n_;
  std::vector<int32_t> o(n);
  for (int32_t i = 0; i < n; ++i)
    o[i] = i;
  if (run == 1) {
    E.ResetTree(E.cur);
    E.ResetTree(E.prior);
    E.ResetTree(E.best);
    if (lNumJumble >= 2)
      E.ResetTree(E.bestRuns);
  }
  if (bJumble) {
    for (int32_t j = 0; j < n; ++j) {
      const auto k = static_cast<int32_t>(Random::Rnd() * n);
      std::swap(o[k < n ? k : n - 1], o[j]);
    }
  }
  E.cur.Perm = o;

  // The first three OTUs: two tips joined, the third inserted between them.
  InitTip(0);
  InitTip(1);
  E.LinkNodes(0, 1);
  InitTip(2);
  E.LinkNodes(2, E.EntryMember(n));
  E.InsertAt(E.cur.Back[2], 0, false);
  E.cur.Start = 0;
  if (bar_)
    bar_->SetRange(0, n);

  for (int32_t k = 4; k <= n; ++k) {
    if (bar_)
      bar_->SetValue(k);
    InitTip(k - 1);
    E.LinkNodes(k - 1, E.EntryMember(n + k - 3));
    E.CopyTree(E.cur, E.prior, k);
    // Any placement is better than none, however large its sum of squares.
    E.best.Score = -std::numeric_limits<double>::infinity();
    TryPlacements(E.cur.Back[k - 1], E.cur.Back[E.cur.Start], true, k);
    E.CopyTree(E.best, E.cur, k);
    do {
      improved_ = false;
      RearrangeTree(E.cur.Back[E.cur.Start], k);
    } while (improved_);
    if (lNumJumble >= 2 && k == n && (run == 1 || E.bestRuns.Score < E.best.Score))
      E.CopyTree(E.best, E.bestRuns, n);
  }
  if (n == 3) {
    E.ScoreTree(E.cur);
    if (lNumJumble >= 2 && (run == 1 || E.bestRuns.Score < E.cur.Score))
      E.CopyTree(E.cur, E.bestRuns, n);
  }
  if (run == lNumJumble) {
    if (lNumJumble > 1)
      E.CopyTree(E.bestRuns, E.cur, n);
    for (int32_t t = 0; t < n; ++t)
      if (E.cur.Perm[t] == lRootNum)
        E.cur.Start = t;
  }
}

void CheckArgs(const std::vector<double> &DistMat, int32_t n, int32_t lRootNum,
               const std::vector<std::string> &sOTUname, const std::vector<int32_t> *RepMat) {
  if (n < 3)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "MakeFitchTree",
                      "A Fitch-Margoliash tree needs at least three OTUs.");
  if (lRootNum < 0 || lRootNum >= n)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "MakeFitchTree", "The outgroup is not one of the OTUs.");
  const auto nn = static_cast<size_t>(n) * static_cast<size_t>(n);
  if (DistMat.size() < nn || sOTUname.size() < static_cast<size_t>(n) || (RepMat && RepMat->size() < nn))
    ErrHandler::Raise(ErrHandler::errSubscript, "MakeFitchTree");
}

} // namespace

FitResult FitchSearch(const std::vector<double> &DistMat, int32_t lNumOTU, int32_t lRootNum, bool bJumble,
                      int32_t lNumJumble, bool bGlobal, const std::vector<std::string> &sOTUname, bool bUserTree,
                      const std::string &sUserTree, const FitOptions &opt, Progress *ProgressBar,
                      const std::vector<int32_t> *RepMat) {
  const int32_t n = lNumOTU;
  CheckArgs(DistMat, n, lRootNum, sOTUname, RepMat);
  if (lNumJumble < 1 || bUserTree)
    lNumJumble = 1;
  // Symmetric data from the lower triangle.
  std::vector<double> X(static_cast<size_t>(n) * n, 0.0);
  std::vector<int32_t> C(static_cast<size_t>(n) * n, 0);
  for (int32_t i = 1; i < n; ++i)
    for (int32_t j = 0; j < i; ++j) {
      const size_t ij = static_cast<size_t>(i) * n + j, ji = static_cast<size_t>(j) * n + i;
      X[ij] = X[ji] = DistMat[ij];
      C[ij] = C[ji] = RepMat ? (*RepMat)[ij] : 1;
    }
  // Short distances are fitted at a scale where the written lengths keep
  // their digits (LSQScale).
  const int k = LSQScale::Exponent(X);
  if (k)
    X = LSQScale::Times(X, k);

  Searcher s(X, C, n, opt, bGlobal, ProgressBar);
  s.E.CreateTreeNodes(lNumJumble, bUserTree);
  if (bUserTree) {
    s.E.ResetTree(s.E.cur);
    for (int32_t t = 0; t < n; ++t)
      s.E.InitTipView(t, &X[static_cast<size_t>(t) * n], &C[static_cast<size_t>(t) * n]);
    ReadUserTree(s.E, sUserTree, sOTUname);
    FitUserTree(s.E, opt.bConverge);
    for (int32_t t = 0; t < n; ++t)
      if (s.E.cur.Perm[t] == lRootNum)
        s.E.cur.Start = t;
  } else {
    for (int32_t run = 1; run <= lNumJumble; ++run)
      s.Run(run, lNumJumble, bJumble, lRootNum);
  }
  FitResult r = ReportFit(s.E, C, sOTUname);
  if (k) {
    r.sNHTree = LSQScale::Tree(r.sNHTree, k);
    r.dSumSq = LSQScale::SumSq(r.dSumSq, k, opt.dPower);
    r.FitVar = LSQScale::SumSq(r.FitVar, k, opt.dPower);
    r.TreeLen = LSQScale::Length(r.TreeLen, k);
    r.dExactLen = LSQScale::Length(r.dExactLen, k);
  }
  return r;
}

void MakeFitchTree(const std::vector<double> &DistMat, int32_t lNumOTU, int32_t lRootNum, bool bJumble,
                   int32_t lNumJumble, bool bGlobal, const std::vector<std::string> &sOTUname, bool bUserTree,
                   std::string &sNHTree, double &FitVar, double &TreeLen, bool bShowProgress,
                   Progress *ProgressBar, int32_t *lNumCherry, const std::vector<int32_t> *RepMat) {
  Random::SeedFromClock();
  const FitResult r = FitchSearch(DistMat, lNumOTU, lRootNum, bJumble, lNumJumble, bGlobal, sOTUname, bUserTree,
                                  sNHTree, FitOptions{}, bShowProgress ? ProgressBar : nullptr, RepMat);
  sNHTree = r.sNHTree;
  FitVar = r.FitVar;
  TreeLen = r.TreeLen;
  if (lNumCherry)
    *lNumCherry = r.lNumCherry;
}

} // namespace Fitch
