// The amino-acid frequency report: tallies, the codon-number test, the
// "Other" row and its denominator, the heterogeneity test and the command.
#include "protein/AAFreqReport.h"

#include "TestSupport.h"
#include "platform/GraphPort.h"
#include "platform/ScriptedUi.h"
#include "seqdata/CodSeqUtil.h"
#include "seqdata/RecordingShell.h"
#include "seqdata/mAACod.h"

#include "ProteinTestData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

using ProteinTestData::All;
using namespace AAFreqReport;

namespace {

SeqData Buffer(std::vector<std::string> seqs) { return ProteinTestData::Buffer(std::move(seqs), "AA", "seq"); }

std::string Report(const SeqData &d, bool bDetail = false) {
  NullProgress progress;
  return WriteAAFreq(d, All(d), bDetail, "file.fas", "today", progress);
}

// The numbers on the first line from `from` on that starts with `label`.
std::vector<double> NumbersAfter(const std::string &s, const std::string &label, std::size_t from) {
  const auto at = s.find("\r\n" + label, from);
  if (at == std::string::npos) return {};
  const auto start = at + 2 + label.size();
  std::istringstream in(s.substr(start, s.find("\r\n", start) - start));
  std::vector<double> v;
  for (double x; in >> x;) v.push_back(x);
  return v;
}

// The amino-acid sequences of proteins.fas as a buffer.
SeqData ProteinFile() {
  SeqData d;
  for (const auto &[name, seq] : ProteinTestData::ReadFasta(ProteinTestData::kDir + "proteins.fas")) {
    d.sSeqName.push_back(name);
    d.sSeq.push_back(seq);
  }
  d.lNumSeq = static_cast<std::int32_t>(d.sSeq.size());
  d.sSeqType = "AA";
  return d;
}

// A figure R computed for proteins.fas (aa_tests.R), by its key.
double RValue(const char *key) {
  const auto v = ProteinTestData::ValuesAfter(ProteinTestData::kDir + "aa_tests.txt", key);
  return v.empty() ? NAN : v[0];
}

} // namespace

TEST(CountSymbols, TalliesTheTwentySixSymbolsAndNothingElse) {
  const Counts26 c = CountSymbols("AAR*BZX?-UOJa");
  EXPECT_EQ(c[0], 2);
  EXPECT_EQ(c[1], 1);
  for (std::size_t k = 20; k < 26; ++k) EXPECT_EQ(c[k], 1) << k;
  std::int64_t total = 0;
  for (auto v : c) total += v;
  EXPECT_EQ(total, 9); // U, O, J and 'a' are not tallied
}

// Counts on a line of the codon numbers, rising (10 per codon) or falling
// (70 less 10 per codon): an exact fit, whose t is infinite with the
// slope's sign, printed Inf or -Inf as R prints an infinite t, not as a
// placeholder of 99999 without a sign. (R's lm of these counts keeps only
// rounding in its residuals: t 6.9E+15 and -4.1E+15 for the standard code's
// codon numbers, x <- c(4,6,2,2,2,2,2,4,2,3,6,2,1,2,4,6,4,1,2,4).)
TEST(TestCodonNumber, CountsProportionalToCodonNumbersFitExactly) {
  ProteinTestData::StandardCode();
  for (const int sign : {1, -1}) {
    Counts26 c{};
    for (std::size_t i = 0; i < 20; ++i) c[i] = (sign > 0 ? 0 : 70) + sign * 10 * tGenCode.NumCodPerAA[i];
    const CodonTest t = TestCodonNumber(c, tGenCode.NumCodPerAA);
    EXPECT_NEAR(t.r, sign, 1e-12);
    EXPECT_NEAR(t.b, 10.0 * sign, 1e-9);
    EXPECT_EQ(t.t, sign * std::numeric_limits<double>::infinity());
    EXPECT_EQ(t.P, 0);
    for (double r : t.Resid) EXPECT_NEAR(r, 0.0, 1e-9);
    // P 0 is printed so: "< 2.2E-308" is for a P far in the tail.
    const std::string s = WriteAACodTable(c, tGenCode.NumCodPerAA, t);
    EXPECT_NE(s.find(std::string("\r\nT:           ") + (sign > 0 ? "     Inf" : "    -Inf") + "\r\n"), std::string::npos)
        << s;
    EXPECT_NE(s.find("\r\nProb:          0.0000 (One-tailed test)\r\n"), std::string::npos) << s;
  }
}

TEST(TestCodonNumber, EqualCountsLeaveTheTestUndefinedInsteadOfFailing) {
  ProteinTestData::StandardCode();
  Counts26 c{};
  c.fill(0);
  const CodonTest t = TestCodonNumber(c, tGenCode.NumCodPerAA);
  EXPECT_TRUE(std::isnan(t.r));
  EXPECT_TRUE(std::isnan(t.P));
  EXPECT_EQ(t.b, 0);
  const std::string s = WriteAACodTable(c, tGenCode.NumCodPerAA, t);
  EXPECT_NE(s.find("Pearson R          NA\r\n"), std::string::npos);
  EXPECT_NE(s.find("NA: not defined"), std::string::npos);
}

