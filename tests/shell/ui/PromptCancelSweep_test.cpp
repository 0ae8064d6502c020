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
#include "platform/GraphPort.h"
#include "platform/Random.h"
#include "shell/ui/frmStart.h"
#include "trees/TreePlotPort.h"

#include <QAction>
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
  "",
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
    std::vector<QAction *> acts;
    std::function<void(QMenu *)> walk = [&](QMenu *m) {
      for (QAction *a : m->actions()) {
        if (a->menu()) walk(a->menu());
        else if (!a->isSeparator() && a->isVisible() && !a->objectName().isEmpty()) acts.push_back(a);
      }
    };
    walk(menu);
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
      for (const SweepBuffer &sb : BuffersFor(*need)) bRan = SweepCommand(act, name, sb) || bRan;
      nRun += bRan;
    }
    for (const std::string &f : faults_) qWarning("%s", f.c_str());
    QVERIFY2(faults_.empty(), (std::to_string(faults_.size()) + " answers went wrong (listed above)").c_str());
    if (sOnly_.empty()) QVERIFY2(nRun >= nMinCommands, std::to_string(nRun).c_str());
  }

private:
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
    w_->EnableDataMenus();
    w_->SetDisplayText("KEEP");
    return act->isEnabled();
  }

  Run RunOnce(QAction *act, const std::string &name, const SweepBuffer &sb, std::size_t k, Answer a) {
    const Buffer &buf = sb.buf;
    Run r;
    events_.clear();
    {
      Acceptor acc(events_, Fills(name, TypeOf(buf.kind), buf.n, home_ / "buffer.fas", home_.str()));
      ui_->Plan(k, a, &acc);
      act->trigger();
      for (QWidget *top : QApplication::topLevelWidgets())
        if (top != w_.get() && top->isVisible()) {
          events_.push_back({'w', top->windowTitle().toStdString()});
          top->close();
        }
    }
    r.events = events_;
    r.prompts = ui_->prompts;
    r.bEndless = ui_->Endless();
    ui_->Plan(0, a, nullptr);
    r.after = Snapshot(*w_, home_.str());
    return r;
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

  void CheckCancel(const std::string &what, const std::string &name, const Prompt &p, const State &before,
                   const Run &r) {
    const After after = AfterCancel(name, p.sText);
    if (after == After::Chooses) return;
    const std::string diff = Differences(before, r.after, after == After::Keeps);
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
  void CheckBadAnswer(const std::string &what, Answer a, const Prompt &p, const State &before, const Run &r) {
    const bool bNumber = AsksNumber(p.sText, p.sDefault);
    // Said in words: a message right after the answer, or a question
    // about it ("'abc' is not a number.", Retry or Cancel).
    bool bSaid = p.iEvent + 1 < r.events.size() && r.events[p.iEvent + 1].kind == 's';
    for (const Prompt &q : r.prompts) bSaid = bSaid || (q.iEvent == p.iEvent + 1 && q.kind == 'm');
    bool bEnded = true;
    for (std::size_t i = p.iEvent + 1; i < r.events.size(); ++i)
      bEnded = bEnded && r.events[i].kind != 'q' && r.events[i].kind != 'f' && r.events[i].kind != 'd';
    const bool bKept = Differences(before, r.after).empty();
    if (bNumber && !bSaid && !(a == Answer::Empty && bEnded && bKept))
      faults_.push_back(what + " is taken for a number without a word:" + Describe(r.events, 100) +
                        (bKept ? "" : "\n  and it changes" + Differences(before, r.after)));
    else if (bSaid && bEnded && !bKept)
      faults_.push_back(what + " is refused, but the command changes" + Differences(before, r.after));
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
  void editToolsHelpMenus() {
    Sweeper s;
    for (const auto &[sMenu, n] : {Menu{"Edit", 15}, Menu{"Tool", 6}, Menu{"Help", 2}})
      if (!QTest::currentTestFailed()) s.SweepMenu(sMenu, n);
  }
};

QTEST_MAIN(PromptCancelSweepTest)
#include "PromptCancelSweep_test.moc"
