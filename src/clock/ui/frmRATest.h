// "Relative-rate test": the user moves two sequences into the ingroup list
// and leaves the outgroup highlighted in the other list; protein-coding
// data may add the codon analysis.
#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QListWidget;
class QPushButton;

class frmRATest : public QDialog {
  Q_OBJECT
public:
  // True on OK with a valid choice (0-based indices; Ingroup1 is the one
  // that comes first in the buffer).
  static bool GetRASeq(const std::vector<std::string> &sSeqName, std::int32_t lNumSeq, std::int32_t &Ingroup1Ind,
                       std::int32_t &Ingroup2Ind, std::int32_t &OutgroupInd, bool bIsCodonSeq, bool &bCodonToo);

  frmRATest(const std::vector<std::string> &sSeqName, bool bIsCodonSeq, QWidget *parent = nullptr);

  QListWidget *List1 = nullptr; // outgroup candidates
  QListWidget *List2 = nullptr; // ingroup
  QPushButton *cmdShiftRight = nullptr;
  QPushButton *cmdShiftLeft = nullptr;
  QCheckBox *chkCodonToo = nullptr;
  QPushButton *cmdOK = nullptr;
  QPushButton *cmdCancel = nullptr;

  std::int32_t Ingroup1Ind = -1, Ingroup2Ind = -1, OutgroupInd = -1;
  bool bCodonToo = false;

  void ShiftRight();
  void ShiftLeft();
  void cmdOK_Click();
};
