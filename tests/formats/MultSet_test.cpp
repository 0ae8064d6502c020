// Multi-set reading, export of data sets and batch conversion.
#include "FmtTestDir.h"
#include "FullDisk.h"
#include "formats/BatchConv.h"
#include "formats/ReadMultSet.h"
#include "formats/SeqUtilDepend.h"
#include "formats/WriteSeq.h"
#include "platform/Progress.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "util/ErrHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace FmtTest;

namespace {

std::string Fasta(const std::vector<std::pair<std::string, std::string>> &recs) {
  std::string s;
  for (const auto &[n, q] : recs)
    s += ">" + n + "\n" + q + "\n";
  return s;
}

// n sets of three sequences named A, B, C (lengths 4, amino-acid-free).
SeqMultData MakeSets(int n, bool bAA = false) {
  SeqMultData t;
  t.NumSet = n;
  t.lNumSeq = 3;
  t.sSeqName = {"A", "B", "C"};
  for (int k = 0; k < n; ++k) {
    t.vSeqSet.push_back({"ACGU", "ACGA", "ACGG"});
    t.lSeqLen.push_back(4);
  }
  t.bIsDNA = !bAA;
  t.Nuc0AA1Cod2 = bAA ? 1 : 0;
  return t;
}

} // namespace

TEST(MultSetFASTA, SplitsIntoSetsAndNormalises) {
  ScratchDir d;
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  const auto p = d.Write("m.fas", Fasta({{"A", "acgt"}, {"B", "ACGA"}, {"C", "AC GG"},
                                         {"A", "ACG"}, {"X", "ACGTTT"}, {"C", "AAA"}}));
  ui->QueueInput("3");
  SeqMultData t;
  NullProgress pr;
  ASSERT_TRUE(ReadSeq::ReadMultSet(p, ReadSeq::kMultFASTA, t, pr));
  EXPECT_EQ(t.NumSet, 2);
  EXPECT_EQ(t.lNumSeq, 3);
  EXPECT_EQ(t.sSeqName.size(), 6u); // later names may differ
  EXPECT_EQ(t.vSeqSet[0][0], "ACGU");
  EXPECT_EQ(t.vSeqSet[0][2], "ACGG");
  // The last set is unaligned: every length 0, even set 0's.
  EXPECT_FALSE(t.bAligned);
  EXPECT_EQ(t.lSeqLen, (std::vector<std::int32_t>{0, 0}));
  // Lengths 3 and 6 leave the kind open: asked (the stand-in answers
  // non-protein).
  EXPECT_EQ(shell->iSeqTypeAsked, 1);
  EXPECT_EQ(t.Nuc0AA1Cod2, 0);
  EXPECT_EQ(t.sFile, p);
}

TEST(MultSetFASTA, LengthsWhenTheLastSetIsAligned) {
  ScratchDir d;
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  const auto p = d.Write("m.fas", Fasta({{"A", "ACGTA"}, {"B", "AC"}, {"C", "A"},
                                         {"A", "ACGA"}, {"B", "ACGA"}, {"C", "ACGA"}}));
  ui->QueueInput("3");
  SeqMultData t;
  NullProgress pr;
  ASSERT_TRUE(ReadSeq::ReadMultSet(p, ReadSeq::kMultFASTA, t, pr));
  EXPECT_TRUE(t.bAligned);
  EXPECT_EQ(t.lSeqLen, (std::vector<std::int32_t>{5, 4}));
  EXPECT_EQ(shell->iSeqTypeAsked, 0); // length 4 settles it: nucleotides
  EXPECT_TRUE(t.bIsDNA);
}

// A byte-order mark before the first set (as Windows editors save text) is
// passed over: the first name and the sets read as without it.
TEST(MultSet, ByteOrderMarkIsPassedOver) {
  ScratchDir d;
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  const std::string fasta = Fasta({{"A", "ACGTA"}, {"B", "ACGAA"}, {"C", "ACGAA"},
                                   {"A", "ACGAT"}, {"B", "ACGAC"}, {"C", "ACGAC"}});
  const std::string phylip = " 3 4\nA         ACGT\nB         ACGA\nC         ACGA\n"
                             " 3 4\nA         ACCT\nB         TCGA\nC         TCGA\n";
  struct Case {
    std::int16_t fmt;
    std::string text;
  } cases[] = {{ReadSeq::kMultFASTA, fasta}, {ReadSeq::kMultPHYLIP, phylip}};
  for (const auto &c : cases) {
    NullProgress pr;
    SeqMultData plain, marked;
    ui->QueueInput("3");
    ASSERT_TRUE(ReadSeq::ReadMultSet(d.Write("p.txt", c.text), c.fmt, plain, pr)) << c.fmt;
    ui->QueueInput("3");
    ASSERT_TRUE(ReadSeq::ReadMultSet(d.Write("m.txt", "\xEF\xBB\xBF" + c.text), c.fmt, marked, pr)) << c.fmt;
    EXPECT_EQ(marked.sSeqName[0], "A") << c.fmt;
    EXPECT_EQ(marked.sSeqName, plain.sSeqName) << c.fmt;
    EXPECT_EQ(marked.vSeqSet, plain.vSeqSet) << c.fmt;
    EXPECT_EQ(marked.NumSet, 2) << c.fmt;
  }
}

