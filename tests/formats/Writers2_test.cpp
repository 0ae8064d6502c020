// The NEXUS, GCG MSF and EMBL-like writers: exact layouts, and round
// trips through our own readers.
#include "formats/WriteSeq2.h"

#include "FmtTestDir.h"
#include "formats/ReadGCG.h"
#include "formats/ReadNEXUS.h"
#include "util/StrUtil.h"

#include <gtest/gtest.h>

namespace {

using Strs = std::vector<std::string>;

TEST(Writers2, NexusLayout) {
  std::string t;
  ReadSeq::WriteNEXUS(t, {"ACGU", "AC-A"}, {"alpha", "b"}, 2, 4, 5, false, true);
  const std::string c0 = StrUtil::FormatIntWidth(StrUtil::GetCRC16("ACGU"), 9);
  const std::string c1 = StrUtil::FormatIntWidth(StrUtil::GetCRC16("AC-A"), 9);
  EXPECT_EQ(t, "#NEXUS\n[Sequences in ORVAK -- data title]\n\n[Name: alpha Len: 4  Check:" + c0 +
                   "]\n[Name: b     Len: 4  Check:" + c1 +
                   "]\n\n\nbegin data;\n dimensions ntax=2 nchar=4;\n format datatype=DNA interleave "
                   "missing=? gap=-;\n  matrix\n alpha ACGT\n     b AC-A\n;\nend;\n");
}

// Names with blanks or punctuation are NEXUS words only in quotes; the
// name field widens to hold the quoted name, and our reader takes the
// quotes off again.
TEST(Writers2, NexusQuotesNamesWithPunctuation) {
  std::string t;
  ReadSeq::WriteNEXUS(t, {"ACGT", "AC-?", "ACGA"}, {"goat-cow", "it's", "plain_name"}, 3, 4, 10, false, true);
  EXPECT_NE(t.find("\n 'goat-cow' ACGT\n"), std::string::npos) << t;
  EXPECT_NE(t.find("\n    'it''s' AC-?\n"), std::string::npos) << t;
  EXPECT_NE(t.find("\n plain_name ACGA\n"), std::string::npos) << t;
  EXPECT_NE(t.find("[Name: goat-cow   Len: 4"), std::string::npos) << t;
  Strs s, n;
  std::int32_t cnt = 0, len = 0;
  ReadSeq::ReadPAUPStr(t, s, n, cnt, len);
  EXPECT_EQ(n, (Strs{"goat-cow", "it's", "plain_name"}));
  EXPECT_EQ(s, (Strs{"ACGT", "AC-?", "ACGA"}));
  // A '.' for the first sequence's residue is declared as NEXUS's match
  // character, without which readers refuse it.
  ReadSeq::WriteNEXUS(t, {"ACGT", "A.-T"}, {"a", "b"}, 2, 4, 1, false, true);
  EXPECT_NE(t.find(" format datatype=DNA interleave missing=? gap=- matchchar=.;\n"), std::string::npos) << t;
}

// Binary characters are standard (morphological) characters with their
// states declared, never protein; they are written as they are (no U to T)
// and read back the same. Biopython's NEXUS reader (Bio.Nexus) reads this
// header with its two states, and refuses the 0 of the same matrix
// declared "datatype=Protein" as an illegal character.
// Binary characters: standard data, one row per taxon without blanks (the
// readers of standard data take no interleaved blocks), however long.
TEST(Writers2, NexusBinaryCharactersAreStandardData) {
  std::string a, b, c;
  for (int j = 0; j < 130; ++j) {
    a += "01"[j % 3 == 0];
    b += "01?"[j % 3];
    c += "0-1"[j % 3];
  }
  std::string t;
  ReadSeq::WriteNEXUS(t, {a, b, c}, {"a", "bb", "c"}, 3, 130, 2, false, true, false, true);
  EXPECT_NE(t.find("\n format datatype=Standard symbols=\"01\" missing=? gap=-;\n  matrix\n  a " + a + "\n bb " + b +
                   "\n  c " + c + "\n;\nend;\n"),
            std::string::npos)
      << t;
  Strs s, n;
  std::int32_t cnt = 0, len = 0;
  ReadSeq::ReadPAUPStr(t, s, n, cnt, len);
  EXPECT_EQ(s, (Strs{a, b, c}));
}

TEST(Writers2, NexusRoundTripsAcrossRows) {
  Strs seqs{std::string(105, 'A'), std::string(100, 'C') + "GGGGT"}, names{"x one", "y"};
  for (const int L : {100, 105}) {
    Strs cut{seqs[0].substr(0, L), seqs[1].substr(0, L)};
    std::string t;
    ReadSeq::WriteNEXUS(t, cut, {"x", "y"}, 2, L, 1, true, true);
    Strs s, n;
    std::int32_t cnt = 0, len = 0;
    ReadSeq::ReadPAUPStr(t, s, n, cnt, len);
    EXPECT_EQ(s, cut) << L;
    EXPECT_EQ(n, (Strs{"x", "y"}));
  }
}

TEST(Writers2, MsfLayoutAndRoundTrip) {
  const Strs seqs{"ACGTACGTACGTACGTACGTACGTACGTACGTACGTACGTACGTACGTACGTA", std::string(53, 'C')};
  const Strs names{"a_very_long_name_here", "b"};
  const std::string t = ReadSeq::MSFText(seqs, names, 2, 53, "AA", 21, "Jan 5 2026", "9:7");
  EXPECT_EQ(t.rfind("PileUp\n\nSequences in ORVAK  MSF: 53  Type: P Jan 5 2026 9:7  Check:", 0), 0u);
  // A name longer than 17 characters stays whole on its Name line, with a
  // blank after it (EMBOSS and Biopython match it to the blocks' names).
  EXPECT_NE(t.find("\nName: a_very_long_name_here Len:  53  Check:"), std::string::npos);
  EXPECT_NE(t.find("\nName: b                     Len:  53  Check:"), std::string::npos);
  EXPECT_EQ(t.substr(t.size() - 26), "\n                    b CCC"); // last line, no break
  std::string text = t;
  Strs s, n;
  std::int32_t cnt = 0, len = 0;
  ReadSeq::ReadMSFStr(text, s, n, cnt, len);
  EXPECT_EQ(s, seqs);
  EXPECT_EQ(n, names);
  EXPECT_NE(ReadSeq::MSFText(seqs, names, 2, 53, "NonProtein", 21, "d", "t").find("Type: N d t"), std::string::npos);
}

TEST(Writers2, EmblLayout) {
  const std::string t = ReadSeq::EMBLText({std::string(60, 'A') + "CG", ""}, {"s 1", "s0"}, 2, 62);
  const std::string crc = std::to_string(StrUtil::GetCRC16(std::string(60, 'A') + "CG"));
  std::string line = "    ";
  for (int k = 0; k < 6; ++k) line += " AAAAAAAAAA";
  EXPECT_EQ(
      t, "ID   s_1; SV 1; linear; unassigned DNA; STD; UNC; 62 BP.\nXX\nDE   s 1  62  bases," + crc +
             " checksum.\nXX\nSQ   Sequence 62 BP; 60 A; 1 C; 1 G; 0 T; 0 other;\n" + line +
             "        60\n     CG" + std::string(63, ' ') +
             "        62\n//\n"
             "ID   s0; SV 1; linear; unassigned DNA; STD; UNC; 0 BP.\nXX\nDE   s0  0  bases,0 checksum.\nXX\n"
             "SQ   Sequence 0 BP; 0 A; 0 C; 0 G; 0 T; 0 other;\n//\n");
}

// Protein entries in the SwissProt layout; the molecular weight and CRC64
// of the SQ line are EMBOSS seqret's for the same sequence (6417,
// 1985A78AC33C6348: seqret -osformat swiss on
// tests/data/formats/real/src3p.fas).
TEST(Writers2, SwissProtLayout) {
  const std::string seq = "GDVEKGKKIFIMKCSQCHTVEKGGKHKTGPNLHGLFGRKTGQAPGYSYTAANKNKGIIW";
  const std::string t = ReadSeq::EMBLText({seq}, {"CYC_HUMAN"}, 1, 59, true);
  EXPECT_EQ(t, "ID   CYC_HUMAN               Unreviewed;       59 AA.\nAC   CYC_HUMAN;\nDE   CYC_HUMAN  59  AA," +
                   std::to_string(StrUtil::GetCRC16(seq)) +
                   " checksum.\nSQ   SEQUENCE    59 AA;   6417 MW;  1985A78AC33C6348 CRC64;\n"
                   "     GDVEKGKKIF IMKCSQCHTV EKGGKHKTGP NLHGLFGRKT GQAPGYSYTA ANKNKGIIW\n//\n");
  // A long name stays whole on its ID line.
  const std::string longName(30, 'P');
  EXPECT_EQ(ReadSeq::EMBLText({"MK"}, {longName}, 1, 2, true).rfind("ID   " + longName + " Unreviewed;        2 AA.\n", 0), 0u);
}

// The fixtures were written by these writers and read by EMBOSS seqret
// and Biopython (tests/data/formats/README.md); our readers must read
// them as those tools did.
TEST(Writers2, FixturesReadAsTheOutsideToolsReadThem) {
  const struct {
    const char *file;
    std::int16_t code;
  } cases[] = {{"msf/orvak2.msf", 13}, {"nexus/orvak2.nex", 7}};
  for (const auto &c : cases) {
    const std::string path = std::string(ORVAK_TEST_DATA) + "/formats/" + c.file;
    std::string tsv = FmtTest::ReadAll(path + ".biopython.tsv");
    Strs names, seqs;
    for (std::size_t p = 0; p < tsv.size();) {
      const std::size_t tab = tsv.find('\t', p), nl = tsv.find('\n', p);
      names.push_back(tsv.substr(p, tab - p));
      seqs.push_back(tsv.substr(tab + 1, nl - tab - 1));
      p = nl + 1;
    }
    std::string text = FmtTest::ReadAll(path);
    Strs s, n;
    std::int32_t cnt = 0, len = 0;
    if (c.code == 13) ReadSeq::ReadMSFStr(text, s, n, cnt, len);
    else ReadSeq::ReadPAUPStr(text, s, n, cnt, len);
    EXPECT_EQ(n, names) << c.file;
    EXPECT_EQ(s, seqs) << c.file;
  }
}

} // namespace
