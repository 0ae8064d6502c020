// File | Open other molecular data file and the welcome text's sample links
// in the main window, with the analyses the window installs: a file of the
// wrong kind, a cancelled file choice, question or window leave the buffer,
// its saved copies, the multi-set record, the status bar, the menus and the
// report as they were. Only results of the file replace them.
#include "QtTestSupport.h"
#include "TestSupport.h"
#include "formats/OpenOther.h"
#include "formats/ui/frmOpenOther.h"
#include "platform/ScriptedUi.h"
#include "seqdata/SeqData.h"
#include "seqdata/ui/frmGetSeqType.h"
#include "shell/ui/frmStart.h"
#include "treebuild/ui/frmDistOpt.h"
#include "trees/TreePlotPort.h"
#include "util/mORVAK.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <optional>
#include <string>

namespace {

const char *const kReport = "Report of the last analysis\r\nline 2";
const std::string kData = ORVAK_TEST_DATA;

// Four sequences with an older saved copy below them, and the sets of a
// multi-set file.
void LoadUserData(frmStart &w) {
  SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
  SeqData older;
  older.sSeq = {"ACGT"};
  older.sSeqName = {"older"};
  older.lNumSeq = 1;
  older.lSeqLen = 4;
  SeqUtilDepend::PushSeqBuffer(older, tSeqSaved1, tSeqSaved2, tSeqSaved3);
  tSeq = SeqData{};
  tSeq.sSeq = {"ATGGCTAGCTAGGATCCAGT", "ATGGCTAGTTAGGATCCTGT", "ATGGCAAGCTAGGACCCAGT", "ATGGCTAGCTTGGATCGAGT"};
  tSeq.sSeqName = {"s1", "s2", "s3", "s4"};
  tSeq.lNumSeq = 4;
  tSeq.lSeqLen = 20;
  tSeq.bAligned = true;
  tSeq.bIsDNA = true;
  tSeq.sSeqType = "NonProtein";
  tSeqMult.lNumSeq = 3;
  tSeqMult.NumSet = 2;
  mORVAK::sCurFile = "/data/seqs.fas";
  w.EnableDataMenus();
  w.SetMenuEnabled("SeqRes", true);
  w.SetStatusPanel(1, "/data/seqs.fas");
  w.SetStatusPanel(3, "20");
  w.SetStatusPanel(4, "4");
  w.SetDisplayText(kReport);
}

// Answers the kind dialog with a kind and OK; every other dialog is closed
// with its close box, or handed to onOther when one is given.
class KindChooser : public QObject {
public:
  KindChooser(int kind, std::function<bool(QDialog &)> onOther = {}) : kind_(kind), onOther_(std::move(onOther)) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] {
      auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
      if (!d) return;
      if (auto *k = qobject_cast<frmOpenOther *>(d)) {
        k->optMiscFile[static_cast<std::size_t>(kind_)]->click();
        k->cmdOK->click();
        return;
      }
      if (onOther_ && onOther_(*d)) return;
      ++closed;
      d->close();
    });
    timer_.start();
  }
  int closed = 0;

private:
  int kind_;
  std::function<bool(QDialog &)> onOther_;
  QTimer timer_;
};

} // namespace

