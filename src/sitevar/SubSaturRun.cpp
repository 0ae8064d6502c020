#include "sitevar/SubSaturRun.h"

#include "formats/SeqUtilDepend.h"
#include "platform/Progress.h"
#include "platform/Ui.h"
#include "protein/AASeqUtil_Count.h"
#include "seqdata/ShellPort.h"
#include "seqdata/SeqUtil.h"
#include "sitevar/SubSatur.h"
#include "treebuild/MultSetCheck.h"
#include "util/ErrHandler.h"

#include <algorithm>
#include <cctype>

namespace SubSaturRun {

namespace {

const std::string CRLF = "\r\n";

std::vector<SeqUtil::ByteSeq> ToBytes(const std::vector<std::string> &s, std::int32_t n) {
  std::vector<SeqUtil::ByteSeq> b(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) b[static_cast<std::size_t>(i)].assign(s[static_cast<std::size_t>(i)].begin(), s[static_cast<std::size_t>(i)].end());
  return b;
}

void FromBytes(const std::vector<SeqUtil::ByteSeq> &b, std::vector<std::string> &s, std::int32_t n, std::int32_t L) {
  for (std::int32_t i = 0; i < n; ++i)
    s[static_cast<std::size_t>(i)].assign(b[static_cast<std::size_t>(i)].begin(), b[static_cast<std::size_t>(i)].begin() + L);
}

bool Unresolved(char c, bool bIsAA) { return c == '-' || c == '?' || c == 'X' || (!bIsAA && c == 'N'); }

} // namespace

std::string CheckPropInv(double p) {
  // A negative proportion would add sites that do not exist.
  if (p >= 1.0 || p < 0.0) return "Wrong input. The proportion should be between 0 and 1 (excluding 1)";
  return "";
}

std::vector<std::string> PrepareSeqs(const std::vector<std::string> &sSeq, std::int32_t n, bool bIsAA) {
  std::vector<std::string> out(sSeq.begin(), sSeq.begin() + n);
  for (auto &s : out)
    for (auto &c : s) {
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (!bIsAA && c == 'T') c = 'U';
    }
  return out;
}

bool ApplySiteFilter(std::vector<std::string> &seqs, std::int32_t n, std::int32_t &L, bool bIsAA, const Options &opt,
                     std::string &sMsg) {
  switch (opt.iSiteCode) {
  case SubSatur::kFullyResolved:
    if (bIsAA) {
      AASeqUtil::RemoveUnresolvedAA(seqs, L, n, true);
    } else {
      auto b = ToBytes(seqs, n);
      SeqUtil::DeleteAmbigSites(b, L, n, true, true);
      FromBytes(b, seqs, n, L);
    }
    sMsg = "There is no site left after deleting sites containing indels and unresolved code.";
    break;
  case SubSatur::kGapless: {
    auto b = ToBytes(seqs, n);
    SeqUtil::DeleteGappedSites(b, L, n);
    FromBytes(b, seqs, n, L);
    sMsg = "There is no site left after deleting sites containing indels.";
    break;
  }
  case SubSatur::kGapAsUnknown: {
    std::int32_t kept = 0;
    for (std::int32_t j = 0; j < L; ++j) {
      std::int32_t resolved = 0;
      for (std::int32_t i = 0; i < n; ++i)
        if (!Unresolved(seqs[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)], bIsAA)) ++resolved;
      if (resolved < opt.lMinNumResolved) continue;
      for (std::int32_t i = 0; i < n; ++i)
        seqs[static_cast<std::size_t>(i)][static_cast<std::size_t>(kept)] = seqs[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
      ++kept;
    }
    L = kept;
    for (std::int32_t i = 0; i < n; ++i) seqs[static_cast<std::size_t>(i)].resize(static_cast<std::size_t>(L));
    sMsg = "There is no site left with at least " + std::to_string(opt.lMinNumResolved) + " resolved residues.";
    break;
  }
  default: return L > 0;
  }
  if (L > 0) {
    sMsg.clear();
    return true;
  }
  return false;
}

bool RunOne(const std::vector<std::string> &seqs, std::int32_t n, std::int32_t L, bool bIsAA, const Options &opt,
            bool bPrintExtra, std::string &sOut, Progress &progress,
            const std::function<void(std::int32_t)> &lblNumOTU) {
  if (bIsAA) return SubSatur::SubSaturAA(seqs, n, L, sOut, opt.iSiteCode, progress, 4);
  if (n > 32)
    return SubSatur::HugeSubSatur(seqs, n, L, sOut, opt.dPropInv, opt.lNumJackknife, progress, lblNumOTU,
                                  opt.iSiteCode, bPrintExtra);
  return SubSatur::SubSatur(seqs, n, L, sOut, opt.dPropInv, opt.iSiteCode, bPrintExtra);
}

namespace {

// One data set or file: filtered, run, its block appended.
bool RunBlock(const std::string &sHead, const std::vector<std::string> &sSeq, std::int32_t n, std::int32_t L0,
              bool bIsAA, const Options &opt, bool bLast, std::string &sOut, Progress &progress,
              const std::function<void(std::int32_t)> &lblNumOTU) {
  if (const std::string sTooFew = TooFewSequences(n); !sTooFew.empty()) {
    sOut += sHead + std::to_string(L0) + CRLF + CRLF + sTooFew + CRLF + CRLF;
    return false;
  }
  // A set or file of gaps, or of letters of another kind, has no site to
  // test: its block says so and the others go on.
  if (const std::string sWhy = MultSetCheck::SetProblem(sSeq, n, L0, bIsAA ? MultSetCheck::kAA : MultSetCheck::kNuc);
      !sWhy.empty()) {
    sOut += sHead + std::to_string(L0) + CRLF + CRLF + sWhy + CRLF + CRLF;
    return false;
  }
  std::vector<std::string> seqs = PrepareSeqs(sSeq, n, bIsAA);
  std::int32_t L = L0;
  std::string sMsg, sRep;
  if (!ApplySiteFilter(seqs, n, L, bIsAA, opt, sMsg)) {
    sOut += sHead + std::to_string(L0) + CRLF + CRLF + sMsg + CRLF + CRLF;
    return false;
  }
  bool ok = false;
  std::string sFail = "No report: the test could not be run.";
  try {
    ok = RunOne(seqs, n, L, bIsAA, opt, bLast, sRep, progress, lblNumOTU);
  } catch (const OrvakError &e) {
    // What one set or file cannot give is told in its block.
    if (e.Number == ErrHandler::errCancel) throw;
    sFail = "No report: " + e.Description;
  }
  sOut += sHead + std::to_string(L) + CRLF + CRLF +
          (ok ? sRep : sFail + CRLF + CRLF);
  return ok;
}

} // namespace

bool RunSets(const SeqMultData &tMult, bool bIsAA, const Options &opt, std::string &sOut, Progress &progressSets,
             Progress &progress, const std::function<void(std::int32_t)> &lblNumOTU) {
  sOut.clear();
  bool bAny = false;
  progressSets.SetRange(0, std::max(tMult.NumSet - 1, 0));
  for (std::int32_t i = 0; i < tMult.NumSet; ++i) {
    const auto &set = tMult.vSeqSet[static_cast<std::size_t>(i)];
    const std::string sHead = "Output from data set: " + std::to_string(i + 1) + " with sequence length = ";
    bAny = RunBlock(sHead, set, tMult.lNumSeq, tMult.lSeqLen[static_cast<std::size_t>(i)], bIsAA, opt,
                    i == tMult.NumSet - 1, sOut, progress, lblNumOTU) ||
           bAny;
    progressSets.SetValue(i);
    // A cancel gives no report: the sets done so far are not the answer.
    if (progress.Cancelled()) ErrHandler::Raise(ErrHandler::errCancel, "RunSets", "Cancelled by the user.");
  }
  progressSets.SetValue(0);
  return bAny;
}

bool RunFiles(const std::vector<std::string> &sFiles, std::int16_t iFmt, bool bIsAA, const Options &opt,
              std::string &sOut, Progress &progressSets, Progress &progress,
              const std::function<void(std::int32_t)> &lblNumOTU) {
  sOut.clear();
  bool bAny = false;
  const auto nFiles = static_cast<std::int32_t>(sFiles.size());
  progressSets.SetRange(0, std::max(nFiles - 1, 0));
  for (std::int32_t i = 0; i < nFiles; ++i) {
    const std::string &sFile = sFiles[static_cast<std::size_t>(i)];
    std::vector<std::string> sSeq, sName;
    std::int32_t n = 0, L = 0;
    bool bRead = false;
    try {
      bRead = SeqUtilDepend::ReadSeqFile(sFile, iFmt, sSeq, sName, n, L, progress) && n > 0;
    } catch (const OrvakError &) {
      bRead = false;
    }
    if (bRead) {
      for (std::int32_t k = 0; k < n && bRead; ++k)
        bRead = static_cast<std::int32_t>(sSeq[static_cast<std::size_t>(k)].size()) == L;
    }
    if (!bRead) {
      sOut += "File: " + sFile + " not read successfully." + CRLF + CRLF;
    } else {
      bAny = RunBlock("Output from file: " + sFile + " with sequence length = ", sSeq, n, L, bIsAA, opt,
                      i == nFiles - 1, sOut, progress, lblNumOTU) ||
             bAny;
    }
    progressSets.SetValue(i);
    if (progress.Cancelled()) ErrHandler::Raise(ErrHandler::errCancel, "RunFiles", "Cancelled by the user.");
  }
  progressSets.SetValue(0);
  return bAny;
}

std::string TooFewSequences(std::int32_t n) {
  if (n >= 4) return "";
  const std::int32_t k = std::max(n, 0);
  return "The saturation test needs at least four sequences: its critical values are known for 4, 8, 16 and 32 "
         "sequences, and an amino acid site counts only with four resolved residues. There " +
         std::string(k == 1 ? "is " : "are ") + std::to_string(k) + (k == 1 ? " sequence." : " sequences.");
}

void AnaSubSatVekCommand(const SeqData &seq, ShellPort &shell, const DoSubSaturFn &doSubSatur) {
  if (const std::string sTooFew = TooFewSequences(seq.lNumSeq); !sTooFew.empty()) {
    Ui::MsgBox(sTooFew, Ui::vbInformation);
    return;
  }
  if (!seq.bAligned) {
    Ui::MsgBox("The sequences are not aligned. Operation aborted.");
    return;
  }
  bool bHasGap = false;
  for (std::int32_t i = 0; i < seq.lNumSeq && !bHasGap; ++i)
    bHasGap = seq.sSeq[static_cast<std::size_t>(i)].find('-') != std::string::npos;
  const std::int32_t L = seq.lSeqLen;
  if (bHasGap && L < 10) {
    Ui::MsgBox(std::string("There ") + (L < 2 ? "is " : "are only ") + std::to_string(L) + " gap-free site" +
                   (L < 2 ? "" : "s") + ". The function can't generate sensible output. Will quit now.",
               Ui::vbInformation);
    return;
  }
  std::string sOut;
  if (doSubSatur(seq.sSeq, seq.lNumSeq, L, bHasGap, seq.sSeqType == "AA", sOut)) shell.SetDisplayText(sOut);
}

} // namespace SubSaturRun
