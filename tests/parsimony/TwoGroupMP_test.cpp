// Sites that support a split into two chosen groups: the summary table and
// the site lines of each pair.
#include "parsimony/TwoGroupMP.h"

#include "platform/ScriptedUi.h"
#include "util/ErrHandler.h"

#include <gtest/gtest.h>

TEST(TwoGroupMP, SupportingSitesOfEachPair) {
  //                      site 1234567
  const std::vector<std::string> seq = {"AACGT-A", "AACGA-A", "CATGTAA", "CGTGTAA"};
  const std::vector<std::string> name = {"alpha", "beta", "gamma", "delta"};
  // Pair 1: {alpha, beta} vs {gamma, delta}: sites 1 (A|C), 3 (C|T) and 6
  // (a gap against A); site 2 differs inside group 2, site 4 is the same
  // state on both sides. Pair 2: one sequence against one: every site
  // where they differ (only site 2).
  std::string s;
  ASSERT_TRUE(TwoGroupMP::CountSupportSites(seq, name, 4, 7, {{0, 1}, {2}}, {{2, 3}, {3}}, 2, s));
  const std::string expected = "PairGroup1     Group2      Support_site\r\n"
                               "1   alpha,beta gamma,delta            3\r\n"
                               "2   gamma      delta                  1\r\n"
                               "\r\n\r\n(See details below)\r\n\r\n"
                               "\r\n1: alpha,beta versus gamma,delta\r\n"
                               "A C        1\r\n"
                               "C T        3\r\n"
                               "- A        6\r\n"
                               "\r\n2: gamma versus delta\r\n"
                               "A G        2\r\n";
  EXPECT_EQ(s, expected);
}

TEST(TwoGroupMP, DialogStateSaveUndoAndRun) {
  Ui::ScopedScriptedUi ui;
  TwoGroupMP::Session s;
  s.Load({"AC", "AC", "GC", "GC"}, {"d", "c", "b", "a"}, 4, 2);
  // Sorted by their text: the numbers give the sequence order.
  EXPECT_EQ(s.lstOTU.items, (std::vector<std::string>{"1. d", "2. c", "3. b", "4. a"}));
  std::string sOut;
  EXPECT_FALSE(s.Run(sOut));
  EXPECT_EQ(ui->messages.back().sPrompt.find("No selection has been saved."), 0U);
  s.lstOTU.Select(3);
  s.lstOTU.Select(0);
  s.ToGroup(1); // "4. a" and "1. d"
  EXPECT_EQ(s.lstOTU1.items, (std::vector<std::string>{"1. d", "4. a"}));
  EXPECT_FALSE(s.Save()); // group 2 empty
  EXPECT_EQ(ui->messages.back().sPrompt,
            "You need to assign some sequences to Group 1 and some to Group 2 first.");
  EXPECT_EQ(s.lNumPair, 0);
  s.lstOTU.Select(0);
  s.ToGroup(2);
  ASSERT_TRUE(s.Save());
  EXPECT_EQ(s.lNumPair, 1);
  EXPECT_EQ(s.vGroup1[0], (std::vector<std::int32_t>{0, 3}));
  EXPECT_EQ(s.vGroup2[0], (std::vector<std::int32_t>{1}));
  EXPECT_EQ(s.lstOTU.Count(), 4);
  EXPECT_EQ(s.lstOTU1.Count(), 0);
  // Ten saves make room for ten more pairs and keep the saved ones.
  for (int k = 0; k < 9; ++k) {
    s.lstOTU.Select(0);
    s.ToGroup(1);
    s.lstOTU.Select(0);
    s.ToGroup(2);
    ASSERT_TRUE(s.Save());
  }
  EXPECT_EQ(s.lNumPair, 10);
  EXPECT_EQ(s.lPairCapacity, 20);
  EXPECT_EQ(s.vGroup1.size(), 21U);
  EXPECT_EQ(s.vGroup1[0], (std::vector<std::int32_t>{0, 3}));
  for (int k = 0; k < 12; ++k)
    s.Undo();
  EXPECT_EQ(s.lNumPair, 0);
  // Every sequence moved: the next move is told in a plain box, not a
  // crash and not the error dialog.
  s.Undo();
  for (int k = 0; k < 4; ++k)
    s.lstOTU.Select(k);
  s.ToGroup(1);
  const std::size_t k0 = ui->messages.size();
  EXPECT_NO_THROW(s.ToGroup(2));
  ASSERT_EQ(ui->messages.size(), k0 + 1);
  EXPECT_EQ(ui->messages.back().sPrompt, "Nothing to shift. You may have clicked the wrong arrow.");
}