TEST(MultSetFASTA, Refusals) {
  ScratchDir d;
  const auto six = d.Write("six.fas", Fasta({{"A", "AC"}, {"B", "AC"}, {"C", "AC"},
                                             {"A", "AC"}, {"B", "AC"}, {"C", "AC"}}));
  const auto seven = d.Write("seven.fas", Fasta({{"A", "AC"}, {"B", "AC"}, {"C", "AC"}, {"A", "AC"},
                                                 {"B", "AC"}, {"C", "AC"}, {"D", "AC"}}));
  const auto swapped = d.Write("sw.fas", Fasta({{"A", "AC"}, {"B", "AC"}, {"C", "AC"},
                                                {"B", "AC"}, {"A", "AC"}, {"C", "AC"}}));
  struct Case {
    std::string path;
    std::optional<std::string> answer;
    std::string msg; // "" = cancelled, nothing said
  } cases[] = {
      {six, "2", "The number of sequences per set must be a whole number of at least 3; \"2\" was typed. Nothing "
                 "was read."},
      {six, " 0", "The number of sequences per set must be a whole number of at least 3; \"0\" was typed. Nothing "
                  "was read."},
      {six, "three", "The number of sequences per set must be a whole number of at least 3; \"three\" was typed. "
                     "Nothing was read."},
      {six, std::nullopt, ""},
      {seven, "3", "Total number of sequences in the file is 7 which is not multiples of 3 (the number of "
                   "sequences per set)"},
      {swapped, "3", "Sequence names between different sets are not identical."},
  };
  for (const auto &c : cases) {
    Ui::ScopedScriptedUi ui;
    ScopedRecordingShell shell;
    ui->QueueInput(c.answer);
    SeqMultData t = MakeSets(1);
    NullProgress pr;
    EXPECT_FALSE(ReadSeq::ReadMultSet(c.path, ReadSeq::kMultFASTA, t, pr)) << c.path;
    EXPECT_EQ(t.NumSet, 1); // untouched
    if (c.msg.empty()) {
      EXPECT_TRUE(ui->messages.empty());
    } else {
      ASSERT_EQ(ui->messages.size(), 1u);
      EXPECT_EQ(ui->messages[0].sPrompt, c.msg);
    }
  }
}

TEST(MultSetNEXUS, OneSetPerBlockCaseSensitive) {
  ScratchDir d;
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  auto block = [](const std::string &seq) {
    return "#NEXUS\nbegin data;\ndimensions ntax=3 nchar=" + std::to_string(seq.size()) +
           ";\nformat datatype=protein;\nmatrix\nA " + seq + "\nB " + seq + "\nC " + seq + "\n;\nend;\n";
  };
  std::string lower = block("ACDT");
  lower[1] = 'n'; // "#nEXUS" is not a separator
  const auto p = d.Write("m.nex", "junk before\n" + block("PEFLQT") + block("PEFLQTT") + lower +
                                      block("PEFT"));
  SeqMultData t;
  NullProgress pr;
  ASSERT_TRUE(ReadSeq::ReadMultSet(p, ReadSeq::kMultNEXUS, t, pr));
  EXPECT_EQ(t.NumSet, 3);
  EXPECT_EQ(t.lSeqLen, (std::vector<std::int32_t>{6, 7, 4}));
  EXPECT_EQ(t.Nuc0AA1Cod2, 1);
  EXPECT_EQ(t.vSeqSet[0][0], "PEFLQT"); // amino acids keep their T
  EXPECT_TRUE(t.bAligned);

  const auto none = d.Write("none.nex", "no blocks here");
  SeqMultData u;
  EXPECT_FALSE(ReadSeq::ReadMultSet(none, ReadSeq::kMultNEXUS, u, pr));
  EXPECT_EQ(ui->messages.size(), 1u);
}

