// The distance-tree runs on given matrices and user trees: one tree from a
// matrix, structure-distance trees, the consensus of several matrices and
// the user-tree evaluations, on PHYLIP dnadist matrices, with the
// Fitch-Margoliash user-tree sums of squares checked against PHYLIP fitch
// (tests/data/trees/usertrees/make_fixtures.sh).
#include "treebuild/DistTree_MatrixRuns.h"

#include "platform/ScriptedUi.h"
#include "treebuild/DistTreeServices.h"
#include "treebuild/Fitch.h"
#include "trees/NHTreeRead.h"
#include "trees/TreePlotPort.h"

#include <gtest/gtest.h>

#include "TestSupport.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {

using namespace DistTree;

std::string Fixture(const std::string &name) {
  std::ifstream f(std::string(ORVAK_TEST_DATA) + "/trees/usertrees/" + name);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

std::vector<std::string> Lines(const std::string &text) {
  std::vector<std::string> v;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line))
    if (!line.empty())
      v.push_back(line);
  return v;
}

bool Has(const std::string &s, const std::string &part) { return s.find(part) != std::string::npos; }

// A word-wrapped paragraph as one line.
std::string Flat(std::string s) {
  for (std::size_t at; (at = s.find("\r\n")) != std::string::npos;)
    s.erase(at, 2);
  return s;
}

