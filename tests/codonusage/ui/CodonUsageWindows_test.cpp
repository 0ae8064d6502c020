#include "codonusage/ui/frmCodFreq.h"
#include "codonusage/ui/frmITE.h"
#include "codonusage/ui/frmNc.h"

#include "QtTestSupport.h"
#include "TestSupport.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "seqdata/mAACod.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <type_traits>

namespace {

SeqData Buf(int n) {
  SeqData b;
  for (int i = 1; i <= n; ++i) {
    b.sSeqName.push_back("gene" + std::to_string(i));
    b.sSeq.push_back("AUGGCUGCCUAA");
  }
  b.lNumSeq = n;
  b.lSeqLen = 12;
  b.sSeqType = "Standard";
  return b;
}

// The program folder of the source tree (data/codonusage lives there).
std::string SourceFolder() { return std::string(ORVAK_TEST_DATA) + "/../.."; }

// What the user does in a codon-usage dialog after ticking its many-file
// box and declaring the files' code.
enum class After {
  kCancel,          // Cancel
  kClose,           // the window closed
  kUntickAndRun,    // the box unticked again, then Run on the buffer
  kRefusedThenCancel, // Run refused (no reference table), then Cancel
  kNoFilesThenCancel, // OK, the file choice cancelled, then Cancel
  kRun,             // Run or OK with the files
};

// The dialog's part of a case: tick, then the user's later answers.
template <class Dlg> void Script(After after) {
  QtTestSupport::WhenShown<Dlg>([after](Dlg &d) {
    if constexpr (std::is_same_v<Dlg, frmCodFreq>) d.cmdShiftRightAll->click();
    d.chkMultFasFile->click();
    QVERIFY(d.chkMultFasFile->isChecked());
    if constexpr (std::is_same_v<Dlg, frmCodFreq>) {
      if (after == After::kUntickAndRun) d.chkMultFasFile->click();
      if (after == After::kRun || after == After::kUntickAndRun || after == After::kRefusedThenCancel)
        d.cmdDone->click();
    } else {
      if (after == After::kRun || after == After::kNoFilesThenCancel) d.cmdOK->click();
    }
    if (after == After::kClose) d.close();
    if (d.isVisible()) d.cmdCancel->click();
  });
}

} // namespace

class CodonUsageWindowsTest : public QObject {
  Q_OBJECT
private slots:
  void initTestCase() {
    std::string sName;
    mAACod::SetGeneticCode(1, tGenCode, sName);
  }

  void runNeedsChosenSequencesThenReturnsThemInListOrder() {
    Ui::ScopedScriptedUi ui;
    const SeqData b = Buf(5);
    QtTestSupport::WhenShown<frmCodFreq>([&ui](frmCodFreq &d) {
      QCOMPARE(d.windowTitle(), QStringLiteral("Measuring codon usage by RSCU"));
      QCOMPARE(d.List1->item(0)->text(), QStringLiteral("1. gene1"));
      d.cmdDone->click(); // nothing chosen: the dialog stays
      QVERIFY(d.isVisible());
      QVERIFY(d.cmdDone->isEnabled());
      d.List1->item(4)->setSelected(true);
      d.cmdShiftRight->click();
      d.List1->item(0)->setSelected(true);
      d.cmdShiftRight->click();
      d.chkDetailedOut->setChecked(true);
      // The minimum length is taken exactly or refused in words naming the
      // range (once -1 passed and "1e3" was no number).
      for (const char *bad : {"abc", "", "-1", "3.5", "99999999999", "1e308"}) {
        d.txtMinLen->setText(bad);
        d.cmdDone->click();
        QVERIFY(d.isVisible());
        QCOMPARE(ui->messages.back().sPrompt.rfind("The minimum sequence length must be a whole number from 0 to "
                                                   "2147483647; ",
                                                   0),
                 std::size_t(0));
      }
      d.txtMinLen->setText("6");
      d.cmdDone->click();
    });
    mRSCU::RSCUParam p;
    QVERIFY(frmCodFreq::GetRSCUParam(b, p));
    QCOMPARE(p.lNumSelected, 2);
    QCOMPARE(p.lSeqInd, (std::vector<std::int32_t>{4, 0}));
    QVERIFY(p.bDetailedOut);
    QCOMPARE(p.lMinLen, 6);
    QCOMPARE(p.NumFile, 0);
    QCOMPARE(ui->messages.size(), std::size_t(7));
    QCOMPARE(ui->messages[0].sTitle, std::string("Help"));
  }

