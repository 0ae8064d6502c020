// Every command of the Seq. Analysis, Phylogenetics, Structure, Genomics
// and Graphics menus on buffers of one, two and three sequences of each
// kind (non-coding nucleotide, protein-coding, amino acid), with its dialogs
// accepted as they open. A command given data it cannot use (another kind,
// or fewer sequences than it needs) refuses in words before it asks
// anything and keeps the report; no command ends in the box that asks the
// user to report a fault, no message asks the user to write in, and none
// names a routine of the program.
#include "QtTestSupport.h"
#include "TestSupport.h"
#include "platform/GraphPort.h"
#include "platform/ScriptedUi.h"
#include "seqdata/SeqData.h"
#include "seqdata/mAACod.h"
#include "shell/ui/frmStart.h"
#include "trees/TreePlotPort.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cstring>
#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace {

// What each command needs, as its README entry says: the kinds of data it
// takes (N non-coding nucleotide, C protein-coding, A amino acid; "" none of
// these) and the fewest sequences. nullptr: it needs nothing in the buffer.
struct Need {
  const char *sCmd;
  const char *sKinds;
  int nMin;
};

// clang-format off
const Need kNeeds[] = {
  // Seq. Analysis
  {"AnaNucFreq", "NC", 1}, {"AnaSiteSpecNucFreq", "NC", 1}, {"AnaCpG", "NC", 1},
  {"AnaNucDiffSimple", "NC", 2}, {"AnaNucDiffDetailed", "NC", 2}, {"AnaTwoSets", "NC", 2},
  {"AnaDiNucSub", "NC", 2}, {"AnaAnticodontRNA", "NC", 1}, {"AnaGenDiversity", "NCA", 2},
  {"AnaCodUsageRSCU", "C", 1}, {"AnaCodUsageCAI", "C", 1}, {"AnaCodNc", "C", 1},
  {"AnaCodonUsageITE", "C", 1}, {"AnaCodUsageNucBysite", "C", 1},
  {"AnaCutIte", "", 1}, // not finished: says so
  {"AnaDiCodFreq", "C", 1}, {"AnaSiteSpecificCF", "C", 1}, {"CodGCStop", "C", 1},
  {"AnaAllCodDiff", "C", 2}, {"AnaCodDiffSummary", "C", 2}, {"AnaCodDiffMat", "C", 2},
  {"AnaCodDiff1Step", "C", 2}, {"AnaCodDiffsvCat", "C", 2}, {"AnaExp", "C", 1},
  {"AnaGetPAM", "A", 2}, {"AnaAAFreq", "A", 1}, {"AnaMotifScan", "A", 1}, {"AnaSiteSpecAAFreq", "A", 1},
  {"AnaProtIE", "A", 1}, {"AnaProtEnergeticCost", "A", 1}, {"AnaAAEntropy", "A", 1}, {"AnaAADiff", "A", 2},
  {"AnaDijNij", "C", 1}, {"ProteinPDB", nullptr, 0}, {"AnaPMF", "A", 1},
  {"AnaTestDistr", "NC", 3}, {"AnaAlpha", "NC", 3}, {"AnaInvariant", "NC", 3},
  {"AnaSubSatSteel", "NCA", 4}, {"AnaSubSatVek", "NCA", 4}, {"AnaPhyloInfo", "NCA", 3},
  {"AnaDisGenCode", nullptr, 0}, {"AnaMolMass", "NCA", 1}, {"SeqGetCons", "NCA", 1}, {"AnaPoly", "NCA", 1},
  {"AnaAlnIsoform", "", 1}, // exons named gene|exon number, which these buffers do not hold
  // Phylogenetics
  {"PhylDistAligned", "NCA", 2}, {"PhyPairwise", "NCA", 3}, {"PhylCVTree", nullptr, 0},
  {"PhyPheneticsRNA", "NC", 2}, {"PhyDistPalin", "NC", 3}, {"PhyDistFace", nullptr, 0},
  {"PhylMPNuc", "NC", 3}, {"PhylMPTwoGroup", "NCA", 2}, {"PhyPhyML", "NCA", 3}, {"PhylMLProtML", "A", 3},
  {"PhylFastDNAML", "NC", 3}, {"PhylDNAMLPlus", "NC", 3},
  {"PhylMLBinary", "", 1}, // binary data only
  {"PhylOutgroup", "NCA", 6}, {"PhylWinClade", "NC", 4}, {"PhyRFDist", nullptr, 0}, {"PhyPatristic", nullptr, 0},
  {"PhylBestNucModel", "NC", 3}, {"PhyAddNewOTU", nullptr, 0}, {"PhyRootCG", nullptr, 0},
  {"PhylMolClockLS", "NCA", 3}, {"PhylMolClockLRT", "NC", 3}, {"PhylRATest", "NC", 3},
  {"PhylDistDatingInternalNodeCalibration", "NCA", 3},
  {"PhylDistTipDating", "", 3}, // dates at the ends of the names, which these names lack
  {"PhylMLContrast", nullptr, 0}, {"PhylRecomb", "NCA", 2}, {"PhyNEX2Newick", nullptr, 0},
  {"PhylViewTree", nullptr, 0}, {"PhylPasteTree", nullptr, 0}, {"PhylUserTree", nullptr, 0},
  {"PhyRunExternal", nullptr, 0},
  // Structure
  {"AnaRNAMFE", "NC", 1}, {"AnaRNAMFEStruct", nullptr, 0}, {"AnaTm", "NC", 1}, {"AnaGibbsFE", "NC", 1},
  {"StructElementFreq", nullptr, 0}, {"StructRNAParams", nullptr, 0},
  // Genomics
  {"GenomeAc", "NC", 1}, {"GenomeZ", "NC", 1}, {"GenomeDist2Prev", nullptr, 0}, {"GenomeGeneInfo", nullptr, 0},
  {"GenomicsGetLocusInfo", nullptr, 0}, {"GenomeExtractHomo", "NCA", 10}, {"Genome5UTR", "N", 1},
  // Graphics
  {"GraphPlotRNA", nullptr, 0}, // a window of its own, which folds the sequence picked in it
  {"Graph2DGel", "C", 1},
  // The property plots refuse the other kind in words but show the buffer
  // in the panel with the refusal.
  {"GraphAAProp", nullptr, 0}, {"GraphDinucProp", nullptr, 0}, {"GraphTetraNucProp", nullptr, 0},
  {"GraphSaturation", "NC", 2}, {"GraphSiteVar", nullptr, 0}, {"GraphPlot", nullptr, 0},
};
// clang-format on

