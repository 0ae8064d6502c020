// Every long step cancelled in its middle: each command of a sweep is
// started from its menu on a modest buffer, its dialog is set up and run,
// and Cancel is pressed at the first move of the dialog's progress bar past
// half way. The run must stop before its end, close the dialog as cancelled
// (or keep it open for other choices, where the dialog is made so) and
// leave the buffer, the report and the graphs as they were, with no message
// at all: no error box, no result. Sweeps of several menus share this.
#pragma once

#include "AlignedBuffer.h"
#include "QtTestSupport.h"
#include "TestSupport.h"
#include "platform/GraphPort.h"
#include "platform/ScriptedUi.h"
#include "platform/TaskPool.h"
#include "platform/qt/CommandProgress.h"
#include "seqdata/SeqData.h"
#include "shell/ui/frmStart.h"
#include "trees/TreePlotPort.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <QtTest>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace CancelSweep {

// n aligned nucleotide sequences of L sites: a common ancestor with about
// one site in six changed in each, from a fixed generator.
inline std::vector<std::string> Related(int n, int L, std::uint32_t seed) {
  std::uint32_t x = seed;
  const auto next = [&x] {
    x = x * 1664525u + 1013904223u;
    return x >> 8;
  };
  const char *kBases = "ACGU"; // the buffer holds T as U
  std::string root(static_cast<std::size_t>(L), 'A');
  for (char &c : root) c = kBases[next() % 4];
  std::vector<std::string> out;
  // Mostly transitions, as in real sequences.
  const auto transition = [](char c) { return c == 'A' ? 'G' : c == 'G' ? 'A' : c == 'C' ? 'U' : 'C'; };
  for (int i = 0; i < n; ++i) {
    std::string s = root;
    for (char &c : s)
      if (next() % 6 == 0) c = next() % 4 == 0 ? kBases[next() % 4] : transition(c);
    out.push_back(s);
  }
  return out;
}

// What happened to one dialog of the sweep.
struct Watch {
  bool bCancelAsked = false; // Cancel was pressed past half way
  int iAtCancel = 0;         // the bar's value then
  int iEnd = 0;              // the bar's last value
  int iFurthest = 0;         // the furthest the bar went after it
  bool bStayedOpen = false;  // the dialog was still shown after the run
  std::size_t nSaidBefore = 0; // messages said before the run was started
  std::string sTitle;
};

// Sets up the dialog that comes to the top, presses its run button and
// presses Cancel from inside the run, at the first value of any of its
// progress bars past the middle of the bar's range.
class CancelAtHalf : public QObject {
public:
  CancelAtHalf(Ui::ScriptedUi &ui, std::function<void(QDialog &)> setUp, std::string sRun)
      : ui_(ui), setUp_(std::move(setUp)), sRun_(std::move(sRun)) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
    timer_.start();
    qApp->installEventFilter(this);
  }
  Watch w;

private:
  static QAbstractButton *Button(QDialog &d, const std::string &sText) {
    for (QAbstractButton *b : d.findChildren<QAbstractButton *>())
      if (b->text().remove('&').toStdString() == sText && b->isVisible() && b->isEnabled()) return b;
    return nullptr;
  }

  // Cancel is pressed in the dialog that holds the bar.
  void WatchBars(QDialog *d) {
    QPointer<QDialog> owner(d);
    for (QProgressBar *bar : d->findChildren<QProgressBar *>()) {
      QObject::connect(bar, &QProgressBar::valueChanged, this, [this, bar, owner](int v) {
        const int lo = bar->minimum(), hi = bar->maximum();
        if (w.bCancelAsked) {
          w.iFurthest = std::max(w.iFurthest, v);
          return;
        }
        if (hi - lo < 4 || 2 * (v - lo) < hi - lo || !owner) return;
        w.bCancelAsked = true;
        w.iAtCancel = w.iFurthest = v;
        w.iEnd = hi;
        if (QAbstractButton *c = Button(*owner, "Cancel")) c->click();
        else owner->close();
      });
    }
  }

  // The main window's progress window of a command that runs without a
  // dialog of its own, or after its dialog has closed. It is taken when it
  // shows, so that a quick run is watched from its first value.
  static bool IsCommandProgress(QDialog *d) { return d->objectName() == QLatin1String("frmCommandProgress"); }
  bool Adopt(QDialog *d) {
    if (progress_ == d) return true;
    if (progress_ || !(sRun_.empty() || bClicked_)) return false;
    progress_ = d;
    if (sRun_.empty()) {
      dlg_ = d;
      w.sTitle = d->windowTitle().toStdString();
      w.nSaidBefore = ui_.messages.size();
    }
    WatchBars(d);
    return true;
  }
  bool eventFilter(QObject *o, QEvent *e) override {
    if (e->type() == QEvent::Show)
      if (auto *d = qobject_cast<QDialog *>(o); d && IsCommandProgress(d)) Adopt(d);
    return false;
  }

  void Poll() {
    auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    if (!d || d == dlg_ || d == progress_) return;
    if (IsCommandProgress(d) && Adopt(d)) return;
    if (dlg_) { // a second dialog: not part of the sweep
      d->close();
      return;
    }
    dlg_ = d;
    w.sTitle = d->windowTitle().toStdString();
    if (setUp_) setUp_(*d);
    WatchBars(d);
    QAbstractButton *run = Button(*d, sRun_);
    if (!run) {
      d->close();
      return;
    }
    QPointer<QDialog> guard(d);
    QTimer::singleShot(0, run, [this, run, guard] {
      w.nSaidBefore = ui_.messages.size();
      bClicked_ = true;
      run->click(); // returns when the run has ended
      if (guard && guard->isVisible()) {
        w.bStayedOpen = true;
        guard->close();
      }
    });
  }

  QTimer timer_;
  Ui::ScriptedUi &ui_;
  std::function<void(QDialog &)> setUp_;
  std::string sRun_;
  QPointer<QDialog> dlg_;
  QPointer<QDialog> progress_;
  bool bClicked_ = false;
};

