// "Estimating the proportion of invariant sites": the distribution and the
// tree on which the ancestors are reconstructed (sitevar/InvarSites.h).
#pragma once

#include "sitevar/InvarSites.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

class frmInvar : public QDialog {
  Q_OBJECT
public:
  static bool GetInvarParam(bool bHasTree, InvarSites::Param &p);

  explicit frmInvar(bool bHasTree, QWidget *parent = nullptr);

  QComboBox *cboDistrType = nullptr;
  QCheckBox *chkGoodnessOfFit = nullptr;
  QRadioButton *optNewTree = nullptr, *optUserTree = nullptr;
  QPushButton *cmdHelp = nullptr, *cmdDone = nullptr;

  // A new tree from the distance-tree dialog: status 0 done (tree in
  // sTree), 1 cancelled, 2 error (reason in sErr). Replaceable for tests.
  std::function<int(std::string &sTree, std::string &sErr)> NewTree;

  bool Done() const { return bDone_; }
  InvarSites::Param param;

private:
  void optNewTree_Click();
  // Runs NewTree: true with the tree in param.sTree; otherwise says why
  // and gives the option back to the earlier choice.
  bool BuildNewTree();
  void optUserTree_Click();
  // A choice that failed: the option chosen before it is chosen again.
  void Uncheck(QRadioButton *o);
  QRadioButton *chosen_ = nullptr; // the tree option that stands

  bool bHasTree_ = false;
  bool bDone_ = false;
};
