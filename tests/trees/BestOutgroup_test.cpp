// Choosing the best outgroup: the three criteria and the report.
#include "platform/GraphPort.h"
#include "platform/ScriptedUi.h"
#include "seqdata/SeqData.h"
#include "trees/BestOutgroup.h"
#include "trees/OutgroupCriteria.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

using OutgroupCriteria::Seqs;
using Ui::ScopedScriptedUi;

std::vector<std::string> Lines(const std::string &s) {
  std::vector<std::string> v;
  size_t p = 0;
  while (p < s.size()) {
    const size_t e = s.find("\r\n", p);
    if (e == std::string::npos) {
      v.push_back(s.substr(p));
      break;
    }
    v.push_back(s.substr(p, e - p));
    p = e + 2;
  }
  return v;
}

TEST(OutgroupInformativeSites, SingletonsBecomeInformativeOnlyWhenRepeated) {
  // Site 0: A A C C (two states twice: informative already).
  // Site 1: A A A A C G U... only four sequences here, so: A A A C (one
  // singleton) - a candidate with C makes it informative, one with A not.
  const Seqs in = {"AA", "AA", "CA", "CC"};
  std::vector<std::int32_t> counts;
  EXPECT_EQ(1, OutgroupCriteria::CountInfoSites(in, 4, 2, true, counts));
  struct Case {
    const char *cand;
    int info;
  } cases[] = {{"AC", 2}, {"AA", 1}, {"GG", 1}, {"-C", 2}, {"NN", 1}};
  for (const auto &c : cases)
    EXPECT_EQ(c.info, OutgroupCriteria::CountInfoSitesAddOTU(counts, c.cand, 2, true)) << c.cand;
  // The table is left as it was for the next candidate.
  EXPECT_EQ(1, OutgroupCriteria::CountInfoSitesAddOTU(counts, "AA", 2, true));
  // No sites: nothing is informative.
  EXPECT_EQ(0, OutgroupCriteria::CountInfoSites(in, 4, 0, true, counts));
  EXPECT_EQ(0, OutgroupCriteria::CountInfoSitesAddOTU(counts, "", 0, true));
}

TEST(OutgroupPWM, ScoreIsTheSumOfLogOddsAndGapsScoreNothing) {
  ScopedScriptedUi ui;
  // Two sites over ACGU, four ingroup sequences.
  const Seqs in = {"AC", "AG", "CU", "UA"};
  // Totals: A 3, C 2, G 1, U 2; G = 8; NumSite 2; pseudocount 0 keeps it
  // hand-checkable: weight = log2(count / total) + log2(2).
  std::string s;
  ASSERT_TRUE(OutgroupCriteria::PWM_based(in, 4, 2, "ACGU", {"AC", "A-"}, 2, 10, {"o1", "o2"}, s, 0.0));
  const double w0A = std::log2(2.0 / 3) + 1, w1C = std::log2(1.0 / 2) + 1;
  const auto lines = Lines(s);
  ASSERT_EQ(6u, lines.size());
  EXPECT_EQ(std::string(24, '='), lines[0]);
  EXPECT_EQ("Outgroup            PWMS", lines[1]);
  std::ostringstream a, b;
  a.precision(4);
  a << std::fixed << w0A + w1C;
  b.precision(4);
  b << std::fixed << w0A;
  EXPECT_EQ("o1        " + std::string(14 - a.str().size(), ' ') + a.str(), lines[3]);
  EXPECT_EQ("o2        " + std::string(14 - b.str().size(), ' ') + b.str(), lines[4]);
  EXPECT_TRUE(ui->messages.empty());
}

