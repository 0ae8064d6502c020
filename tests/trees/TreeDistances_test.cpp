// Patristic distances (against R ape's cophenetic) and bipartitions and
// Robinson-Foulds distances (against R phangorn's RF.dist); fixtures and
// the commands that made them are in tests/data/trees/make_fixtures.R.
#include "trees/BiPartition.h"
#include "trees/NHTreeRead.h"
#include "trees/TreePlotPort.h"
#include "trees/mEvolverTree.h"
#include "trees/mPatristic.h"

#include "PlainWords.h"
#include "TestSupport.h"
#include "platform/ScriptedUi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

namespace {

std::string Fixture(const std::string &name) { return TestSupport::ReadAll(std::string(ORVAK_TEST_DATA) + "/trees/" + name); }

// A table written by R's write.table: a header of column names, then rows
// of a name and numbers.
std::vector<std::vector<double>> ReadTable(const std::string &text, std::vector<std::string> &names) {
  std::istringstream in(text);
  std::string line;
  std::getline(in, line);
  names.clear();
  std::vector<std::vector<double>> rows;
  while (std::getline(in, line)) {
    std::istringstream l(line);
    std::string name, v;
    std::getline(l, name, '\t');
    names.push_back(name);
    rows.emplace_back();
    while (std::getline(l, v, '\t'))
      rows.back().push_back(std::stod(v));
  }
  return rows;
}

} // namespace

TEST(PatristicDistances, SmallTreesByHand) {
  std::int32_t n = 0;
  std::vector<double> d;
  std::vector<std::string> names;
  std::string err;
  ASSERT_TRUE(mPatristic::GetPatristicDist("((A:1,B:2):3,C:4);", n, d, names, err, false, 1000));
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(d, (std::vector<double>{0, 0, 0, 3, 0, 0, 8, 9, 0}));
  ASSERT_TRUE(mPatristic::GetPatristicDist("(A:1,B:2,(C:3,D:4):5);", n, d, names, err, true, 1000));
  EXPECT_EQ(d.size(), 8u);
  EXPECT_EQ(std::vector<double>(d.begin(), d.begin() + 6), (std::vector<double>{3, 9, 10, 10, 11, 7}));
  // Tips farther apart than the old no-branch value keep their distance.
  ASSERT_TRUE(mPatristic::GetPatristicDist("(A:700,B:800);", n, d, names, err, true, 1000));
  EXPECT_EQ(d[0], 1500);
  EXPECT_FALSE(mPatristic::GetPatristicDist("((A:1,B:2):3,C:4;", n, d, names, err, true, 1000));
  EXPECT_EQ(err, "Its left and right parentheses do not match.");

  std::unique_ptr<MyNode> r;
  ASSERT_TRUE(NHTreeRead::ReadNHTree("((A:1,B:2):3,C:4);", r, false, err));
  ASSERT_TRUE(mPatristic::GetPatristicDistMat(*r, 3, d, err, false, true, {"C", "A", "B"}, 1000));
  EXPECT_EQ(d[1 * 3 + 0], 8);
  EXPECT_EQ(d[2 * 3 + 0], 9);
  EXPECT_EQ(d[2 * 3 + 1], 3);
  EXPECT_EQ(TestSupport::ErrNum([&] { mPatristic::GetPatristicDistMat(*r, 3, d, err, false, true, {"C", "A"}, 1000); }),
            9);
}

TEST(PatristicDistances, MatchApeCophenetic) {
  for (const char *nm : {"bird_orders", "bird_families"}) {
    std::vector<std::string> rNames;
    const auto want = ReadTable(Fixture(std::string("patristic_") + nm + ".tsv"), rNames);
    std::int32_t n = 0;
    std::vector<double> d;
    std::vector<std::string> names;
    std::string err;
    ASSERT_TRUE(mPatristic::GetPatristicDist(Fixture(std::string("ape_") + nm + ".nwk"), n, d, names, err, false, 1000));
    ASSERT_EQ(names, rNames) << nm;
    for (std::int32_t i = 1; i < n; ++i)
      for (std::int32_t j = 0; j < i; ++j)
        ASSERT_NEAR(d[static_cast<std::size_t>(i * n + j)], want[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)],
                    1e-9)
            << nm << " " << names[static_cast<std::size_t>(i)] << " " << names[static_cast<std::size_t>(j)];
  }
}

