// Every number box of every dialog and window that a command of the main
// window's menus opens, answered with what a user may type: nothing, "abc",
// "-1", "0", "3.5", "1e9", "32768", "99999999999", "1e308" and a number of
// 10,000 digits. A number box is a line to type, visible and enabled, that
// holds a number when its dialog comes up. Each command runs on a small
// buffer of a kind it takes; the dialogs before the one swept are accepted
// as they open; in the dialog swept one box gets the value (the others keep
// what they hold) and its run button is pressed; whatever is asked after
// that is cancelled and every further dialog closed.
//
// No value ends in the error box (Abort, Retry, Ignore), in a box that asks
// the user to report a fault, in a message naming a routine of the program,
// or in a crash. Nothing and "abc" are no numbers: they are refused in words
// and the buffer, its saved copies and the report stay as they were.
//
// ORVAK_SWEEP_LIST=1 in the environment lists every run; ORVAK_SWEEP_ONLY=NAME
// runs the command of that object name only; ORVAK_SWEEP_ALL=1 sweeps the
// boxes listed as known too (to see which of them are mended).
#include "MenuSweep.h"
#include "QtTestSupport.h"
#include "TestSupport.h"
#include "platform/GraphPort.h"
#include "platform/Random.h"
#include "seqdata/PostRead.h"
#include "shell/ui/frmStart.h"
#include "trees/TreePlotPort.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace ShellTest;

// What is typed into each box. The first ones are no numbers, or numbers
// that no box of a dialog takes; the rest are numbers that some boxes take
// and others refuse.
std::vector<std::string> Values() {
  return {"", "abc", "3.5", "99999999999", "1e308", std::string(10000, '7'), "-1", "0", "1e9", "32768"};
}

// Values that are no number at all: refused in words, everything kept.
bool IsNoNumber(const std::string &s) { return s.empty() || s == "abc"; }

std::string Shown(const std::string &s) {
  return s.size() > 20 ? "a " + std::to_string(s.size()) + "-digit number" : "\"" + s + "\"";
}

// Boxes whose fault is known and listed for mending elsewhere: the sweep
// passes them over until they are mended (command, dialog class, box).
struct Known {
  const char *sCmd;
  const char *sClass;
  const char *sBox;
};
// clang-format off
// Boxes listed for mending; each comes off the list once its box is
// mended (none is left).
const std::vector<Known> kKnown = {
};
// clang-format on

bool IsKnown(const std::string &sCmd, const std::string &sClass, const std::string &sBox) {
  if (std::getenv("ORVAK_SWEEP_ALL")) return false;
  for (const Known &k : kKnown)
    if (*k.sCmd && sCmd == k.sCmd && sClass == k.sClass && sBox == k.sBox) return true;
  return false;
}

// The run in progress, written out when the program dies (a crash names
// the command, the box and the value that led to it).
char gRunning[512] = "";
void SayRunningAtDeath() {
  const char head[] = "\nFieldSweep: died in ";
  (void)!::write(2, head, sizeof head - 1);
  (void)!::write(2, gRunning, std::strlen(gRunning));
  (void)!::write(2, "\n", 1);
}
void SayRunning(int sig) {
  SayRunningAtDeath();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}
extern "C" __attribute__((weak)) void __sanitizer_set_death_callback(void (*)(void));

bool IsNumber(const QString &s) {
  const std::string t = s.trimmed().toStdString();
  if (t.empty()) return false;
  char *end = nullptr;
  std::strtod(t.c_str(), &end);
  return end && *end == '\0';
}

// The number boxes of a dialog or window, in the order Qt lists them. The
// line of a spin box is left out: the spin box takes no text but a number
// within its range, whatever is typed.
std::vector<QLineEdit *> NumberBoxes(QWidget *w) {
  std::vector<QLineEdit *> v;
  for (QLineEdit *e : w->findChildren<QLineEdit *>())
    if (e->isVisible() && e->isEnabled() && !e->isReadOnly() && IsNumber(e->text()) &&
        !qobject_cast<QAbstractSpinBox *>(e->parentWidget()))
      v.push_back(e);
  return v;
}