inline void Click(QDialog &d, const char *sText) {
  for (QAbstractButton *b : d.findChildren<QAbstractButton *>())
    if (b->text().remove('&') == QString::fromLatin1(sText)) b->click();
}

template <class W> W *Child(QDialog &d, const char *sName = nullptr) {
  for (W *c : d.findChildren<W *>())
    if (!sName || c->objectName() == sName) return c;
  return nullptr;
}


// The scripted answers of the case being run (file choices queued from a
// dialog's set-up).
inline Ui::ScriptedUi *pUi = nullptr;

struct Case {
  const char *sWhat;
  const char *sMenu; // the main window's action; null: start() instead
  std::function<void()> load;
  std::function<void(QDialog &)> setUp;
  // The dialog's run button; null: the command has no dialog of its own
  // and Cancel is pressed in the main window's progress window.
  const char *sRun;
  bool bStays = false;              // the dialog stays open for other choices
  std::function<void()> start = {}; // in place of a menu command
  std::string sSays = {};           // the one message a cancel gives
};

// Runs every case and returns its faults, one line each ("" when none).
// bProgressWindowAtOnce: the main window's progress window shows from a
// command's first step (commands whose work shows on the main window's bar).
inline std::string Run(const std::vector<Case> &cases, bool bProgressWindowAtOnce = false) {
  TestSupport::ScopedSettings settings;
  struct Delay {
    int old = CommandProgress::WindowDelay();
    ~Delay() { CommandProgress::SetWindowDelay(old); }
  } delayBack;
  if (bProgressWindowAtOnce) CommandProgress::SetWindowDelay(0);
  // Two workers, as on a small machine: replicates then come in several
  // batches on any machine, so the bar has a middle to cancel in.
  TaskPool::SetNumThreads(2);
  struct Threads {
    ~Threads() { TaskPool::SetNumThreads(0); }
  } threadsBack;
  TreePlotPort::ScopedRecordingPort plot;
  GraphPort::ScopedRecordingPort graph;
  frmStart w("");
  std::string sFaults; // every case is tried; all its faults are listed
  for (const Case &c : cases) {
    const std::string where = c.sWhat;
    Ui::ScopedScriptedUi ui;
    pUi = &*ui;
    c.load();
    const SeqData before = tSeq;
    w.EnableDataMenus();
    auto *act = c.sMenu ? w.findChild<QAction *>(c.sMenu) : nullptr;
    if (c.sMenu && !(act && act->isEnabled())) {
      sFaults += "\n  " + where + ": the menu command " + c.sMenu + " is missing or greyed";
      continue;
    }
    w.SetDisplayText("KEEP");
    const std::size_t nGraphs = graph->graphCalls.size();
    const std::size_t nTrees = plot->trees.size() + plot->trees2.size();
    CancelAtHalf sweep(*ui, c.setUp, c.sRun ? c.sRun : "");
    if (act)
      act->trigger();
    else
      c.start();
    const Watch &r = sweep.w;
    std::string sSaid;
    for (const auto &m : ui->messages) sSaid += "\n    " + m.sTitle + ": " + m.sPrompt.substr(0, 120);
    const auto fault = [&](bool bBad, const std::string &sWhy) {
      if (bBad) sFaults += "\n  " + where + ": " + sWhy;
    };
    fault(!r.bCancelAsked, "the bar never passed half way in " + r.sTitle + sSaid);
    // Heard: the run stops before its last step (steps already running
    // on other cores may still end and move the bar).
    fault(r.iFurthest >= r.iEnd - 1, "the run went on from " + std::to_string(r.iAtCancel) + " to its end, " +
                                         std::to_string(r.iFurthest) + " of " + std::to_string(r.iEnd));
    fault(r.bStayedOpen != c.bStays, c.bStays ? "the dialog closed" : "the dialog stayed open");
    const std::size_t nSays = c.sSays.empty() ? 0 : 1;
    fault(ui->messages.size() != r.nSaidBefore + nSays ||
              (nSays && ui->messages.back().sPrompt != c.sSays),
          "it said:" + sSaid);
    fault(w.DisplayText() != "KEEP", "the report changed: " + w.DisplayText().substr(0, 100));
    fault(graph->graphCalls.size() != nGraphs, "a graph was drawn");
    fault(plot->trees.size() + plot->trees2.size() != nTrees, "a tree was drawn");
    fault(tSeq.sSeq != before.sSeq || tSeq.sSeqName != before.sSeqName || tSeq.bAligned != before.bAligned ||
              tSeq.sSeqType != before.sSeqType,
          "the buffer changed");
  }
  tSeq = SeqData{};
  pUi = nullptr;
  return sFaults;
}

} // namespace CancelSweep
