// BLAST+ runs: the anchors of unaligned pairs and the BLAST window's jobs,
// with the real programs (when installed) and with stand-ins for their
// failures.
#include "search/BlastAnchors.h"
#include "search/BlastRun.h"
#include "search/LocalBlast.h"

#include "TestSupport.h"
#include "alignment/UnalignedPairs.h"
#include "alignment/mBlastAnchoredPairwiseAlign.h"
#include "platform/Progress.h"
#include "platform/ScriptedUi.h"
#include "seqdata/mAACod.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace {

bool HaveBlast() {
  return !BlastRun::ProgramPath("makeblastdb").empty() && !BlastRun::ProgramPath("blastn").empty() &&
         !BlastRun::ProgramPath("blastdbcmd").empty();
}

std::string RandomNuc(std::mt19937 &g, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "ACGT"[g() % 4];
  return s;
}

// seq0 random; seq1 unrelated; seq2 = seq0 with 20 bases inserted after
// base 100.
struct Trio {
  std::vector<std::string> seqs, names;
};
Trio MakeTrio() {
  std::mt19937 g(11);
  Trio t;
  const std::string a = RandomNuc(g, 300), b = RandomNuc(g, 280);
  t.seqs = {a, b, a.substr(0, 100) + RandomNuc(g, 20) + a.substr(100)};
  t.names = {"sp|P0A7G6|RECA_ECOLI Protein RecA with a name of sixty chars.",
             "second one", "gi|12345|ref|NC_000913.3|"};
  return t;
}

TEST(BlastHelpers, NumbersWordSizesNamesAndThreads) {
  EXPECT_EQ(BlastRun::NumberText(0.001), "0.001");
  EXPECT_EQ(BlastRun::NumberText(1e-5), "1e-05");
  EXPECT_EQ(BlastRun::NumberText(0.01), "0.01");
  struct W {
    std::string text;
    bool bNuc;
    std::int32_t want;
  };
  for (const W &w : std::vector<W>{{"25", true, 18}, {"5", true, 11}, {"1", false, 3}, {"10", false, 8},
                                   {"abc", true, 11}, {"abc", false, 3}, {"12.6", true, 13}})
    EXPECT_EQ(LocalBlast::ClampWordSize(w.text, w.bNuc), w.want) << w.text;
  EXPECT_EQ(LocalBlast::DbNameFromFile("/data/x.fas"), "x");
  EXPECT_EQ(LocalBlast::DbNameFromFile("/data/x.y.fas"), "x");
  EXPECT_EQ(LocalBlast::DbPathFromIndexFile("/d/nt.00.nin"), "/d/nt");
  EXPECT_EQ(LocalBlast::DbPathFromIndexFile("/d/my.db.pin"), "/d/my.db");
  EXPECT_EQ(BlastRun::PlaceholderIndex("S12", 13), 12);
  EXPECT_EQ(BlastRun::PlaceholderIndex("S13", 13), -1);
  EXPECT_EQ(BlastRun::PlaceholderIndex("lcl|S1", 13), -1);
  EXPECT_EQ(BlastAnchors::SearchThreads(1), 1);
  EXPECT_EQ(BlastAnchors::SearchThreads(2), 2);
  EXPECT_EQ(BlastAnchors::SearchThreads(3), 2);
  EXPECT_EQ(BlastAnchors::SearchThreads(8), 7);
  EXPECT_NE(LocalBlast::BlankRefusal("/a b/db", false).find("has space at position 3"), std::string::npos);
  EXPECT_EQ(LocalBlast::BlankRefusal("/ab/db", true), "");
}