bool EndsWith(const std::string &s, const std::string &tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The six woodmouse sequences' dnadist matrix as a request.
struct Wood6 {
  std::vector<std::vector<double>> mats;
  DistSeqData seq;
  Wood6() {
    std::string sErr;
    std::vector<std::string> names;
    EXPECT_TRUE(ReadMatrixText(Fixture("wood6.dist"), mats, names, sErr)) << sErr;
    seq.sSeqName = names;
    seq.lNumOTU = static_cast<std::int32_t>(names.size());
  }
  // Six structures named as the sequences, for a test that serves their
  // distances from the matrix.
  Request StructRequest() const {
    Request req;
    req.iReqKind = kStruct;
    req.lReqNumStruct = 6;
    req.sReqStructSeq.assign(6, "GGGAAACCC");
    req.sReqStructName = seq.sSeqName;
    return req;
  }
};

TreeMethodData Method(std::int16_t iMethod, std::int32_t lOutgroup = 0) {
  TreeMethodData m;
  m.iMethod = iMethod;
  m.sMethod = MethodName(iMethod);
  m.lOutgroup = lOutgroup;
  m.lInitialTree = 2;
  m.lBranchSwap = 1;
  m.lTreeEval = 1;
  return m;
}

UserTreeStore Trees(const std::vector<std::string> &v) {
  UserTreeStore t;
  t.sUserTrees = v;
  t.lNumUserTree = static_cast<std::int32_t>(v.size());
  return t;
}

TEST(MatrixFile, SquareAndLowerDnadistFormsReadAlike) {
  std::vector<std::vector<double>> sq, lo;
  std::vector<std::string> nSq, nLo;
  std::string sErr;
  ASSERT_TRUE(ReadMatrixText(Fixture("wood6.dist"), sq, nSq, sErr)) << sErr;
  ASSERT_TRUE(ReadMatrixText(Fixture("wood6_lower.dist"), lo, nLo, sErr)) << sErr;
  EXPECT_EQ(nSq, (std::vector<std::string>{"No305", "No304", "No306", "No0906S", "No0908S", "No0909S"}));
  EXPECT_EQ(nSq, nLo);
  ASSERT_EQ(sq.size(), 1u);
  EXPECT_EQ(sq, lo);
  EXPECT_DOUBLE_EQ(sq[0][0], 0.014394); // (No304, No305)
  EXPECT_DOUBLE_EQ(sq[0][14], 0.015519); // (No0909S, No0908S)
  // Two matrices one after another, and texts that are no matrix.
  ASSERT_TRUE(ReadMatrixText(Fixture("wood6.dist") + Fixture("wood6.dist"), sq, nSq, sErr)) << sErr;
  EXPECT_EQ(sq.size(), 2u);
  EXPECT_FALSE(ReadMatrixText("2\nA 0 1\nB 1 0\n", sq, nSq, sErr));
  EXPECT_FALSE(ReadMatrixText("3\nA 0 1 2\nA 1 0 3\nC 2 3 0\n", sq, nSq, sErr));
  EXPECT_TRUE(Has(sErr, "twice")) << sErr;
  EXPECT_FALSE(ReadMatrixText("hello world", sq, nSq, sErr));
}

TEST(OneMatTree, NJReportCaptionAndMatrix) {
  Wood6 w;
  TreePlotPort::ScopedRecordingPort plots;
  Result res;
  ASSERT_TRUE(RunOneMatTree(Method(kNJ), w.seq, false, w.mats, {}, res, nullptr)) << res.sResultError;
  const std::string &out = res.sResultOut;
  EXPECT_EQ(Flat(out).rfind("Tree caption: Phylogenetic tree from a user-supplied distance matrix, based on the NJ", 0),
            0u)
      << out;
  EXPECT_TRUE(Has(Flat(out), "The tree is rooted by outgroup No305.")) << out;
  EXPECT_TRUE(Has(out, "(Vek 2013)."));
  EXPECT_TRUE(Has(out, "\r\nBest tree:\r\n("));
  EXPECT_TRUE(Has(out, "\r\n\r\nDistance matrix:\r\n"));
  EXPECT_TRUE(Has(out, "0.01439")) << out;
  EXPECT_EQ(plots->trees.size(), 1u);
  // The tree length in the caption has five decimals.
  const auto at = out.find("The tree length (sum of branch lengths) is ");
  ASSERT_NE(at, std::string::npos);
  const std::string num = out.substr(at + 43, out.find('.', at + 45) + 6 - (at + 43));
  EXPECT_EQ(num.size() - num.find('.') - 1, 5u) << num;
}

TEST(OneMatTree, FastMEOutgroupMovesFirstAndTreeOnlyKeepsReport) {
  Wood6 w;
  TreePlotPort::ScopedRecordingPort plots;
  Result res;
  res.sResultOut = "kept";
  ASSERT_TRUE(RunOneMatTree(Method(kFastME, 2), w.seq, true, w.mats, {}, res, nullptr)) << res.sResultError;
  EXPECT_EQ(res.sResultOut, "kept");
  EXPECT_EQ(res.sResultTree.rfind("(No306:", 0), 0u) << res.sResultTree;
  EXPECT_TRUE(plots->trees.empty());

  Wood6 w2;
  Result full;
  ASSERT_TRUE(RunOneMatTree(Method(kFastME, 2), w2.seq, false, w2.mats, {}, full, nullptr));
  EXPECT_TRUE(Has(Flat(full.sResultOut), "The tree is rooted by outgroup No306.")) << full.sResultOut;
  const auto at = full.sResultOut.find("Distance matrix:\r\n");
  ASSERT_NE(at, std::string::npos);
  EXPECT_TRUE(Has(full.sResultOut.substr(at), "\r\nNo306     \r\nNo304 ")) << full.sResultOut.substr(at);
  EXPECT_EQ(w2.seq.sSeqName[0], "No306");
}

TEST(OneMatTree, FastMEUserTreeStartsTheSearchAndIsListed) {
  Wood6 w;
  TreeMethodData m = Method(kFastME);
  m.lInitialTree = 0;
  const std::string sUser = Lines(Fixture("wood6.trees"))[2];
  Result res;
  ASSERT_TRUE(RunOneMatTree(m, w.seq, false, w.mats, Trees({sUser}), res, nullptr)) << res.sResultError;
  EXPECT_TRUE(Has(res.sResultOut, "User-supplied initial tree:\r\n" + sUser + "\r\n"));
}

// The woodmouse matrix times 1e-7 (distances of 1e-9, a slow clock) gives
// the Fitch-Margoliash report of the matrix itself with every length times
// 1e-7: the tree with at least the digits the matrix's own run writes
// (8 decimals there, 7 significant digits here), the tree length of the
// caption showing its value (5 decimals showed 0.00000), and the matrix
// its non-zero entries.
TEST(OneMatTree, FitchOnASlowClockMatrixReportsTheSameTreeAtItsScale) {
  const double s = 1e-7;
  Wood6 plain, slow;
  for (double &d : slow.mats[0])
    d *= s;
  TreePlotPort::ScopedRecordingPort plots;
  Result a, b;
  ASSERT_TRUE(RunOneMatTree(Method(kFitch), plain.seq, false, plain.mats, {}, a, nullptr)) << a.sResultError;
  ASSERT_TRUE(RunOneMatTree(Method(kFitch), slow.seq, false, slow.mats, {}, b, nullptr)) << b.sResultError;
  auto figure = [](const std::string &out, const std::string &key) {
    const std::size_t at = Flat(out).find(key);
    EXPECT_NE(at, std::string::npos) << key << out;
    std::string w;
    std::istringstream(Flat(out).substr(at + key.size())) >> w;
    if (!w.empty() && w.back() == '.' && w.find('.') != w.size() - 1)
      w.pop_back(); // the sentence's full stop
    return w;
  };
  const char *key = "The tree length (sum of branch lengths) is ";
  const std::string fa = figure(a.sResultOut, key), fb = figure(b.sResultOut, key);
  EXPECT_GE(TestSupport::SignificantDigits(fb), 3) << fb;
  EXPECT_NEAR(std::stod(fb), s * std::stod(fa), s * 0.5e-5) << fb << " " << fa; // fa: 5 decimals
  const std::string ta = Lines(a.sResultOut.substr(a.sResultOut.find("Best tree:")))[1],
                    tb = Lines(b.sResultOut.substr(b.sResultOut.find("Best tree:")))[1];
  std::unique_ptr<MyNode> ra, rb;
  std::string err;
  ASSERT_TRUE(NHTreeRead::ReadNHTree(ta, ra, false, err)) << ta;
  ASSERT_TRUE(NHTreeRead::ReadNHTree(tb, rb, false, err)) << tb;
  std::vector<double> la, lb;
  TreeWalk::Preorder(*ra, [&](MyNode &x) { la.push_back(x.BranchLen); });
  TreeWalk::Preorder(*rb, [&](MyNode &x) { lb.push_back(x.BranchLen); });
  ASSERT_EQ(la.size(), lb.size()) << ta << "\n" << tb;
  for (std::size_t i = 0; i < la.size(); ++i)
    EXPECT_NEAR(lb[i], s * la[i], s * (0.5e-8 + 1e-7 * std::fabs(la[i]))) << ta << "\n" << tb; // 8 decimals
  const std::string m = b.sResultOut.substr(b.sResultOut.find("Distance matrix:"));
  EXPECT_TRUE(Has(m, "0.0000000014394")) << m; // (No304, No305) 0.014394
}

// A FastME start from a user tree that is not bifurcating builds no tree:
// the failure says so in words, whether one matrix or structure distances
// were given.
TEST(OneMatTree, FastMEFromAStarTreeSaysWhyNoTreeWasBuilt) {
  const std::string star = "(No305,No304,(No306,No0906S,No0908S,No0909S));";
  TreeMethodData m = Method(kFastME);
  m.lInitialTree = 0;
  for (bool bStruct : {false, true}) {
    Wood6 w;
    Result res;
    bool ok;
    if (bStruct) {
      const std::vector<double> D = w.mats[0];
      SetStructDistance([&](const StructOptions &, const std::vector<std::string> &, std::int32_t,
                            std::vector<double> &packed, std::string &) {
        packed = D;
        return true;
      });
      Request req = w.StructRequest();
      ok = RunStructDistTree({}, m, Trees({star}), false, req, res, nullptr);
      SetStructDistance(nullptr);
    } else {
      ok = RunOneMatTree(m, w.seq, false, w.mats, Trees({star}), res, nullptr);
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(res.sResultError, "FastME built no tree.\r\nThe user tree is not bifurcating.") << bStruct;
  }
}

// Three OTUs have one tree; every method gives it with its lengths.
TEST(OneMatTree, ThreeOTUsGiveTheOneTreeWithLengths) {
  for (std::int16_t iMethod : {kNJ, kFastME, kFitch, kUPGMA}) {
    DistSeqData seq;
    seq.sSeqName = {"A", "B", "C"};
    seq.lNumOTU = 3;
    std::vector<std::vector<double>> mats{{0.3, 0.5, 0.6}}; // AB, AC, BC
    Result res;
    ASSERT_TRUE(RunOneMatTree(Method(iMethod), seq, true, mats, {}, res, nullptr)) << iMethod;
    const std::string &t = res.sResultTree;
    EXPECT_TRUE(Has(t, "A:") && Has(t, "B:") && Has(t, "C:")) << iMethod << " " << t;
    if (iMethod == kFitch || iMethod == kFastME || iMethod == kNJ) {
      EXPECT_TRUE(Has(t, "A:0.1")) << iMethod << " " << t; // (0.3 + 0.5 - 0.6) / 2
      EXPECT_TRUE(Has(t, "B:0.2")) << iMethod << " " << t;
      EXPECT_TRUE(Has(t, "C:0.4")) << iMethod << " " << t;
    }
  }
}

// Fitch-Margoliash fits of user trees: the sums of squares of PHYLIP fitch.
TEST(UserTreesMat, FitchUserTreeSumsOfSquaresMatchPhylipFitch) {
  Wood6 w;
  const auto trees = Lines(Fixture("wood6.trees"));
  const auto want = Lines(Fixture("wood6_fitch_user.txt"));
  ASSERT_EQ(trees.size(), want.size());
  std::vector<double> square(36, 0.0);
  std::size_t k = 0;
  for (int i = 1; i < 6; ++i)
    for (int j = 0; j < i; ++j)
      square[static_cast<std::size_t>(i * 6 + j)] = w.mats[0][k++];
  for (std::size_t t = 0; t < trees.size(); ++t) {
    // The runs fit each user tree until its sum of squares settles; PHYLIP
    // prints the sum over both halves of the square matrix, rounded, after
    // a fixed number of passes, so ours is as small or a little smaller.
    Fitch::FitOptions conv;
    conv.bConverge = true;
    const Fitch::FitResult r =
        Fitch::FitchSearch(square, 6, 0, false, 1, false, w.seq.sSeqName, true, trees[t], conv);
    const double dPhylip = std::stod(want[t]);
    EXPECT_LE(2 * r.dSumSq, dPhylip + 5e-6) << trees[t];
    EXPECT_GE(2 * r.dSumSq, dPhylip * (1 - 5e-4)) << trees[t];
    EXPECT_NEAR(r.FitVar, r.dSumSq / (15 - 1), 1e-12);
  }
}

TEST(UserTreesMat, FitchReportListsFittedTreesAndBartlett) {
  Wood6 w;
  Ui::ScopedScriptedUi ui;
  Result res;
  const auto trees = Trees(Lines(Fixture("wood6.trees")));
  ASSERT_TRUE(RunUserTreesMat(Method(kFitch), trees, w.seq, w.mats, res, nullptr)) << res.sResultError;
  const std::string &out = res.sResultOut;
  EXPECT_EQ(out.rfind("Phylogenetic method: Fitch-Margoliash\r\n Distance matrix used:\r\n", 0), 0u) << out;
  EXPECT_TRUE(Has(out, "Number of user trees: 3\r\nOutgroup: No305\r\n"));
  EXPECT_TRUE(Has(out, "\r\n3 trees evaluated:\r\n\r\n")) << out;
  EXPECT_TRUE(Has(out, "Tree Length")) << out;
  EXPECT_FALSE(Has(out, "Genetic distance"));
  EXPECT_TRUE(res.sResultError.empty());
  EXPECT_TRUE(ui->messages.empty());
}

// The table of the fitted user trees: each tree's length, its variance
// (sum of squares over both orders of the pairs / (n(n-1) - 2)) and the F
// test against the best tree. PHYLIP fitch 3.697 on the same matrix and
// trees (as in usertrees/make_fixtures.sh, "U" then "Y") writes outtree
// and the sums of squares of wood6_fitch_user.txt; the lengths are R ape's
// sum(edge.length) of each outtree tree (branches kept to 5 decimals), and
// ProbF is R's pf(v_i / v_3, df_i, df_3, lower.tail = FALSE) with the
// variances from fitch's sums and df = 15 - 1 - cherries (11, 11, 12).
TEST(UserTreesMat, FitchTreeTableMatchesPhylipFitchAndR) {
  Wood6 w;
  Ui::ScopedScriptedUi ui;
  Result res;
  const auto trees = Trees(Lines(Fixture("wood6.trees")));
  ASSERT_TRUE(RunUserTreesMat(Method(kFitch), trees, w.seq, w.mats, res, nullptr)) << res.sResultError;
  const std::string &out = res.sResultOut;
  const std::string head = "Tree      Tree Length   Variance          F       ProbF\r\n";
  const std::size_t at = out.find(head);
  ASSERT_NE(at, std::string::npos) << out;
  const auto fitch = Lines(Fixture("wood6_fitch_user.txt"));
  const struct {
    double len, probF; // probF < 0: the best tree
  } want[] = {{0.03793, 0.1353695}, {0.03791, 0.1353695}, {0.03633, -1}};
  std::istringstream rows(out.substr(at + head.size()));
  for (int t = 0; t < 3; ++t) {
    std::string line;
    std::getline(rows, line);
    std::istringstream w(line);
    int tree = 0;
    double len = 0, var = 0;
    ASSERT_TRUE(w >> tree >> len >> var) << line;
    EXPECT_EQ(tree, t + 1) << line;
    EXPECT_NEAR(len, want[t].len, 6e-5) << line;
    EXPECT_NEAR(var, std::stod(fitch[static_cast<std::size_t>(t)]) / 28, 1e-5) << line;
    std::string f;
    w >> f;
    if (want[t].probF < 0) {
      EXPECT_EQ(f, "<--Best-fit") << line;
      continue;
    }
    const double v3 = std::stod(fitch[2]) / 28;
    EXPECT_NEAR(std::stod(f), var / v3, 2e-3) << line;
    double p = 0;
    ASSERT_TRUE(w >> p) << line;
    EXPECT_NEAR(p, want[t].probF, 3e-4) << line;
  }
}

// The ranked variances of Bartlett's test on the fitted user trees: each
// tree's DF is the number of pairs less one less the cherries of the
// unrooted tree, counted by R ape (unroot() of each tree of wood6.trees,
// internal nodes with two tip children): 3, 3 and 2 cherries, so 11, 11 and
// 12. Variances are fitch's sums / 28; with them and those DF, Bartlett's
// statistic in R (N log(S2) - sum(df log v)) / C is 1.512567.
TEST(UserTreesMat, FitchBartlettRankingReadsEachTreesDF) {
  Wood6 w;
  Ui::ScopedScriptedUi ui;
  Result res;
  const auto trees = Trees(Lines(Fixture("wood6.trees")));
  ASSERT_TRUE(RunUserTreesMat(Method(kFitch), trees, w.seq, w.mats, res, nullptr)) << res.sResultError;
  const auto lines = TestSupport::SplitLines(res.sResultOut);
  const auto fitch = Lines(Fixture("wood6_fitch_user.txt"));
  const int wantDF[] = {11, 11, 12};
  auto head = std::find(lines.begin(), lines.end(), "Tree    Variance      DF");
  ASSERT_NE(head, lines.end()) << res.sResultOut;
  ASSERT_GE(lines.end() - head, 5);
  std::vector<int> seen;
  for (int r = 1; r <= 3; ++r) {
    const auto words = TestSupport::Words(head[r]);
    ASSERT_GE(words.size(), 3u) << head[r];
    const int tree = std::stoi(words[0]);
    ASSERT_TRUE(tree >= 1 && tree <= 3) << head[r];
    seen.push_back(tree);
    EXPECT_NEAR(std::stod(words[1]), std::stod(fitch[static_cast<std::size_t>(tree - 1)]) / 28, 2e-5) << head[r];
    EXPECT_EQ(std::stoi(words[2]), wantDF[tree - 1]) << head[r];
  }
  EXPECT_EQ(seen[0], 3);
  const auto bc = std::find_if(lines.begin(), lines.end(), [](const std::string &l) { return l.rfind("Bartlett's Bc =", 0) == 0; });
  ASSERT_NE(bc, lines.end());
  EXPECT_NEAR(std::stod(bc->substr(15)), 1.512567, 0.01) << *bc;
}

TEST(UserTreesMat, NJEvaluatesNothingAndFastMEReportsItsTrees) {
  Wood6 w;
  const auto trees = Trees(Lines(Fixture("wood6.trees")));
  Result nj;
  ASSERT_TRUE(RunUserTreesMat(Method(kNJ), trees, w.seq, w.mats, nj, nullptr));
  EXPECT_TRUE(EndsWith(nj.sResultOut, "Outgroup: No305\r\n\r\n\r\n")) << nj.sResultOut;

  TreeMethodData m = Method(kFastME);
  m.lBranchSwap = 0;
  Result fm;
  ASSERT_TRUE(RunUserTreesMat(m, trees, w.seq, w.mats, fm, nullptr)) << fm.sResultError;
  EXPECT_TRUE(Has(fm.sResultOut, "You have 1 distance matrix and 3 trees.")) << fm.sResultOut;
  EXPECT_TRUE(Has(fm.sResultOut, "(No305:")) << fm.sResultOut;
}

// Trees that do not name exactly the OTUs, each once and by whole name,
// are refused with a message before any fit.
TEST(UserTreesMat, FaultyUserTreesRefusedBeforeTheFit) {
  const std::string good = "(No305,No304,((No306,No0906S),(No0908S,No0909S)));";
  const struct {
    std::string tree, why;
  } cases[] = {
      {"(No305,No304,((No306,No306),(No0908S,No0909S)));", "twice"},
      {"(No30,No304,((No306,No0906S),(No0908S,No0909S)));", "unknown"},
      {"(No305,No304,((No306,No0906S),No0908S));", "lacks"},
      {"(No305,No304,((No306,No0906S),(No0908S,No0909S,No3)));", "unknown"},
  };
  for (const auto &c : cases) {
    Wood6 w;
    Ui::ScopedScriptedUi ui;
    Result res;
    EXPECT_FALSE(RunUserTreesMat(Method(kFitch), Trees({good, c.tree}), w.seq, w.mats, res, nullptr)) << c.tree;
    EXPECT_TRUE(Has(res.sResultError, "User tree 2") && Has(res.sResultError, c.why)) << res.sResultError;
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].sPrompt, res.sResultError);
    EXPECT_TRUE(res.sResultOut.empty());
  }
}

