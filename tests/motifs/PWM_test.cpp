// Weight matrices from aligned sequences, count and proportion tables,
// checked against Biopython (weights), scipy (site tests) and R p.adjust
// (false-discovery-rate marks); report layout and refusals.
#include "motifs/PWM.h"
#include "motifs/PWMCore.h"

#include "FigureText.h"
#include "TestSupport.h"
#include "numeric/StatDistr.h"
#include "platform/GraphPort.h"
#include "platform/ScriptedUi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace {

const std::string kData = std::string(ORVAK_TEST_DATA) + "/motifs/";

struct Sites {
  std::vector<std::string> seq, name;
};

Sites ReadSites() {
  Sites s;
  std::ifstream f(kData + "pwm_sites.fas");
  std::string line;
  while (std::getline(f, line))
    (line[0] == '>' ? s.name : s.seq).push_back(line[0] == '>' ? line.substr(1) : line);
  return s;
}

PWM::Result RunSeq(const Sites &s, PWM::Options opt, std::string *pOut = nullptr) {
  GraphPort::ScopedRecordingPort graph;
  std::string out;
  PWM::Result res;
  opt.bGraph = false;
  EXPECT_TRUE(PWM::PWMFromSeq(s.seq, s.name, static_cast<std::int32_t>(s.seq.size()), 8, PWM::kNucCode, opt, nullptr,
                              out, &res));
  if (pOut)
    *pOut = out;
  return res;
}

std::vector<std::string> Lines(const std::string &s) {
  std::vector<std::string> v;
  std::size_t a = 0;
  for (std::size_t b; (b = s.find("\r\n", a)) != std::string::npos; a = b + 2)
    v.push_back(s.substr(a, b - a));
  v.push_back(s.substr(a));
  return v;
}

TEST(PWMFromSeq, WeightsAndCountsMatchBiopython) {
  const Sites s = ReadSites();
  PWM::Options eq;
  eq.BgOption = 2;
  eq.BgFreq = {0.25, 0.25, 0.25, 0.25};
  PWM::Options user;
  user.BgOption = 3;
  user.BgFreq = {0.3, 0.2, 0.2, 0.3};
  const std::map<std::string, PWM::Result> res = {{"equal", RunSeq(s, eq)}, {"user", RunSeq(s, user)}};
  std::ifstream f(kData + "pwm_biopython.txt");
  std::string kind;
  int nChecked = 0;
  while (f >> kind) {
    if (kind == "ic") {
      std::string bg;
      int site;
      double ic;
      f >> bg >> site >> ic;
      EXPECT_NEAR(res.at(bg).IC[site - 1], ic, 1e-9) << bg << site;
      continue;
    }
    if (kind == "chisq") {
      int site;
      double x2, p;
      f >> site >> x2 >> p;
      EXPECT_NEAR(res.at("equal").X2[site - 1], x2, 1e-8) << site;
      // The chi-square routine is accurate to about 1e-7 absolute.
      EXPECT_NEAR(res.at("equal").P[site - 1], p, 1e-7) << site;
      continue;
    }
    int site, count;
    std::string letter;
    double w;
    f >> site >> letter >> count >> w;
    const auto j = static_cast<std::size_t>(PWM::kNucCode.find(letter[0]));
    EXPECT_EQ(res.at(kind).Count[site - 1][j], count);
    EXPECT_NEAR(res.at(kind).W[site - 1][j], w, 1e-9) << kind << site << letter;
    ++nChecked;
  }
  EXPECT_EQ(nChecked, 64);
}

// The rows of the table whose title line begins with `title`: the lines
// between the rule of "-" under its head and the closing rule of "=".
std::vector<std::vector<std::string>> TableRows(const std::string &rep, const std::string &title) {
  const auto lines = Lines(rep);
  std::vector<std::vector<std::string>> rows;
  auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string &l) { return l.rfind(title, 0) == 0; });
  while (it != lines.end() && (it->empty() || (*it)[0] != '-')) ++it;
  for (++it; it < lines.end() && !it->empty() && (*it)[0] != '='; ++it) {
    std::istringstream ls(*it);
    rows.emplace_back();
    for (std::string w; ls >> w;) rows.back().push_back(w);
  }
  return rows;
}

