// Main window: load, layout, status bar, the port the engine writes to,
// and the exit sequence.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStart_Comparative.h"
#include "shell/ui/frmStart_Network.h"
#include "shell/ui/frmStart_SiteVar.h"

#include "platform/qt/ScreenFit.h"
#include "platform/qt/Twips.h"

#include "formats/mMain.h"
#include "platform/qt/CommandProgress.h"
#include "seqdata/CodSeqUtil.h"
#include "seqdata/SeqData.h"
#include "shell/MainCommands.h"
#include "shell/WelcomeText.h"
#include "shell/mStartup.h"
#include "shell/ui/DisplayPanel.h"
#include "util/ErrHandler.h"
#include "util/mORVAK.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QStringList>

namespace {

// Geometry is designed in twips; 15 twips make a pixel on a 96-dpi screen.
using Twips::Px;

// The eight menus that need data.
const char *const kDataMenus[] = {"Sequence", "Graphics",   "PhylMolClock", "PhyRunExternal",
                                  "FileConvert", "FilePrint", "FileSubset", "FileSaveUNIX"};

// Top-level menus and submenus are containers, not commands: the data
// procedures may switch them freely.
bool IsTopLevel(const std::string &s) {
  static const char *const kTop[] = {"FileMnu", "Edit", "SeqAlignBegin", "Sequence", "Analysis", "Tree",
                                     "Struct", "Bioinfo", "Genomics", "Graphics", "Tool", "Help"};
  for (const char *t : kTop)
    if (s == t) return true;
  return false;
}

} // namespace

// The recent-file items: QActions kept just above the separator before Exit.
class frmStart::RecentMenu : public RecentFileMenu {
public:
  explicit RecentMenu(frmStart *w) : w_(w) {}
  int ItemCount() const override { return static_cast<int>(w_->recentActions_.size()); }
  void AddItem() override {
    QMenu *file = w_->menuBar()->findChild<QMenu *>(QStringLiteral("FileMnu"));
    auto *act = new QAction(file);
    act->setObjectName(QStringLiteral("mnuFileList"));
    act->setData(ItemCount());
    file->insertAction(w_->recentAnchor_, act);
    w_->recentActions_.push_back(act);
    w_->ConnectRecent(act);
  }
  void SetItem(int i, const std::string &sCaption, bool bVisible, bool bEnabled) override {
    QAction *act = w_->recentActions_.at(static_cast<std::size_t>(i));
    // A "&" in a path is text, not a keyboard accelerator.
    act->setText(QString::fromStdString(sCaption).replace(QLatin1Char('&'), QLatin1String("&&")));
    act->setVisible(bVisible);
    act->setEnabled(bEnabled);
  }
  void HideItem(int i) override { w_->recentActions_.at(static_cast<std::size_t>(i))->setVisible(false); }

private:
  frmStart *w_;
};

frmStart::frmStart(std::string sCommandLine, QWidget *parent)
    : QMainWindow(parent), sCommandLine_(std::move(sCommandLine)) {
  setObjectName(QStringLiteral("frmStart"));
  setWindowTitle(QStringLiteral("ORVAK - Workbench for Molecular Sequence Analysis"));
  panel_ = new DisplayPanel(this);
  panel_->setObjectName(QStringLiteral("RichTextBox1"));
  setCentralWidget(panel_);
  BuildMenus();
  BuildStatusBar();
  recent_ = std::make_unique<RecentMenu>(this);
  ConnectHandlers();
  // Never narrower than 6950 twips; no minimum height.
  setMinimumWidth(Px(6950));
  resize(Px(14280), Px(8970));
  // The design size in twips, scaled by the font, may exceed the screen.
  ScreenFit::FitToScreen(this);
  previousShell_ = Shell::Install(this);
}

void frmStart::ConnectHandlers() {
  ConnectFileHandlers();
  ConnectFileSubsetHandlers();
  ConnectFileSetHandlers();
  ConnectFileConcatHandlers();
  ConnectEditHandlers();
  ConnectSeqHandlers();
  ConnectSimulateHandlers();
  ConnectAlignHandlers();
  ConnectAnaHandlers();
  ConnectPhylHandlers();
  ConnectDistTreeHandlers();
  ConnectStructHandlers();
  ConnectBioinfoHandlers();
  ConnectGenomicsHandlers();
  ConnectGraphicsHandlers();
  ConnectToolHandlers();
  ConnectAlignRefineHandlers();
  ConnectNucCompositionHandlers();
  ConnectCodonUsageHandlers();
  ConnectProteinHandlers();
  ConnectLSTreeHandlers();
  ConnectClockHandlers();
  ConnectSynonymousHandlers();
  ConnectCodonSubstHandlers();
  ConnectDNAMLHandlers();
  ConnectLikelihoodModelHandlers();
  ConnectOutsideMLHandlers();
  ConnectParsimonyHandlers();
  ConnectOtherTreeHandlers();
  ConnectSearchHandlers();
  ConnectSiteVarHandlers(*this);
  ConnectComparativeHandlers(*this);
  ConnectNetworkHandlers(*this);
  ConnectHelpHandlers();
  RefreshSubmenus();
}

