#include "genbank/GBRead.h"

#include "formats/WriteSeq.h"
#include "genbank/GBDrivers.h"
#include "genbank/GBIndex.h"
#include "genbank/GBUTR.h"
#include "platform/Ui.h"
#include "seqdata/PostRead.h"
#include "seqdata/ShellPort.h"
#include "seqdata/mAACod.h"
#include "util/CancelProgress.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/mORVAK.h"

#include <algorithm>
#include <filesystem>
#include <utility>

namespace mGB {

namespace {

GetWhat2XFn &Dialog() {
  static GetWhat2XFn fn;
  return fn;
}

CustomSpliceFn &SpliceWindow() {
  static CustomSpliceFn fn;
  return fn;
}

const char *KeyOf(int What2X) {
  switch (What2X) {
  case 16: case 17: return kKeyExon;
  case 18: case 19: return kKeyIntron;
  case 20: case 21: case 22: case 23: case 24: case 25: return kKeymRNA;
  case 26: case 27: case 28: case 29: case 30: case 31: return kKeyrRNA;
  case 32: case 33: return kKeytRNA;
  case 34: return kKeyDloop;
  default: return kKeyCDS;
  }
}

std::string SaveName(const std::string &sTitle, const std::string &sPreset) {
  return FileUtil::GetFileNameDlg(sTitle, "FAS,FASTA,ffn,fft,fsa,faa", 2, mORVAK::objIni().GetDefaultSaveDir(),
                                  sPreset);
}

void SaveSet(const SeqData &d, const std::string &sTitle, const std::string &sPreset) {
  if (d.lNumSeq < 1) return;
  const std::string p = SaveName(sTitle, sPreset);
  // A write that fails names the file, says why and keeps the old one. The
  // pieces are nucleotides, held with U: the file carries T.
  if (!p.empty())
    ErrHandler::SaveStep(p, [&] { ReadSeq::WriteFASTA(p, ReadSeq::FileLetters(d.sSeq, false, false), d.sSeqName, d.lNumSeq); });
}

} // namespace

void SetWhat2XDialog(GetWhat2XFn fn) { Dialog() = std::move(fn); }
void SetCustomSpliceWindow(CustomSpliceFn fn) { SpliceWindow() = std::move(fn); }

bool GetWhat2X(const GBIndexData &idx, What2XChoice &choice) {
  if (!Dialog()) {
    // Without windows: the whole sequences.
    choice = What2XChoice{};
    return true;
  }
  return Dialog()(idx, choice);
}

bool IndexWithCache(const std::string &sPath, GBIndexData &idx, bool &bBuilt) {
  bBuilt = false;
  if (LoadIndexCache(sPath, idx)) return true;
  ShellPort &shell = Shell::Current();
  // "Please wait" stands while the file is indexed, and no longer: the
  // panel gets its text back whatever follows (a cancelled choice, an
  // empty extraction, an error).
  struct Wait {
    ShellPort &shell;
    std::string sBefore;
    ~Wait() { shell.SetStatusPanel(3, sBefore); }
  } wait{shell, shell.StatusPanel(3)};
  shell.SetStatusPanel(3, "Please wait ...");
  std::int64_t lLen = 0;
  bool bCirc = false;
  // Cancel ends the indexing (errCancel): no index is kept, and the
  // callers put the buffer back.
  CancelOnValue cancel(shell.ProgressBar());
  if (!IndexGBFile(sPath, idx, &cancel, lLen, bCirc)) return false;
  SaveIndexCache(idx);
  bBuilt = true;
  return true;
}

std::string ReadBases(const std::string &sText, std::int64_t lMin, std::int64_t lMax, const std::string &sWhat,
                      std::int64_t &lValue) {
  const std::size_t a = sText.find_first_not_of(" \t");
  const std::size_t b = sText.find_last_not_of(" \t");
  bool bOk = a != std::string::npos;
  std::int64_t v = 0;
  for (std::size_t i = a; bOk && i <= b; ++i) {
    const char c = sText[i];
    // Beyond lMax is out of range whatever digits follow, so the value
    // never overflows however many are typed.
    if (c < '0' || c > '9') bOk = false;
    else if (v <= lMax) v = v * 10 + (c - '0');
  }
  if (bOk && v >= lMin && v <= lMax) {
    lValue = v;
    return {};
  }
  const std::string sRange = "from " + std::to_string(lMin) + " to " + std::to_string(lMax);
  return sWhat + " must be a whole number of bases " + sRange +
         (a == std::string::npos ? "; nothing was typed." : ": \"" + sText.substr(a, b - a + 1) + "\" is not.");
}

std::string ReadNumberBox(int What2X, const std::string &sText, std::int64_t &NumNuc, std::int64_t &NumNuc2) {
  if (What2X == 14 || What2X == 15)
    return ReadBases(sText, 1, kMaxFlankLen,
                     What2X == 14 ? "The length upstream of each CDS" : "The length downstream of each CDS", NumNuc);
  if (What2X != 12 && What2X != 13) return {};
  // Two lengths at the first comma, or one for both.
  const std::size_t comma = sText.find(',');
  const std::string s1 = sText.substr(0, comma), s2 = comma == std::string::npos ? s1 : sText.substr(comma + 1);
  std::int64_t a = 0, b = 0;
  const bool bOk = ReadBases(s1, 0, kMaxFlankLen, "", a).empty() && ReadBases(s2, 0, kMaxFlankLen, "", b).empty() &&
                   a + b > 0;
  if (bOk) {
    NumNuc = a;
    NumNuc2 = b;
    return {};
  }
  const std::string sTrim = sText.substr(0, sText.find_last_not_of(" \t") + 1);
  const std::string sGiven = sTrim.find_first_not_of(" \t") == std::string::npos
                                 ? "Nothing was typed."
                                 : "\"" + sTrim.substr(sTrim.find_first_not_of(" \t")) + "\" is not.";
  return std::string(What2X == 12 ? "The E/I junction lengths must be the number of exon bases and the number of "
                                    "intron bases, separated by a comma (such as 5,12)"
                                  : "The E/E junction lengths must be the number of bases of the upstream exon and "
                                    "of the downstream exon, separated by a comma (such as 6,6)") +
         ", or one number for both: whole numbers from 0 to " + std::to_string(kMaxFlankLen) + ", not both 0. " +
         sGiven;
}

namespace {

// One length asked in an input box, asked again after a refusal; false on
// Cancel.
bool AskOneLength(const std::string &sPrompt, const std::string &sDefault, std::int64_t lMax, const std::string &sWhat,
                  std::int64_t &lValue) {
  std::string sShown = sDefault;
  for (;;) {
    const auto ans = Ui::InputBox(sPrompt, "Input", sShown);
    if (!ans) return false;
    const std::string sWhy = ReadBases(*ans, 0, lMax, sWhat, lValue);
    if (sWhy.empty()) return true;
    Ui::MsgBox(sWhy, Ui::vbExclamation);
    sShown = *ans;
  }
}

bool TakesBetween(int x) {
  return x <= 2 || (x >= 16 && x <= 21) || x == 26 || x == 27 || x == 32 || x == 33;
}

} // namespace

bool AskLengths(What2XChoice &c) {
  const int x = c.What2X;
  if (c.bBetween && TakesBetween(x)) {
    std::int64_t v = 0;
    if (!AskOneLength("Enter the minimum length of the intergenic sequences to include.", "300", kMaxMinLen,
                      "The minimum length (0 stands for 99)", v))
      return false;
    c.lMinLen = v == 0 ? 99 : v;
    return true;
  }
  if (x == 1 || x == 2) {
    std::int64_t v = 0;
    if (!AskOneLength("If you wish to include sequences flanking CDS, please enter the length of flanking sequence. "
                      "The default is 0.",
                      "0", kMaxFlankLen, "The length of the flanking sequence", v))
      return false;
    c.NumFlank = v;
  }
  return true;
}

std::string NothingExtractedMessage(const std::string &sPath, const std::string &sNotes) {
  std::string s = "No sequence extracted. Please check file: " + sPath;
  if (sNotes.empty()) return s;
  // The reasons, as many lines as a message box can show.
  constexpr int kMaxLines = 12;
  std::string head;
  int n = 0;
  std::size_t p = 0;
  for (; p < sNotes.size() && n < kMaxLines; ++n) {
    const std::size_t e = std::min(sNotes.find('\n', p), sNotes.size());
    head += sNotes.substr(p, e - p + (e < sNotes.size() ? 1 : 0));
    p = e + 1;
  }
  int more = 0;
  for (; p < sNotes.size(); p = std::min(sNotes.find('\n', p), sNotes.size()) + 1) ++more;
  s += "\r\n\r\n" + head;
  if (more > 0) s += "(and " + std::to_string(more) + " more line" + (more == 1 ? "" : "s") + ")";
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

bool RunExtraction(const GBIndexData &idx, const What2XChoice &c, SeqData &out, SeqData &second, SeqData &third,
                   SeqData &fourth, std::string &sNotes) {
  GBReport report;
  // Cancel ends the extraction (errCancel) before anything is saved or
  // registered; the callers put the buffer back.
  CancelOnValue cancel(Shell::Current().ProgressBar());
  const WalkContext w{idx, &cancel, &report};
  Naming nm;
  nm.bIncludeLocationID = c.bIncludeLocationID;
  nm.IncludeLOCUS1SpName2Both3 = c.IncludeLOCUS1SpName2Both3;
  nm.iLabelCode = c.Gene0Product1ProteinID2LocusTag3GeneID4Note5Any6None7;
  const std::string key = KeyOf(c.What2X);
  const int x = c.What2X;
  const bool bOdd = x % 2 == 1;
  bool bCoding = false;
  if (c.bBetween && TakesBetween(x)) {
    ExtractBetweenFeatures(w, c.lMinLen, out, key);
    sNotes += "Each feature covers the bases from the lowest to the highest of its parts (a trans-spliced gene "
              "covers all that lies between its parts); a feature across the origin of a circular genome covers "
              "both ends. On a circular genome, the stretch before the first feature and the one after the last "
              "are the two ends of one stretch across the origin, kept or left out together by the length of the "
              "two.\r\n"
              "Pseudogenes are included in the 'between' sequences.\r\n";
  } else {
    switch (x) {
    case 0: ExtractWholeSeqs(w, out, c.IncludeLOCUS1SpName2Both3); break;
    case 1: case 2:
      // Without flanks the pieces are coding sequences: each is taken from
      // its first whole codon (/codon_start), so that the set has one frame.
      bCoding = c.NumFlank <= 0;
      ExtractFeatureSeqs(w, out, key, x == 2, nm, sNotes, std::max<std::int64_t>(0, c.NumFlank), bCoding);
      break;
    case 3: case 4: ExtractCDSExons(w, out, key, x == 4, nm); break;
    case 5: case 6: case 22: case 23: case 28: case 29: ExtractFirstExons(w, out, key, x == 6 || x == 23 || x == 29, nm.bIncludeLocationID); break;
    case 7: ExtractMiddleExons(w, out, key, nm.bIncludeLocationID); break;
    case 8: case 9: case 24: case 25: case 30: case 31: ExtractLastExons(w, out, key, x == 9 || x == 25 || x == 31, nm.bIncludeLocationID); break;
    case 10: ExtractAll3ExonSets(w, out, second, third, fourth, key, nm); break;
    case 11: ExtractCDSIntrons(w, out, key, nm); break;
    case 12: ExtractExonIntronJunctions(w, out, second, c.NumNuc, c.NumNuc2, key, nm); break;
    case 13: {
      const std::string n = std::to_string(c.NumNuc);
      const bool bSkip =
          Ui::MsgBox("Suppose you intend to extract " + n + " nt from Exon 1, but exon 1 length is only 10. Do you "
                     "want to skip its extraction or do you want to extend further upstream to extract " + n +
                     " nt? Yes to skip and No to extend.",
                     Ui::vbYesNo + Ui::vbQuestion) == Ui::vbYes;
      ExtractExonExonJunctions(w, out, c.NumNuc, c.NumNuc2, key, nm, !bSkip);
      break;
    }
    case 14: ExtractUpstreamOfCDS(w, out, key, c.NumNuc, nm.bIncludeLocationID); break;
    case 15: ExtractDownstreamOfCDS(w, out, key, c.NumNuc, nm.bIncludeLocationID); break;
    case 16: case 17: case 18: case 19: ExtractExonIntronFeatures(w, out, key, bOdd, nm); break;
    case 20: case 21: {
      Naming any = nm;
      any.iLabelCode = 6;
      ExtractFeatureSeqs(w, out, key, x == 21, any, sNotes, 0);
      break;
    }
    case 26: case 27: case 32: case 33: ExtractFeatureSeqs(w, out, key, bOdd, nm, sNotes, 0); break;
    case 34: ExtractFeatureSeqs(w, out, key, true, nm, sNotes, 0); break;
    case 37:
      // Whole sequences, then the user's splicing; what the window leaves
      // in the record is the result.
      ExtractWholeSeqs(w, out, c.IncludeLOCUS1SpName2Both3);
      if (out.lNumSeq > 0 && SpliceWindow()) SpliceWindow()(out);
      break;
    case 35: case 36: ExtractUTRs(w, out, x == 35, nm); break;
    default: break;
    }
  }
  sNotes += report.Text();
  // Names that several pieces share are said, whichever qualifier gave
  // them: the user learns it here, not from an analysis that fails on them.
  const bool bAdvise = !c.bIncludeLocationID && x != 0 && x != 37 && !c.bBetween;
  const std::pair<const SeqData *, const char *> lists[] = {
      {&out, x == 10 ? "first exons" : x == 12 ? "5' splice sites" : ""},
      {&second, x == 10 ? "middle exons" : "3' splice sites"},
      {&third, "last exons"},
      {&fourth, "single-exon CDS"}};
  for (const auto &[d, sWhat] : lists) {
    const std::string sNote = SharedNamesNote(*d, sWhat, bAdvise);
    if (!sNote.empty()) sNotes += sNote + "\r\n";
  }
  return bCoding;
}

namespace {

// The index (cached or built) and the user's choice; false after a
// message, or when the choice was cancelled.
bool IndexAndAsk(const std::string &sPath, GBIndexData &idx, bool &bBuilt, What2XChoice &c) {
  if (!IndexWithCache(sPath, idx, bBuilt)) {
    Ui::MsgBox("GenBank parsing error.", Ui::vbOKOnly);
    return false;
  }
  // Every question comes before anything runs: a cancelled or refused
  // answer leaves the buffer and the panel as they were.
  return GetWhat2X(idx, c) && AskLengths(c);
}

} // namespace

bool ExtractToRecord(const std::string &sPath, SeqData &r, std::string &sNotes) {
  GBIndexData idx;
  bool bBuilt = false;
  What2XChoice c;
  if (!IndexAndAsk(sPath, idx, bBuilt, c)) return false;
  SeqData s2, s3, s4;
  RunExtraction(idx, c, r, s2, s3, s4, sNotes);
  if (r.lNumSeq < 1) {
    Ui::MsgBox(NothingExtractedMessage(sPath, sNotes), Ui::vbInformation);
    return false;
  }
  return true;
}

bool ReadGenBankFile(const std::string &sPathIn, bool bAdd) {
  ShellPort &shell = Shell::Current();
  if (tSeq.lNumSeq > 0) {
    if (Ui::MsgBox("For conserving memory, sequences in ORVAK's buffer will be cleared. Proceed?", Ui::vbYesNo) ==
        Ui::vbNo)
      return false;
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
  }
  std::string sPath = sPathIn;
  if (sPath.empty())
    sPath = FileUtil::GetFileNameDlg("Open huge GenBank file", "gb,gbk,gbff", 1, mORVAK::objIni().GetDefaultOpenDir(), "");
  if (sPath.empty()) return false;
  mORVAK::sCurFile = sPath;

  GBIndexData idx;
  bool bBuilt = false;
  What2XChoice c;
  if (!IndexAndAsk(sPath, idx, bBuilt, c)) return false;
  SeqData acceptor, s3, s4;
  std::string sNotes;
  tSeq.lNumSeq = 0;
  tSeq.sSeq.clear();
  tSeq.sSeqName.clear();
  if (c.What2X == 10) {
    // First exons stay in the buffer; the four sets go to files.
    RunExtraction(idx, c, tSeq, acceptor, s3, s4, sNotes);
    SaveSet(tSeq, "Save 1st exons", "FirstExon");
    SaveSet(acceptor, "Save middle exons", "MiddleExon");
    SaveSet(s3, "Save last exons", "LastExon");
    SaveSet(s4, "Save single-exon CDS", "SingleExon");
    if (!sNotes.empty()) shell.SetDisplayText(sNotes);
    // The sets live in their files; the buffer is not left holding an
    // unregistered set (the open roads put the earlier data back).
    tSeq.sSeq.clear();
    tSeq.sSeqName.clear();
    tSeq.lNumSeq = 0;
    tSeq.lSeqLen = 0;
    mORVAK::sCurFile = "FirstExon.fas";
    return false;
  }
  const bool bCoding = RunExtraction(idx, c, tSeq, acceptor, s3, s4, sNotes);
  if (tSeq.lNumSeq < 1) {
    // The reasons go into the message itself; the caller puts the earlier
    // buffer back and the panel keeps its report.
    Ui::MsgBox(NothingExtractedMessage(sPath, sNotes), Ui::vbInformation);
    return false;
  }
  PostRead::Flags f;
  f.bAdd = bAdd;
  f.bIdentical = f.bDupNames = tSeq.lNumSeq < PostRead::kMaxSeqForDupCheck;
  f.bAskType = f.bClearSaved = f.bRecent = f.bDisplay = f.bStatus = true;
  f.bClearSaved = !bAdd;
  // The type question opens on protein-coding for whole CDS; every other
  // piece (flanked CDS, exons, introns, RNA genes ...) on non-protein.
  if (bCoding) f.iProposedType = mAACod::kCoding;
  const bool bDone = PostRead::PostProcessSeq(tSeq, f, 1, sPath, tSeq.sSeqType);
  if (!bDone) Ui::MsgBox("Failed to postprocess the sequences.", Ui::vbInformation);
  if (c.What2X == 12) {
    Ui::MsgBox("5'splicing sites will be displayed, and 3'splicing sites will now be saved to a file for future "
               "study. You will be prompted for a file name.",
               Ui::vbOKOnly);
    const std::string p = FileUtil::GetFileNameDlg("Save", "FAS,FASTA,ffn,fft,fsa,faa", 2, std::filesystem::current_path().string(), "");
    if (!p.empty() && acceptor.lNumSeq > 0)
      ErrHandler::SaveStep(p, [&] {
        ReadSeq::WriteFASTA(p, ReadSeq::FileLetters(acceptor.sSeq, false, false), acceptor.sSeqName, acceptor.lNumSeq);
      });
    tSeq.bAligned = true;
  }
  if (bBuilt)
    Ui::MsgBox("A temporary file: " + IndexCachePath(sPath) +
                   ", has been written to save the structure of the GenBank file. This saves the pre-processing "
                   "step when you open it the next time.",
               Ui::vbInformation);
  shell.SetDisplayText(sNotes + "\r\n\r\n" + shell.DisplayText());
  shell.SetStatusPanel(3, std::to_string(tSeq.lSeqLen));
  shell.SetStatusPanel(4, std::to_string(tSeq.lNumSeq));
  return bDone;
}

} // namespace mGB
