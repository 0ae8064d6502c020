// Pasted two-group discriminant data: names, cases, skipped empty lines,
// runs of blanks and tabs, and the wrong-line message.
#include "motifs/LDAData.h"

#include <gtest/gtest.h>

namespace {

TEST(LDAData, ReadsNamesCasesAndGroups) {
  LDAData::Data d;
  std::string msg;
  ASSERT_TRUE(LDAData::Parse("  X1 \t X2   GroupID\r\n10 22 1\r\n\r\n11\t\t15 2\r\n3.5 -1 0\r\n", d, msg)) << msg;
  EXPECT_EQ(d.lNumVar, 2);
  EXPECT_EQ(d.VarName, (std::vector<std::string>{"X1", "X2"}));
  EXPECT_EQ(d.lNumCase, 3);
  EXPECT_EQ(d.DataMat[1], (std::vector<double>{11, 15}));
  EXPECT_EQ(d.DataMat[2], (std::vector<double>{3.5, -1}));
  EXPECT_EQ(d.GroupID, (std::vector<std::int32_t>{1, 2, 0}));
}

TEST(LDAData, WrongLinesGiveMessage) {
  LDAData::Data d;
  std::string msg;
  EXPECT_FALSE(LDAData::Parse("X1 X2 G\n1 2 1\n\n1 2\n", d, msg));
  EXPECT_EQ(msg, "Wrong data line at line 3: 1 2\n\nI expect 2 variables plus a GroupID in each line, but there are 2 "
                 "values in the line. Please correct it and try again.");
  EXPECT_FALSE(LDAData::Parse("X1 G\n1 a\n", d, msg));
  EXPECT_NE(msg.find("must be a number"), std::string::npos);
  EXPECT_FALSE(LDAData::Parse("", d, msg));
}

} // namespace
