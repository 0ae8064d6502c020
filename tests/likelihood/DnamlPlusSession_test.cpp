// The DNAML+ dialog without its window: running modes, option conflicts,
// the Run courses (with the tree search as a stand-in service, the fit as a
// real baseml run or a stand-in) and the caption.
#include "likelihood/DnamlPlusSession.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "LikelihoodTestData.h"
#include "platform/ScriptedUi.h"
#include "platform/TempDir.h"

using Ui::ScopedScriptedUi;

namespace {

using LikelihoodTestData::Brown;
using LikelihoodTestData::Fixture;

std::string TreeFile(const std::string &text) {
  const std::string path = TempDir::NewRunFolder("dnamlplus") + "/trees.nhm";
  std::ofstream(path) << text;
  return path;
}

DnamlPlus::RunInput Input(const DnamlPlus::Session &s) {
  DnamlPlus::RunInput in;
  in.sFreqCell = s.sFreqCell;
  return in;
}

struct ServiceGuard {
  ~ServiceGuard() {
    DnamlPlus::SetTreeSearch(nullptr);
    DnamlPlus::SetResampledSearch(nullptr);
  }
};

} // namespace

TEST(DnamlPlusSession, UserTreesAreCheckedAndFitted) {
  ScopedScriptedUi ui;
  std::vector<std::pair<int, std::string>> plotted;
  DnamlPlus::Services svc;
  svc.plotTree = [&](int k, const std::string &t) { plotted.emplace_back(k, t); };
  DnamlPlus::Session s(svc);
  s.Load(Brown(), nullptr);
  EXPECT_GT(s.dTTR, 2);
  EXPECT_TRUE(s.bVarRateEnabled);
  // A name the file never mentions, a first tree of the wrong size.
  ui->QueueFile(TreeFile("(((Human,Chimpanzee),Gorilla),Orangutan);\n"));
  EXPECT_EQ(s.RunModeChosen(1), 0);
  EXPECT_EQ(ui->messages.back().sPrompt, "Sequence name Gibbon not found in the tree");
  ui->QueueFile(TreeFile("(((Human,Chimpanzee),Gorilla),Orangutan,Gibbon,Gibbon);\n"));
  EXPECT_EQ(s.RunModeChosen(1), 0);
  EXPECT_EQ(ui->messages.back().sPrompt,
            "Input tree has 6 OTUs, but there are 5 sequences. The two numbers do not match.");
  // The second tree misses a sequence: the file is refused, back to a search.
  ui->QueueFile(TreeFile("(((Human,Chimpanzee),Gorilla),Orangutan,Gibbon);\n((Human,Chimpanzee),Gorilla,Gibbon);\n"));
  EXPECT_EQ(s.RunModeChosen(1), 0);
  EXPECT_EQ(ui->messages.back().sPrompt,
            "Tree 2 has 4 OTUs, but there are 5 sequences. Missing: Orangutan. The trees of the file were not taken.");
  EXPECT_TRUE(s.sUserTree.empty());
  // A typo in a length is told with its tip and place.
  ui->QueueFile(TreeFile("(((Human:0.05,Chimpanzee:x),Gorilla),Orangutan,Gibbon);\n"));
  EXPECT_EQ(s.RunModeChosen(1), 0);
  EXPECT_NE(ui->messages.back().sPrompt.find("does not contain a valid tree: The branch length \"x\" of the tip "
                                             "Chimpanzee (character 26 of the tree) is not a number"),
            std::string::npos)
      << ui->messages.back().sPrompt;
  EXPECT_TRUE(s.sUserTree.empty());
  // Two good trees, one with a comment and split over lines, a zero length.
  ui->QueueFile(TreeFile("[first] (((Human:0.05,Chimpanzee:0.06):0.0000,Gorilla:0.07):0.1,\nOrangutan:0.2,Gibbon:0.3);"
                         "\n(((Human,Gorilla),Chimpanzee),Orangutan,Gibbon); trailing text"));
  ASSERT_EQ(s.RunModeChosen(1), 1);
  ASSERT_EQ(s.sUserTree.size(), 2u);
  EXPECT_EQ(s.sUserTree[0], "(((S1:0.05,S2:0.06):0.0001,S3:0.07):0.1,S4:0.2,S5:0.3);");
  EXPECT_TRUE(s.bUseBranchVisible);
  EXPECT_FALSE(s.bJumbleEnabled);
  ui->QueueAnswer(Ui::vbNo); // do not display the best tree
  ASSERT_TRUE(s.Run(Input(s), nullptr));
  EXPECT_TRUE(s.bDone);
  EXPECT_TRUE(plotted.empty());
  EXPECT_EQ(s.sReport.rfind("Caption for your manuscript: Evaluation of 2 trees based on a maximum likelihood", 0),
            0u);
  EXPECT_NE(s.sReport.find("(((Human:"), std::string::npos);
  EXPECT_NE(s.sReport.find("Tree comparisons"), std::string::npos);
  EXPECT_NE(s.sReport.find("Shimodaira, H. and M. Hasegawa. 1999."), std::string::npos);
  EXPECT_EQ(s.sReport.find("S1"), std::string::npos) << "no placeholder left";
  EXPECT_EQ(ui->messages.back().sPrompt, "Tree 1 is the best. Display the best tree?");
}

