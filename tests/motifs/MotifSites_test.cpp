// Motif counts along a genome (checked with Python re), contexts around
// AUGs and typed motifs, and the flank checks.
#include "motifs/MotifSites.h"

#include "TestSupport.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "seqdata/SeqData.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(MotifCount, NonOverlappingZeroBasedOffsets) {
  // Python: [m.start() for m in re.finditer("AA", "AAAAUAUGAA")] == [0, 2, 8]
  const std::string r = MotifSites::CountMotifs("AAAAUAUGAA", {"m1", "start", "none"}, {"AA", "AUG", "GGG"}, "g.fas");
  EXPECT_EQ(r, "Matching motifs against the genomic sequence in g.fas\r\n\r\n"
               "m1             3 0 2 8\r\n"
               "start          1 5\r\n"
               "none  \r\n");
}

// In nucleotide data an ambiguity code stands for its bases and for
// itself; a line under the table says so. Amino-acid data read every
// letter as itself.
TEST(MotifCount, AmbiguityCodesStandForTheirBases) {
  const std::string g = "GCCAUGCCGCAAGCCRYGCCGA";
  EXPECT_EQ(MotifSites::CountMotifs(g, {"m", "n"}, {"GCCRY", "GCCGA"}, "g.fas", false),
            "Matching motifs against the genomic sequence in g.fas\r\n\r\n"
            "m          3 0 5 12\r\n"
            "n          1 17\r\n"
            "\r\nAmbiguity codes read as the bases they stand for (R: A or G; Y: C or U), each also matching the "
            "same code in a sequence.\r\n");
  EXPECT_EQ(MotifSites::CountMotifs(g, {"m"}, {"GCCRY"}, "g.fas", true),
            "Matching motifs against the genomic sequence in g.fas\r\n\r\nm          1 12\r\n");
}

// A motif letter that no base can match is refused by name before the
// panel changes.
TEST(MotifCount, LettersNoBaseCanMatchAreRefused) {
  TestSupport::ScratchDir dir;
  TestSupport::ScopedSettings settings;
  const std::string path = dir.Write("m.fas", ">ok\nGCCRY\n>bad\nGCCEY\n");
  SeqData t;
  t.sSeq = {"GCCAUGCC"};
  t.sSeqName = {"g"};
  t.lNumSeq = 1;
  t.sSeqType = "NonProtein";
  RecordingShell shell;
  shell.sDisplay = "kept";
  Ui::ScopedScriptedUi ui;
  ui->QueueAnswer(Ui::vbYes);
  ui->QueueFile(path);
  MotifSites::SeqMotif(t, shell, "g.fas");
  EXPECT_EQ(shell.sDisplay, "kept");
  EXPECT_EQ(ui->messages.back().sPrompt,
            "Motif bad in " + path +
                ": The motif holds \"E\" at position 4, which is neither a base (A, C, G, T or U) nor an ambiguity "
                "code of bases (R, Y, S, W, K, M, B, D, H, V or N), so no site of nucleotide sequences can match it.");
}

TEST(MotifCount, CommandReadsMotifFileAndKeepsPanelOnNo) {
  TestSupport::ScratchDir dir;
  TestSupport::ScopedSettings settings;
  const std::string path = dir.Write("m.fas", ">atg\nATG\n");
  SeqData t;
  t.sSeq = {"AUGAUGCC", "AUG"};
  t.sSeqName = {"g", "h"};
  t.lNumSeq = 2;
  t.sSeqType = "NonProtein";
  RecordingShell shell;
  shell.sDisplay = "kept";
  {
    Ui::ScopedScriptedUi ui;
    ui->QueueAnswer(Ui::vbNo);
    MotifSites::SeqMotif(t, shell, "g.fas");
    EXPECT_EQ(shell.sDisplay, "kept");
  }
  Ui::ScopedScriptedUi ui;
  ui->QueueAnswer(Ui::vbYes);
  ui->QueueFile(path);
  MotifSites::SeqMotif(t, shell, "g.fas");
  EXPECT_NE(shell.sDisplay.find("atg          2 0 3\r\n"), std::string::npos);
}