TEST(WriteAACodTable, OtherHoldsTheAmbiguousSymbolsAndPercentagesShareOneSum) {
  ProteinTestData::StandardCode();
  // 6 Ala, 1 stop, and one each of B, Z, X, '?' and '-': Sum 12.
  const Counts26 c = CountSymbols("AAAAAA*BZX?-");
  const std::string s = WriteAACodTable(c, tGenCode.NumCodPerAA, TestCodonNumber(c, tGenCode.NumCodPerAA));
  EXPECT_NE(s.find("\r\nAla        6    50.00       4"), std::string::npos);
  EXPECT_NE(s.find("\r\nend        1     8.33\r\n"), std::string::npos);
  EXPECT_NE(s.find("\r\nOther      5    41.67\r\n"), std::string::npos);
  EXPECT_NE(s.find("\r\nSum       12\r\n"), std::string::npos);
  EXPECT_NE(s.find("Percent = 100 x Number / Sum of all tallied symbols"), std::string::npos);
  EXPECT_NE(s.find("DF:           18\r\n"), std::string::npos);
}

TEST(WriteAAFreq, PooledAndPerSequenceTablesUseTheSameDenominator) {
  ProteinTestData::StandardCode();
  const std::string s = Report(Buffer({"ARND-", "CQEG?"}), true);
  EXPECT_EQ(s.rfind("Output from sequences in file file.fas on today\r\n\r\n"
                    "Cod/AA: codons per amino acid under the genetic code of NCBI translation table 1 (Standard)."
                    "\r\n\r\nOutput for individual sequences:\r\n\r\nSequence 1: seq1\r\nAA    Number",
                    0),
            0u);
  EXPECT_NE(s.find("Pooled output for all sequences."), std::string::npos);
  // Pooled Sum 10 over all symbols: Ala is 10 %, Other (2 symbols) 20 %.
  const auto pooled = s.find("Pooled output");
  EXPECT_NE(s.find("\r\nAla        1    10.00", pooled), std::string::npos);
  EXPECT_NE(s.find("\r\nOther      2    20.00", pooled), std::string::npos);
  EXPECT_NE(s.find("Summary output: Number of amino acids by OTU.\r\n" + std::string(182, '=')), std::string::npos);
  EXPECT_NE(s.find("\r\nseq1           1     1     1     1     0"), std::string::npos);
  EXPECT_NE(s.find("Heterogeneity in amino acid frequencies among OTUs:"), std::string::npos);
}

TEST(WriteAAFreq, HeterogeneityTestOverTheAminoAcidsPresent) {
  ProteinTestData::StandardCode();
  // One sequence: no test.
  EXPECT_EQ(Report(Buffer({"ARNDCQEGHILKMFPSTWYV"})).find("Heterogeneity"), std::string::npos);
  // Two sequences of two amino acids: a 2 x 2 table, X2 = 2, 1 df.
  const std::string s = Report(Buffer({"AAAR", "ARRR"}));
  EXPECT_NE(s.find("Left out of the test (absent from every chosen sequence): Asn"), std::string::npos);
  EXPECT_NE(s.find("Chi-square                      2.00      1    0.1573\r\n"), std::string::npos);
  EXPECT_NE(s.find("Cramer's V                    0.5000\r\n"), std::string::npos);
  // Twenty sequences holding all twenty amino acids: a square table.
  std::vector<std::string> twenty;
  const std::string kAA = "ARNDCQEGHILKMFPSTWYV";
  for (int i = 0; i < 20; ++i) twenty.push_back(kAA.substr(static_cast<std::size_t>(i)) + kAA);
  const std::string sq = Report(Buffer(twenty));
  EXPECT_NE(sq.find("Conting. coef. C"), std::string::npos);
  EXPECT_NE(sq.find("    361    "), std::string::npos);
}

TEST(AnaAAFreq, RefusesNucleotidesAndKeepsTheReport) {
  TestSupport::ScopedSettings settings;
  Ui::ScopedScriptedUi ui;
  RecordingShell shell;
  shell.sDisplay = "last report";
  SeqData d = Buffer({"ACGU"});
  d.sSeqType = "NonProtein";
  bool bAsked = false;
  AnaAAFreq(d, shell, [&](const std::string &, AAFreqChoice &) { return bAsked = true; });
  EXPECT_FALSE(bAsked);
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_NE(ui->messages[0].sPrompt.find("do not seem to be amino acid sequences"), std::string::npos);
  EXPECT_EQ(shell.DisplayText(), "last report");
}

