// Long steps cancelled in their middle (the sweep is described in
// CancelSweep.h): the dialogs with a progress bar of their own. Commands
// that write files must also leave the output folder as it was.
#include "CancelSweep.h"
#include "editing/ui/frmSeqManipulate.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <filesystem>

using namespace CancelSweep;

namespace {

// The files a folder holds, by name.
std::string Listing(const std::string &sDir) {
  std::string s;
  for (const auto &e : std::filesystem::directory_iterator(sDir)) s += " " + e.path().filename().string();
  return s;
}

// Genes of 40 sites joined by the default gene delimiter.
std::vector<std::string> Concatenated(int nGenes) {
  const auto genes = Related(5, 40 * nGenes, 53);
  std::vector<std::string> out(genes.size());
  for (std::size_t i = 0; i < genes.size(); ++i)
    for (int g = 0; g < nGenes; ++g) out[i] += (g ? "??????" : "") + genes[i].substr(40 * g, 40);
  return out;
}

} // namespace

class CancelSweepDialogsTest : public QObject {
  Q_OBJECT
private slots:
  void longStepsHearCancelInTheirMiddle() {
    TestSupport::ScratchDir genesOut, manipIn, manipOut;
    // Twelve FASTA files with gaps for the run over files.
    std::vector<std::string> sInputs;
    for (int f = 0; f < 12; ++f) {
      std::string fas;
      for (int i = 0; i < 4; ++i) fas += ">t" + std::to_string(i + 1) + "\nAC-GU-ACGU\n";
      sInputs.push_back(manipIn.Write("in" + std::to_string(f + 10) + ".fas", fas));
    }
    const std::string sGenesOut = genesOut.str(), sManipOut = manipOut.str();
    // Twelve files holding the search string, to be moved.
    TestSupport::ScratchDir moveFrom, moveTo;
    std::string sMoved = moveFrom.str();
    for (int f = 0; f < 12; ++f) {
      const std::string sName = "m" + std::to_string(f + 10) + ".gb";
      moveFrom.Write(sName, "ORGANISM  Homo sapiens\n");
      sMoved += std::string(1, '\0') + sName;
    }
    const std::string sMoveFrom = moveFrom.str(), sMoveTo = moveTo.str();
    const std::vector<Case> cases = {
        {"CpG deficiency", "AnaCpG", [] { ShellTest::LoadAligned(Related(200, 120, 3), "NonProtein"); },
         [](QDialog &d) {
           // Relative abundance asks a question first: not part of the sweep.
           for (QCheckBox *c : d.findChildren<QCheckBox *>())
             if (c->text().startsWith("Output Karlin")) c->setChecked(false);
         },
         "Run"},
        // More sequences than pairs can be listed: all pairs, pooled.
        {"nucleotide differences, all pairs", "AnaNucDiffDetailed",
         [] { ShellTest::LoadAligned(Related(300, 60, 5), "NonProtein"); }, {}, "Go!"},
        {"nucleotide differences, chosen pairs", "AnaNucDiffDetailed",
         [] { ShellTest::LoadAligned(Related(30, 200, 7), "NonProtein"); }, [](QDialog &d) { Click(d, "Add all"); },
         "Go!"},
        {"nucleotide differences, two sets", "AnaTwoSets",
         [] { ShellTest::LoadAligned(Related(16, 300, 19), "NonProtein"); },
         [](QDialog &d) {
           auto *from = d.findChildren<QListWidget *>().value(0);
           for (int i = 8; i < from->count(); ++i) from->item(i)->setSelected(true);
           Click(d, "---->");
         },
         "Go!"},
        {"de-concatenation", "FileDeconcatenate", [] { ShellTest::LoadAligned(Concatenated(12), "NonProtein"); },
         [sGenesOut](QDialog &d) {
           auto boxes = d.findChildren<QLineEdit *>();
           for (QLineEdit *e : boxes)
             if (e == boxes.value(1)) e->setText(QString::fromStdString(sGenesOut)); // output folder
             else if (e == boxes.value(2)) e->setText("gene");                        // prefix
         },
         "Run"},
        {"longest isoforms", "SeqManipulate", [] { ShellTest::LoadAligned(Related(400, 30, 9), "NonProtein"); },
         [](QDialog &d) { Click(d, "Keep the longest among isoforms"); }, "Run"},
        {"gaps removed from files", "SeqManipulate", [] { ShellTest::LoadAligned(Related(4, 30, 11), "NonProtein"); },
         [sInputs, sManipOut](QDialog &d) {
           auto &m = static_cast<frmSeqManipulate &>(d);
           Click(d, "On multiple files");
           m.sFileName = sInputs;
           m.lNumFile = static_cast<std::int32_t>(sInputs.size());
           m.txtOutDir->setText(QString::fromStdString(sManipOut));
         },
         "Run"},
        {"parsimony, all possible trees", "PhylMPNuc",
         [] { ShellTest::LoadAligned(Related(7, 100, 13), "NonProtein"); }, [](QDialog &d) { Click(d, "User Tree"); },
         "All possible trees"},
        {"files moved", "ToolFileUtil", [] { ShellTest::LoadAligned(Related(4, 30, 17), "NonProtein"); },
         [sMoved, sMoveTo](QDialog &d) {
           Child<QComboBox>(d, "cboOperation")->setCurrentIndex(0);
           Child<QPlainTextEdit>(d, "txtFindStr")->setPlainText("ORGANISM");
           Child<QRadioButton>(d, "optMove")->setChecked(true);
           pUi->QueueFile(Ui::FileDialogResult{false, sMoved});
           pUi->QueueFolder(sMoveTo);
         },
         "OK"},
    };
    std::string sFaults = Run(cases);
    // Commands of these menus without a dialog of their own: Cancel in the
    // main window's progress window.
    const std::vector<Case> mainWindowCases = {
        {"simple nucleotide differences", "AnaNucDiffSimple",
         [] { ShellTest::LoadAligned(Related(60, 300, 23), "NonProtein"); }, {}, nullptr},
        {"nearly identical sequences trimmed", "SeqTrimNearIdentical",
         [] {
           ShellTest::LoadAligned(Related(120, 300, 29), "NonProtein");
           pUi->QueueInput(std::string("99.5"));
         },
         {}, nullptr},
    };
    // The chooser of sequences first; its OK starts the run.
    const std::vector<Case> afterChooserCases = {
        {"genetic diversity, bootstrapped tree length", "AnaGenDiversity",
         [] { ShellTest::LoadAligned(Related(12, 200, 31), "NonProtein"); },
         [](QDialog &d) {
           Click(d, "Add all");
           if (auto *c = Child<QCheckBox>(d); c && !c->isChecked()) c->click();
           Click(d, "Bootstrap to output tree length and its SE");
         },
         "OK"},
    };
    sFaults += Run(mainWindowCases, true) + Run(afterChooserCases, true);
    if (const std::string s = Listing(sMoveFrom); std::count(s.begin(), s.end(), ' ') != 12)
      sFaults += "\n  files moved away from " + sMoveFrom + "; left:" + s;
    for (const std::string &sDir : {sGenesOut, sManipOut, sMoveTo})
      if (const std::string s = Listing(sDir); !s.empty()) sFaults += "\n  files were left in " + sDir + ":" + s;
    // The whole list (the failure message is cut short).
    if (!sFaults.empty()) qWarning("%s", sFaults.c_str());
    QVERIFY2(sFaults.empty(), sFaults.c_str());
  }
};

QTEST_MAIN(CancelSweepDialogsTest)
#include "CancelSweepDialogs_test.moc"
