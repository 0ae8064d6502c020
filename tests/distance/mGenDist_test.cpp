#include "distance/mGenDist.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/ScriptedUi.h"

using namespace mGenDist;
using NucDiff::Table4;

namespace {

// A pair table (A,G,C,U) of n sites with equal base frequencies, transitions
// split (P1, P2) and transversions Q spread over the four transversion pairs.
Table4 EqualFreqTable(double n, double P1, double P2, double Q) {
  Table4 T{};
  T[0][1] = T[1][0] = P1 * n / 2;
  T[2][3] = T[3][2] = P2 * n / 2;
  const double tv = Q * n / 8;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (r / 2 != c / 2)
        T[r][c] = tv;
  const double diag = (n - (P1 + P2 + Q) * n) / 4;
  for (int k = 0; k < 4; ++k)
    T[k][k] = diag;
  return T;
}

Table4 Fold(const Table4 &T) {
  Table4 S{};
  for (int r = 1; r < 4; ++r)
    for (int c = 0; c < r; ++c)
      S[r][c] = T[r][c] + T[c][r];
  return S;
}

std::vector<std::string> ReadFastaU(const std::string &path) {
  std::ifstream in(path);
  std::vector<std::string> seqs;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty())
      continue;
    if (line[0] == '>') {
      seqs.emplace_back();
      continue;
    }
    for (char ch : line)
      seqs.back() += ch == 'T' ? 'U' : ch;
  }
  return seqs;
}

// Whether two sequences differ by a transversion at some site where both
// hold a base.
bool HasTransversion(const std::string &a, const std::string &b) {
  auto purine = [](char c) { return c == 'A' || c == 'G'; };
  auto base = [](char c) { return c == 'A' || c == 'G' || c == 'C' || c == 'U'; };
  for (size_t i = 0; i < a.size(); ++i)
    if (base(a[i]) && base(b[i]) && purine(a[i]) != purine(b[i]))
      return true;
  return false;
}

} // namespace

TEST(Formulas, JC69AndK80) {
  double d = 0, v = 0, kappa = -1;
  CalcJC69DistVar(0.75, 100, d, v);
  EXPECT_EQ(d, 9);
  EXPECT_EQ(v, 0);
  CalcJC69DistVar(0.3, 100, d, v);
  EXPECT_NEAR(d, 0.383119, 1e-6);
  EXPECT_NEAR(v, 0.005833, 1e-6);
  EXPECT_NEAR(CalcK80Dist(0.1, 0.05, 0), 0.170181, 1e-6);
  CalcK80DistVar(0.1, 0.05, 100, d, v, kappa);
  EXPECT_NEAR(kappa, 4.460909, 1e-6);
  kappa = -1;
  CalcK80DistVar(0.1, 0, 100, d, v, kappa);
  EXPECT_EQ(kappa, -1);
  // Saturated: the likelihood fallback, finite, not ln 0.
  const double dML = CalcK80Dist(0.5, 0, 0);
  EXPECT_TRUE(std::isfinite(dML));
  EXPECT_GT(dML, 1.0);
  CalcK80DistVar(0.5, 0, 100, d, v, kappa);
  double dj = 0;
  CalcJC69Dist(0.5, 100, dj);
  EXPECT_DOUBLE_EQ(d, dj);
  EXPECT_EQ(CalcK80Dist(0, 0, 0), 0);
}