TEST(BlastHelpers, HitTableReadLineByLineAndReportWidths) {
  TestSupport::ScratchDir dir;
  const std::string f = dir.Write("hits.csv", "S0,S1,98.5,100,1,0,1,100,5,104,1e-40,180\r\n"
                                              "a warning line\n"
                                              "S1,S9,100.000,20,0,0,3,22,1,20,2.5e-05,37.4\n");
  const std::string rep = LocalBlast::SearchReport(f, {"abc", "q2"}, {"xyz", "db2"});
  const std::string head = "Query DB_Seq  %Match MatchLen NumMisMat GapOpen QueryStart   QueryEnd DB_SeqStart   "
                           "DB_SeqEnd      E-Val BitScore\r\n";
  ASSERT_EQ(rep.substr(0, head.size()), head);
  const std::string row1 = rep.substr(head.size(), rep.find("\r\n", head.size()) - head.size());
  EXPECT_EQ(row1, "abc   db2       98.5      100         1       0          1        100           5         104"
                  "      1e-40      180");
  EXPECT_EQ(row1.size(), head.size() - 2);
  // A placeholder past the names is shown as it stands.
  EXPECT_NE(rep.find("q2    S9     "), std::string::npos);
  // 12-character names widen both columns to 13.
  const std::string wide = LocalBlast::SearchReport(f, {"abcdefghijkl", "q"}, {"x", "mnopqrstuvwx"});
  EXPECT_EQ(wide.substr(0, 26), "Query        DB_Seq       ");
}

TEST(BlastAnchorsRun, RealBlastAnchorsTheSharedPairOnly) {
  if (!HaveBlast()) GTEST_SKIP() << "BLAST+ is not installed";
  Ui::ScopedScriptedUi ui;
  Trio t = MakeTrio();
  for (auto &s : t.seqs) std::replace(s.begin(), s.end(), 'T', 'U');
  std::string sOut;
  ASSERT_TRUE(BlastAnchors::GetBlastAnchors(0, t.seqs, t.names, 3, sOut, 1e-5, false));
  EXPECT_TRUE(ui->messages.empty());
  EXPECT_EQ(sOut, t.names[1] + ".." + t.names[0] + "\r\n" + t.names[2] + ".." + t.names[1] + "\r\n");
  const auto *store = mBlastAnchoredPairwiseAlign::AnchorsFor(3);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ((*store)[0].lNumHSP, 0);
  EXPECT_EQ((*store)[2].lNumHSP, 0);
  const auto &d = (*store)[1]; // pair (2,0)
  ASSERT_EQ(d.lNumHSP, 2);
  EXPECT_EQ(d.QStart[0], 0);
  EXPECT_EQ(d.SStart[0], 0);
  EXPECT_EQ(d.QEnd[1], 299);
  EXPECT_EQ(d.SEnd[1], 319);
  EXPECT_EQ(d.SStart[1] - d.QStart[1], 20);
  EXPECT_LT(d.QEnd[0], d.QStart[1]);

  // The pair loop aligns the insertion as one gap of 20 facing it.
  SubMatrix m(15);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) m(i, j) = i == j ? 5 : -4;
  UnalignedPairs::Scoring sc{10, 1, "ACGURYMWSKDHVBN", m};
  const std::vector<std::int32_t> len = {300, 280, 320};
  std::string row2, row0;
  UnalignedPairs::ForEachPair(t.seqs, 3, len, UnalignedPairs::Mode::Nucleotide, sc, tGenCode, nullptr,
                              [&](std::int64_t p, std::int32_t, std::int32_t, const std::string &a,
                                  const std::string &b) {
                                if (p == 1) row2 = a, row0 = b;
                              },
                              true);
  EXPECT_EQ(row0.size(), 320u);
  EXPECT_EQ(std::count(row0.begin(), row0.end(), '-'), 20);
  EXPECT_EQ(row2, t.seqs[2]);
  EXPECT_EQ(mBlastAnchoredPairwiseAlign::AnchorsFor(3), nullptr);
}

