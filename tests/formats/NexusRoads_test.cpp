// Binary characters (0 and 1) written as NEXUS by every road that writes
// NEXUS: each writes the same file, with the standard datatype and its
// symbols, never protein or DNA, whose readers refuse a 0, one row per
// taxon without blanks. The file is tests/data/formats/nexus/binary3.nex;
// it and two longer ones are read back by Biopython and ape (see
// tests/data/formats/README.md).
#include "FmtTestDir.h"
#include "formats/BatchConv.h"
#include "formats/SeqUtilDepend.h"
#include "platform/Progress.h"
#include "platform/ScriptedUi.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

using FmtTest::ReadAll;
using FmtTest::ScratchDir;
using Strs = std::vector<std::string>;

const Strs kBin = {"0110?01", "01-0101", "1110100"};
const Strs kNames = {"a", "bb", "c"};

std::string Expected() { return ReadAll(std::string(ORVAK_TEST_DATA) + "/formats/nexus/binary3.nex"); }

// Two data sets of the binary characters, typed as the open command types
// them (kind 3); bIsDNA as a question or a file left it.
SeqMultData BinarySets(bool bIsDNA) {
  SeqMultData t;
  t.NumSet = 2;
  t.lNumSeq = 3;
  t.sSeqName = kNames;
  t.vSeqSet = {kBin, kBin};
  t.lSeqLen = {7, 7};
  t.bAligned = true;
  t.bIsDNA = bIsDNA;
  t.Nuc0AA1Cod2 = 3;
  return t;
}

TEST(NexusRoads, FixtureDeclaresStandardData) {
  EXPECT_NE(Expected().find(" format datatype=Standard symbols=\"01\" missing=? gap=-;\n"), std::string::npos);
}

// 130 characters per taxon (more than one row of an interleaved layout),
// with a missing state and a gap; the same as R and Y.
Strs Long(const std::string &states) {
  Strs r;
  for (int i = 0; i < 3; ++i) {
    std::string s;
    for (int j = 0; j < 130; ++j) s += states[static_cast<std::size_t>((j * j + 3 * i + j / 7) % 2)];
    s[static_cast<std::size_t>(5 + i)] = '?';
    s[static_cast<std::size_t>(60 + 2 * i)] = '-';
    r.push_back(s);
  }
  return r;
}

// name -> characters, of a tab-separated file of name and characters
// (after the datatype line Biopython's files begin with).
std::map<std::string, std::string> Parsed(const std::string &sPath) {
  std::map<std::string, std::string> m;
  std::istringstream in(ReadAll(sPath));
  std::string line;
  while (std::getline(in, line)) {
    const auto tab = line.find('\t');
    if (tab == std::string::npos || line.rfind("datatype\t", 0) == 0) continue;
    m[line.substr(0, tab)] = line.substr(tab + 1);
  }
  return m;
}

// Our binary NEXUS files as Biopython 1.80 (Bio.Nexus) and ape 5.7
// (read.nexus.data, which gives the states in small letters) read them:
// the bytes File | Save writes are the fixtures they read, and what they
// read is what was written.
TEST(NexusRoads, BiopythonAndApeReadTheBinaryFiles) {
  const std::string dir = std::string(ORVAK_TEST_DATA) + "/formats/nexus/";
  const struct {
    const char *file;
    Strs seqs;
  } cases[] = {{"binary3.nex", kBin}, {"binary130.nex", Long("01")}, {"binary130ry.nex", Long("RY")}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.file);
    ScratchDir d;
    Ui::ScopedScriptedUi ui;
    bool bIsDNA = false;
    std::string sType = "Binary";
    ASSERT_TRUE(SeqUtilDepend::SaveSeqFile(d / "b.nex", 3, c.seqs, kNames, 3, bIsDNA, sType, nullptr, 
                                           static_cast<std::int32_t>(c.seqs[0].size())));
    const std::string sWritten = ReadAll(d / "b.nex");
    if (std::getenv("ORVAK_WRITE_FIXTURE")) std::ofstream(dir + c.file, std::ios::binary) << sWritten;
    EXPECT_EQ(sWritten, ReadAll(dir + c.file));
    std::map<std::string, std::string> want;
    for (std::size_t i = 0; i < kNames.size(); ++i) want[kNames[i]] = c.seqs[i];
    EXPECT_EQ(Parsed(dir + c.file + ".biopython.tsv"), want);
    std::map<std::string, std::string> ape = Parsed(dir + c.file + ".ape.tsv");
    for (auto &[name, chars] : ape)
      for (char &ch : chars) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(ape, want);
  }
}

// Save or Convert, Save a Subset and the FTP upload write the buffer.
TEST(NexusRoads, SaveOfABinaryBuffer) {
  ScratchDir d;
  Ui::ScopedScriptedUi ui;
  bool bIsDNA = false;
  std::string sType = "Binary";
  ASSERT_TRUE(SeqUtilDepend::SaveSeqFile(d / "b.nex", 3, kBin, kNames, 3, bIsDNA, sType, nullptr, 7));
  EXPECT_EQ(ReadAll(d / "b.nex"), Expected());
}

