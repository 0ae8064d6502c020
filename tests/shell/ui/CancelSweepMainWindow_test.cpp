// Long steps cancelled in their middle (the sweep is described in
// CancelSweep.h): commands whose work shows on the main window's progress
// bar, cancelled in the main window's progress window.
#include "CancelSweep.h"
#include "seqdata/ShellPort.h"

#include <QDir>
#include <QFile>

using namespace CancelSweep;

namespace {

// n protein-coding sequences of c codons, without stop codons: a common
// ancestor with about one codon in five replaced in each.
std::vector<std::string> Coding(int n, int c, std::uint32_t seed) {
  std::uint32_t x = seed;
  const auto next = [&x] {
    x = x * 1664525u + 1013904223u;
    return x >> 8;
  };
  const char *kBases = "ACGU";
  const auto codon = [&] {
    for (;;) {
      std::string s = {kBases[next() % 4], kBases[next() % 4], kBases[next() % 4]};
      if (s != "UAA" && s != "UAG" && s != "UGA") return s;
    }
  };
  std::vector<std::string> root;
  for (int i = 0; i < c; ++i) root.push_back(codon());
  std::vector<std::string> out;
  for (int k = 0; k < n; ++k) {
    std::string s;
    for (const std::string &r : root) s += next() % 5 == 0 ? codon() : r;
    out.push_back(s);
  }
  return out;
}

// n protein sequences of L residues from a fixed generator.
std::vector<std::string> Protein(int n, int L, std::uint32_t seed) {
  std::uint32_t x = seed;
  const auto next = [&x] {
    x = x * 1664525u + 1013904223u;
    return x >> 8;
  };
  const char *kAA = "ACDEFGHIKLMNPQRSTVWY";
  std::string root(static_cast<std::size_t>(L), 'A');
  for (char &c : root) c = kAA[next() % 20];
  std::vector<std::string> out;
  for (int k = 0; k < n; ++k) {
    std::string s = root;
    for (char &c : s)
      if (next() % 5 == 0) c = kAA[next() % 20];
    out.push_back(s);
  }
  return out;
}

// A GenBank file of n records, each with one gene.
std::string GenBank(int n) {
  std::string s;
  for (int i = 1; i <= n; ++i) {
    const std::string id = "SEQ" + std::to_string(i);
    s += "LOCUS       " + id + std::string(26 - id.size(), ' ') +
         "60 bp    DNA     linear   BCT 01-JAN-2000\n"
         "DEFINITION  Test record " + std::to_string(i) + ".\n"
         "ACCESSION   " + id + "\n"
         "  ORGANISM  Testus " + (i % 2 ? "primus" : "secundus") + "\n"
         "FEATURES             Location/Qualifiers\n"
         "     gene            1..30\n"
         "                     /gene=\"g" + std::to_string(i) + "\"\n"
         "ORIGIN\n"
         "        1 acgtacgtac gtacgtacgt acgtacgtac gtacgtacgt acgtacgtac gtacgtacgt\n"
         "//\n";
  }
  return s;
}

// n data sets of 4 aligned sequences in one PHYLIP file.
std::string PhylipSets(int n) {
  std::string s;
  for (int k = 0; k < n; ++k) {
    s += "    4   20\n";
    const auto rows = Related(4, 20, 90 + static_cast<std::uint32_t>(k));
    for (int i = 0; i < 4; ++i) s += "s" + std::to_string(i + 1) + "        " + rows[static_cast<std::size_t>(i)] + "\n";
  }
  return s;
}

// A caterpillar tree of n tips with branch lengths.
std::string Caterpillar(int n) {
  std::string s = "(t1:0.11,t2:0.23)";
  for (int i = 3; i <= n; ++i)
    s = "(" + s + ":0.0" + std::to_string(1 + i % 9) + ",t" + std::to_string(i) + ":0." + std::to_string(10 + i) + ")";
  return s + ";";
}

} // namespace

