#include "shell/GridFill.h"

#include "util/ErrHandler.h"

namespace GridFill {

GridCells Fill(Headers kind, const std::vector<std::vector<std::string>> &Matrix, std::int32_t lNumRow,
               std::int32_t lNumCol, const std::vector<std::string> &RowHeader,
               const std::vector<std::string> &ColHeader) {
  if (lNumRow < 0 || lNumCol < 0)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "frmDataTool");
  const bool bRowHead = kind != Headers::Col;
  const bool bColHead = kind != Headers::Row;
  auto check = [](bool bOk) {
    if (!bOk)
      ErrHandler::Raise(ErrHandler::errSubscript, "frmDataTool");
  };
  check(static_cast<std::int32_t>(Matrix.size()) >= lNumRow);
  for (std::int32_t r = 0; r < lNumRow; ++r)
    check(static_cast<std::int32_t>(Matrix[static_cast<std::size_t>(r)].size()) >= lNumCol);
  if (bRowHead)
    check(static_cast<std::int32_t>(RowHeader.size()) >= lNumRow);
  if (bColHead)
    check(static_cast<std::int32_t>(ColHeader.size()) >= lNumCol);

  GridCells g;
  const std::int32_t dr = bColHead ? 1 : 0, dc = bRowHead ? 1 : 0;
  g.lRows = lNumRow + dr;
  g.lCols = lNumCol + dc;
  g.cell.assign(static_cast<std::size_t>(g.lRows), std::vector<std::string>(static_cast<std::size_t>(g.lCols)));
  for (std::int32_t r = 0; r < lNumRow; ++r) {
    if (bRowHead)
      g.cell[static_cast<std::size_t>(r + dr)][0] = RowHeader[static_cast<std::size_t>(r)];
    for (std::int32_t c = 0; c < lNumCol; ++c)
      g.cell[static_cast<std::size_t>(r + dr)][static_cast<std::size_t>(c + dc)] =
          Matrix[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
  }
  if (bColHead)
    for (std::int32_t c = 0; c < lNumCol; ++c)
      g.cell[0][static_cast<std::size_t>(c + dc)] = ColHeader[static_cast<std::size_t>(c)];
  return g;
}

} // namespace GridFill
