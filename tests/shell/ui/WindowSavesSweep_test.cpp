// Every save command of every window, sent where the file cannot be
// written: into a folder that does not exist, onto a read-only file system
// and onto a full disk. Each must say so in words ("File not written": the
// file, the reason, what became of the old file) with Retry and Cancel;
// Retry tries again and says it again, Cancel ends the command with the old
// file exactly as it was, nothing left beside it and no word of a save. No
// error box with a number, no routine's name, no request to write in.
//
// The read-only and the full file system are small tmpfs mounts in a mount
// namespace of the test's own process (made as tests/FullDisk.h makes its
// own): they hold for root as well, and are gone with the process. Where
// the system allows no such namespace those two legs are skipped and say
// why.
#include "FullDisk.h"
#include "PlainWords.h"
#include "QtTestSupport.h"
#include "TestSupport.h"
#include "codonsubst/mCodonSubst.h"
#include "codonusage/mCodonUsage.h"
#include "graphics/GraphTypes.h"
#include "graphics/ui/GraphControl.h"
#include "graphics/ui/frmGraphics.h"
#include "likelihood/ui/frmPamlWindows.h"
#include "motifs/ui/frmPerceptron.h"
#include "motifs/ui/frmTrainHMM.h"
#include "platform/GraphPort.h"
#include "platform/ScriptedUi.h"
#include "protein/AAReportUtil.h"
#include "shell/ui/frmStart.h"
#include "stats/ui/frmStats.h"
#include "structure/ui/RNAPlot.h"
#include "treeview/ui/Naryform.h"
#include "treeview/ui/frmUserTree.h"

#include "AlignedBuffer.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QChart>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const char *const kNotWritten = "File not written";
const std::string kOld = "the user's older file, kept as it was\n";

// A caption as the user reads it (no '&' marks, no shortcut after a tab),
// in lower case for comparing.
QString Caption(QString s) {
  s = s.left(s.indexOf('\t') < 0 ? s.size() : s.indexOf('\t'));
  return s.remove('&').trimmed().toLower();
}

// The menu items and buttons of a window whose captions begin with "Save"
// (check boxes that choose whether a run saves are options, not commands).
std::set<QString> SaveCommands(QWidget &w) {
  std::set<QString> names;
  for (QAction *a : w.findChildren<QAction *>())
    if (!a->menu() && Caption(a->text()).startsWith("save"))
      names.insert(Caption(a->text()));
  for (QAbstractButton *b : w.findChildren<QAbstractButton *>())
    if (!b->isCheckable() && Caption(b->text()).startsWith("save"))
      names.insert(Caption(b->text()));
  return names;
}

// Runs the command with that caption, as a click on it would; false when
// the window has no such command or it is disabled.
bool Press(QWidget &w, const QString &sCaption) {
  for (QAction *a : w.findChildren<QAction *>())
    if (!a->menu() && Caption(a->text()) == Caption(sCaption)) {
      if (!a->isEnabled())
        return false;
      a->trigger();
      return true;
    }
  for (QAbstractButton *b : w.findChildren<QAbstractButton *>())
    if (Caption(b->text()) == Caption(sCaption)) {
      if (!b->isEnabled())
        return false;
      b->click();
      return true;
    }
  return false;
}

// The user of the sweep: every save dialog chooses the target; a question
// whether to replace the existing file is answered Yes; the first "File
// not written" is answered Retry, the next Cancel. Open dialogs and every
// other question get what a scripted user gives (cancel, the default).
class SweepUi : public Ui::ScriptedUi {
public:
  explicit SweepUi(std::string sTarget) : sTarget_(std::move(sTarget)) {}

  int MsgBox(const std::string &sPrompt, int iFlags, const std::string &sTitle) override {
    if (sTitle == kNotWritten) {
      const int answer = nFailures_++ == 0 ? Ui::vbRetry : Ui::vbCancel;
      messages.push_back({sPrompt, iFlags, sTitle, answer, {}});
      return answer;
    }
    const bool bReplace = sPrompt.find("exist") != std::string::npos || sPrompt.find("Overwrit") != std::string::npos ||
                          sPrompt.find("Replace") != std::string::npos;
    if (Ui::ButtonSet(iFlags) == Ui::vbYesNo && bReplace) {
      messages.push_back({sPrompt, iFlags, sTitle, Ui::vbYes, {}});
      return Ui::vbYes;
    }
    return Ui::ScriptedUi::MsgBox(sPrompt, iFlags, sTitle);
  }

