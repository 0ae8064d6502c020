// frmMPOpt: the checks of Go!, the dispatch to the runs and the entry
// operations.
#include "parsimony/ui/frmMPOpt.h"

#include "util/NumberField.h"
#include "platform/Random.h"
#include "platform/Ui.h"
#include "platform/qt/QtProgress.h"
#include "util/ErrHandler.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>

#include <cmath>

namespace {

// A box's whole number from lMin to lMax, taken exactly from the whole
// text ("abc" was 0, "12abc" 12 and 2.5 rounded to 2); "" or the refusal
// naming the range and what was typed.
std::string BoxNumber(const QLineEdit *box, const char *sWhat, std::int32_t lMin, std::int32_t lMax,
                      std::int32_t &v) {
  return NumberField::ReadWhole(box->text().toStdString(), sWhat, lMin, lMax, v);
}

// The dialog's progress bar; the close box asks the run to stop.
class RunProgress : public QtProgress {
public:
  RunProgress(QProgressBar *bar, const std::atomic<bool> &cancel) : QtProgress(bar), cancel_(cancel) {}
  bool Cancelled() override {
    QApplication::processEvents();
    return cancel_.load();
  }

private:
  const std::atomic<bool> &cancel_;
};

} // namespace

bool frmMPOpt::Go() {
  opt.OutGroupNum = cboOG->currentIndex() + 1;
  opt.OutGroupOpt = opt.OutGroupNum > 1 ? 1 : 0;
  opt.bJumble = chkJumble->isChecked() ? 1 : 0;
  if (const std::string sWhy = BoxNumber(txtNumJumble, "The number of jumbles", 2, 32767, opt.NumJumble);
      !sWhy.empty()) {
    Ui::MsgBox("The number of times the input order is jumbled should be larger than 1 (1 = no jumble). " + sWhy,
               Ui::vbOKOnly, "Warning!");
    txtNumJumble->setFocus();
    txtNumJumble->selectAll();
    return false;
  }
  opt.Resample0Boot1Jack2 = 0;
  opt.NumDataSet = 1;
  if (chkResample->isChecked()) {
    std::int32_t D = 0;
    if (const std::string sWhy = BoxNumber(txtNumSet, "The number of data sets", 2, 100000, D); !sWhy.empty()) {
      Ui::MsgBox(std::string(txtNumSet->text().trimmed() == "1"
                                 ? "You have chosen to output resampling statistics, but the number of data sets is "
                                   "specified as 1 in the text box. "
                                 : "You have chosen to output resampling statistics, but the number of data sets is "
                                   "not specified in the text box. ") +
                     sWhy,
                 Ui::vbInformation, "Info");
      chkResample->setChecked(false);
      frResample->hide();
      return false;
    }
    opt.NumDataSet = D;
    opt.Resample0Boot1Jack2 = optResample[0]->isChecked() ? 1 : 2;
  }
  bUserTree = chkUsertree->isChecked();
  if (bUserTree && sUserTreeFile.empty()) {
    Ui::MsgBox("Choose the user trees first: \"Trees from a file\" or \"All possible trees\".", Ui::vbInformation,
               "Info");
    return false;
  }

  MPOpt::Hooks hooks;
  hooks.hide = [this] { hide(); };
  RunProgress pb(ProgressBar1, bCancel_);
  hooks.progress = &pb;
  bCancel_ = false;
  bRunning_ = true;
  const bool bShowBar = bUserTree ? NumUserTree > MPOpt::kMaxSNKTrees : bMultSet || opt.Resample0Boot1Jack2 != 0;
  ProgressBar1->setVisible(bShowBar);
  Random::SeedFromClock();
  res.sError.clear();
  ErrHandler::Trap trap;
  trap.Step([&] {
    std::string sTree;
    try {
      if (bUserTree)
        MPOpt::RunMPUserTree(tSeqMP, opt, sUserTreeFile, res, hooks);
      else if (opt.Resample0Boot1Jack2 == 0 && bMultSet)
        MPOpt::RunMPMult(*pMult_, opt, res, hooks);
      else if (opt.Resample0Boot1Jack2 == 0)
        MPOpt::RunMPSearch(tSeqMP, opt, false, sTree, res, hooks);
      else
        MPOpt::RunMPResample(tSeqMP, opt, res, hooks);
    } catch (const OrvakError &e) {
      // A run stopped by the close box, or a dialog of the run cancelled,
      // is a cancel, not an error: nothing to say.
      if (e.Number != ErrHandler::errCancel) throw;
    }
  });
  bRunning_ = false;
  ProgressBar1->hide();
  if (res.bDone)
    accept();
  else if (bCancel_)
    QDialog::reject(); // the close box asked the run to stop: the dialog goes too
  else if (!res.sError.empty())
    Ui::MsgBox(res.sError, Ui::vbInformation, "Info"); // the dialog stays for other choices
  return res.bDone;
}

bool frmMPOpt::DoMPTree(const SeqData &data, std::string &sOut, bool &bHasMultTree, bool bTreeOnly,
                        std::string &sTree) {
  const SeqData sorted = MPOpt::SortedCopy(data);
  if (bTreeOnly) {
    MPOpt::Options o; // outgroup 1, no jumbling, no resampling
    MPOpt::Result r;
    MPOpt::RunMPSearch(sorted, o, true, sTree, r, {});
    return true;
  }
  frmMPOpt dlg(&sorted, nullptr, QApplication::activeWindow());
  return dlg.ShowModal(sOut, bHasMultTree);
}

bool frmMPOpt::DoMPTreeMult(const SeqMultData &mult, std::string &sOut, bool &bHasMultTree) {
  frmMPOpt dlg(nullptr, &mult, QApplication::activeWindow());
  return dlg.ShowModal(sOut, bHasMultTree);
}

bool frmMPOpt::ShowModal(std::string &sOut, bool &bHasMultTree) {
  exec();
  if (!res.bDone)
    return false;
  sOut = res.sOut;
  bHasMultTree = res.bHasMultTree;
  return true;
}
