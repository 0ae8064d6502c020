// Reading a second sequence file and laying coding sequences onto the
// aligned proteins of the buffer.
#include "alignment/AlignCommands.h"

#include "genbank/GBRead.h"
#include "formats/OpenSeq.h"
#include "formats/SeqUtilDepend.h"
#include "formats/mMain.h"
#include "util/KeSortRank.h"
#include "platform/Progress.h"
#include "platform/Ui.h"
#include "seqdata/BufferSnapshot.h"
#include "seqdata/PostRead.h"
#include "seqdata/SeqUtil.h"
#include "seqdata/ShellPort.h"
#include "seqdata/mAACod.h"
#include "seqdata/mAACod_Translate.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/mORVAK.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace AlignCommands {

namespace {

constexpr const char *kCrLf = "\r\n";

std::int64_t FileSize(const std::string &sPath) {
  std::error_code ec;
  const auto n = std::filesystem::file_size(sPath, ec);
  return ec ? -1 : static_cast<std::int64_t>(n);
}

std::string FileStart(const std::string &sPath, std::size_t n) {
  std::ifstream in(sPath, std::ios::binary);
  std::string s(n, '\0');
  in.read(s.data(), static_cast<std::streamsize>(n));
  s.resize(static_cast<std::size_t>(in.gcount()));
  return s;
}

// Runs a step whose failure is passed over, as the reading road wants.
template <class F> void Quietly(F fn) {
  try {
    fn();
  } catch (...) {
  }
}

} // namespace

void ReadSeqFileToAlign(SeqData &rec, std::string &sPath) {
  sPath.clear();
  Ui::FileDialogResult choice;
  Quietly([&] {
    Ui::FileDialogRequest req;
    req.bOpen = true;
    req.sTitle = "Select sequence file to align...";
    req.sFilter = mMain::objSeqFmt().InFileFilter();
    req.iFilterIndex = mORVAK::objIni().GetDefaultInSeqFmt() + 1;
    req.sInitDir = mORVAK::objIni().GetDefaultOpenDir();
    choice = Ui::FileDialog(req);
  });
  if (choice.bCancelled || choice.sFileName.empty()) return;
  sPath = choice.sFileName;
  const std::int64_t lLen = FileSize(sPath);
  if (lLen <= 0) {
    Ui::MsgBox("The file named " + sPath + " is empty! Please try another file.", Ui::vbOKOnly, "Warning!");
    return;
  }
  std::int16_t code = static_cast<std::int16_t>(choice.iFilterIndex - 1);
  if (code < 0 || code >= mMain::objSeqFmt().NumInSeqFmt()) code = SeqFmt::inUnknown;
  // Content plainly of another format than the type chosen (a GenBank file
  // with the default type Pearson/FASTA) is refused as File | Open refuses
  // it.
  std::string sRefusal;
  Quietly([&] { sRefusal = OpenSeq::OtherFormatRefusal(FileStart(sPath, 200000), code, sPath); });
  if (!sRefusal.empty()) {
    Ui::MsgBox(sRefusal, Ui::vbInformation);
    return;
  }
  Quietly([&] { mMain::objSeqFmt().ValidateSeqFmtStr(FileStart(sPath, 200000), code); });
  SeqData r;
  bool bRead = false;
  if (code == SeqFmt::inGenBank) {
    // The extraction dialog chooses what to take from the GenBank file; it
    // tells why nothing was extracted, and a cancelled choice needs no word.
    std::string sNotes;
    try {
      bRead = mGB::ExtractToRecord(sPath, r, sNotes);
    } catch (...) {
      const OrvakError e = ErrHandler::ToOrvakError(std::current_exception());
      Ui::MsgBox(OpenSeq::ReadFailedText(sPath) + "\r\n\r\n" +
                     (e.Description.empty() ? ErrHandler::ErrDescription(e.Number) : e.Description),
                 Ui::vbInformation);
      return;
    }
    if (!bRead) return;
  }
  Quietly([&] {
    if (!bRead)
      bRead = SeqUtilDepend::ReadSeqFile(sPath, code, r.sSeq, r.sSeqName, r.lNumSeq, r.lSeqLen,
                                       Shell::Current().ProgressBar());
  });
  if (!bRead) {
    // Why, as File | Open says it (a file of no known format, a reader's
    // own reason ...).
    std::string sMsg = OpenSeq::ReadFailedText(sPath);
    Quietly([&] { sMsg = OpenSeq::ReadFailedMessage(sPath, code); });
    Ui::MsgBox(sMsg, Ui::vbInformation);
    return;
  }
  // Registered as a data set of its own: the buffer keeps its saved copies
  // and the current data file stays the buffer's.
  PostRead::Flags flags;
  flags.bDots = true;
  flags.bAskType = true;
  flags.bDisplay = true;
  flags.bRecent = true;
  bool bDone = false;
  Quietly([&] { bDone = PostRead::PostProcessSeq(r, flags, 0, sPath, ""); });
  if (!bDone) {
    Ui::MsgBox("Failed to postprocess the sequences.", Ui::vbInformation);
    return;
  }
  rec = std::move(r);
}