  Ui::FileDialogResult FileDialog(const Ui::FileDialogRequest &req) override {
    fileRequests.push_back(req);
    Ui::FileDialogResult res;
    if (req.bOpen)
      return res;
    res.bCancelled = false;
    res.sFileName = sTarget_;
    res.iFilterIndex = req.iFilterIndex;
    return res;
  }

private:
  std::string sTarget_;
  int nFailures_ = 0;
};

// Installs a SweepUi for its lifetime and puts the previous port back.
class ScopedSweepUi {
public:
  explicit ScopedSweepUi(const std::string &sTarget) {
    auto ui = std::make_unique<SweepUi>(sTarget);
    ui_ = ui.get();
    previous_ = Ui::Install(std::move(ui));
  }
  ~ScopedSweepUi() { Ui::Install(std::move(previous_)); }
  ScopedSweepUi(const ScopedSweepUi &) = delete;
  ScopedSweepUi &operator=(const ScopedSweepUi &) = delete;
  SweepUi *operator->() { return ui_; }

private:
  SweepUi *ui_;
  std::unique_ptr<Ui::Port> previous_;
};

enum class Leg { MissingFolder, ReadOnly, FullDisk };

const char *LegName(Leg leg) {
  return leg == Leg::MissingFolder ? "a folder that does not exist"
         : leg == Leg::ReadOnly    ? "a read-only file system"
                                   : "a full disk";
}

// What one save command left behind.
struct Outcome {
  std::vector<Ui::ScriptedUi::Message> messages;
  std::size_t nSaveDialogs = 0;
  bool bOldExisted = false;
  std::string sOld;        // the old file afterwards
  std::string sEntriesBefore, sEntriesAfter;
  std::string sTarget;
  std::string sProblem;    // a crash or an error that left the command
};

std::string Entries(const std::string &sFolder) {
  std::string s;
  for (const auto &e : TestSupport::FolderEntries(sFolder)) s += e + " ";
  return s;
}

// The read-only and the full file system: two small tmpfs mounts in a
// mount namespace of this process's own. A process can enter a namespace
// only while it has one thread, so they are made as the program starts,
// before Qt starts any (painting in a forked child hangs: Qt's painter
// hands work to threads the child does not have). Only the run of this
// test does it; the mounts are gone with the process.
struct Disks {
  std::string sReadOnly, sFull; // the folders
  std::string sWhyNot;          // why there are none
  std::string sBase;
  ~Disks() {
    if (sBase.empty())
      return;
    ::umount2(sReadOnly.c_str(), MNT_DETACH);
    ::umount2(sFull.c_str(), MNT_DETACH);
    std::error_code ec;
    fs::remove_all(sBase, ec);
  }
};

bool ThisTestRuns() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string sArg;
  std::getline(in, sArg, '\0'); // the program
  std::getline(in, sArg, '\0'); // the test it runs
  return sArg == "WindowSavesSweep_test";
}

Disks &TheDisks() {
  static Disks d = [] {
    Disks r;
    if (!ThisTestRuns()) {
      r.sWhyNot = "not this test's process";
      return r;
    }
    std::string tmpl = (fs::temp_directory_path() / "orvak-saves-XXXXXX").string();
    if (::mkdtemp(tmpl.data()) == nullptr) {
      r.sWhyNot = "no temporary folder";
      return r;
    }
    r.sBase = tmpl;
    r.sReadOnly = tmpl + "/readonly";
    r.sFull = tmpl + "/full";
    fs::create_directory(r.sReadOnly);
    fs::create_directory(r.sFull);
    r.sWhyNot = FullDisk::detail::Mount(r.sReadOnly, 1 << 20);
    if (r.sWhyNot.empty())
      r.sWhyNot = FullDisk::detail::Mount(r.sFull, 65536);
    if (!r.sWhyNot.empty())
      r.sWhyNot = "no small file system to fill (" + r.sWhyNot + ")";
    return r;
  }();
  return d;
}

