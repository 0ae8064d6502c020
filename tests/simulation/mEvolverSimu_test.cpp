// Control texts of the simulator and the reading of its output; the texts
// are also handed to the real paml-evolver on small trees.
#include "simulation/mEvolverSimu.h"

#include "likelihood/PamlRun.h"
#include "seqdata/CodSeqUtil.h"
#include "seqdata/mAACod.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

using namespace mEvolverSimu;

namespace {

std::vector<std::string> Lines(const std::string &s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  std::string l;
  while (std::getline(in, l)) out.push_back(l);
  return out;
}

std::string CodeAA(std::int16_t id) {
  CodSeqUtil::InitCodonTables();
  GenCodeData gc = tGenCode;
  std::string name;
  mAACod::SetGeneticCode(id, gc, name);
  return gc.AA;
}

SimRequest Small() {
  SimRequest r;
  r.lNumSet = 3;
  r.lNumSeq = 4;
  r.lSeqLen = 60;
  r.dTreeLen = -1;
  r.sTree = "((1:0.1,2:0.2):0.05,3:0.3,4:0.1);";
  r.uSeed = 4242;
  return r;
}

bool HaveEvolver() { return std::filesystem::exists(kEvolverPath); }

// evolver's code number and the stop codons of each NCBI table, by PAML's
// list of its codes and Biopython (tests/data/simulation/make_evolver_codes.py).
struct EvolverCode {
  int iNCBI = 0;
  int iEvolver = -1;
  std::vector<std::string> stops;
};

std::vector<EvolverCode> EvolverCodes() {
  std::vector<EvolverCode> out;
  std::ifstream in(std::string(ORVAK_TEST_DATA) + "/simulation/evolver_codes.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ls(line.substr(0, line.find('#')));
    EvolverCode c;
    ls >> c.iNCBI >> c.iEvolver;
    for (std::string w; ls >> w;) c.stops.push_back(w);
    out.push_back(c);
  }
  return out;
}

// The row of the code table that holds NCBI table t (0 when none does).
std::int16_t GenCodIDOf(int t) {
  for (std::int16_t id = 1; id <= mAACod::kNumGenCodes; ++id)
    if (mAACod::GetGenCodeDef(id).lNCBITable == t) return id;
  return 0;
}

// The codons (A C G U order) the code's amino-acid string marks as stops.
std::vector<std::string> StopsOf(const std::string &sCodonAA) {
  std::vector<std::string> out;
  const std::string b = "ACGU";
  for (std::size_t i = 0; i < 64 && i < sCodonAA.size(); ++i)
    if (sCodonAA[i] == '*') out.push_back({b[i / 16], b[(i / 4) % 4], b[i % 4]});
  return out;
}

} // namespace

TEST(EvolverControlText, NucleotideLinesFollowTheParameters) {
  SimRequest r = Small();
  r.iNucModel = 4; // HKY85
  r.dKappa = 8;
  r.dAlpha = 0.5;
  r.lNumCat = 4;
  r.dNucFreq = {0.1, 0.2, 0.3, 0.4};
  const auto L = Lines(MakeBaseCtlText(r));
  ASSERT_EQ(L.size(), 10u);
  EXPECT_EQ(L[0], "0");
  EXPECT_EQ(L[1], "4243"); // made odd
  EXPECT_EQ(L[2], "4 60 3");
  EXPECT_EQ(L[3], "-1");
  EXPECT_EQ(L[4], r.sTree);
  EXPECT_EQ(L[5], "4");
  EXPECT_EQ(L[6], "8");
  EXPECT_EQ(L[7], "0.5 4");
  EXPECT_EQ(L[8], "0.40000 0.20000 0.10000 0.30000"); // T C A G
  EXPECT_EQ(L[9], " T    C    A    G");
  EXPECT_EQ(MakeBaseCtlText(r).find('\r'), std::string::npos);
}

