// The saturation test: critical values, Hmax, the index and its t tests,
// the sub-sample test and the amino-acid measure, against numbers from
// independent scripts (tests/data/sitevar: crit_values.py, make_fixtures.R).
#include "sitevar/SatCritical.h"
#include "sitevar/SubSatur.h"

#include "FigureText.h"
#include "SiteVarFixtures.h"
#include "TestSupport.h"
#include "platform/Progress.h"
#include "platform/Random.h"
#include "platform/ScriptedUi.h"
#include "util/StrUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace {

std::string DataPath(const std::string &name) { return std::string(ORVAK_TEST_DATA) + "/sitevar/" + name; }

std::map<std::string, double> ReadKeyValues(const std::string &name) {
  std::ifstream f(DataPath(name));
  std::map<std::string, double> m;
  std::string k;
  double v;
  while (f >> k >> v) m[k] = v;
  return m;
}

std::vector<std::string> ReadFastaSeqs(const std::string &name) { return SiteVarFixtures::Seqs(name); }

// The number after a report row's label.
std::string ReportText(const std::string &sOut, const std::string &sLabel, int iOccurrence = 1) {
  std::size_t pos = 0;
  for (int k = 0; k < iOccurrence; ++k) {
    pos = sOut.find("\r\n" + sLabel + " ", pos);
    if (pos == std::string::npos) return "-999";
    pos += 2;
  }
  const std::string t = sOut.substr(pos + 30, 10);
  return t.substr(t.find_first_not_of(' '));
}

double ReportValue(const std::string &sOut, const std::string &sLabel, int iOccurrence = 1) {
  return std::stod(ReportText(sOut, sLabel, iOccurrence));
}

} // namespace

TEST(SatCritical, CriticalValuesMatchIndependentInterpolation) {
  std::ifstream f(DataPath("crit_expected.txt"));
  double n, L, sym, asym;
  int rows = 0;
  while (f >> n >> L >> sym >> asym) {
    double s = 0, a = 0;
    ASSERT_TRUE(SatCritical::GetCriticalHP(n, L, s, a));
    EXPECT_NEAR(s, sym, 1e-9) << n << " OTUs, " << L << " sites";
    EXPECT_NEAR(a, asym, 1e-9) << n << " OTUs, " << L << " sites";
    ++rows;
  }
  EXPECT_EQ(rows, 9);
  // The telling cells of the published tables, to four decimals.
  double s = 0, a = 0;
  SatCritical::GetCriticalHP(4, 500, s, a);
  EXPECT_EQ(StrUtil::FormatDecimals(s, 4), "0.7956");
  EXPECT_EQ(StrUtil::FormatDecimals(a, 4), "0.7611");
  SatCritical::GetCriticalHP(32, 500, s, a);
  EXPECT_EQ(StrUtil::FormatDecimals(a, 4), "0.3776");
  EXPECT_FALSE(SatCritical::GetCriticalHP(4, 2, s, a));
}

TEST(SatCritical, HmaxEqualsBruteForceExpectation) {
  const auto fx = ReadKeyValues("sat4_expected.txt");
  double h = 0;
  SeqUtilDepend::GetHmaxNuc(5, {0.1, 0.2, 0.3, 0.4}, h);
  EXPECT_NEAR(h, fx.at("Hmax5"), 1e-10);
  SeqUtilDepend::GetHmaxNuc(6, {0.1, 0.2, 0.3, 0.4}, h);
  EXPECT_NEAR(h, fx.at("Hmax6"), 1e-10);
  // 4 sequences, equal frequencies: the mean over the 256 columns.
  SeqUtilDepend::GetHmaxNuc(4, {0.25, 0.25, 0.25, 0.25}, h);
  double exact = 0;
  for (int a = 0; a < 256; ++a) {
    int cnt[4] = {0, 0, 0, 0};
    for (int k = 0; k < 4; ++k) ++cnt[(a >> (2 * k)) & 3];
    double H = 4 * 2.0;
    for (int c : cnt)
      if (c > 0) H -= c * std::log2(c);
    exact += H / 4 / 256;
  }
  EXPECT_NEAR(h, exact, 1e-9);
  SeqUtilDepend::GetHmaxNuc(1, {0.25, 0.25, 0.25, 0.25}, h);
  EXPECT_EQ(h, 0.0);
}

