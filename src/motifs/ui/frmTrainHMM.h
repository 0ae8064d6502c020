// "Train Hidden Markov Model": a FASTA file of symbol sequences each
// followed by its state string, the two codes, Train (the matrices shown
// in the grid) and Save matrices (the HMM file).
#pragma once

#include "motifs/HMM.h"

#include "platform/qt/DialogRun.h"

#include <QDialog>

#include <string>

class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

class frmTrainHMM : public QDialog {
  Q_OBJECT
public:
  // True with the training report when a model was trained (saved or not);
  // false when none was (a failed training has said why in the window).
  static bool Train(std::string &sOut);

  explicit frmTrainHMM(QWidget *parent = nullptr);

  void cmdBrowse_Click();
  void cmdTrain_Click();
  void cmdSaveMat_Click();
  void PutMatInGrid();

  QLineEdit *txtTrainingDataFile = nullptr, *txtEmitSymbol = nullptr, *txtState = nullptr;
  QPushButton *cmdBrowse = nullptr, *cmdTrain = nullptr, *cmdSaveMat = nullptr;
  QTableWidget *MSFlexGrid1 = nullptr;
  QProgressBar *ProgressBar1 = nullptr;

  bool bDone = false;
  std::string sResult, sTrainFile; // sTrainFile: the path the last Train read (the box's text)
  HMM::Model model;

public:
  // During a run: stops it (the window closes once it has stopped).
  void reject() override;

private:
  DialogRun run_;
};
