// "Tipdating with least squares methods": the rate and node dates of a
// rooted tree from distances between sequences sampled at different dates.
// The tree is a new distance tree or one from a file, finished (rooted) in
// the tree editor.
#pragma once

#include "clock/ui/ClockDialog.h"

class frmTipDatingLS : public ClockDialog {
  Q_OBJECT
public:
  static bool RunTipDatingLS(std::int16_t Nuc0AA1Cod2Dist4, std::int16_t &Done0Cancel1Error2,
                             const std::vector<std::string> &sSeqName, std::int32_t lNumSeq,
                             const std::vector<double> &TipDate, std::string &sOut, std::string &sError,
                             const std::vector<std::vector<double>> *MatArray, const std::vector<std::string> *sSeq,
                             std::int32_t lSeqLen);

  explicit frmTipDatingLS(QWidget *parent = nullptr);

  std::vector<double> dDates;
  std::string sTree;
  bool bTreeReady = false;

  void optNewTree_Click();
  void optUserTree_Click(const ClockDialogFiles::TreeFile &f);
  void cmdDone_Click();

private:
  void TakeRootedTree(std::string sIn, QRadioButton *opt);
};
