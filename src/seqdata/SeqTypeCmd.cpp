#include "seqdata/SeqTypeCmd.h"

#include <algorithm>
#include <vector>

#include "platform/Progress.h"
#include "platform/Ui.h"
#include "seqdata/CodSeqUtil.h"
#include "seqdata/PostRead.h"
#include "seqdata/SeqData.h"
#include "seqdata/SeqUtil.h"
#include "seqdata/SeqUtil_Types.h"
#include "seqdata/ShellPort.h"
#include "seqdata/mAACod.h"
#include "seqdata/mAACod_Translate.h"
#include "util/ErrHandler.h"
#include "util/mORVAK.h"

namespace SeqTypeCmd {

const char *const kTAndUNotAA =
    "These nucleotides were read from letters holding both T and U, and the buffer holds both as U: which was which "
    "is lost, so as amino acids threonine (T) and selenocysteine (U) could not be told apart. The type was not "
    "changed. To read the sequences as amino acids, open the file again and choose \"Amino Acid Seq.\" in the "
    "Sequence Info dialog.";

const char *const kUnresolvedTrailer =
    "\r\n\r\nThere are unresolved codons that are translated to 'X'.\r\n"
    "If you wish to carry out further analysis on the amino\r\n"
    "acid sequences, it is advisable to leave out the sites\r\n"
    "with 'X' first.";

namespace {

constexpr const char *kNotCodon = "The sequences are not codon sequences.";

// Codons: nucleotides typed by a genetic code. Binary characters have no
// triplets, so they get neither a reading frame nor the codon commands.
bool IsCodonType(const std::string &t) { return SeqUtil::IsCodingType(t); }

void PushBuffer() { SeqUtilDepend::PushSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3); }

// Puts the buffer back from the copy a command pushed before it failed.
void UndoPush() {
  if (iNumSaved > 0) SeqUtilDepend::PopSeqBuffer();
}

void ReplaceAll(std::string &s, char from, char to) { std::replace(s.begin(), s.end(), from, to); }

std::string StopListText(const std::vector<std::int32_t> &stopList, std::int32_t lNumStop) {
  std::string s;
  for (std::int32_t k = 0; k < lNumStop; ++k) {
    const std::int32_t i = stopList[k];
    s += std::to_string(i) + " " + (i < static_cast<std::int32_t>(tSeq.sSeqName.size()) ? tSeq.sSeqName[i] : "") +
         "\r\n";
  }
  return s;
}

// The frame of aligned coding data for the codon-position commands: the
// buffer's own, else inferred, else asked. 0 when the user gives no valid
// answer (after saying so).
std::int16_t FrameForAligned() {
  if (tSeq.iReadingFrame >= 1 && tSeq.iReadingFrame <= 3) return tSeq.iReadingFrame;
  std::vector<std::int32_t> stopList;
  std::int32_t lNumStop = 0;
  std::int16_t f = CodSeqUtil::InferReadingFrame(tSeq.sSeq, tSeq.lNumSeq, tSeq.lSeqLen, stopList, lNumStop);
  if (f != 0) return f;
  const auto answer =
      Ui::InputBox("Can't infer reading frame. Which site does a complete codon start (1, 2 or 3)?", "Input", "1");
  // Cancel and an empty answer end the command without a word.
  if (!answer || answer->find_first_not_of(' ') == std::string::npos) return 0;
  const std::int32_t a = mAACod::LeadingNumber(*answer);
  if (a < 1 || a > 3) {
    Ui::MsgBox("You have chosen an invalid value. Operation aborted.", Ui::vbOKOnly);
    return 0;
  }
  return static_cast<std::int16_t>(a);
}

// Common end of the codon-position commands.
void AfterCodonPos(ShellPort &shell) {
  ErrHandler::Trap trap;
  trap.Run({
      [&] {
        tSeq.sSeqType = "NonProtein";
        tSeq.iReadingFrame = 0;
        mAACod::ReapplySeqType(tGenCode, tSeq);
      },
      // Non-protein data: the codon menus and the triplet view go grey,
      // Restore Sequences brings the codons back.
      [&] { PostRead::ShowMenusOfData(tSeq); },
      [&] { SeqUtil::DisplaySeqData(shell, tSeq); },
      [&] { SeqUtil::ShowLengthAndCount(shell, tSeq); },
  });
}

// Pushes a copy and runs the extraction on a working copy of the buffer,
// which replaces the buffer only when it succeeded; otherwise the pushed
// copy is taken off again. True when the buffer was changed.
template <class Fn> bool ExtractUnderCopy(Fn &&extract) {
  bool bDone = false;
  ErrHandler::Trap trap;
  trap.Step([&] {
    SeqData work = tSeq;
    extract(work);
    PushBuffer();
    tSeq = std::move(work);
    bDone = true;
  });
  return bDone;
}

} // namespace

