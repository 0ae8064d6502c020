// User trees: the checks of a tree file (every tree, not only the first),
// the listing of every rooted tree, and the evaluation run's report.
#include "parsimony/MPOpt.h"

#include "ParsTestData.h"
#include "numeric/MathStat_Crit.h"
#include "platform/ScriptedUi.h"
#include "platform/TempDir.h"
#include "trees/Topology.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

namespace {

SeqData Example() {
  const ParsTestData::Data d = ParsTestData::Read(ParsTestData::kTreesDir + "phylip_example.phy");
  SeqData s;
  s.sSeq = d.seq;
  s.sSeqName = d.name;
  s.lNumSeq = d.n;
  s.lSeqLen = d.len;
  s.bAligned = true;
  return s;
}

SeqData Woodmouse() {
  const ParsTestData::Data d = ParsTestData::Read(ParsTestData::kTreesDir + "woodmouse.phy");
  SeqData s;
  s.sSeq = d.seq;
  s.sSeqName = d.name;
  s.lNumSeq = d.n;
  s.lSeqLen = d.len;
  s.bAligned = true;
  return s;
}

std::string TreeFile(const std::string &sText) {
  const std::string sFile = TempDir::NewRunFolder("mp_usertree_test") + "/trees.nhm";
  FileUtil::WriteTextFile(sFile, sText);
  return sFile;
}

// A rooted tree as a text equal for equal topologies: children sorted.
std::string Canonical(const std::string &s, std::size_t &i) {
  if (s[i] != '(') {
    std::size_t e = s.find_first_of(",);", i);
    std::string tip = s.substr(i, e - i);
    i = e;
    return tip;
  }
  std::vector<std::string> kids;
  do {
    ++i;
    kids.push_back(Canonical(s, i));
  } while (s[i] == ',');
  ++i; // ')'
  std::sort(kids.begin(), kids.end());
  std::string out = "(";
  for (std::size_t k = 0; k < kids.size(); ++k)
    out += (k ? "," : "") + kids[k];
  return out + ")";
}

} // namespace

TEST(MPUserTree, TreeFileRefusals) {
  const SeqData s = Example();
  struct Case {
    const char *text, *message, *reason = "";
  } cases[] = {
      {"no tree here", "There is no valid tree in the file: "},
      {"((Alpha,Beta),(Gamma,(Delta,Epsilon)))", "There is no valid tree in the file: "},
      {"(Alpha,Beta,(Gamma,(Delta,Epsilon)));", "The trees are unrooted. DNAMP takes only rooted trees."},
      // Only a later tree is unrooted, or names a sequence that is not there.
      {"((Alpha,Beta),(Gamma,(Delta,Epsilon)));\n(Alpha,Beta,(Gamma,(Delta,Epsilon)));",
       "Tree 2 in the file is unrooted."},
      {"((Alpha,Beta),(Gamma,(Delta,Epsilon)));\n((Alpha,Beta),(Gamma,(Delta,Zeta)));", "Tree 2 in the file "},
      {"((Alpha,Beta),(Gamma,(Delta,Alpha)));", "Tree 1 in the file "},
      // The lengths are not used, but a typo in one says the file is not
      // the tree it seems.
      {"((Alpha:0.1,Beta:x),(Gamma,(Delta,Epsilon)));", "Tree 1 in the file ",
       "The branch length \"x\" of the tip Beta (character 18 of the tree) is not a number"},
      // A later tree: named, the place counted from its start as written.
      {"((Alpha,Beta),(Gamma,(Delta,Epsilon)));\n((Alpha:0.1, Beta:x),(Gamma,(Delta,Epsilon)));", "Tree 2 in the file ",
       "\"x\" of the tip Beta (character 19 of tree 2) is not a number"},
  };
  for (const Case &c : cases) {
    Ui::ScopedScriptedUi ui;
    std::int32_t N = 0;
    std::string sWork;
    const std::string sFile = TreeFile(c.text);
    EXPECT_EQ(MPOpt::PrepareTreesFromFile(s, sFile, N, sWork), 1) << c.text;
    EXPECT_TRUE(sWork.empty());
    ASSERT_EQ(ui->messages.size(), 1U) << c.text;
    EXPECT_EQ(ui->messages[0].sPrompt.find(c.message), 0U) << ui->messages[0].sPrompt;
    EXPECT_NE(ui->messages[0].sPrompt.find(c.reason), std::string::npos) << ui->messages[0].sPrompt;
  }
}

