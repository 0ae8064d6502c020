// Long steps of the alignment, search and motif commands cancelled in
// their middle (the sweep is described in CancelSweep.h).
#include "CancelSweep.h"
#include "alignment/ui/frmEvalMSA.h"
#include "alignment/ui/frmRefineMSA.h"
#include "motifs/ui/frmSAGE.h"
#include "search/ui/frmExternalAlign.h"
#include "search/ui/frmFASTA.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSet>
#include <QRadioButton>

#include <filesystem>

using namespace CancelSweep;

namespace {

// Sequences as a FASTA text.
std::string Fasta(const std::vector<std::string> &rows, const char *sPrefix = "s") {
  std::string s;
  for (std::size_t i = 0; i < rows.size(); ++i) s += ">" + std::string(sPrefix) + std::to_string(i + 1) + "\n" + rows[i] + "\n";
  return s;
}

// The scoring scheme of the sum-of-pairs score, as its dialog would give it.
bool Scoring(std::int32_t, PairwiseAlnParam::AlnParam &p) {
  p.sCode = "ACGU";
  p.CodeLen = 4;
  p.SubMat.Resize(4);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) p.SubMat(i, j) = i == j ? 10 : -5;
  p.GapOpen = 10;
  p.GapExtend = 3;
  return true;
}

// The boxes and ticks a case set up but did not find.
std::string sNotFound;

void SetBox(QDialog &d, const char *sName, const std::string &sText) {
  if (auto *e = Child<QLineEdit>(d, sName)) e->setText(QString::fromStdString(sText));
  else sNotFound += std::string(" ") + sName;
}

void Tick(QDialog &d, const char *sCaption, bool bOn = true) {
  for (QCheckBox *c : d.findChildren<QCheckBox *>())
    if (c->text() == QString::fromLatin1(sCaption)) return c->setChecked(bOn);
  sNotFound += std::string(" ") + sCaption;
}


// Commands whose long step shows its progress in a window of its own (a
// progress window with Cancel, opened once the command's dialogs are
// done): each dialog that comes to the top is set up and run, and the
// Cancel of the progress window is pressed at the first value past half
// way (bAtOnce: as soon as the window is there, for a step without a
// middle such as one run of an outside program). The checks are those of
// the sweep: stopped before the end, no message, the buffer, report,
// graphs and trees as they were.
struct WindowCase {
  const char *sWhat;
  const char *sMenu;
  std::function<void()> load;
  std::function<void(QDialog &)> setUp; // the dialog before the run
  const char *sRun;                     // its run button
  bool bAtOnce = false;
  std::function<void(QDialog &)> inner = {}; // each dialog the set-up opens (else closed)
};

class CancelProgressWindow : public QObject {
public:
  CancelProgressWindow(const WindowCase &c) : setUp_(c.setUp), inner_(c.inner), sRun_(c.sRun), bAtOnce_(c.bAtOnce) {
    // Every time the run lets the windows process events: the progress
    // window is found before its bar has moved far.
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
    timer_.start();
  }
  bool bPressed = false;
  int iAtPress = 0, iEnd = 0, iFurthest = 0;
  std::size_t nSaidBefore = 0;

private:
  void Press(QProgressDialog *d) {
    bPressed = true;
    // As a click of the user: handled when the run next lets the window
    // process events.
    QTimer::singleShot(0, d, [d] {
      for (QPushButton *b : d->findChildren<QPushButton *>())
        if (b->text().remove('&') == "Cancel") b->click();
    });
  }
  void Poll() {
    for (QWidget *w : QApplication::allWidgets()) {
      auto *d = qobject_cast<QProgressDialog *>(w);
      if (!d || hooked_.contains(d)) continue;
      hooked_.insert(d);
      if (bAtOnce_ && !bPressed) {
        Press(d);
        continue;
      }
      auto *bar = d->findChild<QProgressBar *>();
      if (!bar) continue;
      QObject::connect(bar, &QProgressBar::valueChanged, this, [this, bar, d](int v) {
        if (bPressed) {
          iFurthest = std::max(iFurthest, v);
          return;
        }
        const int lo = bar->minimum(), hi = bar->maximum();
        if (hi - lo < 4 || 2 * (v - lo) < hi - lo) return;
        iAtPress = iFurthest = v;
        iEnd = hi;
        Press(d);
      });
    }
    auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    if (!d || qobject_cast<QProgressDialog *>(d) || done_.contains(d)) return;
    done_.insert(d);
    if (first_) {
      if (inner_) inner_(*d);
      else d->close();
      return;
    }
    first_ = d;
    // Out of this poll, so that dialogs the set-up opens are polled too.
    QTimer::singleShot(0, d, [this, d] {
      if (setUp_) setUp_(*d);
      QPushButton *run = nullptr;
      for (QPushButton *b : d->findChildren<QPushButton *>())
        if (b->text().remove('&').toStdString() == sRun_) run = b;
      if (!run) {
        d->close();
        return;
      }
      nSaidBefore = pUi->messages.size();
      run->click();
    });
  }
  QTimer timer_;
  std::function<void(QDialog &)> setUp_, inner_;
  QDialog *first_ = nullptr;
  std::string sRun_;
  bool bAtOnce_;
  QSet<QObject *> hooked_, done_;
};

