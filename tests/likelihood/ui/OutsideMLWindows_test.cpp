// The outside-program windows driven offscreen: the dispatcher's choices
// and messages, and whole runs of the PHYLIP and PhyML windows with the
// real programs on small data.
#include "likelihood/PhylipRun.h"
#include "likelihood/PamlRun.h"
#include "likelihood/PhymlRun.h"
#include "likelihood/ui/frmCntML.h"
#include "likelihood/ui/frmExternal.h"
#include "likelihood/ui/frmPamlWindows.h"
#include "likelihood/ui/frmPhyML.h"
#include "likelihood/ui/frmPhylipML.h"

#include "platform/ScriptedUi.h"
#include "seqdata/SeqData.h"
#include "trees/TreePlotPort.h"
#include "util/mORVAK.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <type_traits>

namespace {

const std::vector<std::string> kNames{"Alpha", "Beta_with_a_long_name", "Gamma", "Delta", "Epsilon"};
const std::vector<std::string> kSeqs{"ACGTACGTAAACGTTTACGA", "ACGTACGAAAACGTTAACGA", "ACTTACGTACACGATTACGG",
                                     "ACGAACGTAAACCTTTACCA", "TCGTACGTAAACGTTTTCGA"};

PhylipJob::Data FiveSeqs() {
  PhylipJob::Data d;
  d.vSeqSet = {kSeqs};
  d.lSeqLen = {20};
  d.sFullName = kNames;
  d.lNumSeq = 5;
  return d;
}

} // namespace

class OutsideMLWindowsTest : public QObject {
  Q_OBJECT
private slots:
  void dispatcherMessagesAndAdvice() {
    Ui::ScopedScriptedUi ui;
    tSeq = SeqData{};
    tSeq.lNumSeq = 3;
    tSeq.sSeqType = "AA";
    frmExternal d;
    d.cmdRun_Click();
    QCOMPARE(ui->messages.back().sPrompt, std::string("Please choose a package in the leftmost listbox."));
    d.lstPackage->setCurrentRow(1);
    QCOMPARE(d.lstModule->currentRow(), 0);
    QVERIFY(d.lblModDesc->text().contains("so you should choose ProML"));
    d.cmdRun_Click();
    QCOMPARE(ui->messages.back().sPrompt,
             std::string("ORVAK has amino acid sequences. You should choose ProML instead of DNAML"));
    d.lstModule->setCurrentRow(3);
    d.cmdRun_Click();
    QVERIFY(ui->messages.back().sPrompt.find("not offered") != std::string::npos);
    d.lstPackage->setCurrentRow(0);
    QCOMPARE(d.lstModule->count(), 4);
    d.cmdRun_Click(); // the PAML windows need an aligned buffer
    QCOMPARE(ui->messages.back().sPrompt, std::string("The sequences are not aligned. Operation aborted."));
    QVERIFY(!d.bDone());
    tSeq = SeqData{};
  }

  void phylipDnamlWindowRunsAndNamesComeBack() {
    const std::string exe = PhylipRun::FindProgram(PhylipRun::Program::DNAML, "");
    if (exe.empty()) QSKIP("dnaml not installed");
    Ui::ScopedScriptedUi ui;
    TreePlotPort::ScopedRecordingPort trees;
    frmPhylipML w(PhylipRun::Program::DNAML, exe, FiveSeqs());
    QCOMPARE(w.windowTitle(), QString("Phylip's DNAML"));
    w.optUserT->setChecked(true);
    w.txtT->setText("2.5");
    w.chkJumble->setChecked(false);
    w.cmdOK_Click();
    QVERIFY(w.Done());
    QVERIFY(w.OutText().find("Ln Likelihood") != std::string::npos);
    QVERIFY(w.OutText().find("Tree with original sequence names:") != std::string::npos);
    QVERIFY(w.OutText().find("Beta_with_a_long_name") != std::string::npos);
    QCOMPARE(trees->trees.size(), std::size_t(1));
    QVERIFY(trees->trees[0].sTree.find("Beta_with_a_long_name:") != std::string::npos);
    QVERIFY(!w.txtScreen->toPlainText().isEmpty());
  }

