// The F84 likelihood against fastDNAml and PHYLIP dnaml on the same trees.
#include "likelihood/F84Likelihood.h"

#include "DnamlTestData.h"
#include "TestSupport.h"
#include "platform/Progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <sstream>

using namespace F84Lik;
using DnamlTestData::ReadFixture;

namespace {

std::string FirstTree(const std::string &sText) { return sText.substr(0, sText.find(';') + 1); }

} // namespace

TEST(F84Likelihood, EmpiricalFrequenciesMatchFastDNAml) {
  const auto a = DnamlTestData::Woodmouse();
  const auto f = EmpiricalFreqs(CompressPatterns(a.seqs));
  EXPECT_NEAR(f[0], 0.30654, 5e-6);
  EXPECT_NEAR(f[1], 0.26131, 5e-6);
  EXPECT_NEAR(f[2], 0.12603, 5e-6);
  EXPECT_NEAR(f[3], 0.30612, 5e-6);
}

TEST(F84Likelihood, PatternsOfTheExampleData) {
  const auto p = CompressPatterns(DnamlTestData::Test5().seqs);
  EXPECT_EQ(p.NumPatterns(), 41); // "There are 41 distinct data patterns"
  EXPECT_EQ(std::accumulate(p.weight.begin(), p.weight.end(), 0), 114);
}

TEST(F84Likelihood, FixedLengthsMatchFastDNAml) {
  const auto a = DnamlTestData::Test5();
  const std::vector<std::string> names{"S1", "S2", "S3", "S4", "S5"};
  Tree t = ParseNewick("(S1:0.1,(S2:0.1,S3:0.1):0.01,(S4:0.1,S5:0.1):0.01);", names);
  Model m;
  m.dTTR = 2.0;
  EXPECT_NEAR(LogLikelihood(t, m, CompressPatterns(a.seqs)), -386.52125, 1e-5);
}

TEST(F84Likelihood, WoodmouseWithDnamlLengthsMatchesDnaml) {
  const auto a = DnamlTestData::Woodmouse();
  const auto pat = CompressPatterns(a.seqs);
  Model m;
  m.freq = EmpiricalFreqs(pat);
  Tree t = ParseNewick(ReadFixture("woodmouse_dnaml.tre"), a.names, 0.1, true);
  // dnaml's lengths are rounded to 5 decimals in its tree file, and its
  // near-zero branches (0.00006) make the value sensitive to that rounding.
  EXPECT_NEAR(LogLikelihood(t, m, pat), -1770.40703, 2e-2);
  // With lengths of 6 decimals given to dnaml as fixed user lengths the two
  // agree closely.
  Tree u = ParseNewick(ReadFixture("woodmouse_fastdnaml_dnaml_L.tre"), a.names, 0.1, true);
  EXPECT_NEAR(LogLikelihood(u, m, pat), -1770.22394, 1e-4);
}

TEST(F84Likelihood, WoodmouseOptimisedMatchesFastDNAml) {
  const auto a = DnamlTestData::Woodmouse();
  const auto pat = CompressPatterns(a.seqs);
  Model m;
  m.freq = EmpiricalFreqs(pat);
  Tree t = ParseNewick(FirstTree(ReadFixture("woodmouse_fastdnaml.tre")), a.names);
  for (double &l : t.len)
    l = 0.05; // start far from the optimum
  // fastDNAml keeps every branch at its floor or above.
  OptOptions o;
  o.dMinLen = FastDnamlMinLen(m);
  Tree f = t;
  EXPECT_NEAR(OptimiseBranchLengths(f, m, pat, o), -1770.22249, 1e-4);
  // Without that floor, the branches whose best length is 0 (No1007S and
  // No306 hold their neighbours' ancestral bases) get 0, and the fit is
  // the likelihood of the tree as written: PHYLIP dnaml on that tree,
  // woodmouse_f84_fit.tre, lengths kept.
  const double lnL = OptimiseBranchLengths(t, m, pat);
  EXPECT_NEAR(lnL, -1770.22063, 1e-5);
  EXPECT_NEAR(LogLikelihood(ParseNewick(WriteNewick(t, a.names, 6), a.names), m, pat), lnL, 1e-6);
}

