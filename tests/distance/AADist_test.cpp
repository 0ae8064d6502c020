// Amino-acid and codon distance matrices.
#include <gtest/gtest.h>

#include <cmath>

#include "distance/mGenDist.h"
#include "distance/mGenDist_AA.h"
#include "platform/ScriptedUi.h"
#include "util/ErrHandler.h"
#include "TestSupport.h"

#include <fstream>
#include <functional>

namespace {

const std::string kAll20 = "ARNDCQEGHILKMFPSTWYV";

std::vector<double> Dist(const std::vector<std::string> &s, int idx) {
  std::vector<double> out;
  std::int32_t miss = 0;
  EXPECT_TRUE(mGenDist::GetAADistByIndex(s, static_cast<std::int32_t>(s.size()),
                                         static_cast<std::int32_t>(s[0].size()), out, idx, true, miss));
  return out;
}

TEST(AADist, PoissonAndGammaKnownValues) {
  // p = 0.25 and p = 0.5 against the first sequence.
  const std::vector<std::string> s = {"AAAA", "AAAR", "AARR"};
  const double want[3][2] = {{0.25, 0.5}, {0.2876820724517809, 0.6931471805599453},
                             {0.36187484035624523, 1.2381497129486247}};
  for (int mode = 0; mode < 3; ++mode) {
    const auto d = Dist(s, mode);
    EXPECT_NEAR(d[0], want[mode][0], 1e-12) << mode; // (1,0)
    EXPECT_NEAR(d[1], want[mode][1], 1e-12) << mode; // (2,0)
  }
}

// The sequences of a FASTA fixture of tests/data/distance.
std::vector<std::string> Fasta(const std::string &sName) {
  std::ifstream in(std::string(ORVAK_TEST_DATA) + "/distance/" + sName);
  std::vector<std::string> v;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] == '>')
      v.emplace_back();
    else if (!v.empty())
      v.back() += line;
  return v;
}

// p of sequences i and j (from 0) of aa_missing.fas, from its ape line.
double ApeP(int i, int j) {
  std::ifstream in(std::string(ORVAK_TEST_DATA) + "/distance/aa_missing_ape.txt");
  const std::string key = "pair " + std::to_string(i + 1) + " " + std::to_string(j + 1) + " ";
  for (std::string line; std::getline(in, line);)
    if (line.rfind(key, 0) == 0)
      return std::stod(line.substr(key.size()));
  ADD_FAILURE() << key;
  return NAN;
}

// '?', 'X' and '-' in either sequence of a pair, against residues and
// against each other (aa_missing.fas): the p, Poisson and gamma distances
// of every road are those of ape's p with pairwise deletion of the three
// (aa_missing_ape.txt), whichever sequence comes first: all pairs in the
// file's order and reversed (the tree's matrix), and the query twin with
// either sequence of the pair as the query.
TEST(AADist, MissingDataLeftOutOnEveryRoadAsApe) {
  const auto s = Fasta("aa_missing.fas");
  ASSERT_EQ(s.size(), 3u);
  const auto L = static_cast<std::int32_t>(s[0].size());
  const std::vector<std::string> rev = {s[2], s[1], s[0]};
  const std::pair<int, int> pairs[] = {{1, 0}, {2, 0}, {2, 1}}; // the packed order
  auto want = [](double p, int mode) {
    return mode == 0 ? p : mode == 1 ? -std::log(1 - p) : 0.65 * (std::pow(1 - p, -1 / 0.65) - 1);
  };
  for (int mode = 0; mode < 3; ++mode) {
    const auto d = Dist(s, mode), r = Dist(rev, mode);
    for (std::size_t k = 0; k < 3; ++k) {
      const auto [i, j] = pairs[k];
      const double w = want(ApeP(j, i), mode);
      EXPECT_NEAR(d[k], w, 1e-9 * w) << mode << " pair " << i << j;
      // Reversed, sequence i is 2 - i: the pair is (2 - j, 2 - i), packed at
      // a (a - 1) / 2 + b for (a, b).
      const int a = 2 - j, b = 2 - i;
      EXPECT_NEAR(r[static_cast<std::size_t>(a * (a - 1) / 2 + b)], w, 1e-9 * w) << mode << " reversed " << i << j;
      for (const auto &[o, q] : {std::pair{i, j}, std::pair{j, i}}) {
        std::vector<double> out(1);
        mGenDist::GetAAPoissonDistToQuery({s[static_cast<std::size_t>(o)], s[static_cast<std::size_t>(q)]}, 2, L,
                                          out, mode);
        EXPECT_NEAR(out[0], w, 1e-9 * w) << mode << " query " << q << " against " << o;
      }
    }
  }
  // A pair with nothing compared: the query twin gives 1.
  const std::vector<std::string> none = {"-X?A", "AA-?"};
  std::vector<double> q(1);
  mGenDist::GetAAPoissonDistToQuery(none, 2, 4, q, 1);
  EXPECT_EQ(q[0], 1.0);
}