TEST(DnamlPlusSession, KeepBranchLengthsAndAncestralSequencesReachTheFit) {
  ScopedScriptedUi ui;
  std::vector<DnamlPlus::FitRequest> seen;
  DnamlPlus::Services svc;
  svc.fit = [&](const DnamlPlus::FitRequest &r, const std::string &t) {
    seen.push_back(r);
    return DnamlPlus::RunBaseml(r, t);
  };
  DnamlPlus::Session s(svc);
  s.Load(Brown(), nullptr);
  ui->QueueFile(TreeFile("(((Human:0.05,Chimpanzee:0.06):0.02,Gorilla:0.07):0.1,Orangutan:0.2,Gibbon:0.3);\n"
                         "(((Human:0.05,Gorilla:0.06):0.02,Chimpanzee:0.07):0.1,Orangutan:0.2,Gibbon:0.3);\n"));
  ASSERT_EQ(s.RunModeChosen(1), 1);
  EXPECT_FALSE(s.GetAncClicked(false));
  auto in = Input(s);
  in.bUseBranchChecked = true;
  ASSERT_TRUE(s.Run(in, nullptr));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].bUseBranch);
  EXPECT_NE(s.sReport.find("The branch lengths are fixed as in the input tree."), std::string::npos);

  DnamlPlus::Session a(svc);
  a.Load(Brown(), nullptr);
  ui->QueueFile(TreeFile("(((Human,Chimpanzee),Gorilla),Orangutan,Gibbon);\n((Human,Chimpanzee),(Gorilla,Orangutan),"
                         "Gibbon);\n"));
  ASSERT_EQ(a.RunModeChosen(1), 1);
  EXPECT_TRUE(a.GetAncClicked(true));
  EXPECT_EQ(ui->messages.back().sPrompt,
            "There are 2 user trees. Only the first tree will be used for reconstructing ancestral states.");
  in = Input(a);
  in.bGetAncChecked = true;
  ASSERT_TRUE(a.Run(in, nullptr));
  EXPECT_TRUE(a.bGetAnc);
  ASSERT_EQ(a.tAncestral.lNumSeq, 8);
  EXPECT_EQ(a.tAncestral.sSeqName[1], "Chimpanzee");
  EXPECT_EQ(a.tAncestral.sSeqName[7], "node #8");
}

