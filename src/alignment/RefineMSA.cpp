// Refining alignments in the buffer or in files, and the menu command.
#include "alignment/RefineMSA.h"

#include "alignment/StepProgress.h"
#include "alignment/mRefineAlign.h"
#include "formats/SeqUtilDepend.h"
#include "formats/WriteSeq.h"
#include "platform/Progress.h"
#include "platform/Ui.h"
#include "seqdata/PostRead.h"
#include "seqdata/SeqData.h"
#include "seqdata/SeqUtil.h"
#include "seqdata/ShellPort.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/PendingFiles.h"

#include <filesystem>
#include <map>

namespace RefineMSA {

namespace {

constexpr const char *kCrLf = "\r\n";

} // namespace

const std::vector<InFormat> &InFormats() {
  static const std::vector<InFormat> v = {{"FASTA", 0, "FAS,FASTA,FST,FFN,ffa,fsa,faa"},
                                          {"Clustal", 4, "ALN,CLU"},
                                          {"MEGA", 5, "MEG,MEGA"},
                                          {"PHYLIP", 6, "PHY,PHYLIP"},
                                          {"PAUP/NEXUS", 7, "NEX,PAUP,NEXUS,NX"},
                                          {"PAML", 9, "PML,Nuc,PAML"}};
  return v;
}

std::vector<std::string> ChosenPaths(const std::vector<std::string> &sNames, const std::string &sFolder) {
  if (sNames.size() == 1) return sNames;
  std::vector<std::string> v;
  v.reserve(sNames.size());
  for (const auto &s : sNames) v.push_back(FileUtil::AddBackslash(sFolder) + s);
  return v;
}

std::string OutputPath(const std::string &sInPath, const std::string &sOutDir, std::int16_t iOutCode) {
  std::string sExt;
  for (const auto &f : SeqUtilDepend::JobOutFormats())
    if (f.iCode == iOutCode) sExt = f.sExt;
  return FileUtil::AddBackslash(sOutDir) + FileUtil::StripFileExt(sInPath, false) + sExt;
}

bool RefineMSAFiles(std::int16_t iInCode, std::int16_t iOutCode, const std::vector<std::string> &sPaths, bool bIsAA,
                    const std::string &sOutDir, bool bNameLen10, std::string &sProblem, Progress &progress,
                    std::int32_t &lNumRefined, std::string *pNameNotes) {
  const auto F = static_cast<std::int32_t>(sPaths.size());
  std::string sUnread, sUnrefined, sUnwritten, sRenamed;
  lNumRefined = 0;
  std::int32_t lWritten = 0;
  // The refined files are written beside their targets and put in place
  // only at the end, so that a run stopped half way (Cancel of the
  // progress) leaves the output folder as it was: the input files too,
  // when the output folder is theirs.
  PendingFiles pending;
  std::map<std::string, std::string> pendingAt; // target -> where it is written first
  progress.SetMin(0);
  progress.SetMax(std::max(F - 1, 0));
  for (std::int32_t i = 0; i < F; ++i) {
    const std::string &sPath = sPaths[i];
    std::vector<std::string> seqs, names;
    std::int32_t n = 0, L = 0;
    bool bRead = false;
    std::string sWhy;
    StepProgress reading(progress);
    try {
      bRead = SeqUtilDepend::ReadSeqFile(sPath, iInCode, seqs, names, n, L, reading);
    } catch (const OrvakError &e) {
      if (e.Number == ErrHandler::errCancel) throw; // the user stopped the run
      bRead = false;
    }
    if (!bRead) {
      sUnread += sPath + kCrLf;
      progress.SetValue(i);
      continue;
    }
    // The weights are of the buffer's letters (upper case, nucleotides with
    // U); the refined file gets the letters Save writes, as it was read:
    // RNA with U, DNA with T.
    const bool bRNA = !bIsAA && SeqUtilDepend::SpeltAsRNA(seqs, static_cast<std::size_t>(n));
    for (std::string &s : seqs) PostRead::NormaliseResidues(s, !bIsAA);
    if (!mRefineAlign::RefineMSAByPWM(seqs, n, L, bIsAA, &sWhy)) {
      // Listed with the reason, in place of a message for every file.
      sUnrefined += sPath + (sWhy.empty() ? std::string() : ": " + sWhy) + kCrLf;
    } else {
      // A file that cannot be written is named with why, Retry or Cancel;
      // Cancel stops the run there (the same cause would refuse the rest).
      const std::string sOut = OutputPath(sPath, sOutDir, iOutCode);
      const std::vector<std::string> sLetters = ReadSeq::FileLetters(seqs, bIsAA, bRNA);
      // Two inputs of one name in different formats share their output
      // file: the later one is written over the earlier, as before.
      // A folder in the target's place refuses the file as it always did: the
      // write is tried there, and fails, before anything else is written.
      const bool bFolder = std::filesystem::is_directory(sOut);
      const bool bFirst = !bFolder && pendingAt.count(sOut) == 0;
      if (bFirst) pendingAt[sOut] = pending.Add(sOut);
      const std::string sNew = bFolder ? sOut : pendingAt[sOut];
      std::string sNameNote;
      if (!ErrHandler::SaveStep(sOut, [&] {
            SeqUtilDepend::WriteJobFile(sNew, iOutCode, sLetters, names, n, L, bNameLen10, bIsAA, &sNameNote);
          })) {
        if (bFirst) {
          pending.DropLast();
          pendingAt.erase(sOut);
        }
        sUnwritten += sPath + kCrLf;
        if (i + 1 < F) sUnwritten += "The run was stopped there: the files after it were not refined." + std::string(kCrLf);
        break;
      }
      ++lWritten;
      if (!sNameNote.empty()) sRenamed += FileUtil::BareName(sOut) + ": " + sNameNote + kCrLf + kCrLf;
    }
    progress.SetValue(i);
  }
  progress.SetValue(0);
  if (pending.Place()) {
    lNumRefined = lWritten;
    if (pNameNotes) *pNameNotes = sRenamed;
  } else if (lWritten > 0) {
    sUnwritten += "The refined files could not be put in place in " + sOutDir + "." + kCrLf;
  }
  sProblem.clear();
  if (!sUnread.empty()) sProblem += std::string("The following files were not read in correctly:") + kCrLf + sUnread;
  if (!sUnrefined.empty())
    sProblem += std::string("The following files encountered problems in refining MSA") + kCrLf + sUnrefined + kCrLf +
                kCrLf;
  if (!sUnwritten.empty())
    sProblem += "The following files were refined but could not be written to " + sOutDir + ":" + kCrLf + sUnwritten;
  return true;
}

bool RefineBuffer() {
  std::vector<std::string> copy = tSeq.sSeq;
  if (!mRefineAlign::RefineMSAByPWM(copy, tSeq.lNumSeq, tSeq.lSeqLen, tSeq.sSeqType == "AA")) return false;
  SeqUtilDepend::PushSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
  tSeq.sSeq = std::move(copy);
  return true;
}

std::string FileJobMessage(std::int32_t lNumFiles, std::int32_t lNumRefined, const std::string &sOutDir) {
  if (lNumRefined == lNumFiles)
    return std::to_string(lNumFiles) + (lNumFiles == 1 ? " file has" : " files have") +
           " been refined and saved to " + sOutDir;
  if (lNumRefined == 0)
    return lNumFiles == 1 ? "The file has not been refined." : "None of the " + std::to_string(lNumFiles) +
                                                                   " files has been refined.";
  return std::to_string(lNumRefined) + " of " + std::to_string(lNumFiles) +
         " files have been refined and saved to " + sOutDir;
}

void DoRefineMSA(const Dialog &dlg) {
  if (Ui::MsgBox(kSingleGeneQuestion, Ui::vbYesNo + Ui::vbQuestion) != Ui::vbYes) return;
  const bool bAvailable = tSeq.lNumSeq > 0 && tSeq.bAligned;
  Outcome o;
  if (!dlg || !dlg(bAvailable, o) || !o.bDone) return;
  ShellPort &shell = Shell::Current();
  if (o.bFileJob) {
    std::string sMsg = FileJobMessage(o.lNumFiles, o.lNumRefined, o.sOutDir);
    // The lists may be long: they go to the display panel.
    if (!o.sProblem.empty() || !o.sNameNotes.empty())
      shell.SetDisplayText(o.sProblem + (o.sProblem.empty() || o.sNameNotes.empty() ? "" : kCrLf) + o.sNameNotes);
    if (!o.sProblem.empty())
      sMsg += std::string(kCrLf) + kCrLf + "The files that were not refined are listed in the display panel.";
    if (!o.sNameNotes.empty())
      sMsg += std::string(kCrLf) + kCrLf +
              "Names the output format could not hold as they are were changed; the display panel lists every change.";
    Ui::MsgBox(sMsg, o.lNumRefined == o.lNumFiles ? Ui::vbInformation : Ui::vbExclamation);
  } else {
    SeqUtil::DisplaySeqData(shell, tSeq);
    Ui::MsgBox("MSA in ORVAK refined.", Ui::vbInformation);
  }
}

} // namespace RefineMSA
