#include "formats/BatchConv.h"

#include "formats/SeqUtilDepend.h"
#include "formats/WriteSeq.h"
#include "formats/WriteSeq2.h"
#include "formats/mMain.h"
#include "platform/Progress.h"
#include "platform/Ui.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/PendingFiles.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>

namespace mBatch {

namespace {

std::string Trimmed(const std::string &s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string::npos)
    return "";
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// The sets as a buffer of theirs would be typed, which the writers take:
// "AA", "Binary", or nucleotides (codons among them). Binary sets are no
// nucleotides, whatever bIsDNA a file or a question left.
bool SetsAreDNA(const SeqMultData &t) { return t.Nuc0AA1Cod2 != 3 && t.bIsDNA; }
std::string SetsType(const SeqMultData &t) {
  return t.Nuc0AA1Cod2 == 1 ? "AA" : t.Nuc0AA1Cod2 == 3 ? "Binary" : "";
}

// The sets' texts in the writers' return-text forms.
std::string SetText(SeqMultData &t, std::int16_t iFmt, std::int32_t k, const std::vector<std::string> &sName) {
  const std::vector<std::string> seq = ReadSeq::FileLetters(t, k);
  const std::int32_t L = t.lSeqLen[static_cast<std::size_t>(k)];
  std::string s;
  switch (iFmt) {
  case 0:
    ReadSeq::GetFASTAStr(s, seq, sName, t.lNumSeq, t.bIsDNA);
    break;
  case 1:
    ReadSeq::WriteMEGA(s, seq, sName, t.lNumSeq, L, true);
    break;
  case 2:
    ReadSeq::WritePHYLIP(s, seq, sName, t.lNumSeq, L, 10, true);
    break;
  case 3:
    SeqUtilDepend::WriteNEXUSData(s, seq, sName, t.lNumSeq, L, SetsAreDNA(t), SetsType(t), true);
    break;
  default:
    ReadSeq::WritePAML(s, seq, sName, t.lNumSeq, L, true);
    break;
  }
  return s;
}

} // namespace

const std::vector<std::string> &BatchFmtEntries() {
  static const std::vector<std::string> v{
      "MEGA files,*.MEG",       "IntelliGenetics, *.IG",
      "Pearson/FASTA, *.FAS",   "PAML, *.PML",
      "GenBank, *.GB",          "GCG single sequence format, *.GCG",
      "GCG multiple sequence format, *.MSF", "PHYLIP, *.PHY",
      "EMBL, *.EBL",            "DNA Strider, *.STR",
      "Fitch, *.FIT",           "PIR/CODATA, *.PIR",
      "PAUP/NEXUS, *.NEX",      "NBRF, *.NBR"};
  return v;
}

std::string BatchFmtExtension(int iPos) {
  if (iPos < 0 || iPos >= kNumBatchFmt)
    ErrHandler::Raise(ErrHandler::errSubscript, "BatchFmtExtension");
  const std::string &e = BatchFmtEntries()[static_cast<std::size_t>(iPos)];
  return e.substr(e.rfind('*') + 1);
}

int BatchFmtOutCode(int iPos) {
  static const int codes[kNumBatchFmt] = {1, -1, 0, 5, -1, -1, 6, 2, 7, -1, -1, -1, 3, -1};
  return iPos >= 0 && iPos < kNumBatchFmt ? codes[iPos] : -1;
}

void SeqTypeFlags(int iOpt, bool &bIsDNA, std::string &sSeqtype) {
  bIsDNA = iOpt == 0;
  sSeqtype = iOpt == 2 ? "AA" : "";
}

std::int32_t ParseNameWidth(const std::string &sText) {
  const std::string s = Trimmed(sText);
  bool bOk = !s.empty();
  long v = 0;
  if (bOk) {
    errno = 0;
    char *end = nullptr;
    v = std::strtol(s.c_str(), &end, 10);
    bOk = end && *end == '\0' && errno == 0 && v >= INT32_MIN && v <= INT32_MAX;
  }
  if (!bOk)
    ErrHandler::Raise(13, "cmdDone_Click", "Type mismatch");
  return static_cast<std::int32_t>(v);
}

std::string BatchOutPath(const std::string &sOutFolder, const std::string &sInFile, const std::string &sSuffix,
                         const std::string &sExt) {
  return FileUtil::AddBackslash(sOutFolder) + FileUtil::StripFileExt(sInFile, false) + sSuffix + sExt;
}

std::string OutCodeExtension(std::int32_t iOutCode) {
  switch (iOutCode) {
  case 0:
    return ".fas";
  case 1:
    return ".meg";
  case 2:
    return ".phy";
  case 3:
    return ".nex";
  case 5:
    return ".pml";
  case 6:
    return ".msf";
  case 7:
    return ".ebl";
  default:
    return ".txt";
  }
}

bool BatchConvertFiles(const std::vector<std::string> &sFiles, std::int32_t lCount, std::int32_t iInFmt,
                       std::int32_t iOutFmt, std::string &sOutFolder, std::string &sFailList, std::string &sSuffix,
                       bool bIsDNA, std::string &sSeqType, std::int32_t & /*lMaxNameLen*/, Progress &progress,
                       const std::string &sOutExt, const std::function<bool(const std::string &)> &mayWrite,
                       std::vector<std::int16_t> *pInFmts) {
  const std::int32_t n = std::max<std::int32_t>(0, std::min<std::int32_t>(lCount, static_cast<std::int32_t>(sFiles.size())));
  const std::string sExt = sOutExt.empty() ? OutCodeExtension(iOutFmt) : sOutExt;
  const std::string CRLF = "\r\n";
  std::string sWritten, sNot, sNameNotes;
  progress.SetMin(0);
  progress.SetMax(n);
  std::int32_t i = 0;
  for (; i < n; ++i) {
    const std::string &sIn = sFiles[static_cast<std::size_t>(i)];
    std::int16_t iFmt = static_cast<std::int16_t>(iInFmt);
    std::vector<std::string> sSeq, sName;
    std::int32_t lNum = 0, lLen = 0;
    bool bRead = false;
    std::string sWhy;
    try {
      if (iInFmt == kGuessInFmt) {
        // The format table looks at the start of the text only: only that
        // is read for the guess.
        mMain::objSeqFmt().GetFileTypeStr(FileUtil::ReadFilePart(sIn, 1, 200000), iFmt);
      }
      bRead = SeqUtilDepend::ReadSeqFile(sIn, iFmt, sSeq, sName, lNum, lLen, progress);
      if (!bRead) sWhy = SeqUtilDepend::LastReadFailure();
    } catch (const OrvakError &e) {
      sWhy = e.Description;
    }
    if (!bRead) {
      sNot += FileUtil::BareName(sIn) + ": not read (" + (sWhy.empty() ? "no sequence was found in it" : sWhy) + ")" +
              CRLF;
      progress.SetValue(i);
      continue;
    }
    // A file converted into itself would be lost if the writer failed half
    // way; a replaced file needs the caller's consent.
    const std::string sOut = BatchOutPath(sOutFolder, sIn, sSuffix, sExt);
    std::error_code ec;
    if (std::filesystem::exists(sOut, ec) && std::filesystem::equivalent(sOut, sIn, ec)) {
      sNot += FileUtil::BareName(sIn) + ": its output would replace it; choose another output folder" + CRLF;
    } else if (std::filesystem::is_regular_file(sOut, ec) && mayWrite && !mayWrite(sOut)) {
      sNot += FileUtil::BareName(sIn) + ": " + sOut + " exists and was kept" + CRLF;
    } else if (const std::string sCannot = SeqUtilDepend::FormatRefusal(static_cast<std::int16_t>(iOutFmt), sSeq, lNum);
               !sCannot.empty()) {
      sNot += FileUtil::BareName(sIn) + ": " + sCannot + CRLF;
    } else {
      // The writers' flag means nucleotides: RNA files stay nucleotide files
      // (NEXUS "DNA", EMBL entries), never protein ones.
      bool bDNA = bIsDNA || sSeqType != "AA";
      // A file that cannot be written is named with why (SaveStep), Retry
      // or Cancel; Cancel stops the run there, as the same cause (a full
      // disk, a read-only folder) would refuse the rest.
      std::string sNameNote;
      if (!SeqUtilDepend::SaveSeqFile(sOut, static_cast<std::int16_t>(iOutFmt), sSeq, sName, lNum, bDNA, sSeqType,
                                      &progress, lLen, &sNameNote)) {
        sNot += FileUtil::BareName(sIn) + ": " + sOut + " was not written; the run was stopped there" +
                (i + 1 < n ? ": the files after it were not converted." : ".") + CRLF;
        ++i;
        break;
      }
      sWritten += sOut + CRLF;
      if (!sNameNote.empty()) sNameNotes += CRLF + FileUtil::BareName(sOut) + ": " + sNameNote + CRLF;
      if (pInFmts) pInFmts->push_back(iFmt);
    }
    progress.SetValue(i);
  }
  for (std::int32_t k = i; k < n; ++k)
    sNot += FileUtil::BareName(sFiles[static_cast<std::size_t>(k)]) +
            ": not converted (the run was stopped before it)" + CRLF;
  progress.SetValue(0);
  // Names a format could not hold as they are, said once for the run.
  if (!sNameNotes.empty())
    Ui::MsgBox("Some names could not be kept as they are in the converted files:" + CRLF + sNameNotes,
               Ui::vbInformation);
  if (sNot.empty())
    return true;
  sFailList = (sWritten.empty() ? "No file was converted." + CRLF : "Converted files written:" + CRLF + sWritten) +
              CRLF + "Files not converted:" + CRLF + sNot;
  return false;
}

std::string ConvertedText(std::size_t nFiles, const std::vector<std::int16_t> &inFmts, std::int32_t iOutFmt) {
  const cSeqFmt &fmt = mMain::objSeqFmt();
  std::vector<std::string> from;
  for (std::int16_t c : inFmts) {
    const std::string name = c >= 0 && c < fmt.NumInSeqFmt() ? fmt.InSeqFmt(c) : "an unknown format";
    if (std::find(from.begin(), from.end(), name) == from.end()) from.push_back(name);
  }
  std::string sFrom;
  for (std::size_t k = 0; k < from.size(); ++k)
    sFrom += (k == 0 ? "" : k + 1 == from.size() ? " and " : ", ") + from[k];
  if (sFrom.empty()) sFrom = "their formats";
  const std::string sTo = iOutFmt >= 0 && iOutFmt < fmt.NumOutSeqFmt() ? fmt.OutSeqFmt(iOutFmt) : "an unknown format";
  return std::to_string(nFiles) + (nFiles == 1 ? " file has" : " files have") + " been converted from " + sFrom +
         " to " + sTo + ".";
}

std::string ExportExtension(std::int16_t iFmt) {
  static const char *ext[] = {".fas", ".meg", ".phy", ".paup", ".pml"};
  if (iFmt < 0 || iFmt > 4)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "ExportMultSet", "Unknown export format");
  return ext[iFmt];
}

