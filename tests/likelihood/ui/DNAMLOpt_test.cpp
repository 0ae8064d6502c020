// "DNAML options", driven offscreen through its entry operation: the
// defaults, the conflicts it refuses, the frequency check and a whole run.
#include "likelihood/ui/frmDNAMLOpt.h"

#include "QtTestSupport.h"
#include "platform/ScriptedUi.h"
#include "seqdata/SeqData.h"
#include "trees/NHTreeRead.h"
#include "trees/TreePlotPort.h"
#include "treeview/ui/frmUserTree.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

namespace {

// fastDNAml's five-sequence example (114 sites).
void LoadBuffer(int n) {
  const std::vector<std::string> s{
      "ACACGGTGTCGTATCATGCTGCAGGATGCTAGACTGCGTCANATGTTCGTACTAACTGTGAGCTCGATGATCGGTGACGTAGACTCAGGGGCCATGCCGCGAGTTTGCGATGCG",
      "ACGCGGTGTCGTGTCATGCTACATTATGCTAGACTGCGTCGGATGCTCGTATTGACTGCGAGCACGGTGATCAATGACGTAGNCTCAGGRTCCACGCCGTGACTTTGTGATNCG",
      "ACGCGGTGCCGTGTNATGCTGCATTATGCTCGACTGCGRCGGATGCTAGTATTGACTGCGAGCACGATGACCGATGACGTAGACTGAGGGTCCGTGCCGCGACTTTGTGATGCG",
      "ACGCGCTGCCGTGTCATCCTACACGATGCYAGACAGCGTCAGCTGCTAGTACTGGCTGAGACCTCGGTGATTGATGACGTAGACTGCGGGTCCATGCCGCGATTTTGCGRTGCG",
      "ACGCGCTGTCGTGTCATACTGCAGGATGCTAGACTGCGTCAGCTGCTAGTACTGGCTGAGACCTCGATGCTCGATGACGTAGACTGCGGGTCCATGCCGTGATTTTGCGATGCG"};
  tSeq = SeqData{};
  tSeq.sSeq.assign(s.begin(), s.begin() + n);
  for (int i = 0; i < n; ++i)
    tSeq.sSeqName.push_back("Seq(" + std::to_string(i + 1) + ")");
  tSeq.lNumSeq = n;
  tSeq.lSeqLen = 114;
  tSeq.bAligned = true;
  tSeq.bIsDNA = true;
  tSeq.sSeqType = "NonProtein";
}

void SetFreqs(frmDNAMLOpt &d, const std::vector<const char *> &v) {
  for (int r = 0; r < 4; ++r)
    d.fgrNucFreq->setItem(r, 1, new QTableWidgetItem(v[r]));
}

} // namespace