// The button that runs what the dialog or window is for, by its caption in
// this order (a window that folds and draws refolds with what is typed).
QPushButton *RunButton(QWidget *w) {
  static const char *const kRun[] = {"OK",        "Run",    "Go!",    "Go",     "Done",   "Compute", "Start",
                                     "Analyze",   "Calculate", "Refold", "RePlot", "ReDraw", "Generate"};
  const QList<QPushButton *> buttons = w->findChildren<QPushButton *>();
  for (const char *sRun : kRun)
    for (QPushButton *b : buttons)
      if (b->isEnabled() && b->isVisible() && b->text().remove('&') == sRun) return b;
  for (QPushButton *b : buttons)
    if (b->isEnabled() && b->isVisible() && b->isDefault()) return b;
  return nullptr;
}

std::string NameOfBox(QWidget *w, QLineEdit *e, std::size_t i) {
  const std::string s = e->objectName().toStdString();
  (void)w;
  return s.empty() ? "box " + std::to_string(i + 1) : s;
}

// One box to sweep: the dialog it is in (the n-th dialog the command opens
// modally, or with iDialog -1 a window it leaves open), its class and its
// place among the number boxes.
struct Box {
  int iDialog;
  std::string sClass, sTitle;
  std::size_t iBox;
  std::string sName, sDefault;
};

// Answers as offered until the value is typed (a line with its proposal or
// "1", a file to open with the buffer as FASTA or the tree, a file to save
// with a new file, a folder with an empty one); after that every question
// is cancelled.
class FieldUi : public LoggingUi {
public:
  FieldUi(std::vector<Event> &log, std::string sDir) : LoggingUi(log), sDir_(std::move(sDir)) {}
  bool bCancel = false;

protected:
  int AnswerMsgBox(const std::string &, int iFlags, const std::string &) override {
    const int set = Ui::ButtonSet(iFlags);
    if (!bCancel || set == Ui::vbOKOnly || set == Ui::vbAbortRetryIgnore) return Ui::DefaultAnswer(iFlags);
    return set == Ui::vbYesNo ? Ui::vbNo : Ui::vbCancel;
  }
  int AnswerChoose(const std::string &, const std::string &, const std::vector<std::string> &, int iDefault,
                   int iCancel, int) override {
    return bCancel ? iCancel : iDefault;
  }
  std::optional<std::string> AnswerInput(const std::string &, const std::string &,
                                         const std::string &sDefault) override {
    if (bCancel) return std::nullopt;
    return sDefault.empty() ? std::string("1") : sDefault;
  }
  Ui::FileDialogResult AnswerFile(const Ui::FileDialogRequest &req) override {
    Ui::FileDialogResult r;
    if (bCancel) return r;
    r.bCancelled = false;
    std::string sWhat = req.sTitle + " " + req.sFilter;
    for (char &c : sWhat) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool bTree = sWhat.find("tree") != std::string::npos || sWhat.find("dnd") != std::string::npos;
    r.sFileName = !req.bOpen ? sDir_ + "/saved" + std::to_string(++nSaved_)
                  : bTree    ? sDir_ + "/tree.nwk"
                             : sDir_ + "/buffer.fas";
    return r;
  }
  std::string AnswerFolder(const std::string &, const std::string &) override {
    return bCancel ? std::string() : sDir_ + "/folder";
  }

private:
  std::string sDir_;
  int nSaved_ = 0;
};

struct State {
  SeqData seq, saved1, saved2, saved3;
  int nSaved = 0;
  std::string report;
};

bool Same(const SeqData &a, const SeqData &b) {
  return a.sSeq == b.sSeq && a.sSeqName == b.sSeqName && a.lNumSeq == b.lNumSeq && a.lSeqLen == b.lSeqLen &&
         a.bAligned == b.bAligned && a.bIsDNA == b.bIsDNA && a.sSeqType == b.sSeqType &&
         a.iReadingFrame == b.iReadingFrame && a.bRNA == b.bRNA && a.bTAndU == b.bTAndU;
}

std::string Differences(const State &a, const State &b) {
  std::string s;
  if (!Same(a.seq, b.seq)) s += " the buffer;";
  if (!Same(a.saved1, b.saved1) || !Same(a.saved2, b.saved2) || !Same(a.saved3, b.saved3) || a.nSaved != b.nSaved)
    s += " the saved copies;";
  if (a.report != b.report) s += " the report (now: \"" + b.report.substr(0, 60) + "\");";
  return s;
}

