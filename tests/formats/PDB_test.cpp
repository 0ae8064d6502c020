// Secondary-structure counts from PDB texts. Records are written with the
// PDB column layout by the helpers below.
#include "formats/ReadPDB.h"

#include "FmtTestDir.h"
#include "platform/Progress.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using mPDB::AAFreq;
using mPDB::AASSFreq;

std::string SeqRes(char chain, const std::string &residues) {
  char head[32];
  std::snprintf(head, sizeof head, "SEQRES   1 %c %4d  ", chain, 0);
  return head + residues + "\n";
}
std::string Helix(char chain, int first, int last) {
  char s[80];
  std::snprintf(s, sizeof s, "HELIX    1   1 ALA %c %4d  ALA %c %4d\n", chain, first, chain, last);
  return s;
}
std::string Sheet(char chain, int first, int last) {
  char s[80];
  std::snprintf(s, sizeof s, "SHEET    1   A 2 ALA %c%4d  ALA %c%4d\n", chain, first, chain, last);
  return s;
}
std::string Turn(char chain, int first, int last) {
  char s[80];
  std::snprintf(s, sizeof s, "TURN     1 T1  ALA %c%4d  ALA %c%4d\n", chain, first, chain, last);
  return s;
}
const std::string kHeader = "HEADER    PROTEIN\n";

int Code(const char *name) { return mPDB::ResidueCode(name); }

TEST(PDBTest, OneChainCountsResiduesAndHelixPositions) {
  const std::string text = kHeader + SeqRes('A', "ALA GLY SER MSE LEU LYS") + SeqRes('A', "TRP") + Helix('A', 3, 6) +
                           "END\n";
  AAFreq aa{};
  AASSFreq ss{};
  ASSERT_TRUE(mPDB::CountAAInPDBText(text, ss, aa));
  for (const char *n : {"ALA", "GLY", "SER", "TRP", "LEU", "LYS"}) EXPECT_EQ(aa[Code(n)], 1) << n;
  EXPECT_EQ(aa[mPDB::kOtherResidue], 1); // MSE
  // Positions 3..6: SER MSE LEU LYS.
  EXPECT_EQ(ss[Code("SER")][mPDB::kHelix], 1);
  EXPECT_EQ(ss[Code("LEU")][mPDB::kHelix], 1);
  EXPECT_EQ(ss[Code("LYS")][mPDB::kHelix], 1);
  EXPECT_EQ(ss[Code("GLY")][mPDB::kHelix], 0);
  EXPECT_EQ(ss[Code("TRP")][mPDB::kHelix], 0);
}

TEST(PDBTest, NonConformingTexts) {
  const std::string seq = kHeader + SeqRes('A', "ALA GLY SER TRP LEU");
  const struct {
    const char *name;
    std::string text;
  } cases[] = {{"no SEQRES", kHeader + Helix('A', 1, 2)},
               {"helix of one residue", seq + Helix('A', 5, 5)},
               {"zero first residue", seq + Sheet('A', 0, 2)},
               {"beyond the residues", seq + Turn('A', 3, 6)}};
  for (const auto &c : cases) {
    AAFreq aa{};
    AASSFreq ss{};
    EXPECT_FALSE(mPDB::CountAAInPDBText(c.text, ss, aa)) << c.name;
  }
}

TEST(PDBTest, ChainsAreMatchedByIdentifier) {
  // Chain B's helix comes first and chain A has no turn: each record still
  // counts against its own chain's residues. No break after the last line.
  std::string text = kHeader + SeqRes('A', "ALA ALA ALA ALA") + SeqRes('B', "GLY GLY TRP TRP") +
                           Helix('B', 3, 4) + Helix('A', 1, 2) + Turn('B', 1, 2);
  text.pop_back();
  AAFreq aa{};
  AASSFreq ss{};
  ASSERT_TRUE(mPDB::CountAAInPDBText(text, ss, aa));
  EXPECT_EQ(ss[Code("TRP")][mPDB::kHelix], 2);
  EXPECT_EQ(ss[Code("ALA")][mPDB::kHelix], 2);
  EXPECT_EQ(ss[Code("GLY")][mPDB::kHelix], 0);
  EXPECT_EQ(ss[Code("GLY")][mPDB::kTurn], 2);
  // A range that fits the whole file but not its chain does not conform.
  const std::string over = kHeader + SeqRes('A', "ALA ALA") + SeqRes('B', "GLY GLY GLY") + Helix('A', 1, 3);
  EXPECT_FALSE(mPDB::CountAAInPDBText(over, ss, aa));
}