TEST(UserTreesMat, FailedFitIsReportedAsFailure) {
  Wood6 w;
  Ui::ScopedScriptedUi ui;
  Result res;
  // Fitch-Margoliash fits only binary trees below the top level.
  const auto trees = Trees({Lines(Fixture("wood6.trees"))[0], "(No305,No304,(No306,No0906S,No0908S,No0909S));"});
  EXPECT_FALSE(RunUserTreesMat(Method(kFitch), trees, w.seq, w.mats, res, nullptr));
  EXPECT_TRUE(Has(res.sResultError, "user tree 2")) << res.sResultError;
}

// FastME fits bifurcating trees only: none evaluated is a failure, some
// evaluated is said in the report.
TEST(UserTreesMat, FastMEEvaluatingNoTreeFails) {
  Wood6 w;
  const std::string good = Lines(Fixture("wood6.trees"))[0];
  const std::string star = "(No305,No304,(No306,No0906S,No0908S,No0909S));";
  TreeMethodData m = Method(kFastME);
  m.lBranchSwap = 0;
  Result none;
  EXPECT_FALSE(RunUserTreesMat(m, Trees({star, star}), w.seq, w.mats, none, nullptr));
  EXPECT_TRUE(Has(none.sResultError, "FastME evaluated none of the 2 user trees.")) << none.sResultError;
  EXPECT_TRUE(Has(none.sResultOut, "No tree has been successfully evaluated.")) << none.sResultOut;

  m.lBranchSwap = 1;
  SetConsensus([](const std::string &, std::int32_t, std::int32_t, const std::vector<std::string> &, std::int32_t) {
    return std::string("(xzxz0,xzxz1,xzxz2,xzxz3,xzxz4,xzxz5);");
  });
  Result some;
  const bool ok = RunUserTreesMat(m, Trees({good, star}), w.seq, w.mats, some, nullptr);
  SetConsensus(nullptr);
  EXPECT_TRUE(ok) << some.sResultError;
  EXPECT_TRUE(Has(some.sResultOut, "Only 1 of the 2 initial trees gave a tree")) << some.sResultOut;
}

