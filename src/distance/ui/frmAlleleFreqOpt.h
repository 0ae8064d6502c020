// The "Allele frequency data" options dialog of the allele-frequency
// command: what to do with the data (trees, clock test, dating), the
// method (distances or maximum likelihood), the distance and whether to
// resample loci. A file of one locus cannot be resampled.
#pragma once

#include "distance/AlleleFreqRun.h"

#include <QDialog>

#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmAlleleFreqOpt : public QDialog {
  Q_OBJECT
public:
  // Shows the dialog modally for a file of NumLoci loci. True with the
  // outputs set on "Run"; false on "Cancel" or the close box (outputs
  // untouched).
  static bool GetAlleleFreqParam(bool &bDistance, std::int16_t &CavalliSforza0Nei1Reinolds2Dsmm3,
                                 std::int32_t &lNumResample, std::int16_t &Boot1Jack2, std::int32_t NumLoci,
                                 std::uint8_t &WhatToDo);
  // The same as the callback the engine command takes.
  static bool GetParam(std::int32_t NumLoci, AlleleFreqRun::AlleleFreqParam &Param);

  explicit frmAlleleFreqOpt(std::int32_t NumLoci, QWidget *parent = nullptr);

  // What "Run" read from the controls (valid once the dialog is accepted).
  const AlleleFreqRun::AlleleFreqParam &Result() const { return result_; }

  std::array<QRadioButton *, 3> optWhatToDo{};
  std::array<QRadioButton *, 2> optMethod{};
  QGroupBox *frDistOpt = nullptr;
  QComboBox *cboGenDist = nullptr;
  QCheckBox *chkResample = nullptr;
  QRadioButton *optBootStrap = nullptr;
  QRadioButton *optJackKnife = nullptr;
  QLabel *lblNumofDatasets = nullptr;
  QLineEdit *txtNumofDatasets = nullptr;
  QPushButton *cmdCancel = nullptr;
  QPushButton *cmdDone = nullptr;

private:
  void optMethod_Click();
  void chkResample_Click();
  void cmdDone_Click();
  void ShowResampleControls(bool bShow);

  std::int32_t NumLoci_ = 0;
  AlleleFreqRun::AlleleFreqParam result_;
};
