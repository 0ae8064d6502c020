// "Protein motif scanner": the motif and the most hits to list per
// sequence, with the help table of the wildcard language.
#pragma once

#include <QDialog>

#include <cstdint>
#include <string>

class QLineEdit;
class QPushButton;

class frmMotif : public QDialog {
  Q_OBJECT
public:
  // True on OK with a usable motif and maximum.
  static bool GetMotifParam(std::string &sMotif, std::int32_t &MaxMotif);

  explicit frmMotif(QWidget *parent = nullptr);
  void cmdOK_Click();

  QLineEdit *txtMotif = nullptr, *txtMaxMotif = nullptr;
  QPushButton *cmdOK = nullptr;
  std::string sMotif;
  std::int32_t MaxMotif = 1;
};
