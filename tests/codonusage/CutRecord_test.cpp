#include "codonusage/mCAI.h"
#include "codonusage/mCodonUsage.h"
#include "codonusage/mCutRecord.h"
#include "util/mORVAK.h"

#include "CodonTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace CodonTest;
namespace fs = std::filesystem;

namespace {

// A user's table: codon, letter, three unused columns... count in column 5.
std::string UserTable(int rows, int trailingBlankLines = 0) {
  std::string t;
  for (int i = 0; i < rows; ++i)
    t += mCodonUsage::CodonNames()[i % 64] + "\tK x y " + std::to_string(i + 1) + "\r\n";
  for (int i = 0; i < trailingBlankLines; ++i) t += "  \r\n";
  return t;
}

mCutRecord::CutRecord Rec(const std::string &name, std::int32_t base) {
  mCutRecord::CutRecord r;
  r.sSpName = name;
  r.sSpLongName = "Long " + name;
  for (int i = 0; i < 64; ++i) {
    r.sCodon[i] = mCodonUsage::CodonNames()[i];
    r.bytAA[i] = 'A';
    r.lCodFreq[i] = base + i;
  }
  return r;
}

} // namespace

TEST(CutRecord, RecordLayoutRoundTrips) {
  const auto r = Rec("Eecoli", 1000);
  const std::string b = mCutRecord::Serialize(r);
  ASSERT_EQ(b.size(), 613u);
  EXPECT_EQ(b.substr(0, 20), "Eecoli              ");
  EXPECT_EQ(b.substr(100, 6), "AAAAAC");
  EXPECT_EQ(b[292 + 64], '\0');
  EXPECT_EQ(static_cast<unsigned char>(b[357]), 1000 % 256); // little-endian
  mCutRecord::CutRecord back;
  ASSERT_TRUE(mCutRecord::Parse(b, back));
  EXPECT_EQ(back.lCodFreq[63], 1063);
  EXPECT_EQ(back.sSpLongName.substr(0, 11), "Long Eecoli");
  std::string bad = b;
  bad[292 + 64] = 'X';
  EXPECT_FALSE(mCutRecord::Parse(bad, back));
}

TEST(CutRecord, AddingAndChangingRecordsOfAReferenceFile) {
  TestSupport::ScratchDir dir;
  const std::string ref = dir / "EmbossCut.Bin";
  std::string bytes;
  for (int k = 0; k < 3; ++k) {
    if (k) bytes.resize(static_cast<std::size_t>(k) * 908, '\0');
    bytes += mCutRecord::Serialize(Rec("Sp" + std::to_string(k + 1), 10 * k));
  }
  dir.Write("EmbossCut.Bin", bytes);
  ASSERT_EQ(fs::file_size(ref), 2429u);
  std::vector<std::string> names;
  std::string sErr;
  ASSERT_TRUE(mCutRecord::GetSpName(ref, true, names, sErr)) << sErr;
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[1].substr(0, 8), "Long Sp2");
  EXPECT_EQ(names[1].size(), 80u); // names keep the blanks of their field

  // A user's table with three trailing blank lines is accepted and appended
  // in slot 4 (byte 2724); its long name is empty, so the short name shows.
  const std::string table = dir.Write("Homo_sapiens.cut", UserTable(64, 3));
  std::string sName;
  ASSERT_TRUE(mCutRecord::AddCutRecord(table, ref, 1, 2, 5, sName, sErr)) << sErr;
  EXPECT_EQ(sName, "Homo_sapiens");
  EXPECT_EQ(fs::file_size(ref), 2724u + 613u);
  ASSERT_TRUE(mCutRecord::GetSpName(ref, true, names, sErr));
  ASSERT_EQ(names.size(), 4u);
  EXPECT_EQ(names[3], "Homo_sapiens        ");
  mCutRecord::CutRecord r;
  ASSERT_TRUE(mCutRecord::GetCutRecord(4, ref, r, sErr));
  EXPECT_EQ(r.lCodFreq[0], 1);
  EXPECT_EQ(r.bytAA[5], 'K');

  const std::string table2 = dir.Write("Mus_musculus.cut", UserTable(64));
  ASSERT_TRUE(mCutRecord::ChangeCutRecord(table2, ref, 1, 2, 5, 2, sName, sErr)) << sErr;
  ASSERT_TRUE(mCutRecord::GetSpName(ref, false, names, sErr));
  EXPECT_EQ(names[1], "Mus_musculus        ");
  EXPECT_EQ(names.size(), 4u);
}

