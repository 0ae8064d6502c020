// Trees for several data sets: a PHYLIP seqboot multi-set file run through
// the multi-set run and the batch-job functions, each tree checked against
// the one-data-set run; the consensus through PHYLIP consense; the same
// trees on any number of threads; failed data sets reported; the missing-
// distance table; and the resampling run of unaligned sequences through
// its service.
#include "DistTreeTestSupport.h"
#include "outside/Consense.h"
#include "platform/Random.h"
#include "platform/ScriptedUi.h"
#include "platform/TaskPool.h"
#include "formats/ReadMultSet.h"
#include "seqdata/SeqData.h"
#include "treebuild/DistTree.h"
#include "treebuild/DistTreeDispatch.h"
#include "treebuild/DistTreeServices.h"
#include "treebuild/MultSetTrees.h"

#include <cmath>

using namespace DistTreeTest;
using namespace DistTree;
using TestSupport::ReadAll;
using TestSupport::ScratchDir;

namespace {

// The consensus through PHYLIP consense, rooted on its first species; the
// branch values stay tree counts.
struct ConsenseConsensus {
  std::int32_t lNumTree = 0;
  ConsenseConsensus() {
    SetConsensus([this](const std::string &s, std::int32_t nTree, std::int32_t lOut,
                        const std::vector<std::string> &names, std::int32_t) {
      lNumTree = nTree;
      // Rooted on the outgroup: its position among the first tree's tips.
      std::vector<std::string> tips;
      std::int32_t nTips = 0;
      NHTreeRead::ExtractOTUNames(s.substr(0, s.find('\n')), tips, nTips);
      Consense::Options opt;
      opt.lRootPos = static_cast<std::int32_t>(
          std::find(tips.begin(), tips.begin() + nTips, names[static_cast<std::size_t>(lOut)]) - tips.begin() + 1);
      std::string t;
      for (char ch : Consense::Run(s, opt).sTree)
        if (ch != '\n' && ch != '\r')
          t += ch;
      return t;
    });
  }
  ~ConsenseConsensus() { SetConsensus({}); }
};

// The seqboot file in tSeqMult (3 data sets of 8 sequences, 910 sites).
void LoadSeqboot() {
  tSeqMult = SeqMultData{};
  ::NullProgress pb;
  ASSERT_TRUE(ReadSeq::ReadMultSet(DataPath("multiset/woodmouse_seqboot3.phy"), ReadSeq::kMultPHYLIP, tSeqMult, pb));
  ASSERT_EQ(tSeqMult.NumSet, 3);
  ASSERT_EQ(tSeqMult.lNumSeq, 8);
}

struct Choices {
  Request req;
  TreeMethodData m;
  DistParamData dist;
  ResampleData rs;
  UserTreeStore trees;
  Result res;
  Choices() {
    req.iReqKind = kNuc;
    req.bReqMultSet = true;
    m.iMethod = kNJ;
    m.lOutgroup = 2;
    dist.iDistIndex = 3;
    dist.sDistName = "K80";
  }
};

// The tree of one data set by the one-data-set run.
std::string SingleSetTree(const Choices &c, std::int32_t t) {
  Request req = c.req;
  req.bReqMultSet = false;
  DistSeqData seq;
  seq.vSeqByte = tSeqMult.vSeqSet[static_cast<std::size_t>(t)];
  seq.sSeqName = tSeqMult.sSeqName;
  seq.lNumOTU = tSeqMult.lNumSeq;
  seq.lSeqLen = tSeqMult.lSeqLen[static_cast<std::size_t>(t)];
  Result res;
  double ttr = 0;
  EXPECT_TRUE(RunOneTree(req, c.m, c.dist, c.trees, seq, true, res, nullptr, ttr)) << res.sResultError;
  return res.sResultTree;
}

// The caption as one line: where it was wrapped depends on the length of
// the file's path, and a wrap may leave the blank before it.
std::string Unwrapped(std::string s) {
  for (std::size_t at; (at = s.find(" \r\n")) != std::string::npos;)
    s.erase(at + 1, 2);
  for (std::size_t at; (at = s.find("\r\n")) != std::string::npos;)
    s.replace(at, 2, " ");
  for (std::size_t at; (at = s.find("  ")) != std::string::npos;)
    s.erase(at, 1);
  return s;
}

std::vector<std::string> Lines(const std::string &s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (!line.empty())
      out.push_back(line);
  }
  return out;
}

} // namespace

