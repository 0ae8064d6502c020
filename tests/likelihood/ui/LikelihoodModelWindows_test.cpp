// The best-model and DNAML+ windows, driven offscreen with stand-ins for
// the distance dialog, the tree editor and the fits.
#include "likelihood/ui/frmDNAMLPlus.h"
#include "likelihood/ui/frmMLBestModel.h"

#include "QtTestSupport.h"
#include "platform/ScriptedUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace {

const std::vector<std::string> kNames{"Alpha", "Beta", "Gamma", "Delta"};
const std::vector<std::string> kSeqs{"ACGTACGTACGTTTGACAGTACGA", "ACGTACGAACGTTTGACAGTAACG",
                                     "ACGAACGTAACGTTTGACCGTAAC", "ACGAACGTAACATTTGACCGTTAC"};

SeqData Data() {
  SeqData d;
  d.sSeq = kSeqs;
  d.sSeqName = kNames;
  d.lNumSeq = 4;
  d.lSeqLen = 24;
  d.bAligned = d.bIsDNA = true;
  d.sSeqType = "NonProtein";
  return d;
}

} // namespace

class LikelihoodModelWindowsTest : public QObject {
  Q_OBJECT
private slots:
  void bestModelWindowRunsWithTheChosenTree() {
    Ui::ScopedScriptedUi ui;
    BestModel::Services svc;
    svc.runDistAligned = [](std::int16_t &status, const std::vector<std::string> &, const std::vector<std::string> &,
                            std::int32_t, std::int32_t, std::string &, std::string &, std::string &sTree) {
      status = 0;
      sTree = "((Alpha:0.1,Beta:0.1):0.1,Gamma:0.2,Delta:0.2);";
    };
    bool bKeep = true;
    svc.testNucModels = [&](const std::vector<std::string> &, const std::vector<std::string> &,
                            const std::vector<std::string> &, std::int32_t, std::int32_t, double, double,
                            std::string &sTree, std::string &sOut, std::string &, bool bKeepLengths, Progress *) {
      bKeep = bKeepLengths;
      sOut = "report " + sTree;
      return true;
    };
    frmMLBestModel dlg(svc);
    dlg.session.LoadSingle(kSeqs, kNames, 4, 24, nullptr);
    dlg.show();
    dlg.cmdGo->click();
    QCOMPARE(ui->messages.back().sPrompt,
             std::string("You should select 'New tree' or 'Tree from tree file' to obtain an unrooted tree first."));
    dlg.optNewTree->click();
    QCOMPARE(dlg.session.sNHTree, std::string("((S1:0.1,S2:0.1):0.1,S3:0.2,S4:0.2);"));
    dlg.cmdGo->click();
    QVERIFY(dlg.session.bDone);
    QVERIFY(!bKeep);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
  }

  void dnamlPlusWindowShowsAndRuns() {
    Ui::ScopedScriptedUi ui;
    DnamlPlus::SetTreeSearch([](const DnamlPlus::SearchRequest &) {
      DnamlPlus::SearchResult r;
      r.bOk = true;
      r.sTrees = {"((S1,S2),S3,S4);"};
      r.dLnL = {-10};
      return r;
    });
    DnamlPlus::Services svc;
    svc.fit = [](const DnamlPlus::FitRequest &req, const std::string &) {
      DnamlPlus::FitResult r;
      r.bOk = true;
      r.sFittedTrees = req.sTrees;
      r.dTreeLnL = {-10};
      r.sReport = "fit";
      return r;
    };
    svc.plotTree = [](int, const std::string &) {};
    frmDNAMLPlus dlg(svc);
    dlg.session.Load(Data(), nullptr);
    dlg.Refresh();
    dlg.show();
    QCOMPARE(dlg.cboSubModel->currentText(), QString("F84"));
    QCOMPARE(dlg.cboOutGroup->count(), 4);
    QVERIFY(!dlg.chkVarRate->isEnabled()); // 24 sites: no ratio estimate, no gamma
    QCOMPARE(dlg.fgrNucFreq->item(0, 0)->text(), QString("A"));
    dlg.chkJumble->click();
    QVERIFY(dlg.chkJumble->text().startsWith("Randomize input order with the random seed = "));
    dlg.fgrNucFreq->item(3, 1)->setText("0.9");
    dlg.cmdGo->click();
    QCOMPARE(ui->messages.back().sPrompt, std::string("The nucleotide frequencies do not sum up to 1. Please check."));
    dlg.cboNucFreq->setCurrentIndex(1);
    emit dlg.cboNucFreq->activated(1);
    QCOMPARE(dlg.fgrNucFreq->item(3, 1)->text(), QString("0.25"));
    dlg.cmdGo->click();
    QVERIFY(dlg.session.bDone);
    QVERIFY(dlg.session.sReport.find("((Alpha,Beta),Gamma,Delta);") != std::string::npos);
    DnamlPlus::SetTreeSearch(nullptr);
  }
};

QTEST_MAIN(LikelihoodModelWindowsTest)
#include "LikelihoodModelWindows_test.moc"
