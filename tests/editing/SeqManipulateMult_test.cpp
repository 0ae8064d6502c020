// "On multiple files": missing genes and gaps removed from a folder of
// files, checked against seqkit on the same files (tests/data/editing/
// README.md has the commands), with a damaged file among them, outputs that
// would replace inputs, a write that fails and a stop.
#include "editing/SeqManipulateMult.h"

#include "formats/SeqUtilDepend.h"
#include "platform/Progress.h"
#include "platform/ScriptedUi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

namespace fs = std::filesystem;
using namespace SeqManipulate;

namespace {

std::string DataDir() { return std::string(ORVAK_TEST_DATA) + "/editing/"; }

std::string Slurp(const fs::path &p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// (first word of the header, sequence) of each FASTA record, sequences
// joined over lines.
using Records = std::vector<std::pair<std::string, std::string>>;
Records ReadRecords(const fs::path &p) {
  std::istringstream in(Slurp(p));
  Records r;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '>') {
      r.emplace_back(line.substr(1, line.find(' ') == std::string::npos ? std::string::npos : line.find(' ') - 1),
                     "");
    } else if (!r.empty()) {
      r.back().second += line;
    }
  }
  return r;
}

std::set<std::string> Listing(const fs::path &dir) {
  std::set<std::string> s;
  for (const auto &e : fs::directory_iterator(dir)) s.insert(e.path().filename().string());
  return s;
}

class MultiFile : public ::testing::Test {
protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("orvak_multifile_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                         "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(in_ = root_ / "in");
    fs::create_directories(out_ = root_ / "out");
  }
  void TearDown() override { fs::remove_all(root_); }

  // Copies fixture files into the input folder; their full paths.
  std::vector<std::string> Inputs(const std::vector<std::string> &names) {
    std::vector<std::string> v;
    for (const auto &n : names) {
      fs::copy_file(DataDir() + "multi/" + n, in_ / n);
      v.push_back((in_ / n).string());
    }
    return v;
  }

  MultJob Job(const std::vector<std::string> &names, std::int16_t iInFmt = 0) {
    MultJob j;
    j.sFiles = Inputs(names);
    j.iInFmt = iInFmt;
    j.sOutDir = out_.string(); // without the trailing "/"
    return j;
  }

  fs::path root_, in_, out_;
  Ui::ScopedScriptedUi ui_;
};

class StopAfter : public NullProgress {
public:
  explicit StopAfter(int n) : n_(n) {}
  bool Cancelled() override { return calls_++ >= n_; }

private:
  int n_, calls_ = 0;
};

TEST_F(MultiFile, AllGapsMatchesSeqkitAndNamesTheDamagedFile) {
  NullProgress progress;
  const auto r = RemoveGapMult(Job({"alpha.fas", "damaged.fas", "beta.fasta", "sample.old.fas"}), progress);
  ASSERT_EQ(r.notRead.size(), 1u);
  EXPECT_EQ(r.notRead[0].sFile, "damaged.fas");
  EXPECT_EQ(r.notRead[0].sReason, "The file is not a text file.");
  EXPECT_TRUE(r.notWritten.empty());
  // The damaged file gets no output and nothing is left half-written; the
  // name with two dots keeps everything up to its last dot.
  EXPECT_EQ(Listing(out_), (std::set<std::string>{"alpha.fas", "beta.fas", "sample.old.fas"}));
  for (const auto &[in, out] : std::vector<std::pair<std::string, std::string>>{
           {"alpha.fas", "alpha.fas"}, {"beta.fasta", "beta.fas"}, {"sample.old.fas", "sample.old.fas"}})
    EXPECT_EQ(ReadRecords(out_ / out), ReadRecords(DataDir() + "multi_expected/degap." + in + ".seqkit.fa")) << in;
  // A sequence made only of gaps stays, with length 0.
  EXPECT_EQ(ReadRecords(out_ / "alpha.fas")[3], (std::pair<std::string, std::string>{"Mm_cox1", ""}));
  EXPECT_EQ(progress.lValue, 0);

  const auto m = MultReport(r, "FASTA", out_.string(), true);
  EXPECT_EQ(m.sTitle, "Warning");
  EXPECT_NE(m.sText.find("The following files are not read in properly and likely not in FASTA format:\r\n"
                         "damaged.fas (The file is not a text file.)\r\n"),
            std::string::npos);
  EXPECT_NE(m.sText.find("Output files have been written in FASTA format to directory " + out_.string() +
                         "/:\r\nalpha.fas\r\nbeta.fas\r\nsample.old.fas\r\n"),
            std::string::npos);
}

