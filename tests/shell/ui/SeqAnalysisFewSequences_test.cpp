// Every command of the Seq. Analysis menu on buffers of one and two
// sequences of each kind, with its dialogs accepted as they open: each
// either runs or is refused in words; none may end in the error box that
// asks the user to report a fault (a command given too few sequences used
// to stop there, with a stub report in the panel).
#include "QtTestSupport.h"
#include "TestSupport.h"
#include "platform/ScriptedUi.h"
#include "seqdata/SeqData.h"
#include "seqdata/mAACod.h"
#include "shell/ui/frmStart.h"
#include "trees/TreePlotPort.h"
#include "platform/GraphPort.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <set>
#include <string>

namespace {

class DefaultUi : public Ui::ScriptedUi {
public:
  std::optional<std::string> InputBox(const std::string &sPrompt, const std::string &sTitle,
                                      const std::string &sDefault) override {
    inputPrompts.push_back(sPrompt);
    return sDefault.empty() ? std::optional<std::string>("1") : std::optional<std::string>(sDefault);
  }
  Ui::FileDialogResult FileDialog(const Ui::FileDialogRequest &) override { return {}; }
};

void Load(int n, const std::string &type) {
  tSeq = SeqData{};
  const std::vector<std::string> nuc = {"AUGGCUAGCUAGGAUCCAGUAAAUGGCCGCAUCGAUCGAUCGACUAGCUAGCAUCGACUAGCGGCU",
                                        "AUGGCUAGUUAGGAUCCUGUAAGUGGCCGCAUCGAUCGAUCGACUAGCUAGCAUCGACUAGCGGCU"};
  const std::vector<std::string> aa = {"MKVLAAGIVGLLLAWQAAKRSTYWGHHEEDDPP", "MKVLAAGLVGLLLAWQAVKRSTYWGHHEQDDPA"};
  for (int i = 0; i < n; ++i) {
    tSeq.sSeq.push_back(type == "AA" ? aa[i] : nuc[i]);
    tSeq.sSeqName.push_back("s" + std::to_string(i + 1));
  }
  tSeq.lNumSeq = n;
  tSeq.lSeqLen = static_cast<std::int32_t>(tSeq.sSeq[0].size());
  tSeq.bAligned = true;
  tSeq.bIsDNA = type != "AA";
  tSeq.sSeqType = type;
  tSeq.iReadingFrame = type == "Standard" ? 1 : 0;
  std::string s;
  mAACod::SetGeneticCode(1, tGenCode, s);
}

class Acceptor : public QObject {
public:
  int shown = 0;
  Acceptor() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] {
      auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
      if (!d) return;
      if (d != last_) { last_ = d; tries_ = 0; ++shown; }
      if (++tries_ > 3) { d->close(); return; }
      for (QPushButton *b : d->findChildren<QPushButton *>()) {
        const QString t = b->text().remove('&');
        if (b->isEnabled() && b->isVisible() &&
            (t == "OK" || t == "Run" || t == "Go!" || t == "Go" || t == "Done" || t == "Compute" || t == "Start" ||
             t == "Analyze" || t == "Calculate" || b->isDefault())) {
          b->click();
          return;
        }
      }
      d->close();
    });
    timer_.start();
  }

private:
  QTimer timer_;
  QDialog *last_ = nullptr;
  int tries_ = 0;
};

} // namespace

class SeqAnalysisFewSequencesTest : public QObject {
  Q_OBJECT
private slots:
  void everyCommandRunsOrRefusesInWords() {
    TestSupport::ScopedSettings settings;
    auto prev = Ui::Install(std::make_unique<DefaultUi>());
    TreePlotPort::ScopedRecordingPort plot;
    GraphPort::ScopedRecordingPort graph;
    frmStart w("");
    QMenu *menu = nullptr;
    for (QAction *a : w.findChildren<QAction *>())
      if (a->objectName() == "Analysis") menu = a->menu();
    QVERIFY(menu);
    std::vector<QAction *> acts;
    std::function<void(QMenu *)> walk = [&](QMenu *m) {
      for (QAction *a : m->actions()) {
        if (a->menu()) walk(a->menu());
        else if (!a->isSeparator() && !a->objectName().isEmpty()) acts.push_back(a);
      }
    };
    walk(menu);
    QVERIFY(acts.size() > 40);
    int runs = 0;
    for (QAction *act : acts) {
      const std::string name = act->objectName().toStdString();
      for (const std::string type : {"NonProtein", "Standard", "AA"})
        for (int n : {1, 2}) {
          Load(n, type);
          w.EnableDataMenus();
          if (!act->isEnabled()) continue;
          w.SetDisplayText("KEEP");
          auto *ui = static_cast<DefaultUi *>(&Ui::Current());
          const std::size_t m0 = ui->messages.size();
          ++runs;
          {
            Acceptor acc;
            act->trigger();
            for (QWidget *top : QApplication::topLevelWidgets())
              if (top != &w && top->isVisible()) top->close();
          }
          for (std::size_t k = m0; k < ui->messages.size(); ++k) {
            const std::string &p = ui->messages[k].sPrompt;
            const bool bFault = p.find("unexpected error") != std::string::npos;
            QVERIFY2(!bFault, (name + " on " + std::to_string(n) + " " + type + " sequence(s): " + p).c_str());
          }
        }
    }
    QVERIFY(runs > 100);
    Ui::Install(std::move(prev));
    tSeq = SeqData{};
  }
};

QTEST_MAIN(SeqAnalysisFewSequencesTest)
#include "SeqAnalysisFewSequences_test.moc"
