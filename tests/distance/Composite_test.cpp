// Composite likelihood and least-squares distances, GTR distances, the ML
// K80 distance and the minimisers they rest on.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "distance/DistTwoSeq.h"
#include "distance/cLSComposite.h"
#include "distance/mGTRDist.h"
#include "distance/mGenDist.h"
#include "distance/mLSComposite3.h"
#include "distance/mMLComposite.h"
#include "distance/mMLK80Dis.h"
#include "numeric/Minimise.h"
#include "platform/Random.h"
#include "platform/ScriptedUi.h"
#include "platform/TaskPool.h"

namespace {

// The sequences of a FASTA file, T read as U.
std::vector<std::string> Fasta(const std::string &path) {
  std::ifstream in(path);
  std::vector<std::string> seqs;
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    if (line[0] == '>') seqs.emplace_back();
    else
      for (char ch : line) seqs.back() += ch == 'T' ? 'U' : ch;
  }
  return seqs;
}

std::vector<std::string> Woodmouse() { return Fasta(std::string(ORVAK_TEST_DATA) + "/distance/woodmouse.fas"); }

std::vector<std::string> Primates() {
  return Fasta(std::string(ORVAK_TEST_DATA) + "/../../examples/SampleMtPrimates.fas");
}

// Lines of a fixture file keyed by their first word(s).
std::vector<std::vector<std::string>> Fixture(const std::string &name) {
  std::ifstream in(std::string(ORVAK_TEST_DATA) + "/distance/" + name);
  std::vector<std::vector<std::string>> rows;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ls(line);
    rows.emplace_back();
    for (std::string w; ls >> w;) rows.back().push_back(w);
  }
  return rows;
}

std::vector<double> Scipy(const std::string &key) {
  for (const auto &r : Fixture("composite_scipy.txt"))
    if (r[0] == key) {
      std::vector<double> v;
      for (size_t k = 1; k < r.size(); ++k) v.push_back(std::stod(r[k]));
      return v;
    }
  return {};
}

// ape's distances of the woodmouse pairs (woodmouse_ape.txt), by model.
std::vector<double> Ape(const std::string &model) {
  for (const auto &r : Fixture("woodmouse_ape.txt"))
    if (r[0] == model && r[1] == "0") {
      std::vector<double> v;
      for (size_t k = 2; k < r.size(); ++k) v.push_back(std::stod(r[k]));
      return v;
    }
  return {};
}

// Whether the pair differs somewhere by x<->y.
bool HasChange(const std::string &a, const std::string &b, char x, char y) {
  for (size_t i = 0; i < a.size(); ++i)
    if ((a[i] == x && b[i] == y) || (a[i] == y && b[i] == x)) return true;
  return false;
}

bool HasTransversion(const std::string &a, const std::string &b) {
  auto purine = [](char c) { return c == 'A' || c == 'G'; };
  auto base = [](char c) { return c == 'A' || c == 'G' || c == 'C' || c == 'U'; };
  for (size_t i = 0; i < a.size(); ++i)
    if (base(a[i]) && base(b[i]) && purine(a[i]) != purine(b[i])) return true;
  return false;
}

const double kPiA = 0.3, kPiG = 0.2, kPiC = 0.25, kPiU = 0.25;

// ---- Minimisers against SciPy ---------------------------------------------

TEST(Minimisers, BrentMatchesScipyOnTheK80Likelihood) {
  const auto want = Scipy("brent_k80");
  ASSERT_EQ(want.size(), 2u);
  double x = 0;
  const double f = mMLK80Dis::BrentDist(1e-10, 2, 5, 4.0, 0.1, 0.05, 1.0, x, 200, 1e-10);
  EXPECT_NEAR(x, want[0], 1e-7);
  EXPECT_NEAR(f, want[1], 1e-12);
}

TEST(Minimisers, DerivativeBrentMatchesScipyOnAPairF84Likelihood) {
  const auto want = Scipy("brent_f84pair");
  mMLComposite::State st;
  st.Resize(1);
  st.SetFrequencies(kPiA, kPiG, kPiC, kPiU);
  st.dPropTs[0] = 0.08, st.dPropTv[0] = 0.04, st.dPropSame[0] = 0.88;
  double x = 0;
  bool bConv = false;
  const double f = st.DBrentPairPar(0.01, 0.04, 0.16, x, bConv, 3.0, 0, 1e-11, 100, 1e-8);
  EXPECT_TRUE(bConv);
  EXPECT_NEAR(x, want[0], 1e-8);
  EXPECT_NEAR(f, want[1], 1e-12);
  // A zero-width bracket at an end makes no progress: no convergence, 0.
  double x2 = 123;
  EXPECT_EQ(Minimise::DBrent(
                0.0, 0.0, 0.0, [](double b, bool s) { return s ? 1.0 : b; }, 1e-11, 5, 0.0, x2, bConv),
            0.0);
}

TEST(Minimisers, SimplexMatchesScipyNelderMeadOnTheTN93Objective) {
  const auto want = Scipy("nm_tn93k");
  ASSERT_EQ(want.size(), 3u);
  mMLComposite::State st;
  st.Resize(3);
  st.SetFrequencies(kPiA, kPiG, kPiC, kPiU);
  const double pairs[3][4] = {{0.05, 0.04, 0.03, 0.06}, {0.10, 0.08, 0.06, 0.12}, {0.02, 0.03, 0.01, 0.03}};
  for (int i = 0; i < 3; ++i) {
    st.dPropTsAG[i] = pairs[i][0], st.dPropTsCU[i] = pairs[i][1], st.dPropTv[i] = pairs[i][2];
    st.dPropSame[i] = 1 - pairs[i][0] - pairs[i][1] - pairs[i][2];
    st.dPairB[i] = pairs[i][3];
  }
  std::vector<std::vector<double>> P = {{2, 2.5, 2}, {3, 3, 3.5}};
  std::vector<double> xOut, y;
  const int32_t it = st.SimplexMin(2, xOut, P, y, 1.2, 0.8, 1e-32, 500);
  EXPECT_GT(it, 100);
  // The minimum is well defined (the Hessian's eigenvalues, 0.0072 and
  // 0.0099, differ little) but shallow: a value known to rounding fixes the
  // point only to a few 1e-7, as SciPy's own runs from other starts show.
  // A stop on the variance of the vertex values taken as mean square less
  // squared mean ended this search after 52 iterations, 5e-3 away.
  EXPECT_NEAR(xOut[2], want[2], 1e-11); // the fixture has 12 digits
  EXPECT_NEAR(xOut[0], want[0], 1e-6);
  EXPECT_NEAR(xOut[1], want[1], 1e-6);
}

// ---- ML K80 -----------------------------------------------------------------

TEST(MLK80, ClosedFormRangeAndSaturation) {
  double kappa = 0, tol = 1e-6, eP = -1, eQ = -1;
  // Inside the formula's range the estimate is the K80 distance 0.170181.
  EXPECT_NEAR(mMLK80Dis::CalcMLK80Dist(0.1, 0.05, 1, kappa, tol, true, eP, eQ), 0.170181, 2e-5);
  EXPECT_NEAR(eP, 0.1, 1e-4);
  EXPECT_NEAR(eQ, 0.05, 1e-4);
  // Counts give the same optimum.
  EXPECT_NEAR(mMLK80Dis::CalcMLK80Dist(10, 5, 100, kappa, tol, false, eP, eQ), 0.170181, 2e-5);
  // Nothing observed: 0 and expected proportions 0, kappa untouched.
  kappa = -3;
  EXPECT_EQ(mMLK80Dis::CalcMLK80Dist(0, 0, 1, kappa, tol, true, eP, eQ), 0.0);
  EXPECT_EQ(kappa, -3);
  EXPECT_EQ(eP, 0.0);
  // P = 0.5, Q = 0 (1 - 2P - Q = 0): a finite ML distance through K80, and
  // a capped, reported alternation at saturation.
  const double d = mGenDist::CalcK80Dist(0.5, 0, 1);
  EXPECT_TRUE(std::isfinite(d));
  EXPECT_GT(d, 0.5);
  bool bCapped = false;
  mMLK80Dis::CalcMLK80Dist(0.5, 0.3, 1, kappa, tol, false, eP, eQ, &bCapped);
  EXPECT_FALSE(bCapped);
}

