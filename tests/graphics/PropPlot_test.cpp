// The property-along-sequence commands, headless: buffer checks and their
// messages, the values of each kind against hand-computed windows, and the
// graph handed to the graph window.
#include "graphics/PropPlot.h"

#include "TestSupport.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "structure/DNAstruct.h"

#include <gtest/gtest.h>

#include <filesystem>

using PropPlot::Kind;

namespace {

SeqData Buffer(std::vector<std::string> seqs, const std::string &type, bool bAligned = true) {
  SeqData s;
  s.sSeq = std::move(seqs);
  for (size_t i = 0; i < s.sSeq.size(); ++i)
    s.sSeqName.push_back("seq" + std::to_string(i + 1));
  s.lNumSeq = static_cast<int32_t>(s.sSeq.size());
  s.lSeqLen = s.sSeq.empty() ? 0 : static_cast<int32_t>(s.sSeq[0].size());
  s.bAligned = bAligned;
  s.bIsDNA = type != "AA";
  s.sSeqType = type;
  return s;
}

PropPlot::Param Choose(std::vector<int32_t> idx, int32_t prop, int32_t win, const std::string &name) {
  PropPlot::Param p;
  p.lSeqIndex = idx;
  p.lNumSelected = static_cast<int32_t>(idx.size());
  p.What2Plot = prop;
  p.lWinSize = win;
  p.sPropertyName = name;
  return p;
}

std::vector<double> Column(const GraphPort::Matrix &m, size_t k) {
  std::vector<double> v;
  for (const auto &row : m)
    v.push_back(row.at(k));
  return v;
}

void ExpectNear(const std::vector<double> &got, const std::vector<double> &want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i)
    EXPECT_NEAR(got[i], want[i], 1e-12) << "point " << i;
}

} // namespace

TEST(PropPlotSmoothing, MovingAverageWithFilledEnds) {
  // 2, 4, 6, 8 with windows 2, 3 and 4 (the ends take the first and last
  // values).
  const struct {
    int w;
    std::vector<double> want;
  } cases[] = {{1, {2, 4, 6, 8}},
               {2, {2, 3, 5, 7}},
               {3, {8.0 / 3, 4, 6, 22.0 / 3}},
               {4, {2.5, 3.5, 5, 6.5}},
               {9, {(5 * 2 + 4 + 6 + 8 * 2) / 9.0, (4 * 2 + 4 + 6 + 8 * 3) / 9.0, (3 * 2 + 4 + 6 + 8 * 4) / 9.0,
                    (2 * 2 + 4 + 6 + 8 * 5) / 9.0}},
               // Far longer than the series: positions before it count as 2,
               // those after it as 8 (w / 2 = 500001 reach back from point i).
               {1000003,
                {((500001 - 0) * 2.0 + 20 + (0 + 499998) * 8.0) / 1000003, ((500001 - 1) * 2.0 + 20 + (1 + 499998) * 8.0) / 1000003,
                 ((500001 - 2) * 2.0 + 20 + (2 + 499998) * 8.0) / 1000003, ((500001 - 3) * 2.0 + 20 + (3 + 499998) * 8.0) / 1000003}}};
  for (const auto &c : cases) {
    GraphPort::Matrix m{{2, 0}, {4, 0}, {6, 0}, {8, 0}};
    PropPlot::SmoothColumn(m, 0, 4, c.w);
    SCOPED_TRACE(c.w);
    ExpectNear(Column(m, 0), c.want);
    ExpectNear(Column(m, 1), {0, 0, 0, 0});
  }
}

TEST(PropPlotValues, AminoAcidHydropathyWithGapsAsZero) {
  // Kyte-Doolittle: I 4.5, K -3.9, A 1.8, R -4.5; the gap and X stay 0.
  const SeqData buf = Buffer({"IK-AXR", "AAAAAA"}, "AA");
  const auto req = PropPlot::BuildPlot(Kind::AminoAcid, buf, Choose({0}, 8, 1, "HydrophobicityKyte82"));
  EXPECT_EQ(req.XArray, (std::vector<double>{1, 2, 3, 4, 5, 6}));
  ExpectNear(Column(req.ZMatrix, 0), {4.5, -3.9, 0, 1.8, 0, -4.5});
  EXPECT_EQ(req.XName, "Sequence Numbering");
  EXPECT_EQ(req.ZName, "HydrophobicityKyte82");
  EXPECT_EQ(req.GraphType, 6);
  EXPECT_TRUE(req.ZAllowNeg);
  EXPECT_FALSE(req.XAllowNeg);
  // A window of 3 over the same values, by hand: ends filled.
  const auto smooth = PropPlot::BuildPlot(Kind::AminoAcid, buf, Choose({0}, 8, 3, "HydrophobicityKyte82"));
  ExpectNear(Column(smooth.ZMatrix, 0), {(4.5 + 4.5 - 3.9) / 3, (4.5 - 3.9 + 0) / 3, (-3.9 + 0 + 1.8) / 3,
                                         (0 + 1.8 + 0) / 3, (1.8 + 0 - 4.5) / 3, (0 - 4.5 - 4.5) / 3});
}