TEST(MPUserTree, FileTreesAreCodedAndEvaluated) {
  SeqData s = Example();
  // Names that contain one another are coded longest first.
  s.sSeqName = {"ab", "abc", "Gamma", "Delta", "Epsilon"};
  const std::string sFile =
      TreeFile("2\n[a header] ((ab:0.1, abc) ,(Gamma,(Delta,Epsilon)));\n((ab,Gamma),(abc,(Delta,Epsilon)));\n");
  Ui::ScopedScriptedUi ui;
  std::int32_t N = 0;
  std::string sWork;
  ASSERT_EQ(MPOpt::PrepareTreesFromFile(s, sFile, N, sWork), 0);
  EXPECT_EQ(N, 2);
  const std::string sCoded = FileUtil::GetFileText(sWork);
  EXPECT_EQ(sCoded.substr(0, 3), "2\r\n");
  EXPECT_NE(sCoded.find("((xzxz0:0.1,xzxz1),(xzxz2,(xzxz3,xzxz4)));"), std::string::npos) << sCoded;
  const auto workDir = std::filesystem::path(sWork).parent_path();
  MPOpt::Result res;
  MPOpt::Options o;
  MPOpt::RunMPUserTree(s, o, sWork, res, {});
  EXPECT_TRUE(sWork.empty());
  EXPECT_FALSE(std::filesystem::exists(workDir)); // the work file is gone once read
  ASSERT_TRUE(res.bDone);
  EXPECT_TRUE(res.bHasMultTree);
  EXPECT_EQ(res.sOut.find("Phylogenetic analysis using the maximum-parsimony method\r\n\r\nEvaluating 2 user trees."
                          "\r\n2 ROOTED trees evaluated:\r\n2\r\n"),
            0U)
      << res.sOut;
  EXPECT_NE(res.sOut.find("((ab:0.1,abc),(Gamma,(Delta,Epsilon)));"), std::string::npos);
  EXPECT_NE(res.sOut.find("Performing the Templeton test"), std::string::npos);
  EXPECT_NE(res.sOut.find("   1          19  <--Best."), std::string::npos) << res.sOut;
  EXPECT_TRUE(ui->messages.empty());
}