TEST(OutgroupPWM, AMissingLetterStopsWithItsName) {
  struct Case {
    Seqs in;
    int sites;
    const char *letter;
  } cases[] = {
      {{"AC", "AG", "CA", "GA"}, 2, "U"},
      // A gap is no letter, so a gapped ingroup without U still lacks U.
      {{"A-", "AG", "C-", "GA"}, 2, "U"},
      {{"AC", "AG", "CA", "GA"}, 0, "A"},
  };
  for (const auto &c : cases) {
    ScopedScriptedUi ui;
    std::string s = "kept";
    EXPECT_FALSE(OutgroupCriteria::PWM_based(c.in, 4, c.sites, "ACGU", {"AA"}, 1, 10, {"o"}, s, 0.0001));
    EXPECT_EQ("kept", s);
    ASSERT_EQ(1u, ui->messages.size());
    EXPECT_EQ(0u, ui->messages[0].sPrompt.find(std::string("The frequency of ") + c.letter + " is 0."));
  }
}

// Six aligned amino-acid sequences: four ingroup, two candidates.
struct AAData {
  std::vector<std::string> name = {"in1", "in2", "in3", "in4", "candidate_long", "c2"};
  std::vector<std::string> seq = {"ARNDCQEGHILKMFPSTWYV", "ARNDCQEGHILKMFPSTWYA", "ARNDCQEGHILKMFPSTWAA",
                                  "ARNDCQEGHILKMFPSTAAA", "ARNDCQEGHILKMFPSXA-A", "ARNDCQEGHILKMFPAAAAA"};
  std::vector<bool> out = {false, false, false, false, true, true};
};

TEST(OutgroupDistance, PoissonDistancesAndMeansPerCandidate) {
  ScopedScriptedUi ui;
  GraphPort::ScopedRecordingPort graph;
  ui->QueueAnswer(Ui::vbYes);
  AAData d;
  const Seqs in(d.seq.begin(), d.seq.begin() + 4), out(d.seq.begin() + 4, d.seq.end());
  std::string s;
  ASSERT_TRUE(OutgroupCriteria::Dist_based(in, 4, out, 2, {"in1", "in2", "in3", "in4"},
                                           {"candidate_long", "c2"}, 20, 10, 15, s, true, nullptr));
  const auto lines = Lines(s);
  // Title, blank, rule, header, rule, 4 rows, rule, Mean, blank.
  ASSERT_GE(lines.size(), 11u);
  EXPECT_EQ("Distance-based criterion:", lines[0]);
  EXPECT_EQ(std::string(10 + 2 * 15, '='), lines[2]);
  EXPECT_EQ("Ingroup   " + std::string(1, ' ') + "candidate_long" + std::string(13, ' ') + "c2", lines[3]);
  // c2 against in4: 2 differences in 20 sites.
  const double d4 = -std::log(1 - 2.0 / 20);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%15.5f", d4);
  EXPECT_EQ(buf, lines[8].substr(25));
  EXPECT_EQ(0u, lines[10].find("Mean"));
  EXPECT_EQ(std::string::npos, s.find("Converge"));
  ASSERT_EQ(1u, graph->graphCalls.size());
  EXPECT_EQ(9, graph->graphCalls[0].GraphType);
  EXPECT_EQ(2, graph->graphCalls[0].NumDV);
}

