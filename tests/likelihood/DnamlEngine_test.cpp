// The DNAML engine: its input texts, fastDNAml runs and the failures it
// reports.
#include "likelihood/DnamlEngine.h"

#include "DnamlTestData.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

using namespace DnamlEngine;

namespace {

std::vector<std::string> Coded(size_t n) {
  std::vector<std::string> c;
  for (size_t i = 0; i < n; ++i)
    c.push_back("xzxz" + std::to_string(i));
  return c;
}

} // namespace

TEST(DnamlOptionText, LettersAndLinesInOrder) {
  DnamlOptions o;
  EXPECT_EQ(GetDNAMLOptionText(o, 5, 114, false), "5 114 3 T\nT 2.0000\n");
  o.bEstimateTTR = false;
  o.sUserTTR = "3,5";
  o.lNumTreeKeep = 3;
  o.bGlobal = true;
  o.lCrossGlobal = 3;
  o.lCrossLocal = 2;
  o.bUserTree = true;
  o.bUseBranchLen = true;
  o.bJumble = true;
  o.lJumbleSeed = 17;
  o.bQuickAdd = false;
  o.lOutgroup = 2;
  o.dFreq = {0.1, 0.2, 0.3, 0.4};
  EXPECT_EQ(GetDNAMLOptionText(o, 5, 114, true),
            "5 114 3 K G U L J Q O F T\nK  3\nG 3 2\nJ 17\nO 3\nT 3.5\n0.10000 0.20000 0.30000 0.40000 \n");
  DnamlOptions r;
  r.bRestart = true;
  r.dTTR = 2.123456;
  EXPECT_EQ(GetDNAMLOptionText(r, 4, 10, false), "4 10 3 R T\nT 2.1235\n");
  // The ratio box as typed, a decimal comma made a point; text after the
  // number dropped; no number at all gives 2.
  DnamlOptions u;
  u.bEstimateTTR = false;
  for (auto [typed, line] : {std::pair{"4,25", "T 4.25\n"}, std::pair{" 3.5 approx", "T 3.5\n"}, std::pair{"abc", "T 2\n"}}) {
    u.sUserTTR = typed;
    EXPECT_EQ(GetDNAMLOptionText(u, 4, 10, false), std::string("4 10 3 T\n") + line) << typed;
  }
}

TEST(DnamlDataText, BlocksOfFifty) {
  const std::vector<std::string> nm{"a", "averyverylongname"};
  EXPECT_EQ(GetDNAMLDataText({"ACG", "TTT"}, nm, 3, 2, 10), "a          ACG\naveryveryl TTT\n");
  const std::string s50(50, 'A'), t50(50, 'C');
  EXPECT_EQ(GetDNAMLDataText({s50, t50}, nm, 50, 2, 10),
            "a          " + s50 + " \naveryveryl " + t50 + " \n\n");
  EXPECT_EQ(GetDNAMLDataText({s50 + "G", t50 + "T"}, nm, 51, 2, 10),
            "a          " + s50 + " \naveryveryl " + t50 + " \n\n" + std::string(11, ' ') + "G\n" +
                std::string(11, ' ') + "T\n");
}

// fastDNAml finds the tree of woodmouse_fastdnaml.tre and prints
// -1770.22249 for it, with its branches at its floor (0.000001) where their
// best length is 0; PHYLIP dnaml gives -1770.22394 for the tree it writes.
// The fit here takes those branches to 0: its value, -1770.22063, is that
// of the tree it prints (PHYLIP dnaml on woodmouse_f84_fit.tre, lengths
// kept) and above fastDNAml's.
TEST(DnamlEngineRun, SearchOfWoodmouseGivesTheLikelihoodOfTheTreePrinted) {
  const auto a = DnamlTestData::Woodmouse();
  DnamlOptions o;
  o.bEstimateTTR = false;
  const Output out = DnamlEngine::Run(o, a.seqs, Coded(a.seqs.size()), false, "");
  ASSERT_EQ(out.dLnL.size(), 1u);
  EXPECT_NEAR(out.dLnL[0], -1770.22063, 1e-5);
  EXPECT_GT(out.dLnL[0], -1770.22249);
  double s = 0;
  for (int32_t p = 0; p < out.lNumPattern; ++p)
    s += out.lPatCount[p] * out.dPatLnL[p];
  EXPECT_NEAR(s, out.dLnL[0], 1e-8);
  EXPECT_EQ(std::count(out.sTrees.begin(), out.sTrees.end(), ';'), 1);
  EXPECT_NE(out.sInfo.find("fastDNAml"), std::string::npos);
}

