// The list logic of the two-list selection dialogs: moving highlighted
// entries between lists (ShiftList, used by every such dialog), the
// sequence-pair labels, and what the sequence selection dialog returns for
// the entries chosen. The window (shell/ui/frmSeqSelection.h) wraps its
// list widgets in ListPort and calls these.
//
// Entries begin with zero-padded 1-based numbers ("07. name", "03..11"),
// so that a sorted list keeps them in number order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace SeqSelection {

// A list box as the list logic sees it.
class ListPort {
public:
  virtual ~ListPort() = default;
  virtual int Count() const = 0;
  virtual std::string Text(int i) const = 0;
  // Number of highlighted entries; -1 for a list that allows only one
  // highlighted entry (such a list reports no count).
  virtual int SelCount() const = 0;
  virtual bool Selected(int i) const = 0;
  // Adds at the end, or in text order when the list sorts itself.
  virtual void Add(const std::string &sText) = 0;
  virtual void RemoveAt(int i) = 0;
  virtual void Clear() = 0;
};

// The highlighted entries' indices, ascending; lCount receives the list's
// own count (0 none, -1 a single-selection list) and the array is empty
// unless that count is above 0.
std::vector<int> GetSelectedIndices(const ListPort &list, int &lCount);

// Adds every entry of the source to the target in source order (after
// emptying the target unless bKeepTarget), then empties the source when
// bClearSource.
void MoveAllListItems(ListPort &source, ListPort &target, bool bKeepTarget, bool bClearSource);

// Labels of all pairs i < j of n sequences: i, "..", j, both zero-padded to
// the digit count of n (for 12 sequences the first is "01..02"), i running
// slowest.
std::vector<std::string> PairLabels(std::int32_t n);
// Rebuilds the global pair list sSeqPair / lNumSeqPair for n sequences.
void MakeSeqPairList(std::int32_t n);

// The sequence choice of "OK": with bComplete (nothing left to choose from)
// 0 .. n-1; otherwise the number before the first "." of each chosen entry,
// less 1, in list order.
std::vector<std::int32_t> ChosenSeqs(const std::vector<std::string> &sChosen, bool bComplete, std::int32_t n);

struct PairChoice {
  // lIndOut[0][k], lIndOut[1][k]: 0-based first and second sequence of pair k.
  std::vector<std::vector<std::int32_t>> lIndOut{2};
  std::int32_t lNumInd = 0;
  std::vector<std::int32_t> SeqInvolved; // every sequence in a chosen pair, ascending
  std::int32_t lNumSeqInvolved = 0;
};
// The pair choice of "OK": with bComplete every label of sAllPairs and all
// n sequences; otherwise the chosen labels in list order.
PairChoice ChosenPairs(const std::vector<std::string> &sChosen, bool bComplete, std::int32_t n,
                       const std::vector<std::string> &sAllPairs);

// The option settings of "OK" by FunctionInd (1 tree length, 2 sliding
// window). The window size is a whole number from 2 to lLongest (the
// longest sequence the windows run along) and the step a whole number from
// 1 to lLongest; anything else typed is refused in words that name the
// range and what was typed, and the refusal names the box for the focus.
struct OptionResult {
  bool bAccept = true;
  std::int32_t Param = 0;
  std::int32_t Param2 = 0;
  enum class Focus { None, WinSize, StepSize } focus = Focus::None;
};
inline constexpr std::int32_t kNoLongest = 2147483647;
OptionResult OptionParams(std::int16_t FunctionInd, bool bChecked, bool bOutTreeLength, const std::string &sWinSize,
                          const std::string &sStepSize, std::int32_t lLongest = kNoLongest);

inline constexpr const char *kMsgNothingChosen = "Please select sequence pairs in the left (by highlighting) and "
                                                 "click them to the right. Then click the Go button.";

} // namespace SeqSelection

namespace WinAPIUtilDepend {

// Moves the highlighted entries of the source to the target. An empty
// source ("Nothing to shift. You may have clicked the wrong arrow.") and
// nothing highlighted each show an "Info" box and change nothing. With bReSort the target is rebuilt in order of the
// number before each entry's first "." and that number is written without
// padding.
void ShiftList(SeqSelection::ListPort &source, SeqSelection::ListPort &target, bool bReSort);

} // namespace WinAPIUtilDepend