// Every cell and the Mean row of the Poisson table, against R ape 5.7 (the
// candidate's gap is given to ape as X, the letter ape leaves out):
//   s <- c(in1 = "ARNDCQEGHILKMFPSTWYV", in2 = "ARNDCQEGHILKMFPSTWYA",
//          in3 = "ARNDCQEGHILKMFPSTWAA", in4 = "ARNDCQEGHILKMFPSTAAA",
//          cand = "ARNDCQEGHILKMFPSWAXA", c2 = "ARNDCQEGHILKMFPAAAAA")
//   p <- as.matrix(dist.aa(as.AAbin(do.call(rbind, strsplit(s, ""))),
//                          pairwise.deletion = TRUE, scaled = TRUE))
//   d <- -log(1 - p[1:4, 5:6]); d; colMeans(d)
TEST(OutgroupDistance, PoissonTableAndMeansMatchApe) {
  ScopedScriptedUi ui;
  GraphPort::ScopedRecordingPort graph;
  ui->QueueAnswer(Ui::vbNo);
  const Seqs in = {"ARNDCQEGHILKMFPSTWYV", "ARNDCQEGHILKMFPSTWYA", "ARNDCQEGHILKMFPSTWAA", "ARNDCQEGHILKMFPSTAAA"},
             out = {"ARNDCQEGHILKMFPSWA-A", "ARNDCQEGHILKMFPAAAAA"};
  std::string s;
  ASSERT_TRUE(OutgroupCriteria::Dist_based(in, 4, out, 2, {"in1", "in2", "in3", "in4"}, {"cand", "c2"}, 20, 10, 15,
                                           s, true, nullptr));
  const double want[5][2] = {{0.1718502569267, 0.287682072452},
                             {0.1112256351102, 0.223143551314},
                             {0.1112256351102, 0.162518929498},
                             {0.0540672212703, 0.105360515658},
                             {0.112092187104, 0.194676267230}};
  const auto lines = Lines(s);
  ASSERT_GE(lines.size(), 11u) << s;
  for (int r = 0; r < 5; ++r) {
    const std::string &line = lines[r < 4 ? 5 + r : 10];
    std::istringstream w(line);
    std::string name;
    double a = -1, b = -1;
    w >> name >> a >> b;
    EXPECT_EQ(name, r < 4 ? "in" + std::to_string(r + 1) : std::string("Mean")) << line;
    EXPECT_NEAR(a, want[r][0], 6e-6) << line;
    EXPECT_NEAR(b, want[r][1], 6e-6) << line;
  }
  EXPECT_TRUE(graph->graphCalls.empty());
}

// Nearly identical sequences: 400,000 amino acids that differ at one to
// four sites, distances of 2.5e-6 to 1e-5 that 5 decimals showed as
// 0.00000 or with one digit. Every cell and mean shows its value with at
// least five digits, a blank before it, against R ape 5.7:
//   L <- 400000
//   base <- strsplit(strrep("ARNDCQEGHILKMFPSTWYV", L / 20), "")[[1]]
//   mut <- function(ch) { s <- base; for (p in names(ch)) s[as.integer(p)] <- ch[[p]]; s }
//   s <- rbind(in1 = base, in2 = mut(c("11" = "W")), in3 = mut(c("50001" = "C")),
//              in4 = mut(c("11" = "W", "50001" = "C")), cand = mut(c("150001" = "R")),
//              c2 = mut(c("150001" = "R", "150002" = "D")))
//   p <- as.matrix(dist.aa(as.AAbin(s), pairwise.deletion = TRUE, scaled = TRUE))
//   d <- -log(1 - p[1:4, 5:6]); d; colMeans(d)
TEST(OutgroupDistance, DistancesOfNearlyIdenticalSequencesKeepTheirDigits) {
  ScopedScriptedUi ui;
  GraphPort::ScopedRecordingPort graph;
  ui->QueueAnswer(Ui::vbNo);
  std::string base;
  for (int i = 0; i < 20000; ++i)
    base += "ARNDCQEGHILKMFPSTWYV";
  auto mut = [&](std::vector<std::pair<int, char>> ch) {
    std::string t = base;
    for (auto [pos, c] : ch)
      t[static_cast<size_t>(pos - 1)] = c;
    return t;
  };
  const Seqs in = {base, mut({{11, 'W'}}), mut({{50001, 'C'}}), mut({{11, 'W'}, {50001, 'C'}})},
             out = {mut({{150001, 'R'}}), mut({{150001, 'R'}, {150002, 'D'}})};
  std::string s;
  ASSERT_TRUE(OutgroupCriteria::Dist_based(in, 4, out, 2, {"in1", "in2", "in3", "in4"}, {"cand", "c2"}, 400000, 10,
                                           10, s, true, nullptr));
  const double want[5][2] = {{2.50000312502159e-06, 5.00001250007442e-06},
                             {5.00001250007442e-06, 7.50002812518976e-06},
                             {5.00001250007442e-06, 7.50002812518976e-06},
                             {7.50002812518976e-06, 1.00000500002878e-05},
                             {5.00001406259005e-06, 7.50002968768544e-06}};
  const auto lines = Lines(s);
  ASSERT_GE(lines.size(), 11u) << s;
  for (int r = 0; r < 5; ++r) {
    const std::string &line = lines[r < 4 ? 5 + r : 10];
    const std::vector<std::string> w = TestSupport::Words(line);
    ASSERT_EQ(w.size(), 3u) << line;
    EXPECT_EQ(w[0], r < 4 ? "in" + std::to_string(r + 1) : std::string("Mean")) << line;
    for (int c = 0; c < 2; ++c) {
      const std::string &f = w[static_cast<size_t>(c + 1)];
      const size_t dec = f.size() - f.find('.') - 1;
      EXPECT_NEAR(std::stod(f), want[r][c], 0.5 * std::pow(10.0, -static_cast<double>(dec))) << line;
      EXPECT_GE(TestSupport::SignificantDigits(f), 5) << line;
    }
    EXPECT_EQ(line.size(), lines[3].size()) << "under its header: " << line;
  }
}

