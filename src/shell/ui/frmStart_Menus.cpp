// The menu bar of the main window: every menu and item in order, with the
// object names the rest of the system switches them by. Besides the keys
// the menus have always had, the usual desktop keys: Ctrl+O open, Ctrl+S
// save or convert, Ctrl+P print, Ctrl+Q exit, F1 help.
#include "shell/ui/frmStart.h"

#include "platform/Progress.h"
#include "platform/qt/CommandProgress.h"
#include "platform/Ui.h"
#include "seqdata/SeqData.h"
#include "shell/BinaryData.h"
#include "shell/ui/frmStartCommon.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <set>
#include <string>

namespace {

// One line of the menu table. Level 0 opens a top-level menu, 1 is an item
// of it, 2 an item of the submenu opened by the level-1 line above. A
// caption "-" makes a named separator.
enum : unsigned { kNone = 0, kInvisible = 1, kDisabledAtDesign = 2, kRecentList = 4 };

struct MenuLine {
  int iLevel;
  const char *sName;
  const char *sCaption;
  const char *sShortcut;
  unsigned uFlags;
};

// clang-format off
const MenuLine kMenuBar[] = {
  {0, "FileMnu", "&File", "", kNone},
  {1, "FileOpen", "&Open standard sequence file", "Ctrl+O", kNone},
  {1, "FileOpenMultSet", "Open file with multiple data sets", "", kNone},
  {1, "FileOpenBatch", "Open multiple files for batch processing", "", kNone},
  {1, "FileReadMultSetBin", "Open previously saved binary multi-set data", "", kNone},
  {1, "FileOpenOther", "Open &other molecular data file", "", kNone},
  {1, "zAfterSeq", "-", "", kNone},
  {1, "FileGB", "&Read sequences from GenBank database", "", kNone},
  {1, "FileOpenUNIX", "Open a sequence file in FTP server", "", kNone},
  {1, "FileExtractGFF", "Extract CDS, intron, etc. from gff file", "", kNone},
  {1, "FileSuperMat", "Assembling a supermatrix", "", kDisabledAtDesign},
  {1, "FileLoadTextFile", "Load text file into display", "Ctrl+L", kNone},
  {1, "OpenEnd", "-", "", kNone},
  {1, "FileConvert", "Save or Convert Sequence Format", "Ctrl+S", kNone},
  {1, "FileSubset", "Save a Subset of Sequences", "", kNone},
  {1, "FileSaveUNIX", "Save sequences to networked computer", "", kNone},
  {1, "FileSaveMultSetBin", "Save mult-set data in binary", "", kNone},
  {1, "FileSaveBuffer", "&Save Display Buffer (not sequences)", "", kNone},
  {1, "AboveNeXML", "-", "", kNone},
  {1, "FileSaveNonSeq", "Save non-sequence data to NeXML", "", kInvisible},
  {1, "FileTreeToNeXML", "Save tree to NeXML", "", kInvisible},
  {1, "AfterSaveLocal", "-", "", kNone},
  {1, "FileAppend", "&Concatenate sequences", "", kNone},
  {1, "FileDeconcatenate", "De-concatenate sequences", "", kNone},
  {1, "BeforePrint", "-", "", kNone},
  {1, "FilePrintPreview", "Print Preview", "", kNone},
  {1, "FilePrint", "Print", "Ctrl+P", kNone},
  {1, "NoName3", "-", "", kNone},
  {1, "FileTest", "Test", "Ctrl+T", kNone},
  {1, "mnuFSeparation", "-", "", kNone},
  {1, "mnuFileList", "FileList", "", kRecentList},
  {1, "FileBeforeExit", "-", "", kNone},
  {1, "FileExit", "&Exit", "Ctrl+Q", kNone},

  {0, "Edit", "&Edit", "", kNone},
  {1, "SeqEdit", "Editing Sequences", "", kNone},
  {1, "AfterEditSeq", "-", "", kNone},
  // The panel's own keys do these; the caption only shows the key.
  {1, "EditUndo", "Undo\tCtrl-Z", "", kNone},
  {1, "EditCut", "Cut\tCtrl-X", "", kNone},
  {1, "EditCopy", "Copy\tCtrl-C", "", kNone},
  {1, "EditCopyRTX", "Copy richtext", "", kNone},
  {1, "EditCopy2Excel", "Copy to Excel", "", kNone},
  {1, "EditCopy2ExcelRightN", "Copy N rightmost cols to EXCEL", "", kNone},
  {1, "EditPaste", "Paste\tCtrl-V", "", kNone},
  {1, "EditPasteTxt", "Paste text only", "", kNone},
  {1, "BeforeClear", "-", "", kNone},
  {1, "EditSelectAll", "&Select All\tCtrl-A", "", kNone},
  {1, "BeforeFind", "-", "", kNone},
  {1, "EditFind", "&Find", "Ctrl+F", kNone},
  {1, "EditFindWild", "Wildcard Find (GT???AG, GT*AG)", "Ctrl+G", kNone},
  {1, "EditFindNext", "Find Next", "F3", kNone},
  {1, "EditFindAll", "Find All", "", kNone},
  {1, "beforeView", "-", "", kNone},
  {1, "EditChangeFont", "Change font", "", kNone},
  {1, "EditChangeColor", "Change color", "", kNone},

  {0, "SeqAlignBegin", "Alignment", "", kNone},
  {1, "AlnMAFFT", "MAFFT (nuc, AA, and codon alignment)", "", kNone},
  {1, "AlnMUSCLE", "MUSCLE (nuc, AA, and codon alignment)", "", kNone},
  {1, "AlignCod2AA", "Map nuc. seq. to aligned AA seq. in ORVAK", "", kNone},
  {1, "AlignEval", "Evaluate a multiple alignment", "", kNone},
  {1, "AlnRefine", "Refine sequence alignment", "", kDisabledAtDesign},
  {1, "zAlignBar1", "-", "", kNone},
  {1, "AlignFASTA", "FASTA", "", kNone},
  {1, "AlignBLAST", "BLAST", "", kNone},
  {1, "AlignKarlin", "Karlin-Altschul parameters", "", kNone},
  {1, "AlignExact", "Exact match", "", kNone},

  {0, "Sequence", "Sequences", "", kNone},
  {1, "SeqManipulate", "Sequence manipulation", "", kNone},
  {1, "SeqRes", "Restore Sequences", "", kNone},
  {1, "AboveView", "-", "", kNone},
  {1, "SeqView", "View Sequences", "", kNone},
  {2, "SeqViewPlain", "Plain view", "", kNone},
  {2, "SeqViewBuffer", "Colored view", "", kNone},
  {2, "SeqViewPretty", "Colored and paged (for aligned sequences)", "", kNone},
  {2, "SeqCodView1", "Triplet codon view", "", kNone},
  {1, "BelowView", "-", "", kNone},
  {1, "SeqDelete", "Delete sequences in buffer", "", kNone},
  {1, "SeqDelDup", "Delete duplicate sequences", "", kNone},
  {1, "SeqTrimNearIdentical", "Trim nearly identical seqs", "", kNone},
  {1, "SeqCod", "Work on Codon Sequence", "", kNone},
  {1, "SeqAA", "Work on Amino Acid Sequence", "", kNone},
  {1, "SeqDelimiter1", "-", "", kNone},
  {1, "SeqCodPos1", "Work on codon position 1", "", kNone},
  {1, "SeqCodPos2", "Work on codon position 2", "", kNone},
  {1, "SeqCodPos3", "Work on codon position 3", "", kNone},
  {1, "SeqCodPos12", "Work on codon positions 1 and 2", "", kNone},
  {1, "SeqMotifContext", "Extract motif context", "", kNone},
  {1, "SeqMotif", "Motif number/location", "", kNone},
  {1, "afterLocal", "-", "", kNone},
  {1, "SeqRandomSeq", "Generate random Nuc/AA sequences", "", kNone},
  {1, "SeqRandomCodSeq", "Generate random codon seq.", "", kNone},
  {1, "FileSimulate", "Simulate sequence evolution", "", kNone},
  {1, "SeqDelimiter2", "-", "", kNone},
  {1, "SeqChType", "Change Seq. Type", "", kNone},
  {1, "SeqGetComp", "Get Complementary Sequences", "", kNone},

  {0, "Analysis", "Seq. &Analysis", "", kNone},
  {1, "AnaNucFreq", "&Nucleotide && di-nuc Frequency", "", kNone},
  {1, "AnaSiteSpecNucFreq", "Site-specific Nuc. Freq.", "", kNone},
  {1, "AnaCpG", "Causes of CpG deficiency", "", kNone},
  {1, "AnaNucDiff", "Nucleotide substitution pattern", "", kNone},
  {2, "AnaNucDiffSimple", "Simple Output", "", kNone},
  {2, "AnaNucDiffDetailed", "Detailed Output", "", kNone},
  {2, "AnaTwoSets", "One set against another", "", kNone},
  {1, "AnaDiNucSub", "Di-nucleotide substitution pattern", "", kNone},
  {1, "AnaAnticodontRNA", "tRNA anticodon and AC loop", "", kNone},
  {1, "AnaGenDiversity", "Genetic diversity", "", kNone},
  {1, "Delimiter5", "-", "", kNone},
  {1, "AnaCodUsage", "Codon &Usage", "", kNone},
  {2, "AnaCodUsageRSCU", "Relative synonymous codon usage", "", kNone},
  {2, "AnaCodUsageCAI", "Codon adaptation index (CAI)", "", kNone},
  {2, "AnaCodNc", "Nc: Effective number of codons", "", kNone},
  {2, "AnaCodonUsageITE", "Index of translation efficiency", "", kNone},
  {2, "AnaCodUsageNucBysite", "Nucleotide frequency by codon sites", "", kNone},
  {2, "AnaCutIte", "Compile codon files for ITE", "", kNone},
  {1, "AnaDiCodFreq", "Di-codon frequencies", "", kNone},
  {1, "AnaSiteSpecificCF", "Site-Specific codon analysis", "", kNone},
  {1, "CodGCStop", "GC and stop codon usage", "", kNone},
  {1, "AnaCodDif", "&Codon substitution pattern", "", kNone},
  {2, "AnaAllCodDiff", "Nonsyn. Codon Subst. with AA dissimilarity indices", "", kNone},
  {2, "AnaCodDiffSummary", "Summary output", "", kNone},
  {2, "AnaCodDiffMat", "Matrix output", "", kNone},
  {2, "AnaCodDiff1Step", "One-step nonsyn. substitutions", "", kNone},
  {2, "AnaCodDiffsvCat", "Improved LPB93 method", "", kNone},
  {2, "AnaExp", "&Expected s, v over codon site", "", kNone},
  {1, "Delimiter7", "-", "", kNone},
  {1, "AnaGetPAM", "Get PAM matrix", "", kNone},
  {1, "AnaAAFreq", "Amino Acid Frequency", "", kNone},
  {1, "AnaMotifScan", "Scan for protein motif", "", kNone},
  {1, "AnaSiteSpecAAFreq", "Site-specific AA freq.", "", kNone},
  {1, "AnaProtIE", "Protein Isoelectric Point", "", kNone},
  {1, "AnaProtEnergeticCost", "Protein energetic cost", "", kNone},
  {1, "AnaAAEntropy", "Site-specific entropy", "", kNone},
  {1, "AnaAADiff", "Amino acid substitution pattern", "", kNone},
  {1, "AnaDijNij", "AA distance vs num. site different", "", kNone},
  {1, "ProteinPDB", "Extract Secondary Structure from PDB Files", "", kNone},
  {1, "AnaPMF", "Peptide mass fingerprinting", "", kNone},
  {1, "delimiter8", "-", "", kNone},
  {1, "AnaSubOverSite", "Substitution rate over site", "", kNone},
  {2, "AnaTestDistr", "Fit discrete distribution to substitutions", "", kNone},
  {2, "AnaAlpha", "Fit gamma distribution to substitutions", "", kNone},
  {2, "AnaInvariant", "Estimate proportion of invariant sites", "", kNone},
  {1, "Seqdelimiter3", "-", "", kNone},
  {1, "AnaSubSat", "Measure Substitution Saturation (Nuc. seq. only)", "", kNone},
  {2, "AnaSubSatSteel", "Test by Steel et al.", "", kNone},
  {2, "AnaSubSatVek", "Test by Vek et al.", "", kNone},
  {1, "AnaPhyloInfo", "Phylogenetic information", "", kNone},
  {1, "AnaDisGenCode", "Distance among genetic codes", "", kNone},
  {1, "DelimitAnaIntron", "-", "", kNone},
  {1, "AnaMolMass", "Molecular weight of nuc/aa sequences", "", kNone},
  {1, "SeqGetCons", "Get consensus sequence", "", kNone},
  {1, "AnaPoly", "Poly-X stats", "", kNone},
  {1, "AnaAlnIsoform", "Align alternative splicing isoforms", "", kNone},

  {0, "Tree", "Phylogenetics", "", kNone},
  {1, "PhylDist", "Distance Methods", "", kNone},
  {2, "PhylDistAligned", "Sequences aligned", "", kNone},
  {2, "PhyPairwise", "Phylogenetics by pairwise alignment", "", kNone},
  {2, "PhylCVTree", "CV Tree for a set of .faa files", "", kNone},
  {2, "PhyPheneticsRNA", "2ndary Structure->edit dist->tree", "", kNone},
  {2, "PhyDistPalin", "Palindrome tree for nuc. seq.", "", kNone},
  {2, "PhyDistFace", "Facial configuration", "", kNone},
  {1, "PhylPars", "Maximum Parsimony", "", kNone},
  {2, "PhylMPNuc", "DNAMP", "", kNone},
  {2, "PhylMPAA", "Amino acid sequences", "", kDisabledAtDesign},
  {2, "PhylMPTwoGroup", "Two-group MP analysis", "", kNone},
  {1, "PhylML", "Maximum Likelihood", "", kNone},
  {2, "PhyPhyML", "PhyML", "", kNone},
  {2, "PhylMLProtML", "ProtML for highly diverged seqs", "", kNone},
  {2, "PhylFastDNAML", "DNAML", "", kNone},
  {2, "PhylDNAMLPlus", "DNAML+", "", kNone},
  {2, "PhylMLBinary", "Tree evaluation with binary data", "", kNone},
  {1, "PhylOutgroup", "Choose best outgroup", "", kNone},
  {1, "BeforeWinClade", "-", "", kNone},
  {1, "PhylWinClade", "WinClade", "", kNone},
  {1, "PhyRFDist", "Robinson-Foulds dist between trees", "", kNone},
  {1, "NextPAML", "-", "", kNone},
  {1, "PhyPatristic", "Get Patristic Distances", "", kNone},
  {1, "PhylBestNucModel", "Find best nuc. sub. model", "", kNone},
  {1, "PhyAddNewOTU", "New OTU to each branch", "", kNone},
  {1, "PhyRootCG", "Root a viral tree with collection date", "", kNone},
  {1, "Delimiter", "-", "", kNone},
  {1, "PhylMolClock", "Test Molecular Clock", "", kNone},
  {2, "PhylMolClockLS", "Least square method", "", kNone},
  {2, "PhylMolClockLRT", "Likelihood ratio test", "", kNone},
  {1, "PhylRATest", "Relative-rate test", "", kNone},
  {1, "PhylDistDating", "Distance-based dating", "", kNone},
  {2, "PhylDistDatingInternalNodeCalibration", "Dating with internal node calibration", "", kNone},
  {2, "PhylDistTipDating", "Tip-Dating", "", kNone},
  {1, "PhylEndTest", "-", "", kNone},
  {1, "PhylMLContrast", "Comparative methods", "", kNone},
  {1, "PhylRecomb", "Detecting viral recombination", "", kNone},
  {1, "PhylConflict", "Phylogenetic conflicts among genes", "", kNone},
  {1, "PhyNEX2Newick", "Convert multiple NEXUS tree files to Newick", "", kNone},
  {1, "PhylSeparator", "-", "", kNone},
  {1, "PhylViewTree", "View Tree Files (in NH format)", "", kNone},
  {1, "PhylPasteTree", "Paste tree into tree display panel", "", kNone},
  {1, "PhylUserTree", "Draw user tree", "", kNone},
  {1, "NextDrawTree", "-", "", kNone},
  {1, "PhyRunExternal", "Run external programs", "", kNone},

  {0, "Struct", "Structure", "", kNone},
  {1, "AnaRNAMFE", "RNA minimum folding energy", "", kNone},
  {1, "AnaRNAMFEStruct", "RNA MFE given a structure", "", kNone},
  {1, "AnaTm", "Melting Temperature (DNA)", "", kNone},
  {1, "AnaGibbsFE", "Gibbs free energy (DNA)", "", kNone},
  {1, "StructElementFreq", "Freq. sec. struct. elements", "", kNone},
  {1, "StructRNAParams", "RNA energy parameters...", "", kNone},

  {0, "Bioinfo", "Bioinfo", "", kNone},
  {1, "AnaPWM", "Position weight matrix", "", kNone},
  {2, "AnaPWMORVAK", "Sequences in ORVAK", "", kNone},
  {2, "AnaPWMTable", "Site-specific frequency table", "", kNone},
  {1, "BioinfoMotifPCA", "Motif PCA", "", kNone},
  {1, "BioinfoMotifMCA", "Motif MCA", "", kNone},
  {1, "AnaPWM2", "Two-group PWM", "", kNone},
  {1, "BioinfoPerceptron", "Perceptron", "", kNone},
  {1, "BioinfoHMM", "Hidden Markov Model", "", kNone},
  {2, "BioinfoHMMTrain", "Train HMM", "", kNone},
  {2, "BioinfoHMMApply", "Apply HMM", "", kNone},
  {1, "BioinfoGibbs", "Gibbs sampler", "", kNone},

  {0, "Genomics", "Genomics", "", kNone},
  {1, "GenomeAc", "Nucleotide Skew", "", kNone},
  {1, "GenomeZ", "Z-curve", "", kNone},
  {1, "GenomeDist2Prev", "Gene location analysis", "", kNone},
  {1, "GenomeGeneInfo", "Extract gene info", "", kNone},
  {1, "GenomicsGetLocusInfo", "Get LOCUS info", "", kNone},
  {1, "GenomeExtractHomo", "Extract homologues", "", kNone},
  {1, "Genome5UTR", "Analyzing 5UTR", "", kNone},

  {0, "Graphics", "Graphics", "", kNone},
  {1, "GraphPlotRNA", "Plot RNA secondary structure", "", kNone},
  {1, "Graph2DGel", "In silico 2D-SDS-PAGE", "", kNone},
  {1, "GraphAAProp", "Amino acid properties along sequences", "", kNone},
  {1, "GraphNucProp", "DNA properties along sequences", "", kNone},
  {2, "GraphDinucProp", "Dinucleotide properties", "", kNone},
  {2, "GraphTetraNucProp", "Tetranucleotide properties", "", kNone},
  {1, "Delimiter2", "-", "", kNone},
  {1, "GraphSaturation", "Transition and transversion versus divergence", "", kNone},
  {1, "Delimiter3", "-", "", kNone},
  {1, "GraphSiteVar", "Variable subst. rates over sites", "", kNone},
  {1, "GraphPlot", "Plotting equations", "", kNone},

  {0, "Tool", "&Tools", "", kNone},
  {1, "InetHome", "ORVAK home page (orvak.example.org)", "", kNone},
  {1, "zSepData", "-", "", kNone},
  {1, "ToolTrimLOCUS", "Delete/Keep GenBank LOCUS in file", "", kNone},
  {1, "AfterRun", "-", "", kNone},
  {1, "Calc", "Calculator", "", kNone},
  {1, "ToolStats", "Statistics", "", kNone},
  {1, "ToolAlignCol", "Align columns", "", kNone},
  {1, "ToolFileUtil", "File/text utilities", "", kNone},
  {1, "zopt", "-", "", kNone},
  {1, "ToolOption", "Options", "", kNone},

  {0, "Help", "&Help", "", kNone},
  {1, "HelpGeneral", "&General Help", "F1", kNone},
  {1, "HelpAfterHelp", "-", "", kNone},
  {1, "HelpAbout", "&About ORVAK", "", kNone},
  {1, "HelpAck", "Acknowledgement", "", kNone},
};
// clang-format on

// The commands built so far. Every other item stays disabled whatever the
// data procedures ask, so that no click lands on a command that isn't there.
} // namespace

