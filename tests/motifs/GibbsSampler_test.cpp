// The Gibbs site sampler: a planted 12-mer found at its known positions,
// the same result for one seed on any number of threads, the site update
// and diagonal rules, and the report's layout rules.
#include "motifs/GibbsCommand.h"
#include "motifs/GibbsSampler.h"

#include "platform/TaskPool.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace GibbsSampler;

const std::string kMotif = "GAUCCGUAGGCA";

struct Planted {
  std::vector<std::string> seq, name;
  std::vector<std::int32_t> pos;
};

// 50 random 500-nt sequences, each carrying the motif at a known position.
Planted MakePlanted(std::int32_t N = 50, std::int32_t L = 500) {
  Planted d;
  std::mt19937 g(12345);
  std::uniform_int_distribution<int> base(0, 3), at(0, L - static_cast<int>(kMotif.size()));
  for (std::int32_t i = 0; i < N; ++i) {
    std::string s;
    for (std::int32_t k = 0; k < L; ++k)
      s += "ACGU"[base(g)];
    const int p = at(g);
    s.replace(static_cast<std::size_t>(p), kMotif.size(), kMotif);
    d.seq.push_back(s);
    d.name.push_back("seq" + std::to_string(i + 1));
    d.pos.push_back(p);
  }
  return d;
}

SearchResult RunSearch(const Planted &d, const Options &opt) {
  const Coded cd = CodeSeqs(d.seq, static_cast<std::int32_t>(d.seq.size()), opt.sCode);
  std::vector<double> b;
  double B = 0;
  PseudoCounts(cd, opt.bUseAlpha, opt.PseudoCountAlpha, b, B);
  return Search(cd, opt.lMotifWidth, b, B, opt, nullptr);
}

Options PlantedOptions() {
  Options opt;
  opt.lMotifWidth = 12;
  opt.lMaxGlobalIter = 20;
  opt.lMaxLocalIter = 50;
  opt.Seed = 20261215;
  return opt;
}

TEST(GibbsSampler, FindsPlantedMotifAtKnownPositions) {
  const Planted d = MakePlanted();
  const SearchResult r = RunSearch(d, PlantedOptions());
  EXPECT_TRUE(r.bConverged);
  EXPECT_EQ(r.best.s, d.pos);
  // Every site holds the planted letters, so each count column is pure.
  for (std::size_t p = 0; p < kMotif.size(); ++p)
    EXPECT_EQ(r.best.C[p][std::string("ACGU").find(kMotif[p])], 50.0) << p;
}

TEST(GibbsSampler, SameSeedSameResultOnAnyThreadCount) {
  const Planted d = MakePlanted(20, 200);
  Options opt = PlantedOptions();
  opt.lMotifWidth = 8; // not the planted width: runs disagree, so several runs count
  opt.lMaxGlobalIter = 9;
  TaskPool::SetNumThreads(1);
  const SearchResult one = RunSearch(d, opt);
  TaskPool::SetNumThreads(4);
  const SearchResult four = RunSearch(d, opt);
  TaskPool::SetNumThreads(0);
  EXPECT_EQ(one.best.s, four.best.s);
  EXPECT_EQ(one.best.F, four.best.F);
  EXPECT_EQ(one.lNumRun, four.lNumRun);
  EXPECT_EQ(one.bConverged, four.bConverged);
  // A different seed is a different set of starts.
  opt.Seed += 1;
  auto cd = CodeSeqs(d.seq, 20, opt.sCode);
  std::vector<double> b;
  double B;
  PseudoCounts(cd, false, 0, b, B);
  auto g1 = RunGenerator(opt.Seed, 1), g2 = RunGenerator(opt.Seed - 1, 1);
  EXPECT_NE(g1(), g2());
}

TEST(GibbsSampler, SeededByInitialMotifFindsSitesInOneRun) {
  const Planted d = MakePlanted(10, 300);
  Options opt = PlantedOptions();
  opt.sInitialMotif = kMotif;
  const SearchResult r = RunSearch(d, opt);
  EXPECT_EQ(r.lNumRun, 1);
  EXPECT_FALSE(r.bConverged);
  EXPECT_EQ(r.best.s, d.pos);
}

TEST(GibbsSampler, CountsAccountForEveryLetter) {
  const std::vector<std::string> seq = {"ACGUACGU", "GGGGCCCC", "AUAUAU"};
  const Coded cd = CodeSeqs(seq, 3, "ACGU");
  Matrix C;
  std::vector<double> c0;
  CountSites(cd, 3, {1, 4, 0}, 3, C, c0);
  for (int j = 0; j < 4; ++j) {
    double t = c0[j];
    for (int p = 0; p < 3; ++p)
      t += C[p][j];
    EXPECT_EQ(t, cd.n[j]) << j;
  }
  EXPECT_EQ(C[0][1], 2.0); // C of seq 1 at 1, C of seq 2 at 4, A of seq 3
  EXPECT_EQ(C[0][0], 1.0);
  // Amino-acid codes follow the sorted alphabet.
  const Coded aa = CodeSeqs({"ACDY"}, 1, "ARNDCQEGHILKMFPSTWYV");
  EXPECT_EQ(aa.sSorted, "ACDEFGHIKLMNPQRSTVWY");
  EXPECT_EQ(aa.seq[0], (std::vector<std::uint8_t>{0, 1, 2, 19}));
}

