#include "shell/ui/frmGrid.h"

#include "util/ErrHandler.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

Qt::Alignment AlignmentOf(std::uint8_t code) {
  Qt::Alignment h = code < 3 ? Qt::AlignLeft : (code < 6 ? Qt::AlignHCenter : Qt::AlignRight);
  const int k = code % 3;
  Qt::Alignment v = k == 0 ? Qt::AlignTop : (k == 1 ? Qt::AlignVCenter : Qt::AlignBottom);
  if (code > 8) // the grid's "general" setting: text left, numbers right
    return Qt::AlignLeft | Qt::AlignVCenter;
  return h | v;
}

} // namespace

void frmDataTool::ShowGrid(const GridFill::GridCells &cells, const std::string &sFormCaption, bool bAllowChange,
                           std::uint8_t bytCellAlign) {
  frmDataTool dlg;
  dlg.Fill(cells, sFormCaption, bAllowChange, bytCellAlign);
  dlg.exec();
}

void frmDataTool::MatrixWithRowHeader(const std::vector<std::vector<std::string>> &Matrix, std::int32_t lNumRow,
                                      std::int32_t lNumCol, const std::vector<std::string> &RowHeader,
                                      const std::string &sFormCaption, bool bAllowChange, std::uint8_t bytCellAlign) {
  ShowGrid(GridFill::Fill(GridFill::Headers::Row, Matrix, lNumRow, lNumCol, RowHeader, {}), sFormCaption,
           bAllowChange, bytCellAlign);
}

void frmDataTool::MatrixWithColHeader(const std::vector<std::vector<std::string>> &Matrix, std::int32_t lNumRow,
                                      std::int32_t lNumCol, const std::vector<std::string> &ColHeader,
                                      const std::string &sFormCaption, bool bAllowChange, std::uint8_t bytCellAlign) {
  ShowGrid(GridFill::Fill(GridFill::Headers::Col, Matrix, lNumRow, lNumCol, {}, ColHeader), sFormCaption,
           bAllowChange, bytCellAlign);
}

void frmDataTool::MatrixWithRowColHeader(const std::vector<std::vector<std::string>> &Matrix, std::int32_t lNumRow,
                                         std::int32_t lNumCol, const std::vector<std::string> &RowHeader,
                                         const std::vector<std::string> &ColHeader, const std::string &sFormCaption,
                                         bool bAllowChange, std::uint8_t bytCellAlign) {
  ShowGrid(GridFill::Fill(GridFill::Headers::RowCol, Matrix, lNumRow, lNumCol, RowHeader, ColHeader), sFormCaption,
           bAllowChange, bytCellAlign);
}

frmDataTool::frmDataTool(QWidget *parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Data Tool"));
  setObjectName(QStringLiteral("frmDataTool"));
  MSFlexGrid1 = new QTableWidget(this);
  // Row 0 and column 0 are ordinary cells that hold the header texts; the
  // table's own headers stay, blank and thin, as the handles for widening
  // rows and columns.
  MSFlexGrid1->horizontalHeader()->setFixedHeight(6);
  MSFlexGrid1->verticalHeader()->setFixedWidth(6);
  MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cmdClose = new QPushButton(QStringLiteral("Close"), this);
  cmdClose->setAutoDefault(false);
  auto *bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(cmdClose);
  auto *main = new QVBoxLayout(this);
  main->addWidget(MSFlexGrid1, 1);
  main->addLayout(bottom);
  resize(728, 447);
  connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
}

void frmDataTool::Fill(const GridFill::GridCells &cells, const std::string &sFormCaption, bool bAllowChange,
                       std::uint8_t bytCellAlign) {
  MSFlexGrid1->clearContents();
  MSFlexGrid1->setRowCount(cells.lRows);
  MSFlexGrid1->setColumnCount(cells.lCols);
  MSFlexGrid1->setHorizontalHeaderLabels(QStringList(static_cast<int>(cells.lCols), QString()));
  MSFlexGrid1->setVerticalHeaderLabels(QStringList(static_cast<int>(cells.lRows), QString()));
  for (std::int32_t r = 0; r < cells.lRows; ++r)
    for (std::int32_t c = 0; c < cells.lCols; ++c) {
      const std::string &s = cells.cell[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      if (!s.empty())
        MSFlexGrid1->setItem(r, c, new QTableWidgetItem(QString::fromStdString(s)));
    }
  bAllowChange_ = bAllowChange;
  sFormCaption_ = sFormCaption;
  bytCellAlign_ = bytCellAlign;
}

void frmDataTool::showEvent(QShowEvent *e) {
  QDialog::showEvent(e);
  // Activation: rows and columns can be resized by the user, the cells take
  // the alignment and the window the caller's caption.
  MSFlexGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  MSFlexGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  const Qt::Alignment a = AlignmentOf(bytCellAlign_);
  for (int r = 0; r < MSFlexGrid1->rowCount(); ++r)
    for (int c = 0; c < MSFlexGrid1->columnCount(); ++c)
      if (auto *it = MSFlexGrid1->item(r, c))
        it->setTextAlignment(a);
  setWindowTitle(QString::fromStdString(sFormCaption_));
}
