// "Options for the extended Steel test": data type, output blocks and,
// above 16 sequences, random quartets or every quartet
// (sitevar/mSteel93Test.h).
#pragma once

#include <QDialog>

#include <cstdint>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmSteel : public QDialog {
  Q_OBJECT
public:
  // True with the choices after OK with at least one output; false (the
  // arguments untouched) after Cancel, the close box or Yes to the
  // no-output question.
  static bool GetSteelParam(std::int32_t lNumSeq, std::uint8_t &byteDatatype, bool &bOutFreq,
                            std::int32_t &lNumResample, bool &bOutModelTest, bool &bOutQuartetTest, bool &bOutRank);

  frmSteel(std::int32_t lNumSeq, std::uint8_t byteDatatype, QWidget *parent = nullptr);

  QGroupBox *frOption = nullptr, *frmDataType = nullptr, *frmOutOption = nullptr, *frMoreThan16 = nullptr;
  QRadioButton *optDatatype[3] = {};
  QCheckBox *chkOutFreq = nullptr, *chkOutModelTest = nullptr, *chkOutQuartetTest = nullptr, *chkOutRank = nullptr;
  QRadioButton *optRandom = nullptr, *optExhaustive = nullptr;
  QLineEdit *txtNumResample = nullptr;
  QPushButton *cndDone = nullptr, *cmdCancel = nullptr;

  bool Done() const { return bDone_; }
  std::uint8_t byteDatatype = 0;
  std::int32_t lNumResample = 0;
  bool bOutFreq = false, bOutModelTest = false, bOutQuartetTest = false, bOutRank = false;

private:
  void cndDone_Click();

  std::int32_t lNumSeq_ = 0;
  bool bDone_ = false;
};