// The report's columns against Biopython: Table 0 (letter totals, their
// frequencies, the background), Table 1 (counts, chi-square, p), Table 2
// (weights) and the information content column of Table 3.
TEST(PWMFromSeq, ReportColumnsMatchBiopython) {
  std::map<std::string, std::map<std::pair<int, char>, std::pair<int, double>>> cw; // kind -> (site, letter)
  std::map<std::string, std::map<int, double>> ic;
  std::map<int, std::pair<double, double>> chisq;
  std::ifstream f(kData + "pwm_biopython.txt");
  for (std::string kind; f >> kind;) {
    int site = 0;
    if (kind == "ic") {
      std::string bg;
      f >> bg >> site >> ic[bg][site];
    } else if (kind == "chisq") {
      f >> site >> chisq[site].first >> chisq[site].second;
    } else {
      std::string letter;
      f >> site >> letter;
      f >> cw[kind][{site, letter[0]}].first >> cw[kind][{site, letter[0]}].second;
    }
  }
  for (const std::string kind : {"equal", "user"}) {
    PWM::Options opt;
    opt.BgOption = kind == "equal" ? 2 : 3;
    opt.BgFreq = kind == "equal" ? std::vector<double>{0.25, 0.25, 0.25, 0.25} : std::vector<double>{0.3, 0.2, 0.2, 0.3};
    opt.bEvalSig = true;
    opt.lNumResample = 20;
    opt.seed = 5;
    std::string out;
    RunSeq(ReadSites(), opt, &out);
    const auto t0 = TableRows(out, "Table 0."), t1 = TableRows(out, "Table 1."), t2 = TableRows(out, "Table 2."),
               t3 = TableRows(out, "Table 3.");
    ASSERT_EQ(t0.size(), 4u);
    ASSERT_EQ(t1.size(), 8u);
    ASSERT_EQ(t2.size(), 8u);
    ASSERT_EQ(t3.size(), 8u);
    for (int j = 0; j < 4; ++j) {
      const char letter = "ACGU"[j];
      int total = 0;
      for (int site = 1; site <= 8; ++site) total += cw[kind][std::make_pair(site, letter)].first;
      EXPECT_EQ(t0[j][0], std::string(1, letter));
      EXPECT_EQ(std::stoi(t0[j][1]), total) << letter;
      EXPECT_NEAR(std::stod(t0[j][2]), total / 80.0, 5e-6) << letter;
      EXPECT_NEAR(std::stod(t0[j][3]), opt.BgFreq[j], 5e-6) << letter;
    }
    for (int site = 1; site <= 8; ++site) {
      const auto &r1 = t1[site - 1], &r2 = t2[site - 1];
      EXPECT_EQ(std::stoi(r1[0]), site);
      EXPECT_EQ(std::stoi(r2[0]), site);
      for (int j = 0; j < 4; ++j) {
        const auto &want = cw[kind][std::make_pair(site, "ACGU"[j])];
        EXPECT_EQ(std::stoi(r1[1 + j]), want.first) << site;
        EXPECT_NEAR(std::stod(r2[1 + j]), want.second, 5e-5) << kind << site;
      }
      if (kind == "equal") {
        EXPECT_NEAR(std::stod(r1[5]), chisq[site].first, 5e-4) << site;
        EXPECT_NEAR(std::stod(r1[6]), chisq[site].second, 2e-7) << site;
      }
      EXPECT_NEAR(std::stod(t3[site - 1][1]), ic[kind][site], 5e-4) << kind << site;
    }
  }
}

TEST(PWMFromSeq, FalseDiscoveryMarksMatchRPAdjust) {
  std::string out;
  PWM::Options eq;
  eq.BgOption = 2;
  eq.BgFreq = {0.25, 0.25, 0.25, 0.25};
  RunSeq(ReadSites(), eq, &out);
  std::ifstream f(kData + "pwm_fdr_r.txt");
  std::string head;
  std::getline(f, head);
  int site;
  double p, bh, by;
  int n = 0;
  while (f >> site >> p >> bh >> by) {
    const std::string id = "Site" + std::to_string(site);
    bool found = false;
    for (const auto &l : Lines(out))
      if (l.rfind(id + " ", 0) == 0 && l.size() > 28) {
        found = true;
        EXPECT_EQ(l[14] == '*', bh < 0.05) << l;
        EXPECT_EQ(l[29] == '+', by < 0.05) << l;
      }
    EXPECT_TRUE(found) << id;
    ++n;
  }
  EXPECT_EQ(n, 8);
}

// Two sites of 400 sequences each holding one letter: chi-square 400 on 3
// degrees of freedom, P 2.21388659310112E-86 (R: pchisq(400, 3,
// lower.tail = FALSE)), which the false-discovery-rate table gives to its
// digits, not as 0 or as below the double range.
TEST(PWMFromCountTable, SiteTestsFarInTheTailKeepTheirP) {
  PWM::Matrix count = {{400, 0}, {0, 400}, {0, 0}, {0, 0}};
  PWM::Options opt;
  opt.BgOption = 2; // G and U are never seen
  opt.BgFreq = {0.25, 0.25, 0.25, 0.25};
  opt.bGraph = false;
  PWM::Result res;
  std::string out;
  ASSERT_TRUE(PWM::PWMFromCountTable(count, 400, 2, PWM::kNucCode, opt, nullptr, out, &res));
  const double p = 2.21388659310112e-86;
  for (int site = 1; site <= 2; ++site) {
    EXPECT_NEAR(res.X2[site - 1], 400, 1e-9);
    EXPECT_NEAR(res.P[site - 1], p, 1e-12 * p);
    const std::string id = "Site" + std::to_string(site) + " ";
    const auto lines = Lines(out);
    const auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string &l) { return l.rfind(id, 0) == 0; });
    ASSERT_NE(it, lines.end()) << out;
    EXPECT_NEAR(std::stod(it->substr(16, 12)), p, 1e-5 * p) << *it;
  }
}