TEST(AnaAAFreq, TheReportReachesThePanelAfterThePlotOffer) {
  ProteinTestData::StandardCode();
  Ui::ScopedScriptedUi ui;
  GraphPort::ScopedRecordingPort graph;
  RecordingShell shell;
  shell.SetDisplayText("kept");
  const SeqData d = Buffer({"ARNDCQEGHILKMFPSTWYVAAAL", "MKV"});
  AnaAAFreq(d, shell, [](const std::string &, AAFreqChoice &) { return false; });
  EXPECT_EQ(shell.DisplayText(), "kept");
  ui->QueueAnswer(Ui::vbYes);
  AnaAAFreq(d, shell, [](const std::string &sTitle, AAFreqChoice &c) {
    EXPECT_EQ(sTitle, "AA and di-AA frequencies");
    c.lSeqIndex = {0, 1};
    return true;
  });
  ASSERT_EQ(graph->calls.size(), 1u);
  EXPECT_EQ(graph->calls[0].GraphType, 9);
  EXPECT_EQ(graph->calls[0].XName, "NumCod/AA");
  EXPECT_EQ(graph->calls[0].ZArray[0], 4); // pooled Ala
  EXPECT_NE(shell.DisplayText().find("Pooled output for all sequences."), std::string::npos);
}

TEST(WriteAAFreq, CodonNumberAndHeterogeneityTestsAgreeWithR) {
  ProteinTestData::StandardCode();
  const SeqData d = ProteinFile();
  const std::string s = Report(d);
  const auto pooled = s.find("Pooled output for all sequences.");
  ASSERT_NE(pooled, std::string::npos);
  const struct {
    const char *label, *key;
  } fit[] = {{"Pearson R", "pooled_r"}, {"Intercept", "pooled_intercept"}, {"Slope", "pooled_slope"},
             {"SigmaB", "pooled_sigmab"}, {"T:", "pooled_t"}, {"Prob:", "pooled_p_one_tailed"}};
  for (const auto &c : fit) {
    const auto v = NumbersAfter(s, c.label, pooled);
    ASSERT_FALSE(v.empty()) << c.label;
    EXPECT_NEAR(v[0], RValue(c.key), 0.00005) << c.label;
  }
  const auto het = s.find("Heterogeneity in amino acid frequencies among OTUs:");
  ASSERT_NE(het, std::string::npos);
  const auto x2 = NumbersAfter(s, "Chi-square", het), g = NumbersAfter(s, "Likelihood_ratio_chi-square", het);
  ASSERT_EQ(x2.size(), 3u);
  ASSERT_EQ(g.size(), 3u);
  EXPECT_NEAR(x2[0], RValue("hetero_chisq"), 0.005);
  EXPECT_EQ(x2[1], RValue("hetero_df"));
  EXPECT_NEAR(x2[2], RValue("hetero_p"), 0.00005);
  EXPECT_NEAR(g[0], RValue("hetero_g"), 0.005);
  EXPECT_NEAR(g[2], RValue("hetero_g_p"), 0.00005);
  EXPECT_NEAR(NumbersAfter(s, "Cramer's V", het).at(0), RValue("hetero_cramer_v"), 0.00005);
}

// Amino-acid data carry no code: before any data set was typed as coding
// the codon numbers are the standard code's, the code the sequence-type
// dialog shows; after a coding set they follow its code. Either way the
// report names the code, and its regression is R's for that code.
TEST(WriteAAFreq, CodonNumbersAreThoseOfTheCodeTheReportNames) {
  const GenCodeData saved = tGenCode;
  tGenCode = GenCodeData{};
  CodSeqUtil::InitCodonTables();
  const SeqData d = ProteinFile();
  struct Case {
    std::int16_t iCode; // 0: the start-up tables
    const char *sNamed, *rKey, *aKey, *bKey;
  };
  const Case cases[] = {
      {0, "NCBI translation table 1 (Standard).", "pooled_r", "pooled_intercept", "pooled_slope"},
      {2, "NCBI translation table 2 (Vertebrate Mitochondrial).", "pooled_vmt_r", "pooled_vmt_intercept",
       "pooled_vmt_slope"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.sNamed);
    if (c.iCode > 0) {
      std::string sName;
      mAACod::SetGeneticCode(c.iCode, tGenCode, sName);
    }
    const std::string s = Report(d);
    EXPECT_NE(s.find("\r\nCod/AA: codons per amino acid under the genetic code of " + std::string(c.sNamed) + "\r\n"),
              std::string::npos);
    const auto pooled = s.find("Pooled output for all sequences.");
    ASSERT_NE(pooled, std::string::npos);
    EXPECT_NEAR(NumbersAfter(s, "Pearson R", pooled).at(0), RValue(c.rKey), 0.00005);
    EXPECT_NEAR(NumbersAfter(s, "Intercept", pooled).at(0), RValue(c.aKey), 0.00005);
    EXPECT_NEAR(NumbersAfter(s, "Slope", pooled).at(0), RValue(c.bKey), 0.00005);
  }
  tGenCode = saved;
}