TEST(SubSaturTest, ReportMatchesIndependentComputation) {
  Ui::ScopedScriptedUi ui;
  const auto seqs = ReadFastaSeqs("sat4.fas");
  const auto fx = ReadKeyValues("sat4_expected.txt");
  std::string sOut;
  ASSERT_TRUE(SubSatur::SubSatur(seqs, 4, 600, sOut, 0.0, SubSatur::kAllSites, true));
  EXPECT_NEAR(ReportValue(sOut, "Mean H"), fx.at("MeanH"), 5e-5);
  EXPECT_NEAR(ReportValue(sOut, "Hmax"), fx.at("Hmax"), 5e-5);
  EXPECT_NEAR(ReportValue(sOut, "Iss"), fx.at("Iss"), 5e-5);
  EXPECT_NEAR(ReportValue(sOut, "Standard Error of Iss"), fx.at("SE"), 5e-5);
  const double critSym = ReportValue(sOut, "Iss.c");
  EXPECT_NEAR(critSym, 0.8016862193, 5e-5);
  EXPECT_NEAR(ReportValue(sOut, "T"), std::fabs(fx.at("Iss") - critSym) / fx.at("SE"), 2e-3);
  EXPECT_NEAR(ReportValue(sOut, "95% Lower Limit"), fx.at("Lower"), 2e-4);
  EXPECT_NEAR(ReportValue(sOut, "95% Upper Limit"), fx.at("Upper"), 2e-4);
  EXPECT_NE(sOut.find("\r\nDF                              599\r\n"), std::string::npos);
  // P of 9.8E-44 and 5.0E-35 to their digits (they printed 0.0000).
  for (const auto &[k, sKey] : {std::pair{1, "PSym"}, std::pair{2, "PAsym"}})
    FigureText::ExpectShows(ReportText(sOut, "Prob (Two-tailed)", k), fx.at(sKey), 4, sKey);
  EXPECT_EQ(sOut.rfind("Test of substitution saturation (", 0), 0u);
  // All sites: no filter line.
  EXPECT_EQ(sOut.find("Analysis performed"), std::string::npos);
  EXPECT_NE(sOut.find("Iss < Iss.c    Little             Substantial"), std::string::npos);
  EXPECT_NE(sOut.find("Please cite:"), std::string::npos);

  std::string sShort;
  ASSERT_TRUE(SubSatur::SubSatur(seqs, 4, 600, sShort, 0.0, SubSatur::kGapless, false));
  EXPECT_NE(sShort.find("Analysis performed on gap-free sites only.\r\n\r\n"), std::string::npos);
  const std::string sEnd = std::string(56, '=') + "\r\n\r\n";
  ASSERT_GE(sShort.size(), sEnd.size());
  EXPECT_EQ(sShort.substr(sShort.size() - sEnd.size()), sEnd);
}