std::string TreeOfBuffer() {
  std::string s = tSeq.sSeqName.at(0) + ":0.1";
  for (std::size_t i = 1; i < tSeq.sSeqName.size(); ++i)
    s = "(" + s + "," + tSeq.sSeqName[i] + ":" + std::to_string(0.1 * static_cast<double>(i + 1)).substr(0, 3) +
        "):0.05";
  return s.substr(0, s.size() - 5) + ";\n";
}

SeqData SavedCopy() {
  SeqData s;
  s.sSeq = {"ACGTACGTAC", "ACGTTCGTAC"};
  s.sSeqName = {"old1", "old2"};
  s.lNumSeq = 2;
  s.lSeqLen = 10;
  s.bAligned = true;
  s.bIsDNA = true;
  s.sSeqType = "NonProtein";
  return s;
}

class Sweeper {
public:
  Sweeper() {
    sOldHome_ = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("HOME", home_.str().c_str(), 1);
    std::filesystem::current_path(home_.str());
    auto ui = std::make_unique<FieldUi>(events_, home_.str());
    ui_ = ui.get();
    prev_ = Ui::Install(std::move(ui));
    w_ = std::make_unique<frmStart>("");
    bList_ = std::getenv("ORVAK_SWEEP_LIST") != nullptr;
    if (const char *only = std::getenv("ORVAK_SWEEP_ONLY")) sOnly_ = only;
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) std::signal(sig, SayRunning);
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(SayRunningAtDeath);
  }
  ~Sweeper() {
    Ui::Install(std::move(prev_));
    ::setenv("HOME", sOldHome_.c_str(), 1);
    tSeq = tSeqSaved1 = tSeqSaved2 = tSeqSaved3 = SeqData{};
    iNumSaved = 0;
    gRunning[0] = '\0';
  }
  Sweeper(const Sweeper &) = delete;
  Sweeper &operator=(const Sweeper &) = delete;

  void SweepMenu(const char *sMenu, std::size_t nMinBoxes) {
    QMenu *menu = nullptr;
    for (QAction *a : w_->findChildren<QAction *>())
      if (a->objectName() == sMenu) menu = a->menu();
    QVERIFY(menu);
    faults_.clear();
    std::size_t nBoxes = 0;
    for (QAction *act : MenuItems(menu)) {
      const std::string name = act->objectName().toStdString();
      if (!sOnly_.empty() && name != sOnly_) continue;
      const Need *need = FindNeed(name);
      if (!need || (need->sKinds && (std::strcmp(need->sKinds, "-") == 0 || !*need->sKinds))) continue;
      std::string kinds = "NCAB";
      if (need->sKinds) kinds = std::strcmp(need->sKinds, "*") == 0 ? "NCA" : need->sKinds;
      const Buffer buf{kinds[0], std::max(need->nMin, 3), false};
      if (!Prepare(act, buf)) continue;
      QElapsedTimer clock;
      clock.start();
      const std::vector<Box> boxes = Discover(act, name, buf);
      for (const Box &box : boxes) {
        if (IsKnown(name, box.sClass, box.sName)) continue;
        ++nBoxes;
        for (const std::string &v : Values()) SweepValue(act, name, buf, box, v);
      }
      if (bList_)
        qInfo("%s: %zu number boxes, %lld ms", name.c_str(), boxes.size(), static_cast<long long>(clock.elapsed()));
    }
    for (const std::string &f : faults_) qWarning("%s", f.c_str());
    QVERIFY2(faults_.empty(), (std::to_string(faults_.size()) + " values went wrong (listed above)").c_str());
    if (sOnly_.empty()) QVERIFY2(nBoxes >= nMinBoxes, std::to_string(nBoxes).c_str());
  }