// The maximum-likelihood K80 fit over d > 0 and kappa >= 0 reaches the
// maximum that SciPy finds by a bounded search on the profile
// (k80_ml_scipy.txt, made by make_k80_ml.py): at kappa = 0 where the
// transitions are too few for the model with kappa above 0 (the first four
// cases: no transition against transversions, transitions below a quarter
// of the transversions' square, more transversions than half the sites),
// at the K80 formulas elsewhere. The alternation of line searches over d
// and kappa stopped on the first small gain with kappa still falling
// towards 0 (0.25 and more), below the maximum.
TEST(MLK80, ReachesTheMaximumKappaZeroIncludedAsScipyFindsIt) {
  int nChecked = 0;
  for (const auto &r : Fixture("k80_ml_scipy.txt")) {
    ASSERT_EQ(r[0], "k80");
    const double s = std::stod(r[1]), v = std::stod(r[2]), n = std::stod(r[3]);
    const double d = std::stod(r[4]), k = std::stod(r[5]), P = std::stod(r[6]), Q = std::stod(r[7]);
    const double lnL = std::stod(r[8]);
    double kappa = -1, tol = 1e-6, eP = -1, eQ = -1;
    const double got = mMLK80Dis::CalcMLK80Dist(s, v, n, kappa, tol, true, eP, eQ);
    const std::string what = r[1] + " " + r[2] + " " + r[3];
    EXPECT_NEAR(got, d, 5e-8 * d) << what; // SciPy's search leaves d 2.4e-8 off at most
    EXPECT_NEAR(kappa, k, 1e-6 * (1 + k)) << what;
    if (k == 0) EXPECT_EQ(kappa, 0.0) << what;
    EXPECT_NEAR(eP, P, 1e-8) << what;
    EXPECT_NEAR(eQ, Q, 1e-8) << what;
    // Not below SciPy's maximum (nor above it by more than its rounding).
    EXPECT_NEAR(-mMLK80Dis::NegLnLK80(kappa, got, s, v, n), lnL, 1e-9) << what;
    ++nChecked;
  }
  EXPECT_EQ(nChecked, 7);
}

// ---- Composite distances of two sequences equal the pair's F84 / TN93 ------

TEST(Composite, TwoSequencesGiveThePairsF84AndTN93LikeApe) {
  const auto seqs = Woodmouse();
  const auto f84 = Ape("F84"), tn93 = Ape("TN93");
  ASSERT_EQ(f84.size(), 105u);
  const int L = static_cast<int>(seqs[0].size());
  int nChecked = 0, k = 0;
  for (int i = 1; i < 15; ++i)
    for (int j = 0; j < i; ++j, ++k) {
      if (!HasTransversion(seqs[i], seqs[j])) continue;
      const std::vector<std::string> two = {seqs[i], seqs[j]};
      for (uint8_t model : {0, 1}) {
        // Without A<->G (or C<->U) changes the pair's exact TN93 fit needs a
        // negative k1 (k2); the composite keeps them at 0 or above.
        if (model == 1 && !(HasChange(seqs[i], seqs[j], 'A', 'G') && HasChange(seqs[i], seqs[j], 'C', 'U')))
          continue;
        const double want = model == 0 ? f84[k] : tn93[k];
        std::vector<double> d;
        std::string sOut;
        int32_t lNo = 0;
        ASSERT_TRUE(mMLComposite::GetMLCompositeDist(two, 2, L, model, d, true, sOut, nullptr, 100, 100, nullptr,
                                                     lNo, true));
        // One pair fits its own proportions exactly: the pairwise distance
        // to rounding.
        EXPECT_NEAR(d[0], want, 1e-9 * want) << "ML model " << int(model) << " pair " << k;
        ASSERT_TRUE(mLSComposite3::GetLSCompositeDist(two, 2, L, model, d, true, sOut, nullptr, 100, 100, 1e-10,
                                                      1e-8, nullptr, true));
        EXPECT_NEAR(d[0], want, 1e-9 * want) << "LS model " << int(model) << " pair " << k;
      }
      ++nChecked;
    }
  EXPECT_GE(nChecked, 75);
}


// All-pairs fits against SciPy's (composite_scipy.txt, "fit" lines): the
// shared parameters, the criterion and every distance, for close
// (woodmouse) and divergent (primates) pairs; on one thread and on four,
// with the same digits.
TEST(Composite, AllPairsFitsMatchScipyOnAnyNumberOfThreads) {
  const auto wood = Woodmouse();
  const std::map<std::string, std::vector<std::string>> sets = {
      {"woodmouse6", std::vector<std::string>(wood.begin(), wood.begin() + 6)}, {"primates", Primates()}};
  int nChecked = 0;
  for (const auto &r : Fixture("composite_scipy.txt")) {
    if (r[0] != "fit") continue;
    const bool bML = r[1] == "ML";
    const uint8_t model = r[2] == "F84" ? 0 : 1;
    const auto &seqs = sets.at(r[3]);
    const int32_t n = static_cast<int32_t>(seqs.size()), L = static_cast<int32_t>(seqs[0].size());
    const size_t nTheta = model == 0 ? 1 : 2, nPair = static_cast<size_t>(n * (n - 1) / 2);
    ASSERT_EQ(r.size(), 5 + nTheta + nPair);
    std::vector<double> dist[2], par[2];
    std::string sOut;
    for (int t = 0; t < 2; ++t) {
      TaskPool::SetNumThreads(t == 0 ? 1 : 4);
      int32_t lNo = 0;
      if (bML)
        ASSERT_TRUE(mMLComposite::GetMLCompositeDist(seqs, n, L, model, dist[t], true, sOut, nullptr, 100, 100,
                                                     &par[t], lNo, true));
      else
        ASSERT_TRUE(mLSComposite3::GetLSCompositeDist(seqs, n, L, model, dist[t], true, sOut, nullptr, 100, 100,
                                                      1e-10, 1e-8, &par[t], true));
    }
    TaskPool::SetNumThreads(0);
    const std::string what = r[1] + " " + r[2] + " " + r[3];
    EXPECT_EQ(dist[0], dist[1]) << what;
    // ML F84 hands back TTR, not K: compare K through the distances only.
    if (!(bML && model == 0)) {
      for (size_t k = 0; k < nTheta; ++k)
        EXPECT_NEAR(par[0][k], std::stod(r[5 + k]), 1e-8 * std::stod(r[5 + k])) << what;
    }
    if (model == 1) {
      EXPECT_NEAR(par[0][2], std::stod(r[4]), 1e-10 * std::stod(r[4])) << what;
    }
    for (size_t k = 0; k < nPair; ++k) {
      const double want = std::stod(r[5 + nTheta + k]);
      EXPECT_NEAR(dist[0][k], want, 1e-9 * want) << what << " pair " << k;
    }
    ++nChecked;
  }
  EXPECT_EQ(nChecked, 8);
}

// The lines of the fit report: the shared parameters (k_F84, k1, k2, k)
// and the criterion (lnL, minus SciPy's value; SS, its residual sum of
// squares) as SciPy's all-pairs fits give them (composite_scipy.txt, "fit"
// lines), to the report's decimals. TTR_F84, the expected transitions per
// transversion, is F84's [pA pG (1 + K / pR) + pC pU (1 + K / pY)] / (pR pY)
// at SciPy's K and the base frequencies of make_composite_fixtures.py's
// pair_data (pooled over the compared sites of every pair):
//   cd tests/data/distance && /usr/bin/python3 -c "
//   src = open('make_composite_fixtures.py').read()
//   exec(src[src.index('def read_fasta'):src.index('def make_model')])
//   for name, sq, k in [('woodmouse6', read_fasta('woodmouse.fas')[:6], 19.1968529778244),
//                       ('primates', read_fasta('../../../examples/SampleMtPrimates.fas'), 1.48064135462538)]:
//       A, G, C, U = pair_data(sq)[1]; R = A + G; Y = C + U
//       print(name, (A * G * (1 + k / R) + C * U * (1 + k / Y)) / (R * Y))"
TEST(Composite, ReportLinesShowTheFittedParametersAndCriterion) {
  const auto wood = Woodmouse();
  const std::map<std::string, std::vector<std::string>> sets = {
      {"woodmouse6", std::vector<std::string>(wood.begin(), wood.begin() + 6)}, {"primates", Primates()}};
  auto value = [](const std::string &report, const std::string &label) {
    const std::size_t at = report.find("\r\n" + label + " = ");
    return at == std::string::npos ? NAN : std::stod(report.substr(at + label.size() + 5));
  };
  int nChecked = 0;
  for (const auto &r : Fixture("composite_scipy.txt")) {
    if (r[0] != "fit") continue;
    const bool bML = r[1] == "ML";
    const uint8_t model = r[2] == "F84" ? 0 : 1;
    const auto &seqs = sets.at(r[3]);
    const int32_t n = static_cast<int32_t>(seqs.size()), L = static_cast<int32_t>(seqs[0].size());
    std::vector<double> dist;
    std::string sOut;
    int32_t lNo = 0;
    if (bML)
      ASSERT_TRUE(mMLComposite::GetMLCompositeDist(seqs, n, L, model, dist, true, sOut, nullptr, 100, 100, nullptr,
                                                   lNo, true));
    else
      ASSERT_TRUE(mLSComposite3::GetLSCompositeDist(seqs, n, L, model, dist, true, sOut, nullptr, 100, 100, 1e-10,
                                                    1e-8, nullptr, true));
    const std::string what = r[1] + " " + r[2] + " " + r[3] + "\n" + sOut;
    const double crit = std::stod(r[4]), k1 = std::stod(r[5]);
    if (bML)
      EXPECT_NEAR(value(sOut, "lnL"), -crit, 6e-6) << what;
    else
      EXPECT_NEAR(value(sOut, "SS"), crit, 6e-6) << what;
    if (model == 0) {
      EXPECT_NEAR(value(sOut, bML ? "k_F84" : "k"), k1, 6e-5) << what;
      if (bML) EXPECT_NEAR(value(sOut, "TTR_F84"), r[3] == "primates" ? 1.8170317393 : 18.4817218009, 6e-5) << what;
    } else {
      EXPECT_NEAR(value(sOut, "k1"), k1, 6e-5) << what;
      EXPECT_NEAR(value(sOut, "k2"), std::stod(r[6]), 6e-5) << what;
    }
    ++nChecked;
  }
  EXPECT_EQ(nChecked, 8);
}

