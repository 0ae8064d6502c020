// The general reader and writer: dispatch by format code.
#include "formats/SeqUtilDepend.h"

#include "formats/ReadClustal.h"
#include "formats/ReadEMBL.h"
#include "formats/ReadGCG.h"
#include "formats/ReadMEGA.h"
#include "formats/ReadMisc.h"
#include "formats/ReadNEXUS.h"
#include "formats/ReadPAML.h"
#include "formats/ReadPHYLIP.h"
#include "formats/ReadRST.h"
#include "formats/ReadSeq.h"
#include "formats/PhylipNames.h"
#include "formats/ReadText.h"
#include "formats/ReadrRNA.h"
#include "formats/WriteSeq2.h"
#include "formats/WriteSeq.h"
#include "formats/cSeqFmt.h"
#include "formats/mMain.h"
#include "platform/Ui.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <filesystem>

namespace SeqUtilDepend {

namespace {

std::string TrimBlanks(const std::string &s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

void ShowUnknownSeqFormat() { Ui::MsgBox("Error!!!\r\nUnknown sequence format.", Ui::vbInformation); }

std::string g_lastFailure;

std::string ExtensionUpper(const std::string &sPath) {
  const std::string name = std::filesystem::path(sPath).filename().string();
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return {};
  std::string e = name.substr(dot + 1);
  for (char &c : e)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return e;
}

// Hands the text to the reader of the code. False for a code that is not
// read here (after its message).
bool RunReader(std::int16_t code, const std::string &sPath, std::string &sText, std::vector<std::string> &seqs,
               std::vector<std::string> &names, std::int32_t &n, std::int32_t &len, Progress &progress) {
  using namespace SeqFmt;
  switch (code) {
  case inEMBL: mEMBL::ReadEMBLStr(sText, seqs, names, n, len, progress); return true;
  case inClustal: ReadSeq::ReadClustalStr(sText, seqs, names, n, len); return true;
  case inMEGA: ReadSeq::ReadMEGAStr(sText, seqs, names, n, len); return true;
  case inPHYLIP: ReadSeq::ReadPHYLIPStr(sText, seqs, names, n, len, false); return true;
  case inNEXUS: ReadSeq::ReadPAUPStr(sText, seqs, names, n, len); return true;
  case inPAML: ReadSeq::ReadPAMLStr(sText, seqs, names, n, len); return true;
  case inIG: ReadSeq::ReadIGStr(sText, seqs, names, n, len); return true;
  case inRST:
    // A report whose list states its counts is read by them whatever the
    // file is called: PAML names its report rst, without extension.
    if (ExtensionUpper(sPath) == "RST" || HasCountedRSTList(sText)) ReadRSTSeq(sText, seqs, names, n, len);
    else ReadRSTSeqToEnd(sText, seqs, names, n, len);
    return true;
  case inGCG: ReadSeq::ReadGCGStr(sText, seqs, names, n, len); return true;
  case inMSF: ReadSeq::ReadMSFStr(sText, seqs, names, n, len); return true;
  case inStrider: ReadSeq::ReadStriderStr(sText, seqs, names, n, len); return true;
  case inFitch: ReadSeq::ReadFitchStr(sText, seqs, names, n, len); return true;
  case inPIR: ReadSeq::ReadPIRStr(sText, seqs, names, n, len); return true;
  case inNBRF: ReadSeq::ReadNBRFStr(sText, seqs, names, n, len); return true;
  case inRRNA: ReadSeq::ReadrRNASecStructStr(sText, seqs, names, n, len); return true;
  default: ShowUnknownSeqFormat(); return false;
  }
}

} // namespace

const std::string &LastReadFailure() { return g_lastFailure; }

bool ReadSeqFile(const std::string &sPath, std::int16_t iInSeqFmt, std::vector<std::string> &sSeq,
                 std::vector<std::string> &sSeqName, std::int32_t &lNumSeq, std::int32_t &lSeqLen,
                 Progress &progress) {
  // The reader fills arrays of its own; the caller's are replaced only when
  // the read succeeds.
  std::vector<std::string> seqs, names;
  std::int32_t n = 0, len = 0;
  g_lastFailure.clear();

  if (iInSeqFmt == SeqFmt::inFASTA) {
    // The one checked reading of FASTA files, which the commands that read
    // FASTA files of their own share: a byte-order mark passed over, a NUL
    // byte refused with its line, records only at a ">" that begins a line.
    g_lastFailure = ReadSeq::CheckedFASTAFile(sPath, seqs, names, n, len, ReadSeq::FASTAOptions{}, progress);
    if (!g_lastFailure.empty()) return false;
  } else {
    std::string sText = FileUtil::GetFileText(sPath);
    // A byte-order mark (as Windows editors save text) is not part of the
    // first line the readers look at.
    ReadText::DropUtf8Bom(sText);
    if (sText.empty()) return false;
    if (iInSeqFmt == SeqFmt::inZuker || iInSeqFmt == SeqFmt::inOlsen || iInSeqFmt == SeqFmt::inUnknown) {
      // Said once, by the caller's refusal that names the file.
      g_lastFailure = ReadSeq::RefuseSeqFormat(iInSeqFmt);
      return false;
    }
    // A binary file is no sequence text, whatever format was chosen.
    if (sText.find('\0') != std::string::npos && iInSeqFmt >= 0 && iInSeqFmt <= SeqFmt::inUnknown &&
        iInSeqFmt != SeqFmt::inGenBank && iInSeqFmt != SeqFmt::inUniGene && iInSeqFmt != SeqFmt::inNeXML &&
        iInSeqFmt != SeqFmt::inTrace) {
      g_lastFailure = "The file is not a text file.";
      return false;
    }
    try {
      if (!RunReader(iInSeqFmt, sPath, sText, seqs, names, n, len, progress)) return false;
    } catch (...) {
      // A reader that can't make sense of the text says why; the caller's
      // arrays stay as they were.
      const OrvakError e = ErrHandler::ToOrvakError(std::current_exception());
      g_lastFailure = e.Description.empty() ? ErrHandler::ErrDescription(e.Number) : e.Description;
      return false;
    }
  }

  if (n < 1 || seqs.empty() || seqs[0].empty()) {
    if (g_lastFailure.empty() && iInSeqFmt != SeqFmt::inFASTA) g_lastFailure = "No sequence was found in the file.";
    return false;
  }
  if (iInSeqFmt != SeqFmt::inFASTA)
    for (std::int32_t i = 0; i < n; ++i) names[i] = TrimBlanks(names[i]);
  sSeq = std::move(seqs);
  sSeqName = std::move(names);
  lNumSeq = n;
  lSeqLen = len;
  return true;
}

std::string FormatRefusal(std::int16_t iOutSeqFmt, const std::vector<std::string> &sSeq, std::int32_t lNumSeq) {
  const char *sFormat = nullptr, *sWhy = nullptr;
  switch (iOutSeqFmt) {
  case SeqFmt::outPAML:
    sFormat = "PAML";
    sWhy = "PAML reads the digits among the residues as site numbers and passes over them";
    break;
  case SeqFmt::outEMBL:
    sFormat = "EMBL/SwissProt";
    sWhy = "the digits of a sequence line are the numbers of its sites";
    break;
  default: return {};
  }
  const std::size_t n = std::min(sSeq.size(), static_cast<std::size_t>(std::max(lNumSeq, 0)));
  for (std::size_t i = 0; i < n; ++i)
    if (sSeq[i].find_first_of("0123456789") != std::string::npos)
      return std::string(sFormat) + " files cannot hold characters written as digits (such as binary characters 0 "
                                    "and 1): " + sWhy + ", so the file could not be read back. Nothing was saved; "
                                    "FASTA, MEGA, PHYLIP and NEXUS files hold them.";
  return {};
}

namespace {

// The name of the format for the words about its names.
const char *FormatWord(std::int16_t iOutSeqFmt) {
  switch (iOutSeqFmt) {
  case SeqFmt::outFASTA: return "FASTA";
  case SeqFmt::outMEGA: return "MEGA";
  case SeqFmt::outPHYLIP: return "PHYLIP";
  case SeqFmt::outPAML: return "PAML";
  case SeqFmt::outMSF: return "GCG MSF";
  case SeqFmt::outEMBL: return "EMBL/SwissProt";
  case SeqFmt::outPHYLTEST: return "PHYLTEST";
  default: return "";
  }
}

} // namespace

FileNames NamesForFormat(std::int16_t iOutSeqFmt, const std::vector<std::string> &sSeqName, std::int32_t lNumSeq,
                         std::int16_t iPhylipWidth) {
  FileNames r;
  const std::size_t n = std::min(sSeqName.size(), static_cast<std::size_t>(std::max(lNumSeq, 0)));
  const std::vector<std::string> sOrig(sSeqName.begin(), sSeqName.begin() + static_cast<std::ptrdiff_t>(n));
  r.sName = sOrig;
  const bool bNexus = iOutSeqFmt == SeqFmt::outNEXUS;
  const char *sFormat = bNexus ? "NEXUS" : FormatWord(iOutSeqFmt);
  if (!*sFormat) return r;
  // The names as the format holds them and as the program reads them back:
  // the layouts end a name at its first blank (EMBL and SwissProt ID lines
  // at a ";" too), and strict PHYLIP holds 10 characters of it. NEXUS
  // quotes what a bare word cannot hold, but its readers take names that
  // differ only in case for one taxon.
  const bool bCut = iOutSeqFmt == SeqFmt::outPHYLIP && iPhylipWidth <= static_cast<std::int16_t>(PhylipNames::kWidth);
  bool bBlank = false, bShort = false;
  for (std::string &name : r.sName) {
    if (bNexus) break;
    for (char &c : name)
      if (c == ' ' || c == '\t' || (c == ';' && iOutSeqFmt == SeqFmt::outEMBL)) {
        c = '_';
        bBlank = true;
      }
    if (bCut) {
      std::string t = PhylipNames::Head(name, PhylipNames::kWidth);
      if (t.size() < name.size()) bShort = true;
      name = std::move(t);
    }
  }
  // A changed name never becomes another sequence's name.
  const bool bNumbered =
      PhylipNames::KeepApart(sOrig, r.sName, PhylipNames::Apart{bCut ? PhylipNames::kWidth : 0, bNexus, false});
  std::string list;
  std::size_t changed = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (r.sName[i] == sOrig[i]) continue;
    ++changed;
    list += "\r\n" + sOrig[i] + "  is written as  " + r.sName[i];
  }
  if (changed == 0) return r;
  std::vector<std::string> why;
  if (bBlank)
    why.push_back(std::string(sFormat) + " files end a name at its first blank" +
                  (iOutSeqFmt == SeqFmt::outEMBL ? " or \";\"" : "") + ", so " +
                  (iOutSeqFmt == SeqFmt::outEMBL ? "these were" : "blanks in names were") + " written as \"_\"");
  if (bShort) why.push_back("strict PHYLIP files hold 10 characters of a name, so longer names were cut");
  if (bNumbered)
    why.push_back(bNexus ? "NEXUS readers take names that differ only in the case of their letters for one name, "
                           "so such names were told apart by a number"
                         : "names that came out alike, or alike to another sequence's name, were told apart by a "
                           "number");
  std::string sWhy;
  for (std::size_t k = 0; k < why.size(); ++k) sWhy += (k ? "; " : "") + why[k];
  r.sNote = "The names of " + std::to_string(changed) + (changed == 1 ? " sequence" : " sequences") +
            " could not be kept as they are: " + sWhy + "." + list;
  return r;
}

void WriteForTarget(const std::string &sTarget, const std::string &sWriteTo, const std::function<void()> &write,
                    std::string *pWhyNot) {
  const bool bElsewhere = !sWriteTo.empty() && sWriteTo != sTarget;
  if (pWhyNot) pWhyNot->clear();
  try {
    // The file written beside the target is put in place later: a folder
    // in the target's place could not take it then, so it is said now.
    std::error_code ec;
    if (bElsewhere && std::filesystem::exists(sTarget, ec) && !std::filesystem::is_regular_file(sTarget, ec))
      ErrHandler::Raise(ErrHandler::errPathFileAccess, "WriteForTarget", "A folder or other non-file stands there.");
    write();
  } catch (...) {
    OrvakError err = ErrHandler::ToOrvakError(std::current_exception());
    if (err.Number == ErrHandler::errCancel) throw err;
    // The user knows the target, not the name it is written under first.
    if (bElsewhere)
      for (std::string *s : {&err.Description, &err.Source})
        for (std::size_t p = s->find(sWriteTo); p != std::string::npos; p = s->find(sWriteTo, p + sTarget.size()))
          s->replace(p, sWriteTo.size(), sTarget);
    if (pWhyNot) *pWhyNot = ErrHandler::WriteFailureReason(err, sTarget);
    throw err;
  }
}

bool SaveSeqFile(const std::string &sPath, std::int16_t iOutSeqFmt, const std::vector<std::string> &sSeq,
                 const std::vector<std::string> &sSeqNameIn, std::int32_t lNumSeq, bool &bIsDNA,
                 std::string &sSeqType, Progress *progress, std::int32_t lSeqLen, std::string *pNameNote,
                 SaveElsewhere *pElsewhere) {
  // A file the program could not read back is never written.
  if (const std::string sWhy = FormatRefusal(iOutSeqFmt, sSeq, lNumSeq); !sWhy.empty()) {
    Ui::MsgBox(sWhy, Ui::vbInformation);
    return false;
  }
  // Every writer replaces the file in one step, so a write that fails
  // leaves the old file as it was; SaveStep says so, names the file and
  // offers Retry or Cancel. The file written is sPath's own or, for a
  // caller placing several at once, the one beside it.
  const std::string sWriteTo = pElsewhere && !pElsewhere->sWriteTo.empty() ? pElsewhere->sWriteTo : sPath;
  std::string sTarget = sWriteTo;
  // The names as the format holds them, and what is to be said of those
  // it cannot hold as they are: after the file is written, to the caller
  // or in a message of its own.
  FileNames names;
  const std::vector<std::string> &sSeqName = names.sName;
  auto save = [&](const std::function<void()> &write) {
    if (!ErrHandler::SaveStep(sPath, [&] {
          WriteForTarget(sPath, sWriteTo, write, pElsewhere ? &pElsewhere->sWhyNot : nullptr);
        }))
      return false;
    if (pNameNote) *pNameNote = names.sNote;
    else if (!names.sNote.empty()) Ui::MsgBox("The file " + sPath + " was saved. " + names.sNote, Ui::vbInformation);
    return true;
  };
  if (iOutSeqFmt != SeqFmt::outPHYLIP) names = NamesForFormat(iOutSeqFmt, sSeqNameIn, lNumSeq);
  switch (iOutSeqFmt) {
  case SeqFmt::outFASTA:
    return save([&] { ReadSeq::WriteFASTA(sWriteTo, sSeq, sSeqName, lNumSeq); });
  case SeqFmt::outMEGA:
    return save([&] { ReadSeq::WriteMEGA(sTarget, sSeq, sSeqName, lNumSeq, lSeqLen, false); });
  case SeqFmt::outPHYLIP: {
    std::int16_t iWidth = 10;
    ErrHandler::Trap trap;
    const bool bAsked = trap.Step([&] {
      if (lNumSeq < 1) return;
      const std::int32_t lMax = StrUtil::MaxStrLen(sSeqNameIn, lNumSeq);
      if (lMax <= 10) return;
      const int ans =
          Ui::MsgBox("Do you want to limit file name to 10 characters long?", Ui::vbYesNo + Ui::vbInformation);
      if (ans == Ui::vbNo) iWidth = static_cast<std::int16_t>(std::min<std::int32_t>(lMax, 32767));
    });
    if (!bAsked) return false;
    names = NamesForFormat(iOutSeqFmt, sSeqNameIn, lNumSeq, iWidth);
    // A name told apart by a number may be longer than the longest given.
    if (iWidth > 10 && lNumSeq > 0)
      iWidth = static_cast<std::int16_t>(
          std::clamp<std::int32_t>(StrUtil::MaxStrLen(names.sName, lNumSeq), iWidth, 32767));
    return save([&] { ReadSeq::WritePHYLIP(sTarget, sSeq, sSeqName, lNumSeq, lSeqLen, iWidth, false); });
  }
  case SeqFmt::outPAML:
    return save([&] { ReadSeq::WritePAML(sTarget, sSeq, sSeqName, lNumSeq, lSeqLen, false); });
  case SeqFmt::outNeXML:
    Ui::MsgBox("neXML not supported in this version. Please see the program's web site at " + mMain::sDownloadPage,
               Ui::vbOKOnly);
    return false;
  case SeqFmt::outNEXUS:
    return save([&] { WriteNEXUSData(sTarget, sSeq, sSeqName, lNumSeq, lSeqLen, bIsDNA, sSeqType, false); });
  case SeqFmt::outMSF:
    return save([&] {
      const std::int32_t lMax = lNumSeq > 0 ? StrUtil::MaxStrLen(sSeqName, lNumSeq) : 0;
      ReadSeq::WriteMSF(sWriteTo, sSeq, sSeqName, lNumSeq, lSeqLen, sSeqType, lMax);
    });
  case SeqFmt::outEMBL:
    return save([&] { ReadSeq::WriteEMBL(sWriteTo, sSeq, sSeqName, lNumSeq, lSeqLen, !bIsDNA); });
  default:
    Ui::MsgBox("Unknown format.", Ui::vbOKOnly);
    return false;
  }
}

namespace {

// Two-state characters alone (missing states and gaps aside): no NEXUS
// reader takes 0 and 1 for bases or amino acids.
bool OnlyZeroOne(const std::vector<std::string> &sSeq, std::int32_t n) {
  bool bState = false;
  for (std::int32_t i = 0; i < n; ++i)
    for (char c : sSeq[static_cast<std::size_t>(i)]) {
      if (c == '0' || c == '1') bState = true;
      else if (c != '-' && c != '?' && c != '.') return false;
    }
  return bState;
}

} // namespace

void WriteNEXUSData(std::string &sPathOrText, const std::vector<std::string> &sSeq,
                    const std::vector<std::string> &sSeqName, std::int32_t lNumSeq, std::int32_t lSeqLen, bool bIsDNA,
                    const std::string &sSeqType, bool bReturnText) {
  const std::int32_t n = std::clamp<std::int32_t>(lNumSeq, 0, static_cast<std::int32_t>(std::min(sSeq.size(), sSeqName.size())));
  const std::int32_t lMax = n > 0 ? StrUtil::MaxStrLen(sSeqName, n) : 0;
  const bool bBinary = (sSeqType == "Binary" && !bIsDNA) || OnlyZeroOne(sSeq, n);
  const bool bProtein = !bIsDNA && !bBinary;
  // The letters come as the file is to carry them: U and no T is RNA.
  const bool bRNA = bIsDNA && !bBinary && SpeltAsRNA(sSeq, static_cast<std::size_t>(n));
  ReadSeq::WriteNEXUS(sPathOrText, sSeq, sSeqName, lNumSeq, lSeqLen,
                      static_cast<std::int16_t>(std::min<std::int32_t>(lMax, 32767)), bProtein, bReturnText, bRNA,
                      bBinary);
}

std::int16_t JobNameWidth(const std::vector<std::string> &sSeqName, std::int32_t n, bool bNameLen10) {
  const std::int32_t lMax = n > 0 ? StrUtil::MaxStrLen(sSeqName, n) : 0;
  if (lMax <= 10 || bNameLen10) return 10;
  return static_cast<std::int16_t>(std::min<std::int32_t>(lMax, 32767));
}

const std::vector<JobOutFormat> &JobOutFormats() {
  static const std::vector<JobOutFormat> v = {{"FASTA", SeqFmt::outFASTA, ".fas"},
                                              {"MEGA", SeqFmt::outMEGA, ".meg"},
                                              {"PHYLIP", SeqFmt::outPHYLIP, ".phy"},
                                              {"PAUP/NEXUS", SeqFmt::outNEXUS, ".nex"},
                                              {"PAML", SeqFmt::outPAML, ".pml"}};
  return v;
}

void WriteJobFile(const std::string &sPath, std::int16_t iOutSeqFmt, const std::vector<std::string> &sSeq,
                  const std::vector<std::string> &sSeqNameIn, std::int32_t lNumSeq, std::int32_t lSeqLen,
                  bool bNameLen10, bool bIsAA, std::string *pNameNote) {
  std::string sTarget = sPath;
  if (const std::string sWhy = FormatRefusal(iOutSeqFmt, sSeq, lNumSeq); !sWhy.empty())
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "WriteJobFile", sWhy);
  if (static_cast<std::int32_t>(sSeqNameIn.size()) < lNumSeq)
    ErrHandler::Raise(ErrHandler::errSubscript, "WriteJobFile");
  // The names as the format holds them: names cut to strict PHYLIP's 10
  // characters are kept apart, blanks are "_" where a name ends at one.
  const FileNames names =
      NamesForFormat(iOutSeqFmt, sSeqNameIn, lNumSeq, JobNameWidth(sSeqNameIn, lNumSeq, bNameLen10));
  const std::vector<std::string> &sSeqName = names.sName;
  if (pNameNote) *pNameNote = names.sNote;
  switch (iOutSeqFmt) {
  case SeqFmt::outFASTA: ReadSeq::WriteFASTA(sPath, sSeq, sSeqName, lNumSeq); break;
  case SeqFmt::outMEGA: ReadSeq::WriteMEGA(sTarget, sSeq, sSeqName, lNumSeq, lSeqLen, false); break;
  case SeqFmt::outPHYLIP:
    ReadSeq::WritePHYLIP(sTarget, sSeq, sSeqName, lNumSeq, lSeqLen, JobNameWidth(sSeqName, lNumSeq, bNameLen10),
                         false);
    break;
  case SeqFmt::outNEXUS: WriteNEXUSData(sTarget, sSeq, sSeqName, lNumSeq, lSeqLen, !bIsAA, bIsAA ? "AA" : "", false); break;
  case SeqFmt::outPAML: ReadSeq::WritePAML(sTarget, sSeq, sSeqName, lNumSeq, lSeqLen, false); break;
  default: ErrHandler::Raise(ErrHandler::errInvalidArgument, "WriteJobFile", "Unknown output format.");
  }
}

} // namespace SeqUtilDepend
