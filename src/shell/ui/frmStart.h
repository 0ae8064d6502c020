// The main window: the display panel, the status bar with the shared
// progress bar, and the menu bar on which every command hangs. It is the
// ShellPort the engine writes to (installed with Shell::Install) and the
// File menu's recent-file list the settings object fills.
//
// Implemented over several files: frmStart.cpp (load, layout, status bar,
// exit, the port), frmStart_Menus.cpp (the menu bar), and one file per menu
// area for its commands (frmStart_File.cpp, frmStart_Seq.cpp ...): each
// area's Connect...Handlers() hangs its commands on the menu items with On(),
// which is also what makes an item a built, enabled command.
#pragma once

#include "seqdata/ShellPort.h"
#include "shell/ui/DisplayPanel.h"
#include "util/clsIni.h"

#include <QMainWindow>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QProgressBar;
class CommandProgress;

class frmStart : public QMainWindow, public ShellPort {
  Q_OBJECT
public:
  // sCommandLine: the file named on the command line, "" for none.
  explicit frmStart(std::string sCommandLine, QWidget *parent = nullptr);
  ~frmStart() override;

  // Form_Load: the load steps, each under the error dialog (Abort leaves
  // the rest undone). The start-up runs it before showing the window. A
  // negative screen height takes the screen's own.
  void Form_Load(int iScreenHeightPx = -1);

  // ShellPort.
  void SetDisplayText(const std::string &sText, double dFontSize = 10.0) override;
  void SetDisplayRtf(const std::string &sRtf) override;
  std::string DisplayText() override;
  Progress &ProgressBar() override;
  void SetStatusPanel(int iPanel, const std::string &sText) override;
  std::string StatusPanel(int iPanel) override;
  void SetMenuEnabled(const std::string &sName, bool bEnabled) override;
  bool MenuEnabled(const std::string &sName) override;
  std::string MenuCaption(const std::string &sName) override;
  void SetMenuCaption(const std::string &sName, const std::string &sCaption) override;
  void EnableDataMenus() override;
  void DisableDataMenus() override;
  RecentFileMenu &RecentFiles() override;
  bool GetSeqTypeParam(bool bTransTableOnly, std::int16_t &SeqtypeID, std::int16_t &GenCodID,
                       std::int16_t iProposedType = 0) override;

  // The controls, for the other windows and for tests.
  DisplayPanel *RichTextBox1() const { return panel_; }
  CommandProgress &CommandBar() const { return *progress_; }
  QAction *MenuItem(const std::string &sName) const;
  const std::vector<QAction *> &RecentItems() const { return recentActions_; }
  bool WelcomeShown() const { return bWelcomeShown_; }

  // Menu handlers.
  void FileOpen_Click();
  void mnuFileList_Click(int iIndex);
  void FileConvert_Click();
  void FileTest_Click() {}
  void FileExit_Click();
  void SeqRes_Click();
  void EditFind_Click();
  void EditFindWild_Click();
  void EditFindNext_Click();
  void EditFindAll_Click();
  void InetHome_Click();

  // A click on a blue run of the welcome text: a sample file is read, a
  // web address opened in the browser.
  void OnLinkClicked(const std::string &sRun);

  // True for the menu items whose command exists.
  bool IsBuilt(const std::string &sName) const { return built_.count(sName) > 0; }

  // Hangs a command on the menu item of that name and marks it built. The
  // command runs under the error dialog with the busy pointer; once it has
  // been at work for a moment its progress shows in a small window with a
  // Cancel button. A command that ends by that Cancel leaves the report as
  // it was.
  void On(const char *sName, std::function<void()> fn);

protected:
  void closeEvent(QCloseEvent *e) override;

private:
  class RecentMenu;
  void BuildMenus();
  void BuildStatusBar();
  void ConnectHandlers();
  // One per menu area, each in its own file.
  void ConnectFileHandlers();
  void ConnectFileSubsetHandlers();
  void ConnectFileSetHandlers();
  void ConnectFileConcatHandlers();
  void ConnectEditHandlers();
  void ConnectSeqHandlers();
  void ConnectSimulateHandlers();
  void ConnectAlignHandlers();
  void ConnectAnaHandlers();
  void ConnectPhylHandlers();
  void ConnectDistTreeHandlers();
  void ConnectStructHandlers();
  // File | Open other molecular data file, secondary structure: the
  // structural similarity of every pair of structure strings. giveUp (the
  // file's path) runs just before the report is shown; a cancelled choice
  // or a refused file leaves the panel and the caller's data as they were.
  void ScoreSecStructPairs(const std::function<void(const std::string &sPath)> &giveUp = {});
  void ConnectBioinfoHandlers();
  void ConnectGenomicsHandlers();
  void ConnectGraphicsHandlers();
  void ConnectToolHandlers();
  // Later areas, each in its own file.
  void ConnectAlignRefineHandlers();
  void ConnectNucCompositionHandlers();
  void ConnectCodonUsageHandlers();
  void ConnectProteinHandlers();
  void ConnectLSTreeHandlers();
  void ConnectClockHandlers();
  void ConnectSynonymousHandlers();
  void ConnectCodonSubstHandlers();
  void ConnectDNAMLHandlers();
  void ConnectLikelihoodModelHandlers();
  void ConnectOutsideMLHandlers();
  void ConnectParsimonyHandlers();
  void ConnectOtherTreeHandlers();
  void ConnectSearchHandlers();
  void ConnectHelpHandlers();
  // Enables each submenu that holds a built command.
  void RefreshSubmenus();
  void Form_Unload();
  // The report's safety net of a command's run: kept at its first
  // replacement, put back when the command ends by Cancel.
  void KeepReport();
  void PutBackReport();
  void ReadCommandLineFile();
  void ConnectRecent(QAction *act);

  std::string sCommandLine_;
  DisplayPanel *panel_ = nullptr;
  QLabel *panels_[5] = {};
  QProgressBar *progressBar_ = nullptr;
  std::unique_ptr<CommandProgress> progress_;
  // The report as it was before the running command first replaced it:
  // put back when the command ends by the user's Cancel.
  std::unique_ptr<DisplayPanel::Kept> reportKept_;
  bool bWelcomeKept_ = false;
  std::map<std::string, QAction *> menus_;
  std::set<std::string> built_;
  std::set<std::string> designDisabled_;
  std::vector<QAction *> recentActions_;
  QAction *recentAnchor_ = nullptr;
  std::unique_ptr<RecentMenu> recent_;
  ShellPort *previousShell_ = nullptr;
  std::string sHelpFile_;
  bool bLoaded_ = false;
  bool bWelcomeShown_ = false;
  bool bExiting_ = false;
};