// The P of each site (Table 1) and of each resampling z (Table 3) far in
// the tail: 1.5E-09 printed 0.0000000, a z beyond 12 had P 0. Against R
// (make_pwm_p.R: pchisq of the site chi-squares, 2 pnorm(-|z|)), in
// exponent form where 7 decimals would hide it, "< 2.2E-308" where R's
// underflows too.
TEST(PWMFromCountTable, SiteAndResamplingPShowTheirDigits) {
  std::vector<std::vector<std::string>> rows;
  std::ifstream f(kData + "pwm_p_r.txt");
  for (std::string line; std::getline(f, line);)
    rows.push_back(TestSupport::Words(line));
  PWM::Matrix count(4);
  std::vector<double> x2, p, z, pz;
  for (const auto &r : rows) {
    if (r[0] == "count") {
      for (int j = 0; j < 4; ++j)
        count[j].push_back(std::stod(r[2 + j]));
      x2.push_back(std::stod(r[6]));
      p.push_back(std::stod(r[7]));
    } else {
      z.push_back(std::stod(r[1]));
      pz.push_back(std::stod(r[2]));
    }
  }
  ASSERT_EQ(p.size(), 7u);
  ASSERT_EQ(z.size(), 6u);
  PWM::Options opt;
  opt.BgOption = 2;
  opt.BgFreq = {0.25, 0.25, 0.25, 0.25};
  opt.bGraph = false;
  std::string out;
  ASSERT_TRUE(PWM::PWMFromCountTable(count, 1000, 7, PWM::kNucCode, opt, nullptr, out, nullptr));
  const auto t1 = TableRows(out, "Table 1.");
  ASSERT_EQ(t1.size(), 7u) << out;
  for (std::size_t i = 0; i < 7; ++i) {
    FigureText::ExpectShows(t1[i][5], x2[i], 3, "X2 of site " + std::to_string(i + 1));
    FigureText::ExpectP(t1[i], 6, p[i], 7, "P of site " + std::to_string(i + 1));
  }
  // Table 3 of sites whose information content lies z standard deviations
  // from the resampled mean.
  PWM::Result r;
  r.IC = z;
  r.MeanF = 0;
  r.StdF = 1;
  r.dIC = 15;
  r.z = z[3];
  r.Pz = StatDistr::NormalTailFull(r.z, false);
  const auto t3 = TableRows(PWM::Core::Table3(r, 6, 100, false), "Table 3.");
  ASSERT_EQ(t3.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i)
    FigureText::ExpectP(t3[i], 3, pz[i], 7, "P of z " + t3[i][2]);
  const std::string sLast = Lines(PWM::Core::Table3(r, 6, 100, false)).end()[-2];
  FigureText::ExpectP(TestSupport::Words(sLast), 3, pz[3], 7, "P of the global z");
}

TEST(PWMFromSeq, WorkedExampleAndInformationContent) {
  // Equal background, three sequences holding A at the first site.
  Sites s{{"AC", "AG", "AU"}, {"a", "b", "c"}};
  PWM::Options opt;
  opt.BgOption = 2;
  opt.BgFreq = {0.25, 0.25, 0.25, 0.25};
  opt.bGraph = false;
  PWM::Result res;
  std::string out;
  ASSERT_TRUE(PWM::PWMFromSeq(s.seq, s.name, 3, 2, PWM::kNucCode, opt, nullptr, out, &res));
  EXPECT_NEAR(res.W[0][0], 1.70044, 1e-5);
  EXPECT_NEAR(res.W[0][1], -2, 1e-12);
  EXPECT_NEAR(res.IC[0], 1.27533, 1e-5);
  EXPECT_EQ(res.sConsensus.substr(0, 1), "A");
  // Ties at site 2 (C, G, U once each) go to the earliest letter.
  EXPECT_EQ(res.sConsensus, "AC");
}