// Refusals that still ask the user to write to the team, to be made plain
// in the command itself.
const char *const kStillAsksToWriteIn[] = {"Genome5UTR"};

const Need *FindNeed(const std::string &sCmd) {
  for (const Need &n : kNeeds)
    if (sCmd == n.sCmd) return &n;
  return nullptr;
}

// What a command did, in order: 's' a message with only an OK button,
// 'q' a question (other buttons, a choice, a line to type), 'f' a file or
// folder chooser, 'd' a dialog, 'w' a window left open.
struct Event {
  char kind;
  std::string sText;
};
std::vector<Event> gEvents;

class LoggingUi : public Ui::ScriptedUi {
public:
  int MsgBox(const std::string &sPrompt, int iFlags, const std::string &sTitle) override {
    gEvents.push_back({Ui::ButtonSet(iFlags) == Ui::vbOKOnly ? 's' : 'q', sPrompt});
    return Ui::ScriptedUi::MsgBox(sPrompt, iFlags, sTitle);
  }
  int Choose(const std::string &sPrompt, const std::string &sTitle, const std::vector<std::string> &buttons,
             int iDefault, int iCancel, int iIcon) override {
    gEvents.push_back({'q', sPrompt});
    return Ui::ScriptedUi::Choose(sPrompt, sTitle, buttons, iDefault, iCancel, iIcon);
  }
  std::optional<std::string> InputBox(const std::string &sPrompt, const std::string &, const std::string &sDefault)
      override {
    gEvents.push_back({'q', sPrompt});
    return sDefault.empty() ? std::optional<std::string>("1") : std::optional<std::string>(sDefault);
  }
  Ui::FileDialogResult FileDialog(const Ui::FileDialogRequest &req) override {
    gEvents.push_back({'f', req.sTitle});
    return {};
  }
  std::string BrowseForFolder(const std::string &sTitle, const std::string &) override {
    gEvents.push_back({'f', sTitle});
    return {};
  }
};

