// Molecular mass: protein masses against EMBOSS pepstats and Biopython
// (fixtures), the letters beyond the twenty, and the command's report for
// proteins, RNA and DNA.
#include "protein/ProteinMass.h"

#include "platform/Progress.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"

#include "ProteinTestData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <sstream>

namespace {

SeqData Buffer(std::vector<std::string> seqs, const std::string &sType) {
  return ProteinTestData::Buffer(std::move(seqs), sType, "n");
}

double Mass(const std::string &s) {
  NullProgress progress;
  return AASeqUtil::GetProteinMass({s}, 1, progress).at(0);
}


} // namespace

TEST(GetProteinMass, AgreesWithPepstatsAndBiopython) {
  const auto prot = ProteinTestData::ReadFasta(ProteinTestData::kDir + "proteins.fas");
  const auto pepstats = ProteinTestData::ValuesAfter(ProteinTestData::kDir + "pepstats.out", "Molecular weight");
  ASSERT_EQ(pepstats.size(), prot.size());
  std::map<std::string, double> bio;
  std::ifstream f(ProteinTestData::kDir + "biopython_protparam.txt");
  std::string name;
  double mw = 0, pi1 = 0, pi2 = 0;
  while (f >> name >> mw >> pi1 >> pi2) bio[name] = mw;
  for (std::size_t i = 0; i < prot.size(); ++i) {
    const double m = Mass(prot[i].second);
    // pepstats: water 18.015 and residue masses of other decimals.
    EXPECT_NEAR(m, pepstats[i], 0.06) << prot[i].first;
    // Biopython builds the mass from atoms: within 2e-5 of the mass.
    EXPECT_NEAR(m, bio.at(prot[i].first), 2e-5 * m) << prot[i].first;
  }
}

TEST(GetProteinMass, WaterAloneGlycineAndLettersBeyondTheTwenty) {
  EXPECT_DOUBLE_EQ(Mass(""), 18.0);
  EXPECT_NEAR(Mass("G"), 75.052, 1e-9);
  EXPECT_DOUBLE_EQ(Mass("AIK"), Mass("ALK"));
  EXPECT_DOUBLE_EQ(Mass("B"), (Mass("D") + Mass("N")) / 2);
  EXPECT_DOUBLE_EQ(Mass("Z"), (Mass("E") + Mass("Q")) / 2);
  EXPECT_DOUBLE_EQ(Mass("J"), Mass("L"));
  EXPECT_DOUBLE_EQ(Mass("G-?*g\x80"), Mass("G")); // not weighed
  EXPECT_NEAR(Mass("U"), 150.0379 + 18, 1e-9);
  NullProgress progress;
  EXPECT_NEAR(AASeqUtil::GetProteinMassKDa({"G"}, 1, progress)[0], 0.075052, 1e-12);
}

TEST(AnaMolMass, ProteinReportWithItsNameColumnAndClosingLine) {
  Ui::ScopedScriptedUi ui;
  RecordingShell shell;
  ProteinMass::AnaMolMass(Buffer({"G", "A-X"}, "AA"), shell);
  const std::string s = shell.DisplayText();
  EXPECT_EQ(s.rfind("Name           SeqLen      MolWt(Da)\r\nn1                  1         75.052\r\n", 0), 0u);
  EXPECT_NE(s.find("\r\nn2                  2"), std::string::npos) << "the gap is no residue";
  EXPECT_NE(s.find("X as the mean of the 20 amino acids"), std::string::npos);
  EXPECT_NE(s.find("\r\n\r\n(Number of molecules in 1 microgram = 6.022e+17 / MolWt)"), std::string::npos);
  EXPECT_EQ(shell.progress.lValue, 0);
}

TEST(AnaMolMass, NucleotidesAsDNAOnOneAsRNAOnTwo) {
  Ui::ScopedScriptedUi ui;
  RecordingShell shell;
  const SeqData d = Buffer({"ACGU"}, "NonProtein");
  // Only the whole number 1 or 2 is an answer; anything else is refused in
  // words and asked again (Cancel then ends it), never cut to its first
  // digits ("1 DNA", "1e9" and "1.5" are no 1).
  struct Case {
    std::optional<std::string> sAnswer;
    const char *sKind; // "DNA", "RNA", or "" when nothing is computed
    bool bSaid;        // the answer is refused in words
  } cases[] = {{"1", "DNA", false},   {"  1", "DNA", false}, {"1.0", "DNA", false}, {"1e0", "DNA", false},
               {"2", "RNA", false},   {"DNA", "", true},     {"abc", "", true},     {"3", "", true},
               {"1 DNA", "", true},   {"1e9", "", true},     {"1.5", "", true},     {"-1", "", true},
               {"99999999999", "", true}, {std::string(10000, '1'), "", true}, {"", "", true},
               {std::nullopt, "", false}};
  for (const auto &c : cases) {
    shell.SetDisplayText("KEEP");
    const std::size_t nSaid = ui->messages.size();
    ui->QueueInput(c.sAnswer);
    if (c.bSaid) ui->QueueInput(std::nullopt); // Cancel when asked again
    ProteinMass::AnaMolMass(d, shell);
    const std::string s = shell.DisplayText();
    const std::string sWhat = c.sAnswer.value_or("<cancel>");
    EXPECT_EQ(ui->messages.size(), nSaid + c.bSaid) << sWhat;
    if (!*c.sKind) {
      // Cancelled or refused: the report stays.
      EXPECT_EQ(s, "KEEP") << sWhat;
      continue;
    }
    const bool bDNA = std::string(c.sKind) == "DNA";
    // RNA: 329.2 + 305.2 + 345.2 + 306.2 + 159; DNA: 2 x (313.2 + 289.2 + 329.2 + 304.2 + 79).
    EXPECT_NE(s.find(bDNA ? "2629.600" : "1444.800"), std::string::npos) << sWhat;
    EXPECT_EQ(s.find("5' monophosphate") != std::string::npos, bDNA);
  }
  EXPECT_EQ(ui->messages.back().sPrompt.rfind("The answer (1 for DNA, 2 for RNA) must be a whole number from 1 to 2; ", 0),
            0u);
  RecordingShell empty;
  ProteinMass::AnaMolMass(SeqData{}, empty);
  EXPECT_EQ(ui->messages.back().sPrompt,
            "Please click 'File|Read standard sequence file' to read in a sequence file first.");
  EXPECT_EQ(empty.DisplayText(), "");
}

// Rows of an aligned buffer: the length listed is the molecule's own (gaps
// left out) and the gaps weigh nothing, for proteins and nucleotides alike.
TEST(AnaMolMass, AlignedRowsListResidueCountsAndWeighNoGaps) {
  Ui::ScopedScriptedUi ui;
  RecordingShell shell;
  ProteinMass::AnaMolMass(Buffer({"G--A-", "GA---"}, "AA"), shell);
  std::string s = shell.DisplayText();
  EXPECT_NE(s.find("\r\nn1                  2        146.131\r\n"), std::string::npos) << s;
  EXPECT_NE(s.find("\r\nn2                  2        146.131\r\n"), std::string::npos) << s;
  ui->QueueInput("2");
  ProteinMass::AnaMolMass(Buffer({"AC--GU", "ACGU--"}, "NonProtein"), shell);
  s = shell.DisplayText();
  // 329.2 + 305.2 + 345.2 + 306.2 + 159 for both rows.
  EXPECT_NE(s.find("\r\nn1                  4       1444.800\r\n"), std::string::npos) << s;
  EXPECT_NE(s.find("\r\nn2                  4       1444.800\r\n"), std::string::npos) << s;
}
