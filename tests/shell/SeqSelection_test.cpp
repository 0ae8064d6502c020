#include "shell/SeqSelection.h"

#include "TestSupport.h"
#include "platform/ScriptedUi.h"
#include "seqdata/SeqData.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using TestSupport::ErrNum;

// A list box in memory; sorted lists place new entries by text.
class VecList : public SeqSelection::ListPort {
public:
  explicit VecList(std::vector<std::string> v = {}, bool bSorted = true, bool bMulti = true)
      : items(std::move(v)), sel(items.size(), false), bSorted_(bSorted), bMulti_(bMulti) {}
  int Count() const override { return static_cast<int>(items.size()); }
  std::string Text(int i) const override { return items.at(static_cast<std::size_t>(i)); }
  int SelCount() const override {
    return bMulti_ ? static_cast<int>(std::count(sel.begin(), sel.end(), true)) : -1;
  }
  bool Selected(int i) const override { return sel.at(static_cast<std::size_t>(i)); }
  void Add(const std::string &s) override {
    auto pos = bSorted_ ? std::upper_bound(items.begin(), items.end(), s) : items.end();
    const auto k = pos - items.begin();
    items.insert(pos, s);
    sel.insert(sel.begin() + k, false);
  }
  void RemoveAt(int i) override {
    items.erase(items.begin() + i);
    sel.erase(sel.begin() + i);
  }
  void Clear() override {
    items.clear();
    sel.clear();
  }
  std::vector<std::string> items;
  std::vector<bool> sel;

private:
  bool bSorted_, bMulti_;
};

TEST(SeqSelectionPairs, LabelsArePaddedToTheDigitsOfN) {
  EXPECT_TRUE(SeqSelection::PairLabels(1).empty());
  EXPECT_EQ(SeqSelection::PairLabels(3), (std::vector<std::string>{"1..2", "1..3", "2..3"}));
  const auto v = SeqSelection::PairLabels(12);
  ASSERT_EQ(v.size(), 66u);
  EXPECT_EQ(v.front(), "01..02");
  EXPECT_EQ(v.back(), "11..12");
  EXPECT_TRUE(std::is_sorted(v.begin(), v.end())) << "text order is number order";
  SeqSelection::MakeSeqPairList(4);
  EXPECT_EQ(lNumSeqPair, 6);
  EXPECT_EQ(sSeqPair[5], "3..4");
}

TEST(SeqSelectionShift, MovesHighlightedEntriesInOrder) {
  VecList src({"1. a", "2. b", "3. c", "4. d"}), tgt({"5. e"});
  src.sel = {false, true, false, true};
  WinAPIUtilDepend::ShiftList(src, tgt, false);
  EXPECT_EQ(src.items, (std::vector<std::string>{"1. a", "3. c"}));
  EXPECT_EQ(tgt.items, (std::vector<std::string>{"2. b", "4. d", "5. e"}));
}

TEST(SeqSelectionShift, NothingHighlightedOrSingleSelectionShowsInfo) {
  for (bool bMulti : {true, false}) {
    Ui::ScopedScriptedUi ui;
    VecList src({"1. a", "2. b"}, true, bMulti), tgt;
    src.sel = {!bMulti, false}; // a single-selection list reports no count
    WinAPIUtilDepend::ShiftList(src, tgt, false);
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].sTitle, "Info");
    EXPECT_EQ(ui->messages[0].sPrompt, "You need to highlight the list items (by clicking) before you can "
                                       "shift them to the other listbox.");
    EXPECT_EQ(src.Count(), 2);
    EXPECT_EQ(tgt.Count(), 0);
  }
}

TEST(SeqSelectionShift, EmptySourceSaysNothingToShiftInAPlainBox) {
  Ui::ScopedScriptedUi ui;
  VecList src, tgt({"1. a"}, false);
  EXPECT_NO_THROW(WinAPIUtilDepend::ShiftList(src, tgt, false));
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sTitle, "Info");
  EXPECT_EQ(ui->messages[0].sPrompt, "Nothing to shift. You may have clicked the wrong arrow.");
  EXPECT_EQ(tgt.Count(), 1);
}

TEST(SeqSelectionShift, ReSortOrdersByNumberAndDropsPadding) {
  VecList src({"10. x", "2. y"}, false), tgt({"07. z"}, false);
  src.sel = {true, true};
  WinAPIUtilDepend::ShiftList(src, tgt, true);
  EXPECT_EQ(tgt.items, (std::vector<std::string>{"2. y", "7. z", "10. x"}));
  EXPECT_TRUE(src.items.empty());
}

TEST(SeqSelectionShift, MoveAllKeepsTargetAndEmptiesSource) {
  VecList src({"1. a", "3. c"}), tgt({"2. b"});
  SeqSelection::MoveAllListItems(src, tgt, true, true);
  EXPECT_EQ(tgt.items, (std::vector<std::string>{"1. a", "2. b", "3. c"}));
  EXPECT_TRUE(src.items.empty());
}