TEST(BestOutgroupReport, ResolvedSitesDropEveryGapOrAmbiguity) {
  std::vector<std::string> r;
  EXPECT_EQ(2, BestOutgroup::ResolvedSites({"ACGN", "A-GU", "ACGU"}, 3, 4, false, r));
  EXPECT_EQ((std::vector<std::string>{"AG", "AG", "AG"}), r);
  EXPECT_EQ(1, BestOutgroup::ResolvedSites({"AXB", "AAA"}, 2, 3, true, r));
}

TEST(BestOutgroupReport, CommandChecksTheBuffer) {
  ScopedScriptedUi ui;
  SeqData buf;
  buf.lNumSeq = 5;
  buf.bAligned = true;
  EXPECT_FALSE(BestOutgroup::CheckBuffer(buf));
  buf.lNumSeq = 6;
  buf.bAligned = false;
  EXPECT_FALSE(BestOutgroup::CheckBuffer(buf));
  buf.bAligned = true;
  EXPECT_TRUE(BestOutgroup::CheckBuffer(buf));
  ASSERT_EQ(2u, ui->messages.size());
  EXPECT_NE(std::string::npos, ui->messages[0].sPrompt.find("ingroup OTUs (4 or more)"));
  EXPECT_NE(std::string::npos, ui->messages[1].sPrompt.find("not aligned"));
}

TEST(BestOutgroupReport, SectionsFollowTheChosenCriteria) {
  ScopedScriptedUi ui;
  GraphPort::ScopedRecordingPort graph;
  AAData d;
  BestOutgroup::Options none{false, false, false, true};
  const std::string intro = BestOutgroup::Report(d.name, d.seq, 6, 20, true, d.out, none, nullptr);
  EXPECT_EQ(0u, intro.find("Choosing the best outgroup:\r\n\r\n"));
  EXPECT_EQ(std::string::npos, intro.find("criterion:\r\n"));

  ui->QueueAnswer(Ui::vbNo);
  ui->QueueAnswer(Ui::vbNo);
  const std::string all = BestOutgroup::Report(d.name, d.seq, 6, 20, true, d.out, BestOutgroup::Options{}, nullptr);
  EXPECT_EQ(0u, all.find(intro));
  auto count = [&](const std::string &t) {
    size_t n = 0;
    for (size_t p = all.find(t); p != std::string::npos; p = all.find(t, p + 1))
      ++n;
    return n;
  };
  EXPECT_EQ(2u, count("Distance-based criterion:\r\n"));
  EXPECT_EQ(2u, count("Parsimony-based criterion:\r\n"));
  // W and V occur in the ingroup only at the sites the candidates leave
  // unresolved, so the resolved-site matrix cannot be built.
  EXPECT_EQ(1u, count("PWM-based criterion:\r\n"));
  EXPECT_EQ(1u, count("Larger value is better"));
  EXPECT_EQ(2u, count("Resolved sites only\r\n\r\n"));
  EXPECT_EQ("Function PWM_based not completed.", ui->messages.back().sPrompt);
  // The plot question names the sites it is about.
  EXPECT_NE(std::string::npos, ui->messages[0].sPrompt.find("(based on all sites)?"));
  EXPECT_NE(std::string::npos, ui->messages[1].sPrompt.find("(based on resolved sites)?"));
  // Outgroup columns: "candidate_long" (14 characters) makes them 15 wide.
  EXPECT_NE(std::string::npos, all.find("\r\nOutgroup        Info_site\r\n"));
  EXPECT_TRUE(graph->graphCalls.empty());
}

