#include "platform/qt/ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QObject>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace ScreenFit {

namespace {

class FitOnShow : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject *obj, QEvent *e) override {
    if (e->type() == QEvent::Show && obj->isWidgetType()) {
      auto *w = static_cast<QWidget *>(obj);
      const Qt::WindowType type = w->windowType();
      if (w->isWindow() && (type == Qt::Window || type == Qt::Dialog)) FitToScreen(w);
    }
    return false;
  }
};

} // namespace

int TitleWidth(const QWidget *w) {
  if (!w || w->windowTitle().isEmpty()) return 0;
  QFont bold = w->font();
  bold.setBold(true);
  const QFontMetrics fm(bold);
  // Icon, minimise, maximise and close buttons and the bar's margins.
  return fm.horizontalAdvance(w->windowTitle()) + 8 * fm.height();
}

void FitToScreen(QWidget *w) {
  if (!w) return;
  const QScreen *scr = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
  if (!scr) return;
  const QRect avail = scr->availableGeometry();
  // The window manager's frame (title bar, borders) comes on top of the
  // client area: leave room for it.
  const QRect frame = w->frameGeometry(), inner = w->geometry();
  int dw = frame.width() - inner.width(), dh = frame.height() - inner.height();
  if (!w->isVisible() || dw <= 0 || dh <= 0) {
    dw = std::max(dw, 8);
    dh = std::max(dh, 32);
  }
  const int maxW = std::max(100, avail.width() - dw), maxH = std::max(100, avail.height() - dh);
  // A minimum size larger than the screen would keep the window too big.
  if (w->minimumWidth() > maxW) w->setMinimumWidth(maxW);
  if (w->minimumHeight() > maxH) w->setMinimumHeight(maxH);
  int width = std::min(std::max(w->width(), TitleWidth(w)), maxW);
  const int height = std::min(w->height(), maxH);
  if (width > w->maximumWidth()) w->setMaximumWidth(width);
  if (width != w->width() || height != w->height()) w->resize(width, height);
  width = w->width();
  QPoint at = w->pos();
  at.setX(std::clamp(at.x(), avail.left(), std::max(avail.left(), avail.right() - width - dw + 1)));
  at.setY(std::clamp(at.y(), avail.top(), std::max(avail.top(), avail.bottom() - w->height() - dh + 1)));
  if (at != w->pos()) w->move(at);
}

void InstallForAllWindows() {
  if (auto *app = qApp) app->installEventFilter(new FitOnShow(app));
}

} // namespace ScreenFit
