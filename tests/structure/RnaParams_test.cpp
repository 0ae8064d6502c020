// The parameter file reader, the temperature rule and a few energies worked
// by hand from the published tables; the Watson-Crick stacks against
// RNAhybrid's duplex energies.
#include "structure/RnaEnergy.h"
#include "structure/RnaParams.h"
#include "structure/rnafold.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using RnaParams::ParamSet;

TEST(RnaParamFile, ShippedFileIsTheBuiltInSet) {
  std::ifstream f(std::string(ORVAK_TEST_DATA) + "/../../data/structure/rna_turner2004.par");
  std::stringstream ss;
  ss << f.rdbuf();
  EXPECT_EQ(ss.str(), std::string(RnaParams::Turner2004Text()));
  const ParamSet &s = RnaParams::Turner2004();
  // Both readings of a stack hold its value: 5'CU3'/3'GA5' = 5'AG3'/3'UC5'
  // (rna.stack: -2.1, enthalpy -10.5).
  EXPECT_EQ(s.stack[1][5].dG, -210);
  EXPECT_EQ(s.stack[5][1].dG, -210);
  EXPECT_EQ(s.stack[5][1].dH, -1050);
  // rna.miscloop: terminal AU 0.5 (3.7), multibranch 9.3, 0, -0.6 (30.0, 0,
  // -2.2).
  EXPECT_EQ(s.misc[RnaParams::kTerminalAU].dG, 50);
  EXPECT_EQ(s.misc[RnaParams::kTerminalAU].dH, 370);
  EXPECT_EQ(s.misc[RnaParams::kMultiClosing].dG, 930);
  EXPECT_EQ(s.misc[RnaParams::kMultiClosing].dH, 3000);
  EXPECT_EQ(s.misc[RnaParams::kMultiUnpaired].dG, 0);
  EXPECT_EQ(s.misc[RnaParams::kMultiHelix].dG, -60);
  EXPECT_EQ(s.misc[RnaParams::kMultiHelix].dH, -220);
  // Every entry of the shipped file has an enthalpy.
  for (int a = 1; a < RnaParams::kNumPair; ++a)
    for (int b = 1; b < RnaParams::kNumPair; ++b)
      EXPECT_TRUE(s.stack[a][b].bSet && s.stack[a][b].bHasDH) << a << " " << b;
  for (int k = 0; k < RnaParams::kNumMisc; ++k)
    EXPECT_TRUE(s.misc[k].bSet && s.misc[k].bHasDH) << k;
  EXPECT_EQ(s.special.size(), 22u); // 2 triloops, 16 tetraloops, 4 hexaloops
  for (const auto &[loop, t] : s.special)
    EXPECT_TRUE(t.bHasDH) << loop;
}

TEST(RnaParamFile, EveryBadLineIsNamed) {
  struct Case {
    const char *text;
    const char *why;
  };
  const Case kCases[] = {
      {"AA/UU -93 -682", "line 1: an entry before the first [section]"},
      {"[stacks]", "line 1: unknown section [stacks]"},
      {"[stack]\nAA/UU -93", "line 2: expected a key, a free energy and an enthalpy (or -)"},
      {"[stack]\nAA/UU -9.3 -682", "line 2: the free energy \"-9.3\" is not a whole number"},
      {"[stack]\nAA/UU -93 x", "line 2: the enthalpy \"x\" is neither a whole number"},
      {"[stack]\nAA/UC -93 -", "line 2: \"AA/UC\" is not a stack"},
      {"[dangle3]\nCG/N -10 0", "line 2: \"CG/N\" is not a pair and a base"},
      {"[hairpin]\n2 500 0", "line 2: loop size \"2\" is not a whole number from 3 to 30"},
      {"[bulge]\n31 500 0", "line 2: loop size \"31\""},
      {"[interior]\n3 500 0", "line 2: loop size \"3\" is not a whole number from 4 to 30 (1x1 and 1x2"},
      {"[tstackh]\nAA/CA -30 -20", "line 2: \"AA/CA\" is not a pair and its mismatch"},
      {"[tstacki]\nAN/UA -30 -20", "line 2: \"AN/UA\" is not a pair and its mismatch"},
      {"[int11]\nCAG/GAA 90 0", "line 2: \"CAG/GAA\" is not a 1x1 loop"},
      {"[int21]\nCAG/GAC 90 0", "line 2: \"CAG/GAC\" is not a 1x2 loop"},
      {"[int22]\nCAGG/GAUA 90 0", "line 2: \"CAGG/GAUA\" is not a 2x2 loop"},
      {"[special_hairpin]\nCAAAAG 300 0\nCAAAAAG 300 0", "line 3: \"CAAAAAG\" is not a closing pair with a loop"},
      {"[special_hairpin]\nCAACA 300 0", "line 2: \"CAACA\" is not a closing pair"},
      {"[misc]\nmulti_closin 340 0", "line 2: unknown entry \"multi_closin\""},
      {"[misc]\ninterior_AU_closure 70 0", "line 2: \"interior_AU_closure\" is no longer an entry"},
      {"[misc] x", "line 1: a section header stands alone"},
      {"[misc]\nninio 10000 0", "line 2: the free energy \"10000\" is not a whole number from -9999 to 9999"},
      {"[misc]\nninio 60 -10000", "line 2: the enthalpy \"-10000\" is neither"},
  };
  for (const Case &c : kCases) {
    ParamSet s = RnaParams::Turner2004();
    std::string err;
    EXPECT_FALSE(RnaParams::ReadParamText(c.text, s, err)) << c.text;
    EXPECT_EQ(err.rfind(c.why, 0), 0u) << c.text << " -> " << err;
    EXPECT_EQ(s.stack[5][5].dG, RnaParams::Turner2004().stack[5][5].dG); // unchanged on failure
    EXPECT_EQ(s.special.count("CAAAAG"), 0u);
  }
  ParamSet s = RnaParams::Turner2004();
  std::string err;
  EXPECT_TRUE(RnaParams::ReadParamText("[misc]\nninio 9999 -9999", s, err)) << err; // the ends of the range
}