// Quoted names are the names they stand for ('Homo sapiens' is the
// sequence Homo sapiens: its blanks were dropped and the tip refused as
// "Homosapiens"), ";" and "," inside them included; a rooted tree is one
// whose root has two children, whatever the nodes below hold (a polytomy
// made the count of "," and ")" call it unrooted) and whatever branch
// stands above the root.
TEST(MPUserTree, QuotedNamesAndPolytomiesOfRootedTrees) {
  SeqData s = Example();
  s.sSeqName = {"Homo sapiens", " Pan ", "a;b", "O'Brien", "gi|5,6"};
  const struct {
    const char *text;
    int iResult;
    const char *sShown; // the tree as the report gives it, or the refusal
  } cases[] = {
      {"((('Homo sapiens',' Pan '),'a;b'),('O''Brien','gi|5,6'));", 0,
       "((('Homo sapiens',' Pan '),'a;b'),('O''Brien','gi|5,6'));"},
      {"(('Homo sapiens' , ' Pan ' ,'a;b'),('O''Brien','gi|5,6'));\n", 0,
       "(('Homo sapiens',' Pan ','a;b'),('O''Brien','gi|5,6'));"},
      {"(((('Homo sapiens',' Pan '),'a;b'),('O''Brien','gi|5,6')):0.1);", 0,
       "(((('Homo sapiens',' Pan '),'a;b'),('O''Brien','gi|5,6')):0.1);"},
      {"(('Homo sapiens',' Pan '),'a;b',('O''Brien','gi|5,6'));", 1, "The trees are unrooted."},
      {"((('Homo sapiens','Pan'),'a;b'),('O''Brien','gi|5,6'));", 1, "The tip \"Pan\" is not one of the sequences."},
  };
  for (const auto &c : cases) {
    Ui::ScopedScriptedUi ui;
    std::int32_t N = 0;
    std::string sWork;
    ASSERT_EQ(MPOpt::PrepareTreesFromFile(s, TreeFile(c.text), N, sWork), c.iResult)
        << c.text << (ui->messages.empty() ? "" : "\n" + ui->messages[0].sPrompt);
    if (c.iResult) {
      ASSERT_EQ(ui->messages.size(), 1u);
      EXPECT_NE(ui->messages[0].sPrompt.find(c.sShown), std::string::npos) << ui->messages[0].sPrompt;
      continue;
    }
    MPOpt::Result res;
    MPOpt::RunMPUserTree(s, {}, sWork, res, {});
    ASSERT_TRUE(res.bDone) << c.text;
    EXPECT_NE(res.sOut.find("1 ROOTED trees evaluated:\r\n1\r\n" + std::string(c.sShown) + "\r\n"), std::string::npos)
        << res.sOut;
    EXPECT_NE(res.sOut.find("Tree length = "), std::string::npos) << res.sOut;
    EXPECT_TRUE(ui->messages.empty());
  }
}

TEST(MPUserTree, OneTreeGivesItsLengthAndThreeTheSNKTest) {
  const SeqData w = Woodmouse();
  Ui::ScopedScriptedUi ui;
  std::int32_t N = 0;
  std::string sWork;
  ASSERT_EQ(MPOpt::PrepareTreesFromFile(w, ParsTestData::kDir + "woodmouse_usertrees.nhm", N, sWork), 0);
  EXPECT_EQ(N, 3);
  MPOpt::Result res;
  MPOpt::RunMPUserTree(w, {}, sWork, res, {});
  EXPECT_NE(res.sOut.find("Performing Student-Newman-Keuls test"), std::string::npos);
  // dnapars: 68, 69 and 108 steps; standard errors over the sites (R) 1
  // and 9.921894.
  EXPECT_NE(res.sOut.find("   1          68 <=== Best\r\n   2          69\r\n   3         108\r\n"), std::string::npos)
      << res.sOut;
  EXPECT_NE(res.sOut.find("Mean Std. Err. = 5.4609"), std::string::npos) << res.sOut;
  EXPECT_NE(res.sOut.find("1 vs. 3                  40"), std::string::npos) << res.sOut;

  const SeqData s = Example();
  ASSERT_EQ(MPOpt::PrepareTreesFromFile(s, TreeFile("(((Epsilon,Delta),Gamma),(Beta,Alpha));"), N, sWork), 0);
  MPOpt::RunMPUserTree(s, {}, sWork, res, {});
  EXPECT_FALSE(res.bHasMultTree);
  EXPECT_EQ(res.sOut.substr(res.sOut.size() - 20), "\r\nTree length = 19\r\n") << res.sOut;
}

TEST(MPUserTree, RunWithoutTreesIsRefused) {
  std::string sWork;
  MPOpt::Result res;
  EXPECT_THROW(MPOpt::RunMPUserTree(Example(), {}, sWork, res, {}), OrvakError);
  EXPECT_FALSE(res.bDone);
}