[[maybe_unused]] const bool kDisksMade = (TheDisks(), true);

// Fills the file system of sFolder to its last byte.
bool Fill(const std::string &sFolder) {
  const int fd = ::open((sFolder + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0)
    return false;
  const std::string block(4096, 'f');
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  const bool bFull = errno == ENOSPC;
  ::close(fd);
  return bFull;
}

// Makes the folder of a leg: empty but for the old file sName, then read
// only or full. "" when it is ready, else why not.
std::string PrepareDisk(Leg leg, const std::string &sFolder, const std::string &sName) {
  const unsigned long flags = MS_REMOUNT | MS_NOSUID | MS_NODEV;
  if (leg == Leg::ReadOnly && ::mount("none", sFolder.c_str(), nullptr, flags, nullptr) != 0)
    return std::string("the file system cannot be written again: ") + std::strerror(errno);
  for (const auto &e : TestSupport::FolderEntries(sFolder)) fs::remove_all(sFolder + "/" + e);
  std::ofstream(sFolder + "/" + sName, std::ios::binary) << kOld;
  if (leg == Leg::ReadOnly && ::mount("none", sFolder.c_str(), nullptr, flags | MS_RDONLY, nullptr) != 0)
    return std::string("the file system cannot be made read-only: ") + std::strerror(errno);
  if (leg == Leg::FullDisk && !Fill(sFolder))
    return "the small file system could not be filled";
  return "";
}

// Runs press (one save command) on one leg with sName as the chosen file.
// sWhyNot: why the leg could not be set up (no mount namespace).
Outcome RunLeg(Leg leg, const std::string &sName, const std::function<void()> &press, std::string &sWhyNot) {
  Outcome out;
  const fs::path cwd = fs::current_path();
  TestSupport::ScratchDir scratch;
  std::string sFolder = scratch.str();
  if (leg == Leg::MissingFolder) {
    out.sTarget = (scratch / "gone") + "/" + sName;
  } else {
    sFolder = leg == Leg::ReadOnly ? TheDisks().sReadOnly : TheDisks().sFull;
    sWhyNot = TheDisks().sWhyNot;
    if (sWhyNot.empty())
      sWhyNot = PrepareDisk(leg, sFolder, sName);
    if (!sWhyNot.empty())
      return out;
    out.sTarget = sFolder + "/" + sName;
    out.bOldExisted = true;
  }
  out.sEntriesBefore = Entries(sFolder);
  {
    ScopedSweepUi ui(out.sTarget);
    try {
      press();
    } catch (const std::exception &e) {
      out.sProblem = std::string("the command threw: ") + e.what();
    }
    out.messages = ui->messages;
    out.nSaveDialogs = ui->fileRequests.size();
  }
  if (out.bOldExisted)
    out.sOld = TestSupport::ReadAll(out.sTarget);
  out.sEntriesAfter = Entries(sFolder);
  fs::current_path(cwd);
  return out;
}

// What is wrong with the outcome of one leg, in a line; "" when nothing.
std::string Judge(Leg leg, const Outcome &o) {
  if (!o.sProblem.empty())
    return o.sProblem;
  std::vector<std::string> faults;
  std::vector<const Ui::ScriptedUi::Message *> failures;
  bool bAfterFailure = false;
  for (const auto &m : o.messages) {
    const std::string sAll = m.sTitle + "\n" + m.sPrompt;
    if (Ui::ButtonSet(m.iFlags) == Ui::vbAbortRetryIgnore)
      faults.push_back("the error box \"" + m.sTitle + ": " + m.sPrompt + "\"");
    if (sAll.find("rror number") != std::string::npos || sAll.find("System file error") != std::string::npos)
      faults.push_back("an error number: \"" + m.sTitle + "\"");
    if (const std::string r = PlainWords::RoutineNamed(sAll); !r.empty())
      faults.push_back("a routine's name: " + r);
    if (PlainWords::AsksToWriteIn(sAll))
      faults.push_back("asks the user to write in");
    if (m.sTitle == kNotWritten) {
      failures.push_back(&m);
      bAfterFailure = true;
    } else if (bAfterFailure) {
      faults.push_back("after Cancel: \"" + m.sPrompt + "\"");
    } else if (Ui::ButtonSet(m.iFlags) == Ui::vbOKOnly) {
      faults.push_back("a message before the failure: \"" + m.sPrompt + "\"");
    }
  }
  if (o.nSaveDialogs != 1)
    faults.push_back(std::to_string(o.nSaveDialogs) + " save dialogs");
  if (failures.size() != 2) {
    faults.push_back(std::to_string(failures.size()) + " \"File not written\" messages (Retry must say it again)");
  } else {
    const std::string &s = failures[0]->sPrompt;
    const char *reason = leg == Leg::MissingFolder ? ": Path not found."
                         : leg == Leg::ReadOnly    ? ": Permission denied."
                                                   : ": the disk is full (no space is left on it).";
    if (failures[1]->sPrompt != s)
      faults.push_back("Retry said something else: \"" + failures[1]->sPrompt + "\"");
    for (const auto *f : failures)
      if (Ui::ButtonSet(f->iFlags) != Ui::vbRetryCancel)
        faults.push_back("buttons other than Retry and Cancel");
    if (s.find(o.sTarget) == std::string::npos || s.find(reason) == std::string::npos)
      faults.push_back("the file or the reason (" + std::string(reason + 2) + ") not said: \"" + s + "\"");
    const std::string sKept = o.bOldExisted ? o.sTarget + " was not replaced: the old file is kept as it was."
                                            : "Nothing was written to " + o.sTarget + ".";
    if (s.find(sKept) == std::string::npos)
      faults.push_back("not said what became of the old file: \"" + s + "\"");
  }
  if (o.bOldExisted && o.sOld != kOld)
    faults.push_back("the old file changed: \"" + FullDisk::Brief(o.sOld) + "\"");
  if (o.sEntriesAfter != o.sEntriesBefore)
    faults.push_back("the folder held \"" + o.sEntriesBefore + "\", now \"" + o.sEntriesAfter + "\"");
  std::string s;
  for (const auto &f : faults) s += (s.empty() ? "" : "; ") + f;
  return s;
}

// One save command of a window and the name the user gives its file.
struct Command {
  QString sCaption;
  std::string sFile;
};

// Runs one save (press: false when there was no such command) on every
// leg. Returns the faults found, one a line; sSkipped says why legs were
// left out.
std::string SweepOne(const std::string &sWhat, const std::string &sFile, const std::function<bool()> &press,
                     std::string &sSkipped) {
  std::string faults;
  for (const Leg leg : {Leg::MissingFolder, Leg::ReadOnly, Leg::FullDisk}) {
    std::string sWhyNot;
    bool bFound = true;
    const Outcome o = RunLeg(leg, sFile, [&] { bFound = press(); }, sWhyNot);
    if (!sWhyNot.empty()) {
      sSkipped = sWhyNot;
      continue;
    }
    const std::string sWhere = sWhat + ", " + LegName(leg);
    if (!bFound)
      faults += sWhere + ": no such command, or it is disabled\n";
    else if (const std::string f = Judge(leg, o); !f.empty())
      faults += sWhere + ": " + f + "\n";
  }
  return faults;
}

// Runs each command of the window on every leg and, with bEvery, checks
// that these are all the window's save commands.
std::string Sweep(const char *sWindow, QWidget &w, const std::vector<Command> &commands, std::string &sSkipped,
                  bool bEvery = true) {
  std::string faults;
  std::set<QString> covered;
  for (const auto &c : commands) covered.insert(Caption(c.sCaption));
  for (const QString &s : bEvery ? SaveCommands(w) : std::set<QString>{})
    if (!covered.count(s))
      faults += std::string(sWindow) + ": the save command \"" + s.toStdString() + "\" is not in the sweep\n";
  for (const auto &c : commands)
    faults += SweepOne(std::string(sWindow) + ", " + c.sCaption.toStdString(), c.sFile,
                       [&] { return Press(w, c.sCaption); }, sSkipped);
  return faults;
}

void Report(const std::string &sFaults, const std::string &sSkipped) {
  QVERIFY2(sFaults.empty(), sFaults.c_str());
  if (!sSkipped.empty())
    QSKIP(("the read-only and full-disk legs were left out: " + sSkipped).c_str());
}

GraphPort::DrawGraphRequest Plot() {
  GraphPort::DrawGraphRequest r;
  for (int i = 0; i < 20; ++i) {
    r.XArray.push_back(0.01 * i);
    r.ZMatrix.push_back({0.02 * i, 0.01 * i * i});
  }
  r.XCount = 20;
  r.NumDV = 2;
  r.XName = "distance";
  r.ZName = "s and v";
  r.GraphType = GraphTypes::TwoDScatter;
  r.InLegend = {"s", "v"};
  return r;
}

} // namespace

