#include "RecordingProgress.h"
#include "LikelihoodTestSupport.h"
#include "likelihood/PhylipEstimate.h"
#include "likelihood/PhylipJob.h"
#include "likelihood/PhylipRun.h"
#include "formats/WriteSeq.h"
#include "platform/Progress.h"
#include "platform/Random.h"
#include "platform/ScriptedUi.h"
#include "util/ErrHandler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

using namespace PhylipRun;
using LikTest::StandIns;

namespace {

// The PHYLIP example data as a data set of the window.
PhylipJob::Data DnaData() {
  std::istringstream in(LikTest::ReadFile(LikTest::DataDir() + "phylip_dna.phy"));
  int n = 0, len = 0;
  in >> n >> len;
  PhylipJob::Data d;
  d.vSeqSet.resize(1);
  d.lSeqLen = {len};
  d.lNumSeq = n;
  std::string line;
  std::getline(in, line);
  for (int i = 0; i < n; ++i) {
    std::getline(in, line);
    d.sFullName.push_back(line.substr(0, line.find(' ')));
    std::string s;
    for (char c : line.substr(10))
      if (c != ' ') s += c;
    d.vSeqSet[0].push_back(s);
  }
  int k = 0;
  while (std::getline(in, line)) {
    if (line.find_first_not_of(' ') == std::string::npos) continue;
    for (char c : line)
      if (c != ' ') d.vSeqSet[0][k % n] += c;
    ++k;
  }
  return d;
}

} // namespace

TEST(PhylipNames, ShortNamesAreCutAndMadeUnique) {
  struct Case {
    std::vector<std::string> in, out;
    bool bShortened;
  } cases[] = {
      {{"Homo_sapiens_A", "Homo_sapiens_B", "Homo_sapiens_C"}, {"Homo_sapie", "Homo_sap_1", "Homo_sap_2"}, true},
      {{"Exactly10c", "B"}, {"Exactly10c", "B"}, false},
      // The programs find sequences by name: names given alike are parted.
      {{"AB", "AB", "AB"}, {"AB", "AB_1", "AB_2"}, true},
      // characters PHYLIP refuses in names
      {{"Homo (1)", "Pan:x"}, {"Homo__1_", "Pan_x"}, true},
  };
  for (const auto &c : cases) {
    ShortNames s = MakeShortNames(c.in);
    EXPECT_EQ(s.sShortName, c.out);
    EXPECT_EQ(s.bNameShortened, c.bShortened);
  }
}

TEST(PhylipNames, TreeNamesGoBackAndTableLists) {
  std::vector<std::string> sShort = {"Homo_sapie", "Homo_sap_1"}, sFull = {"Homo_sapiens_A", "Homo_sapiens_B"};
  EXPECT_EQ(NamesBack("(Homo_sapie:0.1,Homo_sap_1:0.2);", sShort, sFull), "(Homo_sapiens_A:0.1,Homo_sapiens_B:0.2);");
  // a short name inside a longer label is left alone
  EXPECT_EQ(NamesBack("(Homo_sapieX:0.1,B:0.2);", sShort, sFull), "(Homo_sapieX:0.1,B:0.2);");
  EXPECT_EQ(NamesToShort("((Homo_sapiens_A,Homo_sapiens_B),C);", sFull, sShort), "((Homo_sapie,Homo_sap_1),C);");
  // Names that tree text gives a meaning come back quoted, in one pass
  // (a full name that is another short name stays); quoted names in a
  // user tree are found.
  const std::vector<std::string> sAwkShort = {"chrM_1-165", "gi_5_6", "B"}, sAwkFull = {"chrM:1-16569", "gi|5,6", "gi_5_6"};
  EXPECT_EQ(NamesBack("((chrM_1-165:1,gi_5_6:2),B:3);", sAwkShort, sAwkFull),
            "(('chrM:1-16569':1,'gi|5,6':2),gi_5_6:3);");
  EXPECT_EQ(NamesToShort("(('chrM:1-16569':1,'gi|5,6':2),gi_5_6:3);", sAwkFull, sAwkShort),
            "((chrM_1-165:1,gi_5_6:2),B:3);");
  // Names alike but for a blank or an apostrophe: each tip of a user tree
  // goes to its own sequence's short name, and back.
  const std::vector<std::string> sAlike = {"sp A", "sp_A", "O'Brien", "O_Brien"};
  const ShortNames alike = MakeShortNames(sAlike);
  EXPECT_EQ(NamesToShort("(('sp A',sp_A),'O''Brien',O_Brien);", sAlike, alike.sShortName),
            "((sp_A_1,sp_A),O_Brien_1,O_Brien);");
  EXPECT_EQ(NamesBack("((sp_A_1:1,sp_A:2),O_Brien_1:3,O_Brien:4);", alike.sShortName, sAlike),
            "(('sp A':1,sp_A:2),'O''Brien':3,O_Brien:4);");
  std::vector<std::string> trees;
  ASSERT_TRUE(ParseUserTrees("('a;b' ,c,d);\n('e f',c,d);", trees));
  EXPECT_EQ(trees, (std::vector<std::string>{"('a;b',c,d);", "('e f',c,d);"}));
  std::string t = NameTable(sShort, sFull, 47);
  EXPECT_NE(t.find("ShortName   OriginalName\n" + std::string(47, '-') + "\nHomo_sapie  Homo_sapiens_A\n"),
            std::string::npos);
}

TEST(PhylipKeys, OptionAndClosingKeystrokes) {
  KeyOptions o; // the window's first state: search, global, jumble 2
  o.iSeed = 77;
  EXPECT_EQ(OptionKeys(o) + ClosingKeys(Program::DNAML, 2.5, false, 0, 0, false, 77),
            "S\nG\nJ\n77\n2\nT\n2.5\nY\n");
  KeyOptions u;
  u.bUserTree = true;
  u.bUseBranch = true;
  u.bGamma = true;
  EXPECT_EQ(OptionKeys(u) + ClosingKeys(Program::DNAML, 2, true, std::sqrt(2.0), 4, false, 1),
            "U\nL\nR\nT\n2\nY\n1.4142135623731\n4\n");
  KeyOptions p;
  p.program = Program::ProML;
  p.iModel = 2;
  p.iOutgroup = 2;
  p.bJumble = false;
  EXPECT_EQ(OptionKeys(p), "S\nG\nP\nP\nO\n3\n");
  p.iOutgroup = 0;
  p.iModel = 1;
  EXPECT_EQ(OptionKeys(p), "S\nG\nP\n");
  // dnamlk has no S and no O: they would switch other options
  KeyOptions k = o;
  k.program = Program::DNAMLK;
  k.iOutgroup = 3;
  EXPECT_EQ(OptionKeys(k), "G\nJ\n77\n2\n");
  // several user trees in one run end with the seed
  EXPECT_EQ(ClosingKeys(Program::ProML, 0, true, 0.5, 6, true, 9), "Y\n0.5\n6\n9\n");
  for (int i = 0; i < 200; ++i) {
    int s = NewSeed();
    EXPECT_TRUE(s % 4 == 1 && s >= 1 && s <= 4001) << s;
  }
}