TEST(Formulas, F84ThreeFormsAndTN93OnEqualFrequencies) {
  const Table4 T = EqualFreqTable(1000, 0.05, 0.05, 0.05), S = Fold(T);
  double kappa = 0, ratio = 0;
  EXPECT_NEAR(CalcF84Dist(S, T, 1000, 0, kappa), 0.170181, 1e-6);
  EXPECT_NEAR(kappa, 1.730454, 1e-6);
  kappa = 0;
  EXPECT_NEAR(CalcF84DistFromPairTable(S, T, 0, kappa, 1000), 0.170181, 1e-6);
  EXPECT_NEAR(kappa, 1.730454, 1e-6);
  EXPECT_NEAR(CalcF84DistFromProp(0.1, 0.05, 0.5, 0.5, 0.0625, 0.0625, 0.25, 0.25, 0.25, 0.0625), 0.170181, 1e-6);
  EXPECT_NEAR(CalcF84Dist(S, T, 1000, 1, kappa), 0.194444, 1e-6);
  EXPECT_NEAR(kappa, 2, 1e-9);
  EXPECT_NEAR(CalcTN93Dist(S, T, 1000, 0, ratio), 0.170181, 1e-6);
  EXPECT_NEAR(CalcTN93DistFromPairTable(S, T, 0, ratio, 1000), 0.170181, 1e-6);
}

TEST(Formulas, GuardsAnswerWithValues) {
  // Transitions only.
  const Table4 Tts = EqualFreqTable(1000, 0.05, 0.05, 0), Sts = Fold(Tts);
  double kappa = -7, ratio = -7;
  const double dF = CalcF84Dist(Sts, Tts, 1000, 0, kappa);
  EXPECT_TRUE(std::isfinite(dF));
  EXPECT_GT(dF, 0);
  EXPECT_TRUE(std::isfinite(CalcTN93Dist(Sts, Tts, 1000, 0, ratio)));
  EXPECT_EQ(ratio, 999);
  // Identical: 0 and kappa kept.
  const Table4 Tid = EqualFreqTable(1000, 0, 0, 0), Sid = Fold(Tid);
  kappa = -7;
  EXPECT_EQ(CalcF84Dist(Sid, Tid, 1000, 0, kappa), 0);
  EXPECT_EQ(kappa, -7);
  // No G in either sequence: TN93 from the pair table answers with F84.
  Table4 T{};
  T[0][0] = 30;
  T[2][2] = 30;
  T[3][3] = 30;
  T[2][3] = 5;
  T[0][2] = 5;
  const Table4 S = Fold(T);
  double k1 = 0, k2 = 0;
  EXPECT_DOUBLE_EQ(CalcTN93DistFromPairTable(S, T, 0, k1, 100), CalcF84DistFromPairTable(S, T, 0, k2, 100));
  // F84 from proportions out of range: JC69 of P + Q, 9 at or above 0.75.
  double dj = 0;
  CalcJC69Dist(0.7, 100, dj);
  EXPECT_DOUBLE_EQ(CalcF84DistFromProp(0.5, 0.2, 0.5, 0.5, 0.0625, 0.0625, 0.25, 0.25, 0.25, 0.0625), dj);
  EXPECT_EQ(CalcF84DistFromProp(0.5, 0.3, 0.5, 0.5, 0.0625, 0.0625, 0.25, 0.25, 0.25, 0.0625), 9);
  // No compared site.
  const Table4 Z{};
  EXPECT_EQ(CalcF84Dist(Z, Z, 0, 0, kappa), 9);
  EXPECT_EQ(CalcTN93Dist(Z, Z, 0, 0, ratio), 9);
}

TEST(Formulas, TN84) {
  const Counts4 c = {25, 25, 25, 25};
  double d = 0, v = 0;
  CalcTN84DistVar(0, c, c, 100, Fold(EqualFreqTable(100, 0, 0, 0)), d, v);
  EXPECT_EQ(d, 0);
  // Equal frequencies and equal folded cells: TN84 is JC69.
  Table4 S6{};
  for (int r = 1; r < 4; ++r)
    for (int col = 0; col < r; ++col)
      S6[r][col] = 2.5;
  CalcTN84Dist(0.15, c, c, 100, S6, d);
  double dj = 0;
  CalcJC69Dist(0.15, 100, dj);
  EXPECT_NEAR(d, dj, 1e-12);
  // Unequal frequencies weigh each folded cell with its own two bases:
  // moving the differences from the A-G cell to the C-U cell changes h.
  const Counts4 c2 = {40, 10, 25, 25};
  Table4 Sag{}, Scu{};
  Sag[1][0] = 10;
  Scu[3][2] = 10;
  double dag = 0, dcu = 0;
  CalcTN84Dist(0.1, c2, c2, 100, Sag, dag);
  CalcTN84Dist(0.1, c2, c2, 100, Scu, dcu);
  const double piA = 0.4, piG = 0.1, piC = 0.25, piU = 0.25;
  const double sum2 = piA * piA + piG * piG + piC * piC + piU * piU;
  auto expect = [&](double h) {
    const double b = (1 - sum2 + 0.01 / h) / 2;
    return -b * std::log(1 - 0.1 / b);
  };
  EXPECT_NEAR(dag, expect(0.01 / (2 * piA * piG)), 1e-12);
  EXPECT_NEAR(dcu, expect(0.01 / (2 * piC * piU)), 1e-12);
}

