// The proportion of invariant sites: both estimates, the per-site counts
// from baseml's changes, and the command's two routes.
#include "sitevar/InvarSites.h"
#include "sitevar/DiscreteDistr.h"
#include "sitevar/GammaFit.h"

#include "TestSupport.h"
#include "likelihood/GammaShape.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cmath>
#include <fstream>
#include <sstream>

using namespace InvarSites;

namespace {

// Ten sequences on a star-like branch list "11..k": many sites never
// change, the others change on one to four branches.
void StarData(std::vector<std::string> &seq, std::vector<std::string> &pairs, std::vector<std::int32_t> &perSite) {
  const std::int32_t L = 200;
  std::string anc(L, 'A');
  seq.assign(10, anc);
  perSite.assign(L, 0);
  for (std::int32_t s = 0; s < L; ++s) {
    const int k = (s * 7) % 13 < 6 ? 0 : (s * 5) % 4 + 1; // changes at this site
    for (int b = 0; b < k; ++b) seq[static_cast<std::size_t>((s + 3 * b) % 10)][static_cast<std::size_t>(s)] = 'G';
    perSite[static_cast<std::size_t>(s)] = k;
  }
  seq.push_back(anc);
  pairs.clear();
  for (int k = 1; k <= 10; ++k) pairs.push_back("11.." + std::to_string(k));
}

} // namespace

TEST(InvarSitesTest, BothEstimatesAgreeOnTheSameCounts) {
  std::vector<std::string> seq, pairs;
  std::vector<std::int32_t> perSite;
  StarData(seq, pairs, perSite);
  double p1 = -1, p2 = -2;
  std::string s1, s2;
  const bool ok1 = GetPinv(seq, 11, 200, pairs, 0.00001, p1, 0, s1);
  const bool ok2 = GetPinv2(0.00001, p2, 0, perSite, 200, s2);
  EXPECT_EQ(ok1, ok2);
  EXPECT_EQ(s1, s2);
  EXPECT_DOUBLE_EQ(p1, p2);
  EXPECT_NE(s1.find("Estimating the proportion of invariant sites by iteration."), std::string::npos);
  EXPECT_TRUE(ok1);
  EXPECT_GT(p1, 0.0);
  EXPECT_LT(p1, 1.0);
}

TEST(InvarSitesTest, SiteCountsFromTransitionsAndTransversions) {
  const auto v = SiteDiffFromChanges({0, 1, 0, 4}, {0, 0, 1, 0}, 7);
  EXPECT_EQ(v[0], 0);
  // 7 x K80(1/7, 0) + 0.01 = 7 x 0.5 ln(7/5) + 0.01 = 1.188 -> 1.
  EXPECT_EQ(v[1], static_cast<std::int32_t>(std::nearbyint(7 * 0.5 * std::log(7.0 / 5.0) + 0.01)));
  EXPECT_EQ(v[1], 1);
  // 7 x K80(0, 1/7) = 7 x (0.5 ln(7/6) + 0.25 ln(7/5)) + 0.01 = 1.139 -> 1.
  EXPECT_EQ(v[2], 1);
  // Transitions on more than half the branches: the fallback estimate.
  EXPECT_GE(v[3], 4);
}