TEST(PhylipOutput, LogLikelihoodReading) {
  EXPECT_DOUBLE_EQ(*ReadNegLnL("xx\nLn Likelihood =  -1234.5678\n"), 1234.5678);
  EXPECT_DOUBLE_EQ(*ReadNegLnL(LikTest::ReadFile(LikTest::DataDir() + "dnaml_outfile.txt")), 1396.70991);
  EXPECT_FALSE(ReadNegLnL("no likelihood here"));
  EXPECT_FALSE(ReadNegLnL("Ln Likelihood = garbage"));
  EXPECT_FALSE(ReadNegLnL("Ln Likelihood = -1")); // -1405.60835 cut short
}

TEST(PhylipOutput, ResultsAreTakenOnlyWhenWhole) {
  const std::string out = LikTest::ReadFile(LikTest::DataDir() + "dnaml_outfile.txt");
  const std::string tree = LikTest::ReadFile(LikTest::DataDir() + "dnaml_outtree.txt");
  EXPECT_EQ(IncompleteOutput(out, tree), "");
  struct Case {
    std::string outfile, outtree, why;
  } cases[] = {
      {out.substr(0, out.find("Ln Likelihood") + 18), tree, "likelihood line of its outfile is cut short"},
      {"nothing yet\n", tree, "holds no likelihood"},
      {out, tree.substr(0, tree.size() / 2), "cut short (no closing \";\")"},
      {out, "", "wrote no tree"},
      {out, tree + tree, "2 trees for 1 likelihoods"},
  };
  for (const auto &c : cases)
    EXPECT_NE(IncompleteOutput(c.outfile, c.outtree).find(c.why), std::string::npos) << c.why;
}

TEST(PhylipOutput, TreeOfReportAndUserTrees) {
  std::string rep = LikTest::ReadFile(LikTest::DataDir() + "dnaml_outfile.txt") + "\n\n" +
                    LikTest::ReadFile(LikTest::DataDir() + "dnaml_outtree.txt");
  std::string t = TreeOfReport(rep);
  EXPECT_EQ(t.front(), '(');
  EXPECT_EQ(t.back(), ';');
  EXPECT_EQ(t.find('\n'), std::string::npos);
  EXPECT_NE(t.find("Human"), std::string::npos);

  std::vector<std::string> v;
  EXPECT_TRUE(ParseUserTrees(" ((A,B),C);\r\n((A,C),B);\n", v));
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[1], "((A,C),B);");
  EXPECT_EQ(IntreeInfo(1), "User tree file has 1 user tree");
  EXPECT_EQ(IntreeInfo(2), "User tree file has 2 user trees");
  EXPECT_FALSE(ParseUserTrees("((A,B),C)", v));
  EXPECT_FALSE(ParseUserTrees("A;((A,B),C);", v));
  // A typo in a length is refused in words before a program takes the tree.
  std::string why;
  EXPECT_FALSE(ParseUserTrees("((A:0.1,B:0.2),C:0.3);\n((A:0.1,C:x),B:0.2);", v, &why));
  // The tree of the file named, the place counted from its start.
  EXPECT_NE(why.find("\"x\" of the tip C (character 11 of tree 2) is not a number"), std::string::npos) << why;
  Ui::ScopedScriptedUi ui;
  std::vector<std::string> trees;
  EXPECT_FALSE(PhylipJob::ReadUserTreeText("t.tre", "((A:0.1,B:1.5x),C:0.2);", {"A", "B", "C"}, {"A", "B", "C"}, trees));
  EXPECT_TRUE(trees.empty());
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt,
            "The tree file t.tre does not contain a valid tree: The branch length \"1.5x\" of the tip B (character 11 "
            "of the tree) is not a number: a branch length must be a finite number. Runmode is reset to 'Search for "
            "best tree'");
  // A tree that names a sequence twice (and lacks another) would be fitted
  // by the programs without a word; it is told with the full names.
  ui->messages.clear();
  EXPECT_FALSE(PhylipJob::ReadUserTreeText("t.tre", "(('Homo sapiens',C),B);\n(('Homo sapiens',Homo_sapiens),C);",
                                           {"Homo sapiens", "B", "C"}, {"Homo_sapie", "B", "C"}, trees));
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt, "Tree 2 of the tree file t.tre does not fit the sequences: The tree names the "
                                     "sequence Homo sapiens more than once. Runmode is reset to 'Search for best tree'");
  ASSERT_TRUE(PhylipJob::ReadUserTreeText("t.tre", "(('Homo sapiens',C),B);\n((Homo_sapiens,B),C);",
                                          {"Homo sapiens", "B", "C"}, {"Homo_sapie", "B", "C"}, trees));
  EXPECT_EQ(trees, (std::vector<std::string>{"((Homo_sapie,C),B);", "((Homo_sapie,B),C);"}));
}