TEST(RnaParamFile, UserEntriesOverrideAndCommentsAreSkipped) {
  ParamSet s = RnaParams::Turner2004();
  std::string err;
  ASSERT_TRUE(RnaParams::ReadParamText("# mine\r\n[misc]  # tail\r\nninio 50 0\r\n\r\n[stack]\nGC/CG -300 -", s, err))
      << err;
  EXPECT_EQ(s.misc[RnaParams::kNinio].dG, 50);
  EXPECT_EQ(s.stack[2][2].dG, -300);
  EXPECT_FALSE(s.stack[2][2].bHasDH);
  EXPECT_EQ(s.misc[RnaParams::kTerminalAU].dG, 50); // untouched entries keep the shipped value
}

TEST(RnaParamFile, LoopsReadFromTheirOtherPairAreSetToo) {
  // The 1x1 loop CAG/GCC read from its inner pair is CCG/GAC; the 2x2 loop
  // CAGG/GAUC is CUAG/GGAC.
  ParamSet s = RnaParams::Turner2004();
  std::string err;
  ASSERT_TRUE(RnaParams::ReadParamText("[int11]\nCAG/GCC 777 -\n[int22]\nCAGG/GAUC 555 -\n[int21]\nCAG/GAUC 333 -\n",
                                       s, err))
      << err;
  const int CG = 1, A = 1, C = 2, G = 3, U = 4;
  EXPECT_EQ(s.int11[CG][CG][A][C].dG, 777);  // outer C-G, inner G-C read from inside (C-G)
  EXPECT_EQ(s.int11[CG][CG][C][A].dG, 777);  // read from the inner pair
  EXPECT_EQ(s.int22[CG][CG][A][G][A][U].dG, 555);
  EXPECT_EQ(s.int22[CG][CG][U][A][G][A].dG, 555);
  EXPECT_EQ(s.int21[CG][CG][A][A][U].dG, 333); // 1x2 loops have no turned twin
  EXPECT_NE(s.int21[CG][CG][U][A][A].dG, 333);
  EXPECT_EQ(s.int22[CG][CG][G][G][G][G].dG, RnaParams::Turner2004().int22[CG][CG][G][G][G][G].dG);
}

TEST(RnaParamFile, TemperatureFollowsEnthalpyAndEntropy) {
  const auto P60 = RnaParams::MakeEnergySet(RnaParams::Turner2004(), 60.0);
  // GC/CG: dG37 -3.4, dH -14.9: dG(60) = dH - (dH - dG37) * 333.15 / 310.15.
  EXPECT_EQ(P60->stack[2][2], static_cast<int32_t>(std::lround(-1490 - (-1490 + 340) * 333.15 / 310.15)));
  // Hairpin of 4: 5.6 with dH 4.8: 480 + 80 * 333.15 / 310.15 = 565.9 -> 566.
  EXPECT_EQ(P60->hairpin[4], 566);
  // A G-U stack follows its own enthalpy now: 5'GU3'/3'UG5' +1.3, dH -14.6.
  EXPECT_EQ(P60->stack[3][3], static_cast<int32_t>(std::lround(-1460 - (-1460 - 130) * 333.15 / 310.15)));
  // A 3' dangle at 60 C (A on C-G: -1.7, dH -9.0): -1.16.
  EXPECT_EQ(P60->dangle3[1][1], static_cast<int32_t>(std::lround(-900 - (-900 + 170) * 333.15 / 310.15)));
  EXPECT_EQ(P60->dangle3[1][1], -116);
}

