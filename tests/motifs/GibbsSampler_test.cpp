// The Gibbs site sampler: a planted 12-mer found at its known positions,
// the same result for one seed on any number of threads, the site update
// and diagonal rules, and the report's layout rules.
#include "motifs/GibbsCommand.h"
#include "motifs/GibbsSampler.h"

#include "platform/Progress.h"
#include "platform/TaskPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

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
  // A pseudocount weight in use that is not above 0 runs nothing; unused
  // (alpha not specified) it does not matter.
  const std::string kept = out;
  opt.bUseAlpha = true;
  for (double a : {0.0, -0.5, std::nan("")}) {
    opt.PseudoCountAlpha = a;
    EXPECT_FALSE(RunGibbsSampler(d.seq, d.name, 8, opt, out, nullptr)) << a;
    EXPECT_EQ(out, kept);
  }
  opt.bUseAlpha = false;
  EXPECT_TRUE(RunGibbsSampler(d.seq, d.name, 8, opt, out, nullptr));
  // Too short a sequence or width 1: nothing to run.
  opt.lMotifWidth = 41;
  EXPECT_FALSE(RunGibbsSampler(d.seq, d.name, 8, opt, out, nullptr));
}

// The bar of the search (the first range it is given), whose Cancel is
// pressed at the first value past half of it (never, with bPress false).
class CancelAtHalf : public Progress {
public:
  explicit CancelAtHalf(bool bPress) : bPress_(bPress) {}
  void SetMin(std::int64_t v) override { lMin_ = v; }
  void SetMax(std::int64_t v) override {
    bSearch_ = lMax_ < 0;
    lMax_ = v;
  }
  void SetValue(std::int64_t v) override {
    if (!bSearch_) return;
    lFurthest = std::max(lFurthest, v);
    if (bPress_ && !bPressed && lMax_ - lMin_ >= 4 && 2 * (v - lMin_) >= lMax_ - lMin_) {
      bPressed = true;
      lAtPress = v;
    }
  }
  bool Cancelled() override { return bPressed; }
  bool bPressed = false;
  std::int64_t lAtPress = 0, lFurthest = 0;

private:
  bool bPress_, bSearch_ = false;
  std::int64_t lMin_ = 0, lMax_ = -1;
};

// Cancel in the middle of the search: the runs stop there and nothing is
// reported (the best motif of the runs so far is no result); the same
// search not cancelled runs past that point to its report. Random
// sequences with no motif in common keep the runs from agreeing early.
TEST(GibbsSamplerReport, CancelInTheSearchReportsNothing) {
  TaskPool::SetNumThreads(1);
  std::mt19937 g(777);
  std::vector<std::string> seq, name;
  for (int i = 0; i < 12; ++i) {
    std::string s;
    for (int k = 0; k < 80; ++k) s += "ACGU"[g() % 4];
    seq.push_back(s);
    name.push_back("r" + std::to_string(i + 1));
  }
  Options opt = PlantedOptions();
  opt.lMotifWidth = 6;
  opt.lMaxGlobalIter = 40;
  opt.lMaxLocalIter = 20;
  CancelAtHalf quiet(false);
  std::string out = "kept";
  ASSERT_TRUE(RunGibbsSampler(seq, name, 12, opt, out, &quiet));
  ASSERT_GT(quiet.lFurthest, 25); // the runs go on past the middle
  CancelAtHalf press(true);
  out = "kept";
  EXPECT_FALSE(RunGibbsSampler(seq, name, 12, opt, out, &press));
  TaskPool::SetNumThreads(0);
  EXPECT_TRUE(press.bPressed);
  EXPECT_EQ(out, "kept");
  EXPECT_EQ(press.lFurthest, press.lAtPress); // no run after the press
}

