// The extended quartet test: site patterns, null shares, tails against
// base R (tests/data/sitevar/quartet_tails.R) and the report.
#include "sitevar/mSteel93Test.h"

#include "FigureText.h"

#include "TestSupport.h"
#include "platform/Progress.h"
#include "platform/Random.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "seqdata/SeqData.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace mSteel93Test;

namespace {
std::string DataPath(const std::string &name) { return std::string(ORVAK_TEST_DATA) + "/sitevar/" + name; }
} // namespace

TEST(Steel93, SitePatternsCountForTheirTree) {
  struct Case {
    const char *cols; // the four characters of I, J, K, L
    int tree;         // 0 none
  } cases[] = {{"--AA", 1}, {"ACAC", 2}, {"ACCA", 3}, {"AAAA", 0}, {"ACGU", 0}, {"AACU", 0}, {"AACC", 1}, {"GAGA", 2}};
  for (const auto &c : cases) {
    QuartetResult r;
    CountQuartetSites(std::string(1, c.cols[0]), std::string(1, c.cols[1]), std::string(1, c.cols[2]),
                      std::string(1, c.cols[3]), 1, r);
    for (int t = 0; t < 3; ++t) EXPECT_EQ(r.n[static_cast<std::size_t>(t)], c.tree == t + 1 ? 1 : 0) << c.cols;
    EXPECT_EQ(r.c, c.tree ? 1 : 0);
  }
}

TEST(Steel93, NullSharesFromMemberFrequencies) {
  QuartetResult r;
  const std::vector<double> eq(4, 0.25);
  NullTreeProbs(eq, eq, eq, eq, r);
  for (double s : r.s) EXPECT_NEAR(s, 1.0 / 3, 1e-12);
  // Binary states: w1 = pIJ(0) pKL(1) + pIJ(1) pKL(0), and so on.
  const std::vector<double> a = {0.9, 0.1}, b = {0.8, 0.2}, c = {0.3, 0.7}, d = {0.4, 0.6};
  NullTreeProbs(a, b, c, d, r);
  const auto w = [](const std::vector<double> &p, const std::vector<double> &q, const std::vector<double> &u,
                    const std::vector<double> &v) { return p[0] * q[0] * u[1] * v[1] + p[1] * q[1] * u[0] * v[0]; };
  const double w1 = w(a, b, c, d), w2 = w(a, c, b, d), w3 = w(a, d, b, c);
  EXPECT_NEAR(r.s[0], w1 / (w1 + w2 + w3), 1e-12);
  EXPECT_NEAR(r.s[2], w3 / (w1 + w2 + w3), 1e-12);
  // Four members of one state: no tree has a chance, and no site can be
  // informative, so the quartet gets the line of c = 0 instead of stopping
  // the whole test.
  const std::vector<double> onlyA = {1, 0, 0, 0};
  NullTreeProbs(onlyA, onlyA, onlyA, onlyA, r);
  EXPECT_EQ(r.s, (std::array<double, 3>{0, 0, 0}));
  r.n = {0, 0, 0};
  r.c = 0;
  QuartetChiSquare(r);
  EXPECT_EQ(r.X2, 9999);
  EXPECT_EQ(r.Prob, 1);
}

TEST(Steel93, TailsMatchR) {
  std::ifstream f(DataPath("quartet_tails.txt"));
  int rows = 0;
  QuartetResult r;
  while (f >> r.n[0] >> r.n[1] >> r.n[2] >> r.s[0] >> r.s[1] >> r.s[2]) {
    double X2, P, p1, p2, p3, phi;
    f >> X2 >> P >> p1 >> p2 >> p3 >> phi;
    r.c = r.n[0] + r.n[1] + r.n[2];
    QuartetChiSquare(r);
    EXPECT_NEAR(r.X2, X2, 1e-8 * X2);
    // The tails themselves, to their own digits however far out (as 1 less
    // the lower tail a P of 2.3E-59 was 0).
    EXPECT_NEAR(r.Prob, P, 1e-6 * P) << "c = " << r.c;
    EXPECT_NEAR(r.Prob3[0], p1, 1e-6 * p1) << "c = " << r.c;
    EXPECT_NEAR(r.Prob3[1], p2, 1e-6 * p2) << "c = " << r.c;
    EXPECT_NEAR(r.Prob3[2], p3, 1e-6 * p3) << "c = " << r.c;
    EXPECT_NEAR(r.phi, phi, 1e-8);
    ++rows;
  }
  EXPECT_EQ(rows, 5);
  QuartetResult none;
  QuartetChiSquare(none);
  EXPECT_EQ(none.X2, 9999);
  EXPECT_EQ(none.Prob, 1);
  EXPECT_EQ(none.phi, 0);
}