TEST(MotifContext, FlankChecks) {
  struct Case {
    const char *l, *r;
    bool ok;
    std::int32_t L, R;
  };
  // Read as typed: text, fractions and numbers past the range are refused
  // in words (they were rounded, or read as 0).
  const Case cases[] = {{"2", " 4 ", true, 2, 4},  {"0", "3", true, 0, 3},       {"0", "0", false, 0, 0},
                        {"-1", "2", false, 0, 0},  {"2.5", "3", false, 0, 0},    {"x", "3", false, 0, 0},
                        {"", "3", false, 0, 0},    {"3", "1e9", false, 0, 0},    {"1e3", "5", true, 1000, 5},
                        {"3", "99999999999", false, 0, 0}};
  for (const auto &c : cases) {
    Ui::ScopedScriptedUi ui;
    std::int32_t L = -9, R = -9;
    bool bLeft = false;
    EXPECT_EQ(MotifSites::CheckFlanks(c.l, c.r, L, R, bLeft), c.ok) << c.l << c.r;
    if (c.ok) {
      EXPECT_EQ(L, c.L);
      EXPECT_EQ(R, c.R);
    } else {
      EXPECT_EQ(ui->messages.size(), 1u);
    }
  }
}

TEST(MotifContext, AUGContextsFilesAndEndLists) {
  TestSupport::ScratchDir dir;
  MotifSites::ContextOptions o;
  o.lLeft = 4;
  o.lRight = 2;
  o.sFile1 = dir / "first.fas";
  o.sFile2 = dir / "other.fas";
  // s1: AUGs at 3 (too close to 5') and 6 (too close to 3').
  // s2: AUGs at 4 (index 0, first) and 9 (index 1). s3 does not start with AUG.
  const std::vector<std::string> seq = {"AUGAUGAUG", "AUGCAUGCCAUGCC", "CCAUG"};
  const std::vector<std::string> name = {"s1", "s2", "s3"};
  const std::string rep = MotifSites::ExtractAUGContext(seq, name, 3, o, nullptr);
  EXPECT_EQ(TestSupport::ReadAll(o.sFile1), ">s2_0 9\nATGCATGCC\n");
  EXPECT_EQ(TestSupport::ReadAll(o.sFile2), ">s2_1 9\nTGCCATGCC\n");
  EXPECT_NE(rep.find("too close to the 5'-end (SeqInd, SeqName, AUG_at):\r\n0 s1 3\n"), std::string::npos);
  EXPECT_NE(rep.find("too close to the 3'-end (SeqInd, SeqName, AUG_at, SeqLen):\r\n0 s1 7 9\n"), std::string::npos);
  // No sequence starts with AUG.
  EXPECT_NE(MotifSites::ExtractAUGContext({"CCAUG"}, {"x"}, 1, o, nullptr).find("There is no sequence starting with AUG."),
            std::string::npos);
}

// A context file that cannot be written (a folder in its place) is named
// with why, Retry or Cancel; Cancel gives no report, so the dialog stays.
TEST(MotifContext, AContextFileThatCannotBeWrittenIsTold) {
  TestSupport::ScratchDir dir;
  Ui::ScopedScriptedUi ui;
  MotifSites::ContextOptions o;
  o.lLeft = 4;
  o.lRight = 2;
  o.sFile1 = dir / "first.fas";
  o.sFile2 = dir / "other.fas";
  std::filesystem::create_directory(o.sFile2);
  EXPECT_EQ(MotifSites::ExtractAUGContext({"AUGAUGAUG", "AUGCAUGCCAUGCC"}, {"s1", "s2"}, 2, o, nullptr), "");
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt.rfind("The file " + o.sFile2 + " could not be saved: ", 0), 0u)
      << ui->messages[0].sPrompt;
  EXPECT_EQ(ui->messages[0].iFlags, Ui::vbRetryCancel + Ui::vbCritical + Ui::vbDefaultButton2);
  EXPECT_TRUE(std::filesystem::is_directory(o.sFile2));
  o.bMotif = true;
  o.sMotif = "GU";
  o.sFile1 = dir / "missing/f1.fas";
  EXPECT_EQ(MotifSites::ExtractMotifContext({"GUAAGUCCGUAA"}, {"a"}, 1, o, nullptr), "");
  EXPECT_EQ(ui->messages.back().sPrompt.rfind("The file " + o.sFile1 + " could not be saved: ", 0), 0u)
      << ui->messages.back().sPrompt;
}

