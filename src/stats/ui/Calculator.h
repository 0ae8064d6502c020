// The command-line calculator (Tools | Calculator): a one-line input box
// under a display of the results. Enter evaluates the line, Up and Down
// walk through the lines typed before, the Help menu shows the help texts
// and "Restore previous screen" swaps them with what was shown before.
// One window at a time, modeless; closing it forgets variables, functions
// and history.
#pragma once

#include "stats/cCalc.h"

#include <QMainWindow>

#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QTextEdit;

class Calculator : public QMainWindow {
  Q_OBJECT
public:
  // The menu command: shows the window, making it (with a fresh evaluator)
  // when none is open, else bringing the open one forward unchanged.
  static Calculator *ShowCalculator(QWidget *parent = nullptr);
  // The open window, or nullptr.
  static Calculator *Instance();

  explicit Calculator(QWidget *parent = nullptr);
  ~Calculator() override;

  void Form_Load();
  // The keys of the input box: Qt::Key_Up, Qt::Key_Down, Qt::Key_Return.
  void txtExpr_KeyDown(int iKey);
  void HelpMath_Click();
  void HelpAssign_Click();
  void HelpFun_Click();
  void CalcRes_Click();
  void CalcExit_Click();

  // The evaluator while the window is loaded.
  cCalc *Evaluator() const { return calc_.get(); }

  QTextEdit *rtfDisplay = nullptr;
  QLabel *lblExpr = nullptr;
  QLineEdit *txtExpr = nullptr;
  QAction *CalcRes = nullptr, *CalcExit = nullptr, *HelpMath = nullptr, *HelpAssign = nullptr, *HelpFun = nullptr;

protected:
  bool eventFilter(QObject *obj, QEvent *ev) override;
  void closeEvent(QCloseEvent *e) override;

private:
  void ShowHelp(const std::string &sText);
  void Evaluate();

  std::unique_ptr<cCalc> calc_;
  bool bLoaded_ = false;
};
