// What "Run" does with the dialog's controls (validation, the choice
// records, which run), the tree-length table, and the "Sequences aligned"
// command.
#include "DistTreeTestSupport.h"
#include "PlainWords.h"
#include "TestSupport.h"
#include "platform/ScriptedUi.h"
#include "distance/MatDisLi.h"
#include "seqdata/CodSeqUtil.h"
#include "seqdata/SeqData.h"
#include "seqdata/mAACod.h"
#include "treebuild/DistTreeCommand.h"
#include "treebuild/DistTreeDispatch.h"
#include "treebuild/FastMERuns.h"
#include "treebuild/Fitch.h"
#include "trees/TreePlotPort.h"
#include "util/StrUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>

using namespace DistTree;

namespace {

Request SeqRequest(std::int32_t n, bool bUnaligned = false, std::int16_t iKind = kNuc) {
  Request r;
  r.iReqKind = iKind;
  r.bReqUnaligned = bUnaligned;
  r.tReqSeq.lNumOTU = n;
  return r;
}

// The woodmouse alignment as a request of aligned nucleotides.
Request Woodmouse() {
  std::vector<std::string> names, seqs;
  DistTreeTest::ReadPhylip(DistTreeTest::DataPath("woodmouse_clean.phy"), names, seqs);
  Request r = SeqRequest(static_cast<std::int32_t>(names.size()));
  r.tReqSeq.vSeqByte = seqs;
  r.tReqSeq.sSeqName = names;
  r.tReqSeq.lSeqLen = static_cast<std::int32_t>(seqs[0].size());
  return r;
}

std::vector<double> Distances(const Request &req, const DistSeqData &seq, const DistParamData &d) {
  std::vector<double> D;
  std::string sDetails, sErr;
  bool bNotConverged = false;
  EXPECT_TRUE(ComputeDistances(req, seq, d, D, sDetails, sErr, bNotConverged, nullptr)) << sErr;
  return D;
}

// The result of the run of the given kind on req, all other choices left
// at their defaults.
Result RunWithDefaults(RunKind kind, Request req) {
  TreeMethodData m;
  DistParamData d;
  ResampleData rs;
  UserTreeStore trees;
  Result res;
  RunContext ctx{req, m, d, rs, trees, res};
  RunChosen(kind, ctx, Controls{});
  return res;
}

} // namespace

TEST(DistTreeRun, ValidatesUnalignedDistancesAndTheNumberOfDataSets) {
  Ui::ScopedScriptedUi ui;
  TreeMethodData m;
  DistParamData d;
  ResampleData rs;
  Controls c;
  for (int i : {0, 2, 7, 12}) {
    c.iNucAADis = i;
    EXPECT_EQ(FillChoices(SeqRequest(5, true), c, m, d, rs), Check::FocusDistance) << i;
  }
  EXPECT_EQ(ui->messages.back().sPrompt, "Please choose a valid distance");
  for (int i : {6, 10, 11}) {
    c.iNucAADis = i;
    EXPECT_EQ(FillChoices(SeqRequest(5, true), c, m, d, rs), Check::Ok) << i;
  }
  c.chkResample = 1;
  for (const char *s : {"1", "", "many"}) {
    c.txtNumSet = s;
    EXPECT_EQ(FillChoices(SeqRequest(5), c, m, d, rs), Check::FocusNumSet) << s;
    EXPECT_EQ(ui->messages.back().sTitle, "Info");
  }
  c.txtNumSet = "2";
  c.optBootstrap = false; // neither button: the jackknife
  ASSERT_EQ(FillChoices(SeqRequest(5), c, m, d, rs), Check::Ok);
  EXPECT_EQ(rs.iResampleKind, 2);
  EXPECT_EQ(rs.lNumResample, 2);
}