TEST(MultSetTrees, EachDataSetGivesTheTreeOfTheOneDataSetRunWithNJAndUPGMA) {
  LoadSeqboot();
  for (std::int16_t method : {kNJ, kUPGMA}) {
    Choices c;
    c.m.iMethod = method;
    c.req.bReqTreeOnly = true;
    RunContext ctx{c.req, c.m, c.dist, c.rs, c.trees, c.res};
    ASSERT_TRUE(CallRun(RunKind::MultSetTrees, ctx)) << c.res.sResultError;
    const auto trees = Lines(c.res.sResultTree);
    ASSERT_EQ(trees.size(), 3u);
    ASSERT_EQ(ctx.dTreeLen.size(), 3u);
    for (std::int32_t t = 0; t < 3; ++t) {
      ExpectSameTree(trees[static_cast<std::size_t>(t)], SingleSetTree(c, t), tSeqMult.sSeqName, method == kUPGMA,
                     1e-6);
      EXPECT_GT(ctx.dTreeLen[static_cast<std::size_t>(t)], 0.0);
    }
  }
}

TEST(MultSetTrees, FastMEWithAnOutgroupLeavesTheDataSetsAsTheyWere) {
  LoadSeqboot();
  const SeqMultData before = tSeqMult;
  Choices c;
  c.m.iMethod = kFastME;
  c.m.lInitialTree = 1;
  c.m.lBranchSwap = 1;
  c.m.lTreeEval = 1;
  c.req.bReqTreeOnly = true;
  RunContext ctx{c.req, c.m, c.dist, c.rs, c.trees, c.res};
  ASSERT_TRUE(CallRun(RunKind::MultSetTrees, ctx)) << c.res.sResultError;
  const auto trees = Lines(c.res.sResultTree);
  ASSERT_EQ(trees.size(), 3u);
  EXPECT_EQ(tSeqMult.sSeqName, before.sSeqName);
  EXPECT_EQ(tSeqMult.vSeqSet, before.vSeqSet);
  for (std::int32_t t = 0; t < 3; ++t)
    ExpectSameTree(trees[static_cast<std::size_t>(t)], SingleSetTree(c, t), tSeqMult.sSeqName, false, 1e-6);
}

TEST(MultSetTrees, TheReportHoldsTheConsenseConsensusAndEveryTreeOnAnyNumberOfThreads) {
  if (!Consense::Descriptor{}.Exists())
    GTEST_SKIP() << "PHYLIP consense is not installed";
  LoadSeqboot();
  ConsenseConsensus cons;
  std::string first;
  for (int threads : {1, 3}) {
    TaskPool::SetNumThreads(threads);
    Random::Generator().seed(7);
    Choices c;
    RunContext ctx{c.req, c.m, c.dist, c.rs, c.trees, c.res};
    ASSERT_TRUE(CallRun(RunKind::MultSetTrees, ctx)) << c.res.sResultError;
    const std::string &out = c.res.sResultOut;
    EXPECT_EQ(cons.lNumTree, 3);
    EXPECT_NE(Unwrapped(out).find("Tree caption: Phylogenetic tree from 3 sets of sequences each with 8 aligned"),
              std::string::npos)
        << out;
    EXPECT_NE(Unwrapped(out).find(" The tree is rooted by outgroup " + tSeqMult.sSeqName[2] + "."), std::string::npos)
        << out;
    const auto at = out.find("3 best trees from 3 data sets.\r\n");
    ASSERT_NE(at, std::string::npos) << out;
    EXPECT_EQ(Lines(out.substr(at)).size(), 4u);
    const auto c0 = out.find("Consensus tree\r\n");
    ASSERT_NE(c0, std::string::npos);
    const std::string sCons = Lines(out.substr(c0))[1];
    for (const std::string &name : tSeqMult.sSeqName)
      EXPECT_NE(sCons.find(name), std::string::npos) << sCons;
    EXPECT_EQ(sCons.find("xzxz"), std::string::npos);
    EXPECT_EQ(out.find("Missing distances"), std::string::npos);
    if (first.empty())
      first = out;
    else
      EXPECT_EQ(out, first);
  }
  TaskPool::SetNumThreads(0);
}

