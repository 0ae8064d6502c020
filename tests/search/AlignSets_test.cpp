// Alignment of every data set of the multi-set record and of sequence
// files, with MUSCLE stand-ins, the real MUSCLE and the real ClustalW.
#include "search/AlignSets.h"

#include "TestSupport.h"
#include "alignment/ClustalRun.h"
#include "formats/ReadSeq.h"
#include "formats/SeqUtilDepend.h"
#include "platform/ProcessRunner.h"
#include "platform/Progress.h"
#include "platform/ScriptedUi.h"
#include "platform/TempDir.h"
#include "seqdata/SeqData.h"
#include "seqdata/mAACod.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace {

std::string StandardCode() {
  GenCodeData gc;
  std::string s;
  mAACod::SetGeneticCode(1, gc, s);
  return gc.AA;
}

SeqMultData TwoSets() {
  SeqMultData m;
  m.NumSet = 2;
  m.lNumSeq = 3;
  m.sSeqName = {"a", "b", "c"};
  m.vSeqSet = {{"AUGGCUAAAUGG", "AUGGCUUGG", "AUGAAAUGG"}, {"AUGCCCGGG", "AUGGGG", "AUGCCCGGGUUU"}};
  m.lSeqLen = {12, 12};
  return m;
}

// ClustalW's options for a run from in to aln, packed as the data-set run
// takes them.
struct PackedOptions {
  std::string sOpt;
  std::int32_t NumOpt = 0;
  std::vector<std::int32_t> ArgLen;
};

PackedOptions Packed(const ClustalRun::ClustalOptions &opt, const std::string &in, const std::string &aln) {
  PackedOptions p;
  ClustalRun::PackVector(ClustalRun::BuildOptionVector(opt, in, aln, "", true), p.sOpt, p.NumOpt, p.ArgLen);
  return p;
}

class SetsStandIn : public ::testing::Test {
protected:
  std::string Script(const std::string &name, const std::string &body) {
    const std::string p = dir_.Write(name, "#!/bin/sh\n" + body);
    std::filesystem::permissions(p, std::filesystem::perms::owner_all);
    return p;
  }
  TestSupport::ScratchDir dir_;
};

TEST_F(SetsStandIn, OneFailedSetLeavesTheRecordUntouched) {
  // Pads every sequence to 12 with gaps, but fails on the second run.
  const std::string exe = Script(
      "muscle", "n=$(cat " + dir_.str() + "/count 2>/dev/null || echo 0); echo $((n+1)) > " + dir_.str() +
                    "/count\nif [ $n -ge 1 ]; then echo boom >&2; exit 2; fi\n"
                    "awk '/^>/{print $1; next}{s=$0; while(length(s)<12) s=s \"-\"; print s}' \"$2\" > \"$4\"\n");
  ExternalAlign::AlignOptions o;
  o.iProgram = ExternalAlign::kMUSCLE;
  SeqMultData m = TwoSets(), before = m;
  NullProgress pb;
  std::string sErr;
  EXPECT_FALSE(AlignSets::AlignSetsExternal(exe, o, m, "", sErr, pb));
  EXPECT_NE(sErr.find("Data set 2: Error: MUSCLE ended with exit code 2"), std::string::npos) << sErr;
  EXPECT_EQ(m.vSeqSet, before.vSeqSet);
  EXPECT_FALSE(m.bAligned);
  // Both runs succeed: every set aligned, the record marked aligned.
  std::filesystem::remove(dir_ / "count");
  const std::string ok = Script("muscle2", "awk '/^>/{print $1; next}{s=$0; while(length(s)<12) s=s \"-\"; print s}' "
                                           "\"$2\" > \"$4\"\n");
  ASSERT_TRUE(AlignSets::AlignSetsExternal(ok, o, m, "", sErr, pb)) << sErr;
  EXPECT_TRUE(m.bAligned);
  EXPECT_EQ(m.vSeqSet[0][1], "AUGGCUUGG---");
  EXPECT_EQ(m.lSeqLen, (std::vector<std::int32_t>{12, 12}));
}

