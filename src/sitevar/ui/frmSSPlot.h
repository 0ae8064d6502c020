// "Ns & Nv versus Genetic Distance": the options of the transition and
// transversion plot (sitevar/SSPlot.h).
#pragma once

#include "sitevar/SSPlot.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmSSPlot : public QDialog {
  Q_OBJECT
public:
  // p.bCodBased in: whether the codon form may be offered.
  static bool SSPlotParam(mSSPlot::Param &p);

  explicit frmSSPlot(bool bCodBased, QWidget *parent = nullptr);

  QRadioButton *optNucBased = nullptr, *optCodonBased = nullptr;
  QComboBox *cboCodPos = nullptr, *cboGenDist = nullptr;
  QLineEdit *txtMinShared = nullptr;
  QPushButton *cmdHelp = nullptr, *cmdDone = nullptr, *cmdCancel = nullptr;

  bool Done() const { return bDone_; }
  mSSPlot::Param param;

private:
  bool bDone_ = false;
};
