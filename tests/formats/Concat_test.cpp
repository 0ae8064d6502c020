// Concatenation by name, de-concatenation into PHYLIP partitions, the
// supermatrix guide texts.
#include "formats/Concat.h"
#include "formats/Deconcat.h"
#include "formats/SeqUtilDepend.h"
#include "formats/SuperMatrix.h"

#include "FmtTestDir.h"
#include "platform/Progress.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "seqdata/SeqData.h"
#include "util/StrUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using FmtTest::ScratchDir;

namespace {

std::string Fasta(const std::vector<std::pair<std::string, std::string>> &rows) {
  std::string s;
  for (const auto &[n, q] : rows) s += ">" + n + "\r\n" + q + "\r\n";
  return s;
}

struct ConcatRun {
  std::vector<std::string> seq, name;
  std::int32_t n = 0, len = 0;
  std::string err, report;
  bool ok = false;
};

ConcatRun Concat(const ScratchDir &dir, const std::vector<std::string> &files, const std::string &delim) {
  ConcatRun r;
  NullProgress p;
  r.ok = ConcatSeq::ConcatenateSeq1(0, files, dir.str(), delim, r.seq, r.name, r.n, r.len, r.err, r.report, p);
  return r;
}

// The three gene files of the examples: A,B / A,C / B,C, ten sites each.
void WriteThreeGenes(const ScratchDir &dir) {
  dir.Write("g1.fas", Fasta({{"A", "AAAAAAAAAA"}, {"B", "CCCCCCCCCC"}}));
  dir.Write("g2.fas", Fasta({{"A", "GGGGGGGGGG"}, {"C", "UUUUUUUUUU"}}));
  dir.Write("g3.fas", Fasta({{"B", "ACACACACAC"}, {"C", "GUGUGUGUGU"}}));
}

} // namespace

TEST(ConcatSeq, JoinsByNameAndFillsMissingGenesWithGaps) {
  ScratchDir dir;
  WriteThreeGenes(dir);
  const auto r = Concat(dir, {"g1.fas", "g2.fas", "g3.fas"}, "");
  ASSERT_TRUE(r.ok) << r.err;
  ASSERT_EQ(r.n, 3);
  EXPECT_EQ(r.len, 30);
  EXPECT_EQ(r.name, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(r.seq[0], "AAAAAAAAAA" "GGGGGGGGGG" "----------");
  EXPECT_EQ(r.seq[1], "CCCCCCCCCC" "----------" "ACACACACAC");
  EXPECT_EQ(r.seq[2], "----------" "UUUUUUUUUU" "GUGUGUGUGU");
  EXPECT_EQ(r.report, "Sequence concatenation successful. You may click 'Sequences|View Sequences|Plain view' to view them\r\n\r\n"
                      "FileName  NumSeq AlignLen\r\n"
                      "=========================\r\n"
                      "g1.fas         2       10\r\n"
                      "g2.fas         2       10\r\n"
                      "g3.fas         2       10\r\n"
                      "=========================\r\n\r\n"
                      "You (or others) can de-concatenate the sequences into their individual files by using "
                      "information in the table above.\r\n"
                      "When you submit your supermatrix as supplemental files for publication, please include the "
                      "information for de-concatenation. Your paper will receive more citations when the data set "
                      "is re-analyzed.");
}

TEST(ConcatSeq, DemarcationStringStandsAtEveryBoundaryOfEveryRow) {
  ScratchDir dir;
  WriteThreeGenes(dir);
  const auto r = Concat(dir, {"g1.fas", "g2.fas", "g3.fas"}, "??????");
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.len, 42);
  for (const auto &s : r.seq) {
    ASSERT_EQ(s.size(), 42u);
    EXPECT_EQ(s.substr(10, 6), "??????");
    EXPECT_EQ(s.substr(26, 6), "??????");
  }
  EXPECT_NE(r.report.find("by using gene delimiter ?????" "? or information in the table above.\r\n"), std::string::npos);
}

TEST(ConcatSeq, NameMatchingAndIrregularRows) {
  ScratchDir dir;
  dir.Write("a.fas", Fasta({{"Homo", "AAAA"}, {"Pan", "CCCC"}}));
  // "homo" differs in case: a new taxon. Pan is short: its block is filled
  // up with gaps to the file's length.
  dir.Write("b.fas", Fasta({{"homo", "GGGG"}, {"Pan", "GG"}, {"Gor", "UUUU"}}));
  const auto r = Concat(dir, {"a.fas", "b.fas"}, "|");
  ASSERT_TRUE(r.ok) << r.err;
  ASSERT_EQ(r.n, 4);
  EXPECT_EQ(r.len, 9);
  EXPECT_EQ(r.name, (std::vector<std::string>{"Homo", "Pan", "homo", "Gor"}));
  EXPECT_EQ(r.seq[0], "AAAA|----");
  EXPECT_EQ(r.seq[1], "CCCC|GG--");
  EXPECT_EQ(r.seq[2], "----|GGGG");
  EXPECT_EQ(r.seq[3], "----|UUUU");
}

