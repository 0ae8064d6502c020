// Go of the saturation dialog.
#include "sitevar/ui/frmSubSatur.h"

#include "platform/Ui.h"
#include "platform/qt/QtProgress.h"
#include "seqdata/SeqData.h"
#include "sitevar/SubSatur.h"
#include "util/ErrHandler.h"
#include "util/NumberField.h"
#include "util/StrUtil.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>

#include <optional>

void frmSubSatur::reject() {
  if (run_.StopInstead()) return;
  QDialog::reject();
}

void frmSubSatur::cmdGo_Click() {
  ErrHandler::Trap trap;
  SubSaturRun::Options opt;
  bool bStop = false;
  std::optional<DialogRun::Scope> running(std::in_place, run_, cmdGo);
  const bool bOK = trap.Run({
      [&] {
        // The whole text one number from 0 to below 1, taken exactly; a text
        // that is no number is refused in the same words, naming what was
        // typed, never read as 0.
        const std::string t = txtPropInv->text().toStdString();
        std::string sMsg;
        if (!StrUtil::ReadNumber(t, opt.dPropInv))
          sMsg = SubSaturRun::CheckPropInv(-1) + "; " + NumberField::WhatWasTyped(t);
        else
          sMsg = SubSaturRun::CheckPropInv(opt.dPropInv);
        if (!sMsg.empty()) {
          Ui::MsgBox(sMsg, Ui::vbInformation);
          txtPropInv->setFocus();
          txtPropInv->selectAll();
          bStop = true;
        }
      },
      [&] {
        if (bStop) return;
        opt.iSiteCode = SiteCode();
        opt.lMinNumResolved = udMinNumResolved->value();
        // The replicates count only where the box is offered (nucleotides,
        // more than 32 sequences): there it is a whole number taken exactly
        // or refused in words naming the range.
        constexpr std::int32_t kMaxReplicates = 100000;
        std::int32_t rep = 1;
        if (!bIsAA_ && lNumSeq_ > 32) {
          if (const std::string sWhy = NumberField::ReadWhole(txtJackknife->text().toStdString(),
                                                              "The number of replicates", 1, kMaxReplicates, rep);
              !sWhy.empty()) {
            Ui::MsgBox("The number of replicates should be at least 1. " + sWhy, Ui::vbInformation);
            txtJackknife->setFocus();
            txtJackknife->selectAll();
            bStop = true;
            return;
          }
        }
        opt.lNumJackknife = rep;
      },
      [&] {
        // A single data set is filtered here; the data sets and files of
        // the loops are filtered one by one as they are read.
        if (bStop || bBatch_ || chkMultFile->isChecked()) return;
        std::vector<std::string> seqs = SeqByteArray_;
        std::int32_t L = lSeqLen_;
        std::string sMsg;
        if (!SubSaturRun::ApplySiteFilter(seqs, lNumSeq_, L, bIsAA_, opt, sMsg)) {
          Ui::MsgBox(sMsg, Ui::vbInformation);
          bStop = true;
          return;
        }
        if (!bIsAA_ && lNumSeq_ > 32) {
          lblInfo->show();
          lblNumOTU->show();
        }
        bDone_ = SubSaturRun::RunOne(seqs, lNumSeq_, L, bIsAA_, opt, true, sReport_, *prog1_,
                                     [this](std::int32_t s) { ShowNumOTU(s); });
      },
      [&] {
        if (bStop || (!bBatch_ && !chkMultFile->isChecked())) return;
        ProgressBar1->hide();
        ProgressBar2->show();
        if (!bIsAA_ && lNumSeq_ > 32) {
          lblInfo->show();
          lblNumOTU->show();
        }
        const auto label = [this](std::int32_t s) { ShowNumOTU(s); };
        if (bBatch_) {
          bDone_ = SubSaturRun::RunSets(tSeqMult, bIsAA_, opt, sReport_, *prog2_, *prog1_, label);
          return;
        }
        std::vector<std::string> sFiles;
        std::int16_t iFmt = 0;
        // A cancelled choice is a cancel: nothing ran.
        if (!GetMultFileNames || !GetMultFileNames(sFiles, iFmt)) {
          bStop = true;
          reject();
          return;
        }
        bDone_ = SubSaturRun::RunFiles(sFiles, iFmt, bIsAA_, opt, sReport_, *prog2_, *prog1_, label);
      },
  });
  running.reset();
  // Cancelled in the middle: nothing of the run is shown.
  if (run_.Stopped()) {
    bDone_ = false;
    sReport_.clear();
    QDialog::reject();
    return;
  }
  if (bStop && !isVisible()) return;
  if (bStop) return;
  if (!bOK) bDone_ = false;
  if (bOK && !bDone_ && (bBatch_ || chkMultFile->isChecked()) && !sReport_.empty()) {
    // No data set or file gave a report: the blocks say why for each, and
    // the dialog stays for other choices.
    Ui::MsgBox("No data set could be tested." + std::string("\r\n\r\n") + sReport_, Ui::vbInformation);
    sReport_.clear();
    return;
  }
  if (bDone_) accept();
  else reject();
}
