// Skews in fixed and optimised windows and the Z-curve, checked against a
// numpy reproduction (tests/data/genome/make_skew_fixture.py) on the E. coli
// lac region, linear and circular, and on a planted skew switch, and
// against R with seqinr on the human mitochondrion.
#include "genome/Genome.h"
#include "genome/SkewAnalysis.h"

#include "platform/GraphPort.h"
#include "util/ErrHandler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace {

const std::string kData = std::string(ORVAK_TEST_DATA) + "/genome/";

std::string ReadFastaU(const std::string &sPath) {
  std::ifstream f(sPath);
  std::string line, s;
  while (std::getline(f, line))
    if (!line.empty() && line[0] != '>') s += line;
  for (char &c : s)
    if (c == 'T') c = 'U';
  return s;
}

const std::string &Ecolac() {
  static const std::string s = ReadFastaU(kData + "ecolac.fas");
  return s;
}

struct SkewRow {
  double gc, at;
};

std::map<std::string, std::vector<SkewRow>> ReadSkewFixture() {
  std::ifstream f(kData + "ecolac_skews.tsv");
  std::map<std::string, std::vector<SkewRow>> m;
  std::string line;
  while (std::getline(f, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream is(line);
    std::string name;
    int j;
    SkewRow r;
    is >> name >> j >> r.gc >> r.at;
    m[name].push_back(r);
  }
  return m;
}

// The planted switch of the fixture script, rebuilt here.
std::string SwitchSequence() {
  std::string s;
  std::uint64_t state = 12345;
  for (int i = 0; i < 6000; ++i) {
    state = (state * 1103515245 + 12345) % 2147483648ULL;
    const int r = static_cast<int>((state >> 16) % 64);
    const char rich = i < 3000 ? 'G' : 'C', poor = i < 3000 ? 'C' : 'G';
    s += r < 32 ? "AAUU"[r % 4] : (r < 50 ? rich : poor);
  }
  return s;
}

} // namespace

TEST(FixedWindowSkews, MatchNumpyOnTheLacRegionLinearAndCircular) {
  ASSERT_EQ(Ecolac().size(), 7477u);
  const auto fx = ReadSkewFixture();
  struct Case {
    const char *name;
    int W, S;
    bool circ;
  };
  // Overlapping windows (carried counts), steps longer than the window,
  // and windows that wrap round the origin.
  for (const Case &c : {Case{"lin_500_250", 500, 250, false}, Case{"circ_500_250", 500, 250, true},
                        Case{"lin_400_100", 400, 100, false}, Case{"circ_1000_300", 1000, 300, true},
                        Case{"lin_300_350", 300, 350, false}}) {
    Genome::SkewResult r;
    Genome::GetSkew(Ecolac(), c.W, c.S, r, c.circ, false);
    const auto &want = fx.at(c.name);
    ASSERT_EQ(r.lNumWin, static_cast<int>(want.size())) << c.name;
    for (std::size_t j = 0; j < want.size(); ++j) {
      EXPECT_NEAR(r.dGCSkew[j], want[j].gc, 1e-11) << c.name << " " << j;
      EXPECT_NEAR(r.dATSkew[j], want[j].at, 1e-11) << c.name << " " << j;
      EXPECT_EQ(r.lXPos[j], static_cast<int>(j) * c.S);
    }
  }
}

// Every window that fits is formed: on a linear sequence the last one may
// end on its last site; on a circular one a window starts at every
// multiple of the step below the length, none twice.
TEST(FixedWindowSkews, EveryWindowThatFitsIsFormed) {
  struct Case {
    std::int64_t L, W, S;
    bool circ;
    std::int64_t n;
  };
  for (const Case &c : {Case{1000, 100, 100, false, 10}, Case{1000, 100, 100, true, 10},
                        Case{1000, 1000, 1000, false, 1}, Case{1000, 1000, 1000, true, 1},
                        Case{16571, 1000, 1000, false, 16}, Case{16571, 1000, 1000, true, 17},
                        Case{105, 20, 10, true, 11}, Case{100, 10, 10, false, 10}, Case{100, 10, 3, false, 31},
                        Case{100, 101, 1, false, 0}, Case{10, 0, 4, false, 3}, Case{7, 3, 50, true, 1}}) {
    SCOPED_TRACE(std::to_string(c.L) + " " + std::to_string(c.W) + " " + std::to_string(c.S) +
                 (c.circ ? " circular" : " linear"));
    EXPECT_EQ(Genome::WindowCount(c.L, c.W, c.S, c.circ), c.n);
    if (c.W < 1 || c.W > c.L) continue;
    Genome::SkewResult r;
    Genome::GetSkew(std::string(static_cast<std::size_t>(c.L), 'G'), static_cast<std::int32_t>(c.W),
                    static_cast<std::int32_t>(c.S), r, c.circ, false);
    ASSERT_EQ(r.lNumWin, c.n);
    EXPECT_EQ(r.lXPos.back(), (c.n - 1) * c.S);
  }
}

