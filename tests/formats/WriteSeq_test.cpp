#include "formats/WriteSeq.h"

#include "FmtTestDir.h"
#include "TestSupport.h"
#include "platform/ScriptedUi.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Strs = std::vector<std::string>;

std::string Lines(std::initializer_list<std::string> lines) {
  std::string s;
  for (const std::string &l : lines) s += l + "\n";
  return s;
}

std::string Sites(std::size_t n, std::size_t offset = 0) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += "ACGT"[(i + offset) % 4];
  return s;
}

TEST(WriteFASTA, HeaderWithLengthAndOneLinePerSequence) {
  FmtTest::ScratchDir dir;
  const std::string path = dir / "o.fas";
  ReadSeq::WriteFASTA(path, {"ACGT", "", "GG", "unused"}, {"S1", "empty", "x y", "unused"}, 3);
  EXPECT_EQ(FmtTest::ReadAll(path), Lines({">S1 4", "ACGT", ">empty 0", "", ">x y 2", "GG"}));

  ReadSeq::WriteFASTA(path, {}, {}, 0);
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(FmtTest::ReadAll(path), "");
}

TEST(WriteFASTA, EntryByEntryAboveTheLimitWithLinesOf32000) {
  FmtTest::ScratchDir dir;
  const std::string path = dir / "big.fas";
  const std::string s64000 = Sites(64000), s64001 = Sites(64001, 1);
  // T = names + sequences + 20 per entry.
  const std::int64_t T = 1 + 64000 + 1 + 64001 + 1 + 0 + 3 * 20;

  ReadSeq::WriteFASTAWithLimit(path, {s64000, s64001, ""}, {"a", "b", "c"}, 3, T - 1);
  EXPECT_EQ(FmtTest::ReadAll(path), Lines({">a 64000", s64000.substr(0, 32000), s64000.substr(32000), ">b 64001",
                                           s64001.substr(0, 32000), s64001.substr(32000, 32000),
                                           s64001.substr(64000), ">c 0", ""}));

  // A total of exactly the limit is still built in memory: one line each.
  ReadSeq::WriteFASTAWithLimit(path, {s64000, s64001, ""}, {"a", "b", "c"}, 3, T);
  EXPECT_EQ(FmtTest::ReadAll(path), Lines({">a 64000", s64000, ">b 64001", s64001, ">c 0", ""}));
}

TEST(WriteFASTA, UnwritablePathRaises) {
  FmtTest::ScratchDir dir;
  const std::string path = dir / "no/such/folder/x.fas";
  EXPECT_NE(TestSupport::ErrNum([&] { ReadSeq::WriteFASTA(path, {"A"}, {"a"}, 1); }), 0);
  EXPECT_NE(TestSupport::ErrNum([&] { ReadSeq::WriteFASTAWithLimit(path, {"A"}, {"a"}, 1, 0); }), 0);
  // Fewer elements than the count would be read past the arrays' ends.
  EXPECT_EQ(TestSupport::ErrNum([&] { ReadSeq::WriteFASTA(dir / "y.fas", {"A"}, {"a"}, 2); }), 9);
}

TEST(GetFASTAStr, UnitWordByDataKind) {
  std::string s = "ignored";
  ReadSeq::GetFASTAStr(s, {"ACGT", ""}, {"n1", "n2"}, 2, true);
  EXPECT_EQ(s, Lines({">n1 4 bases", "ACGT", ">n2 0 bases", ""}));
  ReadSeq::GetFASTAStr(s, {"MKV"}, {"p"}, 1, false);
  EXPECT_EQ(s, Lines({">p 3 AA", "MKV"}));
}

TEST(WritePAML, LinesOf80ByAlignmentLength) {
  const std::string a = Sites(100), b = Sites(100, 2);
  std::string s;
  ReadSeq::WritePAML(s, {a, b}, {"S1", "S2"}, 2, 100, true);
  EXPECT_EQ(s, Lines({"2  100", "", "S1", a.substr(0, 80), a.substr(80), "", "S2", b.substr(0, 80), b.substr(80)}));

  // A shorter sequence still gets ceil(L / 80) lines; L = 0 gives none.
  ReadSeq::WritePAML(s, {"AC", Sites(81)}, {"short", "long"}, 2, 81, true);
  EXPECT_EQ(s, Lines({"2  81", "", "short", "AC", "", "", "long", Sites(80), "A"}));
  ReadSeq::WritePAML(s, {"", ""}, {"a", "b"}, 2, 0, true);
  EXPECT_EQ(s, Lines({"2  0", "", "a", "", "b"}));
  ReadSeq::WritePAML(s, {}, {}, 0, 7, true);
  EXPECT_EQ(s, Lines({"0  7"}));
}