TEST(MotifContext, MotifContextsSkipFirstAndLetterCase) {
  TestSupport::ScratchDir dir;
  MotifSites::ContextOptions o;
  o.bMotif = true;
  o.sMotif = "GT"; // typed with T
  o.lLeft = 0;
  o.lRight = 2;
  o.bSkipFirst = true;
  o.sFile1 = dir / "f1.fas";
  o.sFile2 = dir / "f2.fas";
  const std::vector<std::string> seq = {"GUAAGUCCGUAA", "AGUCC"};
  const std::string rep = MotifSites::ExtractMotifContext(seq, {"a", "b"}, 2, o, nullptr);
  // a: the GU at 0 is skipped; 4 first, 8 later. b: 1 first. The buffer
  // holds nucleotides with U; the files carry T, as every sequence file.
  EXPECT_EQ(TestSupport::ReadAll(o.sFile1), ">a_4 4\nGTCC\n>b_1 4\nGTCC\n");
  EXPECT_EQ(TestSupport::ReadAll(o.sFile2), ">a_8 4\nGTAA\n");
  EXPECT_EQ(rep.rfind("Extraction of sequence context flanking motif GU\r\n\r\n", 0), 0u);
  // In amino-acid data U is selenocysteine and stays.
  o.bIsAA = true;
  o.sMotif = "MU";
  o.bSkipFirst = false;
  MotifSites::ExtractMotifContext({"MUKVMUTT"}, {"p"}, 1, o, nullptr);
  EXPECT_EQ(TestSupport::ReadAll(o.sFile1), ">p_0 4\nMUKV\n");
  EXPECT_EQ(TestSupport::ReadAll(o.sFile2), ">p_4 4\nMUTT\n");
}

// A typed nucleotide motif is read in either case, with its ambiguity
// codes standing for their bases (and themselves), and the report says
// how it was searched.
TEST(MotifContext, TypedMotifInAnyCaseWithAmbiguityCodes) {
  TestSupport::ScratchDir dir;
  MotifSites::ContextOptions o;
  o.bMotif = true;
  o.sMotif = " gury ";
  o.lLeft = 1;
  o.lRight = 1;
  o.sFile1 = dir / "f1.fas";
  o.sFile2 = dir / "f2.fas";
  const std::vector<std::string> seq = {"AGUAUCGUGCC", "CGURYA"};
  const std::string rep = MotifSites::ExtractMotifContext(seq, {"a", "b"}, 2, o, nullptr);
  EXPECT_EQ(TestSupport::ReadAll(o.sFile1), ">a_1 6\nAGTATC\n>b_1 6\nCGTRYA\n");
  EXPECT_EQ(TestSupport::ReadAll(o.sFile2), ">a_6 6\nCGTGCC\n");
  EXPECT_EQ(rep.rfind("Extraction of sequence context flanking motif GURY\r\n\r\nAmbiguity codes read as the bases "
                      "they stand for (R: A or G; Y: C or U), each also matching the same code in a sequence: the "
                      "motif GURY was searched as GU{AGR}{CUY}.\r\n\r\n",
                      0),
            0u)
      << rep;
}