// Residue numbers are the chain's own: chain A counts from 101 (103 has no
// coordinates, 101 is a HETATM MSE), B from 2, C has insertion codes
// (52, 52A, 52B). Each structure record counts the residues that
// Biopython's PDB parser finds from its first to its last residue
// (tests/data/formats/README.md gives the commands).
TEST(PDBTest, ResidueNumbersGoThroughTheChainsOwnNumbering) {
  const std::string dir = std::string(ORVAK_TEST_DATA) + "/formats/pdb/";
  AASSFreq want{};
  {
    const std::string tsv = FmtTest::ReadAll(dir + "numbered.ent.biopython.tsv");
    std::size_t p = 0;
    while (p < tsv.size()) {
      const std::size_t e = std::min(tsv.find('\n', p), tsv.size());
      const std::string line = tsv.substr(p, e - p);
      p = e + 1;
      const int kind = line.rfind("HELIX", 0) == 0 ? mPDB::kHelix : line.rfind("SHEET", 0) == 0 ? mPDB::kSheet : mPDB::kTurn;
      for (std::size_t q = line.find('\t', line.find('\t') + 1) + 1; q < line.size(); q += 4)
        ++want[Code(line.substr(q, 3).c_str())][kind];
    }
  }
  AAFreq aa{};
  AASSFreq ss{};
  ASSERT_TRUE(mPDB::CountAAInPDBText(FmtTest::ReadAll(dir + "numbered.ent"), ss, aa));
  EXPECT_EQ(ss, want);
  // By hand: LEU LYS ARG ILE TRP; SER HIS MET and CYS ASN TYR; GLN PRO GLY THR.
  EXPECT_EQ(ss[Code("TRP")][mPDB::kHelix], 1);
  EXPECT_EQ(ss[Code("GLU")][mPDB::kHelix], 0); // 103, not counted from position 104
  EXPECT_EQ(ss[Code("SER")][mPDB::kSheet], 1);
  EXPECT_EQ(ss[Code("ASP")][mPDB::kSheet], 0); // 6, between the strands
  EXPECT_EQ(ss[Code("THR")][mPDB::kTurn], 1);  // 53, behind two inserted residues
  EXPECT_EQ(ss[Code("LEU")][mPDB::kTurn], 0);
  EXPECT_EQ(aa[Code("THR")], 2);
  EXPECT_EQ(aa[mPDB::kOtherResidue], 1); // MSE
}

TEST(PDBTest, ChainsWithoutCoordinatesAndMissingResidues) {
  auto Atom = [](char chain, const char *name, int num, char icode) {
    char s[90];
    std::snprintf(s, sizeof s, "ATOM      1  CA  %s %c%4d%c   %8.3f%8.3f%8.3f  1.00  0.00           C\n", name, chain,
                  num, icode, 1.0, 2.0, 3.0);
    return std::string(s);
  };
  const std::string seq = kHeader + SeqRes('A', "MET GLY SER TRP LEU LYS HIS");
  const struct {
    const char *what;
    std::string text;
    int kind;
    std::vector<const char *> counted; // the residues the record covers
  } cases[] = {
      // No coordinates: numbered from the first residue of the DBREF
      // record, or from 1.
      {"DBREF from 11", seq.substr(0, kHeader.size()) +
                            "DBREF  1XYZ A   11    17  UNP    P00001   X_HUMAN         11     17\n" +
                            seq.substr(kHeader.size()) + Helix('A', 13, 15),
       mPDB::kHelix, {"SER", "TRP", "LEU"}},
      {"no DBREF, from 1", seq + Helix('A', 3, 5), mPDB::kHelix, {"SER", "TRP", "LEU"}},
      // The coordinates start at residue 21 (MET 20 has none) and lack 23:
      // the numbering places them all the same.
      {"coordinates with gaps", seq + Sheet('A', 22, 24) + Atom('A', "GLY", 21, ' ') + Atom('A', "TRP", 23, ' ') +
                                    Atom('A', "LEU", 24, ' ') + Atom('A', "LYS", 25, ' ') + Atom('A', "HIS", 26, ' '),
       mPDB::kSheet, {"SER", "TRP", "LEU"}},
      // Residues named twice (GLY GLY GLY) are told apart by their numbers.
      {"repeats placed by their numbers",
       kHeader + SeqRes('A', "GLY GLY GLY ALA CYS") + Turn('A', 7, 8) + Atom('A', "GLY", 6, ' ') +
           Atom('A', "ALA", 8, ' ') + Atom('A', "CYS", 9, ' '),
       mPDB::kTurn, {"GLY", "ALA"}},
  };
  for (const auto &c : cases) {
    AAFreq aa{};
    AASSFreq ss{}, want{};
    for (const char *r : c.counted) ++want[Code(r)][c.kind];
    ASSERT_TRUE(mPDB::CountAAInPDBText(c.text, ss, aa)) << c.what;
    EXPECT_EQ(ss, want) << c.what;
  }
}