TEST_F(MultiFile, MissingGenesMatchSeqkitForFastaAndPhylip) {
  NullProgress progress;
  auto job = Job({"alpha.fas", "beta.fasta", "sample.old.fas"});
  const auto r = RemoveMissingGeneMult(job, progress);
  EXPECT_TRUE(r.notRead.empty());
  EXPECT_TRUE(r.notWritten.empty());
  for (const auto &[in, out] : std::vector<std::pair<std::string, std::string>>{
           {"alpha.fas", "alpha.fas"}, {"beta.fasta", "beta.fas"}, {"sample.old.fas", "sample.old.fas"}})
    EXPECT_EQ(ReadRecords(out_ / out), ReadRecords(DataDir() + "multi_expected/missing." + in + ".seqkit.fa")) << in;
  const auto m = MultReport(r, "FASTA", out_.string() + "/", false);
  EXPECT_EQ(m.sText, "Output files have been written to directory " + out_.string() + "/");
  EXPECT_EQ(m.sTitle, "ORVAK");

  // PHYLIP in (the truncated file is named), FASTA out.
  fs::remove_all(out_);
  fs::create_directories(out_);
  const auto rp = RemoveMissingGeneMult(Job({"p1.phy", "p2.phy"}, 6), progress);
  ASSERT_EQ(rp.notRead.size(), 1u);
  EXPECT_EQ(rp.notRead[0].sFile, "p2.phy");
  EXPECT_EQ(Listing(out_), std::set<std::string>{"p1.fas"});
  EXPECT_EQ(ReadRecords(out_ / "p1.fas"), ReadRecords(DataDir() + "multi_expected/missing.p1.phy.seqkit.fa"));
}

TEST_F(MultiFile, UnresolvedResidueFollowsAASeqAndAllMissingWritesNothing) {
  std::ofstream(in_ / "aa.fas") << ">n\nNNNN\n>x\nXX-?\n>k\nAC-D\n";
  std::ofstream(in_ / "gone.fas") << ">a\nNN--\n>b\n??\n";
  MultJob job;
  job.sFiles = {(in_ / "aa.fas").string(), (in_ / "gone.fas").string()};
  job.sOutDir = out_.string() + "/";
  job.bIsAA = true;
  NullProgress progress;
  auto r = RemoveMissingGeneMult(job, progress);
  Records want{{"n", "NNNN"}, {"k", "AC-D"}};
  EXPECT_EQ(ReadRecords(out_ / "aa.fas"), want);
  // For proteins "N" is a residue: "NN--" stays, "??" goes.
  EXPECT_TRUE(r.notWritten.empty());
  EXPECT_EQ(ReadRecords(out_ / "gone.fas"), (Records{{"a", "NN--"}}));
  job.bIsAA = false;
  fs::remove_all(out_);
  fs::create_directories(out_);
  r = RemoveMissingGeneMult(job, progress);
  want = {{"x", "XX-?"}, {"k", "AC-D"}};
  EXPECT_EQ(ReadRecords(out_ / "aa.fas"), want);
  ASSERT_EQ(r.notWritten.size(), 1u);
  EXPECT_EQ(r.notWritten[0].sFile, "gone.fas");
  EXPECT_EQ(Listing(out_), std::set<std::string>{"aa.fas"});
}

TEST_F(MultiFile, OutputsNeverReplaceInputsOrEachOther) {
  auto job = Job({"alpha.fas", "beta.fasta", "sample.old.fas"});
  fs::copy_file(DataDir() + "multi/sample.old.fas", in_ / "beta.fas");
  job.sFiles.push_back((in_ / "beta.fas").string());
  job.sOutDir = in_.string();
  const std::string before = Slurp(in_ / "alpha.fas");
  NullProgress progress;
  const auto r = RemoveGapMult(job, progress);
  // alpha.fas and sample.old.fas would land on themselves; beta.fasta's
  // output would replace the chosen beta.fas.
  ASSERT_EQ(r.notWritten.size(), 4u);
  EXPECT_TRUE(r.sWritten.empty());
  EXPECT_EQ(Slurp(in_ / "alpha.fas"), before);
  EXPECT_NE(r.notWritten[0].sReason.find("would replace the input file alpha.fas"), std::string::npos);
  EXPECT_NE(r.notWritten[1].sReason.find("would replace the input file beta.fas"), std::string::npos);
  EXPECT_EQ(Listing(in_), (std::set<std::string>{"alpha.fas", "beta.fasta", "beta.fas", "sample.old.fas"}));

  // Two inputs that differ in their extension only: the second is refused.
  fs::create_directories(in_ / "b");
  fs::copy_file(DataDir() + "multi/alpha.fas", in_ / "b" / "alpha.fasta");
  MultJob clash;
  clash.sFiles = {(in_ / "alpha.fas").string(), (in_ / "b" / "alpha.fasta").string()};
  clash.sOutDir = out_.string();
  const auto rc = RemoveGapMult(clash, progress);
  EXPECT_EQ(rc.sWritten.size(), 1u);
  ASSERT_EQ(rc.notWritten.size(), 1u);
  EXPECT_EQ(rc.notWritten[0].sFile, "alpha.fasta");
}