TEST(DnamlPlusSession, SearchNeedsTheInstalledService) {
  ScopedScriptedUi ui;
  ServiceGuard guard;
  DnamlPlus::SetTreeSearch(nullptr);
  std::vector<DnamlPlus::FitRequest> seen;
  DnamlPlus::Services svc;
  svc.fit = [&](const DnamlPlus::FitRequest &r, const std::string &) {
    seen.push_back(r);
    DnamlPlus::FitResult res;
    res.bOk = true;
    res.sFittedTrees = r.sTrees;
    res.dTreeLnL.assign(r.sTrees.size(), -1);
    res.sReport = "fit report of S1\r\n";
    return res;
  };
  DnamlPlus::Session s(svc);
  s.Load(Brown(), nullptr);
  EXPECT_FALSE(s.Run(Input(s), nullptr));
  EXPECT_EQ(ui->messages.back().sPrompt, DnamlPlus::kNotAvailable);
  EXPECT_FALSE(s.bDone);

  DnamlPlus::SearchRequest asked;
  DnamlPlus::SetTreeSearch([&](const DnamlPlus::SearchRequest &r) {
    asked = r;
    DnamlPlus::SearchResult res;
    res.bOk = true;
    res.sTrees = {"((S1,S3),S2,S4,S5);", "(((S1,S2),S3),S4,S5);"};
    res.dLnL = {-20, -10};
    return res;
  });
  auto in = Input(s);
  in.iModelPos = 4; // HKY85: the ratio is turned into kappa
  const double ttr = s.dTTR;
  ASSERT_TRUE(s.Run(in, nullptr));
  EXPECT_EQ(asked.lKeep, 10);
  EXPECT_EQ(asked.sSeq[0].find('U'), std::string::npos);
  EXPECT_EQ(asked.sSeq[0].substr(0, 6), "AAGCTT");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].sTrees[0], "(((S1,S2),S3),S4,S5);") << "best tree first";
  EXPECT_DOUBLE_EQ(seen[0].dKappa, 2 * ttr + 1);
  EXPECT_EQ(seen[0].iModelCode, 4);
  EXPECT_NE(s.sReport.find("fit report of Human"), std::string::npos);
  EXPECT_NE(s.sReport.find("(((Human,Chimpanzee),Gorilla),Orangutan,Gibbon);"), std::string::npos);
  // One tree asked for, two kept and listed by the search: the caption
  // counts the trees listed.
  EXPECT_EQ(s.iNumTree2Keep, 1);
  std::string flat = s.sReport;
  for (size_t p; (p = flat.find("\r\n")) != std::string::npos;)
    flat.replace(p, 2, " ");
  EXPECT_NE(flat.find("with 2 best trees kept."), std::string::npos) << s.sReport;

  // A failed search is reported, not fitted.
  DnamlPlus::SetTreeSearch([](const DnamlPlus::SearchRequest &) {
    DnamlPlus::SearchResult res;
    res.sError = "engine error 3";
    return res;
  });
  DnamlPlus::Session f(svc);
  f.Load(Brown(), nullptr);
  seen.clear();
  EXPECT_FALSE(f.Run(Input(f), nullptr));
  EXPECT_EQ(ui->messages.back().sPrompt, "The tree search failed: engine error 3");
  EXPECT_TRUE(seen.empty());
}

TEST(DnamlPlusSession, ThreeSequencesFitTheStarTreeWithoutSearch) {
  ScopedScriptedUi ui;
  SeqData d = Brown();
  d.lNumSeq = 3;
  d.sSeq.resize(3);
  d.sSeqName.resize(3);
  DnamlPlus::Session s({});
  s.Load(d, nullptr);
  EXPECT_FALSE(s.ResampleClicked(true));
  EXPECT_EQ(ui->messages.back().sPrompt,
            "You have only three OTUs, i.e., only one possible tree. So all resamplings will produce the same tree.");
  auto in = Input(s);
  in.bDetailedOut = true;
  ASSERT_TRUE(s.Run(in, nullptr));
  EXPECT_NE(s.sReport.find("(Human:"), std::string::npos);
  EXPECT_NE(s.sReport.find("Likelihood at each site pattern"), std::string::npos);
  EXPECT_NE(s.sReport.find("List of parameters"), std::string::npos);
  // With a clock the three rootings of the star tree are fitted.
  DnamlPlus::Session c({});
  c.Load(d, nullptr);
  in.bClock = true;
  ASSERT_TRUE(c.Run(in, nullptr));
  EXPECT_NE(c.sReport.find("Tree comparisons"), std::string::npos);
  EXPECT_NE(c.sReport.find(" a molecular clock"), std::string::npos);
  EXPECT_NE(c.sReport.find("Sum"), std::string::npos);
}

