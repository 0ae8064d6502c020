#include "shell/PrintfConv.h"

#include <gtest/gtest.h>

// The tool only moves text: each row is worked out from its rules (target,
// "%" replaced by the argument text, span from "(" to ";" blanked).
TEST(PrintfConvTest, RewritesStatements) {
  auto sp = [](int n) { return std::string(n, ' '); };
  struct Case {
    std::string in, want;
  } cases[] = {
      {"int x = 1;\n", "int x = 1;\n"},
      {"printf(\"n = %d\\n\", n);", "sScreenOut=sScreenOut & \" n =  nd\\n\"" + sp(16)},
      {"fprintf(fp, \"x%s\", s);", " fp=fp & \" x ss\"" + sp(15)},
      {"printf(\"hello\\n\");", "sScreenOut=sScreenOut & \" hello\\n\"" + sp(12)},
      // A comma more than three bytes after the closing quote is not seen.
      {"printf(\"%d\"    , x);", "sScreenOut=sScreenOut & \" %d\"" + sp(14)},
      {"  sprintf(buf, \"%s-%d\", name, i);\n  x = 1;\n",
       "   buf=buf & \"  names- id\"" + sp(24) + "\n  x = 1;\n"},
      // The target of an f form keeps its blanks.
      {"fprintf( out ,\"%d\",k);", "  out = out  & \" kd\"" + sp(15)},
      // Two statements in one text.
      {"printf(\"a\");printf(\"b%d\",1);",
       "sScreenOut=sScreenOut & \" a\"" + sp(6) + "sScreenOut=sScreenOut & \" b1d\"" + sp(10)},
  };
  for (const auto &c : cases) {
    std::string s = c.in;
    clsCPostProcess().DoPrintF(s);
    EXPECT_EQ(s, c.want) << c.in;
  }
}

TEST(PrintfConvTest, ArgumentHoldingPercentIsNotReplacedAgain) {
  std::string s = "printf(\"%d %d\", x % 2, y);";
  clsCPostProcess().DoPrintF(s);
  EXPECT_EQ(s, "sScreenOut=sScreenOut & \"  x % 2d  yd\"" + std::string(20, ' '));
}

TEST(PrintfConvTest, PrintfInsideAFormatBelongsToItsStatement) {
  std::string s = "printf(\"use printf\\n\");";
  clsCPostProcess().DoPrintF(s);
  EXPECT_EQ(s, "sScreenOut=sScreenOut & \" use printf\\n\"" + std::string(17, ' '));
}

TEST(PrintfConvTest, OccurrencesThatAreNoStatementStay) {
  for (std::string s : {"int printf_count = 3", "x = printf;", "my printf(\"a\""}) {
    std::string t = s;
    clsCPostProcess().DoPrintF(t);
    EXPECT_EQ(t, s);
  }
}

TEST(PrintfConvTest, LongStatementIsBlankedWhole) {
  std::string arg(3000, 'z');
  std::string s = "printf(\"%s\", " + arg + ");";
  clsCPostProcess().DoPrintF(s);
  EXPECT_EQ(s, "sScreenOut=sScreenOut & \"  " + arg + "s\"" + std::string(3000 + 9, ' '));
}