TEST(EvolverControlText, ModelsMapToTheSimulatorsNumbersAndRates) {
  struct Case {
    std::uint8_t model;
    const char *sModelLine, *sKappaLine, *sFreqLine;
  } cases[] = {
      {0, "0", "1", "0.25000 0.25000 0.25000 0.25000"}, // JC69: no kappa, equal frequencies
      {1, "1", "4", "0.25000 0.25000 0.25000 0.25000"}, // K80: equal frequencies
      {2, "2", "1", "0.40000 0.20000 0.10000 0.30000"}, // F81
      {3, "3", "4", "0.40000 0.20000 0.10000 0.30000"}, // F84
      {5, "6", "4 4", "0.40000 0.20000 0.10000 0.30000"}, // TN93: two kappas
      {6, "7", "1 0.25 0.25 0.25 0.25", "0.40000 0.20000 0.10000 0.30000"}, // GTR: REV rates
  };
  for (const Case &c : cases) {
    SimRequest r = Small();
    r.iNucModel = c.model;
    r.dKappa = 4;
    r.dNucFreq = {0.1, 0.2, 0.3, 0.4};
    const auto L = Lines(MakeBaseCtlText(r));
    EXPECT_EQ(L[5], c.sModelLine) << int(c.model);
    EXPECT_EQ(L[6], c.sKappaLine) << int(c.model);
    EXPECT_EQ(L[8], c.sFreqLine) << int(c.model);
  }
}

TEST(EvolverControlText, CodonTextUsesPamlOrderAndTheGeneticCode) {
  SimRequest r = Small();
  r.lSeqLen = 100; // 33 codons
  r.dOmega = 0.3;
  r.dKappa = 2.5;
  r.sCodonAA = CodeAA(1);
  r.lNCBITable = 1;
  for (std::size_t i = 0; i < 64; ++i) r.dCodFreq[i] = 1.0 / 64;
  r.dCodFreq[0] = 2.0 / 64; // AAA
  r.dCodFreq[63] = 0.5 / 64; // UUU
  std::string sErr;
  const std::string s = MakeCodonCtlText(r, sErr);
  const auto L = Lines(s);
  ASSERT_EQ(L.size(), 27u) << s;
  EXPECT_EQ(L[2], "4 33 3");
  EXPECT_EQ(L[3], "");
  EXPECT_EQ(L[5], r.sTree);
  EXPECT_EQ(L[7], "0.3");
  EXPECT_EQ(L[8], "2.5");
  EXPECT_EQ(L[26], "0"); // universal code
  std::vector<double> v;
  for (int k = 9; k < 25; ++k) {
    ASSERT_EQ(L[static_cast<std::size_t>(k)].size(), 44u);
    for (int j = 0; j < 4; ++j) v.push_back(std::stod(L[static_cast<std::size_t>(k)].substr(11 * j, 11)));
  }
  // Sense codons share 61 parts + 1 + (-0.5): AAA at position 42, UUU first,
  // the stops UAA (8), UAG (10) and UGA (14) zero.
  const double unit = 1.0 / (61 + 1 - 0.5);
  EXPECT_NEAR(v[42], 2 * unit, 1e-8);
  EXPECT_NEAR(v[0], 0.5 * unit, 1e-8);
  EXPECT_NEAR(v[1], unit, 1e-8);
  EXPECT_EQ(v[10], 0);
  EXPECT_EQ(v[11], 0);
  EXPECT_EQ(v[14], 0);
  double sum = 0;
  for (double x : v) sum += x;
  EXPECT_NEAR(sum, 1, 1e-6);
}

TEST(EvolverControlText, GeneticCodesMapOrAreRefused) {
  EXPECT_EQ(EvolverGeneticCode(1), 0);
  EXPECT_EQ(EvolverGeneticCode(2), 1);
  EXPECT_EQ(EvolverGeneticCode(9), 6);
  EXPECT_EQ(EvolverGeneticCode(11), 0);
  EXPECT_EQ(EvolverGeneticCode(15), 10);
  EXPECT_EQ(EvolverGeneticCode(14), -1);
  SimRequest r = Small();
  r.sCodonAA = CodeAA(12); // flatworm mt, NCBI 14
  r.lNCBITable = 14;
  r.dCodFreq.fill(1.0 / 64);
  std::string sErr;
  EXPECT_EQ(MakeCodonCtlText(r, sErr), "");
  EXPECT_NE(sErr.find("NCBI table 14"), std::string::npos);
}

