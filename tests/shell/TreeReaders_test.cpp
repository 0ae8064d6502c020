// The readers of tree text of the subsystems above the tree model (those
// of the tree model are in tests/trees/NewickComments_test.cpp, the tree
// windows' roads in tests/treeview): the tree texts no reader may take
// (tests/BrokenTreeTexts.h: comments that never close, "]" that closes
// none, a tree nested 100,000 deep) are refused in words, without a crash;
// a tree as deep as the readers take is read. (The DNAML user trees crashed
// on the deep tree; the DNAML, PHYLIP, parsimony and simulation readers
// took a tree standing inside an open comment.) Files of several trees as
// PHYLIP writes them (wrapped) and as R ape writes NEXUS (a TRANSLATE
// table) give the user-tree readers their three trees.
#include "BrokenTreeTexts.h"
#include "NewickTestSupport.h"
#include "PlainWords.h"
#include "TestSupport.h"
#include "clock/ClockCommon.h"
#include "clock/DatingLS.h"
#include "clock/mScaleDistMat.h"
#include "likelihood/ContmlEngine.h"
#include "likelihood/DnamlRun.h"
#include "likelihood/F84Likelihood.h"
#include "likelihood/PhylipRun.h"
#include "parsimony/MPOpt.h"
#include "platform/ScriptedUi.h"
#include "simulation/EvolverSim.h"
#include "trees/NHTreeRead.h"
#include "treeview/TreeViewCommands.h"
#include "util/ErrHandler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <thread>

namespace {

const std::vector<std::string> kTips = {"Ant", "Bee", "Cat", "Dog", "Eel", "Fox", "Gnu", "Hen"};

// One reader: given a file's path and its text, true when it took the
// tree; its message (or the description of an error it raised) in sWhy.
struct Reader {
  const char *sName;
  std::function<bool(const std::string &sPath, const std::string &sText, std::string &sWhy)> read;
};

std::vector<Reader> Readers() {
  auto first = [](const std::string &t) { return t.substr(0, t.find(';') + 1); };
  return {
      {"tree windows",
       [](const std::string &, const std::string &t, std::string &why) {
         std::uint8_t type = 0;
         std::string tree;
         bool bNoLen = false, bLabels = false;
         return TreeViewCommands::CheckTreeText(t, type, tree, bNoLen, bLabels, why);
       }},
      {"DNAML user trees",
       [](const std::string &path, const std::string &t, std::string &why) {
         const DnamlRun::UserTreeFile f = DnamlRun::ReadUserTrees(path, t, kTips, 8, false, 1);
         why = f.sMessage;
         return f.bOK;
       }},
      {"the F84 likelihood's reader",
       [first](const std::string &, const std::string &t, std::string &why) {
         try {
           F84Lik::ParseNewick(first(t), kTips);
           return true;
         } catch (const OrvakError &e) {
           why = e.Description;
           return false;
         }
       }},
      {"PHYLIP and PhyML user trees",
       [](const std::string &, const std::string &t, std::string &why) {
         std::vector<std::string> trees;
         return PhylipRun::ParseUserTrees(t, trees, &why);
       }},
      {"CONTML user trees",
       [first](const std::string &, const std::string &t, std::string &why) {
         ContmlEngine::Tree tree;
         return ContmlEngine::ParseTree(first(t), kTips, tree, why);
       }},
      {"parsimony user trees",
       [](const std::string &path, const std::string &, std::string &why) {
         SeqData d;
         d.sSeqName = kTips;
         d.sSeq.assign(8, "ACGTACGT");
         d.lNumSeq = 8;
         d.lSeqLen = 8;
         d.bAligned = d.bIsDNA = true;
         d.sSeqType = "NonProtein";
         Ui::ScopedScriptedUi ui;
         std::int32_t n = 0;
         std::string file;
         const bool ok = MPOpt::PrepareTreesFromFile(d, path, n, file) == 0;
         why = ui->messages.empty() ? "" : ui->messages[0].sPrompt;
         return ok;
       }},
      {"Simulate sequence evolution",
       [](const std::string &path, const std::string &t, std::string &why) {
         std::string tree;
         return EvolverSim::TreeFromFileText(t, path, tree, why);
       }},
      {"clock tests and dating",
       [](const std::string &path, const std::string &t, std::string &why) {
         std::string tree;
         bool bRootNotBinary = false;
         return ClockCommon::TreeFromFileText(t, path, kTips, tree, bRootNotBinary, why);
       }},
  };
}

} // namespace

