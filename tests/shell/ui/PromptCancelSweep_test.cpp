// Every question of every command of the main window's menus answered with
// Cancel, as Escape answers it: a line to type (InputBox), a message box
// that offers Cancel (or No, where No is its only way back), a choice of
// buttons, a file or folder chooser. Each command runs on a small buffer of
// each kind it takes, with its dialogs accepted as they open, once for
// each question it asks: the first k-1 answered as offered, the k-th
// cancelled. A cancel ends the command with the buffer, its saved copies,
// the report in the display panel and the files of the working folder
// exactly as they were, asks nothing more and opens no dialog; the few
// questions whose No is a choice the command goes on with are listed
// below. Every line to type is also answered with nothing and with "abc":
// where a number is asked, the command refuses the answer in words (or
// takes nothing as a cancel) and, when it stops there, keeps everything as
// it was. No answer ends in the error box (Abort, Retry, Ignore), in a box
// that asks the user to report a fault, or in a message naming a routine.
//
// ORVAK_SWEEP_LIST=1 in the environment lists every run (the questions,
// what was cancelled, what followed); ORVAK_SWEEP_ONLY=NAME runs the
// command of that object name only.
#include "MenuSweep.h"
#include "QtTestSupport.h"
#include "TestSupport.h"
#include "graphics/ui/frmGraphics.h"
#include "platform/GraphPort.h"
#include "platform/Random.h"
#include "seqdata/PostRead.h"
#include "shell/ui/frmStart.h"
#include "treeview/ui/Naryform.h"
#include "trees/TreePlotPort.h"

#include <QAction>
#include <QElapsedTimer>
#include <QImage>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QMenu>
#include <QtTest>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace ShellTest;

// What a cancel of a question leads to, where it is not the end of the
// command with everything kept.
enum class After {
  Keeps,   // the command ends: buffer, copies, report and files as they were; nothing more is asked
  RunsOn,  // No is a choice the command goes on with: it may ask more and replace the report, but keeps the
           // buffer, its copies and the files
  Chooses, // No is a choice about the data themselves (they may change)
};

struct CancelCase {
  const char *sCmd;    // the command's object name; "*" every command
  const char *sPrompt; // how the question starts
  After after;
  // why, in a few words
};

// clang-format off
const CancelCase kCancelCases[] = {
  // Asked after a read or an edit has brought new sequences: how to keep
  // them (add them to the buffer, code unresolved bases, keep identical
  // sequences); No keeps them as they came.
  {"*", "Replace sequences in the buffer?", After::Chooses},
  {"*", "Some sequences contain unresolved bases", After::Chooses},
  {"*", "Some sequences are identical.", After::Chooses},
  // All gaps or triplets of gaps deleted; a sitewise deletion or not.
  {"SeqManipulate", "A wildtype sequence and a deletion mutant", After::Chooses},
  {"SeqManipulate", "Sitewise deletion?", After::Chooses},
  // Cancel keeps the editor open with the edits; the sweep then closes
  // it, which asks again.
  {"SeqEdit", "Do you wish to replace the original sequences", After::Chooses},
  // Unaligned codons: read from the first site or in the frame of each
  // sequence (the codon positions then ask whether to guess the frames).
  {"SeqAA", "Do all sequences start with a complete start codon?", After::Chooses},
  {"SeqCodPos1", "Sequences not aligned. Do all sequences start with a complete codon?", After::Chooses},
  {"SeqCodPos2", "Sequences not aligned. Do all sequences start with a complete codon?", After::Chooses},
  {"SeqCodPos3", "Sequences not aligned. Do all sequences start with a complete codon?", After::Chooses},
  {"SeqCodPos12", "Sequences not aligned. Do all sequences start with a complete codon?", After::Chooses},
  {"SeqCodView1", "Do all sequences start with complete a codon", After::RunsOn},
  // The edited sequences replace the buffer, padded with gaps or not.
  {"SeqEdit", "Sequences not of equal length. Add gap symbols", After::Chooses},
  // The alignment is done and replaces the buffer; the tree is extra.
  {"AlignMultiple", "Do you wish to view the tree used for multiple alignment?", After::Chooses},
  // The report is shown; a graph, a file or a histogram is extra.
  {"AnaSiteSpecNucFreq", "Graphic output?", After::RunsOn},
  {"AnaCodonUsageITE", "Do you wish to save the output to a file", After::RunsOn},
  {"AnaCodonUsageITE", "Save file", After::RunsOn},
  {"AnaExp", "Save as", After::RunsOn},
  {"AnaDijNij", "Save as", After::RunsOn},
  {"AnaPWM2", "Do you wish to use the resulting positive weight matrix", After::RunsOn},
  {"AnaPWM2", "Open FASTA file...", After::RunsOn}, // the set to score
  // No is the other way of the analysis.
  {"AnaCpG", "Include complementary strand?", After::RunsOn},
  {"AnaCodUsageNucBysite", "Your sequences are aligned. ORVAK will delete sites", After::RunsOn}, // no deletion
  {"AnaProtEnergeticCost", "Is your amino acid sequences from bacterial species?", After::RunsOn},
  {"PhylDistAligned", "You have codon sequences and may build", After::RunsOn},  // codon distances
  {"PhylDistAligned", "ORVAK will decide where the first codon begins", After::RunsOn}, // the user trimmed
  {"PhyPairwise", "The sequences in ORVAK are unaligned codon sequences.", After::RunsOn}, // as nucleotides
  {"PhylRecomb", "Your codon sequences can be used to compute", After::RunsOn},  // nucleotide distances
};
// clang-format on

