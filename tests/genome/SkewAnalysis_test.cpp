// The skew and Z-curve commands without windows: TC/GA relabelling, the
// CDS-window engine, and graphs thinned to evenly spaced points.
#include "genome/Genome.h"
#include "genome/SkewAnalysis.h"

#include "platform/GraphPort.h"
#include "platform/ScriptedUi.h"
#include "util/ErrHandler.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

SeqData OneSeq(const std::string &name, const std::string &s) {
  SeqData d;
  d.sSeq = {s};
  d.sSeqName = {name};
  d.lNumSeq = 1;
  d.lSeqLen = static_cast<std::int32_t>(s.size());
  d.sSeqType = "NonProtein";
  return d;
}

std::string Repeat(const std::string &unit, std::size_t n) {
  std::string s;
  while (s.size() < n) s += unit;
  s.resize(n);
  return s;
}

} // namespace

TEST(SkewThinning, EvenPicksAreDeterministicAndKeepBothEnds) {
  EXPECT_EQ(SkewAnalysis::EvenPicks(5).size(), 5u);
  const auto a = SkewAnalysis::EvenPicks(100000), b = SkewAnalysis::EvenPicks(100000);
  ASSERT_EQ(a.size(), 32767u);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.front(), 0);
  EXPECT_EQ(a.back(), 99999);
  for (std::size_t i = 1; i < a.size(); ++i) ASSERT_LT(a[i - 1], a[i]);
  EXPECT_EQ(SkewAnalysis::EvenPicks(32767).size(), 32767u);
  EXPECT_EQ(SkewAnalysis::EvenPicks(32768).size(), 32767u);
}

TEST(SkewCommand, ManyWindowsAreThinnedEvenlyAndTheReportSaysSo) {
  GraphPort::ScopedRecordingPort port;
  SeqData d = OneSeq("big", Repeat("GGCAAUCGAUGC", 40000));
  SkewAnalysis::GCSkewOpt o;
  o.WinSize012 = 0;
  o.lWinSize = 6;
  o.lStepSize = 1;
  std::string rep;
  ASSERT_TRUE(SkewAnalysis::RunSkew(d, o, "", rep));
  ASSERT_EQ(port->calls.size(), 2u);
  EXPECT_EQ(port->calls[0].XCount, 32767);
  EXPECT_EQ(port->calls[0].XArray.front(), 3); // mid-window of the first window
  EXPECT_EQ(port->calls[0].XArray.back(), (40000 - 6) + 3);
  EXPECT_EQ(port->calls[0].ZName, "(G-C)/(G+C)");
  EXPECT_EQ(port->calls[1].ZName, "(A-T)/(A+T)");
  EXPECT_EQ(port->calls[0].XName, "Window mid-point");
  EXPECT_NE(rep.find("The graph shows 32767 of the 39995 windows, evenly spaced"), std::string::npos);
  // The same picture again.
  ASSERT_TRUE(SkewAnalysis::RunSkew(d, o, "", rep));
  EXPECT_EQ(port->calls[2].XArray, port->calls[0].XArray);
  EXPECT_EQ(port->calls[2].ZArray, port->calls[0].ZArray);
}

TEST(SkewCommand, WindowLargerThanTheSequenceGivesAMessage) {
  GraphPort::ScopedRecordingPort port;
  SeqData d = OneSeq("short", "GGCCAAUU");
  SkewAnalysis::GCSkewOpt o;
  o.WinSize012 = 0;
  o.lWinSize = 20;
  o.lStepSize = 2;
  Ui::ScopedScriptedUi ui;
  std::string rep = "kept";
  EXPECT_FALSE(SkewAnalysis::RunSkew(d, o, "", rep));
  EXPECT_EQ(rep, "kept");
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt,
            "The window size (20) is larger than the sequence (8 sites). Choose a smaller window.");
  EXPECT_TRUE(port->calls.empty());
  // The optimised window of a sequence too short for any window.
  o.WinSize012 = 1;
  o.lStepSize = 20;
  EXPECT_FALSE(SkewAnalysis::RunSkew(d, o, "", rep));
  EXPECT_EQ(ui->messages.size(), 2u);
}

