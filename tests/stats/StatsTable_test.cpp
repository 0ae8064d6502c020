// The statistics window's data table: parsing delimited text, the
// variables-by-observations and Y/X splits, the DV index box.
#include "stats/StatsTable.h"

#include <gtest/gtest.h>

namespace {

using namespace StatsTable;

tDataTable Parse(std::string sText, bool bRow, bool bCol, const std::string &sDelim, std::string *sOut = nullptr) {
  tDataTable t;
  std::string d = sDelim;
  ParseDataTable(sText, t, bRow, bCol, d, "\n");
  EXPECT_EQ(d, "\t");
  if (sOut)
    *sOut = sText;
  return t;
}

TEST(StatsTable, ParsesLabelsCellsAndDelimiters) {
  std::string sOut;
  // blank lines anywhere are dropped; runs of spaces are one delimiter
  tDataTable t = Parse("  a b  \n\n1  2\n   \n3 4\n", false, true, " ", &sOut);
  EXPECT_EQ(sOut, "a\tb\n1\t2\n3\t4");
  EXPECT_EQ(t.lNumRow, 2);
  EXPECT_EQ(t.lNumCol, 2);
  EXPECT_EQ(t.sColName, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(t.vCell, (TextMatrix{{"1", "2"}, {"3", "4"}}));
  EXPECT_EQ(t.sRowName, (std::vector<std::string>{"", ""}));

  t = Parse("1,2\n3,4", false, false, ",");
  EXPECT_EQ(t.lNumRow, 2);
  EXPECT_EQ(t.sColName, (std::vector<std::string>{"V1", "V2"}));

  t = Parse("g1 5 7", true, false, " ");
  EXPECT_EQ(t.sRowName, std::vector<std::string>{"g1"});
  EXPECT_EQ(t.sColName, (std::vector<std::string>{"V1", "V2"}));
  EXPECT_EQ(t.vCell, (TextMatrix{{"5", "7"}}));

  t = Parse("id\tx\ty\nr1\t1\t2\nr2\t3\t4\n", true, true, "\t");
  EXPECT_EQ(t.sColName, (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(t.sRowName, (std::vector<std::string>{"r1", "r2"}));
  EXPECT_EQ(t.vCell[1][1], "4");

  // trailing lines with an empty first field are no rows
  t = Parse("x\ty\n1\t2\n3\t4\n\t5\n\t\t\n", false, true, "\t");
  EXPECT_EQ(t.lNumRow, 2);
  // fields beyond the table are ignored; cells keep their text
  t = Parse("x\ty\n1\t 2 \t9\n", false, true, "\t");
  EXPECT_EQ(t.vCell, (TextMatrix{{"1", " 2 "}}));
}

TEST(StatsTable, FaultsOfTheDataAreDataProblems) {
  EXPECT_THROW(Parse("x\ty\n1\n", false, true, "\t"), DataProblem);
  EXPECT_THROW(Parse("x\ty\n", false, true, "\t"), DataProblem);
  EXPECT_THROW(Parse("\n \n", false, false, "\t"), DataProblem);
  try {
    Parse("x\ty\n1\t2\n3\n", false, true, "\t");
    FAIL();
  } catch (const DataProblem &e) {
    EXPECT_STREQ(e.what(), "Data row 2 holds 1 fields where the table needs 2.");
  }
  EXPECT_EQ(DelimiterProblem("1,2", Delim::Tab), "The data is not tab-delimited");
  EXPECT_EQ(DelimiterProblem("1\t2", Delim::Comma), "The data is not comma-delimited");
  EXPECT_EQ(DelimiterProblem("1\t2", Delim::Space), "The data is not space-delimited");
  EXPECT_EQ(DelimiterProblem("1 2", Delim::Space), "");
}

TEST(StatsTable, YXSplitWithFrequencyColumn) {
  const tDataTable t = Parse("y x f\n1 2 3\n2 4 1.5\n", false, true, " ");
  tYXData yx;
  SplitYX(t, yx, 1, 1, ReadDVIndexList("1"), true, true);
  EXPECT_EQ(yx.sYName, std::vector<std::string>{"y"});
  EXPECT_EQ(yx.sXName, std::vector<std::string>{"x"});
  EXPECT_EQ(yx.vY, (TextMatrix{{"1"}, {"2"}}));
  EXPECT_EQ(yx.vX, (TextMatrix{{"2"}, {"4"}}));
  EXPECT_EQ(yx.lFreq, (std::vector<std::int32_t>{3, 2})); // 1.5 rounds to even
  // a DV index above 0: Y from that column, the X variables lead the table
  SplitYX(t, yx, 1, 1, ReadDVIndexList("3"), false, true);
  EXPECT_EQ(yx.sYName, std::vector<std::string>{"f"});
  EXPECT_EQ(yx.sXName, std::vector<std::string>{"y"});
  EXPECT_TRUE(yx.lFreq.empty());
  EXPECT_THROW(SplitYX(t, yx, 1, 1, ReadDVIndexList("4"), false, true), DataProblem);
  const tDataTable bad = Parse("y x f\n1 2 many\n", false, true, " ");
  EXPECT_THROW(SplitYX(bad, yx, 1, 1, ReadDVIndexList("1"), true, true), DataProblem);
}

TEST(StatsTable, VariablesInRowsOrColumns) {
  const tDataTable t = Parse("a\t1\t2\t3\t4\t5\nb\t6\t7\t8\t9\t10\n", true, false, "\t");
  tVarData v;
  SplitVariables(t, v, false, false);
  EXPECT_EQ(v.lNumVar, 2);
  EXPECT_EQ(v.lNumObs, 5);
  EXPECT_EQ(v.sVarName, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(v.vData[4], (std::vector<std::string>{"5", "10"}));
  const tDataTable c = Parse("p q w\n1 2 3\n4 5 6\n", false, true, " ");
  SplitVariables(c, v, true, true);
  EXPECT_EQ(v.lNumVar, 2);
  EXPECT_EQ(v.vData[1], (std::vector<std::string>{"4", "5"}));
  EXPECT_EQ(v.vFreq, (std::vector<std::string>{"3", "6"}));
  EXPECT_EQ(v.sVarName.size(), 3u);
}

TEST(StatsTable, DVIndexBox) {
  EXPECT_EQ(ReadDVIndexList("1-3"), (std::vector<std::int32_t>{0, 1, 2}));
  EXPECT_EQ(ReadDVIndexList("3-5"), (std::vector<std::int32_t>{2, 3, 4}));
  EXPECT_EQ(ReadDVIndexList("3"), std::vector<std::int32_t>{2});
  EXPECT_EQ(ReadDVIndexList("1"), std::vector<std::int32_t>{0});
  EXPECT_EQ(ReadDVIndexList(" 2.5"), std::vector<std::int32_t>{1});
  EXPECT_THROW(ReadDVIndexList("5-3"), DataProblem);
  EXPECT_THROW(ReadDVIndexList("0"), DataProblem);
  EXPECT_THROW(ReadDVIndexList("abc"), DataProblem);
}

} // namespace
