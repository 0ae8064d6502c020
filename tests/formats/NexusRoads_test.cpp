// Binary characters (0 and 1) written as NEXUS by every road that writes
// NEXUS: each writes the same file, with the standard datatype and its
// symbols, never protein or DNA, whose readers refuse a 0. The file is
// tests/data/formats/nexus/binary3.nex, which Biopython reads back (see
// tests/data/formats/README.md).
#include "FmtTestDir.h"
#include "formats/BatchConv.h"
#include "formats/SeqUtilDepend.h"
#include "platform/Progress.h"
#include "platform/ScriptedUi.h"

#include <gtest/gtest.h>

#include <filesystem>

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
  EXPECT_NE(Expected().find(" format datatype=Standard symbols=\"01\" interleave missing=? gap=-;\n"),
            std::string::npos);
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
