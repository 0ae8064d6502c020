// The frame of an "available" and a "chosen" list with the four shift
// buttons that the composition windows share. The entries live in
// SubsetLists::List; the widgets mirror them (formats/ui/ListMirror.h).
#pragma once

#include "formats/SubsetLists.h"

#include <functional>
#include <string>

class QGridLayout;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;

struct TwoListFrame {
  QGroupBox *frame = nullptr;
  QLabel *label1 = nullptr, *label2 = nullptr;
  QListWidget *list1 = nullptr, *list2 = nullptr;
  QPushButton *shiftRight = nullptr, *shiftLeft = nullptr, *shiftRightAll = nullptr, *shiftLeftAll = nullptr;
  QGridLayout *grid = nullptr; // row 0 captions, row 1 lists and buttons
  SubsetLists::List state1, state2;

  // Makes the widgets in a frame of the given caption and hangs the shift
  // buttons (and double clicks) on the lists.
  void Build(QWidget *owner, const std::string &sCaption, const std::string &sLabel1, const std::string &sLabel2,
             int iMinWidthTwips, int iMinHeightTwips);
  // Takes the highlights, runs fn under the error trap, shows the lists.
  void Act(const std::function<void()> &fn);
  void Show();
};