  void basemlWindowRunsAndRefusesMissingTree() {
    if (PamlRun::FindPamlProgram("baseml").empty()) QSKIP("baseml not installed");
    Ui::ScopedScriptedUi ui;
    frmBASEML w(PamlSeqText(kSeqs, kNames, 5, 20));
    QCOMPARE(w.cboModel->currentText(), QString("F84"));
    w.cboRunmode->setCurrentIndex(0);
    w.cmdDone_Click();
    QCOMPARE(ui->messages.back().sPrompt,
             std::string("You have chosen runmode = User tree, but have forgotten to specify the tree file name."));
    QVERIFY(w.cmdDone->isEnabled()); // another try needs no new window
    w.cboRunmode->setCurrentIndex(2);
    w.cboNoisy->setCurrentIndex(0);
    w.cmdDone_Click();
    QVERIFY(w.Done());
    QVERIFY(w.Result().find("lnL") != std::string::npos);
  }

  // Every option a PAML window shows comes back from it unchanged, and the
  // boxes follow the choices.
  void pamlWindowsGiveBackTheOptionsTheyShow() {
    Ui::ScopedScriptedUi ui;
    auto ctl = [](const auto &o) {
      std::string s, err;
      if constexpr (std::is_same_v<std::decay_t<decltype(o)>, PamlFrontEnd::BasemlOptions>)
        PamlFrontEnd::BasemlCtlText(o, "s", "o", "t", s, err);
      else
        PamlFrontEnd::CodemlCtlText(o, "s", "o", "t", o.sAARatefile, s, err);
      return s;
    };
    PamlFrontEnd::BasemlOptions b;
    b.iNoisy = 1;
    b.bDetailed = false;
    b.iRunmode = 3;
    b.iModel = 5;
    b.iMgene = 2;
    b.bFixKappa = true;
    b.sFixedKappa = "3";
    b.bFixAlpha = false;
    b.sInitialAlpha = "0.7";
    b.bMAlpha = true;
    b.sNcatG = "5";
    b.iClock = 1;
    b.iNHomo = 2;
    b.bGetSE = true;
    b.bOneByOne = true;
    frmBASEML wb(PamlSeqText(kSeqs, kNames, 5, 20));
    wb.SetOptions(b);
    QCOMPARE(ctl(wb.Options()), ctl(b));
    QVERIFY(wb.txtFixedAlpha->isHidden() && !wb.txtInitialAlpha->isHidden() && !wb.txtncatG->isHidden());
    QVERIFY(wb.txtInitialKappa->isHidden() && !wb.txtFixedKappa->isHidden());
    QVERIFY(wb.txtTreeFile->isHidden());

    PamlFrontEnd::CodemlOptions c;
    c.iNoisy = 2;
    c.iRunmode = 0;
    c.iModel = 1;
    c.iCodonFreq = 1;
    c.iAADist = 8;
    c.iNSsites = 3;
    c.iIcode = 1;
    c.iMgene = 3;
    c.bFixKappa = true;
    c.sFixedKappa = "2.5";
    c.bFixOmega = true;
    c.sFixedOmega = "0.3";
    c.sFixedAlpha = "0";
    c.iClock = 2;
    c.bGetAnc = true;
    frmCodeml wc(false, PamlSeqText(kSeqs, kNames, 5, 20));
    wc.SetOptions(c);
    QCOMPARE(ctl(wc.Options()), ctl(c));
    QVERIFY(!wc.chkGetAnc->isHidden() && !wc.txtTreeFile->isHidden() && !wc.txtFixedAlpha->isHidden());

    PamlFrontEnd::CodemlOptions a;
    a.bAA = true;
    a.iModel = 3;
    a.iMgene = 1;
    a.sAARatefile = "jones.dat";
    a.bFixAlpha = false;
    a.sInitialAlpha = "1.5";
    frmCodeml wa(true, PamlSeqText(kSeqs, kNames, 5, 20));
    wa.SetOptions(a);
    QCOMPARE(ctl(wa.Options()), ctl(a));
    QVERIFY(wa.chkGetAnc->isHidden() && wa.txtTreeFile->isHidden());
  }