TEST(Formulas, ParalinearInLogSpace) {
  // Identical sequences using all bases: 0. A base absent: singular, 9.
  MatB::DblMatrix F = {{10, 0, 0, 0}, {0, 20, 0, 0}, {0, 0, 30, 0}, {0, 0, 0, 40}};
  std::vector<double> r = {10, 20, 30, 40};
  EXPECT_NEAR(CalcParalinearDist(F, r, r, 4), 0, 1e-12);
  F[3][3] = 0;
  r[3] = 0;
  EXPECT_EQ(CalcParalinearDist(F, r, r, 4), 9);
  // A 64 x 64 table of ten million sites: det and margins far beyond double
  // range, the distance still finite and equal to the scaled-down table's.
  const int k = 64;
  MatB::DblMatrix big(k, std::vector<double>(k, 0.0)), small = big;
  std::vector<double> rb(k, 0), rs(k, 0);
  for (int i = 0; i < k; ++i)
    for (int j = 0; j < k; ++j) {
      const double v = (i == j ? 150000.0 : 1000.0 + (i * 7 + j * 3) % 11);
      big[i][j] = v;
      small[i][j] = v / 1e6;
    }
  std::vector<double> cb(k, 0), cs(k, 0);
  for (int i = 0; i < k; ++i)
    for (int j = 0; j < k; ++j) {
      rb[i] += big[i][j];
      cb[j] += big[i][j];
      rs[i] += small[i][j];
      cs[j] += small[i][j];
    }
  const double dBig = CalcParalinearDist(big, rb, cb, k);
  EXPECT_TRUE(std::isfinite(dBig));
  EXPECT_LT(dBig, 9);
  EXPECT_NEAR(dBig, CalcParalinearDist(small, rs, cs, k), 1e-10);
}

TEST(Formulas, IdenticalSequencesGiveExactlyZeroUnderTN93) {
  // Identical pairs of several compositions, with and without gamma, in
  // both TN93 forms: exactly 0 (not the 1e-7 that the step taken off an
  // exactly-1 transversion argument would leave), the ratio untouched.
  const Table4 tables[] = {EqualFreqTable(100, 0, 0, 0),
                           {{{{30, 0, 0, 0}}, {{0, 10, 0, 0}}, {{0, 0, 25, 0}}, {{0, 0, 0, 35}}}}};
  for (const auto &T : tables)
    for (double alpha : {0.0, 0.5}) {
      double ratio = -7;
      EXPECT_EQ(CalcTN93Dist(Fold(T), T, 100, alpha, ratio), 0.0) << alpha;
      EXPECT_EQ(CalcTN93DistFromPairTable(Fold(T), T, alpha, ratio, 100), 0.0) << alpha;
      EXPECT_EQ(ratio, -7);
    }
  const std::vector<std::string> s = {"ACGUACGGUAC", "ACGUACGGUAC"};
  std::vector<double> out;
  ASSERT_TRUE(GetTN93Dist(s, 2, 11, out, 0, true, nullptr, true));
  EXPECT_EQ(out[0], 0.0);
}