// Lines to type that ask a number although they propose none.
const char *const kNumberPrompts[] = {
  "Enter the minimum value for", "Enter the maximum value for", // the graph window's axis ends
};

// Lines to type that propose a number but take a text as well.
const char *const kTextPrompts[] = {
  "",
};

bool StartsWith(const std::string &s, const char *sStart) { return *sStart && s.rfind(sStart, 0) == 0; }

After AfterCancel(const std::string &sCmd, const std::string &sPrompt) {
  for (const CancelCase &c : kCancelCases)
    if ((sCmd == c.sCmd || std::strcmp(c.sCmd, "*") == 0) && StartsWith(sPrompt, c.sPrompt)) return c.after;
  return After::Keeps;
}

bool IsNumber(const std::string &s) {
  if (s.empty()) return false;
  char *end = nullptr;
  std::strtod(s.c_str(), &end);
  return end && *end == '\0';
}

// Whether a line to type asks a number: it proposes one, or is listed.
bool AsksNumber(const std::string &sPrompt, const std::string &sDefault) {
  for (const char *s : kTextPrompts)
    if (StartsWith(sPrompt, s)) return false;
  for (const char *s : kNumberPrompts)
    if (StartsWith(sPrompt, s)) return true;
  return IsNumber(sDefault);
}

// One question put to the user: 'i' a line to type, 'm' a message box with
// Cancel or No, 'c' a choice of buttons, 'f' a file or folder chooser; and
// where it stands in the log of events.
struct Prompt {
  char kind;
  std::string sText;
  std::string sDefault;
  std::size_t iEvent;
};

enum class Answer { Cancel, Empty, Abc };
const char *NameOf(Answer a) { return a == Answer::Cancel ? "Cancel" : a == Answer::Empty ? "nothing" : "\"abc\""; }

// More questions than this in one run: the command asks without end, and
// every further question is cancelled so that it stops.
constexpr std::size_t kMaxPrompts = 40;

// Answers every question as offered (a line with its proposal, or "1"; a
// file to open with the buffer as FASTA, a file to save with a new file in
// the working folder, a folder with an empty one there), except the k-th,
// which gets the planned answer.
class PromptUi : public LoggingUi {
public:
  PromptUi(std::vector<Event> &log, std::string sDir) : LoggingUi(log), log_(log), sDir_(std::move(sDir)) {}

  // The k-th question gets the answer a; a cancel given in a dialog makes
  // the acceptor close the dialogs from then on.
  void Plan(std::size_t k, Answer a, Acceptor *acc) {
    k_ = k;
    answer_ = a;
    acc_ = acc;
    prompts.clear();
    nSaved_ = 0;
  }
  // The same with the acceptor kept: the questions are counted afresh.
  void Replan(std::size_t k, Answer a) { Plan(k, a, acc_); }
  std::vector<Prompt> prompts;
  bool Endless() const { return prompts.size() > kMaxPrompts; }

protected:
  int AnswerMsgBox(const std::string &sPrompt, int iFlags, const std::string &sTitle) override {
    const int set = Ui::ButtonSet(iFlags);
    if (set == Ui::vbOKOnly || set == Ui::vbAbortRetryIgnore) return Ui::DefaultAnswer(iFlags);
    if (Mine('m', sPrompt, "")) return set == Ui::vbYesNo ? Ui::vbNo : Ui::vbCancel;
    return Ui::DefaultAnswer(iFlags);
  }
  int AnswerChoose(const std::string &sPrompt, const std::string &, const std::vector<std::string> &, int iDefault,
                   int iCancel, int) override {
    return Mine('c', sPrompt, "") ? iCancel : iDefault;
  }
  std::optional<std::string> AnswerInput(const std::string &sPrompt, const std::string &,
                                         const std::string &sDefault) override {
    if (Mine('i', sPrompt, sDefault)) {
      if (answer_ == Answer::Empty && !Endless()) return std::string();
      if (answer_ == Answer::Abc && !Endless()) return std::string("abc");
      return std::nullopt;
    }
    return sDefault.empty() ? std::string("1") : sDefault;
  }
  Ui::FileDialogResult AnswerFile(const Ui::FileDialogRequest &req) override {
    Ui::FileDialogResult r;
    if (Mine('f', req.sTitle, "")) return r;
    r.bCancelled = false;
    // A tree is asked for by its title or by the tree files of the filter.
    std::string sWhat = req.sTitle + " " + req.sFilter;
    for (char &c : sWhat) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool bTree = sWhat.find("tree") != std::string::npos || sWhat.find("dnd") != std::string::npos;
    r.sFileName = !req.bOpen ? sDir_ + "/saved" + std::to_string(++nSaved_)
                  : bTree    ? sDir_ + "/tree.nwk"
                             : sDir_ + "/buffer.fas";
    return r;
  }
  std::string AnswerFolder(const std::string &sTitle, const std::string &) override {
    return Mine('f', sTitle, "") ? std::string() : sDir_ + "/folder";
  }

private:
  // Notes the question; whether it is the one to cancel (or answer as
  // planned).
  bool Mine(char kind, const std::string &sText, const std::string &sDefault) {
    prompts.push_back({kind, sText, sDefault, log_.size() - 1});
    const bool bMine = prompts.size() == k_ || Endless();
    if (bMine && acc_ && (answer_ == Answer::Cancel || Endless()) &&
        qobject_cast<QDialog *>(QApplication::activeModalWidget()))
      acc_->bClose = true;
    return bMine;
  }
  std::vector<Event> &log_;
  std::string sDir_;
  std::size_t k_ = 0;
  Answer answer_ = Answer::Cancel;
  Acceptor *acc_ = nullptr;
  int nSaved_ = 0;
};