  void contmlWindowSearchesAndReports() {
    Ui::ScopedScriptedUi ui;
    TreePlotPort::ScopedRecordingPort trees;
    std::string text = "5 3\nA 0.10 0.50 1.2\nB 0.30 0.40 1.0\nC 1.20 0.90 0.1\nD 1.00 1.30 0.3\nE 0.70 0.20 0.8\n";
    ContCharInput::ContCharData d;
    ContCharInput::Normalise(text, d);
    frmCntML w(d, false);
    QVERIFY(w.optContChar->isChecked());
    QVERIFY(!w.optGeneFreq->isEnabled());
    QCOMPARE(w.cboOutGroup->count(), 5);
    QVERIFY(!w.cboOutGroup->isEnabled());
    w.chkOutGroup->setChecked(true);
    w.cboOutGroup->setCurrentIndex(2);
    w.cmdGo_Click();
    QVERIFY(w.Done());
    QVERIFY(w.Report().find("Outgroup: C") != std::string::npos);
    QCOMPARE(trees->trees.size(), std::size_t(1));
    QCOMPARE(trees->trees[0].sTree.substr(0, 3), std::string("(C:"));
  }

  void aamlWindowRunsWithPackagedRateFile() {
    if (PamlRun::FindPamlProgram("codeml").empty() || PamlFrontEnd::FindAARateDir().empty())
      QSKIP("codeml not installed");
    Ui::ScopedScriptedUi ui;
    const std::vector<std::string> aa{"MKVLAAGIVGLL", "MKVLSAGIVGLM", "MRVLAAGLVGLL", "MKILAAGIVALL"};
    const std::vector<std::string> names{"A", "B", "C", "D"};
    frmCodeml w(true, PamlSeqText(aa, names, 4, 12));
    QCOMPARE(w.windowTitle(), QString("AAML"));
    QVERIFY(!w.cboAARatefile->isEnabled());
    w.cboModel->setCurrentIndex(5); // an empty item is refused
    QCOMPARE(w.cboModel->currentIndex(), 0);
    QCOMPARE(ui->messages.back().sPrompt, std::string("Please don't leave the selection blank."));
    w.cboModel->setCurrentIndex(2);
    QVERIFY(w.cboAARatefile->isEnabled());
    w.cboNoisy->setCurrentIndex(0);
    w.cmdDone_Click();
    QVERIFY(w.Done());
    QVERIFY(w.Result().find("lnL") != std::string::npos);
  }

  void phylipWindowRefusesBadValues() {
    Ui::ScopedScriptedUi ui;
    frmPhylipML w(PhylipRun::Program::ProML, "/nonexistent/proml", FiveSeqs());
    w.optGamma->setChecked(true);
    w.optUserAlpha->setChecked(true);
    w.txtAlpha->setText("x");
    w.cmdOK_Click();
    QVERIFY(!w.Done());
    QCOMPARE(ui->messages.back().sPrompt, std::string("Please enter a positive value for 'Alpha parameter'"));
  }

  void phymlWindowKeepsFilesBesideData() {
    const std::string exe = PhymlRun::FindPhyml();
    if (exe.empty()) QSKIP("phyml not installed");
    Ui::ScopedScriptedUi ui;
    TreePlotPort::ScopedRecordingPort trees;
    char tmpl[] = "/tmp/orvak_phyml_win_XXXXXX";
    const std::string dir = ::mkdtemp(tmpl);
    PhymlRun::Data d;
    d.vSeqSet = {kSeqs};
    d.lSeqLen = {20};
    d.sSeqName = kNames;
    d.lNumSeq = 5;
    frmPhyML w(exe, d, false, dir + "/data.fas");
    QCOMPARE(w.cboModel->currentText(), QString(" HKY85"));
    QCOMPARE(w.txtOutDir->text().toStdString(), std::filesystem::canonical(dir).string());
    w.cmdOK_Click();
    QVERIFY(w.Done());
    QVERIFY(w.OutText().find(". Log-likelihood:") != std::string::npos);
    int kept = 0;
    for (const auto &e : std::filesystem::directory_iterator(dir))
      if (e.path().filename().string().rfind("data.fas", 0) == 0) ++kept;
    QCOMPARE(kept, 2);
    QCOMPARE(trees->trees.size(), std::size_t(1));
    QVERIFY(trees->trees[0].sTree.find("Beta_with_a_long_name") != std::string::npos);
    const std::string sTwo = ui->messages.back().sPrompt;
    QCOMPARE(sTwo.rfind("The output has been saved to two files:\n1. ", 0), std::size_t(0));
    QVERIFY(sTwo.find("\n2. ") != std::string::npos && sTwo.find("\n3. ") == std::string::npos);
    // With bootstrap the finish box counts the four files it lists, and
    // every one of them is there.
    frmPhyML wb(exe, d, false, dir + "/boot.fas");
    wb.chkBootstrap->setChecked(true);
    wb.txtNumResample->setText("2");
    wb.cmdOK_Click();
    QVERIFY(wb.Done());
    const std::string sFour = ui->messages.back().sPrompt;
    QCOMPARE(sFour.rfind("The output has been saved to four files:\n1. ", 0), std::size_t(0));
    for (const char *n : {"\n1. ", "\n2. ", "\n3. ", "\n4. "}) {
      const std::size_t at = sFour.find(n);
      QVERIFY(at != std::string::npos);
      const std::string sFile = sFour.substr(at + 4, sFour.find('\n', at + 4) - at - 4);
      QVERIFY2(std::filesystem::is_regular_file(sFile), sFile.c_str());
    }
    QVERIFY(sFour.find("\n5. ") == std::string::npos);
    std::filesystem::remove_all(dir);
  }