// '?' and 'N' cells (make_dnaml_missing.py) allow every base. Site by site,
// the likelihood of the tree DNAML prints for these data with the ratio 3,
// its lengths kept, is that of an F84 computation of our own
// (f84_site_lnl.py: dnaml_missing_sites.txt, -3203.256246 in all); PHYLIP
// dnaml prints -3203.25625 and the frequencies 0.31542 0.20723 0.22138
// 0.25597 for it (README). '?', 'N' and '-' give the same.
TEST(F84Likelihood, MissingCellsMatchAnIndependentComputationSiteBySite) {
  auto a = DnamlTestData::Missing();
  const auto pat = CompressPatterns(a.seqs);
  Model m;
  m.dTTR = 3;
  m.freq = EmpiricalFreqs(pat);
  const double dnamlFreq[] = {0.31542, 0.20723, 0.22138, 0.25597};
  for (int b = 0; b < 4; ++b)
    EXPECT_NEAR(m.freq[b], dnamlFreq[b], 5e-6) << b;
  const Tree t = ParseNewick(ReadFixture("dnaml_missing.tre"), a.names, 0.1, true);
  std::vector<double> pl;
  const double lnL = LogLikelihood(t, m, pat, &pl);
  std::istringstream in(ReadFixture("dnaml_missing_sites.txt"));
  std::vector<double> site;
  for (std::string w; in >> w && w != "total";)
    site.push_back(std::stod(w));
  ASSERT_EQ(static_cast<int32_t>(site.size()), pat.nSites);
  int32_t nOff = 0;
  for (int32_t j = 0; j < pat.nSites; ++j)
    nOff += std::fabs(pl[pat.sitePattern[j]] - site[j]) > 1e-8;
  EXPECT_EQ(nOff, 0);
  EXPECT_NEAR(lnL, -3203.256246, 1e-6);
  for (const char c : {'N', '-'}) {
    auto b = a;
    for (auto &s : b.seqs)
      std::replace(s.begin(), s.end(), '?', c);
    EXPECT_EQ(LogLikelihood(t, m, CompressPatterns(b.seqs)), lnL) << c;
  }
}

// Anc holds, where it has bases, the sequence of the node it hangs from:
// its best branch length is 0. The fit puts it there, so the likelihood
// returned is that of the tree as written with 6 decimals (PHYLIP dnaml:
// -3203.25625). Held at fastDNAml's floor the branch printed as 0.000000
// or 0.000001 while the value returned was that of the floor, some 1E-3
// away on 900 sites.
TEST(F84Likelihood, BranchesBestAtLengthZeroAreFittedAtZero) {
  const auto a = DnamlTestData::Missing();
  const auto pat = CompressPatterns(a.seqs);
  Model m;
  m.dTTR = 3;
  m.freq = EmpiricalFreqs(pat);
  Tree t = ParseNewick(ReadFixture("dnaml_missing.tre"), a.names, 0.1, true);
  for (double &l : t.len)
    l = 0.05;
  const double lnL = OptimiseBranchLengths(t, m, pat);
  EXPECT_NEAR(lnL, -3203.25625, 1e-5);
  const int32_t anc = static_cast<int32_t>(std::find(a.names.begin(), a.names.end(), "Anc") - a.names.begin());
  EXPECT_LT(t.len[anc], 5e-7);
  EXPECT_NEAR(LogLikelihood(ParseNewick(WriteNewick(t, a.names, 6), a.names), m, pat), lnL, 1e-6);
}

TEST(F84Likelihood, UserTreesMatchFastDNAml) {
  const auto a = DnamlTestData::Test5();
  const auto pat = CompressPatterns(a.seqs);
  Model m;
  m.freq = EmpiricalFreqs(pat);
  // fastDNAml's values in input order (its KH table ranks them).
  const double want[] = {-365.80850, -374.57884, -372.26531, -399.62271};
  for (size_t k = 0; k < 4; ++k) {
    Tree t = ParseNewick(DnamlTestData::Test5Trees()[k], a.names);
    EXPECT_NEAR(OptimiseBranchLengths(t, m, pat), want[k], 1e-4) << k;
  }
}