// Only transitions: the shared parameter runs to its bound, the report says
// so, and the distance tends to the pair's F84 distance (Q = 0).
// The least-squares GTR fit reaches the minimum of its sum of squares over
// the five rates and every pair's distance together, as SciPy's nonlinear
// least squares finds it from three starts (ls_gtr_scipy.txt, made by
// make_ls_gtr_scipy.py): the report's k0..k4 and SS lines to their five
// decimals (half a unit of the last one, plus 1e-6 for the fixture's own
// spread between starts, 3.5e-7 relative at most; k1 of the nine primates
// lies 1e-7 from a rounding boundary, so printed digits are compared as
// numbers) and every distance, in expected substitutions per site (the
// fitted time times the mean rate of the pair's composition), to 5e-6. The
// rate of the rarest change (G<->T)
// is the least pinned: a search stopped early left it 21% off for the five
// primates with the other rates and the distances off in the fourth
// decimal.
TEST(Composite, LeastSquaresGTRReachesTheScipyMinimum) {
  const auto prim = Primates();
  auto value = [](const std::string &report, const std::string &label) {
    const std::size_t at = report.find("\r\n" + label + " = ");
    return at == std::string::npos ? NAN : std::stod(report.substr(at + label.size() + 5));
  };
  static const char *kLabel[5] = {"k0 (A<->G)", "k1 (A<->C)", "k2 (A<->T)", "k3 (G<->C)", "k4 (G<->T)"};
  int nChecked = 0;
  for (const auto &r : Fixture("ls_gtr_scipy.txt")) {
    ASSERT_EQ(r[0], "lsgtr");
    const int32_t n = r[1] == "primates5" ? 5 : 9, L = static_cast<int32_t>(prim[0].size());
    const std::vector<std::string> seqs(prim.begin(), prim.begin() + n);
    const size_t nPair = static_cast<size_t>(n * (n - 1) / 2);
    ASSERT_EQ(r.size(), 8 + nPair);
    std::vector<double> d;
    std::string sOut;
    ASSERT_TRUE(mLSComposite3::GetLSCompositeDist(seqs, n, L, 2, d, true, sOut, nullptr, 100, 100, 1e-10, 1e-8,
                                                  nullptr, true));
    const std::string what = r[1] + "\n" + sOut;
    EXPECT_EQ(sOut.find("Maximum iteration"), std::string::npos) << what;
    EXPECT_NEAR(value(sOut, "SS"), std::stod(r[2]), 6e-6) << what;
    for (int k = 0; k < 5; ++k) EXPECT_NEAR(value(sOut, kLabel[k]), std::stod(r[3 + k]), 6e-6) << what;
    ASSERT_EQ(d.size(), nPair);
    for (size_t k = 0; k < nPair; ++k) EXPECT_NEAR(d[k], std::stod(r[8 + k]), 5e-6) << r[1] << " pair " << k;
    ++nChecked;
  }
  EXPECT_EQ(nChecked, 2);
}

// On close sequences simulated under GTR (5, 7, 9 and 12 of them, pairs
// 0.03 to 0.3 apart; ls_gtr_sim*.fas and the SciPy fit of each,
// ls_gtr_sim_scipy.txt, made by make_ls_gtr_sim.py) the rates and the
// distances trade against each other along a narrow valley of the sum:
// alternating fits of the distances and of the rates crawled along it and
// stopped at their cap of 100 cycles with the rates off in the third
// decimal. The joint fit reaches the minimum well inside the cap: the
// report's k0..k4 and SS equal SciPy's to their five printed decimals, and
// every distance (in expected substitutions per site) and rate equals
// SciPy's to 1e-6 of itself (the fixture's three starts agree to 1e-7).
TEST(Composite, LeastSquaresGTRReachesTheScipyMinimumOnCloseSimulatedSets) {
  auto value = [](const std::string &report, const std::string &label) {
    const std::size_t at = report.find("\r\n" + label + " = ");
    return at == std::string::npos ? NAN : std::stod(report.substr(at + label.size() + 5));
  };
  static const char *kLabel[5] = {"k0 (A<->G)", "k1 (A<->C)", "k2 (A<->T)", "k3 (G<->C)", "k4 (G<->T)"};
  int nChecked = 0;
  for (const auto &r : Fixture("ls_gtr_sim_scipy.txt")) {
    ASSERT_EQ(r[0], "lsgtr");
    const auto seqs = Fasta(std::string(ORVAK_TEST_DATA) + "/distance/ls_gtr_" + r[1] + ".fas");
    const auto n = static_cast<int32_t>(seqs.size()), L = static_cast<int32_t>(seqs[0].size());
    const size_t nPair = static_cast<size_t>(n * (n - 1) / 2);
    ASSERT_EQ(r.size(), 8 + nPair) << r[1];
    std::vector<double> d, k;
    std::string sOut, sNone;
    ASSERT_TRUE(mLSComposite3::GetLSCompositeDist(seqs, n, L, 2, d, true, sOut, nullptr, 100, 100, 1e-10, 1e-8,
                                                  nullptr, true));
    const std::string what = r[1] + "\n" + sOut;
    EXPECT_EQ(sOut.rfind("Composite RSS minimized after ", 0), 0u) << what;
    EXPECT_NEAR(value(sOut, "SS"), std::stod(r[2]), 0.5e-5 + 1e-9) << what;
    for (int j = 0; j < 5; ++j) EXPECT_NEAR(value(sOut, kLabel[j]), std::stod(r[3 + j]), 0.5e-5 + 1e-9) << what;
    ASSERT_EQ(d.size(), nPair);
    for (size_t j = 0; j < nPair; ++j) {
      const double want = std::stod(r[8 + j]);
      EXPECT_NEAR(d[j], want, 1e-6 * want) << r[1] << " pair " << j;
    }
    std::vector<double> dAgain;
    ASSERT_TRUE(mLSComposite3::GetLSCompositeDist(seqs, n, L, 2, dAgain, true, sNone, nullptr, 100, 100, 1e-10,
                                                  1e-8, &k, true));
    for (int j = 0; j < 5; ++j) EXPECT_NEAR(k[j], std::stod(r[3 + j]), 1e-6 * std::stod(r[3 + j])) << what;
    ++nChecked;
  }
  EXPECT_EQ(nChecked, 4);
}