TEST(AADist, MissingPairRuleAsksAndQuits) {
  const std::vector<std::string> s = {"AA--", "--AA", "AAAA"};
  Ui::ScopedScriptedUi ui;
  ui->QueueAnswer(Ui::vbYes);
  std::vector<double> out = {42};
  std::int32_t miss = 0;
  EXPECT_FALSE(mGenDist::GetAAPoissonDist(s, 3, 4, out, 1, true, miss));
  EXPECT_EQ(miss, 1);
  EXPECT_EQ(out, std::vector<double>{42});
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt.rfind("1 pairs of sequences do not overlap", 0), 0u);
  ui->QueueAnswer(Ui::vbNo);
  miss = 0;
  EXPECT_TRUE(mGenDist::GetAAPoissonDist(s, 3, 4, out, 1, true, miss));
  EXPECT_EQ(out.size(), 3u);
}

TEST(AADist, SequencesShorterThanTheAlignmentRaise9) {
  // The second sequence holds 3 of the 4 positions asked for.
  const std::vector<std::string> s = {"ARND", "ARN", "ARND"};
  std::vector<double> out, q(2);
  std::int32_t miss = 0;
  const std::vector<std::pair<const char *, std::function<void()>>> calls = {
      {"Poisson", [&] { mGenDist::GetAAPoissonDist(s, 3, 4, out, 1, true, miss); }},
      {"Poisson query", [&] { mGenDist::GetAAPoissonDistToQuery(s, 3, 4, q, 1); }},
      {"property", [&] { mGenDist::GetAAPropDist(s, 3, 4, out, 2, true); }},
      {"property set", [&] { mGenDist::GetAAMultiPropDist(s, 3, 4, out, "CVP", true); }},
      {"mean Grantham", [&] { mGenDist::GetMeanGMDist(s, 3, 4, out, 0, true, miss); }},
  };
  for (const auto &[name, fn] : calls) EXPECT_EQ(TestSupport::ErrNum(fn), ErrHandler::errSubscript) << name;
}

TEST(AADist, PEqualsOneSaturates) {
  const auto d = Dist({"AAAA", "RRRR"}, 1);
  EXPECT_EQ(d[0], 9.0);
}

TEST(AADist, IdenticalSequencesGiveZero) {
  const std::string s = kAll20 + kAll20;
  for (int idx : {0, 1, 2, 3, 4, 5, 6, 8, 14}) EXPECT_NEAR(Dist({s, s}, idx)[0], 0.0, 1e-12) << idx;
}

TEST(AADist, LogDetAndLake94) {
  // A pair of sequences over all twenty residues with a few substitutions.
  std::string x = kAll20 + kAll20 + kAll20, y = x;
  y[0] = 'R';
  y[25] = 'G';
  y[47] = 'W';
  const double lake = Dist({x, y}, 4)[0];
  const double logdet = Dist({x, y}, 3)[0];
  EXPECT_GT(lake, 0.0);
  EXPECT_LT(lake, 1.0);
  EXPECT_GT(logdet, 0.0);
  // A residue missing from one sequence (p = 0.05): the table is singular,
  // so Lake94 and LogDet alike mark the pair with 9 and the note says so.
  std::string z = x;
  for (char &c : z)
    if (c == 'W') c = 'Y';
  EXPECT_EQ(Dist({x, z}, 4)[0], 9.0);
  EXPECT_EQ(Dist({x, z}, 3)[0], 9.0);
  std::vector<double> out;
  std::string sNote;
  ASSERT_TRUE(mGenDist::GetAALogDetDist({x, z}, 2, 60, out, true, &sNote));
  EXPECT_EQ(sNote.rfind("1 pair of sequences has a singular divergence table", 0), 0u);
  // The singular pair does not send the next pair to the fallback.
  const auto three = Dist({x, z, y}, 3);
  EXPECT_NEAR(three[1], logdet, 1e-12); // pair (2,0)
}