TEST(SeqSelectionChoice, SequencesFromEntriesOrAllWhenComplete) {
  EXPECT_EQ(SeqSelection::ChosenSeqs({"02. b", "10. j"}, false, 12), (std::vector<std::int32_t>{1, 9}));
  // Complete: taken without reading the entries, whatever they hold.
  EXPECT_EQ(SeqSelection::ChosenSeqs({"junk"}, true, 3), (std::vector<std::int32_t>{0, 1, 2}));
}

TEST(SeqSelectionChoice, PairsAndInvolvedSequences) {
  const auto all = SeqSelection::PairLabels(4);
  auto c = SeqSelection::ChosenPairs({"1..3", "2..3"}, false, 4, all);
  EXPECT_EQ(c.lNumInd, 2);
  EXPECT_EQ(c.lIndOut[0], (std::vector<std::int32_t>{0, 1}));
  EXPECT_EQ(c.lIndOut[1], (std::vector<std::int32_t>{2, 2}));
  EXPECT_EQ(c.SeqInvolved, (std::vector<std::int32_t>{0, 1, 2}));
  EXPECT_EQ(c.lNumSeqInvolved, 3);

  c = SeqSelection::ChosenPairs({}, true, 4, all);
  EXPECT_EQ(c.lNumInd, 6);
  EXPECT_EQ(c.lIndOut[0][5], 2);
  EXPECT_EQ(c.lIndOut[1][5], 3);
  EXPECT_EQ(c.lNumSeqInvolved, 4);
}

TEST(SeqSelectionOptions, TreeLengthAndSlidingWindow) {
  using F = SeqSelection::OptionResult::Focus;
  Ui::ScopedScriptedUi ui;
  EXPECT_EQ(SeqSelection::OptionParams(1, false, true, "", "").Param, 1);
  EXPECT_EQ(SeqSelection::OptionParams(1, true, true, "", "").Param, 2);
  EXPECT_EQ(SeqSelection::OptionParams(1, true, false, "", "").Param, 3) << "neither option chosen";
  auto r = SeqSelection::OptionParams(2, false, false, "x", "y");
  EXPECT_TRUE(r.bAccept);
  EXPECT_EQ(r.Param, 0);
  EXPECT_EQ(r.Param2, 0);
  EXPECT_TRUE(ui->messages.empty());

  struct Case {
    const char *win, *step;
    bool bAccept;
    F focus;
    std::int32_t p1, p2;
  } cases[] = {{"1", "5", false, F::WinSize, 0, 0},  {"2", "1", true, F::None, 2, 1},
               {"2.5", "5", false, F::WinSize, 0, 0}, {"80", "0", false, F::StepSize, 0, 0},
               {"abc", "5", false, F::WinSize, 0, 0}, {"80", "", false, F::StepSize, 0, 0}};
  for (const auto &c : cases) {
    r = SeqSelection::OptionParams(2, true, false, c.win, c.step);
    EXPECT_EQ(r.bAccept, c.bAccept) << c.win << "/" << c.step;
    EXPECT_EQ(r.focus, c.focus) << c.win << "/" << c.step;
    if (c.bAccept) {
      EXPECT_EQ(r.Param, c.p1);
      EXPECT_EQ(r.Param2, c.p2);
    }
  }
  EXPECT_EQ(ui->messages[0].sPrompt, "The window size must be a whole number from 2 to 2147483647; \"1\" is not.");
}

// Window and step sizes up to the longest sequence: every text the sweeps
// type is taken as exactly its number or refused in words that name the
// range, never an overflow error.
TEST(SeqSelectionOptions, SlidingWindowSizesTakenExactlyOrRefusedInWords) {
  using F = SeqSelection::OptionResult::Focus;
  const std::string sDigits(10000, '7');
  struct Case {
    std::string typed;
    std::int32_t value; // 0: refused
  } cases[] = {{"", 0},      {"abc", 0},         {"-1", 0},    {"0", 0},          {"3.5", 0},
               {"1e9", 0},   {"32768", 0},       {"-1e9", 0},  {"99999999999", 0}, {"1e308", 0},
               {sDigits, 0}, {"425", 425},       {"4.25e2", 425}, {" 40 ", 40},   {"426", 0}};
  for (const Case &c : cases) {
    for (const bool bStep : {false, true}) {
      Ui::ScopedScriptedUi ui;
      const auto r = SeqSelection::OptionParams(2, true, false, bStep ? "80" : c.typed, bStep ? c.typed : "5", 425);
      const std::string sWhat = c.typed.substr(0, 20) + (bStep ? " as step" : " as window");
      EXPECT_EQ(r.bAccept, c.value != 0) << sWhat;
      if (c.value != 0) {
        EXPECT_EQ(bStep ? r.Param2 : r.Param, c.value) << sWhat;
        EXPECT_TRUE(ui->messages.empty()) << sWhat;
        continue;
      }
      EXPECT_EQ(r.focus, bStep ? F::StepSize : F::WinSize) << sWhat;
      ASSERT_EQ(ui->messages.size(), 1u) << sWhat;
      EXPECT_EQ(ui->messages[0].sPrompt.rfind(bStep ? "The step size must be a whole number from 1 to 425; "
                                                   : "The window size must be a whole number from 2 to 425; ",
                                              0),
                0u)
          << ui->messages[0].sPrompt;
    }
  }
}

} // namespace
