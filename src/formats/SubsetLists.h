// The list logic of the formats dialogs that move buffer sequences between
// an "available" and a "chosen" list (subset saving and deletion, grouped
// PHYLTEST output). The shell has its own two-list helpers, but formats sits
// below the shell, so these dialogs keep their list state here: the windows
// mirror a List into a list widget and call these functions, and tests
// drive the same functions without a window.
//
// Entries are numbered names: the 1-based buffer position zero-padded to
// the digit count of the number of sequences, ". ", the name ("007. Homo").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace SubsetLists {

// One list box: its entries, which of them are highlighted, and whether it
// keeps its entries in text order.
struct List {
  std::vector<std::string> items;
  std::vector<bool> selected; // parallel to items
  bool bSorted = false;

  int Count() const { return static_cast<int>(items.size()); }
  // Adds at the end, or at its place in text order when bSorted; the new
  // entry is not highlighted.
  void Add(const std::string &sText);
  void RemoveAt(int i);
  void Clear();
  void Select(int i, bool b = true) { selected.at(static_cast<std::size_t>(i)) = b; }
  void SelectNone();
  // Highlighted entries' indices, ascending.
  std::vector<int> SelectedIndices() const;
};

// The numbered entries of the first n names.
std::vector<std::string> NumberedEntries(const std::vector<std::string> &sNames, std::int32_t n);
// The 0-based buffer index of an entry: the number before its first "."
// minus 1. A missing or malformed number raises error 13.
std::int32_t EntryIndex(const std::string &sEntry);

// Moves the highlighted entries of source to target (in source order). An
// empty source and nothing highlighted each show an "Info" box and move
// nothing.
void ShiftList(List &source, List &target);
// Moves every entry of source to target after the entries already there,
// and empties source.
void MoveAll(List &source, List &target);

// The find of the subset dialog: deselects every entry of list, then
// highlights the entries matched by any of the "|"-separated patterns of
// sSearch (see the .cpp for the pattern forms). False, after the "Please
// enter a find string" box, when sSearch is blank; the window then puts the
// focus on its search box.
bool FindEntries(List &list, const std::string &sSearch, bool bExact);

inline constexpr const char *kMsgNothingToKeep =
    "Please select items in the left (by highlighting) and click them to the right. Then click the Go button.";
inline constexpr const char *kMsgEmptyFind = "Please enter a find string in the text box";

} // namespace SubsetLists