void frmStart::BuildMenus() {
  QMenuBar *bar = menuBar();
  QMenu *top = nullptr, *sub = nullptr;
  const std::size_t n = sizeof(kMenuBar) / sizeof(kMenuBar[0]);
  for (std::size_t i = 0; i < n; ++i) {
    const MenuLine &m = kMenuBar[i];
    const QString name = QString::fromLatin1(m.sName);
    const QString caption = QString::fromLatin1(m.sCaption);
    if (m.iLevel == 0) {
      top = bar->addMenu(caption);
      top->setObjectName(name);
      top->menuAction()->setObjectName(name);
      menus_[m.sName] = top->menuAction();
      sub = nullptr;
      continue;
    }
    QMenu *parent = m.iLevel == 1 ? top : sub;
    const bool bOpensSubmenu = m.iLevel == 1 && i + 1 < n && kMenuBar[i + 1].iLevel == 2;
    QAction *act = nullptr;
    if (bOpensSubmenu) {
      sub = parent->addMenu(caption);
      sub->setObjectName(name);
      act = sub->menuAction();
      // Reachable once one of its commands is built (RefreshSubmenus).
      act->setEnabled(false);
    } else if (caption == QLatin1String("-")) {
      act = parent->addSeparator();
    } else if (m.uFlags & kRecentList) {
      act = parent->addAction(caption);
      act->setVisible(false);
      act->setData(0);
      recentActions_.push_back(act);
    } else {
      act = parent->addAction(caption);
      if (*m.sShortcut) act->setShortcut(QKeySequence(QString::fromLatin1(m.sShortcut)));
      // Enabled when a command is hung on it (frmStart::On).
      act->setEnabled(false);
      if (m.uFlags & kDisabledAtDesign) designDisabled_.insert(m.sName);
    }
    act->setObjectName(name);
    if (m.uFlags & kInvisible) act->setVisible(false);
    if (!(m.uFlags & kRecentList)) menus_[m.sName] = act;
  }
  recentAnchor_ = menus_["FileBeforeExit"];
}

