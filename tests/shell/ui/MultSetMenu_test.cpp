// File | Open file with multiple data sets in the main window, from the
// menu item to the trees saved on disk: the real job dialog, the sequence
// type dialog and the progress window of the run; and every job of the job
// dialog on data sets it cannot use, with the jobs' own dialogs.
#include "LoggingUi.h"
#include "PlainWords.h"
#include "QtTestSupport.h"

#include "formats/MultSetBin.h"
#include "formats/ReadSeq.h"
#include "platform/Progress.h"
#include "platform/ScriptedUi.h"
#include "../MultSetOpenAnswers.h"
#include "seqdata/SeqData.h"
#include "seqdata/ui/frmGetSeqType.h"
#include "shell/MultJobs.h"
#include "shell/MultSetCommands.h"
#include "shell/OpenOtherData.h"
#include "shell/ui/DisplayPanel.h"
#include "shell/ui/frmMultFileTask.h"
#include "shell/ui/frmStart.h"
#include "likelihood/ui/frmExternal.h"
#include "treebuild/ui/frmDistOpt.h"
#include "trees/TreePlotPort.h"
#include "util/mORVAK.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>

namespace {

// What a run over data sets did, in order: the kinds of LoggingUi, and 'd'
// a dialog of the job shown.
using ShellTest::Event;
std::vector<Event> gEvents;

// Presses the run button of every dialog of a job, and once more when the
// dialog is still open after a run; then closes it. A dialog is left alone
// while its run is going (a run that shows progress lets this timer fire).
// The type question takes gSeqType; the external-program list takes
// gPackage and gModule; the model dialog asks for a new distance tree first.
int gSeqType = 0, gPackage = -1, gModule = -1;
class Acceptor : public QObject {
public:
  Acceptor() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
    timer_.start();
  }

private:
  void Tick() {
    auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    if (!d || busy_.count(d)) return;
    if (auto *t = qobject_cast<frmGetSeqType *>(d)) {
      t->ProposeType(gSeqType);
      Press(d, t->cmdDone);
      return;
    }
    // The job dialog is answered by the test; a progress window is left to
    // its run.
    if (qobject_cast<frmMultFileTask *>(d) || qobject_cast<QProgressDialog *>(d)) return;
    if (!tries_.count(d)) {
      gEvents.push_back({'d', d->metaObject()->className()});
      QObject::connect(d, &QObject::destroyed, this, [this, d] {
        tries_.erase(d);
        busy_.erase(d);
      });
      if (auto *x = qobject_cast<frmExternal *>(d)) {
        if (gPackage >= 0) x->lstPackage->setCurrentRow(gPackage);
        if (gModule >= 0) x->lstModule->setCurrentRow(gModule);
      }
      // PHYLIP's quickest run: one input order, no global rearrangement,
      // the ratio given rather than estimated.
      if (d->inherits("frmPhylipML")) {
        for (QCheckBox *c : d->findChildren<QCheckBox *>())
          if (c->text() == "Global rearrangement" || c->text() == "Randomize input order of sequences")
            c->setChecked(false);
        for (QRadioButton *r : d->findChildren<QRadioButton *>())
          if (r->text() == "Specify" && r->isVisible()) {
            r->click();
            break;
          }
      }
    }
    if (++tries_[d] > 2) {
      d->close();
      return;
    }
    QAbstractButton *go = nullptr;
    for (QAbstractButton *b : d->findChildren<QAbstractButton *>()) {
      const QString t = b->text().remove('&');
      if (!b->isEnabled() || !b->isVisible()) continue;
      if (t == "Use a new distance tree" && !b->isChecked()) {
        go = b;
        --tries_[d];
        break;
      }
      if (t == "OK" || t == "Run" || t == "Go!" || t == "Go") go = b;
    }
    if (go) Press(d, go);
    else d->close();
  }
  // Clicked from the event loop: a dialog it opens then runs while this
  // timer is free to fire again.
  void Press(QDialog *d, QAbstractButton *b) {
    busy_.insert(d);
    QPointer<QAbstractButton> pb(b);
    QTimer::singleShot(0, this, [this, d, pb] {
      if (pb) pb->click();
      busy_.erase(d);
    });
  }