// The human mitochondrion (16571 nt) against R with seqinr
// (tests/data/genome/make_mt_skew_fixture.R): 1000/1000 gives 16 linear
// windows, the last one 15000..15999, and 17 circular ones; the first 1000
// sites with 100/100 give 10 windows, and 1000/1000 one.
TEST(FixedWindowSkews, EveryWindowMatchesRAndSeqinrOnTheHumanMitochondrion) {
  const std::string mt = ReadFastaU(kData + "mt_human_16571.fas");
  ASSERT_EQ(mt.size(), 16571u);
  std::map<std::string, std::vector<std::vector<std::string>>> want;
  {
    std::ifstream f(kData + "mt_human_skews.tsv");
    std::string line;
    while (std::getline(f, line)) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream is(line);
      std::vector<std::string> v(5);
      for (auto &x : v) is >> x;
      want[v[0]].push_back(v);
    }
  }
  ASSERT_EQ(want.size(), 8u);
  EXPECT_EQ(want.at("lin_1000_1000").back()[2], "15000");
  for (const auto &[name, rows] : want) {
    SCOPED_TRACE(name);
    // name: [first1000_](lin|circ)_W_S
    std::string t = name;
    const bool bFirst = t.rfind("first1000_", 0) == 0;
    if (bFirst) t.erase(0, 10);
    const bool circ = t.rfind("circ", 0) == 0;
    t.erase(0, t.find('_') + 1);
    const int W = std::stoi(t), S = std::stoi(t.substr(t.find('_') + 1));
    Genome::SkewResult r;
    Genome::GetSkew(bFirst ? mt.substr(0, 1000) : mt, W, S, r, circ, false);
    ASSERT_EQ(r.lNumWin, static_cast<int>(rows.size()));
    for (std::size_t j = 0; j < rows.size(); ++j) {
      EXPECT_EQ(r.lXPos[j], std::stoi(rows[j][2])) << j;
      EXPECT_NEAR(r.dGCSkew[j], std::stod(rows[j][3]), 1e-11) << j;
      EXPECT_NEAR(r.dATSkew[j], std::stod(rows[j][4]), 1e-11) << j;
    }
  }
}

TEST(FixedWindowSkews, WindowCountsPositionsAndReportBlock) {
  std::string s;
  for (int i = 0; i < 100; ++i) s += "GACU"[i % 4];
  s[3] = 'G'; // a small GC skew in the first window
  Genome::SkewResult r;
  Genome::GetSkew(s, 7, 10, r, false, true);
  EXPECT_EQ(r.lXPos[0], 4); // round(3.5) = 4
  Genome::GetSkew(s, 10, 10, r, false, false);
  const std::string want0 = "Window size = 10; stepsize = 10\r\nCircular genome: No\r\n" + std::string(44, '=') +
                            "\r\n Window      Start  (G-C)/(G+C)  (A-T)/(A+T)\r\n" + std::string(44, '-') + "\r\n";
  EXPECT_EQ(r.sOut.substr(0, want0.size()), want0);
  // Window 0: G 4 (three plus the planted one), C 2, A 3, U 1 (site 3 was U).
  EXPECT_NE(r.sOut.find("     0           0       0.3333       0.5000\r\n"), std::string::npos) << r.sOut;
  EXPECT_EQ(r.sOut.substr(r.sOut.size() - 48), std::string(46, '=') + "\r\n");
}