// The least-squares GTR distances are expected substitutions per site, as
// maximum-likelihood GTR distances and the GTR distance are. On six
// sequences of 3000 sites simulated under GTR (ls_gtr_phangorn_*.fas, pairs
// 0.09 to 1.1 apart), every distance is within 4% of phangorn's ML GTR
// distance of the pair under the set's ML GTR model (ls_gtr_phangorn.txt,
// made by make_ls_gtr_phangorn.R; the largest difference is 3.1%, on the
// far set, where least squares and likelihood weigh the sites differently)
// and within 2.5% of the program's own GTR distance (largest 1.7%). The
// fit's times, in units of the C<->U rate, are 3.5 times larger on the far
// set (mean rates 0.282 to 0.286).
// The mean rate of a composition is the rate matrix's: sum_i pi_i sum_j
// Q(i, j).
TEST(Composite, LeastSquaresGTRDistancesAreSubstitutionsPerSite) {
  int nChecked = 0;
  double worstML = 0, worstGTR = 0;
  for (const std::string set : {"near", "far"}) {
    const auto seqs = Fasta(std::string(ORVAK_TEST_DATA) + "/distance/ls_gtr_phangorn_" + set + ".fas");
    const auto n = static_cast<int32_t>(seqs.size()), L = static_cast<int32_t>(seqs[0].size());
    ASSERT_EQ(n, 6);
    std::vector<double> d, g;
    std::string sOut;
    ASSERT_TRUE(mLSComposite3::GetLSCompositeDist(seqs, n, L, 2, d, true, sOut, nullptr, 100, 100, 1e-10, 1e-8,
                                                  nullptr, true));
    ASSERT_TRUE(mGTRDist::GetGTRDist(seqs, n, L, g, true, nullptr, true));
    for (const auto &r : Fixture("ls_gtr_phangorn.txt")) {
      if (r[0] != "ml" || r[1] != set) continue;
      const int i = std::stoi(r[2]), j = std::stoi(r[3]);
      const size_t k = static_cast<size_t>(i * (i - 1) / 2 + j);
      const double ml = std::stod(r[4]);
      EXPECT_NEAR(d[k], ml, 0.04 * ml) << set << " pair " << i << "," << j << "\n" << sOut;
      EXPECT_NEAR(d[k], g[k], 0.025 * g[k]) << set << " pair " << i << "," << j;
      worstML = std::max(worstML, std::fabs(d[k] / ml - 1));
      worstGTR = std::max(worstGTR, std::fabs(d[k] / g[k] - 1));
      ++nChecked;
    }
  }
  EXPECT_EQ(nChecked, 30);
  std::printf("least-squares GTR against phangorn's ML GTR: %.4f, against the GTR distance: %.4f\n", worstML,
              worstGTR);
  const std::vector<double> r = {3.1, 0.4, 0.6, 0.7, 0.25};
  const std::array<double, 4> pi = {0.3, 0.2, 0.15, 0.35};
  double mean = 0;
  mLSComposite3::EigenSystem es;
  ASSERT_TRUE(mLSComposite3::GetGTREigenSystem(pi, r, es));
  // -sum_i pi_i Q(i, i) from the eigen system: -sum_i pi_i (U diag(l) U^-1)(i, i).
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 4; ++k) mean -= pi[i] * es.dEigVec[i][k] * es.dEigVal[k] * es.dEigVecInv[k][i];
  EXPECT_NEAR(mLSComposite3::GTRMeanRate(pi, r), mean, 1e-14);
}

TEST(Composite, PairsWithoutTransversionsReachTheBoundAndSayIt) {
  const std::vector<std::string> two = {"AAAAAGGGGGCCCCCUUUUUAAAAAGGGGGCCCCCUUUUU",
                                        "AAAAAGGGGGCCCCCUUUUUGAAAAGGGGGCCCCCUUUUC"};
  // pi = 1/4 each, P = 2/40, Q = 0
  const double f84 = mGenDist::CalcF84DistFromProp(0.05, 0, 0.5, 0.5, 0.0625, 0.0625, 0.25, 0.25, 0.25, 0.0625);
  for (bool bLS : {false, true})
    for (uint8_t model : {0, 1}) {
      std::vector<double> d;
      std::string sOut;
      int32_t lNo = 0;
      ASSERT_TRUE(bLS ? mLSComposite3::GetLSCompositeDist(two, 2, 40, model, d, true, sOut, nullptr, 100, 100, 1e-10,
                                                          1e-8, nullptr, true)
                      : mMLComposite::GetMLCompositeDist(two, 2, 40, model, d, true, sOut, nullptr, 100, 100, nullptr,
                                                         lNo, true));
      EXPECT_NEAR(d[0], f84, 2e-4 * f84) << bLS << int(model);
      EXPECT_NE(sOut.find("\r\nThe shared rate parameter reached its upper bound (1000000)"), std::string::npos)
          << sOut;
      EXPECT_EQ(sOut.find("Maximum iteration"), std::string::npos) << sOut;
    }
}

TEST(Composite, ReportsLayoutsAndIdenticalSequences) {
  const auto seqs = Woodmouse();
  const std::vector<std::string> four(seqs.begin(), seqs.begin() + 4);
  const int L = static_cast<int>(seqs[0].size());
  std::vector<double> vec, sq;
  std::string sOut, sOut2;
  int32_t lNo = 0;
  ASSERT_TRUE(mMLComposite::GetMLCompositeDist(four, 4, L, 1, vec, true, sOut, nullptr, 100, 100, nullptr, lNo, true));
  ASSERT_TRUE(mMLComposite::GetMLCompositeDist(four, 4, L, 1, sq, false, sOut2, nullptr, 100, 100, nullptr, lNo, true));
  ASSERT_EQ(vec.size(), 6u);
  ASSERT_EQ(sq.size(), 16u);
  EXPECT_NEAR(sq[3 * 4 + 1], vec[4], 1e-12);
  EXPECT_EQ(sq[1 * 4 + 3], 0.0);
  EXPECT_EQ(sOut.rfind("Composite lnL maximized after ", 0), 0u) << sOut;
  EXPECT_NE(sOut.find("\r\nk1 = "), std::string::npos);
  EXPECT_NE(sOut.find("\r\nlnL = -"), std::string::npos);
  // A cap below the cycles a run needs stops it, and the report says so;
  // the report names the cap only then.
  // The nine primates of the sample file: divergent enough to need cycles.
  const auto prim = Primates();
  ASSERT_EQ(prim.size(), 9u);
  const int32_t Lp = static_cast<int32_t>(prim[0].size());
  ASSERT_TRUE(mMLComposite::GetMLCompositeDist(prim, 9, Lp, 1, vec, true, sOut, nullptr, 100, 100, nullptr, lNo,
                                               true));
  const auto cycles = std::stoi(sOut.substr(30));
  ASSERT_GT(cycles, 1) << sOut;
  ASSERT_TRUE(mMLComposite::GetMLCompositeDist(prim, 9, Lp, 1, vec, true, sOut, nullptr, 100, cycles - 1, nullptr,
                                               lNo, true));
  EXPECT_EQ(sOut.rfind("Maximum iteration reached: " + std::to_string(cycles - 1) + "\r\nk1 = ", 0), 0u) << sOut;
  ASSERT_TRUE(mMLComposite::GetMLCompositeDist(prim, 9, Lp, 1, vec, true, sOut, nullptr, 100, cycles, nullptr, lNo,
                                               true));
  EXPECT_EQ(sOut.rfind("Composite lnL maximized after " + std::to_string(cycles) + " iterations", 0), 0u) << sOut;
  // Identical sequences: 0 under every composite model, one cycle.
  const std::vector<std::string> same = {seqs[0], seqs[0], seqs[0]};
  for (uint8_t model : {0, 1}) {
    ASSERT_TRUE(mMLComposite::GetMLCompositeDist(same, 3, L, model, vec, true, sOut, nullptr, 100, 100, nullptr, lNo,
                                                 true));
    EXPECT_EQ(vec, std::vector<double>(3, 0.0));
    EXPECT_EQ(sOut.rfind("Composite lnL maximized after 1 iterations", 0), 0u) << sOut;
  }
  for (uint8_t model : {0, 1, 2}) {
    ASSERT_TRUE(mLSComposite3::GetLSCompositeDist(same, 3, L, model, vec, true, sOut, nullptr, 100, 100, 1e-10,
                                                  1e-8, nullptr, true));
    for (double d : vec) EXPECT_NEAR(d, 0.0, 1e-9) << int(model);
  }
  // The LS GTR report lists the five rates.
  ASSERT_TRUE(mLSComposite3::GetLSCompositeDist(four, 4, L, 2, vec, true, sOut, nullptr, 100, 100, 1e-10, 1e-8,
                                                nullptr, true));
  EXPECT_NE(sOut.find("\r\nk0 (A<->G) = "), std::string::npos) << sOut;
  EXPECT_NE(sOut.find("\r\nk4 (G<->T) = "), std::string::npos);
  EXPECT_NE(sOut.find("\r\nSS = "), std::string::npos);
}

