// Neighbour joining: the trees of ape's nj() and PHYLIP neighbor on real
// alignments, the text a scan of every pair gives, and the small cases
// whose text is fixed.
#include "DistTreeTestSupport.h"
#include "treebuild/MyNJ.h"

#include <algorithm>
#include <cmath>
#include <random>

using namespace DistTreeTest;

namespace {

// Neighbour joining as a plain scan of every pair in every join, with the
// same scan order, tie-break, slot reuse and presentation, to hold the
// fast search to. Only the live slots are visited, in scan order, and the
// inner loops read through plain pointers: the large case has to stay
// cheap in an unoptimised sanitizer build (the sums add in the same order
// as a scan that skips the dead slots).
std::string ScanNJ(const std::vector<double> &packed, std::int32_t n, const std::vector<std::string> &names,
                   std::int32_t root, const std::vector<std::int32_t> &pos) {
  std::vector<double> Dm(static_cast<std::size_t>(n) * n, 0.0);
  double *const D0 = Dm.data();
  auto D = [&](int x, int y) -> double & { return D0[static_cast<std::size_t>(x) * n + y]; };
  for (int i = 1; i < n; ++i)
    for (int j = 0; j < i; ++j)
      D(i, j) = D(j, i) = packed[DistJoin::Tri(i, j)];
  std::vector<int> scan(n), node(n);
  for (int k = 0; k < n; ++k) {
    scan[pos[k]] = k;
    node[k] = k;
  }
  std::vector<double> h(n, 0.0), Rv(n);
  std::vector<bool> live(n, true);
  std::vector<DistJoin::Join> joins;
  double f = n - 2;
  for (int t = 0; n - t > 3; ++t) {
    const int m = static_cast<int>(scan.size());
    const int *const ord = scan.data();
    double *const R = Rv.data();
    std::fill(Rv.begin(), Rv.end(), 0.0);
    for (int b = 1; b < m; ++b) {
      const int y = ord[b];
      const double *const Dy = D0 + static_cast<std::size_t>(y) * n;
      for (int a = 0; a < b; ++a) {
        R[ord[a]] += Dy[ord[a]];
        R[y] += Dy[ord[a]];
      }
    }
    double best = 1e42;
    int i = -1, j = -1;
    for (int b = 1; b < m; ++b) {
      const int y = ord[b];
      const double *const Dy = D0 + static_cast<std::size_t>(y) * n;
      for (int a = 0; a < b; ++a) {
        const int x = ord[a];
        const double q = f * Dy[x] - (R[x] + R[y]);
        if (q < best) {
          best = q;
          i = x;
          j = y;
        }
      }
    }
    const double d = D(i, j);
    const double mi = (d + (R[i] - d) / f - (R[j] - d) / f) * 0.5;
    joins.push_back({node[i], node[j], mi - h[i], (d - mi) - h[j]});
    node[i] = n + t;
    live[j] = false;
    scan.erase(std::find(scan.begin(), scan.end(), j));
    h[i] = d * 0.5;
    f -= 1;
    for (int l = 0; l < n; ++l)
      if (live[l] && l != i)
        D(i, l) = D(l, i) = (D(j, l) + D(i, l)) * 0.5;
  }
  std::vector<int> act;
  for (int k = 0; k < n; ++k)
    if (live[k])
      act.push_back(k);
  const int x = act[0], y = act[1], z = act[2];
  const double g = (D(x, y) + D(x, z) - D(y, z)) * 0.5;
  const std::int32_t last[3] = {node[x], node[y], node[z]};
  const double lastLen[3] = {g - h[x], (D(x, y) - g) - h[y], (D(x, z) - g) - h[z]};
  std::vector<MyNode *> tips;
  auto tree = DistJoin::BuildTree(names, n, joins, last, lastLen, 3, &tips);
  MyNode *v = tips[root]->Parent;
  NHTreeRead::ReRootAtNode(tree, v);
  while (v->Children.front().get() != tips[root])
    v->AddChild(v->RemoveChild(v->Children.front().get()));
  std::string s;
  double len = 0;
  NHTreeRead::WriteNHTree(*tree, s, len);
  return s + ";";
}

std::vector<std::string> Names(int n) {
  std::vector<std::string> v;
  for (int k = 0; k < n; ++k)
    v.push_back("T" + std::to_string(k));
  return v;
}

// Distances of a random tree plus noise: the kind of matrix real data give.
std::vector<double> TreeLike(int n, std::mt19937_64 &rng, double noise) {
  std::uniform_real_distribution<double> u(0.0, 1.0);
  std::vector<std::vector<double>> D(n, std::vector<double>(n, 0.0));
  std::vector<double> tipLen(n);
  for (int k = 0; k < n; ++k)
    tipLen[k] = 0.01 + 0.1 * u(rng);
  for (int k = 1; k < n; ++k) {
    const int p = static_cast<int>(u(rng) * k); // attach k beside p
    const double a = 0.05 * u(rng);
    for (int j = 0; j < k; ++j)
      D[k][j] = D[j][k] = (j == p ? tipLen[p] : D[p][j]) + a + tipLen[k];
  }
  std::vector<double> packed;
  for (int i = 1; i < n; ++i)
    for (int j = 0; j < i; ++j)
      packed.push_back(D[i][j] * (1 + noise * (u(rng) - 0.5)));
  return packed;
}

std::string NJ(const std::vector<double> &packed, int n, const std::vector<std::string> &names, int root,
               bool bJumble = false, std::mt19937_64 *rng = nullptr, double *pLen = nullptr) {
  std::string s;
  double len = 0;
  MyNJ::MakeNJTree(packed, n, names, root, bJumble, s, len, rng);
  if (pLen)
    *pLen = len;
  return s;
}

double SumAbsLengths(const std::string &s) {
  double sum = 0;
  for (std::size_t p = s.find(':'); p != std::string::npos; p = s.find(':', p + 1))
    sum += std::fabs(std::stod(s.substr(p + 1)));
  return sum;
}

} // namespace