// Grantham's polarity and volume along the second sequence, smoothed over 3
// residues with the ends filled, against the AAindex values of R's seqinr
// averaged in numpy:
//   Rscript -e 'library(seqinr); data(aaindex); for (k in c("GRAR740102", "GRAR740103")) cat(aaindex[[k]]$I, "\n")'
//   /usr/bin/python3 -c "import numpy as np
//   pol = dict(zip('ARNDCQEGHILKMFPSTWYV', [8.1,10.5,11.6,13,5.5,10.5,12.3,9,10.4,5.2,4.9,11.3,5.7,5.2,8,9.2,8.6,5.4,6.2,5.9]))
//   vol = dict(zip('ARNDCQEGHILKMFPSTWYV', [31,124,56,54,55,85,83,3,96,111,111,119,105,132,32.5,32,61,170,136,84]))
//   for t in (pol, vol):
//       x = np.array([t[c] for c in 'WKDGSP'])
//       print(list(np.round(np.convolve(np.pad(x, 1, mode='edge'), np.ones(3) / 3, 'valid'), 6)))"
TEST(PropPlotValues, PolarityAndVolumeScalesAgreeWithSeqinrAAindex) {
  const SeqData buf = Buffer({"AAAAAA", "WKDGSP"}, "AA");
  const struct {
    int32_t prop;
    const char *name;
    std::vector<double> want;
  } cases[] = {{1, "PolarityG74", {7.366667, 9.9, 11.1, 10.4, 8.733333, 8.4}},
               {2, "VolumeG74", {153.0, 114.333333, 58.666667, 29.666667, 22.5, 32.333333}}};
  for (const auto &c : cases) {
    const auto req = PropPlot::BuildPlot(Kind::AminoAcid, buf, Choose({1}, c.prop, 3, c.name));
    const auto got = Column(req.ZMatrix, 0);
    ASSERT_EQ(got.size(), c.want.size()) << c.name;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.want[i], 1e-6) << c.name << " point " << i;
    EXPECT_EQ(req.ZName, c.name);
  }
}

// Polar requirement (Woese 1966, as in Higgs 2009, Table 1) and the free
// amino acids' isoelectric points (AAindex ZIMJ680104, with C and T of the
// same table) along CWYETK, smoothed over 3 with the ends filled, in numpy:
//   /usr/bin/python3 -c "import numpy as np
//   pr = dict(zip('ARNDCQEGHILKMFPSTWYV', [7,9.1,10,13,4.8,8.6,12.5,7.9,8.4,4.9,4.9,10.1,5.3,5,6.6,7.5,6.6,5.2,5.4,5.6]))
//   pi = dict(zip('ARNDCQEGHILKMFPSTWYV', [6,10.76,5.41,2.77,5.07,5.65,3.22,5.97,7.59,6.02,5.98,9.74,5.74,5.48,6.3,5.68,6.16,5.89,5.66,5.96]))
//   for t in (pr, pi):
//       x = np.array([t[c] for c in 'CWYETK'])
//       print(list(np.round(np.convolve(np.pad(x, 1, mode='edge'), np.ones(3) / 3, 'valid'), 6)))"
TEST(PropPlotValues, PolarRequirementAndIsoelectricPointAlongASequence) {
  const SeqData buf = Buffer({"CWYETK"}, "AA");
  const struct {
    int32_t prop;
    const char *name;
    std::vector<double> want;
  } cases[] = {{7, "PolarRequirementWoese66", {4.933333, 5.133333, 7.7, 8.166667, 9.733333, 8.933333}},
               {9, "IsoelectricPoint69", {5.343333, 5.54, 4.923333, 5.013333, 6.373333, 8.546667}}};
  for (const auto &c : cases) {
    const auto req = PropPlot::BuildPlot(Kind::AminoAcid, buf, Choose({0}, c.prop, 3, c.name));
    const auto got = Column(req.ZMatrix, 0);
    ASSERT_EQ(got.size(), c.want.size()) << c.name;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.want[i], 1e-6) << c.name << " point " << i;
    EXPECT_FALSE(req.ZAllowNeg) << c.name; // no negative value on either scale
  }
}

