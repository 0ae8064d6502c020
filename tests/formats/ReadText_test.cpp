// The line and blank scanning shared by the readers works 16 bytes at a
// time; these tests hold it to the plain byte-by-byte meaning for texts
// whose blanks, tabs and breaks fall at every position around those steps.
#include "formats/ReadText.h"

#include "formats/ReadNEXUS.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

std::string RandomText(std::mt19937 &rng, std::size_t len, const std::string &alphabet) {
  std::string s(len, 'A');
  for (char &c : s) c = alphabet[rng() % alphabet.size()];
  return s;
}

TEST(ReadTextScan, AppendNoBlanksAndFindBlankMatchTheByteRule) {
  std::mt19937 rng(5);
  // Mostly letters, so that whole 16-byte steps without a blank occur too.
  const std::string alphabet = "ACGTACGTACGTACGTACGTACGT \t-";
  for (int round = 0; round < 3000; ++round) {
    const std::string src = RandomText(rng, rng() % 70, alphabet);
    const std::size_t from = src.empty() ? 0 : rng() % (src.size() + 1);
    std::string expected = "x";
    for (char c : src)
      if (c != ' ' && c != '\t') expected.push_back(c);
    std::string got = "x";
    ReadText::AppendNoBlanks(got, src);
    ASSERT_EQ(got, expected) << "[" << src << "]";

    std::size_t blank = std::string_view::npos;
    for (std::size_t i = from; i < src.size(); ++i)
      if (src[i] == ' ' || src[i] == '\t') {
        blank = i;
        break;
      }
    ASSERT_EQ(ReadText::FindBlank(src, from), blank) << "[" << src << "] from " << from;
  }
  EXPECT_EQ(ReadText::FindBlank("abc", 7), std::string_view::npos);
}

TEST(ReadTextScan, SplitLinesMatchesTheByteRule) {
  std::mt19937 rng(9);
  const std::string alphabet = "ACGTACGTACGTACGTACGTACGT \r\n";
  for (int round = 0; round < 2000; ++round) {
    const std::string text = RandomText(rng, rng() % 90, alphabet);
    std::vector<std::string> expected;
    std::string cur;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\r' || text[i] == '\n') {
        expected.push_back(cur);
        cur.clear();
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      } else {
        cur.push_back(text[i]);
      }
    }
    expected.push_back(cur);
    const ReadText::Lines got = ReadText::SplitLines(text);
    ASSERT_EQ(got.size(), expected.size()) << "[" << text << "]";
    for (std::size_t k = 0; k < got.size(); ++k) ASSERT_EQ(std::string(got[k]), expected[k]) << "[" << text << "]";
  }
}

// The NEXUS reader no longer rewrites tabs in the whole text: tabs in the
// header, between name and residues, inside the residues and around the
// closing ";" must still read as blanks do.
TEST(ReadTextScan, NexusTabsReadAsBlanks) {
  const std::string spaced = "#NEXUS\nbegin data;\n dimensions ntax=2 nchar=8;\n format datatype=dna interleave = no;\n"
                             "matrix\n'my taxon' ACGT {ag}CGT\nbeta ACGT\n ACGA ;\nend;\n";
  std::string tabbed = spaced;
  for (std::size_t p = tabbed.find("dimensions"); p < tabbed.size(); ++p)
    if (tabbed[p] == ' ' && tabbed.compare(p - 2, 3, "my ") != 0) tabbed[p] = '\t';
  ASSERT_NE(tabbed, spaced);
  std::vector<std::string> s1, n1, s2, n2;
  std::int32_t c1 = 0, l1 = 0, c2 = 0, l2 = 0;
  std::string t1 = spaced, t2 = tabbed;
  ReadSeq::ReadPAUPStr(t1, s1, n1, c1, l1);
  ReadSeq::ReadPAUPStr(t2, s2, n2, c2, l2);
  EXPECT_EQ(s1, (std::vector<std::string>{"ACGTRCGT", "ACGTACGA"}));
  EXPECT_EQ(n1, (std::vector<std::string>{"my taxon", "beta"}));
  EXPECT_EQ(s2, s1);
  EXPECT_EQ(n2, n1);
  EXPECT_EQ(l2, 8);
}

// The matrix starts at the MATRIX command, not at an earlier comment that
// names it, nor at a protein residue run that spells it.
TEST(ReadTextScan, NexusMatrixCommandIsTheFreeStandingWord) {
  std::string text = "#NEXUS\n[MATRIX below]\nbegin data;\n dimensions ntax=2 nchar=8;\n format datatype=protein;\n"
                     "matrix\nalpha MATRIXKL\nbeta  MKVLATRI\n;\nend;\n";
  std::vector<std::string> seqs, names;
  std::int32_t n = 0, len = 0;
  ReadSeq::ReadPAUPStr(text, seqs, names, n, len);
  EXPECT_EQ(names, (std::vector<std::string>{"alpha", "beta"}));
  EXPECT_EQ(seqs, (std::vector<std::string>{"MATRIXKL", "MKVLATRI"}));
}

} // namespace