  void caiModeReadsTheShippedTablesAndMakesWeights() {
    Ui::ScopedScriptedUi ui;
    TestSupport::ScopedSettings settings; // no user copy of the tables
    const SeqData b = Buf(3);
    QtTestSupport::WhenShown<frmCodFreq>([](frmCodFreq &d) {
      QCOMPARE(d.windowTitle(), QStringLiteral("Measuring codon usage by CAI"));
      QVERIFY(d.cboSpecies->count() >= 40);
      QCOMPARE(d.cboSpecies->currentIndex(), 39);
      d.cboSpecies->setCurrentIndex(d.cboSpecies->findText("Escherichia coli K12"));
      d.cmdShiftRightAll->click();
      d.cmdDone->click();
    });
    mCAI::CAIParam p;
    QVERIFY(frmCodFreq::GetCAIParam(b, SourceFolder(), p));
    QCOMPARE(p.sRefSpecies, std::string("Escherichia coli K12"));
    QCOMPARE(p.lNumSelected, 3);
    QCOMPARE(p.wSortedByCod[38], 1.0); // GCG, the most used Ala codon of E. coli
    QVERIFY(p.wSortedByCod[36] > 0 && p.wSortedByCod[36] < 1);
    QVERIFY(ui->messages.empty());
  }

  void caiModeWithoutReferenceFileSaysSoAndStays() {
    Ui::ScopedScriptedUi ui;
    TestSupport::ScopedSettings settings;
    TestSupport::ScratchDir empty;
    const SeqData b = Buf(2);
    QtTestSupport::WhenShown<frmCodFreq>([](frmCodFreq &d) {
      QCOMPARE(d.cboSpecies->count(), 0);
      d.cmdShiftRightAll->click();
      d.cmdDone->click();
      QVERIFY(d.isVisible());
      d.cmdCancel->click();
    });
    mCAI::CAIParam p;
    QVERIFY(!frmCodFreq::GetCAIParam(b, empty.str(), p));
    QVERIFY(p.bCancel);
    QVERIFY(ui->messages.size() >= 2);
    QVERIFY(ui->messages[0].sPrompt.find("cannot be found") != std::string::npos);
  }

  // The code declared for many FASTA files becomes the buffer's type and the
  // current code when the files are run; every other way out of the dialog
  // leaves both as they were, and a run on the buffer after the box was
  // unticked counts under the buffer's own code.
  void manyFilesCodeIsTakenOnlyByTheirRun() {
    enum class Cmd { RSCU, CAI, ITE };
    const struct {
      const char *sWhat;
      Cmd cmd;
      After after;
      bool bTaken;
    } cases[] = {
        {"RSCU cancelled", Cmd::RSCU, After::kCancel, false},
        {"RSCU closed", Cmd::RSCU, After::kClose, false},
        {"RSCU unticked, run on the buffer", Cmd::RSCU, After::kUntickAndRun, false},
        {"RSCU run", Cmd::RSCU, After::kRun, true},
        {"CAI cancelled", Cmd::CAI, After::kCancel, false},
        {"CAI refused, cancelled", Cmd::CAI, After::kRefusedThenCancel, false},
        {"CAI run", Cmd::CAI, After::kRun, true},
        {"ITE cancelled", Cmd::ITE, After::kCancel, false},
        {"ITE closed", Cmd::ITE, After::kClose, false},
        {"ITE files not chosen, cancelled", Cmd::ITE, After::kNoFilesThenCancel, false},
        {"ITE run", Cmd::ITE, After::kRun, true},
    };
    for (const auto &c : cases) {
      const QByteArray what(c.sWhat);
      std::string sName;
      mAACod::SetGeneticCode(1, tGenCode, sName);
      TestSupport::ScopedSettings settings;
      TestSupport::ScratchDir dir, noTables;
      dir.Write("a.fas", ">x\nAUGUGGUGAAAAAAGUAA\n");
      dir.Write("b.fas", ">y\nAUGAAAAAGUGGUGAUAA\n");
      Ui::FileDialogResult files;
      files.bCancelled = false;
      files.sFileName = dir.str() + std::string(1, '\0') + "a.fas" + std::string(1, '\0') + "b.fas";
      Ui::ScopedScriptedUi ui;
      ScopedRecordingShell shell;
      shell->SetMenuCaption("SeqChType", "Change Seq. Type (Current: Standard)");
      // RSCU and CAI ask the files when the box is ticked, ITE at OK.
      if (c.cmd != Cmd::ITE) ui->QueueFile(files);
      if (c.after == After::kRefusedThenCancel) ui->QueueAnswer(Ui::vbOK); // no reference file, said on opening
      ui->QueueAnswer(Ui::vbNo); // not the buffer's code:
      shell->QueueSeqType(mAACod::kCoding, 2); // vertebrate mitochondrial
      if (c.cmd == Cmd::ITE && c.after == After::kRun) ui->QueueFile(files);
      tSeq = Buf(2);
      tSeq.sSeq = {"AUGUGGUGAAAAAAGUAA", "AUGUGGUGAAAAAAGUAA"};
      tSeq.lSeqLen = 18;
      const std::string sFolder = c.after == After::kRefusedThenCancel ? noTables.str() : SourceFolder();
      switch (c.cmd) {
      case Cmd::RSCU:
        Script<frmCodFreq>(c.after);
        mRSCU::RSCUCommand(tSeq, [](mRSCU::RSCUParam &p) { return frmCodFreq::GetRSCUParam(tSeq, p); });
        break;
      case Cmd::CAI:
        Script<frmCodFreq>(c.after);
        mCAI::CAICommand(tSeq,
                         [&](mCAI::CAIParam &p) { return frmCodFreq::GetCAIParam(tSeq, sFolder, p); });
        break;
      case Cmd::ITE:
        Script<frmITE>(c.after);
        mITE::ITECommand(tSeq, [&](mITE::ITEParam &p) { return frmITE::GetITEParam(tSeq, sFolder, p); });
        break;
      }
      QVERIFY2(shell->iSeqTypeAsked == 1, what);
      QVERIFY2(tSeq.sSeqType == (c.bTaken ? "VertMtDNA" : "Standard"), what + " " + tSeq.sSeqType.c_str());
      QVERIFY2(tGenCode.lNCBITable == (c.bTaken ? 2 : 1), what);
      QVERIFY2(shell->MenuCaption("SeqChType") ==
                   std::string("Change Seq. Type (Current: ") + (c.bTaken ? "VertMtDNA" : "Standard") + ")",
               what);
      if (c.after == After::kUntickAndRun)
        QVERIFY2(shell->sDisplay.find("  UGA   * ") != std::string::npos, shell->sDisplay.c_str());
      if (c.after == After::kRefusedThenCancel)
        QVERIFY2(ui->messages.back().sPrompt.rfind("There is no reference codon-usage table", 0) == 0, what);
      if (c.after == After::kNoFilesThenCancel)
        QVERIFY2(ui->messages.back().sPrompt == "No FASTA file has been chosen.", what);
    }
    tSeq = SeqData{};
  }