TEST(PropPlotValues, NucleotideStepsSkipGapsAndFollowTheBufferOrder) {
  const SeqData buf = Buffer({"ACGU", "AC-G", "GGGG"}, "NonProtein");
  const auto req = PropPlot::BuildPlot(Kind::DiNuc, buf, Choose({0, 1}, 0, 1, "Stacking Energy"));
  EXPECT_EQ(req.NumDV, 2);
  EXPECT_EQ(req.InLegend, (std::vector<std::string>{"seq1", "seq2"}));
  EXPECT_EQ(req.XArray, (std::vector<double>{1, 2, 3}));
  ExpectNear(Column(req.ZMatrix, 0), {-10.51, -9.61, -10.51}); // AC, CG, GU
  ExpectNear(Column(req.ZMatrix, 1), {-10.51, 0, 0});          // AC, C-, -G
  EXPECT_TRUE(req.ZAllowNeg);
  // Smoothing of window 2 on the first sequence: positions i-1 and i.
  const auto smooth = PropPlot::BuildPlot(Kind::DiNuc, buf, Choose({0}, 1, 2, "Twist Angle"));
  ExpectNear(Column(smooth.ZMatrix, 0), {34.4, (34.4 + 29.8) / 2, (29.8 + 34.4) / 2});
}

TEST(PropPlotValues, EachSequenceIsSmoothedOverItsOwnLength) {
  const SeqData buf = Buffer({"AAAA", "AA"}, "NonProtein", false);
  const auto req = PropPlot::BuildPlot(Kind::DiNuc, buf, Choose({0, 1}, 0, 3, "Stacking Energy"));
  ExpectNear(Column(req.ZMatrix, 1), {-5.37, 0, 0});
}

TEST(PropPlotAxis, RoomBelowZeroWhereThePropertyGoesNegative) {
  EXPECT_FALSE(PropPlot::ZAllowNeg(Kind::AminoAcid, 0)); // ChemCompSideChain
  EXPECT_FALSE(PropPlot::ZAllowNeg(Kind::AminoAcid, 10)); // MolecularWeight
  for (int i : {4, 5, 6, 8, 14, 15, 16})
    EXPECT_TRUE(PropPlot::ZAllowNeg(Kind::AminoAcid, i)) << i;
  EXPECT_TRUE(PropPlot::ZAllowNeg(Kind::DiNuc, 1));
  EXPECT_TRUE(PropPlot::ZAllowNeg(Kind::TetraNuc, 1));
  EXPECT_FALSE(PropPlot::ZAllowNeg(Kind::TetraNuc, 0));
  EXPECT_EQ(PropPlot::PropertyNames(Kind::AminoAcid).size(), 17u);
  EXPECT_EQ(PropPlot::PropertyNames(Kind::AminoAcid)[8], "HydrophobicityKyte82");
  EXPECT_EQ(PropPlot::PropertyNames(Kind::DiNuc)[2], "Bp/Turn");
}

TEST(PropPlotCommand, RefusesBuffersThatDoNotFit) {
  TestSupport::ScopedSettings settings;
  const struct {
    Kind kind;
    SeqData buf;
    const char *message;
  } cases[] = {
      {Kind::AminoAcid, Buffer({"ACGU"}, "Standard"),
       "The currently registered sequence type is not amino acid sequences. You can click Sequences|Work on Amino "
       "Acid Sequence IF you have protein-coding nucleotide sequences in the buffer."},
      {Kind::DiNuc, Buffer({"MKV"}, "AA"),
       "The currently registered sequence type is amino acid sequences. Operation aborted."},
      {Kind::AminoAcid, Buffer({}, "AA"), "There is no amino acid sequence in ORVAK's buffer."},
      {Kind::TetraNuc, Buffer({}, ""), "There is no nucleotide sequence in ORVAK's buffer."},
      // An empty buffer of no type meets the type check first.
      {Kind::AminoAcid, Buffer({}, ""),
       "The currently registered sequence type is not amino acid sequences. You can click Sequences|Work on Amino "
       "Acid Sequence IF you have protein-coding nucleotide sequences in the buffer."},
  };
  for (const auto &c : cases) {
    Ui::ScopedScriptedUi ui;
    GraphPort::ScopedRecordingPort port;
    RecordingShell shell;
    shell.sDisplay = "KEEP";
    bool bAsked = false;
    PropPlot::PropPlotCommand(c.kind, c.buf, shell, [&](Kind, PropPlot::Param &) { return bAsked = true; });
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].sPrompt, c.message);
    EXPECT_EQ(ui->messages[0].iFlags, Ui::vbInformation);
    // The report stays as it was.
    EXPECT_EQ(shell.sDisplay, "KEEP");
    EXPECT_FALSE(bAsked);
    EXPECT_TRUE(port->graphCalls.empty());
  }
}

