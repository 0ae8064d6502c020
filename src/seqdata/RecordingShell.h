// A main window without a window: keeps what the engine shows and sets, so
// that batch runs work headless and tests can read the display text, the
// status panels and the menu states back.
#pragma once

#include "platform/Progress.h"
#include "seqdata/ShellPort.h"
#include "util/clsIni.h"

#include <deque>
#include <map>
#include <utility>
#include <vector>

class RecordingRecentMenu : public RecentFileMenu {
public:
  int ItemCount() const override { return static_cast<int>(items.size()); }
  void AddItem() override { items.push_back({}); }
  void SetItem(int i, const std::string &sCaption, bool bVisible, bool bEnabled) override;
  void HideItem(int i) override;

  struct Item {
    std::string sCaption;
    bool bVisible = false;
    bool bEnabled = true;
  };
  std::vector<Item> items{Item{}};
};

class RecordingShell : public ShellPort {
public:
  void SetDisplayText(const std::string &sText, double dFontSize = 10.0) override;
  void SetDisplayRtf(const std::string &sRtf) override;
  std::string DisplayText() override { return sDisplay; }
  Progress &ProgressBar() override { return progress; }
  void SetStatusPanel(int iPanel, const std::string &sText) override { panels[iPanel] = sText; }
  std::string StatusPanel(int iPanel) override;
  void SetMenuEnabled(const std::string &sName, bool bEnabled) override { menuEnabled[sName] = bEnabled; }
  bool MenuEnabled(const std::string &sName) override;
  std::string MenuCaption(const std::string &sName) override;
  void SetMenuCaption(const std::string &sName, const std::string &sCaption) override {
    menuCaption[sName] = sCaption;
  }
  void EnableDataMenus() override { bDataMenus = true; }
  void DisableDataMenus() override { bDataMenus = false; }
  RecentFileMenu &RecentFiles() override { return recent; }
  // Answers from the queue; when it is empty the last stored choice
  // (non-protein, standard code at first) is answered again. A queued
  // cancel closes the dialog: the stored choice comes back with false, as
  // from the window. The type proposed by the last question is kept in
  // iLastProposedType.
  bool GetSeqTypeParam(bool bTransTableOnly, std::int16_t &SeqtypeID, std::int16_t &GenCodID,
                       std::int16_t iProposedType = 0) override;

  void QueueSeqType(std::int16_t iType, std::int16_t iCode) { seqTypeAnswers.push_back({iType, iCode, true}); }
  void QueueSeqTypeCancel() { seqTypeAnswers.push_back({iLastSeqType, iLastGenCode, false}); }

  std::string sDisplay;
  bool bDisplayIsRtf = false;
  double dFontSize = 10.0;
  NullProgress progress;
  std::map<int, std::string> panels;
  std::map<std::string, bool> menuEnabled;
  std::map<std::string, std::string> menuCaption;
  bool bDataMenus = false;
  RecordingRecentMenu recent;
  struct SeqTypeAnswer {
    std::int16_t iType, iCode;
    bool bConfirmed; // false: the dialog closed without a choice
  };
  std::deque<SeqTypeAnswer> seqTypeAnswers;
  std::int16_t iLastSeqType = 0, iLastGenCode = 1;
  int iSeqTypeAsked = 0;
  std::int16_t iLastProposedType = -1; // -1 until the question is asked
};

// Installs a fresh RecordingShell for the lifetime of the object.
class ScopedRecordingShell {
public:
  ScopedRecordingShell() : previous_(Shell::Install(&shell_)) {}
  ~ScopedRecordingShell() { Shell::Install(previous_); }
  ScopedRecordingShell(const ScopedRecordingShell &) = delete;
  ScopedRecordingShell &operator=(const ScopedRecordingShell &) = delete;
  RecordingShell *operator->() { return &shell_; }
  RecordingShell &operator*() { return shell_; }

private:
  RecordingShell shell_;
  ShellPort *previous_;
};