  QTimer timer_;
  std::map<QDialog *, int> tries_;
  std::set<QDialog *> busy_;
};

std::string Describe(const std::vector<Event> &events) { return ShellTest::Describe(events, 300); }

// Six sequences of 60 sites, a few differences apart; set k differs a little.
std::string Nuc(int i, int k) {
  std::string s = "ATGGCTAGCTAGGATCCAGTAAATGGCCGCATCGATCGATCGACTAGCTAGCATCGACTA";
  const char sub[] = "CAGT";
  for (int j = 0; j < 60; ++j)
    if ((j * 7 + i * 13 + k * 5) % 17 == 0) s[j] = sub[(j + i) % 4];
  return s;
}
std::string Prot(int i, int k) {
  std::string s = "MKVLAAGIVGLLLAWQAAKRSTYWGHHEEDDPPMKVLAAGIVGLLLAWQAAKRSTYWGHHE";
  const char sub[] = "LIVF";
  for (int j = 0; j < 60; ++j)
    if ((j * 7 + i * 13 + k * 5) % 17 == 0) s[j] = sub[(j + i) % 4];
  return s;
}
std::string Bin(int i, int k) {
  std::string s;
  for (int j = 0; j < 60; ++j) s += ((j * 3 + i * 5 + k + j / 7) % 3 == 0) ? '1' : '0';
  return s;
}

// A PHYLIP file of three sets of n sequences; seq(i, k) gives sequence i of set k.
std::string PhylipSets(int n, const std::function<std::string(int, int)> &seq) {
  std::string s;
  for (int k = 0; k < 3; ++k) {
    s += std::to_string(n) + " " + std::to_string(seq(0, k).size()) + "\n";
    for (int i = 0; i < n; ++i) s += "S" + std::to_string(i + 1) + std::string(8, ' ') + " " + seq(i, k) + "\n";
  }
  return s;
}

} // namespace

class MultSetMenuTest : public QObject {
  Q_OBJECT
private slots:
  void initTestCase() {
    QVERIFY(tmp_.isValid());
    qputenv("XDG_CONFIG_HOME", tmp_.path().toUtf8());
    mORVAK::ReleaseIni();
  }

  void theLikelihoodJobsAndTheOtherDataReadersAreInstalled() {
    frmStart w("");
    w.Form_Load(700);
    for (std::int32_t job : {MultJobs::kDistTrees, MultJobs::kLikelihood, MultJobs::kBestModel, MultJobs::kExternal})
      QVERIFY2(MultJobs::MultJobAvailable(job, true), MultJobs::MultJobName(job, true).c_str());
    QVERIFY(!MultJobs::MultJobAvailable(MultJobs::kLikelihood, false));
    // Continuous characters from File | Open other molecular data file reach their analysis.
    QVERIFY(bool(OpenOtherData::Installed().readContCharFile));
    QVERIFY(bool(OpenOtherData::Installed().scoreSecStructPairs));
    QVERIFY(bool(OpenOtherData::Installed().impute));
    MultJobs::ResetMultJobs();
  }

  void likelihoodOverDataSetsRefusesAminoAcidSets() {
    frmStart w("");
    w.Form_Load(700);
    SeqMultData t;
    t.NumSet = 2;
    t.lNumSeq = 3;
    t.sSeqName = {"A", "B", "C"};
    t.vSeqSet = {{"MKV", "MKI", "MRV"}, {"MKV", "MKL", "MRV"}};
    t.lSeqLen = {3, 3};
    t.bAligned = true;
    t.Nuc0AA1Cod2 = 1;
    Ui::ScopedScriptedUi ui;
    NullProgress progress;
    std::string sOut, sErr;
    QVERIFY(!MultJobs::DoSeqMult(t, MultJobs::kLikelihood, 0, "", false, sOut, sErr, progress));
    QVERIFY(!ui->messages.empty());
    QVERIFY(ui->messages.back().sPrompt.find("nucleotide sequences only") != std::string::npos);
    MultJobs::ResetMultJobs();
  }

