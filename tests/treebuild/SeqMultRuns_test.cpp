// The runs of the multiple-data-set window: the report's layout, the tree
// run on a PHYLIP seqboot multi-set file (trees as the one-data-set run
// gives them, failed data sets named and left out), and the matrix run
// (beside the data file, asking before it replaces a file).
#include "DistTreeTestSupport.h"
#include "formats/ReadMultSet.h"
#include "platform/ScriptedUi.h"
#include "seqdata/SeqData.h"
#include "treebuild/DistTreeServices.h"
#include "treebuild/SeqMultRuns.h"
#include "util/mORVAK.h"

using namespace DistTreeTest;
using namespace SeqMultRuns;
using TestSupport::ReadAll;
using TestSupport::ScratchDir;

namespace {

// Answers with the trees it was given (first line) and counts them.
struct FirstTreeConsensus {
  std::int32_t lNumTree = 0;
  FirstTreeConsensus() {
    DistTree::SetConsensus([this](const std::string &s, std::int32_t n, std::int32_t,
                                  const std::vector<std::string> &, std::int32_t) {
      lNumTree = n;
      return s.substr(0, s.find('\n'));
    });
  }
  ~FirstTreeConsensus() { DistTree::SetConsensus({}); }
};

void LoadSeqboot() {
  tSeqMult = SeqMultData{};
  ::NullProgress pb;
  ASSERT_TRUE(ReadSeq::ReadMultSet(DataPath("multiset/woodmouse_seqboot3.phy"), ReadSeq::kMultPHYLIP, tSeqMult, pb));
}

DistChoiceData K80() {
  DistChoiceData d;
  d.iDistIndex = 3;
  d.sDistName = "K80";
  return d;
}

} // namespace

TEST(SeqMultReport, DistanceLinesByDistanceAndMethodLines) {
  MultTreeMethodData m;
  DistChoiceData d;
  d.sDistName = "Li93Weighted";
  d.dKsKaWeight = 0.5;
  const std::string a = TreeReport(m, d, "og", "(a,b,c);\n", 2, "(a,b,c);", "");
  EXPECT_EQ(a, "Phylogenetics with ORVAK\r\n\r\nI. Distance options:\r\nGenetic distance: Li93Weighted\r\n"
               "  Ks/Ka weight = 0.5\r\n\r\n\r\n\r\nII. Tree options: \r\nOutgroup: og\r\nInput order randomized: "
               "No\r\n\r\n\r\nTrees:\r\n(a,b,c);\n\r\n\r\nMajority-rule consensus tree from 2 data sets.\r\n"
               // What consense's extended majority rule puts in the tree:
               // groups of half of the trees or fewer too.
               "The consensus tree holds the groups found in more than half of the trees of the \r\n"
               "data sets and then, one at a time and most frequent first, the other groups that \r\n"
               "fit with those already in it (extended majority rule); the value at each group \r\n"
               "is the percentage of the trees of the data sets that hold it, so the groups \r\n"
               "added last may have 50 or less.  \r\n\r\n"
               "(a,b,c);\r\n(The values next to nodes are percentage values.)");
  d.sDistName = "TN93";
  m.iMethod = DistTree::kFastME;
  m.lInitialTree = 2;
  m.lBranchSwap = 1;
  const std::string b = TreeReport(m, d, "og", "", 2, "", "");
  EXPECT_NE(b.find("Genetic distance: TN93\r\n\r\n\r\n\r\nII. Tree options: "), std::string::npos) << b;
  EXPECT_NE(b.find("Initial tree generation: BME.\r\nTree swapping: Yes.\r\n"), std::string::npos) << b;
  d.dAlpha = 0.25;
  m.iMethod = DistTree::kFitch;
  m.bFitchJumble = true;
  m.iNumJumble = 3;
  const std::string c = TreeReport(m, d, "og", "", 2, "", "");
  EXPECT_NE(c.find("  Shape parameter alpha: 0.25\r\n"), std::string::npos);
  EXPECT_NE(c.find("Input order randomized: Yes. Randomized for 3 times.\r\nGlobal optimization: No.\r\n"),
            std::string::npos);
  m.iMethod = DistTree::kUPGMA;
  const std::string u = TreeReport(m, d, "og", "", 2, "", "");
  EXPECT_EQ(u.find("Outgroup:"), std::string::npos);
  EXPECT_NE(u.find("Root: by UPGMA clustering (no outgroup)\r\nInput order randomized: No\r\n"), std::string::npos);
  d.sDistName = "LogDet";
  EXPECT_NE(TreeReport(m, d, "og", "", 2, "", "").find("(Please read '"), std::string::npos);
}

