// Small tools shared by many windows: finding a text (plain or with
// wildcards) in a text box with "find next", the Edit-menu find flows of
// the main window, numbered list entries, vertical centring, the page
// count of a tall printout and item-by-item comparison of two collections.
// The Qt halves (filling a list widget, centring widgets, the screen size,
// printing a tall picture) are in shell/ui/SimpToolUi.h.
//
// Find memory: the searched box's Tag holds the last search so that "Find
// Next" can continue it:
//   plain find:    search text, ".",  1-based position of the match + 1
//   wildcard find: pattern,     '\0', 1-based position of the match + 1,
//                  read back as the 0-based index the next search starts
//                  from (so it resumes two characters after the match)
// The text is split at the last separator, so a search text may itself
// contain "." . A failed search leaves the Tag as it was.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TextBoxPort;

namespace SimpTool {

// Finds sFind (exact case) from the caret on and selects it; "String not
// found." otherwise. The focus goes back to the box.
void FindText(TextBoxPort &box, const std::string &sFind);
// Repeats the plain search kept in the box's Tag from one character after
// the previous match's start (matches may overlap); when nothing follows,
// searches again from the caret. A Tag without "." and a number raises
// error 13.
void FindNextText(TextBoxPort &box);

// Wildcard search from the 0-based lStart. In the pattern "?" is any one
// character, "#" any digit, [AG] any listed character ([A-C] a range,
// [!AG] any character not listed), every other character stands for
// itself, exact case. A pattern with "*" is cut at the stars into plain-text
// pieces (no wildcards in them; blank pieces at the end dropped) that are
// sought in order, each after the end of the one before; the match runs
// from the first piece's start to the last piece's end. Selects the
// leftmost match; "String not found." otherwise.
void FindWildText(TextBoxPort &box, const std::string &sPattern, std::int32_t lStart);
// Repeats the wildcard search kept in the Tag from the index it records
// (two characters after the previous match's start). A Tag without '\0'
// and a number raises error 13.
void FindNextWildText(TextBoxPort &box);

// The leftmost match of sPattern in sText at or after the 0-based lStart:
// its index, and its length in lMatchLen; -1 when there is none.
std::int64_t WildFind(std::string_view sText, std::string_view sPattern, std::int64_t lStart,
                      std::int64_t &lMatchLen);

// The Edit-menu flows of the main window on its display panel.
// "&Find": asks for the text, then FindText.
void MenuFind(TextBoxPort &box);
// "Wildcard Find (GT???AG, GT*AG)": asks for the pattern, searches from the
// start of the text.
void MenuWildcardFind(TextBoxPort &box);
// "Find Next": "&Find" when no search was made yet, else the next plain or
// wildcard match.
void MenuFindNext(TextBoxPort &box);
// "Find All": asks for the text, marks every occurrence red and bold and
// reports their number.
void MenuFindAll(TextBoxPort &box);

// The entries of a numbered list: i + 1, zero-padded to the digit count of
// n, ". " and the item (items 0 .. n-1; missing items are empty).
std::vector<std::string> NumberedEntries(const std::vector<std::string> &sItems, std::int32_t n);

// The top that centres a control of height lMovedHeight on one at
// lRefTop with height lRefHeight (halves to the even neighbour).
std::int32_t CenteredTop(std::int32_t lRefTop, std::int32_t lRefHeight, std::int32_t lMovedHeight);

// Pages needed to print a picture of height dPictureHeight on pages of
// height dPageHeight (same units): the smallest whole number not below
// their ratio. More than 255 raises error 6; a page height <= 0 error 11.
int PrintPageCount(double dPictureHeight, double dPageHeight);

// True when both hold the same number of items and the items are equal in
// order (also for two empty collections).
template <class T> bool CollectionsEqual(const std::vector<T> &a, const std::vector<T> &b) {
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!(a[i] == b[i]))
      return false;
  return true;
}

} // namespace SimpTool
