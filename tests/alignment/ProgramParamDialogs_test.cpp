// The checks of the KPZ program-family parameter windows and of the
// sequencing-lab simulation, on a form without a window.
#include "alignment/KPZProgParam.h"
#include "alignment/SeqLabSim.h"

#include "platform/ScriptedUi.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace KPZProgParam;

// A form filled with a window's defaults, the list at its preselected entry
// and the option the window opens with.
class FakeForm : public Form {
public:
  FakeForm(Window w, bool bIsDNA = false) {
    const auto &d = Def(w);
    for (const auto &b : d.boxes) text[b.sName] = b.sDefault;
    bMatrix = d.bListPicksMatrix;
    list = bIsDNA && !d.bAlwaysAA ? 1 : 7;
  }
  std::string Text(const std::string &s) override { return text[s]; }
  void SetText(const std::string &s, const std::string &t) override { text[s] = t; }
  void Focus(const std::string &s) override { focus = s; }
  bool MatrixChosen() override { return bMatrix; }
  std::int32_t ListIndex() override { return list; }
  bool HasStop() override { return bStop; }

  std::map<std::string, std::string> text;
  std::string focus;
  bool bMatrix = false, bStop = false;
  std::int32_t list = 7;
};

TEST(ProgramParamDialogs, DefaultsConfirmedAtOnce) {
  Ui::ScopedScriptedUi ui;
  {
    FakeForm f(Window::GAP);
    GAPParam p;
    ASSERT_TRUE(GoGAP(f, p));
    EXPECT_EQ(p.lGapOpen, 4);
    EXPECT_EQ(p.lGapExtend, 3);
    EXPECT_TRUE(p.bUseSubMat);
    EXPECT_EQ(p.lSubMatInd, 7);
    EXPECT_FALSE(p.bHasStop);
    FakeForm dna(Window::GAP, true);
    ASSERT_TRUE(GoGAP(dna, p));
    EXPECT_EQ(p.lSubMatInd, 1);
    dna.bMatrix = false;
    ASSERT_TRUE(GoGAP(dna, p));
    EXPECT_FALSE(p.bUseSubMat);
    EXPECT_EQ(p.lMismatch, -5);
  }
  {
    FakeForm f(Window::DPS);
    DPSParam p;
    ASSERT_TRUE(GoDPS(f, p));
    EXPECT_FALSE(p.bUseSubMat);
    EXPECT_EQ(p.lMismatch, -5);
    EXPECT_EQ(p.AASubMatInd, 7);
    EXPECT_EQ(p.lAnti, 4000);
    EXPECT_EQ(p.lWordSize, 4);
  }
  {
    FakeForm f(Window::CAP);
    CAPParam p;
    ASSERT_TRUE(GoCAP(f, p));
    EXPECT_EQ(p.lExtend, 6);
    EXPECT_EQ(p.lLTEXTEN, 2);
    EXPECT_EQ(p.lLTMISM, -3);
    EXPECT_EQ(p.lPOS5, 20);
    EXPECT_EQ(p.lPOS3, 500);
    EXPECT_EQ(p.lCutoff, 60);
    EXPECT_FLOAT_EQ(p.sglDELTA, 9.5f);
    EXPECT_EQ(p.lMinOverlapLen, 40);
    EXPECT_FLOAT_EQ(p.sglMinOverlapPercent, 0.95f);
  }
  EXPECT_TRUE(ui->messages.empty());
}

struct Refusal {
  const char *what;
  Window w;
  std::map<std::string, std::string> set;
  const char *box;
  const char *msg;
  const char *after; // the box's text afterwards
};