TEST(Steel93, ReportOfFourSequences) {
  // Sites: 6 for tree 1, 1 for tree 2, none for tree 3.
  const std::vector<std::string> seq = {"AACCGGAUCG", "AACCGGCUCG", "CCAAUUAGCG", "CCAAUUCUCG"};
  const std::vector<std::string> names = {"alpha", "beta", "gamma", "delta"};
  NullProgress prog;
  std::string sOut;
  DoSteelTest(seq, names, 4, 10, 0, 0, sOut, true, true, true, true, prog);
  EXPECT_EQ(sOut.rfind("Test the presence of phylogenetic signal by the method of Steel et al. (1993)\r\n", 0), 0u);
  EXPECT_NE(sOut.find("\r\n0,1,2,3                    7"), std::string::npos);
  const std::string row = "0     alpha" + std::string(20, ' ') + "    0.3000    0.3000    0.3000    0.1000\r\n";
  EXPECT_NE(sOut.find("\r\n" + row), std::string::npos);
  // Detail block: three lines of 66 characters.
  const std::size_t p = sOut.find("\r\n0,1,2,3                    7       1");
  ASSERT_NE(p, std::string::npos);
  EXPECT_EQ(sOut.substr(p + 2, 66).size(), 66u);
  EXPECT_EQ(sOut.substr(p + 2 + 66, 2), "\r\n");
  EXPECT_EQ(sOut.substr(p + 2 + 68, 36), std::string(35, ' ') + "2");
  EXPECT_NE(sOut.find("Num_Insignif conditional on c > 15.\r\n"), std::string::npos);
  // Without any output switch nothing but the title.
  DoSteelTest(seq, names, 4, 10, 0, 0, sOut, false, false, false, false, prog);
  EXPECT_EQ(sOut, "Test the presence of phylogenetic signal by the method of Steel et al. (1993)\r\nwith "
                  "modifications.\r\n\r\n");
  EXPECT_NE(TestSupport::ErrNum([&] { DoSteelTest(seq, names, 3, 10, 0, 0, sOut, true, true, true, true, prog); }), 0);
  std::vector<std::string> lower = seq;
  lower[1][0] = 'a';
  EXPECT_EQ(TestSupport::ErrNum([&] { DoSteelTest(lower, names, 4, 10, 0, 0, sOut, true, true, true, true, prog); }),
            9);
}

// The last quartet of quartet_tails.R as sequences: the report's Prob and
// Prob(i) far in the tail in exponent form (they printed 0.0000).
TEST(Steel93, ReportShowsTailsFarOut) {
  std::vector<std::string> seq(4);
  const auto col = [&](const int (&p)[4], int k) {
    for (const char *b : {"AC", "CA", "GU", "UG"})
      for (int j = 0; j < k; ++j)
        for (int i = 0; i < 4; ++i) seq[static_cast<std::size_t>(i)] += b[p[i]];
  };
  col({0, 0, 1, 1}, 50);
  col({0, 1, 0, 1}, 5);
  col({0, 1, 1, 0}, 5);
  std::ifstream f(DataPath("quartet_tails.txt"));
  std::vector<std::string> w;
  for (std::string line; std::getline(f, line);) w = TestSupport::Words(line);
  ASSERT_EQ(w.size(), 12u);
  ASSERT_EQ(w[0], "200");
  NullProgress prog;
  std::string sOut;
  DoSteelTest(seq, {"I", "J", "K", "L"}, 4, 240, 0, 0, sOut, false, true, true, false, prog);
  const auto model = TestSupport::Words(sOut.substr(sOut.find("\r\n0,1,2,3 ") + 2, 52));
  ASSERT_EQ(model.size(), 4u) << sOut;
  FigureText::ExpectShows(model[2], std::stod(w[6]), 2, "X2");
  FigureText::ExpectShows(model[3], std::stod(w[7]), 4, "Prob");
  const std::size_t at = sOut.find("\r\n0,1,2,3                  240       1");
  ASSERT_NE(at, std::string::npos) << sOut;
  for (int t = 0; t < 3; ++t) {
    const auto d = TestSupport::Words(sOut.substr(at + 2 + 68 * static_cast<std::size_t>(t), 66));
    FigureText::ExpectShows(d.back(), std::stod(w[static_cast<std::size_t>(8 + t)]), 4, "Prob(" + std::to_string(t + 1) + ")");
  }
}

