// "Generate random sequences": number, lengths, kind (nucleotide or amino
// acid), residue frequencies (equal, the buffer's, or typed into the
// frequency table), add or replace, and the random seed (empty: a fresh
// one, shown with the sequences afterwards).
#pragma once

#include "seqdata/SeqAnaCommands.h"

#include <QDialog>

#include <array>

class FreqList;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmRandSeq : public QDialog {
  Q_OBJECT
public:
  // In: the buffer's count (0 empty), length, kind and frequencies; out,
  // only when true: the choices. False after Cancel or the close box.
  static bool GetRndSeqParam(SeqUtil::RndSeqParams &p);

  explicit frmRandSeq(const SeqUtil::RndSeqParams &p, QWidget *parent = nullptr);
  void FillFreqLists(bool bNuc, bool bEqual);
  void cmdGo_Click();

  QRadioButton *optSeqType[2]{};
  QLineEdit *txtNumSeq = nullptr, *txtSeqLen = nullptr, *txtSeed = nullptr;
  QRadioButton *optSameAsInput = nullptr, *optSameLen = nullptr;
  QRadioButton *optFreq[2]{};
  QCheckBox *chkAdd = nullptr;
  FreqList *freq = nullptr;
  QPushButton *cmdGo = nullptr, *cmdCancel = nullptr;

  bool bConfirmed = false;
  SeqUtil::RndSeqParams out;

private:
  std::int32_t lBufferCount_ = 0;
  bool bNuc_ = true, bEqual_ = false;
  std::uint8_t AA1Nuc2None3_ = 3;
  std::array<double, 4> nucFreq_{0.25, 0.25, 0.25, 0.25};
  std::array<double, 20> aaFreq_{};
};
