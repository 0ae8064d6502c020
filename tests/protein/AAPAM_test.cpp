// Empirical PAM matrix: against an independent computation of the same
// recipe (numpy, saved as a fixture), the reference table alone, the
// undefined log-odds of nearly identical sequences, and the command.
#include "protein/AAPAM.h"

#include "TestSupport.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"

#include "ProteinTestData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

using namespace AAPAM;

namespace {

std::vector<std::string> ReadFastaSeqs(const std::string &path) {
  std::ifstream f(path);
  std::vector<std::string> v;
  std::string line;
  while (std::getline(f, line))
    if (!line.empty() && line[0] != '>') v.push_back(line);
  return v;
}

} // namespace

TEST(GetPAM, MatchesAnIndependentComputationOnASmallAlignment) {
  const auto seqs = ReadFastaSeqs(ProteinTestData::kDir + "pam_small.fas");
  const PAMResult r = GetPAM(seqs, static_cast<std::int32_t>(seqs.size()), 18);
  std::ifstream f(ProteinTestData::kDir + "pam_small.txt");
  std::string key;
  int N = 0;
  double p = 0;
  f >> key >> N >> key >> p >> key;
  EXPECT_EQ(r.N, N);
  EXPECT_NEAR(r.p, p, 1e-9);
  for (std::size_t a = 0; a < 20; ++a) {
    double v = 0;
    f >> v;
    EXPECT_NEAR(r.f[a], v, 1e-9) << a;
  }
  for (std::size_t a = 0; a < 20; ++a) {
    f >> key;
    for (std::size_t b = 0; b < 20; ++b) {
      double v = 0;
      f >> v;
      EXPECT_NEAR(r.S[a][b], v, 1e-6) << a << "," << b;
    }
  }
  EXPECT_FALSE(r.bUndefined);
}

TEST(GetPAM, TheReferenceTableAloneAndTenDifferencesInAHundredSites) {
  const PAMResult ref = GetPAM({"ACDEFGHIKL"}, 1, 10);
  EXPECT_NEAR(ref.p, 0.828, 0.001);
  EXPECT_EQ(ref.N, 176);
  std::string a(100, 'A'), b = a;
  for (int i = 0; i < 10; ++i) b[static_cast<std::size_t>(i)] = 'G';
  const PAMResult r = GetPAM({a, b}, 2, 100);
  EXPECT_NEAR(r.p, 0.2214, 0.0005);
  EXPECT_EQ(r.N, 25);
  EXPECT_EQ(WritePAMReport(r).find("PAM25 matrix rounded to integers:"), 20 * 15 + 30u);
}

TEST(GetPAM, NearlyIdenticalSequencesLackingAnAminoAcidGiveMarkedLogOdds) {
  const std::string s(5000, 'A');
  const PAMResult r = GetPAM({s, s}, 2, 5000);
  EXPECT_EQ(r.N, 1);
  EXPECT_TRUE(r.bUndefined);
  EXPECT_TRUE(std::isnan(r.S[17][17])); // Trp: absent, its one-PAM self-probability below 0
  const std::string t = WritePAMReport(r);
  EXPECT_NE(t.find("PAM1 matrix"), std::string::npos);
  EXPECT_NE(t.find("NaN: not defined"), std::string::npos);
}

// Data the command cannot use are refused in words before its question,
// and the report on show stays; usable data are asked about first.
TEST(AnaGetPAM, RefusesDataItCannotUseBeforeAsking) {
  TestSupport::ScopedSettings settings;
  struct Case {
    const char *sType;
    bool bAligned;
    int n;
    const char *sSays; // the start of the refusal
  };
  const Case cases[] = {
      {"NonProtein", true, 2, "You have requested output of amino acid frequencies"},
      {"Standard", true, 2, "You have requested output of amino acid frequencies"},
      {"AA", false, 2, "The sequences are not aligned. This function needs aligned sequences"},
      {"AA", true, 1, "A PAM matrix is counted from pairs of aligned sequences"},
  };
  for (const Case &c : cases) {
    Ui::ScopedScriptedUi ui;
    RecordingShell shell;
    shell.sDisplay = "last report";
    SeqData d;
    d.sSeq = {"ARND", "ARNE"};
    d.sSeqName = {"x", "y"};
    d.lNumSeq = c.n;
    d.lSeqLen = 4;
    d.sSeqType = c.sType;
    d.bAligned = c.bAligned;
    AnaGetPAM(d, shell);
    ASSERT_EQ(ui->messages.size(), 1u) << c.sSays;
    EXPECT_EQ(ui->messages[0].sPrompt.rfind(c.sSays, 0), 0u) << ui->messages[0].sPrompt;
    EXPECT_EQ(Ui::ButtonSet(ui->messages[0].iFlags), Ui::vbOKOnly) << c.sSays;
    EXPECT_EQ(shell.DisplayText(), "last report") << c.sSays;
  }
  Ui::ScopedScriptedUi ui;
  RecordingShell shell;
  SeqData d;
  d.sSeq = {"ARND", "ARNE"};
  d.sSeqName = {"x", "y"};
  d.lNumSeq = 2;
  d.lSeqLen = 4;
  d.sSeqType = "AA";
  d.bAligned = true;
  ui->QueueAnswer(Ui::vbNo);
  AnaGetPAM(d, shell);
  EXPECT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(shell.DisplayText(), "");
  ui->QueueAnswer(Ui::vbYes);
  AnaGetPAM(d, shell);
  EXPECT_EQ(shell.DisplayText().rfind("Empirical AA frequencies\r\n\r\nAla  0.0", 0), 0u);
  EXPECT_NE(shell.DisplayText().find("The same matrix rounded to 4 digits after the decimal:"), std::string::npos);
}