TEST(DistTreeRun, FillsOnlyTheChosenMethodAndTheDistanceOfTheKind) {
  Ui::ScopedScriptedUi ui;
  TreeMethodData m;
  DistParamData d;
  ResampleData rs;
  Controls c;
  c.iMethod = kUPGMA;
  c.chkJumble = 1;
  c.iOutgroup = 3;
  c.txtAlpha = "0.5";
  c.iNucAADis = 5;
  c.sNucAADis = "F84";
  ASSERT_EQ(FillChoices(SeqRequest(5), c, m, d, rs), Check::Ok);
  EXPECT_TRUE(m.bUPGMAJumble);
  EXPECT_FALSE(m.bNJJumble);
  EXPECT_EQ(m.lOutgroup, 3);
  EXPECT_EQ(m.sMethod, "UPGMA");
  EXPECT_DOUBLE_EQ(d.dAlpha, 0.5);
  EXPECT_EQ(d.sDistName, "F84");
  EXPECT_TRUE(d.bExcludeAmbi);
  // Codon data take the codon list and the Ks/Ka weight, no alpha.
  c.iCodDis = 2;
  c.sCodDis = "Li93Weighted";
  c.txtKsKaWt = "0.3";
  ASSERT_EQ(FillChoices(SeqRequest(5, false, kCod), c, m, d, rs), Check::Ok);
  EXPECT_EQ(d.sDistName, "Li93Weighted");
  EXPECT_DOUBLE_EQ(d.dKsKaWeight, 0.3);
  EXPECT_DOUBLE_EQ(d.dAlpha, 0);
  c.txtKsKaWt = "0.3x";
  EXPECT_EQ(FillChoices(SeqRequest(5, false, kCod), c, m, d, rs), Check::FocusKsKaWt);
  EXPECT_EQ(ui->messages.back().sPrompt, "The Ks/Ka weight must be a number from 0 to 1; \"0.3x\" is not.");
}

// Every number box the chosen run reads takes its number exactly or is
// refused in words naming its range, with the box to focus; never rounded,
// cut to its first digits, wrapped or read as 0 (once "abc" alpha was 0,
// 99999999999 jumbles an overflow error box, "0.3x" a type-mismatch box).
TEST(DistTreeRun, EveryNumberBoxIsTakenExactlyOrRefusedInWords) {
  const std::string digits(10000, '8');
  const std::vector<std::string> sweep{"", "abc", "-1", "0", "3.5", "1e9", "32768", "99999999999", "1e308", digits};
  struct Box {
    const char *sName;
    Check ck;
    std::string sRange;
    std::function<void(Controls &, const std::string &)> set;
    std::function<double(const TreeMethodData &, const DistParamData &, const ResampleData &)> got;
    std::int16_t iKind;
    double dMin, dMax;
    bool bWhole;
  };
  const Box boxes[] = {
      {"jumbles", Check::FocusNumJumble, "The number of times to jumble must be a whole number from 1 to 32767; ",
       [](Controls &c, const std::string &t) {
         c.iMethod = kFitch;
         c.chkJumble = 1;
         c.txtNumJumble = t;
       },
       [](const TreeMethodData &m, const DistParamData &, const ResampleData &) { return double(m.iNumJumble); },
       kNuc, 1, 32767, true},
      {"data sets", Check::FocusNumSet, "The number of data sets must be a whole number from 2 to 100000; ",
       [](Controls &c, const std::string &t) {
         c.chkResample = 1;
         c.txtNumSet = t;
       },
       [](const TreeMethodData &, const DistParamData &, const ResampleData &rs) { return double(rs.lNumResample); },
       kNuc, 2, 100000, true},
      {"alpha", Check::FocusAlpha, "The alpha parameter (0 for no gamma) must be a number from 0 to 1000; ",
       [](Controls &c, const std::string &t) {
         c.iNucAADis = 6;
         c.sNucAADis = "TN93";
         c.txtAlpha = t;
       },
       [](const TreeMethodData &, const DistParamData &d, const ResampleData &) { return d.dAlpha; }, kNuc, 0, 1000,
       false},
      {"Ks/Ka weight", Check::FocusKsKaWt, "The Ks/Ka weight must be a number from 0 to 1; ",
       [](Controls &c, const std::string &t) {
         c.iCodDis = 2;
         c.sCodDis = "Li93Weighted";
         c.txtKsKaWt = t;
       },
       [](const TreeMethodData &, const DistParamData &d, const ResampleData &) { return d.dKsKaWeight; }, kCod, 0,
       1, false},
  };
  for (const Box &b : boxes)
    for (const std::string &t : sweep) {
      Ui::ScopedScriptedUi ui;
      Controls c;
      b.set(c, t);
      TreeMethodData m;
      DistParamData d;
      ResampleData rs;
      const Check ck = FillChoices(SeqRequest(5, false, b.iKind), c, m, d, rs);
      double v = 0;
      const bool bNumber = StrUtil::ReadNumber(t, v);
      const bool bTaken = bNumber && v >= b.dMin && v <= b.dMax && (!b.bWhole || v == std::floor(v));
      const std::string sCase = std::string(b.sName) + " \"" + t.substr(0, 20) + "\"";
      if (bTaken) {
        EXPECT_EQ(ck, Check::Ok) << sCase;
        EXPECT_EQ(b.got(m, d, rs), v) << sCase;
        EXPECT_TRUE(ui->messages.empty()) << sCase;
        continue;
      }
      EXPECT_EQ(ck, b.ck) << sCase;
      ASSERT_EQ(ui->messages.size(), 1u) << sCase;
      const std::string &said = ui->messages[0].sPrompt;
      const std::string sTyped = t.empty() ? "Nothing was typed."
                                           : "\"" + (t.size() > 40 ? t.substr(0, 40) + "...\"" : t + "\"") + " is not.";
      EXPECT_NE(said.find(b.sRange + sTyped), std::string::npos) << sCase << ": " << said;
    }
}

