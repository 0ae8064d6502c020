// The window of one program of the KPZ family, laid out from its table
// (KPZProgParam::Def): its boxes, the choice between a mismatch score and a
// substitution matrix, the stop-codon box, Go and Cancel. Go runs the
// window's checks on the boxes; the named windows (frmKPZProg.h) show it.
#pragma once

#include "alignment/KPZProgParam.h"

#include <QDialog>

#include <functional>
#include <map>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class KPZProgDialog : public QDialog, public KPZProgParam::Form {
  Q_OBJECT
public:
  // bIsDNA chooses the nucleotide list where the window has a choice. go
  // runs the window's checks; true closes the window as confirmed.
  KPZProgDialog(KPZProgParam::Window w, bool bIsDNA, std::function<bool(KPZProgParam::Form &)> go,
                QWidget *parent = nullptr);

  // Form.
  std::string Text(const std::string &sBox) override;
  void SetText(const std::string &sBox, const std::string &sText) override;
  void Focus(const std::string &sBox) override;
  bool MatrixChosen() override;
  std::int32_t ListIndex() override;
  bool HasStop() override;

  QLineEdit *Box(const std::string &sName) const;
  QRadioButton *optMismatch = nullptr, *optSubMat = nullptr;
  QComboBox *cboSubMat = nullptr;
  QCheckBox *chkHasStop = nullptr;
  QLabel *lblHint = nullptr;
  QPushButton *cmdDone = nullptr, *cmdCancel = nullptr;

private:
  std::map<std::string, QLineEdit *> boxes_;
};