TEST(WritePHYLIP, InterleavedRowsOf60) {
  std::string s;
  const std::string a = Sites(70), b = Sites(70, 1);
  ReadSeq::WritePHYLIP(s, {a, b}, {"S1", "S2"}, 2, 70, 10, true);
  EXPECT_EQ(s, Lines({"2 70", "S1" + std::string(10, ' ') + a.substr(0, 60), "S2" + std::string(10, ' ') + b.substr(0, 60),
                      "", std::string(12, ' ') + a.substr(60), std::string(12, ' ') + b.substr(60)}));

  // L = 60: one line per sequence and no empty line.
  ReadSeq::WritePHYLIP(s, {Sites(60)}, {"abc"}, 1, 60, 10, true);
  EXPECT_EQ(s, Lines({"1 60", "abc" + std::string(9, ' ') + Sites(60)}));
  // L = 61: a row of 60, an empty line, a row of 1.
  ReadSeq::WritePHYLIP(s, {Sites(61)}, {"abc"}, 1, 61, 10, true);
  EXPECT_EQ(s, Lines({"1 61", "abc" + std::string(9, ' ') + Sites(60), "", std::string(12, ' ') + "A"}));
  // L = 120 ends with the empty line of its last full row.
  ReadSeq::WritePHYLIP(s, {Sites(120)}, {"abc"}, 1, 120, 10, true);
  EXPECT_EQ(s, Lines({"1 120", "abc" + std::string(9, ' ') + Sites(60), "", std::string(12, ' ') + Sites(60), ""}));
}

TEST(WritePHYLIP, NameFieldCutOrPaddedToTheWidth) {
  std::string s;
  ReadSeq::WritePHYLIP(s, {"ACGT", "ACGA"}, {"abcdefghijkl", "xyz"}, 2, 4, 10, true);
  EXPECT_EQ(s, Lines({"2 4", "abcdefghij  ACGT", "xyz" + std::string(9, ' ') + "ACGA"}));
  ReadSeq::WritePHYLIP(s, {"ACGT", "ACGA"}, {"abcdefghijk", "xyz"}, 2, 4, 11, true);
  EXPECT_EQ(s, Lines({"2 4", "abcdefghijk  ACGT", "xyz" + std::string(10, ' ') + "ACGA"}));
}

TEST(WritePHYLIP, ShortSequenceRaisesAndWritesNothing) {
  FmtTest::ScratchDir dir;
  std::string path = dir / "x.phy";
  EXPECT_EQ(TestSupport::ErrNum([&] { ReadSeq::WritePHYLIP(path, {"ACGT", "AC"}, {"a", "b"}, 2, 4, 10, false); }),
            5);
  EXPECT_FALSE(std::filesystem::exists(dir / "x.phy"));
}

TEST(WriteMEGA, TitleHeaderAndLinesOf60) {
  Ui::ScopedScriptedUi ui;
  ui->QueueInput(std::string("my data"));
  std::string s;
  const std::string a = Sites(300);
  const Strs seqs(5, a);
  const Strs names = {"a", "b", "c", "d", "e"};
  ReadSeq::WriteMEGA(s, seqs, names, 5, 300, true);
  std::string expected = Lines({"#mega", "!TITLE my data", "      Number of Sequences: 5. Sequence Length:300",
                                "      Output on " + ReadSeq::LongDateToday() + ";"});
  for (const std::string &n : names) {
    expected += Lines({"", "#" + n});
    for (int j = 0; j < 5; ++j) expected += Lines({a.substr(static_cast<std::size_t>(j) * 60, 60)});
  }
  EXPECT_EQ(s, expected);
  ASSERT_EQ(ui->inputPrompts.size(), 1u);
  EXPECT_EQ(ui->inputPrompts[0], "Enter a brief title (description)");
}

TEST(WriteMEGA, CancelGivesEmptyTitleAndShortSequencesGetEmptyLines) {
  Ui::ScopedScriptedUi ui; // no answer queued: the input box is cancelled
  FmtTest::ScratchDir dir;
  std::string path = dir / "o.meg";
  ReadSeq::WriteMEGA(path, {"ACGT"}, {"a"}, 1, 61, false);
  EXPECT_EQ(FmtTest::ReadAll(path),
            Lines({"#mega", "!TITLE ", "      Number of Sequences: 1. Sequence Length:61",
                   "      Output on " + ReadSeq::LongDateToday() + ";", "", "#a", "ACGT", ""}));
  EXPECT_EQ(path, dir / "o.meg"); // the path is not replaced by the text
}

TEST(WriteMEGA, LongDateInEnglish) {
  EXPECT_EQ(ReadSeq::FormatLongDate(2026, 12, 14), "Monday, December 14, 2026");
  EXPECT_EQ(ReadSeq::FormatLongDate(2024, 2, 29), "Thursday, February 29, 2024");
}

} // namespace