// Fixture of make_paralinear_var.py: file, distance, numerical
// delta-method variance.
std::map<std::string, std::pair<double, double>> ParalinearFixture() {
  std::ifstream in(std::string(ORVAK_TEST_DATA) + "/distance/paralinear_var.txt");
  std::map<std::string, std::pair<double, double>> m;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#')
      continue;
    std::istringstream ls(line);
    std::string f;
    double d, v;
    ls >> f >> d >> v;
    m[f] = {d, v};
  }
  return m;
}

TEST(Formulas, ParalinearVarianceIsTheDeltaMethodVariance) {
  const auto fix = ParalinearFixture();
  ASSERT_EQ(fix.count("brown_human_chimp.fas"), 1u);
  const auto hc = ReadFastaU(std::string(ORVAK_TEST_DATA) + "/distance/brown_human_chimp.fas");
  const std::string bases = "AGCU";
  MatB::DblMatrix F(4, std::vector<double>(4, 0.0));
  for (size_t t = 0; t < hc[0].size(); ++t)
    F[bases.find(hc[0][t])][bases.find(hc[1][t])] += 1;
  std::vector<double> r(4, 0), c(4, 0);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      r[i] += F[i][j], c[j] += F[i][j];
  const int32_t n = static_cast<int32_t>(hc[0].size());
  const auto [dWant, vWant] = fix.at("brown_human_chimp.fas");
  // The same answer from counts and from proportions.
  for (double scale : {1.0, 1.0 / n}) {
    MatB::DblMatrix G = F;
    std::vector<double> rs = r, cs = c;
    for (int i = 0; i < 4; ++i) {
      rs[i] *= scale, cs[i] *= scale;
      for (int j = 0; j < 4; ++j)
        G[i][j] *= scale;
    }
    double d = 0, v = 0;
    ASSERT_TRUE(CalcParalinearDistVar(G, rs, cs, n, d, v, 4));
    EXPECT_NEAR(d, dWant, 1e-9);
    EXPECT_NEAR(v, vWant, 1e-6 * vWant) << scale;
  }
}

TEST(Formulas, PDistVarWithSoundPoissonVariance) {
  double d = 0, v = 0;
  EXPECT_TRUE(CalcPDistVar("AC-G", "AU?G", d, v, false));
  EXPECT_NEAR(d, 0.333333, 1e-6);
  EXPECT_NEAR(v, 0.074074, 1e-6);
  EXPECT_TRUE(CalcPDistVar("AC-G", "AU?G", d, v, true));
  EXPECT_NEAR(d, 0.405465, 1e-6);
  EXPECT_NEAR(v, (1.0 / 3) / ((2.0 / 3) * 3), 1e-12);
  // Large p: d passes 1 and the variance stays positive.
  CalcPDistVar("AAAAAAAAAC", "CCCCCCCCCC", d, v, true);
  EXPECT_GT(d, 1);
  EXPECT_GT(v, 0);
  CalcPDistVar("AA", "CC", d, v, true);
  EXPECT_EQ(d, 9);
  CalcPDistVar("--", "CC", d, v, false);
  EXPECT_EQ(d, 9);
}

TEST(Formulas, AAPropDist) {
  double d = -1;
  CalcAAPropDist("ARNDCQ", "ARNDCQ", d, 0, 6, 0);
  EXPECT_NEAR(d, 0, 1e-6);
  CalcAAPropDist("AAAAAA", "ARNDCQ", d, 0, 6, 0);
  EXPECT_NEAR(d, 1, 1e-12);
}

// ---- Matrices ------------------------------------------------------------

