// The GenBank reader's road into the buffer (index cache, the extraction
// choice, registration, File | Open's entry) and the LOCUS filter, run
// headless with scripted answers.
#include "formats/OpenSeq.h"
#include "genbank/GBIndex.h"
#include "genbank/GBRead.h"
#include "genbank/GBTrim.h"
#include "formats/SeqUtilDepend.h"
#include "platform/Progress.h"
#include "platform/ScriptedUi.h"
#include "seqdata/PostRead.h"
#include "seqdata/RecordingShell.h"
#include "seqdata/SeqData.h"
#include "seqdata/mAACod.h"
#include "seqdata/mAACod_Translate.h"
#include "util/FileUtil.h"
#include "util/mORVAK.h"

#include "TestSupport.h"

#include "GBTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <optional>

namespace {

const std::string kData = std::string(ORVAK_TEST_DATA) + "/genbank/";

class Road : public ::testing::Test {
protected:
  void SetUp() override {
    if (const char *v = std::getenv("XDG_CACHE_HOME")) old_ = v;
    ::setenv("XDG_CACHE_HOME", (dir_ / "cache").c_str(), 1);
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
  }
  void TearDown() override {
    if (old_) ::setenv("XDG_CACHE_HOME", old_->c_str(), 1);
    else ::unsetenv("XDG_CACHE_HOME");
    mGB::SetWhat2XDialog(nullptr);
    OpenSeq::InstallGenBankReader(nullptr);
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
  }
  std::string Copy(const std::string &name) { return dir_.Write(name, TestSupport::ReadAll(kData + name)); }
  TestSupport::ScratchDir dir_;
  std::optional<std::string> old_;
};

TEST_F(Road, CDSGoIntoTheBufferAndTheIndexIsCachedOnce) {
  const std::string path = Copy("ncbi_spliced.gb");
  int nAsked = 0;
  mGB::SetWhat2XDialog([&](const GBIndexData &idx, mGB::What2XChoice &c) {
    ++nAsked;
    EXPECT_TRUE(idx.bHasCDS);
    EXPECT_FALSE(idx.bHasmRNA);
    c.What2X = 2;
    c.bIncludeLocationID = true;
    c.Gene0Product1ProteinID2LocusTag3GeneID4Note5Any6None7 = 0; // /gene=
    c.IncludeLOCUS1SpName2Both3 = 1;
    return true;
  });
  for (int run = 0; run < 2; ++run) {
    Ui::ScopedScriptedUi ui;
    ui->QueueInput(std::string("0")); // no flanks
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    ASSERT_TRUE(mGB::ReadGenBankFile(path));
    ASSERT_EQ(tSeq.lNumSeq, 10);
    EXPECT_EQ(tSeq.sSeqName[0], "SPL0001_geneA_r1|101_700");
    EXPECT_EQ(tSeq.sSeqName[1], "SPL0001_geneB_r1|C901_1240");
    EXPECT_EQ(mORVAK::sCurFile, path);
    // The cache message comes with the first opening only.
    bool bCacheMsg = false;
    for (const auto &m : ui->messages) bCacheMsg |= m.sPrompt.rfind("A temporary file: ", 0) == 0;
    EXPECT_EQ(bCacheMsg, run == 0);
    if (run == 0) EXPECT_TRUE(FileUtil::FileExists(mGB::IndexCachePath(path)));
  }
  EXPECT_EQ(nAsked, 2);
}

// Extracted CDS go into one data set read in one frame: a CDS whose first
// whole codon is its second or third base (/codon_start=2 or 3, on either
// strand) is taken from that codon, so that each piece translates, from
// its first base, to the translation Biopython gives for the feature. A CDS
// with stops in every frame is named, as a FASTA file opened as
// protein-coding names it.
TEST_F(Road, CDSAreTakenFromTheirFirstWholeCodon) {
  const std::string path = Copy("codon_start.gb");
  const auto rows = GBTest::ReadTsv(kData + "codon_start.gb.cds.tsv", 7);
  ASSERT_EQ(rows.size(), 4u);
  mGB::SetWhat2XDialog([](const GBIndexData &, mGB::What2XChoice &c) {
    c.What2X = 1;
    c.Gene0Product1ProteinID2LocusTag3GeneID4Note5Any6None7 = 0; // /gene=
    return true;
  });
  ScopedRecordingShell shell;
  shell->QueueSeqType(mAACod::kCoding, 1); // the standard code
  Ui::ScopedScriptedUi ui;
  ui->QueueInput(std::string("0")); // no flanks
  ASSERT_TRUE(mGB::ReadGenBankFile(path));
  ASSERT_EQ(tSeq.lNumSeq, 4);
  EXPECT_EQ(tSeq.sSeqName, (std::vector<std::string>{"A", "B", "C", "D"}));
  EXPECT_EQ(tSeq.iReadingFrame, 1);
  for (int k = 0; k < 3; ++k) {
    const std::string &s = tSeq.sSeq[static_cast<std::size_t>(k)];
    const std::string &cut = rows[static_cast<std::size_t>(k)][3]; // the whole feature
    const std::size_t skip = static_cast<std::size_t>(std::stoi(rows[static_cast<std::size_t>(k)][5]) - 1);
    EXPECT_EQ(GBTest::Dna(s), cut.substr(skip)) << tSeq.sSeqName[static_cast<std::size_t>(k)];
    std::int32_t n = 0;
    const auto L = static_cast<std::int32_t>(s.size() - s.size() % 3);
    EXPECT_EQ(mAACod::TranslateSeq(s, L, 1, tGenCode.AA, n), rows[static_cast<std::size_t>(k)][4])
        << tSeq.sSeqName[static_cast<std::size_t>(k)];
  }
  EXPECT_EQ(GBTest::Dna(tSeq.sSeq[3]), rows[3][3]);
  std::vector<std::string> warnings;
  for (const auto &m : ui->messages)
    if (m.sPrompt.find("stop codons") != std::string::npos) warnings.push_back(m.sPrompt);
  EXPECT_EQ(warnings, (std::vector<std::string>{"The following sequences have embedded stop codons:\r\n3 D\r\n"}));
}

// The type question opens on protein-coding for whole CDS only: CDS with
// flanks, exons of CDS and whole records hold non-coding stretches or
// pieces out of frame, and keep non-protein as the proposal.
TEST_F(Road, TypeQuestionProposesProteinCodingForWholeCDS) {
  const std::string path = Copy("ncbi_spliced.gb");
  const struct {
    int What2X;
    const char *sFlank; // the answer to the flank question (CDS only)
    std::int16_t iProposed;
  } cases[] = {{1, "0", mAACod::kCoding}, {2, "0", mAACod::kCoding}, {1, "10", mAACod::kNonProtein},
               {3, nullptr, mAACod::kNonProtein}, {0, nullptr, mAACod::kNonProtein}};
  for (const auto &k : cases) {
    mGB::SetWhat2XDialog([&](const GBIndexData &, mGB::What2XChoice &c) {
      c.What2X = k.What2X;
      return true;
    });
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    ScopedRecordingShell shell;
    Ui::ScopedScriptedUi ui;
    if (k.sFlank) ui->QueueInput(std::string(k.sFlank));
    ASSERT_TRUE(mGB::ReadGenBankFile(path)) << k.What2X;
    EXPECT_EQ(shell->iSeqTypeAsked, 1) << k.What2X;
    EXPECT_EQ(shell->iLastProposedType, k.iProposed) << k.What2X << " flank " << (k.sFlank ? k.sFlank : "-");
  }
}

TEST_F(Road, CancelledChoiceAndEmptyExtractionLeaveTheOldBuffer) {
  const std::string path = Copy("ncbi_spliced.gb");
  OpenSeq::InstallGenBankReader([](const std::string &p, bool b) { return mGB::ReadGenBankFile(p, b); });
  tSeq.sSeq = {"ACGU"};
  tSeq.sSeqName = {"old"};
  tSeq.lNumSeq = 1;
  tSeq.lSeqLen = 4;
  mGB::SetWhat2XDialog([](const GBIndexData &, mGB::What2XChoice &) { return false; });
  {
    Ui::ScopedScriptedUi ui;
    EXPECT_FALSE(OpenSeq::ReadSeqFromPath(path));
  }
  ASSERT_EQ(tSeq.lNumSeq, 1);
  EXPECT_EQ(tSeq.sSeqName[0], "old");
  // mRNA: the file has none, so nothing is extracted and the user is told.
  mGB::SetWhat2XDialog([](const GBIndexData &, mGB::What2XChoice &c) {
    c.What2X = 20;
    return true;
  });
  {
    Ui::ScopedScriptedUi ui;
    EXPECT_FALSE(OpenSeq::ReadSeqFromPath(path));
    ASSERT_FALSE(ui->messages.empty());
    EXPECT_EQ(ui->messages.back().sPrompt, "No sequence extracted. Please check file: " + path);
  }
  EXPECT_EQ(tSeq.sSeqName[0], "old");
}

// When every feature is refused the message says why (the earlier buffer
// is put back on the panel after it), and "Please wait" does not stay.
TEST_F(Road, NothingExtractedSaysWhyAndClearsPleaseWait) {
  std::string text = TestSupport::ReadAll(kData + "ncbi_spliced.gb");
  // Every CDS beyond the end of its record.
  for (std::size_t p = text.find("     CDS  "); p != std::string::npos; p = text.find("     CDS  ", p + 1))
    text.replace(p + 21, 0, "complement(9000..9100)\n                     /note=\"");
  const std::string path = dir_.Write("refused.gb", text);
  OpenSeq::InstallGenBankReader([](const std::string &p, bool b) { return mGB::ReadGenBankFile(p, b); });
  tSeq.sSeq = {"ACGU"};
  tSeq.sSeqName = {"old"};
  tSeq.lNumSeq = 1;
  tSeq.lSeqLen = 4;
  mGB::SetWhat2XDialog([](const GBIndexData &, mGB::What2XChoice &c) {
    c.What2X = 3; // exons of CDS
    return true;
  });
  ScopedRecordingShell shell;
  {
    Ui::ScopedScriptedUi ui;
    EXPECT_FALSE(OpenSeq::ReadSeqFromPath(path));
    ASSERT_FALSE(ui->messages.empty());
    const std::string &m = ui->messages.back().sPrompt;
    EXPECT_EQ(m.rfind("No sequence extracted. Please check file: " + path + "\r\n\r\n", 0), 0u) << m;
    EXPECT_NE(m.find("LOCUS SPL0001: feature SYN_geneA_r1 (9000..9100) lies outside the sequence of 3000 bases"),
              std::string::npos)
        << m;
  }
  EXPECT_EQ(tSeq.sSeqName[0], "old");
  // A cancelled choice after a fresh index leaves the status panel as it
  // was, not "Please wait".
  mGB::SetWhat2XDialog([](const GBIndexData &, mGB::What2XChoice &) { return false; });
  std::filesystem::remove(mGB::IndexCachePath(path));
  SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
  shell->SetStatusPanel(3, "before");
  {
    Ui::ScopedScriptedUi ui;
    EXPECT_FALSE(mGB::ReadGenBankFile(path));
  }
  EXPECT_EQ(shell->StatusPanel(3), "before");
}

TEST(NothingExtracted, MessageShowsTheFirstReasonsAndCountsTheRest) {
  std::string notes;
  for (int i = 1; i <= 15; ++i) notes += "reason " + std::to_string(i) + "\r\n";
  const std::string m = mGB::NothingExtractedMessage("f.gb", notes);
  EXPECT_EQ(m.substr(0, 44), "No sequence extracted. Please check file: f.");
  EXPECT_NE(m.find("reason 12\r\n(and 3 more lines)"), std::string::npos) << m;
  EXPECT_EQ(m.find("reason 13"), std::string::npos);
  EXPECT_EQ(mGB::NothingExtractedMessage("f.gb", ""), "No sequence extracted. Please check file: f.gb");
  EXPECT_EQ(mGB::NothingExtractedMessage("f.gb", "one\r\n"), "No sequence extracted. Please check file: f.gb\r\n\r\none");
}

TEST_F(Road, WholeSequencesThroughFileOpenEntry) {
  const std::string path = Copy("emboss_gbrod1.gb");
  OpenSeq::InstallGenBankReader([](const std::string &p, bool b) { return mGB::ReadGenBankFile(p, b); });
  mGB::SetWhat2XDialog([](const GBIndexData &, mGB::What2XChoice &c) {
    c.What2X = 0;
    c.IncludeLOCUS1SpName2Both3 = 1;
    return true;
  });
  Ui::ScopedScriptedUi ui;
  ASSERT_TRUE(OpenSeq::ReadSeqFromPath(path));
  EXPECT_EQ(tSeq.lNumSeq, 3);
}

// The ambiguity codes of a record (n, r, y, k, m, s, w in flanks.gb) reach
// the question on unresolved bases as the record has them, on every road:
// whole sequences (they were '?' before the question, so that "Leave them
// as they are" kept nothing), CDS, upstream and downstream of CDS; on the
// minus strand they are complemented as Biopython complements them
// (make_fixtures.py, make_flanks). The answer then decides: left as they
// are, or each coded '?'.
TEST_F(Road, AmbiguityCodesReachTheUnresolvedQuestionOnEveryRoad) {
  const std::string path = Copy("flanks.gb");
  std::map<std::string, std::vector<std::string>> want; // kind -> sequences in file order
  for (const auto &row : GBTest::ReadTsv(kData + "flanks.gb.pieces.tsv", 3)) want[row[0]].push_back(row[2]);
  const struct {
    int What2X;
    const char *kind;
  } roads[] = {{0, "whole"}, {1, "cds"}, {14, "up"}, {15, "down"}};
  for (const auto &r : roads) {
    for (const int answer : {1, 0}) { // "Leave them as they are", "Code them as unresolved"
      SCOPED_TRACE(std::string(r.kind) + (answer ? " left" : " coded"));
      mGB::SetWhat2XDialog([&](const GBIndexData &, mGB::What2XChoice &c) {
        c.What2X = r.What2X;
        c.NumNuc = 50;
        c.IncludeLOCUS1SpName2Both3 = 2;
        return true;
      });
      SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
      ScopedRecordingShell shell;
      Ui::ScopedScriptedUi ui;
      if (r.What2X == 1) ui->QueueInput(std::string("0")); // no flanks
      ui->QueueAnswer(answer);
      ASSERT_TRUE(mGB::ReadGenBankFile(path));
      int asked = 0;
      for (const auto &m : ui->messages) asked += m.buttons.size() == 2 && m.buttons[1] == PostRead::kLeaveUnresolved;
      EXPECT_EQ(asked, 1);
      std::vector<std::string> expect;
      for (std::string s : want[r.kind]) {
        for (char &c : s)
          if (std::string("ACGT").find(c) == std::string::npos && !answer) c = '?';
        expect.push_back(s);
      }
      std::vector<std::string> got(tSeq.sSeq.begin(), tSeq.sSeq.begin() + tSeq.lNumSeq);
      for (std::string &s : got) s = GBTest::Dna(s);
      EXPECT_EQ(got, expect);
    }
  }
}

// A GenBank file saved with a UTF-8 byte-order mark (as Windows editors
// do) is known by its LOCUS line and gives the records it gives without.
TEST_F(Road, AByteOrderMarkBeforeTheFirstLocusIsPassedOver) {
  const std::string path = dir_.Write("bom.gb", "\xEF\xBB\xBF" + TestSupport::ReadAll(kData + "emboss_gbrod1.gb"));
  OpenSeq::InstallGenBankReader([](const std::string &p, bool b) { return mGB::ReadGenBankFile(p, b); });
  std::vector<std::int64_t> firstLocus;
  mGB::SetWhat2XDialog([&](const GBIndexData &idx, mGB::What2XChoice &c) {
    firstLocus.push_back(idx.lLocusPos.at(0));
    c.What2X = 0;
    c.IncludeLOCUS1SpName2Both3 = 1;
    return true;
  });
  Ui::ScopedScriptedUi ui;
  ASSERT_TRUE(OpenSeq::ReadSeqFromPath(path));
  ASSERT_EQ(tSeq.lNumSeq, 3);
  const std::vector<std::string> names = tSeq.sSeqName, seqs = tSeq.sSeq;
  SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
  ASSERT_TRUE(OpenSeq::ReadSeqFromPath(Copy("emboss_gbrod1.gb")));
  EXPECT_EQ(tSeq.sSeqName, names);
  EXPECT_EQ(tSeq.sSeq, seqs);
  EXPECT_EQ(firstLocus, (std::vector<std::int64_t>{3, 0})); // the first record begins behind the mark
}

TEST_F(Road, ThreePrimeUTRsGoIntoTheBufferWithTheirNotes) {
  const std::string path = Copy("ncbi_utr.gb");
  mGB::SetWhat2XDialog([](const GBIndexData &idx, mGB::What2XChoice &c) {
    EXPECT_TRUE(idx.bHasmRNA);
    c.What2X = 36;
    c.Gene0Product1ProteinID2LocusTag3GeneID4Note5Any6None7 = 0;
    c.IncludeLOCUS1SpName2Both3 = 1;
    return true;
  });
  Ui::ScopedScriptedUi ui;
  ASSERT_TRUE(mGB::ReadGenBankFile(path));
  ASSERT_EQ(tSeq.lNumSeq, 10);
  EXPECT_EQ(tSeq.sSeqName[0], "UTR0001_geneA");
  EXPECT_EQ(tSeq.sSeqName[9], "UTR0003_geneK");
}

// The exon sets and the 3' splice sites that the road writes to files carry
// the pieces as Biopython cuts them from the file (ncbi_spliced.pieces.tsv),
// with T: the buffer holds them with U.
TEST_F(Road, PiecesWrittenToFilesAreTheOnesBiopythonCuts) {
  const std::string path = Copy("ncbi_spliced.gb");
  std::multimap<std::string, std::string> expect; // kind -> sequence
  for (const auto &row : GBTest::ReadTsv(kData + "ncbi_spliced.pieces.tsv", 3)) expect.emplace(row[0], row[2]);
  const auto want = [&](const std::string &kind) {
    std::multiset<std::string> m;
    for (auto [a, b] = expect.equal_range(kind); a != b; ++a) m.insert(a->second);
    return m;
  };
  const auto written = [](const std::vector<std::string> &files) {
    std::multiset<std::string> m;
    for (const std::string &f : files) {
      std::vector<std::string> s, n;
      std::int32_t k = 0, len = 0;
      NullProgress p;
      EXPECT_TRUE(SeqUtilDepend::ReadSeqFile(f, 0, s, n, k, len, p)) << f;
      m.insert(s.begin(), s.end());
    }
    return m;
  };
  const struct {
    int What2X;
    const char *kind;
    std::vector<std::string> files;
  } cases[] = {
      {10, "exon", {"first.fas", "middle.fas", "last.fas", "single.fas"}},
      {12, "acceptor", {"acceptor.fas"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.kind);
    mGB::SetWhat2XDialog([&](const GBIndexData &, mGB::What2XChoice &ch) {
      ch.What2X = c.What2X;
      ch.NumNuc = 5;
      ch.NumNuc2 = 12;
      ch.bIncludeLocationID = true;
      ch.Gene0Product1ProteinID2LocusTag3GeneID4Note5Any6None7 = 3;
      return true;
    });
    Ui::ScopedScriptedUi ui;
    std::vector<std::string> files;
    for (const std::string &f : c.files) {
      files.push_back(dir_ / f);
      ui->QueueFile(files.back());
    }
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    mGB::ReadGenBankFile(path);
    EXPECT_EQ(written(files), want(c.kind));
  }
}

// Record names of a GenBank file, in order.
std::vector<std::string> Names(const std::string &path) {
  std::ifstream in(path);
  std::vector<std::string> out;
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("LOCUS", 0) == 0) out.push_back(line.substr(12, line.find(' ', 12) - 12));
  return out;
}

TEST_F(Road, TrimKeepsOrDeletesByDefinitionAndNeverReplacesSilently) {
  const std::string path = Copy("emboss_gbbct1.gb");
  const std::string out = mGB::TrimmedPath(path);
  EXPECT_EQ(out, (dir_ / "emboss_gbbct1_trimmed.gb"));
  {
    Ui::ScopedScriptedUi ui;
    EXPECT_EQ(mGB::TrimLOCUS(path, 1, "Pseudomonas", true, nullptr), 4);
  }
  EXPECT_EQ(Names(out), (std::vector<std::string>{"X77160", "M27612", "X13776", "X77161"}));
  // An existing output is replaced only on Yes.
  {
    Ui::ScopedScriptedUi ui;
    ui->QueueAnswer(Ui::vbNo);
    EXPECT_EQ(mGB::TrimLOCUS(path, 1, "Pseudomonas", false, nullptr), -1);
  }
  EXPECT_EQ(Names(out).size(), 4u);
  {
    Ui::ScopedScriptedUi ui;
    ui->QueueAnswer(Ui::vbYes);
    EXPECT_EQ(mGB::TrimLOCUS(path, 1, "Pseudomonas", false, nullptr), 5);
  }
  EXPECT_EQ(Names(out).front(), "ECOLAC");
  // Nothing kept: a message and the earlier output untouched.
  const std::string before = TestSupport::ReadAll(out);
  {
    Ui::ScopedScriptedUi ui;
    ui->QueueAnswer(Ui::vbYes);
    EXPECT_EQ(mGB::TrimLOCUS(path, 2, "no such organism", true, nullptr), -1);
    EXPECT_EQ(ui->messages.back().sPrompt,
              "The input file has not LOCUS containing the search string no such organism\r\n\r\n"
              "LOCUS records kept: 0; removed: 9 (of 9).");
  }
  EXPECT_EQ(TestSupport::ReadAll(out), before);
  // A disk that fills up on the way: the file named with why, Retry or
  // Cancel, and the earlier output whole.
  const std::string said = TestSupport::WithFileSizeLimit(before.size() / 2, [&] {
    Ui::ScopedScriptedUi ui;
    ui->QueueAnswer(Ui::vbYes);
    const std::int64_t lKept = mGB::TrimLOCUS(path, 1, "Pseudomonas", false, nullptr);
    return std::to_string(lKept) + " " + ui->messages.back().sPrompt;
  });
  EXPECT_EQ(said.rfind("-1 The file " + out + " could not be saved: ", 0), 0u) << said;
  EXPECT_NE(said.find(out + " was not replaced: the old file is kept as it was."), std::string::npos) << said;
  EXPECT_EQ(TestSupport::ReadAll(out), before);
}

TEST(TrimFilter, SearchRegionsAndKeyWords) {
  const std::string rec = "LOCUS       AB1   10 bp DNA linear BCT\nDEFINITION  lac operon.\nACCESSION   AB1\n"
                          "SOURCE      x\n  ORGANISM  Escherichia coli\n            Bacteria.\nREFERENCE   1\n";
  struct Case {
    int where;
    const char *s;
    bool bKeep, bStays;
  } cases[] = {
      {1, "lac", true, true},   {1, "LAC", true, false},   {1, "BCT", true, true},  {2, "lac", true, false},
      {2, "Bacteria", true, true}, {1, "Bacteria", true, false}, {1, "", true, true}, {1, "", false, false},
      {1, "lac", false, false},
  };
  for (const auto &c : cases) EXPECT_EQ(mGB::KeepLOCUS(rec, c.where, c.s, c.bKeep), c.bStays) << c.s;
  // A record without ACCESSION or REFERENCE is judged like any other.
  EXPECT_TRUE(mGB::KeepLOCUS("LOCUS       AB2\nDEFINITION  lac.\n", 1, "lac", true));
  EXPECT_FALSE(mGB::KeepLOCUS("LOCUS       AB2\nDEFINITION  lac.\n", 1, "lac", false));
  const std::string noRef = "LOCUS       AB3\nDEFINITION  x.\nSOURCE      E. coli\n  ORGANISM  Escherichia coli\n"
                            "            Bacteria; Enterobacterales.\nFEATURES             Location/Qualifiers\n"
                            "     source          1..10\n                     /organism=\"Escherichia coli\"\n";
  EXPECT_EQ(mGB::MatchLOCUS(noRef, 2, "Enterobacterales"), 1);
  EXPECT_EQ(mGB::MatchLOCUS(noRef, 2, "E. coli"), 0);          // the SOURCE line is not the organism
  EXPECT_EQ(mGB::MatchLOCUS(noRef, 2, "source"), 0);           // nor is the feature table
  EXPECT_EQ(mGB::MatchLOCUS(noRef, 1, "Escherichia"), 0);      // nor, for the definition, the organism
  // No ORGANISM line: no match, said apart; Delete keeps the record.
  EXPECT_EQ(mGB::MatchLOCUS("LOCUS       AB4\nDEFINITION  x.\n", 2, "x"), -1);
  EXPECT_TRUE(mGB::KeepLOCUS("LOCUS       AB4\nDEFINITION  x.\n", 2, "x", false));
  // A DEFINITION over two lines, then the next keyword.
  const std::string two = "LOCUS       AB5\nDEFINITION  Influenza A virus\n            segment 4.\nACCESSION   AB5\n";
  EXPECT_EQ(mGB::MatchLOCUS(two, 1, "segment"), 1);
  EXPECT_EQ(mGB::MatchLOCUS(two, 1, "AB5"), 1); // the LOCUS line
  EXPECT_EQ(mGB::MatchLOCUS(two, 1, "ACC"), 0);
}

// Records without REFERENCE blocks are kept or removed by their organism
// and definition as Biopython reads them, and the message counts both.
TEST_F(Road, TrimCountsKeptAndRemovedRecordsWithoutReferences) {
  const std::string path = Copy("noref.gb");
  const auto rows = GBTest::ReadTsv(kData + "noref.gb.organisms.tsv");
  ASSERT_EQ(rows.size(), 3u);
  struct Case {
    int where;
    const char *s;
    bool bKeep;
  } cases[] = {{2, "Influenza", true}, {2, "Influenza", false}, {1, "segment", true}, {2, "Dengue virus 2", true}};
  for (const auto &c : cases) {
    std::vector<std::string> expect, gone;
    for (const auto &r : rows) ((r[c.where == 2 ? 1 : 2].find(c.s) != std::string::npos) == c.bKeep ? expect : gone).push_back(r[0]);
    Ui::ScopedScriptedUi ui;
    ui->QueueAnswer(Ui::vbYes); // replace the output of the case before
    EXPECT_EQ(mGB::TrimLOCUS(path, c.where, c.s, c.bKeep, nullptr), static_cast<std::int64_t>(expect.size())) << c.s;
    EXPECT_EQ(Names(mGB::TrimmedPath(path)), expect) << c.s;
    EXPECT_EQ(ui->messages.back().sPrompt, "The resulting file has been written to " + mGB::TrimmedPath(path) +
                                               "\r\n\r\nLOCUS records kept: " + std::to_string(expect.size()) +
                                               "; removed: " + std::to_string(gone.size()) + " (of 3).")
        << c.s;
  }
}

} // namespace

