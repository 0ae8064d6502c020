// "Filter sequence file": collects the settings of a filter that copies
// selected entries of one sequence file into another. No menu item opens
// it yet; GetSeqFilterParam is its entry point.
#pragma once

#include "formats/SeqFileFilter.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmFilterSeq : public QDialog {
  Q_OBJECT
public:
  // Shows the dialog modally; true with p filled when accepted with "Run",
  // false with p untouched on Cancel or closing.
  static bool GetSeqFilterParam(SeqFileFilter::Params &p);

  explicit frmFilterSeq(QWidget *parent = nullptr);
  const std::optional<SeqFileFilter::Params> &Accepted() const { return accepted_; }

  QPushButton *cmdBrowseInfile = nullptr, *cmdBrowseOutfile = nullptr, *cmdCancel = nullptr, *cmdDone = nullptr;
  QLineEdit *txtInFile = nullptr, *txtOutfile = nullptr, *txtSeqStart = nullptr, *txtSeqEnd = nullptr,
            *txtContains = nullptr, *txtMinSeqLen = nullptr, *txtPreSeqStart = nullptr;
  QRadioButton *optStart = nullptr, *optEnd = nullptr;
  QComboBox *cboSeqStart = nullptr, *cboSeqEnd = nullptr;
  QLabel *lblContains = nullptr, *lblMinSeqLen = nullptr, *lblPreSeqLine = nullptr;

private:
  SeqFileFilter::Form TakeForm() const;
  void UpdateVisibility();
  void Run();

  std::optional<SeqFileFilter::Params> accepted_;
};
