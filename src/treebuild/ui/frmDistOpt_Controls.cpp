// The option controls of "Options for Distance Methods": what each choice
// shows or hides, the user trees and their checks, and Cancel.
#include "treebuild/ui/frmDistOpt.h"

#include "treebuild/ui/DistMethodBoxes.h"

#include "util/NumberField.h"
#include "platform/Ui.h"
#include "trees/NHTreeRead.h"
#include "trees/Phylogeny.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/mORVAK.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace DistTree;

namespace {

constexpr const char *kCrLf = "\r\n";

// Runs a reaction under the shared error dialog.
void Guarded(const std::function<void()> &fn) {
  ErrHandler::Trap trap;
  trap.Step(fn);
}

// A name is in a tree when it stands there as a whole tip label, not as a
// part of a longer one.
bool NameInTree(const std::string &sTree, const std::string &sName) {
  if (sName.empty())
    return false;
  for (std::size_t p = sTree.find(sName); p != std::string::npos; p = sTree.find(sName, p + 1)) {
    const char before = p == 0 ? '(' : sTree[p - 1];
    const std::size_t e = p + sName.size();
    const char after = e < sTree.size() ? sTree[e] : ';';
    if ((before == '(' || before == ',') && (after == ':' || after == ',' || after == ')' || after == ';'))
      return true;
  }
  return false;
}

} // namespace

void frmDistOpt::optMethod_Click(std::int16_t iMethod) {
  Guarded([&] {
    if (iMethod == kFastME) {
      chkGlobal->hide();
      ChkFitchUserTree->hide();
      lblOutGr->show();
      cboOG->show();
      chkJumble->hide();
      frNonFastMeOpt->hide();
      frFastME->show();
      return;
    }
    frFastME->hide();
    frNonFastMeOpt->show();
    chkJumble->show();
    lblOutGr->setVisible(iMethod != kUPGMA);
    cboOG->setVisible(iMethod != kUPGMA);
    if (iMethod == kFitch) {
      frNonFastMeOpt->setTitle("FMopt options");
      chkGlobal->show();
      chkGlobal->setChecked(false);
      ChkFitchUserTree->show();
      ChkFitchUserTree->setChecked(false);
      ChkFitchUserTree_Click();
      lblNumJumble->show();
      txtNumJumble->show();
      return;
    }
    frNonFastMeOpt->setTitle(iMethod == kNJ ? "NJopt options" : "UPGMA options");
    chkGlobal->hide();
    ChkFitchUserTree->hide();
    // The jumble count belongs to Fitch-Margoliash: one random input order
    // is all neighbour joining and UPGMA use.
    lblNumJumble->hide();
    txtNumJumble->hide();
  });
}

void frmDistOpt::cboNucAADis_Click() {
  Guarded([&] {
    const QString s = cboNucAADis->currentText();
    const bool bGamma = Req().iReqKind == kNuc && (s == "F84" || s == "TN93");
    lblAlpha->setVisible(bGamma);
    txtAlpha->setVisible(bGamma);
  });
}

void frmDistOpt::cboCodDis_Click() {
  const int i = cboCodDis->currentIndex();
  lblKsKaWt->setVisible(i == 2);
  txtKsKaWt->setVisible(i == 2);
  if (i == 0)
    Ui::MsgBox("Synonymous sites are prone to experience substitution saturation. A weighted distance typically "
               "does better.",
               Ui::vbInformation);
}

void frmDistOpt::cmdWtHelp_Click() {
  Ui::MsgBox("Ka will first be upscaled to have the same mean and variance as Ks. Now, if you choose a weighting "
             "factor of 0.3, D = 0.3*Ks + 0.7*Ka",
             Ui::vbInformation);
}

void frmDistOpt::chkBranchSwap_Click() {
  Guarded([&] { DistMethodBoxes::FillTreeEval(cboTreeEval, chkBranchSwap->isChecked()); });
}

