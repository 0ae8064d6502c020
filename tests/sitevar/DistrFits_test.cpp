// The fits of substitutions over sites through the commands' own routes
// (changes along the branches of a tree, per-site counts) against R's
// MASS::fitdistr and base R (tests/data/sitevar/distr_fits.R).
#include "sitevar/DiscreteDistr.h"
#include "sitevar/InvarSites.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace {

std::map<std::string, std::vector<double>> Oracle() {
  std::ifstream f(std::string(ORVAK_TEST_DATA) + "/sitevar/distr_fits.txt");
  std::map<std::string, std::vector<double>> m;
  std::string line;
  while (std::getline(f, line)) {
    std::istringstream in(line);
    std::string key;
    in >> key;
    for (double v; in >> v;) m[key].push_back(v);
  }
  return m;
}

// A star tree: leaves 1..12 around node 13 (the last sequence); site s
// changes on the first counts[s] branches.
void Star(const std::vector<double> &counts, std::vector<std::string> &seq, std::vector<std::string> &pairs) {
  const std::size_t L = counts.size();
  seq.assign(13, std::string(L, 'A'));
  for (std::size_t s = 0; s < L; ++s)
    for (int b = 0; b < static_cast<int>(counts[s]); ++b) seq[static_cast<std::size_t>(b)][s] = 'G';
  pairs.clear();
  for (int k = 1; k <= 12; ++k) pairs.push_back("13.." + std::to_string(k));
}

// Expected frequencies of classes 0..3 and the line that starts with key.
void ReadReport(const std::string &r, std::vector<double> &expect, std::string &sLine, const std::string &key) {
  std::istringstream in(r);
  std::string line;
  expect.clear();
  while (std::getline(in, line)) {
    std::istringstream f(line);
    std::string lab;
    double obs = 0, e = 0;
    if (f >> lab >> obs >> e && lab.size() == 1 && lab[0] >= '0' && lab[0] <= '3') expect.push_back(e);
    if (line.rfind(key, 0) == 0) sLine = line;
  }
}

double After(const std::string &line, const std::string &key) {
  return std::stod(line.substr(line.find(key) + key.size()));
}

} // namespace

TEST(DistrFitsAgainstR, PoissonBinomialAndNegativeBinomial) {
  auto o = Oracle();
  ASSERT_EQ(o["counts"].size(), 400u);
  std::vector<std::string> seq, pairs;
  Star(o["counts"], seq, pairs);
  DiscreteDistr::Options opt;
  std::vector<double> e;
  std::string line;

  opt.iDistr = DiscreteDistr::kPoisson;
  ReadReport(DiscreteDistr::RunDistr(seq, 13, 400, pairs, false, opt, "", ""), e, line, "Lambda = ");
  ASSERT_EQ(e.size(), 4u);
  for (int x = 0; x < 4; ++x) EXPECT_NEAR(e[x], o["poisson_expected"][x], 0.01) << x;
  EXPECT_NEAR(After(line, "Lambda = "), o["poisson_lambda"][0], 0.005);

  opt.iDistr = DiscreteDistr::kNegBinomial;
  ReadReport(DiscreteDistr::RunDistr(seq, 13, 400, pairs, false, opt, "", ""), e, line, "k = ");
  ASSERT_EQ(e.size(), 4u);
  // k is the likelihood's maximum with the mean held at the sample mean;
  // the joint maximum of fitdistr lies close by.
  EXPECT_NEAR(After(line, "k = "), o["negbin_size_at_mean"][0], 1e-4);
  EXPECT_NEAR(After(line, "k = "), o["negbin_size"][0], 1e-3);
  for (int x = 0; x < 4; ++x) EXPECT_NEAR(e[x], o["negbin_expected"][x], 0.02) << x;

  opt.iDistr = DiscreteDistr::kBinomial;
  ReadReport(DiscreteDistr::RunDistr(seq, 13, 400, pairs, false, opt, "", ""), e, line, "BinomMean = ");
  ASSERT_EQ(e.size(), 4u);
  for (int x = 0; x < 4; ++x) EXPECT_NEAR(e[x], o["binom_expected"][x], 0.01) << x;
  EXPECT_NEAR(After(line, ". P =  "), o["binom_p"][0], 5e-6);
}

TEST(DistrFitsAgainstR, PoissonPlusInvariantSites) {
  auto o = Oracle();
  const auto &tab = o["pinv_counts"];
  ASSERT_EQ(tab.size(), 4u);
  std::vector<std::int32_t> perSite;
  for (int x = 0; x < 4; ++x) perSite.insert(perSite.end(), static_cast<std::size_t>(tab[x]), x);
  double pinv = -1;
  std::string s;
  ASSERT_TRUE(InvarSites::GetPinv2(0.00001, pinv, 0, perSite, static_cast<std::int32_t>(perSite.size()), s)) << s;
  EXPECT_NEAR(pinv, o["pinv"][0], 1e-5);
}