// The aligned sequences: a blank between each sequence number and its
// sequence (they ran together where a site started furthest in), every
// site under the V markers, and for DNA the letters as the buffer shows
// them (T, not the U the sampler works with) in every part of the report.
TEST(GibbsSamplerReport, AlignedSequencesKeepTheirColumnsAndLetters) {
  const Planted d = MakePlanted(6, 60);
  for (bool bDNA : {false, true}) {
    Options opt = PlantedOptions();
    opt.bMotifSampler = true;
    opt.bDNA = bDNA;
    std::string out;
    ASSERT_TRUE(RunGibbsSampler(d.seq, d.name, 6, opt, out, nullptr));
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);) lines.push_back(l.substr(0, l.size() - (!l.empty() && l.back() == '\r')));
    std::size_t k = 0;
    while (k < lines.size() && lines[k].rfind("   Seq", 0) != 0) ++k;
    ASSERT_LT(k + 6, lines.size());
    const std::size_t col = lines[k].find('V');
    EXPECT_EQ(lines[k - 1].find('|'), col);
    EXPECT_EQ(lines[k].rfind('V'), col + 11);
    const std::string motif = bDNA ? "GATCCGTAGGCA" : kMotif;
    bool bAtFront = false;
    for (std::size_t i = 0; i < 6; ++i) {
      const std::string &l = lines[k + 1 + i];
      EXPECT_EQ(l.substr(0, 7), "     " + std::to_string(i + 1) + " ") << l;
      EXPECT_EQ(l.substr(col, 12), motif) << l;
      bAtFront |= l[7] != ' ';
      EXPECT_EQ(l.find(bDNA ? 'U' : 'T'), std::string::npos) << l;
    }
    EXPECT_TRUE(bAtFront); // the sequence whose site starts furthest in
    // The code column, the matrix heads, the motif column and the sampler.
    EXPECT_NE(out.find(bDNA ? "\r\nT    " : "\r\nU    "), std::string::npos);
    EXPECT_EQ(out.find(bDNA ? "\r\nU    " : "\r\nT    "), std::string::npos);
    EXPECT_NE(out.find(" " + motif + "  "), std::string::npos);
    EXPECT_NE(out.find("(" + motif + ","), std::string::npos);
    EXPECT_EQ(out.find(bDNA ? kMotif : "GATCCGTAGGCA"), std::string::npos);
  }
}

// An initial motif typed with T finds the sites of U sequences.
TEST(GibbsSampler, InitialMotifWithTMatchesTheSequences) {
  const Planted d = MakePlanted(10, 80);
  Options opt = PlantedOptions();
  opt.sInitialMotif = "GATCCGTAGGCA";
  const SearchResult r = RunSearch(d, opt);
  EXPECT_EQ(r.lNumRun, 1);
  EXPECT_EQ(r.best.s, d.pos);
  const Coded cd = CodeSeqs({"ACGU"}, 1, "ACGU");
  EXPECT_EQ(cd.Code('T'), cd.Code('U'));
  EXPECT_EQ(CodeSeqs({"ACDY"}, 1, "ARNDCQEGHILKMFPSTWYV").Code('T'), 16); // amino acid T stays itself
}