TEST(Composite, QueryTwinsMatchTheAllPairsPairsAndReportNoOverlap) {
  const auto seqs = Woodmouse();
  const int L = static_cast<int>(seqs[0].size());
  std::vector<std::string> s = {seqs[3], seqs[5], seqs[0]};
  s.insert(s.begin(), std::string(L, '-')); // shares nothing with the query
  std::vector<double> q(3, -1);
  bool bConv = false;
  std::string sNote;
  ASSERT_TRUE(mMLComposite::GetMLCompositeDistToQuery(s, 4, L, 0, q, bConv, 100, 100, nullptr, true, &sNote));
  EXPECT_EQ(q[0], 9.0);
  EXPECT_GT(q[1], 0.0);
  EXPECT_LT(q[1], 0.1);
  EXPECT_EQ(sNote, "Sequence(s) 1 share no compared site with the query (sequence 4); their distance is set to 9.");
  ASSERT_TRUE(mLSComposite3::GetLSCompositeDistToQuery(s, 4, L, 1, q, 100, 100, 1e-10, 1e-8, true, &sNote));
  EXPECT_EQ(q[0], 9.0);
  EXPECT_GT(q[2], 0.0);
  // GTR has no query twin here: refused once, without a message box and
  // without writing anything.
  Ui::ScopedScriptedUi ui;
  std::vector<double> g(3, -1);
  EXPECT_FALSE(mMLComposite::GetMLCompositeDistToQuery(s, 4, L, 2, g, bConv, 100, 100, nullptr, true, &sNote));
  EXPECT_EQ(g, std::vector<double>(3, -1));
  EXPECT_TRUE(ui->messages.empty());
  EXPECT_NE(sNote.find("not available under GTR"), std::string::npos);
}

TEST(Composite, GTRUnderTheLikelihoodDriverIsRefusedNotZero) {
  const auto seqs = Woodmouse();
  const std::vector<std::string> three(seqs.begin(), seqs.begin() + 3);
  std::vector<double> d = {7}, par;
  std::string sOut;
  int32_t lNo = 0;
  EXPECT_FALSE(mMLComposite::GetMLCompositeDist(three, 3, static_cast<int32_t>(seqs[0].size()), 2, d, true, sOut,
                                                nullptr, 100, 100, &par, lNo, true));
  EXPECT_EQ(d, std::vector<double>{7});
  ASSERT_EQ(par.size(), 6u);
  EXPECT_GT(par[0], 0.0);
  EXPECT_EQ(par[5], 0.0);
}

TEST(Composite, PairsWithoutComparedSitesAskYesNoAndQuitOnYes) {
  const std::vector<std::string> s = {"ACGUAC----", "ACGAACGUAC", "------GUCC"};
  for (bool bLS : {false, true}) {
    Ui::ScopedScriptedUi ui;
    ui->QueueAnswer(Ui::vbYes);
    std::vector<double> d = {5};
    std::string sOut = "keep";
    int32_t lNo = 0;
    const bool ok = bLS ? mLSComposite3::GetLSCompositeDist(s, 3, 10, 0, d, true, sOut, nullptr, 100, 100, 1e-10,
                                                            1e-8, nullptr, true)
                        : mMLComposite::GetMLCompositeDist(s, 3, 10, 0, d, true, sOut, nullptr, 100, 100, nullptr,
                                                           lNo, true);
    EXPECT_FALSE(ok);
    EXPECT_EQ(d, std::vector<double>{5});
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].iFlags, Ui::vbYesNo + Ui::vbQuestion);
    EXPECT_NE(ui->messages[0].sPrompt.find("To quit, click 'Yes'."), std::string::npos);
  }
  Ui::ScopedScriptedUi ui;
  ui->QueueAnswer(Ui::vbNo);
  std::vector<double> d;
  std::string sOut;
  int32_t lNo = 0;
  ASSERT_TRUE(mMLComposite::GetMLCompositeDist(s, 3, 10, 0, d, true, sOut, nullptr, 100, 100, nullptr, lNo, true));
  EXPECT_EQ(lNo, 1);
  EXPECT_NE(sOut.find("\r\nThe following 1 seq. pairs share little homology\r\n\r\n1..3\r\n"), std::string::npos)
      << sOut;
}

// ---- GTR distances ---------------------------------------------------------

TEST(GTR, DistancesMatchScipyLogm) {
  const auto seqs = Woodmouse();
  std::vector<double> d;
  std::string sNote = "x";
  ASSERT_TRUE(mGTRDist::GetGTRDist(seqs, 15, static_cast<int32_t>(seqs[0].size()), d, true, nullptr, true, &sNote));
  EXPECT_EQ(sNote, "");
  int nChecked = 0;
  for (const auto &r : Fixture("composite_scipy.txt")) {
    if (r[0] != "gtr") continue;
    const int i = std::stoi(r[1]), j = std::stoi(r[2]);
    EXPECT_NEAR(d[i * (i - 1) / 2 + j], std::stod(r[3]), 1e-9) << i << "," << j;
    ++nChecked;
  }
  EXPECT_EQ(nChecked, 3);
}

TEST(GTR, AFailedPairTakesItsF84PredictionAndLeavesTheOthers) {
  // Sequences 0 and 1 hold no C at all: their pair has no GTR distance.
  const auto w = Woodmouse();
  std::vector<std::string> s = {w[0], w[1], w[2], w[3]};
  for (int k : {0, 1})
    for (char &c : s[k])
      if (c == 'C') c = 'U';
  const int32_t L = static_cast<int32_t>(w[0].size());
  std::vector<double> d;
  std::string sNote;
  ASSERT_TRUE(mGTRDist::GetGTRDist(s, 4, L, d, true, nullptr, true, &sNote));
  // Their pairs with the others (every C against a U) have no logarithm.
  EXPECT_EQ(sNote, "No GTR distance for the pair(s) 1..2 (a base occurs in neither sequence), 1..3 (no matrix "
                   "logarithm), 2..3 (no matrix logarithm), 1..4 (no matrix logarithm), 2..4 (no matrix logarithm); "
                   "their distance is predicted from the F84 distance.");
  EXPECT_NE(d[0], 9.0);
  EXPECT_GT(d[0], 0.0);
  // Pair (3, 2) keeps exactly its own GTR distance.
  std::vector<std::vector<double>> N(4, std::vector<double>(4, 0.0));
  const std::string b = "AGCU";
  for (int t = 0; t < L; ++t)
    if (b.find(s[3][t]) != std::string::npos && b.find(s[2][t]) != std::string::npos)
      N[b.find(s[3][t])][b.find(s[2][t])] += 1;
  double own = 0;
  ASSERT_TRUE(mGTRDist::CalcGTRDistFromCounts(N, 4, own, 9));
  EXPECT_DOUBLE_EQ(d[5], own);
  // The one-pair operation: identical sequences 0, a failed pair 9.
  std::vector<std::vector<double>> I = {{5, 0, 0, 0}, {0, 5, 0, 0}, {0, 0, 5, 0}, {0, 0, 0, 5}};
  ASSERT_TRUE(mGTRDist::CalcGTRDistFromCounts(I, 4, own, 9));
  EXPECT_NEAR(own, 0.0, 1e-12);
  I[2][2] = 0;
  std::string sWhy;
  EXPECT_FALSE(mGTRDist::CalcGTRDistFromCounts(I, 4, own, 9, &sWhy));
  EXPECT_EQ(own, 9.0);
  EXPECT_EQ(sWhy, "a base occurs in neither sequence");
}

// One pair of four (3..4) has no GTR distance (its symmetrised table has a
// negative eigenvalue), five pairs have theirs. The failed pair takes
// h + c h^2 from its F84 distance h, c learnt from the five good pairs (the
// query twin: from the two good pairs to the last sequence); the good pairs
// keep their own distance. Worked by scipy's logm and ape's F84
// (tests/data/distance/make_gtr_fallback.py).
TEST(GTR, FallbackOfAFailedPairLearnsFromEveryGoodPair) {
  const auto s = Fasta(std::string(ORVAK_TEST_DATA) + "/distance/gtr_fallback.fas");
  ASSERT_EQ(s.size(), 4u);
  const int32_t L = static_cast<int32_t>(s[0].size());
  std::vector<double> d, q(3, -1.0);
  std::string sNote, sNoteQ;
  ASSERT_TRUE(mGTRDist::GetGTRDist(s, 4, L, d, true, nullptr, true, &sNote));
  ASSERT_TRUE(mGTRDist::GetGTRDistToQuery(s, 4, L, q, true, &sNoteQ));
  EXPECT_EQ(sNote, "No GTR distance for the pair(s) 3..4 (no matrix logarithm); their distance is predicted from "
                   "the F84 distance.");
  EXPECT_EQ(sNoteQ, "No GTR distance for the pair(s) 4..3 (no matrix logarithm); their distance is predicted from "
                    "the F84 distance.");
  int nChecked = 0;
  for (const auto &r : Fixture("gtr_fallback.txt")) {
    if (r[0] == "query") {
      EXPECT_NEAR(q[std::stoul(r[1])], std::stod(r[2]), 1e-9) << "query " << r[1] << " " << r[3];
    } else {
      const int i = std::stoi(r[0]), j = std::stoi(r[1]);
      EXPECT_NEAR(d[static_cast<size_t>(i * (i - 1) / 2 + j)], std::stod(r[2]), 1e-9) << i << "," << j << " " << r[3];
    }
    ++nChecked;
  }
  EXPECT_EQ(nChecked, 9);
}