TEST(PWMFromSeq, BackgroundFromInputAndTableLayout) {
  std::string out;
  PWM::Options opt; // option 1
  const PWM::Result res = RunSeq(ReadSites(), opt, &out);
  // Weight of option 1: log2((bg + c) / (1 + n_j)) + log2(L), bg = n_j / T.
  const double nA = 24, T = 80, c = 7; // column totals of A in pwm_sites.fas, A at site 1
  EXPECT_NEAR(res.W[0][0], std::log2((nA / T + c) / (1 + nA)) + 3, 1e-12);
  const auto lines = Lines(out);
  int nRows = 0;
  for (const auto &l : lines)
    if (l.rfind("A    ", 0) == 0 && l.size() == 33) { // Table 0: obs_P equals bg_P
      EXPECT_EQ(l.substr(15, 9), l.substr(24, 9));
      ++nRows;
    }
  EXPECT_EQ(nRows, 1);
  const std::size_t w1 = 12 * 4 + 32;
  EXPECT_NE(std::find(lines.begin(), lines.end(), std::string(w1, '=')), lines.end());
  EXPECT_NE(out.find("(1) Background frequencies in Table 0 were used to compute PWM."), std::string::npos);
  EXPECT_NE(out.find("The consensus sequence is:\r\nACGUAAGC, with its PWMS = "), std::string::npos);
}

TEST(PWMFromSeq, LetterNeverSeenStopsWithMessageAndLeavesReport) {
  Ui::ScopedScriptedUi ui;
  Sites s{{"AC", "AC"}, {"a", "b"}};
  PWM::Options opt;
  std::string out = "before";
  EXPECT_FALSE(PWM::PWMFromSeq(s.seq, s.name, 2, 2, PWM::kNucCode, opt, nullptr, out));
  EXPECT_EQ(out, "before");
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt.rfind("The frequency of G is 0.", 0), 0u);
}

TEST(PWMFromSeq, DoubletConsensusStandsUnderItsSites) {
  PWM::Options opt;
  opt.BgOption = 2;
  opt.BgFreq = {0.25, 0.25, 0.25, 0.25};
  opt.bDoublet = true;
  opt.bGraph = false;
  PWM::Result res;
  std::string out;
  Sites chain{{"ACGU", "ACGU", "ACGA"}, {"a", "b", "c"}};
  ASSERT_TRUE(PWM::PWMFromSeq(chain.seq, chain.name, 3, 4, PWM::kNucCode, opt, nullptr, out, &res));
  EXPECT_EQ(res.sConsensus, "ACGU");
  EXPECT_EQ(res.sLabel.size(), 16u);
  EXPECT_EQ(res.X2.size(), 3u);
  Sites broken{{"ACU", "ACU", "AGU", "UGU", "CGU"}, {"a", "b", "c", "d", "e"}};
  ASSERT_TRUE(PWM::PWMFromSeq(broken.seq, broken.name, 5, 3, PWM::kNucCode, opt, nullptr, out, &res));
  EXPECT_EQ(res.sConsensus, "AC\r\n GU");
  EXPECT_NE(out.find("PWM with neighboring doublet."), std::string::npos);
}

// The first lines of every road's report: the title and a blank line, the
// doublet analysis named under it, and no line of a lone "." (the single-
// letter analysis once wrote one, and so did a doublet request on
// one-site sequences, which are analysed letter by letter).
TEST(PWMReports, OpenWithTheirTitleAndNoStrayLine) {
  const std::string sTitle = "Advanced position weight matrix (PWM) analysis (";
  const std::string sCounts = "Table 0. Observed counts (obs_C) and frequencies (obs_P), together with background "
                              "frequencies (bg_P) used to compute PWM.";
  const Sites s{{"ACGU", "ACGA", "AGGU"}, {"a", "b", "c"}}, one{{"A", "C", "G", "U"}, {"a", "b", "c", "d"}};
  auto seqRoad = [](const Sites &q, bool bDoublet) {
    return [q, bDoublet] {
      PWM::Options opt;
      opt.BgOption = 2;
      opt.BgFreq = {0.25, 0.25, 0.25, 0.25};
      opt.bDoublet = bDoublet;
      opt.bGraph = false;
      std::string out;
      const auto L = static_cast<std::int32_t>(q.seq[0].size());
      EXPECT_TRUE(PWM::PWMFromSeq(q.seq, q.name, static_cast<std::int32_t>(q.seq.size()), L, PWM::kNucCode, opt,
                                  nullptr, out));
      return out;
    };
  };
  const PWM::Matrix count = {{7, 1}, {1, 8}, {1, 1}, {1, 0}}, freq = {{0.7, 0.1}, {0.1, 0.8}, {0.1, 0.1}, {0.1, 0}};
  const struct {
    const char *road;
    std::function<std::string()> run;
    std::string title;             // the first line's beginning
    std::vector<std::string> head; // the lines after it
  } roads[] = {
      {"single letters", seqRoad(s, false), sTitle, {"", sCounts}},
      {"doublets", seqRoad(s, true), sTitle, {"", "PWM with neighboring doublet.", "", sCounts}},
      {"doublets of one site", seqRoad(one, true), sTitle, {"", sCounts}},
      {"count table",
       [&] {
         PWM::Options opt;
         opt.bGraph = false;
         std::string out;
         EXPECT_TRUE(PWM::PWMFromCountTable(count, 10, 2, PWM::kNucCode, opt, nullptr, out));
         return out;
       },
       sTitle,
       {"", sCounts}},
      {"proportion table",
       [&] {
         PWM::Options opt;
         opt.bGraph = false;
         std::string out;
         EXPECT_TRUE(PWM::PWMFromFreqTable(freq, 2, PWM::kNucCode, opt, 0.0001, nullptr, out));
         return out;
       },
       sTitle,
       {"", "Table 0. Observed and background frequencies (bg_P) used to compute PWM."}},
      {"two groups",
       [&] {
         Ui::ScopedScriptedUi ui;
         ui->QueueAnswer(Ui::vbNo);
         std::string out;
         EXPECT_TRUE(PWM::TwoGroupPWM(s.seq, s.name, 3, 4, {"CCGU", "AUGA"}, {"n1", "n2"}, 2, PWM::kNucCode, out, 1.0,
                                      false));
         return out;
       },
       "Two-Group Position weight matrix output:",
       {"", "Part I. Frequencies"}},
  };
  for (const auto &r : roads) {
    GraphPort::ScopedRecordingPort graph;
    const auto lines = Lines(r.run());
    ASSERT_GT(lines.size(), r.head.size()) << r.road;
    EXPECT_EQ(lines[0].rfind(r.title, 0), 0u) << r.road << ": " << lines[0];
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 1 + static_cast<std::ptrdiff_t>(r.head.size())),
              r.head)
        << r.road;
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "."), lines.end()) << r.road;
  }
}

