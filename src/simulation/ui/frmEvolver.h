// "Simulate sequences": the kind (tabs), the tree (from a file, or a
// distance tree of the buffer), length, number of data sets, the model and
// its parameters, the frequencies, and the random seed (empty: a fresh
// one; the seed used is named in the messages after the run). Done runs
// PAML's evolver and places the result (EvolverSim).
#pragma once

#include "simulation/EvolverSim.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabBar;

class frmEvolver : public QDialog {
  Q_OBJECT
public:
  // Prepares the dialog from the buffer, shows it, then announces the
  // result and saves several sets. True with lNumSet when sequences were
  // simulated; false after Cancel (sOut empty) or a failed run (sOut the
  // simulator's text).
  static bool GetSimuSeq(std::int32_t lInputSeqTypeNuc1AA2Cod3, std::int32_t lInputNumSeq, std::int32_t lInputSeqLen,
                         const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                         std::int32_t &lNumSet, std::string &sOut);
  // The state that outlasts one use (the tree, the frequencies).
  static EvolverSim::State &Kept();

  explicit frmEvolver(QWidget *parent = nullptr);
  void TabStrip1_Click(int iKind);
  void FillModelList(bool bAA);
  void ShowFreqText();
  void optTree_Click(int iIndex);
  void cmdDone_Click();

  QTabBar *TabStrip1 = nullptr;
  QStackedWidget *frames = nullptr;
  QComboBox *cboModel[2]{};
  QLineEdit *txtKappa[2]{}, *txtAlpha[2]{}, *txtNumCat[2]{};
  QCheckBox *chkSubMat = nullptr;
  QComboBox *cboSubMat = nullptr, *cboGenCode = nullptr;
  QLabel *lblGenCodeInfo = nullptr;
  QLineEdit *txtOmega = nullptr;
  QRadioButton *optTree[2]{};
  QLineEdit *txtTreeLen = nullptr, *txtNumSeq = nullptr, *txtSeqLen = nullptr, *txtNumSet = nullptr,
            *txtSeed = nullptr;
  QPlainTextEdit *txtFreq = nullptr;
  QPushButton *cmdDone = nullptr, *cmdCancel = nullptr;
};
