// Names in Newick tree text. A sequence name may hold characters that tree
// text gives a meaning of its own (blanks, ( ) [ ] ' : ; ,): genome
// coordinates such as chrM:1-16569, NCBI headers such as gi|5,6, or
// Homo sapiens. Every name written into tree text goes through Quote,
// which leaves a plain name as it is and puts any other one in single
// quotes with every quote inside doubled ('chrM:1-16569', 'O''Brien'), as
// the Newick rules have it. The readers take a label that begins with a
// quote up to its closing quote as the name, whatever it holds.
//
// A quote opens a quoted label only where a label can begin: at the start
// of the text or after "(", ",", ")" or ";" (blanks between allowed),
// outside a [comment], and only when it is closed again. A quote anywhere
// else (O'Brien written bare) or one that is never closed is an ordinary
// character, as in tree text without quoting.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace NewickLabel {

// True when the name can stand in tree text as it is: it holds no blank,
// tab or line break and none of ( ) [ ] ' : ; ,.
bool IsPlain(std::string_view sName);

// The name as tree text: itself when plain (or empty), else in single
// quotes with each quote inside doubled. bAlways quotes a plain name too.
std::string Quote(std::string_view sName, bool bAlways = false);

// The name a label stands for: a label that begins with a closed quoted
// part loses its quotes and its doubled quotes become single ones (text
// after the closing quote is kept as it is); any other label as it is.
std::string Unquote(std::string_view sLabel);

// Position just past the quote that closes the quoted part opened at
// s[i] (a "'"), or npos when it is never closed.
std::size_t QuotedEnd(std::string_view s, std::size_t i);

// The quoted labels of s in text order, each as [begin, end) holding both
// quotes.
std::vector<std::pair<std::size_t, std::size_t>> QuotedSpans(std::string_view s);

// A copy of s of the same length in which every character between the
// quotes of a quoted label, and every character between the brackets of
// a closed [comment], is an "x", so that commas, parentheses, colons,
// semicolons, brackets and blanks of names and of comments ("[&rate=1]",
// "[&prob_range={0.9,1.0}]") do not count as tree text. The brackets of a
// comment stay; a "[" that is never closed is left as it is, for the
// readers to refuse. Positions found in the mask are positions in s.
std::string Mask(std::string_view s);

// The first ";" of s at or after position from, outside quoted labels and
// comments as Mask reads them (a label may begin at from); npos when there
// is none. It reads no further than that ";".
std::size_t SemicolonAfter(std::string_view s, std::size_t from);

// The closed comments of s, outside quoted labels, each as [begin, end)
// holding both brackets.
std::vector<std::pair<std::size_t, std::size_t>> CommentSpans(std::string_view s);

// A bracket that pairs with none, outside quoted labels: a "[" that no
// "]" closes (bUnclosed) or a "]" with no comment open before it (a "]"
// is never part of a bare name, and comments do not nest: in "[a[b]c]"
// the last "]" closes nothing). at is npos when every bracket pairs up.
struct BracketFault {
  std::size_t at = std::string_view::npos;
  bool bUnclosed = false;
};
BracketFault FirstBracketFault(std::string_view s);

// s without blanks, tabs and line breaks, except those inside quoted
// labels.
std::string RemoveBlanks(std::string_view s);

} // namespace NewickLabel