  void secondaryStructureFileGivesThePairScoresOrSaysWhyNot() {
    frmStart w("");
    w.Form_Load(700);
    const std::string sGood = (tmp_.path() + "/ss.fas").toStdString();
    std::ofstream(sGood) << ">A\nCCHHHEEE\n>B\ncchhEEEE\n>C\nCCCHHEEE\n";
    Ui::ScopedScriptedUi ui;
    ui->QueueFile(sGood);
    std::vector<std::string> givenUp;
    const auto giveUp = [&givenUp](const std::string &sPath) { givenUp.push_back(sPath); };
    OpenOtherData::Installed().scoreSecStructPairs(giveUp);
    QCOMPARE(givenUp, std::vector<std::string>{sGood});
    const std::string sReport = w.RichTextBox1()->Text();
    QVERIFY2(sReport.find("'PAM18' matrix to score SS similarities") != std::string::npos, sReport.c_str());
    QVERIFY(sReport.find("C~B") != std::string::npos);

    // A string with a symbol that is no state: the reason, and the panel keeps its text.
    const std::string sBad = (tmp_.path() + "/bad.fas").toStdString();
    std::ofstream(sBad) << ">A\nCCHHSEEE\n>B\nCCHHEEEE\n";
    ui->QueueFile(sBad);
    OpenOtherData::Installed().scoreSecStructPairs(giveUp);
    QCOMPARE(w.RichTextBox1()->Text(), sReport);
    QCOMPARE(givenUp.size(), std::size_t(1));
    QVERIFY(ui->messages.back().sPrompt.find("\"S\" at site 5") != std::string::npos);

    // A cancelled choice runs nothing and keeps the report.
    Ui::FileDialogResult none;
    none.bCancelled = true;
    ui->QueueFile(none);
    OpenOtherData::Installed().scoreSecStructPairs(giveUp);
    QCOMPARE(w.RichTextBox1()->Text(), sReport);
    QCOMPARE(givenUp.size(), std::size_t(1));
    MultJobs::ResetMultJobs();
  }

  void openMultSetRunsTheTreeJobAndSavesTheTrees() {
    frmStart w("");
    w.Form_Load(700);
    QVERIFY(w.MenuEnabled("FileOpenMultSet"));
    QVERIFY(w.MenuEnabled("FileOpenBatch"));
    // The quick trees of each set, whatever distance dialog is installed.
    MultJobs::SetMultJob(MultJobs::kDistTrees, true, MultJobs::kQuickTreeJobName, &MultJobs::QuickTreeJob);
    Ui::ScopedScriptedUi ui;
    ui->QueueAnswer(Ui::vbYes);
    Ui::FileDialogResult pick;
    pick.bCancelled = false;
    pick.sFileName = std::string(ORVAK_TEST_DATA) + "/multset/mtprim300_seqboot5.phy";
    pick.iFilterIndex = 2;
    ui->QueueFile(pick);
    ui->QueueInput("10");
    ui->QueueAnswer(Ui::vbYes);
    const std::string sOut = (tmp_.path() + "/trees.txt").toStdString();
    ui->QueueFile(sOut);

    // The sequence type is accepted as it stands (nucleotides); the job
    // dialog gets the distance trees, trees only.
    QTimer seqType;
    connect(&seqType, &QTimer::timeout, [] {
      if (auto *d = qobject_cast<frmGetSeqType *>(QApplication::activeModalWidget())) d->accept();
    });
    seqType.start(10);
    QtTestSupport::WhenShown<frmMultFileTask>([](frmMultFileTask &d) {
      QCOMPARE(d.cboJob->currentIndex(), MultJobs::kDistTrees);
      d.chkTreeOnly->setChecked(true);
      d.cmdRun->click();
    });
    w.MenuItem("FileOpenMultSet")->trigger();
    seqType.stop();

    std::ifstream f(sOut);
    const std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    QCOMPARE(std::count(s.begin(), s.end(), '\n'), 5L);
    QVERIFY(s.find("(") == 0);
    QCOMPARE(tSeqMult.NumSet, 5);
    QVERIFY(w.RichTextBox1()->Text().find("lemur") != std::string::npos);
    ReadSeq::ClearMultSet(tSeqMult);
    MultJobs::ResetMultJobs();
  }

