// The extraction dialog, the LOCUS filter dialog, the GFF dialog and the
// custom splicing window, each opened twice.
#include "genbank/ui/frmGBCustomSplice.h"
#include "genbank/ui/frmParseGFF.h"
#include "genbank/ui/frmReadGBHuge.h"
#include "genbank/ui/frmTrimLOCUS.h"

#include "QtTestSupport.h"
#include "platform/ScriptedUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

class GenBankWindowsTest : public QObject {
  Q_OBJECT
private slots:
  void extractionChoiceFollowsTheFileAndReadsNumbers() {
    Ui::ScopedScriptedUi ui;
    GBIndexData idx;
    idx.bHasCDS = false;
    idx.bHasmRNA = true;
    for (int round = 0; round < 2; ++round) {
      QtTestSupport::WhenShown<frmReadGBHuge>([](frmReadGBHuge &d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Process GenBank File"));
        QVERIFY(d.opt[0]->isChecked());
        // No CDS: the CDS options are off, the two that need none stay on.
        QVERIFY(!d.opt[1]->isEnabled());
        QVERIFY(!d.opt[10]->isEnabled());
        QVERIFY(d.opt[6]->isEnabled());
        QVERIFY(d.opt[9]->isEnabled());
        QVERIFY(d.opt[14]->isEnabled());
        d.opt[9]->click(); // E/E junction
        QCOMPARE(d.txtNumNuc->text(), QStringLiteral("6,6"));
        d.txtNumNuc->setText("12");
        d.chkLocationID->setChecked(true);
        d.cmdDone->click();
      });
      mGB::What2XChoice c;
      QVERIFY(frmReadGBHuge::GetWhat2X(idx, c));
      QCOMPARE(c.What2X, 13);
      QCOMPARE(c.NumNuc, std::int64_t{12});
      QCOMPARE(c.NumNuc2, std::int64_t{12});
      QVERIFY(c.bIncludeLocationID);
    }
    // Cancel asks; No keeps the dialog, the close box needs no answer.
    ui->QueueAnswer(Ui::vbNo);
    QtTestSupport::WhenShown<frmReadGBHuge>([](frmReadGBHuge &d) {
      d.cmdCancel->click();
      QVERIFY(d.isVisible());
      d.close();
    });
    mGB::What2XChoice c;
    QVERIFY(!frmReadGBHuge::GetWhat2X(idx, c));
  }

  // A number box that holds no length in range is refused in words (no
  // error box, no "Ignore" that runs with another length) and the dialog
  // stays open on it; Escape then returns nothing.
  void numberBoxRefusesWhatIsNoLengthInRange() {
    Ui::ScopedScriptedUi ui;
    GBIndexData idx;
    idx.bHasCDS = true;
    QtTestSupport::WhenShown<frmReadGBHuge>([&ui](frmReadGBHuge &d) {
      const struct {
        int opt;
        const char *text, *said;
      } refused[] = {
          {10, "abc", "The length upstream of each CDS must be a whole number of bases from 1 to 100000: \"abc\" is not."},
          {10, "12abc", "The length upstream of each CDS must be"},
          {10, "0", "The length upstream of each CDS must be"},
          {11, "99999999999999999999", "The length downstream of each CDS must be"},
          {8, "x", "The E/I junction lengths must be"},
          {9, "0,0", "The E/E junction lengths must be"},
      };
      for (const auto &r : refused) {
        d.opt[static_cast<std::size_t>(r.opt)]->click();
        d.txtNumNuc->setText(r.text);
        const std::size_t before = ui->messages.size();
        d.cmdDone->click();
        QVERIFY(d.isVisible());
        QCOMPARE(ui->messages.size(), before + 1);
        QVERIFY2(ui->messages.back().sPrompt.rfind(r.said, 0) == 0, ui->messages.back().sPrompt.c_str());
        QCOMPARE(ui->messages.back().iFlags, int(Ui::vbExclamation));
      }
      d.opt[11]->click(); // Downstream of CDS
      d.txtNumNuc->setText(" 300 ");
      d.cmdDone->click();
    });
    mGB::What2XChoice c;
    QVERIFY(frmReadGBHuge::GetWhat2X(idx, c));
    QCOMPARE(c.What2X, 15);
    QCOMPARE(c.NumNuc, std::int64_t{300});
    QtTestSupport::WhenShown<frmReadGBHuge>([](frmReadGBHuge &d) {
      d.opt[10]->click();
      d.txtNumNuc->setText("abc");
      QTest::keyClick(&d, Qt::Key_Escape);
    });
    mGB::What2XChoice kept;
    kept.NumNuc = 77;
    QVERIFY(!frmReadGBHuge::GetWhat2X(idx, kept));
    QCOMPARE(kept.NumNuc, std::int64_t{77});
  }

