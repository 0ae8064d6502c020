#include "shell/BinaryData.h"

#include "seqdata/SeqData.h"

#include <cstdint>

namespace BinaryData {

namespace {

// What a command reads the residues as, which names the data it is for in
// its refusal.
enum class For {
  kBinary,     // works on two-state characters
  kNuc,        // nucleotides (non-coding or coding)
  kCodon,      // codons of a genetic code
  kAminoAcid,  // amino acids
  kSequences,  // nucleotides, codons or amino acids
  kOwn,        // refused with the command's own words
};

struct Entry {
  const char *sCmd;
  For what;
  const char *sOwn = nullptr; // the words of kOwn
  // The fewest sequences with which the command reads the buffer: the
  // outside aligners align files instead when it holds one sequence.
  std::int32_t nFrom = 1;
};

constexpr const char *kNotCodons = "The sequences are not codon sequences.";
constexpr const char *kDistanceTrees =
    "Distance trees are built from nucleotide, codon or amino acid sequences, not from binary data.";

// Commands not listed never read the residues of the buffer (they work on
// files, trees or settings) or take any data (File | Save or Convert and
// the other saves, Edit, Sequences | Restore, random nucleotide or amino
// acid sequences and simulated ones, which take no frequencies from binary
// data and replace them).
// clang-format off
const Entry kTable[] = {
  // Two states are what these compute on.
  {"PhylMLBinary", For::kBinary},      // two-state likelihood on each tree of a file
  {"PhylMPTwoGroup", For::kBinary},    // sites where each group holds one state and the two differ
  {"BioinfoMotifPCA", For::kBinary},   // sites coded as indicator characters, then ordinated
  {"BioinfoMotifMCA", For::kBinary},
  // Any data: shown, edited, kept or typed as they are.
  {"SeqManipulate", For::kBinary}, {"SeqViewPlain", For::kBinary}, {"SeqViewBuffer", For::kBinary},
  {"SeqViewPretty", For::kBinary}, {"SeqDelete", For::kBinary}, {"SeqDelDup", For::kBinary},
  {"SeqChType", For::kBinary}, {"SeqEdit", For::kBinary},

  // Base composition, substitution patterns, models and trees of
  // nucleotides: 0/1 are no bases, and R/Y hold only half of what these
  // count.
  {"AnaNucFreq", For::kNuc}, {"AnaSiteSpecNucFreq", For::kNuc}, {"AnaNucDiffSimple", For::kNuc},
  {"AnaNucDiffDetailed", For::kNuc}, {"AnaTwoSets", For::kNuc}, {"AnaDiNucSub", For::kNuc},
  {"AnaAnticodontRNA", For::kNuc}, {"AnaTestDistr", For::kNuc}, {"AnaAlpha", For::kNuc},
  {"AnaInvariant", For::kNuc}, {"AnaAlnIsoform", For::kNuc}, {"PhyDistPalin", For::kNuc},
  {"PhylMPNuc", For::kNuc}, {"PhylWinClade", For::kNuc}, {"PhylFastDNAML", For::kNuc},
  {"PhylDNAMLPlus", For::kNuc}, {"PhylBestNucModel", For::kNuc}, {"PhylMolClockLRT", For::kNuc},
  {"PhylRATest", For::kNuc}, {"GraphSaturation", For::kNuc}, {"SeqGetComp", For::kNuc},
  {"SeqMotifContext", For::kNuc},
  // Nucleotide chemistry and strand composition: folding, melting, free
  // energy, skews, the Z-curve, dinucleotide and tetranucleotide
  // properties, ribosome-binding sites.
  {"AnaRNAMFE", For::kNuc}, {"AnaTm", For::kNuc}, {"AnaGibbsFE", For::kNuc}, {"PhyPheneticsRNA", For::kNuc},
  {"GraphPlotRNA", For::kNuc}, {"GenomeAc", For::kNuc}, {"GenomeZ", For::kNuc}, {"Genome5UTR", For::kNuc},
  {"GraphDinucProp", For::kNuc}, {"GraphTetraNucProp", For::kNuc},
  {"AnaCpG", For::kOwn, "This function is for nucleotide sequences."},

  // Codons of the current genetic code: binary data have no triplets.
  {"AnaCodUsageRSCU", For::kCodon}, {"AnaCodUsageCAI", For::kCodon}, {"AnaCodNc", For::kCodon},
  {"AnaCodonUsageITE", For::kCodon}, {"AnaCodUsageNucBysite", For::kCodon}, {"AnaDiCodFreq", For::kCodon},
  {"AnaSiteSpecificCF", For::kCodon}, {"CodGCStop", For::kCodon}, {"AnaAllCodDiff", For::kCodon},
  {"AnaCodDiffSummary", For::kCodon}, {"AnaCodDiffMat", For::kCodon}, {"AnaCodDiff1Step", For::kCodon},
  {"AnaCodDiffsvCat", For::kCodon}, {"AnaExp", For::kCodon}, {"AnaDijNij", For::kCodon},
  {"Graph2DGel", For::kCodon}, {"SeqRandomCodSeq", For::kCodon},
  {"SeqAA", For::kOwn, kNotCodons}, {"SeqCodPos1", For::kOwn, kNotCodons}, {"SeqCodPos2", For::kOwn, kNotCodons},
  {"SeqCodPos3", For::kOwn, kNotCodons}, {"SeqCodPos12", For::kOwn, kNotCodons},
  {"SeqCodView1", For::kOwn, kNotCodons},

  // Amino acids: masses, charges, matrices and motifs of residues.
  {"AnaGetPAM", For::kAminoAcid}, {"AnaAAFreq", For::kAminoAcid}, {"AnaMotifScan", For::kAminoAcid},
  {"AnaSiteSpecAAFreq", For::kAminoAcid}, {"AnaProtIE", For::kAminoAcid}, {"AnaProtEnergeticCost", For::kAminoAcid},
  {"AnaAAEntropy", For::kAminoAcid}, {"AnaAADiff", For::kAminoAcid}, {"AnaPMF", For::kAminoAcid},
  {"PhylMLProtML", For::kAminoAcid}, {"GraphAAProp", For::kAminoAcid}, {"AlignCod2AA", For::kAminoAcid},

  // Nucleotides or amino acids: distances and models of substitution,
  // alignment scores, residue runs along a sequence (the order of binary
  // characters is arbitrary), masses, consensus residues, motifs.
  {"AnaGenDiversity", For::kSequences}, {"AnaSubSatSteel", For::kSequences}, {"AnaSubSatVek", For::kSequences},
  {"AnaPhyloInfo", For::kSequences}, {"AnaMolMass", For::kSequences}, {"SeqGetCons", For::kSequences},
  {"AnaPoly", For::kSequences}, {"PhyPhyML", For::kSequences}, {"PhylOutgroup", For::kSequences},
  {"PhylMolClockLS", For::kSequences}, {"PhylDistDatingInternalNodeCalibration", For::kSequences},
  {"PhylDistTipDating", For::kSequences}, {"PhylRecomb", For::kSequences}, {"GenomeExtractHomo", For::kSequences},
  {"GraphSiteVar", For::kSequences}, {"AlignMultiple", For::kSequences}, {"AlignKPZ", For::kSequences},
  {"AlignEval", For::kSequences}, {"AlnRefine", For::kSequences}, {"AlignFASTA", For::kSequences},
  {"AlnMAFFT", For::kSequences, nullptr, 2}, {"AlnMUSCLE", For::kSequences, nullptr, 2},
  {"SeqMotif", For::kSequences}, {"SeqTrimNearIdentical", For::kSequences}, {"AnaPWMORVAK", For::kSequences},
  {"AnaPWM2", For::kSequences}, {"BioinfoGibbs", For::kSequences},
  {"PhylDistAligned", For::kOwn, kDistanceTrees}, {"PhyPairwise", For::kOwn, kDistanceTrees},
  {"AlignExact", For::kOwn,
   "Exact match looks for a motif of letters in nucleotide or amino acid sequences; the sequences in the buffer are "
   "binary characters, which no motif can match."},
};
// clang-format on

std::string Words(const Entry &e) {
  switch (e.what) {
  case For::kBinary: return "";
  case For::kNuc: return "This function is for nucleotide sequences, not for binary data.";
  case For::kCodon: return "This function is for codon sequences, not for binary data.";
  case For::kAminoAcid: return "This function is for amino acid sequences, not for binary data.";
  case For::kSequences: return "This function is for nucleotide, amino acid or codon sequences, not for binary data.";
  case For::kOwn: return e.sOwn;
  }
  return "";
}

} // namespace

std::string Refusal(const std::string &sCmd, const SeqData &buf) {
  if (buf.sSeqType != "Binary" || buf.lNumSeq <= 0) return "";
  for (const Entry &e : kTable)
    if (sCmd == e.sCmd) return buf.lNumSeq >= e.nFrom ? Words(e) : "";
  return "";
}

} // namespace BinaryData