// Cancel pressed half way through the files: the run stops there with no
// file written (none placed, none left beside its target) and nothing to
// report or to tell.
TEST_F(SetsStandIn, FilesStoppedHalfWayLeaveTheFolderAsItWas) {
  class CancelAtHalf : public Progress {
  public:
    void SetMin(std::int64_t v) override { lMin_ = v; }
    void SetMax(std::int64_t v) override { lMax_ = v; }
    void SetValue(std::int64_t v) override {
      lFurthest = std::max(lFurthest, v);
      if (lMax_ - lMin_ >= 4 && 2 * (v - lMin_) >= lMax_ - lMin_) bPressed = true;
    }
    bool Cancelled() override { return bPressed; }
    bool bPressed = false;
    std::int64_t lFurthest = 0;

  private:
    std::int64_t lMin_ = 0, lMax_ = 100;
  };
  const std::string exe = Script("muscle", "awk '/^>/{print $1; next}{s=$0; while(length(s)<12) s=s \"-\"; print s}' "
                                           "\"$2\" > \"$4\"\n");
  ExternalAlign::AlignOptions o;
  o.iProgram = ExternalAlign::kMUSCLE;
  std::vector<std::string> files;
  for (int f = 0; f < 8; ++f) files.push_back(dir_.Write("in" + std::to_string(f) + ".fas", ">a\nACGUACGU\n>b\nACGUCGU\n"));
  const std::string out = dir_ / "out";
  std::filesystem::create_directories(out);
  Ui::ScopedScriptedUi ui;
  std::string sReport = "before", sErr = "before";
  CancelAtHalf pb;
  EXPECT_FALSE(AlignSets::AlignFiles(files, 0, out, 0, false, exe, o, "", sReport, sErr, pb));
  EXPECT_TRUE(pb.bPressed);
  EXPECT_LT(pb.lFurthest, 7);
  EXPECT_EQ(sReport, "before");
  EXPECT_EQ(sErr, "before");
  EXPECT_TRUE(std::filesystem::is_empty(out));
  EXPECT_TRUE(ui->messages.empty());
}

// Cancel pressed while the data sets are aligned: the record is left as it
// was and nothing is to be told (an error text would be shown as if the
// run had failed).
TEST_F(SetsStandIn, SetsStoppedLeaveTheRecordAndSayNothing) {
  class PressedAtSecond : public Progress {
  public:
    void SetMin(std::int64_t) override {}
    void SetMax(std::int64_t) override {}
    void SetValue(std::int64_t v) override { bPressed = bPressed || v >= 1; }
    bool Cancelled() override { return bPressed; }
    bool bPressed = false;
  };
  const std::string exe = Script("muscle", "awk '/^>/{print $1; next}{s=$0; while(length(s)<12) s=s \"-\"; print s}' "
                                           "\"$2\" > \"$4\"\n");
  ExternalAlign::AlignOptions o;
  o.iProgram = ExternalAlign::kMUSCLE;
  SeqMultData m = TwoSets();
  m.NumSet = 4;
  m.vSeqSet.push_back(m.vSeqSet[0]);
  m.vSeqSet.push_back(m.vSeqSet[1]);
  m.lSeqLen = {12, 12, 12, 12};
  const SeqMultData before = m;
  PressedAtSecond pb;
  std::string sErr = "before";
  EXPECT_FALSE(AlignSets::AlignSetsExternal(exe, o, m, "", sErr, pb));
  EXPECT_TRUE(pb.bPressed);
  EXPECT_EQ(sErr, "before");
  EXPECT_EQ(m.vSeqSet, before.vSeqSet);
  EXPECT_FALSE(m.bAligned);
}

TEST_F(SetsStandIn, AFileThatCannotBeWrittenIsToldAndCancelStopsTheRun) {
  const std::string exe = Script("muscle", "awk '/^>/{print $1; next}{s=$0; while(length(s)<12) s=s \"-\"; print s}' "
                                           "\"$2\" > \"$4\"\n");
  ExternalAlign::AlignOptions o;
  o.iProgram = ExternalAlign::kMUSCLE;
  const std::string f1 = dir_.Write("one.fas", ">a\nACGUACGU\n>b\nACGUCGU\n");
  const std::string f2 = dir_.Write("two.fas", ">a\nACGU\n>b\nACG\n");
  const std::string out = dir_ / "out";
  std::filesystem::create_directories(out + "/one.fas"); // a folder where the first output belongs
  Ui::ScopedScriptedUi ui;
  ui->QueueAnswer(Ui::vbCancel);
  std::string sReport, sErr;
  NullProgress pb;
  EXPECT_FALSE(AlignSets::AlignFiles({f1, f2}, 0, out, 0, false, exe, o, "", sReport, sErr, pb));
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt.rfind("The file " + out + "/one.fas could not be saved: ", 0), 0u)
      << ui->messages[0].sPrompt;
  EXPECT_EQ(sErr, out + "/one.fas was not written; the run was stopped there: the files after it were not aligned.\r\n");
  EXPECT_TRUE(sReport.empty());
  EXPECT_FALSE(std::filesystem::exists(out + "/two.fas"));
}