TEST(MPUserTree, AllRootedTreesAreListedOnceEach) {
  for (std::int32_t n = 2; n <= 9; ++n) {
    double odd = 1;
    for (std::int32_t k = 3; k <= 2 * n - 3; k += 2)
      odd *= k;
    EXPECT_EQ(Topology::GetNumRootedTree(n), odd) << n; // (2n-3)!!
  }
  const SeqData base = Example();
  for (std::int32_t n = 3; n <= 7; ++n) {
    SeqData s = base;
    s.lNumSeq = n;
    s.sSeqName.clear();
    s.sSeq.clear();
    for (std::int32_t i = 0; i < n; ++i) {
      s.sSeqName.push_back("t" + std::to_string(i));
      s.sSeq.push_back(base.sSeq[static_cast<std::size_t>(i % 5)]);
    }
    Ui::ScopedScriptedUi ui;
    std::int32_t N = 0;
    std::string sWork;
    ASSERT_TRUE(MPOpt::PrepareAllTrees(s, N, sWork, nullptr)) << n;
    EXPECT_EQ(N, Topology::GetNumRootedTree(n));
    std::string t = FileUtil::GetFileText(sWork);
    std::set<std::string> seen;
    std::size_t i = t.find('(');
    std::int32_t count = 0;
    while (i != std::string::npos) {
      seen.insert(Canonical(t, i));
      ++count;
      i = t.find('(', i);
    }
    EXPECT_EQ(count, N) << n;
    EXPECT_EQ(static_cast<std::int32_t>(seen.size()), N) << n;
    EXPECT_NE(t.find("xzxz" + std::to_string(n - 1)), std::string::npos);
    EXPECT_EQ(t.find('S'), std::string::npos);
    if (n == 5) {
      // The best of all 105 trees of the example has dnapars's 19 steps;
      // above 100 trees the best is compared with the 99 next shortest, so
      // k stays within the studentized-range table (no notice that it
      // extrapolates).
      MathStat::detail::qNoticeShown() = false;
      MPOpt::Result res;
      MPOpt::RunMPUserTree(s, {}, sWork, res, {});
      EXPECT_NE(res.sOut.find(" <=== Best"), std::string::npos);
      EXPECT_NE(res.sOut.find("          19 <=== Best"), std::string::npos);
    }
    std::filesystem::remove_all(std::filesystem::path(sWork).parent_path());
    EXPECT_TRUE(ui->messages.empty()) << n;
  }
}

