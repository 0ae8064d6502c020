// The best nucleotide model run. The seven fits of the fixtures are real
// baseml runs on PAML's brown.nuc (tests/data/likelihood/
// make_baseml_fixtures.sh); the criteria and test values below were worked
// out by hand from the saved log-likelihoods (AIC = 2(k - lnL),
// AICc = AIC + 2k(k+1)/(n-k-1), BIC = -2 lnL + k ln n, n = 895; p of the
// LR tests from the closed forms erfc(sqrt(x/2)) for 1 and
// erfc(sqrt(x/2)) + sqrt(2x/pi) exp(-x/2) for 3 degrees of freedom).
#include "likelihood/BestNucModel.h"

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include <gtest/gtest.h>

#include "LikelihoodTestData.h"
#include "likelihood/ModelTreeText.h"
#include "util/ErrHandler.h"

namespace {

using LikelihoodTestData::Fixture;

BestNucModel::Fits FixtureFits(const std::string &prefix) {
  BestNucModel::Fits f;
  for (int m = 0; m < BestNucModel::kNumModel; ++m)
    f.model[m] = BestNucModel::ReadModelOutput(
        m, Fixture(prefix + std::to_string(BestNucModel::kBasemlModel[m]) + ".out"), m == 0 ? &f.sBaseFreq : nullptr);
  return f;
}

// The sequences of brown_S.phy (sequential layout, names S1..S5).
void BrownData(std::vector<std::string> &seqs, std::vector<std::string> &names) {
  LikelihoodTestData::BrownS(names, seqs);
}

std::vector<std::string> Lines(const std::string &s) {
  std::vector<std::string> v;
  size_t p = 0, q;
  while ((q = s.find("\r\n", p)) != std::string::npos) {
    v.push_back(s.substr(p, q - p));
    p = q + 2;
  }
  return v;
}

} // namespace

TEST(BestNucModelReport, CriteriaAndTestsMatchHandWorkedValues) {
  const auto f = FixtureFits("baseml_");
  const std::string rep =
      BestNucModel::BuildReport(f, 895, "(((Human,Chimp),Gorilla),Orang,Gibbon);", 0, false, false);
  const auto v = Lines(rep);
  ASSERT_GE(v.size(), 20u);
  EXPECT_EQ(v[0], "Finding the best nucleotide substitution model:");
  // The menu item as the Phylogenetics menu spells it.
  EXPECT_EQ(v[2], "The tree topology used is unrooted (To view a tree graphically, copy the tree and click "
                  "'Phylogenetics|Paste tree into tree display panel'):");
  EXPECT_EQ(v[3], "(((Human,Chimp),Gorilla),Orang,Gibbon);");
  EXPECT_EQ(v[5], "One substitution rate for all sites.");
  EXPECT_EQ(v[7], std::string(122, '='));
  EXPECT_EQ(v[8].size(), 122u);
  EXPECT_EQ(v[10], "GTR            9    -2658.2214     5334.4428     5334.6462     5377.6142   0.95025   0.08334   "
                   "0.00208   0.15003   0.07897");
  EXPECT_EQ(v[11], "TN93           6    -2665.3581     5342.7161     5342.8107     5371.4971   9.25305   9.71847");
  EXPECT_EQ(v[12], "HKY85          5    -2665.4229     5340.8457     5340.9132     5364.8298   9.38957");
  EXPECT_EQ(v[13], "F84            5    -2667.0761     5344.1522     5344.2196     5368.1363   4.34413");
  EXPECT_EQ(v[14], "F81            4    -2843.8773     5695.7546     5695.7996     5714.9419");
  EXPECT_EQ(v[15], "K80            2    -2748.4110     5500.8221     5500.8355     5510.4157   8.65103");
  EXPECT_EQ(v[16], "JC69           1    -2914.1151     5830.2302     5830.2347     5835.0271");
  EXPECT_EQ(v[19], "Nucleotide frequencies");
  // baseml's "Base frequencies:   0.25318  0.32894  0.31196  0.10592" of the
  // GTR fit (baseml_7.out), in its order T, C, A, G.
  EXPECT_EQ(v[20], "T 0.25318");
  EXPECT_EQ(v[21], "C 0.32894");
  EXPECT_EQ(v[22], "A 0.31196");
  EXPECT_EQ(v[23], "G 0.10592");
  // All 19 pairs have X2 > 0 here.
  EXPECT_EQ(v[26], "Comparison     lnL_General lnL_Special          X2    DF       p");
  ASSERT_GT(v.size(), 28u + 19u + 1u);
  EXPECT_EQ(v[47], std::string(64, '='));
  // The notes say how many sites the fits used, how gaps and ambiguous
  // bases were treated, and what NumParam leaves out.
  std::string notes;
  for (std::size_t i = 48; i < v.size(); ++i) notes += v[i]; // wrapped lines keep their blank at the end
  EXPECT_NE(notes.find("the fits used the 895 sites at which every sequence has A, C, G or T"), std::string::npos)
      << notes;
  EXPECT_NE(notes.find("Every site with a gap, an N or another ambiguous base in any sequence was left out"),
            std::string::npos)
      << notes;
  EXPECT_NE(notes.find("branch lengths of the tree (2n - 3 for n sequences)"), std::string::npos) << notes;
  auto row = [&](const std::string &head) {
    for (const auto &l : v)
      if (l.rfind(head + " ", 0) == 0) return l;
    return std::string();
  };
  EXPECT_EQ(row("GTR..TN93"), "GTR..TN93       -2658.2214  -2665.3581     14.2734     3  0.0026");
  EXPECT_EQ(row("TN93..HKY85"), "TN93..HKY85     -2665.3581  -2665.4229      0.1296     1  0.7189");
  EXPECT_EQ(row("TN93..F84"), "TN93..F84       -2665.3581  -2667.0761      3.4360     1  0.0638");
  EXPECT_EQ(row("F84..F81"), "F84..F81        -2667.0761  -2843.8773    353.6025     1  0.0000");
  for (const auto &l : v) EXPECT_EQ(l.find("Failed to converge"), std::string::npos) << l;
}

