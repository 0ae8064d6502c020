// "Dating with genetic distances": least-squares dating of the internal
// nodes of a rooted tree with calibration points that the user sets in the
// tree editor (right-click a node, enter its time), hard or soft, with an
// optional relaxed clock (distances scaled to a clock-like tree first).
#pragma once

#include "clock/ui/ClockDialog.h"

#include "trees/MyNode.h"

#include <memory>

class QCheckBox;
class QRadioButton;

class frmDatingLS : public ClockDialog {
  Q_OBJECT
public:
  static bool RunDatingLS(std::int16_t Nuc0AA1Cod2Dist4, std::int16_t &Done0Cancel1Error2,
                          const std::vector<std::string> &sSeqName, std::int32_t lNumSeq, std::string &sOut,
                          std::string &sError, const std::vector<std::vector<double>> *MatArray,
                          const std::vector<std::string> *sSeq, std::int32_t lSeqLen);

  explicit frmDatingLS(QWidget *parent = nullptr);

  QRadioButton *optHardbound = nullptr;
  QRadioButton *optSoftbound = nullptr;
  QCheckBox *chkLocalClock = nullptr;

  std::unique_ptr<MyNode> MyRoot;
  std::vector<std::int32_t> CalibIndex;
  std::string sRootedTree;
  bool bTreeReady = false;

  void optNewTree_Click();
  void optUserTree_Click(const ClockDialogFiles::TreeFile &f);
  void cmdDone_Click();

private:
  void TakeCalibratedTree(std::string sTree, QRadioButton *opt);
};