// A user-tree file is read by the tree reader and written afresh for the
// program: comments wherever they stand are passed over, node labels and
// support values are left out, lengths keep their digits
// in plain decimals, quoted names stay quoted.
TEST(PhylipUserTrees, FilesAreReadAndWrittenAfreshForTheProgram) {
  struct Case {
    const char *sFile, *sTrees;
  } cases[] = {
      {"[&R] ((A,B),C);", "((A,B),C);"},
      {"[&U]\n((A:0.1[&rate=1.0],B:0.2)[&rate=0.9]:0.05,C:0.3[x]);\n", "((A:0.1,B:0.2):0.05,C:0.3);"},
      {"((A:0.1,B:0.2)95:0.05,C:0.3);", "((A:0.1,B:0.2):0.05,C:0.3);"},
      {"((A:0.1,B:0.2)'node x'[&support=95]:0.05,C:0.3)[&R];", "((A:0.1,B:0.2):0.05,C:0.3);"},
      {"((A:1e-05,B:2E-3),C:+0.30);", "((A:0.00001,B:0.002),C:0.30);"},
      {"(('Homo sapiens'[a comment; with a ;],'x[y]'),C);[end]\n[tree 2] ((C,'x[y]'),'Homo sapiens');",
       "(('Homo sapiens','x[y]'),C);|((C,'x[y]'),'Homo sapiens');"},
      {"((A,B),C);\n((A,C),B);", "((A,B),C);|((A,C),B);"},
  };
  for (const auto &c : cases) {
    std::vector<std::string> v;
    std::string why;
    ASSERT_TRUE(ParseUserTrees(c.sFile, v, &why)) << c.sFile << ": " << why;
    std::string joined;
    for (const auto &t : v) joined += (joined.empty() ? "" : "|") + t;
    EXPECT_EQ(joined, c.sTrees) << c.sFile;
  }
  // Refused with the reader's reason.
  std::vector<std::string> v;
  std::string why;
  EXPECT_FALSE(ParseUserTrees("((A,B)[note,C);", v, &why));
  EXPECT_NE(why.find("The comment \"[\" at character 7 of the tree is never closed by \"]\""), std::string::npos)
      << why;
  EXPECT_FALSE(ParseUserTrees("[&R]", v, &why));
  // Through the window's reading: the names become the short names.
  Ui::ScopedScriptedUi ui;
  std::vector<std::string> trees;
  ASSERT_TRUE(PhylipJob::ReadUserTreeText("t.tre", "[&R] (('Homo sapiens':0.1[&rate=1.0],C:0.2):0.05,B:0.3);",
                                          {"Homo sapiens", "B", "C"}, {"Homo_sapie", "B", "C"}, trees));
  EXPECT_EQ(trees, (std::vector<std::string>{"((Homo_sapie:0.1,C:0.2):0.05,B:0.3);"}));
  EXPECT_TRUE(ui->messages.empty());
}

// What a program wrote is checked against what it says of it: the outtree
// must hold each sequence of the infile once, and its lengths must add up
// to those of the outfile's table of branches.
TEST(PhylipOutput, OuttreeMustBeTheTreeTheOutfileDescribes) {
  const std::vector<std::string> names = {"Bovine", "Mouse", "Gibbon", "Orang", "Gorilla", "Chimp", "Human"};
  for (const char *prog : {"dnaml", "dnamlk"}) {
    const std::string out = LikTest::ReadFile(LikTest::DataDir() + prog + "_outfile.txt");
    const std::string tree = LikTest::ReadFile(LikTest::DataDir() + prog + "_outtree.txt");
    ASSERT_FALSE(out.empty() || tree.empty()) << prog;
    EXPECT_EQ(TreeProblem(out, tree, names), "") << prog;
    // A tip given another tip's length: the lengths no longer add up.
    std::string moved = tree;
    const std::size_t h = moved.find("Human:");
    ASSERT_NE(h, std::string::npos);
    moved.replace(h + 6, 7, "0.23530");
    const std::string why = TreeProblem(out, moved, names);
    EXPECT_EQ(why.rfind("The outtree does not match the outfile: the branch lengths of its tree add up to ", 0), 0u)
        << prog << ": " << why;
    // Within the rounding of the printed lengths: no fault.
    std::string rounded = tree;
    rounded.replace(h + 6, 7, rounded.substr(h + 6, 7) + "4");
    EXPECT_EQ(TreeProblem(out, rounded, names), "") << prog;
    std::string renamed = tree;
    renamed.replace(h, 5, "Homo_");
    EXPECT_NE(TreeProblem(out, renamed, names).find("The tree's tip Homo_ is not one of the sequences."),
              std::string::npos);
    EXPECT_NE(TreeProblem(out, "(" + tree, names).find("cannot be read as a tree"),
              std::string::npos);
  }
  // Without a table (an outfile of other programs) the tips alone count.
  EXPECT_EQ(TreeProblem("Ln Likelihood = -5\n", "(A:1,B:1,C:7);", {"A", "B", "C"}), "");
  EXPECT_NE(TreeProblem("Ln Likelihood = -5\n", "(A:1,B:1,A:7);", {"A", "B", "C"}).find("more than once"),
            std::string::npos);
}

TEST(PhylipEstimateSearch, BrentFindsMinimumAndSkipsFailedRuns) {
  int n = 0;
  auto f = [&](double x) {
    ++n;
    return (x - 3.7) * (x - 3.7) + 10;
  };
  auto r = PhylipEstimate::Brent(0.5, 2.0, 60, f, 100, 1e-4, 1e-5, true, nullptr);
  EXPECT_NEAR(r.x, 3.7, 1e-3);
  EXPECT_LE(n, 101);
  // A failed evaluation (infinity) is never taken as the optimum, unlike a 0.
  auto g = [](double x) {
    if (x > 5 && x < 30) return std::numeric_limits<double>::infinity();
    return (x - 3.7) * (x - 3.7) + 10;
  };
  r = PhylipEstimate::Brent(0.5, 2.0, 60, g, 100, 1e-4, 1e-5, true, nullptr);
  EXPECT_NEAR(r.x, 3.7, 1e-3);
  // the second exact tie with the best value ends the ratio search
  auto flat = [](double) { return 5.0; };
  r = PhylipEstimate::Brent(0.5, 2.0, 60, flat, 100, 1e-4, 1e-5, true, nullptr);
  EXPECT_LE(r.iIter, 2);
}

TEST(PhylipEstimateSearch, SimplexConvergesAndClamps) {
  std::vector<std::pair<double, double>> seen;
  auto f = [&](double t, double c) {
    seen.push_back({t, c});
    return (t - 4) * (t - 4) + 3 * (c - 0.7) * (c - 0.7) + 1;
  };
  // whatever the random start vertices (some fall on one line with the start)
  for (int seed = 1; seed <= 40; ++seed) {
    Random::Seed(seed);
    auto r = PhylipEstimate::SimplexRatioCV(2.0, 2.0, f, 1e-10, 100);
    EXPECT_NEAR(r.p[0], 4, 0.05) << seed;
    EXPECT_NEAR(r.p[1], 0.7, 0.05) << seed;
  }
  PhylipEstimate::SimplexResult r;
  // the minimum below the bounds: every trial point after the start is clamped
  auto g = [](double t, double c) { return t + c; };
  r = PhylipEstimate::SimplexRatioCV(2.0, 2.0, g, 1e-8, 100);
  EXPECT_GE(r.p[0], 0.5 - 1e-9);
  EXPECT_GE(r.p[1], 0.1 - 1e-9);
}