// The report's best tree of each data set and the distance matrices it
// prints, read against ape's nj() on dist.dna(model = "K80") of the same
// set (tests/data/trees/multiset/multiset_nj.R).
TEST(MultSetTrees, ReportedTreesAndMatricesAreApesNJAndK80OfEachSet) {
  if (!Consense::Descriptor{}.Exists())
    GTEST_SKIP() << "PHYLIP consense is not installed";
  LoadSeqboot();
  ConsenseConsensus cons;
  Ui::ScopedScriptedUi ui;
  ui->QueueFile(Ui::FileDialogResult{}); // matrices into the report
  Choices c;
  RunContext ctx{c.req, c.m, c.dist, c.rs, c.trees, c.res};
  ctx.bOutDistMult = true;
  ASSERT_TRUE(CallRun(RunKind::MultSetTrees, ctx)) << c.res.sResultError;
  const std::string &out = c.res.sResultOut;
  const auto at = out.find("3 best trees from 3 data sets.\r\n");
  ASSERT_NE(at, std::string::npos) << out;
  const auto best = Lines(out.substr(at));
  ASSERT_GE(best.size(), 4u);
  std::ifstream nwk(DataPath("multiset/woodmouse_seqboot3_k80_ape_nj.nwk"));
  for (std::size_t t = 1; t <= 3; ++t) {
    std::string ape;
    std::getline(nwk, ape);
    SCOPED_TRACE("data set " + std::to_string(t));
    // Lengths printed with 8 decimals; the root's two branches, one
    // branch of the unrooted tree, may add two roundings. Negative lengths
    // stay as NJ gives them.
    ExpectSameTree(best[t], ape, tSeqMult.sSeqName, false, 1.0001e-8);
  }
  // The matrices: for each set, rows i = 1 .. 7 named by the sequences'
  // names (not the stand-ins the builders use) with the distances to
  // sequences 0 .. i-1, five decimals.
  std::map<std::string, double> want;
  std::ifstream tsv(DataPath("multiset/woodmouse_seqboot3_k80_ape.tsv"));
  std::string line;
  std::getline(tsv, line);
  while (std::getline(tsv, line)) {
    std::istringstream in(line);
    std::string set, a, b;
    double d = 0;
    in >> set >> a >> b >> d;
    want[set + " " + a + " " + b] = want[set + " " + b + " " + a] = d;
  }
  const auto m0 = out.find("Distance matrices:");
  ASSERT_NE(m0, std::string::npos) << out;
  std::size_t nRead = 0;
  int set = 0;
  for (const std::string &row : Lines(out.substr(m0))) {
    std::istringstream in(row);
    std::string name;
    in >> name;
    const auto it = std::find(tSeqMult.sSeqName.begin(), tSeqMult.sSeqName.end(), name);
    if (it == tSeqMult.sSeqName.end())
      continue;
    EXPECT_EQ(row.find("xzxz"), std::string::npos) << row;
    const auto i = static_cast<std::size_t>(it - tSeqMult.sSeqName.begin());
    if (i == 0)
      continue;
    if (i == 1)
      ++set;
    ASSERT_LT(i, tSeqMult.sSeqName.size()) << row;
    for (std::size_t j = 0; j < i; ++j) {
      double d = -1;
      in >> d;
      const std::string key =
          std::to_string(set) + " " + tSeqMult.sSeqName[i] + " " + tSeqMult.sSeqName[j];
      ASSERT_TRUE(want.count(key)) << key;
      EXPECT_NEAR(d, want[key], 5.000001e-6) << key;
      ++nRead;
    }
  }
  EXPECT_EQ(nRead, 3u * 28u);
}

