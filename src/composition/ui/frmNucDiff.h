// The "Nucleotide Differences" window: the user picks sequence pairs (or
// two sets of sequences) and a distance, and "Go!" runs the detailed,
// pooled or two-set substitution report (composition/mNucDiffDialog.h).
#pragma once

#include "composition/mNucDiffDialog.h"
#include "composition/ui/TwoListFrame.h"
#include "platform/qt/DialogRun.h"
#include "seqdata/SeqData.h"

#include <QDialog>

#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

class frmNucDiff : public QDialog {
  Q_OBJECT
public:
  // Shows the window modally; true with the report in sOut when "Go!"
  // completed one. The pair list of pair mode is the system's pair-label
  // list (sSeqPair), which the caller has built. A plot the user asked for
  // is drawn after the window has closed.
  static bool NucDiff(const SeqData &seq, bool bTwoSets, std::string &sOut, bool bLarge, const std::string &sCurFile);

  frmNucDiff(const SeqData &seq, bool bTwoSets, bool bLarge, const std::string &sCurFile, QWidget *parent = nullptr);

  QGroupBox *Frame1 = nullptr;
  QLabel *Label1 = nullptr, *Label2 = nullptr;
  QListWidget *List1 = nullptr, *List2 = nullptr;
  QPushButton *cmdShiftRight = nullptr, *cmdShiftLeft = nullptr;
  QPushButton *cmdShiftRightAll = nullptr, *cmdShiftLeftAll = nullptr;
  QPushButton *cmdFind1 = nullptr, *cmdFind2 = nullptr;
  QCheckBox *chkExactMatch1 = nullptr, *chkExactMatch2 = nullptr;
  QGroupBox *frDeleteOpt = nullptr;
  QCheckBox *chkPooledOnly = nullptr;
  QLabel *lblGenDist = nullptr;
  QComboBox *cboGenDist = nullptr;
  QPushButton *cmdDone = nullptr;
  QProgressBar *ProgressBar1 = nullptr;

  bool Done() const { return bDone_; }
  const mNucDiff::GoResult &Result() const { return result_; }

  void reject() override;

private:
  void Find(QListWidget *w, SubsetLists::List &l, QCheckBox *chk);
  void Go();

  const SeqData &seq_;
  std::string sCurFile_;
  mNucDiff::Mode mode_;
  TwoListFrame lists_;
  mNucDiff::GoResult result_;
  DialogRun run_;
  bool bDone_ = false;
};
