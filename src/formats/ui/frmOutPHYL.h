// "Output in Jorvath's PHYLTEST format": the user sorts the buffer's
// sequences into groups, one Go! per group, until none is left.
#pragma once

#include "formats/Phyltest.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <string>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmOutPHYL : public QDialog {
  Q_OBJECT
public:
  // Asks for a description, shows the dialog modally and returns the text
  // of the groups written, or nothing when the user closed it before the
  // first Go!. Registered as SaveSeq's PHYLTEST provider.
  static std::optional<std::string> OutPHYL(const SeqData &buf);

  frmOutPHYL(const SeqData &buf, const std::string &sDesc, QWidget *parent = nullptr);
  std::optional<std::string> Result() const { return session_.Result(); }

  QGroupBox *Frame1 = nullptr;
  QLabel *Label1 = nullptr, *Label3 = nullptr, *Label4 = nullptr;
  QListWidget *List1 = nullptr, *List2 = nullptr;
  QPushButton *cmdToRight = nullptr, *cmdToLeft = nullptr, *cmdAddAll = nullptr, *cmdRemoveAll = nullptr,
              *cmdGo = nullptr;
  QLineEdit *Text1 = nullptr;

private:
  void Act(const std::function<void()> &fn);
  void Go();

  const SeqData &buf_;
  Phyltest::Session session_;
};