TEST(PropPlotCommand, CancelDrawsNothingAndOkDrawsTheLines) {
  Ui::ScopedScriptedUi ui;
  GraphPort::ScopedRecordingPort port;
  RecordingShell shell;
  const SeqData buf = Buffer({"ACGUA", "AAAAA", "GGGGG"}, "Standard");
  PropPlot::PropPlotCommand(Kind::DiNuc, buf, shell, [](Kind, PropPlot::Param &) { return false; });
  EXPECT_TRUE(port->graphCalls.empty());
  EXPECT_TRUE(ui->messages.empty());

  PropPlot::PropPlotCommand(Kind::DiNuc, buf, shell, [](Kind kind, PropPlot::Param &p) {
    EXPECT_EQ(kind, Kind::DiNuc);
    p = Choose({0, 2}, 2, 1, "Bp/Turn");
    return true;
  });
  ASSERT_EQ(port->graphCalls.size(), 1u);
  const auto &r = port->graphCalls[0];
  EXPECT_EQ(r.XCount, 4);
  EXPECT_EQ(r.InLegend, (std::vector<std::string>{"seq1", "seq3"}));
  EXPECT_NEAR(r.ZMatrix[0][0], 10.5, 1e-12); // AC: base pairs per turn have a table of their own
  EXPECT_NEAR(r.ZMatrix[0][1], 10.7, 1e-12); // GG
}

TEST(PropPlotCommand, ChoicesTheGraphCannotUseGetAMessage) {
  const SeqData buf = Buffer({"A", "AAAA"}, "NonProtein");
  const struct {
    PropPlot::Param p;
    const char *message;
  } cases[] = {{Choose({}, 0, 1, "Stacking Energy"), "Please click at least one sequence to plot."},
               {Choose({1}, -1, 1, "Stack"), "Please choose a property from the list."},
               {Choose({0}, 0, 1, "Stacking Energy"), "The chosen sequences are too short for this plot."},
               // Windows the plot of 3 steps cannot use, however they came.
               {Choose({1}, 0, 0, "Stacking Energy"),
                "The window size of the moving average must be at least 1 (a window of 1 plots the values as they "
                "are); 0 is too small."},
               {Choose({1}, 0, -7, "Stacking Energy"),
                "The window size of the moving average must be at least 1 (a window of 1 plots the values as they "
                "are); -7 is too small."},
               {Choose({1}, 0, 4, "Stacking Energy"),
                "The window size of the moving average (4) is longer than the plot: the chosen sequences give 3 "
                "points, so the longest usable window is 3."},
               {Choose({0, 1}, 0, 2147483647, "Stacking Energy"),
                "The window size of the moving average (2147483647) is longer than the plot: the chosen sequences "
                "give 3 points, so the longest usable window is 3."}};
  for (const auto &c : cases) {
    Ui::ScopedScriptedUi ui;
    GraphPort::ScopedRecordingPort port;
    RecordingShell shell;
    PropPlot::PropPlotCommand(Kind::DiNuc, buf, shell, [&](Kind, PropPlot::Param &p) {
      p = c.p;
      return true;
    });
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].sPrompt, c.message);
    EXPECT_TRUE(port->graphCalls.empty());
  }
}

