// Multiple alignment of the buffer: the own aligner and the ClustalW road.
#include "alignment/AlignCommands.h"

#include "alignment/mRefineAlign.h"
#include "platform/Progress.h"
#include "platform/Ui.h"
#include "seqdata/PostRead.h"
#include "seqdata/SeqUtil.h"
#include "seqdata/SeqUtil_Types.h"
#include "seqdata/ShellPort.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

namespace AlignCommands {

namespace {

constexpr const char *kTooFew = "You need to have at least two sequences to align.";

// True when the row holds at least one residue.
bool HasResidue(const std::string &s) { return s.find_first_not_of("-?. ") != std::string::npos; }

// The buffer takes the aligned rows: a saved copy first, then the rows,
// names, length and the non-coding type.
void StoreAlignment(std::vector<std::string> sSeq, std::vector<std::string> sName) {
  SeqUtilDepend::PushSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
  tSeq.lNumSeq = static_cast<std::int32_t>(sSeq.size());
  tSeq.lSeqLen = sSeq.empty() ? 0 : static_cast<std::int32_t>(sSeq[0].size());
  tSeq.sSeq = std::move(sSeq);
  tSeq.sSeqName = std::move(sName);
  tSeq.bAligned = true;
  if (tSeq.sSeqType != "AA") tSeq.sSeqType = "NonProtein";
  tSeq.iReadingFrame = 0;
  PostRead::ShowMenusOfData(tSeq);
  SeqUtil::ShowLengthAndCount(Shell::Current(), tSeq);
}

} // namespace

std::string CodingQuestionText() {
  return "You have codon sequences in ORVAK. Aligning them may introduce frameshifting indels rendering codon-based "
         "analysis inapplicable. Consequently, ORVAK will mark the aligned sequences as 'NonProtein' so that it will "
         "not apply codon-based analysis to them. \r\n\r\n"
         "There is an alternative way to align them without introducing frameshifting indels:\r\n"
         "1. Translate sequences to amino acid sequences by clicking 'Sequences|Work on Amino Acid Sequence'\r\n"
         "2. Align the resulting amino acid sequences.\r\n"
         "3. Click 'Alignment|Map nuc. seq. to aligned AA seq. in ORVAK'\r\n\r\n"
         "If you wish to take this alternative way of alignment, click 'No', otherwise click 'Yes' to proceed with "
         "risk of introducing frameshifting indels.\r\n";
}

void RunKPZAlign(const MultAlignDialogs &dlg, Progress &progress, bool bAskCoding) {
  ShellPort &shell = Shell::Current();
  if (tSeq.lNumSeq < 2) {
    Ui::MsgBox(kTooFew, Ui::vbInformation);
    return;
  }
  if (bAskCoding && SeqUtil::IsCodingType(tSeq.sSeqType) &&
      Ui::MsgBox(CodingQuestionText(), Ui::vbYesNo, "User input") != Ui::vbYes)
    return;
  mKPZ::KPZParam p = mKPZ::DefaultKPZParam(tSeq.bIsDNA);
  if (!dlg.GetKPZParam || !dlg.GetKPZParam(tSeq.bIsDNA, p)) return;
  const bool bIsAA = tSeq.sSeqType == "AA";
  std::vector<std::string> seqs = tSeq.sSeq, names = tSeq.sSeqName;
  std::int32_t n = tSeq.lNumSeq;
  std::string sMsg, sReport;
  if (!mKPZ::MultAlign(seqs, n, bIsAA, p, p.bKeepOriginalOrder, p.bKeepOriginalOrder ? nullptr : &names, sMsg,
                       sReport, &progress)) {
    // The buffer and the report stay as they were; the reason is told,
    // unless the user stopped the run.
    if (!sMsg.empty() && !progress.Cancelled()) Ui::MsgBox(sMsg, Ui::vbInformation);
    return;
  }
  StoreAlignment(std::move(seqs), std::move(names));
  SeqUtil::DisplaySeqData(shell, tSeq, "\r\n\r\n" + mKPZ::ScoringReport(bIsAA, p, sReport));
}

void DoMultAlign(const MultAlignDialogs &dlg, Progress &progress) {
  ShellPort &shell = Shell::Current();
  if (tSeq.lNumSeq < 2) {
    Ui::MsgBox(kTooFew, Ui::vbInformation);
    return;
  }
  const bool bIsAA = tSeq.sSeqType == "AA";
  if (SeqUtil::IsCodingType(tSeq.sSeqType) && Ui::MsgBox(CodingQuestionText(), Ui::vbYesNo, "User input") != Ui::vbYes)
    return;

  // Rows without a residue can't be aligned: they are left out of the run,
  // named to the user, and kept in the result as rows of gaps.
  std::vector<std::string> seqs, names, empties;
  std::vector<std::int32_t> emptyAt;
  for (std::int32_t i = 0; i < tSeq.lNumSeq; ++i) {
    if (HasResidue(tSeq.sSeq[i])) {
      seqs.push_back(tSeq.sSeq[i]);
      names.push_back(tSeq.sSeqName[i]);
    } else {
      empties.push_back(tSeq.sSeqName[i]);
      emptyAt.push_back(i);
    }
  }
  std::int32_t n = static_cast<std::int32_t>(seqs.size());
  if (!empties.empty()) {
    std::string s = "The following sequences hold no residues. They take no part in the alignment and are kept as "
                    "rows of gaps:\r\n";
    for (const auto &e : empties) s += e + "\r\n";
    Ui::MsgBox(s, Ui::vbInformation);
  }
  if (n < 2) {
    Ui::MsgBox(kTooFew, Ui::vbInformation);
    return;
  }
  const std::int32_t lMeasure = tSeq.bAligned ? tSeq.lSeqLen : StrUtil::MaxStrLen(seqs, n);
  if ((!bIsAA && lMeasure < 13) || (bIsAA && lMeasure < 5)) {
    if (empties.empty()) {
      RunKPZAlign(dlg, progress, false);
      return;
    }
  }
  std::int32_t L = 0;
  bool bAligned = false;
  bool bOk = false;
  if ((!bIsAA && lMeasure < 13) || (bIsAA && lMeasure < 5)) {
    // Short rows with empty ones beside them: the own aligner on the rest.
    mKPZ::KPZParam p = mKPZ::DefaultKPZParam(tSeq.bIsDNA);
    std::string sMsg, sReport;
    if (dlg.GetKPZParam && dlg.GetKPZParam(tSeq.bIsDNA, p)) {
      bOk = mKPZ::MultAlign(seqs, n, bIsAA, p, true, nullptr, sMsg, sReport, &progress);
      if (!bOk && !sMsg.empty() && !progress.Cancelled()) Ui::MsgBox(sMsg, Ui::vbInformation);
    }
    if (!bOk) return;
    L = static_cast<std::int32_t>(seqs[0].size());
  } else {
    bOk = dlg.DoClustal && dlg.DoClustal(seqs, names, n, L, bAligned, bIsAA, progress);
    if (!bOk) {
      // Stopped by the user (the run's Cancel is shared): no word.
      if (!progress.Cancelled())
        Ui::MsgBox("Alignment unsuccessful. Sequences in the buffer not changed.", Ui::vbInformation);
      return;
    }
    // ClustalW's alignment is polished by the column weights of its result;
    // where they cannot be had (a letter that never occurs), it stands as
    // ClustalW gave it, without a word: nobody asked for the polish.
    std::string sNoPolish;
    mRefineAlign::RefineMSAByPWM(seqs, n, L, bIsAA, &sNoPolish);
  }
  // The empty rows go back where they stood, as gaps.
  for (std::size_t k = 0; k < emptyAt.size(); ++k) {
    const std::size_t at = std::min<std::size_t>(emptyAt[k], seqs.size());
    seqs.insert(seqs.begin() + static_cast<std::ptrdiff_t>(at), std::string(L, '-'));
    names.insert(names.begin() + static_cast<std::ptrdiff_t>(at), empties[k]);
  }
  StoreAlignment(std::move(seqs), std::move(names));
  SeqUtil::DisplaySeqData(shell, tSeq);
}

} // namespace AlignCommands