// Each file is written in the letters it was read with, whatever the
// program was sent (T for nucleotides, translations for codons): Biopython's
// RNA and DNA files of four primates (tests/data/formats/rna), a coding DNA
// aligned as codons, a protein with threonine and selenocysteine. The
// stand-in pads every row with gaps.
TEST_F(SetsStandIn, FilesAreWrittenInTheLettersTheyWereReadWith) {
  const std::string exe = Script("muscle", "awk '/^>/{print $1; next}{s=$0; while(length(s)<60) s=s \"-\"; print s}' "
                                           "\"$2\" > \"$4\"\n");
  const std::string sRna = std::string(ORVAK_TEST_DATA) + "/formats/rna/";
  auto Residues = [](std::vector<std::string> v) {
    for (auto &s : v) s.erase(std::remove(s.begin(), s.end(), '-'), s.end());
    return v;
  };
  const struct {
    std::string sFile;
    std::int32_t iKind; // 0 nucleotides, 1 amino acids, 2 codons
    const char *sDataType;
  } cases[] = {{sRna + "rna4.fas", 0, "RNA"},
               {sRna + "dna4.fas", 0, "DNA"},
               {dir_.Write("cds.fas", ">a\nATGGCTAAATGG\n>b\nATGGCTTGG\n>c\nATGAAATGG\n"), 2, "DNA"},
               {dir_.Write("prot.fas", ">a\nMKTUWTS\n>b\nMKTWS\n"), 1, "Protein"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.sFile);
    std::vector<std::string> in, names;
    std::int32_t n = 0, L = 0;
    NullProgress pb;
    ASSERT_TRUE(SeqUtilDepend::ReadSeqFile(c.sFile, 0, in, names, n, L, pb));
    ExternalAlign::AlignOptions o;
    o.iProgram = ExternalAlign::kMUSCLE;
    o.Nuc0AA1Cod2 = c.iKind;
    o.bCodon = c.iKind == 2;
    for (std::int32_t iOut : {0, 3}) { // FASTA, NEXUS
      const std::string out = dir_ / "out";
      std::filesystem::remove_all(out);
      std::filesystem::create_directory(out);
      std::string sReport, sErr;
      ASSERT_TRUE(AlignSets::AlignFiles({c.sFile}, 0, out, iOut, false, exe, o, StandardCode(),
                                        sReport, sErr, pb))
          << sErr;
      const std::string sOut = AlignSets::OutputPath(out, c.sFile, iOut);
      std::vector<std::string> got;
      ASSERT_TRUE(SeqUtilDepend::ReadSeqFile(sOut, iOut == 0 ? 0 : 7, got, names, n, L, pb));
      EXPECT_EQ(Residues(got), Residues(in)) << iOut;
      if (iOut == 3)
        EXPECT_NE(TestSupport::ReadAll(sOut).find(std::string("datatype=") + c.sDataType), std::string::npos);
    }
  }
}