TEST(DnamlEngineRun, KeepsSeveralTreesBestFirst) {
  const auto a = DnamlTestData::Test5();
  DnamlOptions o;
  o.lNumTreeKeep = 3;
  const Output out = DnamlEngine::Run(o, a.seqs, Coded(5), false, "");
  ASSERT_EQ(out.dLnL.size(), 3u);
  // fastDNAml: -365.80850, -372.26531, -374.57882
  EXPECT_NEAR(out.dLnL[0], -365.80850, 1e-4);
  EXPECT_NEAR(out.dLnL[1], -372.26531, 1e-4);
  EXPECT_NEAR(out.dLnL[2], -374.57884, 1e-4);
  EXPECT_EQ(out.dPatLnL.size(), static_cast<size_t>(3 * out.lNumPattern));
}

TEST(DnamlEngineRun, UserTreesInBothOrdersAndFixedLengths) {
  const auto a = DnamlTestData::Test5();
  std::string trees;
  for (const auto &t : DnamlTestData::Test5Trees())
    trees += t + "\r\n";
  DnamlOptions o;
  o.bUserTree = true;
  const Output out = DnamlEngine::Run(o, a.seqs, a.names, false, trees, {"/nonexistent/program"});
  ASSERT_EQ(out.dLnL.size(), 8u);
  EXPECT_NEAR(out.dLnL[1], -374.57884, 1e-4);
  EXPECT_NEAR(out.dLnL[5], -374.57884, 1e-4);
  // Lengths kept as given: fastDNAml's -386.52125 for this tree.
  DnamlOptions f;
  f.bUserTree = true;
  f.bUseBranchLen = true;
  f.bEstimateTTR = false;
  const Output fix = DnamlEngine::Run(f, a.seqs, {"S1", "S2", "S3", "S4", "S5"}, true,
                         "(S1:0.1,(S2:0.1,S3:0.1):0.01,(S4:0.1,S5:0.1):0.01);", {"/nonexistent/program"});
  EXPECT_NEAR(fix.dLnL[0], -386.52125, 1e-5);
  EXPECT_NE(fix.sTrees.find("S1:0.100000"), std::string::npos);
}

TEST(DnamlEngineRun, BadUserTreesAreRefusedBeforeAnyRun) {
  const auto a = DnamlTestData::Test5();
  DnamlOptions o;
  o.bUserTree = true;
  for (const char *t : {"(Sequence1,Sequence2,Sequence3);",   // too few OTUs
                        "(Sequence1,(Sequence2,Sequence3),(Sequence4,Sequence5));\n(Sequence1,Sequence2,(Sequence3,Other));",
                        "(Sequence1,(Sequence2,Sequence3),(Sequence4,Sequence5),Sequence5);", ""}) {
    try {
      DnamlEngine::Run(o, a.seqs, a.names, false, t);
      ADD_FAILURE() << t;
    } catch (const OrvakError &e) {
      EXPECT_EQ(e.Number, 5) << t;
    }
  }
  o.bUseBranchLen = true; // lengths kept but the tree has none
  EXPECT_EQ(TestSupport::ErrNum([&] { DnamlEngine::Run(o, a.seqs, a.names, false, DnamlTestData::Test5Trees()[0]); }), 5);
}

