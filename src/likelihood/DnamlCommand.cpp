#include "likelihood/DnamlCommand.h"

#include "platform/Ui.h"
#include "seqdata/SeqData.h"

namespace DnamlCommand {

std::optional<std::string> PhylFastDNAMLCommand(const DoDNAMLFn &doDNAML) {
  if (tSeq.lNumSeq == 0) {
    Ui::MsgBox("Please read a sequence file first.", Ui::vbInformation);
    return std::nullopt;
  }
  if (tSeq.lNumSeq < 3) {
    Ui::MsgBox("You must have at least three sequences to make a tree.", Ui::vbInformation);
    return std::nullopt;
  }
  if (!tSeq.bAligned) {
    Ui::MsgBox("The sequences are not aligned. Operation aborted.", Ui::vbOKOnly);
    return std::nullopt;
  }
  if (tSeq.sSeqType == "AA") {
    Ui::MsgBox("DNAML is for nucleotide sequences only, but the sequences in the buffer are amino acid sequences.",
               Ui::vbInformation);
    return std::nullopt;
  }
  std::string sOut;
  if (!doDNAML(sOut))
    return std::nullopt;
  return sOut;
}

} // namespace DnamlCommand
