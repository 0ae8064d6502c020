// The main window's controls as the engine sees them: the display panel,
// the progress bar, the status bar, the menu items whose state or caption
// the data procedures set, the recent-file menu, and the sequence-type
// dialog. The main window implements this port; engine tests install a
// fake (tests/FakeShell.h) and read back what was shown.
#pragma once

#include <cstdint>
#include <string>

class Progress;
class RecentFileMenu;

class ShellPort {
public:
  virtual ~ShellPort() = default;

  // RichTextBox1: replaces the whole text of the display panel. Plain text
  // is shown in the fixed-width font of the given size.
  virtual void SetDisplayText(const std::string &sText, double dFontSize = 10.0) = 0;
  // Replaces the whole panel with rich text (RTF as the system builds it).
  virtual void SetDisplayRtf(const std::string &sRtf) = 0;
  virtual std::string DisplayText() = 0;

  // ProgressBar1.
  virtual Progress &ProgressBar() = 0;

  // sbStatusBar: panel 1 the current file, 3 the length, 4 the count.
  virtual void SetStatusPanel(int iPanel, const std::string &sText) = 0;
  virtual std::string StatusPanel(int iPanel) = 0;

  // Menu items by their names ("SeqAA", "SeqRes", "SeqChType" ...).
  virtual void SetMenuEnabled(const std::string &sName, bool bEnabled) = 0;
  virtual bool MenuEnabled(const std::string &sName) = 0;
  virtual std::string MenuCaption(const std::string &sName) = 0;
  virtual void SetMenuCaption(const std::string &sName, const std::string &sCaption) = 0;

  // The eight menus that need data.
  virtual void EnableDataMenus() = 0;
  virtual void DisableDataMenus() = 0;

  // mnuFileList.
  virtual RecentFileMenu &RecentFiles() = 0;

  // frmGetSeqType.GetSeqTypeParam: shows the sequence-type dialog modally
  // and returns the type (0 non-protein, 1 amino acid, 2 protein-coding,
  // 3 binary) and the genetic code (1..27) chosen, or those stored last
  // when the dialog was cancelled. iProposedType is the type the dialog
  // opens with (what the caller knows of the data, e.g. protein-coding
  // for extracted CDS). True when the user confirmed a choice, false when
  // the dialog was closed without one: the stored choice then says
  // nothing of the data in hand, and callers must not take it for an
  // answer.
  virtual bool GetSeqTypeParam(bool bTransTableOnly, std::int16_t &SeqtypeID, std::int16_t &GenCodID,
                               std::int16_t iProposedType = 0) = 0;
};

namespace Shell {

// The installed main window (a headless stand-in until one is installed).
ShellPort &Current();
// Installs a port (not owned) and returns the previous one.
ShellPort *Install(ShellPort *port);

} // namespace Shell
