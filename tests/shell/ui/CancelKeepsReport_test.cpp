// A dialog closed with its close box (or Esc) runs nothing, and the report
// in the display panel stays as it was, byte for byte: every menu command
// that opens a dialog is started with a report on show and each dialog it
// opens is closed at once.
#include "QtTestSupport.h"
#include "TestSupport.h"
#include "platform/ScriptedUi.h"
#include "seqdata/SeqData.h"
#include "shell/ui/frmStart.h"
#include "trees/TreePlotPort.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QTimer>
#include <QtTest>

#include <set>
#include <string>

namespace {

const char *const kReport = "Report of the last analysis\r\nline 2";

// An aligned nucleotide buffer of four sequences.
void LoadNuc() {
  tSeq = SeqData{};
  tSeq.sSeq = {"ATGGCTAGCTAGGATCCAGT", "ATGGCTAGTTAGGATCCTGT", "ATGGCAAGCTAGGACCCAGT",
               "ATGGCTAGCTTGGATCGAGT"};
  tSeq.sSeqName = {"s1", "s2", "s3", "s4"};
  tSeq.lNumSeq = 4;
  tSeq.lSeqLen = 20;
  tSeq.bAligned = true;
  tSeq.bIsDNA = true;
  tSeq.sSeqType = "NonProtein";
}

// Closes every dialog shown modally, as the close box does, and counts
// them.
class DialogCloser : public QObject {
public:
  int closed = 0;
  DialogCloser() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] {
      if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
        ++closed;
        d->close();
      }
    });
    timer_.start();
  }

private:
  QTimer timer_;
};

} // namespace

class CancelKeepsReportTest : public QObject {
  Q_OBJECT
private slots:
  void closedDialogsKeepTheReport() {
    TestSupport::ScopedSettings settings;
    Ui::ScopedScriptedUi ui;
    TreePlotPort::ScopedRecordingPort plot;
    frmStart w("");
    // Commands that leave the program, load or replace data, go to the
    // network or the help pages, or clear the panel by design.
    const std::set<std::string> skip{"FileExit", "FileOpen", "FileOpenMultSet", "FileOpenBatch",
                                     "FileReadMultSetBin", "FileOpenOther", "FileGB", "FileOpenUNIX",
                                     "FileSaveUNIX", "FileLoadTextFile", "FilePrint", "FilePrintPreview"};
    // These once answered a closed dialog by replacing the report (with the
    // sequences, or with "At least two sequences are needed...") or with
    // the message "Failed to get proper parameters.".
    const std::set<std::string> silent{"AnaPhyloInfo", "AnaGenDiversity", "AnaInvariant"};
    // Sequence-menu commands that redraw the buffer however their dialog
    // ends (the editor, random sequences, complements): the panel must
    // not be blank, but it shows the sequences.
    const std::set<std::string> showBuffer{"SeqEdit", "SeqRandomSeq", "SeqGetComp"};
    std::vector<std::string> changed;
    std::set<std::string> tried;
    for (QAction *act : w.findChildren<QAction *>()) {
      const std::string name = act->objectName().toStdString();
      if (name.empty() || act->menu() || act->isSeparator() || skip.count(name) || name.rfind("Help", 0) == 0 ||
          name.rfind("Web", 0) == 0 || name.rfind("Recent", 0) == 0)
        continue;
      LoadNuc();
      w.EnableDataMenus();
      if (!act->isEnabled())
        continue;
      w.SetDisplayText(kReport);
      const std::string before = w.DisplayText();
      const std::size_t nMsg = ui->messages.size();
      DialogCloser closer;
      act->trigger();
      for (QWidget *top : QApplication::topLevelWidgets())
        if (top != &w && top->isVisible())
          top->close();
      if (closer.closed == 0)
        continue; // no dialog of its own: not this case
      tried.insert(name);
      if (w.DisplayText().empty() || (w.DisplayText() != before && !showBuffer.count(name)))
        changed.push_back(name);
      else if (silent.count(name) && ui->messages.size() != nMsg)
        changed.push_back(name + " (message: " + ui->messages.back().sPrompt + ")");
    }
    std::string s;
    for (const auto &b : changed)
      s += b + " ";
    QVERIFY2(changed.empty(), ("closed dialogs changed the report: " + s).c_str());
    QVERIFY2(tried.size() > 40, std::to_string(tried.size()).c_str());
    for (const auto &name : silent)
      QVERIFY2(tried.count(name), name.c_str());
    tSeq = SeqData{};
  }

  // PhyML and ProtML closed without a run (or after a cancelled one) give
  // no report and no message of their own: the window has said all there
  // was to say. Where no phyml is installed, the locating dialog is
  // cancelled instead, with the same answer.
  void closedPhyMLWindowsSayNothing() {
    TestSupport::ScopedSettings settings;
    Ui::ScopedScriptedUi ui;
    frmStart w("");
    for (const char *name : {"PhyPhyML", "PhylMLProtML"}) {
      LoadNuc();
      if (std::string(name) == "PhylMLProtML") {
        tSeq.sSeq = {"MKVLAAGHELMKVLAAGHEL", "MKVLSAGHELMKVLAAGHEL", "MKILAAGHELMKVLAAGHQL", "MKVLAAGHEIMRVLAAGHEL"};
        tSeq.sSeqType = "AA";
        tSeq.bIsDNA = false;
        ui->QueueAnswer(Ui::vbYes); // proceed with the recoding
      }
      w.EnableDataMenus();
      auto *act = w.findChild<QAction *>(name);
      QVERIFY2(act && act->isEnabled(), name);
      w.SetDisplayText(kReport);
      const std::string before = w.DisplayText();
      const std::size_t nMsg = ui->messages.size() + (std::string(name) == "PhylMLProtML");
      DialogCloser closer;
      act->trigger();
      QCOMPARE(w.DisplayText(), before);
      const std::string said = ui->messages.size() > nMsg ? ui->messages.back().sPrompt : std::string();
      QVERIFY2(ui->messages.size() == nMsg, (std::string(name) + ": " + said).c_str());
    }
    tSeq = SeqData{};
  }

  // Choose best outgroup (six sequences or more) closed without a run
  // keeps the report and says nothing: no message naming a routine.
  void closedOutgroupWindowSaysNothing() {
    TestSupport::ScopedSettings settings;
    Ui::ScopedScriptedUi ui;
    frmStart w("");
    LoadNuc();
    for (const char *s : {"ATGGCTAGCTAGGATCGAGT", "ATGACTAGCTAGGATCGAGT", "ATGACTAGCTAGCATCGAGA"}) {
      tSeq.sSeq.push_back(s);
      tSeq.sSeqName.push_back("s" + std::to_string(tSeq.sSeqName.size() + 1));
    }
    tSeq.lNumSeq = 7;
    w.EnableDataMenus();
    auto *act = w.findChild<QAction *>("PhylOutgroup");
    QVERIFY(act && act->isEnabled());
    w.SetDisplayText(kReport);
    const std::string before = w.DisplayText();
    DialogCloser closer;
    act->trigger();
    QCOMPARE(closer.closed, 1);
    QCOMPARE(w.DisplayText(), before);
    QVERIFY2(ui->messages.empty(), ui->messages.empty() ? "" : ui->messages.back().sPrompt.c_str());
    tSeq = SeqData{};
  }
};

QTEST_MAIN(CancelKeepsReportTest)
#include "CancelKeepsReport_test.moc"