void ChangeSeqType() {
  ShellPort &shell = Shell::Current();
  const std::string sOldType = tSeq.sSeqType;
  std::int16_t SeqtypeID = 0, GenCodID = 1;
  ErrHandler::Trap trap;
  bool bAnswered = false;
  // A closed dialog answers nothing: the buffer stays as it is.
  if (!trap.Step([&] { bAnswered = shell.GetSeqTypeParam(false, SeqtypeID, GenCodID); }) || !bAnswered) return;
  // Amino acids and binary characters hold the letters they were read
  // with; nucleotides hold U for T. Only a change across that line
  // rewrites letters.
  const bool bOldAsRead = sOldType == "AA" || sOldType == "Binary";
  const bool bNewAsRead = SeqtypeID != mAACod::kNonProtein && SeqtypeID != mAACod::kCoding;
  const bool bToNuc = bOldAsRead && !bNewAsRead;
  const bool bToAA = !bOldAsRead && bNewAsRead;
  const auto n = static_cast<std::size_t>(std::clamp<std::int32_t>(tSeq.lNumSeq, 0, static_cast<std::int32_t>(tSeq.sSeq.size())));
  if (bToAA && SeqtypeID == mAACod::kAminoAcid && tSeq.bTAndU && SeqUtilDepend::HoldsLetter(tSeq.sSeq, n, 'U')) {
    Ui::MsgBox(kTAndUNotAA, Ui::vbExclamation);
    return;
  }
  trap.Run({
      [&] {
        if (!(bToNuc || bToAA) || n < 1) return;
        // No saved copy here: "Work on Codon Sequence" pops the copy that
        // "Work on Amino Acid Sequence" pushed, and a copy pushed by a type
        // change would stand in its way. Amino acids get back the letters
        // the nucleotides were read with: T for DNA, U for RNA. Nucleotides
        // from amino acids spelt with U and no T are RNA, with both letters
        // they can't be taken back.
        if (bToNuc) {
          tSeq.bRNA = SeqUtilDepend::SpeltAsRNA(tSeq.sSeq, n);
          tSeq.bTAndU = SeqUtilDepend::HoldsLetter(tSeq.sSeq, n, 'T') && SeqUtilDepend::HoldsLetter(tSeq.sSeq, n, 'U');
        }
        if (bToNuc || !tSeq.bRNA)
          for (std::size_t i = 0; i < n; ++i)
            bToNuc ? ReplaceAll(tSeq.sSeq[i], 'T', 'U') : ReplaceAll(tSeq.sSeq[i], 'U', 'T');
      },
      [&] { mAACod::SetSeqType(tGenCode, SeqtypeID, GenCodID, tSeq); },
      [&] {
        if (tSeq.sSeqType != "AA" && tSeq.sSeqType != "Binary") tSeq.bIsDNA = true;
      },
      [&] {
        // Amino acids and non-protein nucleotides have no frame.
        if (!IsCodonType(tSeq.sSeqType) || !tSeq.bAligned) {
          tSeq.iReadingFrame = 0;
          return;
        }
        std::vector<std::int32_t> stopList;
        std::int32_t lNumStop = 0;
        tSeq.iReadingFrame =
            CodSeqUtil::InferReadingFrame(tSeq.sSeq, tSeq.lNumSeq, tSeq.lSeqLen, stopList, lNumStop);
        if (lNumStop > 0)
          Ui::MsgBox("Sequences with embedded stop codons:\r\nThe following sequences have embedded stop codons:\r\n" +
                         StopListText(stopList, lNumStop),
                     Ui::vbOKOnly);
      },
      [&] { PostRead::ShowMenusOfData(tSeq); },
      [&] {
        bool bFound = false;
        mORVAK::objIni().SetRecentFileSeqType(mORVAK::sCurFile, tSeq.sSeqType, bFound);
      },
  });
}