// Every value is one program run: a search that never settles stops after
// 100 iterations in all, new starts included (at most 4 runs an iteration
// and 3 for each start).
TEST(PhylipEstimateSearch, SimplexStopsWithinItsIterationBudget) {
  int runs = 0;
  auto downhill = [&](double t, double c) {
    ++runs;
    return -(t + c);
  };
  Random::Seed(3);
  const auto r = PhylipEstimate::SimplexRatioCV(2.0, 2.0, downhill, 1e-6, 100);
  EXPECT_LE(r.iIter, 100);
  EXPECT_LE(runs, 4 * 100 + 3 * 5);
  EXPECT_GT(r.p[0] + r.p[1], 4.0);
}

// Stand-ins for the failure cases: missing, failing, hanging and writing
// garbage.
TEST(PhylipRunner, FailuresAreReportedNeverTakenAsResults) {
  StandIns s;
  {
    Runner r(s.Dir() + "/nothere");
    auto res = r.Run("Y\n");
    EXPECT_FALSE(res.bOK);
    EXPECT_EQ(res.sError.substr(0, 25), "File or command not found");
  }
  {
    Runner r(s.Script("fails", "echo 'ERROR: bad data'; echo 'Ln Likelihood = -5' > outfile; exit 255"));
    auto res = r.Run("Y\n");
    EXPECT_FALSE(res.bOK);
    EXPECT_NE(res.sError.find("exit code 255"), std::string::npos);
    EXPECT_NE(res.sError.find("ERROR: bad data"), std::string::npos);
  }
  {
    Runner r(s.Script("hangs", "sleep 30"));
    r.SetTimeoutMs(300);
    auto res = r.Run("Y\n");
    EXPECT_FALSE(res.bOK);
    EXPECT_NE(res.sError.find("did not finish"), std::string::npos);
  }
  {
    Runner r(s.Script("nooutfile", "cat > /dev/null; echo done"));
    auto res = r.Run("Y\n");
    EXPECT_FALSE(res.bOK);
    EXPECT_EQ(res.sError.substr(0, 29), "The program wrote no outfile.");
  }
  {
    // garbage outfile: no result, and the evaluation has no value
    Runner r(s.Script("garbage", "cat > /dev/null; head -c 300 /dev/urandom > outfile"));
    EXPECT_FALSE(r.Run("Y\n").bOK);
    double v = PhylipEstimate::EvalRun(r, Program::DNAML, 2, false, 0, 0);
    EXPECT_TRUE(std::isinf(v));
  }
  {
    // exit code 0 with files cut short: a failure that names the program,
    // and no likelihood (-1) for the estimation either
    setenv("ORVAK_STANDIN_FILES", "outfile,outtree", 1);
    Runner r(s.StandIn("truncated"));
    const auto res = r.Run("Y\n");
    EXPECT_FALSE(res.bOK);
    EXPECT_EQ(res.sError.rfind("standin_truncated ended without complete results: a likelihood line", 0), 0u)
        << res.sError;
    EXPECT_TRUE(res.sOutTree.empty());
    EXPECT_TRUE(std::isinf(PhylipEstimate::EvalRun(r, Program::DNAML, 2, false, 0, 0)));
    unsetenv("ORVAK_STANDIN_FILES");
  }
}

TEST(PhylipRunner, RunsInPrivateFolderAndCleansUp) {
  StandIns s;
  std::string sDir;
  {
    Runner r(s.Script("fake", "cat > keys.txt; echo 'Ln Likelihood = -9.5' > outfile; echo '(A,B,C);' > outtree"));
    sDir = r.RunDir();
    r.WriteInfile("3 1\nA  A\nB  C\nC  G\n");
    auto res = r.Run("Y\n");
    ASSERT_TRUE(res.bOK) << res.sError;
    EXPECT_EQ(res.sOutTree, "(A,B,C);\n");
    EXPECT_EQ(LikTest::ReadFile(sDir + "/keys.txt"), "Y\n");
    EXPECT_FALSE(std::filesystem::exists(sDir + "/outfile"));
  }
  EXPECT_FALSE(std::filesystem::exists(sDir));
}

// The routes with a stand-in program that records its keystrokes.
class PhylipRoutes : public ::testing::Test {
protected:
  StandIns s;
  // One likelihood line per tree, as the programs write them.
  std::string exe = s.Script("fake",
                             "cat > keys.txt; if [ -f intree ]; then cp intree outtree; "
                             "else echo '(A:1,B:1,C:1);' > outtree; fi; "
                             "for t in $(tr -cd ';' < outtree | sed 's/./& /g'); do "
                             "echo 'Ln Likelihood = -100.5' >> outfile; done");
  PhylipJob::Data d3() {
    PhylipJob::Data d;
    d.vSeqSet = {{"ACGT", "ACGA", "ACTT"}};
    d.lSeqLen = {4};
    d.sFullName = {"A", "B", "C"};
    d.lNumSeq = 3;
    return d;
  }
  PhylipJob::RunSettings Settings(bool bUserTree) {
    PhylipJob::RunSettings rs;
    rs.keys.bUserTree = bUserTree;
    rs.keys.bJumble = false;
    rs.keys.iSeed = 5;
    rs.dTTRatio = 2;
    return rs;
  }
};

