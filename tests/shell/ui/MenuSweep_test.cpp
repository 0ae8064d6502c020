// Every command of the Seq. Analysis, Phylogenetics, Structure, Genomics,
// Graphics, Alignment, Sequences and Bioinfo menus on buffers of one, two
// and three sequences of each kind (non-coding nucleotide, protein-coding,
// amino acid, binary characters; the third with a gap and an unresolved
// letter), on binary characters recoded from nucleotides (R and Y), and on
// buffers of four sequences of nothing but gaps and missing characters,
// with its dialogs accepted as they open (the search windows filled in so
// that they search the buffer, a file to open answered with the buffer as
// FASTA). A command given data it cannot use (another kind, or fewer
// sequences than it needs) refuses in words before it asks anything and
// keeps the report; no command ends in the error box (Abort, Retry,
// Ignore) or in any box that asks the user to report a fault, and no
// message names a routine of the program. The commands of File, Edit,
// Tools and Help, which take any data, run the same way on one sequence of
// each kind and on the binary and all-gap buffers, their save dialogs
// answered with new files.
#include "AlignedBuffer.h"
#include "LoggingUi.h"
#include "PlainWords.h"
#include "QtTestSupport.h"
#include "TestSupport.h"
#include "platform/GraphPort.h"
#include "platform/Random.h"
#include "platform/ScriptedUi.h"
#include "seqdata/SeqData.h"
#include "shell/ui/frmStart.h"
#include "trees/TreePlotPort.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// What each command needs, as its README entry says: the kinds of data it
// takes (N non-coding nucleotide, C protein-coding, A amino acid, B binary
// characters; "" none of these) and the fewest sequences. nullptr: it takes
// any buffer, binary characters too (it reads none of it, or shows or
// keeps whatever it holds). "*": it refuses binary characters from nMin
// sequences on (fewer leave it files to work on) and takes, or refuses in
// its own way, the other kinds.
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
  {"PhylMPNuc", "NC", 3}, {"PhylMPTwoGroup", "NCAB", 2}, {"PhyPhyML", "NCA", 3}, {"PhylMLProtML", "A", 3},
  {"PhylFastDNAML", "NC", 3}, {"PhylDNAMLPlus", "NC", 3}, {"PhylMLBinary", "B", 3},
  {"PhylOutgroup", "NCA", 6}, {"PhylWinClade", "NC", 4}, {"PhyRFDist", nullptr, 0}, {"PhyPatristic", nullptr, 0},
  {"PhylBestNucModel", "NC", 3}, {"PhyAddNewOTU", nullptr, 0}, {"PhyRootCG", nullptr, 0},
  {"PhylMolClockLS", "NCA", 4}, {"PhylMolClockLRT", "NC", 3}, {"PhylRATest", "NC", 3},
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
  {"GraphPlotRNA", "*", 1}, // a window of its own, which folds the sequence picked in it
  {"Graph2DGel", "C", 1},
  // The property plots refuse the other kind in words but show the buffer
  // in the panel with the refusal.
  {"GraphAAProp", "*", 1}, {"GraphDinucProp", "*", 1}, {"GraphTetraNucProp", "*", 1},
  {"GraphSaturation", "NC", 2}, {"GraphSiteVar", "*", 1}, {"GraphPlot", nullptr, 0},
  // Alignment
  {"AlnMAFFT", "*", 2}, {"AlignMultiple", "NCA", 2}, {"AlignKPZ", "NCA", 2}, {"AlnMUSCLE", "*", 2},
  {"AlignCod2AA", "A", 2}, {"AlignEval", "*", 1}, {"AlnRefine", "*", 1}, {"AlignFASTA", "*", 1},
  {"AlignBLAST", nullptr, 0}, {"AlignKarlin", nullptr, 0}, {"AlignExact", "NCA", 1},
  // Sequences
  {"SeqManipulate", nullptr, 0}, {"SeqRes", nullptr, 0}, {"SeqViewPlain", nullptr, 0}, {"SeqViewBuffer", nullptr, 0},
  {"SeqViewPretty", nullptr, 0}, {"SeqCodView1", "*", 1}, {"SeqDelete", nullptr, 0}, {"SeqDelDup", nullptr, 0},
  {"SeqTrimNearIdentical", "*", 1}, {"SeqCod", nullptr, 0}, {"SeqAA", "C", 1}, {"SeqCodPos1", "*", 1},
  {"SeqCodPos2", "*", 1}, {"SeqCodPos3", "*", 1}, {"SeqCodPos12", "*", 1}, {"SeqMotifContext", "*", 1},
  {"SeqMotif", "*", 1}, {"SeqRandomSeq", nullptr, 0}, {"SeqRandomCodSeq", "C", 1}, {"FileSimulate", nullptr, 0},
  {"SeqChType", nullptr, 0}, {"SeqGetComp", "NC", 1},
  // Bioinfo
  {"AnaPWMORVAK", "*", 1}, {"AnaPWMTable", nullptr, 0}, {"BioinfoMotifPCA", "NCAB", 2},
  {"BioinfoMotifMCA", "NCAB", 3}, {"AnaPWM2", "*", 1}, {"BioinfoPerceptron", nullptr, 0},
  {"BioinfoHMMTrain", nullptr, 0}, {"BioinfoHMMApply", nullptr, 0}, {"BioinfoGibbs", "*", 1},
  // File, Edit, Tools and Help take any buffer: they open, save, print,
  // edit and show whatever it holds. "-": not run by the sweep (it ends the
  // program, reaches the network, or hands a page to the desktop's browser).
  {"FileOpen", nullptr, 0}, {"FileOpenMultSet", nullptr, 0}, {"FileOpenBatch", nullptr, 0},
  {"FileReadMultSetBin", nullptr, 0}, {"FileOpenOther", nullptr, 0}, {"FileGB", "-", 0}, {"FileOpenUNIX", "-", 0},
  {"FileExtractGFF", nullptr, 0}, {"FileLoadTextFile", nullptr, 0}, {"FileConvert", nullptr, 0},
  {"FileSubset", nullptr, 0}, {"FileSaveUNIX", "-", 0}, {"FileSaveMultSetBin", nullptr, 0},
  {"FileSaveBuffer", nullptr, 0}, {"FileAppend", nullptr, 0}, {"FileDeconcatenate", nullptr, 0},
  {"FilePrintPreview", nullptr, 0}, {"FilePrint", "-", 0}, {"FileTest", nullptr, 0}, {"FileExit", "-", 0},
  {"SeqEdit", nullptr, 0}, {"EditUndo", nullptr, 0}, {"EditCut", nullptr, 0}, {"EditCopy", nullptr, 0},
  {"EditCopyRTX", nullptr, 0}, {"EditCopy2Excel", nullptr, 0}, {"EditCopy2ExcelRightN", nullptr, 0},
  {"EditPaste", nullptr, 0}, {"EditPasteTxt", nullptr, 0}, {"EditSelectAll", nullptr, 0}, {"EditFind", nullptr, 0},
  {"EditFindWild", nullptr, 0}, {"EditFindNext", nullptr, 0}, {"EditFindAll", nullptr, 0},
  {"EditChangeFont", nullptr, 0}, {"EditChangeColor", nullptr, 0},
  {"InetHome", "-", 0}, {"ToolTrimLOCUS", nullptr, 0}, {"Calc", nullptr, 0}, {"ToolStats", nullptr, 0},
  {"ToolAlignCol", nullptr, 0}, {"ToolFileUtil", nullptr, 0}, {"ToolOption", nullptr, 0},
  {"HelpGeneral", "-", 0}, {"HelpAbout", nullptr, 0}, {"HelpAck", nullptr, 0},
};
// clang-format on

