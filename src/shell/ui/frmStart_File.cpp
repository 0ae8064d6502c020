// Handlers of the File, Edit, Sequences and Tools menus and of the welcome
// text's links. Each delegates to the engine and keeps the pointer right.
#include "shell/ui/frmStart.h"

#include "formats/OpenSeq.h"
#include "formats/mMain.h"
#include "formats/SaveSeq.h"
#include "seqdata/SeqData.h"
#include "seqdata/ui/frmGetSeqType.h"
#include "shell/MainCommands.h"
#include "shell/SimpTool.h"
#include "shell/WelcomeText.h"
#include "shell/mStartup.h"
#include "shell/ui/DisplayPanel.h"
#include "util/ErrHandler.h"
#include "util/mORVAK.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

namespace {

// The pointer shows "busy" while a command runs and is the arrow again
// however the command ends.
class BusyPointer {
public:
  BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyPointer() { QApplication::restoreOverrideCursor(); }
  BusyPointer(const BusyPointer &) = delete;
  BusyPointer &operator=(const BusyPointer &) = delete;
};

// A handler's own trap: anything that escapes the engine reaches the error
// dialog instead of the event loop.
void Guard(const std::function<void()> &fn) {
  ErrHandler::Trap trap;
  trap.Step(fn);
}

void OpenWebAddress(const std::string &sUrl) {
  QDesktopServices::openUrl(QUrl(QString::fromStdString(sUrl)));
}

} // namespace

void frmStart::ConnectHandlers() {
  auto on = [this](const char *name, void (frmStart::*fn)()) {
    if (QAction *a = MenuItem(name)) connect(a, &QAction::triggered, this, fn);
  };
  on("FileOpen", &frmStart::FileOpen_Click);
  on("FileConvert", &frmStart::FileConvert_Click);
  on("FileTest", &frmStart::FileTest_Click);
  on("FileExit", &frmStart::FileExit_Click);
  on("SeqRes", &frmStart::SeqRes_Click);
  on("EditFind", &frmStart::EditFind_Click);
  on("EditFindWild", &frmStart::EditFindWild_Click);
  on("EditFindNext", &frmStart::EditFindNext_Click);
  on("EditFindAll", &frmStart::EditFindAll_Click);
  on("InetHome", &frmStart::InetHome_Click);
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

void frmStart::SeqRes_Click() {
  Guard([] { MainCommands::RestoreSequences(); });
}

void frmStart::EditFind_Click() {
  Guard([this] { SimpTool::MenuFind(*panel_); });
}

void frmStart::EditFindWild_Click() {
  Guard([this] { SimpTool::MenuWildcardFind(*panel_); });
}

void frmStart::EditFindNext_Click() {
  Guard([this] { SimpTool::MenuFindNext(*panel_); });
}

void frmStart::EditFindAll_Click() {
  Guard([this] { SimpTool::MenuFindAll(*panel_); });
}

void frmStart::InetHome_Click() { OpenWebAddress(mMain::sDownloadPage); }

void frmStart::GetSeqTypeParam(bool bTransTableOnly, std::int16_t &SeqtypeID, std::int16_t &GenCodID) {
  frmGetSeqType::GetSeqTypeParam(bTransTableOnly, SeqtypeID, GenCodID);
}

void frmStart::OnLinkClicked(const std::string &sRun) {
  if (!bWelcomeShown_) return;
  switch (WelcomeText::ClassifyLink(sRun)) {
  case WelcomeText::LinkKind::WebAddress:
    OpenWebAddress(sRun);
    break;
  case WelcomeText::LinkKind::SampleFile: {
    bWelcomeShown_ = false;
    SetDisplayText("", 10.0);
    BusyPointer busy;
    Guard([&] { OpenSeq::ReadSeqFromPath(WelcomeText::SamplePath(mMain::ProgramFolder(), sRun)); });
    break;
  }
  case WelcomeText::LinkKind::None:
    break;
  }
}
