// Transitions and transversions against divergence: Ps, Qv and distances
// against ape (tests/data/sitevar/sat_plot.R), the shared-site minimum,
// and the command's saved copies.
#include "sitevar/SSPlot.h"

#include "SiteVarFixtures.h"
#include "TestSupport.h"
#include "platform/GraphPort.h"
#include "platform/Progress.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "seqdata/SeqData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace mSSPlot;

namespace {

SeqData Recomb4() {
  SeqData d;
  SiteVarFixtures::ReadFasta("recomb4.fas", d.sSeq, d.sSeqName);
  d.lNumSeq = static_cast<std::int32_t>(d.sSeq.size());
  d.lSeqLen = static_cast<std::int32_t>(d.sSeq[0].size());
  d.bAligned = true;
  d.sSeqType = "NonProtein";
  return d;
}

} // namespace

TEST(SSPlotTest, ProportionsAndDistancesMatchApe) {
  Ui::ScopedScriptedUi ui;
  GraphPort::ScopedRecordingPort graphs;
  const SeqData d = Recomb4();
  NullProgress prog;
  std::string sOut;
  ASSERT_TRUE(TsTvVersusDistance(d, false, 1, 20, sOut, prog)); // K80
  std::ifstream f(std::string(ORVAK_TEST_DATA) + "/sitevar/sat_plot.txt");
  std::istringstream rep(sOut);
  std::string line;
  std::getline(rep, line);
  EXPECT_EQ(line, "Transition and transversion versus K80 distance\r");
  std::getline(rep, line);
  std::string n1, n2;
  double ps, qv, k80, f84;
  int rows = 0;
  while (f >> n1 >> n2 >> ps >> qv >> k80 >> f84) {
    std::getline(rep, line);
    std::istringstream cols(line);
    std::string a, b;
    double Ps, Qv, D;
    cols >> a >> b >> Ps >> Qv >> D;
    EXPECT_EQ(a, n1);
    EXPECT_EQ(b, n2);
    EXPECT_NEAR(Ps, ps, 6e-6);
    EXPECT_NEAR(Qv, qv, 6e-6);
    EXPECT_NEAR(D, k80, 6e-6);
    ++rows;
  }
  EXPECT_EQ(rows, 6);
  ASSERT_EQ(graphs->graphCalls.size(), 1u);
  EXPECT_EQ(graphs->graphCalls[0].XCount, 6);
  EXPECT_EQ(graphs->graphCalls[0].GraphType, 9);
  EXPECT_EQ(graphs->graphCalls[0].InLegend, (std::vector<std::string>{"s", "v"}));
  EXPECT_EQ(AxisTitle(6), "ML-CompositeF84");
}

TEST(SSPlotTest, PairsBelowTheMinimumSwitchToTheirOwnF84) {
  Ui::ScopedScriptedUi ui;
  GraphPort::ScopedRecordingPort graphs;
  SeqData d = Recomb4();
  // Sequence Q shares exactly 20 sites with the others.
  for (std::size_t j = 20; j < d.sSeq[3].size(); ++j) d.sSeq[3][j] = '-';
  NullProgress prog;
  std::string sOut;
  ASSERT_TRUE(TsTvVersusDistance(d, false, 1, 20, sOut, prog));
  EXPECT_EQ(sOut.rfind("Transition and transversion versus F84 distance\r\n", 0), 0u);
  EXPECT_EQ(graphs->graphCalls[0].XCount, 3);
  EXPECT_EQ(sOut.find(" Q "), std::string::npos);
}

TEST(SSPlotTest, RemovingAncestorsKeepsASavedCopy) {
  Ui::ScopedScriptedUi ui;
  GraphPort::ScopedRecordingPort graphs;
  RecordingShell shell;
  SeqData d = Recomb4();
  d.sSeqName[3] = "node #5";
  SeqUtilDepend::ClearSavedSeqs(tSeqSaved1, tSeqSaved2, tSeqSaved3);
  iNumSaved = 0;
  ui->QueueAnswer(Ui::vbNo);
  GraphSaturationCommand(d, shell, "/x/a.rst", [](Param &) { return true; });
  EXPECT_EQ(ui->messages.back().sPrompt, "Operation cancelled.");
  EXPECT_EQ(d.lNumSeq, 4);
  ui->QueueAnswer(Ui::vbYes);
  GraphSaturationCommand(d, shell, "/x/a.rst", [](Param &p) {
    p.GenDist = 3;
    p.lMinSharedSites = 20;
    p.bCodBased = false;
    return true;
  });
  EXPECT_EQ(d.lNumSeq, 3);
  EXPECT_EQ(tSeqSaved1.lNumSeq, 4);
  EXPECT_NE(shell.sDisplay.find("Fig. X. Substitution saturation plot. The x-axis 'F84 distance'"), std::string::npos);
}

// Data of the wrong kind are refused in words, whatever their letters, with
// the report and the buffer left as they were; no message asks the user to
// write in.
TEST(SSPlotTest, WrongKindsAreRefusedInWords) {
  struct Case {
    const char *what;
    const char *type;
    const char *first; // the first sequence
    bool bAskForCodons;
    const char *said;
  } cases[] = {
      {"amino acids", "AA", "MKVLAAGHEL", false, kNeedsNucleotides},
      {"amino acids with U (selenocysteine)", "AA", "MKVUAAGHEL", false, kNeedsNucleotides},
      {"non-coding nucleotides asked by codon", "NonProtein", nullptr, true, kNeedsCoding},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Ui::ScopedScriptedUi ui;
    GraphPort::ScopedRecordingPort graphs;
    RecordingShell shell;
    shell.sDisplay = "KEEP";
    SeqData d = Recomb4();
    d.sSeqType = c.type;
    if (c.first) d.sSeq[0] = c.first;
    const SeqData before = d;
    GraphSaturationCommand(d, shell, "/x/a.fas", [&c](Param &p) {
      p.bCodBased = c.bAskForCodons;
      return true;
    });
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].sPrompt, c.said);
    EXPECT_EQ(ui->messages[0].sPrompt.find("mail"), std::string::npos);
    EXPECT_EQ(shell.sDisplay, "KEEP");
    EXPECT_EQ(d.sSeq, before.sSeq);
    EXPECT_TRUE(graphs->graphCalls.empty());
  }
}
