// Amino-acid dissimilarity against the number of differing codon sites:
// the codon-pair groups of the standard code, the codon-family tables, and
// the command with its save dialog.
#include "protein/AADistCodon.h"

#include "FigureText.h"
#include "TestSupport.h"
#include "platform/Progress.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "seqdata/mAACod.h"

#include "ProteinTestData.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace AADistCodon;

namespace {


// The value in row `row` (one-letter name) and column `col` (0-based) of
// the table that follows sTitle.
double TableValue(const std::string &s, const std::string &sTitle, char row, std::size_t col) {
  const auto t = s.find(sTitle);
  const auto r = s.find(std::string("\r\n") + row + " ", t);
  std::string line = s.substr(r + 2, s.find("\r\n", r + 2) - r - 2);
  std::vector<double> v;
  std::size_t pos = 1;
  while (pos < line.size()) {
    const auto b = line.find_first_not_of(' ', pos);
    if (b == std::string::npos) break;
    const auto e = line.find(' ', b);
    v.push_back(std::stod(line.substr(b, e - b)));
    pos = e == std::string::npos ? line.size() : e;
  }
  return v.at(col);
}

SeqData Coding(std::vector<std::string> seqs) { return ProteinTestData::Buffer(std::move(seqs), "Standard", "c"); }

} // namespace

TEST(GroupCodonPairs, StandardCodeGroupsNonsynonymousPairsBySitesDiffering) {
  ProteinTestData::StandardCode();
  NullProgress progress;
  std::array<double, 64> count{};
  const auto g = GroupCodonPairs(0, count, progress);
  EXPECT_EQ(g[0].dDist.size(), 196u);
  EXPECT_EQ(g[1].dDist.size(), 770u);
  EXPECT_EQ(g[2].dDist.size(), 777u);
  const std::string s = WriteGroupSections(g, 0);
  EXPECT_NE(s.find("N                 196        770        777\r\n"), std::string::npos);
  // No codon occurs: every weighted figure is undefined, not an error.
  EXPECT_NE(s.find("Mean Dg            NA         NA         NA\r\n"), std::string::npos);
  EXPECT_NE(s.find("Analysis of variance: Dg\r\nSource   DF           SS           MS        F       p\r\n Model    2"),
            std::string::npos);
}

TEST(WriteAADistTables, CodonFamilyDistancesOfTheStandardCode) {
  ProteinTestData::StandardCode();
  const std::string s = WriteAADistTables();
  const char *kMean = "Mean codon distance between two codon families";
  // Row G, column A (index 0); Met-Trp (row W, column M = 12); Phe-Leu
  // (row L, column F is above the diagonal: row F, column L = 10).
  EXPECT_DOUBLE_EQ(TableValue(s, kMean, 'G', 0), 1.75);
  EXPECT_DOUBLE_EQ(TableValue(s, "Minimum codon distance:", 'G', 0), 1);
  EXPECT_DOUBLE_EQ(TableValue(s, kMean, 'W', 12), 2.0);
  EXPECT_DOUBLE_EQ(TableValue(s, "Minimum codon distance:", 'W', 12), 2);
  EXPECT_DOUBLE_EQ(TableValue(s, kMean, 'F', 10), 1.5);
  EXPECT_DOUBLE_EQ(TableValue(s, "Minimum codon distance:", 'F', 10), 1);
}

TEST(AnaDijNij, WritesTheWholeReportAndSavesItWhenAFileIsChosen) {
  ProteinTestData::StandardCode();
  TestSupport::ScopedSettings settings;
  TestSupport::ScratchDir dir;
  Ui::ScopedScriptedUi ui;
  RecordingShell shell;
  const SeqData d = Coding({"AUGGCCGCAUUUUUA", "AUGGCGGCAUUCUUG"});
  ui->QueueInput("1");
  AnaDijNij(d, shell); // the save dialog is cancelled
  const std::string s = shell.DisplayText();
  EXPECT_EQ(s.rfind("Relationship between amino acid dissimilarity and\r\n", 0), 0u);
  EXPECT_NE(s.find("Dm - Miyata's distance"), std::string::npos);
  EXPECT_NE(s.find("Part III: Amino acid distances and codon distances"), std::string::npos);
  EXPECT_TRUE(ui->messages.empty());
  ui->QueueInput("0");
  ui->QueueFile(dir / "dij.out");
  AnaDijNij(d, shell);
  EXPECT_EQ(TestSupport::ReadAll(dir / "dij.out").substr(0, 50), "Relationship between amino acid dissimilarity and\n");
  // A file that cannot be written (a folder in its place): named with why,
  // Retry or Cancel, not announced as written; the report stays shown.
  std::filesystem::create_directory(dir / "taken.out");
  ui->QueueInput("0");
  ui->QueueFile(dir / "taken.out");
  AnaDijNij(d, shell);
  EXPECT_EQ(ui->messages.back().sPrompt.rfind("The file " + (dir / "taken.out") + " could not be saved: ", 0), 0u)
      << ui->messages.back().sPrompt;
  EXPECT_EQ(ui->messages.back().iFlags, Ui::vbRetryCancel + Ui::vbCritical + Ui::vbDefaultButton2);
  EXPECT_EQ(shell.DisplayText().rfind("Relationship between amino acid dissimilarity and\r\n", 0), 0u);
}