namespace {

TEST_F(Road, ThreeExonSetsAndSingleExonCDSGoToFourFiles) {
  const std::string path = Copy("ncbi_spliced.gb");
  mGB::SetWhat2XDialog([](const GBIndexData &, mGB::What2XChoice &c) {
    c.What2X = 10;
    return true;
  });
  Ui::ScopedScriptedUi ui;
  for (const char *n : {"first.fas", "middle.fas", "last.fas", "single.fas"}) ui->QueueFile(dir_ / n);
  EXPECT_FALSE(mGB::ReadGenBankFile(path));
  ASSERT_EQ(ui->fileRequests.size(), 4u);
  EXPECT_EQ(ui->fileRequests[0].sTitle, "Save 1st exons");
  EXPECT_EQ(ui->fileRequests[3].sTitle, "Save single-exon CDS");
  auto Count = [](const std::string &p) {
    const std::string t = TestSupport::ReadAll(p);
    return std::count(t.begin(), t.end(), '>');
  };
  // Two records, each: three spliced genes (a first and a last exon each),
  // the inner exons of geneA (one) and geneC (two), two single-exon genes.
  EXPECT_EQ(Count(dir_ / "first.fas"), 6);
  EXPECT_EQ(Count(dir_ / "middle.fas"), 6);
  EXPECT_EQ(Count(dir_ / "last.fas"), 6);
  EXPECT_EQ(Count(dir_ / "single.fas"), 4);
  EXPECT_EQ(tSeq.lNumSeq, 0);
  EXPECT_EQ(mORVAK::sCurFile, "FirstExon.fas");
}

} // namespace

