// The "About ORVAK" window of Help | About: title line, version, about
// text, the logo (a click opens the home page) and "OK".
#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

class frmAbout : public QDialog {
  Q_OBJECT
public:
  // The menu entry: shows the window modally.
  static void ShowAbout(QWidget *parent = nullptr);

  explicit frmAbout(QWidget *parent = nullptr);

  QLabel *lblTitle = nullptr;
  QLabel *lblVersion = nullptr;
  QLabel *picIcon = nullptr;
  QLabel *lblAbout = nullptr;
  QLabel *Label1 = nullptr;
  QPushButton *cmdOK = nullptr;

  // The logo's click (tests call it); opens the page through these two,
  // which default to the system's network test and browser.
  void picIcon_Click();
  std::function<bool()> networkPresent;
  std::function<void(const std::string &)> openLink;

protected:
  bool eventFilter(QObject *obj, QEvent *ev) override;
};