// File | File/text utilities converts files whose type the user names
// (nucleotides, RNA or amino acids): 0/1 files are binary whatever was
// named.
TEST(NexusRoads, ConversionOfFiles) {
  for (int iOpt : {0, 1, 2}) {
    SCOPED_TRACE(iOpt);
    ScratchDir d;
    Ui::ScopedScriptedUi ui;
    std::string sFasta;
    for (std::size_t i = 0; i < kBin.size(); ++i) sFasta += ">" + kNames[i] + "\n" + kBin[i] + "\n";
    const std::string sIn = d.Write("b.fas", sFasta);
    bool bIsDNA = true;
    std::string sType, sOut = d.str(), sFail, sSuffix = "_x";
    mBatch::SeqTypeFlags(iOpt, bIsDNA, sType);
    std::int32_t w = 10;
    NullProgress pr;
    ASSERT_TRUE(mBatch::BatchConvertFiles({sIn}, 1, 0, 3, sOut, sFail, sSuffix, bIsDNA, sType, w, pr)) << sFail;
    EXPECT_EQ(ReadAll(d / "b_x.nex"), Expected());
  }
}

// The jobs over many files (alignment, refinement, manipulation of files)
// know only whether the files hold amino acids.
TEST(NexusRoads, JobsOverManyFiles) {
  for (bool bIsAA : {false, true}) {
    ScratchDir d;
    SeqUtilDepend::WriteJobFile(d / "j.nex", 3, kBin, kNames, 3, 7, false, bIsAA);
    EXPECT_EQ(ReadAll(d / "j.nex"), Expected()) << bIsAA;
  }
}

// The conversion of data sets: one file per set (through the save of a
// buffer), all sets in one file, and sets in groups of files.
TEST(NexusRoads, ExportOfDataSets) {
  for (bool bIsDNA : {false, true})
    for (std::int32_t M : {2, 1}) {
      SCOPED_TRACE(std::to_string(M) + (bIsDNA ? " bIsDNA" : ""));
      ScratchDir d;
      Ui::ScopedScriptedUi ui;
      SeqMultData t = BinarySets(bIsDNA);
      std::string sReport;
      mBatch::ExportMultSet(t, 3, M, d / "sets.nex", sReport, nullptr);
      if (M == 1) {
        EXPECT_EQ(ReadAll(d / "sets.nex"), Expected() + "\n" + Expected());
      } else {
        EXPECT_EQ(ReadAll(d / "sets_1.paup"), Expected());
        EXPECT_EQ(ReadAll(d / "sets_2.paup"), Expected());
      }
    }
  // Groups: four sets into two files.
  ScratchDir d;
  Ui::ScopedScriptedUi ui;
  SeqMultData t = BinarySets(false);
  t.NumSet = 4;
  t.vSeqSet = {kBin, kBin, kBin, kBin};
  t.lSeqLen = {7, 7, 7, 7};
  std::string sReport;
  mBatch::ExportMultSet(t, 3, 2, d / "g.nex", sReport, nullptr);
  for (const char *f : {"g_1.paup", "g_2.paup"}) EXPECT_EQ(ReadAll(d / f), Expected() + "\n" + Expected()) << f;
}

// Data sets typed binary by the user (kind 3) are binary characters
// whatever their states and whatever bIsDNA the file's letters left: each
// set is written as a buffer typed "Binary" is saved, here with the states
// R and Y.
TEST(NexusRoads, ExportOfSetsTypedBinary) {
  const Strs kRY = {"RYYR", "RR-Y", "YYRR"};
  ScratchDir d;
  Ui::ScopedScriptedUi ui;
  bool bIsDNA = false;
  std::string sType = "Binary";
  ASSERT_TRUE(SeqUtilDepend::SaveSeqFile(d / "buffer.nex", 3, kRY, kNames, 3, bIsDNA, sType, nullptr, 4));
  const std::string sBuffer = ReadAll(d / "buffer.nex");
  ASSERT_NE(sBuffer.find(" format datatype=Standard symbols=\"RY\" "), std::string::npos) << sBuffer;
  for (std::int32_t M : {2, 1}) {
    SeqMultData t = BinarySets(true);
    t.vSeqSet = {kRY, kRY};
    t.lSeqLen = {4, 4};
    std::string sReport;
    mBatch::ExportMultSet(t, 3, M, d / "ry.nex", sReport, nullptr);
    EXPECT_EQ(ReadAll(d / (M == 1 ? "ry.nex" : "ry_2.paup")), M == 1 ? sBuffer + "\n" + sBuffer : sBuffer) << M;
  }
}

} // namespace