// Three genes where B is short in the second file (its trailing gaps left
// off): every row is 30 sites and gene 3 starts at site 21 in every row.
TEST(ConcatSeq, ShortSequencesAreFilledUpToTheirFilesLength) {
  ScratchDir dir;
  dir.Write("g1.fas", Fasta({{"A", "AAAAAAAAAA"}, {"B", "CCCCCCCCCC"}}));
  dir.Write("g2.fas", Fasta({{"A", "GGGGGGGGGG"}, {"B", "UUUUUUU"}}));
  dir.Write("g3.fas", Fasta({{"A", "ACACACACAC"}, {"B", "GUGUGUGUGU"}}));
  // The same with the short sequence first (the FASTA reader's length is
  // the first sequence's): the block is still the longest sequence's.
  dir.Write("g2first.fas", Fasta({{"B", "UUUUUUU"}, {"A", "GGGGGGGGGG"}}));
  for (const char *g2 : {"g2.fas", "g2first.fas"}) {
    SCOPED_TRACE(g2);
    const auto r = Concat(dir, {"g1.fas", g2, "g3.fas"}, "");
    ASSERT_TRUE(r.ok) << r.err;
    ASSERT_EQ(r.n, 2);
    EXPECT_EQ(r.len, 30);
    EXPECT_EQ(r.name, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(r.seq[0], "AAAAAAAAAA" "GGGGGGGGGG" "ACACACACAC");
    EXPECT_EQ(r.seq[1], "CCCCCCCCCC" "UUUUUUU---" "GUGUGUGUGU");
    // The table gives the file's block length (W: longest name + 1, at least 9).
    const int W = std::max(9, static_cast<int>(std::string(g2).size()) + 1);
    const std::string sRow2 = StrUtil::PadStr(g2, W, true) + "      2       10\r\n";
    EXPECT_NE(r.report.find(sRow2), std::string::npos) << r.report;
    EXPECT_NE(r.report.find("Sequences shorter than the other sequences of their file were filled up with '-' at the "
                            "end:\r\n  " + std::string(g2) + ": B (7 of 10 sites)\r\n\r\nYou (or others)"),
              std::string::npos)
        << r.report;
  }
  // With a demarcation string the short block is filled before it.
  const auto d = Concat(dir, {"g1.fas", "g2.fas", "g3.fas"}, "??????");
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(d.seq[1], "CCCCCCCCCC" "??????" "UUUUUUU---" "??????" "GUGUGUGUGU");
  EXPECT_EQ(d.seq[0].size(), d.seq[1].size());
}

TEST(ConcatSeq, UnreadFilesAreListedWithReasonsAndNothingIsHandedOut) {
  ScratchDir dir;
  WriteThreeGenes(dir);
  dir.Write("empty.fas", "");
  ConcatRun r;
  r.seq = {"kept"};
  r.name = {"old"};
  r.n = 1;
  r.len = 4;
  NullProgress p;
  r.ok = ConcatSeq::ConcatenateSeq1(0, {"missing.fas", "g2.fas", "empty.fas", "g3.fas"}, dir.str(), "", r.seq, r.name,
                                    r.n, r.len, r.err, r.report, p);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.err, "The following files were not read in correctly:\r\n"
                   "missing.fas cannot be read: The file does not exist.\r\n"
                   "empty.fas cannot be read: The file is empty.\r\n");
  // The caller's arrays are as they were, not the files read so far.
  EXPECT_EQ(r.seq, std::vector<std::string>{"kept"});
  EXPECT_EQ(r.name, std::vector<std::string>{"old"});
  EXPECT_EQ(r.n, 1);
  EXPECT_EQ(r.len, 4);
  EXPECT_EQ(r.report, "");

  // A name twice in a file can't be matched to one row: the file is
  // refused, whether it comes first or later.
  dir.Write("dup.fas", Fasta({{"A", "AAAA"}, {"C", "GGGG"}, {"A", "CCCC"}}));
  for (const auto &files : {std::vector<std::string>{"dup.fas", "g2.fas"}, {"g2.fas", "dup.fas"}}) {
    const auto d = Concat(dir, files, "");
    EXPECT_FALSE(d.ok);
    EXPECT_EQ(d.n, 0);
    EXPECT_NE(d.err.find("dup.fas cannot be read: the name \"A\" occurs more than once in the file"), std::string::npos)
        << d.err;
  }
}

TEST(ConcatSeq, FormatListMapsToReaderCodes) {
  const std::vector<std::int16_t> codes{0, 4, 5, 6, 7, 9};
  for (int i = 0; i < ConcatSeq::kNumFormats; ++i) EXPECT_EQ(ConcatSeq::FormatCode(i), codes[i]);
  EXPECT_EQ(ConcatSeq::FormatCode(-1), 0);
  EXPECT_EQ(ConcatSeq::FormatCode(6), 0);
  EXPECT_EQ(ConcatSeq::FormatExtList(4), "NEX,PAUP,NEXUS,NEX,NX");
}