// Every printed column of sections I and II, and the Grantham, mean and
// minimum codon-distance tables of section III, for the lysozyme genes
// against numpy and scipy (aadist_codon_lysozyme.py, with its command).
TEST(AnaDijNij, ColumnsAgreeWithNumpyAndScipyOnTheLysozymeGenes) {
  ProteinTestData::StandardCode();
  TestSupport::ScopedSettings settings;
  Ui::ScopedScriptedUi ui;
  RecordingShell shell;
  std::vector<std::string> genes;
  for (auto &[name, seq] : ProteinTestData::ReadFasta(ProteinTestData::kDir + "../codon/lysozyme.fasta")) {
    for (char &c : seq) c = c == 'T' ? 'U' : c;
    genes.push_back(seq);
  }
  ui->QueueInput("0");
  AnaDijNij(Coding(genes), shell);
  const std::string s = shell.DisplayText();
  const auto lines = TestSupport::SplitLines(s);
  // The numbers of the n-th line that starts with the caption.
  auto Row = [&](const std::string &caption, int nth = 0) {
    for (const auto &l : lines)
      if (l.rfind(caption, 0) == 0 && nth-- == 0) {
        std::vector<double> v;
        for (const auto &w : TestSupport::Words(l.substr(caption.size()))) v.push_back(std::stod(w));
        return v;
      }
    ADD_FAILURE() << "no line " << caption;
    return std::vector<double>(5, 0.0);
  };
  const auto N = Row("N "), mean = Row("Mean Dg"), var = Row("Var  Dg"), wMean = Row("Mean Dg", 1),
             wVar = Row("Var  Dg", 1), model = Row(" Model"), error = Row(" Error"), total = Row(" Total");
  std::size_t nPairs = 0;
  for (const auto &l : TestSupport::SplitLines(TestSupport::ReadAll(ProteinTestData::kDir + "aadist_codon_lysozyme.txt"))) {
    const auto w = TestSupport::Words(l);
    auto num = [&](std::size_t i) { return std::stod(w.at(i)); };
    if (w[0] == "group") {
      const std::size_t g = std::stoul(w[1]) - 1;
      SCOPED_TRACE("group " + w[1]);
      EXPECT_EQ(N.at(g), num(2));
      EXPECT_NEAR(mean.at(g), num(3), 0.0005 + 1e-9);
      EXPECT_NEAR(var.at(g), num(4), 0.0005 + 1e-9);
      EXPECT_NEAR(wMean.at(g), num(5), 0.0005 + 1e-9);
      EXPECT_NEAR(wVar.at(g), num(6), 0.0005 + 1e-9);
    } else if (w[0] == "model" || w[0] == "error" || w[0] == "total") {
      const auto &row = w[0] == "model" ? model : w[0] == "error" ? error : total;
      ASSERT_EQ(row.size(), w.size() - 1) << w[0];
      EXPECT_EQ(row[0], num(1)) << w[0];
      for (std::size_t k = 1; k < row.size(); ++k)
        EXPECT_NEAR(row[k], num(k + 1), (k == 4 ? 0.00005 : 0.0005) + 1e-9) << w[0] << " column " << k;
      // The P of 1.3E-15 to its digits (it printed 0.0000).
      if (w[0] == "model")
        FigureText::ExpectShows(TestSupport::Words(TestSupport::SplitLines(s.substr(s.find("\r\n Model") + 2))[0])[5],
                                num(5), 4, "P of F");
    } else {
      // Row w[1], column w[2] of one of the 20 x 20 tables.
      const std::size_t col = std::string("ARNDCQEGHILKMFPSTWYV").find(w[2][0]);
      const char *title = w[0] == "G" ? "Grantham's distance:"
                          : w[0] == "meancod" ? "Mean codon distance between two codon families"
                                              : "Minimum codon distance:";
      EXPECT_NEAR(TableValue(s, title, w[1][0], col), num(3), 0.00005 + 1e-9) << w[0] << " " << w[1] << w[2];
      ++nPairs;
    }
  }
  EXPECT_EQ(nPairs, 3u * 190);
}

TEST(AnaDijNij, RefusesProteinsNonCodingDataAndOtherTables) {
  Ui::ScopedScriptedUi ui;
  RecordingShell shell;
  SeqData d = Coding({"AUG"});
  d.sSeqType = "AA";
  AnaDijNij(d, shell);
  d.sSeqType = "NonProtein";
  AnaDijNij(d, shell);
  d.sSeqType = "Standard";
  ui->QueueInput("2");
  AnaDijNij(d, shell);
  AnaDijNij(d, shell); // Cancel of the question ends quietly
  ASSERT_EQ(ui->messages.size(), 3u);
  EXPECT_EQ(ui->messages[0].sTitle, "Warning");
  EXPECT_NE(ui->messages[2].sPrompt.find("Please enter 0"), std::string::npos);
  EXPECT_EQ(shell.DisplayText(), "");
}