TEST(PWMFromCountTable, FirstColumnGivesNAndSitesAreNumberedFromOne) {
  // Columns with different totals: N comes from the first (10).
  PWM::Matrix count = {{7, 1, 0}, {1, 8, 2}, {1, 1, 6}, {1, 0, 4}};
  PWM::Options opt;
  opt.bGraph = false;
  PWM::Result res;
  std::string out;
  ASSERT_TRUE(PWM::PWMFromCountTable(count, 10, 3, PWM::kNucCode, opt, nullptr, out, &res));
  // Option 1: p_j = T_j / (N L); IC_i = F_i / (N + 1).
  const double pA = 8.0 / 30;
  EXPECT_NEAR(res.W[0][0], std::log2((7 + pA) / (1 + 8.0)) + std::log2(3.0), 1e-12);
  double F0 = 0;
  for (int j = 0; j < 4; ++j)
    F0 += count[j][0] * res.W[0][j];
  EXPECT_NEAR(res.IC[0], F0 / 11, 1e-12);
  EXPECT_NE(out.find("Site1 "), std::string::npos);
  EXPECT_NE(out.find("Site3 "), std::string::npos);
  EXPECT_EQ(out.find("Site4 "), std::string::npos);
}

TEST(PWMFromFreqTable, SmallPseudocountKeepsZeroProportionsFinite) {
  PWM::Matrix f = {{0.7, 0.0}, {0.1, 0.5}, {0.1, 0.5}, {0.1, 0.0}};
  PWM::Options opt;
  opt.bGraph = false;
  PWM::Result res;
  std::string out;
  ASSERT_TRUE(PWM::PWMFromFreqTable(f, 2, PWM::kNucCode, opt, 0.0001, nullptr, out, &res));
  EXPECT_NEAR(res.W[1][0], std::log2((0.0001 / 4) / (0.35 + 0.0001)), 1e-12);
  EXPECT_NE(out.find("alpha = 0.00010 is added"), std::string::npos);
  const auto lines = Lines(out);
  // Table 1 rows: site left in 5; Table 2 rows: right in 5.
  EXPECT_NE(std::find_if(lines.begin(), lines.end(), [](const std::string &l) { return l.rfind("1        0.7", 0) == 0; }),
            lines.end());
  EXPECT_NE(std::find_if(lines.begin(), lines.end(), [](const std::string &l) { return l.rfind("    1 ", 0) == 0; }),
            lines.end());
  // A letter absent everywhere under background option 1 is refused.
  Ui::ScopedScriptedUi ui;
  PWM::Matrix g = {{1, 1}, {0, 0}, {0, 0}, {0, 0}};
  PWM::Options opt1;
  EXPECT_FALSE(PWM::PWMFromFreqTable(g, 2, PWM::kNucCode, opt1, 0.0001, nullptr, out));
  EXPECT_EQ(ui->messages.at(0).sPrompt.rfind("The frequency of C is 0.", 0), 0u);
}