TEST(PatristicDistances, SeveralTreesReport) {
  std::string trees = "((A:1,B:2):3,C:4);\r\n((A:1,C:2):3,B:4);\r\n((A:1,D:2):3,C:4);\r\n((A:1,B:2):3,C:4;\r\n",
              err, rep;
  ASSERT_TRUE(mPatristic::GetPatristicDistMult(trees, err, rep, nullptr, 1000));
  EXPECT_NE(rep.find("\r\n\r\n0    A\r\n1    B\r\n2    C\r\n\r\nTree          1,0        2,0        2,1\r\n"),
            std::string::npos)
      << rep;
  EXPECT_NE(rep.find("1        3.000000   8.000000   9.000000\r\n2        8.000000   3.000000   9.000000\r\n3     \r\n"
                     "4     \r\n"),
            std::string::npos)
      << rep;
  // The rows without distances are said why, each naming its tree.
  EXPECT_NE(rep.find("\r\nTree 3 does not have the tips of tree 1"), std::string::npos) << rep;
  EXPECT_NE(rep.find("\r\nTree 4 could not be read"), std::string::npos) << rep;
}

// A tree at a slow clock (lengths of 1e-7): the same distances by hand
// (A-B 3e-7, A-C 8e-7, B-C 9e-7; in the second tree 8e-7, 3e-7, 9e-7),
// not 0.000000 or 0.000001; through the command for one tree too.
TEST(PatristicDistances, ShortTreesKeepTheirDigits) {
  std::string trees = "((A:1e-7,B:2e-7):3e-7,C:4e-7);\r\n((A:1e-7,C:2e-7):3e-7,B:4e-7);\r\n", err, rep;
  ASSERT_TRUE(mPatristic::GetPatristicDistMult(trees, err, rep, nullptr, 1000));
  EXPECT_NE(rep.find("1      0.000000300000 0.000000800000 0.000000900000\r\n"
                     "2      0.000000800000 0.000000300000 0.000000900000\r\n"),
            std::string::npos)
      << rep;
  TestSupport::ScratchDir dir;
  Ui::ScopedScriptedUi ui;
  ui->QueueFile(dir.Write("slow.dnd", "((A:1e-7,B:2e-7):3e-7,C:4e-7);"));
  const std::string one = mPatristic::GetPatristicDistCommand(nullptr);
  EXPECT_NE(one.find("0.000000300000"), std::string::npos) << one;
  EXPECT_NE(one.find("0.000000900000"), std::string::npos) << one;
}

// Several trees whose tips come in other orders and at other depths: each
// row holds the pairs in the first tree's numbering. R ape:
//   ord <- c("A","B","C","D"); m <- cophenetic(read.tree(text = t))[ord, ord]
// then m[i, j] for i = 2..4, j = 1..i-1, per tree t of the list below.
TEST(PatristicDistances, SeveralTreesReportMatchesApeCophenetic) {
  std::string trees = "((A:0.1,B:0.25):0.3,(C:0.05,D:0.4):0.2);\r\n(D:0.15,(B:0.3,C:0.12):0.07,A:0.5);\r\n"
                      "(((C:1.5,A:0.2):0.6,D:0.35):0.1,B:0.9);\r\n",
              err, rep;
  ASSERT_TRUE(mPatristic::GetPatristicDistMult(trees, err, rep, nullptr, 1000)) << err;
  const double ape[3][6] = {{0.35, 0.65, 0.80, 1.00, 1.15, 0.45},
                            {0.87, 0.69, 0.42, 0.65, 0.52, 0.34},
                            {1.80, 1.70, 3.10, 1.15, 1.35, 2.45}};
  const auto lines = TestSupport::SplitLines(rep);
  auto head = std::find_if(lines.begin(), lines.end(), [](const std::string &l) { return l.rfind("Tree ", 0) == 0; });
  ASSERT_NE(head, lines.end()) << rep;
  EXPECT_EQ(TestSupport::Words(*head), (std::vector<std::string>{"Tree", "1,0", "2,0", "2,1", "3,0", "3,1", "3,2"}));
  ASSERT_GE(lines.end() - head, 4) << rep;
  for (int t = 0; t < 3; ++t) {
    const auto w = TestSupport::Words(head[t + 1]);
    ASSERT_EQ(w.size(), 7u) << head[t + 1];
    EXPECT_EQ(w[0], std::to_string(t + 1));
    for (int k = 0; k < 6; ++k)
      EXPECT_NEAR(std::stod(w[static_cast<std::size_t>(k + 1)]), ape[t][k], 5e-7) << head[t + 1] << " column " << k;
  }
}