TEST(MultSetPHYLIP, SetsStartAtLinesWithTheHeaderCount) {
  ScratchDir d;
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  shell->QueueSeqType(2, 1); // lengths of 6: the user is asked
  const std::string set = " 3 6\nA         ACGTAC\nB         ACGTAA\nC         ACGTAG\n";
  const std::string set2 = " 3 6\nA         TTTTAC\nB         ACGTAA\nC         ACGTAG\n";
  const auto p = d.Write("m.phy", "\n" + set + "\n" + set2 + set);
  SeqMultData t;
  NullProgress pr;
  ASSERT_TRUE(ReadSeq::ReadMultSet(p, ReadSeq::kMultPHYLIP, t, pr));
  EXPECT_EQ(t.NumSet, 3);
  EXPECT_EQ(t.lNumSeq, 3);
  EXPECT_EQ(t.lSeqLen, (std::vector<std::int32_t>{6, 6, 6}));
  EXPECT_EQ(t.vSeqSet[1][0], "UUUUAC");
  EXPECT_EQ(shell->iSeqTypeAsked, 1);
  EXPECT_EQ(t.Nuc0AA1Cod2, 2);
  EXPECT_TRUE(t.bIsDNA);

  // A header with a letter after the length is not a header.
  const auto bad = d.Write("bad.phy", "3 6 I\nA ACGTAC\n");
  SeqMultData u;
  EXPECT_FALSE(ReadSeq::ReadMultSet(bad, ReadSeq::kMultPHYLIP, u, pr));
}

TEST(MultSetPAML, SetsOfPAMLFiles) {
  ScratchDir d;
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  const std::string set = "3 4\n\nA\nACGA\nB\nACGG\nC\nACGC\n";
  const auto p = d.Write("m.pml", set + set);
  SeqMultData t;
  NullProgress pr;
  ASSERT_TRUE(ReadSeq::ReadMultSet(p, ReadSeq::kMultPAML, t, pr));
  EXPECT_EQ(t.NumSet, 2);
  EXPECT_EQ(t.vSeqSet[1][2], "ACGC");
}

namespace {

using SetList = std::vector<std::vector<std::pair<std::string, std::string>>>; // per set: (name, sequence)

std::string ReadFixture(const std::string &sName) {
  std::ifstream f(std::string(ORVAK_TEST_DATA) + "/multset/" + sName, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

std::string ToU(std::string s) {
  std::replace(s.begin(), s.end(), 'T', 'U');
  return s;
}

// tests/data/multset/threebeta.biopython.tsv: set number, name, sequence.
SetList BiopythonSets() {
  SetList sets;
  std::istringstream in(ReadFixture("threebeta.biopython.tsv"));
  std::string line;
  while (std::getline(in, line)) {
    const auto t1 = line.find('\t'), t2 = line.find('\t', t1 + 1);
    const std::size_t k = std::stoul(line.substr(0, t1));
    if (sets.size() <= k) sets.resize(k + 1);
    sets[k].emplace_back(line.substr(t1 + 1, t2 - t1 - 1), ToU(line.substr(t2 + 1)));
  }
  return sets;
}

// PAML baseml's echo of each data set (threebeta_baseml.txt): after a
// "Data set" line and its header, name and residues in groups.
SetList BasemlSets() {
  SetList sets;
  std::istringstream in(ReadFixture("threebeta_baseml.txt"));
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("Data set", 0) == 0) {
      sets.emplace_back();
      std::getline(in, line); // the header
      continue;
    }
    std::istringstream w(line);
    std::string name, part, seq;
    if (!(w >> name)) continue;
    while (w >> part) seq += part;
    sets.back().emplace_back(name, ToU(seq));
  }
  return sets;
}

SetList AsSetList(const SeqMultData &t) {
  SetList sets;
  for (const auto &set : t.vSeqSet) {
    sets.emplace_back();
    for (std::size_t i = 0; i < set.size(); ++i) sets.back().emplace_back(t.sSeqName[i], set[i]);
  }
  return sets;
}

} // namespace

// Sets of three in which a sequence is named "3beta": its line begins with
// the count of the headers ("3 20", no leading blanks) and must not start a
// set. Each set is as long as its own header says (20, 12, 20 sites), in
// interleaved and sequential PHYLIP and in PAML, as Biopython, PHYLIP's
// dnadist and PAML's baseml read the same files.
TEST(MultSetPHYLIP, SetsAreSplitByTheCountsEachHeaderDeclares) {
  const SetList expect = BiopythonSets();
  ASSERT_EQ(expect.size(), 3u);
  EXPECT_EQ(BasemlSets(), expect);
  // dnadist read three sets of the same three names.
  const std::string dis = ReadFixture("threebeta_dnadist.dis");
  std::size_t nMatrix = 0;
  for (std::size_t p = 0; (p = dis.find("    3\nalpha      0.000000", p)) != std::string::npos; ++p) ++nMatrix;
  EXPECT_EQ(nMatrix, 3u);

  const struct {
    const char *file;
    std::int16_t iFmt;
  } files[] = {{"threebeta_interleaved.phy", ReadSeq::kMultPHYLIP},
               {"threebeta_sequential.phy", ReadSeq::kMultPHYLIP},
               {"threebeta.paml", ReadSeq::kMultPAML}};
  for (const auto &f : files) {
    SCOPED_TRACE(f.file);
    Ui::ScopedScriptedUi ui;
    ScopedRecordingShell shell;
    SeqMultData t;
    NullProgress pr;
    ASSERT_TRUE(ReadSeq::ReadMultSet(std::string(ORVAK_TEST_DATA) + "/multset/" + f.file, f.iFmt, t, pr));
    EXPECT_EQ(t.NumSet, 3);
    EXPECT_EQ(t.lNumSeq, 3);
    EXPECT_EQ(t.lSeqLen, (std::vector<std::int32_t>{20, 12, 20}));
    EXPECT_EQ(AsSetList(t), expect);
    EXPECT_TRUE(ui->messages.empty());
  }
}

