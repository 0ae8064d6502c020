// Text helpers shared by the report writers and the file readers: cells of
// fixed-width report columns (padding, fixed-decimal numbers, wrapping),
// splitting texts into items, taking parts of a text, reading the next
// non-blank line of a text held in memory, and cleaning sequence text.
//
// Texts are byte strings (one byte per character). "Blanks" are spaces
// (code 32) only. Positions that callers pass in and get back (lStart,
// lPos) are 1-based character positions, 0 meaning "none / exhausted".
// Numbers are always written with a point, whatever the locale.
// Failures raise OrvakError: 5 invalid argument, 6 overflow, 9 out of range.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace StrUtil {

// ---- Report cells -------------------------------------------------------

// sText placed in a field of iWidth characters: at its left end (blanks
// follow) when bLeft, else at its right end; a longer text is cut to its
// first iWidth characters either way. iWidth < 0 raises error 5.
std::string PadStr(std::string_view sText, int iWidth, bool bLeft);

// The general number format: the shortest text of up to 15 significant
// digits ("0.23", "12", "-1.5"); exponent form ("1E+15", "1.5E-05") when
// the rounded value has 16 or more integer digits or is below 1E-4 in
// magnitude. NaN and infinities give "NaN", "Inf", "-Inf"; -0 gives "0".
std::string FormatGeneral(double d);

// vNumber with exactly lNumDec decimals and at least one digit before the
// point. lNumDec > 0: halves rounded away from zero on the decimal value as
// written with 15 significant digits (2.675 -> "2.68"); never "-0.00".
// lNumDec == 0: rounded to the nearest integer, halves to even (2.5 -> "2",
// 3.5 -> "4"); outside the 64-bit range raises error 6. lNumDec < 0 raises
// error 5. NaN and infinities give "NaN", "Inf", "-Inf".
std::string FormatDecimals(double vNumber, int32_t lNumDec);

// FormatDecimals right-aligned in lWidth characters, cut to the first
// lWidth characters when longer. lWidth < 0 raises error 5.
std::string FormatNumWidth(double vNumber, int32_t lWidth, int32_t lNumDec);

// The decimal text of lValue right-aligned in iWidth characters, cut to the
// first iWidth characters when longer. iWidth < 0 raises error 5.
std::string FormatIntWidth(int64_t lValue, int iWidth);

// Breaks a paragraph at single blanks into lines of at most lWidth
// characters (CR LF breaks; each broken line ends with one blank; a word
// longer than lWidth stands alone). The result ends with two blanks after
// the last word. An empty or all-blank text gives the empty text.
std::string WrapText(std::string_view sText, int32_t lWidth);

// The greatest length among sArr[0 .. lNum-1]; with lNum <= 1 the length of
// sArr[0]. An empty array, or lNum beyond it, raises error 9.
int32_t MaxStrLen(const std::vector<std::string> &sArr, int32_t lNum);

// The character count of the decimal text of the largest entry below the
// diagonal of the lNum x lNum matrix dMat, rounded to a whole number
// (halves to even; a minus sign counts). lNum < 2 raises error 9.
int GetMatMaxWidth(const std::vector<std::vector<double>> &dMat, int32_t lNum);

// ---- Splitting ----------------------------------------------------------

// Items = the maximal runs of characters other than sDelim[0] (no empty
// items). lCount = their number; sItems is resized to lCount, but left as
// it was when there is no item. An empty sDelim raises error 5.
void SplitOnChar(std::string_view sText, int32_t &lCount, std::vector<std::string> &sItems,
                 std::string_view sDelim);

// Trims blanks off both ends of sText (in place), empties every element of
// the caller-sized sItems, then stores the maximal runs of non-delimiter
// characters in sItems[0], [1], ...; vCount = their number. More items than
// sItems holds raises error 9.
void SplitIntoArray(std::string &sText, int32_t &vCount, std::vector<std::string> &sItems, char sDelim);

// Trims sText, drops one leading delimiter, squeezes doubled delimiters to
// single ones (sText keeps the result), then splits at every delimiter: a
// trailing delimiter gives an empty last item; an empty text gives 0 items.
// An empty sDelim raises error 5.
void SqueezeAndSplit(std::string &sText, std::string_view sDelim, int32_t &lCount,
                     std::vector<std::string> &sItems);

// ---- Parts of a text (exact comparison) --------------------------------