TEST_F(MultiFile, AFailedWriteIsToldWithRetryOrCancelAndCancelStopsTheRun) {
  // A folder where alpha's output belongs: the rename into place fails.
  fs::create_directories(out_ / "alpha.fas");
  NullProgress progress;
  const auto job = Job({"alpha.fas", "beta.fasta"});
  {
    // Cancel: the file is named with why, nothing is left in its place,
    // and the run stops there.
    Ui::ScopedScriptedUi ui;
    ui->QueueAnswer(Ui::vbCancel);
    const auto r = RemoveGapMult(job, progress);
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].sPrompt.rfind("The file " + (out_ / "alpha.fas").string() + " could not be saved: ", 0),
              0u)
        << ui->messages[0].sPrompt;
    ASSERT_EQ(r.notWritten.size(), 1u);
    EXPECT_EQ(r.notWritten[0].sFile, "alpha.fas");
    EXPECT_TRUE(r.bStopped);
    EXPECT_TRUE(r.sWritten.empty());
    EXPECT_EQ(Listing(out_), (std::set<std::string>{"alpha.fas"}));
    EXPECT_TRUE(fs::is_empty(out_ / "alpha.fas"));
    const auto m = MultReport(r, "FASTA", out_.string(), true);
    EXPECT_NE(m.sText.find("alpha.fas: not written; the run was stopped here"), std::string::npos);
    EXPECT_NE(m.sText.find("The run was stopped after 1 files"), std::string::npos);
  }
  {
    // Retry once the cause is gone (the folder taken away while the box
    // is shown): the file is written and the run goes on.
    struct ClearingUi : Ui::ScriptedUi {
      fs::path blocked;
      int MsgBox(const std::string &sPrompt, int iFlags, const std::string &sTitle) override {
        fs::remove(blocked);
        return ScriptedUi::MsgBox(sPrompt, iFlags, sTitle);
      }
    };
    auto owned = std::make_unique<ClearingUi>();
    ClearingUi *ui = owned.get();
    ui->blocked = out_ / "alpha.fas";
    ui->QueueAnswer(Ui::vbRetry);
    auto previous = Ui::Install(std::move(owned));
    const auto r = RemoveGapMult(job, progress);
    const auto mine = Ui::Install(std::move(previous)); // kept alive for the checks
    EXPECT_EQ(ui->messages.size(), 1u);
    EXPECT_TRUE(r.notWritten.empty());
    EXPECT_FALSE(r.bStopped);
    EXPECT_EQ(r.sWritten.size(), 2u);
    EXPECT_TRUE(fs::is_regular_file(out_ / "alpha.fas"));
  }
}

// A stop between files, or a file that cannot be written after others
// were: the run writes all its files or none, so the output folder is as
// it was.
TEST_F(MultiFile, AStopOrAFailureHalfWayWritesNoFile) {
  {
    StopAfter stop(1);
    const auto r = RemoveGapMult(Job({"alpha.fas", "beta.fasta", "sample.old.fas"}), stop);
    EXPECT_TRUE(r.bStopped);
    EXPECT_EQ(r.nProcessed, 1u);
    EXPECT_TRUE(r.sWritten.empty());
    EXPECT_TRUE(Listing(out_).empty());
  }
  {
    // The second output's place is taken by a folder: Cancel there.
    fs::create_directories(out_ / "beta.fas");
    ui_->QueueAnswer(Ui::vbCancel);
    NullProgress progress;
    MultJob job;
    job.sFiles = {(in_ / "alpha.fas").string(), (in_ / "beta.fasta").string(), (in_ / "sample.old.fas").string()};
    job.sOutDir = out_.string();
    const auto r = RemoveGapMult(job, progress);
    EXPECT_TRUE(r.bStopped);
    EXPECT_TRUE(r.sWritten.empty());
    EXPECT_EQ(Listing(out_), std::set<std::string>{"beta.fas"});
    EXPECT_NE(MultReport(r, "FASTA", out_.string(), true).sText.find("No output file has been written."),
              std::string::npos);
  }
}