class DNAMLOptTest : public QObject {
  Q_OBJECT
private slots:
  void defaultsAndConflicts() {
    LoadBuffer(5);
    Ui::ScopedScriptedUi ui;
    QtTestSupport::WhenShown<frmDNAMLOpt>([&](frmDNAMLOpt &d) {
      QCOMPARE(d.windowTitle(), QString("DNAML options"));
      QCOMPARE(d.cboRunMode->count(), 3);
      QCOMPARE(d.cboOutGroup->itemText(0), QString("Seq(1)")); // names as they are
      QVERIFY(d.optEstimateTTR->isChecked());
      QVERIFY(d.chkQuickAdd->isChecked());
      QCOMPARE(d.job.o.lNumTreeKeep, 1);
      // Global twice: back to hidden and off.
      d.chkGlobal->click();
      QVERIFY(d.udN1->isVisibleTo(&d));
      QCOMPARE(d.udN1->maximum(), 2);
      d.chkGlobal->click();
      QVERIFY(!d.udN1->isVisibleTo(&d));
      QVERIFY(!d.job.o.bGlobal);
      // Jumble, then user trees: refused, back to mode 0.
      d.chkJumble->click();
      QVERIFY(d.job.o.lJumbleSeed % 4 == 1);
      QVERIFY(d.chkJumble->text().startsWith("Randomize input order with the random seed = "));
      d.RunModeChosen(1);
      QCOMPARE(d.cboRunMode->currentIndex(), 0);
      QVERIFY(ui->messages.back().sPrompt.rfind("Warning:  The User-Tree and Jumble options conflict:", 0) == 0);
      d.chkJumble->click();
      // Resampling on and off.
      d.chkResample->click();
      QVERIFY(d.job.bResample);
      QVERIFY(!d.frFreq->isVisibleTo(&d));
      QCOMPARE(d.txtNumResample->text(), QString("10"));
      // The count is read exactly: 3.5 is refused, not cut to 3.
      d.txtNumResample->setText("3.5");
      QVERIFY(!d.Run());
      QCOMPARE(QString::fromStdString(ui->messages.back().sPrompt),
               QString("You have chosen bootstrapping. The number of resamples must be a whole number from 2 to "
                       "100000; \"3.5\" is not."));
      d.txtNumResample->setText("10");
      QVERIFY(d.optBootstrap->isChecked());
      QVERIFY(!d.chkGlobal->isEnabled());
      d.RunModeChosen(2);
      QCOMPARE(d.cboRunMode->currentIndex(), 0);
      d.chkResample->click();
      QVERIFY(d.frFreq->isVisibleTo(&d));
      QVERIFY(d.chkGlobal->isEnabled());
      // Frequencies: 0.0005 off passes, 0.002 off is refused.
      SetFreqs(d, {"0.25", "0.25", "0.25", "0.248"});
      const size_t before = ui->messages.size();
      QVERIFY(!d.Run());
      QCOMPARE(ui->messages.size(), before + 1);
      QCOMPARE(ui->messages.back().sPrompt, std::string("The nucleotide frequencies do not sum up to 1. Please check."));
      d.cmdCancel->click();
    });
    std::string sOut;
    QVERIFY(!frmDNAMLOpt::DoDNAML(sOut));
  }

  // "User tree(s) in a tree file" with the data's tree inside 60,000 pairs
  // of parentheses (it crashed the program), or with a comment that never
  // closes: refused in words, the run mode back to the search.
  void userTreeFileNoReaderTakesIsRefusedInWords() {
    LoadBuffer(5);
    const std::string tips = "('Seq(1)':0.1,'Seq(2)':0.1,('Seq(3)':0.1,'Seq(4)':0.1):0.1,'Seq(5)':0.1)";
    const struct {
      std::string text, why;
    } cases[] = {
        {std::string(60000, '(') + tips + std::string(60000, ')') + ";\n",
         "nested more than " + std::to_string(NHTreeRead::kMaxTreeDepth) + " levels deep"},
        {"('Seq(1)':0.1[note,'Seq(2)':0.1,('Seq(3)':0.1,'Seq(4)':0.1):0.1,'Seq(5)':0.1);\n",
         "is never closed by \"]\""},
        {"[ " + tips + ";\n", "is never closed by \"]\""},
    };
    for (const auto &c : cases) {
      const QString file = QDir::temp().filePath("orvak_dnaml_usertree.tre");
      {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(c.text.data(), static_cast<qint64>(c.text.size()));
      }
      Ui::ScopedScriptedUi ui;
      ui->QueueFile(file.toStdString());
      QtTestSupport::WhenShown<frmDNAMLOpt>([&](frmDNAMLOpt &d) {
        d.RunModeChosen(1);
        QCOMPARE(d.cboRunMode->currentIndex(), 0);
        QVERIFY(!d.job.o.bUserTree);
        d.cmdCancel->click();
      });
      std::string sOut;
      QVERIFY(!frmDNAMLOpt::DoDNAML(sOut));
      QCOMPARE(ui->messages.size(), std::size_t{1});
      QVERIFY2(ui->messages[0].sPrompt.find(c.why) != std::string::npos, ui->messages[0].sPrompt.c_str());
      QFile::remove(file);
    }
  }