TEST(DnamlEngineRun, FailedProgramIsReported) {
  const auto a = DnamlTestData::Test5();
  DnamlOptions o;
  RunSettings rs;
  rs.runner = [](const ProcessRunner::Request &req) {
    EXPECT_FALSE(req.sWorkDir.empty()); // a private run folder
    ProcessRunner::Result r;
    r.outcome = ProcessRunner::Outcome::Exited;
    r.iExitCode = 1;
    r.sOutput = "ERROR: Expecting '(' at start of tree\n";
    return r;
  };
  try {
    DnamlEngine::Run(o, a.seqs, Coded(5), false, "", rs);
    FAIL();
  } catch (const OrvakError &e) {
    EXPECT_EQ(e.Number, 1);
    EXPECT_NE(e.Description.find("Expecting '('"), std::string::npos);
  }
  // Exit code 0 without a tree file is a failure too.
  rs.runner = [](const ProcessRunner::Request &) {
    ProcessRunner::Result r;
    r.outcome = ProcessRunner::Outcome::Exited;
    r.iExitCode = 0;
    return r;
  };
  EXPECT_EQ(TestSupport::ErrNum([&] { DnamlEngine::Run(o, a.seqs, Coded(5), false, "", rs); }), 1);
  EXPECT_EQ(TestSupport::ErrNum([&] { DnamlEngine::Run(o, a.seqs, Coded(5), false, "", {"/nonexistent/fastDNAml"}); }), 53);
}

// A tree fastDNAml wrote that does not hold each sequence once is no
// result: refused in words naming fastDNAml, not fitted.
TEST(DnamlEngineRun, TreeOfOtherSequencesFromFastDNAmlIsRefused) {
  const auto a = DnamlTestData::Test5();
  DnamlOptions o;
  RunSettings rs;
  for (const char *tree : {"((xzxz0:0.1,xzxz1:0.1):0.1,xzxz2:0.1,(xzxz3:0.1,xzxz3:0.1):0.1);\n",
                           "((xzxz0:0.1,xzxz1:0.1):0.1,xzxz2:0.1,xzxz3:0.1);\n"}) {
    rs.runner = [tree](const ProcessRunner::Request &req) {
      std::ofstream(req.sWorkDir + "/treefile.1") << tree;
      ProcessRunner::Result r;
      r.outcome = ProcessRunner::Outcome::Exited;
      r.iExitCode = 0;
      return r;
    };
    try {
      DnamlEngine::Run(o, a.seqs, Coded(5), false, "", rs);
      ADD_FAILURE() << "taken: " << tree;
    } catch (const OrvakError &e) {
      EXPECT_EQ(e.Description.rfind("fastDNAml wrote a tree that does not hold each sequence once: ", 0), 0u)
          << e.Description;
    }
  }
}

TEST(DnamlEngineRun, RestartFromPartialTree) {
  const auto a = DnamlTestData::Test5();
  DnamlOptions o;
  o.bRestart = true;
  const Output out = DnamlEngine::Run(o, a.seqs, Coded(5), false, "(xzxz0,xzxz1,xzxz2);");
  ASSERT_EQ(out.dLnL.size(), 1u);
  EXPECT_NEAR(out.dLnL[0], -365.80850, 1e-3); // all five sequences placed, the best tree found
  for (int k = 0; k < 5; ++k)
    EXPECT_NE(out.sTrees.find("xzxz" + std::to_string(k)), std::string::npos);
}

TEST(DnamlSearch, PlainFunctionPutsNamesBack) {
  const auto a = DnamlTestData::Test5();
  DnamlOptions o;
  const SearchResult r = Search(a.seqs, a.names, o, false);
  ASSERT_TRUE(r.bOK) << r.sError;
  EXPECT_NEAR(r.dLnL, -365.80850, 1e-4);
  EXPECT_NE(r.sTree.find("Sequence5"), std::string::npos);
  const SearchResult bad = Search(a.seqs, a.names, o, false, {"/nonexistent/fastDNAml"});
  EXPECT_FALSE(bad.bOK);
  EXPECT_NE(bad.sError.find("not found"), std::string::npos);
}