TEST_F(PhylipRoutes, OneSetSearchAndUserTrees) {
  Ui::ScopedScriptedUi ui;
  auto d = d3();
  auto names = MakeShortNames(d.sFullName);
  {
    Runner r(exe);
    auto jr = PhylipJob::Run(r, Program::DNAML, d, names, {}, Settings(false), {});
    ASSERT_EQ(jr.outcome, PhylipJob::Outcome::Ran);
    EXPECT_EQ(r.KeysSent(), std::vector<std::string>{"S\nG\nT\n2\nY\n"});
    EXPECT_EQ(jr.sTreeText, "(A:1,B:1,C:1);");
  }
  { // route D: one tree, one run
    Runner r(exe);
    auto jr = PhylipJob::Run(r, Program::DNAML, d, names, {"((A,B),C);"}, Settings(true), {});
    EXPECT_EQ(r.RunCount(), 1);
    EXPECT_EQ(jr.sTreeText, "((A,B),C);");
  }
  { // route C: three trees in one run, the seed closes the keystrokes
    Runner r(exe);
    PhylipJob::Run(r, Program::DNAML, d, names, {"((A,B),C);", "((A,C),B);", "((B,C),A);"}, Settings(true), {});
    ASSERT_EQ(r.RunCount(), 1);
    EXPECT_EQ(r.KeysSent()[0], "U\nT\n2\nY\n5\n");
  }
  { // "User tree" without a tree read: nothing runs
    Runner r(exe);
    auto jr = PhylipJob::Run(r, Program::DNAML, d, names, {}, Settings(true), {});
    EXPECT_EQ(jr.outcome, PhylipJob::Outcome::StayOpen);
    EXPECT_EQ(r.RunCount(), 0);
  }
}

// Cancel half way through a series of data sets (the bar past its middle
// says Cancelled() from then on): the sets after it are not run, nothing
// is returned and nothing is said.
TEST_F(PhylipRoutes, CancelHalfWayStopsTheSeriesOfSets) {
  Ui::ScopedScriptedUi ui;
  auto d = d3();
  for (int i = 1; i < 6; ++i) {
    d.vSeqSet.push_back(d.vSeqSet[0]);
    d.lSeqLen.push_back(4);
  }
  TestSupport::HalfWayProgress pb;
  PhylipJob::Hooks hooks;
  hooks.progress = &pb;
  Runner r(exe);
  long lErr = 0;
  try {
    PhylipJob::Run(r, Program::DNAML, d, MakeShortNames(d.sFullName), {}, Settings(false), hooks);
  } catch (const OrvakError &e) {
    lErr = e.Number;
  }
  EXPECT_EQ(lErr, ErrHandler::errCancel);
  // The bar passed its middle when the fourth set (index 3) had run.
  EXPECT_EQ(r.RunCount(), 4);
  EXPECT_TRUE(ui->messages.empty());
}

// User lengths kept ("L"): a negative one, as distance trees give them,
// reaches the program as 0 and the report names it; lengths are left as
// they are when they are not kept.
TEST_F(PhylipRoutes, NegativeKeptLengthsReachTheProgramAsZero) {
  Ui::ScopedScriptedUi ui;
  auto d = d3();
  d.sFullName = {"Alpha beta", "B", "C"};
  const auto names = MakeShortNames(d.sFullName);
  const std::string sTree = "((Alpha_beta:-0.1,B:0.2):-0.05,C:0.3);";
  for (bool bKeep : {true, false}) {
    auto rs = Settings(true);
    rs.keys.bUseBranch = bKeep;
    Runner r(exe);
    auto jr = PhylipJob::Run(r, Program::DNAML, d, names, {sTree}, rs, {});
    ASSERT_EQ(jr.outcome, PhylipJob::Outcome::Ran);
    // The stand-in hands the intree back as its tree (the names back).
    EXPECT_EQ(jr.sTreeText, bKeep ? "(('Alpha beta':0,B:0.2):0,C:0.3);" : "(('Alpha beta':-0.1,B:0.2):-0.05,C:0.3);");
    // The note is wrapped: read as one line.
    std::string sText;
    for (char c : jr.sOutText) {
      const bool blank = c == ' ' || c == '\n';
      if (!blank || (!sText.empty() && sText.back() != ' ')) sText += blank ? ' ' : c;
    }
    const std::string sNote = "2 branch lengths of the user tree were negative and were set to 0 for the likelihood, "
                              "as a negative length is no amount of evolution: the branch to Alpha beta (-0.1); "
                              "the branch to Alpha beta and B (-0.05).";
    EXPECT_EQ(sText.find(sNote) != std::string::npos, bKeep) << jr.sOutText;
  }
}

// A run whose outtree is not the tree its outfile describes keeps its
// likelihoods in the report, with the words after its piece; its tree is
// not shown.
TEST_F(PhylipRoutes, TreeUnlikeItsOutfileIsToldAndNotShown) {
  Ui::ScopedScriptedUi ui;
  auto d = d3();
  const std::string table = "printf 'Ln Likelihood = -100.5\\n\\n Between And Length\\n ------- --- ------\\n\\n"
                            "     1 A 1.00000\\n     1 B 1.00000\\n     1 C 1.00000\\n\\n' > outfile; ";
  struct Case {
    std::string tree, why;
  } cases[] = {
      {"(A:1.00000,B:1.00000,C:1.00000);", ""},
      {"(A:1.00000,B:1.00000,C:2.00000);", "The outtree does not match the outfile: the branch lengths of its tree "
                                           "add up to 4.00000, but the outfile lists branches of length 3.00000 in "
                                           "all for it."},
      {"(A:1.00000,B:1.00000,D:1.00000);", "The outtree does not hold each sequence once (its tree): The tree's tip "
                                           "D is not one of the sequences."},
  };
  for (const auto &c : cases) {
    Runner r(s.Script("table" + std::to_string(&c - cases), "cat > /dev/null; " + table + "echo '" + c.tree +
                                                                 "' > outtree"));
    auto jr = PhylipJob::Run(r, Program::DNAML, d, MakeShortNames(d.sFullName), {}, Settings(false), {});
    ASSERT_EQ(jr.outcome, PhylipJob::Outcome::Ran);
    EXPECT_EQ(jr.sTreeProblem, c.why);
    if (c.why.empty()) {
      EXPECT_EQ(jr.sTreeText, c.tree);
    } else {
      EXPECT_EQ(jr.sTreeText, "");
      EXPECT_NE(jr.sOutText.find("Ln Likelihood = -100.5"), std::string::npos);
      EXPECT_NE(jr.sOutText.find("\nWarning: " + c.why + "\n"), std::string::npos) << jr.sOutText;
    }
  }
}

