// An unrooted bifurcating tree on packed data (ParsData.h) with Fitch's
// state sets kept for every direction of every branch, the form in which a
// whole neighbourhood of subtree moves is scored without rescoring the
// tree.
//
// Tips are the sequences 0..n-1; internal nodes n..2n-3 each have three
// neighbours, a tip has one. Dir(x, k) is Fitch's set of the part of the
// tree on x's side of the branch to x's k-th neighbour. Update() recomputes
// them all (two passes) and the tree length.
//
// A subtree move (SPR) cuts the branch from an internal node p to its k-th
// neighbour s, closes p's other two branches into one, and puts p back on
// another branch (x, c) of the remaining tree with the subtree still
// hanging from it. Its cost is the steps of the new joint minus those of
// the old one; the remaining tree's own sets for each branch are built on
// the way out from the old joint, so every move of one cut costs a few
// word passes.
#pragma once

#include "parsimony/ParsData.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class FitchTree {
public:
  using Nbr = std::vector<std::array<std::int32_t, 3>>;

  explicit FitchTree(const ParsData::Packed &d);

  std::int32_t NumTip() const { return n_; }
  const Nbr &Neighbours() const { return nbr_; }
  // Replaces the topology (an unrooted bifurcating tree on all n tips).
  void SetNeighbours(const Nbr &nbr);

  // Building by stepwise addition: a star of three tips, then each further
  // tip on a branch (x, y) through the next free internal node.
  void Start(std::int32_t a, std::int32_t b, std::int32_t c);
  void InsertTip(std::int32_t t, std::int32_t x, std::int32_t y);
  // The cheapest branch of the tree built so far for tip t (Update first);
  // ties go to the first branch found, or to a random one of them when
  // pick is given (it gets the number of tied branches, returns one index).
  std::int64_t BestBranchForTip(std::int32_t t, std::int32_t &x, std::int32_t &y,
                                const std::function<std::int32_t(std::int32_t)> &pick = {});

  // Recomputes every directional set over the tips placed so far; returns
  // the length of the packed columns.
  std::int64_t Update();
  // Packed length of the last Update plus the columns left out.
  std::int64_t Length() const { return lLen_ + d_.lFixedSteps; }
  std::int64_t PackedLength() const { return lLen_; }

  // ---- Subtree moves -----------------------------------------------------------
  struct Move {
    std::int32_t p = -1, k = -1; // cut: internal node p, its k-th neighbour's side
    std::int32_t x = -1, c = -1; // regraft branch
    std::int64_t delta = 0;      // change of the tree length
  };
  // Every regraft of cut (p, k) whose length change is at most lMaxDelta,
  // in the order of a walk out from the old joint; visit may return false
  // to stop. Needs current sets (Update).
  void ForEachMove(std::int32_t p, std::int32_t k, std::int64_t lMaxDelta,
                   const std::function<bool(const Move &)> &visit);
  // The best regraft of cut (p, k) with a change below lBelow; false when
  // none.
  bool BestMove(std::int32_t p, std::int32_t k, std::int64_t lBelow, Move &best);
  // Applies a move to the topology (the sets are stale until Update).
  void Apply(const Move &m);
  static void ApplyTo(Nbr &nbr, const Move &m);

  // ---- Output ------------------------------------------------------------------
  // The splits of the tree as one text that is equal for equal topologies.
  std::string Key() const;
  static std::string KeyOf(const Nbr &nbr, std::int32_t n);
  // Newick text rooted on tip og: "(og,(...));" with the names given (tip
  // i as names[i]); children in the order of their smallest tip.
  std::string Newick(std::int32_t og, const std::vector<std::string> &names) const;
  static std::string NewickOf(const Nbr &nbr, std::int32_t n, std::int32_t og, const std::vector<std::string> &names);

  // Per packed column, the steps on this tree (colSteps sized nCol);
  // returns the packed length.
  std::int64_t ColumnSteps(std::vector<std::int32_t> &colSteps);

private:
  // (Data with every column left out has sets of no words: the pointers are
  // then never read.)
  std::uint64_t *Dir(std::int32_t x, std::int32_t k) {
    return sets_.data() + (static_cast<std::size_t>(x) * 3 + static_cast<std::size_t>(k)) * blk_;
  }
  std::int32_t SlotOf(std::int32_t x, std::int32_t y) const;
  // Nodes in preorder from the branch (tip, its neighbour), each with the
  // neighbour it was reached from.
  void Preorder(std::int32_t tip, std::vector<std::int32_t> &order, std::vector<std::int32_t> &from) const;
  static void PreorderOf(const Nbr &nbr, std::int32_t n, std::int32_t tip, std::vector<std::int32_t> &order,
                         std::vector<std::int32_t> &from);
  template <class Visit>
  void WalkRegrafts(std::int32_t p, std::int32_t k, std::int64_t &bound, std::int64_t &join, Visit &&visit);

  const ParsData::Packed &d_;
  std::int32_t n_ = 0;
  std::size_t blk_ = 0;  // words of one set
  Nbr nbr_;
  std::int32_t nPlaced_ = 0; // tips in the tree
  std::int32_t nextInner_ = 0;
  std::int32_t root_ = 0; // a placed tip
  std::vector<std::uint64_t> sets_;
  std::vector<std::uint64_t> up_; // per node: the regraft walk's set of the rest
  std::int64_t lLen_ = 0;
  std::vector<std::int32_t> order_, from_, stack_, stackFrom_;
  std::vector<const std::uint64_t *> behind_;
};