TEST(DnamlEngineRun, OddCharactersAreMissingData) {
  auto a = DnamlTestData::Test5();
  auto b = a;
  a.seqs[0][3] = 'X';
  a.seqs[1][5] = '.';
  a.seqs[2][7] = '*';
  a.seqs[3][9] = 'n';
  b.seqs[0][3] = 'N';
  b.seqs[1][5] = '-';
  b.seqs[2][7] = '-';
  b.seqs[3][9] = 'N';
  DnamlOptions o;
  const Output x = DnamlEngine::Run(o, a.seqs, Coded(5), false, "");
  const Output y = DnamlEngine::Run(o, b.seqs, Coded(5), false, "");
  EXPECT_NEAR(x.dLnL[0], y.dLnL[0], 1e-9);
}

TEST(DnamlSearch, KeptTreesAndRestartForOtherFrontEnds) {
  const auto a = DnamlTestData::Test5();
  DnamlOptions o;
  o.lNumTreeKeep = 2;
  const auto r = SearchTrees(a.seqs, Coded(5), o, false, "");
  ASSERT_TRUE(r.bOK) << r.sError;
  ASSERT_EQ(r.sTrees.size(), 2u);
  EXPECT_GE(r.dLnL[0], r.dLnL[1]);
  const auto s = SearchTrees(a.seqs, Coded(5), o, false, "(xzxz0,xzxz3,xzxz4);");
  ASSERT_TRUE(s.bOK) << s.sError;
  EXPECT_NE(s.sTrees[0].find("xzxz2"), std::string::npos);
  const std::vector<std::string> three(a.seqs.begin(), a.seqs.begin() + 3);
  const auto t = SearchTrees(three, Coded(3), o, false, "");
  ASSERT_TRUE(t.bOK) << t.sError;
  EXPECT_EQ(t.sTrees.size(), 1u);
}

TEST(DnamlEngineRun, FastDNAmlAcceptsEveryOptionLine) {
  const auto a = DnamlTestData::Test5();
  struct Case {
    bool jumble, quick, global;
    int32_t outgroup;
    bool freq;
  };
  for (const Case &c : {Case{true, true, false, 0, false}, Case{false, false, false, 3, true},
                        Case{true, false, true, 2, true}}) {
    DnamlOptions o;
    o.bJumble = c.jumble;
    o.lJumbleSeed = 33;
    o.bQuickAdd = c.quick;
    o.bGlobal = c.global;
    o.lCrossGlobal = 2;
    o.lCrossLocal = 1;
    o.lOutgroup = c.outgroup;
    o.dFreq = {0.18570, 0.24823, 0.31783, 0.24823}; // the data's own
    const Output out = DnamlEngine::Run(o, a.seqs, Coded(5), c.freq, "");
    EXPECT_NEAR(out.dLnL[0], -365.80850, 2e-4);
  }
}

TEST(DnamlEngineRun, LeavesTheCurrentFolderAlone) {
  // fastDNAml writes treefile.<pid> and checkpoint.<pid> where it runs: that
  // must be a private folder, never the user's.
  TestSupport::ScratchDir dir;
  dir.Write("treefile.1", "mine");
  const auto old = std::filesystem::current_path();
  std::filesystem::current_path(dir.str());
  const auto a = DnamlTestData::Test5();
  const Output out = DnamlEngine::Run(DnamlOptions{}, a.seqs, Coded(5), false, "");
  std::filesystem::current_path(old);
  EXPECT_EQ(out.dLnL.size(), 1u);
  int files = 0;
  for (const auto &e : std::filesystem::directory_iterator(dir.str())) {
    EXPECT_EQ(e.path().filename(), "treefile.1");
    ++files;
  }
  EXPECT_EQ(files, 1);
  EXPECT_EQ(TestSupport::ReadAll(dir / "treefile.1"), "mine");
}
