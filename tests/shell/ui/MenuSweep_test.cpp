// Every command of the Seq. Analysis, Phylogenetics, Structure, Genomics,
// Graphics, Alignment, Sequences and Bioinfo menus on buffers of one, two
// and three sequences of each kind (non-coding nucleotide, protein-coding,
// amino acid, binary characters; the third with a gap and an unresolved
// letter), on binary characters recoded from nucleotides (R and Y), and on
// buffers of four sequences of nothing but gaps and missing characters,
// with its dialogs accepted as they open (the search windows filled in so
// that they search the buffer, a file to open answered with the buffer as
// FASTA). A command given data it cannot use (another kind, or fewer
// sequences than it needs) refuses in words before it asks anything and
// keeps the report; no command ends in the error box (Abort, Retry,
// Ignore) or in any box that asks the user to report a fault, and no
// message names a routine of the program. The commands of File, Edit,
// Tools and Help, which take any data, run the same way on one sequence of
// each kind and on the binary and all-gap buffers, their save dialogs
// answered with new files.
#include "MenuSweep.h"
#include "QtTestSupport.h"
#include "TestSupport.h"
#include "platform/GraphPort.h"
#include "platform/Random.h"
#include "platform/ScriptedUi.h"
#include "seqdata/SeqData.h"
#include "shell/ui/frmStart.h"
#include "trees/TreePlotPort.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace ShellTest;

// What a command did, in order: the kinds of LoggingUi, and 'd' a dialog,
// 'w' a window left open.
using ShellTest::Event;
std::vector<Event> gEvents;
// The file an open dialog is answered with (the buffer written as FASTA;
// "": it is cancelled), and the folder save dialogs are answered in (a new
// file each time; "": they are cancelled).
std::string gOpenFile, gSaveDir;
int gSaved = 0;

// Every line asked for is answered with its proposal, or "1"; file dialogs
// as gOpenFile and gSaveDir say.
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
    } else if (!req.bOpen && !gSaveDir.empty()) {
      r.bCancelled = false;
      r.sFileName = gSaveDir + "/saved" + std::to_string(++gSaved);
    }
    return r;
  }
};

std::string Describe(const std::vector<Event> &events) { return ShellTest::Describe(events, 120); }

// clang-format off
const std::vector<Buffer> kBuffers = {
  {'N', 1, false}, {'N', 2, false}, {'N', 3, false}, {'C', 1, false}, {'C', 2, false}, {'C', 3, false},
  {'A', 1, false}, {'A', 2, false}, {'A', 3, false}, {'B', 1, false}, {'B', 2, false}, {'B', 3, false},
  {'R', 3, false},
  {'N', 4, true}, {'C', 4, true}, {'A', 4, true}, {'B', 4, true},
};
// clang-format on

// The buffers the commands of File, Edit, Tools and Help run on: they read
// no residue as a kind of data, so one sequence of each kind, the binary
// ones and the all-gap ones show whatever they do with odd data.
// clang-format off
const std::vector<Buffer> kAnyDataBuffers = {
  {'N', 1, false}, {'C', 1, false}, {'A', 1, false}, {'B', 1, false}, {'B', 3, false}, {'R', 3, false},
  {'N', 4, true}, {'A', 4, true}, {'B', 4, true},
};
// clang-format on

