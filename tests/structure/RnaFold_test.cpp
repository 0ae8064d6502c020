// Folding checked against every secondary structure of short sequences:
// the minimum free energy is the minimum over all structures scored by
// EnergyOfStruct, the folded structure scores exactly that, the folding
// flags keep to their rules, and the suboptimal list holds exactly the
// structures within the range, each once, in order.
#include "RnaFoldOracle.h"
#include "structure/RnaEnergy.h"
#include "structure/RnaFold.h"
#include "structure/rnafold.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

namespace {

using RnaFold::Flags;

std::string RandomRna(std::mt19937 &rng, int n) {
  static const char kB[] = "ACGU";
  std::string s;
  for (int k = 0; k < n; ++k)
    s += kB[rng() % 4];
  return s;
}

bool IsGU(const std::string &seq, int i, int j) {
  const int t = RnaParams::PairType(RnaParams::BaseCode(seq[i]), RnaParams::BaseCode(seq[j]));
  return t == 3 || t == 4;
}

// Whether a structure is one the flags allow.
bool Allowed(const std::string &seq, const std::vector<int32_t> &pt, const Flags &f) {
  const int n = static_cast<int>(pt.size());
  auto paired = [&](int a, int b) { return a >= 0 && b < n && pt[a] == b; };
  for (int i = 0; i < n; ++i) {
    const int j = pt[i];
    if (j <= i)
      continue;
    const bool inner = paired(i + 1, j - 1), outer = paired(i - 1, j + 1);
    if (f.bNoGU && IsGU(seq, i, j))
      return false;
    if (f.bNoGUClosing && IsGU(seq, i, j) && !(inner && outer))
      return false;
    if (f.bNoLP && !inner && !outer)
      return false;
  }
  return true;
}

// Interior loops with more than 30 unpaired bases are never formed.
bool HasHugeInteriorLoop(const std::vector<int32_t> &pt) {
  for (int i = 0; i < static_cast<int>(pt.size()); ++i) {
    const int j = pt[i];
    if (j <= i)
      continue;
    int branches = 0, unpaired = 0;
    for (int k = i + 1; k < j; ++k) {
      if (pt[k] > k) {
        ++branches;
        k = pt[k];
      } else {
        ++unpaired;
      }
    }
    if (branches == 1 && unpaired > RnaParams::kMaxLoop)
      return true;
  }
  return false;
}

struct Scored {
  int32_t e;
  std::string st;
  std::vector<int32_t> pt;
};

std::vector<int32_t> Pairs(const std::string &st) {
  std::vector<int32_t> pt;
  std::string err;
  RnaEnergy::ParsePairs(st, pt, err);
  return pt;
}

std::vector<Scored> ScoreAll(const std::string &seq, const RnaParams::EnergySet &P) {
  std::vector<Scored> out;
  for (const std::string &st : RnaFoldOracle::AllStructures(seq)) {
    int32_t e = 0;
    std::string err;
    EXPECT_TRUE(RnaEnergy::EvalStructure(P, seq, st, e, err)) << seq << " " << st << ": " << err;
    out.push_back({e, st, Pairs(st)});
  }
  return out;
}

void CheckFold(const std::string &seq, const RnaParams::EnergySet &P, const std::vector<Scored> &all) {
  static const Flags kVariants[] = {{false, false, false}, {true, false, false}, {false, true, false},
                                    {false, false, true},  {true, false, true},  {false, true, true}};
  for (const Flags &f : kVariants) {
    int32_t best = 0; // the open chain is always allowed
    for (const Scored &s : all)
      if (Allowed(seq, s.pt, f) && !HasHugeInteriorLoop(s.pt))
        best = std::min(best, s.e);
    const RnaFold::Folder folder(seq, P, f);
    SCOPED_TRACE(seq + " flags " + std::to_string(f.bNoGU) + std::to_string(f.bNoGUClosing) +
                 std::to_string(f.bNoLP));
    EXPECT_EQ(folder.Mfe(), best);
    const std::string mfe = folder.MfeStructure();
    EXPECT_TRUE(Allowed(seq, Pairs(mfe), f)) << mfe;
    int32_t e = 0;
    std::string err;
    ASSERT_TRUE(RnaEnergy::EvalStructure(P, seq, mfe, e, err)) << err;
    EXPECT_EQ(e, folder.Mfe()) << mfe;
  }
}

void CheckSubopt(const std::string &seq, const RnaParams::EnergySet &P, const std::vector<Scored> &all,
                 int32_t delta) {
  const RnaFold::Folder folder(seq, P, Flags{});
  std::vector<Scored> want;
  for (const Scored &s : all)
    if (s.e <= folder.Mfe() + delta)
      want.push_back(s);
  std::sort(want.begin(), want.end(), [](const Scored &a, const Scored &b) {
    return a.e != b.e ? a.e < b.e : a.st < b.st;
  });
  const auto got = folder.Subopt(delta, 100000);
  ASSERT_EQ(got.size(), want.size()) << seq;
  for (size_t k = 0; k < got.size(); ++k) {
    EXPECT_EQ(got[k].sStruct, want[k].st) << seq << " #" << k;
    EXPECT_EQ(got[k].lEnergy, want[k].e) << seq << " #" << k;
  }
}

TEST(RnaFoldExhaustive, RandomSequencesAgreeWithEveryStructure) {
  const auto P = RnaParams::MakeEnergySet(RnaParams::Turner2004(), 37.0);
  std::mt19937 rng(20261215);
  for (int rep = 0; rep < 24; ++rep) {
    const std::string seq = RandomRna(rng, 12 + rep % 9); // 12 to 20 bases
    const auto all = ScoreAll(seq, *P);
    CheckFold(seq, *P, all);
    CheckSubopt(seq, *P, all, 150);
  }
}

TEST(RnaFoldExhaustive, UserParametersWithUnpairedAndAsymmetryTerms) {
  // The shipped set has no per-base multiloop term; a user's set may.
  RnaParams::ParamSet set = RnaParams::Turner2004();
  std::string err;
  ASSERT_TRUE(RnaParams::ReadParamText("[misc]\nmulti_unpaired 20 0\nmulti_closing 200 0\nninio 90 0\n", set, err));
  const auto P = RnaParams::MakeEnergySet(set, 37.0);
  std::mt19937 rng(7);
  for (const std::string seq : {"GCAGCAAAAGCAAGCCAAAAGGCAAAUGCA", "GCCAGCAAAGCAAGGCAAAGCCAACGGCAA"}) {
    const auto all = ScoreAll(seq, *P);
    CheckFold(seq, *P, all);
    CheckSubopt(seq, *P, all, 200);
  }
  for (int rep = 0; rep < 6; ++rep) {
    const std::string seq = RandomRna(rng, 16 + rep % 4);
    const auto all = ScoreAll(seq, *P);
    CheckFold(seq, *P, all);
    CheckSubopt(seq, *P, all, 200);
  }
  // Cheap hairpins and multiloops: many branches, lonely pairs tempting,
  // so the flags decide the minimum.
  RnaParams::ParamSet cheap = RnaParams::Turner2004();
  ASSERT_TRUE(RnaParams::ReadParamText("[hairpin]\n3 20 0\n4 20 0\n5 20 0\n[misc]\nmulti_closing -300 0\n"
                                       "multi_helix -100 0\n",
                                       cheap, err));
  const auto Q = RnaParams::MakeEnergySet(cheap, 37.0);
  for (int rep = 0; rep < 6; ++rep) {
    const std::string seq = RandomRna(rng, 18 + rep % 3);
    const auto all = ScoreAll(seq, *Q);
    CheckFold(seq, *Q, all);
  }
}

TEST(RnaFoldExhaustive, GURichAndLowTemperatureSequences) {
  // G and U only: every pair is G-U, so the G-U flags decide everything.
  const auto P37 = RnaParams::MakeEnergySet(RnaParams::Turner2004(), 37.0);
  const auto P10 = RnaParams::MakeEnergySet(RnaParams::Turner2004(), 10.0);
  for (const std::string seq : {"GGGUUUGGGAAAUCC", "GGUCAGGGAAACCUGAUUGGU", "GUGUGUGAAAGUGUGUG"}) {
    const auto all37 = ScoreAll(seq, *P37);
    CheckFold(seq, *P37, all37);
    const auto all10 = ScoreAll(seq, *P10);
    CheckFold(seq, *P10, all10);
    CheckSubopt(seq, *P10, all10, 100);
  }
}

TEST(RnaFoldExhaustive, DesignedThreeWayJunctions) {
  // Two hairpins inside an outer helix of four pairs (a multiloop costs 9.3
  // - 0.6 per helix); A loops keep the number of structures small enough to
  // list.
  const auto P = RnaParams::MakeEnergySet(RnaParams::Turner2004(), 37.0);
  for (const std::string seq : {"GGACGCAAAGCAGCCAAAGGCAGUCC", "GGUCGCAAAGCAGGCAAAGCCAGACC"}) {
    const auto all = ScoreAll(seq, *P);
    CheckFold(seq, *P, all);
    CheckSubopt(seq, *P, all, 120);
    // The minimum is the designed junction: an outer helix and two hairpins.
    const std::vector<int32_t> pt = Pairs(RnaFold::Folder(seq, *P, Flags{}).MfeStructure());
    bool junction = false;
    for (int i = 0; i < static_cast<int>(pt.size()); ++i) {
      int branches = 0;
      for (int k = i + 1; pt[i] > i && k < pt[i]; ++k)
        if (pt[k] > k) {
          ++branches;
          k = pt[k];
        }
      junction = junction || branches == 2;
    }
    EXPECT_TRUE(junction) << seq;
  }
}

TEST(RnaFoldExhaustive, SpecialHairpinsAndTheGGUCContext) {
  // Sequences built around the listed tri-, tetra- and hexaloops and the
  // 5'GGUC3'/3'CUGG5' motif (whose helix is scored as a whole), with G-U
  // closures after two Gs and all-C loops.
  const auto P = RnaParams::MakeEnergySet(RnaParams::Turner2004(), 37.0);
  const auto P60 = RnaParams::MakeEnergySet(RnaParams::Turner2004(), 60.0);
  for (const std::string seq : {"AGGUCAAAAGGUCA", "GGUCGGUCAAAGGUCGGUC", "GCUUCGGCAGGUCCAACGGUC",
                                "GGACAGUGCUCCAGCAAC", "GGGGAAGUCCCCCCCAGG", "GGUCCCCGGUCAUCCC"}) {
    for (const auto &Q : {P, P60}) {
      const auto all = ScoreAll(seq, *Q);
      CheckFold(seq, *Q, all);
      CheckSubopt(seq, *Q, all, 150);
    }
  }
}

TEST(RnaFoldExhaustive, LoopTableDesignsAgreeWithEveryStructure) {
  // The designs of the hand-worked table (Turner2004Energy), one or more
  // per table: bulges, 1x1, 1x2 and 2x1 (whose entries depend on the order
  // of the two bases), 2x2, 1xn, 2x3, generic loops, special hairpins.
  // Folding fills its tables by its own loops, evaluation by RnaEnergy; a
  // wrong entry on either side shows as a wrong minimum or a structure
  // missing from the suboptimal list.
  const auto P = RnaParams::MakeEnergySet(RnaParams::Turner2004(), 37.0);
  for (const std::string seq :
       {"GGCAAAAGCC", "GCAGAAUGC", "GCAACGC", "GGCCCCC", "GCUACGGC", "GACAGUGCUC", "GGCCCCCCC", "GGGAAAAUCC",
        "GCAGCAAAAGCGC", "GACCCUGAAAACAUC", "GCAGCAAAAGCAGC", "GCGGCAAAAGCGGC", "GAACCAAAAGGAGUC",
        "GGAGUGAAAACAACC", "GCAGGCAAAAGCUAGC", "GAAUCAAAAGAAAAUC", "GCGACGAAAACGGAAGC", "GAUCAGGAAAACCGAUUC",
        "GGUCAAAAGGUC", "GGAAAAUU", "GGCAAAAAAGCC"}) {
    const auto all = ScoreAll(seq, *P);
    CheckFold(seq, *P, all);
    CheckSubopt(seq, *P, all, 300);
  }
}

TEST(RnaFoldPieces, PiecesFoldAsOnTheirOwn) {
  // Every piece of a sequence folded from the whole sequence's tables gives
  // the energy and structure of a fold of the piece alone, or declines: only
  // when the piece starts inside a run of Gs (the G-U closure of a hairpin
  // there would see them) and its structure closes a hairpin there, or the
  // closure term is a penalty (at 95 C). A set with a huge closure bonus
  // makes such hairpins win, so declines are seen as well as G-run pieces
  // that are taken from the tables.
  const auto P = RnaParams::MakeEnergySet(RnaParams::Turner2004(), 37.0);
  const auto hot = RnaParams::MakeEnergySet(RnaParams::Turner2004(), 95.0);
  ASSERT_GT(hot->misc[RnaParams::kHairpinSpecialGU], 0);
  RnaParams::EnergySet strong = *P;
  strong.misc[RnaParams::kHairpinSpecialGU] = -1500;
  std::mt19937 rng(11);
  std::map<std::string, int> seen; // per energy set: declined, G-run taken, compared
  for (const auto &[name, set] : std::vector<std::pair<std::string, const RnaParams::EnergySet *>>{
           {"37", P.get()}, {"95", hot.get()}, {"strong", &strong}})
    for (int rep = 0; rep < 4; ++rep) {
      std::string seq = RandomRna(rng, 40 + rep * 7);
      seq.replace(static_cast<size_t>(6 + rep), 4, rep % 2 ? "GGGG" : "GGGU");
      for (const Flags f : {Flags{false, false, true}, Flags{false, false, false}, Flags{true, false, false},
                            Flags{false, true, true}}) {
        const RnaFold::Folder whole(seq, *set, f);
        for (int a = 0; a < 16; ++a)
          for (int b = static_cast<int>(seq.size()) - 1; b > static_cast<int>(seq.size()) - 16; b -= 5) {
            int32_t e = 0;
            std::string st;
            const bool ok = whole.FoldPiece(a, b, e, st);
            const std::string piece = seq.substr(static_cast<size_t>(a), static_cast<size_t>(b - a + 1));
            const bool gRun = a >= 1 && piece.size() > 1 && seq[a - 1] == 'G' && seq[a] == 'G' &&
                              ((a >= 2 && seq[a - 2] == 'G') || seq[a + 1] == 'G');
            if (!ok) {
              EXPECT_TRUE(gRun) << seq << " " << a << ".." << b;
              ++seen[name + " declined"];
              continue;
            }
            EXPECT_FALSE(name == "95" && gRun) << seq << " " << a << ".." << b;
            const RnaFold::Folder alone(piece, *set, f);
            EXPECT_EQ(e, alone.Mfe()) << name << " " << seq << " " << a << ".." << b;
            EXPECT_EQ(st, alone.MfeStructure()) << name << " " << seq << " " << a << ".." << b;
            ++seen[name + (gRun ? " G-run taken" : " compared")];
          }
      }
    }
  EXPECT_GT(seen["37 compared"], 200);
  EXPECT_GT(seen["37 G-run taken"], 20);
  EXPECT_GT(seen["95 declined"], 20);
  EXPECT_GT(seen["strong declined"], 0);
  EXPECT_GT(seen["strong G-run taken"], 0);
  const RnaFold::Folder whole("GGGAAACCC", *P, Flags{});
  int32_t e = 0;
  std::string st;
  EXPECT_FALSE(whole.FoldPiece(3, 9, e, st)); // past the end
  EXPECT_FALSE(whole.FoldPiece(5, 4, e, st));
  ASSERT_TRUE(whole.FoldPiece(0, 8, e, st));
  EXPECT_EQ(e, whole.Mfe());
}

TEST(RnaFoldLibrary, SuboptimalsAreCappedAndSorted) {
  const std::string seq = "GGGAAAUCCCGCGCAAAGCGCAUAUGAAAAUAU";
  int32_t count = 0;
  std::vector<double> e;
  std::string buf;
  rnafold::getSubOpt(seq, std::string(seq.size(), '.'), 2000, static_cast<int32_t>(seq.size()), 37.0, 128, count, e,
                     buf);
  EXPECT_EQ(count, 128);
  EXPECT_EQ(buf.size(), seq.size() * 128);
  EXPECT_TRUE(std::is_sorted(e.begin(), e.end()));
  double mfe = 0;
  std::string st;
  ASSERT_EQ(rnafold::fold1(0, 0, 0, seq, static_cast<int32_t>(seq.size()), 37.0, st, mfe), 1);
  EXPECT_EQ(e[0], mfe);
  EXPECT_EQ(buf.substr(0, seq.size()), st);
}

TEST(RnaFoldLibrary, SequencesAreReadAsRna) {
  // T is read as U and lower case as upper case; N never pairs.
  double e1 = 0, e2 = 0, e3 = 0;
  std::string s1, s2, s3;
  ASSERT_EQ(rnafold::fold1(0, 0, 0, "GGGGAAACCCC", 11, 37.0, s1, e1), 1);
  ASSERT_EQ(rnafold::fold1(0, 0, 0, "gggGaaaccCc", 11, 37.0, s2, e2), 1);
  EXPECT_EQ(s1, s2);
  EXPECT_EQ(e1, e2);
  ASSERT_EQ(rnafold::fold1(0, 0, 0, "GGGGTTTCCCC", 11, 37.0, s3, e3), 1);
  ASSERT_EQ(rnafold::fold1(0, 0, 0, "NNNNNNNNNNN", 11, 37.0, s3, e3), 1);
  EXPECT_EQ(s3, "...........");
  EXPECT_EQ(e3, 0.0);
}

TEST(RnaFoldLibrary, LengthCapFailsWithAReason) {
  const std::string seq(RnaFold::kMaxLength + 1, 'A');
  std::string st;
  double e = 0;
  EXPECT_EQ(rnafold::fold1(0, 0, 0, seq, static_cast<int32_t>(seq.size()), 37.0, st, e), 0);
  EXPECT_NE(rnafold::LastError().find("longer than 5000"), std::string::npos);
}

TEST(RnaFoldLibrary, RunKeepsItsFlagsUntilClosed) {
  std::string st;
  double e = 0;
  // G-U only sequence: with no G-U pairs it cannot fold.
  const std::string gu = "GGGGGAAAUUUUU";
  ASSERT_EQ(rnafold::fold1st(1, 0, 0, "GGGAAACCC", 9, 37.0, st, e), 1);
  ASSERT_EQ(rnafold::foldNext(gu, 13, 37.0, st, e), 1);
  EXPECT_EQ(st, std::string(13, '.'));
  ASSERT_EQ(rnafold::foldLast(gu, 13, 37.0, st, e), 1);
  EXPECT_EQ(st, std::string(13, '.'));
  EXPECT_EQ(rnafold::foldNext(gu, 13, 37.0, st, e), 0); // closed
}

} // namespace
