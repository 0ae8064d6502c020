// Long steps of the analysis and file menus cancelled in their middle (the
// sweep is described in CancelSweep.h).
#include "CancelSweep.h"
#include "likelihood/ui/frmCntML.h"

using namespace CancelSweep;

class CancelSweepTest : public QObject {
  Q_OBJECT
private slots:
  void longStepsHearCancelInTheirMiddle() {
    // Twelve gene files to concatenate, and the port that hands them over.
    TestSupport::ScratchDir genes;
    std::string sChosen = genes.str();
    for (int g = 0; g < 12; ++g) {
      std::string fas;
      const auto rows = Related(5, 60, 43 + static_cast<std::uint32_t>(g));
      for (int i = 0; i < 5; ++i) fas += ">t" + std::to_string(i + 1) + "\n" + rows[static_cast<std::size_t>(i)] + "\n";
      const std::string name = "gene" + std::to_string(g + 10) + ".fas";
      genes.Write(name, fas);
      sChosen += std::string(1, '\0') + name;
    }
    sChosen += std::string(2, '\0');
    const std::vector<Case> cases = {
        {"recombination scan, DistPlot", "PhylRecomb", [] { ShellTest::LoadAligned(Related(5, 3000, 7), "NonProtein"); },
         [](QDialog &d) { Child<QComboBox>(d)->setCurrentIndex(0); }, "Run"},
        {"recombination scan, BootScan", "PhylRecomb", [] { ShellTest::LoadAligned(Related(5, 3000, 7), "NonProtein"); },
         [](QDialog &d) {
           Child<QComboBox>(d)->setCurrentIndex(1);
           for (QLineEdit *e : d.findChildren<QLineEdit *>())
             if (e->text() == "100") e->setText("5"); // replicates
         },
         "Run"},
        {"recombination scan, compatibility", "PhylRecomb",
         [] { ShellTest::LoadAligned(Related(6, 600, 11), "NonProtein"); },
         [](QDialog &d) { Child<QComboBox>(d)->setCurrentIndex(2); }, "Run"},
        // More than 32 sequences: the test runs on jackknifed sub-samples.
        {"substitution saturation, sub-samples", "AnaSubSatVek",
         [] { ShellTest::LoadAligned(Related(40, 600, 3), "NonProtein"); }, {}, "Go!"},
        {"nucleotide frequencies", "AnaNucFreq", [] { ShellTest::LoadAligned(Related(60, 300, 5), "NonProtein"); },
         [](QDialog &d) { Click(d, "Add all"); }, "Go!"},
        {"maximum likelihood, resampled", "PhylDNAMLPlus",
         [] { ShellTest::LoadAligned(Related(5, 200, 13), "NonProtein"); },
         [](QDialog &d) {
           Click(d, "Resampling");
           for (QLineEdit *e : d.findChildren<QLineEdit *>())
             if (e->text() == "100") e->setText("40"); // resamples
         },
         "Run"},
        {"distance tree, bootstrap", "PhylDistAligned",
         [] { ShellTest::LoadAligned(Related(8, 300, 17), "NonProtein"); },
         [](QDialog &d) {
           Click(d, "Resample (bootstrap, jackknife)");
           for (QLineEdit *e : d.findChildren<QLineEdit *>())
             if (e->text() == "100") e->setText("400"); // data sets
         },
         "Run"},
        {"DNAML, resampled", "PhylFastDNAML", [] { ShellTest::LoadAligned(Related(5, 200, 19), "NonProtein"); },
         [](QDialog &d) {
           Click(d, "Resampling");
           for (QLineEdit *e : d.findChildren<QLineEdit *>())
             if (e->text() == "100") e->setText("40");
         },
         "Run", true},
        {"parsimony, resampled", "PhylMPNuc", [] { ShellTest::LoadAligned(Related(8, 300, 23), "NonProtein"); },
         [](QDialog &d) {
           Click(d, "Resampling Statistics");
           for (QLineEdit *e : d.findChildren<QLineEdit *>())
             if (e->text() == "100") e->setText("60");
         },
         "Go!"},
        {"best outgroup", "PhylOutgroup", [] { ShellTest::LoadAligned(Related(12, 400, 29), "NonProtein"); },
         [](QDialog &d) {
           auto *from = d.findChildren<QListWidget *>().value(0);
           for (int i = 8; i < from->count(); ++i) from->item(i)->setSelected(true);
           Click(d, "---->");
         },
         "OK"},
        // Continuous characters come from a file, not from the buffer.
        {"continuous characters, resampled", nullptr, [] { ShellTest::LoadAligned(Related(4, 50, 31), "NonProtein"); },
         [](QDialog &d) {
           Click(d, "Resample");
           for (QLineEdit *e : d.findChildren<QLineEdit *>())
             if (e->text() == "100") e->setText("60");
         },
         "Run", false,
         [] {
           frmCntML::RunOnText("    5    2\n2 3\nA         0.9000 0.2000 0.5000\nB         0.7000 0.3000 0.4000\n"
                               "C         0.4000 0.5000 0.2000\nD         0.2000 0.1000 0.6000\n"
                               "E         0.5000 0.4000 0.1000\n",
                               true, {});
         }},
        // Cancel in this window, during a run or before it, is told.
        {"codon differences, summary", "AnaCodDiffSummary",
         [] { ShellTest::LoadAligned(Related(12, 300, 37), "Standard"); }, [](QDialog &d) { Click(d, "Add all"); },
         "Run", false, {}, "The analysis of codon substitution pattern is incomplete."},
        {"concatenation of gene files", "FileAppend", [] { ShellTest::LoadAligned(Related(5, 60, 47), "NonProtein"); },
         [&sChosen](QDialog &d) {
           pUi->QueueFile(Ui::FileDialogResult{false, sChosen});
           Click(d, "Browse");
         },
         "OK"},
    };
    const std::string sFaults = Run(cases);
    QVERIFY2(sFaults.empty(), sFaults.c_str());
  }
};

QTEST_MAIN(CancelSweepTest)
#include "CancelSweep_test.moc"