frmStart::~frmStart() {
  if (&Shell::Current() == this) Shell::Install(previousShell_);
}

void frmStart::BuildStatusBar() {
  QStatusBar *sb = statusBar();
  sb->setObjectName(QStringLiteral("sbStatusBar"));
  sb->setSizeGripEnabled(true);
  const int widths[] = {0, 5000, 2400, 2000, 700};
  const char *const texts[] = {"", "File: ", "", "Info", "000000"};
  for (int i = 1; i <= 4; ++i) {
    if (i == 2) {
      // Panel 2 holds no text; it hosts the shared progress bar.
      progressBar_ = new QProgressBar(sb);
      progressBar_->setObjectName(QStringLiteral("ProgressBar1"));
      progressBar_->setTextVisible(false);
      progressBar_->setMinimumWidth(Px(widths[i]));
      progressBar_->setValue(0);
      sb->addPermanentWidget(progressBar_, widths[i]);
      continue;
    }
    auto *l = new QLabel(QString::fromLatin1(texts[i]), sb);
    l->setObjectName(QStringLiteral("sbPanel%1").arg(i));
    l->setMinimumWidth(Px(widths[i]));
    l->setFrameShape(QFrame::StyledPanel);
    panels_[i] = l;
    sb->addPermanentWidget(l, widths[i]);
  }
  progress_ = std::make_unique<CommandProgress>(progressBar_);
}

void frmStart::Form_Load(int iScreenHeightPx) {
  ErrHandler::Trap trap;
  int iScreenH = iScreenHeightPx;
  trap.Run({
      [&] {
        if (iScreenH < 0) {
          const QScreen *scr = screen() ? screen() : QApplication::primaryScreen();
          iScreenH = scr ? scr->geometry().height() : 0;
        }
      },
      [&] {
        const QStringList v = QCoreApplication::applicationVersion().split(QLatin1Char('.'));
        auto num = [&](int k) { return k < v.size() ? v[k].toInt() : 0; };
        mORVAK::sVersion = mMain::VersionText(num(0), num(1), num(2));
      },
      [&] { mORVAK::sCitation = mMain::CitationText(); },
      [&] {
        SetMenuEnabled("SeqAA", false);
        SetMenuEnabled("SeqCod", false);
      },
      [&] { mORVAK::sCurFile = sCommandLine_; },
      [&] { tSeq.bAligned = false; },
      [&] { mORVAK::objIni().ShowRecentFiles(*recent_); },
      // The remembered FTP login is not copied into a global here: the
      // password lives in the keyring and is asked for where it is used.
      [&] { CodSeqUtil::InitCodonTables(); },
      [&] { sHelpFile_ = mMain::ProgramFolder() + "/data/help/index.html"; },
      // The open dialog's filter comes from the format table when a dialog
      // is shown; making the table here reports a broken table at once.
      [&] { (void)mMain::objSeqFmt().InFileFilter(); },
      [&] { DisableDataMenus(); },
      [&] {
        if (sCommandLine_.empty()) {
          if (bLoaded_) {
            bWelcomeShown_ = true;
            return;
          }
          const bool bTall = WelcomeText::WantFeatureList(iScreenH);
          if (bTall) {
            resize(width(), Px(15200));
            ScreenFit::FitToScreen(this);
          }
          SetDisplayRtf(WelcomeText::BuildWelcomeRtf(bTall, mMain::kLabManualPage, mMain::sDownloadPage));
          // The welcome text is prose: it wraps at the window's edge, while
          // reports keep their fixed-width columns unwrapped.
          panel_->setLineWrapMode(QTextEdit::WidgetWidth);
          SetStatusPanel(1, "File: No file in buffer");
          progressBar_->setVisible(true);
          progressBar_->setValue(0);
          bLoaded_ = true;
          bWelcomeShown_ = true;
        } else {
          if (!bLoaded_) {
            SetStatusPanel(1, "File: No file in buffer");
            progressBar_->setVisible(true);
            progressBar_->setValue(0);
            bLoaded_ = true;
          } else {
            SetDisplayText("", 10.0);
          }
          ReadCommandLineFile();
        }
      },
  });
}

