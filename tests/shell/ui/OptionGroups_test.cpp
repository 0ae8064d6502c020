// Every group of options (radio buttons) in every window the menus open
// keeps exactly one choice. Each command of every menu is started on a
// buffer of each kind (non-coding and protein-coding nucleotides, amino
// acids, binary characters); each dialog that opens, and each window left
// open, has every radio button a user can click (enabled and shown, also
// those that the clicks show) clicked twice. Then every group (the buttons
// of one QButtonGroup, or the buttons of one parent that no group holds)
// of which a button was clicked and that had one chosen must still have
// exactly one: a second click on the chosen option must not leave the
// group without a choice, a choice that fails (a file dialog cancelled)
// gives the option back, and a choice in one group must not clear
// another. A group that had none chosen (options that stand for an action
// and show the one that succeeded) may have none, never two. The windows
// behind the outside-program dispatcher (PHYLIP, PAML and PhyML front ends)
// are reached through it. Every failure is told by window title and the
// captions of its group.
#include "AlignedBuffer.h"
#include "LoggingUi.h"
#include "TestSupport.h"
#include "platform/GraphPort.h"
#include "platform/Random.h"
#include "platform/ScriptedUi.h"
#include "seqdata/SeqData.h"
#include "shell/ui/frmStart.h"
#include "trees/TreePlotPort.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Commands not started: they end the program, reach the network, print, or
// hand a page to the desktop's browser.
const std::set<std::string> kSkipped = {"FileGB",   "FileOpenUNIX", "FileSaveUNIX", "FilePrint",
                                        "FileExit", "InetHome",     "HelpGeneral"};

std::vector<ShellTest::Event> gEvents;
std::string gOpenFile;

// Lines asked for get their proposal (or "1"); a file to open is the buffer
// as FASTA; save dialogs are cancelled.
class SweepUi : public ShellTest::LoggingUi {
public:
  SweepUi() : LoggingUi(gEvents) {}

protected:
  std::optional<std::string> AnswerInput(const std::string &, const std::string &, const std::string &sDefault)
      override {
    return sDefault.empty() ? std::optional<std::string>("1") : std::optional<std::string>(sDefault);
  }
  Ui::FileDialogResult AnswerFile(const Ui::FileDialogRequest &req) override {
    Ui::FileDialogResult r;
    if (req.bOpen && !req.bMulti && !gOpenFile.empty()) {
      r.bCancelled = false;
      r.sFileName = gOpenFile;
    }
    return r;
  }
};

void Load(char kind) {
  const std::vector<std::string> nuc = {"AUGGCUAGCUAGGAUCCAGUAAAUGGCCGCAUCGAUCGAUCGACUAGCUAGCAUCGACUAGCGGCU",
                                        "AUGGCUAGUUAGGAUCCUGUAAGUGGCCGCAUCGAUCGAUCGACUAGCUAGCAUCGACUAGCGGCU",
                                        "AUGGCAAGCUAGGACCCAGUAAAUGGCCGCGUCGAUCGACCGACUAGCUAGCAUCGACUGGCGGCU",
                                        "AUGGCAAGCUAGGACCCAGUACAUGGCCGCGUCGAUCGACCGACUUGCUAGCAUCGACUGGCGGCU",
                                        "AUGGCUAGCUCGGAUCCAGUAAAUGGCAGCAUCGAUCGAUCGACUAGCUAGCAUCGCCUAGCGGCU",
                                        "AUGGCUAGCUAGGAUCCAGUAAAUGGCCGCAUCGAUUGAUCGACUAGCUAGCAUCGACUAGCGGGU"};
  const std::vector<std::string> aa = {"MKVLAAGIVGLLLAWQAAKRSTYWGHHEEDDPP", "MKVLAAGLVGLLLAWQAVKRSTYWGHHEQDDPA",
                                       "MKVLSAGIVGLLLAWQAAKRSTFWGHHEEDNPP", "MKVLSAGIVGLLMAWQAAKRSTFWGHHEEDNPP",
                                       "MRVLAAGIVGLLLAWQAAKRSTYWGHHEEDDPP", "MKVLAAGIVGLLLAWQSAKRSTYWGHHEEDDPQ"};
  const std::vector<std::string> bin = {"0110100111010010110100101101", "0110110111010010010100101001",
                                        "0110100111110010110100111101", "1110100111010010110100101101"};
  const std::vector<std::string> &rows = kind == 'A' ? aa : kind == 'B' ? bin : nuc;
  ShellTest::LoadAligned(rows, kind == 'A' ? "AA" : kind == 'C' ? "Standard" : kind == 'B' ? "Binary" : "NonProtein");
  tSeq.bIsDNA = kind != 'A' && kind != 'B';
}