// Whether the command should refuse the buffer: another kind than it takes,
// or fewer sequences than it needs. All-gap buffers are not refused by
// their kind: a command may find nothing in them, but says so in words.
bool ShouldRefuse(const Need &need, char kind, int n) {
  if (!need.sKinds) return false;
  if (std::strcmp(need.sKinds, "*") == 0) return kind == 'B' && n >= need.nMin;
  return !std::strchr(need.sKinds, kind) || n < need.nMin;
}

const Need *FindNeed(const std::string &sCmd) {
  for (const Need &n : kNeeds)
    if (sCmd == n.sCmd) return &n;
  return nullptr;
}

// What a command did, in order: the kinds of LoggingUi, and 'd' a dialog,
// 'w' a window left open.
using ShellTest::Event;
std::vector<Event> gEvents;
// The file an open dialog is answered with (the buffer written as FASTA;
// "": it is cancelled), and the folder save dialogs are answered in (a new
// file each time; "": they are cancelled).
std::string gOpenFile, gSaveDir;
int gSaved = 0;

// Every line asked for is answered with its proposal, or "1"; file dialogs
// as gOpenFile and gSaveDir say.
class SweepUi : public ShellTest::LoggingUi {
public:
  SweepUi() : LoggingUi(gEvents) {}

protected:
  std::optional<std::string> AnswerInput(const std::string &, const std::string &, const std::string &sDefault)
      override {
    return sDefault.empty() ? std::optional<std::string>("1") : std::optional<std::string>(sDefault);
  }
  Ui::FileDialogResult AnswerFile(const Ui::FileDialogRequest &req) override {
    Ui::FileDialogResult r;
    if (req.bOpen && !req.bMulti && !gOpenFile.empty()) {
      r.bCancelled = false;
      r.sFileName = gOpenFile;
    } else if (!req.bOpen && !gSaveDir.empty()) {
      r.bCancelled = false;
      r.sFileName = gSaveDir + "/saved" + std::to_string(++gSaved);
    }
    return r;
  }
};