TEST(UserTreesSeq, DistanceNotesAndFailedDistances) {
  Request req;
  req.iReqKind = kNuc;
  DistSeqData seq;
  seq.sSeqName = {"A", "B", "C", "D"};
  seq.vSeqByte = {"ACGTACGTACGTACGTACGT", "ACGTACGTACGTACGTACGA", "ACGTACGTACGAACGTACGA", "ACGAACGTACGAACGTTCGA"};
  seq.lNumOTU = 4;
  seq.lSeqLen = 20;
  req.tReqSeq = seq;
  DistParamData dist;
  dist.iDistIndex = 0;
  dist.sDistName = "P";
  const auto trees = Trees({"(A,B,(C,D));", "(A,C,(B,D));"});
  Result res;
  ASSERT_TRUE(RunUserTreesSeq(req, Method(kFitch), dist, trees, seq, res, nullptr)) << res.sResultError;
  EXPECT_EQ(res.sResultOut.rfind("Phylogenetic method: Fitch-Margoliash\r\nGenetic distance: P\r\n\r\n Distance", 0),
            0u)
      << res.sResultOut;
  EXPECT_TRUE(Has(res.sResultOut, "2 trees evaluated:"));

  // The note after the distance's name goes by the name alone.
  const struct {
    std::string name;
    double w;
    std::string note;
  } notes[] = {{"Li93Weighted", 0.5, "Genetic distance: Li93Weighted\r\n  Ks/Ka weight = 0.5\r\n\r\n Distance"},
               {"Lake94", 0, "Genetic distance: Lake94\r\n(Please read '"},
               {"LogDet", 0, "differences in computation between LogDet and Lake94 distances among different "
                             "programs.)\r\n\r\n Distance matrix used:"}};
  for (const auto &c : notes) {
    DistParamData d = dist;
    d.sDistName = c.name;
    d.dKsKaWeight = c.w;
    Result r;
    ASSERT_TRUE(RunUserTreesSeq(req, Method(kNJ), d, trees, seq, r, nullptr)) << r.sResultError;
    EXPECT_TRUE(Has(r.sResultOut, c.note)) << r.sResultOut;
  }
}

