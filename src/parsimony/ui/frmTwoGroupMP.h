// "Two-group MP analysis": the user puts sequences into two groups, saves
// one or more such pairs, and Run lists for every pair the sites that
// support the split (TwoGroupMP.h holds the lists' state and the report).
#pragma once

#include "parsimony/TwoGroupMP.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

class frmTwoGroupMP : public QDialog {
  Q_OBJECT
public:
  // Shows the dialog over the aligned sequences; true with the report in
  // sOut when Run completed.
  static bool DoTwoGroupMP(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                           std::int32_t lNumSeq, std::int32_t lSeqLen, std::string &sOut);

  frmTwoGroupMP(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName, std::int32_t lNumSeq,
                std::int32_t lSeqLen, QWidget *parent = nullptr);

  // Handlers (public so that tests can drive them).
  void ToGroup(int iGroup);
  void SaveClicked();
  void UndoClicked();
  void RunClicked();

  TwoGroupMP::Session session;
  bool bDone = false;
  std::string sOut;

  QListWidget *lstOTU, *lstOTU1, *lstOTU2;
  QPushButton *cmdToGr1, *cmdToGr2, *cmdSave, *cmdUndo, *cmdRun, *cmdCancel;
  QLabel *lblNumPair;

private:
  void TakeSelection();
  void ShowLists();
};