TEST(DistTreeRun, SelectsTheRunThatFitsTheRequest) {
  UserTreeStore one, two;
  one.lNumUserTree = 1;
  two.lNumUserTree = 2;
  ResampleData none, boot;
  boot.iResampleKind = 1;
  Request mats;
  mats.iReqKind = kMat;
  mats.dReqMat.resize(2);
  Request mat = mats;
  mat.dReqMat.resize(1);
  Request structs;
  structs.iReqKind = kStruct;
  structs.lReqNumStruct = 2;
  Request mult = SeqRequest(0);
  mult.bReqMultSet = true;
  struct Case {
    Request req;
    ResampleData rs;
    UserTreeStore trees;
    RunKind want;
  };
  const Case cases[] = {
      {structs, none, one, RunKind::StructTwoSeq},      {mat, none, one, RunKind::OneMatTree},
      {mat, none, two, RunKind::UserTreesMat},          {mats, none, one, RunKind::MultMatConsensus},
      {SeqRequest(2), boot, two, RunKind::TwoSeqDist},  {SeqRequest(2, true), none, one, RunKind::TwoSeqUnaligned},
      {SeqRequest(5, true), boot, two, RunKind::ResampleUnaligned},
      {SeqRequest(5), boot, two, RunKind::ResampleAligned}, {SeqRequest(5), none, two, RunKind::UserTreesSeq},
      {SeqRequest(5), none, one, RunKind::OneTree},     {mult, none, one, RunKind::MultSetTrees},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(SelectRun(cases[i].req, cases[i].rs, cases[i].trees), cases[i].want) << "case " << i;
}

TEST(DistTreeRun, RunsNotInThisVersionEndInAnErrorWithTheReason) {
  const Result res = RunWithDefaults(RunKind::StructTwoSeq, SeqRequest(5));
  EXPECT_EQ(res.iResultStatus, kError);
  EXPECT_NE(res.sResultError.find("is not available in this version."), std::string::npos) << res.sResultError;
}

// Two unaligned sequences: what to do, in words, and nothing run.
TEST(DistTreeRun, TwoUnalignedSequencesAreToldToBeAlignedFirst) {
  Ui::ScopedScriptedUi ui;
  const Result res = RunWithDefaults(RunKind::TwoSeqUnaligned, SeqRequest(2, true));
  EXPECT_EQ(res.iResultStatus, kCancelled);
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt.rfind("Two unaligned sequences have no distance analysis of their own: align "
                                          "them first (Alignment | MAFFT, MUSCLE or Multiple alignment)",
                                          0),
            0u);
  EXPECT_FALSE(PlainWords::AsksToWriteIn(ui->messages[0].sPrompt));
}