// Several matrices: a tree each, their consensus and the length table.
TEST(MultMatConsensus, IdenticalMatricesGiveFullSupportAndZeroSD) {
  Wood6 w;
  w.mats = {w.mats[0], w.mats[0], w.mats[0]};
  std::string sSeen;
  std::int32_t lSeen = 0, lRoot = -1;
  SetConsensus([&](const std::string &sTrees, std::int32_t k, std::int32_t og, const std::vector<std::string> &,
                   std::int32_t) {
    sSeen = sTrees;
    lSeen = k;
    lRoot = og;
    return std::string("((xzxz1:100,xzxz2:100):100,xzxz0,xzxz3,xzxz4,xzxz5);");
  });
  TreePlotPort::ScopedRecordingPort plots;
  Result res;
  ASSERT_TRUE(RunMultMatConsensus(Method(kNJ, 1), w.seq, w.mats, {}, res, nullptr)) << res.sResultError;
  SetConsensus(nullptr);
  EXPECT_EQ(lSeen, 3);
  EXPECT_EQ(lRoot, 1);
  EXPECT_EQ(Lines(sSeen).size(), 3u);
  EXPECT_TRUE(Has(sSeen, "xzxz0")) << sSeen;
  const std::string &out = res.sResultOut;
  EXPECT_EQ(Flat(out).rfind("Tree caption: Consensus tree from 3 distance matrices, based on the NJ", 0), 0u) << out;
  EXPECT_TRUE(Has(Flat(out), "rooted by outgroup No304.")) << out;
  EXPECT_TRUE(Has(out, "Individual trees:\r\n(")) << out;
  EXPECT_TRUE(Has(out, "Consensus tree:\r\n\r\n((No304")) << out;
  EXPECT_TRUE(Has(out, "\r\n3             0.0363\r\n====")) << out;
  EXPECT_TRUE(Has(out, "Std           0.0000")) << out;
  ASSERT_EQ(plots->trees.size(), 1u);
  EXPECT_EQ(plots->trees[0].TreeTypeNH0Dated1MRC2, TreePlotPort::kConsensus);
}