// The windows seen and the groups that did not keep one choice.
std::set<std::string> gWindows;
std::set<std::string> gFaults;

std::string Caption(const QAbstractButton *b) {
  const QString t = b->text().remove('&');
  return (t.isEmpty() ? b->objectName() : t).toStdString();
}

// Clicks every radio button of w a user can click twice (rounds again for
// the buttons the clicks show), then checks every group with a clicked
// button.
void SweepRadios(QWidget *w) {
  const std::string sWindow = w->windowTitle().toStdString();
  gWindows.insert(sWindow);
  auto keyOf = [](const QRadioButton *b) {
    return b->group() ? static_cast<const QObject *>(b->group()) : static_cast<const QObject *>(b->parentWidget());
  };
  // The choices before the clicks: a group that had one keeps one; a group
  // of actions shown as options (none chosen until one succeeds) may have
  // none, never two.
  std::map<const QObject *, int> before;
  for (QRadioButton *b : w->findChildren<QRadioButton *>())
    before[keyOf(b)] += b->isChecked();
  std::set<const QRadioButton *> clicked;
  for (int round = 0; round < 5; ++round) {
    bool bAny = false;
    for (QRadioButton *b : w->findChildren<QRadioButton *>()) {
      if (clicked.count(b) || !b->isEnabled() || !b->isVisible()) continue;
      clicked.insert(b);
      bAny = true;
      QPointer<QRadioButton> p(b);
      p->click();
      if (p && p->isEnabled() && p->isVisible()) p->click();
    }
    if (!bAny) break;
  }
  std::map<const QObject *, std::vector<QRadioButton *>> groups;
  for (QRadioButton *b : w->findChildren<QRadioButton *>())
    groups[keyOf(b)].push_back(b);
  for (const auto &[key, members] : groups) {
    int nChecked = 0;
    bool bClicked = false;
    std::string sNames;
    for (QRadioButton *b : members) {
      nChecked += b->isChecked();
      bClicked = bClicked || clicked.count(b);
      sNames += (sNames.empty() ? "" : ", ") + Caption(b) + (b->isChecked() ? " (chosen)" : "");
    }
    const auto was = before.find(key);
    const int nBefore = was == before.end() ? 1 : was->second;
    if (bClicked && (nChecked > 1 || (nChecked == 0 && nBefore != 0)))
      gFaults.insert("\"" + sWindow + "\": the options " + sNames + " end with " + std::to_string(nChecked) +
                     " chosen after every one was clicked twice (" + std::to_string(nBefore) + " before)");
  }
}

// A choice to make in the first dialog of a command before its OK is
// pressed, to reach the window behind it.
using Setup = std::function<void(QDialog *)>;

// Sweeps every dialog that opens while it lives: the first dialog gets
// setup and OK when a setup is given; every other one is closed once swept.
// A dialog a click opens inside the sweep is closed by a second timer.
class Sweeper : public QObject {
public:
  explicit Sweeper(Setup setup) : setup_(std::move(setup)) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] {
      auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
      if (!d || busy_) return;
      if (swept_.count(d)) {
        // Swept and still open (its OK left it open): closed.
        d->reject();
        return;
      }
      swept_.insert(d);
      busy_ = d;
      SweepRadios(d);
      busy_ = nullptr;
      if (setup_ && !bSetupDone_) {
        bSetupDone_ = true;
        setup_(d);
        for (QPushButton *b : d->findChildren<QPushButton *>())
          if (b->text().remove('&') == "OK" && b->isEnabled()) {
            QTimer::singleShot(0, b, &QAbstractButton::click);
            return;
          }
      }
      d->reject();
    });
    guard_.setInterval(10);
    QObject::connect(&guard_, &QTimer::timeout, this, [this] {
      auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
      if (busy_ && d && d != busy_) d->reject();
    });
    timer_.start();
    guard_.start();
  }
  Sweeper(const Sweeper &) = delete;
  Sweeper &operator=(const Sweeper &) = delete;

