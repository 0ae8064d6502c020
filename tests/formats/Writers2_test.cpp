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
  EXPECT_EQ(t, "#NEXUS\r\n[Sequences in ORVAK -- data title]\r\n\r\n[Name: alpha Len: 4  Check:" + c0 +
                   "]\r\n[Name: b     Len: 4  Check:" + c1 +
                   "]\r\n\r\n\r\nbegin data;\r\n dimensions ntax=2 nchar=4;\r\n format datatype=DNA interleave "
                   "missing=-;\r\n  matrix\r\n alpha ACGT\r\n     b AC-A\r\n;\r\nend;\r\n");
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
  EXPECT_EQ(t.rfind("PileUp\r\n\r\nSequences in ORVAK  MSF: 53  Type: P Jan 5 2026 9:7  Check:", 0), 0u);
  EXPECT_NE(t.find("\r\nName: a_very_long_name_Len:  53  Check:"), std::string::npos);
  EXPECT_EQ(t.substr(t.size() - 27), "\r\n                    b CCC"); // last line, no break
  std::string text = t;
  Strs s, n;
  std::int32_t cnt = 0, len = 0;
  ReadSeq::ReadMSFStr(text, s, n, cnt, len);
  EXPECT_EQ(s, seqs);
  EXPECT_EQ(n, names);
  EXPECT_NE(ReadSeq::MSFText(seqs, names, 2, 53, "NonProtein", 21, "d", "t").find("Type: N d t"), std::string::npos);
}

TEST(Writers2, EmblLayout) {
  const std::string t = ReadSeq::EMBLText({std::string(60, 'A'), ""}, {"s1", "s0"}, 2, 60);
  const std::string crc = std::to_string(StrUtil::GetCRC16(std::string(60, 'A')));
  std::string line = "     ";
  for (int k = 0; k < 6; ++k) line += "AAAAAAAAAA ";
  EXPECT_EQ(t, "ID   s1\r\nDE   s1  60  bases," + crc + " checksum.\r\nSQ            60 BP\r\n" + line +
                   "\r\n\r\n//\r\nID   s0\r\nDE   s0  0  bases,0 checksum.\r\nSQ            0 BP\r\n\r\n//\r\n");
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