TEST(Matrix, AgainstApeOnWoodmouse) {
  const auto seqs = ReadFastaU(std::string(ORVAK_TEST_DATA) + "/distance/woodmouse.fas");
  ASSERT_EQ(seqs.size(), 15u);
  const int n = 15, L = static_cast<int>(seqs[0].size());
  std::ifstream in(std::string(ORVAK_TEST_DATA) + "/distance/woodmouse_ape.txt");
  std::string line;
  int nChecked = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#')
      continue;
    std::istringstream ls(line);
    std::string model;
    double gamma = 0;
    ls >> model >> gamma;
    std::vector<double> ape;
    for (double v; ls >> v;)
      ape.push_back(v);
    ASSERT_EQ(ape.size(), 105u) << model;
    std::vector<std::vector<double>> ours;
    std::vector<double> out;
    int32_t lMissing = 0;
    if (model == "raw") {
      ASSERT_TRUE(GetNucPDist(seqs, n, L, out, false, true, lMissing, true));
      ours.push_back(out);
    } else if (model == "JC69") {
      ASSERT_TRUE(GetJC69Dist(seqs, n, L, out, true, true));
      ours.push_back(out);
    } else if (model == "K80") {
      ASSERT_TRUE(GetK80Dist(seqs, n, L, out, true, lMissing, true));
      ours.push_back(out);
    } else if (model == "F84") {
      ASSERT_TRUE(GetF84Dist(seqs, n, L, out, gamma, true, true));
      ours.push_back(out);
    } else if (model == "TN93") {
      ASSERT_TRUE(GetTN93Dist(seqs, n, L, out, gamma, true, nullptr, true));
      ours.push_back(out);
    } else if (model == "paralin") {
      ASSERT_TRUE(GetLake94Dist(seqs, n, L, out, true, true));
      ours.push_back(out);
      ASSERT_TRUE(GetLogDetDist(seqs, n, L, out, true, true));
      ours.push_back(out);
    } else {
      continue;
    }
    for (const auto &v : ours) {
      ASSERT_EQ(v.size(), 105u);
      size_t k = 0;
      for (int i = 1; i < n; ++i)
        for (int j = 0; j < i; ++j, ++k) {
          // Pairs without transversions: F84 takes Q = P / 1000 and TN93
          // takes 1e-6 off the transversion argument, where ape uses Q = 0.
          const bool bFloor = (model == "F84" || model == "TN93") && !HasTransversion(seqs[i], seqs[j]);
          const double tol = bFloor ? 2e-3 * ape[k] : 1e-9 * (1 + ape[k]);
          EXPECT_NEAR(v[k], ape[k], tol) << model << " gamma " << gamma << " pair " << k;
        }
    }
    ++nChecked;
  }
  EXPECT_EQ(nChecked, 8);
}

TEST(Matrix, LayoutsAndQueryTwins) {
  const std::vector<std::string> s = {"ACGUACGUAC", "ACGUACGUAA", "ACGAACGUCC", "UCGAACGUCC", "UCGAAGGUCC"};
  const int n = 5, L = 10;
  std::vector<double> vec, sq;
  int32_t lMissing = 0;
  ASSERT_TRUE(GetK80Dist(s, n, L, vec, true, lMissing, true));
  ASSERT_TRUE(GetK80Dist(s, n, L, sq, false, lMissing, true));
  ASSERT_EQ(vec.size(), 10u);
  ASSERT_EQ(sq.size(), 25u);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      EXPECT_EQ(sq[i * n + j], i > j ? vec[i * (i - 1) / 2 + j] : 0.0);
  // Pair (3, 1) at index 4; the query twin measures against the last one.
  std::vector<double> q(n - 1 + 2, -5.0);
  ASSERT_TRUE(GetK80DistToQuery(s, n, L, q, true));
  for (int i = 0; i < n - 1; ++i)
    EXPECT_DOUBLE_EQ(q[i], vec[(n - 1) * (n - 2) / 2 + i]);
  EXPECT_EQ(q[n - 1], -5.0);
  EXPECT_EQ(q[n], -5.0);
  // Two sequences: one entry; the square layout fills only (1, 0).
  ASSERT_TRUE(GetTN93Dist({s[0], s[2]}, 2, L, vec, 0, true, nullptr, true));
  ASSERT_EQ(vec.size(), 1u);
  ASSERT_TRUE(GetTN93Dist({s[0], s[2]}, 2, L, sq, 0, false, nullptr, true));
  EXPECT_EQ(sq[2], vec[0]);
  EXPECT_EQ(sq[1], 0.0);
}

