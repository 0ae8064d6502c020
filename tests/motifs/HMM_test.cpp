// Viterbi and forward against a numpy reproduction (the apply window's
// default model and a two-state casino), equilibrium frequencies, long
// sequences without underflow, and supervised training.
#include "motifs/HMM.h"

#include "util/StrUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

namespace {

const std::string kData = std::string(ORVAK_TEST_DATA) + "/motifs/";

const HMM::Matrix kT = {{0.8, 0, 0.2}, {0.5, 0.2, 0.3}, {0.6, 0.2, 0.2}};
const HMM::Matrix kE = {{0, 0.1, 0.9}, {0.7, 0.2, 0.1}, {0.3, 0.4, 0.3}};
const HMM::Matrix kCasinoT = {{0.95, 0.05}, {0.1, 0.9}};
const HMM::Matrix kCasinoE = {{1 / 6.0, 1 / 6.0, 1 / 6.0, 1 / 6.0, 1 / 6.0, 1 / 6.0}, {.1, .1, .1, .1, .1, .5}};

std::map<std::string, std::string> Fixture() {
  std::map<std::string, std::string> m;
  std::ifstream f(kData + "hmm_numpy.txt");
  std::string a, b, c, v;
  std::string line;
  while (std::getline(f, line)) {
    std::istringstream is(line);
    is >> a >> b;
    if (b == "obs" || b == "pi") {
      std::getline(is, v);
      m[a + " " + b] = v.substr(1);
    } else {
      is >> c >> v;
      m[a + " " + b + " " + c] = v;
    }
  }
  return m;
}

std::vector<std::uint8_t> Code(const std::string &s, const std::string &alphabet) {
  std::vector<std::uint8_t> x;
  for (char c : s)
    x.push_back(static_cast<std::uint8_t>(alphabet.find(c)));
  return x;
}

std::vector<double> Init(const HMM::Matrix &T, const HMM::Matrix &E, std::uint8_t x0, bool bEquilibrium) {
  const std::int32_t n = static_cast<std::int32_t>(T.size());
  const auto pi = Markov::StationaryFreq(T, n);
  std::vector<double> init(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i)
    init[i] = bEquilibrium ? E[i][x0] * pi[i] : E[i][x0] / n;
  return init;
}

std::string Decode(const HMM::Matrix &T, const HMM::Matrix &E, const std::string &obs, const std::string &symbols,
                   const std::string &states, bool bEq, bool bLong) {
  const auto x = Code(obs, symbols);
  const auto init = Init(T, E, x[0], bEq);
  HMM::Matrix V;
  HMM::ByteMatrix back;
  std::vector<std::uint8_t> path;
  const std::int32_t n = static_cast<std::int32_t>(T.size()), m = static_cast<std::int32_t>(symbols.size());
  if (bLong)
    HMM::ViterbiLong(n, m, static_cast<std::int64_t>(x.size()), x, T, E, init, &V, back, path, nullptr);
  else
    HMM::Viterbi(n, m, static_cast<std::int64_t>(x.size()), x, T, E, init, V, back, path);
  std::string s;
  for (auto p : path)
    s += states[p];
  return s;
}

TEST(HMMAlgorithms, DefaultModelMatchesNumpyAndTheWorkedExample) {
  const auto fx = Fixture();
  const auto pi = Markov::StationaryFreq(kT, 3);
  ASSERT_EQ(pi.size(), 3u);
  EXPECT_NEAR(pi[0], 29.0 / 39, 1e-12);
  EXPECT_NEAR(pi[1], 2.0 / 39, 1e-12);
  EXPECT_NEAR(pi[2], 8.0 / 39, 1e-12);
  for (bool bLong : {false, true}) {
    EXPECT_EQ(Decode(kT, kE, "ACBAC", "ABC", "BGN", true, bLong), fx.at("default equilibrium path"));
    EXPECT_EQ(Decode(kT, kE, "ACBAC", "ABC", "BGN", false, bLong), fx.at("default even path"));
  }
  EXPECT_EQ(fx.at("default equilibrium path"), "NBNGB");
  const auto x = Code("ACBAC", "ABC");
  const auto init = Init(kT, kE, x[0], true);
  double p = 0, pl = 0, lp = 0;
  HMM::Matrix F;
  std::vector<double> scale;
  HMM::Forward(3, 3, 5, x, kT, kE, init, p, F);
  EXPECT_NEAR(p, 0.000761435, 1e-9);
  ASSERT_TRUE(HMM::ForwardLong(3, 3, 5, x, kT, kE, init, pl, lp, &F, &scale));
  EXPECT_NEAR(pl, 1.0, 1e-12);
  EXPECT_NEAR(lp, std::stod(fx.at("default equilibrium loglik")), 1e-9);
  EXPECT_NEAR(std::log(p), lp, 1e-9);
  // Scale factors are the reciprocals of the column sums.
  EXPECT_NEAR(scale[0], 1 / (init[0] + init[1] + init[2]), 1e-12);
}

TEST(HMMAlgorithms, CasinoPathAndLikelihoodMatchNumpy) {
  const auto fx = Fixture();
  const std::string obs = fx.at("casino obs");
  ASSERT_EQ(obs.size(), 300u);
  for (bool bEq : {true, false}) {
    const std::string k = bEq ? "equilibrium" : "even";
    EXPECT_EQ(Decode(kCasinoT, kCasinoE, obs, "123456", "FL", bEq, true), fx.at("casino " + k + " path"));
    const auto x = Code(obs, "123456");
    double p = 0, lp = 0;
    ASSERT_TRUE(HMM::ForwardLong(2, 6, 300, x, kCasinoT, kCasinoE, Init(kCasinoT, kCasinoE, x[0], bEq), p, lp,
                                 nullptr, nullptr));
    EXPECT_NEAR(lp, std::stod(fx.at("casino " + k + " loglik")), 1e-8);
  }
}

TEST(HMMAlgorithms, MegabaseSequenceDoesNotUnderflowInLogForms) {
  const std::int64_t L = 1000000;
  std::vector<std::uint8_t> x(static_cast<std::size_t>(L));
  std::mt19937 g(3);
  for (auto &c : x)
    c = static_cast<std::uint8_t>(g() % 6);
  const auto init = Init(kCasinoT, kCasinoE, x[0], true);
  double p = 0, lp = 0;
  ASSERT_TRUE(HMM::ForwardLong(2, 6, L, x, kCasinoT, kCasinoE, init, p, lp, nullptr, nullptr));
  EXPECT_TRUE(std::isfinite(lp));
  EXPECT_LT(lp, -1e6); // about ln(1/6) per symbol
  EXPECT_GT(lp, -2e6);
  HMM::ByteMatrix back;
  std::vector<std::uint8_t> path;
  HMM::ViterbiLong(2, 6, L, x, kCasinoT, kCasinoE, init, nullptr, back, path, nullptr);
  ASSERT_EQ(path.size(), static_cast<std::size_t>(L));
  // Runs of sixes make loaded stretches; without the logarithms every
  // candidate would be 0 and the whole path state 0.
  std::size_t nLoaded = 0;
  for (auto s : path)
    nLoaded += s;
  EXPECT_GT(nLoaded, 0u);
  EXPECT_LT(nLoaded, static_cast<std::size_t>(L));
}

TEST(HMMAlgorithms, EdgeCases) {
  // One event: the path is the state of the largest initial value (lower on
  // a tie), and the rescaled forward gives probability 1 and ln(sum).
  const std::vector<std::uint8_t> one = {0};
  const std::vector<double> init = {0.2, 0.3, 0.3};
  HMM::Matrix V;
  HMM::ByteMatrix back;
  std::vector<std::uint8_t> path;
  HMM::Viterbi(3, 3, 1, one, kT, kE, init, V, back, path);
  EXPECT_EQ(path, std::vector<std::uint8_t>{1});
  HMM::ViterbiLong(3, 3, 1, one, kT, kE, init, &V, back, path, nullptr);
  EXPECT_EQ(path, std::vector<std::uint8_t>{1});
  double p = 0, lp = 0;
  ASSERT_TRUE(HMM::ForwardLong(3, 3, 1, one, kT, kE, init, p, lp, nullptr, nullptr));
  EXPECT_DOUBLE_EQ(p, 1.0);
  EXPECT_NEAR(lp, std::log(0.8), 1e-15);
  // Equal candidates everywhere: the lower-numbered state wins every tie.
  const HMM::Matrix Th = {{0.5, 0.5}, {0.5, 0.5}}, Eh = {{1.0}, {1.0}};
  const std::vector<std::uint8_t> three = {0, 0, 0};
  HMM::Viterbi(2, 1, 3, three, Th, Eh, {0.5, 0.5}, V, back, path);
  EXPECT_EQ(path, (std::vector<std::uint8_t>{0, 0, 0}));
  HMM::ViterbiLong(2, 1, 3, three, Th, Eh, {0.5, 0.5}, nullptr, back, path, nullptr);
  EXPECT_EQ(path, (std::vector<std::uint8_t>{0, 0, 0}));
  // A symbol no state can emit: probability 0 is said, never a log of 0.
  const HMM::Matrix E0 = {{1, 0}, {1, 0}};
  const HMM::Matrix T2 = {{0.5, 0.5}, {0.5, 0.5}};
  std::int64_t at = -1;
  EXPECT_FALSE(HMM::ForwardLong(2, 2, 3, {0, 0, 1}, T2, E0, {0.5, 0.5}, p, lp, nullptr, nullptr, &at));
  EXPECT_EQ(at, 2);
  // Identity transitions have no unique equilibrium.
  EXPECT_TRUE(Markov::StationaryFreq({{1, 0}, {0, 1}}, 2).empty());
}

TEST(HMMTraining, CountsSortedCodesUnknownLettersAndExcludedPairs) {
  HMM::Model m;
  std::string rep;
  // "Z" and "." are unknown states; "X" an unknown symbol.
  const std::vector<std::string> rec = {"ACDA", "HHZE", "AXC", "EEE", "AC", "HHH"};
  const std::vector<std::string> names = {"p1", "s1", "p2", "s2", "p3", "s3"};
  ASSERT_TRUE(HMM::TrainHMM("DCA", "HE", 6, rec, names, m, rep, nullptr));
  EXPECT_EQ(m.StateLabel, (std::vector<std::string>{"E", "H"}));
  EXPECT_EQ(m.SymbolLabel, (std::vector<std::string>{"A", "C", "D"}));
  const int E = 0, H = 1, U = 2;
  EXPECT_EQ(m.TransProb[H][U], 1); // H -> Z
  EXPECT_EQ(m.TransProb[U][E], 1); // Z -> E
  EXPECT_DOUBLE_EQ(m.TransProb[E][E], 1.0);
  EXPECT_DOUBLE_EQ(m.TransProb[H][H], 1.0);
  EXPECT_DOUBLE_EQ(m.EmitProb[H][0], 0.5); // H emitted A and C
  EXPECT_DOUBLE_EQ(m.EmitProb[E][0], 2.0 / 3); // X is left out of the sum
  EXPECT_EQ(m.EmitProb[U][2], 1);          // Z emitted D
  EXPECT_EQ(m.EmitProb[E][3], 1);          // X counted as unknown
  // Six records, each protein with its states; the third pair (lengths 2
  // and 3) is left out: two sequences of 7 symbols trained the model.
  EXPECT_NE(rep.find("Number of sequences: 2\r\nTotal sequence length: 7\r\n"), std::string::npos) << rep;
  EXPECT_NE(rep.find("Emitted symbols with unknown states."), std::string::npos);
  EXPECT_NE(rep.find("lengths.\r\np3          2      3\r\n"), std::string::npos) << rep;
  // The default state code is numbered in sorted order; states never seen
  // fail the training with the first of them named.
  ASSERT_FALSE(HMM::TrainHMM("ARNDCQEGHILKMFPSTWYV", "HGIEBTS", 6, rec, names, m, rep, nullptr));
  EXPECT_EQ(m.StateLabel, (std::vector<std::string>{"B", "E", "G", "H", "I", "S", "T"}));
  EXPECT_EQ(rep.rfind("State B has never been observed.", 0), 0u);
  // A state seen only at the end of its pairs is never followed: refused.
  ASSERT_FALSE(HMM::TrainHMM("AC", "HE", 2, {"AC", "HE"}, {"p", "s"}, m, rep, nullptr));
  EXPECT_EQ(rep.rfind("State E has never been observed.", 0), 0u);
}

// The training report's tables on the shipped sample file, against a count
// in plain Python: the emission and transition probabilities of the known
// states, the unknown state's emissions and the transitions to and from
// unknown states.
// The shipped sample's records and names, as the FASTA reader gives them.
void ReadSample(std::vector<std::string> &rec, std::vector<std::string> &names) {
  std::ifstream in(std::string(ORVAK_TEST_DATA) + "/../../examples/TrainingHMM.fas");
  for (std::string line; std::getline(in, line);)
    if (line[0] == '>') {
      rec.emplace_back();
      names.push_back(line.substr(1, line.find(' ') - 1));
    } else {
      rec.back() += line;
    }
}

std::map<std::string, std::vector<double>> TrainFixture() {
  std::map<std::string, std::vector<double>> fx;
  std::ifstream f(kData + "hmm_train_python.txt");
  for (std::string line; std::getline(f, line);) {
    std::istringstream ls(line);
    std::string key, w;
    ls >> key;
    if (key != "unknownemit" && key != "sequences") ls >> w, key += " " + w;
    for (std::string v; ls >> v;)
      if (v != "length") fx[key].push_back(std::stod(v));
  }
  return fx;
}

TEST(HMMTraining, ReportTablesOfTheSampleFileMatchPython) {
  std::vector<std::string> rec, names;
  ReadSample(rec, names);
  HMM::Model m;
  std::string rep;
  ASSERT_TRUE(HMM::TrainHMM("ARNDCQEGHILKMFPSTWYV", "HGIEBTS", static_cast<std::int32_t>(rec.size()), rec, names, m,
                            rep, nullptr));
  auto fx = TrainFixture();
  EXPECT_NE(rep.find("Number of sequences: " + std::to_string(static_cast<int>(fx["sequences"][0])) +
                     "\r\nTotal sequence length: " + std::to_string(static_cast<int>(fx["sequences"][1])) + "\r\n"),
            std::string::npos);
  // The n rows after the title line (and `skip` more lines), label first.
  auto rows = [&](const std::string &title, int skip, int n) {
    std::vector<std::pair<std::string, std::vector<double>>> out;
    const auto at = rep.find(title);
    if (at == std::string::npos) return out;
    std::istringstream r(rep.substr(at));
    std::string line;
    for (int k = 0; k <= skip; ++k) std::getline(r, line);
    for (int i = 0; i < n && std::getline(r, line); ++i) {
      std::istringstream ls(line);
      out.emplace_back();
      ls >> out.back().first;
      for (double v; ls >> v;) out.back().second.push_back(v);
    }
    return out;
  };
  const std::string states = "BEGHIST";
  const auto emit = rows("Emission probabilities:", 1, 7), trans = rows("Transition probabilities:", 1, 7);
  const auto unk = rows("Emitted symbols with unknown states.", 0, 20), to = rows("S   ToUnknown", 1, 7);
  ASSERT_EQ(emit.size(), 7u);
  ASSERT_EQ(trans.size(), 7u);
  ASSERT_EQ(unk.size(), 20u);
  ASSERT_EQ(to.size(), 7u);
  for (int i = 0; i < 7; ++i) {
    const std::string s(1, states[i]);
    EXPECT_EQ(emit[i].first, s);
    EXPECT_EQ(trans[i].first, s);
    EXPECT_EQ(to[i].first, s);
    ASSERT_EQ(emit[i].second.size(), 20u);
    ASSERT_EQ(trans[i].second.size(), 7u);
    for (int k = 0; k < 20; ++k) EXPECT_NEAR(emit[i].second[k], fx["emit " + s][k], 5e-5) << s << k;
    for (int k = 0; k < 7; ++k) EXPECT_NEAR(trans[i].second[k], fx["trans " + s][k], 5e-6) << s << k;
    EXPECT_EQ(to[i].second, fx["unknown " + s]) << s;
  }
  const std::string symbols = "ACDEFGHIKLMNPQRSTVWY";
  for (int k = 0; k < 20; ++k) {
    EXPECT_EQ(unk[k].first, std::string(1, symbols[k]));
    EXPECT_EQ(unk[k].second, std::vector<double>{fx["unknownemit"][k]}) << k;
  }
}

// The edges of the emission normalisation: a state whose only known symbol
// was seen once keeps that symbol's probability 1 (a count sum of exactly
// 1), and a state that emitted nothing but unknown symbols keeps a row of
// zeros instead of 0/0; its unknown count stays a count. By hand from the
// pair "XXAX" / "EEHH": E -> E, E -> H, H -> H; E emits X, X; H emits A, X.
// A pair whose structure is one letter short is left out: the report
// counts the pairs and symbols the parameters come from (against Python)
// and names the pair by its sequence's name with its two lengths.
TEST(HMMTraining, PairLeftOutIsNamedAndNotCounted) {
  std::vector<std::string> rec, names;
  ReadSample(rec, names);
  ASSERT_EQ(names[6], "Prot4");
  rec[7].pop_back();
  HMM::Model m;
  std::string rep;
  ASSERT_TRUE(HMM::TrainHMM("ARNDCQEGHILKMFPSTWYV", "HGIEBTS", static_cast<std::int32_t>(rec.size()), rec, names, m,
                            rep, nullptr));
  const auto fx = TrainFixture().at("leftout Prot4");
  ASSERT_EQ(fx.size(), 4u);
  EXPECT_NE(rep.find("Number of sequences: " + std::to_string(static_cast<int>(fx[0])) +
                     "\r\nTotal sequence length: " + std::to_string(static_cast<int>(fx[1])) + "\r\n"),
            std::string::npos)
      << rep;
  const std::string sLine = "Prot4 " + StrUtil::FormatIntWidth(static_cast<std::int64_t>(fx[2]), 7) +
                            StrUtil::FormatIntWidth(static_cast<std::int64_t>(fx[3]), 7) + "\r\n";
  EXPECT_TRUE(rep.size() > sLine.size() && rep.compare(rep.size() - sLine.size(), sLine.size(), sLine) == 0) << rep;
  // A training that fails lists the pair by the same name.
  ASSERT_FALSE(HMM::TrainHMM("ARNDCQEGHILKMFPSTWYV", "HGIEBTSX", static_cast<std::int32_t>(rec.size()), rec, names, m,
                             rep, nullptr));
  EXPECT_EQ(rep, "State X has never been observed.\r\n\r\n" + sLine);
}

TEST(HMMTraining, EmissionRowsSummingToOneOrOnlyUnknown) {
  HMM::Model m;
  std::string rep;
  ASSERT_TRUE(HMM::TrainHMM("CA", "HE", 2, {"XXAX", "EEHH"}, {"p", "s"}, m, rep, nullptr)) << rep;
  const int E = 0, H = 1, A = 0, C = 1, Unknown = 2;
  EXPECT_EQ(m.TransProb[E][E], 0.5);
  EXPECT_EQ(m.TransProb[E][H], 0.5);
  EXPECT_EQ(m.TransProb[H][H], 1.0);
  EXPECT_EQ(m.EmitProb[H][A], 1.0);
  EXPECT_EQ(m.EmitProb[H][C], 0.0);
  EXPECT_EQ(m.EmitProb[H][Unknown], 1.0);
  EXPECT_EQ(m.EmitProb[E][A], 0.0); // not NaN
  EXPECT_EQ(m.EmitProb[E][C], 0.0);
  EXPECT_EQ(m.EmitProb[E][Unknown], 2.0);
}

} // namespace
