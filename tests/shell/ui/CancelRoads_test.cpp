// A cancel anywhere on a command's road, also in a dialog that a dialog
// opened (the distance options behind a "New tree" choice), ends the
// command with the buffer, the report and the user's folder as they were,
// and with no message beyond the questions the road asks before it: none
// names a routine of the program or asks the user to write in.
#include "AlignedBuffer.h"
#include "QtTestSupport.h"
#include "TestSupport.h"
#include "platform/GraphPort.h"
#include "platform/ScriptedUi.h"
#include "seqdata/SeqData.h"
#include "shell/ui/frmStart.h"
#include "trees/TreePlotPort.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QTimer>
#include <QtTest>

#include <deque>
#include <regex>
#include <string>
#include <vector>

namespace {

// Four aligned sequences of one kind ("NonProtein", "Standard" or "AA").
void Load(const std::string &type) {
  if (type == "AA")
    ShellTest::LoadAligned(
        {"MKVLAAGIVGLLLAWQAAKR", "MKVLAAGLVGLLLAWQAVKR", "MKVLSAGIVGLLLAWQAAKR", "MKILAAGIVGLLMAWQAAKR"}, type);
  else
    ShellTest::LoadAligned({"AUGGCUAGCUAGGAUCCAGUAAA", "AUGGCUAGUUAGGAUCCUGUAAG", "AUGGCAAGCUAGGACCCAGUAAA",
                            "AUGGCUAGCUUGGAUCGAGUAAA"},
                           type);
}

// Acts on each modal dialog as it comes to the top, in turn: "close" (the
// close box) or "click:TEXT" (a button or option with that caption, which
// may open the next dialog inside). A dialog met after the list is spent
// is closed.
class DialogScript : public QObject {
public:
  explicit DialogScript(std::deque<std::string> steps) : steps_(std::move(steps)) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] {
      auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
      if (!d || d == top_) return;
      top_ = d;
      met.push_back(d->windowTitle().toStdString());
      const std::string step = steps_.empty() ? "close" : steps_.front();
      if (!steps_.empty()) steps_.pop_front();
      if (step.rfind("click:", 0) == 0) {
        for (QAbstractButton *b : d->findChildren<QAbstractButton *>())
          if (b->text().remove('&').toStdString() == step.substr(6) && b->isEnabled()) {
            // Clicked from the event loop: a dialog it opens then runs while
            // this timer is free to fire again (a timer never fires inside
            // its own slot).
            QTimer::singleShot(0, b, &QAbstractButton::click);
            return;
          }
        met.push_back("no button " + step.substr(6));
      }
      top_ = nullptr; // a dialog under this one counts as new when it comes back
      d->close();
    });
    timer_.start();
  }
  std::vector<std::string> met; // titles of the dialogs met, in order

private:
  QTimer timer_;
  std::deque<std::string> steps_;
  QDialog *top_ = nullptr;
};

} // namespace

class CancelRoadsTest : public QObject {
  Q_OBJECT
private slots:
  void cancelsKeepEverythingAndSayNothing() {
    struct Road {
      const char *sCmd;
      const char *sType;
      std::vector<int> answers;           // to the questions before the dialogs
      bool bFile;                         // a file chosen in the road's file dialog
      std::deque<std::string> steps;      // what is done in each dialog in turn
      std::vector<std::string> said;      // the starts of the messages, in order
      std::vector<std::string> dialogs;   // the titles of the dialogs met
    } roads[] = {
        {"PhylDistAligned", "NonProtein", {}, false, {"close"}, {}, {"Options for Distance Methods"}},
        {"PhyPairwise", "NonProtein", {Ui::vbYes, Ui::vbYes}, false, {"close"},
         {"Your sequences are aligned.", "This function assumes"}, {"Pairwise alignment parameters"}},
        // The distance options opened by "New tree" and closed: the option
        // is not taken and nothing is said.
        {"FileSimulate", "NonProtein", {}, false, {"click:New tree", "close", "close"},
         {"I typically use this function"},
         {"Simulate sequences", "Options for Distance Methods", "Simulate sequences"}},
        {"FileSubset", "NonProtein", {}, true, {"close"}, {}, {"Save subset of sequences"}},
        {"AnaCodUsageCAI", "Standard", {}, false, {"close"}, {}, {"Measuring codon usage by CAI"}},
        {"SeqManipulate", "NonProtein", {}, false, {"close"}, {}, {"Sequence manipulation"}},
        {"GraphSaturation", "Standard", {}, false, {"close"}, {}, {"Ns & Nv versus Genetic Distance"}},
    };
    TestSupport::ScopedSettings settings;
    TreePlotPort::ScopedRecordingPort plot;
    GraphPort::ScopedRecordingPort graph;
    TestSupport::ScratchDir dir;
    frmStart w("");
    const std::regex routine(R"(\b(frm|m)[A-Z]\w*\.[A-Z]\w*)");
    for (int use = 0; use < 2; ++use) // each road twice in one run
      for (const Road &r : roads) {
        const std::string where = std::string(r.sCmd) + " (use " + std::to_string(use + 1) + ")";
        Ui::ScopedScriptedUi ui;
        for (int a : r.answers) ui->QueueAnswer(a);
        if (r.bFile) ui->QueueFile(dir / "subset.fas");
        Load(r.sType);
        const SeqData before = tSeq;
        w.EnableDataMenus();
        auto *act = w.findChild<QAction *>(r.sCmd);
        QVERIFY2(act && act->isEnabled(), where.c_str());
        w.SetDisplayText("KEEP");
        DialogScript script(r.steps);
        act->trigger();
        std::string sMet;
        for (const std::string &t : script.met) sMet += "\n  " + t;
        QVERIFY2(script.met == r.dialogs, (where + " met:" + sMet).c_str());
        std::string sSaid;
        for (const auto &m : ui->messages) sSaid += "\n  " + m.sPrompt.substr(0, 100);
        QVERIFY2(ui->messages.size() == r.said.size(), (where + " said:" + sSaid).c_str());
        for (std::size_t i = 0; i < r.said.size(); ++i) {
          QVERIFY2(ui->messages[i].sPrompt.rfind(r.said[i], 0) == 0, (where + " said:" + sSaid).c_str());
          QVERIFY2(!std::regex_search(ui->messages[i].sPrompt, routine), (where + " said:" + sSaid).c_str());
        }
        QCOMPARE(w.DisplayText(), std::string("KEEP"));
        QVERIFY2(tSeq.sSeq == before.sSeq && tSeq.sSeqName == before.sSeqName && tSeq.sSeqType == before.sSeqType,
                 where.c_str());
        QVERIFY2(TestSupport::FolderEntries(dir.str()).empty(), where.c_str());
      }
    tSeq = SeqData{};
  }
};

QTEST_MAIN(CancelRoadsTest)
#include "CancelRoads_test.moc"
