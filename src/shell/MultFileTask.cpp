// Rules of the job dialog for multiple data sets.
#include "shell/MultFileTask.h"

namespace MultFileTask {

namespace {
const std::string CRLF = "\r\n";
const std::string BLANK = CRLF + CRLF;
const std::string kRFTail = " You can then click 'Phylogenetics|Robinson-Foulds distance among trees' to do further "
                            "analysis.";
const std::string kConvertInfo = "Batch convert of sequence format" + BLANK +
                                 "Choose one of the output sequence format and click 'Run' to convert sequence "
                                 "format.";
} // namespace

std::string JobDescription(bool bAligned, std::int32_t iJob) {
  if (bAligned) {
    switch (iJob) {
    case 0: return kConvertInfo;
    case 1:
      return "Distance-based phylogenetics for multiple sets of aligned input sequences" + BLANK +
             "This function will compute one of the evolutionary distances you chose, and use one of the "
             "tree-building algorithms (e.g., NJ, FastME) to build trees." +
             kRFTail;
    case 2:
      return "Phylogenetics with maximum parsimony for multiple sets of aligned Nuc|AA|Codon sequences" + BLANK +
             "This function will use either the Fitch algorithm or Sankoff algorithm + a step matrix to build "
             "trees." +
             kRFTail;
    case 3:
      return "Phylogenetics with maximum likelihood for multiple sets of aligned Nuc|AA|Codon sequences" + BLANK +
             "This function will take the likelihood approach to build trees." + kRFTail;
    case 4: return "Test substitution saturation of multiple sets of aligned sequences.";
    case 5: return "Refine each multiple sequence alignment";
    case 6: return "Evaluate each multiple sequence alignment";
    case 7:
      return "Find best-fit substitution model" + BLANK +
             "For multiple set of aligned nucleotide sequences in PHYLIP format, you will input/draw an unrooted "
             "tree, and the function will find the best-fit substitution model based on likelihood ratio test "
             "for nested models and information-theoretic indices for each of the datasets in your input file.";
    case 8:
      return "Run external phylogenetic programs that handles multiple sets of data (PAML|PHYLIP|PHYML)";
    default: return "";
    }
  }
  const std::string sSame =
      ", with N sequences per set (i.e., the FASTA file will have M*N sequences, with Seq(1), Seq(N+1), "
      "Seq(2*N+1), ..., having the same name.";
  switch (iJob) {
  case 0: return kConvertInfo;
  case 1:
    return "Distance-based phylogenetics for multiple sets of unaligned input sequences" + BLANK +
           "This function will perform pairwise alignment, compute one of the simultaneously estimated "
           "evolutionary distance based on pairwise alignment, and use one of the tree-building algorithms "
           "(e.g., NJ, FastME) to build trees." +
           kRFTail;
  case 2:
    return "Performs two type of alignment for multiple sets of data" + BLANK +
           "1. Align multiple sets of nucleotide/AA sequences" + BLANK +
           "You may have a FASTA file with M sets of nuc|AA sequences" + sSame +
           " The data may arise from sequence simulation with indels so that sequences will have different "
           "lengths. You want to align each set of sequences to produce a file of M sets of aligned sequences in "
           "PHYLIP format. This function will do this for you." +
           BLANK + "2. Align multiple sets of codon sequences" + BLANK +
           "You may have a FASTA file with M sets of codon sequences" + sSame + " You want to" + CRLF +
           "1) translated the codon sequences into AA sequences according to a chosen genetic code" + CRLF +
           "2) align each set of AA sequences" + CRLF +
           "3) align the codon sequences according to the aligned AA sequences.";
  default: return "";
  }
}

const std::vector<std::string> &ExportFormats() {
  static const std::vector<std::string> v{"FASTA", "MEGA", "PHYLIP", "PAUP/NEXUS", "PAML"};
  return v;
}

std::string ExportFormatRefusal(bool bAligned, std::int32_t iFmt) {
  if (bAligned || iFmt <= 0 || iFmt >= static_cast<std::int32_t>(ExportFormats().size())) return "";
  return "The input sequences are not aligned. The " + ExportFormats()[static_cast<std::size_t>(iFmt)] +
         " format requires aligned sequences. Please choose 'Align multiple sets of seqs.'";
}

std::string NumOutFileHelp(std::int32_t NumSet) {
  const std::string N = std::to_string(NumSet);
  return "You have the option to choose a value between 1 and " + N + BLANK + "Choosing 1 will output a file with " +
         N + " data sets." + CRLF + "Choosing " + N + " will output to " + N + " files, each with one data set." +
         CRLF + "Choosing a number M between 1 and " + N + " will split the " + N +
         " into M files, which is useful when you want to run these M files in parallel on multi-node servers.";
}

bool ApplyRun(const Choice &c, bool bAligned, std::int32_t Nuc0AA1Cod2, MultJobs::JobOptions &opt,
              std::string &sRefusal) {
  sRefusal.clear();
  switch (c.iJob) {
  case 0:
    if (!bAligned && c.iSeqFmt > 0) {
      sRefusal = "The sequences are not aligned. You can either save the unaligned sequences in FASTA format, or "
                 "choose the alignment job to align the sequences first (then they can be saved to other "
                 "sequence format).";
      return false;
    }
    opt.lOption = c.iSeqFmt;
    opt.sOption = std::to_string(c.nOutFiles);
    break;
  case 1:
    opt.bTreeOnly = c.bTreeOnly;
    opt.lOption = 0;
    opt.sOption.clear();
    break;
  case 2:
    if (bAligned) {
      opt.bTreeOnly = c.bTreeOnly;
      opt.lOption = 0;
      opt.sOption.clear();
    } else {
      opt.lOption = Nuc0AA1Cod2 == 2 && !c.bNucAA ? 2 : 0;
      opt.sOption = c.iAligner == 0 ? "MAFFT" : c.iAligner == 1 ? "MUSCLE" : "CLUSTAL";
    }
    break;
  case 3:
    opt.bTreeOnly = c.bTreeOnly;
    opt.lOption = c.bDNAML ? 0 : 1;
    opt.sOption.clear();
    break;
  case 5:
  case 6:
    opt.lOption = 0;
    opt.sOption.clear();
    break;
  default: break;
  }
  opt.DoWhat = c.iJob;
  return true;
}

} // namespace MultFileTask
