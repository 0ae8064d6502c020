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

class Progress;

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

// A typed-in number: the whole text, blanks, tabs and line breaks around it
// allowed, must read as one finite number in the C format (a point for the
// decimals, an optional sign and exponent). False, vValue untouched,
// otherwise.
bool ReadNumber(std::string_view sText, double &vValue);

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

// sText with every CR LF and every lone CR made LF.
std::string UnifyToLF(std::string_view sText);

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

// ---- Pattern search (Knuth-Morris-Pratt) and check values -----------------
//
// Texts and patterns are byte strings; lPatLen (m) and lTextLen (n) say how
// many of their codes take part (at most their sizes, else error 9). Match
// positions are 0-based indices of the first code of a match. An empty
// pattern (m < 1) matches nowhere.

// The prefix table of the first m codes of bPat, written to lTable[0 .. m]
// (resized to m + 1): entry 0 is -1, entry i (1 <= i < m) the length of the
// longest proper prefix of bPat[0 .. i-1] that is also its suffix, entry m 0.
void KMPPrefixTable(std::string_view bPat, std::vector<int32_t> &lTable, int32_t lPatLen);

// Index of the first match, or -1.
int32_t KMPSearch(std::string_view bText, std::string_view bPat, int32_t lPatLen, int32_t lTextLen);
// Index of the first match at or after lStart (lStart < 0 counts as 0), or -1.
int32_t KMPSearchFrom(std::string_view bText, std::string_view bPat, int32_t lPatLen, int32_t lTextLen,
                      int32_t lStart);
// As KMPSearchFrom with a prefix table the caller built once with
// KMPPrefixTable, so that one text can be scanned repeatedly cheaply.
int32_t KMPSearchTable(std::string_view bText, std::string_view bPat, int32_t lPatLen, int32_t lTextLen,
                       const std::vector<int32_t> &lTable, int32_t lStart);
// All non-overlapping matches from left to right (AA in AAAAA: 0 and 2).
// lMatchPos holds lCount positions; with no match it keeps 101 unused
// entries and lCount is 0. Always returns true.
bool KMPSearchAll(std::string_view bText, std::string_view bPat, int32_t lPatLen, int32_t lTextLen,
                  int32_t &lCount, std::vector<int32_t> &lMatchPos);

// CRC-16 with polynomial 0x1021, initial value 0, no reflection and no
// final XOR (the XMODEM form) over the bytes of sText: 0 .. 65535.
// "123456789" gives 0x31C3.
int32_t GetCRC16(std::string_view sText);

// ---- Tab tables -------------------------------------------------------------

// Every run of blanks becomes one tab, and blanks right after a tab vanish.
// An empty text raises error 9.
std::string SpacesToTabs(std::string_view sText);

// Keeps at most lNumCol tab-separated fields per line: the lNumCol - 1
// rightmost fields stay, the fields left of them are joined by blanks. Lines
// are trimmed of blanks; line breaks are unified (GetLineBreak). sText is
// emptied by the call. lNumCol < 2 only trims the lines.
std::string KeepRightNCols(std::string &sText, int32_t lNumCol);

// Transposes a tab table whose lines are separated by sBreak: one output
// line per column of the first line, each cell followed by a tab, each line
// by sBreak. Trailing blank lines are dropped. sText receives the result
// too. An empty text, or a row with more fields than the first, raises 9.
std::string TransposeTabTable(std::string &sText, std::string_view sBreak);

// The "Align columns" tool. Keys are the tab-separated fields lKeyCol1 /
// lKeyCol2 (1-based, blanks trimmed) of sList1[0 .. lLast1] and
// sList2[0 .. lLast2]; sList2 comes back sorted by key. bUnique false (join):
// sOut = line1 TAB line2 CR LF for every line of sList1 whose key occurs in
// sList2. bUnique true (compare): sOut lists "Unique in List1" (lines of
// sList1 whose key is not in sList2, then an empty line) and "Unique in
// List2" (sList2 is then cut to exactly those lines); sList1 comes back
// sorted by key. A key field beyond a line's fields raises error 9.
void CompareLists(std::vector<std::string> &sList1, std::vector<std::string> &sList2, int32_t lLast1,
                  int32_t lLast2, int32_t lKeyCol1, int32_t lKeyCol2, std::string &sOut, bool bUnique);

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

// ---- Poly-X tracts -----------------------------------------------------------
//
// A tract of length L at offset p is a run of exactly L copies of the residue
// (the codes at p - 1 and p + L are not the residue). The reports list, for
// every sequence of at least lMinSeqLen characters that has tracts, its name
// (30 wide), length (8), count (8), the routine's own column, two blanks and
// the 0-based offsets joined by ","; lines end with CR LF. The progress runs
// 0 .. lNum (the index of each handled sequence) and ends at 0. sOut is
// replaced. Run and pattern lengths below 1 raise error 5.

// Tracts of exactly lRunLen, then "Observed Total: " and their number.
void FindPolyX(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName, int32_t lNum,
               unsigned char bResidue, int32_t lRunLen, int32_t lMinSeqLen, std::string &sOut, Progress &progress);
// Per sequence the longest d from vMaxRun down to lMinRun at which the
// residue occurs d times in a row; the line gives d (LenCh) and the tracts
// of exactly d (possibly none, when every run there is longer than vMaxRun).
void FindPolyXRange(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName, int32_t lNum,
                    unsigned char bResidue, int32_t lMinRun, int32_t vMaxRun, int32_t lMinSeqLen, std::string &sOut,
                    Progress &progress);
// lPatLen copies of the residue with one other letter at the 1-based
// lBreakPos; each other letter of "ACGU" (Nuc1AA2 = 1) or of the twenty
// amino acids "ARNDCQEGHILKMFPSTWYV" (otherwise) is tried in turn, and the
// lines come grouped by that letter (column Code). A break position outside
// 1 .. lPatLen raises error 5.
void FindPolyXWithBreak(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName, int32_t lNum,
                        unsigned char bResidue, int32_t lPatLen, int32_t lBreakPos, int32_t lMinSeqLen,
                        int32_t Nuc1AA2, std::string &sOut, Progress &progress);

} // namespace StrUtil