std::string ExportStem(const std::string &sPath) {
  const auto dot = sPath.rfind('.');
  const auto slash = sPath.rfind('/');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
    return sPath.substr(0, dot);
  return sPath;
}

std::vector<std::int32_t> ExportFileSizes(std::int32_t N, std::int32_t M) {
  std::vector<std::int32_t> v;
  if (M < 2 || N <= 0)
    return v;
  if (N % M == 0) {
    v.assign(static_cast<std::size_t>(M), N / M);
  } else {
    const std::int32_t p = N / (M - 1), r = N % (M - 1);
    v.assign(static_cast<std::size_t>(M - 1), p);
    if (r > 0)
      v.push_back(r);
  }
  return v;
}

namespace {

// What an export stopped by a file that could not be put in place did,
// when files before it could not be set back to their old content.
std::string StoppedText(std::int32_t lDone, const std::string &sStem, const std::string &sExt,
                        const std::string &sFailed) {
  return "Exported " + std::to_string(lDone) + " sequence files named " + sStem + "_i" + sExt + "; " + sFailed +
         " was not written and the export stopped there.";
}

// The report of an export that wrote nothing: the file that could not be
// written and why.
std::string NothingText(const std::string &sFailed, const std::string &sWhy) {
  return "Nothing was exported: " + sFailed + " was not written" + (sWhy.empty() ? "" : ": " + sWhy) +
         ". No file was written or replaced.";
}

// Puts the files written beside their targets in place; the report when
// that was refused ("" when all are in place).
std::string PlaceAll(PendingFiles &pending, const std::vector<std::string> &sTargets, const std::string &sStem,
                     const std::string &sExt) {
  if (pending.Placed() == sTargets.size() || pending.Place()) return "";
  // The files are replaced together or not at all: after a refusal none
  // holds new text, unless one could not be set back (told by Place).
  const std::size_t i = std::min(pending.Placed(), sTargets.size() - 1);
  const std::string sFailed = pending.FailedTarget().empty() ? sTargets[i] : pending.FailedTarget();
  if (i == 0) return NothingText(sFailed, "");
  return StoppedText(static_cast<std::int32_t>(i), sStem, sExt, sFailed);
}

} // namespace

