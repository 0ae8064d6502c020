// The heuristic search against PHYLIP dnapars on the same data: it reaches
// dnapars's best length; every tree it reports has that length.
#include "parsimony/ParsEval.h"
#include "parsimony/ParsSearch.h"

#include "ParsTestData.h"

#include <gtest/gtest.h>

using ParsTestData::Data;

namespace {

Data Read(const std::string &file) { return ParsTestData::Read(ParsTestData::kTreesDir + file); }

} // namespace

TEST(ParsSearch, ReachesDnaparsLength) {
  struct Case {
    const char *file;
    std::int64_t dnapars;
  } cases[] = {{"phylip_example.phy", 19}, {"phylip_dna.phy", 372}, {"woodmouse.phy", 68}};
  for (const auto &c : cases) {
    const Data d = Read(c.file);
    const ParsData::Packed p = ParsData::Pack(d.seq, d.n, d.len);
    ParsSearch::Options o;
    const ParsSearch::Result r = ParsSearch::Search(p, o);
    EXPECT_EQ(r.lLength, c.dnapars) << c.file;
    FitchTree t(p);
    for (const auto &nbr : r.trees) {
      t.SetNeighbours(nbr);
      EXPECT_EQ(t.Update() + p.lFixedSteps, r.lLength) << c.file;
    }
  }
}