// BLAST+ drops '?', '.' and digits (and '*' in nucleotides), which moves
// every position after them: the sequences go to it one letter for one,
// so the anchors are the places of the sequence's own letters.
TEST(BlastHelpers, PlaceholderFastaGoesOneLetterForOne) {
  TestSupport::ScratchDir dir;
  const std::string f = dir / "x.fas";
  BlastRun::WritePlaceholderFASTA(f, {"ACGU?*.0acgu-RYN", "skipped"}, 1, false);
  EXPECT_EQ(TestSupport::ReadAll(f), ">S0\nACGTNNNNACGT-RYN\n");
  BlastRun::WritePlaceholderFASTA(f, {"MKV", "UOJ*?.0bzx-"}, 2, true);
  EXPECT_EQ(TestSupport::ReadAll(f), ">S0\nMKV\n>S1\nUOJ*XXXBZX-\n");
}

TEST(BlastAnchorsRun, RealBlastAnchorsSitOnTheSequencesOwnLetters) {
  if (!HaveBlast()) GTEST_SKIP() << "BLAST+ is not installed";
  Ui::ScopedScriptedUi ui;
  std::mt19937 g(11);
  const std::string a = RandomNuc(g, 300);
  // The second is the first with four letters BLAST+ would drop after
  // base 100.
  const std::vector<std::string> seqs = {a, a.substr(0, 100) + "?.*0" + a.substr(100)};
  std::string sOut;
  ASSERT_TRUE(BlastAnchors::GetBlastAnchors(0, seqs, {"a", "b"}, 2, sOut, 1e-5, false));
  const auto *store = mBlastAnchoredPairwiseAlign::AnchorsFor(2);
  ASSERT_NE(store, nullptr);
  const auto &d = (*store)[0]; // pair (1,0)
  ASSERT_EQ(d.lNumHSP, 2);
  EXPECT_EQ(d.QStart[0], 0);
  EXPECT_EQ(d.SStart[0], 0);
  EXPECT_EQ(d.SStart[1] - d.QStart[1], 4);
  EXPECT_EQ(d.QEnd[1], 299);
  EXPECT_EQ(d.SEnd[1], 303);
  mBlastAnchoredPairwiseAlign::ReleaseAnchors();
}

TEST(BlastAnchorsRun, TooDivergedAndQuiet) {
  if (!HaveBlast()) GTEST_SKIP() << "BLAST+ is not installed";
  std::mt19937 g(5);
  const std::vector<std::string> seqs = {RandomNuc(g, 200), RandomNuc(g, 200)}, names = {"a", "b"};
  {
    Ui::ScopedScriptedUi ui;
    std::string sOut = "kept";
    EXPECT_FALSE(BlastAnchors::GetBlastAnchors(0, seqs, names, 2, sOut, 1e-5, false));
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].sPrompt.rfind("Sequences too diverged", 0), 0u);
    EXPECT_EQ(sOut, "kept");
  }
  Ui::ScopedScriptedUi ui;
  std::string sOut;
  EXPECT_FALSE(BlastAnchors::GetBlastAnchors(0, seqs, names, 2, sOut, 1e-5, true));
  EXPECT_TRUE(ui->messages.empty());
}

class BlastStandIn : public ::testing::Test {
protected:
  void SetUp() override { BlastRun::SetProgramFolder(dir_.str()); }
  void TearDown() override { BlastRun::SetProgramFolder(""); }
  void Script(const std::string &name, const std::string &body) {
    const std::string p = dir_.Write(name, "#!/bin/sh\n" + body);
    std::filesystem::permissions(p, std::filesystem::perms::owner_all);
  }
  TestSupport::ScratchDir dir_;
};

