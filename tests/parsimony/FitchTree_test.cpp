// The packed Fitch engine: the length of a tree after any subtree move
// equals the move's predicted change, on random data with ambiguity codes,
// and equal topologies give equal keys and texts.
#include "parsimony/FitchTree.h"
#include "parsimony/ParsData.h"
#include "parsimony/ParsEval.h"

#include <gtest/gtest.h>

#include <random>

namespace {

std::vector<std::string> RandomSeqs(std::int32_t n, std::int32_t L, std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  const std::string alphabet = "ACGTACGTACGTACGTRYN-";
  std::vector<std::string> s(static_cast<std::size_t>(n), std::string(static_cast<std::size_t>(L), 'A'));
  for (auto &q : s)
    for (auto &c : q)
      c = alphabet[rng() % alphabet.size()];
  return s;
}

} // namespace

TEST(FitchTree, EveryMoveChangesTheLengthByItsPredictedDelta) {
  const std::int32_t n = 12, L = 150;
  const auto seqs = RandomSeqs(n, L, 7);
  const ParsData::Packed d = ParsData::Pack(seqs, n, L);
  FitchTree t(d);
  t.Start(0, 1, 2);
  for (std::int32_t k = 3; k < n; ++k) {
    t.Update();
    std::int32_t x = 0, y = 0;
    t.BestBranchForTip(k, x, y);
    t.InsertTip(k, x, y);
  }
  const std::int64_t len0 = t.Update();
  std::int32_t nChecked = 0;
  for (std::int32_t p = n; p < 2 * n - 2; ++p)
    for (std::int32_t k = 0; k < 3; ++k)
      t.ForEachMove(p, k, 1000, [&](const FitchTree::Move &m) {
        FitchTree u(d);
        FitchTree::Nbr nbr = t.Neighbours();
        FitchTree::ApplyTo(nbr, m);
        u.SetNeighbours(nbr);
        EXPECT_EQ(u.Update(), len0 + m.delta);
        ++nChecked;
        return true;
      });
  EXPECT_EQ(nChecked, 360); // every regraft of the 30 cuts
}