// Pairs that share no site have no K80 distance: the report counts them by
// data set. The sets below are small, made up, and R's ape 5.7 gives NaN for
// exactly these pairs (1, 2 and 0 of them):
//   library(ape)
//   s <- list(c("ACGUACGU--------", "--------ACGUACGA", "ACGAACGUACGUACGU", "----ACGUACGUACGU"),
//             c("ACGUAC----------", "------GUACGUACGA", "----------GUACGU", "ACGAACGUACGUACGU"),
//             c("ACGUACGUACGUACGU", "ACGAACGUACGUACGA", "ACGUACGAACGUACGU", "ACGUUCGUACGUACGU"))
//   for (x in s) print(sum(is.nan(dist.dna(as.DNAbin(strsplit(gsub("U", "T", x), "")), "K80",
//                                          pairwise.deletion = TRUE))))
// (no pair is saturated, so every NaN is a pair without a shared site).
TEST(MultSetTrees, MissingTableCountsThePairsApeFindsWithoutADistance) {
  if (!Consense::Descriptor{}.Exists())
    GTEST_SKIP() << "PHYLIP consense is not installed";
  ConsenseConsensus cons;
  tSeqMult = SeqMultData{};
  tSeqMult.lNumSeq = 4;
  tSeqMult.NumSet = 3;
  tSeqMult.sSeqName = {"a", "b", "c", "d"};
  tSeqMult.vSeqSet = {{"ACGUACGU--------", "--------ACGUACGA", "ACGAACGUACGUACGU", "----ACGUACGUACGU"},
                      {"ACGUAC----------", "------GUACGUACGA", "----------GUACGU", "ACGAACGUACGUACGU"},
                      {"ACGUACGUACGUACGU", "ACGAACGUACGUACGA", "ACGUACGAACGUACGU", "ACGUUCGUACGUACGU"}};
  tSeqMult.lSeqLen = {16, 16, 16};
  Ui::ScopedScriptedUi ui;
  for (int k = 0; k < 2; ++k)
    ui->QueueAnswer(Ui::vbNo); // go on, the missing distances imputed
  Choices c;
  RunContext ctx{c.req, c.m, c.dist, c.rs, c.trees, c.res};
  ASSERT_TRUE(CallRun(RunKind::MultSetTrees, ctx)) << c.res.sResultError;
  const std::string &out = c.res.sResultOut;
  const auto at = out.find("Missing distances by sequence data sets\r\n");
  ASSERT_NE(at, std::string::npos) << out;
  // 3 missing over 3 sets: more than half a pair per set, so every set gets its line.
  EXPECT_EQ(out.substr(at), "Missing distances by sequence data sets\r\nData MissingD\r\n"
                            "1           1\r\n2           2\r\n3           0\r\n");
}