namespace {

// The lengths typed in the number box: whole numbers of bases in range,
// blanks around them allowed; anything else is refused in words that say
// what is wanted and what was typed, and nothing is set.
TEST(Lengths, NumberBoxTakesWholeNumbersInRangeOnly) {
  const struct {
    int What2X;
    const char *text;
    std::int64_t n1, n2; // -1: refused
  } cases[] = {
      {14, "50", 50, 7},        {14, " 300 ", 300, 7},    {15, "1", 1, 7},
      {15, "100000", 100000, 7}, {14, "0", -1, 0},        {14, "100001", -1, 0},
      {14, "abc", -1, 0},       {15, "12abc", -1, 0},     {14, "-5", -1, 0},
      {14, "5.5", -1, 0},       {14, "", -1, 0},          {15, "99999999999999999999", -1, 0},
      {12, "5,12", 5, 12},      {12, "12", 12, 12},       {13, " 6 , 6 ", 6, 6},
      {12, "0,12", 0, 12},      {13, "0,0", -1, 0},       {12, "x", -1, 0},
      {13, "6,", -1, 0},        {12, "5,12abc", -1, 0},   {13, "6,100001", -1, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.What2X) + " [" + c.text + "]");
    std::int64_t n1 = 7, n2 = 7;
    const std::string sWhy = mGB::ReadNumberBox(c.What2X, c.text, n1, n2);
    if (c.n1 >= 0) {
      EXPECT_EQ(sWhy, "");
      EXPECT_EQ(n1, c.n1);
      EXPECT_EQ(n2, c.n2);
      continue;
    }
    EXPECT_EQ(n1, 7); // untouched
    EXPECT_EQ(n2, 7);
    EXPECT_EQ(sWhy.find("Error"), std::string::npos) << sWhy;
    EXPECT_NE(sWhy.find("whole number"), std::string::npos) << sWhy;
  }
  std::int64_t n1 = 0, n2 = 0;
  EXPECT_EQ(mGB::ReadNumberBox(14, "12abc", n1, n2),
            "The length upstream of each CDS must be a whole number of bases from 1 to 100000: \"12abc\" is not.");
  EXPECT_EQ(mGB::ReadNumberBox(15, "  ", n1, n2),
            "The length downstream of each CDS must be a whole number of bases from 1 to 100000; nothing was "
            "typed.");
  EXPECT_EQ(mGB::ReadNumberBox(12, "x", n1, n2),
            "The E/I junction lengths must be the number of exon bases and the number of intron bases, separated "
            "by a comma (such as 5,12), or one number for both: whole numbers from 0 to 100000, not both 0. \"x\" "
            "is not.");
}

