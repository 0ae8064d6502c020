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