TEST(PWMTable, ReadsCountsProportionsAndRefusesDamagedTables) {
  struct Case {
    const char *text;
    bool ok;
    int kind;
    std::int32_t N;
  };
  const Case cases[] = {
      {"0.5 0.2\n0.2 0.3\n0.2 0.3\n0.105 0.2\n", true, 2, 0}, // first column 1.005
      {"0.5 0.2\n0.2 0.3\n0.2 0.3\n0.08 0.2\n", false, 0, 0},  // 0.98
      {"0.5 0.2\n0.5 0.3\n0.3 0.3\n0.2 0.2\n", false, 0, 0},   // 1.5
      {"10 1\n10 1\n10 1\n10 1\n\n\n", true, 1, 40},
      {"10 1\n10 1\n10 1\n", false, 0, 0},                    // 3 rows
      {"10 1\n10 x\n10 1\n10 1\n", false, 0, 0},              // not a number
      {"10 1\n10 -1\n10 1\n10 1\n", false, 0, 0},             // negative
      {"10 1\n10\n10 1\n10 1\n", false, 0, 0},                // short row
      {"0.5 0.5\n0.2 0.9\n0.2 0.0\n0.1 0.0\n", false, 0, 0},  // second column sums to 1.4
      {"1e300 1\n1 1\n1 1\n1 1\n", false, 0, 0},           // no whole number of sequences
  };
  for (const auto &c : cases) {
    Ui::ScopedScriptedUi ui;
    PWM::TableFile t;
    EXPECT_EQ(PWM::ReadTableText(c.text, t), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(t.InputKind, c.kind) << c.text;
      EXPECT_EQ(t.N, c.N) << c.text;
    } else {
      EXPECT_EQ(ui->messages.size(), 1u) << c.text;
    }
  }
  // Labelled rows in any order are put in alphabet order; T means U.
  PWM::TableFile t;
  ASSERT_TRUE(PWM::ReadTableText("T 4 1\nG 3 1\nA 2 1\nC 1 7\n", t));
  EXPECT_EQ(t.L, 2);
  EXPECT_EQ(t.Table[0][0], 2);
  EXPECT_EQ(t.Table[1][1], 7);
  EXPECT_EQ(t.Table[3][0], 4);
  Ui::ScopedScriptedUi ui;
  EXPECT_FALSE(PWM::ReadTableText("A 4 1\nA 3 1\nG 2 1\nC 1 7\n", t));
}

TEST(PWMDialog, UserBackgroundChecks) {
  struct Case {
    const char *text;
    bool ok;
    const char *msg;
  };
  const Case cases[] = {
      {"0.3\n0.2\n0.2\n0.3", true, ""},
      {"0.3\r\n0.2\r\n0.2\r\n0.3\r\n", true, ""},
      {"0.3\n0.2\n0.2\n0.2", false, "The frequencies should sum to 1, but your specified frequencies sum to 0.90000"},
      {"0.3\n0.2\n0.5", false, "You should specify 4 frequencies"},
      {"0.5\n0\n0.2\n0.3", false, "The 2th entry in background frequencies is 0, which is not valid."},
  };
  for (const auto &c : cases) {
    Ui::ScopedScriptedUi ui;
    std::vector<double> bg;
    EXPECT_EQ(PWM::ParseUserBackground(c.text, 4, bg), c.ok) << c.text;
    if (!c.ok) {
      ASSERT_EQ(ui->messages.size(), 1u);
      EXPECT_EQ(ui->messages[0].sPrompt, c.msg);
    } else {
      EXPECT_DOUBLE_EQ(bg[3], 0.3);
    }
  }
}

TEST(PWMResample, SeededRunRepeatsAndZFollowsFromMeanAndSD) {
  const std::vector<double> bg = {0.3, 0.2, 0.2, 0.3};
  double z1, P1, M1, S1, z2, P2, M2, S2;
  PWM::ResampleIC(4, 10, 8, 5.0, bg, z1, P1, M1, S1, 2000, nullptr, 42);
  PWM::ResampleIC(4, 10, 8, 5.0, bg, z2, P2, M2, S2, 2000, nullptr, 42);
  EXPECT_EQ(M1, M2);
  EXPECT_EQ(S1, S2);
  EXPECT_GT(S1, 0);
  EXPECT_NEAR(z1, (5.0 - 8 * M1) / (std::sqrt(8.0) * S1), 1e-12);
  EXPECT_NEAR(P1, std::erfc(std::fabs(z1) / std::sqrt(2.0)), 1e-9);
  double z3, P3, M3, S3;
  PWM::ResampleIC(4, 10, 8, 5.0, bg, z3, P3, M3, S3, 2000, nullptr, 43);
  EXPECT_NE(M1, M3);
  // An information content far above the resamples: z beyond 12 keeps
  // its P (it was 0).
  PWM::ResampleIC(4, 10, 8, 8 * M1 + 20 * std::sqrt(8.0) * S1, bg, z3, P3, M3, S3, 2000, nullptr, 42);
  ASSERT_NEAR(z3, 20, 1e-9);
  EXPECT_NEAR(P3 / std::erfc(z3 / std::sqrt(2.0)), 1.0, 1e-12) << z3;
  // Every draw the same letter: no spread, z undefined and reported so.
  PWM::ResampleIC(4, 10, 8, 5.0, {1.0, 0, 0, 0}, z3, P3, M3, S3, 50, nullptr, 1);
  EXPECT_EQ(S3, 0);
  PWM::Result r;
  r.IC = {1, 2};
  r.dIC = 3;
  r.StdF = 0;
  r.z = z3;
  r.Pz = P3;
  const std::string t = PWM::Core::Table3(r, 2, 50, false);
  EXPECT_EQ(t.find("NaN"), std::string::npos);
  EXPECT_EQ(t.find("Inf"), std::string::npos);
  EXPECT_NE(t.find("NA"), std::string::npos);
}

