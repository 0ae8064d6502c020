// Fixed-width report tables turned into tab tables: the Edit commands
// "Copy to Excel" and "Copy N rightmost cols to EXCEL" (the text that goes
// to the clipboard) and Tools | "Align columns" (joining two tab tables on
// a key column, or listing the keys only one of them has). The window puts
// the text on the clipboard or into the panel; everything else is here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace TableCopy {

// The leading number of a text as a typed box reads it: blanks skipped, an
// optional sign, digits with at most one ".", an optional exponent; a text
// that does not begin with a number gives 0 ("3abc" 3, "abc" 0).
double LeadingNumber(const std::string &sText);
// LeadingNumber rounded to the nearest whole number, halves to the even
// neighbour (2.5 gives 2, 2.6 gives 3); values beyond 32 bits give 0.
std::int32_t LeadingWhole(const std::string &sText);

// "Copy to Excel": sSel with every run of spaces turned into one tab. A
// blank selection shows "You first highlight a table to copy." and gives
// false. When the first line has 256 tabs or more the user is asked
// whether to transpose (CR LF lines). True with the clipboard text in sClip.
bool CopyToExcelText(const std::string &sSel, std::string &sClip);

// "Copy N rightmost cols to EXCEL": asks N ("How many rightmost columns to
// copy?", default 2); 0 or no number ends with false. A blank selection
// shows the message of CopyToExcelText. Otherwise each line keeps its N-1
// rightmost fields and one first field holding the rest with blanks.
bool CopyRightNText(const std::string &sSel, std::string &sClip);

// The join of Tools | "Align columns" on two lists of lines: blank lines at
// the end of each list are dropped, then StrUtil::CompareLists. Key
// columns count from 1.
std::string JoinTables(std::vector<std::string> sList1, std::vector<std::string> sList2, std::int32_t lCol1,
                       std::int32_t lCol2, bool bUnique);

// Reads the "AlignColumn" form of a text (first line "AlignColumn c1 c2
// [Unique]", table 1, a line beginning "AlignColumn", table 2) and returns
// the joined text. False when the text holds no "AlignColumn"; a text that
// holds it in another form raises error 5 with a description of the form.
bool AlignColumnsFromText(const std::string &sText, std::string &sOut);

// The parameters asked by the "Align arrays" dialog.
struct AlignArrayParam {
  std::string sFile1, sFile2;
  std::int32_t ColID1 = 1, ColID2 = 1;
};

// Tools | "Align columns": from the panel text when it holds the
// "AlignColumn" form, else from the two files getParam asks for (false:
// nothing changes). A file that can't be read or holds no lines is
// reported and the panel stays as it was. True with the new panel text.
bool ToolAlignCol(const std::string &sPanelText, const std::function<bool(AlignArrayParam &)> &getParam,
                  std::string &sNewText);

} // namespace TableCopy