TEST(DistTreeRun, TreeLengthTableWithAndWithoutFileNames) {
  EXPECT_EQ(TreeLengthTable({1.5, 12.25}, {}),
            "Tree length (sum of branch lengths)\r\nTree1     1.500000\r\nTree2    12.250000\r\n");
  EXPECT_EQ(TreeLengthTable({1.5}, {"a.fas"}), "Tree length (sum of branch lengths)\r\nTree1   a.fas   1.500000\r\n");
  // A slow clock's trees, which 6 decimals would show with two digits: the
  // column in exponent form, a blank before each figure.
  EXPECT_EQ(TreeLengthTable({1.23456e-5, 2.5e-5}, {}),
            "Tree length (sum of branch lengths)\r\nTree1    1.23456E-05\r\nTree2    2.50000E-05\r\n");
}

class SequencesAlignedCommand : public ::testing::Test {
protected:
  void SetUp() override {
    saved_ = tSeq;
    tSeq = SeqData{};
    tSeq.sSeq = {"AUGAAACCC", "AUGAAGCCA", "AUGAAUCCG"};
    tSeq.sSeqName = {"a(1)", "b", "c"};
    tSeq.lNumSeq = 3;
    tSeq.lSeqLen = 9;
    tSeq.bAligned = true;
    tSeq.sSeqType = "NonProtein";
  }
  void TearDown() override { tSeq = saved_; }
  // A stand-in for the dialog: records what it got, answers with status.
  RunDistAlignedFn Run(std::int16_t status) {
    return [this, status](std::int16_t kind, std::int16_t &done, bool, const std::vector<std::string> &,
                          const std::vector<std::string> &names, std::int32_t, std::int32_t, std::string &sOut,
                          std::string &sError, std::string &) {
      gotKind = kind;
      gotNames = names;
      done = status;
      sOut = "report";
      sError = "why";
      return status == 0;
    };
  }
  SeqData saved_;
  int gotKind = -1;
  std::vector<std::string> gotNames;
};

TEST_F(SequencesAlignedCommand, RefusesUnalignedOrEmptyBuffers) {
  Ui::ScopedScriptedUi ui;
  tSeq.bAligned = false;
  tSeq.lNumSeq = 0;
  EXPECT_FALSE(PhylDistAlignedCommand(Run(0)));
  EXPECT_EQ(ui->messages.back().sPrompt, "The sequences are not aligned. Operation aborted.");
  tSeq.bAligned = true;
  EXPECT_FALSE(PhylDistAlignedCommand(Run(0)));
  EXPECT_EQ(ui->messages.back().sPrompt, "Please read a sequence file first.");
  EXPECT_EQ(gotKind, -1);
}

TEST_F(SequencesAlignedCommand, ShowsTheReportOrTheErrorAndLeavesTheBufferAlone) {
  Ui::ScopedScriptedUi ui;
  EXPECT_EQ(PhylDistAlignedCommand(Run(0)), std::optional<std::string>("report"));
  EXPECT_EQ(gotKind, 0);
  // Names go to the run as they are (tree text quotes them).
  EXPECT_EQ(gotNames[0], "a(1)");
  EXPECT_EQ(tSeq.sSeqName[0], "a(1)");
  EXPECT_EQ(PhylDistAlignedCommand(Run(2)), std::optional<std::string>("report\r\n\r\nwhy"));
  EXPECT_EQ(ui->messages.back().sPrompt, "The distance analysis ended without a result.\r\n\r\nwhy");
  const std::size_t nSaid = ui->messages.size();
  EXPECT_FALSE(PhylDistAlignedCommand(Run(1)));
  EXPECT_EQ(ui->messages.size(), nSaid); // a cancel says nothing
}

