// The data of the statistics window: delimited text (from a file or typed
// into the window) parsed into a table of text cells with row and column
// labels, and the two shapes the procedures work on, variables by
// observations and dependent (Y) beside independent (X) variables.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace StatsTable {

// A fault of the user's data: its message says what is wrong and where.
// The statistics window shows it instead of a report.
struct DataProblem : std::runtime_error {
  using std::runtime_error::runtime_error;
};

using TextMatrix = std::vector<std::vector<std::string>>;

struct tDataTable {
  std::vector<std::string> sRowName; // "" for every row without row labels
  std::vector<std::string> sColName; // "V1", "V2", ... without column labels
  TextMatrix vCell;                  // [row][column]
  std::int32_t lNumRow = 0;
  std::int32_t lNumCol = 0;
};

struct tVarData {
  std::int32_t lNumVar = 0;
  std::int32_t lNumObs = 0;
  std::vector<std::string> sVarName;
  std::vector<std::string> sObsName;
  TextMatrix vData;               // [observation][variable]
  std::vector<std::string> vFreq; // with a frequency column only
};

struct tYXData {
  std::int32_t lNumObs = 0;
  std::vector<std::string> sXName, sYName, sObsName;
  TextMatrix vX, vY;               // [observation][variable]
  std::vector<std::int32_t> lFreq; // with a frequency column only
};

// The column delimiters the window offers.
enum class Delim { Tab, Comma, Space };

// "" when the text holds the chosen delimiter, else the message that says
// it does not ("The data is not tab-delimited" ...).
std::string DelimiterProblem(const std::string &sText, Delim d);

// Parses the data text: lines trimmed of blanks, empty lines dropped (the
// text keeps the result, its delimiter turned into TAB: a run of spaces for
// the space delimiter, every "," for the comma), the first line the column
// labels when bColHeader, the first field of every line the row label when
// bRowHeader. Trailing lines whose first field is empty are no rows. sDelim
// becomes TAB. A text without data rows, or a data row with fewer fields
// than the table needs, is a DataProblem. With bRagged (columns of unequal
// length) every line is a row and a short row is filled with empty cells.
void ParseDataTable(std::string &sData, tDataTable &t, bool bRowHeader, bool bColHeader, std::string &sDelim,
                    const std::string &sBreak, bool bRagged = false);

// Variables by observations: columns are variables when bVarInCol, rows
// otherwise. With bFreq (variables in columns only) the last column is the
// frequency of each observation and no variable.
void SplitVariables(const tDataTable &t, tVarData &v, bool bFreq, bool bVarInCol);

// nY dependent and nX independent variables. When the first DV index is 0
// or below, the dependent variables lead the table (Y = variables 0..nY-1,
// X = the next nX); otherwise Y k is the variable at DV index k and X k is
// variable k. With bFreq and variables in columns, lFreq holds the last
// column as whole numbers (halves to even). An index outside the variables
// and a frequency that is not a number are DataProblems.
void SplitYX(const tDataTable &t, tYXData &yx, std::int32_t nY, std::int32_t nX, const std::vector<std::int32_t> &DVInd,
             bool bFreq, bool bVarInCol);

// The DV index box read as 0-based column indices: "1-3" gives 0, 1, 2;
// "3" gives 2 (leading numbers, halves to even). A range that ends before
// it starts or a column number below 1 is a DataProblem.
std::vector<std::int32_t> ReadDVIndexList(const std::string &sText);

// A cell as a number; a cell that is not one is a DataProblem naming it.
double CellValue(const std::string &sCell, std::int32_t lRow, std::int32_t lCol);

// "" when n times the sum of squares of the values (the largest sum the
// means, variances and cross products of the procedures form) stays well
// inside the double range; otherwise the message that the values of sWhat
// are too large for the method, with the largest magnitude.
std::string MagnitudeProblem(const std::vector<double> &v, const std::string &sWhat);

} // namespace StatsTable