// A data set that gives no tree (the builder fails on it, or it holds no
// base) is left out of the consensus and named with its reason; the
// others make the trees. Trees only: one line per set, the set without a
// tree an empty line, named in a warning. No set with a tree: the run
// fails with every set named.
TEST(MultSetTrees, ADataSetWithoutATreeIsLeftOutAndNamed) {
  tSeqMult = SeqMultData{};
  tSeqMult.lNumSeq = 4;
  tSeqMult.NumSet = 3;
  tSeqMult.sSeqName = {"a", "b", "c", "d"};
  tSeqMult.vSeqSet = {{"ACGUACGUAA", "ACGUACGUAC", "ACGAACGUCC", "UCGAACGACC"},
                      {"ACGUACGUAA", "ACGUACGUAA", "ACGAACGUCC", "UCGAACGACC"},
                      {"----------", "??????????", "NNNNN-----", "----------"}};
  tSeqMult.lSeqLen = {10, 10, 10};
  // A builder that fails on identical first sequences (data set 2 only).
  SetTreeBuilder(kFitch, [](const std::vector<double> &D, std::int32_t, const std::vector<std::string> &,
                            const TreeMethodData &, const std::string &, std::string &sTree, double &dLen,
                            std::string &sErr, Progress *) {
    if (D[0] == 0) {
      sErr = "no tree";
      return false;
    }
    sTree = "((xzxz0,xzxz1),xzxz2,xzxz3);";
    dLen = 1;
    return true;
  });
  std::int32_t lConsensusOf = -1;
  SetConsensus([&](const std::string &, std::int32_t nTree, std::int32_t, const std::vector<std::string> &,
                   std::int32_t) {
    lConsensusOf = nTree;
    return std::string("((xzxz0:100.0,xzxz1:100.0):100.0,xzxz2,xzxz3);");
  });
  const std::string sLeftOut = "Data set 2 gave no tree: no tree\r\n"
                               "Data set 3 gave no tree: No sequence of the data set holds a nucleotide (A, C, G, T "
                               "or U); every site is a gap or an unknown letter.\r\n";
  // Fitch-Margoliash trees of p distances.
  const auto FitchP = [] {
    Choices c;
    c.m.iMethod = kFitch;
    c.m.lOutgroup = 0;
    c.dist.iDistIndex = 0;
    c.dist.sDistName = "P";
    return c;
  };
  Ui::ScopedScriptedUi ui;
  {
    Choices c = FitchP();
    RunContext ctx{c.req, c.m, c.dist, c.rs, c.trees, c.res, nullptr, nullptr, {}, false, {}};
    ASSERT_TRUE(CallRun(RunKind::MultSetTrees, ctx)) << c.res.sResultError;
    EXPECT_EQ(lConsensusOf, 1);
    EXPECT_NE(c.res.sResultOut.find("1 best trees from 1 data sets.\r\n((a,b),c,d);"), std::string::npos)
        << c.res.sResultOut;
    EXPECT_NE(c.res.sResultOut.find("2 of 3 data sets gave no tree and are left out:\r\n" + sLeftOut),
              std::string::npos)
        << c.res.sResultOut;
    ASSERT_EQ(ctx.dTreeLen.size(), 3u);
    EXPECT_EQ(ctx.dTreeLen[0], 1.0);
    EXPECT_TRUE(std::isnan(ctx.dTreeLen[1]) && std::isnan(ctx.dTreeLen[2]));
    EXPECT_EQ(TreeLengthTable(ctx.dTreeLen, {}), "Tree length (sum of branch lengths)\r\n"
                                                 "Tree1     1.000000\r\nTree2      no tree\r\nTree3      no tree\r\n");
    EXPECT_TRUE(ui->messages.empty()) << "the report names them";
  }
  {
    Choices c = FitchP();
    c.req.bReqTreeOnly = true;
    RunContext ctx{c.req, c.m, c.dist, c.rs, c.trees, c.res, nullptr, nullptr, {}, false, {}};
    ASSERT_TRUE(CallRun(RunKind::MultSetTrees, ctx)) << c.res.sResultError;
    EXPECT_EQ(c.res.sResultTree, "((a,b),c,d);\r\n\r\n\r\n");
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].sPrompt, "2 of 3 data sets gave no tree:\r\n" + sLeftOut);
  }
  {
    tSeqMult.vSeqSet[0] = tSeqMult.vSeqSet[1];
    Choices c = FitchP();
    RunContext ctx{c.req, c.m, c.dist, c.rs, c.trees, c.res, nullptr, nullptr, {}, false, {}};
    EXPECT_FALSE(CallRun(RunKind::MultSetTrees, ctx));
    EXPECT_EQ(c.res.sResultError, "No data set gave a tree.\r\nData set 1 gave no tree: no tree\r\n" + sLeftOut);
  }
  SetTreeBuilder(kFitch, {});
  SetConsensus({});
}

TEST(MultSetTrees, MissingTableListsOnlySetsWithMissingDistancesUnlessTheyAreMany) {
  std::vector<std::int32_t> few(10, 0), many(10, 0);
  few[3] = 2;
  many[0] = 4;
  many[9] = 2;
  EXPECT_EQ(MultSetTrees::MissingTable(std::vector<std::int32_t>(3, 0)), "");
  EXPECT_EQ(MultSetTrees::MissingTable(few),
            "\r\nMissing distances by sequence data sets\r\nData MissingD\r\n4           2\r\n");
  const auto lines = Lines(MultSetTrees::MissingTable(many));
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[2], "1           4");
  EXPECT_EQ(lines[3], "2           0");
  EXPECT_EQ(lines[11], "10          2");
}

