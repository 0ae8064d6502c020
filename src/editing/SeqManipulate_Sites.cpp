// Site filters, recoding, segment deletion and the dispatch of a run.
#include "editing/SeqManipulate.h"
#include "editing/SeqManipulate_Ops.h"

#include "platform/Progress.h"
#include "platform/Ui.h"
#include "protein/AASeqUtil_Count.h"
#include "seqdata/CodSeqUtil.h"
#include "seqdata/SeqFilter.h"
#include "seqdata/SeqUtil.h"
#include "seqdata/mAACod.h"
#include "util/ErrHandler.h"

#include <algorithm>

namespace SeqManipulate {

namespace {

using SeqUtil::ByteSeq;

void Info(const std::string &s) { Ui::MsgBox(s, Ui::vbInformation); }
bool Yes(const std::string &s, const std::string &sTitle = "ORVAK") {
  return Ui::MsgBox(s, Ui::vbYesNo, sTitle) == Ui::vbYes;
}

std::vector<ByteSeq> ToBytes(const SeqData &seq) {
  std::vector<ByteSeq> b;
  b.reserve(static_cast<std::size_t>(seq.lNumSeq));
  for (std::int32_t i = 0; i < seq.lNumSeq; ++i) {
    const auto &s = seq.sSeq[static_cast<std::size_t>(i)];
    b.emplace_back(s.begin(), s.end());
  }
  return b;
}
void FromBytes(SeqData &seq, const std::vector<ByteSeq> &b) {
  for (std::size_t i = 0; i < b.size(); ++i) seq.sSeq[i].assign(b[i].begin(), b[i].end());
}

// Deletes every non-overlapping occurrence of `pat`, scanning from the start.
void EraseAll(std::string &s, const std::string &pat) {
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    if (s.compare(i, pat.size(), pat) == 0) {
      i += pat.size();
    } else {
      out += s[i++];
    }
  }
  s = std::move(out);
}

void RemoveAllGaps(SeqData &seq) {
  bool bAll = true;
  if (IsCoding(seq))
    bAll = Yes("A wildtype sequence and a deletion mutant may have one codon (say AAG) in the wildtype sequence "
               "aligned against A-G in the mutant. Click 'Yes' to delete all gaps, 'No' to delete only triplet "
               "gaps (i.e., leave '-' and '--' untouched)",
               "Warning!");
  for (auto &s : seq.sSeq) {
    if (bAll) {
      std::erase_if(s, [](char c) { return c == '-' || c == '?'; });
    } else {
      EraseAll(s, "---");
      EraseAll(s, "???");
    }
  }
  seq.bAligned = false;
  seq.iReadingFrame = 0;
  seq.lSeqLen = LongestLength(seq);
}

void RemoveAmbiguous(SeqData &seq, Progress &progress) {
  if (seq.bAligned && !Yes("Sitewise deletion?\r\n\r\nYes: the resulting sequence will still be aligned\r\nNo: the "
                           "resulting sequence will be unaligned."))
    seq.bAligned = false;
  if (seq.sSeqType == "AA") {
    AASeqUtil::RemoveUnresolvedAA(seq.sSeq, seq.lSeqLen, seq.lNumSeq, seq.bAligned);
  } else if (seq.sSeqType == "Binary") {
    // Two states, written 0/1 or R/Y: everything else ('-', '?', 'N') is
    // unresolved.
    AASeqUtil::RemoveUnresolved(seq.sSeq, seq.lSeqLen, seq.lNumSeq, seq.bAligned, [](unsigned char c) {
      return c != '0' && c != '1' && c != 'R' && c != 'Y';
    });
    seq.iReadingFrame = 0;
  } else if (IsCoding(seq)) {
    if (seq.bAligned) {
      if (seq.iReadingFrame < 1 || seq.iReadingFrame > 3) seq.iReadingFrame = 1;
      CodSeqUtil::TrimToCompleteCodons(seq.sSeq, seq.iReadingFrame, seq.lNumSeq, seq.lSeqLen);
    } else {
      std::string sReport;
      CodSeqUtil::TrimEachToCodons(seq.sSeq, seq.lNumSeq, progress, sReport);
      seq.lSeqLen = LongestLength(seq);
      // Every sequence now starts with a whole codon.
      seq.iReadingFrame = 1;
    }
  } else {
    auto b = ToBytes(seq);
    SeqUtil::DeleteAmbigSites(b, seq.lSeqLen, seq.lNumSeq, seq.bAligned, true);
    FromBytes(seq, b);
    seq.iReadingFrame = 0;
  }
}

RunEnd RemoveSharedGaps(SeqData &seq) {
  if (IsCoding(seq) &&
      !Yes("You have aligned codon sequences. If length of shared gaps is not in multiple of three, then sitewise "
           "deletion of shared gaps will lead to frameshifts. ORVAK will treat the resulting sequences as general "
           "nucleotide sequences instead of codon sequences. If there is no frameshifting, you may click "
           "'Sequences|Change seqtype' to change the sequence type to codon sequences. Continue?"))
    return RunEnd::Stopped;
  auto b = ToBytes(seq);
  std::int32_t L = seq.lSeqLen;
  SeqUtil::DeleteSharedGapSites(b, L, seq.lNumSeq);
  if (L == seq.lSeqLen) {
    Info("No site with shared gaps was found; the sequences are left as they were.");
    return RunEnd::Stopped;
  }
  // The record changes only from here on (see RunsInPlace).
  FromBytes(seq, b);
  seq.lSeqLen = L;
  // Codons lose their frame; amino acids and binary characters stay what
  // they are.
  if (IsCoding(seq)) {
    seq.sSeqType = "NonProtein";
    seq.iReadingFrame = 0;
  }
  return RunEnd::Closed;
}

RunEnd KeepVariableOrInvariant(SeqData &seq, bool bPoly) {
  if (!seq.bAligned) {
    Info("The sequences are not aligned.");
    return RunEnd::Stopped;
  }
  auto b = ToBytes(seq);
  std::int32_t L = seq.lSeqLen;
  if (bPoly)
    SeqUtil::KeepPolymorphicSites(b, seq.lNumSeq, L);
  else
    SeqUtil::KeepMonomorphicSites(b, seq.lNumSeq, L);
  // A buffer of empty sequences is no result: say so and keep the data.
  if (L == 0 && seq.lSeqLen > 0) {
    Info(bPoly ? "No polymorphic site was found; the sequences are left as they were."
               : "No monomorphic site was found; the sequences are left as they were.");
    return RunEnd::Stopped;
  }
  // Every site kept: the codons and the frame are as they were too.
  if (L == seq.lSeqLen) {
    Info(bPoly ? "Every site is polymorphic; the sequences are left as they were."
               : "Every site is monomorphic; the sequences are left as they were.");
    return RunEnd::Stopped;
  }
  // The record changes only from here on (see RunsInPlace).
  FromBytes(seq, b);
  seq.lSeqLen = L;
  if (IsCoding(seq)) seq.sSeqType = "NonProtein";
  seq.iReadingFrame = 0;
  return RunEnd::Closed;
}

RunEnd Delete5(SeqData &seq, std::int32_t N) {
  if (N < 1) {
    Ui::MsgBox("You have inputed a zero or negative value: " + std::to_string(N), Ui::vbInformation, "Input error");
    return RunEnd::Stopped;
  }
  if (N >= seq.lSeqLen) {
    Info("The sequence length is " + std::to_string(seq.lSeqLen) + " which is smaller than, or equal to, your input number.");
    return RunEnd::Stopped;
  }
  SeqUtilDepend::DeleteLeadingSites(N, seq.sSeq, seq.bAligned, seq.sSeqType, seq.iReadingFrame, seq.lNumSeq,
                                    seq.lSeqLen);
  return RunEnd::Closed;
}

RunEnd Delete3(SeqData &seq, std::int32_t N, std::string &sFocus) {
  if (N < 1) {
    Ui::MsgBox("You have either cancelled the operation or inputed a zero or negative value: " + std::to_string(N));
    sFocus = "txtSite3";
    return RunEnd::Stopped;
  }
  if (seq.bAligned && seq.lSeqLen < N)
    ErrHandler::AddErrInfo("SeqRidTail", "The sequence length is " + std::to_string(seq.lSeqLen) +
                                             " which is smaller than your input number.");
  SeqUtil::DeleteSitesFrom(N, seq.sSeq, seq.lSeqLen, seq.lNumSeq);
  seq.lSeqLen = LongestLength(seq);
  return RunEnd::Closed;
}

RunEnd DeleteMiddle(SeqData &seq, const std::string &sText, std::string &sFocus) {
  const auto c1 = sText.find(','), c2 = sText.rfind(',');
  if (c1 == std::string::npos) {
    Info("Enter two positive integers separated by a comma (e.g., to delete sites from 11 to 23 inclusive, enter "
         "11,23)");
    sFocus = "txtSiteMiddle";
    return RunEnd::Stopped;
  }
  const std::int32_t N1 = ValRounded(sText.substr(0, c1)), N2 = ValRounded(sText.substr(c2 + 1));
  const std::string sPair = std::to_string(N1) + ", " + std::to_string(N2);
  if (N1 <= 0 || N2 <= 0) {
    Info("You have inputed a zero or negative value: " + sPair);
    sFocus = "txtSiteMiddle";
    return RunEnd::Stopped;
  }
  if (N1 >= seq.lSeqLen || N2 >= seq.lSeqLen) {
    Ui::MsgBox("The sequence length is " + std::to_string(seq.lSeqLen) +
               " which is smaller than, or equal to, your input numbers: " + sPair);
    return RunEnd::Stopped;
  }
  if (N2 < N1) {
    Info("The first number should be smaller than the second number.");
    return RunEnd::Stopped;
  }
  // Sites N1..N2 of each sequence that has them; a shorter unaligned
  // sequence loses only what it holds of that stretch.
  for (std::int32_t i = 0; i < seq.lNumSeq; ++i) {
    auto &s = seq.sSeq[static_cast<std::size_t>(i)];
    if (static_cast<std::int32_t>(s.size()) >= N1)
      s.erase(static_cast<std::size_t>(N1 - 1),
              static_cast<std::size_t>(std::min<std::int32_t>(N2, static_cast<std::int32_t>(s.size())) - N1 + 1));
  }
  seq.lSeqLen = LongestLength(seq);
  if (IsCoding(seq) && (N2 - N1 + 1) % 3 != 0) {
    seq.sSeqType = "NonProtein";
    seq.iReadingFrame = 0;
  }
  return RunEnd::Closed;
}

RunEnd Serine(SeqData &seq) {
  const bool bRemove = Yes(
      "Before removing UCN and AGY serine codons occuring at the same homologous codon sites, you may want to check "
      "if these codon site is phylogenetically informative. You may do this by keeping only homologous sites "
      "containing both UCN and AGY serine codons and perform phylogenetic analysis on these codon sites. Click 'Yes' "
      "if you wish to remove these sites, and 'No' if you want to remove all codon sites other than homologous sites "
      "containing both UCN and AGY codons.");
  SeqData work = seq;
  if (bRemove)
    RemoveSerineSites(work.sSeq, work.lNumSeq, work.lSeqLen, work.iReadingFrame);
  else
    KeepSerineSites(work.sSeq, work.lNumSeq, work.lSeqLen, work.iReadingFrame);
  if (work.lSeqLen == 0) {
    Info("No codon site would be left. Nothing has been changed.");
    return RunEnd::Stopped;
  }
  if (work.sSeq == seq.sSeq) {
    Info("No codon site needed to be removed. Nothing has been changed.");
    return RunEnd::Stopped;
  }
  if (!bRemove && seq.iReadingFrame > 1) work.iReadingFrame = 1;
  seq = std::move(work);
  return RunEnd::Closed;
}

RunEnd Dispatch(SeqData &seq, const Params &p, Progress &progress, RunResult &r, bool &bFrame) {
  switch (p.iDoWhat) {
  case kReplaceNames: return ReplaceNames(seq, p.sInput, r.sFocus);
  case kSortByLength: SortByLength(seq); return RunEnd::Closed;
  case kDegenerate:
    DegenerateCodSeq(seq.sSeq, seq.lNumSeq, seq.lSeqLen, seq.bAligned, p.bPrincipled, seq.iReadingFrame);
    return RunEnd::Closed;
  case kPurPyr:
    ToPurPyr(seq.sSeq);
    seq.sSeqType = "Binary";
    seq.iReadingFrame = 0;
    return RunEnd::Closed;
  case kPolymorphic: return KeepVariableOrInvariant(seq, true);
  case kMonomorphic: return KeepVariableOrInvariant(seq, false);
  case kKeepLonger: return KeepLonger(seq, ReadNumberBox(p.sSeqLenThreshold));
  case kRightmost: return KeepRightmost(seq, ReadNumberBox(p.sRightMost), bFrame);
  case kKeepDelete: return KeepDeleteNames(seq, p.sInput, r.sFocus);
  case kMissingGene: return RemoveMissingGenes(seq);
  case kNonOverlap: {
    std::string sReport;
    SeqUtilDepend::RemoveNonOverlapSeqs(seq.sSeq, seq.sSeqName, seq.lNumSeq, seq.lSeqLen, sReport);
    if (!sReport.empty()) Info(sReport);
    return RunEnd::Closed;
  }
  case kIsoform: SeqUtilDepend::KeepLongestIsoform(seq.sSeq, seq.sSeqName, seq.lNumSeq, progress); return RunEnd::Closed;
  default: break;
  }
  RunEnd e = RunEnd::Closed;
  switch (p.iRidWhat) {
  case kAllGaps: RemoveAllGaps(seq); return RunEnd::Closed;
  case kSerine: return Serine(seq);
  case kSite5: e = Delete5(seq, ReadNumberBox(p.sSite5)); break;
  case kSite3: e = Delete3(seq, ReadNumberBox(p.sSite3), r.sFocus); break;
  case kMiddle: e = DeleteMiddle(seq, p.sSiteMiddle, r.sFocus); break;
  case kAmbiguous: RemoveAmbiguous(seq, progress); break;
  case kSharedGaps: e = RemoveSharedGaps(seq); break;
  case kWithQuestion: return RemoveWithQuestion(seq);
  default: ErrHandler::Raise(5, "cmdRun_Click", "Unknown removal");
  }
  if (e == RunEnd::Closed) r.bIdentical = IdenticalCheck(seq, r.bIdentical);
  return e;
}

} // namespace