class WindowSavesSweepTest : public QObject {
  Q_OBJECT
private slots:
  void initTestCase() { settings_ = std::make_unique<TestSupport::ScopedSettings>(); }
  void cleanupTestCase() { settings_.reset(); }

  // The tree window (View Tree Files and every command that shows a
  // tree) and the user-tree editor.
  void treeWindows() {
    std::string sFaults, sSkipped;
    {
      Naryform w;
      w.show();
      TreePlotPort::PlotTreeRequest r;
      r.sTree = "(((A:1,B:1):1,C:2):1,D:3);";
      r.bFresh = false;
      w.PlotTree(r, nullptr);
      QVERIFY(w.model.HasTree());
      sFaults += Sweep("tree window", w,
                       {{"Save tree in text", "tree.dnd"},
                        {"Save tree in SVG", "tree.svg"},
                        {"Save tree in PDF", "tree.pdf"},
                        {"Save tree in PNG or BMP", "tree.png"}},
                       sSkipped);
    }
    {
      frmUserTree w;
      std::string t = "(((A,B),C),(D,(E,F)));";
      QVERIFY(w.Open(t, true, false));
      w.show();
      sFaults += Sweep("user-tree editor", w, {{"Save tree", "user.dnd"}}, sSkipped);
    }
    Report(sFaults, sSkipped);
  }

