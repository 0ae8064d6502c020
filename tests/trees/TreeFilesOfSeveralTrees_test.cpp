// Files of several trees as outside programs write them
// (tests/data/trees/multitree, made by the script there): PHYLIP neighbor's
// outtree wraps each tree over two lines, R ape's write.nexus codes the
// names in a TRANSLATE table. Every command that reads a file of several
// trees reads three trees, with their names and lengths, as ape reads
// them. (Get Patristic Distances refused the outtree as "parentheses do not
// match", listed the NEXUS file's tips by their codes and read its "End;"
// as a second tree; Robinson-Foulds read neither file.)
#include "trees/NHTreeRead.h"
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
std::vector<ApeTree> Ape(const std::string &sFile = "ape.txt") {
  std::vector<ApeTree> v;
  std::istringstream in(TestSupport::ReadAll(kDir + sFile));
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

namespace {

// Get Patristic Distances on a file: the index table of the tips' names
// and one row of distances per tree, checked against ape's reading.
void CheckPatristic(const std::string &sFile, const std::vector<ApeTree> &ape, std::size_t nTips) {
  Ui::ScopedScriptedUi ui;
  ui->QueueFile(kDir + sFile);
  const std::string r = mPatristic::GetPatristicDistCommand(nullptr);
  ASSERT_TRUE(ui->messages.empty()) << ui->messages[0].sPrompt;
  const std::vector<std::string> lines = Lines(r);
  // The index table after the title line: number, name.
  std::vector<std::string> names;
  std::size_t k = 1;
  for (; k < lines.size() && lines[k].rfind("Tree", 0) != 0; ++k) {
    std::istringstream l(lines[k]);
    int i = 0;
    std::string name, more;
    l >> i >> name;
    EXPECT_EQ(i, static_cast<int>(names.size()));
    EXPECT_FALSE(l >> more) << lines[k]; // one name on its line
    names.push_back(name);
  }
  ASSERT_EQ(names.size(), nTips) << r;
  // The rows: columns l,m for l from 1, m below it.
  ASSERT_EQ(lines.size(), k + 1 + ape.size()) << r; // the header and a row a tree, no note of a tree not read
  for (std::size_t t = 0; t < ape.size(); ++t) {
    std::istringstream l(lines[k + 1 + t]);
    int row = 0;
    l >> row;
    EXPECT_EQ(row, static_cast<int>(t + 1));
    for (std::size_t a = 1; a < nTips; ++a)
      for (std::size_t b = 0; b < a; ++b) {
        double d = -1;
        l >> d;
        const std::string key = std::min(names[a], names[b]) + "," + std::max(names[a], names[b]);
        ASSERT_TRUE(ape[t].pairs.count(key)) << key;
        EXPECT_NEAR(d, ape[t].pairs.at(key), 1e-6) << key << " of tree " << t + 1;
      }
  }
}

} // namespace

// Get Patristic Distances: one row of the six tips' distances per tree,
// the tips by their names (not the NEXUS codes), as ape's cophenetic.
TEST(TreeFilesOfSeveralTrees, PatristicDistancesOfEveryTree) {
  const std::vector<ApeTree> ape = Ape();
  for (const char *f : kFiles) {
    SCOPED_TRACE(f);
    CheckPatristic(f, ape, 6);
  }
}

// PHYLIP neighbor's outtree of five trees of ten taxa wraps after commas,
// so that names begin lines (wrapped10.nwk): the index table names the
// tips without the line breaks before them, and every tree's row holds
// ape's distances. (The table listed "4  " and a line break before TaxonJ,
// every row was empty, and every tree "does not have the tips of tree 1".)
TEST(TreeFilesOfSeveralTrees, PatristicDistancesOfTreesWrappedBeforeNames) {
  const std::vector<ApeTree> ape = Ape("wrapped10.ape.txt");
  ASSERT_EQ(ape.size(), 5u);
  const std::string text = TestSupport::ReadAll(kDir + "wrapped10.nwk");
  ASSERT_NE(text.find(",\nTaxon"), std::string::npos); // a name begins a line
  CheckPatristic("wrapped10.nwk", ape, 10);
  // The tip names of the text's own reader end at a line break as at a blank.
  std::vector<std::string> names;
  std::int32_t n = 0;
  bool bRooted = false, bMore = false;
  NHTreeRead::GetTreeOTUNames(text.substr(0, text.find(';') + 1), names, n, bRooted, bMore);
  EXPECT_EQ(names, (std::vector<std::string>{"TaxonI", "TaxonC", "TaxonF", "TaxonH", "TaxonD", "TaxonB", "TaxonE",
                                             "TaxonG", "TaxonJ", "TaxonA"}));
  EXPECT_FALSE(bMore);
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