// An aligner that gives back other letters: a file holding them is not
// written (the others are), and is named with the sequence and the
// letters; a run over data sets leaves the record as it was.
TEST_F(SetsStandIn, ChangedLettersWriteNoFileAndChangeNoSet) {
  // Turns the N that '?' goes as into X (and pads the rows to 12).
  const std::string exe = Script("muscle", "sed '/^>/!s/N/X/' \"$2\" | awk '/^>/{print $1; next}"
                                           "{s=$0; while(length(s)<12) s=s \"-\"; print s}' > \"$4\"\n");
  ExternalAlign::AlignOptions o;
  o.iProgram = ExternalAlign::kMUSCLE;
  o.bRemoveGap = false;
  const std::string f1 = dir_.Write("one.fas", ">a\nACGUACGU\n>b\nAC?GUCGU\n");
  const std::string f2 = dir_.Write("two.fas", ">a\nACGU\n>b\nACGA\n");
  const std::string out = dir_ / "out";
  std::filesystem::create_directories(out);
  Ui::ScopedScriptedUi ui;
  std::string sReport, sErr, sCoded;
  NullProgress pb;
  EXPECT_TRUE(AlignSets::AlignFiles({f1, f2}, 0, out, 0, false, exe, o, "", sReport, sErr, pb, &sCoded));
  EXPECT_EQ(sReport, out + "/two.fas\r\n");
  EXPECT_EQ(sErr, "Running MUSCLE on file 1 (one.fas) failed: Error: MUSCLE did not give back the letters it was "
                  "given, so nothing was changed: letter 3 of sequence 2 (b) went as 'N' ('?' in the sequence) and "
                  "came back as 'X' (letters counted without gaps).\r\n");
  EXPECT_FALSE(std::filesystem::exists(out + "/one.fas"));
  EXPECT_EQ(sCoded, ""); // the file that held '?' was not written
  EXPECT_TRUE(ui->messages.empty());

  SeqMultData m = TwoSets();
  m.vSeqSet[1][2] = "AUG?CCGGGUUU";
  const SeqMultData before = m;
  EXPECT_FALSE(AlignSets::AlignSetsExternal(exe, o, m, "", sErr, pb));
  EXPECT_EQ(sErr, "No data set was changed, as these could not be aligned:\r\nData set 2: Error: MUSCLE did not "
                  "give back the letters it was given, so nothing was changed: letter 4 of sequence 3 (c) went as "
                  "'N' ('?' in the sequence) and came back as 'X' (letters counted without gaps).\r\n");
  EXPECT_EQ(m.vSeqSet, before.vSeqSet);
  EXPECT_FALSE(m.bAligned);
}

TEST(AlignFilesRun, RealMuscleWritesEachFileInTheChosenFormat) {
  const std::string exe = ExternalAlign::DefaultProgram(ExternalAlign::kMUSCLE);
  if (exe.empty()) GTEST_SKIP() << "muscle3 is not installed";
  TestSupport::ScratchDir dir;
  const std::string f1 = dir.Write("one.x.fas", ">first seq\nACGTACGTTT\n>second\nACGTCGTTT\n");
  const std::string f2 = dir.Write("two.fas", "not a FASTA file\n");
  ExternalAlign::AlignOptions o;
  o.iProgram = ExternalAlign::kMUSCLE;
  o.lMaxIterate = 2;
  std::string sReport, sErr;
  NullProgress pb;
  ASSERT_TRUE(AlignSets::AlignFiles({f1, f2}, 0, dir.str(), 2, false, exe, o, "", sReport, sErr, pb));
  EXPECT_EQ(sReport, dir / "one.x.phy" + "\r\n");
  EXPECT_EQ(sErr, "two.fas was not read correctly.\r\n");
  const std::string phy = TestSupport::ReadAll(dir / "one.x.phy");
  EXPECT_EQ(phy.substr(0, 5), "2 10\n") << phy;
  EXPECT_NE(phy.find("\nfirst  "), std::string::npos) << phy;
}

// ClustalW missing: every data set names the reason, and none is changed.
TEST(ClustalSets, AMissingClustalIsNamedForEachSet) {
  Ui::ScopedScriptedUi ui;
  const std::string run = TempDir::NewRunFolder("clustal-sets");
  const std::string in = run + "/in.fas", aln = run + "/out.aln";
  const PackedOptions p = Packed(ClustalRun::ClustalOptions{}, in, aln);
  SeqMultData m = TwoSets();
  const std::string sBefore = ClustalRun::ClustalProgram();
  ClustalRun::SetClustalProgram(run + "/no-clustalw");
  std::string sErr;
  NullProgress pb;
  const bool ok =
      AlignSets::AlignSetsByClustal(m, false, p.NumOpt, p.sOpt, p.ArgLen, in, aln, false, StandardCode(), sErr, pb);
  ClustalRun::SetClustalProgram(sBefore);
  EXPECT_FALSE(ok);
  const std::string why = "ClustalW (" + run + "/no-clustalw) was not found. Please install the clustalw package.";
  EXPECT_EQ(sErr, "No data set was changed, as these could not be aligned:\r\nData set 1: " + why +
                      "\r\nData set 2: " + why + "\r\n");
  EXPECT_EQ(m.vSeqSet, TwoSets().vSeqSet);
  std::filesystem::remove_all(run);
}

