// Names cut to strict PHYLIP's 10 characters (PhylipNames::Make), the one
// way of every road that writes that field: names the cut makes alike are
// kept apart by a number, within 10 bytes, never equal to another name of
// the list, and a letter of several bytes is never cut in two.
#include "formats/PhylipNames.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Strs = std::vector<std::string>;

bool AllApart(Strs v) {
  std::sort(v.begin(), v.end());
  return std::adjacent_find(v.begin(), v.end()) == v.end();
}

} // namespace

TEST(PhylipNames, CutNamesAreKeptApart) {
  const struct {
    const char *what;
    Strs in, out;
    bool bProgramSafe, bChanged;
  } cases[] = {
      {"three alike", {"Homo_sapiens_A", "Homo_sapiens_B", "Homo_sapiens_C"},
       {"Homo_sapie", "Homo_sap_1", "Homo_sap_2"}, false, true},
      {"a number already taken", {"ABCDEFGHIJK", "ABCDEFGHIJL", "ABCDEFGH_1"}, {"ABCDEFGHIJ", "ABCDEFGH_2", "ABCDEFGH_1"},
       false, true},
      {"no cut: names stay, alike or not", {"AB", "AB", "Exactly10c"}, {"AB", "AB", "Exactly10c"}, false, false},
      // "é" is two bytes, "中" three: a cut never splits them.
      {"letters of several bytes", {"Zoë_ß_中文_x", "abcdefgéxy", "abcdefgéxz"}, {"Zoë_ß_", "abcdefgéx", "abcdefg_1"},
       false, true},
      {"the characters PHYLIP's programs refuse", {"Homo (1)", "Pan:x'y"}, {"Homo__1_", "Pan_x_y"}, true, true},
      {"kept in a file", {"Homo (1)", "Pan:x'y"}, {"Homo (1)", "Pan:x'y"}, false, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const PhylipNames::ShortNames s = PhylipNames::Make(c.in, c.bProgramSafe);
    EXPECT_EQ(s.sShortName, c.out);
    EXPECT_EQ(s.bNameShortened, c.bChanged);
  }
  // Twelve alike: the tenth and later take two digits and stay within 10.
  Strs twelve;
  for (int k = 0; k < 12; ++k) twelve.push_back("Population_" + std::to_string(k));
  const Strs s = PhylipNames::Make(twelve, false).sShortName;
  EXPECT_TRUE(AllApart(s));
  for (const std::string &n : s) EXPECT_LE(n.size(), 10u) << n;
  EXPECT_EQ(s[9], "Populati_9");
  EXPECT_EQ(s[10], "Populat_10");
  EXPECT_EQ(s[11], "Populat_11");
  // The table of the names changed.
  EXPECT_EQ(PhylipNames::ChangedNames({"Homo_sapie", "Pan"}, {"Homo_sapiens", "Pan"}, "\n"),
            "ShortName   OriginalName\nHomo_sapie  Homo_sapiens\n");
  EXPECT_EQ(PhylipNames::ChangedNames({"Pan"}, {"Pan"}, "\n"), "");
}

// Names changed to suit a target never become another sequence's name:
// names that needed no change keep theirs, the first changed name keeps its
// form, later ones take the lowest free number, within the width; a target
// that compares names without case parts names that differ only in case;
// one that finds sequences by name parts names that came in alike too.
TEST(PhylipNames, ChangedNamesStayApartFromEveryName) {
  using PhylipNames::Apart;
  const struct {
    const char *what;
    Strs orig, made, out;
    Apart how;
    bool bNumbered;
  } cases[] = {
      {"a blank made _ beside the name with _", {"sp A", "sp_A"}, {"sp_A", "sp_A"}, {"sp_A_1", "sp_A"}, {}, true},
      {"the unchanged name keeps its name wherever it stands", {"sp_A", "sp A", "sp_A_1"}, {"sp_A", "sp_A", "sp_A_1"},
       {"sp_A", "sp_A_2", "sp_A_1"}, {}, true},
      {"two changed alike: the first keeps the form", {"a b", "a\tb"}, {"a_b", "a_b"}, {"a_b", "a_b_1"}, {}, true},
      {"an apostrophe and a bracket made _", {"O'Brien", "O_Brien", "x(1)", "x_1_"}, {"O_Brien", "O_Brien", "x_1_", "x_1_"},
       {"O_Brien_1", "O_Brien", "x_1__1", "x_1_"}, {}, true},
      {"cut after character 10, within 10", {"Population_1", "Population_2", "Populati_1"},
       {"Population", "Population", "Populati_1"}, {"Population", "Populati_2", "Populati_1"}, {10, false, false}, true},
      {"case told apart", {"Homo", "HOMO"}, {"Homo", "HOMO"}, {"Homo", "HOMO"}, {}, false},
      {"case not told apart", {"Homo", "HOMO", "homo"}, {"Homo", "HOMO", "homo"}, {"Homo", "HOMO_1", "homo_2"},
       {0, true, false}, true},
      {"a changed name alike in case only", {"sp a", "SP_A"}, {"sp_a", "SP_A"}, {"sp_a_1", "SP_A"}, {0, true, false},
       true},
      {"names that came in alike stay in a file", {"AB", "AB"}, {"AB", "AB"}, {"AB", "AB"}, {}, false},
      {"and are parted for a program", {"AB", "AB", "AB_1"}, {"AB", "AB", "AB_1"}, {"AB", "AB_2", "AB_1"},
       {10, false, true}, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    Strs made = c.made;
    EXPECT_EQ(PhylipNames::KeepApart(c.orig, made, c.how), c.bNumbered);
    EXPECT_EQ(made, c.out);
  }
}

// The names of the issue through the PHYLIP programs' maker: eight distinct
// names, three pairs of which differ only by a blank, an underscore or an
// apostrophe, and two only after character 10, reach the program as eight
// distinct names.
TEST(PhylipNames, ProgramNamesOfNamesAlikeButForOneCharacter) {
  const Strs in = {"O'Brien", "O_Brien", "sp A", "sp_A", "a b", "a_b", "Homo_sapiens_1", "Homo_sapiens_2"};
  const PhylipNames::ShortNames s = PhylipNames::Make(in, true);
  EXPECT_EQ(s.sShortName,
            (Strs{"O_Brien_1", "O_Brien", "sp_A_1", "sp_A", "a_b_1", "a_b", "Homo_sapie", "Homo_sap_1"}));
  EXPECT_TRUE(s.bNameShortened);
  // A file keeps names a program would refuse, and parts only the cut.
  EXPECT_EQ(PhylipNames::Make(in, false).sShortName,
            (Strs{"O'Brien", "O_Brien", "sp A", "sp_A", "a b", "a_b", "Homo_sapie", "Homo_sap_1"}));
}