TEST(SubSaturTest, BothTestsUseTheSpreadOfIssAgainstR) {
  // Iss between the two critical values: each t test gives a probability
  // that four decimals can show, so T, P and the limits of both parts are
  // read against R (the spread of Iss is that of H over Hmax).
  Ui::ScopedScriptedUi ui;
  const auto fx = ReadKeyValues("sat4_mid_expected.txt");
  std::string sOut;
  ASSERT_TRUE(SubSatur::SubSatur(ReadFastaSeqs("sat4_mid.fas"), 4, 600, sOut, 0.0, SubSatur::kAllSites, false));
  EXPECT_NEAR(ReportValue(sOut, "Iss"), fx.at("Iss"), 5e-5);
  EXPECT_NEAR(ReportValue(sOut, "Hmax"), fx.at("Hmax"), 5e-5);
  EXPECT_NEAR(ReportValue(sOut, "Standard Error of Iss"), fx.at("SE"), 5e-5);
  struct Part {
    int iOccurrence;
    const char *sShape;
    double dCrit;
  } parts[] = {{1, "Sym", 0.8016862193}, {2, "Asym", 0.7701871762}};
  for (const Part &p : parts) {
    SCOPED_TRACE(p.sShape);
    EXPECT_NEAR(ReportValue(sOut, "Iss.c", p.iOccurrence), p.dCrit, 5e-5);
    EXPECT_NEAR(ReportValue(sOut, "T", p.iOccurrence), fx.at(std::string("T") + p.sShape), 5e-5);
    EXPECT_NEAR(ReportValue(sOut, "Prob (Two-tailed)", p.iOccurrence), fx.at(std::string("P") + p.sShape), 5e-5);
    EXPECT_NEAR(ReportValue(sOut, "95% Lower Limit", p.iOccurrence), fx.at("Lower"), 5e-5);
    EXPECT_NEAR(ReportValue(sOut, "95% Upper Limit", p.iOccurrence), fx.at("Upper"), 5e-5);
  }
  EXPECT_NE(sOut.find("unlikely) tree.\r\n" + std::string(56, '=') + "\r\nIss.c"), std::string::npos);
  // DF of both parts: n - 1.
  std::size_t at = 0;
  for (int k = 0; k < 2; ++k) {
    at = sOut.find("\r\nDF                              599\r\n", at);
    ASSERT_NE(at, std::string::npos) << k;
    ++at;
  }
}

TEST(SubSaturTest, InvariantProportionKeepsMostVariableSites) {
  Ui::ScopedScriptedUi ui;
  // 1001 sites: (1 - 0.25) * 1001 = 750.75 -> 751; 1002 -> 751.5 -> 752 (halves to even).
  auto seqs = ReadFastaSeqs("sat4.fas");
  for (auto &s : seqs) s = (s + s).substr(0, 1001);
  std::string sOut;
  ASSERT_TRUE(SubSatur::SubSatur(seqs, 4, 1001, sOut, 0.25, SubSatur::kAllSites, false));
  EXPECT_NE(sOut.find("DF                              750\r\n"), std::string::npos);
  for (auto &s : seqs) s += "A";
  ASSERT_TRUE(SubSatur::SubSatur(seqs, 4, 1002, sOut, 0.25, SubSatur::kAllSites, false));
  EXPECT_NE(sOut.find("DF                              751\r\n"), std::string::npos);
  // Dropping the lowest-entropy sites raises Mean H.
  std::string sAll;
  SubSatur::SubSatur(seqs, 4, 1002, sAll, 0.0, SubSatur::kAllSites, false);
  EXPECT_GT(ReportValue(sOut, "Mean H"), ReportValue(sAll, "Mean H"));
  // Too few sites for a t test: a message, no report.
  std::string sNone = "kept";
  std::vector<std::string> tiny = {"ACGUA", "ACGUC", "AGGUA", "CCGUA"};
  EXPECT_FALSE(SubSatur::SubSatur(tiny, 4, 5, sNone, 0.9, SubSatur::kAllSites, false));
  EXPECT_EQ(sNone, "kept");
  EXPECT_EQ(ui->messages.size(), 1u);
}

