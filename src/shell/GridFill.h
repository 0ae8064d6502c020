// The cells of the matrix grid window ("Data Tool"): a table of values with
// a header row, a header column or both. The window (shell/ui/frmGrid.h)
// copies these cells into its grid.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace GridFill {

enum class Headers { Row, Col, RowCol };

struct GridCells {
  std::int32_t lRows = 0;
  std::int32_t lCols = 0;
  std::vector<std::vector<std::string>> cell; // [row][col], "" where nothing is written
};

// Matrix[r][c] for r < lNumRow, c < lNumCol (rows and columns counted from
// 0). The row header goes into column 0, the column header into row 0;
// with both the corner (0, 0) stays empty. A matrix or header shorter than
// the counts raises error 9.
GridCells Fill(Headers kind, const std::vector<std::vector<std::string>> &Matrix, std::int32_t lNumRow,
               std::int32_t lNumCol, const std::vector<std::string> &RowHeader,
               const std::vector<std::string> &ColHeader);

} // namespace GridFill
