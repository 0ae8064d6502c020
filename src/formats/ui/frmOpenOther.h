// The "Open miscellaneous files" dialog of File | Open other molecular data
// file: one option per kind of file (OpenOther::Kind order) and a
// description of the kind chosen.
#pragma once

#include <QDialog>

#include <array>
#include <cstdint>

class QLabel;
class QPushButton;
class QRadioButton;

class frmOpenOther : public QDialog {
  Q_OBJECT
public:
  // Shows the dialog modally. True with the chosen kind on "OK"; false on
  // "Cancel" or the close box (byteFileInd untouched).
  static bool GetFileInd(std::uint8_t &byteFileInd);

  explicit frmOpenOther(QWidget *parent = nullptr);

  std::uint8_t Chosen() const { return chosen_; }

  std::array<QRadioButton *, 7> optMiscFile{};
  QLabel *lblDescription = nullptr;
  QPushButton *cmdCancel = nullptr;
  QPushButton *cmdOK = nullptr;

private:
  void optMiscFile_Click(int iIndex);

  std::uint8_t chosen_ = 0;
};