TEST(FixedWindowSkews, WindowsThatDoNotFitAreErrorsAndLetterlessWindowsHaveNoSkew) {
  const std::string s(50, 'G');
  EXPECT_NE(Genome::WindowProblem(50, 60, 5).find("larger than the sequence"), std::string::npos);
  EXPECT_EQ(Genome::WindowProblem(50, 50, 10), "");
  EXPECT_EQ(Genome::WindowProblem(50, 45, 60), "");
  Genome::SkewResult r;
  EXPECT_THROW(Genome::GetSkew(s, 60, 5, r, false, false), OrvakError);
  // Windows without G and C have no GC skew (NA), and the AT skews are
  // still given.
  Genome::GetSkew("AAUUNAAUUA", 5, 5, r, true, false);
  ASSERT_EQ(r.lNumWin, 2);
  EXPECT_TRUE(std::isnan(r.dGCSkew[0]) && std::isnan(r.dGCSkew[1]));
  EXPECT_DOUBLE_EQ(r.dATSkew[0], 0.0);
  EXPECT_DOUBLE_EQ(r.dATSkew[1], 0.2);
  EXPECT_NE(r.sOut.find("     1" + std::string(11, ' ') + "5" + std::string(11, ' ') + "NA       0.2000\r\n"),
            std::string::npos)
      << r.sOut;
  EXPECT_THROW(Genome::GetSkew("ACGUacgu", 4, 4, r, true, false), OrvakError); // lower case
}

