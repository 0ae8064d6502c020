#include "platform/qt/PasteGuard.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace {

// The text box an event for obj is meant for: the box itself (keys) or
// the box whose viewport obj is (mouse clicks).
QWidget *TextBoxOf(QObject *obj) {
  for (QObject *o : {obj, obj ? obj->parent() : nullptr}) {
    if (auto *t = qobject_cast<QTextEdit *>(o))
      return o == obj || t->viewport() == obj ? t : nullptr;
    if (auto *p = qobject_cast<QPlainTextEdit *>(o))
      return o == obj || p->viewport() == obj ? p : nullptr;
  }
  return nullptr;
}

class EmptyPasteFilter : public QObject {
public:
  using QObject::QObject;
  bool eventFilter(QObject *obj, QEvent *e) override {
    switch (e->type()) {
    case QEvent::KeyPress:
      // The paste keys with nothing to paste: the key is taken, as a paste
      // of nothing does nothing.
      if (static_cast<QKeyEvent *>(e)->matches(QKeySequence::Paste) && TextBoxOf(obj) &&
          !PasteGuard::ClipboardHolds(QClipboard::Clipboard))
        return true;
      break;
    case QEvent::MouseButtonRelease:
      // The middle click pastes the selection (on desktops that have one).
      if (static_cast<QMouseEvent *>(e)->button() == Qt::MiddleButton && TextBoxOf(obj) &&
          QGuiApplication::clipboard()->supportsSelection() && !PasteGuard::ClipboardHolds(QClipboard::Selection))
        return true;
      break;
    default:
      break;
    }
    return false;
  }
};

} // namespace

namespace PasteGuard {

bool Holds(const QMimeData *source) { return source && !source->formats().isEmpty(); }

bool ClipboardHolds(QClipboard::Mode mode) {
  const QClipboard *cb = QGuiApplication::clipboard();
  if (!cb || (mode == QClipboard::Selection && !cb->supportsSelection()) ||
      (mode == QClipboard::FindBuffer && !cb->supportsFindBuffer()))
    return false;
  return Holds(cb->mimeData(mode));
}

void InstallForAllTextBoxes() {
  static QPointer<EmptyPasteFilter> installed;
  if (installed || !qApp)
    return;
  installed = new EmptyPasteFilter(qApp);
  qApp->installEventFilter(installed);
}

} // namespace PasteGuard