std::string RunInWindows(const std::vector<WindowCase> &cases) {
  TestSupport::ScopedSettings settings;
  TreePlotPort::ScopedRecordingPort plot;
  GraphPort::ScopedRecordingPort graph;
  frmStart w("");
  std::string sFaults;
  for (const WindowCase &c : cases) {
    const std::string where = c.sWhat;
    Ui::ScopedScriptedUi ui;
    pUi = &*ui;
    c.load();
    const SeqData before = tSeq;
    w.EnableDataMenus();
    auto *act = w.findChild<QAction *>(c.sMenu);
    if (!(act && act->isEnabled())) {
      sFaults += "\n  " + where + ": the menu command " + c.sMenu + " is missing or greyed";
      continue;
    }
    w.SetDisplayText("KEEP");
    const std::size_t nGraphs = graph->graphCalls.size();
    const std::size_t nTrees = plot->trees.size() + plot->trees2.size();
    CancelProgressWindow sweep(c);
    act->trigger();
    std::string sSaid;
    for (const auto &m : ui->messages) sSaid += "\n    " + m.sTitle + ": " + m.sPrompt.substr(0, 120);
    const auto fault = [&](bool bBad, const std::string &sWhy) {
      if (bBad) sFaults += "\n  " + where + ": " + sWhy;
    };
    fault(!sweep.bPressed, "the progress window's bar never passed half way" + sSaid);
    fault(!c.bAtOnce && sweep.iFurthest >= sweep.iEnd - 1,
          "the run went on from " + std::to_string(sweep.iAtPress) + " to its end, " +
              std::to_string(sweep.iFurthest) + " of " + std::to_string(sweep.iEnd));
    fault(ui->messages.size() != sweep.nSaidBefore, "it said:" + sSaid);
    fault(w.DisplayText() != "KEEP", "the report changed");
    fault(graph->graphCalls.size() != nGraphs, "a graph was drawn");
    fault(plot->trees.size() + plot->trees2.size() != nTrees, "a tree was drawn");
    fault(tSeq.sSeq != before.sSeq || tSeq.sSeqName != before.sSeqName || tSeq.bAligned != before.bAligned ||
              tSeq.sSeqType != before.sSeqType,
          "the buffer changed");
    for (QWidget *top : QApplication::topLevelWidgets())
      if (auto *d = qobject_cast<QProgressDialog *>(top)) fault(d->isVisible(), "the progress window stayed");
  }
  tSeq = SeqData{};
  pUi = nullptr;
  return sFaults;
}

} // namespace

