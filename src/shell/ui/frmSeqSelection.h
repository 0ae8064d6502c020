// The "Choose sequences for analysis" dialog: the user moves sequences (or
// sequence pairs) from "Available Sequences" to "Chosen Sequences" and
// confirms with "OK". Analyses call GetSeqInd or GetSeqIndPair, which show
// it modally and return the choice. The list logic lives in
// shell/SeqSelection.h; the list-widget form of ShiftList below serves the
// arrow buttons of every two-list selection dialog.
#pragma once

#include "shell/SeqSelection.h"

#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// A list widget as the list logic sees it. A list widget that allows only
// one highlighted entry reports no count (-1).
class ListWidgetPort : public SeqSelection::ListPort {
public:
  explicit ListWidgetPort(QListWidget &list) : list_(list) {}
  int Count() const override;
  std::string Text(int i) const override;
  int SelCount() const override;
  bool Selected(int i) const override;
  void Add(const std::string &sText) override;
  void RemoveAt(int i) override;
  void Clear() override;

private:
  QListWidget &list_;
};

namespace WinAPIUtilDepend {
// ShiftList on two list widgets (see shell/SeqSelection.h); the target's
// redraw is held while entries move.
void ShiftList(QListWidget &source, QListWidget &target, bool bReSort);
// Every entry of the source to the target (emptied first unless
// bKeepTarget), then the source emptied when bClearSource.
void MoveAllListItems(QListWidget &source, QListWidget &target, bool bKeepTarget, bool bClearSource);
} // namespace WinAPIUtilDepend

class frmSeqSelection : public QDialog {
  Q_OBJECT
public:
  // Sequences: true when confirmed with "OK"; then lIndOut (0-based,
  // ascending when the chosen list is sorted) and lNumInd are set, and with
  // FunctionInd > 0 also Param and Param2:
  //   FunctionInd 1 (tree length): Param 1 not wanted, 2 build a tree,
  //   3 bootstrap; FunctionInd 2 (sliding window): Param the window size and
  //   Param2 the step size, both 0 when not wanted; both boxes take whole
  //   numbers up to lLongest, the longest sequence the windows run along.
  // Cancel or closing: false and the outputs untouched.
  static bool GetSeqInd(const std::vector<std::string> &sSeqName, std::int32_t lNumSeq,
                        std::vector<std::int32_t> &lIndOut, std::int32_t &lNumInd, std::int16_t FunctionInd,
                        std::int32_t &Param, std::int32_t &Param2,
                        std::int32_t lLongest = SeqSelection::kNoLongest);

  // Pairs: lIndOut[0][k] < lIndOut[1][k] are the 0-based sequences of pair
  // k; SeqInvolved every sequence in a chosen pair, ascending. The global
  // pair labels sSeqPair are emptied afterwards in every case.
  static bool GetSeqIndPair(const std::vector<std::string> &sSeqName, std::int32_t lNumSeq,
                            std::vector<std::vector<std::int32_t>> &lIndOut, std::int32_t &lNumInd,
                            std::vector<std::int32_t> &SeqInvolved, std::int32_t &lNumSeqInvolved);

  frmSeqSelection(const std::vector<std::string> &sSeqName, std::int32_t lNumSeq, bool bPairMode,
                  std::int16_t FunctionInd, QWidget *parent = nullptr);

  // Controls, named as the window's design names them.
  QFrame *Frame1 = nullptr;
  QListWidget *List1 = nullptr;
  QListWidget *List2 = nullptr;
  QPushButton *cmdShiftRight = nullptr;
  QPushButton *cmdShiftLeft = nullptr;
  QPushButton *cmdShiftRightAll = nullptr;
  QPushButton *cmdShiftLeftAll = nullptr;
  QCheckBox *chkFunction = nullptr;
  QFrame *frTreeLength = nullptr;
  QRadioButton *optOutTreeLength = nullptr;
  QRadioButton *optTreeLenBoot = nullptr;
  QFrame *frSlidingWindow = nullptr;
  QLineEdit *txtWinSize = nullptr;
  QLineEdit *txtStepSize = nullptr;
  QPushButton *cmdDone = nullptr;
  QPushButton *cmdCancel = nullptr;

  // The longest sequence the sliding windows run along (the boxes' top).
  void SetLongest(std::int32_t lLongest) { lLongest_ = lLongest; }
  bool Done() const { return bDone_; }
  const std::vector<std::int32_t> &Indices() const { return lInd_; }
  const SeqSelection::PairChoice &Pairs() const { return pairs_; }
  std::int32_t ParamValue() const { return Param_; }
  std::int32_t Param2Value() const { return Param2_; }

protected:
  void showEvent(QShowEvent *e) override;
  void closeEvent(QCloseEvent *e) override;

private:
  void Activate();
  void chkFunction_Click();
  void Shift(bool bRight, bool bAll);
  void RefreshTreeLength();
  void cmdDone_Click();
  void cmdCancel_Click();

  std::vector<std::string> sSeqName_;
  std::int32_t lNumSeq_ = 0;
  bool bPairMode_ = false;
  std::int16_t FunctionInd_ = 0;
  bool bFilled_ = false;
  bool bDone_ = false;
  std::vector<std::int32_t> lInd_;
  SeqSelection::PairChoice pairs_;
  std::int32_t Param_ = 0, Param2_ = 0;
  std::int32_t lLongest_ = SeqSelection::kNoLongest;
};
