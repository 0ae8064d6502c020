// Strand and site utilities, text layouts and the buffer display.
#include "seqdata/SeqUtil.h"

#include "TestSupport.h"
#include "platform/Progress.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "util/mORVAK.h"

#include <gtest/gtest.h>

#include <cstdlib>

using SeqUtil::ByteSeq;
using Strings = std::vector<std::string>;

namespace {

ByteSeq B(const std::string &s) { return ByteSeq(s.begin(), s.end()); }
std::string S(const ByteSeq &b) { return std::string(b.begin(), b.end()); }
std::vector<ByteSeq> Bs(const Strings &v) {
  std::vector<ByteSeq> out;
  for (const auto &s : v) out.push_back(B(s));
  return out;
}
Strings Ss(const std::vector<ByteSeq> &v) {
  Strings out;
  for (const auto &b : v) out.push_back(S(b));
  return out;
}

// ---- Strand and site utilities ------------------------------------------

TEST(SeqUtilSites, ReverseComplement) {
  const struct {
    const char *in, *out;
  } cases[] = {
      {"acgtn-", "-NACGU"}, // lower-case mode: n is its own complement, upper case like the rest; the gap mirrored
      {"ACGTRY", "RYACGU"}, // ambiguity codes complemented
      {"RYKMBVDHSWN", "NWSDHBVKMRY"},
      {"rykmbvdhswn", "NWSDHBVKMRY"},
      {"Acgt", "tgcU"},     // upper-case mode leaves lower-case letters alone
      {"aCGT", "TGCU"},     // lower-case mode leaves upper-case letters alone
      {"GGU", "ACC"},
      {"GGUa", "aACC"}, // odd and even lengths
      {"a", "U"},
      {"", ""},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(SeqUtil::GetRevComp(c.in), c.out) << c.in;
    EXPECT_EQ(S(SeqUtil::GetRevCompBytes(B(c.in))), c.out) << c.in;
    std::string s = c.in;
    SeqUtil::RevCompInPlace(s);
    EXPECT_EQ(s, c.out) << c.in;
  }
}

TEST(SeqUtilSites, ConservationLine) {
  const Strings seqs{"AC-a?", "AT-A?", "AC-a?"};
  EXPECT_EQ(SeqUtil::GetConservedMark(seqs, 5, 3), "* * *");
  EXPECT_EQ(S(SeqUtil::GetConservedMarkBytes(seqs, 5, 3)), "* * *");
  EXPECT_EQ(SeqUtil::GetConservedMark(seqs, 5, 1), "");
  EXPECT_TRUE(SeqUtil::GetConservedMarkBytes(seqs, 5, 1).empty());
  // Shorter than L: a caller error reported as a subscript error.
  EXPECT_EQ(TestSupport::ErrNum([&] { SeqUtil::GetConservedMark({"ACG", "AC"}, 3, 2); }), 9);
}

TEST(SeqUtilSites, ColumnFilters) {
  enum Op { Poly, Mono, Gapped, AmbigStrict, AmbigLenient, AmbigUnalignedStrict, SharedGap };
  const struct {
    Op op;
    Strings in;
    Strings out;
    std::int32_t L;
  } cases[] = {
      {Poly, {"AAC", "ATC", "AAC"}, {"A", "T", "A"}, 1},
      {Mono, {"AAC", "ATC", "AAC"}, {"AC", "AC", "AC"}, 2},
      {Poly, {"AC", "AC"}, {"", ""}, 0},
      {Gapped, {"A-C?N", "AGCTT"}, {"AC?N", "ACTT"}, 4},
      {Gapped, {"-", "-"}, {"", ""}, 0},
      {AmbigStrict, {"ACGU", "ACNU"}, {"ACU", "ACU"}, 3},
      {AmbigStrict, {"ACGT", "ACGa"}, {"ACG", "ACG"}, 3},
      {AmbigLenient, {"A-GU", "ACGU"}, {"AGU", "AGU"}, 3},
      {AmbigLenient, {"ATRn?", "ACGUC"}, {"ATRn", "ACGU"}, 4},
      {AmbigUnalignedStrict, {"ANCGT", "AC"}, {"ACG", "AC"}, 3},
      {AmbigUnalignedStrict, {"NN", "??"}, {"", ""}, 0},
      {SharedGap, {"A--C", "A-GC"}, {"A-C", "AGC"}, 3},
  };
  for (const auto &c : cases) {
    auto seqs = Bs(c.in);
    const std::int32_t n = static_cast<std::int32_t>(seqs.size());
    std::int32_t L = static_cast<std::int32_t>(c.in[0].size());
    switch (c.op) {
    case Poly: SeqUtil::KeepPolymorphicSites(seqs, n, L); break;
    case Mono: SeqUtil::KeepMonomorphicSites(seqs, n, L); break;
    case Gapped: SeqUtil::DeleteGappedSites(seqs, L, n); break;
    case AmbigStrict: SeqUtil::DeleteAmbigSites(seqs, L, n, true, true); break;
    case AmbigLenient: SeqUtil::DeleteAmbigSites(seqs, L, n, true, false); break;
    case AmbigUnalignedStrict: SeqUtil::DeleteAmbigSites(seqs, L, n, false, true); break;
    case SharedGap: EXPECT_TRUE(SeqUtil::DeleteSharedGapSites(seqs, L, n)); break;
    }
    EXPECT_EQ(Ss(seqs), c.out) << "case " << c.op << " " << c.in[0];
    EXPECT_EQ(L, c.L) << "case " << c.op << " " << c.in[0];
  }
}

TEST(SeqUtilSites, PolymorphicFiltersNeedTwoSequences) {
  Ui::ScopedScriptedUi ui;
  auto seqs = Bs({"ACG"});
  std::int32_t L = 3;
  SeqUtil::KeepPolymorphicSites(seqs, 1, L);
  SeqUtil::KeepMonomorphicSites(seqs, 1, L);
  EXPECT_EQ(S(seqs[0]), "ACG");
  EXPECT_EQ(L, 3);
  ASSERT_EQ(ui->messages.size(), 2u);
  EXPECT_EQ(ui->messages[0].sPrompt, "At least two sequences are needed to show any polymorphic sites.");
  EXPECT_EQ(ui->messages[1].sPrompt, "At least two sequences are needed to show any monomorphic sites.");
  EXPECT_EQ(ui->messages[0].iFlags, Ui::vbInformation);
}

TEST(SeqUtilSites, ColumnFilterOnShortSequenceRaisesAndChangesNothing) {
  auto seqs = Bs({"A-GU", "AC"});
  std::int32_t L = 4;
  EXPECT_EQ(TestSupport::ErrNum([&] { SeqUtil::DeleteGappedSites(seqs, L, 2); }), 9);
  EXPECT_EQ(Ss(seqs), (Strings{"A-GU", "AC"}));
  EXPECT_EQ(L, 4);
}

TEST(SeqUtilSites, SegmentDeletion) {
  Strings seqs{"ABCDEF", "ABCD"};
  std::int32_t L = 6;
  SeqUtil::DeleteSitesFrom(4, seqs, L, 2);
  EXPECT_EQ(seqs, (Strings{"ABC", "ABC"}));
  EXPECT_EQ(L, 3);

  seqs = {"ABCDE", "VWXYZ"};
  L = 5;
  SeqUtil::DeleteSegment(2, 3, seqs, 2, L);
  EXPECT_EQ(seqs, (Strings{"ADE", "VYZ"}));
  EXPECT_EQ(L, 3);

  // Unaligned data: a shorter sequence loses only the sites it has, and is
  // never lengthened.
  seqs = {"ABCDEFGHIJ", "ABCD", "A"};
  L = 10;
  SeqUtil::DeleteSegment(2, 3, seqs, 3, L);
  EXPECT_EQ(seqs, (Strings{"ADEFGHIJ", "AD", "A"}));
  EXPECT_EQ(L, 8);

  EXPECT_EQ(TestSupport::ErrNum([&] { SeqUtil::DeleteSegment(3, 2, seqs, 3, L); }), 5);
  EXPECT_EQ(TestSupport::ErrNum([&] { SeqUtil::DeleteSitesFrom(0, seqs, L, 3); }), 5);
}

TEST(SeqUtilSites, TestsAndDotExpansion) {
  EXPECT_TRUE(SeqUtil::IsTransition('U', 'C'));
  EXPECT_TRUE(SeqUtil::IsTransition('A', 'G'));
  EXPECT_FALSE(SeqUtil::IsTransition('A', 'C'));
  EXPECT_FALSE(SeqUtil::IsTransition('T', 'C'));

  EXPECT_TRUE(SeqUtil::IsEqualLength({"AC", "GU", "AA"}, 3));
  EXPECT_FALSE(SeqUtil::IsEqualLength({"AC", "GU", "A"}, 3));
  EXPECT_TRUE(SeqUtil::IsEqualLength({"AC", "GU", "A"}, 2));
  EXPECT_TRUE(SeqUtil::IsEqualLength({"AC"}, 1));

  Strings seqs{"ACG.", ".C.A", "...."};
  SeqUtil::ExpandDots(seqs, 3, 4);
  EXPECT_EQ(seqs, (Strings{"ACG.", "ACGA", "ACG."}));
  auto bytes = Bs({"ACGU", ".C.A", ".."});
  SeqUtil::ExpandDotsBytes(bytes, 3, 4);
  EXPECT_EQ(Ss(bytes), (Strings{"ACGU", "ACGA", "AC"}));
}

// ---- Text layouts -------------------------------------------------------

TEST(SeqUtilLayout, Rulers) {
  EXPECT_EQ(SeqUtil::MakeNumberRuler(20), "        10          ");
  EXPECT_EQ(SeqUtil::MakeTickRuler(20), "----|----|----|----|");
  EXPECT_EQ(SeqUtil::MakeNumberRuler(25), "        10        20     ");
  EXPECT_EQ(SeqUtil::MakeTickRuler(25), "----|----|----|----|----|");
  EXPECT_EQ(SeqUtil::MakeNumberRuler(21), "        10        20 ");
  const std::string r = SeqUtil::MakeNumberRuler(1005);
  EXPECT_EQ(r.substr(996, 4), "1000"); // last digit in column 1000
  EXPECT_EQ(r.substr(987, 3), "990");
  EXPECT_EQ(SeqUtil::MakeSiteRuler(0, 10), " " + std::string(10, ' ') + "\r\n ----|----|\r\n");
  EXPECT_EQ(SeqUtil::MakeSiteRuler(2, 5), "        \r\n   ----|\r\n");
}

TEST(SeqUtilLayout, SeqBlocks) {
  const std::string s = "ABCDEFGHIJKLMNOPQRSTUVWXY";
  EXPECT_EQ(SeqUtil::FormatSeqBlocks(s, 2, 25, 10, 2), "  ABCDEFGHIJ KLMNOPQRST \r\n  UVWXY");
  EXPECT_EQ(SeqUtil::FormatSeqBlocks(s, 2, 20, 10, 2), "  ABCDEFGHIJ KLMNOPQRST \r\n");
  EXPECT_EQ(SeqUtil::FormatSeqBlocks(s, 0, 25, 3, 4), "ABC DEF GHI JKL \r\nMNO PQR STU VWX \r\nY");
  EXPECT_EQ(SeqUtil::FormatSeqBlocks("ABCD", 1, 4, 2, 3), " AB CD ");
  EXPECT_EQ(TestSupport::ErrNum([&] { SeqUtil::FormatSeqBlocks(s, 0, 25, 0, 2); }), 5);
}

TEST(SeqUtilLayout, InterleavedWithNames) {
  const Strings seqs{"ABCDEF", "GHIJKL"};
  EXPECT_EQ(SeqUtil::FormatInterleaved(seqs, {"a", "bbb"}, false, 6, 2, 4, 2, 2),
            "   a AB CD \r\n"
            " bbb GH IJ \r\n"
            "\r\n"
            "   a EF \r\n"
            " bbb KL ");
  EXPECT_EQ(SeqUtil::FormatInterleaved(seqs, {"a", "bbb"}, true, 5, 2, 4, 2, 2),
            "a    AB CD \r\n"
            "bbb  GH IJ \r\n"
            "\r\n"
            "a    E\r\n"
            "bbb  K");
  EXPECT_EQ(SeqUtil::FormatInterleaved(seqs, {"abcdef", "b"}, true, 4, 2, 4, 2, 2),
            "abcd AB CD \r\n"
            "b    GH IJ \r\n"
            "\r\n");
  EXPECT_EQ(SeqUtil::FormatInterleaved(seqs, {"a", "b"}, true, 0, 2, 4, 2, 2), "");
}

TEST(SeqUtilLayout, InterleavedFromByteMatrix) {
  const ByteSeq m = B("ABCDEFGHIJ"); // two rows of 5
  const Strings names{"s1", "longname"};
  EXPECT_EQ(SeqUtil::FormatInterleavedBytes(m, names, 5, 2, 3, 2),
            "s1   AB\r\n"
            "lon  FG\r\n"
            "\r\n"
            "     CD\r\n"
            "     HI\r\n"
            "\r\n"
            "     E\r\n"
            "     J\r\n");
  const ByteSeq m4 = B("ABCDEFGH"); // two rows of 4: ends with the blank line
  EXPECT_EQ(SeqUtil::FormatInterleavedBytes(m4, names, 4, 2, 3, 2),
            "s1   AB\r\n"
            "lon  EF\r\n"
            "\r\n"
            "     CD\r\n"
            "     GH\r\n"
            "\r\n");
  EXPECT_EQ(SeqUtil::FormatInterleavedBytes(m4, names, 4, 2, 3, 60), "s1   ABCD\r\nlon  EFGH\r\n");
  EXPECT_EQ(TestSupport::ErrNum([&] { SeqUtil::FormatInterleavedBytes(m4, names, 5, 2, 3, 2); }), 9);
}

TEST(SeqUtilLayout, AlignedAndUnalignedViews) {
  NullProgress progress;
  EXPECT_EQ(SeqUtil::FormatAlignedView({"ACGU"}, {"only"}, 4, 1, 4, progress),
            "         \r\n"
            "     ----\r\n"
            "only ACGU\r\n");
  EXPECT_EQ(SeqUtil::FormatAlignedView({"ACGU", "ACGU"}, {"a", "b"}, 4, 2, 1, progress),
            "      \r\n"
            "  ----\r\n"
            "a ACGU\r\n"
            "b ACGU\r\n"
            "  ****\r\n");
  EXPECT_EQ(progress.lMax, 2);
  EXPECT_EQ(progress.lValue, 1);

  std::int32_t L = 0;
  EXPECT_EQ(SeqUtil::FormatUnalignedView({"ACG", "ACGUAC"}, {"x", "yy"}, 2, 2, progress, L),
            "         \r\n"
            "   ----|-\r\n"
            "x  ACG   \r\n"
            "yy ACGUAC\r\n");
  EXPECT_EQ(L, 6);
}

// ---- Buffer display -------------------------------------------------------

TEST(SeqUtilDisplay, EmptyBuffer) {
  ScopedRecordingShell shell;
  SeqUtil::DisplaySeq(*shell, {}, {}, 0, 0, true, true, 500, 3000, "trailer", "preface");
  EXPECT_EQ(shell->sDisplay, "No sequence in memory.");
}

TEST(SeqUtilDisplay, SmallAlignedNucleotideSet) {
  ScopedRecordingShell shell;
  shell->progress.lValue = 7;
  const Strings seqs{"ACGUACGUACGU", "ACGAACGUACGU"};
  SeqUtil::DisplaySeq(*shell, seqs, {"s1", "seq2"}, 12, 2, true, true, 500, 3000, "", "");
  EXPECT_EQ(shell->sDisplay,
            "             10  \r\n"
            "     ----|----|--\r\n"
            "s1   ACGTACGTACGT\r\n"
            "seq2 ACGAACGTACGT\r\n"
            "     *** ********\r\n"
            "\r\n");
  EXPECT_EQ(shell->dFontSize, 10.0);
  EXPECT_EQ(shell->progress.lValue, 0);
  EXPECT_EQ(seqs[0], "ACGUACGUACGU"); // the buffer keeps its U
}

TEST(SeqUtilDisplay, SmallUnalignedAminoAcidSetWithPrefaceAndTrailer) {
  ScopedRecordingShell shell;
  SeqUtil::DisplaySeq(*shell, {"MKU", "MK"}, {"a", "bb"}, 3, 2, false, false, 500, 3000, "Note 1\r\n", "Head");
  EXPECT_EQ(shell->sDisplay,
            "Head\r\n\r\n"
            "      \r\n"
            "   ---\r\n"
            "a  MKU\r\n"
            "bb MK \r\n"
            "\r\n"
            "Note 1\r\n");
}

TEST(SeqUtilDisplay, CutAtBothLimits) {
  ScopedRecordingShell shell;
  // Only the shown sequences exist: the display must not read beyond them.
  const Strings seqs{"ACGUACGU", "ACGUACGA"};
  SeqUtil::DisplaySeq(*shell, seqs, {"x", "y"}, 8, 600, true, true, 2, 5, "", "");
  EXPECT_EQ(shell->sDisplay,
            "There are 600 sequences in ORVAK's buffer. Only the first 2 sequences are displayed below.\r\n\r\n"
            "The longest sequence length = 8.\r\nOnly the first 5 bp are shown.\r\n\r\n"
            "To have a complete view, click 'Tools|Options' to change the display options.\r\n\r\n"
            "       \r\n"
            "  ----|\r\n"
            "x ACGTA\r\n"
            "y ACGTA\r\n"
            "  *****\r\n"
            "\r\n");
}

TEST(SeqUtilDisplay, UnalignedCutKeepsShortSequencesWhole) {
  ScopedRecordingShell shell;
  const Strings seqs{std::string(5000, 'A'), std::string(2000, 'C')};
  SeqUtil::DisplaySeq(*shell, seqs, {"long", "short"}, 5000, 2, false, false, 500, 3000, "", "");
  const std::string &t = shell->sDisplay;
  EXPECT_NE(t.find("The longest sequence length = 5000.\r\nOnly the first 3000 bp are shown."), std::string::npos);
  EXPECT_NE(t.find("long  " + std::string(3000, 'A') + "\r\n"), std::string::npos);
  EXPECT_NE(t.find("short " + std::string(2000, 'C') + std::string(1000, ' ') + "\r\n"), std::string::npos);
  EXPECT_EQ(t.find(std::string(3001, 'A')), std::string::npos);
}

TEST(SeqUtilDisplay, LongAlignedDataInBlocksOf32000) {
  ScopedRecordingShell shell;
  const Strings seqs{std::string(70000, 'A'), std::string(69999, 'A') + "C"};
  SeqUtil::DisplaySeq(*shell, seqs, {"s1", "s2"}, 70000, 2, true, true, 500, 80000, "END", "");
  const std::string &t = shell->sDisplay;
  // Three blocks of five lines (two rulers, two sequences, marks), then the
  // extra line break and the trailer.
  std::vector<std::string> lines;
  for (std::size_t at = 0;;) {
    const std::size_t e = t.find("\r\n", at);
    if (e == std::string::npos) {
      lines.push_back(t.substr(at));
      break;
    }
    lines.push_back(t.substr(at, e - at));
    at = e + 2;
  }
  ASSERT_EQ(lines.size(), 17u);
  const std::size_t widths[] = {32000, 32000, 6000};
  for (int b = 0; b < 3; ++b) {
    for (int l = 0; l < 5; ++l) EXPECT_EQ(lines[b * 5 + l].size(), 3 + widths[b]) << b << "/" << l;
    EXPECT_EQ(lines[b * 5 + 2].substr(0, 3), "s1 ");
    EXPECT_EQ(lines[b * 5 + 1].substr(3, 5), "----|");
  }
  // Columns 69981..70000: 69990 ends in its column; 70000 itself is not numbered.
  EXPECT_EQ(lines[2 * 5 + 0].substr(3 + 5980), "     69990          ");
  EXPECT_EQ(lines[2 * 5 + 4].substr(3 + 5998), "* ");
  EXPECT_EQ(lines[15], "");
  EXPECT_EQ(lines[16], "END");
}

TEST(SeqUtilDisplay, DisplaySeqDataUsesTheSettingsLimits) {
  ScopedRecordingShell shell;
  SeqData d;
  d.sSeq.assign(600, "ACGU");
  d.sSeqName.assign(600, "n");
  d.lNumSeq = 600;
  d.lSeqLen = 4;
  d.bAligned = true;
  d.bIsDNA = false;
  mORVAK::objIni().SetMaxNumSeqToDisplay(500);
  SeqUtil::DisplaySeqData(*shell, d);
  EXPECT_EQ(shell->sDisplay.rfind("There are 600 sequences in ORVAK's buffer. Only the first 500 sequences", 0), 0u);
  std::size_t nLines = 0;
  for (std::size_t at = shell->sDisplay.find("n ACGU"); at != std::string::npos;
       at = shell->sDisplay.find("n ACGU", at + 1))
    ++nLines;
  EXPECT_EQ(nLines, 500u);
}

TEST(SeqUtilDisplay, NameLengthTable) {
  ScopedRecordingShell shell;
  SeqUtil::DisplaySeqNameLen(*shell, {"ab", "abcdefghij"}, {12, 345}, 2, "T", "P");
  EXPECT_EQ(shell->sDisplay,
            "P\r\n\r\n"
            "SeqName         SeqLen\r\n"
            "ab                  12\r\n"
            "abcdefghij         345\r\n"
            "\r\nT");
  EXPECT_EQ(SeqUtil::FormatSeqNameLen({"a", "b"}, {1, 2}, 2, "", ""),
            "SeqName       SeqLen\r\n"
            "a                  1\r\n"
            "b                  2\r\n"
            "\r\n");
  EXPECT_EQ(SeqUtil::FormatSeqNameLen({}, {}, 0, "", ""), "No sequence in memory.");
}

TEST(SeqUtilDisplay, DataSummary) {
  setenv("TZ", "UTC", 1);
  tzset();
  SeqData d;
  d.lNumSeq = 3;
  d.sSeqType = "NonProtein";
  d.lSeqLen = 120;
  d.bAligned = true;
  EXPECT_EQ(SeqUtil::GetDataSummary(d, 1000000000),
            "Date and time: 2001-09-09 01:46:40\r\n"
            "Number of sequences: 3\r\n"
            "Sequence type is: NonProtein\r\n"
            "Sequences are aligned\r\n"
            "Aligned sequence length is 120\r\n");
  d.bAligned = false;
  EXPECT_EQ(SeqUtil::GetDataSummary(d, 1000000000),
            "Date and time: 2001-09-09 01:46:40\r\n"
            "Number of sequences: 3\r\n"
            "Sequence type is: NonProtein\r\n"
            "Sequences are unaligned\r\n");
}

} // namespace