TEST_F(PhylipRoutes, EstimateForEachTreeRunsRouteD) {
  Ui::ScopedScriptedUi ui;
  ui->QueueInput(std::string("2"));
  auto d = d3();
  auto rs = Settings(true);
  rs.iEstimate = 1;
  Runner r(exe);
  auto jr = PhylipJob::Run(r, Program::DNAML, d, MakeShortNames(d.sFullName), {"((A,B),C);", "((A,C),B);", "((B,C),A);"},
                           rs, {});
  ASSERT_EQ(jr.outcome, PhylipJob::Outcome::Ran);
  ASSERT_EQ(ui->inputPrompts.size(), 1u);
  // per tree: three estimation runs (the flat stand-in ends Brent at its
  // second tie) and the final run, which carries no seed
  EXPECT_EQ(r.RunCount(), 12);
  for (const auto &k : r.KeysSent()) {
    EXPECT_EQ(k.substr(0, 4), "U\nT\n");
    EXPECT_EQ(k.substr(k.size() - 3), "\nY\n");
  }
}

TEST_F(PhylipRoutes, SeveralDataSets) {
  auto d = d3();
  d.vSeqSet.push_back(d.vSeqSet[0]);
  d.lSeqLen.push_back(4);
  auto names = MakeShortNames(d.sFullName);
  {
    Ui::ScopedScriptedUi ui; // route H: refused, nothing runs
    auto d5 = d;
    for (int i = 0; i < 3; ++i) {
      d5.vSeqSet.push_back(d.vSeqSet[0]);
      d5.lSeqLen.push_back(4);
    }
    Runner r(exe);
    auto jr = PhylipJob::Run(r, Program::DNAML, d5, names, {"((A,B),C);", "((A,C),B);", "((B,C),A);"},
                             Settings(true), {});
    EXPECT_EQ(jr.outcome, PhylipJob::Outcome::StayOpen);
    EXPECT_EQ(r.RunCount(), 0);
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].sPrompt.substr(0, 33), "You have 5 data sets and 3 user t");
    // It says what to do instead, and asks nobody to write in.
    EXPECT_NE(ui->messages[0].sPrompt.find("totaling 15 evaluation."), std::string::npos);
    EXPECT_NE(ui->messages[0].sPrompt.find("Read one user tree, or one user tree for each data set."),
              std::string::npos);
    EXPECT_EQ(ui->messages[0].sPrompt.find("let me know"), std::string::npos);
  }
  {
    Ui::ScopedScriptedUi ui; // route F answered No: back to the window
    ui->QueueAnswer(Ui::vbNo);
    Runner r(exe);
    auto jr = PhylipJob::Run(r, Program::DNAML, d, names, {"((A,B),C);"}, Settings(true), {});
    EXPECT_EQ(jr.outcome, PhylipJob::Outcome::StayOpen);
    EXPECT_EQ(r.RunCount(), 0);
  }
  {
    Ui::ScopedScriptedUi ui; // route E: one run per set
    Runner r(exe);
    auto jr = PhylipJob::Run(r, Program::ProML, d, names, {}, Settings(false), {});
    EXPECT_EQ(r.RunCount(), 2);
    EXPECT_EQ(jr.outcome, PhylipJob::Outcome::Ran);
  }
  {
    // A set of gaps is not handed to the program: its line says why, and
    // the other sets run.
    Ui::ScopedScriptedUi ui;
    auto d3s = d;
    d3s.vSeqSet.insert(d3s.vSeqSet.begin() + 1, {"----", "-?--", "NN--"});
    d3s.lSeqLen.push_back(4);
    Runner r(exe);
    auto jr = PhylipJob::Run(r, Program::DNAML, d3s, names, {}, Settings(false), {});
    EXPECT_EQ(r.RunCount(), 2);
    EXPECT_EQ(jr.outcome, PhylipJob::Outcome::Ran);
    EXPECT_NE(jr.sOutText.find("Data set 2 was not analyzed: No sequence of the data set holds a nucleotide (A, C, G, "
                               "T or U); every site is a gap or an unknown letter.\n\n"),
              std::string::npos)
        << jr.sOutText;
    EXPECT_TRUE(ui->messages.empty());
  }
  {
    // Two sequences: no program builds a tree of them; nothing runs.
    Ui::ScopedScriptedUi ui;
    auto d2 = d;
    for (auto &set : d2.vSeqSet) set.resize(2);
    d2.lNumSeq = 2;
    Runner r(exe);
    auto jr = PhylipJob::Run(r, Program::DNAML, d2, MakeShortNames({"A", "B"}), {}, Settings(false), {});
    EXPECT_EQ(jr.outcome, PhylipJob::Outcome::StayOpen);
    EXPECT_EQ(r.RunCount(), 0);
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].sPrompt, "DNAML needs at least three sequences to build a tree; there are 2.");
  }
}

TEST(PhylipForm, ChecksAndQuestions) {
  using PhylipJob::CheckForm;
  PhylipJob::RunSettings rs;
  {
    Ui::ScopedScriptedUi ui;
    PhylipJob::FormInput in;
    in.bEstRatio = false;
    in.sT = "abc";
    EXPECT_EQ(CheckForm(Program::DNAML, in, 5, rs), PhylipJob::kFieldT);
    EXPECT_EQ(ui->messages.at(0).sPrompt, "Please enter a positive value for 'Transition/transversion ratio'");
  }
  {
    Ui::ScopedScriptedUi ui;
    ui->QueueAnswer(Ui::vbNo);
    PhylipJob::FormInput in;
    in.bEstRatio = false;
    in.sT = "0.4";
    EXPECT_EQ(CheckForm(Program::DNAML, in, 5, rs), PhylipJob::kFieldT);
    EXPECT_NE(ui->messages.at(0).sPrompt.find("to 0.4 (which is unusually small)"), std::string::npos);
  }
  {
    Ui::ScopedScriptedUi ui;
    PhylipJob::FormInput in;
    in.bGamma = true;
    in.bEstAlpha = false;
    in.sAlpha = "0";
    EXPECT_EQ(CheckForm(Program::ProML, in, 5, rs), PhylipJob::kFieldAlpha);
    in.sAlpha = "0.5";
    in.sNumJumble = "0";
    EXPECT_EQ(CheckForm(Program::ProML, in, 5, rs), PhylipJob::kFieldNumJumble);
    in.sNumJumble = "2.6";
    in.sNumCat = "1";
    EXPECT_EQ(CheckForm(Program::ProML, in, 5, rs), PhylipJob::kFieldNumCat);
    in.sNumCat = "10"; // PHYLIP takes at most 9 categories
    EXPECT_EQ(CheckForm(Program::ProML, in, 5, rs), PhylipJob::kFieldNumCat);
    in.sNumCat = "6";
    EXPECT_EQ(CheckForm(Program::ProML, in, 5, rs), "");
    EXPECT_EQ(rs.keys.lNumJumble, 3);
    EXPECT_EQ(PhylipRun::Num(rs.dCV), "1.4142135623731");
    EXPECT_EQ(rs.iEstimate, 0);
  }
}

