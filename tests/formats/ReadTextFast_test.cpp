// The large-file paths of the PHYLIP and NEXUS readers: residues copied and
// upper-cased in one pass, lines taken one at a time instead of from a
// table, and the names of later interleaved blocks matched by position.
// Each is held to the plain meaning it replaces.
#include "formats/ReadNEXUS.h"
#include "formats/ReadPHYLIP.h"
#include "formats/ReadText.h"
#include "platform/ScriptedUi.h"
#include "util/ErrHandler.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using Strs = std::vector<std::string>;

std::string RandomText(std::mt19937 &rng, std::size_t len, const std::string &alphabet) {
  std::string s(len, 'A');
  for (char &c : s) c = alphabet[rng() % alphabet.size()];
  return s;
}

TEST(ReadTextFast, AppendNoBlanksUpperMatchesTheByteRule) {
  std::mt19937 rng(7);
  // Letters of both cases, the bytes either side of a-z, bytes above 127,
  // blanks, and now and then a '{'.
  const std::string alphabet = std::string("acgtACGTacgtACGTacgtxyz`{ \t-?") + "\xe9\x80";
  for (int round = 0; round < 4000; ++round) {
    const std::string src = RandomText(rng, rng() % 70, alphabet);
    std::string expected = "pre";
    for (char c : src) {
      if (c == ' ' || c == '\t') continue;
      expected.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c);
    }
    std::string got = "pre";
    const bool ok = ReadText::AppendNoBlanksUpper(got, src);
    if (src.find('{') != std::string::npos) {
      ASSERT_FALSE(ok) << "[" << src << "]";
      ASSERT_EQ(got, "pre");
    } else {
      ASSERT_TRUE(ok) << "[" << src << "]";
      ASSERT_EQ(got, expected) << "[" << src << "]";
    }
  }
}

TEST(ReadTextFast, LineCursorListsWhatSplitTrimmedNonEmptyLists) {
  std::mt19937 rng(9);
  const std::string alphabet = "ACGTACGTACGT \t\r\n\r\n";
  for (int round = 0; round < 2000; ++round) {
    const std::string text = RandomText(rng, rng() % 90, alphabet);
    const ReadText::Lines table = ReadText::SplitTrimmedNonEmpty(text);
    ReadText::Lines walked;
    ReadText::LineCursor cur(text);
    std::string_view l;
    while (cur.Next(l)) walked.push_back(l);
    ASSERT_EQ(walked, table) << "[" << text << "]";
    ASSERT_FALSE(cur.Next(l));
  }
}

struct NexusCase {
  const char *what;
  std::string matrix; // the rows after MATRIX, up to and with the ';'
  Strs names, seqs;
};

TEST(ReadTextFast, NexusInterleavedRowsAndSets) {
  const std::string head = "#NEXUS\nbegin data;\ndimensions ntax=2 nchar=6;\nformat interleave;\nmatrix\n";
  const NexusCase cases[] = {
      {"lower case is raised", "a acg\nb ttt\na tac\nb gga\n;\n", {"a", "b"}, {"ACGTAC", "TTTGGA"}},
      // A later row whose name only starts like the taxon's is split as
      // usual: "ab" is not "a" followed by a blank.
      {"name prefix", "a ACG\nab TTT\na TAC\nab GGA\n;\n", {"a", "ab"}, {"ACGTAC", "TTTGGA"}},
      {"quoted names repeated", "'x y' ACG\nb TTT\n'x y' TAC\nb GGA;\n", {"x y", "b"}, {"ACGTAC", "TTTGGA"}},
      // Sets met only in a later block, after residues were already raised:
      // lower and upper pairs name R and Y, a mixed-case pair is no known set.
      {"sets late", "a acg\nb ttt\na t{ag}{Ag}\nb g{ct}a\n;\n", {"a", "b"}, {"ACGTR?", "TTTGYA"}},
      {"blanks and tabs", "a A C\tG\nb  TT T\na TAC\nb GG A\n;\n", {"a", "b"}, {"ACGTAC", "TTTGGA"}},
  };
  for (const auto &c : cases) {
    std::string text = head + c.matrix + "end;\n";
    Strs seqs, names;
    std::int32_t n = 0, len = 0;
    ReadSeq::ReadPAUPStr(text, seqs, names, n, len);
    EXPECT_EQ(names, c.names) << c.what;
    EXPECT_EQ(seqs, c.seqs) << c.what;
    EXPECT_EQ(len, 6) << c.what;
  }
}

TEST(ReadTextFast, NexusTooFewRowsForNtaxIsRefused) {
  std::string text = "#NEXUS\nbegin data;\ndimensions ntax=3 nchar=3;\nmatrix\na ACG\n\nb TTT\n";
  Strs seqs, names;
  std::int32_t n = 0, len = 0;
  try {
    ReadSeq::ReadPAUPStr(text, seqs, names, n, len);
    FAIL() << "a matrix of 2 rows for 3 taxa was read";
  } catch (const OrvakError &e) {
    EXPECT_NE(e.Description.find("NTAX is 3 but the matrix has only 2 lines."), std::string::npos) << e.Description;
  }
}

TEST(ReadTextFast, PhylipResiduesAreUpperCasedInEveryLayout) {
  struct Case {
    const char *what;
    std::string text;
    Strs seqs;
  } cases[] = {
      {"interleaved", "2 8\nalpha     acgt\nbeta      ttga\ncc-a\nggta\n", {"ACGTCC-A", "TTGAGGTA"}},
      {"sequential", "2 8\nalpha acg\ntcc-a\nbeta ttgag\ngta\n", {"ACGTCC-A", "TTGAGGTA"}},
      // A stray '{' leaves the fused path; the text is still raised after.
      {"brace", "2 4\nalpha     a{gt\nbeta      ttga\n", {"A{GT", "TTGA"}},
  };
  for (auto &c : cases) {
    Ui::ScopedScriptedUi ui;
    Strs seqs, names;
    std::int32_t n = 0, len = 0;
    ReadSeq::ReadPHYLIPStr(c.text, seqs, names, n, len);
    EXPECT_EQ(seqs, c.seqs) << c.what;
    EXPECT_EQ(names, (Strs{"alpha", "beta"})) << c.what;
  }
}

} // namespace