TEST(DnamlPlusSession, OptionChecks) {
  ScopedScriptedUi ui;
  DnamlPlus::Session s({});
  s.Load(Brown(), nullptr);
  auto in = Input(s);
  in.sFreqCell = {"0.25", "0.25", "0.25", "0.252"};
  EXPECT_FALSE(s.Run(in, nullptr));
  EXPECT_EQ(ui->messages.back().sPrompt, "The nucleotide frequencies do not sum up to 1. Please check.");
  in.sFreqCell = {"0.25", "0.25", "0.25", "0.2505"};
  in.bVarRate = true;
  in.sAlphaText = "-0.5";
  EXPECT_FALSE(s.Run(in, nullptr));
  EXPECT_EQ(ui->messages.back().sPrompt, "The alpha parameter cannot be smaller than 0");
  // Jumbling draws seeds of the form 4k + 1 and conflicts with user trees.
  EXPECT_TRUE(s.JumbleClicked(true));
  EXPECT_EQ(s.iJumbleSeed % 4, 1);
  EXPECT_GE(s.iJumbleSeed, 5);
  EXPECT_LE(s.iJumbleSeed, 32765);
  EXPECT_EQ(s.RunModeChosen(1), 0);
  EXPECT_EQ(ui->messages.back().sPrompt.rfind("Warning:  The User-Tree and Jumble options conflict:", 0), 0u);
  EXPECT_TRUE(s.GlobalClicked(true));
  EXPECT_FALSE(s.UseBranchClicked(true));
  EXPECT_EQ(ui->messages.back().sPrompt.rfind("The global and user-lengths options conflict", 0), 0u);
  EXPECT_TRUE(s.ResampleClicked(true));
  EXPECT_EQ(s.sNumResampleText, "10");
  EXPECT_EQ(s.RunModeChosen(2), 0);
  in.bVarRate = false;
  // Counts are read exactly: no fraction cut, no number cast past 32 bits.
  for (const char *bad : {"1", "3.5", "99999999999", "abc"}) {
    in.sNumResample = bad;
    EXPECT_FALSE(s.Run(in, nullptr));
    EXPECT_EQ(ui->messages.back().sPrompt, "You have chosen bootstrapping. The number of resamples must be a whole "
                                           "number from 2 to 100000; \"" + std::string(bad) + "\" is not.");
  }
  in.sNumResample = "10";
  EXPECT_FALSE(s.Run(in, nullptr));
  EXPECT_EQ(ui->messages.back().sPrompt, DnamlPlus::kNotAvailable);
}