// The flank of CDS and the minimum length of "Between" are asked after the
// dialog: an answer that is no length in range is refused in words and
// asked again, Cancel ends the command before anything runs (the buffer,
// the panel and the user's files as they were, and no "No sequence
// extracted" message), and a length in range is used.
TEST_F(Road, FlankAndMinimumLengthAnswersAreCheckedBeforeAnythingRuns) {
  const std::string path = Copy("ncbi_spliced.gb");
  OpenSeq::InstallGenBankReader([](const std::string &p, bool b) { return mGB::ReadGenBankFile(p, b); });
  const struct {
    bool bBetween;
    const char *sWhat; // how the refusal begins
  } questions[] = {{false, "The length of the flanking sequence must be a whole number of bases from 0 to 100000"},
                   {true, "The minimum length (0 stands for 99) must be a whole number of bases from 0 to "
                          "1000000000"}};
  for (const auto &q : questions) {
    SCOPED_TRACE(q.bBetween ? "minimum length" : "flank");
    mGB::SetWhat2XDialog([&](const GBIndexData &, mGB::What2XChoice &c) {
      c.What2X = 1;
      c.bBetween = q.bBetween;
      return true;
    });
    tSeq.sSeq = {"ACGU"};
    tSeq.sSeqName = {"old"};
    tSeq.lNumSeq = 1;
    tSeq.lSeqLen = 4;
    ScopedRecordingShell shell;
    shell->SetDisplayText("the old report");
    {
      Ui::ScopedScriptedUi ui;
      for (const char *bad : {"abc", "12abc", "99999999999999999999", "-3"}) ui->QueueInput(std::string(bad));
      ui->QueueInput(std::nullopt); // Cancel
      EXPECT_FALSE(OpenSeq::ReadSeqFromPath(path));
      EXPECT_EQ(ui->inputPrompts.size(), 5u);
      std::vector<std::string> said;
      for (const auto &m : ui->messages)
        if (m.sPrompt.rfind("A temporary file", 0) != 0) said.push_back(m.sPrompt);
      ASSERT_EQ(said.size(), 4u);
      EXPECT_EQ(said[0], std::string(q.sWhat) + ": \"abc\" is not.");
      EXPECT_EQ(said[3], std::string(q.sWhat) + ": \"-3\" is not.");
    }
    ASSERT_EQ(tSeq.lNumSeq, 1);
    EXPECT_EQ(tSeq.sSeqName[0], "old");
    EXPECT_EQ(shell->sDisplay, "the old report");
    // A length in range after a refusal is taken.
    {
      Ui::ScopedScriptedUi ui;
      ui->QueueInput(std::string("x"));
      ui->QueueInput(std::string(q.bBetween ? "0" : "10"));
      ASSERT_TRUE(OpenSeq::ReadSeqFromPath(path));
    }
    if (q.bBetween) {
      // 0 stands for 99: SPL0001 is 3000 bases with CDS from 101 to 2700;
      // its gaps of 100 bases and more are kept.
      EXPECT_EQ(tSeq.sSeqName[0], "SPL0001_1_100");
    } else {
      // 10 bases on each side of geneA (101..220, 301..420, 521..700).
      EXPECT_EQ(tSeq.sSeq[0].size(), 120u + 120u + 180u + 20u);
    }
  }
}

} // namespace