TEST(ConcatSeq, MenuFlow) {
  FmtTest::ScopedSettings settings;
  ScratchDir dir;
  WriteThreeGenes(dir);
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  SeqData buf;
  buf.sSeq = {"AC", "AG"};
  buf.sSeqName = {"x", "y"};
  buf.lNumSeq = 2;
  buf.lSeqLen = 2;

  // Cancel in the dialog: buffer and display unchanged.
  shell->SetDisplayText("old");
  ui->QueueAnswer(Ui::vbYes);
  EXPECT_FALSE(ConcatSeq::FileAppend(buf, [] { return ConcatSeq::DialogResult{}; }));
  EXPECT_EQ(shell->DisplayText(), "old");
  EXPECT_EQ(buf.lNumSeq, 2);
  EXPECT_NE(ui->messages.back().sPrompt.find("  5. The sequences currently in ORVAK will be replaced"),
            std::string::npos);

  // OK with one file: the dialog stays open.
  NullProgress p;
  ConcatSeq::DialogResult res;
  bool bClose = true;
  EXPECT_FALSE(ConcatSeq::RunOK(0, {"g1.fas"}, dir.str(), "", p, res, bClose));
  EXPECT_FALSE(bClose);
  EXPECT_EQ(ui->messages.back().sPrompt, ConcatSeq::kNeedTwoFiles);

  // The type dialog closed after a full run: nothing is joined into the
  // buffer, nothing said, the report stays.
  const auto FullRun = [&] {
    ConcatSeq::DialogResult r;
    bool c = false;
    ConcatSeq::RunOK(0, {"g1.fas", "g2.fas", "g3.fas"}, dir.str(), "", p, r, c);
    return r;
  };
  const std::size_t nMessages = ui->messages.size();
  ui->QueueAnswer(Ui::vbYes);
  shell->QueueSeqTypeCancel();
  EXPECT_FALSE(ConcatSeq::FileAppend(buf, FullRun));
  EXPECT_EQ(buf.sSeq, (std::vector<std::string>{"AC", "AG"}));
  EXPECT_EQ(shell->DisplayText(), "old");
  EXPECT_EQ(ui->messages.size(), nMessages + 1); // the opening question alone

  // A full run: registered, report shown.
  ui->QueueAnswer(Ui::vbYes);
  const bool ok = ConcatSeq::FileAppend(buf, [&] {
    ConcatSeq::DialogResult r;
    bool c = false;
    ConcatSeq::RunOK(0, {"g1.fas", "g2.fas", "g3.fas"}, dir.str(), "", p, r, c);
    return r;
  });
  EXPECT_TRUE(ok);
  EXPECT_EQ(buf.lNumSeq, 3);
  EXPECT_EQ(buf.lSeqLen, 30);
  EXPECT_TRUE(buf.bRNA); // the genes were spelt with U: files get U back
  EXPECT_EQ(shell->DisplayText().rfind("Sequence concatenation successful.", 0), 0u);
}

