#include "likelihood/OutsideML.h"

#include "likelihood/PhylipRun.h"
#include "seqdata/SeqData.h"

namespace OutsideML {

const std::vector<std::string> &Packages() {
  static const std::vector<std::string> v = {"PAML", "PHYLIP", "PhyML"};
  return v;
}

std::vector<std::string> Modules(int iPackage) {
  if (iPackage == kPAML) return {"BASEML", "CodonML", "AAML", "PAMP"};
  if (iPackage == kPHYLIP) return {"DNAML", "DNAMLK", "ProML", "ProMLK"};
  return {};
}

std::string Instruction() {
  return "Instruction: choose one in the leftmost item by clicking and then click a module in the second listbox. "
         "Then click the 'OK' button.\n\nThe programs are looked for in their package folders and on the search "
         "path; you are asked for their folder only when they are not found there.";
}

std::string ModuleDesc(int iPackage, int iRow, bool bAA) {
  if (iPackage == kPhyML)
    return "Fast Maximum likelihood method with options to estimate transition/transversion ratio and alpha "
           "parameter for fitting rate heterogeneity over sites with gamma distribution.";
  if (iPackage == kPAML) {
    static const char *const kDesc[] = {
        "ML analysis of nucleotide sequences: estimation of tree topology, branch lengths, and substitution "
        "parameters under a variety of nucleotide substitution models (JC69, K80, F81, F84, HKY85, TN93, GTR); "
        "constant or gamma rates for sites; molecular clock (rate constancy among lineages) or no clock, among-gene "
        "and within-gene variation of substitution rates; models for combined analyses of multiple sequence data "
        "sets; calculation of substitution rates at sites; reconstruction of ancestral nucleotides.",
        "ML analysis of protein-coding DNA sequences using codon substitution models (e.g., Goldman and Yang 1994, "
        "Mol. Biol. Evol. 11:725-736); calculation of the codon-usage table; estimation of synonymous and "
        "nonsynonymous substitution rates; likelihood ratio test of positive selection or relaxed selective "
        "constraints along lineages based on the dN/dS rate ratios; identification of amino acid sites or "
        "evolutionary lineages potentially under positive selection; reconstruction of ancestral codon sequences.",
        "ML analysis of amino acid sequences under a number of amino acid substitution models (Poisson, "
        "Proportional, empirical models such as those of Dayhoff et al. 1978 and Jones et al. 1992, mtREV24, and "
        "mtmam, and GTR); constant or gamma-distributed rates among sites; molecular clock (rate constancy among "
        "lineages) or no clock, among-gene and within-gene variation of substitution rates; models for combined "
        "analyses of multiple gene data; calculation of substitution rates at sites; reconstruction of ancestral "
        "amino acid sequences.",
        "Parsimony-based analyses for a given tree topology, estimation of the substitution pattern by the method "
        "of Yang and Kumar (1996); estimation of the gamma parameter for variable rates among sites by the method "
        "of moments, the method of Yang and Kumar (1996), and the method of Yang and Kumar (1996); reconstruction "
        "of ancestral character states using the algorithm of Fitch (1971) and an unpublished 'improved "
        "parsimony' method."};
    if (iRow < 0 || iRow > 3) return {};
    return std::string(kDesc[iRow]) + (PAMLRowAvailable(iRow) ? "" : "\n\n" + PAMLNotAvailable());
  }
  static const char *const kDesc[] = {
      "DNA maximum likelihood, with added function to estimate transition/transversion ratio and alpha parameter "
      "for fitting rate heterogeneity over sites with gamma distribution.",
      "DNA maximum likelihood assuming molecular clock, with added function to estimate transition/transversion "
      "ratio and alpha parameter for fitting rate heterogeneity over sites with gamma distribution.",
      "Protein maximum likelihood, with added function to estimate alpha parameter for fitting rate heterogeneity "
      "over sites with gamma distribution.",
      "Protein maximum likelihood assuming molecular clock, with added function to estimate alpha parameter for "
      "fitting rate heterogeneity over sites with gamma distribution."};
  if (iRow < 0 || iRow > 3) return {};
  std::string s = kDesc[iRow];
  if (iRow == 3) return s + "\n\n" + PhylipRun::kPromlkNotOffered;
  s += "\n\n";
  s += bAA ? "ORVAK currently has amino acid sequences, so you should choose ProML."
           : "ORVAK currently has nucleotide sequences, so you should choose DNAML or DNAMLK.";
  s += "\n\nTo analyze a file with multiple sets of sequences, quit this dialog and click 'File|Open file with "
       "multiple data sets'";
  return s;
}

bool IsAAData(const SeqData &seq, const SeqMultData &mult) {
  if (seq.lNumSeq > 0) return seq.sSeqType == "AA";
  return mult.Nuc0AA1Cod2 == 1;
}

std::string PhylipMismatch(int iRow, bool bAA) {
  switch (iRow) {
  case 0: return bAA ? "ORVAK has amino acid sequences. You should choose ProML instead of DNAML" : "";
  case 1: return bAA ? "ORVAK has amino acid sequences. You should choose ProML instead of DNAMLK" : "";
  case 2: return bAA ? "" : "ORVAK has nucleotide sequences. You should choose DNAML/DNAMLK instead of ProML";
  default: return "";
  }
}

bool PhylipRowAvailable(int iRow) { return iRow >= 0 && iRow <= 2; }
bool PAMLRowAvailable(int iRow) { return iRow >= 0 && iRow <= 3; }
std::string PAMLNotAvailable() { return "Please choose a module in the second listbox."; }

} // namespace OutsideML