namespace {

// Names that several pieces share are told at the top of the display panel
// on every road, whatever gave them (two CDS with /gene="cat"; the exons of
// one CDS); location IDs tell them apart.
TEST_F(Road, SharedNamesAreToldAtTheTopOfThePanel) {
  const std::string path = Copy("names.gb");
  const struct {
    int What2X;
    bool bLocationID;
    const char *sNote; // empty: none
  } cases[] = {
      {1, false, "Names shared by several pieces: cat (2 pieces). Many analyses need every sequence to have a name "
                 "of its own; tick \"Include Location ID\" in the Process GenBank File dialog to tell them apart."},
      {3, false, "Names shared by several pieces: spliced_protein (2 pieces), syn7 (2 pieces), cat (2 pieces). "},
      {1, true, ""},
      {3, true, ""},
  };
  for (const auto &k : cases) {
    SCOPED_TRACE(std::to_string(k.What2X) + (k.bLocationID ? " with location IDs" : ""));
    mGB::SetWhat2XDialog([&](const GBIndexData &, mGB::What2XChoice &c) {
      c.What2X = k.What2X;
      c.bIncludeLocationID = k.bLocationID;
      c.Gene0Product1ProteinID2LocusTag3GeneID4Note5Any6None7 = 0; // /gene=
      return true;
    });
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    ScopedRecordingShell shell;
    Ui::ScopedScriptedUi ui;
    if (k.What2X == 1) ui->QueueInput(std::string("0")); // no flanks
    ASSERT_TRUE(mGB::ReadGenBankFile(path));
    if (*k.sNote)
      EXPECT_EQ(shell->sDisplay.rfind(k.sNote, 0), 0u) << shell->sDisplay.substr(0, 300);
    else
      EXPECT_EQ(shell->sDisplay.find("Names shared"), std::string::npos) << shell->sDisplay.substr(0, 300);
  }
}

} // namespace