TEST(EvolverControlText, AminoAcidTextFormatsAlphaAndCutsTheTree) {
  SimRequest r = Small();
  r.sTree = "((1:0.1,2:0.2):0.05,3:0.3,4:0.1); note";
  r.iAAModel = 2;
  r.dAAFreq.fill(0.05);
  struct Case {
    double alpha;
    const char *sLine;
  } cases[] = {{0.5, "0.50 4"}, {12.5, "12.5 4"}, {0.05, "0.05 4"}};
  for (const Case &c : cases) {
    r.dAlpha = c.alpha;
    const std::string s = MakeAACtlText(r, "aa.dat");
    const auto L = Lines(s);
    ASSERT_EQ(L.size(), 14u);
    EXPECT_EQ(L[5], "((1:0.1,2:0.2):0.05,3:0.3,4:0.1);");
    EXPECT_EQ(L[7], c.sLine);
    EXPECT_EQ(L[8], "2 aa.dat");
    std::string sTen;
    for (int k = 0; k < 10; ++k) sTen += " 0.0500";
    EXPECT_EQ(L[10], sTen);
    EXPECT_EQ(L[11], sTen);
    EXPECT_EQ(L[13], " L K M F P S T W Y V");
    EXPECT_NE(s.back(), '\n');
  }
  r.iAAModel = 1;
  EXPECT_EQ(Lines(MakeAACtlText(r, "aa.dat"))[8], "1");
}

TEST(EvolverOutput, ReadsSetsInTipOrderWithU) {
  const std::string mc = "\n\n2 5\n\nS2          ACGTT\nS1          TT TTA\n\n\n2 5\n\nS1  AAAAA\nS2  CCCCT\n";
  std::string out, err;
  ASSERT_TRUE(ReadMcPaml(mc, 2, 2, 5, true, out, err)) << err;
  EXPECT_EQ(out, "UUUUA\nACGUU\nAAAAA\nCCCCU\n");
  ASSERT_TRUE(ReadMcPaml(mc, 2, 2, 5, false, out, err));
  EXPECT_EQ(out.substr(0, 6), "TTTTA\n");
  EXPECT_FALSE(ReadMcPaml(mc, 3, 2, 5, true, out, err));
  EXPECT_NE(err.find("2 data sets where 3"), std::string::npos);
  EXPECT_FALSE(ReadMcPaml(mc, 2, 2, 6, true, out, err));
  EXPECT_FALSE(ReadMcPaml("S3 AAAAA\n", 1, 2, 5, true, out, err));
}

TEST(EvolverOutput, AFailedRunReportsItsReason) {
  SimRequest r = Small();
  std::string out, err;
  auto fake = [](const ProcessRunner::Request &) {
    ProcessRunner::Result res;
    res.outcome = ProcessRunner::Outcome::Exited;
    res.iExitCode = 255;
    res.sOutput = "error: freq for stop codon\n";
    return res;
  };
  EXPECT_FALSE(SimulateBaseSets(r, out, err, fake));
  EXPECT_NE(err.find("exit code 255"), std::string::npos);
  EXPECT_NE(err.find("stop codon"), std::string::npos);
}

// Nucleotide and amino-acid runs evolver would stop on (gamma rates in 2 or
// more categories over more than 1000000 sites) never start it.
TEST(EvolverRun, GammaRatesOverAMillionSitesNeverStartTheSimulator) {
  SimRequest r = Small();
  r.lNumSet = 1;
  r.lSeqLen = kMaxDiscreteGammaSites + 1;
  bool bRan = false;
  auto fake = [&bRan](const ProcessRunner::Request &) {
    bRan = true;
    return ProcessRunner::Result{};
  };
  for (auto run : {&SimulateBaseSets, &SimulateAASets}) {
    std::string out, err;
    EXPECT_FALSE(run(r, out, err, fake));
    EXPECT_EQ(err.substr(0, 76), "PAML's evolver simulates at most 1000000 sites per data set with gamma rates");
  }
  EXPECT_FALSE(bRan);
}

// ---- The real simulator ------------------------------------------------

TEST(EvolverRun, NucleotideSetsEndToEnd) {
  if (!HaveEvolver()) GTEST_SKIP() << "paml-evolver is not installed";
  for (std::uint8_t model = 0; model <= 6; ++model) {
    SimRequest r = Small();
    r.iNucModel = model;
    std::string out, err;
    ASSERT_TRUE(SimulateBaseSets(r, out, err)) << int(model) << ": " << err;
    const auto L = Lines(out);
    ASSERT_EQ(L.size(), 12u);
    for (const auto &s : L) {
      EXPECT_EQ(s.size(), 60u);
      EXPECT_EQ(s.find_first_not_of("ACGU"), std::string::npos) << s;
    }
  }
}