  void graphWindow() {
    std::string sFaults, sSkipped;
    frmGraphics dlg;
    dlg.resize(800, 600);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    dlg.DrawGraph(Plot());
    QTRY_VERIFY(dlg.Graph1->chart()->plotArea().width() > 100);
    sFaults += Sweep("graph window", dlg,
                     {{"Save file in metafile format (SVG)", "graph.svg"},
                      {"Save file in PDF format", "graph.pdf"},
                      {"Save file in bitmap format (PNG, BMP)", "graph.bmp"}},
                     sSkipped);
    Report(sFaults, sSkipped);
  }

  // The RNA secondary-structure plot and the statistics window.
  void rnaPlotAndStatistics() {
    std::string sFaults, sSkipped;
    QPointer<RNAPlot> plot = RNAPlot::PlotRNA({"GGGGAAAUCCCCAGCUUCGGCUGG"}, {"hairpins"}, 1);
    QVERIFY(plot);
    sFaults += Sweep("RNA plot", *plot, {{"Save data for future plotting", "plot.RNAPLotData"}}, sSkipped);
    plot->close();
    QPointer<frmStats> stats = frmStats::ShowStats();
    QVERIFY(stats);
    stats->RichTextBox1->setPlainText("Linear regression\nn = 3\n");
    sFaults += Sweep("statistics window", *stats, {{"Save", "stats.txt"}}, sSkipped);
    stats->close();
    Report(sFaults, sSkipped);
  }