TEST(Steel93, RandomQuartetsAreRepeatableUnderOneSeed) {
  std::vector<std::string> seq, names;
  for (int i = 0; i < 20; ++i) {
    std::string s;
    for (int j = 0; j < 30; ++j) s += "ACGU"[(i * j + j / (i % 5 + 1)) % 4];
    seq.push_back(s);
    names.push_back("s" + std::to_string(i));
  }
  NullProgress prog;
  std::string a, b;
  Random::Seed(5);
  DoSteelTest(seq, names, 20, 30, 0, 50, a, false, true, false, true, prog);
  Random::Seed(5);
  DoSteelTest(seq, names, 20, 30, 0, 50, b, false, true, false, true, prog);
  EXPECT_EQ(a, b);
  // 50 null-model lines.
  std::size_t lines = 0, pos = a.find(std::string(52, '-') + "\r\n") + 53;
  const std::size_t end = a.find(std::string(52, '='), pos);
  while ((pos = a.find("\r\n", pos + 1)) != std::string::npos && pos < end) ++lines;
  EXPECT_EQ(lines, 50u);
}

// The menu command: a buffer of fewer than four sequences is refused in
// words before the options are asked; a run that stops on an error leaves
// the panel as it was after Ignore (it used to show a stub report).
TEST(Steel93, CommandRefusesTooFewSequencesAndKeepsThePanelAfterAnError) {
  const std::vector<std::string> seq = {"AACCGGAUCG", "AACCGGCUCG", "CCAAUUAGCG", "CCAAUUCUCG"};
  int asked = 0;
  const GetSteelParamFn getParam = [&](std::int32_t, std::uint8_t &, bool &bFreq, std::int32_t &, bool &bModel,
                                       bool &bQuartet, bool &bRank) {
    ++asked;
    bFreq = bModel = bQuartet = bRank = true;
    return true;
  };
  for (const int n : {0, 1, 3}) {
    SCOPED_TRACE(n);
    Ui::ScopedScriptedUi ui;
    RecordingShell shell;
    shell.sDisplay = "the user's report";
    SeqData d;
    d.sSeq.assign(seq.begin(), seq.begin() + n);
    d.lNumSeq = n;
    d.lSeqLen = 10;
    d.bAligned = true;
    AnaSubSatSteelCommand(d, shell, getParam);
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].sPrompt, TooFewForQuartets(n));
    EXPECT_NE(ui->messages[0].sPrompt.find("at least four sequences; the buffer holds " + std::to_string(n) +
                                           (n == 1 ? " sequence." : " sequences.")),
              std::string::npos);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(shell.sDisplay, "the user's report");
  }
  Ui::ScopedScriptedUi ui;
  ui->QueueAnswer(Ui::vbIgnore);
  RecordingShell shell;
  shell.sDisplay = "the user's report";
  SeqData d;
  d.sSeq = seq;
  d.sSeq[2].resize(5); // too short for the length the buffer claims
  d.sSeqName = {"a", "b", "c", "d"};
  d.lNumSeq = 4;
  d.lSeqLen = 10;
  d.bAligned = true;
  AnaSubSatSteelCommand(d, shell, getParam);
  EXPECT_EQ(asked, 1);
  ASSERT_EQ(ui->messages.size(), 1u); // the error dialog, answered Ignore
  EXPECT_EQ(shell.sDisplay, "the user's report");
}

