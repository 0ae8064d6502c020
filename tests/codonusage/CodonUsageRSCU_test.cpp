#include "codonusage/mCodonUsage.h"
#include "codonusage/mRSCU.h"

#include "CodonTestSupport.h"
#include "seqdata/CodSeqUtil_Counts.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"

#include <gtest/gtest.h>

#include <map>

using namespace CodonTest;

namespace {

// RSCU by codon after CalcRSCU has reordered the arrays.
std::map<std::string, double> RSCUOf(const std::map<std::string, int> &counts) {
  std::vector<std::string> codons(mCodonUsage::CodonNames().begin(), mCodonUsage::CodonNames().end());
  std::vector<std::int32_t> c(64, 0);
  for (int i = 0; i < 64; ++i) {
    auto it = counts.find(codons[i]);
    if (it != counts.end()) c[i] = it->second;
  }
  std::vector<char> aa = mRSCU::LetterTable();
  std::vector<double> rscu;
  std::string out;
  CodSeqUtil::CalcRSCU(codons, c, aa, rscu, false, out);
  std::map<std::string, double> m;
  for (int i = 0; i < 64; ++i) m[codons[i]] = rscu[i];
  return m;
}

} // namespace

TEST(RSCU, SixCodonFamiliesSplitIntoFourAndTwoBlocks) {
  UseCode(1);
  auto r = RSCUOf({{"CUA", 1}, {"CUC", 2}, {"CUG", 3}, {"CUU", 2}, {"UUA", 0}, {"UUG", 4},
                   {"AGC", 3}, {"AGU", 1}, {"UCA", 2}, {"UCC", 2}, {"AGA", 1}, {"CGC", 5}});
  const std::map<std::string, double> want = {
      {"CUA", 0.5}, {"CUC", 1.0}, {"CUG", 1.5}, {"CUU", 1.0}, {"UUA", 0.0}, {"UUG", 2.0}, // Leu: CUN + UUR
      {"AGC", 1.5}, {"AGU", 0.5}, {"UCA", 2.0}, {"UCC", 2.0}, {"UCG", 0.0}, {"UCU", 0.0}, // Ser: AGY + UCN
      {"AGA", 2.0}, {"AGG", 0.0}, {"CGC", 4.0}, {"CGA", 0.0},                             // Arg: AGR + CGN
      {"GCA", 0.0}, {"AUG", 0.0}};                                                         // absent families: 0
  for (const auto &[codon, v] : want) EXPECT_DOUBLE_EQ(r[codon], v) << codon;
}

TEST(RSCU, SingleCodonAndStopFamiliesUseTheirSize) {
  UseCode(1);
  auto r = RSCUOf({{"AUG", 5}, {"UGG", 2}, {"UAA", 2}, {"UAG", 1}, {"UGA", 0}});
  EXPECT_DOUBLE_EQ(r["AUG"], 1.0);
  EXPECT_DOUBLE_EQ(r["UGG"], 1.0);
  EXPECT_DOUBLE_EQ(r["UAA"], 2.0);
  EXPECT_DOUBLE_EQ(r["UAG"], 1.0);
  EXPECT_DOUBLE_EQ(r["UGA"], 0.0);
}

TEST(RSCU, DetailedColumnsFollowTheSortOfTheSystem) {
  UseCode(1);
  std::string out;
  CodSeqUtil::TabulateCodonRSCU({"AUGGCU"}, {"one"}, 1, mRSCU::LetterTable(), true, out);
  const std::string want = "UGA UAG UAA GCU GCG GCC GCA UGU UGC GAU GAC GAG GAA UUU UUC GGU GGG GGC GGA CAC CAU AUU "
                           "AUA AUC AAA AAG CUA CUC CUG CUU UUA UUG AUG AAC AAU CCA CCC CCU CCG CAA CAG AGA AGG CGA "
                           "CGC CGG CGU AGC AGU UCA UCC UCG UCU ACC ACA ACG ACU GUU GUG GUC GUA UGG UAC UAU";
  std::istringstream in(want);
  std::string head = "SeqName ";
  for (std::string c; in >> c;) head += "     " + c;
  EXPECT_NE(out.find(head + "\r\n"), std::string::npos) << out.substr(0, 700);
  // One sequence: a count row and an RSCU row, no pooled row; W = 8.
  EXPECT_EQ(Count(out, "one     "), 2u);
  EXPECT_EQ(out.find("Pooled"), std::string::npos);
  const auto row = out.find("one     ");
  EXPECT_EQ(out.find("\r\n", row) - row, 8u + 512u);
}

