// "Get Complementary Sequence": the buffer's sequences in two lists
// (available and chosen, both in buffer order); "Go!" hands back the chosen
// ones.
#pragma once

#include <QDialog>

#include <cstdint>
#include <vector>

class QListWidget;
class QPushButton;

class frmGetComp : public QDialog {
  Q_OBJECT
public:
  // Shows the dialog over the buffer; true with the 0-based indices of the
  // chosen sequences after "Go!", false when it was closed.
  static bool ChooseSequences(std::vector<std::int32_t> &idx, QWidget *parent = nullptr);

  explicit frmGetComp(QWidget *parent = nullptr);
  void cmdDone_Click();

  QListWidget *List1 = nullptr, *List2 = nullptr;
  QPushButton *cmdShiftRight = nullptr, *cmdShiftLeft = nullptr, *cmdShiftRightAll = nullptr,
              *cmdShiftLeftAll = nullptr, *cmdDone = nullptr;
  std::vector<std::int32_t> chosen;
};