class CancelSweepMainWindowTest : public QObject {
  Q_OBJECT
private slots:
  void longStepsHearCancelInTheirMiddle() {
    const auto nuc = [](int n, int L, std::uint32_t seed) {
      return [=] { ShellTest::LoadAligned(Related(n, L, seed), "NonProtein"); };
    };
    const auto coding = [](int n, int c, std::uint32_t seed) {
      return [=] { ShellTest::LoadAligned(Coding(n, c, seed), "Standard"); };
    };
    TestSupport::ScratchDir dir;
    dir.Write("genes.gb", GenBank(120));
    const std::string sTree = dir.Write("tree.nhm", Caterpillar(24));
    const std::string sSets = dir.Write("sets.phy", PhylipSets(40));
    const std::string sGB = dir.str() + "/genes.gb";
    const auto chooseGB = [sGB] {
      ShellTest::LoadAligned(Related(4, 60, 79), "NonProtein");
      pUi->QueueFile(sGB);
    };
    const std::vector<Case> cases = {
        // A dialog of options first, then the run on the main window's bar.
        {"phylogenetic information, resampled", "AnaPhyloInfo", nuc(8, 300, 51), {}, "Run"},
        {"Steel's test of quartets", "AnaSubSatSteel", nuc(20, 200, 53), {}, "OK"},
        {"transitions and transversions versus divergence", "GraphSaturation", nuc(40, 300, 57), {}, "Go!"},
        {"RNA folding", "AnaRNAMFE", nuc(12, 150, 59), {}, "Run"},
        {"dicodon frequencies", "AnaDiCodFreq", coding(30, 200, 61), {}, "Run"},
        {"effective number of codons", "AnaCodNc", coding(30, 200, 63), {}, "Run"},
        {"GC by stop codon", "CodGCStop", [coding] { coding(60, 300, 65)(); pUi->QueueInput("1"); }, {}, nullptr},
        {"random codon sequences", "SeqRandomCodSeq", coding(60, 300, 71), {}, "Generate"},
        {"runs of one residue", "AnaPoly", [nuc] { nuc(200, 600, 73)(); pUi->QueueInput("A,2,1"); }, {}, nullptr},
        // More than 180 sequences: the kind of comparison is asked.
        {"amino acid substitution pattern", "AnaAADiff",
         [] {
           ShellTest::LoadAligned(Protein(190, 60, 75), "AA");
           pUi->QueueInput("2");
         },
         {}, nullptr},
        // The type of the tRNAs' code is asked in a dialog before the run.
        {"anticodons of tRNAs", "AnaAnticodontRNA",
         [nuc] {
           nuc(40, 76, 77)();
           pUi->QueueAnswer(Ui::vbYes);
           pUi->QueueInput("37");
         },
         {}, "Go!"},
        {"rooting by the centre of gravity, jackknifed", "PhyRootCG", nuc(4, 60, 83),
         [sTree](QDialog &d) {
           // Tips without dates: the centre of gravity.
           for (QAbstractButton *b : d.findChildren<QAbstractButton *>())
             if (b->text().startsWith("Collection date") && b->isChecked()) b->click();
           pUi->QueueFile(sTree);
           for (QAbstractButton *b : d.findChildren<QAbstractButton *>())
             if (b->text() == "Browse") {
               b->click(); // the tree file's
               break;
             }
           for (QAbstractButton *b : d.findChildren<QAbstractButton *>())
             if (b->text() == "Do jackknife resampling") b->setChecked(true);
         },
         "OK"},
        {"GC and AT skew along a genome", "GenomeAc", nuc(1, 60000, 85), {}, "Go!"},
        {"reading data sets", "FileOpenMultSet",
         [sSets] {
           ShellTest::LoadAligned(Related(4, 60, 87), "NonProtein");
           pUi->QueueFile(sSets);
         },
         {}, nullptr},
        // Read from File | Open: what to extract is asked after the file
        // is indexed; the extraction is cancelled.
        {"reading a GenBank file", "FileOpen",
         [sGB] {
           ShellTest::LoadAligned(Related(4, 60, 89), "NonProtein");
           pUi->QueueFile(Ui::FileDialogResult{false, sGB, 2}); // the GenBank type
         },
         {}, "OK"},
        {"distances between neighbouring genes", "GenomeDist2Prev",
         [sGB] {
           ShellTest::LoadAligned(Related(4, 60, 91), "NonProtein");
           pUi->QueueAnswer(Ui::vbYes); // the buffer may be cleared
           pUi->QueueFile(sGB);
         },
         {}, nullptr},
        {"palindrome-sharing distances", "PhyDistPalin",
         [nuc] {
           nuc(30, 400, 97)();
           pUi->QueueAnswer(Ui::vbYes); // builds trees on palindrome-sharing
         },
         {}, "OK"},
        {"coloured view of the buffer", "SeqViewBuffer", nuc(300, 200, 99), {}, nullptr},
        {"paged view of an alignment", "SeqViewPretty",
         [nuc] {
           nuc(300, 200, 101)();
           pUi->QueueInput("60");
         },
         {}, nullptr},
        {"codon view of an alignment", "SeqCodView1",
         [coding] {
           coding(300, 60, 103)();
           Shell::Current().SetMenuEnabled("SeqCodView1", true); // as reading coding data does
           pUi->QueueInput("20");
         },
         {}, nullptr},
        {"genes of a GenBank file", "GenomeGeneInfo", chooseGB, {}, nullptr},
        {"records of a GenBank file", "GenomicsGetLocusInfo", chooseGB, {}, nullptr},
        {"trimmed GenBank file", "ToolTrimLOCUS", nuc(4, 60, 81),
         [sGB](QDialog &d) {
           const auto boxes = d.findChildren<QLineEdit *>();
           boxes.value(0)->setText(QString::fromStdString(sGB));
           boxes.value(1)->setText("record");
         },
         "OK"},
    };
    const std::string sFaults = Run(cases, true);
    QVERIFY2(sFaults.empty(), sFaults.c_str());
    // The trimmed GenBank file of a cancelled pass is not written.
    QVERIFY(!QFile::exists(QString::fromStdString(dir.str() + "/genes_trimmed.gb")));
    // Nor the rooted tree: the folder holds what the test wrote.
    QCOMPARE(QDir(QString::fromStdString(dir.str())).entryList(QDir::Files), QStringList({"genes.gb", "sets.phy", "tree.nhm"}));
  }
};

QTEST_MAIN(CancelSweepMainWindowTest)
#include "CancelSweepMainWindow_test.moc"