// ClustalW drops J, '*' and '?' without a word: the sets go coded and come
// back with every letter in its place, in every kind; a codon set with an
// inner stop comes back whole.
TEST(ClustalSets, RealClustalGivesBackEveryLetter) {
  if (ProcessRunner::FindProgram("clustalw").empty()) GTEST_SKIP() << "clustalw is not installed";
  Ui::ScopedScriptedUi ui;
  const std::string run = TempDir::NewRunFolder("clustal-sets");
  const std::string in = run + "/in.fas", aln = run + "/out.aln";
  const auto Ungapped = [](std::string s) {
    s.erase(std::remove(s.begin(), s.end(), '-'), s.end());
    return s;
  };
  const struct {
    const char *sWhat;
    std::int32_t iKind;
    bool bCodon;
    std::vector<std::string> rows, expect;
  } cases[] = {
      {"amino acids", 1, false,
       {"MKVLAAGIWRSTUOJBZX*?PPQQEEDDKK", "MKVLAAGIWRSTJ*PPQQEEDDKKLL", "MKVLAGIWRSTPPQQEEDDKK?LL"},
       {}},
      {"nucleotides", 0, false,
       {"AUGGCUAAAGG??????CUUAGCAGCUAAGCC", "AUGGCUAAAG*GCUUAGCAGCUAAGCC", "AUGGCUAAGRYKNGGCUUAGCAGCC"},
       {}},
      {"codons with an inner stop", 2, true,
       {"AUGGCUAAAGGCUUAGCUUAAGCCUGGCAUUGGAAAGCU", "AUGGCUAAGGGCUUAGCCUGAUGGCAUUGGAAAGCC",
        "AUGGCUAAAGGCCUAGCUUAGGCCUGGCAUUGGAAAGCUUGA"},
       {"AUGGCUAAAGGCUUAGCUUAAGCCUGGCAUUGGAAAGCU", "AUGGCUAAGGGCUUAGCCUGAUGGCAUUGGAAAGCC",
        "AUGGCUAAAGGCCUAGCUUAGGCCUGGCAUUGGAAAGCU"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.sWhat);
    ClustalRun::ClustalOptions opt;
    opt.bIsAA = c.iKind != 0;
    const PackedOptions p = Packed(opt, in, aln);
    SeqMultData m;
    m.NumSet = 1;
    m.lNumSeq = 3;
    m.sSeqName = {"a", "b", "c"};
    m.vSeqSet = {c.rows};
    m.lSeqLen = {0};
    m.Nuc0AA1Cod2 = c.iKind;
    std::string sErr;
    NullProgress pb;
    ASSERT_TRUE(AlignSets::AlignSetsByClustal(m, c.bCodon, p.NumOpt, p.sOpt, p.ArgLen, in, aln, false,
                                              StandardCode(), sErr, pb))
        << sErr;
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(static_cast<std::int32_t>(m.vSeqSet[0][i].size()), m.lSeqLen[0]);
      EXPECT_EQ(Ungapped(m.vSeqSet[0][i]), c.bCodon ? c.expect[i] : c.rows[i]) << i;
    }
  }
  std::filesystem::remove_all(run);
}

// A ClustalW that gives back other letters (here: drops the third letter
// of the second row and pads every row to 12): the set is named with the
// sequence and the letters, and no set changes.
TEST(ClustalSets, ChangedLettersChangeNoSet) {
  TestSupport::ScratchDir dir;
  const std::string fake = dir.Write(
      "fakeclustal", "#!/bin/sh\nfor a; do case $a in -INFILE=*) in=${a#-INFILE=};; -OUTFILE=*) out=${a#-OUTFILE=};; "
                     "esac; done\n{ echo 'CLUSTAL 2.1 multiple sequence alignment'; echo; echo;\n"
                     "awk '/^>/{n=substr($1,2); next}{s=$0; if (n==\"S1\") s=substr(s,1,2) substr(s,4); "
                     "while (length(s)<12) s=s \"-\"; print n \"    \" s}' \"$in\"; } > \"$out\"\n");
  std::filesystem::permissions(fake, std::filesystem::perms::owner_all);
  const std::string in = dir / "in.fas", aln = dir / "out.aln";
  const PackedOptions p = Packed(ClustalRun::ClustalOptions{}, in, aln);
  SeqMultData m = TwoSets();
  m.vSeqSet[0][1] = "AU?GCUUGG";
  const SeqMultData before = m;
  const std::string sBefore = ClustalRun::ClustalProgram();
  ClustalRun::SetClustalProgram(fake);
  std::string sErr;
  NullProgress pb;
  const bool ok =
      AlignSets::AlignSetsByClustal(m, false, p.NumOpt, p.sOpt, p.ArgLen, in, aln, false, StandardCode(), sErr, pb);
  ClustalRun::SetClustalProgram(sBefore);
  EXPECT_FALSE(ok);
  EXPECT_NE(sErr.find("\r\nData set 1: ClustalW did not give back the letters it was given, so nothing was changed: "
                      "letter 3 of sequence 2 (b) went as 'N' ('?' in the sequence) and came back as 'G'; the row "
                      "came back with 8 of its 9 letters (letters counted without gaps).\r\n"),
            std::string::npos)
      << sErr;
  EXPECT_EQ(m.vSeqSet, before.vSeqSet);
  EXPECT_FALSE(m.bAligned);
}