// The real programs on PHYLIP's example data.
TEST(PhylipRealPrograms, DnamlSearchAndGammaMatchFixtures) {
  const std::string exe = FindProgram(Program::DNAML, "");
  if (exe.empty()) GTEST_SKIP() << "dnaml not installed";
  Ui::ScopedScriptedUi ui;
  auto d = DnaData();
  ASSERT_EQ(d.lNumSeq, 7);
  Runner r(exe);
  auto rs = PhylipJob::RunSettings();
  rs.keys.bJumble = false;
  rs.keys.bGlobal = false;
  rs.keys.bSpeedy = true;
  rs.dTTRatio = 2.5;
  auto jr = PhylipJob::Run(r, Program::DNAML, d, MakeShortNames(d.sFullName), {}, rs, {});
  ASSERT_EQ(jr.outcome, PhylipJob::Outcome::Ran);
  EXPECT_DOUBLE_EQ(*ReadNegLnL(jr.sOutText), 1396.70991) << jr.sOutText.substr(0, 400);
  EXPECT_EQ(jr.sTreeText.front(), '(');

  // gamma with CV 1.414 and 4 categories
  rs.keys.bGamma = true;
  rs.dCV = 1.414;
  rs.iNumCat = 4;
  Runner r2(exe);
  jr = PhylipJob::Run(r2, Program::DNAML, d, MakeShortNames(d.sFullName), {}, rs, {});
  EXPECT_DOUBLE_EQ(*ReadNegLnL(jr.sOutText), 1421.75302);
}

TEST(PhylipRealPrograms, RatioEstimateImprovesLikelihood) {
  const std::string exe = FindProgram(Program::DNAML, "");
  if (exe.empty()) GTEST_SKIP() << "dnaml not installed";
  auto d = DnaData();
  auto names = MakeShortNames(d.sFullName);
  Runner r(exe);
  std::string sIn;
  ReadSeq::WritePHYLIP(sIn, d.vSeqSet[0], names.sShortName, d.lNumSeq, d.lSeqLen[0], 10, true);
  r.WriteInfile(sIn);
  r.WriteIntree("((Bovine,Mouse),Gibbon,(Orang,(Gorilla,(Chimp,Human))));\n");
  const double f2 = PhylipEstimate::EvalRun(r, Program::DNAML, 2.0, false, 0, 0);
  ASSERT_TRUE(std::isfinite(f2));
  double dRatio = 2.0, dCV = 0;
  std::string sErr;
  NullProgress prog;
  ASSERT_TRUE(PhylipEstimate::EstimateParams(r, Program::DNAML, d.vSeqSet[0], names.sShortName, d.lNumSeq,
                                             d.lSeqLen[0], dRatio, dCV, 1, false, &prog, 0, sErr))
      << sErr;
  const double fBest = PhylipEstimate::EvalRun(r, Program::DNAML, dRatio, false, 0, 0);
  EXPECT_LT(fBest, f2);
  // a neighbouring ratio is no better
  EXPECT_LE(fBest, PhylipEstimate::EvalRun(r, Program::DNAML, dRatio * 1.1, false, 0, 0) + 1e-4);
  EXPECT_LE(fBest, PhylipEstimate::EvalRun(r, Program::DNAML, dRatio / 1.1, false, 0, 0) + 1e-4);
  EXPECT_LE(r.RunCount(), 110);
}

TEST(PhylipRealPrograms, PromlWithPmbModel) {
  const std::string exe = FindProgram(Program::ProML, "");
  if (exe.empty()) GTEST_SKIP() << "proml not installed";
  Runner r(exe);
  r.WriteInfile(LikTest::ReadFile(LikTest::DataDir() + "phylip_prot.phy"));
  KeyOptions o;
  o.program = Program::ProML;
  o.bGlobal = false;
  o.bJumble = false;
  o.bSpeedy = true;
  o.iModel = 1;
  auto res = r.Run(OptionKeys(o) + ClosingKeys(Program::ProML, 0, false, 0, 0, false, 1));
  ASSERT_TRUE(res.bOK) << res.sError;
  EXPECT_DOUBLE_EQ(*ReadNegLnL(res.sOutFile), 3599.92243);
}

TEST(PhylipRealPrograms, DnamlkSearchAndTwoUserTreesInOneRun) {
  const std::string k = FindProgram(Program::DNAMLK, ""), d = FindProgram(Program::DNAML, "");
  if (k.empty() || d.empty()) GTEST_SKIP() << "PHYLIP not installed";
  Ui::ScopedScriptedUi ui;
  auto data = DnaData();
  auto names = MakeShortNames(data.sFullName);
  PhylipJob::RunSettings rs;
  rs.keys.program = Program::DNAMLK;
  rs.keys.iSeed = 5; // global rearrangements and 2 jumbles, dnamlk's own keys
  Runner rk(k);
  auto jr = PhylipJob::Run(rk, Program::DNAMLK, data, names, {}, rs, {});
  ASSERT_EQ(jr.outcome, PhylipJob::Outcome::Ran);
  ASSERT_TRUE(ReadNegLnL(jr.sOutText)) << jr.sOutText.substr(0, 300);
  EXPECT_GT(*ReadNegLnL(jr.sOutText), 1396.70991 - 1e-6); // a clock fits no better

  // two user trees in one run: the program also asks for a seed
  PhylipJob::RunSettings ru;
  ru.keys.bUserTree = true;
  ru.keys.iSeed = 9;
  Runner rd(d);
  jr = PhylipJob::Run(rd, Program::DNAML, data, names,
                      {"((Bovine,Mouse),Gibbon,(Orang,(Gorilla,(Chimp,Human))));",
                       "((Bovine,Gibbon),Mouse,(Orang,(Gorilla,(Chimp,Human))));"},
                      ru, {});
  ASSERT_EQ(rd.RunCount(), 1);
  EXPECT_EQ(jr.sOutText.find("Error"), std::string::npos) << jr.sOutText.substr(0, 300);
  EXPECT_NE(jr.sOutText.find("Ln Likelihood"), std::string::npos);
}