TEST(OptimisedWindowSkews, ChooseTheWindowOfTheNumpyReproductionOnAPlantedSwitch) {
  const std::string s = SwitchSequence();
  std::ifstream f(kData + "switch_choice.tsv");
  std::string line;
  int n = 0;
  while (std::getline(f, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream is(line);
    int S, circ, want;
    std::string drive;
    is >> S >> circ >> drive >> want;
    Genome::SkewResult r;
    std::int32_t W = -1;
    Genome::GetBestSkew(s, W, S, r, circ != 0, false, drive == "AT");
    EXPECT_EQ(W, want) << line;
    ++n;
    if (drive == "GC" && !circ) {
      // Windows wholly before the switch lean to G, those after it to C.
      for (int i = 0; i < r.lNumWin; ++i) {
        if (r.lXPos[i] + W <= 3000) {
          EXPECT_GT(r.dGCSkew[i], -0.3) << i;
        }
        if (r.lXPos[i] >= 3000) {
          EXPECT_LT(r.dGCSkew[i], 0.3) << i;
        }
      }
      EXPECT_NE(r.sOut.find("Sliding window size optimized with GC skew.\r\nWindow size = " + std::to_string(W)),
                std::string::npos);
    }
  }
  EXPECT_EQ(n, 4);
}

// The human sequence of the primate mitochondrial sample with the window
// chosen by GC skew, steps 50 and 25, linear and circular: the chosen
// windows are 4 and 6 sites long and some hold no G and no C. Every
// window is given, against the numpy reproduction (NA where a skew has no
// letters).
TEST(OptimisedWindowSkews, WindowsWithoutGAndCOnTheHumanMitochondrialSampleAreNA) {
  std::string human;
  {
    std::ifstream f(std::string(ORVAK_TEST_DATA) + "/../../examples/SampleMtPrimates.fas");
    std::string line;
    std::getline(f, line);
    while (std::getline(f, line) && line[0] != '>') human += line;
    for (char &c : human)
      if (c == 'T') c = 'U';
  }
  ASSERT_EQ(human.size(), 888u);
  std::ifstream f(kData + "mt_human_best_skews.tsv");
  std::map<std::pair<int, int>, std::vector<std::vector<std::string>>> want;
  std::string line;
  while (std::getline(f, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream is(line);
    std::vector<std::string> v(6);
    for (auto &x : v) is >> x;
    want[{std::stoi(v[0]), std::stoi(v[1])}].push_back(v);
  }
  ASSERT_EQ(want.size(), 4u);
  int nNA = 0;
  for (const auto &[key, rows] : want) {
    SCOPED_TRACE(std::to_string(key.first) + (key.second ? " circular" : " linear"));
    Genome::SkewResult r;
    std::int32_t W = 0;
    Genome::GetBestSkew(human, W, key.first, r, key.second != 0, false, false);
    EXPECT_EQ(W, std::stoi(rows[0][2]));
    ASSERT_EQ(r.lNumWin, static_cast<std::int32_t>(rows.size()));
    for (std::size_t j = 0; j < rows.size(); ++j) {
      const double got[2] = {r.dGCSkew[j], r.dATSkew[j]};
      for (int k = 0; k < 2; ++k) {
        if (rows[j][4 + k] == "NA") {
          EXPECT_TRUE(std::isnan(got[k])) << j;
          ++nNA;
        } else {
          EXPECT_NEAR(got[k], std::stod(rows[j][4 + k]), 1e-12) << j;
        }
      }
    }
  }
  EXPECT_EQ(nNA, 6);
}

TEST(OptimisedWindowSkews, MidWindowXAddsHalfTheWindowRoundedDown) {
  const std::string s = SwitchSequence();
  Genome::SkewResult a, b;
  std::int32_t W1 = 0, W2 = 0;
  Genome::GetBestSkew(s, W1, 50, a, false, false, false);
  Genome::GetBestSkew(s, W2, 50, b, false, true, false);
  ASSERT_EQ(W1, W2);
  EXPECT_EQ(b.lXPos[1] - a.lXPos[1], W1 / 2);
}

TEST(ZCurve, MatchesNumpyAndTheWorkedExample) {
  const auto dz = Genome::GetZCurve("ACGU", 1);
  const std::vector<Genome::ZPoint> want{{0, 0, 0}, {1, 1, 1}, {0, 2, 0}, {1, 1, -1}, {0, 0, 0}};
  EXPECT_EQ(dz, want);
  EXPECT_EQ(Genome::GetZCurve("ACGU", 3)[1], (Genome::ZPoint{1, -1, -1})); // read as GUAC
  EXPECT_EQ(Genome::GetZCurve("ANa-C", 1)[3], Genome::GetZCurve("ANa-C", 1)[1]);
  EXPECT_THROW(Genome::GetZCurve("ACGU", 5), OrvakError);

  std::map<int, std::vector<Genome::ZPoint>> curves{{1, Genome::GetZCurve(Ecolac(), 1)},
                                                    {3001, Genome::GetZCurve(Ecolac(), 3001)}};
  std::ifstream f(kData + "ecolac_zcurve.tsv");
  std::string line;
  int n = 0;
  while (std::getline(f, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream is(line);
    int start, row;
    Genome::ZPoint p;
    is >> start >> row >> p[0] >> p[1] >> p[2];
    EXPECT_EQ(curves[start][row], p) << line;
    ++n;
  }
  EXPECT_GT(n, 200);
  // The points the graph takes, counted between picks, are the same rows.
  const std::vector<std::int64_t> rows{0, 1, 2, 3000, 4476, 4477, 4478, 7476, 7477};
  for (int start : {1, 3001}) {
    const auto pts = Genome::ZPointsAt(Ecolac(), start, rows);
    for (std::size_t k = 0; k < rows.size(); ++k)
      EXPECT_EQ(pts[k], curves[start][static_cast<std::size_t>(rows[k])]) << start << " " << rows[k];
  }
}

// Without a graph the panel gives the point after the last site (numpy's
// row 7477 of the fixture), and no waiting note stays behind.
TEST(ZCurve, WithoutAGraphThePanelGivesTheEndPoint) {
  GraphPort::ScopedRecordingPort port;
  SeqData d;
  d.sSeq = {Ecolac()};
  d.sSeqName = {"ECOLAC"};
  d.lNumSeq = 1;
  d.lSeqLen = static_cast<std::int32_t>(Ecolac().size());
  SkewAnalysis::ZCurveOpt o;
  o.bGraphicOut = false;
  o.lStart = 3001;
  std::string panel;
  ASSERT_TRUE(SkewAnalysis::RunZCurve(d, o, panel));
  EXPECT_EQ(panel, "Z-curve of ECOLAC (7477 sites, read from site 3001): not drawn, as \"Graphic output\" was not "
                   "ticked.\r\nAfter the last site: Xn = 9, Yn = -17, Zn = -513\r\n");
  EXPECT_TRUE(port->graphCalls.empty());
  o.bGraphicOut = true;
  ASSERT_TRUE(SkewAnalysis::RunZCurve(d, o, panel));
  EXPECT_EQ(panel, "Z-curve of ECOLAC (7477 sites, read from site 3001): drawn in the graph window.");
  EXPECT_EQ(port->graphCalls.size(), 1u);
}