TEST(BestNucModelReport, ConvergenceFlagsAndLeftOutTests) {
  auto f = FixtureFits("baseml_gamma_");
  // JC69 fitting better than K80 flags K80 (row and warning line); F84
  // better than TN93 flags TN93 (row only).
  f.model[6].dLnL = f.model[5].dLnL + 1;
  f.model[3].dLnL = f.model[1].dLnL + 0.5;
  const auto flags = BestNucModel::ConvergenceFlags(f);
  EXPECT_TRUE(flags[5]);
  EXPECT_TRUE(flags[1]);
  EXPECT_FALSE(flags[0]);
  const auto v = Lines(BestNucModel::BuildReport(f, 895, "(A,B,C);", 0.5, false, false));
  EXPECT_EQ(v[5], "Gamma distribution for variable rates among sites, with the same estimated alpha = 0.500 for all "
                  "tested models.");
  EXPECT_EQ(v[6].rfind("!!!!Warning: Failed to reach convergence.", 0), 0u);
  EXPECT_TRUE(v[12].find("TN93") == 0 && v[12].find(" (Failed to converge)") != std::string::npos);
  EXPECT_TRUE(v[16].find("K80") == 0 && v[16].find(" (Failed to converge)") != std::string::npos);
  // K80..JC69 has X2 < 0 and TN93..F84 too: both left out.
  for (const auto &l : v) {
    EXPECT_NE(l.rfind("K80..JC69", 0), 0u);
    EXPECT_NE(l.rfind("TN93..F84", 0), 0u);
  }
  // Fewer sites than k + 1: the correction is negative and printed; n = k + 1
  // has no correction.
  const auto w = Lines(BestNucModel::BuildReport(f, 7, "(A,B,C);", 0, false, false));
  EXPECT_NEAR(BestNucModel::AICc(-10, 9, 7), 2 * (9 + 10) + 180.0 / -3, 1e-12);
  EXPECT_EQ(w[11].substr(44, 14), "     5203.1692"); // 2(9 + 2622.584576) - 180/3
  const auto x = Lines(BestNucModel::BuildReport(f, 10, "(A,B,C);", 0, false, false));
  EXPECT_EQ(x[11].substr(44, 14), "             -");
}

