// Every reader of tree text in the program, over the subsystems: the tree
// texts no reader may take (tests/BrokenTreeTexts.h: comments that never
// close, "]" that closes none, a tree nested 100,000 deep) are refused in
// words, without a crash; a tree as deep as the readers take is read. (The
// DNAML user trees crashed on the deep tree, the clock, simulation and
// parsimony readers took a tree standing inside an open comment.)
#include "BrokenTreeTexts.h"
#include "PlainWords.h"
#include "TestSupport.h"
#include "clock/ClockCommon.h"
#include "likelihood/ContmlEngine.h"
#include "likelihood/DnamlRun.h"
#include "likelihood/F84Likelihood.h"
#include "likelihood/PhylipRun.h"
#include "parsimony/MPOpt.h"
#include "platform/ScriptedUi.h"
#include "simulation/EvolverSim.h"
#include "trees/NHTreeRead.h"
#include "trees/NarySupport.h"
#include "trees/Phylogeny.h"
#include "trees/TreePlotPort.h"
#include "trees/TreeTools.h"
#include "trees/mEvolverTree.h"
#include "trees/mPatristic.h"
#include "treeview/TreeViewCommands.h"
#include "util/ErrHandler.h"

#include <gtest/gtest.h>

#include <functional>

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
      {"ReadNHTree",
       [](const std::string &, const std::string &t, std::string &why) {
         std::unique_ptr<MyNode> r;
         return NHTreeRead::ReadNHTree(t, r, false, why);
       }},
      {"ReadNHTreeSupport",
       [](const std::string &, const std::string &t, std::string &why) {
         std::unique_ptr<MyNode> r;
         std::string s = t;
         return NHTreeRead::ReadNHTreeSupport(s, r, false, why);
       }},
      {"ReadNHTreeRootAtClade",
       [](const std::string &, const std::string &t, std::string &why) {
         std::unique_ptr<MyNode> r;
         return NHTreeRead::ReadNHTreeRootAtClade(t, r, true, why, {"Ant"});
       }},
      {"GetNHTreeFromText",
       [](const std::string &, const std::string &t, std::string &why) {
         std::uint8_t kind = 0;
         std::string tree;
         bool bNoLen = false, bLabel = false;
         return NarySupport::GetNHTreeFromText(kind, t, tree, bNoLen, why, false, bLabel);
       }},
      {"a NEXUS trees block",
       [first](const std::string &, const std::string &t, std::string &why) {
         std::uint8_t kind = 0;
         std::string tree;
         bool bNoLen = false, bLabel = false;
         return NarySupport::GetNHTreeFromText(kind, "#NEXUS\nbegin trees;\ntree one = " + first(t) + "\nend;\n",
                                               tree, bNoLen, why, false, bLabel);
       }},
      {"GetNHTreeMultFromText",
       [](const std::string &, const std::string &t, std::string &why) {
         std::string trees;
         bool bNoLen = false, bLabel = false;
         return NarySupport::GetNHTreeMultFromText(t, trees, bNoLen, why, false, bLabel);
       }},
      {"TreeNoFrill (distance methods, binary characters, comparative methods)",
       [](const std::string &path, const std::string &, std::string &why) {
         std::vector<std::string> trees;
         std::int32_t n = 0;
         bool bRooted = false, bSetLen = false;
         return Phylogeny::TreeNoFrill(path, false, trees, n, bRooted, why, bSetLen);
       }},
      {"Get Patristic Distances",
       [](const std::string &path, const std::string &, std::string &why) {
         Ui::ScopedScriptedUi ui;
         ui->QueueFile(path);
         const bool ok = !mPatristic::GetPatristicDistCommand(nullptr).empty();
         why = ui->messages.empty() ? "" : ui->messages[0].sPrompt;
         return ok;
       }},
      {"Robinson-Foulds",
       [](const std::string &path, const std::string &t, std::string &why) {
         TestSupport::ScratchDir dir;
         Ui::ScopedScriptedUi ui;
         TreePlotPort::ScopedRecordingPort plots;
         mEvolverTree::RFParam p;
         p.sTreeFileN = dir.Write("two.tre", t + t); // the tree twice
         p.bAllPairwise = true;
         const bool ok = !mEvolverTree::RFDistCommand(p, nullptr).empty();
         why = ui->messages.empty() ? "" : ui->messages[0].sPrompt;
         (void)path;
         return ok;
       }},
      {"New OTU on each branch",
       [](const std::string &, const std::string &t, std::string &why) {
         TreeTools::NewOTUTree n;
         return TreeTools::ReadNewOTUTree(t, n, why);
       }},
      {"Rooting",
       [](const std::string &, const std::string &t, std::string &why) {
         TreeTools::RootTree r;
         return TreeTools::CheckRootTree(t, false, r, why);
       }},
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
      EXPECT_NE(why.find(c.sWhy), std::string::npos) << why.substr(0, 300);
      EXPECT_EQ(PlainWords::RoutineNamed(why.substr(0, 600)), "") << why.substr(0, 300);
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
    // Commands that need more than one tree, or a rooted one, or lengths
    // on a bifurcating tree, are refused for that, in words.
    if (sName == "Robinson-Foulds" || sName == "parsimony user trees" || sName == "Rooting")
      continue;
    SCOPED_TRACE(sName);
    std::string why;
    EXPECT_TRUE(r.read(path, text, why)) << why.substr(0, 300);
  }
}