void frmStart::On(const char *sName, std::function<void()> fn) {
  QAction *act = MenuItem(sName);
  if (!act) return;
  built_.insert(sName);
  // Items greyed at design stay so until a procedure enables them.
  if (!designDisabled_.count(sName)) act->setEnabled(true);
  // Whatever the command left in the progress bar, it ends empty: a bar left
  // full (or busy) would say that work is still going on.
  connect(act, &QAction::triggered, this, [this, sCmd = std::string(sName), fn = std::move(fn)] {
    // Binary characters reach only the commands that work on them; the
    // others say so before they ask anything, the report left on show.
    if (const std::string sWhy = BinaryData::Refusal(sCmd, tSeq); !sWhy.empty()) {
      Ui::MsgBox(sWhy, Ui::vbInformation);
      return;
    }
    {
      const bool bOuter = !progress_->InCommand();
      CommandProgress::Scope run(*progress_);
      const long nCancels = frmStartCommon::CancelEnds();
      fn();
      // A command that ends by the user's Cancel leaves the report as it
      // was, whatever it had shown on its way.
      if (bOuter) {
        if (frmStartCommon::CancelEnds() != nCancels) PutBackReport();
        reportKept_.reset();
      }
    }
    ProgressBar().SetRange(0, 1);
    ProgressBar().SetValue(0);
  });
}

void frmStart::RefreshSubmenus() {
  const QList<QAction *> top = menuBar()->actions();
  for (auto &[name, act] : menus_) {
    if (!act->menu() || top.contains(act)) continue;
    bool bAny = false;
    for (QAction *a : act->menu()->actions()) bAny = bAny || IsBuilt(a->objectName().toStdString());
    act->setEnabled(bAny);
  }
}