void ToPurPyr(std::vector<std::string> &sSeq) {
  for (auto &s : sSeq)
    for (char &c : s) {
      if (c == 'A' || c == 'G')
        c = 'R';
      else if (c == 'C' || c == 'U')
        c = 'Y';
    }
}

// What a run that changed no letter and no name says.
static std::string NothingDone(const Params &p) {
  if (p.iDoWhat == kDelete && p.iRidWhat == kAllGaps)
    return "No gap to delete was found; the sequences are left as they were.";
  if (p.iDoWhat == kDelete && p.iRidWhat == kAmbiguous)
    return "No ambiguous site to delete was found; the sequences are left as they were.";
  return "There was nothing to change; the sequences are left as they were.";
}

// Operations that work on a copy of their own (the sites as bytes, or the
// record for the serine sites) and write the record only once that is
// complete: they need no copy of the whole
// record (on 10,000 x 10,000 a copy is 100 MB of fresh memory).
static bool RunsInPlace(const Params &p) {
  return p.iDoWhat == kPolymorphic || p.iDoWhat == kMonomorphic ||
         (p.iDoWhat == kDelete && (p.iRidWhat == kSharedGaps || p.iRidWhat == kSerine));
}

RunResult Run(SeqData &seq, const Params &p, Progress &progress) {
  RunResult r;
  if (p.iDoWhat < kReplaceNames || p.iDoWhat > kDelete) ErrHandler::Raise(5, "cmdRun_Click", "Unknown operation");
  if (RunsInPlace(p)) {
    progress.SetRange(0, seq.lNumSeq);
    bool bFrame = false;
    r.end = Dispatch(seq, p, progress, r, bFrame);
    return r;
  }
  SeqData work = seq;
  progress.SetRange(0, work.lNumSeq);
  bool bFrame = false;
  r.end = Dispatch(work, p, progress, r, bFrame);
  if (r.end == RunEnd::Stopped) return r;
  // A run that found nothing to do keeps the whole record, flags included:
  // the aligned state, the type and the frame still describe these letters.
  if (work.sSeq == seq.sSeq && work.sSeqName == seq.sSeqName) {
    Info(NothingDone(p));
    r.end = RunEnd::Stopped;
    r.bIdentical = false;
    return r;
  }
  if (bFrame) InferFrameAgain(work);
  seq = std::move(work);
  return r;
}

} // namespace SeqManipulate
