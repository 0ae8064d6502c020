// The registration of a newly loaded data set (frmStart.PostProcessSeq and
// its three helpers). The steps run in a fixed order; each one runs under a
// small retry: a step that fails with a run-time error is attempted again,
// a bounded number of times, and a step that keeps failing ends the
// registration with false instead of asking or looping for ever.
#include "seqdata/PostRead.h"

#include "platform/Progress.h"
#include "platform/Ui.h"
#include "seqdata/CodSeqUtil.h"
#include "seqdata/SeqUtil.h"
#include "seqdata/ShellPort.h"
#include "seqdata/mAACod.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"
#include "util/mORVAK.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <string_view>
#include <unordered_map>

namespace PostRead {

namespace {

constexpr const char *kCrLf = "\r\n";
// Attempts of one step before the registration gives up.
constexpr int kMaxAttempts = 3;
// Answers to the unresolved-base question that are no number before the
// default is taken.
constexpr int kMaxBadAnswers = 20;
constexpr std::size_t kMaxJoinedNameLen = 19;

// Runs one step; true when it completed. A step that throws is run again
// up to kMaxAttempts times in all.
bool RunStep(const std::function<void()> &step) {
  for (int i = 0; i < kMaxAttempts; ++i) {
    try {
      step();
      return true;
    } catch (...) {
      // Attempted again below; after the last attempt the caller ends.
    }
  }
  return false;
}

bool IsCodingMenuType(const std::string &sType) { return sType != "AA" && sType != "NonProtein"; }

bool IsResolvedBase(std::uint8_t b) { return b == 'A' || b == 'C' || b == 'G' || b == 'U' || b == '-'; }

// The first n sequences, as far as the array holds them.
std::size_t SeqCount(const std::vector<std::string> &s, std::int32_t n) {
  return static_cast<std::size_t>(
      std::min<std::int64_t>(std::max<std::int32_t>(n, 0), static_cast<std::int64_t>(s.size())));
}

// AskUnresolvedBaseCoding once an unresolved base is known to be there.
void AskAndCodeUnresolved(std::vector<std::string> &bSeq, std::int32_t n);

void ClearSavedCopies() {
  SeqUtilDepend::ClearSavedSeqs(tSeqSaved1, tSeqSaved2, tSeqSaved3);
  Shell::Current().SetMenuEnabled("SeqRes", iNumSaved > 0);
}

// Step 1: aligned when every sequence is as long as the first. An aligned
// set gets the common length; the caller's value normally is that already,
// and a different one would make the dot expansion and the frame inference
// read past the sequences.
void SettleLength(SeqData &seq) {
  const auto n = static_cast<std::size_t>(seq.lNumSeq);
  std::size_t len0 = seq.sSeq[0].size(), longest = 0;
  bool bAligned = true;
  for (std::size_t i = 0; i < n; ++i) {
    longest = std::max(longest, seq.sSeq[i].size());
    if (seq.sSeq[i].size() != len0) bAligned = false;
  }
  seq.bAligned = bAligned;
  seq.lSeqLen = static_cast<std::int32_t>(bAligned ? len0 : longest);
}

// Step 2 and 3: brackets in names, numeric names. The sequences are
// upper-cased later, in the one pass that also settles their alphabet.
void CleanNames(SeqData &seq) {
  bool bXAdded = false;
  for (std::int32_t i = 0; i < seq.lNumSeq; ++i) {
    auto &name = seq.sSeqName[static_cast<std::size_t>(i)];
    if (name.find('(') != std::string::npos)
      std::replace_if(name.begin(), name.end(), [](char c) { return c == '(' || c == ')'; }, '_');
    if (IsNumericName(name)) {
      name.insert(0, "X");
      bXAdded = true;
    }
  }
  if (bXAdded)
    Ui::MsgBox("The letter 'X' has been added to sequence names that are pure numbers.", Ui::vbInformation);
}

// Steps 2 and 5 on the sequences: upper case for every type; for
// nucleotides (every type but "AA" and "Binary") T becomes U and bIsDNA is
// set. Returns true when a nucleotide sequence holds an unresolved base.
bool SettleAlphabet(SeqData &seq) {
  const bool bNuc = seq.sSeqType != "AA" && seq.sSeqType != "Binary";
  bool bUnresolved = false;
  for (auto &s : seq.sSeq) bUnresolved |= NormaliseResidues(s, bNuc);
  if (bNuc) seq.bIsDNA = true;
  return bNuc && bUnresolved;
}

// Step 4.
void SettleType(SeqData &seq, bool bAskType) {
  if (!bAskType) {
    mAACod::ReapplySeqType(tGenCode, seq);
    return;
  }
  ShellPort &shell = Shell::Current();
  std::int16_t SeqtypeID = 0, GenCodID = 0;
  shell.GetSeqTypeParam(false, SeqtypeID, GenCodID);
  shell.SetMenuEnabled("SeqCodView1", !(SeqtypeID == 0 || SeqtypeID == 1));
  mAACod::SetSeqType(tGenCode, SeqtypeID, GenCodID, seq);
  RefreshTypeCaption(seq.sSeqType);
}

// Step 9: the frame, and the sequences with stops in all three frames.
void InferFrame(SeqData &seq) {
  const std::vector<std::string> &bSeq = seq.sSeq;
  seq.iReadingFrame = 0;
  if (seq.sSeqType == "AA" || seq.sSeqType == "NonProtein") return;
  // Unaligned sequences are scanned over the sites they all have; the
  // inference reads L sites of every sequence.
  std::int32_t L = seq.lSeqLen;
  for (const auto &b : bSeq) L = std::min(L, static_cast<std::int32_t>(b.size()));
  std::vector<std::int32_t> lStop;
  std::int32_t lNumStop = 0;
  seq.iReadingFrame = CodSeqUtil::InferReadingFrame(bSeq, seq.lNumSeq, L, lStop, lNumStop);
  if (lNumStop <= 0) return;
  std::string sMsg = std::string("The following sequences have embedded stop codons:") + kCrLf;
  for (std::int32_t k = 0; k < lNumStop && k < static_cast<std::int32_t>(lStop.size()); ++k) {
    const std::int32_t i = lStop[static_cast<std::size_t>(k)];
    sMsg += std::to_string(i) + " " + seq.sSeqName[static_cast<std::size_t>(i)] + kCrLf;
  }
  Ui::MsgBox(sMsg, Ui::vbInformation, "Warning!");
}

// Step 11: the new sequences first, then those of saved copy 1.
void JoinKeptCopy(SeqData &seq) {
  const SeqData &c = tSeqSaved1;
  if (c.lNumSeq > 0) {
    // Built aside and assigned at the end, so that a repeated attempt never
    // appends twice.
    std::vector<std::string> sSeq(seq.sSeq.begin(), seq.sSeq.begin() + seq.lNumSeq);
    std::vector<std::string> sName(seq.sSeqName.begin(), seq.sSeqName.begin() + seq.lNumSeq);
    sSeq.insert(sSeq.end(), c.sSeq.begin(), c.sSeq.begin() + c.lNumSeq);
    sName.insert(sName.end(), c.sSeqName.begin(), c.sSeqName.begin() + c.lNumSeq);
    const bool bAligned = seq.bAligned && c.bAligned && seq.lSeqLen == c.lSeqLen;
    seq.lSeqLen = std::max(seq.lSeqLen, c.lSeqLen);
    seq.bAligned = bAligned;
    seq.sSeq = std::move(sSeq);
    seq.sSeqName = std::move(sName);
    seq.lNumSeq = static_cast<std::int32_t>(seq.sSeq.size());
  }
  ClearSavedCopies();
}

// Step 12.
void OfferUniqueSeqs(SeqData &seq, std::string &sTrailer) {
  std::string sPairs;
  if (!StrUtil::ListIdenticalSeqs(seq.sSeq, seq.sSeqName, seq.lNumSeq, sPairs)) return;
  const std::string sAsk = std::string("Some sequences are identical. Identical sequences should be represented by "
                                       "just a single sequence and a single sequence name.") +
                           kCrLf + kCrLf + "Do you wish to keep only unique sequences in ORVAK's buffer?";
  if (Ui::MsgBox(sAsk, Ui::vbYesNo + Ui::vbInformation) == Ui::vbYes) {
    const std::int32_t m = seq.lNumSeq;
    MergeIdenticalSeqs(seq, seq.sSeqName, seq.lNumSeq);
    sTrailer = std::string(kCrLf) + kCrLf + "There are " + std::to_string(m) +
               " sequences in file: " + mORVAK::sCurFile + kCrLf + kCrLf + "ORVAK has kept " +
               std::to_string(seq.lNumSeq) + " unique sequences.";
  } else {
    Ui::MsgBox(std::string("Many functions in ORVAK assume all sequences to be unique, and ORVAK may crash if "
                           "the assumption is violated. Be warned.") +
                   kCrLf + kCrLf + "If you subsequently decide to delete duplicate sequences, click" + kCrLf +
                   kCrLf + "  Seq|Delete duplicate sequences.",
               Ui::vbInformation);
    sTrailer = std::string(kCrLf) + kCrLf + "The following sequence pairs are identical to each other:" + kCrLf +
               sPairs + kCrLf;
  }
}

// Step 13.
void ListSameNames(const SeqData &seq, std::string &sTrailer) {
  std::string sList;
  if (!StrUtil::ListDuplicateNames(seq.sSeqName, seq.lNumSeq, sList)) return;
  sTrailer += std::string(kCrLf) + kCrLf + "The following sequence pairs have identical names:" + kCrLf + sList +
              kCrLf +
              "Many functions in this program assume that your sequences have different names, and will fail "
              "if sequences have identical names.";
}

} // namespace

bool IsNumericName(const std::string &sText) {
  std::size_t i = 0, end = sText.size();
  while (i < end && sText[i] == ' ') ++i;
  while (end > i && sText[end - 1] == ' ') --end;
  if (i < end && (sText[i] == '+' || sText[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < end && sText[i] >= '0' && sText[i] <= '9') ++i, ++digits;
  if (i < end && sText[i] == '.') {
    ++i;
    while (i < end && sText[i] >= '0' && sText[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < end && (sText[i] == 'E' || sText[i] == 'e')) {
    ++i;
    if (i < end && (sText[i] == '+' || sText[i] == '-')) ++i;
    std::size_t expDigits = 0;
    while (i < end && sText[i] >= '0' && sText[i] <= '9') ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  return i == end;
}

void RefreshTypeCaption(const std::string &sSeqType) {
  ShellPort &shell = Shell::Current();
  std::string sCaption = shell.MenuCaption("SeqChType");
  if (sCaption.empty()) sCaption = "Change Seq. Type";
  if (sCaption.find('(') == std::string::npos)
    sCaption += " (Current:" + sSeqType + ")";
  else
    sCaption = StrUtil::GetTextBefore(sCaption, "(") + "(Current: " + sSeqType + ")";
  shell.SetMenuCaption("SeqChType", sCaption);
}

void UpdateCodonMenus(SeqData &seq) {
  ShellPort &shell = Shell::Current();
  const bool bCoding = IsCodingMenuType(seq.sSeqType);
  if (!bCoding) seq.iReadingFrame = 0;
  for (const char *item : {"SeqAA", "SeqCodPos1", "SeqCodPos2", "SeqCodPos3", "SeqCodPos12"})
    shell.SetMenuEnabled(item, bCoding);
  shell.SetMenuEnabled("SeqCod", false);
  // "Restore Sequences" is offered exactly when there is a copy to restore,
  // whatever the type.
  shell.SetMenuEnabled("SeqRes", iNumSaved > 0);
}

void AskUnresolvedBaseCoding(std::vector<std::string> &bSeq, std::int32_t n) {
  const auto nSeq = SeqCount(bSeq, n);
  for (std::size_t i = 0; i < nSeq; ++i)
    if (std::any_of(bSeq[i].begin(), bSeq[i].end(),
                    [](char c) { return !IsResolvedBase(static_cast<std::uint8_t>(c)); }))
      return AskAndCodeUnresolved(bSeq, n);
}

namespace {

void AskAndCodeUnresolved(std::vector<std::string> &bSeq, std::int32_t n) {
  const auto nSeq = SeqCount(bSeq, n);
  const std::string sPara = std::string(kCrLf) + kCrLf;
  const std::string sPrompt =
      "For sequences containing unresolved bases, you have two options to deal with such mixed bases." + sPara +
      "1. code them as unresolved, i.e., '?' or" + sPara +
      "2. leave as is (Warning: Some ORVAK functions assume that all nucleotides are resolved and may fail "
      "when unknown nucleotides are encountered. Please report to me when this happens so that I can modify "
      "such functions in the future. Thank you.)" +
      sPara + "Enter 1 for the first option, and 2 for the second option";
  bool bOption1 = false;
  for (int iBad = 0; iBad < kMaxBadAnswers; ++iBad) {
    const auto answer = Ui::InputBox(sPrompt, "ORVAK", "2");
    if (!answer) break; // Cancel: leave the bases as they are
    if (!IsNumericName(*answer)) continue;
    std::string sNum = *answer;
    sNum.erase(0, sNum.find_first_not_of(' '));
    if (!sNum.empty() && sNum[0] == '+') sNum.erase(0, 1);
    double d = 0;
    std::from_chars(sNum.data(), sNum.data() + sNum.size(), d);
    bOption1 = std::nearbyint(d) == 1.0;
    break;
  }

  Progress &progress = Shell::Current().ProgressBar();
  progress.SetMin(0);
  progress.SetMax(n);
  for (std::size_t i = 0; i < nSeq; ++i) {
    for (char &c : bSeq[i]) {
      const auto b = static_cast<std::uint8_t>(c);
      if (bOption1 ? !IsResolvedBase(b) : b == 'N') c = '?';
    }
    progress.SetValue(static_cast<std::int64_t>(i));
  }
  progress.SetValue(0);
}

} // namespace

void MergeIdenticalSeqs(SeqData &seq, std::vector<std::string> &sName, std::int32_t &n) {
  if (n <= 0) return;
  const auto nn = static_cast<std::size_t>(n);
  if (seq.sSeq.size() < nn || sName.size() < nn) ErrHandler::Raise(ErrHandler::errSubscript, "MergeIdenticalSeqs");
  // next[i]: the first later sequence equal to sequence i, or -1.
  std::vector<std::int64_t> next(nn, -1);
  std::unordered_map<std::string_view, std::size_t> nearestLater;
  for (std::size_t i = nn; i-- > 0;) {
    auto [it, bNew] = nearestLater.try_emplace(std::string_view(seq.sSeq[i]), i);
    if (!bNew) {
      next[i] = static_cast<std::int64_t>(it->second);
      it->second = i;
    }
  }
  std::vector<std::string> names(sName.begin(), sName.begin() + n);
  std::vector<std::string> keptSeq, keptName;
  for (std::size_t i = 0; i < nn; ++i) {
    if (next[i] >= 0) {
      auto &later = names[static_cast<std::size_t>(next[i])];
      later = names[i] + "_" + later;
    } else {
      keptSeq.push_back(seq.sSeq[i]);
      keptName.push_back(std::move(names[i]));
    }
  }
  std::size_t longest = 0;
  for (const auto &s : keptName) longest = std::max(longest, s.size());
  n = static_cast<std::int32_t>(keptSeq.size());
  seq.sSeq = std::move(keptSeq);
  sName = std::move(keptName);
  if (longest > kMaxJoinedNameLen)
    Ui::MsgBox("Some sequence names have become too long as a consequence of concatenating sequence names of "
               "identical sequences, and should be shortened (by clicking Edit|Edit Sequences).");
}

bool PostProcessSeq(SeqData &seq, const Flags &flags, std::int16_t iFmtCode, const std::string &sPath,
                    const std::string &sTypeText) {
  if (seq.lNumSeq <= 0) return false;
  const auto n0 = static_cast<std::size_t>(seq.lNumSeq);
  if (seq.sSeq.size() < n0 || seq.sSeqName.size() < n0) return false;
  // Readers may leave spare elements; the record holds exactly lNumSeq.
  seq.sSeq.resize(n0);
  seq.sSeqName.resize(n0);

  std::string sTrailer;
  bool bEmpty = false, bUnresolved = false;

  // The steps work on the sequence strings in place: a large data set is
  // never held twice.
  const std::function<void()> steps[] = {
      [&] { SettleLength(seq); },
      [&] { CleanNames(seq); },
      [&] { SettleType(seq, flags.bAskType); },
      [&] { bUnresolved = SettleAlphabet(seq); },
      [&] {
        if (seq.bIsDNA && bUnresolved) AskAndCodeUnresolved(seq.sSeq, seq.lNumSeq);
      },
      [&] {
        const std::int32_t n = seq.lNumSeq;
        if (seq.bAligned && flags.bDots && n >= 2 &&
            (seq.sSeq[1].find('.') != std::string::npos ||
             seq.sSeq[static_cast<std::size_t>(n - 1)].find('.') != std::string::npos))
          SeqUtil::ExpandDots(seq.sSeq, n, seq.lSeqLen);
      },
      [&] { InferFrame(seq); },
      [&] {
        for (std::size_t i = 0; i < seq.sSeq.size(); ++i) {
          if (seq.sSeq[i].empty()) {
            Ui::MsgBox(seq.sSeqName[i] + " has an empty sequence. Please check your input file.", Ui::vbInformation);
            bEmpty = true;
            return;
          }
        }
      },
      [&] {
        if (flags.bAdd) JoinKeptCopy(seq);
      },
      [&] {
        if (flags.bIdentical) OfferUniqueSeqs(seq, sTrailer);
      },
      [&] {
        if (flags.bDupNames) ListSameNames(seq, sTrailer);
      },
      [&] {
        Shell::Current().EnableDataMenus();
        if (IsCodingMenuType(seq.sSeqType)) UpdateCodonMenus(seq);
      },
      [&] {
        if (flags.bClearSaved) ClearSavedCopies();
      },
      [&] {
        if (flags.bDisplay) SeqUtil::DisplaySeqData(Shell::Current(), seq, sTrailer, "");
      },
      [&] {
        if (flags.bRecent)
          mORVAK::objIni().AddRecentFile(Shell::Current().RecentFiles(), sPath, static_cast<std::uint8_t>(iFmtCode),
                                         sTypeText);
      },
      [&] {
        if (!flags.bStatus) return;
        ShellPort &shell = Shell::Current();
        shell.SetStatusPanel(1, sPath);
        shell.SetStatusPanel(3, std::to_string(seq.lSeqLen));
        shell.SetStatusPanel(4, std::to_string(seq.lNumSeq));
      },
  };
  for (const auto &step : steps) {
    if (!RunStep(step)) return false;
    if (bEmpty) return false;
  }
  return true;
}

bool PostProcessSeq(SeqData &seq, bool bAdd, bool bIdentical, bool bDupNames, bool bDots, bool bAskType,
                    bool bClearSaved, bool bRecent, bool bDisplay, bool bStatus, std::int16_t iFmtCode,
                    const std::string &sPath, const std::string &sTypeText) {
  Flags flags;
  flags.bAdd = bAdd;
  flags.bIdentical = bIdentical;
  flags.bDupNames = bDupNames;
  flags.bDots = bDots;
  flags.bAskType = bAskType;
  flags.bClearSaved = bClearSaved;
  flags.bRecent = bRecent;
  flags.bDisplay = bDisplay;
  flags.bStatus = bStatus;
  return PostProcessSeq(seq, flags, iFmtCode, sPath, sTypeText);
}

} // namespace PostRead