// Lengths of 0 to start from (a user tree written with them) put tips of
// different bases together: the fit starts them at fastDNAml's floor and
// reaches fastDNAml's values all the same.
TEST(F84Likelihood, UserTreesWithLengthsOfZeroToStartFrom) {
  const auto a = DnamlTestData::Test5();
  const auto pat = CompressPatterns(a.seqs);
  Model m;
  m.freq = EmpiricalFreqs(pat);
  const double want[] = {-365.80850, -374.57884, -372.26531, -399.62271};
  for (size_t k = 0; k < 4; ++k) {
    Tree t = ParseNewick(DnamlTestData::Test5Trees()[k], a.names, 0.0);
    EXPECT_NEAR(OptimiseBranchLengths(t, m, pat), want[k], 1e-4) << k;
  }
}

TEST(F84Likelihood, PatternLogLikelihoodsSumToTheTree) {
  const auto a = DnamlTestData::Woodmouse();
  const auto pat = CompressPatterns(a.seqs);
  Model m;
  m.freq = EmpiricalFreqs(pat);
  m.rates = DiscreteGammaRates(0.5, 4);
  m.rateWeights.assign(4, 0.25);
  Tree t = ParseNewick(ReadFixture("woodmouse_dnaml.tre"), a.names);
  std::vector<double> pl;
  const double lnL = LogLikelihood(t, m, pat, &pl);
  ASSERT_EQ(static_cast<int32_t>(pl.size()), pat.NumPatterns());
  double s = 0;
  for (int32_t p = 0; p < pat.NumPatterns(); ++p)
    s += pat.weight[p] * pl[p];
  EXPECT_NEAR(s, lnL, 1e-8);
}

TEST(F84Likelihood, GammaRatesHaveMeanOne) {
  const auto r = DiscreteGammaRates(0.5, 4);
  ASSERT_EQ(r.size(), 4u);
  EXPECT_NEAR((r[0] + r[1] + r[2] + r[3]) / 4, 1.0, 1e-9);
  // Yang's (1994) mean rates for alpha 0.5, four classes.
  EXPECT_NEAR(r[0], 0.0334, 1e-4);
  EXPECT_NEAR(r[3], 2.8944, 1e-4);
}

TEST(F84Likelihood, TreesWithWrongTipsAreRefused) {
  const std::vector<std::string> names{"a", "b", "c", "d"};
  for (const char *s : {"(a,b,c);", "(a,b,c,e);", "(a,b,(c,c));", "(a,b,c,d,e);", "(a,b,(c,d)", "a,b,c,d;"})
    EXPECT_EQ(TestSupport::ErrNum([&] { ParseNewick(s, names); }), 5) << s;
  // A two-way root becomes one branch; blanks and comments are fine.
  const Tree t = ParseNewick(" ((a:1,b:2):0.5 , [c] (c:1,d:1):0.25);", names);
  EXPECT_EQ(t.children[t.root].size(), 3u);
  EXPECT_EQ(WriteNewick(t, names, 2), "(a:1.00,b:2.00,(c:1.00,d:1.00):0.75);");
}

TEST(F84Likelihood, PhylipExampleMatchesDnamlAndFastDNAml) {
  // PHYLIP's interleaved example: names in 10 columns, blanks in the sites.
  std::istringstream in(ReadFixture("phylip_dna.data"));
  int n = 0, L = 0;
  in >> n >> L;
  std::string line;
  std::getline(in, line);
  std::vector<std::string> names(n), seqs(n);
  for (int i = 0; std::getline(in, line);) {
    if (line.find_first_not_of(' ') == std::string::npos)
      continue;
    const int k = i % n;
    std::string sites = line;
    if (i < n) {
      names[k] = line.substr(0, 10);
      names[k].erase(names[k].find_last_not_of(' ') + 1);
      sites = line.substr(10);
    }
    for (char c : sites)
      if (c != ' ')
        seqs[k] += c;
    ++i;
  }
  ASSERT_EQ(static_cast<int>(seqs[6].size()), L);
  const auto pat = CompressPatterns(seqs);
  EXPECT_EQ(pat.NumPatterns(), 138);
  Model m;
  m.freq = EmpiricalFreqs(pat);
  EXPECT_NEAR(m.freq[2], 0.03818, 5e-6);
  Tree t = ParseNewick(ReadFixture("phylip_dna_dnaml.tre"), names, 0.1, true);
  EXPECT_NEAR(LogLikelihood(t, m, pat), -1405.60835, 2e-4); // dnaml, its lengths kept
  EXPECT_NEAR(OptimiseBranchLengths(t, m, pat), -1405.60835, 1e-4); // fastDNAml's user-tree fit
}

