// The "Exact match of motifs" dialog: the motif, the flanking sites shown
// around each occurrence and the minimum length of a searched sequence.
#pragma once

#include <QDialog>

#include <cstdint>
#include <string>

class QLineEdit;
class QPushButton;

class frmExactMatch : public QDialog {
  Q_OBJECT
public:
  // Shows the dialog modally; true with the three values after OK, false
  // after Cancel (the outputs untouched).
  static bool GetExactMatchParam(bool bIsAA, std::int32_t &lNumFlank, std::int32_t &lMinSeqLen, std::string &sMotif);

  explicit frmExactMatch(bool bIsAA, QWidget *parent = nullptr);

  QLineEdit *txtMotif = nullptr, *txtNumFlank = nullptr, *txtMinSeqLen = nullptr;
  QPushButton *cmdHelpMotif = nullptr, *cmdOK = nullptr, *cmdCancel = nullptr;
  std::int32_t lNumFlank = 0, lMinSeqLen = 0;
  std::string sMotif;

private:
  void cmdHelpMotif_Click();
  void cmdOK_Click();
  bool bIsAA_;
};
