// What the sweeps over the main window's menus share: what each command
// needs of the buffer, the small buffers they run on, what is typed into the
// search windows, the acceptor that presses the run button of each dialog
// as it opens, and what a message says of the program.
#pragma once

#include "AlignedBuffer.h"
#include "LoggingUi.h"
#include "PlainWords.h"
#include "seqdata/SeqData.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ShellTest {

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
inline constexpr Need kNeeds[] = {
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
inline bool ShouldRefuse(const Need &need, char kind, int n) {
  if (!need.sKinds) return false;
  if (std::strcmp(need.sKinds, "*") == 0) return kind == 'B' && n >= need.nMin;
  return !std::strchr(need.sKinds, kind) || n < need.nMin;
}

inline const Need *FindNeed(const std::string &sCmd) {
  for (const Need &n : kNeeds)
    if (sCmd == n.sCmd) return &n;
  return nullptr;
}

// One buffer a command runs on: its kind (N non-coding nucleotide, C
// protein-coding, A amino acid, B binary characters 0 and 1, R binary
// characters R and Y left by recoding nucleotides to purines and
// pyrimidines), its size, and whether every residue is a gap or missing.
struct Buffer {
  char kind;
  int n;
  bool bAllGaps;
};

inline const char *TypeOf(char kind) {
  return kind == 'A' ? "AA" : kind == 'C' ? "Standard" : kind == 'B' || kind == 'R' ? "Binary" : "NonProtein";
}

inline void Load(const Buffer &b) {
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
    // Past the third, each row differs from the one it repeats in a residue
    // of its own, so that no two sequences are the same.
    if (i >= static_cast<int>(all.size()) && !b.bAllGaps) {
      const std::size_t at = (static_cast<std::size_t>(i) * 7) % s.size();
      if (s[at] != '-' && s[at] != '?') s[at] = s[at] == all[0][1] ? all[1][0] : all[0][1];
    }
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
inline std::vector<std::pair<std::string, std::string>> Fills(const std::string &sCmd, const std::string &type, int n,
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

inline void Fill(QDialog *d, const std::vector<std::pair<std::string, std::string>> &fills) {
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
  explicit Acceptor(std::vector<Event> &log, std::vector<std::pair<std::string, std::string>> fills = {}) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, this, [this, &log, fills = std::move(fills)] {
      auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
      if (!d) return;
      // A dialog whose button is still at work (a run that keeps the events
      // going) is left to finish, within a minute; pressed again it would
      // start a second run inside the first.
      if (std::find(pressing_.begin(), pressing_.end(), d) != pressing_.end() && ++waits_ < 6000) return;
      waits_ = 0;
      if (d != last_) {
        last_ = d;
        tries_ = 0;
        log.push_back({'d', d->windowTitle().toStdString()});
        Fill(d, fills);
        if (onNew && onNew(d)) taken_.emplace_back(d);
      }
      // A dialog the hook took is its business until it closes.
      if (std::find(taken_.begin(), taken_.end(), d) != taken_.end()) return;
      if (bClose || ++tries_ > 3) {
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
          QTimer::singleShot(0, b, [self = QPointer<Acceptor>(this), b, dlg = QPointer<QDialog>(d)] {
            if (self) self->pressing_.push_back(dlg);
            b->click();
            if (!self) return;
            auto &v = self->pressing_;
            if (auto it = std::find(v.begin(), v.end(), dlg); it != v.end()) v.erase(it);
          });
          return;
        }
      }
      d->close();
    });
    timer_.start();
  }
  Acceptor(const Acceptor &) = delete;
  Acceptor &operator=(const Acceptor &) = delete;
  // From now on every dialog is closed as it comes up, as a user does
  // who has cancelled a question the dialog asked.
  bool bClose = false;
  // Shown each dialog as it first comes up; a dialog it answers true for
  // is left to it (neither pressed nor closed).
  std::function<bool(QDialog *)> onNew;

private:
  QTimer timer_;
  QDialog *last_ = nullptr;
  int tries_ = 0;
  std::vector<QPointer<QDialog>> pressing_; // dialogs whose button is at work
  std::vector<QPointer<QDialog>> taken_;    // dialogs onNew took
  int waits_ = 0;
};

// What a message says of the program, looked up once per distinct text:
// the same refusals come back on many runs, and the patterns are slow.
struct Wording {
  bool bRoutine, bWriteIn;
};
inline const Wording &WordingOf(const std::string &sText) {
  static std::map<std::string, Wording> seen;
  auto it = seen.find(sText);
  if (it == seen.end())
    it = seen.emplace(sText, Wording{!PlainWords::RoutineNamed(sText).empty(), PlainWords::AsksToWriteIn(sText)}).first;
  return it->second;
}

} // namespace ShellTest