  // The rate options keep one choice: the alpha options inside their frame
  // are a group of their own (a second click on the chosen "Constant" left
  // neither chosen).
  void rateOptionsKeepOneChoice() {
    PhymlRun::Data d;
    d.vSeqSet = {kSeqs};
    d.lSeqLen = {20};
    d.sSeqName = kNames;
    d.lNumSeq = 5;
    frmPhyML w("/nonexistent/phyml", d, false, "");
    frmPhylipML p(PhylipRun::Program::DNAML, "/nonexistent/dnaml", FiveSeqs());
    for (frmMLRunBase *win : {static_cast<frmMLRunBase *>(&w), static_cast<frmMLRunBase *>(&p)}) {
      win->show();
      for (QRadioButton *b : {win->optConstantRate, win->optConstantRate, win->optGamma, win->optGamma,
                              win->optEstimateAlpha, win->optUserAlpha, win->optUserAlpha, win->optConstantRate,
                              win->optConstantRate}) {
        b->click();
        QVERIFY(b->isChecked());
        QCOMPARE(win->optConstantRate->isChecked() + win->optGamma->isChecked(), 1);
        QCOMPARE(win->optEstimateAlpha->isChecked() + win->optUserAlpha->isChecked(), 1);
      }
    }
  }

  // PhyML's tree file that is not the tree it scored is not shown as the
  // result: the finish box and the report say so, and no tree window opens.
  void phymlTreeNotScoredIsNotShown() {
    Ui::ScopedScriptedUi ui;
    TreePlotPort::ScopedRecordingPort trees;
    char tmpl[] = "/tmp/orvak_phyml_unscored_XXXXXX";
    const std::string dir = ::mkdtemp(tmpl);
    const std::string fix = std::string(ORVAK_TEST_DATA) + "/likelihood/phyml_unscored/";
    PhymlRun::Data d;
    d.vSeqSet = {std::vector<std::string>(24, "ACGTACGTAAACGTTT")};
    d.lSeqLen = {16};
    d.lNumSeq = 24;
    for (int i = 0; i < 24; ++i) d.sSeqName.push_back("XZ_" + std::to_string(i));
    for (const char *tree : {"tree_seed1.txt", "tree_seed2.txt"}) {
      const std::string exe = dir + "/phyml_" + tree;
      std::ofstream(exe) << "#!/bin/sh\ncp '" << fix << "stats.txt' \"$2\"_phyml_stats.txt\ncp '" << fix << tree
                         << "' \"$2\"_phyml_tree.txt\n";
      std::filesystem::permissions(exe, std::filesystem::perms::owner_all);
      const bool bBad = std::string(tree) == "tree_seed1.txt";
      trees->trees.clear();
      frmPhyML w(exe, d, false, dir + "/data.fas");
      w.cmdOK_Click();
      QVERIFY(w.Done());
      const std::string sLast = ui->messages.back().sPrompt;
      QCOMPARE(sLast.find("PhyML's tree file does not match its own statistics") != std::string::npos, bBad);
      QCOMPARE(sLast.find("The tree is not shown in the tree window.") != std::string::npos, bBad);
      QCOMPARE(w.OutText().rfind("Warning: PhyML's tree file does not match its own statistics", 0) == 0, bBad);
      QCOMPARE(trees->trees.size(), std::size_t(bBad ? 0 : 1));
    }
    std::filesystem::remove_all(dir);
  }