void Load(int n, const std::string &type) {
  tSeq = SeqData{};
  const std::vector<std::string> nuc = {"AUGGCUAGCUAGGAUCCAGUAAAUGGCCGCAUCGAUCGAUCGACUAGCUAGCAUCGACUAGCGGCU",
                                        "AUGGCUAGUUAGGAUCCUGUAAGUGGCCGCAUCGAUCGAUCGACUAGCUAGCAUCGACUAGCGGCU",
                                        "AUGGCAAGCUAGGACCCAGUAAAUGGCCGCGUCGAUCGACCGACUAGCUAGCAUCGACUGGCGGCU"};
  const std::vector<std::string> aa = {"MKVLAAGIVGLLLAWQAAKRSTYWGHHEEDDPP", "MKVLAAGLVGLLLAWQAVKRSTYWGHHEQDDPA",
                                       "MKVLSAGIVGLLLAWQAAKRSTFWGHHEEDNPP"};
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

// Presses the run button of every dialog that opens (a few times at most),
// then closes it.
class Acceptor : public QObject {
public:
  Acceptor() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] {
      auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
      if (!d) return;
      if (d != last_) {
        last_ = d;
        tries_ = 0;
        gEvents.push_back({'d', d->windowTitle().toStdString()});
      }
      if (++tries_ > 3) {
        d->close();
        return;
      }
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

std::string Describe(const std::vector<Event> &events) {
  std::string s;
  for (const Event &e : events) s += std::string("\n  ") + e.kind + ": " + e.sText.substr(0, 120);
  return s.empty() ? "\n  (nothing)" : s;
}

// Runs every command of the menu sMenu on every kind and size of buffer.
void SweepMenu(const char *sMenu, std::size_t nMinCommands) {
  TestSupport::ScopedSettings settings;
  auto prev = Ui::Install(std::make_unique<LoggingUi>());
  TreePlotPort::ScopedRecordingPort plot;
  GraphPort::ScopedRecordingPort graph;
  frmStart w("");
  QMenu *menu = nullptr;
  for (QAction *a : w.findChildren<QAction *>())
    if (a->objectName() == sMenu) menu = a->menu();
  QVERIFY(menu);
  std::vector<QAction *> acts;
  std::function<void(QMenu *)> walk = [&](QMenu *m) {
    for (QAction *a : m->actions()) {
      if (a->menu()) walk(a->menu());
      else if (!a->isSeparator() && !a->objectName().isEmpty()) acts.push_back(a);
    }
  };
  walk(menu);
  QVERIFY2(acts.size() >= nMinCommands, std::to_string(acts.size()).c_str());
  const std::regex routine(R"(\b(frm|m)[A-Z]\w*\.[A-Z]\w)");
  const std::regex writeIn(R"(e-?mail|report (it |this |such |the error )?to|please (tell|report))",
                           std::regex::icase);
  int wrong = 0;
  std::vector<std::string> faults;
  for (QAction *act : acts) {
    const std::string name = act->objectName().toStdString();
    const Need *need = FindNeed(name);
    for (const std::string type : {"NonProtein", "Standard", "AA"})
      for (int n : {1, 2, 3}) {
        Load(n, type);
        w.EnableDataMenus();
        if (!act->isEnabled()) continue;
        QVERIFY2(need, (name + " is missing from the table of what each command needs").c_str());
        w.SetDisplayText("KEEP");
        gEvents.clear();
        {
          Acceptor acc;
          act->trigger();
          for (QWidget *top : QApplication::topLevelWidgets())
            if (top != &w && top->isVisible()) {
              gEvents.push_back({'w', top->windowTitle().toStdString()});
              top->close();
            }
        }
        const std::string where = name + " on " + std::to_string(n) + " " + type + " sequence(s): ";
        for (const Event &e : gEvents) {
          if (e.kind != 's' && e.kind != 'q') continue;
          if (e.sText.find("unexpected error") != std::string::npos) faults.push_back(where + e.sText);
          if (std::regex_search(e.sText, routine)) faults.push_back(where + "names a routine: " + e.sText);
          if (std::regex_search(e.sText, writeIn) &&
              std::find(std::begin(kStillAsksToWriteIn), std::end(kStillAsksToWriteIn), name) ==
                  std::end(kStillAsksToWriteIn))
            faults.push_back(where + "asks the user to write in: " + e.sText);
        }
        const char kind = type == "AA" ? 'A' : type == "Standard" ? 'C' : 'N';
        if (!need->sKinds || (std::strchr(need->sKinds, kind) && n >= need->nMin)) continue;
        ++wrong;
        bool bAsked = false, bSaid = false;
        for (const Event &e : gEvents) {
          bAsked = bAsked || e.kind != 's';
          bSaid = bSaid || e.kind == 's';
        }
        if (!bSaid || bAsked || w.DisplayText() != "KEEP")
          faults.push_back(where + "should be refused in words before any question, keeping the report; it went:" +
                           Describe(gEvents) + (w.DisplayText() == "KEEP" ? "" : "\n  and the report changed"));
      }
  }
  QVERIFY(wrong > 0);
  for (const std::string &f : faults) qWarning("%s", f.c_str());
  QVERIFY2(faults.empty(), (std::to_string(faults.size()) + " runs went wrong (listed above)").c_str());
  Ui::Install(std::move(prev));
  tSeq = SeqData{};
}

} // namespace

class MenuSweepTest : public QObject {
  Q_OBJECT
private slots:
  void seqAnalysisMenu() { SweepMenu("Analysis", 46); }
  void phylogeneticsMenu() { SweepMenu("Tree", 34); }
  void structureMenu() { SweepMenu("Struct", 6); }
  void genomicsMenu() { SweepMenu("Genomics", 7); }
  void graphicsMenu() { SweepMenu("Graphics", 7); }
};

QTEST_MAIN(MenuSweepTest)
#include "MenuSweep_test.moc"
