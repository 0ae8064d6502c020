// Site-specific nucleotide frequencies: percentages and entropy of aligned
// columns, counts from the 3' end of unequal sequences, and the command.
#include "composition/mSiteNucFreq.h"

#include "NucCompTestData.h"
#include "platform/GraphPort.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"

#include <gtest/gtest.h>

#include <sstream>

using NucCompTest::Lines;

TEST(SiteNucFreq, ColumnsOfAnAlignment) {
  // Columns: A,A,G,- ; C x4 ; A,C,G,U ; -,-,-,- ; T,T,A,A (T is no base).
  const std::vector<std::string> seqs = {"ACA-T", "ACC-T", "GCG-A", "-CU-A"};
  SeqUtilDepend::FreqMatrix f;
  std::string s;
  NullProgress p;
  SeqUtilDepend::SiteNucFreqEntropy(seqs, 4, 5, f, s, p);
  const auto lines = Lines(s);
  ASSERT_EQ(lines.size(), 4u + 5u + 1u);
  EXPECT_EQ(lines[0], "Site-specific nucleotide frequency distribution");
  EXPECT_EQ(lines[2], " Site       A       G       C       U  Entropy");
  EXPECT_EQ(lines[4], "    1  66.667  33.333   0.000   0.000  0.91830");
  EXPECT_EQ(lines[5], "    2   0.000   0.000 100.000   0.000  0.00000");
  EXPECT_EQ(lines[6], "    3  25.000  25.000  25.000  25.000  2.00000");
  // A column of gaps only has no frequencies: marked, the report goes on.
  EXPECT_EQ(lines[7], "    4      NA      NA      NA      NA       NA");
  EXPECT_EQ(lines[8], "    5 100.000   0.000   0.000   0.000  0.00000");
  EXPECT_EQ(f[0][4], 1.0); // the gap of column 1
  EXPECT_EQ(p.lValue, 0);
}

TEST(SiteNucFreq, CountsFromTheThreePrimeEnd) {
  SeqUtilDepend::FreqMatrix f;
  std::string s;
  NullProgress p;
  SeqUtilDepend::SiteNucFreqFromEnd({"ACGU", "GU", "AT"}, 3, f, s, p);
  const auto lines = Lines(s);
  EXPECT_EQ(lines[0], "Site-specific nucleotide frequency distribution (counted from the end)");
  EXPECT_EQ(lines[4], "    1       0       0       0       2          2");
  EXPECT_EQ(lines[5], "    2       1       2       0       0          3");
  EXPECT_EQ(lines[6], "    3       0       0       1       0          1");
  EXPECT_EQ(lines[7], "    4       1       0       0       0          1");
}

TEST(SiteNucFreq, CommandAsksForTheGraphOrTheThreePrimeTable) {
  {
    Ui::ScopedScriptedUi ui;
    ScopedRecordingShell shell;
    GraphPort::ScopedRecordingPort graph;
    ui->QueueAnswer(Ui::vbYes);
    NucComp::AnaSiteSpecNucFreqCommand(NucCompTest::MakeSeqs({"ACG", "AGG"}), *shell);
    EXPECT_EQ(shell->sDisplay.rfind("Site-specific nucleotide frequency distribution\r\n", 0), 0u);
    // DNA: the report heads its columns with T, as the graph names its set.
    EXPECT_EQ(Lines(shell->sDisplay)[2], " Site       A       G       C       T  Entropy");
    ASSERT_EQ(graph->graphCalls.size(), 1u);
    const auto &g = graph->graphCalls[0];
    EXPECT_EQ(g.GraphType, 8);
    EXPECT_EQ(g.NumDV, 4);
    EXPECT_EQ(g.InLegend, (std::vector<std::string>{"A", "C", "G", "T"}));
    EXPECT_EQ(g.XArray, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(g.ZMatrix[1][1], 50.0);
  }
  {
    Ui::ScopedScriptedUi ui;
    ScopedRecordingShell shell;
    shell->sDisplay = "old";
    ui->QueueAnswer(Ui::vbNo);
    NucComp::AnaSiteSpecNucFreqCommand(NucCompTest::MakeSeqs({"ACGU", "GU"}, {}, false), *shell);
    EXPECT_EQ(shell->sDisplay, "old");
    ui->QueueAnswer(Ui::vbYes);
    NucComp::AnaSiteSpecNucFreqCommand(NucCompTest::MakeSeqs({"ACGU", "GU"}, {}, false), *shell);
    EXPECT_NE(shell->sDisplay.find("(counted from the end)"), std::string::npos);
    EXPECT_EQ(Lines(shell->sDisplay)[2], " Site       A       G       C       T        Sum");
  }
  {
    // Nucleotides not marked as DNA keep U in the report and the graph.
    Ui::ScopedScriptedUi ui;
    ScopedRecordingShell shell;
    GraphPort::ScopedRecordingPort graph;
    SeqData rna = NucCompTest::MakeSeqs({"ACG", "AGG"});
    rna.bIsDNA = false;
    ui->QueueAnswer(Ui::vbYes);
    NucComp::AnaSiteSpecNucFreqCommand(rna, *shell);
    EXPECT_EQ(Lines(shell->sDisplay)[2], " Site       A       G       C       U  Entropy");
    ASSERT_EQ(graph->graphCalls.size(), 1u);
    EXPECT_EQ(graph->graphCalls[0].InLegend, (std::vector<std::string>{"A", "C", "G", "U"}));
  }
}

// Every column of the aligned table on ape's woodmouse, at each site that is
// polymorphic or holds an N: the percentages of A, G, C and U among the
// sequences with a base there and the entropy, from numpy and scipy's
// entropy (base 2):
//   cd tests/data/composition/nucleotide && /usr/bin/python3 sitefreq_woodmouse.py > woodmouse_sitefreq.txt
TEST(SiteNucFreq, WoodmouseColumnsAgreeWithScipyEntropy) {
  const SeqData d = NucCompTest::ReadFixture("woodmouse.fas");
  SeqUtilDepend::FreqMatrix f;
  std::string s;
  NullProgress p;
  SeqUtilDepend::SiteNucFreqEntropy(d.sSeq, d.lNumSeq, d.lSeqLen, f, s, p);
  const auto lines = Lines(s);
  ASSERT_EQ(lines.size(), 4u + static_cast<size_t>(d.lSeqLen) + 1u);
  std::istringstream want(TestSupport::ReadAll(NucCompTest::Fixture("woodmouse_sitefreq.txt")));
  int checked = 0;
  for (std::string w; std::getline(want, w);) {
    const size_t site = std::stoul(w.substr(0, 5));
    EXPECT_EQ(lines.at(3 + site), w);
    ++checked;
  }
  EXPECT_EQ(checked, 105);
}