TEST(NeighbourJoining, GivesApeTreeOnRealAlignments) {
  for (const char *name : {"woodmouse_k80", "laurasiatherian_jc69"}) {
    SCOPED_TRACE(name);
    const Matrix m = ReadSquare(DataPath(std::string(name) + ".dist"));
    std::string s;
    double len = 0;
    MyNJ::MakeNJTree(m.packed, m.n, m.names, 0, false, s, len);
    // The written text has 8 decimals; the tree's own lengths are checked
    // through the total, which is summed before rounding.
    const std::string ape = FirstLine(DataPath(std::string(name) + "_ape_nj.nwk"));
    ExpectSameTree(s, ape, m.names, false, 5e-9);
    double apeLen = 0;
    for (const auto &[k, l] : BranchesByGroup(ape, m.names, false))
      apeLen += std::fabs(l);
    EXPECT_NEAR(len, apeLen, 1e-9);
  }
}

TEST(NeighbourJoining, GivesPhylipNeighborTreeOnRealAlignments) {
  for (const char *name : {"woodmouse_k80", "laurasiatherian_jc69"}) {
    SCOPED_TRACE(name);
    const Matrix m = ReadSquare(DataPath(std::string(name) + ".dist"));
    // neighbor writes five decimals.
    ExpectSameTree(NJ(m.packed, m.n, m.names, 3), FirstLine(DataPath(std::string(name) + "_phylip_nj.nwk")),
                   m.names, false, 6e-6);
  }
}

TEST(NeighbourJoining, GivesTheTextOfAScanOfEveryPair) {
  std::mt19937_64 rng(20240611);
  struct Case {
    const char *what;
    int n;
    int kind; // 0 tree-like, 1 uniform, 2 small integers (many ties), 3 all equal,
              // 4, 5 near ties: 0.1 k + 1e-9 j (k = 1; k = 1 or 2, j = 0..9), apart
              // only in digits the single-precision keys lose
  };
  const Case cases[] = {{"tree-like", 30, 0},  {"tree-like, large", 300, 0}, {"uniform", 40, 1},
                        {"integers", 25, 2},   {"all equal", 12, 3},         {"four", 4, 2},
                        {"integers, more", 60, 2}, {"near ties", 40, 4},     {"near ties, two levels", 60, 5}};
  for (const Case &c : cases) {
    for (int rep = 0; rep < 4; ++rep) {
      SCOPED_TRACE(std::string(c.what) + " #" + std::to_string(rep));
      std::vector<double> packed;
      if (c.kind == 0) {
        packed = TreeLike(c.n, rng, 0.2);
      } else {
        std::uniform_int_distribution<int> small(1, 4);
        std::uniform_real_distribution<double> u(0.0, 1.0);
        std::uniform_int_distribution<int> last(0, 9);
        for (int k = 0; k < c.n * (c.n - 1) / 2; ++k)
          packed.push_back(c.kind == 1   ? u(rng)
                           : c.kind == 2 ? small(rng)
                           : c.kind == 4 ? 0.1 + 1e-9 * last(rng)
                           : c.kind == 5 ? 0.1 * (1 + static_cast<int>(rng() % 2)) + 1e-9 * last(rng)
                                         : 1.0);
      }
      const auto names = Names(c.n);
      const int root = static_cast<int>(rng() % c.n);
      const bool bJumble = rep % 2 == 1;
      std::mt19937_64 r1(rep), r2(rep);
      const std::string got = NJ(packed, c.n, names, root, bJumble, &r1);
      const auto pos = DistJoin::ScanPositions(c.n, bJumble, &r2);
      EXPECT_EQ(got, ScanNJ(packed, c.n, names, root, pos));
    }
  }
}