std::string MapNucToAlignedAA(const std::string &sNuc, const std::string &sAlignedAA,
                              const std::string &sCodonTable) {
  std::int32_t L = static_cast<std::int32_t>(sNuc.size());
  std::int16_t frame = 1;
  mAACod::TranslateBestFrame(sNuc, L, sCodonTable, frame);
  std::string out;
  out.reserve(sAlignedAA.size() * 3);
  std::size_t p = static_cast<std::size_t>(frame - 1);
  for (char c : sAlignedAA) {
    if (c == '-') {
      out += "---";
      continue;
    }
    if (p + 3 > sNuc.size())
      ErrHandler::Raise(ErrHandler::errSubscript, "MapNucToAlignedAA",
                        "The nucleotide sequence has fewer codons than its protein has residues.");
    out.append(sNuc, p, 3);
    p += 3;
  }
  return out;
}

void AlignCod2AA(Progress &progress) {
  ShellPort &shell = Shell::Current();
  const std::int32_t n = tSeq.lNumSeq;
  if (n < 2) {
    Ui::MsgBox("You need to have at least two sequences to align.", Ui::vbInformation);
    return;
  }
  if (tSeq.sSeqType != "AA") {
    Ui::MsgBox("The sequences in the buffer should be amino acid sequences, but the sequence type registered is " +
                   tSeq.sSeqType + ". If they are amino acid sequences, then please click Sequences|Change Seq. Type",
               Ui::vbCritical);
    return;
  }
  if (!tSeq.bAligned) {
    Ui::MsgBox("The sequences in the buffer are not aligned.", Ui::vbCritical);
    return;
  }
  for (std::int32_t i = 1; i < n; ++i)
    for (std::int32_t j = 0; j < i; ++j)
      if (tSeq.sSeqName[i] == tSeq.sSeqName[j]) {
        Ui::MsgBox("Sequence " + std::to_string(i + 1) + " and sequence " + std::to_string(j + 1) +
                       " have the same name. This function requires all sequences have unique names.",
                   Ui::vbCritical);
        return;
      }
  const std::string kPoor = " Such a sequence indicates ";
  for (std::int32_t i = 0; i < n; ++i) {
    const auto p = tSeq.sSeq[i].find('*');
    if (p != std::string::npos && static_cast<std::int32_t>(p) + 1 < tSeq.lSeqLen) {
      Ui::MsgBox("Sequence " + tSeq.sSeqName[i] + " contains embedded stop codon(s) at position " +
                     std::to_string(p + 1) + "." + kPoor +
                     "either a poorly sequenced gene or a pseudogene that is inappropriate to guide the alignment of "
                     "nucleotide sequences. Please align nucleotide sequences directly.",
                 Ui::vbInformation);
      return;
    }
  }
  for (std::int32_t i = 0; i < n; ++i) {
    const auto p = tSeq.sSeq[i].find('?');
    if (p != std::string::npos) {
      Ui::MsgBox("Sequence " + tSeq.sSeqName[i] + " contains unresolved codon at position " + std::to_string(p + 1) +
                     "." + kPoor +
                     "a poorly sequenced gene that is inappropriate to guide the alignment of nucleotide sequences. "
                     "Please align nucleotide sequences directly.",
                 Ui::vbInformation);
      return;
    }
  }
  const std::string sAsk =
      std::string("You are going to read in protein-coding nucleotide sequences to be aligned against amino acid "
                  "sequences in the buffer. If the operation is successful, then the aligned nucleotide sequences "
                  "will replace the amino acid sequences in the buffer.") +
      kCrLf + kCrLf + "There are a few requirements for this operation to be successful:" + kCrLf +
      "1. The sequence names for the nucleotide sequences should match those for the amino acid sequences." + kCrLf +
      "2. The amino acid sequences in the buffer were originally translated from the nucleotide sequences." + kCrLf +
      "3. The unresolved codons, if any, in the nucleotide sequences should have already been deleted." + kCrLf +
      kCrLf + "Do you wish to proceed?";
  if (Ui::MsgBox(sAsk, Ui::vbYesNo + Ui::vbInformation, "Please Note") != Ui::vbYes) return;

  // Whatever the reading and the checks do to the window, the menus and the
  // genetic code, a refusal or a cancel puts the buffer's state back, with
  // the report the panel showed.
  const BufferSnapshot snap = BufferSnapshot::Take();
  const std::string sShownBefore = shell.DisplayText();
  auto GiveUp = [&] { snap.RestoreKeepingDisplay(sShownBefore); };
  SeqData rec;
  std::string sPath;
  ReadSeqFileToAlign(rec, sPath);
  // The reading has told why it read nothing (or was cancelled).
  if (rec.lNumSeq <= 0 || rec.sSeqName.empty() || rec.sSeqName[0].empty() || rec.lSeqLen == 0) {
    GiveUp();
    return;
  }
  if (rec.lNumSeq >= 2 && rec.sSeq[1].find('.') != std::string::npos)
    SeqUtil::ExpandDots(rec.sSeq, rec.lNumSeq, rec.lSeqLen);
  if (rec.lNumSeq != n) {
    Ui::MsgBox(std::string("The number of the nucleotide sequences does not match the number of amino acid sequences "
                           "in the buffer.") +
                   kCrLf + kCrLf + "Number of nucleotide sequences: " + std::to_string(rec.lNumSeq) + kCrLf +
                   "Number of amino acid sequences in buffer: " + std::to_string(n),
               Ui::vbCritical);
    GiveUp();
    return;
  }
  // Matching by name on sorted copies: the buffer keeps its order.
  std::vector<std::string> aaName = snap.buf.sSeqName, aaSeq = snap.buf.sSeq;
  std::vector<std::int32_t> pos(n);
  for (std::int32_t k = 0; k < n; ++k) pos[k] = k;
  KeSortRank::QSortAscWith1(aaName, aaSeq, 0, n - 1);
  KeSortRank::QSortAscWith2(rec.sSeqName, rec.sSeq, pos, 0, n - 1);
  for (std::int32_t k = 0; k < n; ++k)
    if (rec.sSeqName[k] != aaName[k]) {
      Ui::MsgBox(std::string("The names of the nucleotide sequences do not match those of amino acid sequences in the "
                             "buffer.") +
                     kCrLf + kCrLf + "Nucleotide sequence name: " + rec.sSeqName[k] + kCrLf +
                     "Amino acid sequence name: " + aaName[k],
                 Ui::vbCritical);
      GiveUp();
      return;
    }
  std::vector<std::string> mapped(n);
  std::int32_t lShort = -1; // a nucleotide sequence with fewer codons than its protein's residues
  ErrHandler::Trap trap;
  bool bMapped = trap.Step([&] {
    progress.SetMin(0);
    progress.SetMax(n);
    for (std::int32_t k = 0; k < n; ++k) {
      try {
        mapped[k] = MapNucToAlignedAA(rec.sSeq[k], aaSeq[k], tGenCode.AA);
      } catch (const OrvakError &e) {
        if (e.Number != ErrHandler::errSubscript) throw;
        lShort = k;
        return;
      }
      progress.SetValue(k);
    }
  });
  progress.SetValue(0);
  if (lShort >= 0) {
    const auto nRes = std::count_if(aaSeq[lShort].begin(), aaSeq[lShort].end(), [](char c) { return c != '-'; });
    Ui::MsgBox("The nucleotide sequence " + rec.sSeqName[lShort] + " in " + sPath + " holds fewer codons than its "
                   "amino acid sequence holds residues (" + std::to_string(nRes) +
                   "), so it cannot be laid onto the aligned protein. The amino acid sequences should be the "
                   "translations of these nucleotide sequences.",
               Ui::vbCritical);
    GiveUp();
    return;
  }
  if (!bMapped || trap.Failed()) {
    GiveUp();
    return;
  }
  // The proteins become the newest saved copy, then the codon alignment
  // takes their place in the order of the nucleotide file.
  const std::string sType = rec.sSeqType;
  const bool bIsDNA = rec.bIsDNA;
  // The genetic code the type question chose stays current with the data.
  const GenCodeData gcChosen = tGenCode;
  snap.Restore();
  tGenCode = gcChosen;
  SeqUtilDepend::PushSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
  std::int32_t L = 0;
  for (std::int32_t k = 0; k < n; ++k) {
    tSeq.sSeq[pos[k]] = std::move(mapped[k]);
    tSeq.sSeqName[pos[k]] = rec.sSeqName[k];
    L = std::max<std::int32_t>(L, static_cast<std::int32_t>(tSeq.sSeq[pos[k]].size()));
  }
  tSeq.lSeqLen = L;
  tSeq.bAligned = true;
  tSeq.iReadingFrame = 1;
  tSeq.sSeqType = sType;
  tSeq.bIsDNA = bIsDNA;
  PostRead::ShowMenusOfData(tSeq);
  SeqUtil::ShowLengthAndCount(shell, tSeq);
  SeqUtil::DisplaySeqData(shell, tSeq);
}

} // namespace AlignCommands
