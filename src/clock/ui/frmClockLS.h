// "LS test of the molecular clock": the least-squares clock test on aligned
// sequences or on distance matrices. The topology comes from the tree
// editor (a star tree or a tree file rearranged into a rooted tree); Run
// hands it to the one-set, several-matrices or resampling engine.
#pragma once

#include "clock/ui/ClockDialog.h"

class QCheckBox;

class frmClockLS : public ClockDialog {
  Q_OBJECT
public:
  // Shows the dialog modally. True when the test ran to its end (report in
  // sOut); Done0Cancel1Error2 tells Cancel (1, outputs untouched) from a
  // failure (2, sError and the partial sOut).
  static bool ClockTestLS(std::int16_t Nuc0AA1Cod2Dist4, std::int16_t &Done0Cancel1Error2,
                          const std::vector<std::string> &sSeqName, std::int32_t lNumSeq, std::string &sOut,
                          std::string &sError, const std::vector<std::vector<double>> *MatArray,
                          const std::vector<std::string> *sSeq, std::int32_t lSeqLen);

  explicit frmClockLS(QWidget *parent = nullptr);

  QCheckBox *chkNegAllowed = nullptr;

  std::string sRootedTree, sUnrootedTree;

  // Tree choices and Run (tests call them). Closing the tree editor without
  // "Export/Exit" leaves the option that opened it ticked; Run then opens
  // the editor on the same tree again.
  void optNewTree_Click();
  void optUserTree_Click(const ClockDialogFiles::TreeFile &f);
  void cmdDone_Click();

  // The tree editor in clock-test mode (replaceable for tests).
  std::function<bool(std::string sTree, const std::vector<std::string> &sNames, std::string &sPair)> editTreePair =
      &ClockDialogFiles::EditTreePair;

private:
  void TakeEditorTrees(std::string sTree);

  // The tree the editor was last opened on and closed without handing back.
  std::string sPendingTree_;
};
