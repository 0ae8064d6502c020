// "Choose Alignment Options": the options of the outside multiple aligner
// ClustalW, either handed back as an option vector or used at once for a
// full run on the caller's sequences.
#pragma once

#include "alignment/ClustalRun.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Progress;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

class SeqAlignOpt : public QDialog {
  Q_OBJECT
public:
  // Options only: the vector for the caller's two files (the input file
  // first), always in input order. False on Cancel or the close box.
  static bool GetAlignOption(bool bIsAA, std::int32_t &NumOpt, std::string &sOpt, std::vector<std::int32_t> &ArgLen,
                             const std::string &sInputFasFile, const std::string &sAlnFile,
                             std::string &sGuideTreeFile, bool &bDelGap);
  // One run with a finished vector.
  static bool AlignQuiet(std::vector<std::string> &sSeq, std::vector<std::string> &sName, std::int32_t lNumSeq,
                         std::int32_t &lOutSeqLen, std::int32_t NumOpt, const std::string &sOpt,
                         const std::vector<std::int32_t> &ArgLen, const std::string &sAlnFile, std::string &sErr);
  // The full run on the caller's sequences. True with the aligned rows,
  // their names, the length and bAligned set; false (arrays untouched) on
  // Cancel or failure.
  static bool DoClustal(std::vector<std::string> &sSeq, std::vector<std::string> &sName, std::int32_t lNumSeq,
                        std::int32_t &lSeqLen, bool &bAligned, bool bIsAA);

  SeqAlignOpt(bool bIsAA, bool bOptionsOnly, QWidget *parent = nullptr);

  // Options-only result.
  const std::vector<std::string> &Vector() const { return vector_; }
  bool DelGap() const { return bDelGap_; }

  // Full run: the data in, the result out.
  void SetData(std::vector<std::string> sSeq, std::vector<std::string> sName);
  const std::vector<std::string> &Seqs() const { return seqs_; }
  const std::vector<std::string> &Names() const { return names_; }
  std::int32_t Length() const { return lLen_; }
  void SetFiles(const std::string &sIn, const std::string &sOut) {
    sIn_ = sIn;
    sOut_ = sOut;
  }

  std::array<QLineEdit *, 4> txtMult{};
  std::array<QLabel *, 5> lblMult{};
  std::array<QLineEdit *, 2> txtPair{};
  std::array<QLabel *, 3> lblPair{};
  QComboBox *cboMult = nullptr, *cboPair = nullptr;
  QCheckBox *chkUsertree = nullptr, *chkKeepOrder = nullptr, *chkDelGap = nullptr;
  QLabel *lblUserTree = nullptr, *lblInfo = nullptr;
  std::array<QRadioButton *, 2> optSpeed{};
  QProgressBar *ProgressBar1 = nullptr;
  QPushButton *cmdHelp = nullptr, *cmdDone = nullptr, *cmdCancel = nullptr;

private:
  void ApplyMatrixRule(bool bPair);
  void chkUsertree_Click();
  void cmdDone_Click();
  ClustalRun::ClustalOptions Options() const;

  bool bIsAA_ = true;
  bool bOptionsOnly_ = false;
  std::string sUserTree_;
  std::string sIn_, sOut_;
  std::vector<std::string> vector_;
  bool bDelGap_ = false;
  std::vector<std::string> seqs_, names_;
  std::int32_t lLen_ = 0;
};