class CancelSweepAlignMotifTest : public QObject {
  Q_OBJECT
private slots:
  void longStepsHearCancelInTheirMiddle() {
    TestSupport::ScratchDir dir;
    // Training pairs of a hidden Markov model: residues, then their states.
    std::string sTrain;
    for (int i = 0; i < 60; ++i) sTrain += ">p" + std::to_string(i) + "\nARNDCQGHILKM\n>s" + std::to_string(i) + "\nHHEEBBHHEEBB\n";
    const std::string train = dir.Write("train.fas", sTrain);
    // SAGE tags and genes that hold them behind the restriction site.
    std::string sTags, sGenes;
    const auto genes = Related(80, 120, 53);
    for (int k = 0; k < 40; ++k) sTags += genes[static_cast<std::size_t>(k)].substr(30, 10) + "\t" + std::to_string(k + 1) + "\n";
    for (std::size_t g = 0; g < genes.size(); ++g) sGenes += ">g" + std::to_string(g) + "\nCAUG" + genes[g] + "\n";
    const std::string tags = dir.Write("tags.txt", sTags), geneFile = dir.Write("genes.fas", sGenes);
    const std::string ssg = dir / "ssg.fas", ctx1 = dir / "ctx1.fas", ctx2 = dir / "ctx2.fas";
    // Coding sequences that begin with AUG and hold more of them.
    std::vector<std::string> cds = Related(60, 90, 59);
    for (std::string &s : cds) s.replace(0, 3, "AUG"), s.replace(45, 3, "AUG");

    // Alignment files for the many-file jobs, and the file dialog's answer
    // that chooses them all.
    std::string sChosen = dir.str();
    for (int f = 0; f < 12; ++f) {
      const std::string name = "aln" + std::to_string(f + 10) + ".fas";
      dir.Write(name, Fasta(Related(5, 60, 73 + static_cast<std::uint32_t>(f))));
      sChosen += std::string(1, '\0') + name;
    }
    sChosen += std::string(2, '\0');
    const std::string outDir = dir / "refined";
    std::filesystem::create_directory(outDir);
    const auto chooseFiles = [sChosen](MSAJobDialog &d) {
      d.optMultFile->click();
      pUi->QueueFile(Ui::FileDialogResult{false, sChosen});
      d.cmdBrowse->click();
    };
    const std::vector<Case> cases = {
        {"sum-of-pairs scores of files", "AlignEval", [] { ShellTest::LoadAligned(Related(3, 12, 79), "NonProtein"); },
         [chooseFiles](QDialog &d) {
           auto &eval = dynamic_cast<frmEvalMSA &>(d);
           chooseFiles(eval);
           eval.GetScoring = Scoring;
         },
         "OK"},
        {"sum-of-pairs score of the buffer", "AlignEval",
         [] { ShellTest::LoadAligned(Related(60, 150, 113), "NonProtein"); },
         [](QDialog &d) { dynamic_cast<frmEvalMSA &>(d).GetScoring = Scoring; }, "OK"},
        {"refinement of files", "AlnRefine",
         [] {
           ShellTest::LoadAligned(Related(3, 12, 83), "NonProtein");
           pUi->QueueAnswer(Ui::vbYes); // a single gene
         },
         [chooseFiles, outDir](QDialog &d) {
           auto &refine = dynamic_cast<frmRefineMSA &>(d);
           chooseFiles(refine);
           refine.txtOutDir->setText(QString::fromStdString(outDir));
         },
         "OK"},
        {"weight matrix, resampled", "AnaPWMORVAK", [] { ShellTest::LoadAligned(Related(30, 12, 61), "NonProtein"); },
         [](QDialog &d) {
           Tick(d, "Evaluating significance");
           SetBox(d, "txtNumResample", "4000");
         },
         "Run"},
        {"hidden Markov model, training", "BioinfoHMMTrain",
         [] { ShellTest::LoadAligned(Related(3, 12, 67), "NonProtein"); },
         [train](QDialog &d) {
           SetBox(d, "txtTrainingDataFile", train);
           SetBox(d, "txtState", "HEB");
         },
         "Train"},
        {"sequence context of motifs", "SeqMotifContext", [cds] { ShellTest::LoadAligned(cds, "Standard"); },
         [ctx1, ctx2](QDialog &d) {
           SetBox(d, "txtFileName1", ctx1);
           SetBox(d, "txtFileName2", ctx2);
         },
         "Run"},
        // Not on a menu of its own: the window is opened directly.
        {"SAGE tags", nullptr, [] { ShellTest::LoadAligned(Related(3, 12, 71), "NonProtein"); },
         [tags, geneFile, ssg](QDialog &d) {
           SetBox(d, "txtTagFile", tags);
           SetBox(d, "txtFasFile", geneFile);
           SetBox(d, "txtSSGFile", ssg);
         },
         "Run", false,
         [] {
           frmSAGE w;
           w.exec();
         }},
    };
    const std::string sFaults = Run(cases);
    QVERIFY2(sFaults.empty(), sFaults.c_str());
    QVERIFY2(sNotFound.empty(), sNotFound.c_str());
    // The files the runs would have written are not there.
    for (const std::string &f : {ssg, ctx1, ctx2}) QVERIFY2(!std::filesystem::exists(f), f.c_str());
    QVERIFY2(std::filesystem::is_empty(outDir), "a refined file was written");
  }