// A typed folding temperature is one number from 0 to 100 degrees Celsius,
// taken exactly, or refused in words naming the range and what was typed;
// never wrapped, cut to its first digits or read as 0.
TEST(FoldingTemperature, TypedTextIsTakenExactlyOrRefusedInWords) {
  const std::string digits(10000, '7');
  const std::string sRange = "The folding temperature (degrees Celsius) must be a number from 0 to 100; ";
  struct Case {
    std::string sText;
    double dTaken; // NaN: refused
    std::string sWhy;
  } cases[] = {
      {"37", 37, ""},
      {" 42.5 ", 42.5, ""},
      {"0", 0, ""},
      {"3.5", 3.5, ""},
      {"100", 100, ""},
      {"1e1", 10, ""},
      {"", NAN, "Temperature should be numeric. " + sRange + "Nothing was typed."},
      {"abc", NAN, "Temperature should be numeric. " + sRange + "\"abc\" is not."},
      {"42.5abc", NAN, "Temperature should be numeric. " + sRange + "\"42.5abc\" is not."},
      {"-1", NAN, sRange + "\"-1\" is not."},
      {"100.001", NAN, sRange + "\"100.001\" is not."},
      {"1e9", NAN, sRange + "\"1e9\" is not."},
      {"32768", NAN, sRange + "\"32768\" is not."},
      {"99999999999", NAN, sRange + "\"99999999999\" is not."},
      {"1e308", NAN, sRange + "\"1e308\" is not."},
      {digits, NAN, sRange + "\"" + digits.substr(0, 40) + "...\" is not."},
      {"1e", NAN, sRange + "\"1e\" is not."},
  };
  for (const Case &c : cases) {
    double t = -999;
    const std::string why = RnaParams::ReadTempC(c.sText, t);
    EXPECT_EQ(why, c.sWhy) << c.sText.substr(0, 20);
    if (std::isnan(c.dTaken))
      EXPECT_EQ(t, -999) << c.sText.substr(0, 20);
    else
      EXPECT_EQ(t, c.dTaken) << c.sText;
  }
}

// A temperature outside the model's range never becomes tables nor an
// energy: every folding entry says why in words; one inside folds.
TEST(FoldingTemperature, FoldingRefusesATemperatureOutsideTheModel) {
  const std::string seq = "GGGGAAAACCCC";
  for (double t : {-0.5, 100.5, 1e9, 99999999999.0, 1e308, -1e308, double(NAN)}) {
    std::string st = "unchanged";
    double e = 12345;
    EXPECT_EQ(rnafold::fold1(0, 0, 1, seq, 12, t, st, e), 0) << t;
    EXPECT_EQ(st, "unchanged");
    EXPECT_EQ(e, 12345);
    EXPECT_EQ(rnafold::LastError().rfind("the folding temperature ", 0), 0u) << rnafold::LastError();
    EXPECT_NE(rnafold::LastError().find(" is outside 0 to 100 degrees Celsius"), std::string::npos);
    EXPECT_EQ(rnafold::EnergyOfStruct(seq, t, "((((....))))", e), 0);
    EXPECT_EQ(e, 12345);
    std::vector<double> d;
    EXPECT_EQ(rnafold::getDistMatCol(0, 0, 1, seq + seq, 2, {12, 12}, t, d), 0);
    EXPECT_THROW(RnaParams::MakeEnergySet(RnaParams::Turner2004(), t), std::exception);
  }
  // Both ends of the range fold: the hairpin holds at 0 degrees and melts
  // at 100.
  std::string st;
  double e = 12345;
  EXPECT_EQ(rnafold::fold1(0, 0, 1, seq, 12, 0.0, st, e), 1);
  EXPECT_LT(e, 0);
  EXPECT_EQ(rnafold::fold1(0, 0, 1, seq, 12, 100.0, st, e), 1);
  EXPECT_EQ(st, "............");
}