// The command on a sequence whose windows partly lack G and C: every
// window is in the report, NA where it has no GC skew, the report says how
// many, and the graph of GC skews leaves them out (the AT graph has all).
TEST(SkewCommand, WindowsWithoutALetterPairAreNAAndLeftOutOfTheGraph) {
  GraphPort::ScopedRecordingPort port;
  SeqData d = OneSeq("mixed", Repeat("AAUUAAUUAA", 400) + Repeat("GACUGACUGA", 400));
  SkewAnalysis::GCSkewOpt o;
  o.WinSize012 = 0;
  o.lWinSize = 10;
  o.lStepSize = 10;
  o.bMidWinForX = false;
  std::string rep;
  ASSERT_TRUE(SkewAnalysis::RunSkew(d, o, "", rep));
  // 80 windows of 10 (linear): the 40 of the first half have no G or C.
  EXPECT_NE(rep.find("    39         390           NA       0.2000\r\n"), std::string::npos) << rep;
  EXPECT_NE(rep.find("    40         400       0.2000       0.2000\r\n"), std::string::npos) << rep;
  EXPECT_NE(rep.find("40 of the 80 windows hold no G or C: their GC skew is NA, and the graph leaves them out.\r\n"),
            std::string::npos)
      << rep;
  EXPECT_EQ(rep.find("windows hold no A or T"), std::string::npos);
  ASSERT_EQ(port->calls.size(), 2u);
  EXPECT_EQ(port->calls[0].XCount, 40);
  EXPECT_EQ(port->calls[0].XArray.front(), 400);
  EXPECT_EQ(port->calls[1].XCount, 80);
  // TC and GA skews: the letters named are those of the skews asked for.
  o.GC0TC1 = 1;
  o.bGraphicOut = false;
  d = OneSeq("noTC", Repeat("AAGGAAGGAA", 400) + Repeat("GACUGACUGA", 400));
  ASSERT_TRUE(SkewAnalysis::RunSkew(d, o, "", rep));
  EXPECT_NE(rep.find("40 of the 80 windows hold no T or C: their TC skew is NA.\r\n"), std::string::npos) << rep;
}

TEST(SkewCommand, TCAndGASkewsRelabelTheBlockAndCountTheRightLetters) {
  GraphPort::ScopedRecordingPort port;
  // 10 sites per window: U 4, C 1, G 3, A 2 -> TC = 3/5, GA = 1/5.
  SeqData d = OneSeq("CATGC", Repeat("UUUUCGGGAA", 200));
  SkewAnalysis::GCSkewOpt o;
  o.GC0TC1 = 1;
  o.WinSize012 = 0;
  o.lWinSize = 10;
  o.lStepSize = 10;
  o.bGraphicOut = false;
  std::string rep;
  ASSERT_TRUE(SkewAnalysis::RunSkew(d, o, "", rep));
  EXPECT_EQ(rep.substr(0, 38), "Nucleotide skews for sequence: CATGC\r\n");
  EXPECT_NE(rep.find("  (T-C)/(T+C)  (G-A)/(G+A)\r\n"), std::string::npos);
  EXPECT_NE(rep.find("     0           5       0.6000       0.2000\r\n"), std::string::npos) << rep;
  EXPECT_TRUE(port->calls.empty());
  o.WinSize012 = 2;
  ASSERT_TRUE(SkewAnalysis::RunSkew(d, o, "", rep));
  EXPECT_NE(rep.find("Global TC Skew = 0.60000\r\nGlobal GA Skew = 0.20000\r\n"), std::string::npos);
  EXPECT_NE(rep.find("Sliding window size optimized with GA skew."), std::string::npos);
}

TEST(CDSWindowSkews, StrandsCodonPositionsAndMidWindowX) {
  // The worked example: starts 100 and 500, lengths 300 and 600.
  const std::vector<std::string> seq{Repeat("GCA", 300), Repeat("GAU", 600)};
  const std::vector<std::string> name{"g1|100_399", "g2|C500_1099"};
  Genome::SkewResult r;
  std::int32_t W = 2;
  Genome::GetBestCDSSkew(seq, name, 2, W, 1, 0, 4, r, true, true);
  ASSERT_EQ(r.lNumWin, 2); // a window from each of the 2 CDSs of a circular genome
  EXPECT_EQ(r.lXPos[0], 617);
  // Positions 1 and 2: g1 gives G 100 and C 100; g2, on the complementary
  // strand, G 200 counted as C and A 200 counted as U; its U (position 3)
  // is not counted.
  EXPECT_DOUBLE_EQ(r.dGCSkew[0], -0.5);
  EXPECT_DOUBLE_EQ(r.dATSkew[0], -1.0);
  // The second window wraps: g2 and g1 again, g1 now starting at 800.
  EXPECT_DOUBLE_EQ(r.dGCSkew[1], -0.5);
  EXPECT_EQ(r.lXPos[1], static_cast<int>(std::nearbyint(((500 + 300) * 600.0 + (800 + 150) * 300.0) / 900)));
  EXPECT_NE(r.sOut.find("Global GC Skew = -0.50000\r\nGlobal AT Skew = -1.00000\r\nSliding window size optimized."),
            std::string::npos);
}

