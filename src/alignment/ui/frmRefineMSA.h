// "Refine MSA by position weight matrix": refines the aligned buffer in
// place, or the alignments of a set of files, each written in a chosen
// format into an output folder.
#pragma once

#include "alignment/RefineMSA.h"
#include "alignment/ui/MSAJobDialog.h"

#include <cstdint>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

class frmRefineMSA : public MSAJobDialog {
  Q_OBJECT
public:
  // Shows the window modally. bDone is true when a job finished; only then
  // are the file-job flag, the output folder as typed and the number of
  // chosen files set.
  static void RefineMSA(bool bBufferAvailable, bool &bFileJob, std::string &sOutDir, std::int32_t &lNumFiles,
                        bool &bDone);
  // The same for the menu command, with the number of files refined and
  // the list of those that were not.
  static bool Run(bool bBufferAvailable, RefineMSA::Outcome &out);

  explicit frmRefineMSA(bool bBufferAvailable, QWidget *parent = nullptr);
  const RefineMSA::Outcome &Result() const { return result_; }

  QLabel *lblOutFile = nullptr, *lblOutSeqFmt = nullptr;
  QLineEdit *txtOutDir = nullptr;
  QPushButton *cmdBrowseDir = nullptr;
  QComboBox *cboOutSeqFmt = nullptr;
  QCheckBox *chkNameLen10 = nullptr;

private:
  void cmdOK_Click();
  RefineMSA::Outcome result_;
};