// Matrices of a slow clock (the woodmouse matrix times 1e-7, 1.1e-7 and
// 1.3e-7; three OTUs at 1e-8 under Fitch-Margoliash, whose one tree is
// written apart): every listed tree keeps its lengths' digits, and the
// length table gives each tree's length, the mean and the standard
// deviation (n - 1) of the listed trees' lengths with their own digits.
// With 4 decimals the table showed 0.0000 for all; with 8 decimals the
// three-OTU trees kept one digit.
TEST(MultMatConsensus, SlowClockTreesAndLengthTableKeepTheirDigits) {
  const double a = 1.23456e-8, b = 2.34567e-8, c = 4.56789e-8; // the three-OTU tree
  const struct {
    std::int16_t iMethod;
    bool bThree;
  } cases[] = {{kNJ, false}, {kFastME, false}, {kFitch, true}};
  for (const auto &k : cases) {
    SCOPED_TRACE(k.iMethod);
    Wood6 w;
    std::vector<double> base = w.mats[0];
    if (k.bThree) {
      w.seq.sSeqName = {"A", "B", "C"};
      w.seq.lNumOTU = 3;
      base = {a + b, a + c, b + c};
    } else {
      for (double &d : base)
        d *= 1e-7;
    }
    w.mats.clear();
    for (double f : {1.0, 1.1, 1.3}) {
      w.mats.push_back(base);
      for (double &d : w.mats.back())
        d *= f;
    }
    SetConsensus([](const std::string &, std::int32_t, std::int32_t, const std::vector<std::string> &,
                    std::int32_t n) {
      std::string s = "(";
      for (std::int32_t i = 0; i < n; ++i)
        s += (i ? ",xzxz" : "xzxz") + std::to_string(i);
      return s + ");";
    });
    TreePlotPort::ScopedRecordingPort plots;
    Result res;
    const bool ok = RunMultMatConsensus(Method(k.iMethod), w.seq, w.mats, {}, res, nullptr);
    SetConsensus(nullptr);
    ASSERT_TRUE(ok) << res.sResultError;
    const std::string &out = res.sResultOut;
    // The listed trees and their lengths (sums of absolute branch lengths).
    std::vector<double> sums;
    std::istringstream list(out.substr(out.find("Individual trees:")));
    for (std::string line; std::getline(list, line) && sums.size() < 3;) {
      if (line.empty() || line[0] != '(')
        continue;
      std::unique_ptr<MyNode> root;
      std::string err;
      ASSERT_TRUE(NHTreeRead::ReadNHTree(line, root, false, err)) << line;
      double sum = 0;
      TreeWalk::Preorder(*root, [&](MyNode &x) {
        sum += std::fabs(x.BranchLen);
        if (k.bThree && x.Children.empty()) {
          const double f = 1 + 0.1 * static_cast<double>(sums.size()) + (sums.size() == 2 ? 0.1 : 0);
          const double want = f * (x.Caption == "A" ? a : x.Caption == "B" ? b : c);
          EXPECT_NEAR(x.BranchLen, want, 1e-5 * want) << line;
        }
      });
      sums.push_back(sum);
    }
    ASSERT_EQ(sums.size(), 3u) << out;
    const double mean = (sums[0] + sums[1] + sums[2]) / 3;
    double ss = 0;
    for (double v : sums)
      ss += (v - mean) * (v - mean);
    // The table: one row per matrix, then Mean and Std.
    std::istringstream table(out.substr(out.find("Tree      TreeLength")));
    std::vector<std::string> rows;
    for (std::string line; std::getline(table, line);) {
      std::istringstream l(line);
      std::string first, figure;
      if ((l >> first >> figure) && first.find_first_of("=-") == std::string::npos && first != "Tree")
        rows.push_back(figure);
    }
    ASSERT_EQ(rows.size(), 5u) << out;
    const double want[] = {sums[0], sums[1], sums[2], mean, std::sqrt(ss / 2)};
    for (std::size_t r = 0; r < 5; ++r) {
      EXPECT_GE(TestSupport::SignificantDigits(rows[r]), 6) << rows[r];
      EXPECT_NEAR(std::stod(rows[r]), want[r], 1e-5 * mean) << rows[r]; // the listed trees' digits
    }
  }
}