void frmDistOpt::cboInitialTree_Click() {
  if (cboInitialTree->currentIndex() != 0)
    return;
  UserTreeStore &store = Trees();
  const auto toGME = [&] { cboInitialTree->setCurrentIndex(1); };
  Guarded([&] {
    std::vector<std::string> names;
    std::int32_t n = 0;
    RequestNames(Req(), names, n);
    if (chkResample->isChecked()) {
      const std::string sKind = optBootstrap->isChecked() ? "Bootstrap" : "Jackknife";
      if (Ui::MsgBox("You have selected the " + sKind +
                         " option. Are you sure that you want to use a user tree as an initial tree for all "
                         "resampled sequences?",
                     Ui::vbYesNo + Ui::vbQuestion) != Ui::vbYes) {
        toGME();
        return;
      }
    }
    const std::string sFile =
        FileUtil::GetFileNameDlg("Open tree file", "dnd,mrc,nhm,txt", 1, mORVAK::objIni().GetDefaultOpenDir(), "");
    if (sFile.empty()) {
      Ui::MsgBox("User tree option cancelled.", Ui::vbInformation);
      toGME();
      return;
    }
    UserTreeStore read;
    std::string sErr;
    bool bSetLen = true;
    if (!Phylogeny::TreeNoFrill(sFile, false, read.sUserTrees, read.lNumUserTree, read.bUserTreeRooted, sErr,
                                bSetLen)) {
      toGME();
      Ui::MsgBox("Failed to get user trees. Initial tree option reset to GME:" + std::string(kCrLf) + sErr,
                 Ui::vbInformation);
      return;
    }
    std::int32_t nNode = 0, k = 0;
    bool bRooted = false;
    const auto refuse = [&](const std::string &sMsg) {
      Ui::MsgBox(sMsg, Ui::vbInformation);
      toGME();
      store.Clear();
    };
    if (!NHTreeRead::GetTreeInfo(read.sUserTrees[0], nNode, k, bRooted))
      return refuse("The tree in " + sFile + " could not be read: its left and right parentheses do not match.");
    if (bRooted)
      return refuse("The input tree is rooted. This function takes only an unrooted tree.");
    if (k != n)
      return refuse("Input tree has " + std::to_string(k) + " OTUs, but there are " + std::to_string(n) +
                    " sequences. The two numbers do not match.");
    for (std::size_t t = 0; t < read.sUserTrees.size(); ++t)
      for (std::int32_t i = 0; i < n; ++i)
        if (!NameInTree(read.sUserTrees[t], names[static_cast<std::size_t>(i)]))
          return refuse("The OTU name: " + names[static_cast<std::size_t>(i)] + " is not found in user tree " +
                        std::to_string(t + 1) +
                        ". Please make sure that the OTU names in the tree match those in the distance matrix file.");
    store = std::move(read);
  });
}

void frmDistOpt::ChkFitchUserTree_Click() {
  if (!ChkFitchUserTree->isChecked()) {
    chkJumble->show();
    chkGlobal->show();
    return;
  }
  UserTreeStore &store = Trees();
  Guarded([&] {
    const auto uncheck = [&](const std::string &sMsg) {
      Ui::MsgBox(sMsg, Ui::vbInformation);
      ChkFitchUserTree->setChecked(false);
    };
    const std::string sFile = FileUtil::GetFileNameDlg("Get tree file name", "nhm,dnd", 1, "", "");
    if (sFile.empty())
      return uncheck("User tree option cancelled.");
    UserTreeStore read;
    std::string sErr;
    bool bSetLen = false;
    if (!Phylogeny::TreeNoFrill(sFile, true, read.sUserTrees, read.lNumUserTree, read.bUserTreeRooted, sErr,
                                bSetLen))
      return uncheck("User tree option cancelled because of the following error:" + std::string(kCrLf) + sErr);
    if (read.bUserTreeRooted)
      return uncheck("Found rooted tree(s). This function takes only unrooted trees. Selection cancelled.");
    std::vector<std::string> names;
    std::int32_t n = 0;
    RequestNames(Req(), names, n);
    for (std::int32_t i = 0; i < n; ++i)
      if (!NameInTree(read.sUserTrees[0], names[static_cast<std::size_t>(i)])) {
        store.Clear();
        return uncheck("The OTU name: " + names[static_cast<std::size_t>(i)] +
                       " is not found in the user tree(s). Please make sure that the OTU names in the tree match "
                       "those in the distance matrix file.");
      }
    store = std::move(read);
    if (chkJumble->isChecked()) {
      chkJumble->setChecked(false);
      chkJumble_Click();
    }
    chkJumble->setEnabled(false);
    chkGlobal->setEnabled(false);
  });
}

