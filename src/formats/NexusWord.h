// Words of NEXUS text. Every road that reads a name from a NEXUS file (the
// rows of a data matrix, TAXLABELS, the TRANSLATE table of a trees block,
// the name of a TREE statement) reads it here, and the writers put names
// into NEXUS text here, so that every name written comes back the same.
//
// A word is quoted or bare. A quoted word runs from a "'" to the next "'"
// that is not doubled: inside it "''" stands for one quote, and every
// other character (blanks, punctuation, brackets, letters of any script)
// is part of the name ('Long name with spaces', 'O''Brien', '' for the
// empty name). A bare word runs up to a blank, tab or line break, or up to
// one of the stop characters its reader names (the "," and ";" of a
// TRANSLATE table); it is the name as it stands.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace NexusWord {

// True for the blank, the tab and the line breaks.
bool IsWhite(char c);

// Position just past the quote that closes the quoted word opened by the
// "'" at s[i], or npos when it is never closed.
std::size_t QuotedEnd(std::string_view s, std::size_t i);

// The name a quoted word [b, e) stands for (both quotes included): the
// quotes dropped, each doubled quote inside made one.
std::string Unquoted(std::string_view s, std::size_t b, std::size_t e);

// Position of the first character at or after i that is no white space
// and, with bComments, outside a [comment] (a "[" never closed passes
// over the rest of the text).
std::size_t SkipWhite(std::string_view s, std::size_t i, bool bComments);

// The first c at or after position p that stands outside comments and
// quoted words (a quote opens one where a word begins: after white space,
// "=", "," or "*", or at p), looking no further than the first such ";" (which
// is found when c is ";"); npos when there is none. With c ";" this is
// the end of a NEXUS command (TRANSLATE, TAXLABELS, BEGIN ...); with "="
// the "=" of a TREE statement after its name.
std::size_t FindOutside(std::string_view s, std::size_t p, char c);

// One word read from s.
struct Word {
  std::string sName;               // the name it stands for
  std::size_t begin = 0, end = 0;  // its place in s, quotes included
  bool bQuoted = false;
};

enum class Read { kWord, kNone, kUnclosed };
// The word that begins at s[i] (no white space passed over): kNone when a
// stop character, white space or the end of s stands there; kUnclosed when
// a quote opens there and is never closed (w.begin is then its place).
Read ReadAt(std::string_view s, std::size_t i, std::string_view sStops, Word &w);

// True when the name can stand in NEXUS text without quotes: not empty,
// and made of ASCII letters, digits, "_" and "." alone.
bool IsBare(std::string_view sName);
// The name as a NEXUS word: itself when bare, else in single quotes with
// every quote inside doubled.
std::string Quote(std::string_view sName);

// The name a stretch of NEXUS text gives (the text between TREE and "="
// of a TREE statement): comments dropped; a text that is one quoted word
// is that word's name; any other text is taken without its blanks, as
// the readers have always taken bare names.
std::string NameOfText(std::string_view sText);
// The name of a TREE statement from the text between its keyword and its
// "=": the "*" that marks the default tree dropped, then NameOfText.
std::string TreeName(std::string_view sText);

} // namespace NexusWord