TEST(DnamlPlusCaption, Courses) {
  DnamlPlus::CaptionInput c;
  c.sModel = "F84";
  c.bGlobal = true;
  c.lCrossGlobal = 2;
  c.lCrossLocal = 1;
  c.iNumTree2Keep = 3;
  c.sOutgroup = "Gibbon";
  EXPECT_EQ(DnamlPlus::Caption(c),
            "Caption for your manuscript: Phylogenetic tree based on a maximum likelihood method, with the F84 "
            "substitution model, no molecular clock and no rate heterogeneity among sites. Generated with ORVAK (Vek "
            "2013) with the 'Quick add' option on, the number of branches allowed to cross during tree searching set "
            "to 2 for global optimization and 1 for local optimization, and with 3 best trees kept. Gibbon is chosen as "
            "the outgroup to root the tree.");
  // A search from a partial tree keeps its trees in the same sentence and,
  // having no resamples, randomizes the order of adding OTUs.
  c.iCourse = 2;
  c.bGlobal = false;
  c.bJumble = true;
  EXPECT_EQ(DnamlPlus::Caption(c),
            "Caption for your manuscript: Phylogenetic tree based on a maximum likelihood method, with the F84 "
            "substitution model, no molecular clock and no rate heterogeneity among sites. Generated with ORVAK (Vek "
            "2013) with the 'Quick add' option on, and the number of branches allowed to cross during tree searching "
            "set to 1 for local optimization, and with 3 best trees kept. The input order is randomized when adding "
            "OTUs to the tree. Gibbon is chosen as the outgroup to root the tree.");
  c.iCourse = 3;
  c.bGlobal = false;
  c.bJumble = true;
  c.bGamma = true;
  c.lNumResample = 100;
  c.bBootstrap = false;
  EXPECT_EQ(DnamlPlus::Caption(c),
            "Caption for your manuscript: Consensus tree based on a maximum likelihood method, with the F84 "
            "substitution model, no molecular clock, rate heterogeneity among sites modelled by a gamma distribution, "
            "and 100 jackknife samples. Generated with ORVAK (Vek 2013) with the 'Quick add' option on, and the number "
            "of branches allowed to cross during tree searching set to 1 for local optimization. The input order is "
            "randomized for phylogenetic reconstruction of each resample. Gibbon is chosen as the outgroup to root the "
            "tree.");
  c.iCourse = 1;
  c.lNumTree = 1;
  c.bClock = true;
  c.bUseBranch = true;
  EXPECT_EQ(DnamlPlus::Caption(c),
            "Caption for your manuscript: Evaluated tree based on a maximum likelihood method, with the F84 "
            "substitution model, a molecular clock and rate heterogeneity among sites modelled by a gamma "
            "distribution. The branch lengths are fixed as in the input tree. Generated with ORVAK (Vek 2013)");
}

TEST(DnamlPlusCommand, ChecksTheBufferInOrder) {
  struct Case {
    std::int32_t n;
    const char *last;
    bool aligned;
    const char *type;
    const char *message;
  } cases[] = {
      {0, "", true, "NonProtein", "Please read a sequence file first."},
      {4, "node #6", true, "NonProtein", "The sequences in ORVAK include reconstructed sequences"},
      {2, "B", true, "NonProtein", "You must have at least three sequences to make a tree."},
      {4, "D", false, "NonProtein", "The sequences are not aligned. Operation aborted."},
      {4, "D", true, "AA", "DNAML+ is for nucleotide sequences only"},
      {4, "D", true, "NonProtein", "This function does not use information in indels:"},
  };
  for (const auto &c : cases) {
    ScopedScriptedUi ui;
    ui->QueueAnswer(1); // the indel question: "Stop and check the sequences"
    SeqData d;
    d.lNumSeq = c.n;
    d.sSeqName.assign(c.n, "A");
    if (c.n) d.sSeqName.back() = c.last;
    d.bAligned = c.aligned;
    d.sSeqType = c.type;
    EXPECT_FALSE(DnamlPlus::CheckBuffer(d));
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].sPrompt.rfind(c.message, 0), 0u) << ui->messages[0].sPrompt;
  }
}