// A run that ended in an error says so with its reason and names no
// routine of the program; the panel gets text only when the run left a
// partial report.
TEST(DistRunFailure, SaysWhyAndKeepsThePanelWithoutAReport) {
  struct Case {
    const char *sOut, *sError;
    const char *said;
    std::optional<std::string> panel;
  } cases[] = {
      {"", "The distance between a and b is inf: no tree was built.",
       "The distance analysis ended without a result.\r\n\r\nThe distance between a and b is inf: no tree was "
       "built.",
       std::nullopt},
      {"", "", "The distance analysis ended without a result.", std::nullopt},
      {"Partial", "why", "The distance analysis ended without a result.\r\n\r\nwhy",
       std::string("Partial\r\n\r\nwhy")},
  };
  for (const Case &c : cases) {
    Ui::ScopedScriptedUi ui;
    EXPECT_EQ(TellRunFailure(c.sOut, c.sError), c.panel) << c.sError;
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].sPrompt, c.said);
  }
  Ui::ScopedScriptedUi ui;
  TellNoTree("");
  TellNoTree("The matrix holds a NaN.");
  ASSERT_EQ(ui->messages.size(), 2u);
  EXPECT_EQ(ui->messages[0].sPrompt, "No tree was built.");
  EXPECT_EQ(ui->messages[1].sPrompt, "No tree was built.\r\n\r\nThe matrix holds a NaN.");
}

TEST_F(SequencesAlignedCommand, CodingDataAskNucleotideOrCodonDistances) {
  Ui::ScopedScriptedUi ui;
  tSeq.sSeqType = "Standard";
  tSeq.iReadingFrame = 1;
  ui->QueueAnswer(Ui::vbYes);
  PhylDistAlignedCommand(Run(0));
  EXPECT_EQ(gotKind, 0);
  ui->QueueAnswer(Ui::vbNo); // codon distances ...
  ui->QueueAnswer(Ui::vbNo); // ... on the sequences as they are
  PhylDistAlignedCommand(Run(0));
  EXPECT_EQ(gotKind, 2);
  EXPECT_EQ(ui->messages.back().sTitle, "Warning");
}