TEST(Matrix, PoissonAtHalf) {
  const std::vector<std::string> s = {"AAAACCCC", "AAAAGGGG"};
  std::vector<double> out, q(1);
  int32_t lMissing = 0;
  ASSERT_TRUE(GetNucPDist(s, 2, 8, out, true, true, lMissing, true));
  EXPECT_NEAR(out[0], 0.823959, 1e-6);
  ASSERT_TRUE(GetNucPDistToQuery(s, 2, 8, q, true));
  EXPECT_NEAR(q[0], 0.693147, 1e-6);
}

// Sequences 0 and 2 share no site (gaps against bases).
static const std::vector<std::string> kNoOverlap = {"ACGUAC----", "ACGUACGUAC", "------GUAC"};

TEST(Matrix, MissingPairRuleForK80) {
  std::vector<double> out = {123};
  int32_t lMissing = 0;
  {
    Ui::ScopedScriptedUi ui;
    ui->QueueAnswer(Ui::vbYes);
    EXPECT_FALSE(GetK80Dist(kNoOverlap, 3, 10, out, true, lMissing, true));
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].sPrompt.rfind("1 pairs of sequences do not overlap", 0), 0u);
    EXPECT_NE(ui->messages[0].sPrompt.find("\r\n'Phylogenetics | Maximum likelihood | PhyML'\r\n\r\n"),
              std::string::npos);
    EXPECT_EQ(out, std::vector<double>{123});
  }
  {
    Ui::ScopedScriptedUi ui;
    ui->QueueAnswer(Ui::vbNo);
    ASSERT_TRUE(GetK80Dist(kNoOverlap, 3, 10, out, true, lMissing, true));
    EXPECT_EQ(lMissing, 1);
    // Pair (2, 0) sits at index 1 and is imputed through sequence 1.
    EXPECT_DOUBLE_EQ(out[1], out[0] + out[2]);
  }
}

TEST(Matrix, NoSharedSitesQuestionsAndSaturation) {
  std::vector<double> out = {123};
  {
    Ui::ScopedScriptedUi ui;
    ui->QueueAnswer(Ui::vbNo);
    EXPECT_FALSE(GetJC69Dist(kNoOverlap, 3, 10, out, true, true));
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].sPrompt,
              "Sequences 3 and 1 do not have shared sites, so their distance cannot be computed. Do you want to "
              "continue (if 'Yes', their distance will be set to 9?");
    EXPECT_EQ(out, std::vector<double>{123});
  }
  {
    Ui::ScopedScriptedUi ui;
    ui->QueueAnswer(Ui::vbYes);
    ASSERT_TRUE(GetJC69Dist(kNoOverlap, 3, 10, out, true, true));
    EXPECT_EQ(out[1], 9);
  }
  ASSERT_TRUE(GetLake94Dist(kNoOverlap, 3, 10, out, true, true));
  EXPECT_EQ(out[1], 9);
  ASSERT_TRUE(GetTN93Dist(kNoOverlap, 3, 10, out, 0, true, nullptr, true));
  EXPECT_EQ(out[1], 9);
  // Query twin of P: sequence 1 against the query (3) shares nothing.
  const std::vector<std::string> q3 = {"------GUAC", "ACGUACGUAC", "ACGUAC----"};
  std::vector<double> q(2, -1);
  Ui::ScopedScriptedUi ui;
  ui->QueueAnswer(Ui::vbNo);
  EXPECT_FALSE(GetNucPDistToQuery(q3, 3, 10, q, false));
  EXPECT_EQ(ui->messages[0].sPrompt, "Sequences 1 and 3 do not have shared sites. Do you want to continue (If "
                                     "'Yes', the distance will be set to 9)?");
}