TEST(TreeReaders, RefuseBrokenCommentsAndDeepTreesInWords) {
  for (const BrokenTreeTexts::Case &c : BrokenTreeTexts::Cases()) {
    TestSupport::ScratchDir dir;
    const std::string path = dir.Write("t.tre", c.sText);
    for (const Reader &r : Readers()) {
      SCOPED_TRACE(std::string(r.sName) + ": " + c.sName);
      std::string why;
      bool ok = true;
      try {
        ok = r.read(path, c.sText, why);
      } catch (const OrvakError &e) {
        ADD_FAILURE() << "raised error " << e.Number << ": " << e.Description.substr(0, 300);
        continue;
      }
      EXPECT_FALSE(ok);
      EXPECT_TRUE(c.Said(why)) << why.substr(0, 300);
      EXPECT_LT(why.size(), 600u); // the reason, not the text
      if (why.size() < 600u)
        EXPECT_EQ(PlainWords::RoutineNamed(why), "") << why;
    }
  }
}

// A tree as deep as the readers take is read by each of them (the 8 tips
// of the data, in a tree nested kMaxTreeDepth deep).
TEST(TreeReaders, ReadTheDeepestTreeTheyTake) {
  const std::string text = BrokenTreeTexts::DeepestRead() + "\n";
  TestSupport::ScratchDir dir;
  const std::string path = dir.Write("t.tre", text);
  for (const Reader &r : Readers()) {
    const std::string sName = r.sName;
    // Parsimony takes rooted trees of two groups at each node only.
    if (sName == "parsimony user trees")
      continue;
    SCOPED_TRACE(sName);
    std::string why;
    EXPECT_TRUE(r.read(path, text, why)) << why.substr(0, 300);
  }
}

TEST(TreeReaders, UserTreesOfWrappedAndNexusFiles) {
  const std::string sDir = std::string(ORVAK_TEST_DATA) + "/trees/multitree/";
  const std::vector<std::string> names = {"Alpha_one", "Beta_two", "Gamma_thr", "Delta_fou", "Epsilon_f", "Zeta_six"};
  for (const char *f : {"neighbor_outtree.nwk", "ape_translate.nex"}) {
    SCOPED_TRACE(f);
    const std::string path = sDir + f, text = TestSupport::ReadAll(path);
    const DnamlRun::UserTreeFile u = DnamlRun::ReadUserTrees(path, text, names, 6, false, 1);
    EXPECT_TRUE(u.bOK) << u.sMessage;
    EXPECT_EQ(u.lNumUserTree, 3);
    std::vector<std::string> trees;
    std::string sWhy;
    ASSERT_TRUE(PhylipRun::ParseUserTrees(text, trees, &sWhy)) << sWhy;
    ASSERT_EQ(trees.size(), 3u);
    for (const std::string &t : trees) {
      std::unique_ptr<MyNode> r;
      ASSERT_TRUE(NHTreeRead::ReadNHTree(t, r, false, sWhy)) << sWhy;
      std::vector<std::string> tips;
      TreeWalk::Preorder(*r, [&](MyNode &n) {
        if (n.Children.empty())
          tips.push_back(n.Caption);
      });
      std::sort(tips.begin(), tips.end());
      std::vector<std::string> want = names;
      std::sort(want.begin(), want.end());
      EXPECT_EQ(tips, want) << t;
    }
  }
}