// One buffer a command runs on: its kind (N non-coding nucleotide, C
// protein-coding, A amino acid, B binary characters 0 and 1, R binary
// characters R and Y left by recoding nucleotides to purines and
// pyrimidines), its size, and whether every residue is a gap or missing.
struct Buffer {
  char kind;
  int n;
  bool bAllGaps;
};

const char *TypeOf(char kind) {
  return kind == 'A' ? "AA" : kind == 'C' ? "Standard" : kind == 'B' || kind == 'R' ? "Binary" : "NonProtein";
}

void Load(const Buffer &b) {
  const std::vector<std::string> nuc = {"AUGGCUAGCUAGGAUCCAGUAAAUGGCCGCAUCGAUCGAUCGACUAGCUAGCAUCGACUAGCGGCU",
                                        "AUGGCUAGUUAGGAUCCUGUAAGUGGCCGCAUCGAUCGAUCGACUAGCUAGCAUCGACUAGCGGCU",
                                        "AUGGCAAGC---GACCCAGUAAAUGGCCGCGUCGAUCGACCGACUAGNUAGCAUCGACUGGCGGCU"};
  const std::vector<std::string> aa = {"MKVLAAGIVGLLLAWQAAKRSTYWGHHEEDDPP", "MKVLAAGLVGLLLAWQAVKRSTYWGHHEQDDPA",
                                       "MKVLSAG---LLLAWQAAKRSTFWGHXEEDNPP"};
  const std::vector<std::string> bin = {"0110100111010010110100101101", "0110110111010010010100101001",
                                        "01101-0111?10010110100111101"};
  const std::vector<std::string> ry = {"RYYRRYRYYRYRRYRRYRYRYRYRRYRRYY", "RYYRRYRYYRYRRYRYYRYRYRYRRYRRYY",
                                       "RYYRR-RYYRYRN?RRYRYRYRYRRYRRYY"};
  const std::vector<std::string> &all = b.kind == 'A' ? aa : b.kind == 'B' ? bin : b.kind == 'R' ? ry : nuc;
  std::vector<std::string> rows;
  for (int i = 0; i < b.n; ++i) {
    std::string s = all[static_cast<std::size_t>(i) % all.size()];
    // Gaps and missing characters only, four codons long: the length is not
    // what such buffers test, and short rows keep the commands that run on
    // them quick.
    if (b.bAllGaps) {
      s.resize(12);
      for (std::size_t k = 0; k < s.size(); ++k) s[k] = (k + static_cast<std::size_t>(i)) % 5 == 0 ? '?' : '-';
    }
    rows.push_back(s);
  }
  ShellTest::LoadAligned(rows, TypeOf(b.kind));
  // Recoding nucleotides to purines and pyrimidines leaves them marked as
  // nucleotides.
  tSeq.bIsDNA = b.kind != 'A' && b.kind != 'B';
}