TEST(CutRecord, BadTablesAndFilesGiveClearMessages) {
  TestSupport::ScratchDir dir;
  const std::string ref = dir / "EmbossCut.Bin";
  dir.Write("EmbossCut.Bin", mCutRecord::Serialize(Rec("One", 0)));
  std::string sErr, sName;
  EXPECT_FALSE(mCutRecord::AddCutRecord(dir.Write("short.cut", UserTable(63)), ref, 1, 2, 5, sName, sErr));
  EXPECT_EQ(sErr, "The input file should have 64 rows for 64 codons.");
  EXPECT_FALSE(mCutRecord::AddCutRecord(dir.Write("word.cut", UserTable(64)), ref, 1, 2, 6, sName, sErr));
  EXPECT_NE(sErr.find("has no column 6"), std::string::npos) << sErr;
  EXPECT_EQ(fs::file_size(ref), 613u); // nothing written

  // A missing reference file is a message and is not created by reading.
  std::vector<std::string> names;
  const std::string missing = dir / "BacteriaTRNA.BIN";
  EXPECT_FALSE(mCutRecord::GetSpName(missing, false, names, sErr));
  EXPECT_NE(sErr.find("cannot be found"), std::string::npos);
  EXPECT_FALSE(fs::exists(missing));
  // A damaged file, an empty one, and an entry beyond the last record.
  dir.Write("Damaged.Bin", std::string(613, 'x'));
  EXPECT_FALSE(mCutRecord::GetSpName(dir / "Damaged.Bin", false, names, sErr));
  EXPECT_NE(sErr.find("is damaged at record 1"), std::string::npos);
  dir.Write("Empty.Bin", "");
  EXPECT_FALSE(mCutRecord::GetSpName(dir / "Empty.Bin", false, names, sErr));
  EXPECT_NE(sErr.find("holds no species table"), std::string::npos);
  mCutRecord::CutRecord r;
  EXPECT_FALSE(mCutRecord::GetCutRecord(40, ref, r, sErr));
  EXPECT_EQ(sErr, "The reference codon-usage file " + ref + " has 1 species tables; table 40 is not there.");
}

TEST(CutRecord, TRNATablesSortByLetterAndKnowMycoplasmas) {
  TestSupport::ScratchDir dir;
  UseCode(1);
  // 61 sense codons with three-letter names and gene counts.
  std::string t;
  int n = 0;
  for (int i = 0; i < 64; ++i) {
    const char a = tGenCode.AA[i];
    if (a == '*') continue;
    t += mCodonUsage::CodonNames()[i] + " " + tGenCode.sAA3[i] + " " + std::to_string(++n % 3) + "\n";
  }
  struct Case {
    std::string file;
    std::string shortName;
    char uga;
  } cases[] = {{"Mycoplasma genitalium.txt", "Mycoplasma_genitaliu", 'W'}, {"Bacillus subtilis.txt", "Bacillus_subtilis", '*'}};
  for (const auto &c : cases) {
    mCutRecord::CutRecord r;
    std::string sErr;
    ASSERT_TRUE(mCutRecord::ReadTRNATableFile(dir.Write(c.file, t), 1, 2, 3, r, false, "", false, sErr)) << sErr;
    EXPECT_EQ(r.sSpName.substr(0, c.shortName.size()), c.shortName);
    EXPECT_EQ(r.bytAA[0], '*'); // stop rows first
    int iUGA = -1;
    for (int i = 0; i < 64; ++i)
      if (r.sCodon[i] == "UGA") iUGA = i;
    ASSERT_GE(iUGA, 0);
    EXPECT_EQ(r.bytAA[iUGA], c.uga) << c.file;
    EXPECT_EQ(r.lCodFreq[iUGA], 0);
    for (int i = 1; i < 64; ++i) EXPECT_LE(r.bytAA[i - 1], r.bytAA[i]);
  }
}

