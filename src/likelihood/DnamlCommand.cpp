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
  // Sequences of gaps and missing bases alone give no site to the search:
  // said before the options are asked.
  bool bBase = false;
  for (std::int32_t i = 0; i < tSeq.lNumSeq && i < static_cast<std::int32_t>(tSeq.sSeq.size()) && !bBase; ++i)
    bBase = tSeq.sSeq[static_cast<std::size_t>(i)].find_first_not_of("-?N") != std::string::npos;
  if (!bBase) {
    Ui::MsgBox("The sequences hold no base, only gaps and missing or unknown bases ('-', '?', 'N'): there is no "
               "tree to search.",
               Ui::vbInformation);
    return std::nullopt;
  }
  std::string sOut;
  if (!doDNAML(sOut))
    return std::nullopt;
  return sOut;
}

} // namespace DnamlCommand
