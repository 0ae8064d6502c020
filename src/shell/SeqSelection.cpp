#include "shell/SeqSelection.h"

#include "util/KeSortRank.h"
#include "platform/Ui.h"
#include "seqdata/SeqData.h"
#include "shell/TextNumber.h"
#include "util/ErrHandler.h"
#include "util/NumberField.h"
#include "util/StrUtil.h"

#include <algorithm>

namespace SeqSelection {

namespace {

std::string Padded(std::int32_t i, std::size_t width) {
  std::string s = std::to_string(i);
  if (s.size() < width)
    s.insert(0, width - s.size(), '0');
  return s;
}

// A number of an entry, 0-based.
std::int32_t Index(const std::string &sNumber) { return TextNumber::ToWhole32(sNumber, "frmSeqSelection") - 1; }

} // namespace

std::vector<int> GetSelectedIndices(const ListPort &list, int &lCount) {
  lCount = list.SelCount();
  std::vector<int> idx;
  if (lCount <= 0)
    return idx;
  for (int i = 0; i < list.Count(); ++i)
    if (list.Selected(i))
      idx.push_back(i);
  return idx;
}

void MoveAllListItems(ListPort &source, ListPort &target, bool bKeepTarget, bool bClearSource) {
  if (!bKeepTarget)
    target.Clear();
  // Copy first: a list that sorts itself may be both source and target's
  // neighbour, never the same list, but the texts are read before adding.
  std::vector<std::string> sTexts;
  for (int i = 0; i < source.Count(); ++i)
    sTexts.push_back(source.Text(i));
  for (const auto &s : sTexts)
    target.Add(s);
  if (bClearSource)
    source.Clear();
}

std::vector<std::string> PairLabels(std::int32_t n) {
  std::vector<std::string> v;
  if (n < 2)
    return v;
  const std::size_t w = std::to_string(n).size();
  v.reserve(static_cast<std::size_t>(n) * (n - 1) / 2);
  for (std::int32_t i = 1; i < n; ++i)
    for (std::int32_t j = i + 1; j <= n; ++j)
      v.push_back(Padded(i, w) + ".." + Padded(j, w));
  return v;
}

void MakeSeqPairList(std::int32_t n) {
  sSeqPair = PairLabels(n);
  lNumSeqPair = static_cast<std::int32_t>(sSeqPair.size());
}

std::vector<std::int32_t> ChosenSeqs(const std::vector<std::string> &sChosen, bool bComplete, std::int32_t n) {
  std::vector<std::int32_t> v;
  if (bComplete) {
    for (std::int32_t i = 0; i < n; ++i)
      v.push_back(i);
    return v;
  }
  for (const auto &s : sChosen)
    v.push_back(Index(StrUtil::GetTextBefore(s, ".")));
  return v;
}

PairChoice ChosenPairs(const std::vector<std::string> &sChosen, bool bComplete, std::int32_t n,
                       const std::vector<std::string> &sAllPairs) {
  PairChoice c;
  const auto &labels = bComplete ? sAllPairs : sChosen;
  for (const auto &s : labels) {
    c.lIndOut[0].push_back(Index(StrUtil::GetTextBefore(s, ".")));
    c.lIndOut[1].push_back(Index(StrUtil::GetTextAfterLast(s, ".")));
  }
  c.lNumInd = static_cast<std::int32_t>(labels.size());
  if (bComplete) {
    for (std::int32_t i = 0; i < n; ++i)
      c.SeqInvolved.push_back(i);
  } else {
    std::vector<bool> bMark(static_cast<std::size_t>(std::max(n, 0)), false);
    for (int r = 0; r < 2; ++r)
      for (std::int32_t k : c.lIndOut[r]) {
        if (k < 0 || k >= n)
          ErrHandler::Raise(ErrHandler::errSubscript, "frmSeqSelection");
        bMark[static_cast<std::size_t>(k)] = true;
      }
    for (std::int32_t i = 0; i < n; ++i)
      if (bMark[static_cast<std::size_t>(i)])
        c.SeqInvolved.push_back(i);
  }
  c.lNumSeqInvolved = static_cast<std::int32_t>(c.SeqInvolved.size());
  return c;
}

OptionResult OptionParams(std::int16_t FunctionInd, bool bChecked, bool bOutTreeLength, const std::string &sWinSize,
                          const std::string &sStepSize, std::int32_t lLongest) {
  OptionResult r;
  using Focus = OptionResult::Focus;
  auto refuse = [&](const std::string &sMsg, Focus f) {
    Ui::MsgBox(sMsg, Ui::vbExclamation, "ORVAK");
    r.bAccept = false;
    r.focus = f;
    r.Param = r.Param2 = 0;
    return r;
  };
  if (FunctionInd == 1) {
    r.Param = !bChecked ? 1 : (bOutTreeLength ? 2 : 3);
  } else if (FunctionInd == 2) {
    if (!bChecked)
      return r;
    // A window longer than every sequence has no place to start; a step
    // longer than the sequences gives the first and the last window only.
    const std::int32_t lTop = std::max<std::int32_t>(2, lLongest);
    if (const std::string sWhy = NumberField::ReadWhole(sWinSize, "The window size", 2, lTop, r.Param); !sWhy.empty())
      return refuse(sWhy, Focus::WinSize);
    if (const std::string sWhy = NumberField::ReadWhole(sStepSize, "The step size", 1, lTop, r.Param2); !sWhy.empty())
      return refuse(sWhy, Focus::StepSize);
  }
  return r;
}

} // namespace SeqSelection

namespace WinAPIUtilDepend {

void ShiftList(SeqSelection::ListPort &source, SeqSelection::ListPort &target, bool bReSort) {
  if (source.Count() == 0) {
    // A click on the arrow of an empty list is a slip, not a fault.
    Ui::MsgBox("Nothing to shift. You may have clicked the wrong arrow.", Ui::vbOKOnly, "Info");
    return;
  }
  int lCount = 0;
  const std::vector<int> idx = SeqSelection::GetSelectedIndices(source, lCount);
  if (idx.empty()) {
    Ui::MsgBox("You need to highlight the list items (by clicking) before you"
               " can shift them to the other listbox.",
               Ui::vbOKOnly, "Info");
    return;
  }
  for (int i : idx)
    target.Add(source.Text(i));
  if (bReSort) {
    const int n = target.Count();
    std::vector<std::int32_t> keys(static_cast<std::size_t>(n));
    std::vector<std::string> rest(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      const std::string s = target.Text(i);
      const auto p = s.find('.');
      if (p == std::string::npos)
        ErrHandler::Raise(ErrHandler::errInvalidArgument, "ShiftList");
      keys[static_cast<std::size_t>(i)] = TextNumber::ToWhole32(s.substr(0, p), "ShiftList");
      rest[static_cast<std::size_t>(i)] = s.substr(p + 1);
    }
    if (n > 1)
      KeSortRank::QSortAscWith1(keys, rest, 0, n - 1);
    target.Clear();
    for (int i = 0; i < n; ++i)
      target.Add(std::to_string(keys[static_cast<std::size_t>(i)]) + "." + rest[static_cast<std::size_t>(i)]);
  }
  for (auto it = idx.rbegin(); it != idx.rend(); ++it)
    source.RemoveAt(*it);
}

} // namespace WinAPIUtilDepend