  // Cancel (Escape) in the options of any job of the job dialog, aligned
  // or unaligned sets: the display panel keeps its report, nothing is said
  // and no routine is named.
  void cancelInTheOptionsOfEveryJobKeepsThePanel() {
    frmStart w("");
    w.Form_Load(700);
    const std::string sAligned = std::string(ORVAK_TEST_DATA) + "/multset/mtprim300_seqboot5.phy";
    const std::string sUnaligned = (tmp_.path() + "/unaligned.fas").toStdString();
    std::ofstream(sUnaligned) << ">A\nACGTACGTTA\n>B\nACGAACGT\n>C\nACGGACGTTCA\n>D\nTCGGACGATC\n"
                                 ">A\nACGTACGTAC\n>B\nACGAACG\n>C\nACGGACGTTC\n>D\nTCGGACGA\n";
    struct Job {
      bool bAligned;
      std::int32_t DoWhat;
      const char *sOption;
      const char *sDialog; // the options dialog left with Escape
    };
    const Job jobs[] = {{true, MultJobs::kDistTrees, "", "frmDistOpt "},
                        {true, MultJobs::kParsimonyOrAlign, "", "frmMPOpt "},
                        {true, MultJobs::kLikelihood, "", "frmDNAMLOpt "},
                        {true, MultJobs::kSaturation, "", "frmSubSatur "},
                        {true, MultJobs::kEvaluate, "", "frmPairwiseAlnParam "},
                        {true, MultJobs::kBestModel, "", "frmMLBestModel "},
                        {true, MultJobs::kExternal, "", "frmExternal "},
                        {true, MultJobs::kConvert, "1", ""}, // its file dialog is cancelled
                        {false, MultJobs::kDistTrees, "", "frmPairwiseAlnParam "},
                        {false, MultJobs::kParsimonyOrAlign, "MAFFT", "frmExternalAlign "},
                        {false, MultJobs::kParsimonyOrAlign, "CLUSTAL", "SeqAlignOpt "}};
    // The sequence type is taken as it stands; every other dialog is left
    // with Escape.
    QTimer dialogs;
    std::string sLeft; // the dialogs left with Escape
    connect(&dialogs, &QTimer::timeout, [&sLeft] {
      QWidget *m = QApplication::activeModalWidget();
      if (auto *d = qobject_cast<frmGetSeqType *>(m)) {
        d->accept();
      } else if (auto *d2 = qobject_cast<QDialog *>(m)) {
        sLeft += d2->metaObject()->className() + std::string(" ");
        QTest::keyClick(d2, Qt::Key_Escape);
      }
    });
    dialogs.start(10);
    for (const Job &j : jobs) {
      const std::string sWhat = MultJobs::MultJobName(j.DoWhat, j.bAligned) + " " + j.sOption;
      w.SetDisplayText("the report");
      sLeft.clear();
      Ui::ScopedScriptedUi ui;
      ShellTest::QueueOpenMultSet(*ui, j.bAligned ? sAligned : sUnaligned, j.bAligned ? 2 : 1);
      ui->QueueInput(j.bAligned ? "10" : "4"); // sequences per set
      Ui::FileDialogResult none; // the conversion's file dialog
      none.bCancelled = true;
      ui->QueueFile(none);
      int asked = 0;
      bool bAlignedSets = !j.bAligned;
      MultSetCommands::FileOpenMultSet([&](bool bAligned, std::int32_t, std::int32_t, MultJobs::JobOptions &o) {
        if (asked++ > 0) return false;
        bAlignedSets = bAligned;
        o.DoWhat = j.DoWhat;
        o.sOption = j.sOption;
        return true;
      });
      QVERIFY2(asked == 1 && bAlignedSets == j.bAligned, sWhat.c_str());
      QVERIFY2(sLeft == j.sDialog, (sWhat + ": " + sLeft).c_str());
      QVERIFY2(w.RichTextBox1()->Text() == "the report", (sWhat + ": " + w.RichTextBox1()->Text()).c_str());
      // Only the opening question was put.
      QVERIFY2(ui->messages.size() == 1, (sWhat + ": " + ui->messages.back().sPrompt).c_str());
    }
    dialogs.stop();
    ReadSeq::ClearMultSet(tSeqMult);
    MultJobs::ResetMultJobs();
  }

