// The heuristic search for the shortest trees: stepwise addition of the
// sequences (in their order, or in random orders when jumbling), each
// start improved by subtree moves (SPR) until no move shortens it, then
// the trees of the best length found are collected by walking the equally
// short neighbours of every one of them (a shorter tree found on the way
// starts the walk again from it), up to a limit.
//
// The search is not exhaustive and may miss shortest trees. Everything it
// draws comes from its own generator seeded from Options::seed, so a run
// gives the same trees whatever thread it runs on.
#pragma once

#include "parsimony/FitchTree.h"
#include "parsimony/ParsData.h"

#include <cstdint>
#include <functional>
#include <vector>

class Progress;

namespace ParsSearch {

struct Options {
  bool bJumble = false;          // random addition orders
  std::int32_t lNumJumble = 1;   // starts when jumbling (else one, in input order)
  std::int32_t lMaxTrees = 100;  // equally short trees kept
  std::uint64_t seed = 1;
  std::function<bool()> cancelled; // polled between moves; true stops the search
  Progress *progress = nullptr;    // starts done out of all starts
};

struct Result {
  std::int64_t lLength = 0;            // steps of the trees, every site counted
  std::vector<FitchTree::Nbr> trees;   // in the order found
  bool bCancelled = false;
};

// Needs at least three sequences (d.n >= 3).
Result Search(const ParsData::Packed &d, const Options &o);

// Improves the tree by subtree moves until none shortens it; returns its
// length. False in bCancelled when the poll stopped it.
std::int64_t HillClimb(FitchTree &t, const std::function<bool()> &cancelled, bool &bCancelled);

} // namespace ParsSearch