TEST(CutRecord, EmbossCompilerReadsIndexAndTables) {
  TestSupport::ScratchDir dir;
  const std::string cut = TestSupport::ReadAll(Fixture("Eecoli.cut"));
  dir.Write("Eecoli.cut", cut);
  dir.Write("Ezz.cut", cut);
  dir.Write("Cut.index", "#EMBOSS codon usage tables\n# File name      Species\n\nEecoli.cut       Escherichia coli K12\n");
  std::string sErr;
  ASSERT_TRUE(mCutRecord::EmbossCutFile2BIN(dir.str(), {"Ezz.cut", "Eecoli.cut"}, 1, 2, 5, dir / "out.Bin", sErr))
      << sErr;
  std::vector<std::string> names;
  ASSERT_TRUE(mCutRecord::GetSpName(dir / "out.Bin", true, names, sErr));
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0].substr(0, 20), "Escherichia coli K12");
  EXPECT_EQ(names[1].substr(0, 20), "Escherichia coli K12"); // from the file's own #Species line
  mCutRecord::CutRecord r;
  ASSERT_TRUE(mCutRecord::GetCutRecord(1, dir / "out.Bin", r, sErr));
  EXPECT_EQ(r.sCodon[0], "GCA");
  EXPECT_EQ(r.bytAA[0], 'A');
  EXPECT_EQ(r.lCodFreq[0], 32456);
}

// The shipped reference file is read as the dialog reads it and gives the
// E. coli weights of its table.
TEST(CutRecord, ShippedEmbossTablesGiveWeights) {
  const std::string ref = std::string(ORVAK_TEST_DATA) + "/../../data/codonusage/EmbossCut.Bin";
  std::vector<std::string> names;
  std::string sErr;
  ASSERT_TRUE(mCutRecord::GetSpName(ref, false, names, sErr)) << sErr;
  ASSERT_GE(names.size(), 40u);
  int k = -1;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == "Eecoli              ") k = static_cast<int>(i);
  ASSERT_GE(k, 0);
  mCutRecord::CutRecord r;
  ASSERT_TRUE(mCutRecord::GetCutRecord(k + 1, ref, r, sErr));
  std::vector<double> w, w2;
  mCAI::GetRefWeights({r.sCodon.begin(), r.sCodon.end()}, {r.lCodFreq.begin(), r.lCodFreq.end()},
                      {r.bytAA.begin(), r.bytAA.end()}, w, w2);
  // Ala: GCG is the most used (53773), GCA 32456: w = 32457 / 53774.
  EXPECT_NEAR(w[36], 32457.0 / 53774.0, 1e-12); // GCA, index 36
  EXPECT_DOUBLE_EQ(w[38], 1.0);                 // GCG
}