TEST(RSCU, SortedTableHasStopsFirstAndFixedRows) {
  UseCode(1);
  std::string out;
  CodSeqUtil::TabulateCodonRSCU({"UAAGCAGCC", "AUG"}, {"a", "b"}, 2, mRSCU::LetterTable(), false, out);
  EXPECT_EQ(out.rfind("The following table was first sorted by AA and then by codon:\r\n\r\nCodon  AA   ObsFreq      RSCU\r\n"
                      "=================================\r\n  UAA   *         1     3.000\r\n  UAG   *         0     0.000\r\n",
                      0),
            0u)
      << out.substr(0, 300);
  EXPECT_NE(out.find("  GCA   A         1     2.000\r\n  GCC   A         1     2.000\r\n"), std::string::npos);
  EXPECT_NE(out.find("  AUG   M         1     1.000\r\n"), std::string::npos);
}

// Codon counts of real coding sets against EMBOSS cusp, and RSCU against
// cusp's fractions times the family size (families other than the split
// six-codon ones).
TEST(RSCU, PooledCountsAndRSCUMatchEmbossCusp) {
  UseCode(1);
  for (const std::string set : {"gbbct1", "lysozyme"}) {
    std::vector<std::string> seqs, names;
    ReadFixture(set == "gbbct1" ? "gbbct1_cds.fasta" : "lysozyme.fasta", seqs, names);
    const auto cusp = CuspCounts(set + ".cusp");
    std::vector<std::int32_t> pooled(64, 0);
    for (const auto &s : seqs) CodSeqUtil::AddCodonCounts(CodSeqUtil::AsBytes(s), pooled, 1);
    std::map<std::string, int> counts;
    for (int i = 0; i < 64; ++i) {
      const std::string &c = mCodonUsage::CodonNames()[i];
      EXPECT_EQ(pooled[i], cusp.at(c)) << set << " " << c;
      counts[c] = pooled[i];
    }
    auto r = RSCUOf(counts);
    std::map<char, double> famTotal;
    std::map<char, int> famSize;
    for (int i = 0; i < 64; ++i) {
      famTotal[tGenCode.AA[i]] += pooled[i];
      ++famSize[tGenCode.AA[i]];
    }
    for (int i = 0; i < 64; ++i) {
      const char a = tGenCode.AA[i];
      if (famSize[a] == 6 || famTotal[a] == 0) continue;
      const std::string &c = mCodonUsage::CodonNames()[i];
      EXPECT_NEAR(r[c], famSize[a] * cusp.at(c) / famTotal[a], 1e-12) << set << " " << c;
    }
  }
}

TEST(RSCUCommand, RefusesDataThatAreNotCoding) {
  UseCode(1);
  struct Case {
    std::string sType;
    std::int32_t lNumSeq;
    std::string sMsgStart;
  } cases[] = {{"AA", 1, "The sequences were marked as amino acid"},
               {"NonProtein", 1, "The sequences were marked as non-protein-coding"},
               {"Standard", 0, "There is no sequence in ORVAK's buffer."}};
  for (const auto &c : cases) {
    Ui::ScopedScriptedUi ui;
    ScopedRecordingShell shell;
    SeqData d = Coding({"AUGAAA"});
    d.sSeqType = c.sType;
    if (c.lNumSeq == 0) d = SeqData{};
    d.sSeqType = c.sType;
    bool asked = false;
    mRSCU::RSCUCommand(d, [&](mRSCU::RSCUParam &) { return asked = true; });
    EXPECT_FALSE(asked) << c.sType;
    ASSERT_EQ(ui->messages.size(), 1u) << c.sType;
    EXPECT_EQ(ui->messages[0].sPrompt.rfind(c.sMsgStart, 0), 0u) << ui->messages[0].sPrompt;
    EXPECT_TRUE(shell->sDisplay.empty());
  }
}