// The k1 and k2 columns of the nucleotide table: the composite-likelihood
// TN93 estimates (one k1 for A<->G, one k2 for C<->U shared by the pairs,
// one distance per pair, base frequencies pooled over the pairs compared:
// all ingroup pairs for "None", each ingroup sequence with the candidate
// for a candidate row; each pair through the proportions of its A<->G,
// C<->U, transversion and identical sites), against an independent fit with
// numpy/scipy maximizing that likelihood (scipy.linalg.expm of the
// normalized TN93 rate matrix per pair; Nelder-Mead then BFGS over log k1,
// log k2 and the log distances),
// /usr/bin/python3 tests/data/trees/outgroup_tn93_composite.py:
//   None  k1 = 4.04917143, k2 = 5.47289436
//   o1    k1 = 3.21413285, k2 = 6.58774853
//   o2    k1 = 1.42995571, k2 = 2.85543178
// Every column agrees to the 5 printed decimals.
TEST(BestOutgroupReport, NucleotideKappaColumnsMatchACompositeLikelihoodFit) {
  ScopedScriptedUi ui;
  GraphPort::ScopedRecordingPort graph;
  ui->QueueAnswer(Ui::vbNo);
  const std::vector<std::string> name = {"s1", "s2", "s3", "s4", "o1", "o2"};
  const std::vector<std::string> seq = {"CGGUAAUGCUUUUCCCUAACAGAGUUCUUCGAACUCGUGUUGUCGAGCGACGGAAUUGGA",
                                        "CCUUAAUCCCUUUCCCUAACAGAGUUCCUCGAACUCGUGUUGUCGAGCGGCGGAACUAGA",
                                        "CCGUAAUGCCUUUCCCUAACAUAGUUUUUCGAACUAGCGUUGUCGGGCGACGGAAUUAGA",
                                        "UCAUGACGCCUUUCCCUAAUAGAGUUUUUCGAACUCGUCUUGUCGAGCGACGGAAUUAGA",
                                        "CCUUAAUGCUUUCCCCCAGCACAGUUCUUCGAACUCGUGCUGUCUAGCGACGGAAUUAGA",
                                        "CCGUAAUGCCUUUCCCUAACAGAGCUUUUGGAAGUCGUGUUGUCGAGCGACGGAACAGGC"};
  const std::vector<bool> out = {false, false, false, false, true, true};
  const std::string s =
      BestOutgroup::Report(name, seq, 6, 60, false, out, BestOutgroup::Options{true, false, false, false}, nullptr);
  const auto lines = Lines(s);
  size_t k = 0;
  while (k < lines.size() && lines[k].find("k1 and k2 of the TN93") != 0)
    ++k;
  ASSERT_LT(k + 8, lines.size()) << s;
  const struct {
    const char *label;
    double k1, k2;
  } want[] = {{"None", 4.04917143, 5.47289436}, {"o1", 3.21413285, 6.58774853}, {"o2", 1.42995571, 2.85543178}};
  for (int r = 0; r < 3; ++r) {
    std::istringstream w(lines[k + 6 + r]);
    std::string label;
    double k1 = -1, k2 = -1;
    w >> label >> k1 >> k2;
    EXPECT_EQ(label, want[r].label) << lines[k + 6 + r];
    EXPECT_NEAR(k1, want[r].k1, 6e-6) << lines[k + 6 + r];
    EXPECT_NEAR(k2, want[r].k2, 6e-6) << lines[k + 6 + r];
  }
  // The distance table above it: each ingroup sequence to each candidate,
  // the fitted pair distances of the same script, and their Mean row
  // (numpy mean of the four).
  const double dist[5][2] = {{0.17916324, 0.16816677},
                             {0.21876533, 0.21476865},
                             {0.24092659, 0.21476865},
                             {0.29273978, 0.25684078},
                             {0.23289874, 0.21363621}};
  size_t d = 0;
  while (d < lines.size() && lines[d].find("Ingroup") != 0)
    ++d;
  ASSERT_LT(d + 8, lines.size()) << s;
  for (int r = 0; r < 5; ++r) {
    // Rows s1 to s4, the rule, "Converge", then "Mean".
    const std::string &line = lines[d + 2 + (r < 4 ? r : 6)];
    std::istringstream w(line);
    std::string label;
    double a = -1, b = -1;
    w >> label >> a >> b;
    EXPECT_EQ(label, r < 4 ? name[static_cast<size_t>(r)] : std::string("Mean")) << line;
    EXPECT_NEAR(a, dist[r][0], 6e-6) << line;
    EXPECT_NEAR(b, dist[r][1], 6e-6) << line;
  }
}