private:
  Setup setup_;
  bool bSetupDone_ = false;
  QTimer timer_, guard_;
  QPointer<QDialog> busy_;
  std::set<QDialog *> swept_;
};

// The dispatcher of outside programs: the package row and module row.
Setup ChooseOutside(int iPackage, int iModule) {
  return [=](QDialog *d) {
    const auto lists = d->findChildren<QListWidget *>();
    if (lists.size() < 2) return;
    lists[0]->setCurrentRow(iPackage);
    if (iModule >= 0) lists[1]->setCurrentRow(iModule);
  };
}

struct Route {
  std::string sCmd;
  char kind;
  Setup setup;
};

} // namespace

class OptionGroupsTest : public QObject {
  Q_OBJECT
private slots:
  void everyOptionGroupKeepsOneChoice() {
    TestSupport::ScopedSettings settings;
    TestSupport::ScratchDir home;
    TestSupport::KeepCwd cwd;
    const std::string sOldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("HOME", home.str().c_str(), 1);
    std::filesystem::current_path(home.str());
    auto prev = Ui::Install(std::make_unique<SweepUi>());
    TreePlotPort::ScopedRecordingPort plot;
    GraphPort::ScopedRecordingPort graph;
    frmStart w("");
    std::vector<QAction *> acts;
    std::function<void(QMenu *)> walk = [&](QMenu *m) {
      for (QAction *a : m->actions()) {
        if (a->menu()) walk(a->menu());
        else if (!a->isSeparator() && a->isVisible() && !a->objectName().isEmpty()) acts.push_back(a);
      }
    };
    for (QAction *a : w.findChildren<QAction *>())
      if (a->menu()) walk(a->menu());
    std::vector<Route> routes;
    std::set<std::string> names;
    for (QAction *a : acts) {
      const std::string s = a->objectName().toStdString();
      if (kSkipped.count(s) || !names.insert(s).second) continue;
      for (char kind : {'N', 'C', 'A', 'B'}) routes.push_back({s, kind, nullptr});
    }
    QVERIFY2(names.size() > 150, std::to_string(names.size()).c_str());
    // The front ends behind the dispatcher: PAML's four, PHYLIP's DNAML,
    // DNAMLK and ProML, and PhyML.
    for (int m = 0; m < 4; ++m) routes.push_back({"PhyRunExternal", m == 2 ? 'A' : 'C', ChooseOutside(0, m)});
    for (int m = 0; m < 3; ++m) routes.push_back({"PhyRunExternal", m == 2 ? 'A' : 'N', ChooseOutside(1, m)});
    routes.push_back({"PhyRunExternal", 'N', ChooseOutside(2, -1)});
    for (const Route &r : routes) {
      QAction *act = nullptr;
      for (QAction *a : acts)
        if (a->objectName().toStdString() == r.sCmd) act = a;
      Load(r.kind);
      Random::Seed(20261217);
      w.EnableDataMenus();
      if (!act->isEnabled()) continue;
      w.SetDisplayText("KEEP");
      const std::string sFasta = home / "buffer.fas";
      {
        std::ofstream f(sFasta);
        for (int i = 0; i < tSeq.lNumSeq; ++i) f << ">" << tSeq.sSeqName[i] << "\n" << tSeq.sSeq[i] << "\n";
      }
      gOpenFile = sFasta;
      {
        Sweeper sweeper(r.setup);
        act->trigger();
      }
      for (QWidget *top : QApplication::topLevelWidgets())
        if (top != &w && top->isVisible() && top->isWindow()) {
          SweepRadios(top);
          top->close();
        }
    }
    // The sweep reached the windows (a broken walk would find none).
    for (const char *s : {"PhyML", "Phylip's DNAML", "Run External Programs"})
      QVERIFY2(gWindows.count(s), s);
    QVERIFY2(gWindows.size() > 40, std::to_string(gWindows.size()).c_str());
    for (const std::string &f : gFaults) qWarning("%s", f.c_str());
    QVERIFY2(gFaults.empty(), (std::to_string(gFaults.size()) + " option groups went wrong (listed above)").c_str());
    Ui::Install(std::move(prev));
    ::setenv("HOME", sOldHome.c_str(), 1);
    tSeq = SeqData{};
  }
};

QTEST_MAIN(OptionGroupsTest)
#include "OptionGroups_test.moc"