TEST(AADist, LogDetLongSequencesStayFinite) {
  std::string x, y;
  for (int r = 0; r < 20000; ++r) x += kAll20;
  y = x;
  for (std::size_t i = 0; i < y.size(); i += 7) y[i] = kAll20[(i / 7) % 20];
  const double d = Dist({x, y}, 3)[0];
  EXPECT_TRUE(std::isfinite(d));
  EXPECT_GT(d, 0.0);
  EXPECT_LT(d, 9.0);
}

TEST(AADist, PropertyDistances) {
  const std::string a = "AGWAGW", b = "AGWAGW";
  EXPECT_NEAR(Dist({a, b}, 8)[0], 0.0, 1e-12); // VolumeG74
  // Mirror-image volume profiles (G 3, W 170 against W, G): r = -1.
  EXPECT_NEAR(Dist({"GWGW", "WGWG"}, 8)[0], 2.0, 1e-12);
  // A constant profile has no correlation: d = 1.
  EXPECT_NEAR(Dist({"AAAA", "AGWA"}, 8)[0], 1.0, 1e-12);
  double d = -1;
  EXPECT_TRUE(mGenDist::GetAAMultiPropDistPair("AGWR", "AGWR", d, 4, "CVP"));
  EXPECT_NEAR(d, 0.0, 1e-12);
  EXPECT_THROW(mGenDist::GetAAMultiPropDistPair("AG", "AG", d, 2, "Nothing"), OrvakError);
  EXPECT_THROW(mGenDist::GetAAMultiPropDistPair("Ag", "AG", d, 2, "CVP"), OrvakError);
}

TEST(AADist, MeanGranthamAndMiyata) {
  const std::string x = kAll20, y = "R" + kAll20.substr(1);
  EXPECT_NEAR(Dist({x, y}, 6)[0], 111.0 / 20, 1e-12);
  EXPECT_NEAR(Dist({x, y}, 5)[0], 2.9152 / 20, 1e-12);
  // Square layout: distance below the diagonal, zeros elsewhere.
  std::vector<double> sq;
  std::int32_t miss = 0;
  ASSERT_TRUE(mGenDist::GetMeanGMDist({x, y}, 2, 20, sq, 0, false, miss));
  EXPECT_EQ(sq, (std::vector<double>{0, 0, 111.0 / 20, 0}));
}

// Codons cycling through the 61 sense codons of the standard code.
std::string SenseCodonSeq(int reps) {
  const char b[] = "ACGU";
  std::string s;
  for (int r = 0; r < reps; ++r)
    for (int i = 0; i < 64; ++i) {
      std::string c = {b[i / 16], b[(i / 4) % 4], b[i % 4]};
      if (c == "UAA" || c == "UAG" || c == "UGA") continue;
      s += c;
    }
  return s;
}

TEST(CodDist, SenseCodonsGiveFiniteDistances) {
  const std::string x = SenseCodonSeq(3);
  std::string y = x;
  y[2] = 'G';  // AAA -> AAG
  y[50] = 'A'; // one more change
  std::vector<double> out;
  ASSERT_TRUE(mGenDist::GetCodLake94Dist({x, x}, 2, 0, out, true));
  EXPECT_NEAR(out[0], 0.0, 1e-12);
  ASSERT_TRUE(mGenDist::GetCodLake94Dist({x, y}, 2, 0, out, true));
  EXPECT_GT(out[0], 0.0);
  EXPECT_LT(out[0], 9.0);
  // A codon present in one sequence only (never paired with itself) makes
  // the table singular.
  std::string z = x;
  for (std::size_t c = 0; c < z.size(); c += 3)
    if (z.compare(c, 3, "AAA") == 0) z[c + 2] = 'G';
  std::vector<double> q(1);
  ASSERT_TRUE(mGenDist::GetCodLake94DistToQuery({x, z}, 2, 0, q));
  EXPECT_EQ(q[0], 9.0);
  // Gapped codons are not compared.
  std::string g = x;
  g.replace(3, 3, "---");
  ASSERT_TRUE(mGenDist::GetCodLake94Dist({x, g}, 2, 0, out, true));
  EXPECT_LT(out[0], 9.0);
}

} // namespace
