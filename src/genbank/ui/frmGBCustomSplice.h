// "Custom extraction of GenBank sequences": splicing patterns typed
// or pasted one per line, cut from the sequence chosen in the list or line
// by line from the sequence on the same row.
#pragma once

#include "seqdata/SeqData.h"

#include <QDialog>

#include <array>

#include <string>
#include <vector>

class QCheckBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class frmGBCustomSplice : public QDialog {
  Q_OBJECT
public:
  // Shows the window over the whole sequences in seq; true when "Done"
  // left spliced sequences, which then replace seq's sequences.
  static bool CustomSplicing(SeqData &seq);

  explicit frmGBCustomSplice(const SeqData &seq, QWidget *parent = nullptr);

  QListWidget *lstLOCUS = nullptr;
  QListWidget *lstLocusSeqLen = nullptr;
  QPlainTextEdit *txtSpec = nullptr;
  QCheckBox *chkEachSpecToEachLocus = nullptr;
  QCheckBox *chkExclusion = nullptr;
  // The line-to-sequence mode without (0) and with (1) exclusion.
  std::array<QWidget *, 2> Image1{};
  QPushButton *cmdSplice = nullptr;
  QPushButton *cmdDone = nullptr;
  QPushButton *cmdCancel = nullptr;

  std::vector<std::string> sSplicedSeq, sSplicedName;

private:
  void cmdSplice_Click();
  void cmdDone_Click();
  const SeqData &seq_;
};
