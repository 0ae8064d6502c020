// Small text tools shared by the sequence readers: line splitting that
// accepts CR LF, LF and CR alike, the classic numeric value of a text,
// blank removal, upper-casing, residue cleaning, and the one way a reader
// reports a file it cannot read.
//
// The readers build their records in a Records value of their own and
// hand them to the caller only when the whole text has been read, so a
// failure never leaves half a data set in the caller's arrays.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ReadText {

using Lines = std::vector<std::string_view>;

// Every line of sText, breaks (CR LF, LF or a lone CR) removed; the piece
// after the last break is the last line (empty when the text ends with a
// break). Views into sText.
Lines SplitLines(std::string_view sText);
// The same, each line trimmed of blanks and tabs, empty lines left out.
Lines SplitTrimmedNonEmpty(std::string_view sText);

// Walks the lines SplitTrimmedNonEmpty would list, one at a time, so a
// reader that takes them in order does not build (and fault in) a table of
// a million views for a large file.
class LineCursor {
public:
  explicit LineCursor(std::string_view sText) : s_(sText) {}
  // The next trimmed, non-empty line; false when the text is used up.
  bool Next(std::string_view &line);

private:
  std::string_view s_;
  std::size_t pos_ = 0;
  bool done_ = false;
};

// The UTF-8 byte-order mark that Windows editors put at the start of a
// text file. It is no part of the text: readers and the format guess pass
// over it.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
// The text without a leading byte-order mark.
inline std::string_view SkipUtf8Bom(std::string_view s) {
  return s.substr(0, kUtf8Bom.size()) == kUtf8Bom ? s.substr(kUtf8Bom.size()) : s;
}
// Removes a leading byte-order mark from sText; true when there was one.
bool DropUtf8Bom(std::string &sText);

// The line (counted from 1) on which position pos of sText stands; line
// breaks are LF, CR LF or CR.
std::size_t LineNumberAt(std::string_view sText, std::size_t pos);

std::string_view Trim(std::string_view s);
bool IsBlank(std::string_view s);
inline bool IsBlankChar(char c) { return c == ' ' || c == '\t'; }
// Position of the first blank or tab, npos when none.
std::size_t FindBlank(std::string_view s, std::size_t from = 0);

// The number a text spells from its start, blanks passed over wherever
// they stand, up to the first character that cannot continue it; 0 when
// the text does not begin with a number.
double Val(std::string_view s);
// Val rounded to the nearest whole number, limited to the 32-bit range.
std::int64_t ValRound(std::string_view s);

// Appends src without blanks and tabs.
void AppendNoBlanks(std::string &dst, std::string_view src);
// AppendNoBlanks and upper-casing (a-z only) in one pass, so the residues
// are not walked a second time. Returns false, with dst left as it was,
// when src holds a '{': the NEXUS ambiguity sets read their letters in the
// case they were written, so such text must be kept as it is.
bool AppendNoBlanksUpper(std::string &dst, std::string_view src);
std::string NoBlanks(std::string_view src);
void UpperInPlace(std::string &s);
std::string Upper(std::string_view s);
// Residue cleaning: characters above '9', '-' and '.' stay, '*' becomes
// '?', everything else goes. An empty result is allowed here.
std::string SeqChars(std::string_view s);

// The name without the ',' or ';' that ends it where a layout puts the
// name into a line of text ("FASTAM1, 120 bases", "ID   X56734; SV 1").
std::string NameWithoutSeparator(std::string_view s);

// Replaces every occurrence of from by to.
std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to);

// A reader's failure: error 1 from sSource with a description that says
// what is wrong with the file.
[[noreturn]] void Fail(const std::string &sSource, const std::string &sWhy);

// The records a reader collects before it hands them over.
struct Records {
  std::vector<std::string> seq, name;
  std::size_t size() const { return seq.size(); }
  void Add(std::string n, std::string s) {
    name.push_back(std::move(n));
    seq.push_back(std::move(s));
  }
  // Moves the records into the caller's arrays; count = their number,
  // length = the length of the first sequence (0 when there is none).
  void Commit(std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName, std::int32_t &lNumSeq,
              std::int32_t &lSeqLen);
};

// The text in double quotes for a message, cut after maxLen characters,
// control characters shown as '?'.
std::string Quote(std::string_view s, std::size_t maxLen = 40);

} // namespace ReadText