void WorkOnCodonSeq() {
  ShellPort &shell = Shell::Current();
  ErrHandler::Trap trap;
  trap.Run({
      [&] {
        if (iNumSaved > 0) SeqUtilDepend::PopSeqBuffer();
      },
      // The menus of the codons put back (or of whatever the copy held).
      [&] { PostRead::ShowMenusOfData(tSeq); },
      [&] { shell.SetMenuCaption("SeqChType", "Change Seq. Type (Current: " + tSeq.sSeqType + ")"); },
      [&] { SeqUtil::DisplaySeqData(shell, tSeq); },
      [&] { SeqUtil::ShowLengthAndCount(shell, tSeq); },
  });
}

void WorkOnCodonPos(std::int16_t p) {
  ShellPort &shell = Shell::Current();
  if (!IsCodonType(tSeq.sSeqType)) {
    Ui::MsgBox(kNotCodon, Ui::vbInformation);
    return;
  }
  bool bChanged = false;
  if (tSeq.bAligned) {
    std::int16_t frame = 0;
    ErrHandler::Trap trap;
    if (!trap.Step([&] { frame = FrameForAligned(); }) || frame == 0) return;
    bChanged = ExtractUnderCopy([&](SeqData &work) {
      std::string sMsg;
      work.iReadingFrame = frame;
      CodSeqUtil::ExtractCodonPos(p, work, sMsg, false);
    });
  } else {
    bool bCompleteStart = false;
    if (Ui::MsgBox("Sequences not aligned. Do all sequences start with a complete codon?", Ui::vbYesNo) ==
        Ui::vbYes) {
      bCompleteStart = true;
    } else if (Ui::MsgBox("Sequences not aligned. Do you want ORVAK to guess codon frames for each sequence?",
                          Ui::vbYesNo) != Ui::vbYes) {
      return;
    }
    bChanged = ExtractUnderCopy([&](SeqData &work) {
      std::string sMsg;
      CodSeqUtil::ExtractCodonPos(p, work, sMsg, bCompleteStart);
    });
  }
  if (bChanged) AfterCodonPos(shell);
}

void WorkOnCodonPos12() {
  ShellPort &shell = Shell::Current();
  if (!IsCodonType(tSeq.sSeqType)) {
    Ui::MsgBox(kNotCodon, Ui::vbInformation);
    return;
  }
  if (!tSeq.bAligned) {
    Ui::MsgBox("Please align the sequences first.", Ui::vbInformation);
    return;
  }
  std::int16_t frame = 0;
  ErrHandler::Trap trap;
  if (!trap.Step([&] { frame = FrameForAligned(); }) || frame == 0) return;
  if (ExtractUnderCopy([&](SeqData &work) {
        std::string sMsg;
        work.iReadingFrame = frame;
        CodSeqUtil::ExtractCodonPos12(work, sMsg);
      }))
    AfterCodonPos(shell);
}

