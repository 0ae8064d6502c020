// The sequence editor: names in the left panel, the two ruler lines and the
// sequences in the right one, line by line, with the menus "Sequence",
// "Edit" and "View" and a status bar. Sequence k stands on line k + 3 of
// both panels; the editing rules keep it so (SeqEditRules).
//
// The editor works on its own copy of the sequences; only leaving with
// "keep the edits" hands them back (AlignSeq).
#pragma once

#include "editing/SeqEditCommand.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QKeyEvent;
class QLabel;
class QProgressBar;
class QSplitter;
class QStatusBar;
class SeqEditPane;

class frmSeqEdit : public QDialog {
  Q_OBJECT
public:
  // Shows the editor modally on ex, which it takes over; true when the user
  // kept the edits, ex then holding them (names, sequences, count, longest
  // length, aligned). After false ex holds nothing of use.
  static bool AlignSeq(SeqEditCommand::Exchange &ex, QWidget *parent = nullptr);

  explicit frmSeqEdit(QWidget *parent = nullptr);
  // Fills the editor state from ex and builds the panels; on no sequence
  // asks for the name of a first one.
  void Open(SeqEditCommand::Exchange ex);

  // Menu commands.
  void SeqAddNew_Click();
  void SeqExit_Click();
  void EditAlignOnly_Click();
  void EditUndo_Click();
  void EditCut_Click();
  void EditCopy_Click();
  void EditPaste_Click();
  void EditFind_Click();
  void EditFindNext_Click();
  void ViewSeqPanelBackColor_Click();
  void ViewSeqPanelFont_Click();
  void ViewSeqNamePanelForeColor_Click();
  void ViewSeqNamePanelBackColor_Click();
  void ViewSeqnamePanelFont_Click();

  void AddNewSequence(bool bFirst);

  SeqEditPane *rtfSeqName = nullptr, *rtfSeq = nullptr;
  QSplitter *splitter = nullptr;
  QStatusBar *sbStatusBar = nullptr;
  QLabel *panel[4] = {};
  QProgressBar *ProgressBar1 = nullptr;
  QAction *mnuSeqAddNew = nullptr, *mnuSeqDelete = nullptr, *mnuSeqExit = nullptr, *mnuEditAlignOnly = nullptr,
          *mnuEditUndo = nullptr, *mnuEditCut = nullptr, *mnuEditCopy = nullptr, *mnuEditPaste = nullptr,
          *mnuEditFind = nullptr, *mnuEditFindNext = nullptr;

  // The clipboard as plain text. Putting returns false when the clipboard
  // did not take the text; tests put in their own.
  std::function<bool(const std::string &)> putClipboard;
  std::function<std::string()> takeClipboard;

  // Editor state. While the window is open the sequence panel holds the
  // sequences; sSeq holds them again after the read-back of the panels.
  std::vector<std::string> sSeq, sSeqName;
  std::int32_t lNumSeq = 0, lSeqLen = 0;
  std::string sSeqType;
  bool bIsAA = false, bAligned = false, bAlignOnly = false;
  bool bShowT = false; // nucleotides shown and typed with T, else with U
  std::string sRulerNum, sRulerTick;
  std::string sFindText;
  std::int32_t lFindSeq = 0;
  std::int64_t lFindPos = 0;
  bool bFindInPanel = false;
  bool bKept = false; // the user left keeping the edits

  // Escape and the close box leave as "Quit Sequence Editor" does.
  void reject() override;

protected:
  void closeEvent(QCloseEvent *e) override;

private:
  void BuildMenus(QWidget *bar);
  void BuildPanels();
  void SyncRowHeights();
  bool SeqKey(QKeyEvent *e);
  bool NameKey(QKeyEvent *e);
  bool Common(QKeyEvent *e);
  SeqEditPane *FocusPane() const;
  // Sequence k as the sequence panel holds it now.
  const std::string &SeqLine(std::int32_t k) const;
  bool RemoveSelection(SeqEditPane *pane);
  void Leave(bool bKeep);

  bool bLeaving_ = false;
};