// A file that can't be read: the buffer, its saved copies, the display and
// the status bar stay as they were, and the message names the file and why.
TEST(ConcatSeq, FailedRunLeavesBufferSavedCopiesAndDisplayAsTheyWere) {
  FmtTest::ScopedSettings settings;
  ScratchDir dir;
  WriteThreeGenes(dir);
  dir.Write("notseq.fas", "no sequence here\n");
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  SeqData buf;
  buf.sSeq = {"AC", "AG"};
  buf.sSeqName = {"x", "y"};
  buf.lNumSeq = 2;
  buf.lSeqLen = 2;
  buf.sSeqType = "NonProtein";
  const SeqData saved1Before = tSeqSaved1;
  const std::int16_t iNumSavedBefore = iNumSaved;
  tSeqSaved1.sSeq = {"GG"};
  tSeqSaved1.sSeqName = {"kept"};
  tSeqSaved1.lNumSeq = 1;
  iNumSaved = 1;
  shell->SetDisplayText("old report");
  shell->SetStatusPanel(1, "/data/old.fas");
  shell->SetStatusPanel(3, "2 sequences");

  ui->QueueAnswer(Ui::vbYes);
  NullProgress p;
  const bool ok = ConcatSeq::FileAppend(buf, [&] {
    ConcatSeq::DialogResult r;
    bool c = false;
    EXPECT_FALSE(ConcatSeq::RunOK(0, {"g1.fas", "notseq.fas", "g3.fas"}, dir.str(), "", p, r, c));
    EXPECT_TRUE(c);
    return r;
  });
  EXPECT_FALSE(ok);
  EXPECT_EQ(ui->messages.back().sPrompt, "The sequences were not concatenated.\r\n\r\nThe following files were not read in "
                                         "correctly:\r\nnotseq.fas cannot be read: No sequence was found in the "
                                         "file.\r\n");
  EXPECT_EQ(buf.sSeq, (std::vector<std::string>{"AC", "AG"}));
  EXPECT_EQ(buf.sSeqName, (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(buf.lNumSeq, 2);
  EXPECT_EQ(buf.lSeqLen, 2);
  EXPECT_EQ(buf.sSeqType, "NonProtein");
  EXPECT_EQ(iNumSaved, 1);
  EXPECT_EQ(tSeqSaved1.sSeqName, std::vector<std::string>{"kept"});
  EXPECT_EQ(shell->DisplayText(), "old report");
  EXPECT_EQ(shell->StatusPanel(1), "/data/old.fas");
  EXPECT_EQ(shell->StatusPanel(3), "2 sequences");
  tSeqSaved1 = saved1Before;
  iNumSaved = iNumSavedBefore;
}

// ---- De-concatenation ----------------------------------------------------------

namespace {

struct SplitRun {
  std::string report;
  std::vector<std::string> files; // names written, sorted
};

SplitRun Split(const ScratchDir &dir, const std::vector<std::string> &seq, const std::string &sDelim = "??????",
               bool *pFound = nullptr, bool bAminoAcid = false, bool bRNA = false) {
  SplitRun r;
  std::vector<std::string> names;
  for (std::size_t i = 0; i < seq.size(); ++i) names.push_back("s" + std::to_string(i));
  NullProgress p;
  const auto outcome = Deconcat::SplitPartitions(seq, names, static_cast<std::int32_t>(seq.size()),
                                                 static_cast<std::int32_t>(seq[0].size()), sDelim,
                                                 Deconcat::PathPrefix(dir.str(), "gene"), bAminoAcid, bRNA, r.report,
                                                 p);
  if (pFound) *pFound = outcome != Deconcat::SplitOutcome::kNoBoundary;
  for (const auto &e : std::filesystem::directory_iterator(dir.str())) r.files.push_back(e.path().filename());
  std::sort(r.files.begin(), r.files.end());
  return r;
}

std::int32_t SitesIn(const std::string &path) {
  std::vector<std::string> s, n;
  std::int32_t k = 0, len = 0;
  NullProgress p;
  if (!SeqUtilDepend::ReadSeqFile(path, 6, s, n, k, len, p)) return -1;
  return len;
}

const std::string kQ = "??????";

} // namespace

TEST(Deconcat, SplitsAtDelimitersIntoNumberedPhylipFiles) {
  ScratchDir dir;
  const auto r = Split(dir, {std::string(10, 'A') + kQ + std::string(20, 'A') + kQ + std::string(30, 'A'),
                             std::string(10, 'C') + kQ + std::string(20, '-') + kQ + std::string(30, 'C'),
                             std::string(10, 'G') + kQ + std::string(20, 'G') + kQ + std::string(28, 'G') + "--"});
  EXPECT_EQ(r.files, (std::vector<std::string>{"gene_0.phy", "gene_1.phy", "gene_2.phy"}));
  EXPECT_EQ(SitesIn(dir / "gene_0.phy"), 10);
  EXPECT_EQ(SitesIn(dir / "gene_1.phy"), 20);
  EXPECT_EQ(SitesIn(dir / "gene_2.phy"), 30);
  EXPECT_EQ(r.report, "s0\t10\t20\t30\r\ns1\t10\t0\t30\r\ns2\t10\t20\t28\r\n");
}

TEST(Deconcat, ConservedRunsThatAreNotDelimiters) {
  {
    // Six shared sites inside gene 1 take column 0 and give no file.
    ScratchDir dir;
    const std::string g = "AC" + std::string(6, 'U') + "AC";
    const auto r = Split(dir, {g + kQ + "AAAA", "CA" + std::string(6, 'U') + "CA" + kQ + "CCCC"});
    EXPECT_EQ(r.files, (std::vector<std::string>{"gene_1.phy", "gene_2.phy"}));
    EXPECT_EQ(r.report, "s0\t0\t10\t4\r\ns1\t0\t10\t4\r\n");
  }
  {
    // Four shared sites right before the delimiter: the delimiter is still
    // a boundary (the shared sites stay in gene 0).
    ScratchDir dir;
    const auto r = Split(dir, {"AC" "UUUU" + kQ + "AAAA", "CA" "UUUU" + kQ + "CCCC"});
    EXPECT_EQ(r.files, (std::vector<std::string>{"gene_0.phy", "gene_1.phy"}));
    EXPECT_EQ(SitesIn(dir / "gene_0.phy"), 6);
    EXPECT_EQ(SitesIn(dir / "gene_1.phy"), 4);
    EXPECT_EQ(r.report, "s0\t6\t4\r\ns1\t6\t4\r\n");
  }
}

// A delimiter that stands at no boundary (here, none at all, or a run of
// shared sites that is no delimiter) gives no file and no report: the
// whole alignment written as one gene would pass for a result.
TEST(Deconcat, NoBoundaryWritesNothing) {
  const std::vector<std::vector<std::string>> sets = {
      {"ACGU", "CAGA"},
      {"AC" + std::string(6, 'U') + "AC", "CA" + std::string(6, 'U') + "CA"},
      {"ACNNNNNNGU", "CANNNNNNGA"}, // NNNNNN, but "??????" is asked for
  };
  for (const auto &seq : sets) {
    SCOPED_TRACE(seq[0]);
    ScratchDir dir;
    bool bFound = true;
    const auto r = Split(dir, seq, "??????", &bFound);
    EXPECT_FALSE(bFound);
    EXPECT_TRUE(r.files.empty());
    EXPECT_EQ(r.report, "");
  }
  EXPECT_EQ(Deconcat::NotFoundMessage(" NNNNNN ", 13),
            "The gene delimiter NNNNNN was not found at the same sites in all 13 sequences of the buffer, so there is "
            "no gene boundary to cut at. Nothing was written.\r\n\r\nType the demarcation string the genes were "
            "joined with (File | Concatenate sequences names it in its report).");
}

// The delimiter given is the one searched for, of any length: the genes
// joined with NNNNNN (or "|") are cut there, and "??????" is then no
// boundary. The typed text is read as the buffer holds sequences.
TEST(Deconcat, TheDelimiterGivenIsTheOneFound) {
  const std::string N6 = "NNNNNN";
  {
    ScratchDir dir;
    bool bFound = false;
    const auto r = Split(dir, {"ACGUAC" + N6 + "GGAU" + N6 + "CA", "CAGUCA" + N6 + "GG-U" + N6 + "AC"}, N6, &bFound);
    EXPECT_TRUE(bFound);
    EXPECT_EQ(r.files, (std::vector<std::string>{"gene_0.phy", "gene_1.phy", "gene_2.phy"}));
    EXPECT_EQ(SitesIn(dir / "gene_1.phy"), 4);
    EXPECT_EQ(r.report, "s0\t6\t4\t2\r\ns1\t6\t3\t2\r\n");
  }
  {
    // One character; a shared run of six sites inside a gene still takes
    // its (empty) column, as with "??????".
    ScratchDir dir;
    const auto r = Split(dir, {"AC|GGGGGGU|A", "CA|GGGGGGA|C"}, "|");
    EXPECT_EQ(r.files, (std::vector<std::string>{"gene_0.phy", "gene_2.phy", "gene_3.phy"}));
    EXPECT_EQ(r.report, "s0\t2\t0\t7\t1\r\ns1\t2\t0\t7\t1\r\n");
  }
  struct Typed {
    const char *typed, *type, *held;
  };
  for (const Typed &t : {Typed{" nnnnnn ", "NonProtein", "NNNNNN"}, Typed{"ttt", "Standard", "UUU"},
                         Typed{"ttt", "AA", "TTT"}, Typed{"??????", "", "??????"}})
    EXPECT_EQ(Deconcat::BufferDelimiter(t.typed, t.type), t.held) << t.typed << " " << t.type;
}

// The buffer holds nucleotides with U however the file had them; the
// pieces carry T, as Save or Convert writes the same buffer, and U when
// the file was read as RNA. Amino-acid data keep their U (selenocysteine).
TEST(Deconcat, PiecesAreWrittenWithTheLettersSaveWrites) {
  const struct {
    bool bAminoAcid, bRNA;
    std::vector<std::string> piece0, piece1;
  } cases[] = {
      {false, false, {"CAGATTTTCATATT", "CTGACTTACGTACT"}, {"GGTA", "GCTA"}},
      {false, true, {"CAGAUUUUCAUAUU", "CUGACUUACGUACU"}, {"GGUA", "GCUA"}},
      {true, false, {"CAGAUUUUCAUAUU", "CUGACUUACGUACU"}, {"GGUA", "GCUA"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.bAminoAcid) + std::to_string(c.bRNA));
    ScratchDir dir;
    Split(dir, {"CAGAUUUUCAUAUU" + kQ + "GGUA", "CUGACUUACGUACU" + kQ + "GCUA"}, kQ, nullptr, c.bAminoAcid,
          c.bRNA);
    for (const auto &[file, want] : {std::pair{"gene_0.phy", c.piece0}, std::pair{"gene_1.phy", c.piece1}}) {
      std::vector<std::string> s, n;
      std::int32_t k = 0, len = 0;
      NullProgress p;
      ASSERT_TRUE(SeqUtilDepend::ReadSeqFile(dir / file, 6, s, n, k, len, p)) << file;
      EXPECT_EQ(s, want) << file;
    }
  }
}

// The menu command refuses a buffer it cannot cut before the dialog opens.
TEST(Deconcat, TooFewOrUnalignedSequencesAreRefusedBeforeTheDialog) {
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  shell->SetDisplayText("the report");
  SeqData one;
  one.sSeq = {"ACGU"};
  one.sSeqName = {"a"};
  one.lNumSeq = 1;
  one.lSeqLen = 4;
  one.bAligned = true;
  SeqData unaligned;
  unaligned.sSeq = {"ACGU", "AC"};
  unaligned.sSeqName = {"a", "b"};
  unaligned.lNumSeq = 2;
  unaligned.lSeqLen = 4;
  unaligned.bAligned = false;
  for (const auto &[buf, msg] : std::vector<std::pair<SeqData, std::string>>{
           {one, "De-concatenation cuts an alignment of two or more sequences at its gene boundaries; the buffer "
                 "holds 1 sequence. Nothing was written."},
           {SeqData{}, "De-concatenation cuts an alignment of two or more sequences at its gene boundaries; the buffer "
                       "holds 0 sequences. Nothing was written."},
           {unaligned, "The sequences are not aligned. Operation aborted."}}) {
    bool bShown = false;
    EXPECT_FALSE(Deconcat::FileDeconcatenate(buf, [&](std::string &) { return bShown = true; }));
    EXPECT_FALSE(bShown);
    EXPECT_EQ(ui->messages.back().sPrompt, msg);
    EXPECT_EQ(shell->DisplayText(), "the report");
  }
}

// k sites shared by all sequences right before (or after) a delimiter,
// for every k around the six-site run: the delimiter is always found,
// the shared sites stay with their gene, and the files are numbered by
// the runs before them (a run of six shared sites takes a number).
TEST(Deconcat, DelimiterNextToSharedSitesIsAlwaysFound) {
  struct Case {
    int before, after;
    std::vector<std::string> files;
    std::string report; // of sequence s0
  };
  const std::vector<Case> cases = {
      {0, 0, {"gene_0.phy", "gene_1.phy"}, "s0\t2\t4"},
      {1, 0, {"gene_0.phy", "gene_1.phy"}, "s0\t3\t4"},
      {3, 0, {"gene_0.phy", "gene_1.phy"}, "s0\t5\t4"},
      {4, 0, {"gene_0.phy", "gene_1.phy"}, "s0\t6\t4"},
      {5, 0, {"gene_0.phy", "gene_1.phy"}, "s0\t7\t4"},
      {6, 0, {"gene_1.phy", "gene_2.phy"}, "s0\t0\t8\t4"},
      {7, 0, {"gene_1.phy", "gene_2.phy"}, "s0\t0\t9\t4"},
      {11, 0, {"gene_1.phy", "gene_2.phy"}, "s0\t0\t13\t4"},
      {0, 3, {"gene_0.phy", "gene_1.phy"}, "s0\t2\t7"},
      {2, 9, {"gene_0.phy", "gene_2.phy"}, "s0\t4\t0\t13"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE("shared before " + std::to_string(c.before) + ", after " + std::to_string(c.after));
    ScratchDir dir;
    const std::string pre(static_cast<std::size_t>(c.before), 'G'), post(static_cast<std::size_t>(c.after), 'U');
    const auto r = Split(dir, {"AC" + pre + kQ + post + "AAAA", "CA" + pre + kQ + post + "CCCC",
                               "UU" + pre + kQ + post + "GGGG"});
    EXPECT_EQ(r.files, c.files);
    EXPECT_EQ(SitesIn(dir / c.files.front()), 2 + c.before);
    EXPECT_EQ(SitesIn(dir / c.files.back()), c.after + 4);
    EXPECT_EQ(r.report.substr(0, r.report.find("\r\n")), c.report);
  }
}

TEST(Deconcat, DialogChecksAndNames) {
  int f = -1;
  EXPECT_EQ(Deconcat::CheckInputs("   ", "p", "/tmp", f), "Please enter a gene delimiter");
  EXPECT_EQ(f, 0);
  EXPECT_EQ(Deconcat::CheckInputs("??????", "", "/tmp", f), "Please enter a file prefix");
  EXPECT_EQ(f, 1);
  EXPECT_EQ(Deconcat::CheckInputs("x", "p", "", f), "Please choose an output directory");
  EXPECT_EQ(f, 2);
  EXPECT_EQ(Deconcat::CheckInputs("x", "p", "/tmp", f), "");
  EXPECT_EQ(Deconcat::PathPrefix("/out", "mito"), "/out/mito_");
  EXPECT_EQ(Deconcat::PathPrefix("/out/", "mito"), "/out/mito_");
  EXPECT_EQ(Deconcat::DefaultPrefix("/data/mito.genes.fas"), "mito.genes");
}

// Concatenation with "??????" and de-concatenation give back each file's
// rows, also for a name that only a later file holds (E: its row must carry
// the delimiter where the earlier files meet, not gaps) and for one that
// later files lack (L).
// DNA files (with T) joined and cut again give back their sequences letter
// for letter.
TEST(Deconcat, GivesBackTheConcatenatedFilesForNamesMissingFromSomeFiles) {
  ScratchDir in;
  const std::vector<std::vector<std::pair<std::string, std::string>>> genes = {
      {{"A", "ACGTACGA"}, {"B", "CAGTTCGA"}, {"L", "GACTACGT"}},
      {{"A", "TTACG"}, {"B", "TCACG"}},
      {{"A", "GGCATAC"}, {"B", "GACATTC"}, {"E", "CGCATAG"}},
  };
  std::vector<std::string> files;
  for (std::size_t g = 0; g < genes.size(); ++g) {
    files.push_back("c" + std::to_string(g + 1) + ".fas");
    in.Write(files.back(), Fasta(genes[g]));
  }
  const auto r = Concat(in, files, kQ);
  ASSERT_TRUE(r.ok) << r.err;
  ASSERT_EQ(r.name, (std::vector<std::string>{"A", "B", "L", "E"}));
  for (const auto &row : r.seq) {
    SCOPED_TRACE(row);
    EXPECT_EQ(row.substr(8, 6), kQ);
    EXPECT_EQ(row.substr(19, 6), kQ);
  }
  ScratchDir out;
  NullProgress p;
  std::string sReport;
  EXPECT_EQ(Deconcat::SplitPartitions(r.seq, r.name, r.n, r.len, kQ, Deconcat::PathPrefix(out.str(), "gene"), false,
                                      false, sReport, p),
            Deconcat::SplitOutcome::kWritten);
  EXPECT_EQ(sReport, "A\t8\t5\t7\r\nB\t8\t5\t7\r\nL\t8\t0\t0\r\nE\t0\t0\t7\r\n");
  {
    // A gene file that cannot be written (a folder in its place) is named
    // with why; Cancel stops the split there and gives no report, and the
    // folder keeps the files it had: none is written or replaced, and
    // nothing half done is left behind.
    Ui::ScopedScriptedUi ui;
    std::filesystem::create_directory(out / "stop_1.phy");
    out.Write("stop_0.phy", "old gene 0\n");
    std::string sKept = "kept";
    EXPECT_EQ(
        Deconcat::SplitPartitions(r.seq, r.name, r.n, r.len, kQ, Deconcat::PathPrefix(out.str(), "stop"), false, false,
                                  sKept, p),
        Deconcat::SplitOutcome::kCancelled);
    EXPECT_EQ(sKept, "kept");
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].sPrompt.rfind("The file " + (out / "stop_1.phy") + " could not be saved: ", 0), 0u)
        << ui->messages[0].sPrompt;
    EXPECT_EQ(FmtTest::ReadAll(out / "stop_0.phy"), "old gene 0\n");
    EXPECT_FALSE(std::filesystem::exists(out / "stop_2.phy"));
    std::vector<std::string> left;
    for (const auto &e : std::filesystem::directory_iterator(out.str()))
      if (e.path().filename().string().rfind("stop", 0) == 0) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"stop_0.phy", "stop_1.phy"}));
  }
  for (std::size_t g = 0; g < genes.size(); ++g) {
    SCOPED_TRACE("gene " + std::to_string(g));
    std::vector<std::string> s, n;
    std::int32_t k = 0, len = 0;
    ASSERT_TRUE(SeqUtilDepend::ReadSeqFile(out / ("gene_" + std::to_string(g) + ".phy"), 6, s, n, k, len, p));
    ASSERT_EQ(k, 4);
    const std::size_t lGene = genes[g][0].second.size();
    for (std::int32_t i = 0; i < k; ++i) {
      std::string want(lGene, '-');
      for (const auto &[nm, q] : genes[g])
        if (nm == r.name[static_cast<std::size_t>(i)]) want = q;
      EXPECT_EQ(n[static_cast<std::size_t>(i)], r.name[static_cast<std::size_t>(i)]);
      EXPECT_EQ(s[static_cast<std::size_t>(i)], want) << n[static_cast<std::size_t>(i)];
    }
  }
}