// A header-shaped line inside a set (a PAML site ruler "1 11" before the
// set has its sequences) does not start a set; headers may carry PAML's
// layout letter; a set that declares another count than the first is
// refused with its number and line; a set its reader refuses is named.
TEST(MultSetPAML, SetsFollowTheirHeadersCounts) {
  ScratchDir d;
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  NullProgress pr;
  const std::string setS = "3 20 S\nalpha\n1 11\nACGTACGTAC GGTTCAACGT\n3beta\nACGTACCTAC GGATCAACGA\n"
                           "gamma\nTCGTACGAAC GGTTCTACGT\n";
  const std::string setI = "3 12 I\nalpha\n3beta\ngamma\n1 11\nGGCATTACGA TC\nGGCATAACGT TC\nGCCATTACGA TG\n";
  SeqMultData t;
  ASSERT_TRUE(ReadSeq::ReadMultSet(d.Write("rulers.pml", setS + setI + setS), ReadSeq::kMultPAML, t, pr));
  EXPECT_EQ(t.NumSet, 3);
  EXPECT_EQ(t.lSeqLen, (std::vector<std::int32_t>{20, 12, 20}));
  EXPECT_EQ(t.sSeqName, (std::vector<std::string>{"alpha", "3beta", "gamma"}));
  ASSERT_EQ(t.vSeqSet.size(), 3u);
  EXPECT_EQ(t.vSeqSet[1], (std::vector<std::string>{"GGCAUUACGAUC", "GGCAUAACGUUC", "GCCAUUACGAUG"}));
  EXPECT_EQ(t.vSeqSet[2], (std::vector<std::string>{"ACGUACGUACGGUUCAACGU", "ACGUACCUACGGAUCAACGA",
                                                     "UCGUACGAACGGUUCUACGU"}));

  // Set 2 declares four sequences.
  const std::string set4 = "4 6\nA ACGTAC\nB ACGTAA\nC ACGTAG\nD ACGTAT\n";
  const std::string set3 = "3 6\nA ACGTAC\nB ACGTAA\nC ACGTAG\n";
  SeqMultData u;
  u.NumSet = 7;
  EXPECT_FALSE(ReadSeq::ReadMultSet(d.Write("counts.phy", set3 + "\n" + set4), ReadSeq::kMultPHYLIP, u, pr));
  EXPECT_EQ(ui->messages.back().sPrompt, "Data set 2 (line 6 of the file) has 4 sequences, but the first data set has "
                                         "3. Every data set must hold the same sequences.");
  EXPECT_EQ(u.NumSet, 7);

  // Set 2 has a short sequence: the reader's error names the set.
  const std::string bad = "3 6\nA ACGTAC\nB ACGTAA\nC ACGT\n";
  try {
    ReadSeq::ReadMultSet(d.Write("short.phy", set3 + bad), ReadSeq::kMultPHYLIP, u, pr);
    ADD_FAILURE() << "no error";
  } catch (const OrvakError &e) {
    EXPECT_EQ(e.Description.rfind("Data set 2 (from line 5 of the file): ", 0), 0u) << e.Description;
  }
  EXPECT_EQ(u.NumSet, 7);
}

TEST(MultSetFiles, OneSetPerFileUnreadableLeftEmpty) {
  ScratchDir d;
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  const auto a = d.Write("a.fas", Fasta({{"A", "acgt"}, {"B", "ACGA"}, {"C", "ACGG"}}));
  const auto b = d.Write("b.fas", "");
  const auto c = d.Write("c.fas", Fasta({{"A", "ACGT"}, {"B", "ACGA"}, {"C", "ACGG"}}));
  SeqMultData t;
  NullProgress pr;
  EXPECT_TRUE(ReadSeq::ReadMultSetFiles({a, b, c}, 0, t, pr));
  EXPECT_EQ(t.NumSet, 3);
  EXPECT_TRUE(t.vSeqSet[1].empty());
  EXPECT_EQ(t.vSeqSet[0][0], "ACGU");
  EXPECT_EQ(t.sFile, a + ", " + b + ", ...");
  EXPECT_TRUE(t.bAligned);
}

