// The manipulation dialog, the complement chooser and the main window's
// menu items of sequence editing.
#include "editing/ui/frmGetComp.h"
#include "editing/ui/frmSeqManipulate.h"

#include "QtTestSupport.h"
#include "platform/ScriptedUi.h"
#include "seqdata/SeqData.h"
#include "shell/ui/frmStart.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>

using QtTestSupport::WhenShown;

namespace {

void Load(std::vector<std::string> seqs, std::string type = "NonProtein", bool bAligned = true) {
  tSeq = SeqData{};
  tSeq.lNumSeq = static_cast<std::int32_t>(seqs.size());
  for (std::int32_t i = 0; i < tSeq.lNumSeq; ++i) tSeq.sSeqName.push_back("s" + std::to_string(i + 1));
  for (const auto &s : seqs) tSeq.lSeqLen = std::max(tSeq.lSeqLen, static_cast<std::int32_t>(s.size()));
  tSeq.sSeq = std::move(seqs);
  tSeq.bAligned = bAligned;
  tSeq.bIsDNA = type != "AA";
  tSeq.sSeqType = std::move(type);
}

} // namespace

class EditingWindowsTest : public QObject {
  Q_OBJECT
private slots:
  void dialogOpensOnTheRemovalsAndEnablesByType() {
    Load({"AC", "AG"}, "AA", false);
    frmSeqManipulate w;
    w.show();
    QVERIFY(w.optDoWhat[12]->isChecked());
    QVERIFY(!w.frRidWhat->isHidden());
    QVERIFY(w.frCodDegen->isHidden());
    QVERIFY(!w.optDoWhat[2]->isEnabled());
    QVERIFY(!w.optDoWhat[3]->isEnabled());
    QVERIFY(!w.optRidWhat[6]->isEnabled());
    QTest::mouseClick(w.optDoWhat[0], Qt::LeftButton);
    QVERIFY(!w.txtInput->isHidden());
    QVERIFY(w.frRidWhat->isHidden());
    QVERIFY(w.txtInfo->toPlainText().startsWith("This function is for replacing"));
  }

  void runCompletesOrStaysOpenForACorrection() {
    Ui::ScopedScriptedUi ui;
    Load({"AAAAA", "AA", "AAAAAAAAA"}, "NonProtein", false);
    // A wrong count of names keeps the dialog open and the names.
    frmSeqManipulate w;
    w.show();
    QTest::mouseClick(w.optDoWhat[0], Qt::LeftButton);
    w.txtInput->setPlainText("a\nb");
    QTest::mouseClick(w.cmdRun, Qt::LeftButton);
    QVERIFY(w.isVisible());
    QCOMPARE(tSeq.sSeqName[0], std::string("s1"));
    QVERIFY(!w.outcome.bRunDone);
    w.txtInput->setPlainText("a\nb\nc\n\n");
    QTest::mouseClick(w.cmdRun, Qt::LeftButton);
    QVERIFY(!w.isVisible());
    QVERIFY(w.outcome.bRunDone);
    QCOMPARE(tSeq.sSeqName[2], std::string("c"));

    // First opening: "Run" at once removes all gaps.
    Load({"A-C", "AC-"});
    WhenShown<frmSeqManipulate>([](frmSeqManipulate &d) { QTest::mouseClick(d.cmdRun, Qt::LeftButton); });
    const auto out = frmSeqManipulate::SeqManipulate();
    QVERIFY(out.bRunDone);
    QCOMPARE(tSeq.sSeq[0], std::string("AC"));
  }

  // The dialog opens with no removal shown ticked; "Run" then deletes all
  // gaps. With no gap to delete it says so, stays open, and Cancel leaves
  // the buffer aligned and the report in the display panel as they were.
  void runWithNothingToDoKeepsBufferAndReport() {
    Ui::ScopedScriptedUi ui;
    frmStart w("");
    w.Form_Load(700);
    Load({"ACGUAC", "ACGAAC"});
    w.EnableDataMenus();
    w.SetDisplayText("Report of the last analysis");
    const std::string before = w.DisplayText();
    bool bStayedOpen = false;
    WhenShown<frmSeqManipulate>([&bStayedOpen](frmSeqManipulate &d) {
      QTest::mouseClick(d.cmdRun, Qt::LeftButton);
      bStayedOpen = d.isVisible();
      QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    });
    w.MenuItem("SeqManipulate")->trigger();
    QTRY_VERIFY(bStayedOpen);
    QVERIFY(tSeq.bAligned);
    QCOMPARE(tSeq.sSeq, (std::vector<std::string>{"ACGUAC", "ACGAAC"}));
    QCOMPARE(w.DisplayText(), before);
    QVERIFY(!ui->messages.empty());
    QCOMPARE(ui->messages.back().sPrompt,
             std::string("No gap to delete was found; the sequences are left as they were."));
  }