class OpenOtherKeepsReportTest : public QObject {
  Q_OBJECT
private slots:
  void wrongFilesAndCancelsKeepEverything() {
    TestSupport::ScopedSettings settings;
    TestSupport::ScratchDir dir;
    TestSupport::KeepCwd cwd;
    TreePlotPort::ScopedRecordingPort plot;
    const std::string fasta = kData + "/distance/woodmouse.fas";
    const std::string allele = kData + "/distance/gendist_infile.txt";
    const std::string matrix = kData + "/multset/mtprim300_dnadist_lower.dis";
    const std::string contChar = dir.Write("cont.txt", "3 2\nA 0.1 0.5\nB 0.3 0.2\nC 0.9 0.4\n");
    // A state letter the model has no row for is named as the file has it
    // (T, a turn in DSSP's alphabet, is no base to be read as U here).
    const std::string turns = dir.Write("turns.fas", ">a\nCCHHT\n>b\nCCHHE\n");
    const std::string sTurnWhy = turns + ": The string of a holds \"T\" at site 5: only C, E, H and \"-\" are "
                                         "structure states.";
    // So is a letter in lower case (states in lower case are states).
    const std::string lower = dir.Write("lower.fas", ">a\ncchhu\n>b\nCCHHE\n");
    const std::string sLowerWhy = lower + ": The string of a holds \"u\" at site 5: only C, E, H and \"-\" are "
                                          "structure states.";
    const struct {
      const char *name;
      int kind;
      std::string file; // "" : the file dialog is cancelled
      std::optional<std::string> answer;
      const char *message; // the start of the message shown, "" none
    } cases[] = {
        {"allele, cancelled", OpenOther::kAlleleFreq, "", std::nullopt, ""},
        {"allele, FASTA", OpenOther::kAlleleFreq, fasta, std::nullopt, "The file "},
        {"allele, options closed", OpenOther::kAlleleFreq, allele, std::nullopt, ""},
        {"microsatellite, FASTA", OpenOther::kMicrosatFreq, fasta, std::nullopt, "The file "},
        {"microsatellite, no repeat section", OpenOther::kMicrosatFreq, allele, std::nullopt, ""},
        {"continuous, cancelled", OpenOther::kContChar, "", std::nullopt, ""},
        {"continuous, FASTA", OpenOther::kContChar, fasta, std::nullopt, "The file "},
        {"continuous, window closed", OpenOther::kContChar, contChar, std::nullopt, ""},
        {"matrix, cancelled", OpenOther::kDistMatrix, "", std::nullopt, ""},
        {"matrix, FASTA", OpenOther::kDistMatrix, fasta, std::nullopt, "No distance matrix could be read from "},
        {"matrix, purpose cancelled", OpenOther::kDistMatrix, matrix, std::nullopt, ""},
        {"matrix, purpose 7", OpenOther::kDistMatrix, matrix, std::string("7"), "\"7\" is none"},
        {"matrix, tree window closed", OpenOther::kDistMatrix, matrix, std::string("1"),
         "Operation cancelled by user."},
        {"missing, cancelled", OpenOther::kDistMatrixMissing, "", std::nullopt, ""},
        {"missing, FASTA", OpenOther::kDistMatrixMissing, fasta, std::nullopt, "No distance matrix could be read from "},
        {"structure, cancelled", OpenOther::kSecStruct, "", std::nullopt, ""},
        {"structure, DNA", OpenOther::kSecStruct, fasta, std::nullopt, fasta.c_str()},
        {"structure, a turn state", OpenOther::kSecStruct, turns, std::nullopt, sTurnWhy.c_str()},
        {"structure, a lower-case letter", OpenOther::kSecStruct, lower, std::nullopt, sLowerWhy.c_str()},
        {"SnapGene, cancelled", OpenOther::kSnapGene, "", std::nullopt, ""},
        {"SnapGene, FASTA", OpenOther::kSnapGene, fasta, std::nullopt, "The file "},
    };
    frmStart w("");
    for (const auto &c : cases) {
      Ui::ScopedScriptedUi ui; // the error dialog's default button: Abort
      LoadUserData(w);
      const std::string sReportShown = w.DisplayText();
      if (!c.file.empty()) ui->QueueFile(c.file);
      ui->QueueInput(c.answer);
      {
        KindChooser chooser(c.kind);
        w.MenuItem("FileOpenOther")->trigger();
      }
      for (QWidget *top : QApplication::topLevelWidgets())
        if (top != &w && top->isVisible()) top->close();
      const std::string sWhy = c.name;
      if (*c.message) {
        QVERIFY2(!ui->messages.empty(), sWhy.c_str());
        QVERIFY2(ui->messages.back().sPrompt.rfind(c.message, 0) == 0,
                 (sWhy + ": " + ui->messages.back().sPrompt).c_str());
      }
      QVERIFY2(w.DisplayText() == sReportShown, (sWhy + ": " + w.DisplayText().substr(0, 200)).c_str());
      QVERIFY2(tSeq.lNumSeq == 4 && tSeq.sSeqName[3] == "s4", sWhy.c_str());
      QVERIFY2(iNumSaved == 1, sWhy.c_str());
      QVERIFY2(tSeqMult.lNumSeq == 3, sWhy.c_str());
      QVERIFY2(mORVAK::sCurFile == "/data/seqs.fas", sWhy.c_str());
      QVERIFY2(w.StatusPanel(1) == "/data/seqs.fas", (sWhy + ": " + w.StatusPanel(1)).c_str());
      QVERIFY2(w.StatusPanel(3) == "20" && w.StatusPanel(4) == "4", sWhy.c_str());
      QVERIFY2(w.MenuEnabled("Sequence") && w.MenuEnabled("SeqRes"), sWhy.c_str());
    }
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    tSeqMult = SeqMultData{};
  }

