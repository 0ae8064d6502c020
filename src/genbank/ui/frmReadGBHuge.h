// "Process GenBank File": what to extract from an indexed GenBank file.
// The options of feature kinds the file lacks are disabled; the side
// controls ("Complete", "Include Location ID", "Between", the number box,
// the sequence-ID options) are shown for the options they belong to.
#pragma once

#include "genbank/GBRead.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmReadGBHuge : public QDialog {
  Q_OBJECT
public:
  static constexpr int kNumOptions = 26; // extraction options, in code order

  // Shows the dialog modally; true with the choice on OK.
  static bool GetWhat2X(const GBIndexData &idx, mGB::What2XChoice &choice);

  explicit frmReadGBHuge(const GBIndexData &idx, QWidget *parent = nullptr);

  // The choice as OK reads it; false (after a message that says why) when
  // the number box holds no length in range, and the dialog stays open.
  bool ReadChoice(mGB::What2XChoice &c);

  std::array<QRadioButton *, kNumOptions> opt{};
  std::array<QRadioButton *, 7> optName{}; // /gene= ... Any of the above
  QCheckBox *chkComplete = nullptr;
  QCheckBox *chkLocationID = nullptr;
  QCheckBox *chkBetween = nullptr;
  QLineEdit *txtNumNuc = nullptr;
  QGroupBox *fraSeqID = nullptr;
  QComboBox *cboAddToSeqName = nullptr;
  QPushButton *cmdDone = nullptr;
  QPushButton *cmdCancel = nullptr;

  void reject() override; // the close box and Esc: no question

private:
  void Option_Click(int i);
  void cmdDone_Click();
  void cmdCancel_Click();

  mGB::What2XChoice choice_;
};