TEST(BestOutgroupReport, NucleotideKappaTableHasTwoOrFourColumns) {
  ScopedScriptedUi ui;
  GraphPort::ScopedRecordingPort graph;
  const std::vector<std::string> name = {"s1", "s2", "s3", "s4", "o1", "o2"};
  const std::vector<std::string> seq = {
      "ACGUACGUAAGGCCUUACGUACGAUCGAUCGAUGCAUGCAUGCAGUCAGU", "ACGUACGUAAGGCCUUACGUACGAUCGAUCGAUGCAUGCAUGCAGUCAGC",
      "ACGUACGUAAGGCCUUACGCACGAUCGAUCGGUGCAUGCAUGCAGUCAGU", "ACGUACGCAAGGCCUUACGUACGAUCGAUCGAUGCAUGCAUGUAGUCAGU",
      "ACGUACGUAAGGCCUUGCGUACGAUCAAUCGAUGCAUGCAUGCAGUCAGU", "ACAUACGUAAGGCCUUACGUACGAUCGAUCGAUGCNUGCAUGCAGUCA-U"};
  const std::vector<bool> out = {false, false, false, false, true, true};
  for (bool bRes : {false, true}) {
    BestOutgroup::Options opt{true, false, false, bRes};
    const std::string s = BestOutgroup::Report(name, seq, 6, 50, false, out, opt, nullptr);
    const auto lines = Lines(s);
    size_t k = 0;
    while (k < lines.size() && lines[k].find("k1 and k2 of the TN93") != 0)
      ++k;
    ASSERT_LT(k + 8, lines.size()) << s;
    // Columns of 12, or wider for figures that need it (these kappas reach
    // 786676.45758, which ran into its neighbour), a blank before each.
    const size_t w = lines[k + 4].size();
    EXPECT_GE(w, 10u + (bRes ? 48 : 24));
    EXPECT_EQ((w - 10) % (bRes ? 4 : 2), 0u);
    EXPECT_EQ(std::string(w, '='), lines[k + 3]);
    EXPECT_EQ(std::string(w, '-'), lines[k + 5]);
    EXPECT_EQ(0u, lines[k + 6].find("None"));
    EXPECT_EQ(0u, lines[k + 8].find("o2"));
    for (size_t r : {k + 4, k + 6, k + 7, k + 8}) {
      EXPECT_EQ(w, lines[r].size()) << lines[r];
      EXPECT_EQ(TestSupport::Words(lines[r]).size(), bRes ? 5u : 3u) << lines[r];
    }
    EXPECT_NE(std::string::npos, s.find("Converge"));
  }
}

} // namespace

