#include "simulation/ui/FreqList.h"

#include "platform/Ui.h"
#include "util/NumberField.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>

FreqList::FreqList(QWidget *parent) : QWidget(parent) {
  lstCh = new QListWidget;
  lstFreq = new QListWidget;
  lstCh->setObjectName("lstCh");
  lstFreq->setObjectName("lstFreq");
  lstCh->setMaximumWidth(80);
  lstFreq->setMaximumWidth(110);
  auto *h = new QHBoxLayout(this);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(0);
  h->addWidget(lstCh);
  h->addWidget(lstFreq);
  txtEdit = new QLineEdit(lstFreq->viewport());
  txtEdit->setObjectName("txtEdit");
  txtEdit->setFrame(false);
  txtEdit->hide();
  txtEdit->installEventFilter(this);
  lstFreq->viewport()->installEventFilter(this);
  // The two lists scroll together.
  connect(lstFreq->verticalScrollBar(), &QScrollBar::valueChanged, lstCh->verticalScrollBar(), &QScrollBar::setValue);
  connect(lstCh->verticalScrollBar(), &QScrollBar::valueChanged, lstFreq->verticalScrollBar(), &QScrollBar::setValue);
  connect(lstCh, &QListWidget::currentRowChanged, this, [this](int r) {
    if (r >= 0 && lstFreq->currentRow() != r) lstFreq->setCurrentRow(r);
  });
}

void FreqList::SetRows(const std::vector<std::string> &labels, const std::vector<std::string> &values) {
  txtEdit->hide();
  txtEdit->clear();
  lstCh->clear();
  lstFreq->clear();
  for (const auto &s : labels) lstCh->addItem(QString::fromStdString(s));
  for (const auto &s : values) lstFreq->addItem(QString::fromStdString(s));
}

int FreqList::RowCount() const { return lstFreq->count(); }

std::vector<std::string> FreqList::Values() {
  if (txtEdit->isVisible()) CommitCellEdit(false);
  std::vector<std::string> v;
  for (int i = 0; i < lstFreq->count(); ++i) v.push_back(lstFreq->item(i)->text().toStdString());
  return v;
}

void FreqList::PlaceEditBox(int iRow) {
  if (iRow < 0 || iRow >= lstFreq->count()) return;
  iEditRow = iRow;
  lstFreq->setCurrentRow(iRow);
  lstCh->setCurrentRow(iRow);
  const QRect r = lstFreq->visualItemRect(lstFreq->item(iRow));
  txtEdit->setGeometry(0, r.top(), lstFreq->viewport()->width(), r.height());
  txtEdit->setText(lstFreq->item(iRow)->text());
  txtEdit->show();
  txtEdit->setFocus();
  txtEdit->selectAll();
}

std::string FreqList::EditRefusal() const {
  if (iEditRow < 0 || iEditRow >= lstFreq->count()) return "";
  double v = 0;
  return NumberField::ReadReal(txtEdit->text().toStdString(),
                               "The frequency of " + lstCh->item(iEditRow)->text().trimmed().toStdString(), 0.0, 1.0,
                               v);
}

bool FreqList::CommitCellEdit(bool bTell) {
  if (iEditRow < 0 || iEditRow >= lstFreq->count()) return true;
  if (const std::string why = EditRefusal(); !why.empty()) {
    if (bTell) {
      bTelling_ = true;
      Ui::MsgBox(why, Ui::vbOKOnly);
      bTelling_ = false;
      txtEdit->show();
      txtEdit->setFocus();
      txtEdit->selectAll();
    }
    return false;
  }
  lstFreq->item(iEditRow)->setText(txtEdit->text().trimmed());
  return true;
}

bool FreqList::Check() {
  if (!txtEdit->isVisible()) return true;
  return CommitCellEdit(true);
}

bool FreqList::eventFilter(QObject *obj, QEvent *ev) {
  if (obj == txtEdit) {
    if (ev->type() == QEvent::KeyPress) {
      auto *k = static_cast<QKeyEvent *>(ev);
      const int row = lstFreq->currentRow();
      if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Down) {
        if (CommitCellEdit(true) && row < lstFreq->count() - 1) PlaceEditBox(row + 1);
        return true;
      }
      if (k->key() == Qt::Key_Up) {
        if (CommitCellEdit(true) && row > 0) PlaceEditBox(row - 1);
        return true;
      }
    } else if (ev->type() == QEvent::FocusOut && !bTelling_) {
      // A text that is no frequency stays open as typed (Generate then
      // names it); a frequency is kept and the box closes.
      if (CommitCellEdit(false)) {
        txtEdit->hide();
        txtEdit->clear();
      }
    }
  } else if (obj == lstFreq->viewport() && ev->type() == QEvent::MouseButtonPress) {
    auto *m = static_cast<QMouseEvent *>(ev);
    const int row = lstFreq->row(lstFreq->itemAt(m->position().toPoint()));
    if (m->button() != Qt::LeftButton) {
      Ui::MsgBox("You may edit the cell by left-clicking on the cell.", Ui::vbOKOnly);
      return true;
    }
    if (txtEdit->isVisible() && !CommitCellEdit(true)) return true;
    if (row >= 0) PlaceEditBox(row);
    return true;
  }
  return QWidget::eventFilter(obj, ev);
}