TEST(MultMatConsensus, FastMERootsOnTheOutgroupMovedFirst) {
  Wood6 w;
  w.mats = {w.mats[0], w.mats[0]};
  std::int32_t lRoot = -1;
  std::string sSeen;
  SetConsensus([&](const std::string &sTrees, std::int32_t, std::int32_t og, const std::vector<std::string> &,
                   std::int32_t) {
    lRoot = og;
    sSeen = sTrees;
    return std::string("(xzxz0,xzxz1,xzxz2,xzxz3,xzxz4,xzxz5);");
  });
  Result res;
  const bool ok = RunMultMatConsensus(Method(kFastME, 3), w.seq, w.mats, {}, res, nullptr);
  SetConsensus(nullptr);
  ASSERT_TRUE(ok) << res.sResultError;
  EXPECT_EQ(lRoot, 0);
  EXPECT_EQ(sSeen.rfind("(xzxz0:", 0), 0u) << sSeen;
  EXPECT_EQ(w.seq.sSeqName[0], "No0906S");
  EXPECT_TRUE(Has(Flat(res.sResultOut), "rooted by outgroup No0906S.")) << res.sResultOut;
}

// Fitch-Margoliash on structure distances: the variance line names the
// divisor the fit variance uses, n(n-1)/2 - 1.
TEST(StructTree, FitchVarianceLineStatesItsDivisor) {
  Wood6 w;
  const std::vector<double> D = w.mats[0];
  SetStructDistance([&](const StructOptions &, const std::vector<std::string> &, std::int32_t n,
                        std::vector<double> &packed, std::string &) {
    EXPECT_EQ(n, 6);
    packed = D;
    return true;
  });
  Request req = w.StructRequest();
  Result res;
  const bool ok = RunStructDistTree({}, Method(kFitch), {}, false, req, res, nullptr);
  SetStructDistance(nullptr);
  ASSERT_TRUE(ok) << res.sResultError;
  EXPECT_TRUE(Has(res.sResultOut, "divided by 14): ")) << res.sResultOut;
  EXPECT_EQ(res.sResultOut.rfind("Phylogenetics with ORVAK\r\n\r\n", 0), 0u);

  Result none;
  EXPECT_FALSE(RunStructDistTree({}, Method(kNJ), {}, false, req, none, nullptr));
  EXPECT_TRUE(Has(none.sResultError, "not available")) << none.sResultError;
}

