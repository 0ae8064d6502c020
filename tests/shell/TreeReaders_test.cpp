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
#include "trees/NewickLabel.h"
#include "shell/TreeText.h"
#include "trees/Phylogeny.h"
#include "trees/TreeTools.h"
#include "trees/UserTreeTips.h"
#include "trees/mEvolverTree.h"
#include "trees/mPatristic.h"
#include "treeview/TreeViewCommands.h"
#include "treeview/UserTreeModel.h"
#include "util/ErrHandler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <thread>

namespace {

const std::vector<std::string> kTips = {"Ant", "Bee", "Cat", "Dog", "Eel", "Fox", "Gnu", "Hen"};

// One reader: given a file's path and its text, true when it took the
// tree; its message (or the description of an error it raised) in sWhy.
struct Reader {
  const char *sName;
  std::function<bool(const std::string &sPath, const std::string &sText, std::string &sWhy)> read;
};

// The readers, matching trees to the sequences named kTips or names.
std::vector<Reader> Readers(const std::vector<std::string> &names = kTips) {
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
       [kTips = names](const std::string &path, const std::string &t, std::string &why) {
         const DnamlRun::UserTreeFile f = DnamlRun::ReadUserTrees(path, t, kTips, 8, false, 1);
         why = f.sMessage;
         return f.bOK;
       }},
      {"the F84 likelihood's reader",
       [first, kTips = names](const std::string &, const std::string &t, std::string &why) {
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
       [first, kTips = names](const std::string &, const std::string &t, std::string &why) {
         ContmlEngine::Tree tree;
         return ContmlEngine::ParseTree(first(t), kTips, tree, why);
       }},
      {"parsimony user trees",
       [kTips = names](const std::string &path, const std::string &, std::string &why) {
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
       [kTips = names](const std::string &path, const std::string &t, std::string &why) {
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

namespace {

// Eight tips in a rooted tree: two groups of two cherries.
std::string Rooted8(const std::vector<std::string> &n) {
  auto q = [&](std::size_t k) { return NewickLabel::Quote(n[k]); };
  return "(((" + q(0) + ":0.1," + q(1) + ":0.2):0.05,(" + q(2) + ":0.15," + q(3) + ":0.25):0.07):0.1,((" + q(4) +
         ":0.1," + q(5) + ":0.2):0.1,(" + q(6) + ":0.3," + q(7) + ":0.1):0.2):0.3)";
}

struct ShapeCase {
  std::string sName, sText;
  std::vector<std::string> names; // the sequences' names
};

std::vector<ShapeCase> ShapeCases() {
  const std::vector<std::string> spaced = {"Ant lion", "Bee fly", "Cat fish", "Dog rose",
                                           "Eel grass", "Fox glove", "Gnu x", "Hen harrier"};
  const std::vector<std::string> ends = {" Ant", "Bee ", " Cat ", "Dog", "Eel", "Fox", "Gnu", "Hen  "};
  std::string inner = Rooted8(kTips);
  inner.replace(inner.find("Ant:0.1"), 7, "(Ant:0.1):0.02");
  std::string table = "  translate\n";
  for (std::size_t k = 0; k < spaced.size(); ++k)
    table += "    " + std::to_string(k + 1) + " '" + spaced[k] + "'" + (k + 1 < spaced.size() ? ",\n" : ";\n");
  return {
      {"a polytomy",
       "((Ant:0.1,Bee:0.2,Cat:0.15,Dog:0.25):0.05,((Eel:0.1,Fox:0.2):0.1,(Gnu:0.3,Hen:0.1):0.2):0.3);\n", kTips},
      {"a root with one child", "(" + Rooted8(kTips) + ":0.1);\n", kTips},
      {"an inner node with one child", inner + ";\n", kTips},
      {"quoted names with blanks", Rooted8(spaced) + ";\n", spaced},
      {"quoted names with blanks in a TRANSLATE table",
       BrokenTreeTexts::NexusFile(table, "tree one = (((1:0.1,2:0.2):0.05,(3:0.15,4:0.25):0.07):0.1,((5:0.1,6:0.2):0.1,"
                                         "(7:0.3,8:0.1):0.2):0.3);"),
       spaced},
      {"names with blanks at their ends", Rooted8(ends) + ";\n", ends},
  };
}

} // namespace

namespace {

// What a command made of a tree file: taken (with the tips it took, where
// it gives them) or refused with its reason.
struct Outcome {
  bool bTaken = false;
  std::string sWhy;
  std::vector<std::string> tips; // empty when the command does not give them
};

std::vector<std::string> TipsOf(const std::string &sTree) {
  std::unique_ptr<MyNode> root;
  std::string err;
  std::vector<std::string> v;
  if (NHTreeRead::ReadNHTree(sTree, root, false, err))
    TreeWalk::Preorder(*root, [&](MyNode &n) {
      if (n.Children.empty())
        v.push_back(n.Caption);
    });
  return v;
}

struct Command {
  const char *sName;
  std::function<Outcome(const std::string &sPath, const std::string &sText, const std::vector<std::string> &names)>
      run;
};

// The commands that take a tree file, beyond the readers above, each by
// the road its menu takes after the file is chosen.
std::vector<Command> Commands() {
  std::vector<Command> v;
  for (const char *sReader : {"tree windows", "DNAML user trees", "PHYLIP and PhyML user trees",
                              "parsimony user trees", "clock tests and dating"})
    v.push_back({sReader, [sReader](const std::string &path, const std::string &text,
                                    const std::vector<std::string> &names) {
                   Outcome o;
                   for (const Reader &r : Readers(names))
                     if (std::string(r.sName) == sReader)
                       o.bTaken = r.read(path, text, o.sWhy);
                   return o;
                 }});
  v.push_back({"the tree editor", [](const std::string &path, const std::string &text,
                                     const std::vector<std::string> &) {
                 Outcome o;
                 Ui::ScopedScriptedUi ui;
                 UserTreeModel m;
                 std::string tree;
                 if (m.CheckText(text, path, &tree) && m.Start(tree, true)) {
                   o.bTaken = true;
                   std::string s;
                   NHTreeRead::WriteNHTopology(*m.MyRoot, s);
                   o.tips = TipsOf(s + ";");
                 }
                 o.sWhy = ui->messages.empty() ? "" : ui->messages[0].sPrompt;
                 return o;
               }});
  v.push_back({"PHYLIP and PhyML names", [](const std::string &, const std::string &text,
                                            const std::vector<std::string> &names) {
                 Outcome o;
                 std::vector<std::string> trees;
                 if (PhylipRun::ParseUserTrees(text, trees, &o.sWhy) && !trees.empty()) {
                   o.sWhy = UserTreeTips::NameProblem(trees[0], names, names);
                   o.bTaken = o.sWhy.empty();
                 }
                 return o;
               }});
  v.push_back({"Simulate sequence evolution", [](const std::string &path, const std::string &text,
                                                 const std::vector<std::string> &) {
                 // The whole road: the file, the dialog's tree, PAML's
                 // evolver on 20 sites.
                 Outcome o;
                 std::string tree;
                 EvolverSim::State st;
                 double dTotal = 0;
                 if (!EvolverSim::TreeFromFileText(text, path, tree, o.sWhy) ||
                     !EvolverSim::AcceptTree(st, tree, dTotal, o.sWhy))
                   return o;
                 EvolverSim::SimChoice c;
                 c.iNucModel = 0;
                 c.sSeqLen = "20";
                 c.sNumSet = "1";
                 c.sTreeLen = "-1";
                 c.sSeed = "11";
                 c.sFreqText = EvolverSim::FreqText(st, EvolverSim::kNuc);
                 SeqData seq;
                 SeqMultData mult;
                 if (EvolverSim::Done(st, c, seq, mult, o.sWhy) == EvolverSim::DoneResult::kClosed && st.bDone) {
                   o.bTaken = seq.lNumSeq == static_cast<std::int32_t>(st.sOTUName.size());
                   o.tips = seq.sSeqName;
                 } else if (o.sWhy.empty()) {
                   o.sWhy = st.sSimuErr;
                 }
                 return o;
               }});
  v.push_back({"Get Patristic Distances", [](const std::string &path, const std::string &,
                                             const std::vector<std::string> &) {
                 Outcome o;
                 Ui::ScopedScriptedUi ui;
                 ui->QueueFile(path);
                 o.bTaken = !mPatristic::GetPatristicDistCommand(nullptr).empty();
                 o.sWhy = ui->messages.empty() ? "" : ui->messages[0].sPrompt;
                 return o;
               }});
  v.push_back({"Robinson-Foulds", [](const std::string &path, const std::string &text,
                                     const std::vector<std::string> &) {
                 // The file against itself: every tree shares all its
                 // partitions with itself.
                 Outcome o;
                 Ui::ScopedScriptedUi ui;
                 mEvolverTree::RFParam p;
                 p.sTreeFileN = path;
                 p.bAllPairwise = false;
                 p.sTreeFile1 = path;
                 (void)text;
                 const std::string out = mEvolverTree::RFDistCommand(p, {});
                 o.bTaken = !out.empty();
                 o.sWhy = ui->messages.empty() ? out : ui->messages[0].sPrompt;
                 return o;
               }});
  v.push_back({"New OTU to each branch", [](const std::string &, const std::string &text,
                                            const std::vector<std::string> &) {
                 Outcome o;
                 Ui::ScopedScriptedUi ui;
                 TreeTools::NewOTUTree t;
                 if (TreeTools::ReadNewOTUTree(text, t, o.sWhy)) {
                   const std::string out = TreeTools::AddNewOTUCommand("Newcomer", t.sTree);
                   o.bTaken = !out.empty();
                   o.tips = TipsOf(out.substr(0, out.find(';') + 1));
                   std::erase(o.tips, "Newcomer");
                   if (!ui->messages.empty())
                     o.sWhy = ui->messages[0].sPrompt;
                 }
                 return o;
               }});
  v.push_back({"distance methods' user trees", [](const std::string &path, const std::string &,
                                                  const std::vector<std::string> &) {
                 Outcome o;
                 std::vector<std::string> trees;
                 std::int32_t n = 0;
                 bool bRooted = false, bSetLen = false;
                 o.bTaken = Phylogeny::TreeNoFrill(path, false, trees, n, bRooted, o.sWhy, bSetLen) && n > 0;
                 if (o.bTaken)
                   o.tips = TipsOf(trees[0]);
                 return o;
               }});
  v.push_back({"Extract OTU names", [](const std::string &, const std::string &text,
                                       const std::vector<std::string> &) {
                 Outcome o;
                 o.bTaken = TreeText::OTUNamesOfFileText(text, o.tips, o.sWhy);
                 return o;
               }});
  v.push_back({"Save Display Buffer as NEXUS, read back", [](const std::string &, const std::string &text,
                                                            const std::vector<std::string> &) {
                 // The tree as the tree window shows it, saved as NEXUS.
                 Outcome o;
                 std::uint8_t type = 0;
                 std::string tree;
                 bool bNoLen = false, bLabels = false;
                 if (TreeViewCommands::CheckTreeText(text, type, tree, bNoLen, bLabels, o.sWhy))
                   o.bTaken = TreeText::OTUNamesOfFileText(TreeText::NewickToNexus(tree), o.tips, o.sWhy);
                 return o;
               }});
  return v;
}

} // namespace

// Every command that takes a tree file, on polytomies, one-child nodes
// (the root's and an inner node's), a TRANSLATE code used twice in one
// tree, quoted names with blanks (bare and through a TRANSLATE table) and
// names with blanks at their ends: each tree is taken with the names as
// they are, or refused in words; never a crash, the error box, or a tip
// named by its code. (The code used twice passed on as a tip "1": a
// simulated sequence named 1, a tip 1 in the tree windows and the
// patristic distances; DNAMP read 'Homo sapiens' as Homosapiens and took a
// rooted tree with a polytomy for an unrooted one; the NEXUS of names
// with blanks at their ends read back as another tree.)
TEST(TreeReaders, ShapesAndNamesAreTakenAsTheyAreOrRefusedInWords) {
  // Where a command refuses a case, what it must say; every other pair is
  // taken.
  const std::map<std::pair<std::string, std::string>, std::string> refusals = {
      // Evolver needs two branches or more below every node.
      {{"a root with one child", "Simulate sequence evolution"}, "the root has a single child"},
      {{"an inner node with one child", "Simulate sequence evolution"}, "the node above Ant has a single child"},
      // Robinson-Foulds compares resolved trees.
      {{"a polytomy", "Robinson-Foulds"}, "requires resolved trees"},
  };
  std::string sTwice;
  for (const BrokenTreeTexts::Case &b : BrokenTreeTexts::NexusCases())
    if (b.sName == "a TRANSLATE code used twice in one tree")
      sTwice = b.sWhy;
  ASSERT_FALSE(sTwice.empty());
  std::vector<ShapeCase> cases = ShapeCases();
  cases.push_back({"a TRANSLATE code used twice in one tree",
                   BrokenTreeTexts::NexusFile(BrokenTreeTexts::Table(BrokenTreeTexts::GoodEntries()),
                                              "tree one = " + BrokenTreeTexts::TwiceCoded() + ";"),
                   kTips});
  for (const ShapeCase &c : cases) {
    TestSupport::ScratchDir dir;
    const std::string path = dir.Write("t.tre", c.sText);
    const bool bTwice = c.sName.find("twice") != std::string::npos;
    for (const Command &cmd : Commands()) {
      SCOPED_TRACE(std::string(cmd.sName) + ": " + c.sName);
      Outcome o;
      try {
        o = cmd.run(path, c.sText, c.names);
      } catch (const OrvakError &e) {
        ADD_FAILURE() << "raised error " << e.Number << ": " << e.Description.substr(0, 300);
        continue;
      }
      const auto refusal = refusals.find({c.sName, cmd.sName});
      if (bTwice || refusal != refusals.end()) {
        EXPECT_FALSE(o.bTaken);
        EXPECT_NE(o.sWhy.find(bTwice ? sTwice : refusal->second), std::string::npos) << o.sWhy;
        EXPECT_EQ(PlainWords::RoutineNamed(o.sWhy), "") << o.sWhy;
        continue;
      }
      EXPECT_TRUE(o.bTaken) << o.sWhy;
      if (!o.tips.empty())
        EXPECT_EQ(NewickTest::Sorted(o.tips), NewickTest::Sorted(c.names));
    }
  }
}
