// "ORVAK stats": general statistical methods on a table of numbers given as
// a delimited text file or typed into the window's display. The user picks
// a category and a method, describes the layout of the data, sets the
// method's options and presses Run; the report replaces the display. Own
// File and Edit menus work on the display. One window at a time, modeless.
//
// Implemented over frmStats.cpp (controls and layout), frmStats_Run.cpp
// (lists, options, Run) and frmStats_Menus.cpp (the File and Edit menus).
#pragma once

#include "stats/StatsProc.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTextEdit;
class QtProgress;

class frmStats : public QMainWindow {
  Q_OBJECT
public:
  // What the main window lends the statistics window: a display with the
  // program's find memory, and the Edit menu's three find flows on it.
  // Without them the display is a plain text box and the find items are
  // disabled.
  struct TextTools {
    std::function<QTextEdit *(QWidget *)> MakeDisplay;
    std::function<void(QTextEdit &)> Find, FindNext, FindAll;
  };
  static void SetTextTools(TextTools tools);
  static const TextTools &Tools();

  // Shows the window, making it when none is open.
  static frmStats *ShowStats(QWidget *parent = nullptr);
  static frmStats *Instance();

  explicit frmStats(QWidget *parent = nullptr);
  ~frmStats() override;

  // ---- handlers (frmStats_Run.cpp) ----
  void Form_Load();
  void cboMajor_Click();
  void cboMinor_Click();
  void cboFunction_Click();
  void cboInitialVal_Click();
  void cmdSet_Click();
  void cmdBrowse_Click();
  void cmdHelpDVInd_Click();
  void cmdRun_Click();
  // The settings the controls hold now.
  StatsProc::StatsSettings Settings() const;

  // ---- menus (frmStats_Menus.cpp) ----
  void FileSave_Click();
  void EditCopy2Excel_Click();
  void EditPasteTxt_Click();
  void EditFind_Click();
  void EditFindNext_Click();
  void EditFindAll_Click();
  void EditChangeFont_Click();
  void EditChangeColor_Click();

  // The initial values of the model function's parameters.
  std::vector<double> dInitParam;

  QComboBox *cboMajor = nullptr, *cboMinor = nullptr, *cboFunction = nullptr, *cboInitialVal = nullptr;
  QLineEdit *txtDataFile = nullptr, *txtDVInd = nullptr, *txtCatVarInd = nullptr, *txtInP = nullptr,
            *txtOutP = nullptr, *txtF = nullptr, *txtNumStep = nullptr, *txtInitialVal = nullptr,
            *txtNumPC = nullptr;
  QPushButton *cmdBrowse = nullptr, *cmdHelpDVInd = nullptr, *cmdSet = nullptr, *cmdRun = nullptr;
  QRadioButton *optTab = nullptr, *optComma = nullptr, *optSpace = nullptr, *optLinear = nullptr,
               *Option2 = nullptr;
  QCheckBox *chkVarInCol = nullptr, *chkColHeader = nullptr, *chkRowHeader = nullptr, *chkFreq = nullptr,
            *chkCorr = nullptr;
  QGroupBox *frStepwiseP = nullptr, *frLoess = nullptr, *frNLIN = nullptr, *frPCA = nullptr;
  QTextEdit *RichTextBox1 = nullptr;
  QProgressBar *ProgressBar1 = nullptr;
  QAction *FileOpen = nullptr, *FileSave = nullptr, *FileExit = nullptr, *EditUndo = nullptr, *EditCut = nullptr,
          *EditCopy = nullptr, *EditCopy2Excel = nullptr, *EditPaste = nullptr, *EditPasteTxt = nullptr,
          *EditSelectAll = nullptr, *EditFind = nullptr, *EditFindNext = nullptr, *EditFindAll = nullptr,
          *EditChangeFont = nullptr, *EditChangeColor = nullptr;

private:
  void BuildControls();
  void BuildMenus();
  void HideOptionFrames();
  void ShowLayout(const std::string &sText);
  // Runs a handler under the error dialog.
  void Trap(const std::function<void()> &fn);

  std::unique_ptr<QtProgress> progress_;
  bool bLoaded_ = false;
};