  void trimDialogChecksTheFile() {
    Ui::ScopedScriptedUi ui;
    for (int round = 0; round < 2; ++round) {
      QtTestSupport::WhenShown<frmTrimLOCUS>([](frmTrimLOCUS &d) {
        QVERIFY(d.optKeep->isChecked());
        QVERIFY(d.optDEF->isChecked());
        d.txtFileGB->setText("/no/such/file.gb");
        d.cmdOK->click();
        QVERIFY(d.isVisible());
        d.txtFileGB->setText(QString(ORVAK_TEST_DATA) + "/genbank/emboss_gbrod1.gb");
        d.Option2->setChecked(true);
        d.optDelete->setChecked(true);
        d.txtSearch->setText("Mus");
        d.cmdOK->click();
      });
      std::uint8_t where = 0;
      std::string file, search;
      bool keep = true;
      QVERIFY(frmTrimLOCUS::GetParamTrimLOCUS(where, file, search, keep));
      QCOMPARE(int(where), 2);
      QCOMPARE(search, std::string("Mus"));
      QVERIFY(!keep);
    }
    QCOMPARE(ui->messages.front().sPrompt, std::string("Input file does not exist"));
  }

  void gffDialogShowsTheControlsOfTheChoice() {
    Ui::ScopedScriptedUi ui;
    for (int round = 0; round < 2; ++round) {
      QtTestSupport::WhenShown<frmParseGFF>([&ui](frmParseGFF &d) {
        // No file, then a file that is not there: each says so in a box
        // titled by the window (not "Help"); the window stays.
        d.cmdOK->click();
        QVERIFY(d.isVisible());
        QCOMPARE(ui->messages.back().sPrompt,
                 std::string("No GFF file is given. Type its name or choose it with Browse."));
        QCOMPARE(ui->messages.back().sTitle, std::string("Extract genome elements from GFF"));
        d.txtGFF->setText(" /no/such/file.gff ");
        d.cmdOK->click();
        QVERIFY(d.isVisible());
        QCOMPARE(ui->messages.back().sPrompt, std::string("You specified a non-existent file: /no/such/file.gff"));
        QCOMPARE(ui->messages.back().sTitle, std::string("Extract genome elements from GFF"));
        QVERIFY(d.frExtractType->isVisibleTo(&d));
        QVERIFY(!d.cboIntronFrom->isVisibleTo(&d));
        d.cboExtractWhat->setCurrentIndex(3);
        QTest::qWait(0);
        emit d.cboExtractWhat->activated(3);
        QVERIFY(d.cboIntronFrom->isVisibleTo(&d));
        QVERIFY(!d.frExtractType->isVisibleTo(&d));
        d.txtGFF->setText(QString(ORVAK_TEST_DATA) + "/genbank/gff_with_genome.gff");
        d.txtFlank->setText("-1");
        d.cmdOK->click();
        QVERIFY(d.isVisible());
        QCOMPARE(ui->messages.back().sPrompt,
                 std::string("The number of flanking nucleotides should be equal to or larger than 0"));
        // Text that is no number, or a number beyond the limit, is named.
        for (const char *bad : {"12abc", "40000"}) {
          d.txtFlank->setText(bad);
          d.cmdOK->click();
          QVERIFY(d.isVisible());
          QCOMPARE(ui->messages.back().sPrompt,
                   "The number of flanking nucleotides should be a whole number from 0 to 32767: \"" +
                       std::string(bad) + "\" is not.");
        }
        d.txtFlank->setText("0");
        d.cboExtractWhat->setCurrentIndex(0);
        emit d.cboExtractWhat->activated(0);
        d.chkVerified->setChecked(false);
        d.cmdOK->click();
      });
      std::vector<std::string> seq, name;
      std::int32_t n = 0;
      std::string out;
      QVERIFY(frmParseGFF::ExtractGFF(seq, name, n, out));
      QCOMPARE(n, 4);
    }
  }

