// The gamma fit to substitution counts: the report of a single run and of
// resampled runs with a stand-in for baseml that leaves a real PAML 4.9j
// rst behind (tests/data/likelihood/gamma), failures, the menu command,
// and the whole run with the real baseml beside baseml's own estimate of
// alpha on the same data and tree (tests/data/sitevar/gammafit).
#include "sitevar/GammaFit.h"

#include "SiteVarFixtures.h"
#include "platform/GraphPort.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "sitevar/mGamma.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace GammaFit;

namespace {

std::string ReadData(const std::string &rel) {
  std::ifstream in(std::string(ORVAK_TEST_DATA) + "/" + rel, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The five sequences of the rst fixture, T as U.
std::vector<std::string> FiveSeqs() {
  std::istringstream in(ReadData("likelihood/gamma/seq.txt"));
  int n = 0, L = 0;
  in >> n >> L;
  std::vector<std::string> s;
  for (int i = 0; i < n; ++i) {
    std::string name, seq;
    in >> name >> seq;
    for (char &c : seq)
      if (c == 'T') c = 'U';
    s.push_back(seq);
  }
  return s;
}

mMLComposite::RunnerFn FakeBaseml(int iExit, int *pCalls = nullptr) {
  return [iExit, pCalls](const ProcessRunner::Request &pr) {
    if (pCalls) ++*pCalls;
    if (iExit == 0) {
      std::ofstream(pr.sWorkDir + "/rst") << ReadData("likelihood/gamma/rst");
      std::ofstream(pr.sWorkDir + "/out.txt") << "lnL\n";
    }
    ProcessRunner::Result r;
    r.outcome = ProcessRunner::Outcome::Exited;
    r.iExitCode = iExit;
    return r;
  };
}

const std::vector<std::string> kNames = {"Human", "Chimp", "Gorilla", "Orang", "Gibbon"};

} // namespace

TEST(GammaFitRun, SingleRunReport) {
  const auto seqs = FiveSeqs();
  ASSERT_EQ(seqs.size(), 5u);
  const auto L = static_cast<std::int32_t>(seqs[0].size());
  std::mt19937_64 rng(1);
  Result res;
  std::string sErr;
  ASSERT_TRUE(ComputeAlpha(seqs, kNames, 5, L, "/x/brown.fas", Options{}, rng, res, sErr, nullptr, FakeBaseml(0)))
      << sErr;
  const std::string &s = res.sOut;
  EXPECT_EQ(s.rfind("Estimating the alpha parameter for the gamma distribution, based on file:/x/brown.fas\r\n\r\n"
                    "Frequency distribution of sites with estimated number of substitutions (k).\r\n"
                    "Simultaneous estimation with F84 model, with estimated transition/transversion ratio of ",
                    0),
            0u)
      << s.substr(0, 400);
  EXPECT_NE(s.find("The tree used for estimation is: ("), std::string::npos);
  for (const auto &n : kNames) EXPECT_NE(s.find(n + ":"), std::string::npos) << n;
  EXPECT_NE(s.find("There are 7 branches, i.e., 7 pairwise comparisons between two nodes on each side of a branch."),
            std::string::npos);
  EXPECT_NE(s.find(std::string(48, '=') + "\r\nSP        Ns      Nv         N             k\r\n"), std::string::npos);
  // The rows: pattern numbers from 1, k ascending, the invariant first
  // with k = 0, their N adding up to the sites.
  std::istringstream in(s.substr(s.find("N             k\r\n") + 17));
  std::string line;
  std::int32_t sumN = 0, rows = 0;
  double lastK = -1;
  while (std::getline(in, line) && line.rfind("====", 0) != 0) {
    std::istringstream f(line);
    int sp = 0, ns = 0, nv = 0, N = 0;
    double k = 0;
    f >> sp >> ns >> nv >> N >> k;
    EXPECT_EQ(sp, ++rows);
    if (rows == 1) EXPECT_EQ(ns + nv, 0);
    if (rows == 1) EXPECT_EQ(k, 0.0);
    EXPECT_GE(k, lastK);
    lastK = k;
    sumN += N;
    EXPECT_EQ(line.size(), 45u); // 4 + 8 + 8 + 10 + 14 and CR
  }
  EXPECT_EQ(sumN, L);
  EXPECT_EQ(static_cast<std::size_t>(rows), res.k.size());
  std::getline(in, line);
  EXPECT_EQ(line.rfind("The estimated alpha = ", 0), 0u);
  EXPECT_GT(res.dAlpha, 0);
  EXPECT_NE(line.find(StrUtil::FormatNumWidth(res.dAlpha, 9, 5)), std::string::npos);

  // The ratio in the head is the estimator's on the rst's counts and the
  // base frequencies of the kept sites (A, G, C, U in the estimator's
  // order).
  std::vector<std::int32_t> Ns, Nv;
  ASSERT_TRUE(mMLComposite::ReadRstSiteChanges(ReadData("likelihood/gamma/rst"), Ns, Nv, sErr));
  double f[4] = {0, 0, 0, 0};
  for (const auto &q : seqs)
    for (char c : q) ++f[c == 'A' ? 0 : c == 'G' ? 1 : c == 'C' ? 2 : 3];
  for (double &x : f) x /= 5.0 * L;
  mGamma::PatternTable t;
  ASSERT_TRUE(mGamma::EstimateSubstPerSite(Ns, Nv, 7, f[0], f[1], f[2], f[3], 100, 100, t, sErr)) << sErr;
  EXPECT_NE(s.find("transition/transversion ratio of " + StrUtil::FormatDecimals(t.dTTR, 5) + ".\r\nThe tree"),
            std::string::npos)
      << t.dTTR;
}

// Cancel between resampled sets ends the run as the user's cancel
// (errCancel, which the command's trap takes without a word), not as a
// failure told in a message.
TEST(GammaFitRun, CancelBetweenSetsEndsTheRunQuietly) {
  class CancelAfterFirstSet : public NullProgress {
  public:
    bool Cancelled() override { return ++n > 1; }
    int n = 0;
  };
  const auto seqs = FiveSeqs();
  const auto L = static_cast<std::int32_t>(seqs[0].size());
  std::mt19937_64 rng(5);
  Result res;
  std::string sErr;
  Options o;
  o.bResample = true;
  o.lNumSet = 5;
  int calls = 0;
  CancelAfterFirstSet p;
  try {
    ComputeAlpha(seqs, kNames, 5, L, "/x/b.fas", o, rng, res, sErr, &p, FakeBaseml(0, &calls));
    ADD_FAILURE() << "the run went on: " << sErr;
  } catch (const OrvakError &e) {
    EXPECT_EQ(e.Number, ErrHandler::errCancel);
  }
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(sErr, "");
}

TEST(GammaFitRun, ResampledRunsAndFailures) {
  const auto seqs = FiveSeqs();
  const auto L = static_cast<std::int32_t>(seqs[0].size());
  std::mt19937_64 rng(5);
  Result res;
  std::string sErr;
  Options o;
  o.bResample = true;
  o.lNumSet = 3;
  int calls = 0;
  ASSERT_TRUE(ComputeAlpha(seqs, kNames, 5, L, "/x/b.fas", o, rng, res, sErr, nullptr, FakeBaseml(0, &calls))) << sErr;
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(res.lNumSetDone, 3);
  EXPECT_NE(res.sOut.find("(Branch lengths were re-evaluated for each bootstrapped sample)\r\n"), std::string::npos);
  const std::size_t p = res.sOut.find(std::string(17, '=') + "\r\nSample     Alpha\r\n");
  ASSERT_NE(p, std::string::npos);
  std::istringstream in(res.sOut.substr(p + 37));
  std::string line;
  for (int i = 1; i <= 3; ++i) {
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line.size(), 17u) << line; // 6 + 10 and CR
    EXPECT_EQ(std::stoi(line.substr(0, 6)), i);
  }
  std::getline(in, line);
  EXPECT_EQ(line, std::string(15, '=') + "\r");
  EXPECT_EQ(res.sOut.find("The estimated alpha"), std::string::npos);

  // Jackknifed sets are half as long as the rst the stand-in leaves, so
  // every one is skipped and the run says so.
  o.bBootstrap = false;
  EXPECT_FALSE(ComputeAlpha(seqs, kNames, 5, L, "/x/b.fas", o, rng, res, sErr, nullptr, FakeBaseml(0)));
  EXPECT_NE(sErr.find("every resampled data set"), std::string::npos) << sErr;
  // A failed single run is a failure with baseml's reason, not an empty
  // report.
  EXPECT_FALSE(ComputeAlpha(seqs, kNames, 5, L, "/x/b.fas", Options{}, rng, res, sErr, nullptr, FakeBaseml(1)));
  EXPECT_NE(sErr.find("baseml"), std::string::npos) << sErr;
  EXPECT_TRUE(res.sOut.empty());
  // Sites with gaps or ambiguity codes are left out before anything else.
  auto gapped = seqs;
  gapped[0] += "-N";
  for (std::size_t i = 1; i < gapped.size(); ++i) gapped[i] += "AC";
  ASSERT_TRUE(ComputeAlpha(gapped, kNames, 5, L + 2, "/x/b.fas", Options{}, rng, res, sErr, nullptr, FakeBaseml(0)))
      << sErr;
  // Sequences of purines only: the reason in words.
  const std::vector<std::string> purines = {"AAGGAGAGAA", "AAGGAGAGAG", "AGGGAGAGAA", "AAGGAAAGAA", "GAGGAGAGAA"};
  EXPECT_FALSE(ComputeAlpha(purines, kNames, 5, 10, "/x/b.fas", Options{}, rng, res, sErr, nullptr, FakeBaseml(0)));
  EXPECT_EQ(sErr, "The transition/transversion ratio that the fit of alpha starts from could not be estimated: No "
                  "pyrimidine occurs at the compared sites, so the composite distances cannot be computed.");
}

TEST(GammaFitCommand, RefusalsCancelAndGraph) {
  Ui::ScopedScriptedUi ui;
  GraphPort::ScopedRecordingPort graphs;
  RecordingShell shell;
  SeqData seq;
  seq.sSeq = FiveSeqs();
  seq.sSeqName = kNames;
  seq.lNumSeq = 5;
  seq.lSeqLen = static_cast<std::int32_t>(seq.sSeq[0].size());
  seq.sSeqType = "NonProtein";
  seq.bAligned = false;
  const auto yes = [](Options &) { return true; };
  AnaAlphaCommand(seq, shell, "/x/b.fas", yes, FakeBaseml(0));
  EXPECT_EQ(ui->messages.back().sPrompt, "Sequences are not aligned. Please align sequences first.");
  seq.bAligned = true;
  seq.sSeqType = "AA";
  AnaAlphaCommand(seq, shell, "/x/b.fas", yes, FakeBaseml(0));
  EXPECT_EQ(ui->messages.back().sPrompt.rfind("Only nucleotide sequences are accepted for estimating alpha.", 0), 0u);
  seq.sSeqType = "NonProtein";
  shell.sDisplay = "old";
  // Closed without a run: the display panel keeps its report.
  AnaAlphaCommand(seq, shell, "/x/b.fas", [](Options &) { return false; }, FakeBaseml(0));
  EXPECT_EQ(shell.sDisplay, "old");
  // The ticked graph box: the pattern frequencies against k, without a
  // question that the box has answered.
  std::size_t nMsg = ui->messages.size();
  AnaAlphaCommand(seq, shell, "/x/b.fas", yes, FakeBaseml(0));
  EXPECT_EQ(shell.sDisplay.rfind("Estimating the alpha parameter", 0), 0u);
  EXPECT_EQ(ui->messages.size(), nMsg);
  ASSERT_EQ(graphs->calls.size(), 1u);
  EXPECT_EQ(graphs->calls[0].XName, "k");
  EXPECT_EQ(graphs->calls[0].ZName, "Frequency");
  EXPECT_EQ(graphs->calls[0].GraphType, 3);
  // Unticked graph box: no graph.
  AnaAlphaCommand(seq, shell, "/x/b.fas", [](Options &o) { o.bGraph = false; return true; }, FakeBaseml(0));
  EXPECT_EQ(ui->messages.size(), nMsg);
  EXPECT_EQ(graphs->calls.size(), 1u);
  // A failed baseml run: its reason, the panel untouched.
  shell.sDisplay = "kept";
  AnaAlphaCommand(seq, shell, "/x/b.fas", yes, FakeBaseml(1));
  EXPECT_EQ(shell.sDisplay, "kept");
  EXPECT_NE(ui->messages.back().sPrompt.find("baseml"), std::string::npos);
}

TEST(GammaFitRun, RealBasemlBesideItsOwnAlpha) {
  // gfit10.fas: ten sequences simulated with gamma rates of shape 0.5
  // (simulate.R). baseml itself, fitting an 8-category gamma on the
  // neighbour-joining tree that the run builds, finds 0.46496
  // (baseml_alpha.sh). Counting changes on one reconstruction misses some
  // at the fastest sites, so the count-based shape comes out somewhat
  // higher, but of the same size.
  if (!std::filesystem::exists("/usr/lib/paml/bin/baseml")) GTEST_SKIP() << "PAML's baseml is not installed";
  std::vector<std::string> s, n;
  SiteVarFixtures::ReadFasta("gammafit/gfit10.fas", s, n);
  ASSERT_EQ(s.size(), 10u);
  std::mt19937_64 rng(1);
  Result res;
  std::string sErr;
  ASSERT_TRUE(ComputeAlpha(s, n, 10, static_cast<std::int32_t>(s[0].size()), "gfit10.fas", Options{}, rng, res, sErr,
                           nullptr))
      << sErr;
  std::string sTree = ReadData("sitevar/gammafit/nj_tree.nwk");
  sTree = sTree.substr(0, sTree.find(';') + 1);
  EXPECT_NE(res.sOut.find("The tree used for estimation is: " + sTree + "\r\n"), std::string::npos);
  const std::string sBaseml = ReadData("sitevar/gammafit/baseml_alpha.txt");
  const double dBaseml = std::stod(sBaseml.substr(sBaseml.find("K=8) =") + 6));
  EXPECT_NEAR(dBaseml, 0.46496, 1e-9);
  EXPECT_GT(res.dAlpha, dBaseml);
  EXPECT_LT(res.dAlpha, 1.5 * dBaseml);
}

namespace {

// A case of gamma_ratio.txt: its name, the ratio R and the ratio with the
// purine and pyrimidine totals swapped in R's formula.
struct RatioCase {
  std::string sName;
  std::int32_t n = 0;
  double pi[4] = {0, 0, 0, 0}; // A C G U
  double R = 0, Rswapped = 0;
  std::vector<std::int32_t> Ns, Nv;
};

std::vector<RatioCase> RatioCases() {
  std::vector<RatioCase> v;
  std::istringstream in(ReadData("sitevar/gamma_ratio.txt"));
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#' || line.find(" closed ") != std::string::npos) continue;
    std::istringstream f(line);
    RatioCase c;
    std::string tok;
    f >> c.sName;
    while (f >> tok) {
      if (tok.rfind("n=", 0) == 0) c.n = std::stoi(tok.substr(2));
      if (tok.rfind("R=", 0) == 0) c.R = std::stod(tok.substr(2));
      if (tok.rfind("swapped=", 0) == 0) c.Rswapped = std::stod(tok.substr(8));
      if (tok.rfind("pi(ACGU)=", 0) == 0) {
        std::istringstream p(tok.substr(9));
        for (double &x : c.pi) {
          p >> x;
          p.ignore(1);
        }
      }
      if (tok == "patterns")
        for (std::string pat; f >> pat;) {
          const auto a = pat.find(':'), b = pat.rfind(':');
          for (int k = std::stoi(pat.substr(b + 1)); k > 0; --k) {
            c.Ns.push_back(std::stoi(pat.substr(0, a)));
            c.Nv.push_back(std::stoi(pat.substr(a + 1, b - a - 1)));
          }
        }
    }
    v.push_back(c);
  }
  return v;
}

// The ratio a report line prints after "transition/transversion ratio of ".
double PrintedRatio(const std::string &s, std::size_t from = 0) {
  const std::string key = "transition/transversion ratio of ";
  const std::size_t p = s.find(key, from);
  if (p == std::string::npos) return -1;
  return std::stod(s.substr(p + key.size()));
}

} // namespace