  void multiFileControlsFollowTheChosenOption() {
    Load({"AC", "AG"});
    frmSeqManipulate w;
    w.show();
    QVERIFY(w.chkMultFile->isHidden());
    QTest::mouseClick(w.optRidWhat[0], Qt::LeftButton);
    QVERIFY(!w.chkMultFile->isHidden());
    w.chkMultFile->setChecked(true);
    QVERIFY(!w.frMult->isHidden());
    // "All gaps" always writes FASTA: no output list, no name limit.
    QVERIFY(w.cboOutSeqFmt->isHidden());
    w.cboOutSeqFmt->setCurrentIndex(2);
    QVERIFY(w.chkNameLen10->isHidden());
    QTest::mouseClick(w.optDoWhat[9], Qt::LeftButton);
    QVERIFY(!w.chkMultFile->isChecked());
    QVERIFY(w.frMult->isHidden());
    w.chkMultFile->setChecked(true);
    QVERIFY(!w.cboOutSeqFmt->isHidden());
    QVERIFY(!w.chkNameLen10->isHidden()); // PHYLIP still chosen
    w.cboOutSeqFmt->setCurrentIndex(0);
    QVERIFY(w.chkNameLen10->isHidden());
    QTest::mouseClick(w.optDoWhat[1], Qt::LeftButton);
    QVERIFY(w.chkMultFile->isHidden());
    QVERIFY(w.frMult->isHidden());
  }

  void multiFileRunWritesOutputsAndNamesTheFailedFile() {
    Ui::ScopedScriptedUi ui;
    Load({"A-C", "AC-"});
    QTemporaryDir tmp;
    const std::string in = tmp.path().toStdString() + "/in", out = tmp.path().toStdString() + "/out";
    std::filesystem::create_directories(in);
    std::filesystem::create_directories(out);
    std::ofstream(in + "/good.fas") << ">g\nA-C-G\n";
    std::ofstream(in + "/bad.fas") << "no header, no sequence\n";
    frmSeqManipulate w;
    w.show();
    QTest::mouseClick(w.optRidWhat[0], Qt::LeftButton);
    w.chkMultFile->setChecked(true);
    // No file yet: the dialog stays open.
    QTest::mouseClick(w.cmdRun, Qt::LeftButton);
    QCOMPARE(ui->messages.back().sPrompt, std::string("No input file chosen."));
    QVERIFY(w.isVisible());
    ui->QueueFile(Ui::FileDialogResult{false, in + std::string(1, '\0') + "good.fas" + std::string(1, '\0') +
                                                  "bad.fas" + std::string(2, '\0')});
    QTest::mouseClick(w.cmdBrowse, Qt::LeftButton);
    QCOMPARE(w.lNumFile, 2);
    QVERIFY(w.txtInfo->toPlainText().contains("bad.fas"));
    // A folder that does not exist: the dialog stays open.
    w.txtOutDir->setText(QString::fromStdString(out + "/nowhere"));
    QTest::mouseClick(w.cmdRun, Qt::LeftButton);
    QCOMPARE(ui->messages.back().sPrompt, std::string("You specified output directory does not exist."));
    QVERIFY(w.isVisible());
    w.txtOutDir->setText(QString::fromStdString(out));
    QTest::mouseClick(w.cmdRun, Qt::LeftButton);
    QVERIFY(!w.isVisible());
    QCOMPARE(ui->messages.back().sTitle, std::string("Warning"));
    QVERIFY(ui->messages.back().sPrompt.find("likely not in FASTA format:\r\nbad.fas") != std::string::npos);
    QVERIFY(std::filesystem::exists(out + "/good.fas"));
    QVERIFY(!std::filesystem::exists(out + "/bad.fas"));
    QVERIFY(w.outcome.bRunDone && w.outcome.bFilesOnly);
    QCOMPARE(tSeq.sSeq[0], std::string("A-C"));
  }

  void complementChooserMovesEntriesAndHandsBackIndices() {
    Ui::ScopedScriptedUi ui;
    Load(std::vector<std::string>(12, "ACG"));
    WhenShown<frmGetComp>([&ui](frmGetComp &d) {
      QCOMPARE(d.List1->count(), 12);
      QCOMPARE(d.List1->item(0)->text(), QString("01. s1"));
      QTest::mouseClick(d.cmdDone, Qt::LeftButton); // nothing chosen yet
      QCOMPARE(ui->messages.back().sTitle, std::string("Help"));
      d.List1->item(2)->setSelected(true);
      d.List1->item(10)->setSelected(true);
      QTest::mouseClick(d.cmdShiftRight, Qt::LeftButton);
      QCOMPARE(d.List2->count(), 2);
      QCOMPARE(d.List2->item(1)->text(), QString("11. s11"));
      QTest::mouseClick(d.cmdDone, Qt::LeftButton);
    });
    std::vector<std::int32_t> idx;
    QVERIFY(frmGetComp::ChooseSequences(idx));
    QCOMPARE(idx, (std::vector<std::int32_t>{2, 10}));
  }

  void theMainWindowReachesTheCommands() {
    frmStart w("");
    w.Form_Load(700);
    for (const char *m : {"SeqManipulate", "SeqDelete", "SeqDelDup", "SeqTrimNearIdentical", "SeqGetComp"})
      QVERIFY2(w.MenuItem(m) != nullptr, m);
    w.EnableDataMenus();
    QVERIFY(w.MenuItem("SeqManipulate")->isEnabled());
    // The command opens the dialog twice in a row; Cancel leaves the buffer.
    Ui::ScopedScriptedUi ui;
    Load({"ACGU", "ACGA"});
    for (int k = 0; k < 2; ++k) {
      bool bSeen = false;
      WhenShown<frmSeqManipulate>([&bSeen](frmSeqManipulate &d) {
        bSeen = true;
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
      });
      w.MenuItem("SeqManipulate")->trigger();
      QTRY_VERIFY(bSeen);
    }
    QCOMPARE(tSeq.sSeq[1], std::string("ACGA"));
  }
};

QTEST_MAIN(EditingWindowsTest)
#include "EditingWindows_test.moc"