TEST(BestNucModelRun, FitsSevenModelsWithBaseml) {
  std::vector<std::string> seqs, coded;
  BrownData(seqs, coded);
  ASSERT_EQ(seqs.size(), 5u);
  const std::vector<std::string> names = {"Human", "Chimpanzee", "Gorilla", "Orangutan", "Gibbon"};
  std::string tree = "(((S1,S2),S3),S4,S5);";
  std::string out, err;
  ASSERT_TRUE(BestNucModel::TestNucModels(seqs, coded, names, 5, 895, 2, 0, tree, out, err)) << err;
  EXPECT_EQ(tree, "(((Human,Chimpanzee),Gorilla),Orangutan,Gibbon);");
  const auto saved = FixtureFits("baseml_");
  const auto v = Lines(out);
  for (int m = 0; m < BestNucModel::kNumModel; ++m) {
    const std::string &row = v[10 + m];
    EXPECT_NEAR(std::stod(row.substr(16, 14)), saved.model[m].dLnL, 2e-3) << row;
  }
}

TEST(BestNucModelRun, RootedTreeIsUnrootedAndSaidSo) {
  std::vector<std::string> seqs, coded;
  BrownData(seqs, coded);
  const std::vector<std::string> names = {"Human", "Chimp (P. t.)", "Gorilla", "Orangutan", "Gibbon"};
  std::string tree = "((((S1:0.1,S2:0.1):0.1,S3:0.2):0.1,S4:0.3):0.05,S5:0.35);";
  std::string out, err;
  ASSERT_TRUE(BestNucModel::TestNucModels(seqs, coded, names, 5, 895, 2, 0, tree, out, err)) << err;
  EXPECT_EQ(tree, "(((Human:0.1,'Chimp (P. t.)':0.1):0.1,Gorilla:0.2):0.1,Orangutan:0.3,Gibbon:0.4);");
  const auto v = Lines(out);
  EXPECT_EQ(v[4].rfind("The tree given was rooted; its root was removed", 0), 0u);
  // Unrooted, the fit has the same lnL as the unrooted topology's.
  EXPECT_NEAR(std::stod(v[11].substr(16, 14)), FixtureFits("baseml_").model[0].dLnL, 2e-3);
}

TEST(BestNucModelRun, RefusesAndReportsFailures) {
  std::vector<std::string> seqs, coded;
  BrownData(seqs, coded);
  const std::vector<std::string> names = {"Human", "Chimpanzee", "Gorilla", "Orangutan", "Gibbon"};
  struct Case {
    const char *tree;
    bool keep;
    const char *words;
  } cases[] = {
      {"((S1,S2),S3,S4);", false, "has 4 OTUs, but there are 5 sequences. Missing: Gibbon."},
      {"((S1,S2),S3,(S4,S9));", false, "Not a sequence name: S9. Missing: Gibbon."},
      {"((S1,S2),S1,(S4,S5));", false, "Missing: Gorilla. Named more than once: Human."},
      {"((S1:0.1,S2:0.1),S3:0.2,(S4,S5):0.1);", true, "Some branches of the tree have no length."},
  };
  for (const auto &c : cases) {
    std::string tree = c.tree, out, err;
    EXPECT_FALSE(BestNucModel::TestNucModels(seqs, coded, names, 5, 895, 2, 0, tree, out, err, c.keep)) << c.tree;
    EXPECT_NE(err.find(c.words), std::string::npos) << err;
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(tree, c.tree);
  }
  {
    std::string tree = "(((S1,S2),S3),S4,S5);", out, err;
    EXPECT_FALSE(BestNucModel::TestNucModels(seqs, coded, names, 5, 0, 2, 0, tree, out, err));
    EXPECT_EQ(err, "No site is left at which every sequence has A, C, G or T; there is nothing to fit.");
  }
  // A failing baseml run: the model is named, no report is built.
  BestNucModel::RunOptions opt;
  opt.runner = [](const ProcessRunner::Request &) {
    ProcessRunner::Result r;
    r.outcome = ProcessRunner::Outcome::Exited;
    r.iExitCode = 255;
    r.sOutput = "Error: something broke";
    return r;
  };
  std::string tree = "(((S1,S2),S3),S4,S5);", out, err;
  EXPECT_FALSE(BestNucModel::TestNucModels(seqs, coded, names, 5, 895, 2, 0, tree, out, err, false, &opt));
  EXPECT_NE(err.find("The fit of GTR failed: baseml failed (exit code 255)"), std::string::npos) << err;
  EXPECT_TRUE(out.empty());
}