// In amino-acid data T is threonine: a motif ST is searched as typed and
// its contexts are written; read as SU it would find nothing. The menu
// command tells the dialog the data are amino acids.
TEST(MotifContext, ProteinMotifKeepsItsThreonine) {
  TestSupport::ScratchDir dir;
  MotifSites::ContextOptions o;
  o.bMotif = true;
  o.sMotif = "ST";
  o.bIsAA = true;
  o.lLeft = 1;
  o.lRight = 1;
  o.sFile1 = dir / "f1.fas";
  o.sFile2 = dir / "f2.fas";
  const std::vector<std::string> seq = {"MKSTLLSTQ"};
  const std::string rep = MotifSites::ExtractMotifContext(seq, {"p"}, 1, o, nullptr);
  EXPECT_EQ(TestSupport::ReadAll(o.sFile1), ">p_2 4\nKSTL\n");
  EXPECT_EQ(TestSupport::ReadAll(o.sFile2), ">p_6 4\nLSTQ\n");
  EXPECT_EQ(rep.rfind("Extraction of sequence context flanking motif ST\r\n\r\n", 0), 0u);
  SeqData t;
  t.sSeq = seq;
  t.sSeqName = {"p"};
  t.lNumSeq = 1;
  for (const char *type : {"AA", "NonProtein", "Protein"}) {
    t.sSeqType = type;
    bool bAA = false, bCDS = false;
    RecordingShell shell;
    MotifSites::SeqMotifContext(t, shell, dir.str(),
                                [&](const std::vector<std::string> &, const std::vector<std::string> &, std::int32_t,
                                    const std::string &, bool bIsCDS, bool bIsAA, bool, std::string &sOut) {
                                  bAA = bIsAA;
                                  bCDS = bIsCDS;
                                  sOut = "done";
                                  return true;
                                });
    EXPECT_EQ(bAA, std::string(type) == "AA") << type;
    EXPECT_EQ(bCDS, std::string(type) == "Protein") << type;
    EXPECT_EQ(shell.sDisplay, "done");
  }
}

// Contexts of a buffer read as RNA are written with U, as Save writes that
// buffer; of one read as DNA with T. The menu command hands the dialog the
// buffer's flag.
TEST(MotifContext, ContextsOfAnRNABufferKeepTheirU) {
  TestSupport::ScratchDir dir;
  const std::vector<std::string> seq = {"AUGCAUGCCAUGCC"};
  const struct {
    bool bMotif, bRNA;
    const char *sFirst, *sOther;
  } cases[] = {{false, true, ">g_0 9\nAUGCAUGCC\n", ">g_1 9\nUGCCAUGCC\n"},
               {false, false, ">g_0 9\nATGCATGCC\n", ">g_1 9\nTGCCATGCC\n"},
               {true, true, ">g_1 6\nAUGCAU\n", ">g_5 6\nAUGCCA\n"},
               {true, false, ">g_1 6\nATGCAT\n", ">g_5 6\nATGCCA\n"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.bMotif ? "motif" : "AUG") + (c.bRNA ? " RNA" : " DNA"));
    MotifSites::ContextOptions o;
    o.bMotif = c.bMotif;
    o.sMotif = "UGC";
    o.bRNA = c.bRNA;
    o.lLeft = c.bMotif ? 1 : 4;
    o.lRight = 2;
    o.sFile1 = dir / "f1.fas";
    o.sFile2 = dir / "f2.fas";
    const std::string rep = c.bMotif ? MotifSites::ExtractMotifContext(seq, {"g"}, 1, o, nullptr)
                                     : MotifSites::ExtractAUGContext(seq, {"g"}, 1, o, nullptr);
    ASSERT_FALSE(rep.empty());
    EXPECT_EQ(TestSupport::ReadAll(o.sFile1), c.sFirst);
    EXPECT_EQ(TestSupport::ReadAll(o.sFile2), c.sOther);
  }
  SeqData t;
  t.sSeq = seq;
  t.sSeqName = {"g"};
  t.lNumSeq = 1;
  t.sSeqType = "NonProtein";
  for (bool bRNA : {true, false}) {
    t.bRNA = bRNA;
    bool bSeen = !bRNA;
    RecordingShell shell;
    MotifSites::SeqMotifContext(t, shell, dir.str(),
                                [&](const std::vector<std::string> &, const std::vector<std::string> &, std::int32_t,
                                    const std::string &, bool, bool, bool bFlag, std::string &sOut) {
                                  bSeen = bFlag;
                                  sOut = "done";
                                  return true;
                                });
    EXPECT_EQ(bSeen, bRNA);
  }
}

} // namespace
