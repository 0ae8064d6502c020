// The two splitter layouts bound to real widgets. TwoPaneLeftRight keeps a
// left and a right pane side by side in a window (above its status bar)
// and lets the user drag the gap between them; the sequence editor uses
// it. CSpliter is the older splitter with margins, tool bar and scroll
// bars, driven by its host window's own events; no window uses it at
// present. The geometry is shell/SplitterLayout.h.
#pragma once

#include "shell/SplitterLayout.h"

#include <QObject>
#include <QPointer>

class QScrollBar;
class QWidget;

class TwoPaneLeftRight : public QObject {
  Q_OBJECT
public:
  TwoPaneLeftRight() = default;
  ~TwoPaneLeftRight() override;

  // Binds the panes, the status bar and the window (whose mouse and resize
  // events this object then handles) and lays them out with the left pane
  // taking PercentLeft of the width. Returns true.
  bool InitializeObj2(QWidget *objLeft, QWidget *objRight, QWidget *objForm, QWidget *StatusBar1, float PercentLeft);
  // The same without a status bar: the panes take the window's whole inner
  // height.
  bool InitializeObj(QWidget *objLeft, QWidget *objRight, QWidget *objForm, float PercentLeft);

  const SplitterLayout::TwoPane &Layout() const { return lay_; }
  float PercentLeft() const { return static_cast<float>(lay_.PercentLeft); }

protected:
  bool eventFilter(QObject *obj, QEvent *ev) override;

private:
  void Bind(QWidget *objLeft, QWidget *objRight, QWidget *objForm, QWidget *StatusBar1, float PercentLeft);
  void FormResize();
  void Apply();

  QPointer<QWidget> left_, right_, form_, status_;
  bool bHasStatusBar_ = false;
  SplitterLayout::TwoPane lay_;
};

class CSpliter : public QObject {
  Q_OBJECT
public:
  CSpliter() = default;

  QWidget *Form = nullptr;
  QWidget *LeftCtl = nullptr;
  QWidget *RightCtl = nullptr;
  int SplitterWidth() const { return static_cast<int>(lay_.SplitterWidth); }
  void SetSplitterWidth(int g) { lay_.SplitterWidth = g; }
  int Margin() const { return static_cast<int>(lay_.Margin); }
  void SetMargin(int m) { lay_.Margin = m; }

  // Lays the two controls (and the scroll bars and tool bar, when given)
  // out in the window; errors are ignored.
  void FrmResize(QWidget *StatusBar, QScrollBar *VScrollBar = nullptr, QScrollBar *HScrollBar = nullptr,
                 QWidget *InToolBar = nullptr);
  void MouseDown() { lay_.MouseDown(); }
  void MouseUp() { lay_.MouseUp(); }
  // Pointer at (x, y) in the window; Scroll follows the right control.
  void MouseMove(int x, int y, QScrollBar *Scroll = nullptr);

private:
  void ReadControls();
  SplitterLayout::Spliter lay_;
};