TEST(ProgramParamDialogs, RefusedValuesShowMessageResetAndFocus) {
  const std::vector<Refusal> cases = {
      {"global alignment gap open -1", Window::GAP, {{"txtGapOpen", "-1"}}, "txtGapOpen",
       "The number of Gap-open penalties should be non-negative.", "4"},
      {"three-sequence gap extension", Window::GTA, {{"txtGapExtend", "-2"}}, "txtGapExtend",
       "The gap-extend penalty is a nonnegative integer.", "2"},
      {"local content length 0", Window::LCP, {{"txtMinLen", "0"}}, "txtMinLen",
       "The minimum length must be a positive integer > 0.", "10"},
      {"word size 0", Window::DPS, {{"txtWord", "0"}}, "txtWord", "The amino acid word size should be positive", "4"},
      {"DNA-protein mismatch 3", Window::DPS, {{"txtMisMatch", "3"}}, "txtMisMatch",
       "Mismatch score should be smaller than 0.", "-5"},
      {"similarity gap extension left as typed", Window::SIM, {{"txtGapExtend", "-1"}}, "txtGapExtend",
       "The gap-extend penalty is a nonnegative integer.", "-1"},
      {"context length", Window::CDA, {{"txtContext", "0"}}, "txtContext",
       "Context length should be positive. Set to default.", "12"},
      {"no reliable sequence", Window::CAP, {{"txt5End", "500"}}, "txt5End",
       "The values in the 'Sequence quality options' mean that there is no reliable sequence. Please "
       "re-specify or re-do the sequencing.",
       "20"},
      {"text is no number", Window::GAP, {{"txtGapExtend", "abc"}}, "txtGapExtend",
       "The number of Gap-extend penalties should be non-negative.", "3"},
      // Whole numbers are taken exactly: 3.5 was rounded to 4, "20abc" read
      // as 20, "abc" as 0.
      {"gap open 3.5", Window::GAP, {{"txtGapOpen", "3.5"}}, "txtGapOpen",
       "The number of Gap-open penalties should be non-negative.", "4"},
      {"word size 99999999999", Window::DPS, {{"txtWord", "99999999999"}}, "txtWord",
       "The amino acid word size should be positive", "4"},
      {"contig delta abc", Window::CAP, {{"txtDelta", "abc"}}, "txtDelta", "Delta value should be at least 8.", "9.5"},
      {"contig match 2abc", Window::CAP, {{"txtMatch", "2abc"}}, "txtMatch", "Match score should be greater than 0.",
       "2"},
      {"contig overlap percent abc", Window::CAP, {{"txtMinOverlapPercent", "abc"}}, "txtMinOverlapPercent",
       "The minimum overlap percent is not a number.", "abc"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    Ui::ScopedScriptedUi ui;
    FakeForm f(c.w);
    for (const auto &[k, v] : c.set) f.text[k] = v;
    bool ok = true;
    switch (c.w) {
    case Window::GAP: { GAPParam p; ok = GoGAP(f, p); break; }
    case Window::GTA: { GAPParam p; ok = GoGTA(f, p); break; }
    case Window::LCP: { LCPParam p; ok = GoLCP(f, p); break; }
    case Window::DPS: { DPSParam p; ok = GoDPS(f, p); break; }
    case Window::SIM: { SIMParam p; ok = GoSIM(f, p); break; }
    case Window::CDA: { CDAParam p; ok = GoCDA(f, p); break; }
    case Window::CAP: { CAPParam p; ok = GoCAP(f, p); break; }
    default: break;
    }
    EXPECT_FALSE(ok);
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].sPrompt, c.msg);
    EXPECT_EQ(f.focus, c.box);
    EXPECT_EQ(f.text[c.box], c.after);
  }
}

TEST(ProgramParamDialogs, QuestionsDecideOrAdjust) {
  {
    // Word size 7: No puts 4 back, Yes keeps 7.
    Ui::ScopedScriptedUi ui;
    FakeForm f(Window::DPS);
    f.text["txtWord"] = "7";
    DPSParam p;
    ui->QueueAnswer(Ui::vbNo);
    EXPECT_FALSE(GoDPS(f, p));
    EXPECT_EQ(f.text["txtWord"], "4");
    f.text["txtWord"] = "7";
    ui->QueueAnswer(Ui::vbYes);
    ASSERT_TRUE(GoDPS(f, p));
    EXPECT_EQ(p.lWordSize, 7);
  }
  struct Cap {
    const char *box, *value;
    int answer;
    bool ok;
    std::int32_t len;
    float pct;
  };
  for (const Cap &c : {Cap{"txtGapOpen", "3", Ui::vbNo, false, 40, 0.95f}, Cap{"txtMinOverlapLen", "12", Ui::vbYes, true, 15, 0.95f},
                       Cap{"txtMinOverlapLen", "18", Ui::vbYes, true, 18, 0.95f},
                       Cap{"txtMinOverlapPercent", "0.5", Ui::vbYes, true, 40, 0.65f},
                       Cap{"txtMinOverlapPercent", "0.68", Ui::vbYes, true, 40, 0.68f}}) {
    SCOPED_TRACE(std::string(c.box) + " " + c.value);
    Ui::ScopedScriptedUi ui;
    FakeForm f(Window::CAP);
    f.text[c.box] = c.value;
    ui->QueueAnswer(c.answer);
    CAPParam p;
    EXPECT_EQ(GoCAP(f, p), c.ok);
    EXPECT_EQ(ui->messages.size(), 1u);
    if (c.ok) {
      EXPECT_EQ(p.lMinOverlapLen, c.len);
      EXPECT_FLOAT_EQ(p.sglMinOverlapPercent, c.pct);
    } else {
      EXPECT_EQ(f.text["txtGapOpen"], "0");
    }
  }
  // Gap open 3 with Yes is kept; cut-off 20 and delta 8 pass without a word.
  Ui::ScopedScriptedUi ui;
  FakeForm f(Window::CAP);
  f.text["txtGapOpen"] = "3";
  f.text["txtCutOff"] = "20";
  f.text["txtDelta"] = "8";
  ui->QueueAnswer(Ui::vbYes);
  CAPParam p;
  ASSERT_TRUE(GoCAP(f, p));
  EXPECT_EQ(p.lGapOpen, 3);
  EXPECT_EQ(p.lCutoff, 20);
  EXPECT_EQ(ui->messages.size(), 1u);
}