// Biopython's RNA and DNA files of four primates (tests/data/formats/rna)
// keep their letters in every output format, NEXUS with its datatype.
TEST_F(MultiFile, MissingGenesKeepTheLettersTheFileWasReadWith) {
  const struct {
    std::int16_t iOut, iBack; // output code, and the input code that reads it back
    const char *sExt;
  } outputs[] = {{0, 0, ".fas"}, {1, 5, ".meg"}, {2, 6, ".phy"}, {3, 7, ".nex"}, {5, 9, ".pml"}};
  NullProgress progress;
  for (const char *sFile : {"rna4.fas", "dna4.fas"}) {
    const bool bRNA = sFile[0] == 'r';
    const std::string sIn = (in_ / sFile).string();
    fs::copy_file(std::string(ORVAK_TEST_DATA) + "/formats/rna/" + sFile, sIn, fs::copy_options::overwrite_existing);
    std::vector<std::string> want, names;
    std::int32_t n = 0, L = 0;
    ASSERT_TRUE(SeqUtilDepend::ReadSeqFile(sIn, 0, want, names, n, L, progress));
    for (const auto &o : outputs) {
      SCOPED_TRACE(std::string(sFile) + " as " + o.sExt);
      MultJob job;
      job.sFiles = {sIn};
      job.sOutDir = out_.string();
      job.iOutFmt = o.iOut;
      ASSERT_EQ(RemoveMissingGeneMult(job, progress).sWritten.size(), 1u);
      const std::string sOut = MultOutPath(out_.string(), sIn, o.sExt);
      std::vector<std::string> got;
      ASSERT_TRUE(SeqUtilDepend::ReadSeqFile(sOut, o.iBack, got, names, n, L, progress));
      EXPECT_EQ(got, want);
      if (o.iOut == 3) EXPECT_NE(Slurp(sOut).find(bRNA ? "datatype=RNA" : "datatype=DNA"), std::string::npos);
    }
  }
}

TEST(MultiFileNames, PhylipNameWidthAndOutputPath) {
  const std::vector<std::string> short10{"abcdefghij", "ab"}, long14{"abcdefghijklmn", "ab"};
  EXPECT_EQ(MultNameWidth(short10, 2, false), 10);
  EXPECT_EQ(MultNameWidth(short10, 2, true), 10);
  EXPECT_EQ(MultNameWidth(long14, 2, false), 14);
  EXPECT_EQ(MultNameWidth(long14, 2, true), 10);
  EXPECT_EQ(MultOutPath("/o", "/i/sample.old.fas", ".phy"), "/o/sample.old.phy");
  EXPECT_EQ(MultOutPath("/o/", "/i/noext", ".fas"), "/o/noext.fas");
  EXPECT_EQ(MultInFormats().size(), 6u);
  EXPECT_EQ(MultInFormats()[5].iCode, 9);
  EXPECT_EQ(SeqUtilDepend::JobOutFormats()[4].iCode, 5);
}

TEST_F(MultiFile, PhylipOutputUsesTheLongestNameUnlessCut) {
  std::ofstream(in_ / "n.fas") << ">abcdefghijklmn\nAC-G\n>ab\nNNNN\n>cd\nA-GG\n";
  MultJob job;
  job.sFiles = {(in_ / "n.fas").string()};
  job.sOutDir = out_.string();
  job.iOutFmt = 2;
  NullProgress progress;
  RemoveMissingGeneMult(job, progress);
  EXPECT_EQ(Slurp(out_ / "n.phy").substr(0, 44), "2 4\nabcdefghijklmn  AC-G\ncd              A-G");
  job.bNameLen10 = true;
  RemoveMissingGeneMult(job, progress);
  EXPECT_EQ(Slurp(out_ / "n.phy").substr(0, 36), "2 4\nabcdefghij  AC-G\ncd          A-G");
}

} // namespace

// Names an output format cannot hold as they are: a changed name never
// becomes another sequence's name, and the report lists every change,
// file by file. ('sp A' was written sp_A beside sp_A, without a word.)
TEST_F(MultiFile, ChangedNamesStayApartAndAreListed) {
  std::ofstream(in_ / "alike.nex") << "#NEXUS\nbegin data;\n dimensions ntax=3 nchar=4;\n format datatype=DNA;\n"
                                      " matrix\n  'sp A' ACGT\n  sp_A ACGA\n  'a b' ACTT\n ;\nend;\n";
  MultJob job;
  job.sFiles = {(in_ / "alike.nex").string()};
  job.iInFmt = 7;
  job.iOutFmt = 0; // FASTA
  job.sOutDir = out_.string() + "/";
  NullProgress progress;
  const auto r = RemoveMissingGeneMult(job, progress);
  ASSERT_EQ(r.sWritten.size(), 1u);
  EXPECT_EQ(ReadRecords(out_ / "alike.fas"), (Records{{"sp_A_1", "ACGT"}, {"sp_A", "ACGA"}, {"a_b", "ACTT"}}));
  const auto m = MultReport(r, "PAUP/NEXUS", out_.string() + "/", false);
  EXPECT_NE(m.sText.find("alike.fas: The names of 2 sequences could not be kept as they are"), std::string::npos)
      << m.sText;
  EXPECT_NE(m.sText.find("\r\nsp A  is written as  sp_A_1\r\na b  is written as  a_b"), std::string::npos) << m.sText;
}
