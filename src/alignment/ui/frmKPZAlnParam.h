// The "Multiple alignment" parameter dialog of the own multiple aligner:
// constant-cost gap length, gap penalties, match/mismatch scores or a
// substitution matrix, and whether the input order is kept.
#pragma once

#include "alignment/mKPZ.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmKPZAlnParam : public QDialog {
  Q_OBJECT
public:
  // Shows the dialog modally; true with the outputs set after Go, false on
  // Cancel or the close box (outputs untouched). bPairwise hides the
  // keep-order box; bUnknownAsGap is never written.
  static bool GetAlignParam(bool bIsDNA, std::int32_t &lMinLenForConstPenalty, std::int32_t &lGapOpen,
                            std::int32_t &lGapExtend, std::int32_t &lMatch, std::int32_t &lMismatch,
                            bool &bUseSubMat, std::int32_t &lSubMatInd, bool bPairwise, bool &bUnknownAsGap,
                            bool &bKeepOriginalOrder);
  // The same for the commands' callback.
  static bool GetParam(bool bIsDNA, mKPZ::KPZParam &p);

  frmKPZAlnParam(bool bIsDNA, bool bPairwise, QWidget *parent = nullptr);
  const mKPZ::KPZParam &Result() const { return result_; }

  QCheckBox *chkSubMat = nullptr;
  QComboBox *cboSubMat = nullptr;
  QLineEdit *txtMinLenForConstPenalty = nullptr, *txtGapOpen = nullptr, *txtGapExtend = nullptr;
  QLineEdit *txtMatch = nullptr, *txtMisMatch = nullptr;
  QLabel *lblMatchScore = nullptr, *lblMisMatch = nullptr;
  QCheckBox *chkKeepOriginalOrder = nullptr;
  QPushButton *cmdHelp = nullptr, *cmdDone = nullptr, *cmdCancel = nullptr;

private:
  void chkSubMat_Click();
  void cmdDone_Click();
  mKPZ::KPZParam defaults_;
  mKPZ::KPZParam result_;
};