  // A matrix with results: the tree replaces the report, and the buffer
  // goes with its status bar figures and menus.
  void matrixTreeReplacesBufferAndReport() {
    TestSupport::ScopedSettings settings;
    TestSupport::KeepCwd cwd;
    TreePlotPort::ScopedRecordingPort plot;
    const std::string matrix = kData + "/multset/mtprim300_dnadist_lower.dis";
    frmStart w("");
    Ui::ScopedScriptedUi ui;
    LoadUserData(w);
    const std::string sReportShown = w.DisplayText();
    ui->QueueFile(matrix);
    ui->QueueInput(std::string("1"));
    {
      KindChooser chooser(OpenOther::kDistMatrix, [](QDialog &d) {
        auto *dist = qobject_cast<frmDistOpt *>(&d);
        if (!dist) return false;
        dist->optMethodNJ->click();
        dist->cmdDone->click();
        return true;
      });
      w.MenuItem("FileOpenOther")->trigger();
    }
    QVERIFY2(ui->messages.empty(), ui->messages.empty() ? "" : ui->messages[0].sPrompt.c_str());
    QVERIFY(w.DisplayText() != sReportShown);
    QVERIFY(w.DisplayText().find("lemur") != std::string::npos);
    QCOMPARE(tSeq.lNumSeq, 0);
    QCOMPARE(iNumSaved, std::int16_t(0));
    QCOMPARE(tSeqMult.lNumSeq, 0);
    QCOMPARE(QString::fromStdString(w.StatusPanel(1)), QString::fromStdString(matrix));
    QCOMPARE(QString::fromStdString(w.StatusPanel(4)), QString("0"));
    QVERIFY(!w.MenuEnabled("Sequence"));
    QVERIFY(!w.MenuEnabled("SeqRes"));
    tSeqMult = SeqMultData{};
  }

  // A sample of the welcome text that does not load leaves the welcome text
  // on show, and its links still open the samples.
  void failedSampleKeepsTheWelcomeText() {
    TestSupport::ScopedSettings settings;
    QTemporaryDir tmp;
    QVERIFY(QDir(tmp.path()).mkpath("examples"));
    QFile bad(tmp.filePath("examples/SampleMtPrimates.fas"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("these are no sequences\n");
    bad.close();
    QFile good(tmp.filePath("examples/SampleLysozymeAA.fas"));
    QVERIFY(good.open(QIODevice::WriteOnly));
    good.write(">Langur\nKIFERCELAR\n>Baboon\nKIFERRCELA\n");
    good.close();
    const std::string before = mORVAK::ProgramFolder();
    mORVAK::SetProgramFolder(tmp.path().toStdString());
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);

    Ui::ScopedScriptedUi ui;
    frmStart w("");
    w.Form_Load(700);
    const std::string sWelcome = w.DisplayText();
    QVERIFY(w.WelcomeShown());
    for (int i = 0; i < 2; ++i) {
      w.OnLinkClicked("SampleMtPrimates.fas");
      QCOMPARE(ui->messages.size(), std::size_t(i + 1));
      QVERIFY(ui->messages.back().sPrompt.find("Failed to read the sequences") != std::string::npos);
      QVERIFY(w.DisplayText() == sWelcome);
      QVERIFY(w.WelcomeShown());
    }
    QtTestSupport::WhenShown<frmGetSeqType>([](frmGetSeqType &d) { d.cmdDone->click(); });
    w.OnLinkClicked("SampleLysozymeAA.fas");
    QTRY_VERIFY(w.DisplayText().find("Baboon") != std::string::npos);
    QVERIFY(!w.WelcomeShown());
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    mORVAK::SetProgramFolder(before);
  }
};

QTEST_MAIN(OpenOtherKeepsReportTest)
#include "OpenOtherKeepsReport_test.moc"
