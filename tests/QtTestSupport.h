// Helpers shared by the window tests.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace QtTestSupport {

// Acts on a dialog of type Dlg as soon as it is shown modally (the code
// under test blocks in its exec()). A dialog still open afterwards (a failed
// check returns early) is rejected, so a test never hangs on it.
template <class Dlg> void WhenShown(std::function<void(Dlg &)> fn) {
  auto *t = new QTimer;
  t->setInterval(5);
  QObject::connect(t, &QTimer::timeout, [t, fn] {
    if (auto *dlg = qobject_cast<Dlg *>(QApplication::activeModalWidget())) {
      t->stop();
      t->deleteLater();
      fn(*dlg);
      if (dlg->isVisible()) dlg->reject();
    }
  });
  t->start();
}

} // namespace QtTestSupport