TEST(ProgramParamDialogs, TypedMatrixNameNeverBecomesAnIndex) {
  Ui::ScopedScriptedUi ui;
  FakeForm f(Window::SIM);
  f.list = -1;
  SIMParam p;
  EXPECT_FALSE(GoSIM(f, p));
  EXPECT_EQ(f.focus, "cboSubMat");
  LCPParam l;
  FakeForm lcp(Window::LCP);
  lcp.text["txtMinLen"] = "1";
  ASSERT_TRUE(GoLCP(lcp, l));
  EXPECT_EQ(l.lMinLen, 1);
  EXPECT_EQ(l.sLinearInequality, "");
}

TEST(SequencingLabSimulation, ChecksInOrder) {
  struct Case {
    const char *what;
    std::vector<std::string> boxes; // length, genomes, clones, fragment
    std::vector<std::string> freq;
    SeqLabSim::Box box;
    std::string msg;
  };
  const std::vector<Case> cases = {
      {"defaults", {"10000", "50", "100", "500"}, {"0.25", "0.25", "0.25", "0.25"}, SeqLabSim::Box::None, ""},
      {"no genome", {"10000", "0", "100", "500"}, {}, SeqLabSim::Box::NumGenome,
       "'Number of genome' should be at least 1."},
      {"two clones", {"10000", "50", "2", "500"}, {}, SeqLabSim::Box::NumClone,
       "'Number of clone' = 2? Should do a bit of more work, don't you agree?"},
      {"fragments of 9", {"10000", "50", "100", "9"}, {}, SeqLabSim::Box::MeanFragLen,
       "You should choose a method, e.g., sonication or nebulization, that will shear DNA into larger fragments."},
      {"fragments of 10", {"10000", "50", "100", "10"}, {}, SeqLabSim::Box::None, ""},
      // The whole text, exactly: once "50abc" genomes were 50, "2.6" clones 3
      // and "abc" a length of 0.
      {"genomes with letters", {"10000", "50abc", "100", "500"}, {}, SeqLabSim::Box::NumGenome,
       "'Number of genome' should be at least 1."},
      {"clones 2.6", {"10000", "50", "2.6", "500"}, {}, SeqLabSim::Box::NumClone,
       "'Number of clone' is not a number that ORVAK can take."},
      {"clones 99999999999", {"10000", "50", "99999999999", "500"}, {}, SeqLabSim::Box::NumClone,
       "'Number of clone' is not a number that ORVAK can take."},
      {"length abc", {"abc", "50", "100", "500"}, {}, SeqLabSim::Box::SeqLen,
       "'Length of the sequence' is not a number that ORVAK can take."},
      {"length 1e4", {"1e4", "50", "100", "500"}, {}, SeqLabSim::Box::None, ""},
      {"frequencies 1.6", {"10000", "50", "100", "500"}, {"0.4", "0.4", "0.4", "0.4"}, SeqLabSim::Box::Freq,
       "The frequencies add up to 1.6000 which is different from 1"},
      {"frequencies 0.8", {"10000", "50", "100", "500"}, {"0.2", "0.2", "0.2", "0.2"}, SeqLabSim::Box::Freq,
       "The frequencies add up to 0.8000 which is different from 1"},
      {"a difference of 0.005", {"10000", "50", "100", "500"}, {"0.25", "0.25", "0.25", "0.255"}, SeqLabSim::Box::None, ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    SeqLabSim::SimValues v;
    const auto r = SeqLabSim::CheckOK(c.boxes[0], c.boxes[1], c.boxes[2], c.boxes[3], c.freq.empty() ? nullptr : &c.freq, v);
    EXPECT_EQ(r.box, c.box);
    EXPECT_EQ(r.sMsg, c.msg);
    if (r.Ok()) {
      EXPECT_EQ(v.lSeqLen, 10000);
      EXPECT_EQ(v.lNumGenome, 50);
      if (!c.freq.empty()) {
        EXPECT_DOUBLE_EQ(v.dblFreqArray[0], 0.25);
      }
    }
  }
  EXPECT_TRUE(SeqLabSim::AcceptCellText("0.3"));
  EXPECT_TRUE(SeqLabSim::AcceptCellText("1"));
  EXPECT_FALSE(SeqLabSim::AcceptCellText("1.5"));
  EXPECT_FALSE(SeqLabSim::AcceptCellText("x"));
}

} // namespace
