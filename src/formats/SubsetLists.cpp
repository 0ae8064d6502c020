#include "formats/SubsetLists.h"

#include "platform/Ui.h"
#include "util/ErrHandler.h"

#include <algorithm>

namespace SubsetLists {

namespace {

constexpr int errTypeMismatch = 13;

std::string TrimBlanks(const std::string &s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

bool EqualNoCase(const std::string &a, const std::string &b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    const auto lx = (x >= 'A' && x <= 'Z') ? x + 32 : x;
    const auto ly = (y >= 'A' && y <= 'Z') ? y + 32 : y;
    if (lx != ly) return false;
  }
  return true;
}

} // namespace

void List::Add(const std::string &sText) {
  std::size_t at = items.size();
  if (bSorted) at = static_cast<std::size_t>(std::upper_bound(items.begin(), items.end(), sText) - items.begin());
  items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), sText);
  selected.insert(selected.begin() + static_cast<std::ptrdiff_t>(at), false);
}

void List::RemoveAt(int i) {
  items.erase(items.begin() + i);
  selected.erase(selected.begin() + i);
}

void List::Clear() {
  items.clear();
  selected.clear();
}

void List::SelectNone() { std::fill(selected.begin(), selected.end(), false); }

std::vector<int> List::SelectedIndices() const {
  std::vector<int> v;
  for (int i = 0; i < Count(); ++i)
    if (selected[static_cast<std::size_t>(i)]) v.push_back(i);
  return v;
}

std::vector<std::string> NumberedEntries(const std::vector<std::string> &sNames, std::int32_t n) {
  const std::size_t width = std::to_string(std::max<std::int32_t>(n, 0)).size();
  std::vector<std::string> out;
  out.reserve(static_cast<std::size_t>(std::max<std::int32_t>(n, 0)));
  for (std::int32_t i = 0; i < n; ++i) {
    std::string num = std::to_string(i + 1);
    num.insert(0, width - std::min(width, num.size()), '0');
    out.push_back(num + ". " + sNames.at(static_cast<std::size_t>(i)));
  }
  return out;
}

std::int32_t EntryIndex(const std::string &sEntry) {
  const std::string sNum = TrimBlanks(sEntry.substr(0, sEntry.find('.')));
  if (sNum.empty() || sNum.size() > 9 || sNum.find_first_not_of("0123456789") != std::string::npos)
    ErrHandler::Raise(errTypeMismatch, "EntryIndex", "Not a numbered entry: " + sEntry);
  return std::stoi(sNum) - 1;
}

void ShiftList(List &source, List &target) {
  if (source.Count() == 0) {
    // A click on the arrow of an empty list is a slip, not a fault.
    Ui::MsgBox("Nothing to shift. You may have clicked the wrong arrow.", Ui::vbOKOnly, "Info");
    return;
  }
  const std::vector<int> idx = source.SelectedIndices();
  if (idx.empty()) {
    Ui::MsgBox("You need to highlight the list items (by clicking) before"
               " you can shift them to the other listbox.",
               Ui::vbOKOnly, "Info");
    return;
  }
  for (int i : idx) target.Add(source.items[static_cast<std::size_t>(i)]);
  for (auto it = idx.rbegin(); it != idx.rend(); ++it) source.RemoveAt(*it);
}

void MoveAll(List &source, List &target) {
  for (const std::string &s : source.items) target.Add(s);
  source.Clear();
}

bool FindEntries(List &list, const std::string &sSearch, bool bExact) {
  list.SelectNone();
  const std::string sAll = TrimBlanks(sSearch);
  if (sAll.empty()) {
    Ui::MsgBox(kMsgEmptyFind, Ui::vbInformation);
    return false;
  }
  // Names start two characters behind the first ". " of the first entry;
  // with equal-width numbers that is the same column in every entry.
  std::size_t namePos = 0;
  if (list.Count() > 0) {
    const auto p = list.items[0].find(". ");
    namePos = p == std::string::npos ? 0 : p + 2;
  }
  std::size_t start = 0;
  while (start <= sAll.size()) {
    std::size_t bar = sAll.find('|', start);
    if (bar == std::string::npos) bar = sAll.size();
    const std::string pat = TrimBlanks(sAll.substr(start, bar - start));
    start = bar + 1;
    if (pat.empty()) continue;
    if (bExact) {
      for (int i = 0; i < list.Count(); ++i)
        if (EqualNoCase(list.items[static_cast<std::size_t>(i)], pat)) {
          list.Select(i);
          break;
        }
      continue;
    }
    for (int i = 0; i < list.Count(); ++i) {
      const std::string &e = list.items[static_cast<std::size_t>(i)];
      bool bHit;
      if (pat.front() == '^') {
        const std::string rest = pat.substr(1);
        bHit = e.size() >= namePos && e.compare(namePos, rest.size(), rest) == 0 &&
               e.size() - namePos >= rest.size();
      } else if (pat.back() == '$') {
        const std::string rest = pat.substr(0, pat.size() - 1);
        bHit = e.size() >= rest.size() && e.compare(e.size() - rest.size(), rest.size(), rest) == 0;
      } else {
        bHit = e.find(pat) != std::string::npos;
      }
      if (bHit) list.Select(i);
    }
  }
  return true;
}

} // namespace SubsetLists
