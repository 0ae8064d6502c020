// Files of several trees as outside programs write them
// (tests/data/trees/multitree, made by the script there): PHYLIP neighbor's
// outtree wraps each tree over two lines, R ape's write.nexus codes the
// names in a TRANSLATE table. Every command that reads a file of several
// trees reads three trees, with their names and lengths, as ape reads
// them. (Get Patristic Distances refused the outtree as "parentheses do not
// match", listed the NEXUS file's tips by their codes and read its "End;"
// as a second tree; Robinson-Foulds read neither file.)
#include "trees/NarySupport.h"
#include "trees/Phylogeny.h"
#include "trees/TreePlotPort.h"
#include "trees/mEvolverTree.h"
#include "trees/mPatristic.h"

#include "NewickTestSupport.h"
#include "TestSupport.h"
#include "platform/ScriptedUi.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace {

const std::string kDir = std::string(ORVAK_TEST_DATA) + "/trees/multitree/";
const char *const kFiles[] = {"neighbor_outtree.nwk", "ape_translate.nex"};

// ape's reading (ape.txt): per tree its branch lines and its pair
// distances by the names of the pair, sorted.
struct ApeTree {
  std::vector<std::string> branches;
  std::map<std::string, double> pairs;
};
std::vector<ApeTree> Ape() {
  std::vector<ApeTree> v;
  std::istringstream in(TestSupport::ReadAll(kDir + "ape.txt"));
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("tree ", 0) == 0)
      v.emplace_back();
    else if (line.rfind("pair ", 0) == 0)
      v.back().pairs[line.substr(5, line.find(' ', 5) - 5)] = std::stod(line.substr(line.rfind(' ') + 1));
    else if (!line.empty())
      v.back().branches.push_back(line);
  }
  return v;
}

std::vector<std::string> Lines(const std::string &s) {
  std::vector<std::string> v;
  std::istringstream in(s);
  for (std::string l; std::getline(in, l);)
    if (!l.empty() && l != "\r")
      v.push_back(l);
  return v;
}

} // namespace

TEST(TreeFilesOfSeveralTrees, EveryReaderReadsThreeTreesAsApe) {
  const std::vector<ApeTree> ape = Ape();
  ASSERT_EQ(ape.size(), 3u);
  for (const char *f : kFiles) {
    SCOPED_TRACE(f);
    const std::string path = kDir + f, text = TestSupport::ReadAll(path);
    // The one reader of tree files the others share.
    std::vector<std::string> trees;
    std::string err;
    ASSERT_TRUE(NarySupport::TreesOfText(text, trees, err)) << err;
    ASSERT_EQ(trees.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k)
      EXPECT_EQ(NewickTest::Branches(trees[k]), ape[k].branches) << trees[k];
    // Robinson-Foulds and the other commands that take several trees.
    std::string sTrees;
    bool bNoLen = true, bLabel = false;
    ASSERT_TRUE(NarySupport::GetNHTreeMultFromText(text, sTrees, bNoLen, err, false, bLabel)) << err;
    const std::vector<std::string> lines = Lines(sTrees);
    ASSERT_EQ(lines.size(), 3u) << sTrees;
    for (std::size_t k = 0; k < 3; ++k)
      EXPECT_EQ(NewickTest::Branches(lines[k]), ape[k].branches) << lines[k];
    // The user trees of the distance methods, binary characters and
    // comparative methods.
    std::int32_t n = 0;
    bool bRooted = true, bSetLen = false;
    ASSERT_TRUE(Phylogeny::TreeNoFrill(path, false, trees, n, bRooted, err, bSetLen)) << err;
    ASSERT_EQ(n, 3);
    for (std::size_t k = 0; k < 3; ++k)
      EXPECT_EQ(NewickTest::Branches(trees[k]), ape[k].branches) << trees[k];
    EXPECT_FALSE(bRooted);
  }
}

// Get Patristic Distances: one row of the six tips' distances per tree,
// the tips by their names (not the NEXUS codes), as ape's cophenetic.
TEST(TreeFilesOfSeveralTrees, PatristicDistancesOfEveryTree) {
  const std::vector<ApeTree> ape = Ape();
  for (const char *f : kFiles) {
    SCOPED_TRACE(f);
    Ui::ScopedScriptedUi ui;
    ui->QueueFile(kDir + f);
    const std::string r = mPatristic::GetPatristicDistCommand(nullptr);
    ASSERT_TRUE(ui->messages.empty()) << ui->messages[0].sPrompt;
    const std::vector<std::string> lines = Lines(r);
    // The index table after the title line: number, name.
    std::vector<std::string> names;
    std::size_t k = 1;
    for (; k < lines.size() && lines[k].rfind("Tree", 0) != 0; ++k) {
      std::istringstream l(lines[k]);
      int i = 0;
      std::string name;
      l >> i >> name;
      EXPECT_EQ(i, static_cast<int>(names.size()));
      names.push_back(name);
    }
    ASSERT_EQ(names.size(), 6u) << r;
    // The rows: columns l,m for l from 1, m below it.
    ASSERT_EQ(lines.size(), k + 4) << r; // the header and three rows, no note of a tree not read
    for (std::size_t t = 0; t < 3; ++t) {
      std::istringstream l(lines[k + 1 + t]);
      int row = 0;
      l >> row;
      EXPECT_EQ(row, static_cast<int>(t + 1));
      for (std::size_t a = 1; a < 6; ++a)
        for (std::size_t b = 0; b < a; ++b) {
          double d = -1;
          l >> d;
          const std::string key = std::min(names[a], names[b]) + "," + std::max(names[a], names[b]);
          ASSERT_TRUE(ape[t].pairs.count(key)) << key;
          EXPECT_NEAR(d, ape[t].pairs.at(key), 1e-6) << key << " of tree " << t + 1;
        }
    }
  }
}

// Robinson-Foulds over the three trees: the same report from the wrapped
// outtree as from the NEXUS file.
TEST(TreeFilesOfSeveralTrees, RobinsonFouldsReadsBothFiles) {
  std::vector<std::string> reports;
  for (const char *f : kFiles) {
    SCOPED_TRACE(f);
    Ui::ScopedScriptedUi ui;
    TreePlotPort::ScopedRecordingPort plots;
    mEvolverTree::RFParam p;
    p.sTreeFileN = kDir + f;
    p.bAllPairwise = true;
    const std::string r = mEvolverTree::RFDistCommand(p, nullptr);
    EXPECT_TRUE(ui->messages.empty()) << ui->messages[0].sPrompt;
    ASSERT_NE(r, "");
    reports.push_back(r.substr(r.find("\r\n")));
  }
  EXPECT_EQ(reports[0], reports[1]);
}
