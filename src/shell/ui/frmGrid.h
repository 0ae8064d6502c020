// The "Data Tool" window: a table of values in a grid with a header row, a
// header column or both, shown modally under a caption of the caller's.
// Each operation returns when the user has closed the window. The cells
// are laid out by shell/GridFill.h.
#pragma once

#include "shell/GridFill.h"

#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

class QPushButton;
class QTableWidget;

class frmDataTool : public QDialog {
  Q_OBJECT
public:
  // Matrix[r][c], r < lNumRow, c < lNumCol. bAllowChange has no effect: the
  // grid is never editable. bytCellAlign is the grid's alignment code
  // (0-2 left, 3-5 centre, 6-8 right across; top, centre, bottom down in
  // each group; 4 centres both ways).
  static void MatrixWithRowHeader(const std::vector<std::vector<std::string>> &Matrix, std::int32_t lNumRow,
                                  std::int32_t lNumCol, const std::vector<std::string> &RowHeader,
                                  const std::string &sFormCaption, bool bAllowChange, std::uint8_t bytCellAlign);
  static void MatrixWithColHeader(const std::vector<std::vector<std::string>> &Matrix, std::int32_t lNumRow,
                                  std::int32_t lNumCol, const std::vector<std::string> &ColHeader,
                                  const std::string &sFormCaption, bool bAllowChange, std::uint8_t bytCellAlign);
  static void MatrixWithRowColHeader(const std::vector<std::vector<std::string>> &Matrix, std::int32_t lNumRow,
                                     std::int32_t lNumCol, const std::vector<std::string> &RowHeader,
                                     const std::vector<std::string> &ColHeader, const std::string &sFormCaption,
                                     bool bAllowChange, std::uint8_t bytCellAlign);

  explicit frmDataTool(QWidget *parent = nullptr);
  // Fills the grid and stores the caption and alignment for activation.
  void Fill(const GridFill::GridCells &cells, const std::string &sFormCaption, bool bAllowChange,
            std::uint8_t bytCellAlign);

  QTableWidget *MSFlexGrid1 = nullptr;
  QPushButton *cmdClose = nullptr;

protected:
  void showEvent(QShowEvent *e) override;

private:
  static void ShowGrid(const GridFill::GridCells &cells, const std::string &sFormCaption, bool bAllowChange,
                       std::uint8_t bytCellAlign);

  bool bAllowChange_ = false;
  std::string sFormCaption_;
  std::uint8_t bytCellAlign_ = 0;
};