TEST(RobinsonFoulds, MatchPhangornRFDist) {
  std::vector<std::string> rNames;
  const auto want = ReadTable(Fixture("rf_phangorn.tsv"), rNames);
  std::vector<std::string> trees;
  std::istringstream in(Fixture("rf_trees.nwk"));
  for (std::string l; std::getline(in, l);)
    if (!l.empty())
      trees.push_back(l);
  std::vector<std::string> names;
  for (int k = 1; k <= 12; ++k)
    names.push_back("t" + std::to_string(k));
  std::vector<std::int32_t> shared, rf;
  std::string err;
  ASSERT_TRUE(BiPartition::PairwiseSplits(trees, names, shared, rf, err)) << err;
  for (std::size_t i = 1; i < trees.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      EXPECT_EQ(rf[i * (i - 1) / 2 + j], want[i][j]) << i << "," << j;
  // Rooting does not change the splits.
  ASSERT_TRUE(BiPartition::PairwiseSplits({"((A,B),(C,(D,E)));", "(A,B,(C,(D,E)));", "((A,C),(B,(D,E)));"},
                                          {"A", "B", "C", "D", "E"}, shared, rf, err));
  EXPECT_EQ(shared, (std::vector<std::int32_t>{2, 1, 1}));
  EXPECT_EQ(rf, (std::vector<std::int32_t>{0, 2, 2}));
  EXPECT_FALSE(BiPartition::PairwiseSplits({"((A,B),(C,D));", "((A,B),(C,X));"}, {"A", "B", "C", "D"}, shared, rf, err));
  EXPECT_NE(err.find("Tree 2"), std::string::npos);
}

// The all-pairs report's two tables, read row by row: the Robinson-Foulds
// distances are phangorn's RF.dist (rf_phangorn.tsv, made by
// make_fixtures.R), and for fully resolved unrooted trees of 12 tips each
// of 9 partitions is either shared or counted twice, so shared = 9 - RF / 2.
TEST(RobinsonFoulds, AllPairsReportTablesMatchPhangorn) {
  Ui::ScopedScriptedUi ui;
  TreePlotPort::ScopedRecordingPort plots;
  std::vector<std::string> rNames;
  const auto want = ReadTable(Fixture("rf_phangorn.tsv"), rNames);
  ASSERT_EQ(want.size(), 8u);
  mEvolverTree::RFParam p;
  p.sTreeFileN = std::string(ORVAK_TEST_DATA) + "/trees/rf_trees.nwk";
  p.bAllPairwise = true;
  const std::string s = mEvolverTree::RFDistCommand(p, nullptr);
  // Reads the lower triangle that follows a heading: rows "i v1 .. v(i-1)".
  auto table = [&](const std::string &heading) {
    std::vector<std::vector<double>> rows;
    const std::size_t at = s.find(heading);
    if (at == std::string::npos)
      return rows;
    std::istringstream in(s.substr(at + heading.size()));
    std::string line;
    std::getline(in, line); // "Tree 1 2 .. 7"
    for (int i = 2; i <= 8 && std::getline(in, line); ++i) {
      std::istringstream w(line);
      int row = 0;
      w >> row;
      EXPECT_EQ(row, i) << line;
      rows.emplace_back();
      for (double v; w >> v;)
        rows.back().push_back(v);
    }
    return rows;
  };
  const auto shared = table("out of a total of 9 partitions:\r\n");
  const auto rf = table("Robinson-Foulds distance (partitions found in one of the two trees only):\r\n");
  ASSERT_EQ(shared.size(), 7u) << s;
  ASSERT_EQ(rf.size(), 7u) << s;
  for (std::size_t i = 1; i < 8; ++i) {
    ASSERT_EQ(shared[i - 1].size(), i) << s;
    ASSERT_EQ(rf[i - 1].size(), i) << s;
    for (std::size_t j = 0; j < i; ++j) {
      EXPECT_EQ(rf[i - 1][j], want[i][j]) << i + 1 << "," << j + 1;
      EXPECT_EQ(shared[i - 1][j], 9 - want[i][j] / 2) << i + 1 << "," << j + 1;
    }
  }
}

TEST(RobinsonFoulds, OneTreeAgainstOthersReport) {
  Ui::ScopedScriptedUi ui;
  TreePlotPort::ScopedRecordingPort plots;
  std::vector<std::string> trees = {"((A,B),C,(D,E));", "((A,B),C,(D,E));", "((A,C),B,(D,E));"};
  std::string out;
  ASSERT_TRUE(mEvolverTree::GetBiPartitionDist(3, trees, 1, out, nullptr)) << out;
  EXPECT_EQ(out, "1. Bipartitions of the first tree, with partition ID (P_ID), internal branches (Branch) that "
                 "partition the OTUs into two sets, and OTU list in one of the two partitions.\r\n"
                 "P_ID   Branch OTU_list\r\n"
                 "   1     5..6 A B\r\n"
                 "   2     5..7 D E\r\n"
                 "\r\n2. Number of partitions (NumP) shared between Tree_1 and Tree_i\r\n Tree NumP Partitions\r\n"
                 "    2    2 1 2\r\n"
                 "    3    1 2\r\n"
                 "\r\n3. Partition ID (P_ID), branch as the tips it separates (Branch), number of trees sharing the partition "
                 "(N_Tree) are shown below, with the percentage support also displayed graphically in a consensus "
                 "like tree.\r\n"
                 "P_ID Branch N_Tree      %\r\n"
                 "   1   5..6      1  50.00\r\n"
                 "   2   5..7      2 100.00\r\n");
  ASSERT_EQ(plots->trees2.size(), 1u);
  EXPECT_EQ(plots->topologies2[0], "((A,B),C,(D,E))");
  ASSERT_EQ(plots->trees.size(), 1u);
  EXPECT_EQ(plots->trees[0].TreeTypeNH0Dated1MRC2, TreePlotPort::kConsensus);
  EXPECT_EQ(plots->trees[0].sTree, "((A:[100]0.1,B:[100]0.1):[50]0.1,C:[100]0.1,(D:[100]0.1,E:[100]0.1):[100]0.1);");
}

// The first tree of rf_trees.nwk against the other seven: each partition's
// OTUs (the side without t1), how many of the seven share it, its
// percentage, and per tree the number shared (9 - RF / 2 of phangorn's
// RF.dist). Counts from phangorn 2.11's as.splits, tip sets compared:
//   trs <- read.tree("rf_trees.nwk")
//   canon <- function(tr) { sp <- as.splits(tr); labs <- attr(sp, "labels")
//     # each split of 2 to n - 2 tips as the side without t1, names sorted }
//   sapply(canon(trs[[1]]), function(s) sum(sapply(lapply(trs[-1], canon), function(o) s %in% o)))
TEST(RobinsonFoulds, FirstTreePartitionsSharedMatchPhangorn) {
  Ui::ScopedScriptedUi ui;
  TreePlotPort::ScopedRecordingPort plots;
  const std::map<std::string, int> want = {
      {"t10 t3", 0},      {"t10 t11 t3", 0},          {"t12 t2", 0},
      {"t10 t11 t12 t2 t3", 0}, {"t10 t11 t12 t2 t3 t7", 0}, {"t5 t6", 3},
      {"t10 t11 t12 t2 t3 t5 t6 t7", 0}, {"t10 t11 t12 t2 t3 t5 t6 t7 t9", 0}, {"t4 t8", 2}};
  std::vector<std::string> rNames;
  const auto rf = ReadTable(Fixture("rf_phangorn.tsv"), rNames);
  std::vector<std::string> trees;
  std::istringstream file(Fixture("rf_trees.nwk"));
  for (std::string l; std::getline(file, l);)
    if (!l.empty())
      trees.push_back(l);
  ASSERT_EQ(trees.size(), 8u);
  std::string out;
  ASSERT_TRUE(mEvolverTree::GetBiPartitionDist(8, trees, 1, out, nullptr)) << out;
  auto section = [&](const std::string &heading) {
    std::vector<std::vector<std::string>> rows;
    std::size_t at = out.find(heading);
    if (at == std::string::npos)
      return rows;
    std::istringstream in(out.substr(at + heading.size()));
    for (std::string line; std::getline(in, line) && line != "\r";) {
      std::istringstream w(line);
      rows.emplace_back();
      for (std::string x; w >> x;)
        rows.back().push_back(x);
    }
    return rows;
  };
  const auto parts = section("P_ID   Branch OTU_list\r\n");
  const auto perTree = section(" Tree NumP Partitions\r\n");
  const auto support = section("P_ID Branch N_Tree      %\r\n");
  ASSERT_EQ(parts.size(), 9u) << out;
  ASSERT_EQ(support.size(), 9u) << out;
  ASSERT_EQ(perTree.size(), 7u) << out;
  std::set<std::string> all;
  for (int k = 1; k <= 12; ++k)
    all.insert("t" + std::to_string(k));
  std::map<std::string, int> sharedBy; // P_ID -> trees
  for (std::size_t k = 0; k < 9; ++k) {
    ASSERT_GE(parts[k].size(), 4u);
    std::set<std::string> side(parts[k].begin() + 2, parts[k].end());
    if (side.count("t1")) {
      std::set<std::string> other;
      std::set_difference(all.begin(), all.end(), side.begin(), side.end(), std::inserter(other, other.end()));
      side = other;
    }
    std::vector<std::string> sorted(side.begin(), side.end());
    std::string key;
    for (const auto &x : sorted)
      key += (key.empty() ? "" : " ") + x;
    ASSERT_EQ(want.count(key), 1u) << key;
    ASSERT_EQ(support[k].size(), 4u);
    EXPECT_EQ(support[k][0], parts[k][0]);
    EXPECT_EQ(support[k][1], parts[k][1]);
    EXPECT_EQ(std::stoi(support[k][2]), want.at(key)) << key;
    EXPECT_NEAR(std::stod(support[k][3]), 100.0 * want.at(key) / 7, 0.005) << key;
    sharedBy[parts[k][0]] = want.at(key);
  }
  // Per tree: the number shared and the P_IDs listed.
  std::map<std::string, int> listed;
  for (std::size_t t = 0; t < 7; ++t) {
    ASSERT_GE(perTree[t].size(), 2u);
    EXPECT_EQ(perTree[t][0], std::to_string(t + 2));
    EXPECT_EQ(std::stod(perTree[t][1]), 9 - rf[t + 1][0] / 2) << "tree " << t + 2;
    if (perTree[t][1] == "0") {
      EXPECT_EQ(perTree[t].size(), 3u);
      EXPECT_EQ(perTree[t].back(), "none");
      continue;
    }
    EXPECT_EQ(perTree[t].size() - 2, std::stoul(perTree[t][1])) << "tree " << t + 2;
    for (std::size_t k = 2; k < perTree[t].size(); ++k)
      ++listed[perTree[t][k]];
  }
  for (const auto &[pid, n] : sharedBy)
    EXPECT_EQ(listed[pid], n) << "P_ID " << pid;
}

TEST(RobinsonFoulds, AllPairsCommandWithConsensus) {
  Ui::ScopedScriptedUi ui;
  TreePlotPort::ScopedRecordingPort plots;
  TestSupport::ScratchDir dir;
  mEvolverTree::RFParam p;
  p.sTreeFileN = dir.Write("t.nhm", "junk before ((A:1,B:1)90:1,C:1,(D:1,E:1):1);\n((A,B),C,(D,E));\n((A,C),B,(D,E)); after");
  std::string seen;
  const std::string s = mEvolverTree::RFDistCommand(p, [&](const std::string &t, std::int32_t pos, std::int32_t n) {
    seen = t;
    EXPECT_EQ(pos, 5);
    EXPECT_EQ(n, 3);
    return std::string("((xzxz1:100,xzxz2:100):66.67,xzxz3:100,(xzxz4:100,xzxz5:100):100);");
  });
  EXPECT_EQ(seen, "((xzxz1:1,xzxz2:1):1,xzxz3:1,(xzxz4:1,xzxz5:1):1);\r\n((xzxz1,xzxz2),xzxz3,(xzxz4,xzxz5));\r\n"
                  "((xzxz1,xzxz3),xzxz2,(xzxz4,xzxz5));");
  EXPECT_EQ(s.rfind("Bipartition analysis on file: " + p.sTreeFileN + "\r\n\r\nNumber of partitions shared among 3 "
                    "input trees, out of a total of 2 partitions:\r\n  Tree     1     2\r\n     2     2\r\n     3     1     1\r\n",
                    0),
            0u)
      << s;
  ASSERT_EQ(plots->trees.size(), 1u);
  EXPECT_EQ(plots->trees[0].sTree, "((A:[100]0.1,B:[100]0.1):[66.67]0.1,C:[100]0.1,(D:[100]0.1,E:[100]0.1):[100]0.1);");
  // A file without trees ends with a message.
  p.sTreeFileN = dir.Write("u.nhm", "nothing");
  EXPECT_EQ(mEvolverTree::RFDistCommand(p, nullptr), "");
  EXPECT_EQ(ui->messages.back().sPrompt.rfind("The trees in " + p.sTreeFileN + " could not be read.\r\n", 0), 0u);
}

// A tree file the distances or the comparison cannot use is named with what
// is wrong in plain words, in one message; the command reports nothing.
TEST(TreeFileRefusals, NameTheFileAndWhatIsWrong) {
  TreePlotPort::ScopedRecordingPort plots;
  TestSupport::ScratchDir dir;
  const struct {
    const char *sCmd, *text, *said, *why;
  } cases[] = {
      {"patristic", "((A:1,B:2):3,C:4;", "The tree in ", "parentheses do not match"},
      {"patristic", "A:1,B:2;", "The tree in ", "no tree in parentheses"},
      {"patristic", "((A:1,B:2:3,C:4);\n((A:1,B:2):3,C:4);", "The trees in ", "its first tree do not match"},
      {"rf", "((A,B),C,(D,E));\n((A,B),C,(D,F));", "The trees in ", "the same OTU names"},
      {"rf", "((A,B),C);\n((A,B),C);", "The trees in ", "4 or more OTUs"},
      {"rf", "((A,B),C,(D,E));\n((A,B),C,(D,E)", "The trees in ", "fewer than two trees"},
      // A typo in a length, a tip named twice.
      {"patristic", "((A:1,B:x):3,C:4);", "The tree in ", "\"x\" of the tip B (character 9 of the tree) is not a number"},
      {"patristic", "((A:1,B:2):3,C:4);\n((A:1,A:2):3,C:4);", "The trees in ",
       "Tree 2 names the tip A more than once"},
      // The tree of the file named, its place counted from that tree's start.
      {"rf", "((A,B),C,(D,E));\n((A,B),C,(D:1.5x,E));", "The trees in ",
       "\"1.5x\" of the tip D (character 13 of tree 2) is not a number"},
      {"rf", "[&U] ((A,B),C,(D,E));\r\n\r\n[&U] ((A,B)[x,y:1],C,(D,E));\n  ((A,B),C,(D,E:x));", "The trees in ",
       "\"x\" of the tip E (character 15 of tree 3) is not a number"},
      {"rf", "((A,B),C,(D,E));\n((A,B),C,(D,D));", "The trees in ", "The OTU D occurs twice"},
      // A label made of digits is no OTU number: the tip is named as written.
      {"rf", "((A,B),C,(D,E));\n((A,B),C,(D,1x));", "The trees in ", "The OTU 1x is not one of the OTUs"},
      {"rf", "((A,B),C,(D,E));\n((A,B),C,(D,2));", "The trees in ", "The OTU 2 is not one of the OTUs"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    Ui::ScopedScriptedUi ui;
    const std::string sFile = dir.Write("t.tre", c.text);
    std::string s;
    if (std::string(c.sCmd) == "patristic") {
      ui->QueueFile(sFile);
      s = mPatristic::GetPatristicDistCommand(nullptr);
    } else {
      mEvolverTree::RFParam p;
      p.sTreeFileN = sFile;
      // Trees that are refused get no consensus either.
      s = mEvolverTree::RFDistCommand(p, [](const std::string &, std::int32_t, std::int32_t) {
        ADD_FAILURE() << "a consensus of trees that are refused";
        return std::string();
      });
    }
    EXPECT_EQ(s, "");
    ASSERT_EQ(ui->messages.size(), 1u);
    const std::string &m = ui->messages[0].sPrompt;
    EXPECT_EQ(m.rfind(c.said + sFile + " could not be ", 0), 0u) << m;
    EXPECT_NE(m.find(c.why), std::string::npos) << m;
    EXPECT_EQ(PlainWords::RoutineNamed(m), "") << m;
  }
}
