#include "trees/Phylogeny.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

using TestSupport::ErrNum;

TEST(PhylogenyTest, CodeOTUNamesTouchesWholeTipLabelsOnly) {
  struct Case {
    const char *tree;
    std::vector<std::string> names;
    bool zeroBased;
    const char *want;
  } cases[] = {
      // A name "1" leaves branch lengths and other numbers alone.
      {"((1:0.1,11:1):1,A1:0.01);", {"1", "11", "A1"}, true, "((xzxz0:0.1,xzxz1:1):1,xzxz2:0.01);"},
      // A name that begins a longer one, in either order.
      {"(Homo,Homo_sapiens,(Pan, Gorilla));", {"Homo", "Homo_sapiens", "Pan", "Gorilla"}, false,
       "(xzxz1,xzxz2,(xzxz3, xzxz4));"},
      {"(Homo_sapiens:1,Homo:2);", {"Homo_sapiens", "Homo"}, true, "(xzxz0:1,xzxz1:2);"},
      // Names with blanks, the longest wins.
      {"(Homo sapiens:1,Homo:2,C);", {"Homo", "Homo sapiens", "C"}, true, "(xzxz1:1,xzxz0:2,xzxz2);"},
      // Inner node labels are not tips.
      {"((A,B)A:0.5,C)B;", {"A", "B", "C"}, true, "((xzxz0,xzxz1)A:0.5,xzxz2)B;"},
      // Several trees, one per line: every occurrence.
      {"(A,B,C);\r\n(B,(A,C));", {"A", "B", "C"}, true, "(xzxz0,xzxz1,xzxz2);\r\n(xzxz1,(xzxz0,xzxz2));"},
      // A name that looks like a placeholder of another index.
      {"(xzxz1,X);", {"X", "xzxz1"}, true, "(xzxz1,xzxz0);"},
  };
  for (const auto &c : cases) {
    std::string t = c.tree;
    Phylogeny::CodeOTUNames(t, c.names, static_cast<int32_t>(c.names.size()), c.zeroBased, "xzxz");
    EXPECT_EQ(t, c.want) << c.tree;
  }
}

TEST(PhylogenyTest, CodeWithCodeListAndNumbersOnly) {
  std::string t = "(A:1,(B:2,C:3));";
  std::vector<int32_t> codes = {7, 8, 9};
  Phylogeny::CodeOTUNames(t, {"A", "B", "C"}, 3, true, "xzxz", &codes);
  EXPECT_EQ(t, "(7:1,(8:2,9:3));");
  t = "(A:1,(B:2,C:3));";
  Phylogeny::CodeOTUNames(t, {"A", "B", "C"}, 3, false, "");
  EXPECT_EQ(t, "(1:1,(2:2,3:3));");
  EXPECT_EQ(ErrNum([&] { Phylogeny::CodeOTUNames(t, {"A"}, 2, true, "x"); }), ErrHandler::errSubscript);
}

TEST(PhylogenyTest, RoundTripRestoresNames) {
  std::vector<std::string> names;
  std::string tree = "(";
  for (int i = 0; i < 13; ++i) {
    names.push_back(std::to_string(i + 1)); // names "1".."13": the hard case
    tree += (i ? "," : "") + names.back() + ":0." + std::to_string(i + 1);
  }
  tree += ");";
  std::string coded = tree;
  Phylogeny::CodeOTUNames(coded, names, 13, true, "xzxz");
  EXPECT_EQ(coded.find("(1:"), std::string::npos);
  EXPECT_NE(coded.find("xzxz12:0.13"), std::string::npos);
  Phylogeny::DecodeOTUNames(13, coded, names, true, -1, "xzxz");
  EXPECT_EQ(coded, tree);
}

TEST(PhylogenyTest, DecodeOTUNamesCases) {
  struct Case {
    const char *text;
    bool zeroBased;
    int32_t maxRepl;
    const char *prefix;
    const char *want;
  } cases[] = {
      // xzxz1 is never found inside xzxz12 or axzxz1.
      {"(xzxz12:1,xzxz1:2,axzxz1);", true, -1, "xzxz", "(M:1,B:2,axzxz1);"},
      {"(xzxz1,xzxz2);", false, -1, "xzxz", "(A,B);"},
      // At most one replacement per name.
      {"(xzxz0,xzxz0);", true, 1, "xzxz", "(A,xzxz0);"},
      // An index beyond the names stays.
      {"(xzxz0,xzxz99);", true, -1, "xzxz", "(A,xzxz99);"},
      // Empty prefix: bare numbers with a length, as tips only.
      {"(0:1,(1:0.1,12:1)1:1);", true, -1, "", "(A:1,(B:0.1,M:1)1:1);"},
      // A name with parentheses comes back quoted, so the tree stays a
      // tree and the name stays the name.
      {"(xzxz3,xzxz0);", true, -1, "xzxz", "('D(x)',A);"},
  };
  for (const auto &c : cases) {
    std::vector<std::string> names = {"A", "B", "C", "D(x)", "E", "F", "G", "H", "I", "J", "K", "L", "M"};
    std::string t = c.text;
    Phylogeny::DecodeOTUNames(13, t, names, c.zeroBased, c.maxRepl, c.prefix);
    EXPECT_EQ(t, c.want) << c.text;
    EXPECT_EQ(names[3], "D(x)");
  }
}

TEST(PhylogenyTest, DecodeConsenseNames) {
  std::vector<std::string> names = {"Sa", "Sb", "Sc"};
  std::string t = "((S0:100.0,S2:75.0):50.0,(S1:100.0,SS1:3):9);";
  Phylogeny::DecodeConsenseNames(names, "S", 3, t);
  // Names that themselves begin with "S" are not decoded again.
  EXPECT_EQ(t, "((Sa:100.0,Sc:75.0):50.0,(Sb:100.0,SS1:3):9);");
}

TEST(PhylogenyTest, CodeOTUNamesAndListCodesTheList) {
  std::vector<std::string> names = {"A", "B"};
  std::string t = "(A,B);(A,B);";
  Phylogeny::CodeOTUNamesAndList(1, t, names, 2, "");
  EXPECT_EQ(t, "(0,1);(A,B);");
  EXPECT_EQ(names, (std::vector<std::string>{"0", "1"}));
}