TEST(SeqMultTreeRun, TreesOfTheSeqbootSetsLikeTheMultiSetRunAndFailedSetsNamed) {
  LoadSeqboot();
  FirstTreeConsensus cons;
  MultTreeMethodData m;
  m.lOutgroup = 1;
  std::string sOut, sErr;
  ::NullProgress pb;
  ASSERT_TRUE(DoDistTreeMult(m, K80(), DistTree::kNuc, {}, sOut, sErr, &pb, false, &pb)) << sErr;
  EXPECT_EQ(cons.lNumTree, 3);
  const auto at = sOut.find("Trees:\r\n");
  ASSERT_NE(at, std::string::npos);
  // Each tree followed by a line feed alone, then CR LF CR LF.
  const auto end = sOut.find("\n\r\n\r\nMajority-rule consensus tree from 3 data sets.");
  ASSERT_NE(end, std::string::npos) << sOut;
  std::istringstream trees(sOut.substr(at + 8, end - at - 8));
  DistTree::Request req;
  req.bReqMultSet = true;
  req.bReqTreeOnly = true;
  DistTree::TreeMethodData tm;
  tm.lOutgroup = 1;
  DistTree::DistParamData dd;
  dd.iDistIndex = 3;
  dd.sDistName = "K80";
  dd.bExcludeAmbi = true;
  DistTree::ResampleData rs;
  DistTree::UserTreeStore ut;
  DistTree::Result res;
  DistTree::RunContext ctx{req, tm, dd, rs, ut, res};
  ASSERT_TRUE(DistTree::CallRun(DistTree::RunKind::MultSetTrees, ctx)) << res.sResultError;
  std::istringstream want(res.sResultTree);
  std::string got, exp;
  int k = 0;
  while (std::getline(trees, got)) {
    ASSERT_TRUE(static_cast<bool>(std::getline(want, exp)));
    if (!exp.empty() && exp.back() == '\r')
      exp.pop_back();
    ExpectSameTree(got, exp, tSeqMult.sSeqName, false, 1e-9);
    ++k;
  }
  EXPECT_EQ(k, 3);

  // A data set with a sequence of another length fails its distances.
  tSeqMult.vSeqSet[1][0].pop_back();
  ASSERT_TRUE(DoDistTreeMult(m, K80(), DistTree::kNuc, {}, sOut, sErr, &pb, false, &pb)) << sErr;
  EXPECT_EQ(cons.lNumTree, 2);
  EXPECT_NE(sOut.find("Data set 2 gave no tree: "), std::string::npos) << sOut;
  EXPECT_NE(sOut.find("Majority-rule consensus tree from 3 data sets."), std::string::npos);
}

TEST(SeqMultTreeRun, KindsWithoutDistancesAreRefused) {
  LoadSeqboot();
  std::string sOut, sErr;
  for (std::int16_t kind : {3, 4, 5}) {
    EXPECT_FALSE(DoDistTreeMult({}, K80(), kind, {}, sOut, sErr, nullptr, false, nullptr));
    EXPECT_EQ(sErr, "No distance is computed for this kind of data.");
    EXPECT_FALSE(DoDistMatMult(K80(), kind, sOut, nullptr, nullptr, 5));
  }
}

TEST(SeqMultMatrixRun, WritesBesideTheDataFileAndAsksBeforeReplacingIt) {
  LoadSeqboot();
  ScratchDir dir;
  const std::string saved = mORVAK::sCurFile;
  mORVAK::sCurFile = dir / "boot.phy";
  const std::string dis = dir / "boot.dis";
  std::string sOut;
  {
    Ui::ScopedScriptedUi ui;
    ASSERT_TRUE(DoDistMatMult(K80(), DistTree::kNuc, sOut, nullptr, nullptr, 5)) << sOut;
    EXPECT_EQ(sOut, "Distance matrices have been saved to " + dis);
    EXPECT_TRUE(ui->messages.empty());
  }
  const std::string first = ReadAll(dis);
  // Lines end in LF, as Linux tools expect (the report's CR LF stays in the
  // display).
  EXPECT_EQ(first.find('\r'), std::string::npos);
  EXPECT_EQ(first.back(), '\n');
  // Three square matrices one after another, each starting with its size.
  std::size_t count = 0;
  for (std::size_t at = 0; (at = first.find("No0912S", at)) != std::string::npos; ++at)
    ++count;
  EXPECT_EQ(count, 3u);
  // PHYLIP's neighbor reads the file: a tree for each matrix, every name in it.
  std::string sLog;
  const std::string sTrees = RunNeighbor(first, 3, sLog);
  if (sLog != "not installed") {
    EXPECT_EQ(std::count(sTrees.begin(), sTrees.end(), ';'), 3) << sLog;
    for (const std::string &name : tSeqMult.sSeqName)
      EXPECT_NE(sTrees.find(name + ":"), std::string::npos) << name << "\n" << sTrees;
  }
  {
    // No to replacing, then a cancelled save dialog: the file stays.
    Ui::ScopedScriptedUi ui;
    ui->QueueAnswer(Ui::vbNo);
    ui->QueueFile(Ui::FileDialogResult{});
    tSeqMult.vSeqSet[0][0][0] = tSeqMult.vSeqSet[0][0][0] == 'A' ? 'C' : 'A';
    EXPECT_FALSE(DoDistMatMult(K80(), DistTree::kNuc, sOut, nullptr, nullptr, 5));
    EXPECT_EQ(sOut, "The distance matrices were not saved.");
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].sPrompt, "The file " + dis + " already exists. Do you want to replace it?");
  }
  EXPECT_EQ(ReadAll(dis), first);
  {
    // No to replacing, then a chosen file that cannot be written (a folder
    // in its place): named with why; Cancel leaves the matrices unsaved.
    Ui::ScopedScriptedUi ui;
    std::filesystem::create_directory(dir / "taken.dis");
    ui->QueueAnswer(Ui::vbNo);
    ui->QueueFile(dir / "taken.dis");
    EXPECT_FALSE(DoDistMatMult(K80(), DistTree::kNuc, sOut, nullptr, nullptr, 5));
    EXPECT_EQ(sOut, "The distance matrices were not saved.");
    ASSERT_EQ(ui->messages.size(), 2u);
    EXPECT_EQ(ui->messages[1].sPrompt.rfind("The file " + (dir / "taken.dis") + " could not be saved: ", 0), 0u)
        << ui->messages[1].sPrompt;
    EXPECT_TRUE(std::filesystem::is_directory(dir / "taken.dis"));
  }
  EXPECT_EQ(ReadAll(dis), first);
  mORVAK::sCurFile = saved;
}