TEST(MultSetKind, ProteinLetters) {
  Ui::ScopedScriptedUi ui;
  EXPECT_FALSE(ReadSeq::IsProteinSeq({"ACGUN", "ACGU"}));
  EXPECT_TRUE(ReadSeq::IsProteinSeq({"ACEG", "F"}));
  ui->QueueInput("1");
  EXPECT_TRUE(ReadSeq::IsProteinSeq({"ACEG"}));
  ui->QueueInput("2");
  EXPECT_FALSE(ReadSeq::IsProteinSeq({"ACEG"}));
  EXPECT_EQ(ui->inputPrompts.size(), 2u);
}

TEST(ExportMultSet, FileSizes) {
  using V = std::vector<std::int32_t>;
  EXPECT_EQ(mBatch::ExportFileSizes(10, 3), (V{5, 5}));
  EXPECT_EQ(mBatch::ExportFileSizes(10, 4), (V{3, 3, 3, 1}));
  EXPECT_EQ(mBatch::ExportFileSizes(12, 4), (V{3, 3, 3, 3}));
  EXPECT_EQ(mBatch::ExportStem("/data/out.txt"), "/data/out");
  EXPECT_EQ(mBatch::ExportStem("/data.d/out"), "/data.d/out");
}

TEST(ExportMultSet, OneFileJoinsByCRLFSplitFilesByLF) {
  ScratchDir d;
  Ui::ScopedScriptedUi ui;
  auto t = MakeSets(5);
  std::string rep;
  mBatch::ExportMultSet(t, 0, 1, d / "out.txt", rep, nullptr);
  EXPECT_EQ(rep, "Exported one file: " + (d / "out.txt") + " with 5 data sets.");
  const std::string one = ReadAll(d / "out.txt");
  std::string s1;
  ReadSeq::GetFASTAStr(s1, ReadSeq::FileLetters(t, 0), t.sSeqName, 3, true);
  EXPECT_EQ(one, s1 + "\n" + s1 + "\n" + s1 + "\n" + s1 + "\n" + s1);

  auto t10 = MakeSets(10);
  mBatch::ExportMultSet(t10, 4, 4, d / "x.txt", rep, nullptr);
  EXPECT_EQ(rep, "Exported 4 sequence files named " + (d / "x") + "_i.pml");
  std::string p1;
  ReadSeq::WritePAML(p1, ReadSeq::FileLetters(t10, 0), t10.sSeqName, 3, 4, true);
  EXPECT_EQ(ReadAll(d / "x_1.pml"), p1 + "\n" + p1 + "\n" + p1);
  EXPECT_EQ(ReadAll(d / "x_4.pml"), p1);
  EXPECT_FALSE(std::filesystem::exists(d / "x_5.pml"));
}

TEST(ExportMultSet, OneFilePerSetThroughTheSaveDispatch) {
  ScratchDir d;
  Ui::ScopedScriptedUi ui;
  auto t = MakeSets(3);
  std::string rep;
  mBatch::ExportMultSet(t, 0, 5, d / "out", rep, nullptr);
  EXPECT_EQ(rep, "Exported 3 sequence files named " + (d / "out") + "_i.fas");
  for (int k = 1; k <= 3; ++k)
    EXPECT_NE(ReadAll(d / ("out_" + std::to_string(k) + ".fas")).find(">A"), std::string::npos);
  // A set short of sequences is refused before anything is written.
  t.vSeqSet[1].pop_back();
  EXPECT_EQ(TestSupport::ErrNum([&] { mBatch::ExportMultSet(t, 0, 1, d / "z.fas", rep, nullptr); }), 5);
  EXPECT_FALSE(std::filesystem::exists(d / "z.fas"));
}

// The record holds nucleotides with U however the file had them; every
// exported file carries T, as Save or Convert writes a buffer, whether the
// sets go one per file, all into one or in groups, in every format.
// Amino-acid sets keep U (selenocysteine).
TEST(ExportMultSet, FilesCarryTheLettersSaveWrites) {
  const std::int16_t inCode[] = {0, 5, 6, 7, 9}; // FASTA, MEGA, PHYLIP, NEXUS, PAML
  for (std::int16_t iFmt = 0; iFmt <= 4; ++iFmt)
    for (std::int32_t M : {1, 2, 3})
      for (bool bAA : {false, true}) {
        SCOPED_TRACE(std::to_string(iFmt) + " M " + std::to_string(M) + (bAA ? " AA" : ""));
        ScratchDir d;
        Ui::ScopedScriptedUi ui;
        auto t = MakeSets(3, bAA);
        std::string rep;
        mBatch::ExportMultSet(t, iFmt, M, d / "out.txt", rep, nullptr);
        const std::string first = M == 1 ? d / "out.txt" : d / ("out_1" + mBatch::ExportExtension(iFmt));
        std::vector<std::string> s, n;
        std::int32_t k = 0, len = 0;
        NullProgress pr;
        ASSERT_TRUE(SeqUtilDepend::ReadSeqFile(first, inCode[iFmt], s, n, k, len, pr)) << first;
        ASSERT_GE(s.size(), 3u);
        EXPECT_EQ(s[0], bAA ? "ACGU" : "ACGT");
        EXPECT_EQ(std::vector<std::string>(s.begin() + 1, s.begin() + 3), (std::vector<std::string>{"ACGA", "ACGG"}));
      }
}