// Runs every command of the menu sMenu on every buffer of buffers; with
// bSave the save dialogs are answered with new files in a scratch folder.
void SweepMenu(const char *sMenu, std::size_t nMinCommands, const std::vector<Buffer> &buffers = kBuffers,
               bool bSave = false) {
  TestSupport::ScopedSettings settings;
  // Commands that write beside the user's files (motif contexts, random
  // sequences) write into a scratch home and folder, not the real ones.
  TestSupport::ScratchDir home;
  TestSupport::KeepCwd cwd;
  const std::string sOldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  ::setenv("HOME", home.str().c_str(), 1);
  std::filesystem::current_path(home.str());
  auto prev = Ui::Install(std::make_unique<SweepUi>());
  TreePlotPort::ScopedRecordingPort plot;
  GraphPort::ScopedRecordingPort graph;
  frmStart w("");
  QMenu *menu = nullptr;
  for (QAction *a : w.findChildren<QAction *>())
    if (a->objectName() == sMenu) menu = a->menu();
  QVERIFY(menu);
  std::vector<QAction *> acts;
  std::function<void(QMenu *)> walk = [&](QMenu *m) {
    for (QAction *a : m->actions()) {
      if (a->menu()) walk(a->menu());
      else if (!a->isSeparator() && a->isVisible() && !a->objectName().isEmpty()) acts.push_back(a);
    }
  };
  walk(menu);
  QVERIFY2(acts.size() >= nMinCommands, std::to_string(acts.size()).c_str());
  int wrong = 0;
  std::vector<std::string> faults;
  for (QAction *act : acts) {
    const std::string name = act->objectName().toStdString();
    const Need *need = FindNeed(name);
    if (need && need->sKinds && std::strcmp(need->sKinds, "-") == 0) continue;
    for (const Buffer &buf : buffers) {
      const std::string type = TypeOf(buf.kind);
      const int n = buf.n;
      Load(buf);
      // Commands that resample draw from the one generator: each run
      // draws the same, whatever ran before it.
      Random::Seed(20261217);
      w.EnableDataMenus();
      if (!act->isEnabled()) continue;
      QVERIFY2(need, (name + " is missing from the table of what each command needs").c_str());
      w.SetDisplayText("KEEP");
      gEvents.clear();
      const std::string sFasta = home / "buffer.fas";
      {
        std::ofstream f(sFasta);
        for (int i = 0; i < n; ++i) f << ">" << tSeq.sSeqName[i] << "\n" << tSeq.sSeq[i] << "\n";
      }
      gOpenFile = sFasta;
      gSaveDir = bSave ? home.str() : "";
      {
        Acceptor acc(gEvents, Fills(name, type, n, sFasta, home.str()));
        act->trigger();
        for (QWidget *top : QApplication::topLevelWidgets())
          if (top != &w && top->isVisible()) {
            gEvents.push_back({'w', top->windowTitle().toStdString()});
            top->close();
          }
      }
      const std::string where = name + " on " + std::to_string(n) + (buf.bAllGaps ? " all-gap " : " ") +
                                std::string(1, buf.kind) + " " + type + " sequence(s): ";
      for (const Event &e : gEvents) {
        if (e.kind == 'e') faults.push_back(where + "ends in the error box: " + e.sText);
        if (e.kind != 's' && e.kind != 'q' && e.kind != 'e') continue;
        if (e.sText.find("unexpected error") != std::string::npos) faults.push_back(where + e.sText);
        const Wording &words = WordingOf(e.sText);
        if (words.bRoutine) faults.push_back(where + "names a routine: " + e.sText);
        if (words.bWriteIn) faults.push_back(where + "asks the user to write in: " + e.sText);
      }
      if (buf.bAllGaps || !ShouldRefuse(*need, buf.kind == 'R' ? 'B' : buf.kind, n)) continue;
      ++wrong;
      bool bAsked = false, bSaid = false;
      for (const Event &e : gEvents) {
        bAsked = bAsked || e.kind != 's';
        bSaid = bSaid || e.kind == 's';
      }
      if (!bSaid || bAsked || w.DisplayText() != "KEEP")
        faults.push_back(where + "should be refused in words before any question, keeping the report; it went:" +
                         Describe(gEvents) + (w.DisplayText() == "KEEP" ? "" : "\n  and the report changed"));
    }
  }
  QVERIFY(wrong > 0 || bSave);
  for (const std::string &f : faults) qWarning("%s", f.c_str());
  QVERIFY2(faults.empty(), (std::to_string(faults.size()) + " runs went wrong (listed above)").c_str());
  Ui::Install(std::move(prev));
  ::setenv("HOME", sOldHome.c_str(), 1);
  tSeq = SeqData{};
}

} // namespace

class MenuSweepTest : public QObject {
  Q_OBJECT
private slots:
  void seqAnalysisMenu() { SweepMenu("Analysis", 46); }
  void phylogeneticsMenu() { SweepMenu("Tree", 34); }
  void structureMenu() { SweepMenu("Struct", 6); }
  void genomicsMenu() { SweepMenu("Genomics", 7); }
  void graphicsMenu() { SweepMenu("Graphics", 7); }
  void alignmentMenu() { SweepMenu("SeqAlignBegin", 5); }
  void sequencesMenu() { SweepMenu("Sequence", 10); }
  void bioinfoMenu() { SweepMenu("Bioinfo", 5); }
  void fileMenu() { SweepMenu("FileMnu", 15, kAnyDataBuffers, true); }
  void editMenu() { SweepMenu("Edit", 15, kAnyDataBuffers, true); }
  void toolsAndHelpMenus() {
    SweepMenu("Tool", 6, kAnyDataBuffers, true);
    SweepMenu("Help", 2, kAnyDataBuffers, true);
  }
};

QTEST_MAIN(MenuSweepTest)
#include "MenuSweep_test.moc"
