// "Karlin parameters": the user types or edits a lower-triangle integer
// scoring matrix and residue frequencies as text, in nucleotide or
// amino-acid mode, and "Get L, K, H" puts lambda, K and H of that scheme
// above the text. The window reads nothing from the program and changes
// nothing but its own text.
#pragma once

#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class frmKarlinParam : public QDialog {
  Q_OBJECT
public:
  explicit frmKarlinParam(QWidget *parent = nullptr);

  // The computation (KarlinParam::Karlin).
  static void Karlin(std::int32_t low, std::int32_t High, const std::vector<double> &pr, double &Lambda, double &K,
                     double &h, std::string &sErr, std::int32_t MAXIT, double SUMLIMIT);
  // The default text of a mode (true: "Nuc").
  static std::string GetDefaultText(bool bNuc);

  // The text of the box in the program's own form (LF line ends).
  std::string Text() const;
  void SetText(const std::string &sText);

  QRadioButton *optNuc = nullptr, *optAA = nullptr;
  QPushButton *cmdCancel = nullptr, *cmdOK = nullptr;
  QPlainTextEdit *txtInfo = nullptr;

private:
  void cmdOK_Click();
};
