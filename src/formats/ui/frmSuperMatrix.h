// "Assembling a supermatrix": the guide listing the nine steps with a help
// text for the one selected. It runs no step; "Run" does nothing.
#pragma once

#include <QDialog>

#include <string>

class QLabel;
class QListWidget;
class QPushButton;

class frmSuperMatrix : public QDialog {
  Q_OBJECT
public:
  explicit frmSuperMatrix(QWidget *parent = nullptr);

  // Shows the guide modally; always false, sOut untouched.
  static bool AssembleSuperMat(QWidget *parent, std::string &sOut);

  QLabel *lblInfo, *lblHelp;
  QListWidget *lstJob;
  QPushButton *cmdCancel, *cmdRun;
};