private:
  static std::vector<QAction *> MenuItems(QMenu *menu) {
    std::vector<QAction *> acts;
    std::function<void(QMenu *)> walk = [&](QMenu *m) {
      for (QAction *a : m->actions()) {
        if (a->menu()) walk(a->menu());
        else if (!a->isSeparator() && a->isVisible() && !a->objectName().isEmpty()) acts.push_back(a);
      }
    };
    walk(menu);
    return acts;
  }

  bool Prepare(QAction *act, const Buffer &buf) {
    std::error_code ec;
    for (const auto &e : std::filesystem::directory_iterator(home_.str())) std::filesystem::remove_all(e.path(), ec);
    std::filesystem::create_directory(home_ / "folder");
    Load(buf);
    {
      std::ofstream f(home_ / "buffer.fas");
      for (int i = 0; i < tSeq.lNumSeq; ++i) f << ">" << tSeq.sSeqName[i] << "\n" << tSeq.sSeq[i] << "\n";
    }
    std::ofstream(home_ / "tree.nwk") << TreeOfBuffer();
    tSeqSaved1 = SavedCopy();
    tSeqSaved2 = tSeqSaved3 = SeqData{};
    iNumSaved = 1;
    Random::Seed(20261217);
    PostRead::ShowMenusOfData(tSeq);
    w_->SetDisplayText("KEEP");
    ui_->bCancel = false;
    return act->isEnabled();
  }

  State Snapshot() { return {tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3, iNumSaved, w_->DisplayText()}; }

  void CloseWindows() {
    std::vector<QPointer<QWidget>> tops;
    for (QWidget *top : QApplication::topLevelWidgets()) tops.emplace_back(top);
    for (const QPointer<QWidget> &top : tops)
      if (top && top != w_.get() && top->isVisible()) top->close();
  }

  std::vector<QWidget *> OpenWindows() {
    std::vector<QWidget *> v;
    for (QWidget *top : QApplication::topLevelWidgets())
      if (top != w_.get() && top->isVisible() && !top->inherits("QMenu")) v.push_back(top);
    return v;
  }

  // The number boxes of the dialogs the command opens with every dialog
  // accepted, and of the windows it leaves open.
  std::vector<Box> Discover(QAction *act, const std::string &name, const Buffer &buf) {
    std::vector<Box> boxes;
    int iDialog = 0;
    events_.clear();
    {
      Acceptor acc(events_, Fills(name, TypeOf(buf.kind), buf.n, home_ / "buffer.fas", home_.str()));
      acc.onNew = [&](QDialog *d) {
        const std::vector<QLineEdit *> v = NumberBoxes(d);
        // Qt's own choosers (fonts, colours) keep their boxes in range by
        // themselves and read nothing of this program.
        if (RunButton(d) && !d->inherits("QFontDialog") && !d->inherits("QColorDialog"))
          for (std::size_t i = 0; i < v.size(); ++i)
            boxes.push_back({iDialog, d->metaObject()->className(), d->windowTitle().toStdString(), i,
                             NameOfBox(d, v[i], i), v[i]->text().toStdString()});
        ++iDialog;
        return false;
      };
      std::snprintf(gRunning, sizeof gRunning, "%s, its dialogs accepted", name.c_str());
      act->trigger();
      QCoreApplication::processEvents();
      for (QWidget *win : OpenWindows()) {
        const std::vector<QLineEdit *> v = NumberBoxes(win);
        if (RunButton(win))
          for (std::size_t i = 0; i < v.size(); ++i)
            boxes.push_back({-1, win->metaObject()->className(), win->windowTitle().toStdString(), i,
                             NameOfBox(win, v[i], i), v[i]->text().toStdString()});
      }
      CloseWindows();
    }
    return boxes;
  }

  // Types v into the box and presses the run button; from then on every
  // question is cancelled and every dialog closed. The index in the log
  // where the press began, or npos when the box was not met.
  std::size_t TypeAndRun(QWidget *d, const Box &box, const std::string &v, Acceptor &acc) {
    const std::vector<QLineEdit *> v2 = NumberBoxes(d);
    QPushButton *b = RunButton(d);
    if (box.iBox >= v2.size() || !b) return std::string::npos;
    v2[box.iBox]->setText(QString::fromStdString(v));
    const std::size_t at = events_.size();
    ui_->bCancel = true;
    acc.bClose = true;
    QPointer<QWidget> pd(d);
    b->click();
    // A refusal leaves the dialog open: it is closed as the user would.
    if (pd && pd->isVisible()) pd->close();
    return at;
  }

  void SweepValue(QAction *act, const std::string &name, const Buffer &buf, const Box &box, const std::string &v) {
    if (!Prepare(act, buf)) return;
    const State before = Snapshot();
    const std::string where = name + ", " + box.sClass + " \"" + box.sTitle + "\", " + box.sName + " (holding \"" +
                              box.sDefault + "\") given " + Shown(v);
    std::snprintf(gRunning, sizeof gRunning, "%s", where.c_str());
    std::size_t at = std::string::npos;
    events_.clear();
    {
      Acceptor acc(events_, Fills(name, TypeOf(buf.kind), buf.n, home_ / "buffer.fas", home_.str()));
      int iDialog = 0;
      acc.onNew = [&](QDialog *d) {
        if (at != std::string::npos || iDialog++ != box.iDialog || box.sClass != d->metaObject()->className())
          return false;
        // Typed and pressed from the event loop, as the user would.
        QTimer::singleShot(0, d, [&, pd = QPointer<QDialog>(d)] {
          if (pd) at = TypeAndRun(pd, box, v, acc);
          if (at == std::string::npos && pd) pd->close();
        });
        return true;
      };
      act->trigger();
      QCoreApplication::processEvents();
      if (box.iDialog < 0)
        for (QWidget *win : OpenWindows())
          if (box.sClass == win->metaObject()->className() && at == std::string::npos)
            at = TypeAndRun(win, box, v, acc);
      CloseWindows();
    }
    const State after = Snapshot();
    if (bList_) qInfo("%s:%s", where.c_str(), Describe(events_, 100).c_str());
    for (const Event &e : events_) {
      if (e.kind == 'e') faults_.push_back(where + ": ends in the error box: " + e.sText);
      if (e.kind != 's' && e.kind != 'q' && e.kind != 'e') continue;
      std::string low = e.sText;
      for (char &c : low) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (low.find("unexpected error") != std::string::npos || low.find("error number") != std::string::npos)
        faults_.push_back(where + ": " + e.sText.substr(0, 200));
      const Wording &words = WordingOf(e.sText);
      if (words.bRoutine) faults_.push_back(where + ": names a routine: " + e.sText.substr(0, 200));
      if (words.bWriteIn) faults_.push_back(where + ": asks the user to write in: " + e.sText.substr(0, 200));
    }
    if (at == std::string::npos) {
      if (bList_) qInfo("%s: the box was not met this time", where.c_str());
      return;
    }
    if (!IsNoNumber(v)) return;
    // Said in words: a message, or a question about the value right after
    // the press (Retry or Cancel); a question later on belongs to a run.
    bool bSaid = at < events_.size() && events_[at].kind == 'q';
    for (std::size_t i = at; i < events_.size(); ++i) bSaid = bSaid || events_[i].kind == 's';
    const std::string diff = Differences(before, after);
    if (!bSaid)
      faults_.push_back(where + ": taken without a word" + (diff.empty() ? "" : "; it changes" + diff) +
                        Describe(events_, 100));
    else if (!diff.empty())
      faults_.push_back(where + ": refused, but it changes" + diff + Describe(events_, 100));
  }

  TestSupport::ScopedSettings settings_;
  TestSupport::ScratchDir home_;
  TestSupport::KeepCwd cwd_;
  TreePlotPort::ScopedRecordingPort plot_;
  GraphPort::ScopedRecordingPort graph_;
  std::string sOldHome_;
  std::vector<Event> events_;
  FieldUi *ui_ = nullptr;
  std::unique_ptr<Ui::Port> prev_;
  std::unique_ptr<frmStart> w_;
  std::vector<std::string> faults_;
  bool bList_ = false;
  std::string sOnly_;
};