// What is typed or chosen in the windows that search nothing on their
// defaults, by the object name of the field: text for a line, the index
// for a list, "check" for an option. The buffer is also in sFasta, and the
// BLAST database made from the first buffer of a kind in sDir.
std::vector<std::pair<std::string, std::string>> Fills(const std::string &sCmd, const std::string &type, int n,
                                                       const std::string &sFasta, const std::string &sDir) {
  const bool bAA = type == "AA";
  // Gaps alone give nothing to search for: the windows keep their defaults.
  if (tSeq.sSeq[0].find_first_not_of("-?") == std::string::npos) return {};
  if (sCmd == "AlignExact")
    return {{"txtMotif", bAA ? "{LG}{AL}W" : "G{CU}YA"}, {"txtMinSeqLen", "0"}, {"txtNumFlank", n == 2 ? "40" : "2"}};
  if (sCmd == "AlignFASTA")
    return {{"optType1", "check"}, {"txtSeq1", tSeq.sSeq[static_cast<std::size_t>(n - 1)].substr(3, 15)}};
  if (sCmd == "AlignBLAST") {
    const std::string sDb = "db" + type;
    std::vector<std::pair<std::string, std::string>> f = {{"cboBlastJob", n == 1 ? "0" : "2"}, {"txtFasFile", sFasta}};
    if (bAA) f.push_back({"optAA", "check"});
    if (n == 1) f.insert(f.end(), {{"txtBlastDbName", sDb}, {"txtLocalDB", sDir}});
    else f.push_back({"txtLocalDB", sDir + "/" + sDb + (bAA ? ".pin" : ".nin")});
    return f;
  }
  return {};
}

void Fill(QDialog *d, const std::vector<std::pair<std::string, std::string>> &fills) {
  for (const auto &[sName, sValue] : fills) {
    QWidget *w = d->findChild<QWidget *>(QString::fromStdString(sName));
    if (auto *e = qobject_cast<QLineEdit *>(w)) e->setText(QString::fromStdString(sValue));
    else if (auto *c = qobject_cast<QComboBox *>(w)) {
      c->setCurrentIndex(std::stoi(sValue));
      emit c->activated(c->currentIndex());
    } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
      if (!b->isChecked()) b->click();
    }
  }
}

// Presses the run button of every dialog that opens (a few times at most),
// then closes it; fills first what fills names in the dialog.
class Acceptor : public QObject {
public:
  explicit Acceptor(std::vector<std::pair<std::string, std::string>> fills = {}) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, this, [this, fills = std::move(fills)] {
      auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
      if (!d) return;
      if (d != last_) {
        last_ = d;
        tries_ = 0;
        gEvents.push_back({'d', d->windowTitle().toStdString()});
        Fill(d, fills);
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
          // Clicked from the event loop: a dialog it opens then runs while
          // this timer is free to fire again (a timer never fires inside
          // its own slot).
          QTimer::singleShot(0, b, &QAbstractButton::click);
          return;
        }
      }
      d->close();
    });
    timer_.start();
  }
  Acceptor(const Acceptor &) = delete;
  Acceptor &operator=(const Acceptor &) = delete;

private:
  QTimer timer_;
  QDialog *last_ = nullptr;
  int tries_ = 0;
};

// What a message says of the program, looked up once per distinct text:
// the same refusals come back on many runs, and the patterns are slow.
struct Wording {
  bool bRoutine, bWriteIn;
};
const Wording &WordingOf(const std::string &sText) {
  static std::map<std::string, Wording> seen;
  auto it = seen.find(sText);
  if (it == seen.end())
    it = seen.emplace(sText, Wording{!PlainWords::RoutineNamed(sText).empty(), PlainWords::AsksToWriteIn(sText)}).first;
  return it->second;
}

std::string Describe(const std::vector<Event> &events) { return ShellTest::Describe(events, 120); }

// clang-format off
const std::vector<Buffer> kBuffers = {
  {'N', 1, false}, {'N', 2, false}, {'N', 3, false}, {'C', 1, false}, {'C', 2, false}, {'C', 3, false},
  {'A', 1, false}, {'A', 2, false}, {'A', 3, false}, {'B', 1, false}, {'B', 2, false}, {'B', 3, false},
  {'R', 3, false},
  {'N', 4, true}, {'C', 4, true}, {'A', 4, true}, {'B', 4, true},
};
// clang-format on

// The buffers the commands of File, Edit, Tools and Help run on: they read
// no residue as a kind of data, so one sequence of each kind, the binary
// ones and the all-gap ones show whatever they do with odd data.
// clang-format off
const std::vector<Buffer> kAnyDataBuffers = {
  {'N', 1, false}, {'C', 1, false}, {'A', 1, false}, {'B', 1, false}, {'B', 3, false}, {'R', 3, false},
  {'N', 4, true}, {'A', 4, true}, {'B', 4, true},
};
// clang-format on