// ape's woodmouse (a vertebrate mitochondrial gene) opened as protein-coding
// with the Standard code: its Trp codon UGA is a stop, and the frame found
// when the file is read is the one from site 3, two sites off, where the
// third positions are read as first ones (the whole Li93 Ks matrix came out
// below 0.008, No305-No304 at 0). The deletion the user lets the program
// carry out reads the codons from site 1, where the fewest stops lie,
// deletes the nine UGA columns with the unresolved codons and says so;
// No305-No304 then has seqinr's per-pair Ks (seqinr_woodmouse.txt: 0.0387)
// and 0.0405 from the joint correction. The buffer is left alone.
TEST_F(SequencesAlignedCommand, CodonDeletionReadsTheFrameWithFewestStopsAndDeletesStopCodons) {
  Ui::ScopedScriptedUi ui;
  const GenCodeData savedCode = tGenCode;
  std::string sName;
  mAACod::SetGeneticCode(1, tGenCode, sName);
  tSeq.sSeq.clear();
  tSeq.sSeqName.clear();
  std::ifstream in(std::string(ORVAK_TEST_DATA) + "/distance/woodmouse.fas");
  for (std::string line; std::getline(in, line);) {
    if (line.empty())
      continue;
    if (line[0] == '>') {
      tSeq.sSeqName.push_back(line.substr(1));
      tSeq.sSeq.emplace_back();
    } else {
      for (char ch : line)
        tSeq.sSeq.back() += ch == 'T' ? 'U' : ch;
    }
  }
  tSeq.lNumSeq = 15;
  tSeq.lSeqLen = 965;
  tSeq.sSeqType = "Standard";
  std::vector<std::int32_t> stopList;
  std::int32_t lNumStop = 0;
  tSeq.iReadingFrame = CodSeqUtil::InferReadingFrame(tSeq.sSeq, 15, 965, stopList, lNumStop);
  ASSERT_EQ(tSeq.iReadingFrame, 3);
  const SeqData before = tSeq;
  std::vector<std::string> got;
  std::int32_t L = 0;
  auto run = [&](std::int16_t kind, std::int16_t &done, bool, const std::vector<std::string> &seqs,
                 const std::vector<std::string> &, std::int32_t, std::int32_t lSeqLen, std::string &, std::string &,
                 std::string &) {
    gotKind = kind;
    got = seqs;
    L = lSeqLen;
    done = 1;
    return false;
  };
  ui->QueueAnswer(Ui::vbNo);  // codon distances ...
  ui->QueueAnswer(Ui::vbYes); // ... after the deletion
  PhylDistAlignedCommand(run);
  tGenCode = savedCode;
  mAACod::SetGeneticCode(1, tGenCode, sName);
  EXPECT_EQ(gotKind, 2);
  ASSERT_EQ(L, 873);
  const std::string &msg = ui->messages.back().sPrompt;
  for (const char *part :
       {"Codons were read from site 1: in that reading frame the sequences hold 135 stop codons of the Standard code "
        "inside their genes, and 181 when read from site 3.",
        "so the 9 codon columns in which a sequence holds a stop codon of the Standard code inside its gene were "
        "deleted with the unresolvable codons: codon 27 (sites 79-81: UGA in all 15 sequences); codon 28 (sites "
        "82-84: UGA in all 15 sequences);",
        "291 codons remain."})
    EXPECT_NE(msg.find(part), std::string::npos) << msg;
  EXPECT_TRUE(MatDisLi::StopCodonsInGenes(got, 15, L, 0, tGenCode).empty());
  std::vector<double> packed;
  bool bConv = false;
  std::string sErr;
  ASSERT_TRUE(MatDisLi::Li93Distance(got, 15, L, 0, 0.5, packed, bConv, sErr)) << sErr;
  EXPECT_NEAR(packed[0], 0.0405, 5e-5);
  MatDisLi::FoldClassT cls{};
  auto pair = std::make_unique<MatDisLi::PairTsTvT>();
  MatDisLi::CodonDegeneracyTable(1, cls, *pair);
  const auto codes = MatDisLi::RecodeSeqNuc(got, 2, L);
  double Ks = 0, Ka = 0;
  ASSERT_TRUE(MatDisLi::CalcPairKsKa(codes[1].data(), codes[0].data(), L, cls, *pair, Ka, Ks));
  EXPECT_NEAR(Ks, 0.0387078097506, 1e-10);
  EXPECT_EQ(tSeq.sSeq, before.sSeq);
  EXPECT_EQ(tSeq.lSeqLen, 965);
  EXPECT_EQ(tSeq.iReadingFrame, 3);
}