// Every column of the report for a planted motif with one letter changed
// in four of its ten sites, against numpy computed from the planted sites
// (gibbs_numpy.txt): F, the letter counts and frequencies, the final
// counts, frequencies, background and PWM, the sites with their starts and
// scores, mean and SD, and the motif sampler's hits above 10.
TEST(GibbsSamplerReport, ColumnsMatchNumpyOnPlantedSites) {
  const std::string dir = std::string(ORVAK_TEST_DATA) + "/motifs/";
  std::vector<std::string> seq, name;
  std::ifstream fa(dir + "gibbs_planted.fas");
  for (std::string line; std::getline(fa, line);)
    (line[0] == '>' ? name : seq).push_back(line[0] == '>' ? line.substr(1) : line);
  std::map<std::string, std::vector<std::string>> fx;
  std::ifstream f(dir + "gibbs_numpy.txt");
  for (std::string line; std::getline(f, line);) {
    std::istringstream ls(line);
    std::string key, w;
    ls >> key;
    if (key == "C" || key == "q" || key == "pwm" || key == "site" || key == "hits") ls >> w, key += " " + w;
    while (ls >> w) fx[key].push_back(w);
  }
  auto num = [&](const std::string &key, std::size_t k) { return std::stod(fx.at(key).at(k)); };
  Options opt;
  opt.lMotifWidth = 8;
  opt.bMotifSampler = true;
  opt.CutOff = 0; // 10
  opt.Seed = 3;
  std::string out;
  ASSERT_TRUE(RunGibbsSampler(seq, name, 10, opt, out, nullptr));
  // The lines after the first line that begins with `title`.
  auto after = [&](const std::string &title, int skip, int n) {
    std::vector<std::vector<std::string>> rows;
    const auto at = out.find("\r\n" + title);
    if (at == std::string::npos) return rows;
    std::istringstream in(out.substr(at + 2));
    std::string line;
    for (int k = 0; k <= skip; ++k) std::getline(in, line);
    for (int i = 0; i < n && std::getline(in, line); ++i) {
      std::istringstream ls(line);
      rows.emplace_back();
      for (std::string w; ls >> w;) rows.back().push_back(w);
    }
    return rows;
  };
  const auto Fat = out.find("Global alignment score (F) = ");
  ASSERT_NE(Fat, std::string::npos);
  EXPECT_NEAR(std::stod(out.substr(Fat + 29)), num("F", 0), 5e-5);
  const auto freq = after("Frequency Table:", 3, 4);
  const auto C = after("Final site-specific counts:", 1, 8), q = after("Final site-specific frequencies:", 1, 9),
             W = after("Final PWM [log2(Qij/Q0)]:", 1, 8), sites = after("Motif scores:", 3, 10),
             stats = after("Motif scores:", 14, 2), hits = after("Motif sampler output", 3, 10);
  ASSERT_EQ(freq.size(), 4u);
  ASSERT_EQ(C.size(), 8u);
  ASSERT_EQ(q.size(), 9u);
  ASSERT_EQ(W.size(), 8u);
  ASSERT_EQ(sites.size(), 10u);
  ASSERT_EQ(hits.size(), 10u);
  for (std::size_t j = 0; j < 4; ++j) {
    EXPECT_EQ(freq[j][0], std::string(1, "ACGU"[j]));
    EXPECT_EQ(freq[j][1], fx["count"][j]);
    EXPECT_NEAR(std::stod(freq[j][2]), num("freq", j), 5e-5);
  }
  for (std::size_t k = 0; k < 9; ++k) {
    const std::string r = k < 8 ? std::to_string(k + 1) : "Q0";
    EXPECT_EQ(q[k][0], r);
    for (std::size_t j = 0; j < 4; ++j) {
      EXPECT_NEAR(std::stod(q[k][j + 1]), num("q " + r, j), 5e-6) << r << j;
      if (k == 8) continue;
      EXPECT_EQ(C[k][j + 1], fx["C " + r][j]) << r << j;
      EXPECT_NEAR(std::stod(W[k][j + 1]), num("pwm " + r, j), 5e-6) << r << j;
    }
  }
  for (std::size_t i = 0; i < 10; ++i) {
    const auto &want = fx["site " + name[i]];
    EXPECT_EQ(sites[i][0], name[i]);
    EXPECT_EQ(sites[i][1], want[0]) << name[i];
    EXPECT_EQ(sites[i][2], want[1]) << name[i];
    EXPECT_NEAR(std::stod(sites[i][3]), std::stod(want[2]), 5e-5) << name[i];
    // The sampler: "N", then "start(site,score)" for each hit.
    const auto &h = fx["hits " + name[i]];
    ASSERT_EQ(hits[i].size(), 2 + h.size()) << name[i];
    EXPECT_EQ(hits[i][1], std::to_string(h.size()));
    for (std::size_t k = 0; k < h.size(); ++k) {
      const auto c1 = h[k].find(':'), c2 = h[k].rfind(':');
      const std::string got = hits[i][2 + k];
      EXPECT_EQ(got.substr(0, got.find(',')), h[k].substr(0, c1) + "(" + h[k].substr(c1 + 1, c2 - c1 - 1)) << got;
      EXPECT_NEAR(std::stod(got.substr(got.find(',') + 1)), std::stod(h[k].substr(c2 + 1)), 5e-5) << got;
    }
  }
  ASSERT_EQ(stats.size(), 2u);
  EXPECT_EQ(stats[0][0], "Mean");
  EXPECT_NEAR(std::stod(stats[0][1]), num("mean", 0), 5e-5);
  EXPECT_EQ(stats[1][0], "Stdev");
  EXPECT_NEAR(std::stod(stats[1][1]), num("sd", 0), 5e-5);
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