TEST(EvolverRun, SameSeedSameData) {
  if (!HaveEvolver()) GTEST_SKIP() << "paml-evolver is not installed";
  SimRequest r = Small();
  std::string a, b, c, err;
  ASSERT_TRUE(SimulateBaseSets(r, a, err)) << err;
  ASSERT_TRUE(SimulateBaseSets(r, b, err)) << err;
  r.uSeed += 2;
  ASSERT_TRUE(SimulateBaseSets(r, c, err)) << err;
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST(EvolverRun, CodonSetsHaveNoStopCodonOfTheirCode) {
  if (!HaveEvolver()) GTEST_SKIP() << "paml-evolver is not installed";
  for (std::int16_t id : {1, 2, 9}) { // NCBI 1, 2, 11
    SimRequest r = Small();
    r.lSeqLen = 600;
    r.lNumSet = 2;
    r.dTreeLen = 3;
    r.sCodonAA = CodeAA(id);
    r.lNCBITable = mAACod::GetGenCodeDef(id).lNCBITable;
    r.dCodFreq.fill(1.0 / 64); // stops included: they must be dropped
    std::string out, err;
    ASSERT_TRUE(SimulateCodonSets(r, out, err)) << id << ": " << err;
    const auto L = Lines(out);
    ASSERT_EQ(L.size(), 8u);
    for (const auto &s : L) {
      ASSERT_EQ(s.size(), 600u);
      for (std::size_t i = 0; i < s.size(); i += 3) {
        const int idx = 16 * std::string("ACGU").find(s[i]) + 4 * std::string("ACGU").find(s[i + 1]) +
                        static_cast<int>(std::string("ACGU").find(s[i + 2]));
        ASSERT_NE(r.sCodonAA[static_cast<std::size_t>(idx)], '*') << s.substr(i, 3) << " code " << id;
      }
    }
  }
}

// Every NCBI table gets the number PAML gives its code, or is refused when
// PAML has none; the number is the last line of the control text, and the
// stops of the code (Biopython's) get no frequency.
TEST(EvolverControlText, EveryTableGetsPamlsNumberForItsCode) {
  const auto codes = EvolverCodes();
  ASSERT_GE(codes.size(), 25u);
  int nMapped = 0;
  for (const EvolverCode &c : codes) {
    EXPECT_EQ(EvolverGeneticCode(c.iNCBI), c.iEvolver) << "NCBI " << c.iNCBI;
    const std::int16_t id = GenCodIDOf(c.iNCBI);
    if (id == 0) continue;
    SimRequest r = Small();
    r.sCodonAA = CodeAA(id);
    r.lNCBITable = c.iNCBI;
    r.dCodFreq.fill(1.0 / 64);
    std::string sErr;
    const auto L = Lines(MakeCodonCtlText(r, sErr));
    if (c.iEvolver < 0) {
      EXPECT_TRUE(L.empty()) << "NCBI " << c.iNCBI;
      EXPECT_NE(sErr.find("NCBI table " + std::to_string(c.iNCBI)), std::string::npos);
      continue;
    }
    ++nMapped;
    // (Tables 27, 28 and 31, whose stops also read as sense codons, are
    // among the refused ones.)
    EXPECT_EQ(StopsOf(r.sCodonAA), c.stops) << "NCBI " << c.iNCBI;
    ASSERT_EQ(L.size(), 27u) << sErr;
    EXPECT_EQ(L[26], std::to_string(c.iEvolver)) << "NCBI " << c.iNCBI;
    // Rows of four codons in TCAG order: T = 0, C = 1, A = 2, G = 3.
    const std::string tcag = "UCAG";
    for (const std::string &stop : c.stops) {
      const std::size_t k = 16 * tcag.find(stop[0]) + 4 * tcag.find(stop[1]) + tcag.find(stop[2]);
      EXPECT_EQ(std::stod(L[9 + k / 4].substr(11 * (k % 4), 11)), 0.0) << stop << " NCBI " << c.iNCBI;
    }
  }
  EXPECT_EQ(nMapped, 12); // NCBI 1-6, 9-13 and 15
}

// Simulated under each code evolver has: no stop codon of that code
// (Biopython's) in the sequences; every sense codon may come.
TEST(EvolverRun, CodonSetsUnderEveryCodeHaveNoStopOfThatCode) {
  if (!HaveEvolver()) GTEST_SKIP() << "paml-evolver is not installed";
  for (const EvolverCode &c : EvolverCodes()) {
    if (c.iEvolver < 0) continue;
    SimRequest r = Small();
    r.lSeqLen = 900;
    r.lNumSet = 1;
    r.dTreeLen = 4;
    r.sCodonAA = CodeAA(GenCodIDOf(c.iNCBI));
    r.lNCBITable = c.iNCBI;
    r.dCodFreq.fill(1.0 / 64);
    std::string out, err;
    ASSERT_TRUE(SimulateCodonSets(r, out, err)) << "NCBI " << c.iNCBI << ": " << err;
    std::set<std::string> seen;
    for (const auto &s : Lines(out)) {
      ASSERT_EQ(s.size(), 900u);
      for (std::size_t i = 0; i < s.size(); i += 3) seen.insert(s.substr(i, 3));
    }
    for (const std::string &stop : c.stops) EXPECT_EQ(seen.count(stop), 0u) << stop << " NCBI " << c.iNCBI;
    EXPECT_GT(seen.size(), 40u) << "NCBI " << c.iNCBI;
  }
}

TEST(EvolverRun, AminoAcidSetsEndToEnd) {
  if (!HaveEvolver()) GTEST_SKIP() << "paml-evolver is not installed";
  for (std::uint8_t model : {0, 1, 2}) {
    SimRequest r = Small();
    r.iAAModel = model;
    r.iMatrix = 1; // WAG
    r.dAAFreq.fill(0.05);
    std::string out, err;
    ASSERT_TRUE(SimulateAASets(r, out, err)) << int(model) << ": " << err;
    const auto L = Lines(out);
    ASSERT_EQ(L.size(), 12u);
    for (const auto &s : L) EXPECT_EQ(s.find_first_not_of("ARNDCQEGHILKMFPSTWYV"), std::string::npos) << s;
  }
}

// Parameters come back: baseml, fitting HKY85 on the true topology, finds
// the kappa and tree length the sites were simulated with, within four of
// its standard errors (the tree length's error taken as the root of the
// summed squared errors of the branches).
TEST(EvolverRun, BasemlRecoversKappaAndTreeLength) {
  if (!HaveEvolver() || PamlRun::FindPamlProgram("baseml").empty()) GTEST_SKIP() << "PAML is not installed";
  SimRequest r;
  r.lNumSet = 1;
  r.lNumSeq = 6;
  r.lSeqLen = 100000;
  r.dTreeLen = -1;
  r.sTree = "((1:0.1,2:0.2):0.05,(3:0.15,4:0.1):0.08,(5:0.2,6:0.05):0.1);";
  const double dTrueLen = 1.03;
  r.iNucModel = 4;
  r.dKappa = 4;
  r.dAlpha = 0;
  r.lNumCat = 0;
  r.dNucFreq = {0.3, 0.2, 0.2, 0.3};
  r.uSeed = 20261215;
  std::string out, err;
  ASSERT_TRUE(SimulateBaseSets(r, out, err)) << err;
  auto seqs = Lines(out);
  ASSERT_EQ(seqs.size(), 6u);
  std::vector<std::string> names;
  for (int i = 1; i <= 6; ++i) names.push_back("S" + std::to_string(i));

  PamlRun::Baseml::Control ctl;
  ctl.model = 4;
  ctl.getSE = 1;
  ctl.method = 0;
  PamlRun::Request req;
  req.sProgram = "baseml";
  req.sControlText = PamlRun::Baseml::ControlText(ctl);
  req.inputs = {{ctl.seqfile, PamlRun::Baseml::SequentialText(seqs, names)},
                {ctl.treefile, PamlRun::Baseml::TreeFileText(6, {"((S1,S2),(S3,S4),(S5,S6));"})}};
  req.required = {ctl.outfile};
  const PamlRun::Result res = PamlRun::Run(req);
  ASSERT_TRUE(res.bOk) << res.sError;
  const auto L = PamlRun::Lines(res.File(ctl.outfile));
  std::vector<double> est, se;
  double dLen = 0;
  for (std::size_t i = 0; i + 1 < L.size(); ++i) {
    if (L[i].rfind("lnL(", 0) == 0 && i + 2 < L.size()) {
      std::istringstream v(L[i + 2]);
      for (double x; v >> x;) est.push_back(x);
    }
    if (L[i].rfind("SEs for parameters:", 0) == 0) {
      std::istringstream v(L[i + 1]);
      for (double x; v >> x;) se.push_back(x);
    }
    if (L[i].rfind("tree length =", 0) == 0) dLen = std::stod(L[i].substr(13));
  }
  ASSERT_EQ(est.size(), 10u);
  ASSERT_EQ(se.size(), 10u);
  double seLen2 = 0;
  for (std::size_t b = 0; b < 9; ++b) seLen2 += se[b] * se[b];
  EXPECT_NEAR(est[9], r.dKappa, 4 * se[9]);
  EXPECT_NEAR(dLen, dTrueLen, 4 * std::sqrt(seLen2));
  EXPECT_LT(se[9], 0.1); // enough sites for the check to mean something
}
