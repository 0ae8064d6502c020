// "Fit rate heterogeneity with gamma distribution": the graph and the
// resampling of the gamma fit to substitution counts (sitevar/GammaFit.h).
#pragma once

#include "sitevar/GammaFit.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmGamma : public QDialog {
  Q_OBJECT
public:
  // The entry of the menu command: false when cancelled.
  static bool GetOptions(GammaFit::Options &opt);

  explicit frmGamma(QWidget *parent = nullptr);

  QCheckBox *chkGraph = nullptr, *chkResample = nullptr;
  QGroupBox *frResample = nullptr;
  QRadioButton *optBootstrap = nullptr, *optJackknife = nullptr;
  QLineEdit *txtNumSet = nullptr;
  QPushButton *cmdOK = nullptr, *Cancel = nullptr;

  bool Done() const { return bDone_; }
  GammaFit::Options opt;

private:
  void cmdOK_Click();
  bool bDone_ = false;
};
