// The menu command of the recombination scans.
#include "sitevar/ViralRecomb.h"

#include "platform/Ui.h"
#include "seqdata/SeqData.h"
#include "seqdata/ShellPort.h"

namespace ViralRecomb {

void PhylRecombCommand(const SeqData &seq, ShellPort &shell, const DoViralRecombFn &doViralRecomb) {
  if (!seq.bAligned) {
    Ui::MsgBox("The sequences are not aligned. Operation aborted.", Ui::vbInformation);
    return;
  }
  if (seq.lNumSeq < 2) {
    Ui::MsgBox(kMsgTooFew, Ui::vbInformation);
    return;
  }
  std::int32_t kind = 0;
  if (seq.sSeqType == "AA") {
    kind = 1;
  } else if (seq.sSeqType == "Binary") {
    Ui::MsgBox("This function is for nucleotide, amino acid or codon sequences, not for binary data.",
               Ui::vbInformation);
    return;
  } else if (seq.sSeqType != "NonProtein") {
    kind = Ui::MsgBox("Your codon sequences can be used to compute either codon-based distances or nucleotide-based "
                      "distances. Choose 'Yes' to use codon-based distance or 'No' to use nucleotide-based distances.",
                      Ui::vbYesNo + Ui::vbQuestion) == Ui::vbYes
               ? 2
               : 0;
  }
  std::string sOut;
  if (doViralRecomb(seq.sSeq, seq.sSeqName, seq.lNumSeq, seq.lSeqLen, kind, sOut)) shell.SetDisplayText(sOut);
}

} // namespace ViralRecomb