TEST(MultSetTrees, MatricesGoToTheChosenFileOrIntoTheReportWhenTheDialogIsCancelled) {
  LoadSeqboot();
  ScratchDir dir;
  const std::string path = dir / "mats.dis";
  for (bool bCancel : {false, true}) {
    Ui::ScopedScriptedUi ui;
    if (bCancel) {
      ui->QueueFile(Ui::FileDialogResult{});
    } else {
      ui->QueueFile(path);
    }
    Choices c;
    c.req.bReqTreeOnly = true;
    RunContext ctx{c.req, c.m, c.dist, c.rs, c.trees, c.res};
    ctx.bOutDistMult = true;
    ASSERT_TRUE(CallRun(RunKind::MultSetTrees, ctx)) << c.res.sResultError;
    // asked once, also when cancelled
    ASSERT_EQ(ui->fileRequests.size(), 1u);
    EXPECT_TRUE(ui->messages.empty());
    EXPECT_EQ(ui->fileRequests[0].sFileName.rfind("Dist_Matrix_", 0), 0u);
    if (bCancel) {
      EXPECT_NE(c.res.sResultOut.find("Distance matrices:"), std::string::npos);
    } else {
      EXPECT_EQ(c.res.sResultOut.rfind("3 distance matrices have been saved to file " + path, 0), 0u);
      EXPECT_NE(ReadAll(path).find(tSeqMult.sSeqName[7]), std::string::npos);
      EXPECT_EQ(ReadAll(path).find("xzxz"), std::string::npos);
      // The file's lines end in LF; the report keeps its CR LF.
      EXPECT_EQ(ReadAll(path).find('\r'), std::string::npos);
      EXPECT_NE(ReadAll(path).find("\n"), std::string::npos);
    }
  }
}

TEST(MultSetTrees, BatchJobsGiveTheOneDataSetTreeAndRefuseUnalignedOrTooSmallSets) {
  LoadSeqboot();
  Choices c;
  MultSetTrees::JobSettings job;
  job.req = c.req;
  job.method = c.m;
  job.dist = c.dist;
  std::string sTree, sReport, sErr;
  ASSERT_TRUE(MultSetTrees::RunDistAlignMult(job, tSeqMult.vSeqSet[1], tSeqMult.sSeqName, tSeqMult.lSeqLen[1], sTree,
                                             sReport, sErr))
      << sErr;
  ExpectSameTree(sTree, SingleSetTree(c, 1), tSeqMult.sSeqName, false, 1e-9);
  EXPECT_NE(sReport.find("Best tree:\r\n" + sTree), std::string::npos);
  auto ragged = tSeqMult.vSeqSet[1];
  ragged[0].pop_back();
  EXPECT_FALSE(MultSetTrees::RunDistAlignMult(job, ragged, tSeqMult.sSeqName, tSeqMult.lSeqLen[1], sTree, sReport,
                                              sErr));
  EXPECT_EQ(sErr, "The sequences of the data set are not aligned.");
  EXPECT_FALSE(MultSetTrees::RunDistAlignMult(job, {"AC", "AC"}, {"a", "b"}, 2, sTree, sReport, sErr));
  EXPECT_TRUE(sTree.empty());
  // Without the pairwise-alignment service the unaligned job says so.
  SetUnalignedDistance({});
  EXPECT_FALSE(
      MultSetTrees::RunDistUnalignMult(job, tSeqMult.vSeqSet[1], tSeqMult.sSeqName, sTree, sReport, sErr));
  EXPECT_NE(sErr.find("not available in this version"), std::string::npos) << sErr;
}