  // Cancel during a run stops the program and says nothing (no error box,
  // no "cancelled" message); the window stays open, and closing it then
  // returns no report.
  void phymlCancelledRunSaysNothing() {
    Ui::ScopedScriptedUi ui;
    char tmpl[] = "/tmp/orvak_phyml_cancel_XXXXXX";
    const std::string dir = ::mkdtemp(tmpl);
    const std::string exe = dir + "/standin_hang";
    std::filesystem::create_symlink(ORVAK_STANDIN, exe);
    PhymlRun::Data d;
    d.vSeqSet = {kSeqs};
    d.lSeqLen = {20};
    d.sSeqName = kNames;
    d.lNumSeq = 5;
    {
      frmPhyML w(exe, d, false, dir + "/data.fas");
      // Cancel is pressed once the run has begun (the OK button is off
      // while a run lasts).
      QTimer poll;
      QObject::connect(&poll, &QTimer::timeout, &w, [&] {
        if (!w.cmdOK->isEnabled()) {
          poll.stop();
          w.cmdCancel->click();
        }
      });
      poll.start(10);
      const std::size_t nBefore = ui->messages.size();
      w.cmdOK_Click();
      QVERIFY(!w.Done());
      QCOMPARE(ui->messages.size(), nBefore);
      QVERIFY(w.cmdOK->isEnabled());
    }
    std::filesystem::remove_all(dir);
  }

  // A sample of the installed program is never written beside: the window
  // proposes the default output folder, and a folder that takes no file
  // is refused before PhyML runs, with the window left open.
  void phymlWindowLeavesTheProgramFolderAlone() {
    Ui::ScopedScriptedUi ui;
    char tmpl[] = "/tmp/orvak_phyml_prog_XXXXXX";
    const std::string prog = ::mkdtemp(tmpl);
    std::filesystem::create_directories(prog + "/examples");
    const std::string sOldProg = mORVAK::ProgramFolder();
    mORVAK::SetProgramFolder(prog);
    PhymlRun::Data d;
    d.vSeqSet = {kSeqs};
    d.lSeqLen = {20};
    d.sSeqName = kNames;
    d.lNumSeq = 5;
    {
      frmPhyML w(prog + "/no_phyml", d, false, prog + "/examples/Sample.fas");
      QCOMPARE(w.txtOutDir->text().toStdString(), mORVAK::objIni().GetDefaultSaveDir());
      ui->QueueFolder(prog);
      w.cmdBrowseOutDir->click();
      QCOMPARE(w.txtOutDir->text().toStdString(), prog);
      w.txtOutDir->setText("/proc");
      w.cmdOK_Click();
      QVERIFY(!w.Done());
      QCOMPARE(ui->messages.back().sPrompt.rfind("The output files cannot be saved: no file can be made in the output "
                                                 "folder /proc (",
                                                 0),
               std::size_t(0));
      QVERIFY(w.txtScreen->toPlainText().isEmpty()); // nothing ran
    }
    QVERIFY(std::filesystem::is_empty(prog + "/examples"));
    mORVAK::SetProgramFolder(sOldProg);
    std::filesystem::remove_all(prog);
  }

  // The PHYLIP and PhyML front ends hand their programs the letters Save
  // writes: T for DNA, U for data read as RNA, amino acids as they are; the
  // buffer keeps its U.
  void frontEndsGetTheLettersSaveWrites() {
    const struct {
      const char *sType;
      bool bRNA;
      const char *sWant;
    } cases[] = {{"NonProtein", false, "ACGTA"}, {"NonProtein", true, "ACGUA"}, {"AA", false, "ACGUA"}};
    for (const auto &c : cases) {
      tSeq = SeqData{};
      tSeq.sSeq = {"ACGUA", "ACGAA", "ACGGA"};
      tSeq.sSeqName = {"a", "b", "c"};
      tSeq.lNumSeq = 3;
      tSeq.lSeqLen = 5;
      tSeq.bAligned = true;
      tSeq.sSeqType = c.sType;
      tSeq.bRNA = c.bRNA;
      QCOMPARE(PhylipDataFromBuffers().vSeqSet[0][0], std::string(c.sWant));
      tSeqMult = SeqMultData{};
      tSeqMult.vSeqSet = {tSeq.sSeq, tSeq.sSeq};
      tSeqMult.NumSet = 2;
      tSeqMult.lNumSeq = 3;
      tSeqMult.lSeqLen = {5, 5};
      tSeqMult.sSeqName = tSeq.sSeqName;
      tSeqMult.Nuc0AA1Cod2 = std::string(c.sType) == "AA" ? 1 : 0;
      tSeqMult.bRNA = c.bRNA;
      tSeq = SeqData{}; // the data sets are used when the buffer is empty
      const PhylipJob::Data d = PhylipDataFromBuffers();
      QCOMPARE(d.vSeqSet.size(), std::size_t(2));
      QCOMPARE(d.vSeqSet[1][0], std::string(c.sWant));
      QCOMPARE(tSeqMult.vSeqSet[1][0], std::string("ACGUA"));
    }
    tSeqMult = SeqMultData{};
  }