// Strict PHYLIP holds 10 characters of a name. Forty names of eight
// lineages, alike in their first ten characters five by five, are written
// as forty names, each at most ten characters, that the files read back
// as told in the report. (They were cut to eight names without a word.)
TEST(Deconcat, NamesCutToTenCharactersAreKeptApartAndTold) {
  std::vector<std::string> names, seq;
  for (int g = 0; g < 8; ++g)
    for (int k = 0; k < 5; ++k) {
      names.push_back("Lineage_0" + std::to_string(g) + "_clone_" + std::string(1, static_cast<char>('a' + k)));
      std::string s;
      for (int i = 0; i < 12; ++i) s += "ACGT"[(g * 5 + k + i) % 4];
      seq.push_back(s.substr(0, 6) + kQ + s.substr(6));
    }
  ScratchDir out;
  NullProgress p;
  std::string sReport;
  ASSERT_EQ(Deconcat::SplitPartitions(seq, names, 40, 18, kQ, Deconcat::PathPrefix(out.str(), "gene"), false, false,
                                      sReport, p),
            Deconcat::SplitOutcome::kWritten);
  for (const char *f : {"gene_0.phy", "gene_1.phy"}) {
    SCOPED_TRACE(f);
    std::vector<std::string> s, n;
    std::int32_t k = 0, len = 0;
    ASSERT_TRUE(SeqUtilDepend::ReadSeqFile(out / f, 6, s, n, k, len, p));
    ASSERT_EQ(k, 40);
    std::vector<std::string> sorted = n;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "names read back alike";
    for (std::size_t i = 0; i < 40; ++i) {
      EXPECT_LE(n[i].size(), 10u) << n[i];
      EXPECT_EQ(n[i].substr(0, 8), names[i].substr(0, 8)) << n[i];
      // The report says which name of the file stands for which.
      std::string row = n[i];
      row.resize(12, ' ');
      EXPECT_NE(sReport.find("\r\n" + row + names[i] + "\r\n"), std::string::npos) << row;
    }
    EXPECT_EQ(n[0], "Lineage_00");
    EXPECT_EQ(n[1], "Lineage__1");
    EXPECT_EQ(n[4], "Lineage__4");
  }
  EXPECT_NE(sReport.find("A strict PHYLIP file holds 10 characters of a name"), std::string::npos) << sReport;
  EXPECT_EQ(sReport.rfind("Lineage_00_clone_a\t6\t6\r\n", 0), 0u) << sReport;
  // Names of ten characters or fewer are written as they are, and nothing is said.
  const auto r = Split(out, {"AC" + kQ + "GT", "AA" + kQ + "GG"});
  EXPECT_EQ(r.report, "s0\t2\t2\r\ns1\t2\t2\r\n");
}