// A ladder of 2001 tips, nested as deep as the readers take, through the
// walks of the program that recurse over a tree (the F84 likelihood and
// its branch optimisation and writer, CONTML's reader and writer, the
// least-squares dating, the scaling to a clock-like tree), on a thread of
// its own: the depth limit of the readers keeps each far inside the stack.
TEST(TreeReaders, RecursiveWalksHoldTheDeepestTree) {
  const int n = NHTreeRead::kMaxTreeDepth + 1;
  std::vector<std::string> names;
  std::string ladder, close;
  for (int k = 0; k < n; ++k) {
    names.push_back("t" + std::to_string(k));
    if (k + 1 < n) {
      ladder += "(t" + std::to_string(k) + ":0.01,";
      close += k ? "):0.01" : ")";
    } else {
      ladder += "t" + std::to_string(k) + ":0.01";
    }
  }
  ladder += close + ";";
  std::string why;
  ASSERT_TRUE(NHTreeRead::CheckBranchLengths(ladder, why)) << why; // exactly as deep as taken
  std::thread worker([&] {
    // F84: read, likelihood, one sweep of branch optimisation, written.
    std::vector<std::string> seqs(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k)
      seqs[static_cast<std::size_t>(k)] = std::string("ACGT").substr(static_cast<std::size_t>(k % 4), 1) + "CGTA";
    F84Lik::Tree t = F84Lik::ParseNewick(ladder, names);
    const F84Lik::SitePatterns pat = F84Lik::CompressPatterns(seqs);
    const F84Lik::Model m;
    EXPECT_TRUE(std::isfinite(F84Lik::LogLikelihood(t, m, pat)));
    F84Lik::OptOptions o;
    o.iMaxSweeps = 1;
    EXPECT_TRUE(std::isfinite(F84Lik::OptimiseBranchLengths(t, m, pat, o)));
    EXPECT_EQ(F84Lik::ParseNewick(F84Lik::WriteNewick(t, names), names).NumNodes(), t.NumNodes());
    // CONTML: read and written.
    ContmlEngine::Tree c;
    std::string err;
    EXPECT_TRUE(ContmlEngine::ParseTree(ladder, names, c, err)) << err;
    EXPECT_FALSE(ContmlEngine::WriteTree(c, names).empty());
    // Dating: a copy of the tree, node times under a clock, the tree made
    // clock-like.
    std::unique_ptr<MyNode> root;
    ASSERT_TRUE(NHTreeRead::ReadNHTree(ladder, root, false, err)) << err;
    std::unique_ptr<MyNode> copy = DatingLS::CloneTree(*root);
    DatingLS::Context ctx;
    ctx.n = n;
    ctx.DistMat.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0.1);
    for (int k = 0; k < n; ++k)
      ctx.OTUNameIndex[names[static_cast<std::size_t>(k)]] = k;
    ctx.dRate = 0.01;
    copy->GetOTUNameBelowNode();
    DatingLS::GetNodeTime(*copy, ctx);
    EXPECT_TRUE(std::isfinite(copy->Dist2Tip));
    mScaleDistMat::EqualizeTipDepth(*root);
  });
  worker.join();
}

namespace {

// The readers of files (the F84 and CONTML readers take the text of one
// tree, not a file).
bool ReadsFiles(const Reader &r) {
  const std::string s = r.sName;
  return s != "the F84 likelihood's reader" && s != "CONTML user trees";
}

// The text with a line break put in at every place where one may stand:
// beside the punctuation of tree text and NEXUS (and blanks), never
// inside a quoted name or a bare word (the first line stays whole, so
// that "#NEXUS" begins the text).
std::vector<std::string> WrappedEverywhere(const std::string &t) {
  const std::string kBeside = "(),:;= \n";
  std::vector<std::string> v;
  bool bQuoted = false;
  const std::size_t first = t.find('\n');
  for (std::size_t k = 1; k < t.size(); ++k) {
    if (t[k - 1] == '\'') bQuoted = !bQuoted;
    if (bQuoted || k <= first) continue;
    if (kBeside.find(t[k - 1]) != std::string::npos || kBeside.find(t[k]) != std::string::npos)
      v.push_back(t.substr(0, k) + "\n" + t.substr(k));
  }
  return v;
}

} // namespace