TEST(SubSaturTest, SubSamplesGiveFourRowsAndDependOnTheSeedOnly) {
  Ui::ScopedScriptedUi ui;
  // 40 sequences: copies of the four with a few changes.
  auto base = ReadFastaSeqs("sat4.fas");
  std::vector<std::string> seqs;
  for (int i = 0; i < 40; ++i) {
    std::string s = base[static_cast<std::size_t>(i % 4)];
    for (int j = i; j < 600; j += 37) s[static_cast<std::size_t>(j)] = "ACGU"[(i + j) % 4];
    seqs.push_back(s);
  }
  NullProgress prog;
  std::vector<std::int32_t> sizes;
  std::string a, b, c;
  Random::Seed(11);
  ASSERT_TRUE(SubSatur::HugeSubSatur(seqs, 40, 600, a, 0.5, 3, prog, [&](std::int32_t s) { sizes.push_back(s); },
                                     SubSatur::kAllSites, false));
  EXPECT_EQ(sizes, (std::vector<std::int32_t>{4, 8, 16, 32}));
  Random::Seed(11);
  SubSatur::HugeSubSatur(seqs, 40, 600, b, 0.5, 3, prog, {}, SubSatur::kAllSites, false);
  EXPECT_EQ(a, b);
  // Replicates differ from each other within one run (no reseeding per
  // replicate): one replicate and three give different means.
  Random::Seed(11);
  SubSatur::HugeSubSatur(seqs, 40, 600, c, 0.5, 1, prog, {}, SubSatur::kAllSites, false);
  EXPECT_NE(a, c);
  EXPECT_NE(a.find("Analysis performed on all sites.\r\n"), std::string::npos);
  const std::string head = "NumOTU       Iss  Iss.cSym       T    DF        P Iss.cAsym       T    DF        P\r\n";
  const std::size_t p = a.find(head);
  ASSERT_NE(p, std::string::npos);
  std::istringstream rows(a.substr(p + head.size() + 92));
  std::string line;
  int k = 0;
  for (int s = 4; s <= 32; s *= 2) {
    std::getline(rows, line);
    ASSERT_EQ(line.size(), 83u) << line; // 82 characters and the CR
    EXPECT_EQ(std::stoi(line.substr(0, 6)), s);
    EXPECT_EQ(std::stoi(line.substr(34, 6)), 299); // 0.5 x 600 sites
    ++k;
  }
  EXPECT_EQ(k, 4);
  EXPECT_NE(a.find("Note: two-tailed t-tests are used.\r\n\r\n"), std::string::npos);
  EXPECT_EQ(a.find("Please cite:"), std::string::npos);
}

// Sequences the test cannot judge are refused in words, with no report;
// sequences lacking two bases but holding no code of them are tested.
TEST(SubSaturTest, SequencesWithoutSpreadOrWithOneBaseAreRefusedInWords) {
  const std::string kOneBase = "The test of substitution saturation needs at least two kinds of bases";
  const std::string kNoSpread = "The test of substitution saturation cannot be done: every site used has the same";
  const std::string same = "ACGUACGUACGUAAGC";
  const struct {
    std::vector<std::string> seqs;
    std::string said; // "" for a report
  } cases[] = {
      {{same, same, same, same}, kNoSpread},
      {std::vector<std::string>(4, std::string(16, 'A')), kOneBase},
      {{"AAACACAAACAACACA", "AAACAAAAACAACACA", "ACACACAAACACCACA", "AAAAACAAACAACAAA"}, ""},
  };
  for (const auto &c : cases)
    for (bool bHuge : {false, true}) {
      SCOPED_TRACE(c.seqs[0] + (bHuge ? " in sub-samples" : ""));
      Ui::ScopedScriptedUi ui;
      NullProgress prog;
      std::vector<std::string> seqs;
      for (int k = 0; k < (bHuge ? 10 : 1); ++k) seqs.insert(seqs.end(), c.seqs.begin(), c.seqs.end());
      const auto n = static_cast<std::int32_t>(seqs.size());
      std::string sOut;
      Random::Seed(3);
      const bool ok = bHuge ? SubSatur::HugeSubSatur(seqs, n, 16, sOut, 0.0, 2, prog, {}, SubSatur::kAllSites, false)
                            : SubSatur::SubSatur(seqs, n, 16, sOut, 0.0, SubSatur::kAllSites, false);
      if (c.said.empty()) {
        EXPECT_TRUE(ok);
        EXPECT_TRUE(ui->messages.empty());
        continue;
      }
      EXPECT_FALSE(ok);
      ASSERT_EQ(ui->messages.size(), 1u);
      EXPECT_EQ(ui->messages[0].sPrompt.rfind(c.said, 0), 0u) << ui->messages[0].sPrompt;
    }
}