// The per-pair eigen system of the least-squares GTR fit comes from the
// symmetric matrix Pi^1/2 R Pi^1/2; its transition matrices equal those of
// the general decomposition (dgeev and the inverse of U) to rounding, over
// skewed compositions, extreme rates and repeated eigenvalues, and one of
// them equals SciPy's matrix exponential. A composition with a base at 0
// has no Pi^-1/2: it is decomposed by the general path, as before.
TEST(GTR, ReversibleEigenSystemMatchesTheGeneralOne) {
  using mLSComposite3::Mat4;
  auto rateMatrix = [](const std::array<double, 4> &pi, const std::vector<double> &r) {
    Mat4 rr{}, Q{};
    rr[0][1] = rr[1][0] = r[0], rr[0][2] = rr[2][0] = r[1], rr[0][3] = rr[3][0] = r[2];
    rr[1][2] = rr[2][1] = r[3], rr[1][3] = rr[3][1] = r[4], rr[2][3] = rr[3][2] = 1;
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j)
        if (j != i) Q[i][j] = rr[i][j] * pi[j], Q[i][i] -= Q[i][j];
    return Q;
  };
  const std::vector<std::pair<std::array<double, 4>, std::vector<double>>> cases = {
      {{0.3, 0.2, 0.15, 0.35}, {3.1, 0.4, 0.6, 0.7, 0.25}},
      {{0.25, 0.25, 0.25, 0.25}, {1, 1, 1, 1, 1}},             // JC: a threefold eigenvalue
      {{0.25, 0.25, 0.25, 0.25}, {4, 1, 1, 1, 4}},             // K80: a double one
      {{0.001, 0.499, 0.3, 0.2}, {1e-5, 1000, 0.02, 50, 1e-5}}, // a rare base, rates at the simplex floor
      {{0.0005, 0.0005, 0.499, 0.5}, {2, 0.1, 0.1, 0.1, 0.1}},
      {{0.4, 0.1, 0.1, 0.4}, {1e-5, 1e-5, 1e-5, 1e-5, 1e-5}},
  };
  for (const auto &[pi, r] : cases) {
    mLSComposite3::EigenSystem es, gen;
    ASSERT_TRUE(mLSComposite3::GetGTREigenSystem(pi, r, es));
    ASSERT_TRUE(mLSComposite3::EigenWithInverse(rateMatrix(pi, r), gen));
    for (double d : {0.0, 0.01, 0.3, 2.0, 20.0}) {
      const Mat4 M = mLSComposite3::TransitionMatrix(es, d), G = mLSComposite3::TransitionMatrix(gen, d);
      for (int a = 0; a < 4; ++a)
        for (int b = 0; b < 4; ++b) EXPECT_NEAR(M[a][b], G[a][b], 1e-12) << pi[0] << " " << r[0] << " d " << d;
    }
  }
  // python3: pi = (0.3, 0.2, 0.15, 0.35), rates as the first case, R symmetric,
  // Q = R pi with rows summing to 0, scipy.linalg.expm(Q.T * 0.4)
  const double kExpm[4][4] = {{0.73512649317100442, 0.2548674306861316, 0.047739355832175472, 0.060936178676131422},
                              {0.16991162045742123, 0.67026801766522315, 0.045985926985893801, 0.023071489376699894},
                              {0.023869677916087746, 0.034489445239420352, 0.78841765905657746, 0.05051016776800854},
                              {0.07109220845548668, 0.040375106409224794, 0.11785705812535321, 0.86548216417916013}};
  mLSComposite3::EigenSystem es;
  ASSERT_TRUE(mLSComposite3::GetGTREigenSystem(cases[0].first, cases[0].second, es));
  const Mat4 M = mLSComposite3::TransitionMatrix(es, 0.4);
  for (int a = 0; a < 4; ++a)
    for (int b = 0; b < 4; ++b) EXPECT_NEAR(M[a][b], kExpm[a][b], 1e-14) << a << b;
  // A base at 0: the same system as the general path, and finite
  // transition matrices whose columns sum to 1.
  for (const std::array<double, 4> &pi : {std::array<double, 4>{0.5, 0, 0.3, 0.2}, {0, 0, 0.6, 0.4}}) {
    const std::vector<double> r = {3.1, 0.4, 0.6, 0.7, 0.25};
    mLSComposite3::EigenSystem z, gen;
    ASSERT_TRUE(mLSComposite3::GetGTREigenSystem(pi, r, z));
    ASSERT_TRUE(mLSComposite3::EigenWithInverse(rateMatrix(pi, r), gen));
    EXPECT_EQ(z.dEigVal, gen.dEigVal);
    EXPECT_EQ(z.dEigVec, gen.dEigVec);
    EXPECT_EQ(z.dEigVecInv, gen.dEigVecInv);
    const Mat4 Z = mLSComposite3::TransitionMatrix(z, 0.3);
    for (int b = 0; b < 4; ++b) {
      double s = 0;
      for (int a = 0; a < 4; ++a) {
        ASSERT_TRUE(std::isfinite(Z[a][b]));
        s += Z[a][b];
      }
      EXPECT_NEAR(s, 1.0, 1e-12) << pi[1] << " column " << b;
    }
  }
}

TEST(GTR, LeastSquaresNamesPairsItCannotFit) {
  const auto w = Woodmouse();
  std::vector<std::string> s = {w[0], w[1], w[2], w[3]};
  for (int k : {0, 1})
    for (char &c : s[k])
      if (c == 'C') c = 'U';
  Random::Seed(7);
  std::vector<double> d;
  std::string sOut;
  ASSERT_TRUE(mLSComposite3::GetLSCompositeDist(s, 4, static_cast<int32_t>(w[0].size()), 2, d, true, sOut, nullptr,
                                                100, 100, 1e-10, 1e-8, nullptr, true));
  EXPECT_NE(sOut.find("The GTR model could not be fitted to the pair(s) 1..2 (a base occurs in neither sequence)"),
            std::string::npos)
      << sOut;
  for (double v : d) EXPECT_TRUE(std::isfinite(v));
  // Start rates: only elements 0 to 4 are written.
  std::vector<double> r(7, -1.0);
  MatB::DblMatrix R(4, std::vector<double>(4, 0.5));
  mLSComposite3::GetGTRStartRates(R, 0.25, 0.25, 0.25, r);
  EXPECT_EQ(r[0], 2.0);
  EXPECT_EQ(r[5], -1.0);
  EXPECT_EQ(r[6], -1.0);
}

