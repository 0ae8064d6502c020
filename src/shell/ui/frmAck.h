// The "Thank you!!!" window of Help | Acknowledgement: the lines of thanks
// climb through a panel like closing credits, with a speed slider and
// "Pause", "Resume", "Redisplay" and "Quit". The scroll itself is
// AboutInfo::CreditScroll.
#pragma once

#include "shell/AboutInfo.h"

#include <QDialog>
#include <QImage>

class QLabel;
class QPushButton;
class QSlider;
class QTimer;

class frmThank : public QDialog {
  Q_OBJECT
public:
  // The menu entry: shows the window modally.
  static void ShowAck(QWidget *parent = nullptr);

  explicit frmThank(QWidget *parent = nullptr);

  QWidget *picPanel = nullptr;
  QSlider *Slider1 = nullptr;
  QPushButton *cmdRedisplay = nullptr;
  QPushButton *cmdPause = nullptr;
  QPushButton *cmdResume = nullptr;
  QPushButton *cmdQuit = nullptr;
  QTimer *Timer1 = nullptr;

  const AboutInfo::CreditScroll &Scroll() const { return scroll_; }
  const QImage &Surface() const { return P1_; }
  // One timer tick (tests drive the scroll with it).
  void Timer1_Timer();

protected:
  void closeEvent(QCloseEvent *e) override;
  bool eventFilter(QObject *obj, QEvent *ev) override;

private:
  void Form_Load();
  void Redisplay();

  AboutInfo::CreditScroll scroll_;
  QImage P1_;
  int iLineHeight_ = 0;
};