  void customSplicingKeepsWhatWasSpliced() {
    Ui::ScopedScriptedUi ui;
    SeqData s;
    s.sSeq = {"ACGUACGUAC", "GGGGCCCCAA"};
    s.sSeqName = {"A", "B"};
    s.lNumSeq = 2;
    QtTestSupport::WhenShown<frmGBCustomSplice>([](frmGBCustomSplice &d) {
      QCOMPARE(d.lstLOCUS->count(), 2);
      QCOMPARE(d.lstLocusSeqLen->item(1)->text(), QStringLiteral("10"));
      d.cmdCancel->click();
    });
    QVERIFY(!frmGBCustomSplice::CustomSplicing(s));
    QtTestSupport::WhenShown<frmGBCustomSplice>([](frmGBCustomSplice &d) {
      d.lstLOCUS->setCurrentRow(1);
      d.txtSpec->setPlainText("x 1..4\ny complement(5..8)");
      d.cmdSplice->click();
      QVERIFY(d.txtSpec->toPlainText().isEmpty());
      d.cmdDone->click();
    });
    QVERIFY(frmGBCustomSplice::CustomSplicing(s));
    QCOMPARE(s.lNumSeq, 2);
    QCOMPARE(s.sSeq[0], std::string("GGGG"));
    QCOMPARE(s.sSeq[1], std::string("GGGG"));
    QCOMPARE(s.sSeqName[1], std::string("y"));
  }

  // A line whose location runs past its sequence stores nothing and stays
  // in the box for correcting; the good line is kept.
  void customSplicingKeepsTheFailedLineForEditing() {
    Ui::ScopedScriptedUi ui;
    SeqData s;
    s.sSeq = {"ACGUACGUAC"};
    s.sSeqName = {"A"};
    s.lNumSeq = 1;
    QtTestSupport::WhenShown<frmGBCustomSplice>([](frmGBCustomSplice &d) {
      d.txtSpec->setPlainText("ok 1..4\nbad complement(join(1..4,9..12))");
      d.cmdSplice->click();
      QCOMPARE(d.txtSpec->toPlainText(), QStringLiteral("bad complement(join(1..4,9..12))"));
      d.cmdDone->click();
    });
    QVERIFY(frmGBCustomSplice::CustomSplicing(s));
    QCOMPARE(s.lNumSeq, 1);
    QCOMPARE(s.sSeqName[0], std::string("ok"));
    QCOMPARE(ui->messages.back().sPrompt,
             std::string("The sequence is only 10nt long, but you are asking to get a segment upto site 12\r\n\r\n"
                         "Nothing was stored for bad."));
  }

  // The pictures follow the two check boxes: none outside line-to-sequence
  // mode, picture 0 in it, picture 1 instead with exclusion.
  void customSplicingPicturesFollowTheModes() {
    Ui::ScopedScriptedUi ui;
    SeqData s;
    s.sSeq = {"ACGUACGUAC"};
    s.sSeqName = {"A"};
    s.lNumSeq = 1;
    for (int round = 0; round < 2; ++round) {
      QtTestSupport::WhenShown<frmGBCustomSplice>([](frmGBCustomSplice &d) {
        auto Shown = [&] {
          return QString("%1%2%3").arg(int(d.chkExclusion->isVisible())).arg(int(d.Image1[0]->isVisible()))
              .arg(int(d.Image1[1]->isVisible()));
        };
        QCOMPARE(Shown(), QStringLiteral("000"));
        d.chkEachSpecToEachLocus->click();
        QCOMPARE(Shown(), QStringLiteral("110"));
        d.chkExclusion->click();
        QCOMPARE(Shown(), QStringLiteral("101"));
        d.chkExclusion->click();
        QCOMPARE(Shown(), QStringLiteral("110"));
        d.chkExclusion->click();
        d.chkEachSpecToEachLocus->click(); // off: exclusion unticked and hidden, no picture
        QCOMPARE(Shown(), QStringLiteral("000"));
        QVERIFY(!d.chkExclusion->isChecked());
        d.chkEachSpecToEachLocus->click(); // on again: picture 0, exclusion unticked
        QCOMPARE(Shown(), QStringLiteral("110"));
        QVERIFY(!d.chkExclusion->isChecked());
        d.cmdCancel->click();
      });
      QVERIFY(!frmGBCustomSplice::CustomSplicing(s));
    }
    int nMsg = 0;
    for (const auto &m : ui->messages)
      nMsg += m.sPrompt == "ORVAK will apply the splicing pattern to the LOCUS on the same line";
    QCOMPARE(nMsg, 4);
  }
};

QTEST_MAIN(GenBankWindowsTest)
#include "GenBankWindows_test.moc"