TEST(ResampleMultUnaligned, NeedsItsServiceAndReportsItsFailure) {
  Choices c;
  c.req.bReqUnaligned = true;
  c.req.bReqMultSet = false;
  c.req.tReqSeq.sSeqName = {"a", "b", "c", "d"};
  c.req.tReqSeq.vSeqByte = {"ACGU", "ACGA", "ACCA", "UCCA"};
  c.req.tReqSeq.lNumOTU = 4;
  c.rs.iResampleKind = 1;
  c.rs.lNumResample = 3;
  c.dist.iDistIndex = 6;
  c.dist.sDistName = "TN93";
  MultSetTrees::SetResampledUnalignedDistance({});
  {
    RunContext ctx{c.req, c.m, c.dist, c.rs, c.trees, c.res};
    EXPECT_FALSE(CallRun(RunKind::ResampleUnaligned, ctx));
    EXPECT_NE(c.res.sResultError.find("not available in this version"), std::string::npos);
  }
  MultSetTrees::SetResampledUnalignedDistance(
      [](const Request &, const DistSeqData &, const DistParamData &, std::int16_t, std::int32_t,
         std::vector<std::vector<double>> &, std::string &sErr, Progress *) {
        sErr = "pair 1-2 has no aligned site";
        return false;
      });
  {
    RunContext ctx{c.req, c.m, c.dist, c.rs, c.trees, c.res};
    EXPECT_FALSE(CallRun(RunKind::ResampleUnaligned, ctx));
    EXPECT_EQ(c.res.sResultError, "The resampled distances from pairwise alignments could not be computed.\r\npair 1-2 has no aligned site");
  }
  MultSetTrees::SetResampledUnalignedDistance({});
}

TEST(ResampleMultUnaligned, BuildsATreePerReplicateMatrixAndTheirConsensus) {
  Choices c;
  c.req.bReqUnaligned = true;
  c.req.bReqMultSet = false;
  c.req.tReqSeq.sSeqName = {"a", "b", "c", "d", "e"};
  c.req.tReqSeq.vSeqByte = {"ACGU", "ACGA", "ACCA", "UCCA", "UCCC"};
  c.req.tReqSeq.lNumOTU = 5;
  c.rs.iResampleKind = 2;
  c.rs.lNumResample = 3;
  c.dist.iDistIndex = 6;
  c.dist.sDistName = "TN93";
  c.m.iMethod = kFastME;
  c.m.lInitialTree = 1;
  c.m.lBranchSwap = 1;
  c.m.lTreeEval = 1;
  c.m.lOutgroup = 3;
  std::string sGot;
  std::int32_t nGot = 0;
  SetConsensus([&](const std::string &s, std::int32_t nTree, std::int32_t lOut, const std::vector<std::string> &names,
                   std::int32_t) {
    sGot = s;
    nGot = nTree;
    EXPECT_EQ(names[static_cast<std::size_t>(lOut)], "xzxz0");
    return s.substr(0, s.find('\n'));
  });
  // Replicate matrices: ((a,b),c,(d,e)) with growing distances.
  MultSetTrees::SetResampledUnalignedDistance(
      [](const Request &, const DistSeqData &, const DistParamData &, std::int16_t kind, std::int32_t N,
         std::vector<std::vector<double>> &Out, std::string &, Progress *) {
        EXPECT_EQ(kind, 2);
        Out.clear();
        for (std::int32_t r = 0; r < N; ++r) {
          const double f = 1 + r;
          Out.push_back({0.1 * f, 0.3 * f, 0.3 * f, 0.5 * f, 0.5 * f, 0.4 * f, 0.5 * f, 0.5 * f, 0.4 * f, 0.1 * f});
        }
        return true;
      });
  RunContext ctx{c.req, c.m, c.dist, c.rs, c.trees, c.res};
  ASSERT_TRUE(CallRun(RunKind::ResampleUnaligned, ctx)) << c.res.sResultError;
  EXPECT_EQ(nGot, 3);
  EXPECT_EQ(Lines(sGot).size(), 3u);
  const std::string &out = c.res.sResultOut;
  EXPECT_EQ(out.rfind("Consensus tree output from ", 0), 0u);
  EXPECT_NE(out.find("3 jackknifing"), std::string::npos) << out;
  EXPECT_NE(out.find("rooted by outgroup d."), std::string::npos) << out;
  const auto at = out.find("3 trees from 3 resampled distance matrices:\r\n");
  ASSERT_NE(at, std::string::npos) << out;
  for (const std::string &t : Lines(out.substr(at + 1)))
    if (t.find(';') != std::string::npos)
      ExpectSameTree(t, "((a:0.05,b:0.05):0.1,c:0.1,(d:0.05,e:0.05):0.1);", {"a", "b", "c", "d", "e"}, false, 10);
  MultSetTrees::SetResampledUnalignedDistance({});
  SetConsensus({});
}

