// The splash window shown while the main window loads: program name,
// platform, version and maker, under a drawn "Welcome to ORVAK" title. It
// warns first when another copy of the program is running.
#pragma once

#include <QWidget>

class QFrame;

class frmSplash : public QWidget {
  Q_OBJECT
public:
  // bOtherCopyRunning: another copy holds the run lock; the warning comes
  // up before the splash is visible. sExeName: the executable's file name.
  frmSplash(bool bOtherCopyRunning, const QString &sExeName, QWidget *parent = nullptr);

  // Splash load: the warning, the labels, centring, show.
  void Form_Load();

protected:
  void paintEvent(QPaintEvent *e) override;

private:
  bool bOtherCopy_;
  QString sExeName_;
  QFrame *frame1_ = nullptr;
};