// A full disk (files may not grow past a limit, in a child process) never
// leaves part of a reference file: the first change copies the shipped
// table whole or not at all, a record is added or replaced whole or not at
// all, and a compiled file appears whole or not at all; each failure is
// reported, and success only once the data is on disk.
TEST(CutRecord, AFullDiskLeavesEveryReferenceFileWholeAndSaysSo) {
  TestSupport::ScopedSettings settings;
  TestSupport::ScratchDir dir;
  const std::string program = std::string(ORVAK_TEST_DATA) + "/../..";
  const std::string shipped = program + "/data/codonusage/EmbossCut.Bin";
  const auto shippedSize = fs::file_size(shipped);
  const std::string folder = mORVAK::SettingsFolder() + "/codonusage";
  const std::string userCopy = folder + "/EmbossCut.Bin";
  const std::string table = dir.Write("Homo_sapiens.cut", UserTable(64));
  auto addRecord = [&] {
    std::string sErr, sName;
    const std::string sFile = mCutRecord::WritableRefFile(program, "EmbossCut.Bin", sErr);
    if (sFile.empty()) return "no copy: " + sErr;
    if (!mCutRecord::AddCutRecord(table, sFile, 1, 2, 5, sName, sErr)) return "not added: " + sErr;
    return std::string("added");
  };
  // The copy of the shipped table does not fit.
  std::string sOut = TestSupport::WithFileSizeLimit(shippedSize / 2, addRecord);
  EXPECT_EQ(sOut.rfind("no copy: Your own copy of the reference codon-usage file " + userCopy + " cannot be made", 0),
            0u)
      << sOut;
  EXPECT_TRUE(TestSupport::FolderEntries(folder).empty()) << "a part of the copy is left";
  EXPECT_EQ(mCutRecord::RefFilePath(program, "EmbossCut.Bin"), shipped);

  // The copy fits, the added record does not: the copy stays whole and as
  // shipped, and the failure is reported.
  sOut = TestSupport::WithFileSizeLimit(shippedSize + 100, addRecord);
  EXPECT_EQ(sOut.rfind("not added: The reference codon-usage file " + userCopy + " cannot be written", 0), 0u) << sOut;
  EXPECT_EQ(TestSupport::FolderEntries(folder), std::vector<std::string>{"EmbossCut.Bin"});
  EXPECT_EQ(TestSupport::ReadAll(userCopy), TestSupport::ReadAll(shipped));
  std::vector<std::string> names;
  std::string sErr;
  ASSERT_TRUE(mCutRecord::GetSpName(userCopy, false, names, sErr)) << sErr;
  const std::size_t numShipped = names.size();

  // Replacing a record on a full disk leaves the file as it was.
  sOut = TestSupport::WithFileSizeLimit(shippedSize - 1000, [&] {
    std::string e, n;
    return mCutRecord::ChangeCutRecord(table, userCopy, 1, 2, 5, 2, n, e) ? std::string("changed") : e;
  });
  EXPECT_NE(sOut.find("cannot be written"), std::string::npos) << sOut;
  EXPECT_EQ(TestSupport::ReadAll(userCopy), TestSupport::ReadAll(shipped));
  EXPECT_EQ(TestSupport::FolderEntries(folder), std::vector<std::string>{"EmbossCut.Bin"});

  // With room, the record is added and read back.
  EXPECT_EQ(addRecord(), "added");
  ASSERT_TRUE(mCutRecord::GetSpName(userCopy, false, names, sErr)) << sErr;
  EXPECT_EQ(names.size(), numShipped + 1);
  EXPECT_EQ(names.back(), "Homo_sapiens        ");

  // A copy cut short (as a copy made on a full disk used to be) is
  // reported as damaged, not read as a shorter table.
  const std::string cut = dir.Write("Cut.Bin", TestSupport::ReadAll(shipped).substr(0, 171 * 908 + 500));
  EXPECT_FALSE(mCutRecord::GetSpName(cut, false, names, sErr));
  EXPECT_NE(sErr.find("is damaged (it ends inside a record)"), std::string::npos) << sErr;
  mCutRecord::CutRecord r;
  EXPECT_FALSE(mCutRecord::GetCutRecord(1, cut, r, sErr));
  std::string sName;
  EXPECT_FALSE(mCutRecord::AddCutRecord(table, cut, 1, 2, 5, sName, sErr));
  EXPECT_NE(sErr.find("is damaged"), std::string::npos) << sErr;

  // A compiled file that does not fit is not left half written.
  const std::string eco = TestSupport::ReadAll(Fixture("Eecoli.cut"));
  dir.Write("Eecoli.cut", eco);
  dir.Write("Cut.index", "#EMBOSS codon usage tables\n\nEecoli.cut       Escherichia coli K12\n");
  sOut = TestSupport::WithFileSizeLimit(300, [&] {
    std::string e;
    return mCutRecord::EmbossCutFile2BIN(dir.str(), {"Eecoli.cut"}, 1, 2, 5, dir / "out.Bin", e) ? "compiled" : e;
  });
  EXPECT_NE(sOut.find("out.Bin cannot be written"), std::string::npos) << sOut;
  EXPECT_FALSE(fs::exists(dir / "out.Bin"));
}