// ---- ShellPort ----

void frmStart::KeepReport() {
  if (!progress_ || !progress_->InCommand() || reportKept_) return;
  reportKept_ = std::make_unique<DisplayPanel::Kept>(panel_->Keep());
  bWelcomeKept_ = bWelcomeShown_;
}

void frmStart::PutBackReport() {
  if (!reportKept_) return;
  panel_->PutBack(*reportKept_);
  bWelcomeShown_ = bWelcomeKept_;
  reportKept_.reset();
}

void frmStart::SetDisplayText(const std::string &sText, double dFontSize) {
  KeepReport();
  // Any new text replaces the welcome text: its blue runs stop being links.
  bWelcomeShown_ = false;
  panel_->setLineWrapMode(QTextEdit::NoWrap);
  panel_->SetPlainText(sText, dFontSize);
}

void frmStart::SetDisplayRtf(const std::string &sRtf) {
  KeepReport();
  bWelcomeShown_ = false;
  panel_->setLineWrapMode(QTextEdit::NoWrap);
  panel_->SetRtf(sRtf);
}

std::string frmStart::DisplayText() { return panel_->PlainText(); }

Progress &frmStart::ProgressBar() { return *progress_; }

void frmStart::SetStatusPanel(int iPanel, const std::string &sText) {
  if (iPanel >= 1 && iPanel <= 4 && panels_[iPanel]) panels_[iPanel]->setText(QString::fromStdString(sText));
}

std::string frmStart::StatusPanel(int iPanel) {
  if (iPanel >= 1 && iPanel <= 4 && panels_[iPanel]) return panels_[iPanel]->text().toStdString();
  return "";
}

QAction *frmStart::MenuItem(const std::string &sName) const {
  auto it = menus_.find(sName);
  return it == menus_.end() ? nullptr : it->second;
}

void frmStart::SetMenuEnabled(const std::string &sName, bool bEnabled) {
  QAction *act = MenuItem(sName);
  if (!act) return;
  if (bEnabled && !IsTopLevel(sName) && !IsBuilt(sName) && !act->menu()) return;
  if (bEnabled && act->menu() && !IsTopLevel(sName)) {
    // A submenu opens only when it holds a command that exists.
    bool bAny = false;
    for (QAction *a : act->menu()->actions()) bAny = bAny || IsBuilt(a->objectName().toStdString());
    if (!bAny) return;
  }
  act->setEnabled(bEnabled);
}

bool frmStart::MenuEnabled(const std::string &sName) {
  QAction *act = MenuItem(sName);
  return act && act->isEnabled();
}

std::string frmStart::MenuCaption(const std::string &sName) {
  QAction *act = MenuItem(sName);
  return act ? act->text().toStdString() : "";
}

void frmStart::SetMenuCaption(const std::string &sName, const std::string &sCaption) {
  if (QAction *act = MenuItem(sName)) act->setText(QString::fromStdString(sCaption));
}

void frmStart::EnableDataMenus() {
  for (const char *m : kDataMenus) SetMenuEnabled(m, true);
}

void frmStart::DisableDataMenus() {
  for (const char *m : kDataMenus) SetMenuEnabled(m, false);
}

RecentFileMenu &frmStart::RecentFiles() { return *recent_; }

// ---- exit ----

void frmStart::FileExit_Click() {
  if (bExiting_) return;
  bExiting_ = true;
  ErrHandler::Trap trap;
  trap.Run({
      [&] { SetDisplayText("", 10.0); },
      [&] {
        // Every other window first, newest first; this one last.
        const QWidgetList tops = QApplication::topLevelWidgets();
        for (auto it = tops.rbegin(); it != tops.rend(); ++it)
          if (*it != this && (*it)->isVisible()) (*it)->close();
        close();
      },
      [&] { MainCommands::ExitCleanUp(); },
  });
}

void frmStart::closeEvent(QCloseEvent *e) {
  // The user's close box runs the whole exit; a close from program code
  // only lets go of the data.
  if (!bExiting_ && e->spontaneous()) {
    FileExit_Click();
  }
  Form_Unload();
  e->accept();
}

void frmStart::Form_Unload() {
  ErrHandler::Trap trap;
  trap.Step([] { SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3); });
}
