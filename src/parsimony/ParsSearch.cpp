#include "parsimony/ParsSearch.h"

#include "platform/Progress.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <random>
#include <unordered_set>

namespace ParsSearch {

namespace {

bool Stop(const std::function<bool()> &cancelled) { return cancelled && cancelled(); }

// Stepwise addition in the given order.
void Build(FitchTree &t, const std::vector<std::int32_t> &order, std::mt19937_64 *rng) {
  t.Start(order[0], order[1], order[2]);
  std::function<std::int32_t(std::int32_t)> pick;
  if (rng)
    pick = [rng](std::int32_t m) { return static_cast<std::int32_t>((*rng)() % static_cast<std::uint64_t>(m)); };
  for (std::size_t i = 3; i < order.size(); ++i) {
    t.Update();
    std::int32_t x = 0, y = 0;
    t.BestBranchForTip(order[i], x, y, pick);
    t.InsertTip(order[i], x, y);
  }
}

// The trees of the best length, kept once each.
class Pool {
public:
  explicit Pool(std::int32_t lMax) : lMax_(std::max<std::int32_t>(1, lMax)) {}
  void Reset(const FitchTree::Nbr &t, std::int64_t len, std::int32_t n) {
    trees.clear();
    keys_.clear();
    lLen = len;
    Add(t, n);
  }
  bool Full() const { return static_cast<std::int32_t>(trees.size()) >= lMax_; }
  void Add(const FitchTree::Nbr &t, std::int32_t n) {
    if (Full())
      return;
    if (keys_.insert(FitchTree::KeyOf(t, n)).second)
      trees.push_back(t);
  }
  std::vector<FitchTree::Nbr> trees;
  std::int64_t lLen = std::numeric_limits<std::int64_t>::max();

private:
  std::int32_t lMax_;
  std::unordered_set<std::string> keys_;
};

} // namespace

std::int64_t HillClimb(FitchTree &t, const std::function<bool()> &cancelled, bool &bCancelled) {
  const std::int32_t n = t.NumTip();
  t.Update();
  bool bImproved = true;
  while (bImproved) {
    bImproved = false;
    for (std::int32_t p = n; p < 2 * n - 2; ++p) {
      for (std::int32_t k = 0; k < 3; ++k) {
        FitchTree::Move m;
        if (t.BestMove(p, k, 0, m)) {
          t.Apply(m);
          t.Update();
          bImproved = true;
        }
      }
      if (Stop(cancelled)) {
        bCancelled = true;
        return t.Length();
      }
    }
  }
  return t.Length();
}

Result Search(const ParsData::Packed &d, const Options &o) {
  Result r;
  const std::int32_t n = d.n;
  FitchTree t(d);
  std::mt19937_64 rng(o.seed);
  const std::int32_t nStart = o.bJumble ? std::max<std::int32_t>(1, o.lNumJumble) : 1;
  if (o.progress) {
    o.progress->SetRange(0, nStart + 1);
    o.progress->SetValue(0);
  }
  Pool pool(o.lMaxTrees);
  std::vector<std::int32_t> order(static_cast<std::size_t>(n));
  for (std::int32_t s = 0; s < nStart; ++s) {
    std::iota(order.begin(), order.end(), 0);
    if (o.bJumble)
      std::shuffle(order.begin(), order.end(), rng);
    Build(t, order, o.bJumble ? &rng : nullptr);
    const std::int64_t len = HillClimb(t, o.cancelled, r.bCancelled);
    if (r.bCancelled)
      return r;
    if (len < pool.lLen)
      pool.Reset(t.Neighbours(), len, n);
    else if (len == pool.lLen)
      pool.Add(t.Neighbours(), n);
    if (o.progress)
      o.progress->SetValue(s + 1);
  }

  // The walk over equally short neighbours.
  for (std::size_t q = 0; q < pool.trees.size(); ++q) {
    t.SetNeighbours(pool.trees[q]);
    t.Update();
    bool bShorter = false;
    FitchTree::Move better;
    for (std::int32_t p = n; p < 2 * n - 2 && !bShorter; ++p) {
      for (std::int32_t k = 0; k < 3 && !bShorter; ++k) {
        t.ForEachMove(p, k, 0, [&](const FitchTree::Move &m) {
          if (m.delta < 0) {
            better = m;
            bShorter = true;
            return false;
          }
          if (!pool.Full()) {
            FitchTree::Nbr copy = t.Neighbours();
            FitchTree::ApplyTo(copy, m);
            pool.Add(copy, n);
          }
          return true;
        });
      }
      if (Stop(o.cancelled)) {
        r.bCancelled = true;
        return r;
      }
    }
    if (bShorter) {
      t.Apply(better);
      const std::int64_t len = HillClimb(t, o.cancelled, r.bCancelled);
      if (r.bCancelled)
        return r;
      pool.Reset(t.Neighbours(), len, n);
      q = static_cast<std::size_t>(-1); // the walk starts again from the new tree
    }
  }
  if (o.progress)
    o.progress->SetValue(nStart + 1);
  r.lLength = pool.lLen;
  r.trees = std::move(pool.trees);
  return r;
}

} // namespace ParsSearch