// The tree road on the primates (examples/SampleMtPrimates.fas) with
// baseml's reconstruction on their tree (invar_primates/rst, made by
// make_rst.sh): every site's count of substitutions (15 branches times the
// K80 distance of its transitions and transversions per branch) and the
// report's figures (the least phi among the iterations and P(invariant))
// against an independent reading of the same rst, from its reconstructed
// sequences and branch list, and SciPy's minimum of phi
// (invar_primates/expected.txt, made by make_expected.py). Transitions and
// transversions swapped on their way to K80 move P(invariant) from 0.34478
// to 0.34581.
TEST(InvarSitesTest, TreeRoadFiguresOnThePrimatesMatchAnIndependentReading) {
  const std::string dir = std::string(ORVAK_TEST_DATA) + "/sitevar/invar_primates/";
  std::ifstream fr(dir + "rst");
  const std::string sRst((std::istreambuf_iterator<char>(fr)), std::istreambuf_iterator<char>());
  std::vector<std::int32_t> wantCounts;
  double wantPinv = -1, wantPhi = -1;
  std::ifstream fe(dir + "expected.txt");
  for (std::string line; std::getline(fe, line);) {
    std::istringstream is(line);
    std::string w;
    is >> w;
    if (w == "counts")
      for (std::int32_t c; is >> c;) wantCounts.push_back(c);
    else if (w == "poisson") {
      double x = 0;
      is >> x >> wantPinv >> wantPhi;
    }
  }
  ASSERT_EQ(wantCounts.size(), 888u);
  std::vector<std::int32_t> Ts, Tv;
  std::string sErr;
  ASSERT_TRUE(mMLComposite::ReadRstSiteChanges(sRst, Ts, Tv, sErr)) << sErr;
  EXPECT_EQ(SiteDiffFromChanges(Ts, Tv, 15), wantCounts);

  std::ifstream fs(std::string(ORVAK_TEST_DATA) + "/../../examples/SampleMtPrimates.fas");
  SeqData d;
  for (std::string line; std::getline(fs, line);) {
    if (line.empty()) continue;
    if (line[0] == '>') {
      d.sSeqName.push_back(line.substr(1));
      d.sSeq.emplace_back();
    } else {
      d.sSeq.back() += line;
    }
  }
  d.lNumSeq = static_cast<std::int32_t>(d.sSeq.size());
  d.lSeqLen = static_cast<std::int32_t>(d.sSeq[0].size());
  d.bAligned = true;
  d.sSeqType = "NonProtein";
  ASSERT_EQ(d.lNumSeq, 9);
  Ui::ScopedScriptedUi ui;
  RecordingShell shell;
  AnaInvariantCommand(
      d, shell, "/x/SampleMtPrimates.fas",
      [](bool, Param &p) {
        p.DistrType = 0;
        p.sTree = "((((((human,chimpanzee),gorilla),orang-utan),gibbon),ce_macaque),s_monkey,(tarsier,lemur));";
        return true;
      },
      [&](const SeqData &, const std::string &, std::string &rst, std::int32_t &lNumSite, std::string &) {
        rst = sRst;
        lNumSite = 888;
        return true;
      });
  const std::string &out = shell.sDisplay;
  EXPECT_TRUE(ui->messages.empty());
  const auto at = out.find("P(invariant) = ");
  ASSERT_NE(at, std::string::npos) << out;
  EXPECT_NEAR(std::stod(out.substr(at + 15)), wantPinv, 0.5e-5 + 1e-9) << out;
  // The iteration rows: " Iter       Phi      Pinv", then one row per step.
  std::istringstream rows(out.substr(out.find(" Iter       Phi      Pinv")));
  std::string line;
  std::getline(rows, line);
  std::getline(rows, line); // the rule
  double least = 1e300;
  int nRows = 0;
  while (std::getline(rows, line) && line.rfind("---", 0) != 0) {
    std::istringstream r(line);
    int iter = 0;
    double phi = 0, pinv = 0;
    ASSERT_TRUE(r >> iter >> phi >> pinv) << line;
    EXPECT_GT(phi, wantPhi - 0.5e-5 - 1e-9) << line; // no row below the minimum
    least = std::min(least, phi);
    ++nRows;
  }
  EXPECT_GT(nRows, 3);
  EXPECT_NEAR(least, wantPhi, 0.5e-5 + 1e-9) << out;
}