TEST(GibbsSampler, UpdateRulesAndDiagonals) {
  // Equal scores everywhere: the leftmost start wins.
  const Coded cd = CodeSeqs({"AAAAAA", "AAAAAA"}, 2, "ACGU");
  Matrix C;
  std::vector<double> c0, b;
  double B;
  std::vector<std::int32_t> s = {3, 2};
  CountSites(cd, 2, s, 2, C, c0);
  PseudoCounts(cd, false, 0, b, B);
  UpdateSite(C, c0, cd.seq[0], s[0], 4, 2, 4, 1, b, B);
  EXPECT_EQ(s[0], 0);
  // Best diagonal: most equal letters, the largest offset among ties;
  // nothing shared gives 0; offsets may be negative.
  EXPECT_EQ(BestDiagonal({0, 1}, {0, 1, 3, 0, 1}), 3);
  EXPECT_EQ(BestDiagonal({2, 2}, {0, 1, 3}), 0);
  EXPECT_EQ(BestDiagonal({3, 0, 1}, {0, 1, 2, 2}), -1);
}

TEST(GibbsSampler, SequenceAsLongAsMotifStartsAtZero) {
  Planted d = MakePlanted(6, 60);
  d.seq.push_back(kMotif);
  d.name.push_back("short");
  const SearchResult r = RunSearch(d, PlantedOptions());
  EXPECT_EQ(r.best.s.back(), 0);
}

TEST(GibbsSamplerReport, LayoutAndMotifSampler) {
  const Planted d = MakePlanted(8, 40);
  Options opt;
  opt.lMotifWidth = 2;
  opt.lMaxGlobalIter = 5;
  opt.lMaxLocalIter = 10;
  opt.bMotifSampler = true;
  opt.CutOff = 2; // 20: no window of a 2-wide matrix passes
  opt.Seed = 7;
  std::string out;
  ASSERT_TRUE(RunGibbsSampler(d.seq, d.name, 8, opt, out, nullptr));
  EXPECT_NE(out.find("Random number seed: 7\r\n"), std::string::npos);
  EXPECT_NE(out.find("|\r\n   Seq"), std::string::npos);
  EXPECT_NE(out.find("||\r\n"), std::string::npos);   // W = 2: markers side by side
  EXPECT_NE(out.find("VV\r\n"), std::string::npos);
  EXPECT_NE(out.find("\r\nSeqName Mot Start        PWMS\r\n"), std::string::npos); // names < 7: width 8; "Motif" cut to W + 1
  EXPECT_NE(out.find("\r\nSeqName   N\r\n"), std::string::npos);                        // M = 0
  EXPECT_NE(out.find("\r\nseq1      0\r\n"), std::string::npos);
  EXPECT_NE(out.find("Motif sampler output"), std::string::npos);
  // Too short a sequence or width 1: nothing to run.
  opt.lMotifWidth = 41;
  EXPECT_FALSE(RunGibbsSampler(d.seq, d.name, 8, opt, out, nullptr));
}

TEST(GibbsSamplerReport, CutOffChoices) {
  EXPECT_EQ(CutOffValue(0, 5, 1, 4), 10);
  EXPECT_EQ(CutOffValue(3, 5, 1, 4), 5);
  EXPECT_DOUBLE_EQ(CutOffValue(4, 5, 2, 4), 5 - 2.58);
  EXPECT_DOUBLE_EQ(CutOffValue(5, 5, 2, 4), 5 - 1.96);
  EXPECT_EQ(CutOffValue(4, 1, 10, 4), 0.0); // the floor is 0, not 10
}

TEST(GibbsSamplerReport, EverySiteIsAHitOfItsOwnSampler) {
  const Planted d = MakePlanted(10, 80);
  Options opt = PlantedOptions();
  opt.bMotifSampler = true;
  opt.CutOff = 0; // 10: a pure 12-wide site scores about 2 bits a letter
  std::string out;
  ASSERT_TRUE(RunGibbsSampler(d.seq, d.name, 10, opt, out, nullptr));
  const auto a = out.find("Motif sampler output");
  ASSERT_NE(a, std::string::npos);
  for (std::size_t i = 0; i < 10; ++i)
    EXPECT_NE(out.find(std::to_string(d.pos[i]) + "(" + kMotif + ",", a), std::string::npos) << i;
}

} // namespace

namespace {

TEST(GibbsCommand, KeepsResolvedAndLongEnoughSequencesInOrder) {
  std::vector<std::string> seq = {"ACGU", "ACNU", "AC-U", "ACGUU", "acgu"}, name = {"a", "n", "gap", "b", "lower"};
  GibbsCommand::KeepResolved(false, seq, name);
  EXPECT_EQ(seq, (std::vector<std::string>{"ACGU", "ACGUU"}));
  EXPECT_EQ(name, (std::vector<std::string>{"a", "b"}));
  GibbsCommand::KeepLongEnough(5, seq, name);
  EXPECT_EQ(name, (std::vector<std::string>{"b"}));
  std::vector<std::string> aa = {"MK-L", "MKXL", "MBK", "M*K"}, an = {"gap", "x", "b", "stop"};
  GibbsCommand::KeepResolved(true, aa, an);
  EXPECT_EQ(an, (std::vector<std::string>{"gap", "stop"}));
}

} // namespace