  // The ITE dialog's minimum length is taken exactly or refused in words
  // naming the range, the dialog staying open (once "abc" was 0 and refused
  // without the range, 3.6 rounded to 4 and 99999999999 wrapped).
  void iteMinimumLengthIsTakenExactlyOrRefusedInWords() {
    Ui::ScopedScriptedUi ui;
    TestSupport::ScopedSettings settings;
    const SeqData b = Buf(2);
    std::vector<std::string> said;
    bool bAlwaysOpen = true;
    QtTestSupport::WhenShown<frmITE>([&](frmITE &d) {
      for (const char *t : {"abc", "", "2", "3.6", "1e308", "99999999999"}) {
        const std::size_t k = ui->messages.size();
        d.txtMinLen->setText(t);
        d.cmdOK->click();
        bAlwaysOpen = bAlwaysOpen && d.isVisible();
        said.push_back(ui->messages.size() > k ? ui->messages.back().sPrompt : "");
      }
      d.txtMinLen->setText("1e3");
      d.cmdOK->click();
    });
    mITE::ITEParam p;
    QVERIFY(frmITE::GetITEParam(b, SourceFolder(), p));
    QVERIFY(bAlwaysOpen);
    QCOMPARE(p.lMinLen, 1000);
    for (const std::string &m : said)
      QVERIFY2(m.rfind("Minimum length needs to be at least 3, i.e., one codon. The minimum length must be a whole "
                       "number from 3 to 2147483647; ",
                       0) == 0,
               m.c_str());
  }

  void ncDialogChecksThePseudocount() {
    Ui::ScopedScriptedUi ui;
    ui->QueueAnswer(Ui::vbOK); // the refusal of a negative pseudocount
    ui->QueueAnswer(Ui::vbNo); // the question for a pseudocount above 1
    ui->QueueAnswer(Ui::vbOK); // the refusal of an empty box
    QtTestSupport::WhenShown<frmNc>([](frmNc &d) {
      QCOMPARE(d.windowTitle(), QStringLiteral(" Effective number of codons"));
      d.txtPseudoCount->setText("-1");
      d.cmdRun->click();
      QVERIFY(d.isVisible());
      d.txtPseudoCount->setText("2");
      d.cmdRun->click(); // answered No: stays
      QVERIFY(d.isVisible());
      // An empty box is refused too (it was taken as 0 without a word).
      d.txtPseudoCount->setText("");
      d.cmdRun->click();
      QVERIFY(d.isVisible());
      d.txtPseudoCount->setText("0");
      d.cmdRun->click();
    });
    mNc::NcParam p;
    QVERIFY(frmNc::GetNcParam(1, p));
    QCOMPARE(p.PseudoCount, 0.0);
    QVERIFY(p.bNcX && p.bWeighted && p.bExclude1stCodon && !p.bDetailed);
    QCOMPARE(ui->messages.size(), std::size_t(3));
    QVERIFY2(ui->messages[0].sPrompt.rfind("The pseudocount must be a number from 0 to 1", 0) == 0,
             ui->messages[0].sPrompt.c_str());
    QVERIFY(ui->messages[1].sPrompt.rfind("Pseudocount = 2. ", 0) == 0);
    QVERIFY(ui->messages[2].sPrompt.rfind("The pseudocount must be a number from 0 to 1", 0) == 0);
  }
};

QTEST_MAIN(CodonUsageWindowsTest)
#include "CodonUsageWindows_test.moc"
