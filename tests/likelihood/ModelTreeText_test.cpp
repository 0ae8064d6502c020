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

// Negative lengths as distance trees give them: each written as 0 and
// named by the tips below it; names, labels, the root's length and the
// lengths that are not negative stay as written.
TEST(ModelTreeText, NegativeLengthsBecomeZeroAndAreNamed) {
  struct Case {
    const char *in, *out, *note;
  } cases[] = {
      {"(A:0.1,B:0.2,C:0.3);", "(A:0.1,B:0.2,C:0.3);", ""},
      {"(A:-0.1,B:-0,(C:1e-3,D:-2E-3)87:-0.5):-1;", "(A:0,B:-0,(C:1e-3,D:0)87:0):-1;",
       "3 branch lengths of the tree were negative and were set to 0 for the likelihood, as a negative length is "
       "no amount of evolution: the branch to A (-0.1); the branch to D (-2E-3); the branch to C and D (-0.5)."},
      {"('a b':-0.01,'x:y,z':0.2,(C,D));", "('a b':0,'x:y,z':0.2,(C,D));",
       "1 branch length of the tree was negative and was set to 0 for the likelihood, as a negative length is no "
       "amount of evolution: the branch to Alpha (-0.01)."},
      {"(A:1,((B:1,C:1):1,(D:1,(E:1,F:1):1):-0.25):1,G:1);", "(A:1,((B:1,C:1):1,(D:1,(E:1,F:1):1):0):1,G:1);",
       "1 branch length of the tree was negative and was set to 0 for the likelihood, as a negative length is no "
       "amount of evolution: the branch to D, E and F (-0.25)."},
      {"(A:1,((B:1,C:1):1,(D:1,E:1):1):-7,F:1);", "(A:1,((B:1,C:1):1,(D:1,E:1):1):0,F:1);",
       "1 branch length of the tree was negative and was set to 0 for the likelihood, as a negative length is no "
       "amount of evolution: the branch to B, C, D and E (-7)."},
      {"(A:1,((B:1,C:1):1,(D:1,E:1,F:1):1):-7,G:1);", "(A:1,((B:1,C:1):1,(D:1,E:1,F:1):1):0,G:1);",
       "1 branch length of the tree was negative and was set to 0 for the likelihood, as a negative length is no "
       "amount of evolution: the branch to the 5 sequences from B to F as the tree is written (-7)."},
  };
  for (const auto &c : cases) {
    std::vector<NegativeBranch> neg;
    EXPECT_EQ(ZeroNegativeLengths(c.in, neg), c.out) << c.in;
    EXPECT_EQ(NegativeLengthNote(neg, "the tree", {{"a b", "Alpha"}}), c.note) << c.in;
  }
}
