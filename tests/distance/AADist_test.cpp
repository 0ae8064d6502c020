// Amino-acid and codon distance matrices.
#include <gtest/gtest.h>

#include <cmath>

#include "distance/mGenDist.h"
#include "distance/mGenDist_AA.h"
#include "platform/ScriptedUi.h"
#include "util/ErrHandler.h"
#include "TestSupport.h"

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

TEST(AADist, SkippedPositionsAndQueryTwin) {
  // 'X' and '-' are skipped by the all-pairs member; '?' is compared.
  const std::vector<std::string> s = {"AX-?A", "RAAAA"};
  std::vector<double> out;
  std::int32_t miss = 0;
  mGenDist::GetAAPoissonDist(s, 2, 5, out, 0, true, miss);
  EXPECT_DOUBLE_EQ(out[0], 2.0 / 3.0);
  std::vector<double> q(1);
  mGenDist::GetAAPoissonDistToQuery(s, 2, 5, q, 0);
  EXPECT_DOUBLE_EQ(q[0], 3.0 / 4.0); // X compared as a letter
  const std::vector<std::string> none = {"--", "AA"};
  mGenDist::GetAAPoissonDistToQuery(none, 2, 2, q, 1);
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
      {"mean Grantham", [&] { mGenDist::GetMeanGMDist(s, 3, 4, out, 0, true); }},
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
  ASSERT_TRUE(mGenDist::GetMeanGMDist({x, y}, 2, 20, sq, 0, false));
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