TEST(RnaEnergyWorked, HandComputedStructures) {
  struct Case {
    const char *seq, *st;
    double kcal;
  };
  // GGGGAAAACCCC: three GG/CC stacks (-3.3 each), hairpin of 4 (5.6) with
  // the G-C pair's mismatch A...A (tstackh GA/CA -1.1).
  // GGGAAAUCC: GG/CC -3.3, GG/CU -1.5, a hairpin of 3 (5.4) closed by G-U
  // (terminal 0.5).
  // AGGGAAACCCA: two GG/CC stacks, a hairpin of 3, and the outer end's
  // dangles: 5' A on G (-0.2), 3' A on C (-1.7).
  // GGAGGAAACCCC: a bulge of one (3.8 plus the stack across it, -3.3), two
  // GG/CC stacks and a hairpin of 3.
  // GGUUGGAAACCUUCC: the 2x2 loop 5'GUUG3'/3'CUUC5' (-0.6), two stacks and
  // a hairpin of 3.
  // GA(GGGAAACCC)A(GGGAAACCC)AC: a multiloop closed by G-C: 9.3 - 0.6 per
  // helix (three), the closing pair's inner dangles (3' A on G -1.1, 5' A on
  // C -0.5), each branch's dangles (5' A on G -0.2, 3' A on C -1.7), two
  // arms of -3.3 - 3.3 + 5.4. The last case is not as long as its sequence
  // and is refused.
  const Case kCases[] = {
      {"GGGGAAAACCCC", "((((....))))", -9.9 + 5.6 - 1.1},
      {"GGGAAAUCC", "(((...)))", -3.3 - 1.5 + 5.4 + 0.5},
      {"AGGGAAACCCA", ".(((...))).", -3.3 - 3.3 + 5.4 - 0.2 - 1.7},
      {"GGAGGAAACCCC", "((.((...))))", 5.4 - 3.3 + 3.8 - 3.3 - 3.3},
      {"GGUUGGAAACCUUCC", "((..((...))..))", -3.3 - 0.6 - 3.3 + 5.4},
      {"GAGGGAAACCCAGGGAAACCCAC", "(.(((...))).(((...))).)",
       9.3 - 3 * 0.6 - 1.1 - 0.5 - 0.2 - 1.7 - 0.2 - 1.7 + 2 * (-3.3 - 3.3 + 5.4)},
      {"GGGAGAAACCC", "(((.(...))))", 0}, // not as long as its sequence: refused
  };
  for (const Case &c : kCases) {
    double e = 0;
    const int ok = rnafold::EnergyOfStruct(c.seq, 37.0, c.st, e);
    if (std::string(c.st).size() != std::string(c.seq).size()) {
      EXPECT_EQ(ok, 0) << c.seq;
      continue;
    }
    ASSERT_EQ(ok, 1) << c.seq << " " << rnafold::LastError();
    EXPECT_NEAR(e, c.kcal, 1e-9) << c.seq << " " << c.st;
  }
}

TEST(RnaEnergyWorked, RefusedStructuresSayWhy) {
  double e = 0;
  EXPECT_EQ(rnafold::EnergyOfStruct("GGGAAACCC", 37.0, "((....)))", e), 0);
  EXPECT_NE(rnafold::LastError().find("unbalanced"), std::string::npos);
  EXPECT_EQ(rnafold::EnergyOfStruct("GAGAAACCC", 37.0, "(((...)))", e), 0);
  EXPECT_NE(rnafold::LastError().find("cannot pair"), std::string::npos);
  EXPECT_EQ(rnafold::EnergyOfStruct("GGGAACCCC", 37.0, ".((..))..", e), 0);
  EXPECT_NE(rnafold::LastError().find("fewer than 3"), std::string::npos);
}

TEST(RnaEnergyWorked, WatsonCrickStacksAgreeWithRNAhybrid) {
  // RNAhybrid keeps the Turner 1999 stacks to one decimal; the 2004 values
  // round to exactly those, so each duplex sum must match.
  std::ifstream f(std::string(ORVAK_TEST_DATA) + "/structure/rnahybrid_duplexes.txt");
  ASSERT_TRUE(f);
  const auto P = RnaParams::MakeEnergySet(RnaParams::Turner2004(), 37.0);
  std::string line;
  int n = 0;
  while (std::getline(f, line)) {
    if (line.empty() || line[0] == '#')
      continue;
    std::istringstream in(line);
    std::string t, q;
    double want = 0;
    in >> t >> q >> want;
    double sum = 0;
    for (size_t k = 0; k + 1 < t.size(); ++k) {
      const int t1 = RnaParams::PairType(RnaParams::BaseCode(t[k]), RnaParams::BaseCode(q[q.size() - 1 - k]));
      const int t2 = RnaParams::PairType(RnaParams::BaseCode(q[q.size() - 2 - k]), RnaParams::BaseCode(t[k + 1]));
      sum += std::round(P->stack[t1][t2] / 10.0) / 10.0;
    }
    EXPECT_NEAR(sum, want, 1e-9) << t;
    ++n;
  }
  EXPECT_EQ(n, 8);
}

} // namespace