namespace {

// The Info_site values of the parsimony tables (all sites, then resolved
// sites) of a report: one value per candidate row.
std::vector<std::vector<int>> InfoSiteColumns(const std::string &report) {
  std::vector<std::vector<int>> tables;
  const auto lines = Lines(report);
  for (size_t k = 0; k < lines.size(); ++k) {
    if (lines[k].find("Outgroup") != 0 || lines[k].find("Info_site") == std::string::npos)
      continue;
    tables.emplace_back();
    for (size_t r = k + 2; r < lines.size() && lines[r].find("==") != 0; ++r)
      tables.back().push_back(std::stoi(lines[r].substr(lines[r].size() - 10)));
  }
  return tables;
}

} // namespace

// The Info_site column, on all sites and on the resolved sites, for a
// nucleotide and an amino-acid alignment with gaps and ambiguity codes (six
// ingroup sequences, three candidates), against a count from the definition
// of a parsimony-informative site (two or more states each in two or more
// sequences) with numpy:
//   /usr/bin/python3 tests/data/trees/outgroup_informative_sites.py
TEST(BestOutgroupReport, ParsimonyColumnCountsInformativeSitesOfIngroupPlusCandidate) {
  const std::vector<std::string> name = {"i1", "i2", "i3", "i4", "i5", "i6", "c1", "c2", "c3"};
  const std::vector<bool> out = {false, false, false, false, false, false, true, true, true};
  const struct {
    bool bIsAA;
    std::vector<std::string> seq;
    std::vector<int> all, resolved;
  } cases[] = {
      {false,
       {"GUAA-UGGCACGUCAUUACAUN-G-ACGCUGUGGCUGAUG", "GGCAUUCGCACUGCAUUACAGUCAACUACACGGUCUGAUU",
        "AGAAU-?GAACGAUUUUAG-AUGAGACACAGCGACUGUGG", "GGAA?CCGCAGGA-AGUAAC?UCAUACAGAAU-CCUAAUG",
        "GCACUUACCACU-GAUUUCUAUAAAACACAGUGUGUGAUU", "AGAGUUCGCGCGUCUUUACC-AC?AACACAGGGGAUUUCG",
        "GGAAUUCGCACGCCUUUNCCAUGAAUCUCGUUGGCUGCUG", "GGAAUUCGCUCGUCANCACCAUGAAAGACAGGGACUGACU",
        "GCAAUUAGCA-CC?ACNACCAUGAACCCCAAUGGGUGACU"},
       {10, 11, 16},
       {7, 8, 12}},
      {true,
       {"WALDVLIAPADHVYVNMRSCYFRQWVKNDPNNARKVRWLT", "RQLDVLIAEIDXVMPFVQSCXFWNWVWCDMRNARKERSSK",
        "WAFQVVAAGWDEAKGNVQSCWFTNQVENDCHIVKKVR-SK", "WXLGVLIFGIPYVAVLPQSCPFTNWVENDFRKALKVRDVK",
        "QLLDVRQA-IDGVXVNP-SCMTTNWVTFDKRVTREVRTSK", "WILDPLTAFGDTVPVMQPSCWFTEWVENBKDLAG-VRDSK",
        "WAHDVLYAGSDRAMNNVICFTETNNVMNDARD-RLVPKSK", "WALNEHAIKIDYVGVFDCSCWIYEQVENDKXNVRKVRRMK",
        "WAKDHLIAVSDRVPLNXLSCMGMNWXFNBMRNXBWVRRSK"},
       {2, 6, 3},
       {1, 4, 1}},
  };
  for (const auto &c : cases) {
    ScopedScriptedUi ui;
    const std::string s =
        BestOutgroup::Report(name, c.seq, 9, 40, c.bIsAA, out, BestOutgroup::Options{false, true, false, true}, nullptr);
    const auto tables = InfoSiteColumns(s);
    ASSERT_EQ(2u, tables.size()) << s;
    EXPECT_EQ(c.all, tables[0]) << (c.bIsAA ? "amino acids" : "nucleotides");
    EXPECT_EQ(c.resolved, tables[1]) << (c.bIsAA ? "amino acids" : "nucleotides");
  }
}