TEST_F(BlastStandIn, AnchorFailuresSayWhichStepFailed) {
  const std::vector<std::string> seqs = {"ACGUACGUAC", "ACGUACGUAC"}, names = {"a", "b"};
  std::string sOut;
  {
    Ui::ScopedScriptedUi ui;
    EXPECT_FALSE(BlastAnchors::GetBlastAnchors(0, seqs, names, 2, sOut, 1e-5, false));
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_NE(ui->messages[0].sPrompt.find("makeblastdb was not found"), std::string::npos);
  }
  Script("makeblastdb", "echo 'BLAST Database error: bad' \nexit 1\n");
  Script("blastn", "exit 0\n");
  {
    Ui::ScopedScriptedUi ui;
    EXPECT_FALSE(BlastAnchors::GetBlastAnchors(0, seqs, names, 2, sOut, 1e-5, false));
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].sPrompt.rfind("Error in creating BlastDB", 0), 0u);
    EXPECT_NE(ui->messages[0].sPrompt.find("exit code 1"), std::string::npos);
  }
  Script("makeblastdb", "touch seqs.nin\n");
  Script("blastn", "kill -9 $$\n");
  {
    Ui::ScopedScriptedUi ui;
    EXPECT_FALSE(BlastAnchors::GetBlastAnchors(0, seqs, names, 2, sOut, 1e-5, false));
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].sPrompt.rfind("Error in BlastN", 0), 0u);
    EXPECT_NE(ui->messages[0].sPrompt.find("killed by signal 9"), std::string::npos);
  }
  Script("blastn", "printf 'S0,S0,100' > hits.csv\n");
  {
    Ui::ScopedScriptedUi ui;
    EXPECT_FALSE(BlastAnchors::GetBlastAnchors(0, seqs, names, 2, sOut, 0.001, false));
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].sPrompt.rfind("Error in options:-db seqs -query seqs.fas -evalue 0.001 ", 0), 0u);
  }
  EXPECT_EQ(sOut, "");
}

// Cancel of the search's progress stops the search program: no report,
// and nothing said (a stand-in that would fail after two minutes shows a
// Cancel not heard as its failure).
TEST_F(BlastStandIn, CancelledSearchSaysNothing) {
  class Pressed : public Progress {
  public:
    void SetMin(std::int64_t) override {}
    void SetMax(std::int64_t) override {}
    void SetValue(std::int64_t) override {}
    bool Cancelled() override { return true; }
  };
  Script("blastn", "sleep 120\nexit 3\n");
  LocalBlast::SearchParam p;
  p.sQueryFile = dir_.Write("q.fas", ">q\nACGUACGUACGUACGU\n");
  p.sDbPath = dir_ / "db";
  p.bNuc = true;
  p.iWordSize = 11;
  p.sStrand = "both";
  p.EValue = 10;
  Ui::ScopedScriptedUi ui;
  Pressed pb;
  std::string sResult = "kept";
  EXPECT_FALSE(LocalBlast::RunLocalBlast(p, sResult, &pb));
  EXPECT_EQ(sResult, "kept");
  EXPECT_TRUE(ui->messages.empty());
}

// Cancel while the database is made: no file of the folder changes (an
// earlier database of the same name stays whole) and nothing is reported.
TEST_F(BlastStandIn, CancelledDatabaseLeavesTheFolder) {
  // Cancel is pressed once makeblastdb has begun to write the database.
  class PressedOnceWritten : public Progress {
  public:
    explicit PressedOnceWritten(std::string sFlag) : sFlag_(std::move(sFlag)) {}
    void SetMin(std::int64_t) override {}
    void SetMax(std::int64_t) override {}
    void SetValue(std::int64_t) override {}
    bool Cancelled() override { return std::filesystem::exists(sFlag_); }

  private:
    std::string sFlag_;
  };
  // Writes files of the database ($7), then would fail after two minutes.
  const std::string flag = dir_ / "written";
  Script("makeblastdb", "echo new > \"$7.nin\"\necho new > \"$7.nsq\"\ntouch " + flag + "\nsleep 120\nexit 3\n");
  const std::string fas = dir_.Write("in.fas", ">a\nACGUACGUACGU\n");
  std::filesystem::create_directory(dir_ / "dbs");
  const std::string old = dir_.Write("dbs/mine.nin", "old");
  Ui::ScopedScriptedUi ui;
  PressedOnceWritten pb(flag);
  std::string sResult = "kept";
  EXPECT_FALSE(LocalBlast::CreateBlastDB(fas, true, "mine", dir_ / "dbs", sResult, &pb));
  EXPECT_TRUE(std::filesystem::exists(flag));
  EXPECT_EQ(sResult, "kept");
  EXPECT_TRUE(ui->messages.empty());
  std::size_t n = 0;
  for (const auto &e : std::filesystem::directory_iterator(dir_ / "dbs")) {
    ++n;
    EXPECT_EQ(e.path().string(), old);
  }
  EXPECT_EQ(n, 1u);
  EXPECT_EQ(TestSupport::ReadAll(old), "old");
}