// What a cancel must leave as it was.
struct State {
  SeqData seq, saved1, saved2, saved3;
  int nSaved = 0;
  std::string report;
  std::map<std::string, std::string> files; // by path in the working folder: the bytes, or "/" for a folder
};

bool Same(const SeqData &a, const SeqData &b) {
  return a.sSeq == b.sSeq && a.sSeqName == b.sSeqName && a.lNumSeq == b.lNumSeq && a.lSeqLen == b.lSeqLen &&
         a.bAligned == b.bAligned && a.bIsDNA == b.bIsDNA && a.sSeqType == b.sSeqType &&
         a.iReadingFrame == b.iReadingFrame && a.bRNA == b.bRNA && a.bTAndU == b.bTAndU;
}

State Snapshot(frmStart &w, const std::string &sDir) {
  State s{tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3, iNumSaved, w.DisplayText(), {}};
  std::error_code ec;
  for (std::filesystem::recursive_directory_iterator it(sDir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string rel = std::filesystem::relative(it->path(), sDir).string();
    s.files[rel] = it->is_directory() ? std::string("/") : TestSupport::ReadAll(it->path().string());
  }
  return s;
}

// What differs between two states, in words; "" when nothing does. With
// bReport false the report is not compared.
std::string Differences(const State &a, const State &b, bool bReport = true) {
  std::string s;
  if (!Same(a.seq, b.seq)) s += " the buffer;";
  if (!Same(a.saved1, b.saved1) || !Same(a.saved2, b.saved2) || !Same(a.saved3, b.saved3) || a.nSaved != b.nSaved)
    s += " the saved copies;";
  if (bReport && a.report != b.report) s += " the report (now: \"" + b.report.substr(0, 60) + "\");";
  for (const auto &[f, bytes] : b.files) {
    auto it = a.files.find(f);
    if (it == a.files.end()) s += " " + f + " written;";
    else if (it->second != bytes) s += " " + f + " changed;";
  }
  for (const auto &[f, bytes] : a.files)
    if (!b.files.count(f)) s += " " + f + " removed;";
  return s;
}

// One buffer of the sweep: aligned, or with the second sequence three
// residues short.
struct SweepBuffer {
  Buffer buf;
  bool bUnaligned;
};

// The buffers a command runs on: three sequences (or as many as it needs)
// of each kind it takes, aligned and not (binary characters aligned only).
std::vector<SweepBuffer> BuffersFor(const Need &need) {
  std::string kinds = "NCAB";
  if (need.sKinds) kinds = std::strcmp(need.sKinds, "*") == 0 ? "NCA" : need.sKinds;
  std::vector<SweepBuffer> v;
  for (bool bUnaligned : {false, true})
    for (char k : kinds)
      if (!bUnaligned || k != 'B') v.push_back({{k, std::max(need.nMin, 3), false}, bUnaligned});
  return v;
}

// A rooted tree of the buffer's sequence names, in Newick.
std::string TreeOfBuffer() {
  std::string s = tSeq.sSeqName.at(0) + ":0.1";
  for (std::size_t i = 1; i < tSeq.sSeqName.size(); ++i)
    s = "(" + s + "," + tSeq.sSeqName[i] + ":" + std::to_string(0.1 * static_cast<double>(i + 1)).substr(0, 3) +
        "):0.05";
  return s.substr(0, s.size() - 5) + ";\n";
}

// The copy saved before the buffer, so that a command that pushes or pops
// copies shows it.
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

struct Run {
  std::vector<Event> events;
  std::vector<Prompt> prompts;
  bool bEndless = false;
  State after;
};

class Sweeper {
public:
  Sweeper() : ui_(nullptr) {
    sOldHome_ = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("HOME", home_.str().c_str(), 1);
    std::filesystem::current_path(home_.str());
    auto ui = std::make_unique<PromptUi>(events_, home_.str());
    ui_ = ui.get();
    prev_ = Ui::Install(std::move(ui));
    w_ = std::make_unique<frmStart>("");
    bList_ = std::getenv("ORVAK_SWEEP_LIST") != nullptr;
    if (const char *only = std::getenv("ORVAK_SWEEP_ONLY")) sOnly_ = only;
  }
  ~Sweeper() {
    Ui::Install(std::move(prev_));
    ::setenv("HOME", sOldHome_.c_str(), 1);
    tSeq = tSeqSaved1 = tSeqSaved2 = tSeqSaved3 = SeqData{};
    iNumSaved = 0;
  }
  Sweeper(const Sweeper &) = delete;
  Sweeper &operator=(const Sweeper &) = delete;

  // Sweeps every command of the menu sMenu (object name); at least
  // nMinCommands must have run.
  void SweepMenu(const char *sMenu, std::size_t nMinCommands) {
    QMenu *menu = nullptr;
    for (QAction *a : w_->findChildren<QAction *>())
      if (a->objectName() == sMenu) menu = a->menu();
    QVERIFY(menu);
    const std::vector<QAction *> acts = MenuItems(menu);
    faults_.clear();
    std::size_t nRun = 0;
    for (QAction *act : acts) {
      const std::string name = act->objectName().toStdString();
      if (!sOnly_.empty() && name != sOnly_) continue;
      const Need *need = FindNeed(name);
      if (!need) {
        // A command that no buffer makes available (not offered in this
        // build) needs no entry.
        for (char kind : {'N', 'C', 'A', 'B'})
          QVERIFY2(!Prepare(act, {{kind, 3, false}, false}), (name + " is missing from the table of what each command needs").c_str());
        continue;
      }
      if (need->sKinds && (std::strcmp(need->sKinds, "-") == 0 || !*need->sKinds)) continue;
      bool bRan = false;
      QElapsedTimer clock;
      clock.start();
      for (const SweepBuffer &sb : BuffersFor(*need)) bRan = SweepCommand(act, name, sb) || bRan;
      if (bList_) qInfo("%s took %lld ms", name.c_str(), static_cast<long long>(clock.elapsed()));
      nRun += bRan;
    }
    for (const std::string &f : faults_) qWarning("%s", f.c_str());
    QVERIFY2(faults_.empty(), (std::to_string(faults_.size()) + " answers went wrong (listed above)").c_str());
    if (sOnly_.empty()) QVERIFY2(nRun >= nMinCommands, std::to_string(nRun).c_str());
  }

  // Every window with a menu bar that a command of the menus opens (the
  // graph and tree windows too), one of each kind: each of its menu items
  // (printing aside) fired with each of its questions cancelled in turn and
  // each line answered with nothing and "abc", as the main window's. The
  // window must stay open and look as it did, besides what the main
  // window's commands must keep.
  void SweepWindows(std::initializer_list<const char *> menus, std::size_t nMinWindows) {
    GraphPort::Install(std::make_unique<frmGraphicsPort>());
    TreePlotPort::Install(std::make_unique<NaryformPort>());
    faults_.clear();
    std::vector<WindowRoad> roads;
    for (const char *sMenu : menus) {
      QMenu *menu = nullptr;
      for (QAction *a : w_->findChildren<QAction *>())
        if (a->objectName() == sMenu) menu = a->menu();
      QVERIFY2(menu, sMenu);
      for (QAction *act : MenuItems(menu)) {
        const std::string name = act->objectName().toStdString();
        const Need *need = FindNeed(name);
        if (!need || (need->sKinds && (std::strcmp(need->sKinds, "-") == 0 || !*need->sKinds))) continue;
        const SweepBuffer sb = BuffersFor(*need).front();
        if (!Prepare(act, sb)) continue;
        // Windows shown modally (the graph and tree windows) are met while
        // the command runs. Each kind of window is opened by the command
        // that opens it the fastest (the least drawing): it is opened
        // again for every question of every item.
        std::vector<std::pair<std::string, bool>> met;
        QElapsedTimer clock;
        clock.start();
        Open(act, name, sb, [&](QDialog *d) {
          const std::string sClass = d->metaObject()->className();
          if (bList_)
            qInfo("%s opens %s \"%s\" modally with %zu menu items", name.c_str(), sClass.c_str(),
                  d->windowTitle().toUtf8().constData(), WindowItems(d).size());
          if (!WindowItems(d).empty()) met.emplace_back(sClass, true);
          return false;
        });
        for (QWidget *top : QApplication::topLevelWidgets())
          if (top != w_.get() && top->isVisible() && !WindowItems(top).empty())
            met.emplace_back(top->metaObject()->className(), false);
        const qint64 ms = clock.elapsed();
        for (const auto &m : met) {
          const std::string &sClass = m.first;
          const bool bModal = m.second;
          if (!sOnly_.empty() && sOnly_ != sClass) continue;
          auto it = std::find_if(roads.begin(), roads.end(), [&](const WindowRoad &r) { return r.sClass == sClass; });
          if (it == roads.end()) roads.push_back({act, name, sb, sClass, bModal, ms});
          else if (ms < it->ms) *it = {act, name, sb, sClass, bModal, ms};
        }
        CloseWindows();
      }
    }
    for (const WindowRoad &road : roads) {
      QElapsedTimer clock;
      clock.start();
      SweepWindow(road);
      if (bList_) qInfo("%s took %lld ms", road.sClass.c_str(), static_cast<long long>(clock.elapsed()));
    }
    for (const std::string &f : faults_) qWarning("%s", f.c_str());
    QVERIFY2(faults_.empty(), (std::to_string(faults_.size()) + " answers went wrong (listed above)").c_str());
    if (sOnly_.empty()) QVERIFY2(roads.size() >= nMinWindows, std::to_string(roads.size()).c_str());
  }

private:
  // A window and the command that opens it on a buffer.
  struct WindowRoad {
    QAction *act;
    std::string name;
    SweepBuffer sb;
    std::string sClass;
    bool bModal; // shown modally while the command runs
    qint64 ms;   // how long the command took to open it
  };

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

  // The items of a window's menu bars by their captions' path ("Edit|Axis
  // title|X"), printing left out.
  static std::vector<std::pair<std::string, QAction *>> WindowItems(QWidget *win) {
    std::vector<std::pair<std::string, QAction *>> items;
    std::function<void(QAction *, const std::string &)> walk = [&](QAction *a, const std::string &sPath) {
      if (a->isSeparator() || !a->isVisible()) return;
      const std::string sHere = (sPath.empty() ? "" : sPath + "|") + a->text().remove('&').toStdString();
      if (a->menu()) {
        for (QAction *b : a->menu()->actions()) walk(b, sHere);
      } else if (sHere.find("Print") == std::string::npos) {
        items.push_back({sHere, a});
      }
    };
    for (QMenuBar *bar : win->findChildren<QMenuBar *>())
      for (QAction *a : bar->actions()) walk(a, "");
    return items;
  }

  QWidget *FindWindow(const std::string &sClass) {
    for (QWidget *top : QApplication::topLevelWidgets())
      if (top != w_.get() && top->isVisible() && sClass == top->metaObject()->className()) return top;
    return nullptr;
  }

  // The command run with every question answered as offered, its windows
  // left open.
  void Open(QAction *act, const std::string &name, const SweepBuffer &sb, std::function<bool(QDialog *)> onNew = {}) {
    Perform([act] { act->trigger(); }, Fills(name, TypeOf(sb.buf.kind), sb.buf.n, home_ / "buffer.fas", home_.str()),
            0, Answer::Cancel, false, std::move(onNew));
  }

  // How a window of the class looks when it has just opened, or a null
  // image when that is not the same from one opening to the next (a clock,
  // a caret): drawn on the first two openings only, the drawing being slow
  // and every opening alike.
  QImage Fresh(const std::string &sClass, const QPointer<QWidget> &win) {
    auto it = fresh_.find(sClass);
    if (it == fresh_.end()) {
      fresh_.emplace(sClass, Picture(win));
      return QImage();
    }
    if (!steady_.count(sClass)) {
      steady_[sClass] = SameBarCaret(Picture(win), it->second);
      if (!steady_[sClass] && bList_) qInfo("%s: not drawn the same twice, the picture is not compared", sClass.c_str());
    }
    return steady_[sClass] ? it->second : QImage();
  }

  // What a menu item did to its window: "" nothing (or nothing that can
  // be seen, with pic null).
  static std::string WindowChange(const QPointer<QWidget> &win, const QImage &pic) {
    if (!win || !win->isVisible()) return " the window (closed);";
    const QImage now = Picture(win);
    if (!pic.isNull() && !SameBarCaret(now, pic) && std::getenv("ORVAK_SWEEP_DUMP")) {
      static int n = 0;
      pic.save(QString("/tmp/sweep_before_%1.png").arg(n));
      now.save(QString("/tmp/sweep_after_%1.png").arg(n++));
    }
    return !pic.isNull() && !SameBarCaret(now, pic) ? " the window's picture;" : "";
  }

  // Whether two pictures are the same but for a text caret (a line of a
  // pixel or two at most a line of text high), which shows where the
  // keyboard focus came back after a dialog.
  static bool SameBarCaret(const QImage &a, const QImage &b) {
    if (a == b) return true;
    if (a.size() != b.size()) return false;
    int x0 = a.width(), x1 = -1, y0 = a.height(), y1 = -1;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x)
        if (a.pixel(x, y) != b.pixel(x, y)) {
          x0 = std::min(x0, x);
          x1 = std::max(x1, x);
          y0 = std::min(y0, y);
          y1 = std::max(y1, y);
        }
    return x1 < 0 || (x1 - x0 < 2 && y1 - y0 < 30);
  }

  static QAction *ItemOf(QWidget *win, const std::string &sItem) {
    if (win)
      for (const auto &[sPath, act] : WindowItems(win))
        if (sPath == sItem) return act;
    return nullptr;
  }

  // FireInWindow for a window shown modally: its item is fired once the
  // window is up, and the window closed when the item is done; what the
  // command does after that is not the item's.
  bool FireInModal(const WindowRoad &road, const std::string &sItem, std::size_t k, Answer a, State &before, Run &r,
                   std::string &sWindow) {
    if (!Prepare(road.act, road.sb)) return false;
    bool bFired = false;
    QImage pic;
    std::size_t iLast = 0;
    Run item;
    auto hook = [&](QDialog *d) {
      QAction *act = ItemOf(d, sItem);
      if (bFired || road.sClass != d->metaObject()->className() || !act || !act->isEnabled()) return false;
      bFired = true;
      QTimer::singleShot(0, d, [&, pd = QPointer<QWidget>(d), act = QPointer<QAction>(act)] {
        pic = Fresh(road.sClass, pd);
        before = Snapshot(*w_, home_.str());
        ui_->Replan(k, a);
        if (act) act->trigger();
        item.prompts = ui_->prompts;
        item.bEndless = ui_->Endless();
        iLast = events_.size();
        item.after = Snapshot(*w_, home_.str());
        // Looked at only when a question was answered as planned.
        if (item.prompts.size() >= k) sWindow = WindowChange(pd, pic);
        // The command's own questions after the window are answered as
        // offered.
        ui_->Replan(0, a);
        if (pd) pd->close();
      });
      return true;
    };
    Open(road.act, road.name, road.sb, hook);
    CloseWindows();
    if (!bFired) return false;
    r = item;
    r.events.assign(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(std::min(iLast, events_.size())));
    return true;
  }

  // The window as drawn once the events waiting are handled; a null image
  // when the window is gone or hidden.
  static QImage Picture(const QPointer<QWidget> &win) {
    QCoreApplication::processEvents();
    return win && win->isVisible() ? win->grab().toImage() : QImage();
  }

  // Opens the window afresh, fires its menu item sItem with the k-th
  // question answered a, and tells what changed in the window ("" when
  // nothing did). False when the window or the item is not there.
  bool FireInWindow(const WindowRoad &road, const std::string &sItem, std::size_t k, Answer a, State &before, Run &r,
                    std::string &sWindow) {
    if (road.bModal) return FireInModal(road, sItem, k, a, before, r, sWindow);
    if (!Prepare(road.act, road.sb)) return false;
    Open(road.act, road.name, road.sb);
    // A window that does not draw the same twice (a clock, a caret) is
    // judged by the rest. The events waiting are handled first: they may
    // still close or replace windows.
    QPointer<QWidget> still(FindWindow(road.sClass));
    QCoreApplication::processEvents();
    QAction *item = nullptr;
    if (still && still->isVisible())
      for (const auto &[sPath, act] : WindowItems(still))
        if (sPath == sItem) item = act;
    if (!item || !item->isEnabled()) {
      CloseWindows();
      return false;
    }
    const QImage pic = Fresh(road.sClass, still);
    before = Snapshot(*w_, home_.str());
    r = Perform([item] { item->trigger(); }, {}, k, a, false);
    sWindow = r.prompts.size() >= k ? WindowChange(still, pic) : "";
    CloseWindows();
    r.after = Snapshot(*w_, home_.str());
    return true;
  }

  void SweepWindow(const WindowRoad &road) {
    if (!Prepare(road.act, road.sb)) return;
    std::vector<std::string> sItems;
    auto note = [&](QWidget *win) {
      if (win && sItems.empty())
        for (const auto &item : WindowItems(win)) sItems.push_back(item.first);
    };
    Open(road.act, road.name, road.sb, [&](QDialog *d) {
      if (road.sClass == d->metaObject()->className()) note(d);
      return false;
    });
    note(FindWindow(road.sClass));
    CloseWindows();
    for (const std::string &sItem : sItems) {
      const std::string key = road.sClass + " " + sItem;
      const std::string where = "window " + road.sClass + " (" + road.name + "): " + sItem;
      for (std::size_t k = 1;; ++k) {
        State before;
        Run r;
        std::string sWindow;
        if (!FireInWindow(road, sItem, k, Answer::Cancel, before, r, sWindow)) break;
        CheckWords(where, r);
        if (r.prompts.size() < k) {
          List(where + ", every question answered as offered", r);
          break;
        }
        const Prompt p = r.prompts[k - 1];
        const std::string what = where + ": " + NameOf(Answer::Cancel) + " to \"" + Cut(p.sText) + "\"";
        List(what, r);
        if (r.bEndless) {
          faults_.push_back(what + " asks again and again:" + Describe(r.events, 100));
          break;
        }
        CheckCancel(what, key, p, before, r, sWindow);
        if (p.kind != 'i') continue;
        for (Answer a : {Answer::Empty, Answer::Abc}) {
          State before2;
          Run r2;
          std::string sWindow2;
          if (!FireInWindow(road, sItem, k, a, before2, r2, sWindow2)) continue;
          const std::string what2 = where + ": " + NameOf(a) + " to \"" + Cut(p.sText) + "\"";
          List(what2, r2);
          CheckWords(where, r2);
          if (r2.prompts.size() < k || r2.prompts[k - 1].sText != p.sText) continue;
          CheckBadAnswer(what2, a, r2.prompts[k - 1], before2, r2, sWindow2);
        }
      }
    }
  }

  // Loads the buffer and its saved copy, the report and the working folder
  // as every run of a command starts from; false when the command is not
  // offered for this buffer.
  bool Prepare(QAction *act, const SweepBuffer &sb) {
    std::error_code ec;
    for (const auto &e : std::filesystem::directory_iterator(home_.str())) std::filesystem::remove_all(e.path(), ec);
    std::filesystem::create_directory(home_ / "folder");
    Load(sb.buf);
    if (sb.bUnaligned) {
      tSeq.sSeq[1].resize(tSeq.sSeq[1].size() - 3);
      tSeq.bAligned = false;
    }
    {
      std::ofstream f(home_ / "buffer.fas");
      for (int i = 0; i < tSeq.lNumSeq; ++i) f << ">" << tSeq.sSeqName[i] << "\n" << tSeq.sSeq[i] << "\n";
    }
    std::ofstream(home_ / "tree.nwk") << TreeOfBuffer();
    tSeqSaved1 = SavedCopy();
    tSeqSaved2 = tSeqSaved3 = SeqData{};
    iNumSaved = 1;
    Random::Seed(20261217);
    // The menus as a read of the buffer leaves them (the commands before
    // may have greyed some: codon items after amino acids).
    PostRead::ShowMenusOfData(tSeq);
    w_->SetDisplayText("KEEP");
    return act->isEnabled();
  }

  // Fires a command (a menu item of the main window or of a window it
  // opened) with the k-th question answered a, the dialogs filled with
  // fills and accepted; with bClose the windows left open are closed.
  Run Perform(const std::function<void()> &fire, std::vector<std::pair<std::string, std::string>> fills,
              std::size_t k, Answer a, bool bClose, std::function<bool(QDialog *)> onNew = {}) {
    Run r;
    events_.clear();
    {
      Acceptor acc(events_, std::move(fills));
      acc.onNew = std::move(onNew);
      ui_->Plan(k, a, &acc);
      fire();
      if (bClose) CloseWindows();
    }
    r.events = events_;
    r.prompts = ui_->prompts;
    r.bEndless = ui_->Endless();
    ui_->Plan(0, a, nullptr);
    r.after = Snapshot(*w_, home_.str());
    return r;
  }

  Run RunOnce(QAction *act, const std::string &name, const SweepBuffer &sb, std::size_t k, Answer a) {
    return Perform([act] { act->trigger(); },
                   Fills(name, TypeOf(sb.buf.kind), sb.buf.n, home_ / "buffer.fas", home_.str()), k, a, true);
  }

  // Closes every window but the main one, noting each.
  void CloseWindows() {
    // A window closed may take others with it.
    std::vector<QPointer<QWidget>> tops;
    for (QWidget *top : QApplication::topLevelWidgets()) tops.emplace_back(top);
    for (const QPointer<QWidget> &top : tops)
      if (top && top != w_.get() && top->isVisible()) {
        events_.push_back({'w', top->windowTitle().toStdString()});
        top->close();
      }
  }

  // Every question of one command on one buffer cancelled in turn, every
  // line to type answered with nothing and "abc"; false when the command
  // is not offered for the buffer.
  bool SweepCommand(QAction *act, const std::string &name, const SweepBuffer &sb) {
    const std::string where = name + " on " + std::to_string(sb.buf.n) + (sb.bUnaligned ? " unaligned " : " ") +
                              TypeOf(sb.buf.kind) + " sequences";
    for (std::size_t k = 1;; ++k) {
      if (!Prepare(act, sb)) return false;
      const State before = Snapshot(*w_, home_.str());
      const Run r = RunOnce(act, name, sb, k, Answer::Cancel);
      CheckWords(where, r);
      if (r.prompts.size() < k) {
        List(where + ", every question answered as offered", r);
        return true;
      }
      const Prompt p = r.prompts[k - 1];
      const std::string what = where + ": " + NameOf(Answer::Cancel) + " to \"" + Cut(p.sText) + "\"";
      List(what, r);
      if (r.bEndless) {
        faults_.push_back(what + " asks again and again:" + Describe(r.events, 100));
        return true;
      }
      CheckCancel(what, name, p, before, r);
      if (p.kind == 'i')
        for (Answer a : {Answer::Empty, Answer::Abc}) {
          if (!Prepare(act, sb)) return true;
          const State before2 = Snapshot(*w_, home_.str());
          const Run r2 = RunOnce(act, name, sb, k, a);
          const std::string what2 = where + ": " + NameOf(a) + " to \"" + Cut(p.sText) + "\"";
          List(what2, r2);
          CheckWords(where, r2);
          if (r2.prompts.size() < k || r2.prompts[k - 1].sText != p.sText) continue; // asked otherwise this time
          CheckBadAnswer(what2, a, r2.prompts[k - 1], before2, r2);
        }
    }
  }

  void CheckWords(const std::string &where, const Run &r) {
    for (const Event &e : r.events) {
      if (e.kind == 'e') faults_.push_back(where + " ends in the error box: " + e.sText);
      if (e.kind != 's' && e.kind != 'q' && e.kind != 'e') continue;
      if (e.sText.find("unexpected error") != std::string::npos) faults_.push_back(where + ": " + e.sText);
      const Wording &words = WordingOf(e.sText);
      if (words.bRoutine) faults_.push_back(where + " names a routine: " + e.sText);
      if (words.bWriteIn) faults_.push_back(where + " asks the user to write in: " + e.sText);
    }
  }

  // sWindow: what changed in the window whose menu item ran ("" nothing,
  // or no such window).
  void CheckCancel(const std::string &what, const std::string &name, const Prompt &p, const State &before,
                   const Run &r, const std::string &sWindow = "") {
    const After after = AfterCancel(name, p.sText);
    if (after == After::Chooses) return;
    const std::string diff = Differences(before, r.after, after == After::Keeps) + (after == After::Keeps ? sWindow : "");
    if (!diff.empty()) faults_.push_back(what + " changes" + diff + Describe(r.events, 100));
    if (after == After::RunsOn) return;
    for (std::size_t i = p.iEvent + 1; i < r.events.size(); ++i)
      if (r.events[i].kind == 'q' || r.events[i].kind == 'f' || r.events[i].kind == 'd') {
        faults_.push_back(what + " runs on:" + Describe(r.events, 100));
        break;
      }
  }

  // A line to type answered with nothing or "abc": where a number is asked
  // the answer is refused in words (nothing may also be taken as a cancel);
  // a refusal that ends the command keeps everything.
  void CheckBadAnswer(const std::string &what, Answer a, const Prompt &p, const State &before, const Run &r,
                      const std::string &sWindow = "") {
    const bool bNumber = AsksNumber(p.sText, p.sDefault);
    // Said in words: a message right after the answer, or a question
    // about it ("'abc' is not a number.", Retry or Cancel).
    bool bSaid = p.iEvent + 1 < r.events.size() && r.events[p.iEvent + 1].kind == 's';
    for (const Prompt &q : r.prompts) bSaid = bSaid || (q.iEvent == p.iEvent + 1 && q.kind == 'm');
    bool bEnded = true;
    for (std::size_t i = p.iEvent + 1; i < r.events.size(); ++i)
      bEnded = bEnded && r.events[i].kind != 'q' && r.events[i].kind != 'f' && r.events[i].kind != 'd';
    const bool bKept = Differences(before, r.after).empty() && sWindow.empty();
    if (bNumber && !bSaid && !(a == Answer::Empty && bEnded && bKept))
      faults_.push_back(what + " is taken for a number without a word:" + Describe(r.events, 100) +
                        (bKept ? "" : "\n  and it changes" + Differences(before, r.after) + sWindow));
    else if (bSaid && bEnded && !bKept)
      faults_.push_back(what + " is refused, but the command changes" + Differences(before, r.after) + sWindow);
  }

  void List(const std::string &what, const Run &r) {
    if (bList_) qInfo("%s%s", what.c_str(), Describe(r.events, 100).c_str());
  }
  static std::string Cut(const std::string &s) { return s.substr(0, 60); }

  TestSupport::ScopedSettings settings_;
  TestSupport::ScratchDir home_;
  TestSupport::KeepCwd cwd_;
  TreePlotPort::ScopedRecordingPort plot_;
  GraphPort::ScopedRecordingPort graph_;
  std::string sOldHome_;
  std::vector<Event> events_;
  PromptUi *ui_;
  std::unique_ptr<Ui::Port> prev_;
  std::unique_ptr<frmStart> w_;
  std::vector<std::string> faults_;
  std::map<std::string, QImage> fresh_;
  std::map<std::string, bool> steady_;
  bool bList_ = false;
  std::string sOnly_;
};

