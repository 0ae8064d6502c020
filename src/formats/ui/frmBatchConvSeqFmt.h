// "Batch Convert Sequence Format": the output folder, output format, kind
// of sequences and, for PHYLIP, the name width of a batch conversion. The
// dialog converts nothing itself. Entries the general writer does not
// write stay in the list (its positions are part of the answers) but can't
// be chosen. The list shows lower-case extensions and the answer's
// extension is lower case (".meg", ".fas" ...), the form Linux tools
// expect.
#pragma once

#include "formats/BatchConv.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmBatchConvSeqFmt : public QDialog {
  Q_OBJECT
public:
  // Shows the dialog modally, starting at folder InOutDir and list position
  // InOutSeqFmt. True when the user clicked Run: then every argument holds
  // the answer; false (Cancel, close box) leaves every argument unchanged.
  static bool GetConvSeqFmtParam(std::string &InOutDir, std::uint8_t &InOutSeqFmt, std::string &sOutFileType,
                                 std::int32_t &MaxSeqNameLen, bool &bIsDNA, std::string &Seqtype);
  // The same with the answers in one struct (sOutDir and iSeqFmt in/out).
  static bool GetConvSeqFmtParam(mBatch::ConvSeqFmtParam &p);

  frmBatchConvSeqFmt(const std::string &sDir, int iSeqFmt, QWidget *parent = nullptr);

  QLineEdit *txtOutDir = nullptr;
  QPushButton *cmdBrowseOut = nullptr;
  QComboBox *cboOutSeqFmt = nullptr;
  std::array<QRadioButton *, 3> optSeqType{};
  QLabel *lblSeqNameLen = nullptr;
  QLineEdit *txtSeqNameLen = nullptr;
  QPushButton *cmdCancel = nullptr;
  QPushButton *cmdDone = nullptr;

  bool bDone = false;
  mBatch::ConvSeqFmtParam answer;

private:
  void cboOutSeqFmt_Changed();
  void cmdBrowseOut_Click();
  void cmdDone_Click();
};
