// "Find best nuc. sub. model": the tree (a new distance tree or a tree
// file), rate variation and the run for the buffer or every data set. The
// window shows a BestModel::Session and calls its handlers.
#pragma once

#include "likelihood/BestModelSession.h"
#include "platform/qt/DialogRun.h"

#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

class frmMLBestModel : public QDialog {
  Q_OBJECT
public:
  // The buffer's sequences. True with the report in sOut; false when the
  // window was closed without a report or the run failed (the reason in
  // sErr, empty when the user just closed the window).
  static bool BestNucModel(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
                           std::int32_t lNumSeq, std::int32_t lSeqLen, std::string &sOut, std::string &sErr);
  // The data sets of tSeqMult; true with the combined report in sOut.
  static bool BestNucModelMult(std::string &sOut);

  // The services the window hands to its session: the distance dialog and
  // the tree editor of the tree windows.
  static BestModel::Services DefaultServices();

  explicit frmMLBestModel(BestModel::Services services, QWidget *parent = nullptr);

  BestModel::Session session;

  QRadioButton *optNewTree = nullptr;
  QRadioButton *optUserTree = nullptr;
  QCheckBox *chkEvalBranch = nullptr;
  QCheckBox *chkVarRate = nullptr;
  QCheckBox *chkFixAlpha = nullptr;
  QLineEdit *txtAlpha = nullptr;
  QLabel *lblInfo = nullptr;
  QProgressBar *ProgressBar1 = nullptr;
  QPushButton *cmdGo = nullptr;

  void optNewTree_Click();
  void optUserTree_Click();
  void chkVarRate_Click();
  void cmdGo_Click();

  // During a run Cancel (the close box, Esc) stops the run instead.
  void reject() override;

private:
  void Refresh();
  DialogRun run_;
};