TEST(Matrix, LogDetMarksSingularPairsWithNineAndSaysSo) {
  // Sequence 0 has no C: both of its pairs have a singular table under
  // LogDet and Lake94 alike, and the note counts them; pair (2, 1) is
  // regular.
  const std::vector<std::string> s = {"AAGGUUAGUAGUAAGU", "AGCGUACGUUGUAGCU", "AGCGUACGUAGUCGCU"};
  std::vector<double> ld, lk;
  std::string sNoteLd, sNoteLk;
  ASSERT_TRUE(GetLogDetDist(s, 3, 16, ld, true, true, &sNoteLd));
  ASSERT_TRUE(GetLake94Dist(s, 3, 16, lk, true, true, &sNoteLk));
  for (int k : {0, 1}) {
    EXPECT_EQ(lk[k], 9);
    EXPECT_EQ(ld[k], 9);
  }
  EXPECT_LT(ld[2], 9);
  EXPECT_LT(lk[2], 9);
  EXPECT_EQ(sNoteLd.rfind("2 pairs of sequences have a singular divergence table", 0), 0u) << sNoteLd;
  EXPECT_EQ(sNoteLd, sNoteLk);
  // A matrix without singular pairs carries no note.
  ASSERT_TRUE(GetLogDetDist({s[1], s[2]}, 2, 16, ld, true, true, &sNoteLd));
  EXPECT_EQ(sNoteLd, "");
}

TEST(Matrix, DefaultImputerNeverFillsZero) {
  // Three sequences; pairs (1,0) and (2,0) are missing, so no third
  // sequence links either of them: 9 and a note naming both.
  std::vector<double> d = {-1, -1, 0.3};
  std::string sMsg;
  ASSERT_TRUE(ImputeMissingDist(3, {0, 1}, 2, d, sMsg, 1e-8, 1000));
  EXPECT_EQ(d, (std::vector<double>{9, 9, 0.3}));
  EXPECT_EQ(sMsg, "No third sequence overlaps both sequences of the pair(s) 1..2, 1..3, so their distance cannot be "
                  "imputed and is set to 9 (undefined).\r\n");
  // Linked through sequence 1: the shorter path, no note.
  d = {0.1, -1, 0.3};
  sMsg.clear();
  ASSERT_TRUE(ImputeMissingDist(3, {1}, 1, d, sMsg, 1e-8, 1000));
  EXPECT_DOUBLE_EQ(d[1], 0.4);
  EXPECT_EQ(sMsg, "");
  // The missing-pair rule shows that note as a warning after imputing.
  const std::vector<std::string> noLink = {"ACGU----", "----ACGU"};
  Ui::ScopedScriptedUi ui;
  ui->QueueAnswer(Ui::vbNo);
  std::vector<double> out;
  int32_t lMissing = 0;
  ASSERT_TRUE(GetK80Dist(noLink, 2, 8, out, true, lMissing, true));
  EXPECT_EQ(out, std::vector<double>{9});
  ASSERT_EQ(ui->messages.size(), 2u);
  EXPECT_EQ(ui->messages[0].iFlags, Ui::vbYesNo + Ui::vbQuestion);
  EXPECT_EQ(ui->messages[1].iFlags, Ui::vbOKOnly + Ui::vbExclamation);
  EXPECT_NE(ui->messages[1].sPrompt.find("1..2"), std::string::npos);
}

TEST(Matrix, TN93Progress) {
  const std::vector<std::string> s = {"ACGUACGUAC", "ACGUACGUAA", "ACGAACGUCC", "UCGAACGUCC"};
  struct Rec : Progress {
    void SetMin(std::int64_t v) override { lMin = v; }
    void SetMax(std::int64_t v) override { lMax = v; }
    void SetValue(std::int64_t v) override {
      lPeak = std::max(lPeak, v);
      lValue = v;
    }
    std::int64_t lMin = -1, lMax = -1, lValue = -1, lPeak = -1;
  } prog;
  std::vector<double> out;
  ASSERT_TRUE(GetTN93Dist(s, 4, 10, out, 0, true, &prog, true));
  EXPECT_EQ(prog.lMax, 6);
  EXPECT_EQ(prog.lPeak, 6);
  EXPECT_EQ(prog.lValue, 0);
}