// The reason a save message gives ("could not be saved: <why>.").
std::string SavedReason(const std::string &sMsg) {
  const std::string sAt = " could not be saved: ";
  const auto p = sMsg.find(sAt);
  if (p == std::string::npos) return "(no reason in: " + sMsg + ")";
  const auto e = sMsg.find(".\r\n", p);
  return sMsg.substr(p + sAt.size(), e == std::string::npos ? std::string::npos : e - p - sAt.size());
}

// An export is all or none: a file that cannot be written (a folder in its
// place, a folder that is not there) is named, never the name it is first
// written under, with why, Retry or Cancel; Cancel stops the export
// having written and replaced nothing: the older files of those names (a
// read-only one among them) stay as they were, no file is added, none
// written beside a target is left, and the report says so and why.
TEST(ExportMultSet, AFileThatCannotBeWrittenLeavesEveryFileAsItWas) {
  const struct {
    std::int16_t iFmt;
    std::int32_t N, M;
    const char *path;    // the chosen name
    const char *blocked; // the file a folder stands in for (or in a folder that is not there)
    std::vector<std::string> older;
    bool bFolder = true;
  } cases[] = {
      {0, 3, 1, "one.fas", "one.fas", {}},
      {0, 4, 5, "per", "per_3.fas", {"per_1.fas", "per_2.fas", "per_4.fas"}},
      {4, 4, 4, "pml.txt", "pml_3.pml", {"pml_1.pml", "pml_2.pml"}},
      {2, 3, 3, "phy.txt", "phy_3.phy", {"phy_1.phy", "phy_2.phy"}},
      {0, 10, 4, "four.fas", "four_3.fas", {"four_1.fas", "four_2.fas", "four_4.fas"}},
      {0, 2, 2, "gone/x", "gone/x_1.fas", {}, false},
      {0, 4, 2, "gone/y.fas", "gone/y_1.fas", {}, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.blocked);
    ScratchDir d;
    Ui::ScopedScriptedUi ui;
    auto t = MakeSets(c.N);
    std::vector<std::string> before;
    if (c.bFolder) {
      std::filesystem::create_directory(d / c.blocked);
      before.push_back(c.blocked);
    }
    for (std::size_t i = 0; i < c.older.size(); ++i) {
      d.Write(c.older[i], "older " + c.older[i] + "\n");
      before.push_back(c.older[i]);
    }
    if (!c.older.empty()) // a read-only file among them
      std::filesystem::permissions(d / c.older[0], std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    std::sort(before.begin(), before.end());
    std::string rep;
    mBatch::ExportMultSet(t, c.iFmt, c.M, d / c.path, rep, nullptr);
    ASSERT_EQ(ui->messages.size(), 1u);
    const std::string sMsg = ui->messages[0].sPrompt;
    EXPECT_EQ(sMsg.rfind("The file " + (d / c.blocked) + " could not be saved: ", 0), 0u) << sMsg;
    EXPECT_EQ(sMsg.find('~'), std::string::npos) << sMsg; // no name of a file written beside its target
    EXPECT_EQ(rep, "Nothing was exported: " + (d / c.blocked) + " was not written: " + SavedReason(sMsg) +
                       ". No file was written or replaced.");
    EXPECT_EQ(TestSupport::FolderEntries(d.str()), before);
    for (const auto &f : c.older)
      EXPECT_EQ(ReadAll(d / f), "older " + f + "\n") << f;
    if (!c.older.empty())
      EXPECT_EQ(std::filesystem::status(d / c.older[0]).permissions(),
                std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    EXPECT_EQ(std::filesystem::is_directory(d / c.blocked), c.bFolder);
  }
}

// A disk that fills after the first file: nothing is exported, the older
// files stay, and no file is left beside them.
TEST(ExportMultSet, AFullDiskLeavesEveryFileAsItWas) {
  const struct {
    std::int32_t N, M, lLen;
  } cases[] = {{3, 3, 12000}, {6, 4, 6000}}; // one set per file; groups of two sets
  for (const auto &c : cases) {
    SCOPED_TRACE(c.M);
    ScratchDir disk;
    const std::vector<std::string> older{"x_1.fas", "x_2.fas", "x_3.fas"};
    FullDisk::Facts got;
    std::string sWhyNot;
    if (!FullDisk::Run(disk.str(), 65536, [&] {
          FullDisk::Facts f;
          Ui::ScopedScriptedUi ui;
          for (const auto &o : older) disk.Write(o, "older " + o);
          auto t = MakeSets(c.N);
          t.lSeqLen.assign(static_cast<std::size_t>(c.N), c.lLen);
          for (auto &set : t.vSeqSet)
            for (auto &q : set) q = std::string(static_cast<std::size_t>(c.lLen), q[3]);
          std::string rep;
          mBatch::ExportMultSet(t, 0, c.M, disk / "x.fas", rep, nullptr);
          f["report"] = rep;
          for (const auto &m : ui->messages) f["messages"] += m.sPrompt + "|";
          for (const auto &o : older) f[o] = FullDisk::Brief(ReadAll(disk / o));
          for (const auto &e : TestSupport::FolderEntries(disk.str())) f["entries"] += e + " ";
          return f;
        }, got, sWhyNot))
      GTEST_SKIP() << sWhyNot;
    const std::string sSecond = disk / "x_2.fas";
    EXPECT_EQ(got["exception"], "");
    EXPECT_EQ(got["messages"], "The file " + sSecond + " could not be saved: the disk is full (no space is left on it)."
                               "\r\n\r\n" + sSecond + " was not replaced: the old file is kept as it was.\r\n\r\n"
                               "Make room on the disk and choose Retry, or choose Cancel.|");
    EXPECT_EQ(got["report"], "Nothing was exported: " + sSecond +
                                 " was not written: the disk is full (no space is left on it). No file was written "
                                 "or replaced.");
    for (const auto &o : older) EXPECT_EQ(got[o], "older " + o);
    EXPECT_EQ(got["entries"], "x_1.fas x_2.fas x_3.fas ");
  }
}

TEST(BatchConvert, UnreadableFileListedOthersConverted) {
  ScratchDir d;
  Ui::ScopedScriptedUi ui;
  std::filesystem::create_directory(d / "out");
  const auto a = d.Write("a.fas", Fasta({{"A", "ACGT"}, {"B", "ACGA"}}));
  const auto b = d.Write("b.fas", "");
  const auto c = d.Write("c.fas", Fasta({{"C", "ACGT"}, {"D", "ACGA"}}));
  std::string sOut = d / "out", sFail, sSuffix, sType;
  std::int32_t w = 10;
  NullProgress pr;
  EXPECT_FALSE(mBatch::BatchConvertFiles({a, b, c}, 3, 0, 5, sOut, sFail, sSuffix, true, sType, w, pr));
  EXPECT_EQ(sFail, "Converted files written:\r\n" + (d / "out/a.pml") + "\r\n" + (d / "out/c.pml") +
                       "\r\n\r\nFiles not converted:\r\nb.fas: not read (no sequence was found in it)\r\n");
  EXPECT_TRUE(std::filesystem::exists(d / "out/a.pml"));
  EXPECT_TRUE(std::filesystem::exists(d / "out/c.pml"));
  EXPECT_EQ(pr.lValue, 0);

  // Guessed input formats; a replacement needs consent.
  const auto p = d.Write("p.phy", "2 4\nA         ACGT\nB         ACGA\n");
  sFail.clear();
  int asked = 0;
  auto decline = [&](const std::string &) { return ++asked, false; };
  EXPECT_TRUE(mBatch::BatchConvertFiles({p}, 1, mBatch::kGuessInFmt, 0, sOut, sFail, sSuffix, true, sType, w, pr,
                                        ".FAS", decline));
  EXPECT_NE(ReadAll(d / "out/p.FAS").find(">A"), std::string::npos);
  EXPECT_FALSE(mBatch::BatchConvertFiles({p}, 1, mBatch::kGuessInFmt, 0, sOut, sFail, sSuffix, true, sType, w, pr,
                                         ".FAS", decline));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(sFail, "No file was converted.\r\n\r\nFiles not converted:\r\np.phy: " + (d / "out/p.FAS") +
                       " exists and was kept\r\n");
}

// A file that cannot be written (here a folder in its place) is named with
// why, Retry or Cancel; Cancel stops the run there, and the closing report
// says what was written, what was not and why.
TEST(BatchConvert, CancelAtAFileThatCannotBeWrittenStopsTheRun) {
  ScratchDir d;
  Ui::ScopedScriptedUi ui;
  std::filesystem::create_directories(d / "out/b2.pml");
  std::vector<std::string> files;
  for (const char *n : {"a.fas", "b2.fas", "c.fas", "d.fas"})
    files.push_back(d.Write(n, Fasta({{"A", "ACGT"}, {"B", "ACGA"}})));
  std::string sOut = d / "out", sFail, sSuffix, sType;
  std::int32_t w = 10;
  NullProgress pr;
  int asked = 0;
  ui->QueueAnswer(Ui::vbCancel);
  EXPECT_FALSE(mBatch::BatchConvertFiles(files, 4, 0, 5, sOut, sFail, sSuffix, true, sType, w, pr, "",
                                         [&](const std::string &) { return ++asked, true; }));
  EXPECT_EQ(asked, 0); // a folder is not a file to replace
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt.rfind("The file " + (d / "out/b2.pml") +
                                              " could not be saved: A folder has that name.\r\n\r\nNothing was "
                                              "written to " + (d / "out/b2.pml") + ".",
                                          0),
            0u)
      << ui->messages[0].sPrompt;
  EXPECT_TRUE(std::filesystem::is_regular_file(d / "out/a.pml"));
  EXPECT_FALSE(std::filesystem::exists(d / "out/c.pml"));
  EXPECT_FALSE(std::filesystem::exists(d / "out/d.pml"));
  EXPECT_EQ(sFail, "Converted files written:\r\n" + (d / "out/a.pml") +
                       "\r\n\r\nFiles not converted:\r\nb2.fas: " + (d / "out/b2.pml") +
                       " was not written; the run was stopped there: the files after it were not converted.\r\n"
                       "c.fas: not converted (the run was stopped before it)\r\n"
                       "d.fas: not converted (the run was stopped before it)\r\n");
}

// The dialog's RNA choice (bIsDNA false, no "AA") writes nucleotide files:
// NEXUS with a nucleotide datatype, EMBL entries; only "Amino acid" writes
// protein ones. A file spelt with U and no T stays RNA in NEXUS
// (datatype RNA, its U kept), one with T is DNA.
TEST(BatchConvert, RNAFilesStayNucleotideFiles) {
  const struct {
    int iOpt; // 0 DNA, 1 RNA, 2 amino acid
    const char *sB;
    std::int32_t iOutCode;
    const char *sExt, *sWant;
  } cases[] = {
      {1, "ACGA", 3, ".nex", "datatype=RNA"},     {0, "ACGA", 3, ".nex", "datatype=RNA"},
      {1, "ACGA", 3, ".nex", " A ACGU\n"},        {0, "ACTA", 3, ".nex", "datatype=DNA"},
      {0, "ACTA", 3, ".nex", " A ACGT\n"},        {2, "ACGA", 3, ".nex", "datatype=Protein"},
      {1, "ACGA", 7, ".ebl", " 4 BP."},            {2, "ACGA", 7, ".ebl", " 4 AA."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.iOpt) + c.sB + c.sExt);
    ScratchDir d;
    Ui::ScopedScriptedUi ui;
    const auto a = d.Write("a.fas", Fasta({{"A", "ACGU"}, {"B", c.sB}}));
    bool bIsDNA = true;
    std::string sType, sOut = d.str(), sFail, sSuffix = "_x";
    mBatch::SeqTypeFlags(c.iOpt, bIsDNA, sType);
    std::int32_t w = 10;
    NullProgress pr;
    EXPECT_TRUE(mBatch::BatchConvertFiles({a}, 1, 0, c.iOutCode, sOut, sFail, sSuffix, bIsDNA, sType, w, pr)) << sFail;
    EXPECT_NE(ReadAll(d / (std::string("a_x") + c.sExt)).find(c.sWant), std::string::npos)
        << ReadAll(d / (std::string("a_x") + c.sExt));
  }
}

TEST(BatchDialogChoices, EntriesExtensionsCodes) {
  EXPECT_EQ(mBatch::BatchFmtEntries().size(), 14u);
  EXPECT_EQ(mBatch::BatchFmtExtension(0), ".MEG");
  EXPECT_EQ(mBatch::BatchFmtExtension(8), ".EBL");
  EXPECT_EQ(mBatch::BatchFmtOutCode(7), 2);
  EXPECT_EQ(mBatch::BatchFmtOutCode(1), -1);
  bool b = true;
  std::string s;
  mBatch::SeqTypeFlags(2, b, s);
  EXPECT_FALSE(b);
  EXPECT_EQ(s, "AA");
  mBatch::SeqTypeFlags(1, b, s);
  EXPECT_FALSE(b);
  EXPECT_EQ(s, "");
  EXPECT_EQ(mBatch::ParseNameWidth(" 12 "), 12);
  EXPECT_EQ(TestSupport::ErrNum([] { mBatch::ParseNameWidth("ten"); }), 13);
}
