#include "trees/DistTreeCommand.h"

#include "platform/Ui.h"
#include "seqdata/CodSeqUtil.h"
#include "seqdata/SeqData.h"
#include "util/StrUtil.h"

namespace DistTree {

namespace {

constexpr const char *kCrLf = "\r\n";

// The data kind of the buffer; codon data ask which distances to use and
// whether to cut the copy to complete codons. Nothing when the user's data
// cannot be used.
std::optional<std::int16_t> DataKind(SeqData &copy) {
  if (copy.sSeqType == "AA")
    return 1;
  if (copy.sSeqType == "NonProtein")
    return 0;
  if (copy.sSeqType == "Binary") {
    Ui::MsgBox("Distance trees are built from nucleotide, codon or amino acid sequences, not from binary data.",
               Ui::vbInformation);
    return std::nullopt;
  }
  const std::string sAsk =
      std::string("You have codon sequences and may build phylogenetic tree from nucleotide-based distances "
                  "(e.g., K80, F84, TN93, GTR) or from codon-based distances (e.g., synonymous/nonsynonymous "
                  "substitutions).") +
      kCrLf + kCrLf +
      "Click 'Yes' for nucleotide-based distances (which typically leads to a more robust tree than codon-based "
      "distances) or " +
      kCrLf + "Click 'No' for codon-based distances";
  if (Ui::MsgBox(sAsk, Ui::vbYesNo + Ui::vbQuestion) == Ui::vbYes)
    return 0;
  const std::string sTrim = std::string("ORVAK will decide where the first codon begins and will site-wise delete "
                                        "unresolvable codons. You may wish to do this yourself.") +
                            kCrLf + kCrLf + "Do you wish to let ORVAK carry out the deletion?";
  if (Ui::MsgBox(sTrim, Ui::vbYesNo + Ui::vbQuestion, "Warning") == Ui::vbYes) {
    std::int16_t iFrame = copy.iReadingFrame >= 1 && copy.iReadingFrame <= 3 ? copy.iReadingFrame : 1;
    CodSeqUtil::TrimToCompleteCodons(copy.sSeq, iFrame, copy.lNumSeq, copy.lSeqLen);
    if (copy.lSeqLen == 0) {
      Ui::MsgBox("No complete codon without ambiguity is left in every sequence.", Ui::vbInformation);
      return std::nullopt;
    }
  }
  return 2;
}

} // namespace

std::optional<std::string> PhylDistAlignedCommand(const RunDistAlignedFn &run) {
  if (!tSeq.bAligned) {
    Ui::MsgBox("The sequences are not aligned. Operation aborted.", Ui::vbInformation);
    return std::nullopt;
  }
  if (tSeq.lNumSeq == 0) {
    Ui::MsgBox("Please read a sequence file first.", Ui::vbInformation);
    return std::nullopt;
  }
  if (tSeq.lNumSeq < 2) {
    Ui::MsgBox("You must have at least two sequences for a distance and three to make a tree.",
               Ui::vbInformation);
    return std::nullopt;
  }
  SeqData copy = tSeq;
  StrUtil::ReplaceParens(copy.sSeqName, copy.lNumSeq, '_');
  const std::optional<std::int16_t> kind = DataKind(copy);
  if (!kind)
    return std::nullopt;
  std::int16_t status = 1;
  std::string sOut, sError, sTree;
  run(*kind, status, false, copy.sSeq, copy.sSeqName, copy.lNumSeq, copy.lSeqLen, sOut, sError, sTree);
  if (status == 0)
    return sOut;
  if (status == 2) {
    Ui::MsgBox("Error in frmDistOpt.RunDist", Ui::vbInformation);
    return sOut + kCrLf + kCrLf + sError;
  }
  return std::nullopt;
}

} // namespace DistTree