void frmDistOpt::chkJumble_Click() {
  Guarded([&] {
    if (!chkJumble->isChecked()) {
      txtNumJumble->setText("0");
      return;
    }
    std::int32_t n = 0;
    if (!optMethodFitch->isChecked() ||
        NumberField::ReadWhole(txtNumJumble->text().toStdString(), "", 1, kMaxNumJumble, n).empty())
      return;
    const auto ans = Ui::InputBox(
        "Enter a small integer, e.g., 5 or 10 (A number too large is both unnecessary and time-consuming).",
        "Number of times to jumble:", "1");
    txtNumJumble->setText(QString::fromStdString(ans.value_or("")));
    // Cancel (or nothing typed) is told as such; an answer that is no count
    // of jumbles is refused in words naming the range. Either way the box
    // is unchecked.
    std::string sWhy;
    if (!ans || ans->find_first_not_of(" \t") == std::string::npos)
      sWhy = "You have cancelled the operation of entering a number (Just in case you do not know that you have "
             "clicked the Cancel button and wonder why the program is not proceeding).";
    else
      sWhy = NumberField::ReadWhole(*ans, "The number of times to jumble", 1, kMaxNumJumble, n);
    if (!sWhy.empty()) {
      Ui::MsgBox(sWhy, Ui::vbInformation, "Info");
      chkJumble->setChecked(false);
      chkJumble_Click();
    }
  });
}

void frmDistOpt::chkResample_Click() {
  if (Req().iReqKind >= kMat) {
    frResample->hide();
    return;
  }
  const bool bOn = chkResample->isChecked();
  frResample->setVisible(bOn);
  chkOutTreeLen->setVisible(!bOn);
  if (bOn)
    chkOutTreeLen->setChecked(false);
}

void frmDistOpt::optResample_Click(std::int16_t iKind, QRadioButton *opt) {
  if (CheckResampleUserTree(iKind)) {
    // Neither kind stays chosen.
    opt->setAutoExclusive(false);
    opt->setChecked(false);
    opt->setAutoExclusive(true);
  }
}

bool frmDistOpt::CheckResampleUserTree(std::int16_t iKind) {
  if (iKind >= 2)
    return false;
  const std::string sKind = iKind == 0 ? "bootstrapping" : "jackknifing";
  if (cboInitialTree->currentIndex() == 0) {
    Ui::MsgBox("For " + sKind +
                   ", the initial tree option should not be set to 'User tree'. Please change it to either BME or "
                   "GME first.",
               Ui::vbInformation);
    return true;
  }
  if (ChkFitchUserTree->isChecked()) {
    Ui::MsgBox("For " + sKind + ", you should not choose the 'user tree' option.", Ui::vbInformation);
    return true;
  }
  return false;
}

void frmDistOpt::cmdCancel_Click() {
  if (bRunning_) {
    bStop_ = true; // the run stops at its next progress step
    return;
  }
  Res().iResultStatus = kCancelled;
  reject();
}

void frmDistOpt::closeEvent(QCloseEvent *e) {
  if (bRunning_) {
    bStop_ = true;
    e->ignore();
    return;
  }
  if (result() != QDialog::Accepted)
    Res().iResultStatus = kCancelled;
  QDialog::closeEvent(e);
}
