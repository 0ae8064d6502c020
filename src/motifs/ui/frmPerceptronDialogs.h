// The perceptron window's three dialogs: the training data (positive file;
// negatives from a file, by reshuffling or random), the training settings
// (pass limit, simple or site-dependence with its step) and the scanning
// options (strand, cut-off choice or an own cut-off, order of the hits).
#pragma once

#include "motifs/Perceptron.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmInputTrainingData : public QDialog {
  Q_OBJECT
public:
  // True when confirmed; bIsNuc from the sequence-type option.
  static bool GetTrainDataParam(mPerceptron::ReadRequest &rq, bool &bIsNuc);
  explicit frmInputTrainingData(QWidget *parent = nullptr);
  void SyncNegOption();
  void cmdRun_Click();

  QLineEdit *txtFilePos = nullptr, *txtFileNeg = nullptr, *txtNumNeg = nullptr;
  QPushButton *cmdBrowsePos = nullptr, *cmdBrowseNeg = nullptr, *cmdRun = nullptr, *cmdCancel = nullptr;
  QRadioButton *optFile = nullptr, *optShuffle = nullptr, *optRandom = nullptr, *optNuc = nullptr, *optAA = nullptr;
  QLabel *lblNumNeg = nullptr;
  QCheckBox *chkRemove = nullptr;
  bool bDone = false;
  mPerceptron::ReadRequest rq;
  bool bIsNuc = true;
};

class frmTrainPerceptron : public QDialog {
  Q_OBJECT
public:
  static bool GetTrainingParam(std::int32_t &lSiteDependOrder, std::int32_t &lMaxIteration);
  explicit frmTrainPerceptron(QWidget *parent = nullptr);
  void cmdRun_Click();

  QLineEdit *txtMaxIter = nullptr, *txtStep = nullptr;
  QLabel *lblStep = nullptr;
  QRadioButton *optSimple = nullptr, *optSiteDepend = nullptr;
  QPushButton *cmdRun = nullptr, *cmdCancel = nullptr;
  bool bDone = false;
  std::int32_t lStep = 0, lMaxIter = 500;
};

class frmFeatureIDOption : public QDialog {
  Q_OBJECT
public:
  static bool GetFeatureIDParam(mPerceptron::ApplyOptions &opt);
  explicit frmFeatureIDOption(QWidget *parent = nullptr);
  void cmdGo_Click();

  QComboBox *cboStrand = nullptr, *cboCutoff = nullptr;
  QLabel *lblOwn = nullptr;
  QLineEdit *txtOwnCutoff = nullptr;
  QRadioButton *optSite = nullptr, *optScore = nullptr;
  QPushButton *cmdGo = nullptr, *cmdCancel = nullptr;
  bool bDone = false;
  mPerceptron::ApplyOptions opt;
};