  // The perceptron's display and results, the trained hidden Markov model.
  void motifWindows() {
    std::string sFaults, sSkipped;
    {
      frmPerceptron win;
      win.show();
      win.SetText("Perceptron training\r\nConvergence after 12 iterations\r\n");
      sFaults += Sweep("perceptron", win,
                       {{"Save display to file", "display.txt"}, {"Save all results", "all.PAMS"}}, sSkipped);
    }
    {
      Ui::ScopedScriptedUi ui;
      TestSupport::ScratchDir dir;
      const std::string train = dir.Write("t.fas", ">p1\nARNDCQ\n>s1\nHHEEBB\n>p2\nGHILKM\n>s2\nBBHHEE\n");
      frmTrainHMM dlg;
      dlg.show();
      ui->QueueFile(train);
      dlg.cmdBrowse->click();
      dlg.txtState->setText("HEB");
      dlg.cmdTrain->click();
      QVERIFY(dlg.bDone);
      sFaults += Sweep("HMM training", dlg, {{"Save matrices", "model.hmm"}}, sSkipped);
    }
    Report(sFaults, sSkipped);
  }

  // The control files of the PAML windows.
  void pamlWindows() {
    std::string sFaults, sSkipped;
    const std::vector<std::string> seqs{"ATGAAACCCGGGTTTAAA", "ATGAAGCCCGGATTTAAG", "ATGAAACCTGGGTTCAAA",
                                        "ATGAGACCCGGGTTTAGA"};
    const std::vector<std::string> names{"a", "b", "c", "d"};
    const std::string sSeq = PamlSeqText(seqs, names, 4, 18);
    {
      frmBASEML w(sSeq);
      sFaults += Sweep("baseml", w, {{"Save ctrl file", "baseml.ctl"}}, sSkipped);
    }
    for (const bool bAA : {false, true}) {
      frmCodeml w(bAA, sSeq);
      sFaults += Sweep(bAA ? "codeml (amino acids)" : "codeml (codons)", w, {{"Save ctrl file", "codeml.ctl"}},
                       sSkipped);
    }
    {
      frmPAMP w(sSeq);
      sFaults += Sweep("pamp", w, {{"Save ctrl file", "pamp.ctl"}}, sSkipped);
    }
    Report(sFaults, sSkipped);
  }

  // The save offers of the reports that the analysis windows and commands
  // share (amino-acid reports, codon substitution, codon usage).
  void reportOffers() {
    std::string sFaults, sSkipped;
    const std::string sReport = "A report\r\nof two lines\r\n";
    sFaults += SweepOne("amino-acid report, Save as", "report.txt", [&] {
      AAReportUtil::SaveReportAs(sReport, "txt");
      return true;
    }, sSkipped);
    sFaults += SweepOne("codon substitution report, Save as", "report.out", [&] {
      mCodonSubst::SaveReportOffer(sReport, "Out", "", "Results have been saved to file ");
      return true;
    }, sSkipped);
    sFaults += SweepOne("codon usage report, Save file", "usage.out", [&] {
      mCodonUsage::OfferSave(sReport, false);
      return true;
    }, sSkipped);
    Report(sFaults, sSkipped);
  }

  // The main window's saves of the report and of the sequences: the road
  // the windows' saves take.
  void mainWindow() {
    std::string sFaults, sSkipped;
    frmStart w("");
    ShellTest::LoadAligned({"ACGTACGTAC", "ACGTACGTAA", "ACGAACGTAC"}, "NonProtein");
    w.EnableDataMenus();
    w.SetDisplayText("A report\r\nof two lines\r\n");
    // The main window has more saves (a subset, to another computer, mult-set
    // data) with tests of their own; these two are the roads of the report
    // and of the sequences.
    sFaults += Sweep("main window", w,
                     {{"Save Display Buffer (not sequences)", "report.txt"},
                      {"Save or Convert Sequence Format", "seqs.fas"}},
                     sSkipped, false);
    QCOMPARE(QString::fromStdString(w.DisplayText()).contains("of two lines"), true);
    tSeq = SeqData{};
    Report(sFaults, sSkipped);
  }

private:
  std::unique_ptr<TestSupport::ScopedSettings> settings_;
};

QTEST_MAIN(WindowSavesSweepTest)
#include "WindowSavesSweep_test.moc"