// Where the least-squares minimum lies at infinity the GTR fit stops at a
// bound and says so. A sequence that differs from another at nine sites in
// ten by A<->C and G<->T only is beyond the model's saturation with every
// other sequence: those pairs' distances end at the bound (100), the report
// names them, and the rates stay where the other pairs alone put them (the
// SciPy fit of those, ls_gtr_sim_scipy.txt). Sequences without any C<->U
// difference (C<->U being the unit of the rates) send the rates up to their
// bound, which the report names. Alternating fits reported distances of
// 1e13 here, and ran into their cap with rates of no meaning.
TEST(GTR, LeastSquaresStopsAtItsBoundsAndSaysSo) {
  const auto sim12 = Fasta(std::string(ORVAK_TEST_DATA) + "/distance/ls_gtr_sim12.fas");
  const auto L = static_cast<int32_t>(sim12[0].size());
  std::vector<double> want;
  for (const auto &r : Fixture("ls_gtr_sim_scipy.txt"))
    if (r[1] == "sim12")
      for (int k = 0; k < 5; ++k) want.push_back(std::stod(r[3 + k]));
  ASSERT_EQ(want.size(), 5u);
  auto value = [](const std::string &report, const std::string &label) {
    const std::size_t at = report.find("\r\n" + label + " = ");
    return at == std::string::npos ? NAN : std::stod(report.substr(at + label.size() + 5));
  };
  static const char *kLabel[5] = {"k0 (A<->G)", "k1 (A<->C)", "k2 (A<->T)", "k3 (G<->C)", "k4 (G<->T)"};
  {
    auto s = sim12;
    std::string far = s[0];
    for (size_t p = 0; p < far.size(); ++p)
      if (p % 10 != 0) far[p] = far[p] == 'A' ? 'C' : far[p] == 'C' ? 'A' : far[p] == 'G' ? 'U' : 'G';
    s.push_back(far);
    std::vector<double> d;
    std::string sOut;
    ASSERT_TRUE(mLSComposite3::GetLSCompositeDist(s, 13, L, 2, d, true, sOut, nullptr, 100, 100, 1e-10, 1e-8, nullptr,
                                                  true));
    EXPECT_EQ(sOut.rfind("Composite RSS minimized after ", 0), 0u) << sOut;
    EXPECT_NE(sOut.find("\r\n12 pair(s) beyond the saturation of the GTR model, their distances held at 100: 1..13, "
                        "2..13, 3..13, 4..13, 5..13, 6..13, 7..13, 8..13, 9..13, 10..13, 11..13, 12..13.\r\n"),
              std::string::npos)
        << sOut;
    for (int k = 0; k < 5; ++k) EXPECT_NEAR(value(sOut, kLabel[k]), want[k], 0.5e-5 + 1e-9) << sOut;
    ASSERT_EQ(d.size(), 78u);
    for (size_t k = 0; k < 78; ++k) EXPECT_EQ(d[k] == mLSComposite3::kGTRDistMax, k >= 66) << k << " " << d[k];
  }
  {
    // Five sequences from the first by A<->G, C->A, C->G, U->A and U->G
    // changes at scattered sites: no pair differs by C<->U anywhere.
    std::vector<std::string> s(5, sim12[0]);
    for (int k = 1; k < 5; ++k)
      for (size_t p = 0; p < s[k].size(); ++p) {
        const auto h = (p * 7919 + static_cast<size_t>(k) * 104729) % 97;
        if (h < 8) {
          char &c = s[k][p];
          c = c == 'A' ? 'G' : c == 'G' ? 'A' : (h % 2 ? 'G' : 'A');
        }
      }
    std::vector<double> d;
    std::string sOut;
    ASSERT_TRUE(mLSComposite3::GetLSCompositeDist(s, 5, L, 2, d, true, sOut, nullptr, 100, 100, 1e-10, 1e-8, nullptr,
                                                  true));
    EXPECT_EQ(sOut.rfind("Composite RSS minimized after ", 0), 0u) << sOut;
    EXPECT_NE(sOut.find("\r\nk0 (A<->G) = 1000000.00000\r\n"), std::string::npos) << sOut;
    EXPECT_NE(sOut.find("\r\nA GTR rate reached its upper bound (1000000): the pairs show too few C<->T changes to "
                        "estimate the rates against them.\r\n"),
              std::string::npos)
        << sOut;
    // Rates at the bound still give substitutions per site: above the
    // proportion of differing sites and within 5% of the GTR distance
    // (3.2% at most here); as times in units of the C<->U rate they were
    // below 1e-4.
    std::vector<double> g;
    ASSERT_TRUE(mGTRDist::GetGTRDist(s, 5, L, g, true, nullptr, true));
    size_t k = 0;
    for (int i = 1; i < 5; ++i)
      for (int j = 0; j < i; ++j, ++k) {
        double diff = 0;
        for (int32_t t = 0; t < L; ++t) diff += s[i][t] != s[j][t];
        EXPECT_GT(d[k], diff / L) << i << "," << j;
        EXPECT_NEAR(d[k], g[k], 0.05 * g[k]) << i << "," << j;
      }
  }
}

// A sequence that differs from another at nine sites in ten by A<->C and
// G<->T is beyond the saturation of every composite model with it. The
// reports name such pairs, not only count them: the all-pairs reports of
// each model, and the two-sequence report of the pair, once and over
// resampled data sets (where a GTR fit whose rates run to their bound puts
// the pair beyond 100 substitutions per site: it is held at 100 as well).
TEST(Composite, ReportsNamePairsTooDivergentForTheModel) {
  const auto sim = Fasta(std::string(ORVAK_TEST_DATA) + "/distance/ls_gtr_sim5.fas");
  const auto L = static_cast<int32_t>(sim[0].size());
  std::string far = sim[0];
  for (size_t p = 0; p < far.size(); ++p)
    if (p % 10 != 0) far[p] = far[p] == 'A' ? 'C' : far[p] == 'C' ? 'A' : far[p] == 'G' ? 'U' : 'G';
  const std::vector<std::string> three = {sim[0], sim[1], far};
  // model, least squares?, the line that names the pairs
  const std::vector<std::tuple<uint8_t, bool, std::string>> cases = {
      {2, true,
       "\r\n2 pair(s) beyond the saturation of the GTR model, their distances held at 100: 1..3, 2..3.\r\n"},
      {0, true, "\r\n2 pair(s) too divergent for the model: their distances did not converge (1..3, 2..3).\r\n"},
      {1, true, "\r\n2 pair(s) too divergent for the model: their distances did not converge (1..3, 2..3).\r\n"},
      {0, false, "\r\n2 pair(s) too divergent for the model: their distances did not converge (1..3, 2..3).\r\n"},
      {1, false, "\r\n2 pair(s) too divergent for the model: their distances did not converge (1..3, 2..3).\r\n"},
  };
  for (const auto &[model, bLS, line] : cases) {
    std::vector<double> d;
    std::vector<int32_t> held;
    std::string sOut;
    int32_t lNo = 0;
    ASSERT_TRUE(bLS ? mLSComposite3::GetLSCompositeDist(three, 3, L, model, d, true, sOut, nullptr, 100, 100, 1e-10,
                                                        1e-8, nullptr, true, &held)
                    : mMLComposite::GetMLCompositeDist(three, 3, L, model, d, true, sOut, nullptr, 100, 100, nullptr,
                                                       lNo, true, &held));
    EXPECT_NE(sOut.find(line), std::string::npos) << int(model) << bLS << "\n" << sOut;
    EXPECT_EQ(held, (std::vector<int32_t>{1, 2})) << int(model) << bLS;
    if (model == 2) {
      EXPECT_EQ(d[1], mLSComposite3::kGTRDistMax);
      EXPECT_EQ(d[2], mLSComposite3::kGTRDistMax);
    }
  }
  DistTwoSeq::TwoSeqInput in;
  in.sSeq = {far, sim[0]};
  in.sSeqName = {"far", "t1"};
  in.lSeqLen = L;
  // Two sequences leave TN93's k1 and k2 free to meet the pair: only F84
  // and GTR saturate.
  for (int idx : {10, 12, 14}) {
    in.iDistInd = static_cast<std::int16_t>(idx);
    in.sDistName = mGenDist::NucDistNames()[static_cast<std::size_t>(idx)];
    const std::string what = idx == 14 ? " beyond the saturation of the GTR model, so its distance is held at 100.\r\n"
                                       : " too divergent for the model, so its distance did not converge.\r\n";
    for (std::int16_t kind : {0, 1}) {
      in.iResampleKind = kind;
      in.lNumSet = 5;
      std::string out;
      ASSERT_TRUE(DistTwoSeq::RunDistTwoSeq(in, out)) << idx;
      // The resampled sets are drawn from the clock: under GTR some of them
      // find rates that meet the pair at some 10 to 15 substitutions per
      // site. The note counts the sets held at 100 (under F84 every one).
      int nHeld = 0;
      for (std::size_t at = out.find("\r\n 100.00000"); at != std::string::npos;
           at = out.find("\r\n 100.00000", at + 1))
        ++nHeld;
      if (idx != 14) nHeld = 5;
      ASSERT_GT(nHeld, 0) << out;
      const std::string note =
          kind == 0 ? "\r\n\r\nThe pair is" + what
                    : "\r\n\r\nIn " + std::to_string(nHeld) + " of the 5 data sets the pair is" + what;
      EXPECT_EQ(out.size() >= note.size() ? out.substr(out.size() - note.size()) : out, note) << idx << "\n" << out;
    }
  }
}

// ---- The closed-form class -------------------------------------------------