  // The distance dialog's run over sets that give no tree: its reason in a
  // message, in words; the panel keeps its report.
  void aFailedDistanceJobIsToldAndKeepsThePanel() {
    frmStart w("");
    w.Form_Load(700);
    // Sets without a T: the dialog's composite distance cannot be computed
    // for any of them.
    const std::string sIn = (tmp_.path() + "/noT.phy").toStdString();
    std::ofstream(sIn) << "3 8\nA         ACGCACGA\nB         ACGAACGA\nC         AGGAACGA\n"
                          "3 8\nA         ACGCACGA\nB         ACGAACGC\nC         ACGAAGGA\n";
    w.SetDisplayText("the report");
    Ui::ScopedScriptedUi ui;
    ShellTest::QueueOpenMultSet(*ui, sIn, 2);
    QTimer seqType;
    connect(&seqType, &QTimer::timeout, [] {
      if (auto *d = qobject_cast<frmGetSeqType *>(QApplication::activeModalWidget())) d->accept();
    });
    seqType.start(10);
    QtTestSupport::WhenShown<frmDistOpt>([](frmDistOpt &d) { d.cmdDone->click(); });
    MultSetCommands::FileOpenMultSet([](bool, std::int32_t, std::int32_t, MultJobs::JobOptions &o) {
      o.DoWhat = MultJobs::kDistTrees;
      return true;
    });
    seqType.stop();
    QCOMPARE(w.RichTextBox1()->Text(), std::string("the report"));
    QCOMPARE(ui->messages.size(), std::size_t(2));
    const std::string &sSaid = ui->messages[1].sPrompt;
    QVERIFY2(sSaid.rfind("No data set gave a tree.\r\nData set 1 gave no tree: ", 0) == 0, sSaid.c_str());
    QVERIFY2(sSaid.find("\r\nData set 2 gave no tree: ") != std::string::npos, sSaid.c_str());
    ReadSeq::ClearMultSet(tSeqMult);
    MultJobs::ResetMultJobs();
  }