  // The close box during a PAML run stops the program and gives no report:
  // the display keeps what it showed, and nothing is said (once the report
  // of the killed run was shown as the result).
  void pamlRunClosedInItsMiddleGivesNoReport() {
    Ui::ScopedScriptedUi ui;
    char tmpl[] = "/tmp/orvak_paml_cancel_XXXXXX";
    const std::string dir = ::mkdtemp(tmpl);
    const std::string exe = dir + "/standin_hang";
    std::filesystem::create_symlink(ORVAK_STANDIN, exe);
    tSeq = SeqData{};
    tSeq.sSeq = {"ACGUACGUAC", "ACGAACGUAC", "ACGGACGUAC"};
    tSeq.sSeqName = {"a", "b", "c"};
    tSeq.lNumSeq = 3;
    tSeq.lSeqLen = 10;
    tSeq.bAligned = true;
    tSeq.bIsDNA = true;
    tSeq.sSeqType = "NonProtein";
    {
      frmExternal d;
      d.lstPackage->setCurrentRow(0);
      d.lstModule->setCurrentRow(0);
      bool bClosed = false;
      QTimer::singleShot(0, [&] {
        auto *w = qobject_cast<frmBASEML *>(QApplication::activeModalWidget());
        QVERIFY(w);
        w->sProgramPath = exe;
        w->cboRunmode->setCurrentIndex(2);
        // The close box once the run has begun (Run is off while it lasts).
        auto *poll = new QTimer(w);
        QObject::connect(poll, &QTimer::timeout, w, [w, poll, &bClosed] {
          if (w->cmdDone->isEnabled()) return;
          poll->stop();
          bClosed = true;
          w->close();
        });
        poll->start(10);
        w->cmdDone_Click();
      });
      d.cmdRun_Click();
      QVERIFY(bClosed);
      QVERIFY2(d.RunOut().empty(), d.RunOut().c_str());
      QVERIFY(ui->messages.empty());
    }
    tSeq = SeqData{};
    std::filesystem::remove_all(dir);
  }

  // A PAML run that fails shows the sequence file it was given: the
  // buffer's letters as Save writes them.
  void pamlSequenceFileCarriesTheLettersSaveWrites() {
    if (PamlRun::FindPamlProgram("baseml").empty()) QSKIP("baseml not installed");
    for (bool bRNA : {false, true}) {
      Ui::ScopedScriptedUi ui;
      tSeq = SeqData{};
      tSeq.sSeq = {"ACGUACGUAC", "ACGAACGUAC", "ACGGACGUAC"};
      tSeq.sSeqName = {"a", "b", "c"};
      tSeq.lNumSeq = 3;
      tSeq.lSeqLen = 10;
      tSeq.bAligned = true;
      tSeq.bIsDNA = true;
      tSeq.sSeqType = "NonProtein";
      tSeq.bRNA = bRNA;
      frmExternal d;
      d.lstPackage->setCurrentRow(0);
      d.lstModule->setCurrentRow(0);
      QTimer::singleShot(0, [] {
        auto *w = qobject_cast<frmBASEML *>(QApplication::activeModalWidget());
        QVERIFY(w);
        w->sProgramPath = "/bin/false"; // a run that fails
        w->cboRunmode->setCurrentIndex(2);
        w->cmdDone_Click();
      });
      d.cmdRun_Click();
      const std::string &sOut = d.RunOut();
      QVERIFY2(sOut.find("Sequence file:") != std::string::npos, sOut.c_str());
      QVERIFY2(sOut.find(bRNA ? "ACGUACGUAC" : "ACGTACGTAC") != std::string::npos, sOut.c_str());
      QVERIFY2(sOut.find(bRNA ? "ACGTACGTAC" : "ACGUACGUAC") == std::string::npos, sOut.c_str());
      QCOMPARE(tSeq.sSeq[0], std::string("ACGUACGUAC"));
    }
    tSeq = SeqData{};
  }
};

QTEST_MAIN(OutsideMLWindowsTest)
#include "OutsideMLWindows_test.moc"