// The report names a gene delimiter only when De-concatenate, given it,
// cuts the set at exactly the gene boundaries: NNNNNN is found there; a
// string that also stands at shared sites inside a gene is not offered,
// and the report says why.
TEST(ConcatSeq, ReportPromisesOnlyADelimiterDeconcatenateFinds) {
  ScratchDir dir;
  WriteThreeGenes(dir);
  const auto r = Concat(dir, {"g1.fas", "g2.fas", "g3.fas"}, "NNNNNN");
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_NE(r.report.find("by using gene delimiter NNNNNN or information in the table above.\r\n"), std::string::npos)
      << r.report;
  ScratchDir out;
  const auto split = Split(out, r.seq, "NNNNNN");
  EXPECT_EQ(split.files, (std::vector<std::string>{"gene_0.phy", "gene_1.phy", "gene_2.phy"}));

  dir.Write("h1.fas", Fasta({{"x", "CACG"}, {"y", "GAUC"}})); // an A at site 2 of both
  dir.Write("h2.fas", Fasta({{"x", "CCGU"}, {"y", "GUCC"}}));
  const auto a = Concat(dir, {"h1.fas", "h2.fas"}, "A");
  ASSERT_TRUE(a.ok) << a.err;
  EXPECT_EQ(a.seq[0], "CACGACCGU");
  EXPECT_EQ(a.report.find("by using gene delimiter"), std::string::npos);
  EXPECT_NE(a.report.find("by using information in the table above.\r\nThe demarcation string A cannot serve as gene "
                          "delimiter here: De-concatenate would cut these sequences at 2 places instead of at the 1 "
                          "gene boundary.\r\nWhen you submit"),
            std::string::npos)
      << a.report;
}