// Every file is first written beside its target (PendingFiles) and put in
// place only once all are written: a write that fails (a full disk, a
// folder where a file belongs) is told in the target's name, with Retry
// or Cancel, and leaves every file of the folder as it was.
void ExportMultSet(SeqMultData &tMult, std::int16_t iFmt, std::int32_t M, const std::string &sPath,
                   std::string &sReport, Progress *progress) {
  const std::int32_t N = tMult.NumSet;
  const std::string sExt = ExportExtension(iFmt);
  const std::string sStem = ExportStem(sPath);
  if (M < 1)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "ExportMultSet", "At least one output file is needed");
  // Records filled from files of unequal counts must not send the writers
  // past the end of a set.
  if (static_cast<std::int32_t>(tMult.vSeqSet.size()) < N || static_cast<std::int32_t>(tMult.lSeqLen.size()) < N ||
      static_cast<std::int32_t>(tMult.sSeqName.size()) < tMult.lNumSeq)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "ExportMultSet", "The data sets are incomplete");
  for (std::int32_t k = 0; k < N; ++k)
    if (static_cast<std::int32_t>(tMult.vSeqSet[static_cast<std::size_t>(k)].size()) < tMult.lNumSeq)
      ErrHandler::Raise(ErrHandler::errInvalidArgument, "ExportMultSet",
                        "Data set " + std::to_string(k + 1) + " has fewer than " + std::to_string(tMult.lNumSeq) +
                            " sequences");

  // Sets a format cannot hold are refused before any file is written.
  const std::int16_t iOutCode = iFmt == 4 ? SeqFmt::outPAML : iFmt;
  for (std::int32_t k = 0; k < N; ++k)
    if (std::string sWhy = SeqUtilDepend::FormatRefusal(iOutCode, tMult.vSeqSet[static_cast<std::size_t>(k)],
                                                        tMult.lNumSeq);
        !sWhy.empty()) {
      sReport = "Nothing was exported. " + sWhy;
      return;
    }

  // Names the format cannot hold as they are are said after the report.
  std::string sNameNote;
  auto WithNote = [&sNameNote](const std::string &r) { return sNameNote.empty() ? r : r + "\r\n\r\n" + sNameNote; };
  PendingFiles pending;
  std::vector<std::string> sTargets;
  if (M >= N) {
    const std::int16_t iCode = iOutCode;
    std::string sType = SetsType(tMult);
    for (std::int32_t k = 1; k <= N; ++k) {
      bool bDNA = SetsAreDNA(tMult);
      const std::string sFile = sStem + "_" + std::to_string(k) + sExt;
      SeqUtilDepend::SaveElsewhere beside{pending.Add(sFile), ""};
      sTargets.push_back(sFile);
      if (!SeqUtilDepend::SaveSeqFile(sFile, iCode, ReadSeq::FileLetters(tMult, k - 1), tMult.sSeqName,
                                      tMult.lNumSeq, bDNA, sType, progress,
                                      tMult.lSeqLen[static_cast<std::size_t>(k - 1)], &sNameNote, &beside)) {
        sReport = NothingText(sFile, beside.sWhyNot);
        return;
      }
    }
    if (const std::string sStopped = PlaceAll(pending, sTargets, sStem, sExt); !sStopped.empty()) {
      sReport = sStopped;
      return;
    }
    sReport = WithNote("Exported " + std::to_string(N) + " sequence files named " + sStem + "_" + "i" + sExt);
    return;
  }

  // Every set holds the same names: they are made as the format holds
  // them once (strict PHYLIP's 10 characters, no blanks but in NEXUS).
  const SeqUtilDepend::FileNames names = SeqUtilDepend::NamesForFormat(iOutCode, tMult.sSeqName, tMult.lNumSeq, 10);
  sNameNote = names.sNote;
  std::vector<std::string> sText(static_cast<std::size_t>(N));
  for (std::int32_t k = 0; k < N; ++k)
    sText[static_cast<std::size_t>(k)] = SetText(tMult, iFmt, k, names.sName);

  if (M == 1) {
    std::string sAll;
    for (std::int32_t k = 0; k < N; ++k)
      sAll += (k ? "\n" : "") + sText[static_cast<std::size_t>(k)];
    // One file: the writer itself replaces it in one step.
    std::string sWhy;
    if (!ErrHandler::SaveStep(sPath, [&] {
          SeqUtilDepend::WriteForTarget(sPath, "", [&] { FileUtil::WriteTextFile(sPath, sAll); }, &sWhy);
        })) {
      sReport = NothingText(sPath, sWhy);
      return;
    }
    sReport = WithNote("Exported one file: " + sPath + " with " + std::to_string(N) + " data sets.");
    return;
  }

  const auto sizes = ExportFileSizes(N, M);
  std::int32_t k = 0;
  for (std::size_t f = 0; f < sizes.size(); ++f) {
    std::string sOut;
    for (std::int32_t j = 0; j < sizes[f]; ++j, ++k)
      sOut += (j ? "\n" : "") + sText[static_cast<std::size_t>(k)];
    const std::string sFile = sStem + "_" + std::to_string(f + 1) + sExt;
    const std::string sBeside = pending.Add(sFile);
    sTargets.push_back(sFile);
    std::string sWhy;
    if (!ErrHandler::SaveStep(sFile, [&] {
          SeqUtilDepend::WriteForTarget(sFile, sBeside, [&] { FileUtil::WriteTextFile(sBeside, sOut); }, &sWhy);
        })) {
      sReport = NothingText(sFile, sWhy);
      return;
    }
  }
  if (const std::string sStopped = PlaceAll(pending, sTargets, sStem, sExt); !sStopped.empty()) {
    sReport = sStopped;
    return;
  }
  sReport = WithNote("Exported " + std::to_string(sizes.size()) + " sequence files named " + sStem + "_" + "i" + sExt);
}

} // namespace mBatch