TEST(MPUserTree, ManyTreesReportTheShortestAndHowManyHaveEachLength) {
  // Every rooted tree of six woodmouse sequences: 945 trees, whose pairs
  // would be 446,040 rows. R phangorn counts the unrooted trees by length
  // (alltrees6.txt); each has nine rootings.
  SeqData s = Woodmouse();
  s.lNumSeq = 6;
  s.sSeq.resize(6);
  s.sSeqName.resize(6);
  std::vector<std::pair<int, int>> byLength; // steps, rooted trees
  {
    std::istringstream in(TestSupport::ReadAll(ParsTestData::kDir + "alltrees6.txt"));
    for (std::string line; std::getline(in, line);) {
      if (line.empty() || line[0] == '#')
        continue;
      std::istringstream ls(line);
      int steps = 0, trees = 0;
      ls >> steps >> trees;
      byLength.emplace_back(steps, 9 * trees);
    }
  }
  ASSERT_EQ(byLength.size(), 4U);
  Ui::ScopedScriptedUi ui;
  std::int32_t N = 0;
  std::string sWork;
  ASSERT_TRUE(MPOpt::PrepareAllTrees(s, N, sWork, nullptr));
  ASSERT_EQ(N, 945);
  // The listed trees by number, names put back.
  std::vector<std::string> listed;
  {
    std::string t = FileUtil::GetFileText(sWork);
    for (std::int32_t i = 5; i >= 0; --i) {
      const std::string code = "xzxz" + std::to_string(i);
      for (std::size_t at = t.find(code); at != std::string::npos; at = t.find(code, at))
        t.replace(at, code.size(), s.sSeqName[static_cast<std::size_t>(i)]);
    }
    for (std::size_t i = t.find('('); i != std::string::npos; i = t.find('(', i))
      listed.push_back(Canonical(t, i));
  }
  ASSERT_EQ(listed.size(), 945U);
  MathStat::detail::qNoticeShown() = false;
  MPOpt::Result res;
  MPOpt::RunMPUserTree(s, {}, sWork, res, {});
  ASSERT_TRUE(res.bDone);
  EXPECT_TRUE(ui->messages.empty()); // k stays within the table: no notice
  EXPECT_LT(res.sOut.size(), 30000U);
  const std::string sHead = "945 ROOTED trees evaluated:\r\nThe 100 shortest trees (numbered in the order of the "
                            "list):\r\n    Tree   Steps\r\n";
  std::size_t at = res.sOut.find(sHead);
  ASSERT_NE(at, std::string::npos) << res.sOut.substr(0, 600);
  std::istringstream rows(res.sOut.substr(at + sHead.size()));
  int iPrevStep = 0, iPrevTree = 0, iBest = 0;
  for (int r = 0; r < 100; ++r) {
    std::string line;
    std::getline(rows, line);
    std::istringstream ls(line);
    int tree = 0, steps = 0;
    std::string text;
    ls >> tree >> steps >> text;
    ASSERT_GE(tree, 1) << line;
    ASSERT_LE(tree, 945) << line;
    std::size_t i = 0;
    EXPECT_EQ(Canonical(text, i), listed[static_cast<std::size_t>(tree - 1)]) << line;
    // 27 trees of 37 steps, then 39; equal lengths in list order.
    EXPECT_EQ(steps, r < byLength[0].second ? byLength[0].first : byLength[1].first) << line;
    if (steps == iPrevStep)
      EXPECT_GT(tree, iPrevTree) << line;
    if (r == 0)
      iBest = tree;
    iPrevStep = steps;
    iPrevTree = tree;
  }
  std::string sCounts = "Number of trees of each length:\r\n   Steps      Trees\r\n";
  for (const auto &[steps, trees] : byLength)
    sCounts += StrUtil::FormatNumWidth(steps, 8, 0) + StrUtil::FormatNumWidth(trees, 11, 0) + "\r\n";
  EXPECT_NE(res.sOut.find(sCounts), std::string::npos) << res.sOut.substr(at, 9000);
  EXPECT_NE(res.sOut.find(StrUtil::FormatNumWidth(iBest, 4, 0) + "          37 <=== Best"), std::string::npos);
  EXPECT_NE(res.sOut.find("Trees not listed: 845 (39 to 41 steps)\r\n"), std::string::npos);
  // The best tree against each of the other 99 listed.
  std::size_t nPairs = 0;
  for (std::size_t p = res.sOut.find(" vs. "); p != std::string::npos; p = res.sOut.find(" vs. ", p + 1)) {
    EXPECT_EQ(res.sOut.substr(res.sOut.rfind("\r\n", p) + 2, p - res.sOut.rfind("\r\n", p) - 2),
              std::to_string(iBest));
    ++nPairs;
  }
  EXPECT_EQ(nPairs, 99U);
  const std::string sLeftOut = "\r\nOnly the best tree against each of the next 99 shortest trees is shown; the "
                               "other 445941 pairs of the 945 trees are left out.\r\n";
  ASSERT_GT(res.sOut.size(), sLeftOut.size());
  EXPECT_EQ(res.sOut.substr(res.sOut.size() - sLeftOut.size()), sLeftOut);
}

TEST(MPUserTree, AllTreesAsksAboveSevenAndRefusesTen) {
  SeqData s;
  for (std::int32_t n : {8, 10}) {
    s.lNumSeq = n;
    s.sSeqName.assign(static_cast<std::size_t>(n), "x");
    Ui::ScopedScriptedUi ui;
    ui->QueueAnswer(Ui::vbNo);
    std::int32_t N = 0;
    std::string sWork;
    EXPECT_FALSE(MPOpt::PrepareAllTrees(s, N, sWork, nullptr));
    EXPECT_TRUE(sWork.empty());
    ASSERT_EQ(ui->messages.size(), 1U);
    EXPECT_NE(ui->messages[0].sPrompt.find(n == 8 ? "You have 8 OTUs and 135135 rooted trees."
                                                  : "You have 10 OTUs and 34459425 rooted trees. It is impossible"),
              std::string::npos)
        << ui->messages[0].sPrompt;
    EXPECT_EQ(ui->messages[0].sTitle, n == 8 ? "Warning!" : "Sorry");
  }
}
