// A modal box that shows a text in a fixed-pitch font, as wide as its
// longest line, so that columns and drawn examples line up.
#pragma once

#include <QDialog>

#include <cstdint>
#include <string>

class QLabel;
class QPushButton;

class frmMyMsgBox : public QDialog {
  Q_OBJECT
public:
  // sMsg: lines separated by CR LF; lMaxLineLen: the longest line in
  // characters. Shows the box modally and returns when it is closed (OK or
  // the close box).
  static void MyMsgBox(const std::string &sTitle, const std::string &sMsg, std::int32_t lMaxLineLen);

  frmMyMsgBox(const std::string &sTitle, const std::string &sMsg, std::int32_t lMaxLineLen,
              QWidget *parent = nullptr);

  QLabel *lblInfo() const { return lblInfo_; }
  QPushButton *cmdOK() const { return cmdOK_; }
  // The width of lMaxLineLen dashes in the label's font, in pixels.
  int LineWidth() const { return iLineWidth_; }

private:
  QLabel *lblInfo_;
  QPushButton *cmdOK_;
  int iLineWidth_ = 0;
};
