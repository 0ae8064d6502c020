// The dialog that associates sequence-file extensions with the program on
// the desktop: one extension typed by the user, or every extension the
// program reads. No menu opens it; it is kept as a finished component.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmFileAssociation : public QDialog {
  Q_OBJECT
public:
  explicit frmFileAssociation(QWidget *parent = nullptr);

  QRadioButton *optRegisterAll = nullptr;
  QRadioButton *optInputFileExtension = nullptr;
  QLineEdit *txtFileExtension = nullptr;
  QLabel *lblInstruction = nullptr;
  QPushButton *cmdOK = nullptr;

private:
  void cmdOK_Click();
};
