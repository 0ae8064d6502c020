// The FASTA and PHYLIP writers against files that Biopython read back
// (tests/data/formats/README.md), and round trips through our own reader.
#include "formats/ReadSeq.h"
#include "formats/SeqUtilDepend.h"
#include "formats/WriteSeq.h"

#include "FmtTestDir.h"
#include "platform/Progress.h"
#include "platform/ScriptedUi.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using Strs = std::vector<std::string>;

const std::string kData = std::string(ORVAK_TEST_DATA) + "/formats/";

Strs Aligned() {
  Strs al = {"ACGTACGTAAGGCCTTACGT-ACGTACGTAAGGCCTTACGTACGTACGTAAGGCCTTACGTACGTACGTAA",
             "ACGTACGAAAGGCCTTACGTTACGTACGTAAGGCCTTACGTACGTACGTAAGGCCTTACGTACGTACGTAC",
             "ACGTACGTAAGGCCTAACGTTACGTACG--AGGCCTTACGTACGTACGTAAGGCCTTACGTACGTACGTAG",
             "ACGTACGTAAGGCCTTACGTTACGTACGTAAGGCCTTACGTACGTACGTAAGGCCTTACGTACGTACGNNN"};
  for (std::string &s : al) s.resize(70);
  return al;
}
const Strs kAlignedNames = {"Homo", "Pan_tro", "Gorilla_g", "Pongo"};
const Strs kMixed = {"ACGTNNACGT", "", "MKV-LLA*", std::string(130, 'G') + "CT"};
const Strs kMixedNames = {"seq1", "empty_one", "prot", "long.seq"};

// Tab-separated lines of what Biopython parsed.
std::vector<Strs> ReadTsv(const std::string &path) {
  std::vector<Strs> rows;
  std::istringstream in(FmtTest::ReadAll(path));
  std::string line;
  while (std::getline(in, line)) {
    Strs cells;
    std::size_t start = 0, tab;
    while ((tab = line.find('\t', start)) != std::string::npos) {
      cells.push_back(line.substr(start, tab - start));
      start = tab + 1;
    }
    cells.push_back(line.substr(start));
    rows.push_back(cells);
  }
  return rows;
}

TEST(FormatsOracle, FastaWriterBytesAndBiopythonRecords) {
  FmtTest::ScratchDir dir;
  ReadSeq::WriteFASTA(dir / "m.fas", kMixed, kMixedNames, 4);
  const std::string fixture = FmtTest::ReadAll(kData + "mixed4.fas");
  ASSERT_FALSE(fixture.empty());
  EXPECT_EQ(FmtTest::ReadAll(dir / "m.fas"), fixture);

  const std::vector<Strs> bio = ReadTsv(kData + "mixed4.fas.biopython.tsv");
  ASSERT_EQ(bio.size(), 4u);
  std::string text = fixture;
  Strs seqs, names;
  std::int32_t n = 0, len = 0;
  ReadSeq::ReadFASTAStr(text, seqs, names, n, len, true, false);
  ASSERT_EQ(n, 4);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(bio[i][0], kMixedNames[i]);
    EXPECT_EQ(bio[i][2], kMixed[i]);
    EXPECT_EQ(names[i], bio[i][0]);
    EXPECT_EQ(seqs[i], bio[i][2]);
  }
}

TEST(FormatsOracle, PhylipWriterBytesAndBiopythonRecords) {
  std::string text;
  ReadSeq::WritePHYLIP(text, Aligned(), kAlignedNames, 4, 70, 10, true);
  EXPECT_EQ(text, FmtTest::ReadAll(kData + "aligned4.phy"));

  const std::vector<Strs> bio = ReadTsv(kData + "aligned4.phy.biopython.tsv");
  ASSERT_EQ(bio.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(bio[i][0], kAlignedNames[i]);
    EXPECT_EQ(bio[i][1], Aligned()[i]);
  }
}

// Save and read again through the general doors, in both FASTA readers.
TEST(FormatsOracle, RoundTripThroughSaveAndRead) {
  FmtTest::ScratchDir dir;
  Ui::ScopedScriptedUi ui;
  bool bIsDNA = true;
  std::string sType = "NonProtein";
  ASSERT_TRUE(SeqUtilDepend::SaveSeqFile(dir / "rt.fas", 0, kMixed, kMixedNames, 4, bIsDNA, sType, nullptr, 132));

  Strs seqs, names;
  std::int32_t n = 0, len = 0;
  NullProgress progress;
  ASSERT_TRUE(SeqUtilDepend::ReadSeqFile(dir / "rt.fas", 0, seqs, names, n, len, progress));
  EXPECT_EQ(seqs, kMixed);
  EXPECT_EQ(names, kMixedNames);
  EXPECT_EQ(len, 10);

  for (std::int64_t chunk : {7, 64, 1 << 20}) {
    ReadSeq::ReadFASTAFileChunked(dir / "rt.fas", seqs, names, n, len, progress, chunk);
    EXPECT_EQ(seqs, kMixed) << chunk;
    EXPECT_EQ(names, kMixedNames) << chunk;
    EXPECT_EQ(len, 132);
  }
}

} // namespace