// NEXUS tree files whose TRANSLATE table or TREE statement is broken
// (tests/BrokenTreeTexts.h) are refused in words by every reader of tree
// files. (The simulation read none of them: it took the first "(" to the
// next ";" and simulated sequences named by the codes; the others took a
// table without a comma, a tip missing from the table and "end;" after a
// tree without its ";".)
TEST(TreeReaders, RefuseBrokenNexusTablesAndStatementsInWords) {
  for (const BrokenTreeTexts::Case &c : BrokenTreeTexts::NexusCases()) {
    TestSupport::ScratchDir dir;
    const std::string path = dir.Write("t.nex", c.sText);
    for (const Reader &r : Readers()) {
      if (!ReadsFiles(r))
        continue;
      SCOPED_TRACE(std::string(r.sName) + ": " + c.sName);
      std::string why;
      bool ok = true;
      try {
        ok = r.read(path, c.sText, why);
      } catch (const OrvakError &e) {
        ADD_FAILURE() << "raised error " << e.Number << ": " << e.Description.substr(0, 300);
        continue;
      }
      EXPECT_FALSE(ok);
      EXPECT_TRUE(c.Said(why)) << why.substr(0, 300);
      EXPECT_EQ(PlainWords::RoutineNamed(why), "") << why;
    }
  }
}

// A NEXUS file of the eight tips coded 1..8 (a quoted name in its table, a
// quoted tree name holding ";"), and a Newick file of them, wrapped at
// every place a line may break: every reader of tree files reads each
// wrapping as it reads the file unwrapped, and the NEXUS file with the
// names of its table (the DNAML, parsimony and clock readers match them
// to the sequences' names; the simulation names its sequences by them).
TEST(TreeReaders, NexusTablesAndTreesWrappedAnywhere) {
  std::vector<std::string> entries = BrokenTreeTexts::GoodEntries();
  entries[0] = "1 'Ant'";
  const std::string nexus = BrokenTreeTexts::NexusFile(
      BrokenTreeTexts::Table(entries), "tree 'the best; tree' = [&U] " + BrokenTreeTexts::EightCodes() + ";");
  const std::string newick = "tree 1:\n" + BrokenTreeTexts::EightTips() + ";\n";
  std::string sSimTree, why;
  ASSERT_TRUE(EvolverSim::TreeFromFileText(nexus, "t.nex", sSimTree, why)) << why;
  EXPECT_EQ(NewickTest::Tips(sSimTree), kTips) << sSimTree;
  for (const std::string &text : {nexus, newick}) {
    TestSupport::ScratchDir dir;
    for (const Reader &r : Readers()) {
      if (!ReadsFiles(r))
        continue;
      SCOPED_TRACE(r.sName);
      std::string whyWhole;
      const bool bWhole = r.read(dir.Write("whole.tre", text), text, whyWhole);
      if (text == nexus && std::string(r.sName) != "parsimony user trees")
        EXPECT_TRUE(bWhole) << whyWhole;
      for (const std::string &w : WrappedEverywhere(text)) {
        std::string whyWrapped;
        EXPECT_EQ(r.read(dir.Write("wrapped.tre", w), w, whyWrapped), bWhole) << w;
        EXPECT_EQ(whyWrapped, whyWhole) << w;
      }
    }
    for (const std::string &w : WrappedEverywhere(text)) {
      std::string tree;
      ASSERT_TRUE(EvolverSim::TreeFromFileText(w, "t.tre", tree, why)) << why << "\n" << w;
      EXPECT_EQ(tree, EvolverSim::TreeFromFileText(text, "t.tre", sSimTree, why) ? sSimTree : "") << w;
    }
  }
}
