// Site-specific entropy of amino acids: grouped and twenty-letter modes,
// the sites of one chosen sequence, the report and the command.
#include "protein/AAEntropy.h"

#include "platform/GraphPort.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"

#include "ProteinTestData.h"

#include <gtest/gtest.h>

using namespace AAEntropy;

namespace {

struct Site {
  double N, H;
};

Site OneColumn(const std::vector<std::string> &col, bool bGrouped) {
  std::int32_t L = static_cast<std::int32_t>(col[0].size());
  std::vector<double> H, N;
  ComputeAAEntropy(col, static_cast<std::int32_t>(col.size()), L, bGrouped, true, 0, H, N);
  return {N.at(0), H.at(0)};
}

SeqData Buffer() {
  SeqData d = ProteinTestData::Buffer({"M-KA?G", "MRKAAG", "LRKDAG"});
  d.sSeqName = {"one", "two", "three"};
  return d;
}

} // namespace

TEST(ComputeAAEntropy, ColumnsOfHandCountedEntropies) {
  struct Case {
    std::vector<std::string> col;
    bool bGrouped;
    double N, H;
  } cases[] = {
      {{"K", "R", "D", "E"}, true, 4, 1.0},  // two groups of two
      {{"K", "R", "D", "E"}, false, 4, 2.0}, // four amino acids
      {{"-", "-", "-"}, true, 0, 0.0},
      {{"X", "B", "*", "Z"}, false, 0, 0.0}, // never counted
      {{"A", "A", "A", "V"}, false, 4, 0.8112781244591328},
      {{"a", "\xFF", "A", "J"}, true, 1, 0.0}, // lower case and any byte are other
  };
  for (const auto &c : cases) {
    const Site s = OneColumn(c.col, c.bGrouped);
    EXPECT_EQ(s.N, c.N) << c.col[0];
    EXPECT_NEAR(s.H, c.H, 1e-12) << c.col[0];
  }
}

// Each group's own letters, all in one column, are one state: grouped
// entropy 0 for every group, and the twenty letters all counted.
TEST(ComputeAAEntropy, EachGroupsOwnLettersHaveNoGroupedEntropy) {
  const std::string groups[] = {"KRH", "DE", "SCTN", "QY", "PAGV", "ILMFW"};
  std::vector<std::string> seqs(5);
  for (const std::string &g : groups)
    for (std::size_t i = 0; i < seqs.size(); ++i)
      seqs[i] += g[i % g.size()];
  std::int32_t L = 6;
  std::vector<double> H, N;
  ComputeAAEntropy(seqs, 5, L, true, true, 0, H, N);
  ASSERT_EQ(H.size(), 6u);
  for (int g = 0; g < 6; ++g) {
    EXPECT_EQ(N[g], 5) << groups[g];
    EXPECT_EQ(H[g], 0.0) << groups[g];
  }
  std::string all;
  for (const std::string &g : groups)
    all += g;
  EXPECT_EQ(all.size(), 20u);
  ComputeAAEntropy(seqs, 5, L, false, true, 0, H, N);
  for (int g = 0; g < 6; ++g)
    EXPECT_GT(H[g], 0.0) << groups[g];
}

TEST(ComputeAAEntropy, SitesOfTheChosenSequenceAreNumberedAlongIt) {
  const SeqData d = Buffer();
  std::int32_t L = d.lSeqLen;
  std::vector<double> H, N;
  ComputeAAEntropy(d.sSeq, 3, L, false, false, 0, H, N);
  EXPECT_EQ(L, 4); // M, K, A and G of the first sequence
  EXPECT_EQ(N, (std::vector<double>{3, 3, 3, 3}));
  L = 9; // longer than every sequence: nothing is read past their ends
  ComputeAAEntropy(d.sSeq, 3, L, false, true, 0, H, N);
  EXPECT_EQ(N[8], 0);
  L = 6;
  ComputeAAEntropy({"--?", "AAA"}, 2, L, false, false, 0, H, N);
  EXPECT_EQ(L, 0);
}

TEST(AnaAAEntropy, DrawsTheLinesAndWritesTheTable) {
  Ui::ScopedScriptedUi ui;
  GraphPort::ScopedRecordingPort graph;
  RecordingShell shell;
  AnaAAEntropy(Buffer(), shell, [](const std::vector<std::string> &, AAEntropyParam &p) {
    p.bGroupedAA = false;
    p.bAllSite = false;
    p.ChosenSeqInd = 0;
    return true;
  });
  ASSERT_EQ(graph->calls.size(), 1u);
  EXPECT_EQ(graph->calls[0].GraphType, 6);
  EXPECT_EQ(graph->calls[0].XCount, 4);
  EXPECT_EQ(graph->calls[0].XName, "Site");
  EXPECT_EQ(graph->calls[0].ZName, "Shannon H");
  const std::string s = shell.DisplayText();
  EXPECT_EQ(s.rfind("Shannon entropy (H) for 3 amino acid sequences from ORVAK\r\n\r\n"
                    "H is based on the frequencies of 20 amino acids\r\n"
                    "Site-specific entropy values are reported only sites that are not missing in sequence one\r\n"
                    "\r\nSite  NumAA         H\r\n"
                    "1         3  0.918296\r\n",
                    0),
            0u);
  EXPECT_NE(s.find("\r\n4         3  0.000000\r\n"), std::string::npos);
}

TEST(AnaAAEntropy, CancelDrawsNothingAndLeavesThePanel) {
  GraphPort::ScopedRecordingPort graph;
  RecordingShell shell;
  shell.SetDisplayText("kept");
  AnaAAEntropy(Buffer(), shell, [](const std::vector<std::string> &, AAEntropyParam &) { return false; });
  EXPECT_EQ(shell.DisplayText(), "kept");
  EXPECT_TRUE(graph->calls.empty());
}

TEST(AnaAAEntropy, AChosenSequenceWithoutResiduesIsSaidSo) {
  Ui::ScopedScriptedUi ui;
  GraphPort::ScopedRecordingPort graph;
  RecordingShell shell;
  SeqData d = Buffer();
  d.sSeq[0] = "------";
  AnaAAEntropy(d, shell, [](const std::vector<std::string> &, AAEntropyParam &p) {
    p.bAllSite = false;
    return true;
  });
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_TRUE(graph->calls.empty());
  EXPECT_EQ(shell.DisplayText(), "");
}