  // Commands whose work shows on the main window's bar, stopped from its
  // progress window.
  void mainWindowBarStepsHearCancel() {
    TestSupport::ScratchDir dir;
    const std::string queries = dir.Write("queries.fas", Fasta(Related(40, 60, 127), "q"));
    const std::vector<Case> cases = {
        {"Gibbs sampler", "BioinfoGibbs",
         [] {
           // Sequences of no common ancestor, with no motif in common: the
           // runs go on.
           std::vector<std::string> rows;
           for (std::uint32_t i = 0; i < 12; ++i) rows.push_back(Related(1, 80, 139 + 7 * i)[0]);
           ShellTest::LoadAligned(rows, "NonProtein");
           pUi->QueueAnswer(Ui::vbYes); // the sequences are resolved
         },
         [](QDialog &d) {
           SetBox(d, "txtMotifWidth", "6");
           SetBox(d, "txtMaxGlobal", "40");
           SetBox(d, "txtMaxLocal", "20");
           SetBox(d, "txtSeed", "5");
         },
         "Run"},
        {"k-tuple search of a file's sequences", "AlignFASTA",
         [] { ShellTest::LoadAligned(Related(10, 200, 149), "NonProtein"); },
         [queries](QDialog &d) {
           auto &f = dynamic_cast<frmFASTA &>(d);
           f.optType[2]->click();
           f.txtFileName->setText(QString::fromStdString(queries));
           f.cboSeqIndOrAll->setCurrentIndex(f.cboSeqIndOrAll->count() - 1); // all of the file
         },
         "Run"},
    };
    const std::string sFaults = Run(cases, true);
    QVERIFY2(sFaults.empty(), sFaults.c_str());
    QVERIFY2(sNotFound.empty(), sNotFound.c_str());
  }

  // The aligners, whose progress shows in a window of its own.
  void alignersHearTheCancelOfTheirProgressWindow() {
    TestSupport::ScratchDir dir;
    // MUSCLE stand-ins: one pads every sequence with gaps to 70 sites, one
    // fails after two minutes (a Cancel not heard shows as its failure).
    const auto script = [&dir](const std::string &name, const std::string &body) {
      const std::string p = dir.Write(name, "#!/bin/sh\n" + body);
      std::filesystem::permissions(p, std::filesystem::perms::owner_all);
      return p;
    };
    std::filesystem::create_directory(dir / "pad");
    std::filesystem::create_directory(dir / "slow");
    const std::string pad = script("pad/muscle", "awk '/^>/{print $1; next}{s=$0; while(length(s)<70) s=s \"-\"; print s}' "
                                                 "\"$2\" > \"$4\"\n");
    const std::string slow = script("slow/muscle", "sleep 120\nexit 3\n");
    std::string sChosen = dir.str();
    for (int f = 0; f < 12; ++f) {
      const std::string name = "set" + std::to_string(f + 10) + ".fas";
      dir.Write(name, Fasta(Related(4, 60, 101 + static_cast<std::uint32_t>(f))));
      sChosen += std::string(1, '\0') + name;
    }
    sChosen += std::string(2, '\0');
    const std::string outDir = dir / "aligned";
    std::filesystem::create_directory(outDir);
    const std::vector<WindowCase> cases = {
        {"own aligner", "AlignKPZ", [] { ShellTest::LoadAligned(Related(24, 120, 89), "NonProtein"); }, {}, "Go"},
        {"ClustalW", "AlignMultiple", [] { ShellTest::LoadAligned(Related(30, 200, 97), "NonProtein"); }, {}, "Go!"},
        {"MUSCLE on files", "AlnMUSCLE",
         [pad] {
           ShellTest::LoadAligned(Related(3, 60, 103), "NonProtein");
           frmExternalAlign::sExeFile = pad;
         },
         [sChosen, outDir](QDialog &d) {
           auto &x = dynamic_cast<frmExternalAlign &>(d);
           x.optMultFile->click();
           pUi->QueueFile(Ui::FileDialogResult{false, sChosen});
           x.cmdBrowse->click();
           x.txtOutDir->setText(QString::fromStdString(outDir));
         },
         "Run", false, [](QDialog &type) { Click(type, "Go!"); }},
        {"MUSCLE on the buffer", "AlnMUSCLE",
         [slow] {
           ShellTest::LoadAligned(Related(3, 60, 107), "NonProtein");
           frmExternalAlign::sExeFile = slow;
         },
         {}, "Run", true},
    };
    const std::string sFaults = RunInWindows(cases);
    frmExternalAlign::sExeFile.clear();
    QVERIFY2(sFaults.empty(), sFaults.c_str());
    QVERIFY2(std::filesystem::is_empty(outDir), "an aligned file was written");
  }
};

QTEST_MAIN(CancelSweepAlignMotifTest)
#include "CancelSweepAlignMotif_test.moc"