TEST(PWMScan, BestWindowsDetailsAndSkippedSequences) {
  // A matrix that likes A A A.
  const PWM::Matrix W = {{1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}};
  const auto lookup = PWM::MakeLookup(PWM::kNucCode);
  std::vector<std::string> seq = {"aaacaaa", "CCAAAG", "AC", "AAU", "ACGUACGU"};
  std::vector<std::string> name = {"first", "second", "short1", "third", "a_name_of_14ch"};
  std::string text;
  PWM::ScanWithPWM(seq, name, 5, W, 3, false, lookup, false, text, nullptr);
  const auto lines = Lines(text);
  // Name column 15 wide (14 + 1), offsets 0-based and right-aligned in D + 1.
  EXPECT_EQ(lines[0], "first           AAA 0    3.0000");
  EXPECT_EQ(lines[1], "second          AAA 2    3.0000");
  EXPECT_EQ(seq[0], "AAACAAA");
  EXPECT_NE(text.find("A total of 5 sequences processed, with 1 sequences shorter than 3 and ignored.\r\n\r\n"),
            std::string::npos);
  // One sequence: every window is listed after the main line.
  std::vector<std::string> one = {"ACGUA"};
  std::vector<std::string> oneName = {"x"};
  PWM::ScanWithPWM(one, oneName, 1, W, 3, false, lookup, true, text, nullptr);
  EXPECT_EQ(Lines(text).size(), 1u + 3 + 2);
}

TEST(PWMScan, ParallelBestWindowEqualsSerial) {
  std::string s(300000, 'A');
  std::mt19937_64 g(7);
  for (char &c : s)
    c = "ACGU"[g() % 4];
  s.replace(123457, 5, "GGGGG");
  s.replace(200001, 5, "GGGGG"); // a later tie: the leftmost wins
  PWM::Matrix W(5, std::vector<double>{0, 0, 1, 0});
  const auto lookup = PWM::MakeLookup(PWM::kNucCode);
  const auto a = PWM::FindBestWindow(s, W, lookup), b = PWM::FindBestWindowParallel(s, W, lookup);
  EXPECT_EQ(a.lStart, b.lStart);
  EXPECT_EQ(a.dScore, b.dScore);
  EXPECT_LE(b.lStart, 123457);
}

TEST(PWMScan, FurtherFileOfWrongLengthIsNotScanned) {
  TestSupport::ScratchDir dir;
  const std::string path = dir.Write("scan.fas", ">a\nACG\n>b\nAC\n");
  const PWM::Matrix W(3, std::vector<double>{1, 0, 0, 0});
  const auto lookup = PWM::MakeLookup(PWM::kNucCode);
  {
    Ui::ScopedScriptedUi ui;
    ui->QueueFile(path);
    std::string sPath;
    const std::string t = PWM::ScanAnotherFile(W, 3, lookup, true, true, false, "", nullptr, sPath);
    EXPECT_EQ(t, "The file " + path + " was not scanned.\r\n\r\n");
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_NE(ui->messages[0].sPrompt.find("are not the same length"), std::string::npos);
  }
  {
    Ui::ScopedScriptedUi ui; // the dialog is cancelled
    std::string sPath = "x";
    EXPECT_EQ(PWM::ScanAnotherFile(W, 3, lookup, true, true, false, "", nullptr, sPath), "");
    EXPECT_EQ(sPath, "");
  }
}

} // namespace