class PDBFilesTest : public ::testing::Test {
protected:
  void SetUp() override { cwd_ = fs::current_path(); }
  void TearDown() override { fs::current_path(cwd_); }
  FmtTest::ScratchDir dir;
  fs::path cwd_;
};

TEST_F(PDBFilesTest, ReportOverSeveralFiles) {
  const std::string fixture = std::string(ORVAK_TEST_DATA) + "/formats/pdb/two_chains.ent";
  const std::string a = dir.Write("a.ent", FmtTest::ReadAll(fixture));
  const std::string b = dir.Write("b.ent", kHeader + SeqRes('A', "VAL LYS") + Sheet('A', 1, 2));
  const std::string na = dir.Write("na.ent", "HEADER    NUCLEIC ACID\n" + SeqRes('A', "ALA ALA"));
  const std::string lower = dir.Write("lower.ent", "HEADER    nucleic acid\n" + SeqRes('A', "CYS"));
  const std::string bad = dir.Write("bad.ent", kHeader + SeqRes('A', "ALA GLY") + Helix('A', 2, 2));
  AAFreq aa{};
  AASSFreq ss{};
  std::string report;
  NullProgress prog;
  ASSERT_TRUE(mPDB::CountAAInPDBFiles({a, "", na, b, bad, lower, dir / "missing.ent"}, aa, ss, report, prog));
  EXPECT_EQ(prog.lMax, 6);
  EXPECT_EQ(prog.lValue, 0);
  const std::string expected =
      " AA    Freq   Helix   Sheet    Turn\r\n"
      "Ala       1       0       0       0\r\n"
      "Arg       0       0       0       0\r\n"
      "Asn       0       0       0       0\r\n"
      "Asp       0       0       0       0\r\n"
      "Cys       1       0       0       0\r\n"
      "Gln       0       0       0       0\r\n"
      "Glu       2       0       0       2\r\n"
      "Gly       1       1       0       0\r\n"
      "His       0       0       0       0\r\n"
      "Ile       2       1       0       1\r\n"
      "Leu       1       0       0       0\r\n"
      "Lys       2       0       2       0\r\n"
      "Met       1       0       1       0\r\n"
      "Phe       1       0       1       0\r\n"
      "Pro       0       0       0       0\r\n"
      "Ser       1       1       0       0\r\n"
      "Thr       0       0       0       0\r\n"
      "Trp       1       1       0       0\r\n"
      "Tyr       0       0       0       0\r\n"
      "Val       3       2       1       0\r\n"
      "Files that do not conform to the PDB format:\r\n" +
      bad + "\r\n" + dir / "missing.ent" + "\r\n";
  EXPECT_EQ(report, expected);
}

TEST_F(PDBFilesTest, MenuCommandShowsTheReportOrEndsSilently) {
  FmtTest::ScopedSettings settings;
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  shell->sDisplay = "unchanged";
  EXPECT_FALSE(mPDB::ProteinPDB()); // dialog cancelled
  EXPECT_EQ(shell->sDisplay, "unchanged");
  EXPECT_TRUE(ui->messages.empty());
  EXPECT_EQ(ui->fileRequests.at(0).sTitle, "Open multiple files");

  dir.Write("p1.ent", kHeader + SeqRes('A', "ALA"));
  dir.Write("p2.ent", kHeader + SeqRes('A', "ALA ALA"));
  Ui::FileDialogResult r;
  r.bCancelled = false;
  r.sFileName = dir.str() + std::string(1, '\0') + "p1.ent" + std::string(1, '\0') + "p2.ent";
  ui->QueueFile(r);
  EXPECT_TRUE(mPDB::ProteinPDB());
  EXPECT_NE(shell->sDisplay.find("Ala       3       0"), std::string::npos);
  EXPECT_EQ(fs::current_path(), fs::path(dir.str()));
}

} // namespace