TEST(LocalBlastJobs, RealDatabaseSearchMapsNamesBack) {
  if (!HaveBlast()) GTEST_SKIP() << "BLAST+ is not installed";
  Ui::ScopedScriptedUi ui;
  TestSupport::ScratchDir dir;
  const Trio t = MakeTrio();
  std::string fas;
  for (int i = 0; i < 3; ++i) fas += ">" + t.names[static_cast<std::size_t>(i)] + "\n" + t.seqs[static_cast<std::size_t>(i)] + "\n";
  const std::string sFas = dir.Write("my seqs.fas", fas);
  std::string res;
  ASSERT_TRUE(LocalBlast::CreateBlastDB(sFas, true, "my db", dir.str(), res)) << res;
  EXPECT_EQ(res, "BLAST database my_db has been created in directory " + dir.str() + "\r\n");
  // Only the database's own files (and its names) appear beside the input.
  for (const auto &e : std::filesystem::directory_iterator(dir.str())) {
    const std::string n = e.path().filename().string();
    EXPECT_TRUE(n == "my seqs.fas" || n.rfind("my_db.", 0) == 0) << n;
  }
  std::string info;
  ASSERT_TRUE(LocalBlast::GetInfoBlastDB(dir / "my_db", info)) << info;
  EXPECT_NE(info.find("3 sequences; 900 total bases"), std::string::npos) << info;

  const std::string sQuery = dir.Write("q.fas", ">query|one with blanks\n" + t.seqs[2].substr(0, 150) + "\n");
  LocalBlast::SearchParam p;
  p.sQueryFile = sQuery;
  p.sDbPath = dir / "my_db";
  p.EValue = 1e-10;
  std::string rep;
  ASSERT_TRUE(LocalBlast::RunLocalBlast(p, rep));
  EXPECT_TRUE(ui->messages.empty());
  EXPECT_NE(rep.find("query|one with blanks " + t.names[2] + " "), std::string::npos) << rep;
  EXPECT_NE(rep.find("query|one with blanks " + t.names[0] + " "), std::string::npos) << rep;
  EXPECT_EQ(rep.find(t.names[1]), std::string::npos);

  // An unrelated query: no hits, a message, the result left alone.
  std::mt19937 g(99);
  p.sQueryFile = dir.Write("q2.fas", ">x\n" + RandomNuc(g, 100) + "\n");
  rep = "before";
  EXPECT_FALSE(LocalBlast::RunLocalBlast(p, rep));
  EXPECT_EQ(rep, "before");
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt, "No matches reported. You may increase the E-value and try again.");
}

TEST(LocalBlastJobs, CreationRefusesBadNamesAndFolders) {
  TestSupport::ScratchDir dir;
  const std::string sFas = dir.Write("x.fas", ">a\nACGU\n");
  for (const std::string name : {"../up", "-out", ""}) {
    std::string res;
    EXPECT_FALSE(LocalBlast::CreateBlastDB(sFas, true, name, dir.str(), res)) << name;
    EXPECT_EQ(res.rfind("Error in running CreateBlastDB", 0), 0u);
  }
  std::string res;
  EXPECT_FALSE(LocalBlast::CreateBlastDB(sFas, true, "x", dir / "missing", res));
  EXPECT_NE(res.find("does not exist"), std::string::npos);
}

} // namespace