void WorkOnAASeq() {
  ShellPort &shell = Shell::Current();
  if (tSeq.sSeqType == "NonProtein") {
    Ui::MsgBox("The sequences in ORVAK are not treated as codon sequences (e.g., they might be codon sequences when "
               "you read them in but they have been aligned not as codon sequences but as nucleotide sequences).",
               Ui::vbOKOnly);
    return;
  }
  if (tSeq.sSeqType == "AA") {
    Ui::MsgBox("The sequences in ORVAK are already treated as amino acid sequences. If not, click 'Sequences|Change "
               "Seq. Type'",
               Ui::vbOKOnly);
    return;
  }
  // Two-state characters are no codons: translating them would only give
  // a column of 'X'.
  if (tSeq.sSeqType == "Binary") {
    Ui::MsgBox(kNotCodon, Ui::vbInformation);
    return;
  }
  const std::int32_t n = std::min<std::int32_t>(tSeq.lNumSeq, static_cast<std::int32_t>(tSeq.sSeq.size()));
  if (n < 1) return;
  Progress &progress = shell.ProgressBar();

  // The translations are made on working copies; the buffer changes only
  // once all of them are there.
  std::vector<std::string> work(tSeq.sSeq.begin(), tSeq.sSeq.begin() + n);
  std::int32_t L = tSeq.lSeqLen;
  std::string sTrailer, sMsg;
  bool bDone = false, bBestFrame = false;
  PushBuffer();
  ErrHandler::Trap trap;
  if (tSeq.bAligned) {
    trap.Step([&] {
      bDone = mAACod::TranslateAlignedSeqs(work, tSeq.sSeqName, n, L, tGenCode.AA, sMsg, tSeq.iReadingFrame);
    });
  } else {
    progress.SetMax(n);
    const bool bYes = Ui::MsgBox("Do all sequences start with a complete start codon?", Ui::vbYesNo) == Ui::vbYes;
    bBestFrame = !bYes;
    trap.Step([&] {
      std::vector<std::string> out(static_cast<std::size_t>(n));
      std::int32_t lMax = 0;
      for (std::int32_t i = 0; i < n; ++i) {
        auto len = static_cast<std::int32_t>(work[i].size());
        if (bYes) {
          std::int32_t lLen = 0;
          out[i] = mAACod::TranslateSeq(work[i], len, 1, tGenCode.AA, lLen);
          progress.SetValue(i);
        } else {
          progress.SetValue(i);
          std::int16_t frame = 1;
          out[i] = mAACod::TranslateBestFrame(work[i], len, tGenCode.AA, frame);
        }
        lMax = std::max(lMax, static_cast<std::int32_t>(out[i].size()));
      }
      work = std::move(out);
      L = lMax;
      bDone = true;
    });
  }
  if (!bDone) {
    // Nothing of the buffer was touched; the copy pushed for the way back
    // would only shadow an older one.
    UndoPush();
    progress.SetValue(0);
    return;
  }

  bool bUnresolved = false;
  for (std::int32_t i = 0; i < n; ++i) {
    bUnresolved = bUnresolved || work[i].find_first_of("X?") != std::string::npos;
    tSeq.sSeq[i] = std::move(work[i]);
  }
  tSeq.lSeqLen = L;
  tSeq.bIsDNA = false;
  tSeq.sSeqType = "AA";
  if (tSeq.bAligned) {
    if (!sMsg.empty()) Ui::MsgBox(sMsg, Ui::vbInformation, "Info");
    if (bUnresolved) sTrailer = kUnresolvedTrailer;
  } else if (bBestFrame) {
    Ui::MsgBox("ORVAK has translated each sequence in three frames and reported the first one without an embedded "
               "stop codon. A short sequence may be translated in any frame without an embedded stop codon, and the "
               "reported AA sequence may not be correct.",
               Ui::vbExclamation, "Warning!");
  }

  ErrHandler::Trap end;
  end.Run({
      [&] { progress.SetValue(0); },
      [&] {
        // The menus of amino acids, but for the way back to the codons:
        // Work on Codon Sequence, not Restore Sequences.
        PostRead::ShowMenusOfData(tSeq);
        shell.SetMenuEnabled("SeqCod", true);
        shell.SetMenuEnabled("SeqRes", false);
        shell.SetMenuCaption("SeqChType", "Change Seq. Type (Current: " + tSeq.sSeqType + ")");
      },
      [&] { SeqUtil::DisplaySeqData(shell, tSeq, sTrailer, ""); },
      // The status bar shows the protein length, no longer the nucleotides'.
      [&] { SeqUtil::ShowLengthAndCount(shell, tSeq); },
  });
}

} // namespace SeqTypeCmd