// The registration may change the demarcation string (upper case; N coded
// as '?' when the user asks for it): the report shown names what the
// buffer holds, which De-concatenate finds, and never the string typed.
TEST(ConcatSeq, ReportNamesTheDelimiterAsTheRegisteredSetHoldsIt) {
  FmtTest::ScopedSettings settings;
  ScratchDir dir;
  WriteThreeGenes(dir);
  struct Case {
    const char *typed;
    int iUnresolvedAnswer; // 0 code as '?', 1 leave
    const char *held;
  };
  for (const Case &c : {Case{"nnnnnn", 1, "NNNNNN"}, Case{"NNNNNN", 0, "??????"}, Case{"??????", 1, "??????"}}) {
    SCOPED_TRACE(std::string(c.typed) + " " + std::to_string(c.iUnresolvedAnswer));
    Ui::ScopedScriptedUi ui;
    ScopedRecordingShell shell;
    SeqData buf;
    ui->QueueAnswer(Ui::vbYes);
    ui->QueueAnswer(c.iUnresolvedAnswer);
    NullProgress p;
    ASSERT_TRUE(ConcatSeq::FileAppend(buf, [&] {
      ConcatSeq::DialogResult r;
      bool bClose = false;
      ConcatSeq::RunOK(0, {"g1.fas", "g2.fas", "g3.fas"}, dir.str(), c.typed, p, r, bClose);
      return r;
    }));
    EXPECT_EQ(buf.sSeq[0].substr(10, 6), c.held);
    const std::string shown = shell->DisplayText();
    EXPECT_NE(shown.find("by using gene delimiter " + std::string(c.held) + " or information"), std::string::npos)
        << shown;
    EXPECT_EQ(Deconcat::FindBoundaries(buf.sSeq, buf.lNumSeq, buf.lSeqLen, c.held),
              (std::vector<std::int32_t>{10, 26}));
  }
}

// ---- Supermatrix guide ---------------------------------------------------------

TEST(SuperMatrix, JobsAndHelpTexts) {
  const auto jobs = SuperMatrix::JobNames();
  ASSERT_EQ(jobs.size(), 9u);
  EXPECT_EQ(jobs.front(), "Deconcatenate");
  EXPECT_EQ(jobs.back(), "BuildTree");
  EXPECT_NE(SuperMatrix::HelpText(8).find("PhyML"), std::string::npos);
  EXPECT_NE(SuperMatrix::HelpText(0).find("\r\nGene Start End\r\n1 1 788\r\n2 790 1500\r\n......"), std::string::npos);
  EXPECT_EQ(SuperMatrix::HelpText(9), "");
}
