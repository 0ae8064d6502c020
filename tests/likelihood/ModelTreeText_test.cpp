// Tree text checks of the model fits.
#include "likelihood/ModelTreeText.h"

#include <gtest/gtest.h>

using namespace ModelTreeText;

TEST(ModelTreeText, RootingAndUnrooting) {
  struct Case {
    const char *in;
    bool rooted;
    const char *unrooted;
  } cases[] = {
      {"((A:1,B:2):0.5,(C:1,D:1):0.25);", true, "(A:1,B:2,(C:1,D:1):0.75);"},
      {"((A,B),(C,D));", true, "(A,B,(C,D));"},
      {"(A:0.3,(B:1,(C:1,D:1)90:0.2):0.1);", true, "(B:1,(C:1,D:1)90:0.2,A:0.4);"},
      {"((A,B),C,D);", false, "((A,B),C,D);"},
      {" ( (A,B) ,\r\n C, D ) ; ", false, "((A,B),C,D);"},
      {"(A,B);", true, "(A,B);"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(IsRooted(c.in), c.rooted) << c.in;
    EXPECT_EQ(Unroot(c.in), c.unrooted) << c.in;
  }
}

TEST(ModelTreeText, TipsLengthsAndRenaming) {
  EXPECT_EQ(TipNames("((A:1,B_b:2)95:0.5,C,'D');"), (std::vector<std::string>{"A", "B_b", "C", "D"}));
  // A quoted name is one name, whatever it holds.
  EXPECT_EQ(TipNames("(('chrM:1-16569':1,'gi|5,6'),C);"), (std::vector<std::string>{"chrM:1-16569", "gi|5,6", "C"}));
  EXPECT_EQ(TopLevelParts("(('a,b':1,c),'d)':2);").size(), 2u);
  const std::vector<std::string> names = {"A", "B", "C", "D"};
  EXPECT_EQ(CheckTips("((A,B),C,D);", names, "The tree"), "");
  EXPECT_EQ(CheckTips("((A,B),C,D,E);", names, "The tree"),
            "The tree has 5 OTUs, but there are 4 sequences. Not a sequence name: E.");
  EXPECT_EQ(CheckTips("((A,B),C,C);", names, "Tree 3"),
            "Tree 3 does not name the sequences of the data. Missing: D. Named more than once: C.");
  EXPECT_TRUE(AllBranchLengths("((A:1,B:1):0.1,C:1,D:2);"));
  EXPECT_FALSE(AllBranchLengths("((A:1,B:1),C:1,D:2);"));
  EXPECT_FALSE(AllBranchLengths("((A:1,B),C:1,D:2);"));
  EXPECT_EQ(RenameTips("((S1:0.1,S10:0.2)S1:0.3,S2);", {{"S1", "Homo sapiens"}, {"S10", "Pan"}}),
            "(('Homo sapiens':0.1,Pan:0.2)S1:0.3,S2);");
  // One pass: a name that is another key stays.
  EXPECT_EQ(RenameTips("(S1,S2,S3);", {{"S1", "S2"}, {"S2", "x"}}), "(S2,x,S3);");
  EXPECT_EQ(SafeTipName("Chimp (P. t.), x:y;"), "Chimp__P._t.___x_y_");
  EXPECT_EQ(SplitTrees("(A,B,C);\r\n(A,\nC,B); rest"), (std::vector<std::string>{"(A,B,C);", "(A,C,B);"}));
  EXPECT_EQ(SplitTrees("('a;b',C,D);('e f',C,D);"), (std::vector<std::string>{"('a;b',C,D);", "('e f',C,D);"}));
}