TEST(Matrix, AmbiguityCodesSharedOrExcluded) {
  // '?' in sequence 0: excluded, the site is not compared; shared, it is.
  const std::vector<std::string> s = {"ACGU?CGUAC", "ACGUACGUAA"};
  std::vector<double> a, b;
  int32_t lMissing = 0;
  ASSERT_TRUE(GetNucPDist(s, 2, 10, a, false, true, lMissing, true));
  EXPECT_NEAR(a[0], 1.0 / 9, 1e-12);
  ASSERT_TRUE(GetNucPDist(s, 2, 10, b, false, true, lMissing, false));
  // Shared: '?' against A is identical with the pooled frequency of A.
  EXPECT_GT(b[0], 1.0 / 10);
  EXPECT_LT(b[0], 2.0 / 10);
  ASSERT_EQ(NucDistNames().size(), 15u);
  EXPECT_EQ(NucDistNames()[kNucDistDefault], "MLCompositeTN93");
}

// The matrices of three sequences with '?', '-' and N in each, all pairs
// and distances to the last sequence, in two orders of the sequences:
// every pair's distance is ape's dist.dna with pairwise deletion
// (missing_ape.txt, "all" lines, pairs (1,0), (2,0), (2,1) of the file).
TEST(MissingData, EveryPairAsApeWhateverTheOrder) {
  std::vector<std::string> file;
  {
    std::ifstream in(std::string(ORVAK_TEST_DATA) + "/distance/missing_pair.fas");
    for (std::string line; std::getline(in, line);)
      if (!line.empty() && line[0] != '>') {
        for (char &c : line)
          if (c == 'T') c = 'U';
        file.push_back(line);
      }
  }
  ASSERT_EQ(file.size(), 3u);
  std::map<std::string, std::vector<double>> ape;
  std::ifstream in(std::string(ORVAK_TEST_DATA) + "/distance/missing_ape.txt");
  for (std::string line; std::getline(in, line);) {
    std::istringstream ls(line);
    std::string what, model;
    ls >> what >> model;
    if (what == "all")
      for (double v; ls >> v;) ape[model].push_back(v);
  }
  ASSERT_EQ(ape.size(), 3u);
  const int32_t L = static_cast<int32_t>(file[0].size());
  for (const std::vector<int> &order : {std::vector<int>{0, 1, 2}, std::vector<int>{2, 1, 0}}) {
    std::vector<std::string> seqs;
    for (int k : order) seqs.push_back(file[static_cast<std::size_t>(k)]);
    // The file's pair of the i-th and j-th sequences of this order, in
    // ape's packed order (1,0), (2,0), (2,1).
    auto ref = [&](const std::string &model, int i, int j) {
      const int a = std::max(order[i], order[j]), b = std::min(order[i], order[j]);
      return ape[model][static_cast<std::size_t>(a * (a - 1) / 2 + b)];
    };
    for (const std::string model : {"raw", "JC69", "K80"}) {
      std::vector<double> all, toLast(2);
      int32_t lMissing = 0;
      if (model == "raw") {
        ASSERT_TRUE(GetNucPDist(seqs, 3, L, all, false, true, lMissing, true));
        ASSERT_TRUE(GetNucPDistToQuery(seqs, 3, L, toLast, false));
      } else if (model == "JC69") {
        ASSERT_TRUE(GetJC69Dist(seqs, 3, L, all, true, true));
        ASSERT_TRUE(GetJC69DistToQuery(seqs, 3, L, toLast));
      } else {
        ASSERT_TRUE(GetK80Dist(seqs, 3, L, all, true, lMissing, true));
        ASSERT_TRUE(GetK80DistToQuery(seqs, 3, L, toLast, true));
      }
      ASSERT_EQ(all.size(), 3u);
      EXPECT_NEAR(all[0], ref(model, 1, 0), 1e-9) << model << order[0];
      EXPECT_NEAR(all[1], ref(model, 2, 0), 1e-9) << model << order[0];
      EXPECT_NEAR(all[2], ref(model, 2, 1), 1e-9) << model << order[0];
      EXPECT_NEAR(toLast[0], ref(model, 2, 0), 1e-9) << model << order[0];
      EXPECT_NEAR(toLast[1], ref(model, 2, 1), 1e-9) << model << order[0];
    }
  }
}