// The ratio the report prints is F84's expected transition/transversion
// ratio at the K of the joint fit, worked independently with scipy
// (tests/data/sitevar/make_gamma_ratio.py; one case also in closed form)
// on data whose purine and pyrimidine totals differ, so that a formula
// with the two totals exchanged prints another number ("swapped"). The
// site-pattern table of hand-made counts prints it in its "k - ..." line;
// the single run on the brown data (the real baseml reconstruction of the
// fixture rst) prints it in its head.
TEST(GammaFitRun, PrintedRatioIsTheJointF84FitWithUnequalPurineAndPyrimidineTotals) {
  const auto cases = RatioCases();
  ASSERT_EQ(cases.size(), 3u);
  for (const RatioCase &c : cases) {
    SCOPED_TRACE(c.sName);
    ASSERT_NE(c.pi[0] + c.pi[2], c.pi[1] + c.pi[3]);
    ASSERT_GT(std::fabs(c.R - c.Rswapped), 0.1);
    double printed = -1;
    if (c.sName == "brown") {
      const auto seqs = FiveSeqs();
      const auto L = static_cast<std::int32_t>(seqs[0].size());
      std::mt19937_64 rng(1);
      Result res;
      std::string sErr;
      ASSERT_TRUE(ComputeAlpha(seqs, kNames, 5, L, "b.fas", Options{}, rng, res, sErr, nullptr, FakeBaseml(0)))
          << sErr;
      printed = PrintedRatio(res.sOut);
      // The table's line says the same.
      EXPECT_EQ(PrintedRatio(res.sOut, res.sOut.find("\r\nk - ")), printed);
    } else {
      std::string sTable, sErr;
      double dTTR = 0;
      Result res;
      ASSERT_TRUE(PatternReport(c.Ns, c.Nv, c.n, c.pi, sTable, dTTR, res, sErr)) << sErr;
      printed = PrintedRatio(sTable);
    }
    EXPECT_NEAR(printed, c.R, 1e-5) << "swapped totals give " << c.Rswapped;
  }
}