TEST(BestNucModelRun, KeepBranchLengthsReachesTheFit) {
  std::vector<std::string> seqs, coded;
  BrownData(seqs, coded);
  const std::vector<std::string> names = {"Human", "Chimpanzee", "Gorilla", "Orangutan", "Gibbon"};
  BestNucModel::RunOptions opt;
  std::vector<std::string> controls;
  std::mutex mu;
  opt.runner = [&](const ProcessRunner::Request &pr) {
    std::ifstream in(pr.sWorkDir + "/" + pr.args[1]);
    std::ostringstream ss;
    ss << in.rdbuf();
    std::lock_guard<std::mutex> lock(mu);
    controls.push_back(ss.str());
    return ProcessRunner::Run(pr);
  };
  for (bool keep : {false, true}) {
    controls.clear();
    std::string tree = "(((S1:0.04,S2:0.05):0.02,S3:0.06):0.05,S4:0.1,S5:0.14);", out, err;
    ASSERT_TRUE(BestNucModel::TestNucModels(seqs, coded, names, 5, 895, 2, 0, tree, out, err, keep, &opt)) << err;
    ASSERT_EQ(controls.size(), 7u);
    for (const auto &c : controls)
      EXPECT_NE(c.find(keep ? "fix_blength = 2\n" : "fix_blength = 0\n"), std::string::npos);
    EXPECT_EQ(out.find("The branch lengths of the tree were kept") != std::string::npos, keep);
  }
}

// Kept lengths as a distance tree gives them, two of them negative: baseml
// would take them as negative times (JC69 lnL -8471.7 on this tree). They
// are fitted as 0, the report says which, and the log-likelihoods are
// those of phangorn's pml on the tree with those lengths at 0
// (tests/data/likelihood/negative_lengths/pml_zeroed.R).
TEST(BestNucModelRun, NegativeKeptLengthsAreFittedAsZeroAndNamed) {
  std::vector<std::string> seqs, coded;
  BrownData(seqs, coded);
  const std::vector<std::string> names = {"Human", "Chimpanzee", "Gorilla", "Orangutan", "Gibbon"};
  std::map<std::string, double> pml;
  {
    std::istringstream in(Fixture("negative_lengths/pml_zeroed.txt"));
    std::string model;
    double v = 0;
    while (in >> model >> v) pml[model] = v;
  }
  ASSERT_EQ(pml.size(), 4u);
  std::string sTreeText = Fixture("negative_lengths/tree_negative.tre");
  sTreeText = sTreeText.substr(0, sTreeText.find(';') + 1);
  for (bool keep : {true, false}) {
    std::string tree = sTreeText, out, err;
    ASSERT_TRUE(BestNucModel::TestNucModels(seqs, coded, names, 5, 895, 2, 0, tree, out, err, keep)) << err;
    const auto v = Lines(out);
    if (!keep) {
      // Lengths estimated: nothing to say about the given ones.
      EXPECT_EQ(out.find("negative"), std::string::npos);
      continue;
    }
    EXPECT_EQ(v[3], "(Chimpanzee:0.0510151867,Human:0,((Orangutan:0.09612900611,Gibbon:0.1214037255):0,"
                    "Gorilla:0.05789656989):0.007651454325);");
    EXPECT_EQ(v[4], "The branch lengths of the tree were kept in every fit.");
    std::string note;
    size_t i = 5;
    for (; i < v.size() && !v[i].empty(); ++i) note += v[i];
    EXPECT_EQ(note, "2 branch lengths of the tree were negative and were set to 0 for the likelihood, as a "
                    "negative length is no amount of evolution: the branch to Human (-0.012); the branch to "
                    "Orangutan and Gibbon (-0.004).  ");
    // The table's rows follow the note: GTR first, JC69 last.
    size_t row = i;
    while (row < v.size() && v[row].rfind("GTR ", 0) != 0) ++row;
    ASSERT_LT(row + 6, v.size());
    for (const auto &[model, index] : std::map<std::string, int>{{"JC69", 6}, {"K80", 5}, {"F81", 4}, {"HKY85", 2}}) {
      const std::string &r = v[row + index];
      EXPECT_EQ(r.substr(0, model.size()), model) << r;
      EXPECT_NEAR(std::stod(r.substr(16, 14)), pml[model], 2e-3) << r;
    }
  }
}