TEST(MultSetTrees, UPGMAConsensusKeepsTheRootOfTheUPGMATrees) {
  if (!Consense::Descriptor{}.Exists())
    GTEST_SKIP() << "PHYLIP consense is not installed";
  LoadSeqboot();
  // Three copies of the first data set: the consensus is the UPGMA tree.
  tSeqMult.vSeqSet = {tSeqMult.vSeqSet[0], tSeqMult.vSeqSet[0], tSeqMult.vSeqSet[0]};
  tSeqMult.lSeqLen = {tSeqMult.lSeqLen[0], tSeqMult.lSeqLen[0], tSeqMult.lSeqLen[0]};
  ConsenseConsensus cons;
  Choices c;
  c.m.iMethod = kUPGMA;
  RunContext ctx{c.req, c.m, c.dist, c.rs, c.trees, c.res};
  ASSERT_TRUE(CallRun(RunKind::MultSetTrees, ctx)) << c.res.sResultError;
  const std::string &out = c.res.sResultOut;
  const auto c0 = out.find("Consensus tree\r\n");
  ASSERT_NE(c0, std::string::npos);
  std::string sCons = Lines(out.substr(c0))[1];
  // The annotations "[3.00]" aside, the groups below the root are those
  // of the UPGMA tree, the root's two sides included.
  std::string bare;
  bool inNote = false;
  for (char ch : sCons) {
    if (ch == '[')
      inNote = true;
    else if (ch == ']')
      inNote = false;
    else if (!inNote)
      bare += ch;
  }
  const auto want = BranchesByGroup(Lines(c.res.sResultTree)[0], tSeqMult.sSeqName, true);
  const auto got = BranchesByGroup(bare, tSeqMult.sSeqName, true);
  ASSERT_EQ(got.size(), want.size()) << bare;
  for (const auto &[k, len] : want)
    EXPECT_EQ(got.count(k), 1u) << "group " << k << " in " << bare;
  EXPECT_EQ(sCons.find("xzxz"), std::string::npos);
}

// A data set of a slow clock: four sequences of 400,000 sites that differ
// at ten, P distances of 1e-5 and a tree length of 1.75e-05 (R ape 5.7, as
// in DistTreeReport.TreeLengthOfASlowClockShowsItsValue), which 5 decimals
// showed as 0.00002. The job's report shows it with its digits.
TEST(MultSetTrees, BatchJobTreeLengthOfASlowClockShowsItsValue) {
  Choices c;
  c.m.lOutgroup = 0;
  c.dist.iDistIndex = 0;
  c.dist.sDistName = "P";
  MultSetTrees::JobSettings job;
  job.req = c.req;
  job.method = c.m;
  job.dist = c.dist;
  std::vector<std::string> seqs = {"AAAAAAAAAA", "AAAAAAAACC", "AAAAACCCAA", "CCAAAAAAAA"};
  for (std::string &q : seqs)
    q += std::string(399990, 'A');
  std::string sTree, sReport, sErr;
  ASSERT_TRUE(MultSetTrees::RunDistAlignMult(job, seqs, {"A", "B", "C", "D"}, 400000, sTree, sReport, sErr)) << sErr;
  for (std::size_t at; (at = sReport.find("\r\n")) != std::string::npos;)
    sReport.erase(at, 2);
  const std::string key = "The tree length (sum of branch lengths) is ";
  const std::size_t at = sReport.find(key);
  ASSERT_NE(at, std::string::npos) << sReport;
  std::string fig = sReport.substr(at + key.size());
  fig = fig.substr(0, fig.find(". "));
  EXPECT_GE(TestSupport::SignificantDigits(fig), 3) << fig;
  EXPECT_NEAR(std::stod(fig), 1.75e-05, 1e-10) << fig;
}
