// "Run External Programs": the user picks a package (PAML, PHYLIP, PhyML)
// and a module, and the dialog hands over to that program's front end.
#pragma once

#include <QDialog>

#include <string>

class QLabel;
class QListWidget;
class QPushButton;

class frmExternal : public QDialog {
  Q_OBJECT
public:
  explicit frmExternal(QWidget *parent = nullptr);

  // Shows the dialog; sOut receives the front end's report when one came
  // back (and is left alone otherwise). False only when the dialog could
  // not run.
  static bool RunExternal(std::string &sOut);

  QListWidget *lstPackage = nullptr;
  QListWidget *lstModule = nullptr;
  QLabel *lblModDesc = nullptr;
  QPushButton *cmdRun = nullptr, *cmdCancel = nullptr;

  void cmdRun_Click();
  bool bDone() const { return bDone_; }
  const std::string &RunOut() const { return sRunOut_; }

private:
  // Finds the PAML program (asking once when it is not installed) and
  // shows its window; false when it was not found.
  bool RunPAMLModule(int iRow);
  void lstPackage_Click();
  void lstModule_Click();
  bool bAA_ = false;
  bool bDone_ = false;
  std::string sRunOut_;
};