// The resampled consensus is written as the distance bootstrap writes its
// consensus (supports as node labels, no branch lengths) with the real
// names; the tree window gets the bracketed supports.
TEST(DnamlPlusSession, ResampledConsensusHasSupportsAsNodeLabels) {
  ScopedScriptedUi ui;
  ServiceGuard guard;
  std::vector<std::pair<int, std::string>> plotted;
  DnamlPlus::Services svc;
  svc.plotTree = [&](int k, const std::string &t) { plotted.emplace_back(k, t); };
  DnamlPlus::SetResampledSearch([](const DnamlPlus::SearchRequest &, bool, std::int32_t, Progress *) {
    DnamlPlus::SearchResult r;
    r.bOk = true;
    r.sTrees = {"((S1:[100.0]0.1,S2:[100.0]0.1):[70.0]0.1,S3:[100.0]0.1,(S4:[100.0]0.1,S5:[100.0]0.1):[100.0]0.1);"};
    return r;
  });
  DnamlPlus::Session s(svc);
  s.Load(Brown(), nullptr);
  ASSERT_TRUE(s.ResampleClicked(true));
  auto in = Input(s);
  in.sNumResample = "10";
  ASSERT_TRUE(s.Run(in, nullptr));
  EXPECT_NE(s.sReport.find("Consensus tree:((Human,Chimpanzee)70,Gorilla,(Orangutan,Gibbon)100);\r\n"),
            std::string::npos)
      << s.sReport;
  EXPECT_EQ(s.sReport.find("]0.1"), std::string::npos);
  ASSERT_EQ(plotted.size(), 1u);
  EXPECT_EQ(plotted[0].first, 2);
  EXPECT_NE(plotted[0].second.find("(Human:[100.0]0.1,Chimpanzee:[100.0]0.1):[70.0]0.1"), std::string::npos)
      << plotted[0].second;
}

// A user tree with negative lengths, as a distance tree gives them, with
// "Use branch lengths": baseml would take them as negative times. They are
// fitted as 0 and the report names them; the JC69 log-likelihood is then
// phangorn's on the tree with those lengths at 0
// (tests/data/likelihood/negative_lengths/pml_zeroed.R).
TEST(DnamlPlusSession, NegativeKeptLengthsAreFittedAsZeroAndNamed) {
  ScopedScriptedUi ui;
  std::vector<DnamlPlus::FitRequest> seen;
  std::vector<double> lnl;
  DnamlPlus::Services svc;
  svc.fit = [&](const DnamlPlus::FitRequest &r, const std::string &t) {
    seen.push_back(r);
    auto res = DnamlPlus::RunBaseml(r, t);
    lnl = res.dTreeLnL;
    return res;
  };
  DnamlPlus::Session s(svc);
  s.Load(Brown(), nullptr);
  ui->QueueFile(TreeFile("(Chimpanzee:0.0510151867,Human:-0.012,((Orangutan:0.09612900611,Gibbon:0.1214037255):-0.004,"
                         "Gorilla:0.05789656989):0.007651454325);\n"));
  ASSERT_EQ(s.RunModeChosen(1), 1);
  auto in = Input(s);
  in.iModelPos = 0; // JC69
  in.bUseBranchChecked = true;
  ASSERT_TRUE(s.Run(in, nullptr));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].sTrees,
            std::vector<std::string>{"(S2:0.0510151867,S1:0,((S4:0.09612900611,S5:0.1214037255):0,S3:0.05789656989):"
                                     "0.007651454325);"});
  // The report wraps the note: read it as one line.
  std::string sNote;
  for (char c : s.sReport) {
    const bool blank = c == ' ' || c == '\r' || c == '\n';
    if (!blank || (!sNote.empty() && sNote.back() != ' ')) sNote += blank ? ' ' : c;
  }
  EXPECT_NE(sNote.find("2 branch lengths of the tree were negative and were set to 0 for the likelihood, as a "),
            std::string::npos)
      << s.sReport;
  EXPECT_NE(sNote.find("the branch to Human (-0.012); the branch to Orangutan and Gibbon (-0.004)."),
            std::string::npos)
      << s.sReport;
  double pml = 0;
  {
    std::istringstream f(Fixture("negative_lengths/pml_zeroed.txt"));
    std::string model;
    f >> model >> pml;
    ASSERT_EQ(model, "JC69");
  }
  ASSERT_EQ(lnl.size(), 1u);
  EXPECT_NEAR(lnl[0], pml, 2e-3);
}
