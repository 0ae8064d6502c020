#include "shell/ui/Splitter.h"

#include "platform/qt/Twips.h"

#include <QEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWidget>

#include <cmath>

namespace {

// Edges are rounded, not sizes, so that panes meet the window's edge exactly.
QRect ToQRect(const SplitterLayout::Rect &r) {
  const int l = static_cast<int>(std::lround(r.left)), t = static_cast<int>(std::lround(r.top));
  return QRect(l, t, static_cast<int>(std::lround(r.Right())) - l, static_cast<int>(std::lround(r.Bottom())) - t);
}

SplitterLayout::Rect FromQRect(const QRect &r) { return {double(r.x()), double(r.y()), double(r.width()), double(r.height())}; }

} // namespace

// ---- TwoPaneLeftRight ------------------------------------------------------

TwoPaneLeftRight::~TwoPaneLeftRight() {
  if (form_)
    form_->removeEventFilter(this);
}

bool TwoPaneLeftRight::InitializeObj2(QWidget *objLeft, QWidget *objRight, QWidget *objForm, QWidget *StatusBar1,
                                      float PercentLeft) {
  Bind(objLeft, objRight, objForm, StatusBar1, PercentLeft);
  return true;
}

bool TwoPaneLeftRight::InitializeObj(QWidget *objLeft, QWidget *objRight, QWidget *objForm, float PercentLeft) {
  Bind(objLeft, objRight, objForm, nullptr, PercentLeft);
  return true;
}

void TwoPaneLeftRight::Bind(QWidget *objLeft, QWidget *objRight, QWidget *objForm, QWidget *StatusBar1,
                            float PercentLeft) {
  left_ = objLeft;
  right_ = objRight;
  form_ = objForm;
  status_ = StatusBar1;
  bHasStatusBar_ = StatusBar1 != nullptr;
  lay_.PercentLeft = PercentLeft;
  lay_.kGap = Twips::Px(40);
  lay_.kEdge = Twips::Px(20);
  lay_.left = FromQRect(objLeft->geometry());
  lay_.right = FromQRect(objRight->geometry());
  form_->setMouseTracking(true);
  form_->installEventFilter(this);
  FormResize();
}

void TwoPaneLeftRight::FormResize() {
  if (!form_ || !left_ || !right_)
    return;
  lay_.bMinimised = form_->window()->isMinimized();
  const double dStatus = bHasStatusBar_ && status_ ? status_->height() : 0;
  lay_.Resize(form_->width(), form_->height(), dStatus);
  Apply();
}

void TwoPaneLeftRight::Apply() {
  if (lay_.bMinimised || !left_ || !right_)
    return;
  left_->setGeometry(ToQRect(lay_.left));
  right_->setGeometry(ToQRect(lay_.right));
}

bool TwoPaneLeftRight::eventFilter(QObject *obj, QEvent *ev) {
  if (obj != form_)
    return QObject::eventFilter(obj, ev);
  switch (ev->type()) {
  case QEvent::Resize:
  case QEvent::WindowStateChange:
    FormResize();
    break;
  case QEvent::MouseButtonPress: {
    const QPointF p = static_cast<QMouseEvent *>(ev)->position();
    lay_.MouseDown(p.x(), p.y());
    break;
  }
  case QEvent::MouseMove: {
    const QPointF p = static_cast<QMouseEvent *>(ev)->position();
    if (lay_.bDragging) {
      lay_.MouseMove(p.x(), p.y());
      Apply();
    } else if (lay_.MouseMove(p.x(), p.y())) {
      form_->setCursor(Qt::SizeHorCursor);
    } else {
      form_->unsetCursor();
    }
    break;
  }
  case QEvent::MouseButtonRelease:
    lay_.MouseUp();
    break;
  default:
    break;
  }
  return QObject::eventFilter(obj, ev);
}

// ---- CSpliter --------------------------------------------------------------

void CSpliter::ReadControls() {
  if (LeftCtl)
    lay_.left = FromQRect(LeftCtl->geometry());
  if (RightCtl)
    lay_.right = FromQRect(RightCtl->geometry());
}

void CSpliter::FrmResize(QWidget *StatusBar, QScrollBar *VScrollBar, QScrollBar *HScrollBar, QWidget *InToolBar) {
  if (!Form || !LeftCtl || !RightCtl)
    return;
  ReadControls();
  SplitterLayout::Spliter::Bars bars;
  bars.dStatusHeight = StatusBar ? StatusBar->height() : 0;
  bars.bVScroll = VScrollBar != nullptr;
  bars.dVScrollWidth = VScrollBar ? VScrollBar->width() : 0;
  bars.bHScroll = HScrollBar != nullptr;
  bars.dHScrollHeight = HScrollBar ? HScrollBar->height() : 0;
  bars.dToolBarHeight = InToolBar ? InToolBar->height() : 0;
  SplitterLayout::Rect v, h;
  lay_.FrmResize(Form->width(), Form->height(), bars, v, h);
  LeftCtl->setGeometry(ToQRect(lay_.left));
  RightCtl->setGeometry(ToQRect(lay_.right));
  if (VScrollBar)
    VScrollBar->setGeometry(ToQRect(v));
  if (HScrollBar)
    HScrollBar->setGeometry(ToQRect(h));
}

void CSpliter::MouseMove(int x, int y, QScrollBar *Scroll) {
  if (!Form || !LeftCtl || !RightCtl)
    return;
  ReadControls();
  SplitterLayout::Rect bar = Scroll ? FromQRect(Scroll->geometry()) : SplitterLayout::Rect{};
  const bool bZone = lay_.MouseMove(x, y, Scroll ? &bar : nullptr);
  if (bZone) {
    Form->setCursor(Qt::SizeHorCursor);
    LeftCtl->setGeometry(ToQRect(lay_.left));
    RightCtl->setGeometry(ToQRect(lay_.right));
    if (Scroll)
      Scroll->setGeometry(ToQRect(bar));
  } else {
    Form->setCursor(Qt::ArrowCursor);
    LeftCtl->setCursor(Qt::ArrowCursor);
    RightCtl->setCursor(Qt::ArrowCursor);
  }
}