// Data whose states cannot be counted are refused in words before the
// options are asked (a sequence of gaps and missing characters, a
// character beyond the counting table), or once the options chose a data
// type the sequences hold no state of; four sequences of one state run to
// the report, each quartet without an informative site.
TEST(Steel93, CommandRefusesUncountableSequencesInWords) {
  const struct {
    const char *sWhat;
    std::vector<std::string> seq;
    std::uint8_t iChosen; // the data type the options answer with
    const char *sSaid;    // "" when the report comes
    bool bAsked;
  } cases[] = {
      {"all gaps and missing", {"AACCGGAUCG", "AACCGGCUCG", "CCAAUUAGCG", "-?-?--?---"}, 0, "d holds no A, C, G or U",
       false},
      {"a character beyond the table", {"AACCGGAUCG", "AACCGGZUCG", "CCAAUUAGCG", "CCAAUUCUCG"}, 0,
       "cannot count the character 'Z' of b", false},
      {"amino acids chosen for U only", {"AACCGGAUCG", "AACCGGCUCG", "CCAAUUAGCG", "UUUUUUUUUU"}, 1,
       "d holds no amino acid", true},
      {"one state throughout", {"AAAAAAAAAA", "AAAAAAAAAA", "AAAAAAAAAA", "AAAAAAAAAA"}, 0, "", true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.sWhat);
    Ui::ScopedScriptedUi ui;
    RecordingShell shell;
    shell.sDisplay = "the user's report";
    SeqData d;
    d.sSeq = c.seq;
    d.sSeqName = {"a", "b", "c", "d"};
    d.lNumSeq = 4;
    d.lSeqLen = 10;
    d.bAligned = true;
    d.sSeqType = "NonProtein";
    bool bAsked = false;
    AnaSubSatSteelCommand(d, shell,
                          [&](std::int32_t, std::uint8_t &t, bool &, std::int32_t &, bool &, bool &, bool &) {
                            bAsked = true;
                            t = c.iChosen;
                            return true;
                          });
    EXPECT_EQ(bAsked, c.bAsked);
    if (*c.sSaid) {
      ASSERT_EQ(ui->messages.size(), 1u);
      EXPECT_NE(ui->messages[0].sPrompt.find(c.sSaid), std::string::npos) << ui->messages[0].sPrompt;
      EXPECT_EQ(Ui::ButtonSet(ui->messages[0].iFlags), Ui::vbOKOnly);
      EXPECT_EQ(shell.sDisplay, "the user's report");
    } else {
      EXPECT_TRUE(ui->messages.empty()) << ui->messages[0].sPrompt;
      EXPECT_NE(shell.sDisplay.find("Steel et al."), std::string::npos);
    }
  }
}

// A tree of null share 0 gains no site whose characters are all states, so
// its cell adds nothing to X2 in the limit and its count is certain (upper
// tail 1); a share of 1 takes every site (tail 1). Such a quartet used to
// end the whole test in a division by zero. A site for a tree of share 0
// (gaps pair up as characters the frequencies leave out) is outside the
// null model: no test, X2 infinite and Prob 0, phi 0.
TEST(Steel93, SharesOfZeroOrOneGiveTheLimitsOrNoTest) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char *sWhat;
    std::array<double, 3> s;
    std::array<std::int64_t, 3> n;
    double X2, Prob;
    std::array<double, 3> Prob3; // < 0: not read
    bool bLimit, bNoTest;
  } cases[] = {
      {"one tree only", {1, 0, 0}, {4, 0, 0}, 0, 1, {1, 1, 1}, true, false},
      {"one tree only, the last", {0, 0, 1}, {0, 0, 60}, 0, 1, {1, 1, 1}, true, false},
      // (5 - 3)^2 / 3 + (0 - 2)^2 / 2; 2 df: Prob = exp(-X2 / 2).
      {"two trees, exact tails", {0.6, 0.4, 0}, {5, 0, 0}, 4.0 / 3 + 2, std::exp(-(4.0 / 3 + 2) / 2),
       {std::pow(0.6, 5), 1, 1}, true, false},
      // (60 - 36)^2 / 36 + 24^2 / 24 = 40; the normal tails beyond c = 50.
      {"two trees, normal tails", {0.6, 0, 0.4}, {60, 0, 0}, 40, std::exp(-20), {-1, 1, -1}, true, false},
      {"a site for a tree of share 0", {0.5, 0.5, 0}, {1, 1, 1}, inf, 0, {-1, -1, 0}, false, true},
      {"no tree has a share", {0, 0, 0}, {0, 1, 0}, inf, 0, {1, 0, 1}, false, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.sWhat);
    QuartetResult r;
    r.s = c.s;
    r.n = c.n;
    r.c = c.n[0] + c.n[1] + c.n[2];
    EXPECT_EQ(TestSupport::ErrNum([&] { QuartetChiSquare(r); }), 0);
    EXPECT_EQ(r.bLimit, c.bLimit);
    EXPECT_EQ(r.bNoTest, c.bNoTest);
    if (std::isinf(c.X2))
      EXPECT_EQ(r.X2, inf);
    else
      EXPECT_NEAR(r.X2, c.X2, 1e-12);
    EXPECT_NEAR(r.Prob, c.Prob, 1e-12 + 1e-9 * c.Prob);
    EXPECT_EQ(r.phi, c.bNoTest ? 0.0 : std::sqrt(c.X2 / (2.0 * static_cast<double>(r.c))));
    for (std::size_t i = 0; i < 3; ++i)
      if (c.Prob3[i] >= 0)
        EXPECT_NEAR(r.Prob3[i], c.Prob3[i], 1e-12) << i;
  }
}