  // Starting from a partial tree ticks "Randomize input order" once, as the
  // mode is chosen; a refused Resampling tick changes nothing else: the
  // order box stays as the user left it, and Resampling stays off.
  void partialTreeModeRefusesResamplingAndLeavesTheOrderBox() {
    LoadBuffer(5);
    Ui::ScopedScriptedUi ui;
    QtTestSupport::WhenShown<frmDNAMLOpt>([&](frmDNAMLOpt &d) {
      for (int round = 0; round < 2; ++round) {
        QtTestSupport::WhenShown<frmUserTree>([](frmUserTree &w) { w.ExportExit(); });
        d.cboRunMode->setCurrentIndex(2);
        d.RunModeChosen(2);
        QCOMPARE(d.job.iRunMode, int16_t(2));
        QVERIFY(d.chkJumble->isChecked());
        QVERIFY(d.job.o.bJumble);
        d.chkJumble->click(); // the user does not want it
        QVERIFY(!d.job.o.bJumble);
        d.chkResample->click();
        QVERIFY(ui->messages.back().sPrompt.rfind("Bootstrapping or jackknifing will construct new trees", 0) == 0);
        QVERIFY(!d.chkResample->isChecked());
        QVERIFY(!d.job.bResample);
        QVERIFY(!d.chkJumble->isChecked());
        QVERIFY(!d.job.o.bJumble);
        QCOMPARE(d.chkJumble->text(), QString("Randomize input order"));
        QVERIFY(!d.txtNumResample->isVisibleTo(&d));
        d.cboRunMode->setCurrentIndex(0);
        d.RunModeChosen(0);
      }
      d.cmdCancel->click();
    });
    std::string sOut;
    QVERIFY(!frmDNAMLOpt::DoDNAML(sOut));
  }

  void threeSequencesCannotResample() {
    LoadBuffer(3);
    Ui::ScopedScriptedUi ui;
    QtTestSupport::WhenShown<frmDNAMLOpt>([&](frmDNAMLOpt &d) {
      d.chkResample->click();
      QVERIFY(!d.chkResample->isChecked());
      QVERIFY(!d.job.bResample);
      QCOMPARE(ui->messages.back().sPrompt,
               std::string("You have only three OTUs, i.e., only one possible tree. So all resamplings will produce "
                           "the same tree."));
      d.cmdCancel->click();
    });
    std::string sOut;
    QVERIFY(!frmDNAMLOpt::DoDNAML(sOut));
  }

  // Sequences the search cannot tell apart are refused in the engine's
  // words, not in the error dialog; the dialog stays for other options.
  void sequencesThatDoNotDifferAreRefusedInWords() {
    LoadBuffer(4);
    tSeq.sSeq.assign(4, tSeq.sSeq[0]);
    Ui::ScopedScriptedUi ui;
    bool bStayed = false;
    QtTestSupport::WhenShown<frmDNAMLOpt>([&](frmDNAMLOpt &d) {
      d.cmdGo->click();
      bStayed = d.isVisible();
      d.cmdCancel->click();
    });
    std::string sOut;
    QVERIFY(!frmDNAMLOpt::DoDNAML(sOut));
    QVERIFY(bStayed);
    QCOMPARE(ui->messages.size(), size_t(1));
    QVERIFY2(ui->messages[0].sPrompt.find("do not differ at any site") != std::string::npos,
             ui->messages[0].sPrompt.c_str());
    QCOMPARE(Ui::ButtonSet(ui->messages[0].iFlags), int(Ui::vbOKOnly));
  }

  void wholeRunShowsTreeAndReport() {
    LoadBuffer(5);
    Ui::ScopedScriptedUi ui;
    TreePlotPort::ScopedRecordingPort plot;
    QtTestSupport::WhenShown<frmDNAMLOpt>([&](frmDNAMLOpt &d) {
      d.optUserTTR->setChecked(true);
      d.txtUserTTR->setText("2");
      SetFreqs(d, {"0.25", "0.25", "0.25", "0.2495"});
      d.cmdGo->click();
    });
    std::string sOut;
    QVERIFY(frmDNAMLOpt::DoDNAML(sOut));
    QVERIFY(sOut.find("Caption for your manuscript: Phylogenetic tree from 5 aligned sequences of 114") !=
            std::string::npos);
    QVERIFY(sOut.find("Likelihood at each site pattern") != std::string::npos);
    // The names as they are: in the report, and quoted in the tree text.
    QVERIFY(sOut.find("Seq(5)") != std::string::npos);
    QVERIFY(sOut.find("Seq_5_") == std::string::npos);
    QVERIFY(sOut.find("fastDNAml") != std::string::npos);
    QCOMPARE(plot->trees.size(), size_t(1));
    QVERIFY(plot->trees[0].sTree.find("'Seq(1)'") != std::string::npos);
  }
};

QTEST_MAIN(DNAMLOptTest)
#include "DNAMLOpt_test.moc"