TEST(NeighbourJoining, ThreeOTUsJoinAtOneNodeWithTheOutgroupFirst) {
  // d(A,B) 3, d(A,C) 4, d(B,C) 5: g = 1, lengths 1, 2, 3.
  const std::vector<double> packed{3, 4, 5};
  double len = 0;
  EXPECT_EQ(NJ(packed, 3, {"A", "B", "C"}, 2, false, nullptr, &len), "(C:3.00000000,A:1.00000000,B:2.00000000);");
  EXPECT_DOUBLE_EQ(len, 6.0);
  EXPECT_EQ(NJ(packed, 3, {"A", "B", "C"}, 0), "(A:1.00000000,B:2.00000000,C:3.00000000);");
}

TEST(NeighbourJoining, FourEqualDistancesJoinTheFirstPairInScanOrder) {
  const std::vector<double> packed(6, 1.0);
  EXPECT_EQ(NJ(packed, 4, {"A", "B", "C", "D"}, 0),
            "(A:0.50000000,B:0.50000000,(C:0.50000000,D:0.50000000):0.00000000);");
  EXPECT_EQ(NJ(packed, 4, {"A", "B", "C", "D"}, 3),
            "(D:0.50000000,(A:0.50000000,B:0.50000000):0.00000000,C:0.50000000);");
}

TEST(NeighbourJoining, NegativeLengthsAreWrittenAndCountedByTheirSize) {
  // The triangle inequality badly broken: d(A,B) far above the rest.
  const std::vector<double> packed{10, 1, 1, 1, 1, 1};
  double len = 0;
  const std::string s = NJ(packed, 4, {"A", "B", "C", "D"}, 0, false, nullptr, &len);
  EXPECT_NE(s.find(":-"), std::string::npos) << s;
  EXPECT_NEAR(len, SumAbsLengths(s), 1e-8);
}

TEST(NeighbourJoining, OnlyTheLowerTriangleOfASquareMatrixCounts) {
  std::mt19937_64 rng(7);
  const int n = 9;
  const auto packed = TreeLike(n, rng, 0.1);
  std::vector<double> sq(n * n, 0.0);
  for (int i = 1; i < n; ++i)
    for (int j = 0; j < i; ++j) {
      sq[i * n + j] = packed[DistJoin::Tri(i, j)];
      sq[j * n + i] = 1000.0 + i; // the other triangle holds nonsense
    }
  EXPECT_EQ(NJ(DistJoin::PackLowerTriangle(sq, n), n, Names(n), 0), NJ(packed, n, Names(n), 0));
}

TEST(NeighbourJoining, JumbledInputOrderKeepsTheTreeOfUniqueJoins) {
  std::mt19937_64 rng(99);
  const int n = 40;
  const auto packed = TreeLike(n, rng, 0.05);
  const auto names = Names(n);
  const std::string plain = NJ(packed, n, names, 5);
  for (int seed = 1; seed <= 5; ++seed) {
    std::mt19937_64 r(seed);
    ExpectSameTree(NJ(packed, n, names, 5, true, &r), plain, names, false, 2e-8);
  }
}

TEST(NeighbourJoining, RefusesInputOutsideItsContract) {
  std::string s;
  double len = 0;
  const auto names = Names(4);
  EXPECT_NE(TestSupport::ErrNum([&] { MyNJ::MakeNJTree({1}, 2, names, 0, false, s, len); }), 0);
  EXPECT_NE(TestSupport::ErrNum([&] { MyNJ::MakeNJTree(std::vector<double>(6, 1), 4, names, 4, false, s, len); }), 0);
  EXPECT_NE(TestSupport::ErrNum([&] { MyNJ::MakeNJTree(std::vector<double>(5, 1), 4, names, 0, false, s, len); }), 0);
  EXPECT_NE(TestSupport::ErrNum([&] { MyNJ::MakeNJTree(std::vector<double>(6, NAN), 4, names, 0, false, s, len); }),
            0);
}