// The genetic code of the many-file modes: the buffer's when the user says
// the files share it, else the one declared in the Sequence Info dialog,
// which opens on coding sequences. Declared non-coding, the mode is refused
// in words; closed without "Go!", it is not taken, whatever the dialog
// stored for other data. Asking changes nothing: neither the buffer's type
// nor the current code.
TEST(FastaFilesGeneticCode, DeclaredSharedRefusedOrClosed) {
  const struct {
    const char *sWhat, *sBufType;
    int iSameCode;       // answer to "the same code as the buffer?", 0 when not asked
    int iDialog;         // -1 closed, else the type confirmed
    bool bSettled;
    std::int16_t iCode;  // the code settled for the files, 0 for the buffer's
    const char *sMsg;    // the message shown, "" for none
  } cases[] = {
      {"shared", "Standard", Ui::vbYes, 99, true, 0, ""},
      {"declared coding", "NonProtein", 0, mAACod::kCoding, true, 2, ""},
      {"declared on No", "Standard", Ui::vbNo, mAACod::kCoding, true, 2, ""},
      {"declared non-coding", "NonProtein", 0, mAACod::kNonProtein, false, 0, mCodonUsage::kMsgNotCoding},
      {"closed", "Standard", Ui::vbNo, -1, false, 0, ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.sWhat);
    UseCode(1);
    Ui::ScopedScriptedUi ui;
    ScopedRecordingShell shell;
    SeqData d = Coding({"AUGAAA"});
    d.sSeqType = c.sBufType;
    if (c.iSameCode) ui->QueueAnswer(c.iSameCode);
    shell->iLastSeqType = mAACod::kCoding; // stored by an earlier question
    shell->iLastGenCode = 2;
    if (c.iDialog < 0) shell->QueueSeqTypeCancel();
    else if (c.iDialog != 99) shell->QueueSeqType(static_cast<std::int16_t>(c.iDialog), 2);
    std::int16_t iCode = -1;
    EXPECT_EQ(mCodonUsage::SettleFastaGenCode(d, iCode), c.bSettled);
    EXPECT_EQ(iCode, c.iCode);
    EXPECT_EQ(d.sSeqType, c.sBufType);
    EXPECT_EQ(tGenCode.lNCBITable, 1);
    EXPECT_EQ(shell->iSeqTypeAsked, c.iDialog == 99 ? 0 : 1);
    if (shell->iSeqTypeAsked) EXPECT_EQ(shell->iLastProposedType, mAACod::kCoding);
    const std::size_t nQuestions = c.iSameCode ? 1u : 0u;
    ASSERT_EQ(ui->messages.size(), nQuestions + (*c.sMsg ? 1u : 0u));
    if (*c.sMsg) EXPECT_EQ(ui->messages.back().sPrompt, c.sMsg);
  }
  UseCode(1);
}

TEST(RSCUCommand, BufferModeListsStartCodonsAndSkippedCodons) {
  UseCode(1);
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  // Length test is "longer than": the 9-letter sequence is left out with
  // the default minimum 9; the gap and ambiguity codons are not counted.
  SeqData d = Coding({"AUGAAAUAA", "AUGGC---NAAA", "GUGAAAAAAUAA", "AUGUUUUUUUAG"});
  mRSCU::RSCUCommand(d, [](mRSCU::RSCUParam &p) {
    p.lSeqInd = {3, 1, 2, 0};
    p.lNumSelected = 4;
    return true;
  });
  const std::string &out = shell->sDisplay;
  EXPECT_NE(out.find("  AAA   K         3     2.000\r\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Codons not counted (gaps, ambiguity codes, T or lower case): 2\r\n"), std::string::npos);
  EXPECT_NE(out.find("start codon frequencies:\r\nAUG\t2\r\nGUG\t1\r\n"), std::string::npos) << out;
  // The sequence left out is named, not dropped silently.
  EXPECT_NE(out.find("\r\n1 of 4 sequences is not longer than the minimum sequence length of 9 and was left out:\r\n"
                     "s1\r\n"),
            std::string::npos)
      << out;
  ASSERT_EQ(ui->fileRequests.size(), 1u); // the save dialog, cancelled
  EXPECT_EQ(ui->fileRequests[0].sTitle, "Save file");
}

TEST(RSCUCommand, NoSequenceLongEnoughIsAMessage) {
  UseCode(1);
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  SeqData d = Coding({"AUGAAAUAA"});
  mRSCU::RSCUCommand(d, [](mRSCU::RSCUParam &p) {
    p.lSeqInd = {0};
    p.lNumSelected = 1;
    return true;
  });
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt, "No sequence is longer than the minimum length of 9.");
  EXPECT_TRUE(shell->sDisplay.empty());
}

TEST(RSCUCommand, FileModeWritesOneReportBesideEachFile) {
  UseCode(1);
  TestSupport::ScratchDir dir;
  const std::string a = dir.Write("a.fas", ">x\nATGAAAAAGTAA\n>y\nAUGAAAAAAUAA\n");
  const std::string b = dir.Write("b.fas", ">z\nAUGCCCCCGUAG\n");
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  mRSCU::RSCUCommand(Coding({"AUG"}), [&](mRSCU::RSCUParam &p) {
    p.NumFile = 2;
    p.FileArray = {a, b};
    return true;
  });
  const std::string ra = TestSupport::ReadAll(a + "_RSCU.txt");
  // DNA and RNA files count alike: x's ATG and TAA are y's AUG and UAA.
  EXPECT_NE(ra.find("  AAA   K         3     1.500\n"), std::string::npos) << ra;
  EXPECT_NE(ra.find("  AUG   M         2     1.000\n"), std::string::npos) << ra;
  EXPECT_EQ(ra.find('\r'), std::string::npos);
  EXPECT_NE(TestSupport::ReadAll(b + "_RSCU.txt").find("  CCC   P         1     2.000\n"), std::string::npos);
  EXPECT_EQ(shell->sDisplay,
            "Output RSCU for each file has been saved to files with file names in the format of 'Inputfile_RSCU.txt'");
}