using Menu = std::pair<const char *, std::size_t>;

} // namespace

class FieldSweepTest : public QObject {
  Q_OBJECT
private slots:
  void seqAnalysisMenu() { Sweeper().SweepMenu("Analysis", 1); }
  void phylogeneticsMenu() { Sweeper().SweepMenu("Tree", 1); }
  void structureGenomicsGraphicsMenus() {
    Sweeper s;
    for (const auto &[sMenu, n] : {Menu{"Struct", 0}, Menu{"Genomics", 0}, Menu{"Graphics", 0}})
      if (!QTest::currentTestFailed()) s.SweepMenu(sMenu, n);
  }
  void alignmentSequencesBioinfoMenus() {
    Sweeper s;
    for (const auto &[sMenu, n] : {Menu{"SeqAlignBegin", 0}, Menu{"Sequence", 0}, Menu{"Bioinfo", 0}})
      if (!QTest::currentTestFailed()) s.SweepMenu(sMenu, n);
  }
  void fileEditToolsMenus() {
    Sweeper s;
    for (const auto &[sMenu, n] : {Menu{"FileMnu", 0}, Menu{"Edit", 0}, Menu{"Tool", 0}})
      if (!QTest::currentTestFailed()) s.SweepMenu(sMenu, n);
  }
};

QTEST_MAIN(FieldSweepTest)
#include "FieldSweep_test.moc"