TEST(PropPlotCommand, TheLongestUsableWindowDraws) {
  // One point: a window of 1 is the longest usable one.
  const SeqData buf = Buffer({"AC", "ACGU"}, "NonProtein");
  const struct {
    std::vector<int32_t> idx;
    int32_t win;
    int32_t points;
  } cases[] = {{{0}, 1, 1}, {{1}, 3, 3}, {{0, 1}, 3, 3}};
  for (const auto &c : cases) {
    Ui::ScopedScriptedUi ui;
    GraphPort::ScopedRecordingPort port;
    RecordingShell shell;
    PropPlot::PropPlotCommand(Kind::DiNuc, buf, shell, [&](Kind, PropPlot::Param &p) {
      p = Choose(c.idx, 0, c.win, "Stacking Energy");
      return true;
    });
    EXPECT_TRUE(ui->messages.empty()) << c.win;
    ASSERT_EQ(port->graphCalls.size(), 1u);
    EXPECT_EQ(port->graphCalls[0].XCount, c.points);
    EXPECT_EQ(PropPlot::PlotPoints(Kind::DiNuc, buf, c.idx), c.points);
  }
  EXPECT_EQ(PropPlot::PlotPoints(Kind::AminoAcid, buf, {0, 1}), 4);
  EXPECT_EQ(PropPlot::PlotPoints(Kind::TetraNuc, buf, {0}), 0);
  EXPECT_EQ(PropPlot::PlotPoints(Kind::TetraNuc, buf, {}), 0);
}

TEST(PropPlotCommand, TetranucleotidePlotsNeedTheirTable) {
  TestSupport::ScratchDir dir;
  DNAstruct::ClearTetraNucTable();
  {
    Ui::ScopedScriptedUi ui;
    EXPECT_FALSE(PropPlot::EnsureTetraTable(dir.str()));
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_NE(ui->messages[0].sPrompt.find(PropPlot::TetraTableFile(dir.str())), std::string::npos);
  }
  std::filesystem::create_directories(dir.str() + "/data/structure");
  std::filesystem::copy_file(std::string(ORVAK_TEST_DATA) + "/graphics/tetranuc_sample.txt",
                             PropPlot::TetraTableFile(dir.str()));
  Ui::ScopedScriptedUi ui;
  EXPECT_TRUE(PropPlot::EnsureTetraTable(dir.str()));
  EXPECT_TRUE(ui->messages.empty());
  DNAstruct::ClearTetraNucTable();
}

TEST(PropPlotValues, TetranucleotidesFromTheShippedTable) {
  // The program's own table (data/structure): GAUCCA holds GAUC, AUCC and
  // UCCA: flexibility 17.0, 11.4, 8.6 and minimum energy -169.1, -164.4,
  // -158.3, read from the table by hand; smoothed over 3 points with the
  // ends filled, (2 x 17.0 + 11.4) / 3, (17.0 + 11.4 + 8.6) / 3,
  // (11.4 + 2 x 8.6) / 3.
  DNAstruct::ClearTetraNucTable();
  {
    Ui::ScopedScriptedUi ui;
    ASSERT_TRUE(PropPlot::EnsureTetraTable(std::string(ORVAK_TEST_DATA) + "/../.."));
    EXPECT_TRUE(ui->messages.empty());
  }
  const SeqData buf = Buffer({"GAUCCA", "GATCCATG"}, "Standard");
  const auto flex = PropPlot::BuildPlot(Kind::TetraNuc, buf, Choose({0}, 0, 1, "Flexibility"));
  EXPECT_EQ(flex.XArray, (std::vector<double>{1, 2, 3}));
  ExpectNear(Column(flex.ZMatrix, 0), {17.0, 11.4, 8.6});
  EXPECT_EQ(flex.ZName, "Flexibility");
  const auto mine = PropPlot::BuildPlot(Kind::TetraNuc, buf, Choose({0, 1}, 1, 1, "Minimum Energy"));
  ExpectNear(Column(mine.ZMatrix, 0), {-169.1, -164.4, -158.3, 0, 0});
  // T is read as U; the second sequence goes on with CCAU (row CC, column
  // AU: -163.1) and CAUG (row CA, column UG: -167.8); the first has no value
  // there.
  ExpectNear(Column(mine.ZMatrix, 1), {-169.1, -164.4, -158.3, -163.1, -167.8});
  EXPECT_TRUE(mine.ZAllowNeg);
  const auto smooth = PropPlot::BuildPlot(Kind::TetraNuc, buf, Choose({0}, 0, 3, "Flexibility"));
  ExpectNear(Column(smooth.ZMatrix, 0), {(2 * 17.0 + 11.4) / 3, (17.0 + 11.4 + 8.6) / 3, (11.4 + 2 * 8.6) / 3});
  DNAstruct::ClearTetraNucTable();
}