// Windows of a fixed number of CDSs: every window that fits is formed, the
// last one of a linear list ending on its last CDS, and on a circular list
// one at every multiple of the step, wrapping to the first CDSs. CDS k
// holds k + 1 G and one C at third codon positions.
TEST(CDSWindowSkews, EveryWindowThatFitsIsFormed) {
  struct Case {
    int n, W, S;
    bool circ;
    int nWin;
  };
  for (const Case &c : {Case{10, 5, 5, false, 2}, Case{10, 10, 10, false, 1}, Case{10, 3, 4, true, 3},
                        Case{7, 3, 3, true, 3}, Case{12, 4, 3, false, 3}}) {
    SCOPED_TRACE(std::to_string(c.n) + " " + std::to_string(c.W) + " " + std::to_string(c.S) +
                 (c.circ ? " circular" : " linear"));
    std::vector<std::string> seq, name;
    for (int k = 0; k < c.n; ++k) {
      seq.push_back(Repeat("GGG", 3 * (k + 1)) + "CCCCCC");
      name.push_back("g" + std::to_string(k) + "|" + std::to_string(100 * k + 1) + "_" + std::to_string(100 * k + 90));
    }
    Genome::SkewResult r;
    std::int32_t W = c.W;
    Genome::GetBestCDSSkew(seq, name, c.n, W, c.S, 0, 3, r, c.circ, false);
    ASSERT_EQ(r.lNumWin, c.nWin);
    for (int i = 0; i < c.nWin; ++i) {
      double g = 0, cc = 0;
      for (int e = i * c.S; e < i * c.S + c.W; ++e) {
        g += e % c.n + 1;
        cc += 1;
      }
      EXPECT_DOUBLE_EQ(r.dGCSkew[static_cast<std::size_t>(i)], (g - cc) / (g + cc)) << i;
      EXPECT_EQ(r.lXPos[static_cast<std::size_t>(i)], i * c.S);
    }
  }
}

// A window of CDSs without G and C (or A and U) at the chosen positions
// has no such skew: NA, and the other windows are all given.
TEST(CDSWindowSkews, WindowsWithoutALetterPairHaveNoSkew) {
  const std::vector<std::string> seq{"AAAUUU", "AAAUUU", "GGGCCC"};
  const std::vector<std::string> name{"a|1_6", "b|10_15", "c|20_25"};
  Genome::SkewResult r;
  std::int32_t W = 1;
  Genome::GetBestCDSSkew(seq, name, 3, W, 1, 0, 4, r, false, false);
  ASSERT_EQ(r.lNumWin, 3); // (3 - 1) \ 1 + 1: the last window is the last CDS
  EXPECT_TRUE(std::isnan(r.dGCSkew[0]) && std::isnan(r.dGCSkew[1]));
  EXPECT_DOUBLE_EQ(r.dATSkew[0], 0.0); // positions 1 and 2 of AAA UUU: A A U U
  EXPECT_NE(r.sOut.find("     0" + std::string(11, ' ') + "0" + std::string(11, ' ') + "NA       0.0000\r\n"),
            std::string::npos)
      << r.sOut;
}

// Too few CDSs for any optimised window: said in words that name no size
// the user never chose (it read "A window of 0 CDSs").
TEST(CDSWindowSkews, TooFewCDSsForAnOptimisedWindowAreSaidInWords) {
  const std::vector<std::string> seq{"AUGGCAUAA"};
  const std::vector<std::string> name{"a|1_9"};
  Genome::SkewResult r;
  std::int32_t W = 10;
  try {
    Genome::GetBestCDSSkew(seq, name, 1, W, 5, 1, 3, r, false, true);
    ADD_FAILURE() << "no refusal";
  } catch (const OrvakError &e) {
    EXPECT_EQ(e.Number, ErrHandler::errOwnCheck);
    EXPECT_EQ(e.Description, "No window size fits the 1 CDSs with a step of 5.");
  }
}

TEST(ZCurveCommand, LongSequencesAreThinnedEvenlyAndThePanelSaysSo) {
  GraphPort::ScopedRecordingPort port;
  SeqData d = OneSeq("z", Repeat("ACGUUAGC", 40000));
  SkewAnalysis::ZCurveOpt o;
  std::string panel;
  ASSERT_TRUE(SkewAnalysis::RunZCurve(d, o, panel));
  ASSERT_EQ(port->graphCalls.size(), 1u);
  const auto &g = port->graphCalls[0];
  EXPECT_EQ(g.XCount, 32767);
  EXPECT_EQ(g.NumDV, 3);
  EXPECT_EQ(g.XArray.front(), 1);
  EXPECT_EQ(g.XArray.back(), 40000);
  EXPECT_EQ(g.InLegend, (std::vector<std::string>{"Xn", "Yn", "Zn"}));
  EXPECT_EQ(panel, "Z-curve of z (40000 sites, read from site 1): drawn in the graph window.\r\nThe graph shows 32767 "
                   "of the 40000 points of the Z-curve, evenly spaced, the first and the last included.\r\n");
  o.bGraphicOut = false;
  ASSERT_TRUE(SkewAnalysis::RunZCurve(d, o, panel));
  EXPECT_EQ(panel.rfind("Z-curve of z (40000 sites, read from site 1): not drawn", 0), 0u) << panel;
  EXPECT_EQ(port->graphCalls.size(), 1u);
  Ui::ScopedScriptedUi ui;
  o.lStart = 400000;
  EXPECT_FALSE(SkewAnalysis::RunZCurve(d, o, panel));
  EXPECT_NE(ui->messages.at(0).sPrompt.find("beyond the end of the sequence (40000 sites)"), std::string::npos);
}