// Runs every command of the menu sMenu on every buffer of buffers; with
// bSave the save dialogs are answered with new files in a scratch folder.
void SweepMenu(const char *sMenu, std::size_t nMinCommands, const std::vector<Buffer> &buffers = kBuffers,
               bool bSave = false) {
  TestSupport::ScopedSettings settings;
  // Commands that write beside the user's files (motif contexts, random
  // sequences) write into a scratch home and folder, not the real ones.
  TestSupport::ScratchDir home;
  TestSupport::KeepCwd cwd;
  const std::string sOldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  ::setenv("HOME", home.str().c_str(), 1);
  std::filesystem::current_path(home.str());
  auto prev = Ui::Install(std::make_unique<SweepUi>());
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
      else if (!a->isSeparator() && a->isVisible() && !a->objectName().isEmpty()) acts.push_back(a);
    }
  };
  walk(menu);
  QVERIFY2(acts.size() >= nMinCommands, std::to_string(acts.size()).c_str());
  int wrong = 0;
  std::vector<std::string> faults;
  for (QAction *act : acts) {
    const std::string name = act->objectName().toStdString();
    const Need *need = FindNeed(name);
    if (need && need->sKinds && std::strcmp(need->sKinds, "-") == 0) continue;
    for (const Buffer &buf : buffers) {
      const std::string type = TypeOf(buf.kind);
      const int n = buf.n;
      Load(buf);
      // Commands that resample draw from the one generator: each run
      // draws the same, whatever ran before it.
      Random::Seed(20261217);
      w.EnableDataMenus();
      if (!act->isEnabled()) continue;
      QVERIFY2(need, (name + " is missing from the table of what each command needs").c_str());
      w.SetDisplayText("KEEP");
      gEvents.clear();
      const std::string sFasta = home / "buffer.fas";
      {
        std::ofstream f(sFasta);
        for (int i = 0; i < n; ++i) f << ">" << tSeq.sSeqName[i] << "\n" << tSeq.sSeq[i] << "\n";
      }
      gOpenFile = sFasta;
      gSaveDir = bSave ? home.str() : "";
      {
        Acceptor acc(Fills(name, type, n, sFasta, home.str()));
        act->trigger();
        for (QWidget *top : QApplication::topLevelWidgets())
          if (top != &w && top->isVisible()) {
            gEvents.push_back({'w', top->windowTitle().toStdString()});
            top->close();
          }
      }
      const std::string where = name + " on " + std::to_string(n) + (buf.bAllGaps ? " all-gap " : " ") +
                                std::string(1, buf.kind) + " " + type + " sequence(s): ";
      for (const Event &e : gEvents) {
        if (e.kind == 'e') faults.push_back(where + "ends in the error box: " + e.sText);
        if (e.kind != 's' && e.kind != 'q' && e.kind != 'e') continue;
        if (e.sText.find("unexpected error") != std::string::npos) faults.push_back(where + e.sText);
        const Wording &words = WordingOf(e.sText);
        if (words.bRoutine) faults.push_back(where + "names a routine: " + e.sText);
        if (words.bWriteIn) faults.push_back(where + "asks the user to write in: " + e.sText);
      }
      if (buf.bAllGaps || !ShouldRefuse(*need, buf.kind == 'R' ? 'B' : buf.kind, n)) continue;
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
  QVERIFY(wrong > 0 || bSave);
  for (const std::string &f : faults) qWarning("%s", f.c_str());
  QVERIFY2(faults.empty(), (std::to_string(faults.size()) + " runs went wrong (listed above)").c_str());
  Ui::Install(std::move(prev));
  ::setenv("HOME", sOldHome.c_str(), 1);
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
  void alignmentMenu() { SweepMenu("SeqAlignBegin", 5); }
  void sequencesMenu() { SweepMenu("Sequence", 10); }
  void bioinfoMenu() { SweepMenu("Bioinfo", 5); }
  void fileMenu() { SweepMenu("FileMnu", 15, kAnyDataBuffers, true); }
  void editMenu() { SweepMenu("Edit", 15, kAnyDataBuffers, true); }
  void toolsAndHelpMenus() {
    SweepMenu("Tool", 6, kAnyDataBuffers, true);
    SweepMenu("Help", 2, kAnyDataBuffers, true);
  }
};

QTEST_MAIN(MenuSweepTest)
#include "MenuSweep_test.moc"
