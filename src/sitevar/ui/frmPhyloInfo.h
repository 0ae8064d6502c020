// "Measure phylogenetic signals": the distance and the resampling of the
// phylogenetic-information analysis (sitevar/PhyloInfo.h).
#pragma once

#include "sitevar/PhyloInfo.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmPhyloInfo : public QDialog {
  Q_OBJECT
public:
  // The entry of the menu command: false when cancelled.
  static bool GetOptions(std::int16_t Nuc0AA1Cod2, PhyloInfo::ResampleChoice &res, PhyloInfo::PhyloDistChoice &dist);

  explicit frmPhyloInfo(std::int16_t Nuc0AA1Cod2, QWidget *parent = nullptr);

  QGroupBox *frNucAADis = nullptr, *frCodDis = nullptr, *frResample = nullptr;
  QComboBox *cboNucAADis = nullptr, *cboCodDis = nullptr;
  QLineEdit *txtAlpha = nullptr, *txtKsKaWt = nullptr, *txtNumSet = nullptr;
  QRadioButton *optBootstrap = nullptr, *optJackknife = nullptr;
  QPushButton *cmdHelp = nullptr, *cmdDone = nullptr, *cmdCancel = nullptr;

  bool Done() const { return bDone_; }
  PhyloInfo::ResampleChoice res;
  PhyloInfo::PhyloDistChoice dist;

private:
  void cmdDone_Click();

  std::int16_t iKind_ = 0;
  bool bDone_ = false;
};
