// "Gibbs sampler": motif width, run and sweep limits, pseudocount weight,
// the motif sampler and its cut-off, minimum sequence length, an optional
// initial motif and the random number seed (empty for a fresh one, or the
// seed of an earlier report to repeat it).
#pragma once

#include "motifs/GibbsSampler.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmGibbsSampler : public QDialog {
  Q_OBJECT
public:
  // True with the settings when the user pressed Run; the motif-sampler
  // flag and cut-off are written only when its box is ticked.
  static bool GetGibbsParam(bool bIsAA, GibbsSampler::Options &opt, std::int32_t &lMinSeqLen);

  explicit frmGibbsSampler(bool bIsAA, QWidget *parent = nullptr);

  void chkMotifSampler_Click();
  void cmdRun_Click();

  QLineEdit *txtMotifWidth = nullptr, *txtMaxGlobal = nullptr, *txtMaxLocal = nullptr, *txtPseudoPercent = nullptr,
            *txtMinLen = nullptr, *txtInitialMotif = nullptr, *txtSeed = nullptr;
  QCheckBox *chkAlpha = nullptr, *chkMotifSampler = nullptr;
  QLabel *lblCutoff = nullptr;
  QComboBox *cboCutoff = nullptr;
  QPushButton *cmdCancel = nullptr, *cmdRun = nullptr;

  bool bIsAA = false, bDone = false;
  GibbsSampler::Options opt;
  std::int32_t lMinSeqLen = 0;
};