namespace {

// Random damage to a table file: read or refused, and every table read
// runs through its analysis without a fault (the fuzz target pwm_table does
// the same at length).
TEST(PWMTable, RandomlyDamagedTablesNeverFault) {
  const std::string good = "A 7 1 0\nC 1 8 2\nG 1 1 6\nT 1 0 2\n";
  const std::string alphabet = "0123456789 .-eE\nACGTxX\t\r";
  std::mt19937 g(17);
  GraphPort::ScopedRecordingPort graph;
  Ui::ScopedScriptedUi ui;
  int nRead = 0;
  for (int k = 0; k < 1500; ++k) {
    std::string b = good;
    for (int f = 0; f < 1 + static_cast<int>(g() % 3); ++f)
      b[g() % b.size()] = alphabet[g() % alphabet.size()];
    PWM::TableFile t;
    if (!PWM::ReadTableText(b, t))
      continue;
    ++nRead;
    PWM::Options opt;
    opt.bGraph = false;
    std::string out;
    const std::string_view code = t.bIsAA ? PWM::kAACode : PWM::kNucCode;
    const bool ok = t.InputKind == 1 ? PWM::PWMFromCountTable(t.Table, t.N, t.L, code, opt, nullptr, out)
                                     : PWM::PWMFromFreqTable(t.Table, t.L, code, opt, 0.0001, nullptr, out);
    if (ok) {
      EXPECT_EQ(out.find("NaN"), std::string::npos) << b;
      EXPECT_EQ(out.find("Inf"), std::string::npos) << b;
    }
  }
  EXPECT_GT(nRead, 100);
}

} // namespace

// Table files whose rows are labelled in lower case, in another order than
// the alphabet's: each row is read as the letter of its label (t and u as
// U), as the printed tables show, worked by hand.
//   Counts: A 5 1 0, C 0 6 1, G 2 1 1, U 1 0 6, so N = 8, L = 3, the totals
//   6, 7, 4, 7 of 24 (0.25000, 0.29167, 0.16667, 0.29167), and the weights
//   log2((c + p)/(1 + T)) + log2 3 are highest for A, C and U in turn.
//   Proportions: A 0.6 0.1, C 0.1 0.1, G 0.2 0.1, U 0.1 0.7, means 0.35,
//   0.1, 0.15, 0.4; the weights log2((f + a/4)/(p + a)) are highest for A
//   and U.
//   Twenty amino acids listed backwards, 1 at both sites each but w 11 at
//   site 1 and k 11 at site 2: N = 30, W and K total 12 of 60 (0.20000),
//   the others 2 (0.03333); the consensus WK.
TEST(PWMTable, LowerCaseLabelsNameTheirRowsInThePrintedTables) {
  std::string aa;
  const std::string code(PWM::kAACode);
  for (auto it = code.rbegin(); it != code.rend(); ++it) {
    aa += static_cast<char>(std::tolower(static_cast<unsigned char>(*it)));
    aa += *it == 'W' ? " 11 1\n" : *it == 'K' ? " 1 11\n" : " 1 1\n";
  }
  const struct {
    std::string text;
    std::vector<std::string> want; // lines the report holds
  } cases[] = {
      {"t 1 0 6\ng 2 1 1\na 5 1 0\nc 0 6 1\n",
       {"A             6  0.25000  0.25000", "C             7  0.29167  0.29167", "G             4  0.16667  0.16667",
        "U             7  0.29167  0.29167", "1                5           0           2           1",
        "2                1           6           1           0", "3                0           1           1           6",
        "ACU, with its PWMS = "}},
      {"u 0.1 0.7\nc 0.1 0.1\na 0.6 0.1\ng 0.2 0.1\n",
       {"A      0.35000  0.35000", "C      0.10000  0.10000", "G      0.15000  0.15000", "U      0.40000  0.40000",
        "1        0.600000    0.100000    0.200000    0.100000", "2        0.100000    0.100000    0.100000    0.700000",
        "AU, with its PWMS = "}},
      {aa,
       {"A             2  0.03333  0.03333", "W            12  0.20000  0.20000", "K            12  0.20000  0.20000",
        "WK, with its PWMS = "}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    Ui::ScopedScriptedUi ui;
    PWM::TableFile t;
    ASSERT_TRUE(PWM::ReadTableText(c.text, t)) << (ui->messages.empty() ? "" : ui->messages[0].sPrompt);
    PWM::Options opt;
    opt.bGraph = false;
    std::string out;
    const std::string_view sCode = t.bIsAA ? PWM::kAACode : PWM::kNucCode;
    ASSERT_TRUE(t.InputKind == 1 ? PWM::PWMFromCountTable(t.Table, t.N, t.L, sCode, opt, nullptr, out)
                                 : PWM::PWMFromFreqTable(t.Table, t.L, sCode, opt, 0.0001, nullptr, out));
    const auto lines = Lines(out);
    for (const std::string &w : c.want)
      EXPECT_NE(std::find_if(lines.begin(), lines.end(), [&](const std::string &l) { return l.rfind(w, 0) == 0; }),
                lines.end())
          << w << "\n" << out;
  }
}
