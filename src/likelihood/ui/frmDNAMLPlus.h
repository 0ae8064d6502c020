// DNAML+, "Phylogenetics with maximum likelihood": a DNAML tree search or
// given trees, a substitution model fitted by baseml (gamma rates, clock,
// ancestral sequences), or resampling with a consensus tree. The window
// shows a DnamlPlus::Session and calls its handlers.
#pragma once

#include "likelihood/DnamlPlusSession.h"
#include "platform/qt/DialogRun.h"

#include <QDialog>

#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

class frmDNAMLPlus : public QDialog {
  Q_OBJECT
public:
  // Shows the dialog on the buffer; true when a run completed, with the
  // report (and the credit line) in sOut. With bGetAnc the run rebuilt the
  // buffer from the extant and reconstructed sequences.
  static bool DoDNAMLPlus(std::string &sOut, bool &bGetAnc);

  static DnamlPlus::Services DefaultServices();

  explicit frmDNAMLPlus(DnamlPlus::Services services, QWidget *parent = nullptr);
  // Fills the controls from the session after Load.
  void Refresh();

  DnamlPlus::Session session;

  QCheckBox *chkResample = nullptr;
  QRadioButton *optBootstrap = nullptr, *optJackknife = nullptr;
  QLabel *lblNumResample = nullptr;
  QLineEdit *txtNumResample = nullptr;
  QGroupBox *frFreq = nullptr, *frGlobal = nullptr, *frResample = nullptr;
  QComboBox *cboNucFreq = nullptr, *cboSubModel = nullptr, *cboRunMode = nullptr, *cboOutGroup = nullptr;
  QTableWidget *fgrNucFreq = nullptr;
  QCheckBox *chkVarRate = nullptr, *chkFixAlpha = nullptr, *chkClock = nullptr, *chkUseBranch = nullptr;
  QCheckBox *chkGetAnc = nullptr, *chkDetailedOut = nullptr, *chkJumble = nullptr, *chkQuickAdd = nullptr;
  QCheckBox *chkGlobal = nullptr;
  QLineEdit *txtAlpha = nullptr;
  QLabel *lblTree2Keep = nullptr, *lblN1Desc = nullptr, *lblN2Desc = nullptr, *lblInfo = nullptr;
  QSpinBox *udNumTree2Keep = nullptr, *udN1 = nullptr, *udN2 = nullptr;
  QPushButton *cmdGo = nullptr, *cmdCancel = nullptr;
  QProgressBar *ProgressBar1 = nullptr;

  void cmdGo_Click();
  // Cancel, the close box and Esc: during a run they stop it.
  void reject() override;

private:
  void ShowState();
  bool bFilling_ = false;
  DialogRun run_;
};