TEST(ClustalSets, RealClustalAlignsCodingSetsAsCodons) {
  if (ProcessRunner::FindProgram("clustalw").empty()) GTEST_SKIP() << "clustalw is not installed";
  Ui::ScopedScriptedUi ui;
  const std::string run = TempDir::NewRunFolder("clustal-sets");
  const std::string in = run + "/in.fas", aln = run + "/out.aln";
  ClustalRun::ClustalOptions opt;
  opt.bIsAA = true;
  const PackedOptions p = Packed(opt, in, aln);
  SeqMultData m = TwoSets();
  std::string sErr;
  NullProgress pb;
  ASSERT_TRUE(
      AlignSets::AlignSetsByClustal(m, true, p.NumOpt, p.sOpt, p.ArgLen, in, aln, false, StandardCode(), sErr, pb))
      << sErr;
  EXPECT_TRUE(m.bAligned);
  // Every row keeps its codons whole: gaps only as whole codons in codon
  // positions, and the sequence itself without them.
  const SeqMultData before = TwoSets();
  for (std::size_t k = 0; k < 2; ++k)
    for (std::size_t i = 0; i < 3; ++i) {
      const std::string &row = m.vSeqSet[k][i];
      EXPECT_EQ(static_cast<std::int32_t>(row.size()), m.lSeqLen[k]);
      EXPECT_EQ(row.size() % 3, 0u);
      std::string ungapped;
      for (std::size_t c = 0; c + 3 <= row.size(); c += 3) {
        const std::string codon = row.substr(c, 3);
        EXPECT_TRUE(codon == "---" || codon.find('-') == std::string::npos) << row;
        if (codon != "---") ungapped += codon;
      }
      EXPECT_EQ(ungapped, before.vSeqSet[k][i]);
    }
  std::filesystem::remove_all(run);
}

} // namespace

// Names the output format cannot hold as they are stay apart, and every
// change is listed under its file in the report.
TEST_F(SetsStandIn, ChangedNamesAreListedUnderTheirFile) {
  const std::string exe = Script("muscle", "cat \"$2\" > \"$4\"\n");
  ExternalAlign::AlignOptions o;
  o.iProgram = ExternalAlign::kMUSCLE;
  const std::string f1 =
      dir_.Write("one.fas", ">Homo_sapiens_1\nACGUACGU\n>Homo_sapiens_2\nACGUACGA\n>b\nACGUACGG\n");
  const std::string out = dir_ / "out";
  std::filesystem::create_directories(out);
  Ui::ScopedScriptedUi ui;
  std::string sReport, sErr;
  NullProgress pb;
  // Strict PHYLIP: names cut to 10 characters.
  ASSERT_TRUE(AlignSets::AlignFiles({f1}, 0, out, 2, true, exe, o, "", sReport, sErr, pb)) << sErr;
  EXPECT_EQ(sReport.rfind(out + "/one.phy\r\nThe names of 2 sequences could not be kept", 0), 0u) << sReport;
  const std::string written = TestSupport::ReadAll(out + "/one.phy");
  std::set<std::string> shortNames;
  for (const char *name : {"Homo_sapiens_1", "Homo_sapiens_2"}) {
    const std::size_t at = sReport.find(std::string("\r\n") + name + "  is written as  ");
    ASSERT_NE(at, std::string::npos) << sReport;
    const std::size_t from = sReport.find("as  ", at) + 4;
    const std::string shortName = sReport.substr(from, sReport.find('\r', from) - from);
    EXPECT_LE(shortName.size(), 10u);
    EXPECT_NE(written.find("\n" + shortName + std::string(12 - shortName.size(), ' ')), std::string::npos)
        << shortName << "\n" << written;
    shortNames.insert(shortName);
  }
  EXPECT_EQ(shortNames.size(), 2u); // kept apart
  EXPECT_EQ(sReport.find("\r\nb  is written"), std::string::npos);
}
