// Handlers of the File menu and of the welcome text's links. Each
// delegates to the engine and keeps the pointer right.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

#include "formats/OpenSeq.h"
#include "formats/mMain.h"
#include "formats/SaveSeq.h"
#include "seqdata/SeqData.h"
#include "seqdata/ui/frmGetSeqType.h"
#include "shell/MainCommands.h"
#include "shell/SimpTool.h"
#include "shell/WelcomeText.h"
#include "shell/DisplaySave.h"
#include "shell/mStartup.h"
#include "shell/ui/DisplayPanel.h"
#include "shell/ui/DisplayPrint.h"
#include "shell/ui/frmPrintPreview.h"
#include "distance/AlleleFreqRun.h"
#include "distance/ui/frmAlleleFreqOpt.h"
#include "formats/OpenOther.h"
#include "formats/ui/frmOpenOther.h"
#include "likelihood/ui/frmCntML.h"
#include "shell/OpenOtherData.h"
#include "treebuild/ui/frmDistOpt.h"
#include "shell/ui/ShellOpenUi.h"
#include "util/ErrHandler.h"
#include "util/mORVAK.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

using namespace frmStartCommon;


void frmStart::ConnectFileHandlers() {
  On("FileOpen", [this] { FileOpen_Click(); });
  On("FileConvert", [this] { FileConvert_Click(); });
  On("FileTest", [this] { FileTest_Click(); });
  On("FileLoadTextFile", [] { RunCommand([] { MainCommands::LoadTextFile(); }); });
  On("FileSaveBuffer", [this] {
    RunCommand([this] {
      DisplaySave::DisplayContent c;
      c.sSelText = panel_->SelText();
      c.sWholeText = panel_->Text();
      c.sWholeRtf = panel_->TextRTF();
      DisplaySave::SaveDisplayBuffer(c);
    });
  });
  // Data that are not an alignment: the kind dialog decides who reads it.
  // Continuous characters, distance matrices and secondary structure are
  // opened by OpenOtherData once the kind is known.
  On("FileOpenOther", [] {
    RunCommand([] {
      // The distance-tree dialog serves complete distance matrices; the
      // other analyses install themselves (OpenOtherData::Installed).
      if (!OpenOtherData::Installed().runDistMat) OpenOtherData::Installed().runDistMat = &frmDistOpt::RunDistMat;
      OpenOther::FileOpenOther(
          [](std::uint8_t &kind) {
            if (!frmOpenOther::GetFileInd(kind)) return false;
            if (!OpenOtherData::Handles(kind)) return true;
            Guard([kind] { OpenOtherData::OpenKind(kind); });
            return false;
          },
          [](bool bRepeatNumbers, const OpenOther::GiveUpFn &giveUp) {
            AlleleFreqRun::RunAlleleFreq(
                bRepeatNumbers, &frmAlleleFreqOpt::GetParam,
                [](std::string sText, const std::function<void()> &beforeReport) {
                  frmCntML::RunOnText(std::move(sText), true, beforeReport);
                },
                [](std::uint8_t WhatToDo, const std::vector<std::string> &sNames, std::int32_t n,
                   const std::vector<std::vector<double>> &Mats, std::int16_t &status, std::string &sOut,
                   std::string &sErr) {
                  return OpenOtherData::AnalyseMatrices(WhatToDo, sNames, n, Mats, status, sOut, sErr);
                },
                giveUp);
          });
    });
  });
  On("FilePrint", [this] { Guard([this] { DisplayPrint::FilePrint(panel_, this); }); });
  // Errors of the preview are not worth a dialog: it simply doesn't show.
  On("FilePrintPreview", [this] {
    try {
      frmDocPreview::ShowPreview(panel_);
    } catch (...) {
    }
  });
  On("FileExit", [this] { FileExit_Click(); });
  for (QAction *a : recentActions_) ConnectRecent(a);
  connect(panel_, &DisplayPanel::ColorRunClicked, this,
          [this](const QString &sRun) { OnLinkClicked(sRun.toStdString()); });
}

void frmStart::ConnectRecent(QAction *act) {
  connect(act, &QAction::triggered, this, [this, act] { mnuFileList_Click(act->data().toInt()); });
}

void frmStart::ReadCommandLineFile() {
  BusyPointer busy;
  OpenSeq::ReadSeqFromPath(mORVAK::sCurFile);
}

void frmStart::FileOpen_Click() {
  BusyPointer busy;
  Guard([] { OpenSeq::FileOpen(); });
}

void frmStart::mnuFileList_Click(int iIndex) {
  BusyPointer busy;
  MainCommands::OpenRecentFile(iIndex);
}

void frmStart::FileConvert_Click() {
  Guard([] { SaveSeq::FileConvert(tSeq); });
}

bool frmStart::GetSeqTypeParam(bool bTransTableOnly, std::int16_t &SeqtypeID, std::int16_t &GenCodID,
                               std::int16_t iProposedType) {
  return frmGetSeqType::GetSeqTypeParam(bTransTableOnly, SeqtypeID, GenCodID, iProposedType);
}

void frmStart::OnLinkClicked(const std::string &sRun) {
  if (!bWelcomeShown_) return;
  switch (WelcomeText::ClassifyLink(sRun)) {
  case WelcomeText::LinkKind::WebAddress:
    // Only http and https addresses leave the program.
    ShellOpenUi::OpenSafely(sRun);
    break;
  case WelcomeText::LinkKind::SampleFile: {
    // No second open while this one reads; the welcome text stays on show
    // until the sample's sequences replace it.
    bWelcomeShown_ = false;
    const std::string sWelcome = DisplayText();
    bool bLoaded = false;
    {
      BusyPointer busy;
      Guard([&] { bLoaded = OpenSeq::ReadSeqFromPath(WelcomeText::SamplePath(mMain::ProgramFolder(), sRun)); });
    }
    // A sample that did not load leaves the welcome text, links and all.
    if (!bLoaded && DisplayText() == sWelcome) bWelcomeShown_ = true;
    break;
  }
  case WelcomeText::LinkKind::None:
    break;
  }
}