// The report of a structure tree names the folding options the distances
// were computed with, the temperature among them; each run sets one flag
// and its own temperature, so that every two lines differ in some run.
TEST(StructTree, ReportNamesTheFoldingOptionsAndTemperature) {
  struct Case {
    StructOptions opt;
    const char *sLines;
  } cases[] = {
      {{1, 0, 0, 41.5}, "GU Pair allowed: No\r\nClosing GU Pair allowed: Yes\r\nLonely pair allowed: Yes\r\n"
                        "Folding temperature: 41.5\r\nDistance matrix:\r\n"},
      {{0, 1, 0, 0}, "GU Pair allowed: Yes\r\nClosing GU Pair allowed: No\r\nLonely pair allowed: Yes\r\n"
                     "Folding temperature: 0\r\nDistance matrix:\r\n"},
      {{0, 0, 1, 37}, "GU Pair allowed: Yes\r\nClosing GU Pair allowed: Yes\r\nLonely pair allowed: No\r\n"
                      "Folding temperature: 37\r\nDistance matrix:\r\n"},
  };
  for (const Case &c : cases) {
    Wood6 w;
    const std::vector<double> D = w.mats[0];
    double dSeenT = -1;
    SetStructDistance([&](const StructOptions &o, const std::vector<std::string> &, std::int32_t,
                          std::vector<double> &packed, std::string &) {
      dSeenT = o.dFoldT;
      packed = D;
      return true;
    });
    Request req = w.StructRequest();
    Result res;
    const bool ok = RunStructDistTree(c.opt, Method(kNJ), {}, false, req, res, nullptr);
    SetStructDistance(nullptr);
    ASSERT_TRUE(ok) << res.sResultError;
    EXPECT_EQ(dSeenT, c.opt.dFoldT);
    EXPECT_TRUE(Has(res.sResultOut, std::string("folding library)\r\n") + c.sLines)) << res.sResultOut;
  }
}

TEST(MatrixRuns, RegisteredWithTheDispatch) {
  for (RunKind k : {RunKind::OneMatTree, RunKind::StructTree, RunKind::MultMatConsensus, RunKind::UserTreesMat,
                    RunKind::UserTreesSeq})
    EXPECT_TRUE(RunAvailable(k));
}

} // namespace