using Menu = std::pair<const char *, std::size_t>;

} // namespace

class PromptCancelSweepTest : public QObject {
  Q_OBJECT
private slots:
  void seqAnalysisMenu() { Sweeper().SweepMenu("Analysis", 40); }
  void phylogeneticsMenu() { Sweeper().SweepMenu("Tree", 30); }
  void structureGenomicsGraphicsMenus() {
    Sweeper s;
    for (const auto &[sMenu, n] : {Menu{"Struct", 6}, Menu{"Genomics", 7}, Menu{"Graphics", 7}})
      if (!QTest::currentTestFailed()) s.SweepMenu(sMenu, n);
  }
  void alignmentSequencesBioinfoMenus() {
    Sweeper s;
    for (const auto &[sMenu, n] : {Menu{"SeqAlignBegin", 5}, Menu{"Sequence", 10}, Menu{"Bioinfo", 5}})
      if (!QTest::currentTestFailed()) s.SweepMenu(sMenu, n);
  }
  void fileMenu() { Sweeper().SweepMenu("FileMnu", 15); }
  void windowsOfTheCommands() {
    Sweeper().SweepWindows({"Analysis", "Tree", "Struct", "Genomics", "Graphics", "SeqAlignBegin", "Sequence",
                            "Bioinfo", "FileMnu", "Edit", "Tool", "Help"},
                           3);
  }
  void editToolsHelpMenus() {
    Sweeper s;
    for (const auto &[sMenu, n] : {Menu{"Edit", 15}, Menu{"Tool", 6}, Menu{"Help", 2}})
      if (!QTest::currentTestFailed()) s.SweepMenu(sMenu, n);
  }
};

QTEST_MAIN(PromptCancelSweepTest)
#include "PromptCancelSweep_test.moc"
