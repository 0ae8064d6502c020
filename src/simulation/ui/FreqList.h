// The editable frequency table of the two random-sequence dialogs: row
// labels (lstCh) beside value texts (lstFreq), scrolling together, and an
// edit box (txtEdit) laid over one value row. A typed text is kept exactly
// as typed when it reads as a number from 0 to 1; any other text is
// refused in words naming the row, the range and what was typed, and the
// box stays on its row. Enter and Down commit and move one row down, Up one
// row up; a left click on a value row commits and opens that row; any other
// button only says how to edit; losing the focus commits and closes the
// box (a text that is no frequency stays open for Check to name), so a
// value typed just before Generate counts.
#pragma once

#include <QWidget>

#include <string>
#include <vector>

class QLineEdit;
class QListWidget;

class FreqList : public QWidget {
  Q_OBJECT
public:
  explicit FreqList(QWidget *parent = nullptr);

  // Refills both lists; typed values are lost.
  void SetRows(const std::vector<std::string> &labels, const std::vector<std::string> &values);
  // The value texts, after committing an open edit that reads as a
  // frequency.
  std::vector<std::string> Values();
  // Before the values are used: an open edit that is no frequency is
  // refused in words (the box keeps the focus); false then.
  bool Check();
  int RowCount() const;

  // The members the dialogs' handlers use (public for window tests).
  void PlaceEditBox(int iRow);
  // Keeps the open edit when it is a frequency; otherwise, with bTell,
  // says why and keeps the box open on its row. False when not kept.
  bool CommitCellEdit(bool bTell);
  QListWidget *lstCh = nullptr;
  QListWidget *lstFreq = nullptr;
  QLineEdit *txtEdit = nullptr;
  int iEditRow = 0;

protected:
  bool eventFilter(QObject *obj, QEvent *ev) override;

private:
  std::string EditRefusal() const;
  bool bTelling_ = false; // a refusal is on show: its focus change is no commit
};