// The text before the first sDelim; empty when absent or at the start.
std::string GetTextBefore(std::string_view sText, std::string_view sDelim);

// The text after the last sDelim; empty when absent.
std::string GetTextAfterLast(std::string_view sText, std::string_view sDelim);

// The text from the 1-based position lStart up to the character before the
// next sDelim at or after lStart. sDelim must occur there (else error 5);
// lStart < 1 raises error 5 as well.
std::string GetTextUpTo(std::string_view sText, int64_t lStart, std::string_view sDelim);

// sText with every non-overlapping sFind removed, scanning from the left.
std::string RemoveSubstr(std::string_view sText, std::string_view sFind);

// ---- Lines ---------------------------------------------------------------

// Reads the next non-blank line of the whole text sText from the 1-based
// position lPos and advances lPos past its line break (sBreak, whose length
// callers pass as iBreakLen). Lines made only of blanks are skipped. When
// no further break is found lPos becomes 0 and the result is the last
// (blank) candidate examined, or empty: text after the last break is never
// a line. lPos == 0 on entry adds "GetLine2"/"CurrentPos=0" to the error
// chain (ErrHandler::AddErrInfo) and gives the empty text. lPos < 0, an
// empty sBreak or iBreakLen < 1 raise error 5.
std::string GetLine2(std::string_view sText, int64_t &lPos, std::string_view sBreak, int iBreakLen);

// The same reader returning a view into sText (no copy); the view is valid
// as long as sText is. GetLine2 is this plus one copy.
std::string_view GetLine2View(std::string_view sText, int64_t &lPos, std::string_view sBreak,
                              int iBreakLen);

// Unifies the line breaks of sText in place and returns the one left: with
// any CR LF every CR LF and lone CR becomes LF ("\n"); else with a CR every
// LF becomes CR ("\r"); else "\n" when LF occurs, "" when no break occurs.
std::string GetLineBreak(std::string &sText);

// ---- Cleaning -----------------------------------------------------------

// Keeps the characters with codes above '9' (letters, ':' to '~', codes
// above 127), '-' and '.', and turns '*' into '?'. Nothing kept raises 9.
std::string GetSeqChars(std::string_view sText);

// Keeps in place the codes above '9' and shrinks bSeq to them; lCount =
// their number. Nothing kept raises error 9 (bSeq is then unchanged).
void CompactSeqBytes(std::vector<unsigned char> &bSeq, int32_t &lCount);

// Replaces every '(' and ')' in sItems[0 .. lNum-1] by the character bRepl.
// lNum beyond the array raises error 9.
void ReplaceParens(std::vector<std::string> &sItems, int32_t lNum, unsigned char bRepl);

// Removes comments from bOpen to the next bClose within the first lLen
// characters (in place). After a removed comment, bExtra more characters
// are skipped when bSkipMore. A bOpen without a bClose is dropped alone.
// Characters at or beyond lLen are kept unscanned. Nothing kept raises 9.
void StripComments(std::string &sText, int32_t lLen, unsigned char bOpen, unsigned char bClose,
                   bool bSkipMore, unsigned char bExtra);

// Turns every run of the character sUnit[0] into a single one (in place).
void SqueezeRepeats(std::string &sText, std::string_view sUnit);

// The characters of sText whose code is in sSet, in order. Nothing kept
// raises error 9. KeepCharsInSortedSet expects sSet ascending by byte code
// (callers pass "ACGU", "ACDEFGHIKLMNPQRSTVWY") and skips the sort.
std::string KeepCharsInSet(std::string_view sText, std::string_view sSet);
std::string KeepCharsInSortedSet(std::string_view sText, std::string_view sSet);

// ---- Lists of identical entries -------------------------------------------

// One line name[k] + ".." + name[j] + CR LF for every pair k < j of equal
// sequences among sSeq[0 .. lNum-1] (exact comparison), ordered by j, then
// k. sOut receives the lines (empty when there is no pair); true when there
// is at least one pair. lNum beyond either array raises error 9.
bool ListIdenticalSeqs(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                       int32_t lNum, std::string &sOut);

// Appends "Item " (j+1) " : Item " (k+1) CR LF to sOut for every pair k < j
// of equal names among sName[0 .. lNum-1], ordered by j, then k, and stops
// after the 21st line. True when at least one line was written. lNum beyond
// the array raises error 9.
bool ListDuplicateNames(const std::vector<std::string> &sName, int32_t lNum, std::string &sOut);

} // namespace StrUtil