TEST(InvarSitesTest, CommandRoutes) {
  Ui::ScopedScriptedUi ui;
  RecordingShell shell;
  std::vector<std::string> seq, pairs;
  std::vector<std::int32_t> perSite;
  StarData(seq, pairs, perSite);
  SeqData d;
  d.sSeq = seq;
  d.lNumSeq = 11;
  d.lSeqLen = 200;
  d.bAligned = true;
  d.sSeqType = "NonProtein";
  sSeqPair = pairs;
  lNumSeqPair = 10;
  auto param = [](bool bHasTree, Param &p) {
    EXPECT_TRUE(bHasTree);
    p.DistrType = 0;
    return true;
  };
  AnaInvariantCommand(d, shell, "/x/anc.mp", param, {});
  EXPECT_NE(shell.sDisplay.find("P(invariant) = "), std::string::npos);

  // The reconstruction route, with baseml's rst of a real run.
  std::ifstream f(std::string(ORVAK_TEST_DATA) + "/likelihood/gamma/rst");
  const std::string sRst((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  SeqData five;
  five.sSeq.assign(5, std::string(60, 'A'));
  five.sSeqName = {"a", "b", "c", "d", "e"};
  five.lNumSeq = 5;
  five.lSeqLen = 60;
  five.bAligned = true;
  five.sSeqType = "NonProtein";
  shell.sDisplay.clear();
  AnaInvariantCommand(
      five, shell, "/x/seqs.fas",
      [](bool bHasTree, Param &p) {
        EXPECT_FALSE(bHasTree);
        p.sTree = "((a,b),c,(d,e));";
        return true;
      },
      [&](const SeqData &, const std::string &sTree, std::string &rst, std::int32_t &lNumSite, std::string &) {
        EXPECT_EQ(sTree, "((a,b),c,(d,e));");
        rst = sRst;
        lNumSite = 60;
        return true;
      });
  EXPECT_EQ(shell.sDisplay.rfind("\r\nEstimation based on tree:\r\n((a,b),c,(d,e));\r\n\r\n", 0), 0u);
  // A failed run says why; amino acids and a closed dialog are refused.
  AnaInvariantCommand(five, shell, "/x/seqs.fas",
                      [](bool, Param &) { return true; },
                      [](const SeqData &, const std::string &, std::string &, std::int32_t &, std::string &sErr) {
                        sErr = "The ancestral reconstruction by baseml failed: exit code 1";
                        return false;
                      });
  EXPECT_EQ(ui->messages.back().sPrompt, "The ancestral reconstruction by baseml failed: exit code 1");
  // The dialog closed without Go!: nothing runs, no message, the report
  // stays.
  const std::size_t nMsg = ui->messages.size();
  shell.sDisplay = "report";
  AnaInvariantCommand(five, shell, "/x/seqs.fas", [](bool, Param &) { return false; },
                      [](const SeqData &, const std::string &, std::string &, std::int32_t &, std::string &) {
                        ADD_FAILURE() << "reconstruction after a closed dialog";
                        return false;
                      });
  EXPECT_EQ(shell.sDisplay, "report");
  EXPECT_EQ(ui->messages.size(), nMsg);
  five.sSeqType = "AA";
  AnaInvariantCommand(five, shell, "/x/seqs.fas", [](bool, Param &) { return true; }, {});
  EXPECT_EQ(ui->messages.back().sPrompt, "This function works only for nucleotide sequences at present, but I will extend the function for AA when I have time.");
}

// Unaligned sequences (six of 50, 73, 120, 200, 31 and 97 bases) have no
// sites to count substitutions at: every command of the submenu
// "Substitution rate over site" refuses them in words before its dialog
// (the estimate of invariant sites went on to the dialog and its tree, and
// ended in the error box "Subscript out of range"), and the report stays.
TEST(InvarSitesTest, SubmenuRefusesUnalignedSequencesFirst) {
  SeqData d;
  for (const int len : {50, 73, 120, 200, 31, 97}) {
    std::string s;
    for (int i = 0; i < len; ++i) s.push_back("ACGU"[(i * 7 + len) % 4]);
    d.sSeq.push_back(s);
    d.sSeqName.push_back("s" + std::to_string(len));
  }
  d.lNumSeq = 6;
  d.lSeqLen = 200;
  d.bAligned = false;
  d.sSeqType = "NonProtein";
  const struct {
    const char *sWhat;
    std::function<void(ShellPort &)> run;
  } commands[] = {
      {"invariant sites",
       [&](ShellPort &shell) {
         AnaInvariantCommand(
             d, shell, "/x/seqs.fas",
             [](bool, Param &) {
               ADD_FAILURE() << "dialog";
               return true;
             },
             [](const SeqData &, const std::string &, std::string &, std::int32_t &, std::string &) {
               ADD_FAILURE() << "reconstruction";
               return false;
             });
       }},
      {"discrete distribution",
       [&](ShellPort &shell) {
         DiscreteDistr::AnaTestDistrCommand(d, shell, "/x/seqs.fas", {}, [](bool, std::int32_t, DiscreteDistr::Options &) {
           ADD_FAILURE() << "dialog";
           return false;
         });
       }},
      {"gamma", [&](ShellPort &shell) {
         GammaFit::AnaAlphaCommand(d, shell, "/x/seqs.fas", [](GammaFit::Options &) {
           ADD_FAILURE() << "dialog";
           return false;
         });
       }}};
  for (const auto &c : commands) {
    SCOPED_TRACE(c.sWhat);
    Ui::ScopedScriptedUi ui;
    RecordingShell shell;
    shell.sDisplay = "report";
    c.run(shell);
    EXPECT_EQ(shell.sDisplay, "report");
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_NE(ui->messages[0].sPrompt.find("not aligned"), std::string::npos) << ui->messages[0].sPrompt;
  }
}