// FastME and Fitch-Margoliash runs through the dispatch build the trees
// their builders build on the run's own distances, and report them.
TEST(DistTreeRun, FastMEAndFitchOneTreeRunsBuildTheBuildersTrees) {
  TreePlotPort::ScopedRecordingPort plot;
  const Request base = Woodmouse();
  const std::int32_t n = base.tReqSeq.lNumOTU, og = 3;
  DistParamData d;
  d.iDistIndex = 2;
  d.sDistName = "JC69";
  ASSERT_TRUE(TreeMethodAvailable(kFastME) && TreeMethodAvailable(kFitch));

  TreeMethodData fme;
  fme.iMethod = kFastME;
  fme.sMethod = MethodName(kFastME);
  fme.lInitialTree = 2; // BME start, swapping, balanced lengths
  fme.lBranchSwap = 1;
  fme.lTreeEval = 1;
  fme.lOutgroup = og;
  TreeMethodData fitch;
  fitch.iMethod = kFitch;
  fitch.sMethod = MethodName(kFitch);
  fitch.bFitchGlobal = true;
  fitch.lOutgroup = og;

  // FastME roots on the first OTU of its matrix: the run moves the
  // outgroup there.
  DistSeqData swapped = base.tReqSeq;
  std::swap(swapped.vSeqByte[0], swapped.vSeqByte[og]);
  std::swap(swapped.sSeqName[0], swapped.sSeqName[og]);
  std::int32_t lInit = 2;
  double dLen = 0;
  std::string sFastME;
  ASSERT_TRUE(FastMERuns::FastME1DistMatUpto1Tree(Distances(base, swapped, d), n, swapped.sSeqName, lInit, 1, 1,
                                                  dLen, sFastME, ""));
  EXPECT_EQ(sFastME.rfind("(" + base.tReqSeq.sSeqName[og] + ":", 0), 0u) << sFastME;

  const std::vector<double> D = Distances(base, base.tReqSeq, d);
  std::vector<double> square(static_cast<std::size_t>(n * n), 0.0);
  std::size_t k = 0;
  for (std::int32_t i = 1; i < n; ++i)
    for (std::int32_t j = 0; j < i; ++j)
      square[static_cast<std::size_t>(i * n + j)] = D[k++];
  const Fitch::FitResult fr =
      Fitch::FitchSearch(square, n, og, false, 1, true, base.tReqSeq.sSeqName, false, "", Fitch::FitOptions{});

  const struct {
    TreeMethodData m;
    std::string want, sentence;
  } cases[] = {{fme, sFastME, "FastME"}, {fitch, fr.sNHTree, "Fitch-Margoliash method"}};
  for (const auto &c : cases) {
    Request req = base;
    TreeMethodData m = c.m;
    ResampleData rs;
    UserTreeStore trees;
    Result res;
    RunContext ctx{req, m, d, rs, trees, res};
    RunChosen(RunKind::OneTree, ctx, Controls{});
    ASSERT_EQ(res.iResultStatus, kDone) << c.sentence << ": " << res.sResultError;
    EXPECT_NE(res.sResultOut.find("Best tree:\r\n" + c.want + "\r\n"), std::string::npos) << res.sResultOut;
    EXPECT_NE(res.sResultOut.find(c.sentence), std::string::npos);
    std::string sText = res.sResultOut.substr(0, res.sResultOut.find("\r\n\r\n")); // the wrapped caption
    for (std::size_t p; (p = sText.find("\r\n")) != std::string::npos;)
      sText.erase(p, 2); // each wrapped line keeps its blank
    EXPECT_NE(sText.find("The tree is rooted by outgroup " + base.tReqSeq.sSeqName[og] + "."), std::string::npos)
        << sText;
    ASSERT_FALSE(plot->trees.empty());
    EXPECT_EQ(plot->trees.back().sTree, c.want);
  }
}

// Bootstrap runs with either builder give the consensus one tree per
// replicate on all the OTUs; jumbled Fitch replicates run side by side.
TEST(DistTreeRun, FastMEAndFitchResamplingRunsHandEveryReplicateToTheConsensus) {
  TreePlotPort::ScopedRecordingPort plot;
  std::vector<std::string> got;
  SetConsensus([&got](const std::string &sTrees, std::int32_t lNumTree, std::int32_t, const std::vector<std::string> &,
                      std::int32_t) {
    got.push_back(sTrees);
    EXPECT_EQ(lNumTree, 4);
    return std::string("(a:100,b:100);");
  });
  struct Clear {
    ~Clear() { SetConsensus({}); }
  } clear;
  const Request base = Woodmouse();
  DistParamData d;
  d.iDistIndex = 2;
  d.sDistName = "JC69";
  TreeMethodData fme;
  fme.iMethod = kFastME;
  fme.sMethod = MethodName(kFastME);
  fme.lInitialTree = 1;
  fme.lBranchSwap = 1;
  fme.lTreeEval = 1;
  TreeMethodData fitch;
  fitch.iMethod = kFitch;
  fitch.sMethod = MethodName(kFitch);
  fitch.bFitchJumble = true;
  fitch.iNumJumble = 2;
  for (const TreeMethodData &method : {fme, fitch}) {
    Request req = base;
    TreeMethodData m = method;
    ResampleData rs;
    rs.iResampleKind = 1;
    rs.lNumResample = 4;
    UserTreeStore trees;
    Result res;
    RunContext ctx{req, m, d, rs, trees, res};
    RunChosen(RunKind::ResampleAligned, ctx, Controls{});
    ASSERT_EQ(res.iResultStatus, kDone) << method.sMethod << ": " << res.sResultError;
  }
  ASSERT_EQ(got.size(), 2u);
  for (const std::string &sTrees : got)
    EXPECT_EQ(std::count(sTrees.begin(), sTrees.end(), ';'), 4) << sTrees;
}