TEST(SubSaturTest, SubSamplesOfAllSequencesRepeatTheOneSampleTest) {
  // 32 sequences: every sub-sample of 32 holds them all, so that row is the
  // one-sample test (checked against R above), spread of Iss included.
  // From the sequences of little saturation both P lie far in the tail
  // and print in exponent form in both reports (they printed 0.0000).
  Ui::ScopedScriptedUi ui;
  for (const char *sFile : {"sat4_mid.fas", "sat4.fas"}) {
    SCOPED_TRACE(sFile);
    const auto base = ReadFastaSeqs(sFile);
    std::vector<std::string> seqs;
    for (int i = 0; i < 32; ++i) {
      std::string s = base[static_cast<std::size_t>(i % 4)];
      for (int j = i; j < 600; j += 7) s[static_cast<std::size_t>(j)] = "ACGU"[(i * j) % 4];
      seqs.push_back(s);
    }
    std::string sOne, sSub;
    ASSERT_TRUE(SubSatur::SubSatur(seqs, 32, 600, sOne, 0.0, SubSatur::kAllSites, false));
    NullProgress prog;
    Random::Seed(5);
    ASSERT_TRUE(SubSatur::HugeSubSatur(seqs, 32, 600, sSub, 0.0, 2, prog, {}, SubSatur::kAllSites, false));
    const std::size_t at = sSub.find("\r\n    32 ");
    ASSERT_NE(at, std::string::npos) << sSub;
    const std::string row = sSub.substr(at + 2, 82);
    const auto field = [&](std::size_t from, std::size_t width) { return std::stod(row.substr(from, width)); };
    EXPECT_NEAR(field(6, 10), ReportValue(sOne, "Iss"), 6e-4);
    EXPECT_NEAR(field(16, 10), ReportValue(sOne, "Iss.c"), 6e-4);
    EXPECT_NEAR(field(26, 8), ReportValue(sOne, "T"), 6e-4);
    EXPECT_EQ(field(34, 6), 599);
    const auto text = [&](std::size_t from, std::size_t width) {
      const std::string t = row.substr(from, width);
      return t.substr(t.find_first_not_of(' '));
    };
    FigureText::ExpectShows(text(40, 9), ReportValue(sOne, "Prob (Two-tailed)"), 4, "P Sym");
    EXPECT_NEAR(field(49, 10), ReportValue(sOne, "Iss.c", 2), 6e-4);
    EXPECT_NEAR(field(59, 8), ReportValue(sOne, "T", 2), 6e-4);
    FigureText::ExpectShows(text(73, 9), ReportValue(sOne, "Prob (Two-tailed)", 2), 4, "P Asym");
  }
}

TEST(SubSaturTest, AminoAcidMeasureLeavesOutSitesWithTooFewResidues) {
  NullProgress prog;
  // Column 1 all A (H 0), column 2 four different (H 2), column 3 only
  // two residues (left out with a minimum of 4).
  std::vector<std::string> seqs = {"AA-", "AR-", "AN-", "ADK"};
  std::string sOut;
  Random::Seed(3);
  ASSERT_TRUE(SubSatur::SubSaturAA(seqs, 4, 3, sOut, SubSatur::kAllSites, prog, 4));
  EXPECT_NE(sOut.find("Sites with fewer than 4 resolved residues are left out: 1 of 3 sites."), std::string::npos);
  const auto val = [&](const std::string &label) {
    const std::size_t p = sOut.find("\r\n" + label + " ");
    return std::stod(sOut.substr(p + 2 + 20, 10));
  };
  EXPECT_NEAR(val("Mean H"), 1.0, 1e-9);
  EXPECT_NEAR(val("Var H"), 2.0, 1e-9);
  EXPECT_GT(val("Hmax"), 1.0);
  EXPECT_NEAR(val("Iss"), 1.0 / val("Hmax"), 1e-3);
  EXPECT_EQ(sOut.find("Iss.c"), std::string::npos);
  // Fewer than 4 sequences: nothing is measured.
  ASSERT_TRUE(SubSatur::SubSaturAA({"AR", "AR", "AN"}, 3, 2, sOut, SubSatur::kAllSites, prog, 4));
  const std::size_t p = sOut.find("\r\nMean H");
  EXPECT_EQ(std::stod(sOut.substr(p + 22, 10)), 0.0);
}