namespace {

// A progress sink that keeps every value it was given.
struct StepLog : Progress {
  void SetMin(std::int64_t v) override { lMin = v; }
  void SetMax(std::int64_t v) override { lMax = v; }
  void SetValue(std::int64_t v) override { values.push_back(v); }
  std::int64_t lMin = -1, lMax = -1;
  std::vector<std::int64_t> values;
};

// A caterpillar of n tips t0 .. t(n-1), every branch of length dLen.
std::string Caterpillar(int n, double dLen, std::vector<std::string> &names) {
  names.clear();
  for (int i = 0; i < n; ++i)
    names.push_back("t" + std::to_string(i));
  const std::string L = ":" + std::to_string(dLen);
  std::string s = "(" + names[0] + L + "," + names[1] + L + ")";
  for (int i = 2; i < n - 1; ++i)
    s = "(" + s + L + "," + names[i] + L + ")";
  return "(" + s + L + "," + names[n - 1] + L + ");";
}

} // namespace

// On a tree of zero-length branches every site's likelihood is its base
// frequency, whatever the ratio: the second exact tie with the best value
// ends the ratio search at once (two steps), where Brent would otherwise
// spend its budget on a flat function; the progress shows each step and
// goes back to 0.
TEST(F84Likelihood, RatioSearchEndsAtTheSecondExactTie) {
  const std::vector<std::string> names{"a", "b", "c", "d"};
  const std::vector<std::string> seqs{"ACGTAC", "ACGTAC", "ACGTAC", "ACGTAC"};
  const SitePatterns pat = CompressPatterns(seqs);
  Model m;
  m.freq = EmpiricalFreqs(pat);
  Tree t = ParseNewick("(a:0,b:0,(c:0,d:0):0);", names, 0.1, true);
  StepLog log;
  double lnL = 0;
  const double dRatio = OptimiseTTR(t, m, pat, 0.5, 2.0, 20.0, 100, 1e-6, false, lnL, &log);
  EXPECT_EQ(log.lMin, 0);
  EXPECT_EQ(log.lMax, 100);
  EXPECT_EQ(log.values, (std::vector<std::int64_t>{1, 2, 0}));
  EXPECT_NE(dRatio, 2.0); // the tying trial ratio is the answer
  double exact = 0;
  for (char c : seqs[0])
    exact += std::log(m.freq[std::string("ACGT").find(c)]);
  EXPECT_NEAR(lnL, exact, 1e-12);
}

// 300 tips on branches so long that every tip is independent of the rest:
// a site's likelihood is the product of the tips' base frequencies, about
// 0.25^300, far below what one pass can hold without rescaling.
TEST(F84Likelihood, RescaledLikelihoodOfAHugeTreeIsExact) {
  std::vector<std::string> names;
  const std::string sTree = Caterpillar(300, 60.0, names);
  std::vector<std::string> seqs(300);
  const char bases[] = "ACGT";
  for (int i = 0; i < 300; ++i)
    for (int s = 0; s < 7; ++s)
      seqs[i] += bases[(i * (s + 1) + s * s) % 4];
  const SitePatterns pat = CompressPatterns(seqs);
  Model m;
  m.freq = {0.4, 0.3, 0.2, 0.1}; // A, C, G, T
  m.dTTR = 3.0;
  const Tree t = ParseNewick(sTree, names, 0.1, true);
  double exact = 0;
  for (const std::string &s : seqs)
    for (char c : s)
      exact += std::log(m.freq[std::string("ACGT").find(c)]);
  EXPECT_LT(exact / 7, -300 * std::log(2.0)); // each site far below 2^-256
  EXPECT_NEAR(LogLikelihood(t, m, pat), exact, 1e-8 * std::fabs(exact));
}