// Four homopolymers (the first two of one base, the last two of another)
// and a fifth sequence: every quartet leaves one tree alone possible under
// the null model. The run ends with the report, without the error dialog:
// each quartet's X2 0 and Prob 1, and a note naming them. Sites that only
// gaps make informative give a quartet no test: its row shows "-" and the
// note says why; the other quartets are reported as ever.
TEST(Steel93, CommandReportsQuartetsAtTheEdgeOfTheNullModel) {
  const GetSteelParamFn all = [](std::int32_t, std::uint8_t &, bool &bFreq, std::int32_t &, bool &bModel,
                                 bool &bQuartet, bool &bRank) {
    bFreq = bModel = bQuartet = bRank = true;
    return true;
  };
  const auto run = [&](const std::vector<std::string> &seq, const GetSteelParamFn &getParam) {
    Ui::ScopedScriptedUi ui;
    RecordingShell shell;
    shell.sDisplay = "the user's report";
    SeqData d;
    d.sSeq = seq;
    for (std::size_t i = 0; i < seq.size(); ++i) d.sSeqName.push_back(std::string(1, static_cast<char>('a' + i)));
    d.lNumSeq = static_cast<std::int32_t>(seq.size());
    d.lSeqLen = static_cast<std::int32_t>(seq[0].size());
    d.bAligned = true;
    d.sSeqType = "NonProtein";
    AnaSubSatSteelCommand(d, shell, getParam);
    EXPECT_TRUE(ui->messages.empty()) << ui->messages[0].sPrompt;
    return shell.sDisplay;
  };
  std::string r = run({"AAAA", "AAAA", "CCCC", "CCCC", "ACAC"}, all);
  EXPECT_NE(r.find("\r\n0,1,2,3                    4        0.00    1.0000\r\n"), std::string::npos) << r;
  EXPECT_NE(r.find("\r\n0,2,3,4                    2        0.00    1.0000\r\n"), std::string::npos) << r;
  EXPECT_NE(r.find("\r\n0,1,2,3                    4       1         4    1.0000    1.0000\r\n"), std::string::npos)
      << r;
  const std::string sNote = "Notes on the null model:\r\nQuartets 0,1,2,3; 0,1,2,4; 0,1,3,4; 0,2,3,4; 1,2,3,4: the "
                            "state frequencies";
  EXPECT_NE(r.find(std::string(52, '=') + "\r\n\r\n" + sNote), std::string::npos) << r;
  // Only tree 1 of quartet 0,1,2,3 gains sites where gaps pair up: no test.
  r = run({"AA-A", "GGGG", "CC-C", "GGGG", "ACGU"}, all);
  EXPECT_NE(r.find("\r\n0,1,2,3                    1           -         -\r\n"), std::string::npos) << r;
  EXPECT_NE(r.find("\r\n                                   2         1    0.0000         -\r\n"), std::string::npos) << r;
  EXPECT_NE(r.find("Quartets 0,1,2,3; 0,1,2,4; 0,2,3,4: sites support a tree whose null share is 0."),
            std::string::npos)
      << r;
  // A quartet without an informative site stays untested, its tails at 0.
  r = run({"AAAA", "AAAA", "AAAA", "AAAA"}, all);
  EXPECT_NE(r.find("\r\n0,1,2,3                    0     9999.00    1.0000\r\n"), std::string::npos) << r;
  EXPECT_NE(r.find("\r\n0,1,2,3                    0       1         0    0.0000    0.0000\r\n"), std::string::npos)
      << r;
  EXPECT_EQ(r.find("Notes on the null model"), std::string::npos) << r;
  // Without the null-model table the notes follow the ranking.
  r = run({"AAAA", "AAAA", "CCCC", "CCCC"}, [](std::int32_t, std::uint8_t &, bool &, std::int32_t &, bool &bModel,
                                                bool &bQuartet, bool &bRank) {
    bModel = bQuartet = false;
    bRank = true;
    return true;
  });
  EXPECT_NE(r.find("Num_Insignif conditional on c > 15.\r\n\r\nNotes on the null model:\r\nQuartet 0,1,2,3: "),
            std::string::npos)
      << r;
}
