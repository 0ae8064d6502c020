// The subset dialog: the user moves buffer sequences to "Chosen
// Sequences" (by hand or by Find patterns) and Go! cuts the buffer down,
// keeping the chosen ones (save mode) or removing them (delete mode).
#pragma once

#include "formats/SubsetSave.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmSaveSubset : public QDialog {
  Q_OBJECT
public:
  // Shows the dialog modally on buf; true when Go! cut buf down, false
  // (buf untouched) on Cancel or closing.
  static bool HandleSubSet(SeqData &buf, bool bDelete);

  frmSaveSubset(SeqData &buf, bool bDelete, QWidget *parent = nullptr);
  bool Done() const { return bDone_; }

  QGroupBox *Frame1 = nullptr;
  QLabel *Label1 = nullptr, *Label2 = nullptr;
  QListWidget *List1 = nullptr, *List2 = nullptr;
  QPushButton *cmdShiftRight = nullptr, *cmdShiftLeft = nullptr, *cmdShiftRightAll = nullptr,
              *cmdShiftLeftAll = nullptr, *cmdDone = nullptr, *cmdCancel = nullptr, *cmdHelp = nullptr,
              *cmdFind1 = nullptr, *cmdFind2 = nullptr;
  QCheckBox *chkExactMatch1 = nullptr, *chkExactMatch2 = nullptr;
  QLineEdit *txtSearch = nullptr;

private:
  void Act(const std::function<void()> &fn);
  void Find(QListWidget *w, SubsetLists::List &l, QCheckBox *chk);
  void Go();

  SeqData &buf_;
  SubsetSave::SubsetDialog dlg_;
  bool bDone_ = false;
};
