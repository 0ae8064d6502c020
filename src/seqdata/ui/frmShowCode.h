// The codon-table window: the current (or a chosen) genetic code as a
// table of the 64 codons in the U, C, A, G order of the classic code table.
#pragma once

#include "seqdata/mAACod.h"

#include <QDialog>

#include <string>

class QPlainTextEdit;

class frmShowCode : public QDialog {
  Q_OBJECT
public:
  // Shows the table of gc; the caption names its NCBI table number.
  explicit frmShowCode(const GenCodeData &gc, QWidget *parent = nullptr);

  // The table text: two heading lines, four blocks of four lines (one
  // per first base, one line per third base, one cell per second base),
  // each block followed by an empty line, one more empty line and the
  // code's long name. Lines end with CR LF.
  static std::string CodeTableText(const GenCodeData &gc);

  QPlainTextEdit *txtGenCode = nullptr;
};