TEST(LSCompositeClass, EqualsTheModelObjectives) {
  const std::vector<double> P1 = {0.05, 0.10, 0.02}, P2 = {0.04, 0.08, 0.03}, Q = {0.03, 0.06, 0.01},
                            b = {0.06, 0.12, 0.03};
  mLSComposite3::State st;
  st.Resize(3, false);
  st.SetFrequencies(kPiA, kPiG, kPiC, kPiU);
  for (int i = 0; i < 3; ++i) {
    st.dPropTsAG[i] = P1[i], st.dPropTsCU[i] = P2[i], st.dPropTs[i] = P1[i] + P2[i], st.dPropTv[i] = Q[i];
    st.dPropSame[i] = 1 - P1[i] - P2[i] - Q[i];
    st.dPairB[i] = b[i];
  }
  // F84 at K = 2: d = M b.
  const double K = 2;
  const double M84 = 2 * st.dPiRY + st.dF84A + K * st.dF84C;
  cLSComposite c;
  c.Initialize(0, st.dPropTs, Q, {}, kPiA, kPiC, kPiG, kPiU);
  std::vector<double> par = {M84 * b[0], M84 * b[1], M84 * b[2], K};
  EXPECT_NEAR(c.GetSS(par, 3), st.SSF84K(K, false), 1e-14);
  // TN93 at (k1, k2) = (3, 4).
  const double k1 = 3, k2 = 4;
  const double M93 = 4 * (st.dPiAG * k1 + st.dPiCU * k2 + st.dPiRY);
  c.Initialize(1, P1, Q, P2, kPiA, kPiC, kPiG, kPiU);
  par = {M93 * b[0], M93 * b[1], M93 * b[2], k1, k2};
  EXPECT_NEAR(c.GetSS(par, 3), st.SSTN93K({k1, k2}), 1e-14);
  // No pair: the large-distance value of all pairs.
  double big = 0;
  for (int i = 0; i < 3; ++i)
    big += std::pow(P1[i] - 2 * st.dPiAG, 2) + std::pow(P2[i] - 2 * st.dPiCU, 2) + std::pow(Q[i] - 2 * st.dPiRY, 2);
  EXPECT_NEAR(c.GetSS(par, 0), big, 1e-14);
  // A negative shared parameter becomes 5 in the caller's vector.
  par = {0, 0, 0, -1, 4};
  c.GetSS(par, 3);
  EXPECT_EQ(par[3], 5.0);
  // Another model code has no sum.
  c.Initialize(2, P1, Q, P2, kPiA, kPiC, kPiG, kPiU);
  EXPECT_EQ(c.GetSS(par, 3), 0.0);
}

// ---- The two-sequence report's composite and GTR rows ---------------------

TEST(TwoSeqComposite, RowsAreComputedNotNull) {
  const auto seqs = Woodmouse();
  DistTwoSeq::TwoSeqInput in;
  in.sSeq = {seqs[3], seqs[0]};
  in.sSeqName = {"a", "b"};
  in.lSeqLen = static_cast<std::int32_t>(seqs[0].size());
  const double f84 = Ape("F84")[3], tn93 = Ape("TN93")[3];
  // entry, row width and ape's value (the composite fits of one pair are
  // exact: the row holds ape's value rounded to its five decimals)
  const std::vector<std::tuple<int, std::size_t, double>> cases = {
      {10, 21, f84}, {11, 32, tn93}, {12, 21, f84}, {13, 32, tn93}, {7, 10, -1}, {14, 65, -1}};
  for (const auto &[idx, width, want] : cases) {
    in.iDistInd = static_cast<std::int16_t>(idx);
    in.sDistName = mGenDist::NucDistNames()[static_cast<std::size_t>(idx)];
    std::string out;
    ASSERT_TRUE(DistTwoSeq::RunDistTwoSeq(in, out)) << idx;
    const std::string row = out.substr(out.rfind("\r\n", out.size() - 3) + 2);
    EXPECT_EQ(row.size(), width + 2) << idx << " [" << row << "]";
    EXPECT_EQ(row.find("Null"), std::string::npos) << idx;
    if (want > 0) {
      EXPECT_NEAR(std::stod(row.substr(0, 10)), want, 0.5e-5 + 1e-12) << idx << " [" << row << "]"; // 5 decimals
    }
  }
}

// One pair's least-squares GTR fit is exact where the logarithm of its
// table has every rate above 0 (five rates and a distance meet the six free
// cells): expm(Q' t) is the observed table, so t Q' is its logarithm and
// the distance in substitutions per site, t times the mean rate, is the
// pair's GTR distance -sum_i pi_i log(M)_ii (checked against SciPy's logm
// by GTR.DistancesMatchScipyLogm). The two-sequence report shows it in its
// row, to five decimals. Primate pairs whose six kinds of change all occur.
TEST(TwoSeqComposite, LeastSquaresGTROfOnePairIsItsGTRDistance) {
  const auto prim = Primates();
  const auto L = static_cast<std::int32_t>(prim[0].size());
  int nChecked = 0;
  for (const auto &[i, j] : std::vector<std::pair<int, int>>{{0, 7}, {2, 8}, {5, 6}, {1, 8}}) {
    const std::vector<std::string> two = {prim[static_cast<size_t>(i)], prim[static_cast<size_t>(j)]};
    std::vector<double> d, g, k;
    std::string sOut;
    ASSERT_TRUE(mLSComposite3::GetLSCompositeDist(two, 2, L, 2, d, true, sOut, nullptr, 100, 100, 1e-10, 1e-8, &k,
                                                  true));
    ASSERT_TRUE(mGTRDist::GetGTRDist(two, 2, L, g, true, nullptr, true));
    for (int r = 0; r < 5; ++r) ASSERT_GT(k[static_cast<size_t>(r)], 1e-6) << i << "," << j << " rate " << r;
    EXPECT_NEAR(d[0], g[0], 1e-7 * g[0]) << i << "," << j;
    DistTwoSeq::TwoSeqInput in;
    in.sSeq = two;
    in.sSeqName = {"a", "b"};
    in.lSeqLen = L;
    in.iDistInd = 14;
    in.sDistName = mGenDist::NucDistNames()[14];
    std::string out;
    ASSERT_TRUE(DistTwoSeq::RunDistTwoSeq(in, out));
    const std::string row = out.substr(out.rfind("\r\n", out.size() - 3) + 2);
    EXPECT_NEAR(std::stod(row.substr(0, 10)), g[0], 0.5e-5 + 1e-12) << "[" << row << "]";
    ++nChecked;
  }
  EXPECT_EQ(nChecked, 4);
}

} // namespace

namespace {

// The GTR fit stops where the sum of squares is flat in loosely pinned
// rates; fitting the same data again, whatever the shared generator's
// state, gives the same rates, criterion and distances, for one pair (where
// the two-sequence report fits it) and for several. Woodmouse sequences 5
// to 8 (one pair's sum falls towards 0).
TEST(Composite, LeastSquaresGTRGivesTheSameFitEveryRun) {
  const auto seqs = Woodmouse();
  const int32_t L = static_cast<int32_t>(seqs[0].size());
  for (int n : {2, 4}) {
    const std::vector<std::string> s(seqs.begin() + 4, seqs.begin() + 4 + n);
    std::string sFirst;
    std::vector<double> dFirst;
    for (std::uint64_t seed : {1u, 2u, 3u}) {
      Random::Seed(seed);
      std::vector<double> d;
      std::string sOut;
      ASSERT_TRUE(mLSComposite3::GetLSCompositeDist(s, n, L, 2, d, true, sOut, nullptr, 100, 100, 1e-10, 1e-8,
                                                    nullptr, true));
      if (seed == 1) {
        sFirst = sOut, dFirst = d;
        continue;
      }
      EXPECT_EQ(sOut, sFirst) << n << " sequences, seed " << seed;
      EXPECT_EQ(d, dFirst) << n << " sequences, seed " << seed;
    }
  }
  DistTwoSeq::TwoSeqInput in;
  in.sSeq = {seqs[5], seqs[4]};
  in.sSeqName = {"a", "b"};
  in.lSeqLen = L;
  in.iDistInd = 14;
  in.sDistName = mGenDist::NucDistNames()[14];
  std::string out1, out2;
  Random::Seed(5);
  ASSERT_TRUE(DistTwoSeq::RunDistTwoSeq(in, out1));
  Random::Seed(6);
  ASSERT_TRUE(DistTwoSeq::RunDistTwoSeq(in, out2));
  EXPECT_EQ(out1, out2);
}

} // namespace