// A user-tree file as Bayesian programs and tree editors write it ([&R]
// before the tree, comments after lengths) reaches dnaml as a plain tree:
// dnaml runs on it and its outtree agrees with its outfile.
TEST(PhylipRealPrograms, DnamlTakesUserTreeFilesWithComments) {
  const std::string exe = FindProgram(Program::DNAML, "");
  if (exe.empty()) GTEST_SKIP() << "dnaml not installed";
  Ui::ScopedScriptedUi ui;
  auto d = DnaData();
  auto names = MakeShortNames(d.sFullName);
  std::vector<std::string> trees;
  ASSERT_TRUE(PhylipJob::ReadUserTreeText(
      "t.tre",
      "[&R] ((Bovine:0.2[&rate=1.0],Mouse:0.3[&rate=1.0]):0.02[&rate=0.5],Gibbon:0.2,(Orang:0.15,(Gorilla:0.1,"
      "(Chimp:0.05,Human:0.01)[&posterior=1]:0.02):0.03):0.05);",
      d.sFullName, names.sShortName, trees));
  for (bool bKeep : {false, true}) {
    PhylipJob::RunSettings rs;
    rs.keys.bUserTree = true;
    rs.keys.bUseBranch = bKeep;
    rs.keys.bGlobal = false;
    rs.keys.bJumble = false;
    rs.dTTRatio = 2;
    Runner r(exe);
    auto jr = PhylipJob::Run(r, Program::DNAML, d, names, trees, rs, {});
    ASSERT_EQ(jr.outcome, PhylipJob::Outcome::Ran);
    EXPECT_EQ(jr.sOutText.find("Error"), std::string::npos) << jr.sOutText.substr(0, 400);
    EXPECT_TRUE(ReadNegLnL(jr.sOutText)) << jr.sOutText.substr(0, 400);
    EXPECT_EQ(jr.sTreeProblem, "");
    EXPECT_EQ(jr.sTreeText.front(), '(');
  }
}

// dnaml told to keep a negative length prints "nan" for the likelihood; the
// length reaches it as 0, and the run gives the likelihood of that tree.
TEST(PhylipRealPrograms, DnamlKeepsNegativeUserLengthsAsZero) {
  const std::string exe = FindProgram(Program::DNAML, "");
  if (exe.empty()) GTEST_SKIP() << "dnaml not installed";
  Ui::ScopedScriptedUi ui;
  auto d = DnaData();
  auto names = MakeShortNames(d.sFullName);
  PhylipJob::RunSettings rs;
  rs.keys.bUserTree = true;
  rs.keys.bUseBranch = true;
  rs.keys.bGlobal = false;
  rs.keys.bJumble = false;
  rs.dTTRatio = 2;
  double lnl[2] = {0, 0};
  int k = 0;
  for (const char *tree : {"((Bovine:0.2,Mouse:0.3):-0.02,Gibbon:0.2,(Orang:0.15,(Gorilla:0.1,(Chimp:0.05,"
                           "Human:-0.01):0.02):0.03):0.05);",
                           "((Bovine:0.2,Mouse:0.3):0,Gibbon:0.2,(Orang:0.15,(Gorilla:0.1,(Chimp:0.05,"
                           "Human:0):0.02):0.03):0.05);"}) {
    Runner r(exe);
    auto jr = PhylipJob::Run(r, Program::DNAML, d, names, {tree}, rs, {});
    ASSERT_EQ(jr.outcome, PhylipJob::Outcome::Ran);
    ASSERT_TRUE(ReadNegLnL(jr.sOutText)) << jr.sOutText.substr(0, 400);
    lnl[k++] = *ReadNegLnL(jr.sOutText);
  }
  EXPECT_EQ(lnl[0], lnl[1]);
}

// dnaml on eight distinct names, three pairs of which differ only by an
// apostrophe, a blank or an underscore, and two only after character 10:
// the program gets eight distinct names, reads its tree back with each
// sequence once, and the tree and the table give every full name back.
// (PHYLIP got three pairs of equal names and its tree was refused as one
// that names the sequence sp_A more than once.)
TEST(PhylipRealPrograms, DnamlKeepsNamesAlikeButForOneCharacterApart) {
  const std::string exe = FindProgram(Program::DNAML, "");
  if (exe.empty()) GTEST_SKIP() << "dnaml not installed";
  Ui::ScopedScriptedUi ui;
  PhylipJob::Data d;
  d.sFullName = {"O'Brien", "O_Brien", "sp A", "sp_A", "a b", "a_b", "Homo_sapiens_1", "Homo_sapiens_2"};
  d.vSeqSet = {{"ACGTACGTACGTACGTACGTACGTA", "ACGTACGTACGTACGTACGAACGTA", "ACGTTCGTACGAACGTACGTACCTA",
                "ACGTTCGTACGAACGTTCGTACCTA", "TCGAACGTACGTACGGACGTACGTT", "TCGAACGTACGTACGGACGAACGTT",
                "ACCTACGTAGGTACGTACGTACGTC", "ACCTACGTAGGTACGTACGTTCGTC"}};
  d.lNumSeq = 8;
  d.lSeqLen = {25};
  const ShortNames names = MakeShortNames(d.sFullName);
  Runner r(exe);
  auto rs = PhylipJob::RunSettings();
  rs.keys.bJumble = false;
  rs.keys.bSpeedy = true;
  auto jr = PhylipJob::Run(r, Program::DNAML, d, names, {}, rs, {});
  ASSERT_EQ(jr.outcome, PhylipJob::Outcome::Ran);
  EXPECT_EQ(jr.sTreeProblem, "");
  EXPECT_EQ(jr.sOutText.find("more than once"), std::string::npos) << jr.sOutText;
  for (const char *tip : {"'O''Brien':", "O_Brien:", "'sp A':", "sp_A:", "'a b':", "a_b:", "Homo_sapiens_1:",
                          "Homo_sapiens_2:"}) {
    const std::size_t at = jr.sTreeText.find(tip);
    EXPECT_NE(at, std::string::npos) << tip << " in " << jr.sTreeText;
    EXPECT_EQ(jr.sTreeText.find(tip, at + 1), std::string::npos) << tip << " twice in " << jr.sTreeText;
  }
  for (const char *row : {"O_Brien_1   O'Brien\n", "sp_A_1      sp A\n", "a_b_1       a b\n", "Homo_sap_1  Homo_sapiens_2\n"})
    EXPECT_NE(jr.sOutText.find(row), std::string::npos) << row;
}