  // Every job of the job dialog on data sets it cannot use, or of which
  // some it cannot use: sets of all gaps, of one or two sequences, of binary
  // characters (or 0 and 1 taken for nucleotides), of amino acids for the
  // nucleotide jobs, a set of no sites, a set of amino acids or of 0 and 1
  // among nucleotide sets; aligned and unaligned; from a
  // multi-set file and from a binary multi-set file. Each run's dialogs are
  // accepted as they open. A job no set of which can run refuses in words
  // before any dialog of its own and keeps the report; a job some sets of
  // which can run runs them and names the others (set 2) with the reason;
  // no run ends in the error box, names a routine or asks the user to
  // write in.
  // The data sets in three parts, each a row of its own (a ctest entry of
  // its own: the whole took minutes on a loaded machine).
  void everyJobOnSetsItCannotUseSaysWhyInWords_data() {
    QTest::addColumn<int>("part");
    for (int part = 0; part < kJobParts; ++part)
      QTest::newRow(("part" + std::to_string(part + 1)).c_str()) << part;
  }
  void everyJobOnSetsItCannotUseSaysWhyInWords() {
    QFETCH(int, part);
    frmStart w("");
    w.Form_Load(700);
    TreePlotPort::ScopedRecordingPort plot;
    const std::string gaps(60, '-');
    struct Job {
      std::int32_t DoWhat;
      const char *sOption;
      int iPackage, iModule; // of the outside programs' list
    };
    const Job aligned[] = {{MultJobs::kDistTrees, "", -1, -1}, {MultJobs::kParsimonyOrAlign, "", -1, -1},
                           {MultJobs::kLikelihood, "", -1, -1}, {MultJobs::kSaturation, "", -1, -1},
                           {MultJobs::kRefine, "", -1, -1},     {MultJobs::kEvaluate, "", -1, -1},
                           {MultJobs::kBestModel, "", -1, -1},  {MultJobs::kExternal, "", 1, 0},
                           {MultJobs::kExternal, "", 1, 2},     {MultJobs::kExternal, "", 2, -1}};
    const Job unaligned[] = {{MultJobs::kDistTrees, "", -1, -1},
                             {MultJobs::kParsimonyOrAlign, "MAFFT", -1, -1},
                             {MultJobs::kParsimonyOrAlign, "MUSCLE", -1, -1},
                             {MultJobs::kParsimonyOrAlign, "CLUSTAL", -1, -1}};
    // What each job must do, in the order of its list: R refuse before its
    // dialog, 2 run and name set 2 with its reason, . run, ? either (the
    // job's own dialog refuses the choice made in it, in words).
    struct Fixture {
      const char *sName;
      std::string sText; // a multi-set file; "" for the binary file of tBin
      int iType;         // the answer to the type question
      bool bAligned;
      const char *sExpect;
      SeqMultData tBin;
      // The reason set 2 is named with (else that of a set of gaps or of
      // no sites).
      const char *sReason = nullptr;
    };
    const auto unalignedNuc = [](int i, int k) { return Nuc(i, k).substr(0, 50 + i * 3); };
    const auto fastaSets = [](int n, const std::function<std::string(int, int)> &seq) {
      std::string s;
      for (int k = 0; k < 3; ++k)
        for (int i = 0; i < n; ++i) s += ">S" + std::to_string(i + 1) + "\n" + seq(i, k) + "\n";
      return s;
    };
    SeqMultData tEmptySet;
    tEmptySet.NumSet = 3;
    tEmptySet.lNumSeq = 6;
    tEmptySet.bAligned = true;
    tEmptySet.bIsDNA = true;
    for (int i = 0; i < 6; ++i) tEmptySet.sSeqName.push_back("S" + std::to_string(i + 1));
    for (int k = 0; k < 3; ++k) {
      std::vector<std::string> set;
      for (int i = 0; i < 6; ++i) {
        std::string q = k == 1 ? std::string() : Nuc(i, k);
        std::replace(q.begin(), q.end(), 'T', 'U'); // as the readers keep nucleotides
        set.push_back(q);
      }
      tEmptySet.vSeqSet.push_back(set);
      tEmptySet.lSeqLen.push_back(k == 1 ? 0 : 60);
    }
    const Fixture fixtures[] = {
        {"set 2 all gaps", PhylipSets(6, [&](int i, int k) { return k == 1 ? gaps : Nuc(i, k); }), 0, true,
         "22222222?2", {}},
        {"set 2 with one sequence of gaps", PhylipSets(6, [&](int i, int k) { return k == 1 && i == 2 ? gaps : Nuc(i, k); }),
         0, true, "..........", {}},
        {"all gaps", PhylipSets(6, [&](int, int) { return gaps; }), 0, true, "RRRRRRRRRR", {}},
        {"one sequence", PhylipSets(1, Nuc), 0, true, "RRRRRRRRRR", {}},
        {"two sequences", PhylipSets(2, Nuc), 0, true, "RRRR..RRRR", {}},
        {"binary", PhylipSets(6, Bin), 3, true, "RRRRRRRRRR", {}},
        {"0 and 1 as nucleotides", PhylipSets(6, Bin), 0, true, "RRRRRRRRRR", {}},
        {"amino acids", PhylipSets(6, Prot), 1, true, ".RR.?.R?.?", {}},
        {"set 2 of no sites", "", 0, true, "22222222?2", tEmptySet},
        // A set of another kind than the file's is named with its kind, not
        // run as the file's kind.
        {"set 2 amino acids among nucleotides", PhylipSets(6, [](int i, int k) { return k == 1 ? Prot(i, k) : Nuc(i, k); }),
         0, true, "22222222?2", {}, "The data set holds amino acids ("},
        {"set 2 of 0 and 1 among nucleotides", PhylipSets(6, [](int i, int k) { return k == 1 ? Bin(i, k) : Nuc(i, k); }),
         0, true, "22222222?2", {}, "The data set holds binary characters (0 and 1), but the data sets were read as "
                                    "nucleotides."},
        {"unaligned, set 2 all gaps", fastaSets(4, [&](int i, int k) { return k == 1 ? gaps.substr(0, 7 + i) : unalignedNuc(i, k); }),
         0, false, "2RRR", {}},
        {"unaligned, one sequence of gaps", fastaSets(4, [&](int i, int k) { return k == 1 && i == 2 ? gaps.substr(0, 9) : unalignedNuc(i, k); }),
         0, false, ".RRR", {}},
        {"unaligned amino acids", fastaSets(4, [](int i, int k) { return Prot(i, k).substr(0, 50 + i); }), 1, false,
         "....", {}},
        {"unaligned, all gaps", fastaSets(4, [&](int i, int) { return gaps.substr(0, 7 + i); }), 0, false, "RRRR", {}},
        {"unaligned binary", fastaSets(4, [](int i, int k) { return Bin(i, k).substr(0, 50 + i); }), 3, false, "RRRR", {}},
    };
    static const std::regex set2(R"([Ss]et:? #?2\b)");
    std::vector<std::string> faults;
    for (std::size_t f = static_cast<std::size_t>(part); f < std::size(fixtures); f += kJobParts) {
      const Fixture &fx = fixtures[f];
      const bool bBin = fx.sText.empty();
      const std::string sPath = (tmp_.path() + (bBin ? "/sets.MultSet" : fx.bAligned ? "/sets.phy" : "/sets.fas")).toStdString();
      if (bBin)
        MultSetBin::WriteMultSetFile(sPath, fx.tBin);
      else
        std::ofstream(sPath) << fx.sText;
      const Job *jobs = fx.bAligned ? aligned : unaligned;
      const std::size_t nJobs = fx.bAligned ? std::size(aligned) : std::size(unaligned);
      QCOMPARE(std::strlen(fx.sExpect), nJobs);
      for (std::size_t jj = 0; jj < nJobs; ++jj) {
        const Job &j = jobs[jj];
        const char expect = fx.sExpect[jj];
        const std::string where = std::string(fx.sName) + ", " + MultJobs::JobCaptions(fx.bAligned)[j.DoWhat] + " " +
                                  j.sOption + (j.iPackage >= 0 ? " (program " + std::to_string(j.iPackage) + "/" +
                                                                     std::to_string(j.iModule) + ")"
                                                               : "") +
                                  ": ";
        w.SetDisplayText("KEEP");
        gEvents.clear();
        gSeqType = fx.iType;
        gPackage = j.iPackage;
        gModule = j.iModule;
        auto ui = std::make_unique<ShellTest::LoggingUi>(gEvents);
        if (bBin) ui->QueueFile(sPath);
        else ShellTest::QueueOpenMultSet(*ui, sPath, fx.bAligned ? 2 : 1, fx.bAligned ? std::nullopt : std::optional<std::string>("4"));
        auto prev = Ui::Install(std::move(ui));
        int asked = 0;
        const MultSetCommands::MultDoWhatFn pick = [&](bool, std::int32_t, std::int32_t, MultJobs::JobOptions &o) {
          if (asked++ > 0) return false;
          o.DoWhat = j.DoWhat;
          o.sOption = j.sOption;
          return true;
        };
        {
          Acceptor acc;
          if (bBin) MultSetCommands::FileReadMultSetBin(pick);
          else MultSetCommands::FileOpenMultSet(pick);
          for (QWidget *top : QApplication::topLevelWidgets())
            if (top != &w && top->isVisible()) top->close();
        }
        Ui::Install(std::move(prev));
        const std::string sPanel = w.RichTextBox1()->Text();
        std::string sSaid; // the messages and the report
        for (const Event &e : gEvents) {
          if (e.kind == 'e') faults.push_back(where + "ends in the error box: " + e.sText);
          if (e.sText.find("unexpected error") != std::string::npos) faults.push_back(where + e.sText);
          if (!PlainWords::RoutineNamed(e.sText).empty()) faults.push_back(where + "names a routine: " + e.sText);
          if (PlainWords::AsksToWriteIn(e.sText)) faults.push_back(where + "asks the user to write in: " + e.sText);
          if (e.kind == 's') sSaid += e.sText + "\n";
        }
        if (!PlainWords::RoutineNamed(sPanel).empty()) faults.push_back(where + "the report names a routine");
        sSaid += sPanel;
        const bool bDialog = std::any_of(gEvents.begin(), gEvents.end(), [](const Event &e) { return e.kind == 'd'; });
        const auto nSaid = std::count_if(gEvents.begin(), gEvents.end(), [](const Event &e) { return e.kind == 's'; });
        const bool bReason = fx.sReason ? sSaid.find(fx.sReason) != std::string::npos
                                        : sSaid.find("No sequence of the data set holds") != std::string::npos ||
                                              sSaid.find("The data set has no sites.") != std::string::npos;
        if (expect == 'R' && (bDialog || nSaid != 1 || sPanel != "KEEP"))
          faults.push_back(where + "should be refused in words before its dialog, keeping the report; it went:" +
                           Describe(gEvents) + (sPanel == "KEEP" ? "" : "\n  and the report changed"));
        if (expect == '2' && (!bReason || !std::regex_search(sSaid, set2) ||
                              sSaid.find("cannot run on any of the data sets") != std::string::npos))
          faults.push_back(where + "should run the other sets and name set 2 with its reason; it went:" +
                           Describe(gEvents) + "\n  report: " + sPanel.substr(0, 1500));
        // An alignment says nothing: the aligned sets come back to the job
        // dialog.
        const bool bAlignedNow = !fx.bAligned && j.DoWhat == MultJobs::kParsimonyOrAlign && tSeqMult.bAligned && asked == 2;
        if (expect == '.' && sPanel == "KEEP" && nSaid == 0 && !bAlignedNow)
          faults.push_back(where + "should run; it went:" + Describe(gEvents));
      }
    }
    for (const std::string &f : faults) qWarning("%s", f.c_str());
    QVERIFY2(faults.empty(), (std::to_string(faults.size()) + " runs went wrong (listed above)").c_str());
    ReadSeq::ClearMultSet(tSeqMult);
    MultJobs::ResetMultJobs();
  }

private:
  static constexpr int kJobParts = 3;
  QTemporaryDir tmp_;
};

QTEST_MAIN(MultSetMenuTest)
#include "MultSetMenu_test.moc"
