// The "FASTA" dialog of the Alignment menu: two typed sequences, a typed
// query against the buffer, or the entries of a FASTA file against the
// buffer, with the word length and the critical E value.
#pragma once

#include "search/FastaSearch.h"

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmFASTA : public QDialog {
  Q_OBJECT
public:
  // Shows the dialog modally; the choices after Run, nothing after Cancel.
  // bIsNuc: the nucleotide box's first state; vName: the buffer's names.
  static std::optional<FastaSearch::FASTAParam> GetFASTAParam(std::int32_t lNumSeq, bool bIsNuc,
                                                              const std::vector<std::string> &vName);

  frmFASTA(std::int32_t lNumSeq, bool bIsNuc, const std::vector<std::string> &vName, QWidget *parent = nullptr);
  const FastaSearch::FASTAParam &Result() const { return result_; }

  QLabel *lblSeq[2] = {};
  QLineEdit *txtSeq[2] = {};
  QLineEdit *txtCriticalE = nullptr, *txtWordLen = nullptr, *txtFileName = nullptr;
  QCheckBox *chkIsNuc = nullptr;
  QRadioButton *optType[3] = {};
  QLabel *lblFileName = nullptr, *lblSeqInORVAK = nullptr;
  QPushButton *cmdFileName = nullptr, *cmdRun = nullptr, *cmdCancel = nullptr;
  QComboBox *cboSeqIndOrAll = nullptr;

private:
  void optType_Click(int index);
  void cmdFileName_Click();
  void cmdRun_Click();
  std::int32_t lNumSeq_;
  FastaSearch::FASTAParam result_;
};
